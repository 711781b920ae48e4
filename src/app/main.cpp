#include "app/ui/appsetup.h"
#include "app/ui/logo.h"
#include "app/ui/qtprompter.h"
#include "app/ui/zqmdimain.h"
#include "app/workfolder.h"
#include "app/zqini.h"
#include "common/appstate.h"
#include "common/heaptuning.h"

#include <QApplication>
#include <QDir>
#include <QScreen>

int main(int argc, char** argv)
{
    heaptuning::apply();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brelmot"));
    setUpApplication(app);

    AppState state;
    state.programDir = QApplication::applicationDirPath() + QLatin1Char('/');
    state.iniPath = zqini::path(state.programDir);
    state.defaultWorkDir = workfolder::defaultWorkDir(state.programDir);

    // The splash comes first and sets its one-second timer; the main window
    // runs its start-up to the end before the splash is painted.
    logo splash;

    QtPrompter prompter;
    zqmdimain window(state, prompter);
    prompter.setParent(&window);
    window.startUp(QDir::currentPath());
    // Maximised; the geometry is set too, for a display without a window manager.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();

    splash.show();
    return app.exec();
}
