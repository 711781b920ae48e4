#include "app/ui/appsetup.h"
#include "app/ui/logo.h"
#include "app/ui/qtprompter.h"
#include "app/ui/zqmdimain.h"
#include "app/zqini.h"
#include "common/appsettings.h"
#include "common/heaptuning.h"
#include "common/openproject.h"
#include "common/taskstate.h"
#include "common/userfolder.h"

#include <QApplication>
#include <QDir>
#include <QScreen>

#include <cstdio>

namespace {

// Without a display the window system refuses the program with an English
// warning and an abort: the program says what is missing and what to do.
bool displayMissing()
{
#if defined(Q_OS_LINUX)
    return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
           && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return false;
#endif
}

} // namespace

int main(int argc, char** argv)
{
    if (displayMissing()) {
        std::fputs("brelmot: 没有显示器（未设置 DISPLAY 或 WAYLAND_DISPLAY），程序窗口无法显示。\n"
                   "请在桌面会话中启动，或用 xvfb-run -a brelmot 在虚拟屏幕上运行。\n"
                   "brelmot: there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set). Start the program\n"
                   "from a desktop session, or on a virtual screen: xvfb-run -a brelmot\n",
                   stderr);
        return 2;
    }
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
    // The user's files live in the user's own folder, never in the program
    // folder, which a build or a reinstall remakes.
    settings.userDir = userfolder::path();
    settings.defaultWorkDir = settings.userDir;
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
