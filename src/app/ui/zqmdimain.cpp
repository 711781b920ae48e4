#include "app/ui/zqmdimain.h"

#include "app/ui/gyswjyl.h"
#include "app/ui/setup.h"
#include "app/ui/sgdebz.h"
#include "app/ui/zqhelp.h"
#include "app/workfolder.h"
#include "app/zqini.h"
#include "common/appsettings.h"
#include "common/database.h"
#include "common/errorreport.h"
#include "common/feenotes.h"
#include "common/openproject.h"
#include "common/prompter.h"
#include "common/taskstate.h"
#include "common/ui/formmsg.h"
#include "common/userfolder.h"
#include "common/ui/notavailable.h"
#include "estimate/pricing.h"
#include "fees/runchanges.h"
#include "libraries/librarylayouts.h"
#include "libraries/ui/ruleeditor.h"
#include "libraries/ui/suppdialogs.h"
#include "libraries/ui/userfiles.h"
#include "libraries/userlibraries.h"
#include "project/ui/gcxmgl.h"
#include "project/ui/jmcx.h"
#include "project/ui/newinputbox.h"
#include "project/ui/nybackup.h"
#include "project/ui/zqsjhb.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QToolBar>

namespace {

// The list modes the main menu sets (CurTask).
constexpr int kModeNone = 0;
constexpr int kModeOpen = 1;
constexpr int kModeDump = 2;
constexpr int kModeDelete = 3;
constexpr int kModeSaveAs = 90;
constexpr int kModePassword = 96;
constexpr int kModeBriefQuery = 200;

using Handler = void (zqmdimain::*)();

struct MenuItem {
    const char* name;
    const char* caption; // nullptr: a separator line
};

struct ToolButton {
    const char* key;     // nullptr: a separator
    const char* tooltip;
    const char* command; // the menu entry the button runs
};

// Toolbar1, in its order: ten command buttons and five separators.
const ToolButton kToolbar[] = {
    {"k1", "新建", "m11"},
    {"k2", "打开", "m12"},
    {nullptr, nullptr, nullptr},
    {"k3", "简明查询", "menu3"},
    {nullptr, nullptr, nullptr},
    {"k4", "结果文件转储", "m41"},
    {"k5", "结果文件装入", "m42"},
    {"k6", "结果文件删除", "m43"},
    {"k7", "文件加密", "m48"},
    {nullptr, nullptr, nullptr},
    {"k8", "状态设置", "menu5"},
    {nullptr, nullptr, nullptr},
    {"k9", "帮助", "help"},
    {nullptr, nullptr, nullptr},
    {"k10", "退出", "m13"},
};

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The two pictures the standard set lacks: a magnifier (brief query) and a
// padlock (file password).
QIcon drawnIcon(const QString& key)
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (key == QLatin1String("k3")) {
        p.setPen(QPen(QColor(0x20, 0x40, 0x80), 2.5));
        p.setBrush(QColor(0xd8, 0xe8, 0xff));
        p.drawEllipse(QRectF(3, 3, 12, 12));
        p.setPen(QPen(QColor(0x60, 0x40, 0x20), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14, 14), QPointF(21, 21));
    } else {
        p.setPen(QPen(QColor(0x50, 0x50, 0x50), 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(7, 2, 10, 12), 0, 180 * 16);
        p.drawLine(QPointF(7, 8), QPointF(7, 11));
        p.drawLine(QPointF(17, 8), QPointF(17, 11));
        p.setPen(QPen(QColor(0x80, 0x60, 0x00), 1));
        p.setBrush(QColor(0xe0, 0xb0, 0x30));
        p.drawRoundedRect(QRectF(4, 11, 16, 11), 2, 2);
        p.setBrush(QColor(0x40, 0x30, 0x00));
        p.drawEllipse(QRectF(10.5, 14, 3, 3));
    }
    return QIcon(pixmap);
}

QIcon toolIcon(const QString& key, QStyle* style)
{
    static const QHash<QString, QStyle::StandardPixmap> standard = {
        {QStringLiteral("k1"), QStyle::SP_FileIcon},
        {QStringLiteral("k2"), QStyle::SP_DialogOpenButton},
        {QStringLiteral("k4"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("k5"), QStyle::SP_DriveFDIcon},
        {QStringLiteral("k6"), QStyle::SP_TrashIcon},
        {QStringLiteral("k8"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("k9"), QStyle::SP_DialogHelpButton},
        {QStringLiteral("k10"), QStyle::SP_DialogCloseButton},
    };
    const auto found = standard.constFind(key);
    if (found != standard.constEnd())
        return style->standardIcon(found.value());
    return drawnIcon(key);
}

} // namespace

zqmdimain::zqmdimain(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter, QWidget* parent)
    : QMainWindow(parent), settings_(settings), open_(open), task_(task), prompter_(prompter), mdi_(new QMdiArea(this)),
      quit_([] { QCoreApplication::quit(); })
{
    setObjectName(QStringLiteral("zqmdimain"));
    setWindowTitle(QStringLiteral("Brelmot"));
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    mdi_->setBackground(QColor(0xC0, 0xC0, 0xC0));
    setCentralWidget(mdi_);
    buildMenus();
    ownMenus_ = menuBar()->actions();
    buildToolbar();
    connect(mdi_, &QMdiArea::subWindowActivated, this, &zqmdimain::subWindowActivated);
    resize(1024, 720);
}

zqmdimain::~zqmdimain()
{
    // The children close while the window is taken down: none of their
    // signals may reach this half-destroyed window.
    closing_ = true;
    disconnect(mdi_, nullptr, this, nullptr);
    if (compilation_)
        disconnect(compilation_, nullptr, this, nullptr);
    if (priceLibrary_)
        disconnect(priceLibrary_, nullptr, this, nullptr);
    if (selfLibrary_)
        disconnect(selfLibrary_, nullptr, this, nullptr);
    if (suppLibrary_)
        disconnect(suppLibrary_, nullptr, this, nullptr);
    if (ruleLibrary_)
        disconnect(ruleLibrary_, nullptr, this, nullptr);
}

void zqmdimain::buildMenus()
{
    QMenuBar* bar = menuBar();
    auto addItems = [this](QMenu* menu, std::initializer_list<std::pair<MenuItem, Handler>> items) {
        for (const auto& [item, handler] : items) {
            QAction* action = item.caption ? menu->addAction(text(item.caption)) : menu->addSeparator();
            action->setObjectName(QString::fromLatin1(item.name));
            if (handler)
                connect(action, &QAction::triggered, this, handler);
        }
    };
    auto addMenu = [&](const char* name, const char* caption) {
        QMenu* menu = bar->addMenu(text(caption));
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    auto addTopAction = [&](const char* name, const char* caption, Handler handler) {
        QAction* action = bar->addAction(text(caption));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
    };

    addItems(addMenu("menu1", "&F.文件"), {
        {{"m11", "&N.新建"}, &zqmdimain::newProject},
        {{"m12", "&I.打开"}, &zqmdimain::openProject},
        {{"m14", nullptr}, nullptr},
        {{"m13", "&X.退出"}, &zqmdimain::exitProgram},
    });
    addTopAction("menu3", "&Q.简明查询", &zqmdimain::briefQuery);
    addItems(addMenu("menu4", "&A.辅助操作"), {
        {{"m41", "&1.结果文件转储"}, &zqmdimain::dumpFile},
        {{"m42", "&2.结果文件装入"}, &zqmdimain::loadFile},
        {{"m43", "&3.结果文件删除"}, &zqmdimain::deleteFile},
        {{"sapa", nullptr}, nullptr},
        {{"m44", "&4.用户数据库转储"}, &zqmdimain::backupUserData},
        {{"m45", "&5.用户数据库装入"}, &zqmdimain::restoreUserData},
        {{"sapa2", nullptr}, nullptr},
        {{"m46", "&6.结果文件合并"}, &zqmdimain::mergeFiles},
        {{"m47", "&7.结果文件另存"}, &zqmdimain::saveFileAs},
        {{"sasp3", nullptr}, nullptr},
        {{"m48", "&8.文件加密"}, &zqmdimain::filePassword},
        {{"sapa4", nullptr}, nullptr},
        {{"m49", "&9.打包项目文件"}, &zqmdimain::packFiles},
    });
    addTopAction("menu5", "&S.状态设置", &zqmdimain::showSettings);
    QMenu* libraries = addMenu("menu6", "&D.库管理");
    const std::pair<const char*, const char*> libraryItems[] = {
        {"m611", "&1.单价库"}, {"m612", "&2.自编定额库"}, {"m613", "&3.补充料机库"},
        {"m614", "&4.配合比库"}, {"m615", "&5.补充规定库"},
    };
    // The library window each command opens.
    const char* libraryWindows[] = {"djkfrm", "zbdekfrm", "bcclkfrm", "phbkfrm", "QFbcqdFRM"};
    for (int i = 0; i < 5; ++i) {
        QAction* action = libraries->addAction(text(libraryItems[i].second));
        action->setObjectName(QString::fromLatin1(libraryItems[i].first));
        const char* window = libraryWindows[i];
        connect(action, &QAction::triggered, this, [this, window] { openLibrary(window); });
    }
    addTopAction("help", "&H.帮助", &zqmdimain::showHelp);
}

void zqmdimain::buildToolbar()
{
    toolbar_ = addToolBar(QStringLiteral("Toolbar1"));
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setIconSize(QSize(24, 24));
    toolbar_->setContextMenuPolicy(Qt::PreventContextMenu);
    for (const ToolButton& button : kToolbar) {
        if (!button.key) {
            toolbar_->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(button.key);
        QAction* action = toolbar_->addAction(toolIcon(key, style()), text(button.tooltip));
        action->setObjectName(key);
        action->setData(key);
        action->setToolTip(text(button.tooltip));
        connect(action, &QAction::triggered, this, [this, key] { toolbarClick(key); });
    }
}

void zqmdimain::toolbarClick(const QString& key)
{
    for (const ToolButton& button : kToolbar) {
        if (button.key && key == QLatin1String(button.key)) {
            runMenu(QString::fromLatin1(button.command));
            return;
        }
    }
}

void zqmdimain::runMenu(const QString& name)
{
    if (QAction* action = findChild<QAction*>(name))
        action->trigger();
}

void zqmdimain::startUp(const QString& currentDir)
{
    if (settings_.iniPath.isEmpty())
        settings_.iniPath = zqini::path(settings_.programDir);
    if (settings_.defaultWorkDir.isEmpty())
        settings_.defaultWorkDir = settings_.userDir.isEmpty() ? userfolder::path() : settings_.userDir;

    Result<zqini::Settings> settings = zqini::read(settings_.iniPath);
    if (!settings.ok())
        showErrorMessage(prompter_, settings.status(), QStringLiteral("配置文件zq.ini未能读取，程序按默认设置启动。"));
    zqini::applyAtStartup(settings.ok() ? *settings : zqini::Settings(), settings_, currentDir,
                          settings_.defaultWorkDir);
    // A working folder zq.ini names that is not there (removed, or the file
    // damaged) would show an empty list without a word: the program says so
    // and works in its default folder for this run.
    if (!QFileInfo(settings_.workDir).isDir() && settings_.workDir != settings_.defaultWorkDir) {
        prompter_.message(QStringLiteral("配置文件zq.ini中的工作目录%1不存在，本次以%2为工作目录。"
                                         "请在“状态设置”中选择工作目录。")
                              .arg(settings_.workDir, settings_.defaultWorkDir),
                          Prompter::Buttons::Ok, Prompter::Icon::Warning);
        settings_.workDir = settings_.defaultWorkDir;
    }

    // The default working folder is the user's own, outside the program
    // folder that a build remakes: seeded from the shipped files when it is
    // new, and afterwards only given a library that is missing there.
    if (settings_.workDir == settings_.defaultWorkDir && settings_.defaultWorkDir != settings_.programDir) {
        Result<QStringList> seeded = workfolder::seed(settings_.programDir, settings_.workDir);
        if (!seeded.ok())
            showErrorMessage(prompter_, seeded.status(),
                             QStringLiteral("用户库未能复制到工作目录%1，请检查该目录能否写入。").arg(settings_.workDir));
    }

    // A group of base-price files that a backup or restore left half
    // replaced is finished or undone before anything reads it.
    if (Status finished = userlibs::finishGroupReplacement(settings_.workDir); !finished.ok())
        showErrorMessage(prompter_, finished,
                         QStringLiteral("上次中断的基价库备份或恢复未能完成，请重新恢复基价库。"));
    // So is a supplementary material's save that was interrupted between its
    // region files and its library.
    suppdialogs::recoverMarketPrices(prompter_, settings_.workDir);
    // A library of an older layout is brought up to date before anything
    // reads it; one of a newer layout is named.
    if (Status current = librarylayouts::bringFolderUpToDate(settings_.workDir); !current.ok())
        showErrorMessage(prompter_, current, QStringLiteral("工作目录中的用户库未能升级到本程序的格式。"));
    // What a task cut short left of its own files (a save as, a region file,
    // a merge or a pack under construction) goes now.
    if (Status cleaned = workfolder::removeLeftovers(settings_.workDir); !cleaned.ok())
        showErrorMessage(prompter_, cleaned, QStringLiteral("工作目录中上次中断的操作留下的临时文件未能删除。"));

    gyswjyl* list = showFileList();
    if (list->hasResultFiles()) {
        list->enterMode(kModeOpen);
    } else {
        list->endMode();
    }
}

gyswjyl* zqmdimain::showFileList()
{
    if (!list_ || !listWindow_) {
        auto* list = new gyswjyl(settings_, open_, task_, prompter_);
        list_ = list;
        // Queued: the list finishes its own handler before its place is taken.
        connect(list, &gyswjyl::projectOpened, this, &zqmdimain::projectOpened, Qt::QueuedConnection);
        connect(list, &gyswjyl::dumpRequested, this, &zqmdimain::dumpRequested);
        connect(list, &gyswjyl::briefQueryRequested, this, &zqmdimain::briefQueryRequested);
        listWindow_ = mdi_->addSubWindow(list, Qt::FramelessWindowHint);
        listWindow_->setAttribute(Qt::WA_DeleteOnClose);
        listWindow_->showMaximized();
        mdi_->setActiveSubWindow(listWindow_);
        return list;
    }
    if (!listWindow_->isVisible())
        listWindow_->showMaximized();
    mdi_->setActiveSubWindow(listWindow_);
    return list_;
}

// The file commands close every database and work on the result files: while
// a project is open (its menus stand in for these, but a dialog of the
// project can bring these back) they wait for its close.
bool zqmdimain::refusedWhileProjectOpen()
{
    if (!open_.isOpen())
        return false;
    prompter_.message(QStringLiteral("请先用“返回主菜单”关闭当前工程。"), Prompter::Buttons::Ok,
                      Prompter::Icon::Information);
    return true;
}

void zqmdimain::closeFileList()
{
    if (listWindow_)
        listWindow_->close();
    listWindow_ = nullptr;
    list_ = nullptr;
}

void zqmdimain::enterModeWithFiles(int task)
{
    gyswjyl* list = showFileList();
    if (list->hasResultFiles())
        list->enterMode(task);
}

Formmsg* zqmdimain::waitWindow()
{
    if (!formmsg_)
        formmsg_ = new Formmsg(this);
    return formmsg_;
}

// m11 "&N.新建"
void zqmdimain::newProject()
{
    if (refusedWhileProjectOpen())
        return;
    db::closeAll();
    task_.newFileMode = 0;
    showFileList()->setPrompt(QString());
    bool created = false;
    {
        newinputbox window(settings_, open_, task_, prompter_, this);
        window.setRuleEditor([this](QWidget* parent) {
            QF_bcEdit::open(settings_, task_, prompter_, QF_bcEdit::Opener::NewProject, parent);
        });
        connect(&window, &newinputbox::projectCreated, this, [&created] { created = true; });
        window.exec();
    }
    enableMainMenus(this, 1);
    // The new project is open: the compilation window takes the list's place.
    if (created)
        projectOpened();
}

// m12 "&I.打开"
void zqmdimain::openProject()
{
    if (refusedWhileProjectOpen())
        return;
    db::closeAll();
    enterModeWithFiles(kModeOpen);
}

// m13 "&X.退出". The connections are closed cleanly; SQLite's journal files
// beside the databases are left alone (deleting a hot journal corrupts a file).
void zqmdimain::exitProgram()
{
    if (prompter_.ask(QStringLiteral("真的要退出系统吗？"), Prompter::Buttons::YesNo, Prompter::Answer::No)
        != Prompter::Answer::Yes)
        return;
    db::closeAll();
    quit_();
}

// menu3 "&Q.简明查询"
void zqmdimain::briefQuery()
{
    if (refusedWhileProjectOpen())
        return;
    enterModeWithFiles(kModeBriefQuery);
}

// m41 "&1.结果文件转储"
void zqmdimain::dumpFile()
{
    if (refusedWhileProjectOpen())
        return;
    showFileList()->enterMode(kModeDump);
}

// m42 "&2.结果文件装入": the list shows the source folder chosen in the load
// window nhrestore. Cancelling the window ends the load mode, so no load is
// left in force without a confirmed source folder.
void zqmdimain::loadFile()
{
    if (refusedWhileProjectOpen())
        return;
    gyswjyl* list = showFileList();
    list->enterMode(filetasks::TaskLoad);
    QPointer<gyswjyl> guarded = list;
    nhrestore window(prompter_, [guarded](const QString& folder) {
        return guarded ? guarded->setLoadSource(folder)
                       : Status::failure(QStringLiteral("load"), QStringLiteral("the result-file list is closed"));
    }, this);
    if (window.exec() != QDialog::Accepted && list_)
        list_->endMode();
}

// m43 "&3.结果文件删除"
void zqmdimain::deleteFile()
{
    if (refusedWhileProjectOpen())
        return;
    enterModeWithFiles(kModeDelete);
}

// Backup and restore copy, replace and merge the files the project and the
// library windows hold open: they wait until those windows are closed.
bool zqmdimain::refusedWhileLibrariesInUse(const QString& task)
{
    QStringList open;
    if (open_.isOpen())
        open.append(QStringLiteral("当前工程（用“返回主菜单”关闭）"));
    for (QMdiSubWindow* child : mdi_->subWindowList()) {
        // A closed window may wait for its deletion a little longer.
        if (child == listWindow_ || child == compilationWindow_ || !child->widget() || child->isHidden()
            || child->widget()->isHidden())
            continue;
        open.append(child->widget()->windowTitle());
    }
    if (open.isEmpty())
        return false;
    prompter_.message(task + QStringLiteral("前请先关闭：") + open.join(QStringLiteral("、")) + QStringLiteral("。"),
                      Prompter::Buttons::Ok, Prompter::Icon::Information);
    return true;
}

// The backup or restore window, modal, with no database of the program open.
template <class Window, class... Parts>
void zqmdimain::showUserFilesWindow(const QString& task, Parts&... parts)
{
    if (refusedWhileLibrariesInUse(task))
        return;
    db::closeAll();
    {
        Window window(parts..., prompter_, this);
        window.exec();
    }
    db::closeAll();
}

// m44 "&4.用户数据库转储"
void zqmdimain::backupUserData()
{
    showUserFilesWindow<UserFileBK>(QStringLiteral("用户数据库转储"), settings_);
}

// m45 "&5.用户数据库装入"
void zqmdimain::restoreUserData()
{
    showUserFilesWindow<UserFileRE>(QStringLiteral("用户数据库装入"), settings_, task_);
}

// m46 "&6.结果文件合并"
void zqmdimain::mergeFiles()
{
    if (refusedWhileProjectOpen())
        return;
    db::closeAll();
    {
        zqsjhb window(settings_, prompter_, this);
        window.exec();
    }
    db::closeAll();
    // A new merged file joins the list.
    if (list_)
        list_->refresh();
}

// m47 "&7.结果文件另存"
void zqmdimain::saveFileAs()
{
    if (refusedWhileProjectOpen())
        return;
    showFileList()->enterMode(kModeSaveAs);
}

// m48 "&8.文件加密"
void zqmdimain::filePassword()
{
    if (refusedWhileProjectOpen())
        return;
    showFileList()->enterMode(kModePassword);
}

// m49 "&9.打包项目文件"
void zqmdimain::packFiles()
{
    if (refusedWhileProjectOpen())
        return;
    gcxmgl window(settings_, prompter_, this);
    window.exec();
}

// menu5 "&S.状态设置": the settings window takes the list's place.
void zqmdimain::showSettings()
{
    if (refusedWhileProjectOpen())
        return;
    closeFileList();
    if (!setup_) {
        setup_ = new setup(settings_, open_, task_, prompter_, this);
        connect(setup_, &setup::cancelled, this, [this] { showFileList(); });
        connect(setup_, &setup::confirmed, this, &zqmdimain::settingsConfirmed);
    }
    setup_->show();
    setup_->raise();
    setup_->activateWindow();
}

// The settings window's confirmation ends it; the list shows the working
// folder now in force, in open mode when it holds result files.
void zqmdimain::settingsConfirmed()
{
    if (setup_) {
        setup_->deleteLater();
        setup_ = nullptr;
    }
    const bool existed = list_ && listWindow_;
    gyswjyl* list = showFileList();
    if (existed)
        list->refresh();
    if (list->hasResultFiles())
        list->enterMode(kModeOpen);
}

// m611..m615: CurTask 0, then the library window as an MDI child (it hides
// Toolbar1 while it is open).
void zqmdimain::openLibrary(const char* window)
{
    if (list_)
        list_->endMode();
    else
        task_.curTask = kModeNone;
    if (qstrcmp(window, "djkfrm") == 0) {
        openPriceLibrary();
        return;
    }
    if (qstrcmp(window, "zbdekfrm") == 0) {
        openSelfLibrary();
        return;
    }
    if (qstrcmp(window, "bcclkfrm") == 0) {
        openSuppLibrary();
        return;
    }
    if (qstrcmp(window, "phbkfrm") == 0) {
        openMixLibrary();
        return;
    }
    if (qstrcmp(window, "QFbcqdFRM") == 0) {
        openRuleLibrary();
        return;
    }
    showNotAvailable(prompter_, window);
}

// A library window (unit prices, self-compiled quotas, supplementary
// resources, the supplementary rule): one of each at a time, maximised; the
// toolbar is hidden while it is open and its menus stand in for the main
// window's. Opening it again brings the open one to the front.
bool zqmdimain::bringToFront(QWidget* window)
{
    if (!window)
        return false;
    if (QWidget* frame = window->parentWidget())
        mdi_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(frame));
    return true;
}

void zqmdimain::showLibraryWindow(QWidget* window)
{
    QMdiSubWindow* frame = mdi_->addSubWindow(window);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setWindowIcon(windowIcon());
    toolbar_->hide();
    frame->showMaximized();
    mdi_->setActiveSubWindow(frame);
    subWindowActivated(frame);
}

// A library window has closed: the main menus again, and the toolbar unless
// another window that hides it is still open.
void zqmdimain::libraryClosed()
{
    if (closing_)
        return;
    showMenus(ownMenus_);
    showToolbarUnlessCovered();
}

void zqmdimain::showToolbarUnlessCovered()
{
    toolbar_->setVisible(!compilation_ && !priceLibrary_ && !selfLibrary_ && !suppLibrary_ && !mixLibrary_
                        && !ruleLibrary_);
}

void zqmdimain::openPriceLibrary()
{
    if (bringToFront(priceLibrary_))
        return;
    auto* window = new djkfrm(settings_, open_, task_, prompter_);
    priceLibrary_ = window;
    connect(window, &djkfrm::closed, this, [this] {
        priceLibrary_ = nullptr;
        libraryClosed();
    });
    connect(window, &djkfrm::helpRequested, this, &zqmdimain::showHelp);
    showLibraryWindow(window);
    window->load();
}

void zqmdimain::openSelfLibrary()
{
    if (bringToFront(selfLibrary_))
        return;
    auto* window = new zbdekfrm(settings_, open_, task_, prompter_);
    selfLibrary_ = window;
    connect(window, &zbdekfrm::closed, this, [this] {
        selfLibrary_ = nullptr;
        libraryClosed();
    });
    connect(window, &zbdekfrm::helpRequested, this, &zqmdimain::showHelp);
    showLibraryWindow(window);
}

void zqmdimain::openSuppLibrary()
{
    if (bringToFront(suppLibrary_))
        return;
    auto* window = new bcclkfrm(settings_, open_, prompter_);
    suppLibrary_ = window;
    connect(window, &bcclkfrm::closed, this, [this] {
        suppLibrary_ = nullptr;
        libraryClosed();
    });
    connect(window, &bcclkfrm::helpRequested, this, &zqmdimain::showHelp);
    showLibraryWindow(window);
}

// The mix library also hides the result-file list while it is open and
// shows it again when it closes.
void zqmdimain::openMixLibrary()
{
    if (bringToFront(mixLibrary_))
        return;
    auto* window = new phbkfrm(settings_, open_, prompter_);
    mixLibrary_ = window;
    const bool listShown = listWindow_ && !listWindow_->isHidden();
    if (listShown)
        listWindow_->hide();
    connect(window, &phbkfrm::closed, this, [this, listShown] {
        mixLibrary_ = nullptr;
        if (listShown && listWindow_ && !closing_)
            listWindow_->showMaximized();
        libraryClosed();
    });
    connect(window, &phbkfrm::helpRequested, this, &zqmdimain::showHelp);
    showLibraryWindow(window);
    window->load();
}

void zqmdimain::openRuleLibrary()
{
    if (bringToFront(ruleLibrary_))
        return;
    auto* window = new QFbcqdFRM(settings_, open_, task_, prompter_);
    ruleLibrary_ = window;
    connect(window, &QFbcqdFRM::closed, this, [this] {
        ruleLibrary_ = nullptr;
        libraryClosed();
    });
    connect(window, &QFbcqdFRM::helpRequested, this, &zqmdimain::showHelp);
    showLibraryWindow(window);
}

// help "&H.帮助": the help document shipped with the program, in a window of its own.
void zqmdimain::showHelp()
{
    zqhelp::show(settings_.programDir, prompter_, this);
}

// A project was opened from the list: the compilation window sgdebz takes the
// list's place and brings it back when it closes.
void zqmdimain::projectOpened()
{
    if (!pricing_)
        pricing_ = std::make_unique<pricing::PricingState>();
    if (compilationWindow_)
        compilationWindow_->close();
    // The list gives its place to the compilation window, which brings it
    // back when it closes.
    task_.curTask = 0;
    closeFileList();
    auto* window = new sgdebz(settings_, open_, task_, prompter_, *pricing_);
    compilation_ = window;
    connect(window, &sgdebz::closed, this, &zqmdimain::compilationClosed);
    compilationWindow_ = mdi_->addSubWindow(window);
    compilationWindow_->setAttribute(Qt::WA_DeleteOnClose);
    compilationWindow_->setWindowIcon(windowIcon());
    toolbar_->hide();
    if (!window->loadProject()) {
        compilationWindow_->close();
        return;
    }
    compilationWindow_->showMaximized();
    mdi_->setActiveSubWindow(compilationWindow_);
    subWindowActivated(compilationWindow_);
}

// The compilation window closed: the main menus and the toolbar again, and the
// result-file list with no mode in force.
void zqmdimain::compilationClosed()
{
    showMenus(ownMenus_);
    // The closing window is still there while it tells.
    toolbar_->setVisible(!priceLibrary_ && !selfLibrary_ && !suppLibrary_ && !ruleLibrary_);
    task_.curTask = 0;
    if (closing_)
        return;
    gyswjyl* list = showFileList();
    list->endMode();
    list->setFocus();
}

// No window active in the area (window null) means the application lost the
// focus: to a dialog, to another program, or, after a dialog hid itself for a
// pick, to no window at all. The window that was active keeps its menus then;
// a window that closes brings the main menus back itself.
void zqmdimain::subWindowActivated(QMdiSubWindow* window)
{
    if (!window)
        return;
    if (compilation_ && window->widget() == compilation_)
        showMenus(compilation_->menus()->actions());
    else if (priceLibrary_ && window->widget() == priceLibrary_)
        showMenus(priceLibrary_->menus()->actions());
    else if (selfLibrary_ && window->widget() == selfLibrary_)
        showMenus(selfLibrary_->menus()->actions());
    else if (suppLibrary_ && window->widget() == suppLibrary_)
        showMenus(suppLibrary_->menus()->actions());
    else if (mixLibrary_ && window->widget() == mixLibrary_)
        showMenus(mixLibrary_->menus()->actions());
    else if (ruleLibrary_ && window->widget() == ruleLibrary_)
        showMenus(ruleLibrary_->menus()->actions());
    else if (window == listWindow_)
        showMenus(ownMenus_);
}

void zqmdimain::showMenus(const QList<QAction*>& actions)
{
    QMenuBar* bar = menuBar();
    if (bar->actions() == actions)
        return;
    for (QAction* action : bar->actions())
        bar->removeAction(action);
    bar->addActions(actions);
}

// Dump mode, a file picked: the dump window nybackup copies it to a folder of
// the user's choice. The mode stays in force.
void zqmdimain::dumpRequested(const QString& fileName)
{
    Q_UNUSED(fileName); // TaskState::pickedFile names it: the dialog dumps the file picked last
    if (nybackup* open = findChild<nybackup*>(); open && open->isVisible()) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto* window = new nybackup(settings_, task_, prompter_, this);
    // After a copy the list stays in the dump task; Cancel has ended it.
    connect(window, &nybackup::finished, this, [this](bool copied) {
        if (!list_)
            return;
        if (copied)
            list_->setPrompt(QString());
        else
            list_->endMode();
    });
    window->show();
}

// Brief-query mode, a file picked and checked: the brief-query window jmcx.
void zqmdimain::briefQueryRequested(const QString& projectPath)
{
    Q_UNUSED(projectPath);
    // The note under a stale fee result says what changed since the run.
    const briefquery::StaleNote staleNote = [](const QSqlDatabase& file) -> Result<QString> {
        Result<feeresult::Changes> changes = fees::changesSinceRun(file);
        if (!changes.ok())
            return changes.status();
        return feenotes::staleBrief(*changes);
    };
    jmcx window(db::connection(filetasks::kProjectConn), prompter_, this, staleNote);
    window.exec();
}

// The close box: the child windows close first, then every connection; the
// program ends when this, its last main window, has closed.
void zqmdimain::closeEvent(QCloseEvent* event)
{
    closing_ = true; // a closing compilation window does not bring the list back
    mdi_->closeAllSubWindows();
    closing_ = false;
    for (QMdiSubWindow* child : mdi_->subWindowList()) {
        if (child->isVisible()) {
            event->ignore(); // a child window kept itself open
            return;
        }
    }
    list_ = nullptr;
    listWindow_ = nullptr;
    if (setup_)
        setup_->hide();
    if (formmsg_)
        formmsg_->hide();
    db::closeAll();
    event->accept();
}

void enableMainMenus(QWidget* window, int mode)
{
    if (!window || mode != 1)
        return;
    for (const char* name : {"menu3", "menu4", "menu5", "menu6"}) {
        const QString objectName = QString::fromLatin1(name);
        if (QMenu* menu = window->findChild<QMenu*>(objectName)) {
            menu->setEnabled(true);
            menu->menuAction()->setEnabled(true);
        } else if (QAction* action = window->findChild<QAction*>(objectName)) {
            action->setEnabled(true);
        }
    }
}
