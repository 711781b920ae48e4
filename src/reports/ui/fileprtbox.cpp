/*
 * Lets the user choose a report and its options and hands both to a Dispatcher, which runs the
 * report. Filling the catalogue or choosing an entry updates view_, which decides the boxes on
 * show and goes into the options a report receives; the chosen code itself is kept in the shared
 * task_.outputItem. The dispatcher answers through the host methods, which hide the window or set
 * the flags that the loop in runModal() reads once exec() has returned. The functions in link_ are
 * optional and are tested before they are called.
 */
#include "reports/ui/fileprtbox.h"

#include "common/appsettings.h"
#include "common/prompter.h"
#include "common/taskstate.h"
#include "common/ui/cjkfont.h"
#include "common/ui/notavailable.h"
#include "reports/dispatch.h"
#include "reports/estimatesheet.h"
#include "reports/listexports.h"
#include "reports/ui/analysisforms.h"
#include "reports/ui/analysisprinting.h"
#include "reports/ui/estimateprintouts.h"
#include "reports/ui/fminpt.h"
#include "reports/ui/printersurface.h"
#include "reports/ui/screengrids.h"
#include "reports/ui/sheetreportwindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Item data role under which a tree entry carries its output code as a number; fillCatalogue()
// writes it and entrySelected() reads it back.
constexpr int kCodeRole = Qt::UserRole + 1;

// Index 1 is the print list. Any other index, including -1 for no choice, counts as the display
// list.
reports::Catalogue catalogueOf(const QComboBox* dylx)
{
    return dylx->currentIndex() == 1 ? reports::Catalogue::Print : reports::Catalogue::Display;
}

} // namespace

FilePRTbox::FilePRTbox(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter, Link link,
                       const reports::ReportActions& actions, QWidget* parent)
    : QDialog(parent), settings_(settings), open_(open), task_(task), prompter_(prompter), link_(std::move(link)),
      actions_(actions)
{
    setObjectName(QStringLiteral("FilePRTbox"));
    setWindowTitle(QStringLiteral("输出"));
    setFont(songtiFont(10.5));
    buildControls();
    // Load: the display list, nothing selected.
    dylx_->setCurrentIndex(0);
    // Called by hand because the combo box's activated signal comes only from a choice by the
    // user, not from setCurrentIndex().
    fillCatalogue();
}

FilePRTbox::~FilePRTbox() = default;

