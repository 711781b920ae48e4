/*
 * Turns each menu command into one modal errand: runCommand() picks a handler by command name, and
 * the handler builds its dialog and runs it only if load() succeeds. The change, delete and output
 * handlers first open their database files as locals, so the connection spans the whole dialog,
 * and they report and return if a file will not open. Output takes a longer path: output() shows
 * the options box, which either fills and shows the whole list from its callback or hands over to
 * choose(), where the user ticks items first. Both branches prepare the rows in the library before
 * showList() runs.
 */
#include "libraries/ui/bcclkfrm.h"

#include "common/appsettings.h"
#include "common/database.h"
#include "common/errorreport.h"
#include "common/openproject.h"
#include "common/prompter.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "libraries/suppoutput.h"
#include "libraries/ui/bccldel.h"
#include "libraries/ui/bcljsele.h"
#include "libraries/ui/suppadd.h"
#include "libraries/ui/suppchange.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// Joined to workDir with no separator in between, so workDir has to end with one.
const QString kLibraryFile = QStringLiteral("bccl.mdb");
const QString kNotOpened = QStringLiteral("补充料机库 bccl.mdb 打不开。请检查工作目录中的该文件。");

struct MenuItem {
    const char* name;
    const char* caption;
};

// A drop-down menu with exactly two entries. The names are plain Latin-1 and the captions UTF-8,
// which is why buildMenus() converts them differently.
struct Menu {
    const char* name;
    const char* caption;
    MenuItem items[2];
};

// The item names double as the command names compared in runCommand(). An entry added or renamed
// here needs a matching branch there, or clicking it does nothing.
const Menu kMenus[] = {
    {"m1", "&A.增加料机", {{"m11", "增加补充材料"}, {"m12", "增加补充船机"}}},
    {"m2", "&B.修改料机", {{"m21", "修改补充材料"}, {"m22", "修改补充船机"}}},
    {"m3", "&C.删除料机", {{"m31", "删除补充材料"}, {"m32", "删除补充船机"}}},
    {"m4", "&D.输出", {{"m41", "补充材料"}, {"m42", "补充船机"}}},
};

} // namespace

// The settings, project and prompter are held by reference and used by later commands, so they
// must outlive the window.
bcclkfrm::bcclkfrm(AppSettings& settings, OpenProject& open, Prompter& prompter, QWidget* parent)
    : QWidget(parent), settings_(settings), open_(open), prompter_(prompter)
{
    setObjectName(QStringLiteral("bcclkfrm"));
    setWindowTitle(QStringLiteral("补充料机库管理系统"));
    setFont(songtiFont(10.5));
    setAutoFillBackground(true);
    buildMenus();
}

bcclkfrm::~bcclkfrm() = default;

void bcclkfrm::buildMenus()
{
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("bcclkfrmMenus"));
    menuBar_->hide(); // the main window shows it in place of its own
    for (const Menu& menu : kMenus) {
        QMenu* sub = menuBar_->addMenu(QString::fromUtf8(menu.caption));
        sub->setObjectName(QString::fromLatin1(menu.name));
        // A QMenu and the action that represents it on the bar are separate objects; both get the
        // name, so a lookup by name has to state the type it wants.
        sub->menuAction()->setObjectName(QString::fromLatin1(menu.name));
        for (const MenuItem& item : menu.items) {
            QAction* action = sub->addAction(QString::fromUtf8(item.caption));
            const QString name = QString::fromLatin1(item.name);
            action->setObjectName(name);
            // The name is captured by value because the loop's local is gone by the time the user
            // clicks.
            connect(action, &QAction::triggered, this, [this, name] { runCommand(name); });
        }
    }
    // These two sit directly on the bar as actions, without a drop-down, and therefore stay out of
    // kMenus.
    for (const MenuItem& item : {MenuItem{"mh", "&H.帮助"}, MenuItem{"m5", "&X.退出"}}) {
        QAction* action = menuBar_->addAction(QString::fromUtf8(item.caption));
        const QString name = QString::fromLatin1(item.name);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, [this, name] { runCommand(name); });
    }
}

// The names are compared exactly, including case. An unknown name matches no branch and is
// silently ignored.
void bcclkfrm::runCommand(const QString& name)
{
    if (name == QLatin1String("m11"))
        addMaterials();
    else if (name == QLatin1String("m12"))
        addShips();
    else if (name == QLatin1String("m21"))
        changeMaterials();
    else if (name == QLatin1String("m22"))
        changeShips();
    else if (name == QLatin1String("m31"))
        deleteItems(supplib::SuppKind::Materials);
    else if (name == QLatin1String("m32"))
        deleteItems(supplib::SuppKind::Ships);
    else if (name == QLatin1String("m41"))
        output(supplib::SuppKind::Materials);
    else if (name == QLatin1String("m42"))
        output(supplib::SuppKind::Ships);
    else if (name == QLatin1String("mh"))
        emit helpRequested();
    else if (name == QLatin1String("m5"))
        closeWindow();
}

// The adding dialogs receive the settings rather than an open connection, so no library file is
// opened here.
void bcclkfrm::addMaterials()
{
    bcclAdd dialog(settings_, prompter_, this);
    if (dialog.load())
        dialog.exec();
}

void bcclkfrm::addShips()
{
    bccjadd dialog(settings_, prompter_, this);
    if (dialog.load())
        dialog.exec();
}

void bcclkfrm::changeMaterials()
{
    // Declared before the dialog on purpose: locals are destroyed in reverse order, so the dialog
    // and its copy of the connection are gone before the file object is. Swapping the two would
    // leave a QSqlDatabase copy alive while its connection is being taken down.
    db::ScopedFile library(settings_.workDir + kLibraryFile, db::Access::ReadWrite);
    if (!library.ok()) {
        showErrorMessage(prompter_, library.status(), kNotOpened);
        return;
    }
    bcclMOD dialog(settings_, prompter_, library.database(), this);
    if (dialog.load())
        dialog.exec();
}

