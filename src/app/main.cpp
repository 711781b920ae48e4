#include "app/ui/appsetup.h"
#include "app/ui/logo.h"
#include "app/ui/qtprompter.h"
#include "app/ui/zqmdimain.h"
#include "app/workfolder.h"
#include "app/zqini.h"
#include "common/appsettings.h"
#include "common/heaptuning.h"
#include "common/openproject.h"
#include "common/taskstate.h"

#include <QApplication>
#include <QDir>
#include <QScreen>

int main(int argc, char** argv)
{
    heaptuning::apply();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brelmot"));
    setUpApplication(app);

    // The program's state in its three parts, each living as long as the
    // program: the settings, the project that is open (none yet) and the task
    // in force. The main window and the windows it opens are handed the parts
    // they use.
    AppSettings settings;
    settings.programDir = QApplication::applicationDirPath() + QLatin1Char('/');
    settings.iniPath = zqini::path(settings.programDir);
    settings.defaultWorkDir = workfolder::defaultWorkDir(settings.programDir);
    OpenProject open;
    TaskState task;

    // The splash comes first and sets its one-second timer; the main window
    // runs its start-up to the end before the splash is painted.
    logo splash;

    QtPrompter prompter;
    zqmdimain window(settings, open, task, prompter);
    prompter.setParent(&window);
    window.startUp(QDir::currentPath());
    // Maximised; the geometry is set too, for a display without a window manager.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();

    splash.show();
    return app.exec();
}
