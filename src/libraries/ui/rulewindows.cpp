/*
 * Runs the rule library window's four menu commands and the output box that shows one of ten rate
 * sheets. A triggered menu action passes its object name to runCommand, which opens the rule
 * editor or the output box, asks for help, or closes the window. In the box, the list selection
 * sets chosen_, and openChosen turns that number into a report action, opens the rule file, loads
 * the sheet window from it and hands the window to runSheet_. Failures on the way are reported
 * through the shared prompter and leave the box open for another choice.
 */
#include "libraries/ui/rulewindows.h"

#include "common/appsettings.h"
#include "common/database.h"
#include "common/errorreport.h"
#include "common/prompter.h"
#include "common/rulefile.h"
#include "common/taskstate.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "common/ui/notavailable.h"
#include "libraries/ui/ruleeditor.h"
#include "reports/ratesheets.h"
#include "reports/reportactions.h"
#include "reports/sheetreports.h"
#include "reports/ui/sheetreportwindow.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QGridLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

QFbcqdFRM::QFbcqdFRM(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter, QWidget* parent)
    : QWidget(parent), settings_(settings), open_(open), task_(task), prompter_(prompter), menuBar_(new QMenuBar(this))
{
    setObjectName(QStringLiteral("QFbcqdFRM"));
    setWindowTitle(QStringLiteral("补充规定库"));
    menuBar_->hide(); // the main window shows its commands
    // The first string of each pair is both the action's object name and the key runCommand
    // compares, so a renamed entry must be changed there too or its command does nothing.
    const std::pair<const char*, const char*> items[] = {
        {"m11", "&A.编辑补充规定"}, {"m21", "&P.输出"}, {"mh", "&H.帮助"}, {"m31", "&X.退出"}};
    for (const auto& [name, caption] : items) {
        QAction* action = menuBar_->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        // The name is captured as its own QString because the items array is gone once the
        // constructor returns.
        connect(action, &QAction::triggered, this, [this, n = QString::fromLatin1(name)] { runCommand(n); });
    }
}

// Also callable with a name directly, without the menu. A name that matches no branch is ignored.
void QFbcqdFRM::runCommand(const QString& name)
{
    if (name == QLatin1String("m11")) {
        QF_bcEdit::open(settings_, task_, prompter_, QF_bcEdit::Opener::Library, window());
    } else if (name == QLatin1String("m21")) {
        FileQFPrtBox box(settings_, open_, task_, prompter_, window());
        box.exec();
    } else if (name == QLatin1String("mh")) {
        emit helpRequested();
    } else if (name == QLatin1String("m31")) {
        // Inside a frame, closing only this widget would leave the frame standing, so the parent
        // is closed instead; without a parent the widget closes itself.
        if (QWidget* frame = parentWidget())
            frame->close();
        else
            close();
    }
}

void QFbcqdFRM::closeEvent(QCloseEvent* event)
{
    // The flag is set before the signal goes out, so a slot that closes the window again, or a
    // later second close event, cannot emit closed() twice. The event is accepted either way.
    if (!closing_) {
        closing_ = true;
        emit closed();
    }
    event->accept();
}

// ----- Output box -----------------------------------------------------------------