void bcclkfrm::changeShips()
{
    // Changing ships needs two files: the library for writing and the base-price library for
    // reading only. Both have to be open before the dialog is built.
    db::ScopedFile library(settings_.workDir + kLibraryFile, db::Access::ReadWrite);
    db::ScopedFile basePrice(settings_.workDir + QStringLiteral("zqjjk.mdb"), db::Access::ReadOnly);
    if (!library.ok() || !basePrice.ok()) {
        // One message covers either failure. If both files failed, the library's status is the one
        // reported.
        showErrorMessage(prompter_, library.ok() ? basePrice.status() : library.status(),
                         QStringLiteral("补充料机库或基价库打不开。"));
        return;
    }
    bccjmod dialog(settings_, prompter_, library.database(), basePrice.database(), this);
    if (dialog.load())
        dialog.exec();
}

void bcclkfrm::deleteItems(supplib::SuppKind kind)
{
    db::ScopedFile library(settings_.workDir + kLibraryFile, db::Access::ReadWrite);
    if (!library.ok()) {
        showErrorMessage(prompter_, library.status(), kNotOpened);
        return;
    }
    bcclDEL dialog(prompter_, library.database(), kind, this);
    if (dialog.load())
        dialog.exec();
}

// Failures end here as a message and are not passed back, so callers cannot tell whether the list
// appeared.
void bcclkfrm::showList(const QSqlDatabase& library, supplib::SuppKind kind, const LibraryOutputChoice& choice)
{
    if (Status shown = supplists::show(settings_, open_, prompter_, host_, library, kind, choice); !shown.ok())
        showErrorMessage(prompter_, shown, QStringLiteral("补充料机清单未能输出。"));
}

void bcclkfrm::output(supplib::SuppKind kind)
{
    db::ScopedFile library(settings_.workDir + kLibraryFile, db::Access::ReadWrite);
    if (!library.ok()) {
        showErrorMessage(prompter_, library.status(), kNotOpened);
        return;
    }
    // Read only to find out whether there is anything to output; the names themselves are not
    // used. choose() reads its own listing, in code order.
    Result<std::vector<supplib::ItemName>> items =
        supplib::itemNames(library.database(), kind, supplib::ItemListing{.kindLettersOnly = false});
    if (!items.ok()) {
        showErrorMessage(prompter_, items.status(), QStringLiteral("补充料机库 bccl.mdb 读不出来。"));
        return;
    }
    if (items->empty()) {
        prompter_.message(QStringLiteral("没有补充料机！"));
        return;
    }
    const QSqlDatabase& db = library.database();
    // The callback captures the local variables by reference. That holds because exec() runs the
    // box to its end inside this function, while the library is still open.
    phbprtBOX box(
        reports::LibrarySheet::SupplementaryLists,
        [&](const LibraryOutputChoice& choice) {
            // A selection of items cannot be made inside the box, so it steps aside and the work
            // goes on after exec() returns.
            if (!choice.all)
                return phbprtBOX::After::HandOver;
            if (Status filled = supplib::fillOutputAll(db, kind); !filled.ok())
                showErrorMessage(prompter_, filled, QStringLiteral("补充料机清单未能准备好。"));
            else
                showList(db, kind, choice);
            // The box stays open after a whole-list output, whether it worked or failed, so the
            // user can try again with other settings.
            return phbprtBOX::After::Stay;
        },
        keptChoice_.value_or(LibraryOutputChoice()), this);
    box.exec();
    // Kept choices serve one opening only. After a handover they are stored again below; after a
    // plain close they stay cleared. Example: choosing single items keeps the settings for the
    // second opening, and closing that one normally makes the third start from the defaults.
    keptChoice_.reset();
    if (!box.handedOver())
        return;
    keptChoice_ = box.choice();
    choose(db, kind, *keptChoice_);
}

// Second half of the output for ticked items. It runs after the options box has ended, on the
// connection output() still holds, so it must not outlive that call.
void bcclkfrm::choose(const QSqlDatabase& library, supplib::SuppKind kind, const LibraryOutputChoice& choice)
{
    Result<std::vector<supplib::ItemName>> items =
        supplib::itemNames(library, kind, supplib::ItemListing{.codeOrder = true});
    if (!items.ok()) {
        showErrorMessage(prompter_, items.status(), QStringLiteral("补充料机库 bccl.mdb 读不出来。"));
        return;
    }
    bcljSele chooser(*items, this);
    if (chooser.exec() != QDialog::Accepted)
        return;
    // The prices of the open project's region; without a project the
    // library's own.
    const QString priceFile = open_.isOpen() ? open_.priceLibPath : QString();
    // showList() is not given the ticked codes; this fill step is what carries the selection. It
    // has to succeed first, and on failure nothing is shown. With no row ticked, the list passed
    // on is empty.
    if (Status filled = supplib::fillOutputChosen(library, kind, chooser.tickedCodes(), priceFile); !filled.ok()) {
        showErrorMessage(prompter_, filled, QStringLiteral("补充料机清单未能准备好。"));
        return;
    }
    showList(library, kind, choice);
}

void bcclkfrm::closeWindow()
{
    formhelpers::closeWindow(this);
}

// Every way the window closes tells the main window, which shows its toolbar
// and menus again. Nothing is held open here: each command closed its files.
void bcclkfrm::closeEvent(QCloseEvent* event)
{
    // The flag is set before the signal goes out, so a slot that closes the window again, or a
    // second close event, does not emit closed() twice.
    if (!closing_) {
        closing_ = true;
        emit closed();
    }
    event->accept();
}
