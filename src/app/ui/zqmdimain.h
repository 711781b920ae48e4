#pragma once

#include "app/ui/gyswjyl.h"
#include "app/ui/setup.h"
#include "app/ui/sgdebz.h"
#include "common/ui/formmsg.h"
#include "libraries/ui/bcclkfrm.h"
#include "libraries/ui/djkfrm.h"
#include "libraries/ui/phbkfrm.h"
#include "libraries/ui/rulewindows.h"
#include "libraries/ui/zbdekfrm.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>

#include <functional>
#include <memory>

struct AppSettings;
struct OpenProject;
struct TaskState;
class Prompter;
class QAction;
namespace pricing {
struct PricingState;
}
class QMdiArea;
class QToolBar;

// The MDI main window "Brelmot": the menus and the toolbar Toolbar1, the
// result-file list gyswjyl as its resident child, and the exit. It owns no
// data of its own: every command either sets a mode of the list (CurTask) or
// opens a window of another part of the system.
class zqmdimain : public QMainWindow {
    Q_OBJECT
public:
    zqmdimain(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter, QWidget* parent = nullptr);
    ~zqmdimain() override;

    // The main window's start-up: reads zq.ini, sets PrevWorkDir from
    // `currentDir` and WorkDir (the default working folder when the file names
    // none), shows the result-file list and puts it in open mode when the
    // working folder holds result files.
    void startUp(const QString& currentDir);

    // A click on a toolbar button: the key alone selects the menu command
    // ("k1".."k10"); any other key does nothing.
    void toolbarClick(const QString& key);

    // The result-file list, or nullptr while it is closed.
    gyswjyl* fileList() const { return list_; }
    // Brings the list up (created, filled and active when it was closed).
    gyswjyl* showFileList();
    // The settings window while it exists.
    setup* settingsWindow() const { return setup_; }
    // The wait window, created on first use; tasks write it through Progress.
    Formmsg* waitWindow();
    QMdiArea* mdiArea() const { return mdi_; }
    QToolBar* toolbar() const { return toolbar_; }
    // The compilation window of the open project, or nullptr.
    sgdebz* compilationWindow() const { return compilation_; }
    // The unit-price library window while it is open, or nullptr.
    djkfrm* priceLibraryWindow() const { return priceLibrary_; }
    // The self-compiled quota library window while it is open, or nullptr.
    zbdekfrm* selfLibraryWindow() const { return selfLibrary_; }
    // The supplementary library window while it is open, or nullptr.
    bcclkfrm* suppLibraryWindow() const { return suppLibrary_; }
    phbkfrm* mixLibraryWindow() const { return mixLibrary_; }
    // The supplementary rule library window while it is open, or nullptr.
    QFbcqdFRM* ruleLibraryWindow() const { return ruleLibrary_; }

    // What ending the program and opening a document do (tests replace them).
    void setQuitHandler(std::function<void()> quit) { quit_ = std::move(quit); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void runMenu(const QString& name);

    // The menu commands.
    void newProject();     // m11
    void openProject();    // m12
    void exitProgram();    // m13
    void briefQuery();     // menu3
    void dumpFile();       // m41
    void loadFile();       // m42
    void deleteFile();     // m43
    void backupUserData(); // m44
    void restoreUserData(); // m45
    void mergeFiles();     // m46
    void saveFileAs();     // m47
    void filePassword();   // m48
    void packFiles();      // m49
    void showSettings();   // menu5
    void openLibrary(const char* window); // m611..m615
    void openPriceLibrary();               // m611
    void openSelfLibrary();                // m612
    void openSuppLibrary();                // m613
    void openMixLibrary();                 // m614
    void openRuleLibrary();                // m615
    bool bringToFront(QWidget* window);
    void showLibraryWindow(QWidget* window);
    void libraryClosed();
    // Toolbar1 is hidden while the compilation window or a library window is open.
    void showToolbarUnlessCovered();
    void showHelp();       // help

    void closeFileList();
    bool refusedWhileProjectOpen();
    bool refusedWhileLibrariesInUse(const QString& task);
    template <class Window, class... Parts>
    void showUserFilesWindow(const QString& task, Parts&... parts);
    // Sets a list mode that needs listed files; does nothing without any.
    void enterModeWithFiles(int task);
    void projectOpened();
    void compilationClosed();
    // A child window with a menu bar of its own shows its menus in place of
    // the main window's while it is the active child.
    void subWindowActivated(QMdiSubWindow* window);
    void showMenus(const QList<QAction*>& actions);
    void dumpRequested(const QString& fileName);
    void briefQueryRequested(const QString& projectPath);
    void settingsConfirmed();

    AppSettings& settings_;
    OpenProject& open_;
    TaskState& task_;
    Prompter& prompter_;
    QMdiArea* mdi_;
    QToolBar* toolbar_ = nullptr;
    QPointer<gyswjyl> list_;
    QPointer<QMdiSubWindow> listWindow_;
    QPointer<setup> setup_;
    QPointer<Formmsg> formmsg_;
    // The table records of the open project (TableTotals and the pricing sums).
    std::unique_ptr<pricing::PricingState> pricing_;
    QPointer<sgdebz> compilation_;
    QPointer<QMdiSubWindow> compilationWindow_;
    QPointer<djkfrm> priceLibrary_;
    QPointer<zbdekfrm> selfLibrary_;
    QPointer<bcclkfrm> suppLibrary_;
    QPointer<phbkfrm> mixLibrary_;
    QPointer<QFbcqdFRM> ruleLibrary_;
    QList<QAction*> ownMenus_;
    bool closing_ = false;
    std::function<void()> quit_;
};

// EnableMainMenus: with mode 1 the top-level menus menu3, menu4, menu5 and
// menu6 of the window are enabled (the new-project window calls it when it
// closes). No other mode is used.
void enableMainMenus(QWidget* window, int mode);