namespace {

// The sheet windows are shown outside a report run of the compilation
// window: there is no status panel, output window or pick to serve.
class RuleSheetHost : public reports::DispatchHost {
public:
    explicit RuleSheetHost(Prompter& prompter) : prompter_(prompter) {}
    void setStatus(const QString&) override {}
    void hideOutputWindow() override {}
    void showOutputWindowAgain() override {}
    void unloadOutputWindow() override {}
    void startPick(output::Code, const QString&) override {}
    // The Latin-1 temporary lives until the call ends, so the pointer is valid only during it. A
    // step name must be plain Latin-1 to arrive intact.
    void notAvailable(const QString& step) override { showNotAvailable(prompter_, step.toLatin1().constData()); }
    Status openDocument(const QString& path) override
    {
        // Success means the desktop took the request, not that the document has finished opening.
        if (QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
            return Status::success();
        return Status::failure(QStringLiteral("open ") + path, QStringLiteral("no application"));
    }

private:
    Prompter& prompter_;
};

// Parallel to kSheets: the entry at index i names the sheet at index i there. Adding or moving an
// item means changing both arrays and the upper bound 10 in openChosen.
const char* const kItems[10] = {" 1. 人工工资单价表", " 2. 冬、雨、夜施工增加费", " 3. 材料二次搬运费",
                                " 4. 施工辅助费",     " 5. 施工队伍进退场费",     " 6. 临时设施费",
                                " 7. 外海拖船费",     " 8. 企业管理费",           " 9. 财务费用",
                                " 10. 利润和税率"};
const reports::Action kSheets[10] = {
    reports::Action::bcflrgb,   reports::Action::bcfldyyb, reports::Action::bcflclbyb, reports::Action::bcflsgfzb,
    reports::Action::bcfljtcb,  reports::Action::bcfllsshb, reports::Action::bcflwhb,  reports::Action::bcflqyglb,
    reports::Action::bcflcwb,   reports::Action::bcfljsb};

} // namespace

// By default a sheet window is run with exec, which blocks until it is closed; runSheet_ holds
// this as a function so that it can be replaced.
FileQFPrtBox::FileQFPrtBox(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      settings_(settings), open_(open), task_(task), prompter_(prompter), runSheet_([](QDialog& d) { d.exec(); })
{
    setObjectName(QStringLiteral("FileQFPrtBox"));
    setWindowTitle(QStringLiteral("输出"));
    setFont(QFont(QStringLiteral("Arial"), 10));
    table_ = new QListWidget(this);
    table_->setObjectName(QStringLiteral("table"));
    table_->setFont(songtiFont(12));
    for (const char* item : kItems)
        table_->addItem(QString::fromUtf8(item));
    // A twip is 1/1440 inch, so the list is about 2.4 by 2.7 inches.
    table_->setFixedSize(twipsToPixels(3495), twipsToPixels(3900));
    QPushButton* command1 = formhelpers::button("Command1", QStringLiteral("&P.输出"), this);
    QPushButton* command2 = formhelpers::button("Command2", QStringLiteral("&X.取消"), this);
    QPushButton* pset = formhelpers::button("pset", QStringLiteral("&S.打印机设置"), this);
    for (QPushButton* b : {command1, command2, pset})
        b->setFont(songtiFont(10.5));
    command1->setFixedSize(twipsToPixels(1095), twipsToPixels(735));
    command2->setFixedSize(twipsToPixels(1095), twipsToPixels(735));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(command1);
    buttons->addWidget(command2);
    buttons->addStretch();
    buttons->addWidget(pset);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(table_);
    layout->addLayout(buttons);
    // Ties the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // chosen_ counts from 1: row 4 gives 5. When no row is current Qt reports -1, which gives 0,
    // and openChosen takes that as no choice.
    connect(table_, &QListWidget::currentRowChanged, this, [this](int row) { chosen_ = row + 1; });
    // The first press of a double click has already made the item current, so chosen_ is up to
    // date and the item need not be passed.
    connect(table_, &QListWidget::itemDoubleClicked, this, [this] { openChosen(); });
    connect(command1, &QPushButton::clicked, this, &FileQFPrtBox::openChosen);
    connect(command2, &QPushButton::clicked, this, [this] {
        task_.outputItem = output::Code::None;
        reject();
    });
    connect(pset, &QPushButton::clicked, this, [this] {
        QPrinter printer;
        QPageSetupDialog setup(&printer, this);
        setup.exec();
    });
}

// Takes the item number from 1 and goes through the list, so the highlight and chosen_ change
// together by way of currentRowChanged.
void FileQFPrtBox::choose(int item)
{
    table_->setCurrentRow(item - 1);
}

// Each step returns early on failure, so the sheet window is run only after the file is open and
// the sheet has loaded.
void FileQFPrtBox::openChosen()
{
    if (chosen_ < 1 || chosen_ > 10)
        return;
    const Result<QString> path = rulefile::path(settings_);
    if (!path.ok()) {
        showErrorMessage(prompter_, path.status());
        return;
    }
    // Item 5, for example, reads index 4, bcfljtcb, the one action that takes the read-write path
    // below.
    const reports::Action action = kSheets[chosen_ - 1];
    // Only the mobilisation sheet writes, into its print tables.
    db::ScopedFile rule(*path, action == reports::Action::bcfljtcb ? db::Access::ReadWrite : db::Access::ReadOnly);
    if (!rule.ok()) {
        showErrorMessage(prompter_, rule.status(), QStringLiteral("补充规定库（%1）无法打开。").arg(*path));
        return;
    }
    // The print tables have to be filled before window.load() below, and through the same open
    // database that the sheet is then given.
    if (action == reports::Action::bcfljtcb)
        if (Status copied = reports::ratesheets::writeJtcPrint(rule.database()); !copied) {
            showErrorMessage(prompter_, copied, QStringLiteral("进退场费率无法准备打印。"));
            return;
        }
    RuleSheetHost host(prompter_);
    reports::ReportRun run(settings_, open_, prompter_, host);
    // The run reads from the rule file here. The file object is declared before host, run and
    // window, so it is destroyed after them and the database stays open as long as the sheet needs
    // it.
    run.project = rule.database();
    SheetReportWindow window(*reports::sheetReport(action), run, this);
    if (Status loaded = window.load(); !loaded) {
        showErrorMessage(prompter_, loaded, QStringLiteral("费率表不能显示。"));
        return;
    }
    // The window is a local object, so a replacement runner must be finished with it when it
    // returns. The output box itself stays open afterwards.
    runSheet_(window);
}