void FilePRTbox::buildControls()
{
    dylx_ = new QComboBox(this);
    dylx_->setObjectName(QStringLiteral("dylx"));
    dylx_->addItems({QStringLiteral("1. 显示"), QStringLiteral("2. 打印")});
    connect(dylx_, &QComboBox::activated, this, [this] { fillCatalogue(); });

    pset_ = new QPushButton(QStringLiteral("&S.打印机设置"), this);
    pset_->setObjectName(QStringLiteral("pset"));
    connect(pset_, &QPushButton::clicked, this, &FilePRTbox::printerSetup);

    table_ = new QTreeWidget(this);
    table_->setObjectName(QStringLiteral("table"));
    table_->setHeaderHidden(true);
    table_->setColumnCount(1);
    table_->setMinimumSize(twipsToPixels(3495), twipsToPixels(3495));
    connect(table_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { entrySelected(item); });
    // A click on the entry already chosen chooses it again (after a pick
    // OutputItem may have been reset while the entry stayed current).
    connect(table_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { entrySelected(item); });
    connect(table_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // The run uses task_.outputItem, which follows the current entry, so a double click on an
        // entry that is not current must not start a report.
        if (item == table_->currentItem())
            runReport();
    });

    frame1_ = new QGroupBox(this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    zh_ = new QRadioButton(QStringLiteral("A4(默认)"), frame1_);
    zh_->setObjectName(QStringLiteral("zh"));
    zh_->setChecked(true);
    // A3 and wide continuous paper are never offered; the printouts that
    // would use them keep A4.
    a3_ = new QRadioButton(QStringLiteral("A3"), frame1_);
    a3_->setObjectName(QStringLiteral("a3"));
    a3_->hide();
    kh_ = new QRadioButton(QStringLiteral("宽行连续纸"), frame1_);
    kh_->setObjectName(QStringLiteral("kh"));
    kh_->hide();
    check2_ = new QCheckBox(QStringLiteral("输出至EXCEL（Excel2000及以上版本）"), frame1_);
    check2_->setObjectName(QStringLiteral("Check2"));
    auto* paper = new QVBoxLayout(frame1_);
    paper->addWidget(zh_);
    paper->addWidget(a3_);
    paper->addWidget(kh_);
    paper->addWidget(check2_);
    paper->addStretch();

    frame2_ = new QGroupBox(this);
    frame2_->setObjectName(QStringLiteral("Frame2"));
    scj_ = new QCheckBox(QStringLiteral(" 市场价"), frame2_);
    scj_->setObjectName(QStringLiteral("scj"));
    scj_->setChecked(true);
    bxj_ = new QCheckBox(QStringLiteral(" 比选价"), frame2_);
    bxj_->setObjectName(QStringLiteral("bxj"));
    // One of the two prices is always chosen: ticking one unticks the other,
    // and the ticked one cannot be unticked.
    prices_ = new QButtonGroup(this);
    // Check boxes are not exclusive by themselves as radio buttons in one parent are; the group
    // gives them that behaviour, and scj_ ticked above is the starting choice.
    prices_->setExclusive(true);
    prices_->addButton(scj_);
    prices_->addButton(bxj_);
    check1_ = new QCheckBox(QStringLiteral(" 小计"), frame2_);
    check1_->setObjectName(QStringLiteral("Check1"));
    auto* price = new QVBoxLayout(frame2_);
    price->addWidget(scj_);
    price->addWidget(bxj_);
    price->addWidget(check1_);
    price->addStretch();

    // The boxes come and go with the chosen report; the window keeps its size.
    for (QWidget* box : std::initializer_list<QWidget*>{check2_, scj_, bxj_, check1_}) {
        // A hidden widget normally gives up its place in the layout. Retaining its size keeps the
        // other controls from moving when showOptions() hides it.
        QSizePolicy policy = box->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        box->setSizePolicy(policy);
    }

    command1_ = new QPushButton(QStringLiteral("&P.显示"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setDefault(true);
    command1_->setMinimumHeight(twipsToPixels(735));
    connect(command1_, &QPushButton::clicked, this, &FilePRTbox::runReport);
    command2_ = new QPushButton(QStringLiteral("&X.取消"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    command2_->setMinimumHeight(twipsToPixels(735));
    connect(command2_, &QPushButton::clicked, this, &FilePRTbox::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(dylx_, 1);
    top->addWidget(pset_);
    auto* left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(table_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(command1_);
    buttons->addWidget(command2_);
    auto* right = new QVBoxLayout;
    right->addWidget(frame1_);
    right->addWidget(frame2_);
    right->addStretch();
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);
}

// dylx click: the chosen catalogue; OutputItem is not changed.
void FilePRTbox::fillCatalogue()
{
    const reports::Catalogue which = catalogueOf(dylx_);
    command1_->setText(which == reports::Catalogue::Print ? QStringLiteral("&P.输出") : QStringLiteral("&P.显示"));
    // Brings view_ in line with the new list before showOptions() at the end reads it.
    reports::switchCatalogue(which, view_);
    {
        // Clearing the tree and resetting its current item would emit currentItemChanged, and
        // entrySelected() could then overwrite OutputItem while the list is being rebuilt.
        const QSignalBlocker blocker(table_);
        table_->clear();
        QTreeWidgetItem* parent = nullptr;
        for (const reports::CatalogueEntry& entry : reports::catalogue(which, settings_.estimateKind)) {
            // Relies on the catalogue order: a level 2 entry goes under the last level 1 entry
            // before it. Levels 1, 2, 2, 1 give two top entries, the first with two children; a
            // level 2 entry with no level 1 before it lands at the top.
            auto* item = entry.level == 2 && parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(table_);
            item->setText(0, entry.text);
            item->setData(0, kCodeRole, output::number(entry.code));
            if (entry.level == 1)
                parent = item;
        }
        table_->expandAll();
        // With no current entry, the first click on any entry counts as a change and selects it.
        table_->setCurrentItem(nullptr);
    }
    showOptions();
}

// A first click on an entry gets here twice, by the change of current item and by the click
// itself, so the steps below must bear repeating for the same item.
void FilePRTbox::entrySelected(QTreeWidgetItem* item)
{
    // currentItemChanged passes null when no entry is current; the code chosen earlier then stays.
    if (!item)
        return;
    const output::Code code = output::code(item->data(0, kCodeRole).toInt());
    task_.outputItem = code;
    reports::OutputOptions values;
    // Check1 is the one option that selectEntry() can change here: its present state goes in and
    // whatever comes back is put on the box.
    values.check1 = check1_->isChecked();
    reports::selectEntry(catalogueOf(dylx_), code, view_, values);
    check1_->setChecked(values.check1);
    showOptions();
}

// Showing or hiding a box never changes its value.
void FilePRTbox::showOptions()
{
    // Disabling the frame also disables the Excel box inside it, whether or not that box is
    // visible.
    frame1_->setEnabled(view_.paperEnabled);
    check2_->setVisible(view_.excelShown);
    scj_->setVisible(view_.pricesShown);
    bxj_->setVisible(view_.pricesShown);
    check1_->setVisible(view_.check1Shown);
    check1_->setText(view_.check1Caption);
}

// Collects the raw ticks and lets effectiveOptions() settle them against view_. That step matters
// because a hidden box keeps its tick, so the controls alone don't tell what applies to the chosen
// report.
reports::OutputOptions FilePRTbox::options() const
{
    reports::OutputOptions values;
    values.market = scj_->isChecked();
    values.check1 = check1_->isChecked();
    values.excel = check2_->isChecked();
    // The A3 and fanfold buttons stay hidden, so a user's choice always ends at A4 here.
    values.paper = a3_->isChecked() ? reports::Paper::A3 : kh_->isChecked() ? reports::Paper::Fanfold
                                                                            : reports::Paper::A4;
    return reports::effectiveOptions(view_, values);
}

QSqlDatabase FilePRTbox::project() const
{
    // Without a link function the result is a default-constructed, invalid connection.
    return link_.project ? link_.project() : QSqlDatabase();
}

void FilePRTbox::runReport()
{
    // The dispatcher is built for this one run, so the connection, the code and the options are
    // taken as they stand at the moment of the call.
    reports::Dispatcher dispatcher(actions_, *this, prompter_, settings_, open_, project());
    dispatcher.run(task_.outputItem, options());
}

void FilePRTbox::outputPicked(std::vector<int> tables)
{
    // Depends on OutputItem still holding the code that started the pick. Hiding the window leaves
    // it alone, but unload() sets it to None.
    reports::Dispatcher dispatcher(actions_, *this, prompter_, settings_, open_, project());
    dispatcher.runAfterPick(task_.outputItem, options(), std::move(tables));
}

// A report runs inside exec(), from a button or a double click. When it hides the window, exec()
// ends after that handler returns; if the handler also set showAgain_, the loop opens the window
// once more. An unload beats such a request.
void FilePRTbox::runModal()
{
    unloaded_ = false;
    do {
        // Cleared before each round, so one request reopens the window once and not for ever.
        showAgain_ = false;
        exec();
    } while (showAgain_ && !unloaded_);
}

void FilePRTbox::printerSetup()
{
    // Cancelling keeps the printer as it was; there is nothing to report.
    QPrintDialog dialog(&reports::sharedPrinter(), this);
    dialog.setWindowTitle(QStringLiteral("打印机设置"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.exec();
}

// Command2, Esc and the close box.
void FilePRTbox::reject()
{
    // The state is reset before the dialog ends, so whoever waits on exec() already finds the
    // window unloaded.
    unload();
    QDialog::reject();
}

// Shared by the user's closing and the dispatcher's unloadOutputWindow(). It resets state only;
// hiding the window is left to the caller.
void FilePRTbox::unload()
{
    unloaded_ = true;
    task_.curTask = 0;
    task_.outputItem = output::Code::None;
    if (link_.setStatus)
        link_.setStatus(QString());
}

void FilePRTbox::setStatus(const QString& text)
{
    if (link_.setStatus)
        link_.setStatus(text);
}

void FilePRTbox::hideOutputWindow()
{
    hide();
}

void FilePRTbox::showOutputWindowAgain()
{
    // Only leaves a request. The window reappears when the running handler has returned and
    // runModal() starts its next round.
    showAgain_ = true;
}

void FilePRTbox::unloadOutputWindow()
{
    unload();
    // Hiding ends exec(), and unloaded_, set just before, keeps runModal() from opening the window
    // again.
    hide();
}

void FilePRTbox::startPick(output::Code code, const QString& prompt)
{
    if (link_.startPick)
        link_.startPick(code, prompt);
}

void FilePRTbox::notAvailable(const QString& step)
{
    // The step name is passed as Latin-1, so characters outside that set would be lost; the
    // temporary byte array lives until the call returns.
    showNotAvailable(prompter_, step.toLatin1().constData());
}

Status FilePRTbox::openDocument(const QString& path)
{
    // fromLocalFile() makes a proper file URL, so a drive letter or a special character in the
    // path isn't read as URL syntax. Success means that the system took the request.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return Status::success();
    return Status::failure(QStringLiteral("打开文件"), path)
        .withUserText(QStringLiteral("没有程序能打开它，请用表格程序打开该文件。"));
}

const reports::ReportActions& programReportActions()
{
    // Built on the first call and kept until the program ends, so windows may hold the returned
    // reference, as FilePRTbox does in actions_.
    static const reports::ReportActions actions = [] {
        reports::ReportActions table;
        reports::installPreparationPasses(table);
        reports::installEstimatePrintouts(table);
        reports::installEstimateSheets(table);
        reports::installScreenGrids(table);
        reports::installSheetReports(table);
        reports::installListExports(table);
        reports::installAnalysisPrintouts(table);
        reports::installAnalysisForms(table);
        reports::installCoverInput(table);
        // The report windows, printouts and exports are connected here as
        // they are built, e.g. table.set(reports::Action::prtgys, ...).
        return table;
    }();
    return actions;
}
