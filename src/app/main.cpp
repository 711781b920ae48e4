#include "common/appstate.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QMdiArea>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brelmot"));

    AppState state;
    state.programDir = QApplication::applicationDirPath() + QLatin1Char('/');
    state.prevWorkDir = QDir::currentPath() + QLatin1Char('/');
    state.workDir = state.programDir;

    QMainWindow window;
    window.setObjectName(QStringLiteral("zqmdimain"));
    window.setWindowTitle(QStringLiteral("brelmot"));
    window.setCentralWidget(new QMdiArea(&window));
    window.resize(1024, 720);
    window.show();
    return app.exec();
}
