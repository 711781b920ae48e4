/*
 * Reads one estimate table and shows it in a modal view whose price column can be switched between
 * price kinds. The static showTable gets the data through readTable, closes the supplementary
 * library and only then builds the view, which works from its own copy of the table. The
 * constructor fills the header boxes and the fixed columns, while showPriceKind fills whatever
 * depends on the price kind. The current kind is kept in the shared TaskState and not in the view,
 * so switchPrice steps on from there.
 */
#include "reports/ui/prtgjb.h"

#include "common/appsettings.h"
#include "common/database.h"
#include "common/errorreport.h"
#include "common/openproject.h"
#include "common/taskstate.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "estimate/entrysources.h"
#include "estimate/esttables.h"
#include "reports/pricekinds.h"
#include "reports/ui/reportgrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The view reads the supplementary library under a connection of its own,
// read-only, and lets it go when it has read the table.
const QString kSuppLibView = QStringLiteral("SuppLibView");

// A box that shows a header value without letting it be edited. `enabled` decides whether the user
// can still focus it and select its text.
QLineEdit* headerBox(const char* name, const QString& text, bool enabled, QWidget* parent)
{
    QLineEdit* box = formhelpers::box(name, parent);
    box->setText(text);
    box->setReadOnly(true);
    box->setEnabled(enabled);
    // With the cursor at the start, a text longer than the box shows its beginning and not its
    // end.
    box->setCursorPosition(0);
    return box;
}

// Opens both libraries and reads the table, returning the status of the first step that fails. The
// supplementary connection stays open on return, and the caller closes it.
Result<reports::EstimateTableView> readTable(const AppSettings& settings, const OpenProject& open,
                                             const QSqlDatabase& project, int number)
{
    // workDir and the file name are joined without a separator, so workDir has to end with one.
    Result<QSqlDatabase> basePrice =
        db::open(QString::fromLatin1(entry::kBasePriceDb), settings.workDir + open.basePriceLibName());
    if (!basePrice.ok())
        return basePrice.status();
    Result<QSqlDatabase> suppLib = db::open(kSuppLibView, settings.workDir + QStringLiteral("bccl.mdb"),
                                            db::Access::ReadOnly);
    if (!suppLib.ok())
        return suppLib.status();
    return reports::readEstimateTableView(project, *basePrice, *suppLib, number);
}

} // namespace

// `task` is held by reference and must outlive the view; `table` is taken over.
prtGJB::prtGJB(TaskState& task, reports::EstimateTableView table, QWidget* parent)
    : ReportView("prtGJB", QStringLiteral("估价表"), parent), task_(task), table_(std::move(table))
{

    auto* label7 = formhelpers::label("Label7", QStringLiteral("估价表名称："), this);
    label7->setEnabled(false);
    demctxt_ = headerBox("demctxt", table_.name, false, this);
    auto* label1 = formhelpers::label("Label1", QStringLiteral("定额号:"), this);
    // The quota number can be selected and copied, not changed.
    dehtxt_ = headerBox("dehtxt", table_.quotaNo, true, this);
    auto* label3 = formhelpers::label("Label3", QStringLiteral("单位数量："), this);
    label3->setEnabled(false);
    dwsltxt_ = headerBox("dwsltxt", table_.unitQuantity, false, this);
    auto* label2 = formhelpers::label("Label2", QStringLiteral("定额单位："), this);
    label2->setEnabled(false);
    dedwtxt_ = headerBox("dedwtxt", table_.unit, false, this);
    ljsl_ = formhelpers::label("ljsl", table_.lineCountText(), this);
    auto* label11 = formhelpers::label("Label11", QStringLiteral("工程量："), this);
    gcltxt_ = headerBox("gcltxt", table_.quantity, false, this);
    label5_ = formhelpers::label("Label5", table_.coefficientText(), this);
    djlbl_ = formhelpers::label("DJlbl", QString(), this);
    jgCMD_ = button("jgCMD", reports::tableViewButtonText(1));
    okCMD_ = returnButton("OKCMD");
    connect(jgCMD_, &QPushButton::clicked, this, &prtGJB::switchPrice);

    grid1_ = new reports::ReportGrid("Grid1", this);
    constexpr Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    grid1_->setColumns({{QStringLiteral("序号"), 600},
                        {QStringLiteral("工料机名称"), 2700},
                        {QStringLiteral("规格"), 2200},
                        {QStringLiteral("单位"), 600},
                        {QStringLiteral("用量"), 1000, right},
                        {reports::priceKindName(1), 1000, right}});
    grid1_->setRows(static_cast<int>(table_.lines.size()) + 1);
    for (size_t i = 0; i < table_.lines.size(); ++i) {
        const reports::TableViewLine& line = table_.lines[i];
        // Five values for six columns: the price in column 5 is left to showPriceKind.
        grid1_->setRow(static_cast<int>(i) + 1, {line.number, line.name, line.spec, line.unit, line.consumption});
    }

    auto* head = new QGridLayout;
    head->addWidget(label7, 0, 0);
    head->addWidget(demctxt_, 0, 1, 1, 7);
    head->addWidget(label1, 1, 0);
    head->addWidget(dehtxt_, 1, 1);
    head->addWidget(label3, 1, 2);
    head->addWidget(dwsltxt_, 1, 3);
    head->addWidget(label2, 1, 4);
    head->addWidget(dedwtxt_, 1, 5);
    head->addWidget(ljsl_, 1, 6, 1, 2);
    head->addWidget(label11, 2, 0);
    head->addWidget(gcltxt_, 2, 1);
    head->addWidget(label5_, 2, 2, 1, 2);
    head->addWidget(djlbl_, 2, 4, 1, 3);
    head->addWidget(jgCMD_, 2, 7);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okCMD_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(grid1_, 1);
    layout->addLayout(buttons);
    // The rows must exist by now, since this writes a price into each line. It also resets the
    // shared price basis to 1, whatever it was before.
    showPriceKind(1);
    grid1_->fitColumns();
    sizeToContent(8760, 5055);
    // Without lines there is only the heading row, and no row 1 to select.
    if (!table_.lines.empty())
        grid1_->setCurrentCell(1, 1);
}

void prtGJB::showTable(AppSettings& settings, const OpenProject& open, TaskState& task, Prompter& prompter,
                       const QSqlDatabase& project, int number, QWidget* parent)
{
    Result<reports::EstimateTableView> table = readTable(settings, open, project, number);
    // Closed before the result is checked, so that success and failure both release the
    // connection. The QSqlDatabase objects local to readTable are gone by now, and Qt wants no
    // copies in use when a connection is removed.
    db::close(kSuppLibView);
    if (!table.ok()) {
        showErrorMessage(prompter, table.status(), QStringLiteral("估价表未能读出，无法显示。"));
        return;
    }
    // exec() returns when the view is closed, so the view can live on the stack and `task` stays
    // valid throughout.
    prtGJB view(task, std::move(*table), parent);
    view.exec();
}

void prtGJB::switchPrice()
{
    const int next = esttables::nextPriceBasis(task_.priceBasis);
    // 0 means there is no next kind; the prices and the shared basis then stay as they are.
    if (next == 0)
        return;
    showPriceKind(next);
    // Goes back to the first line but keeps the column: from row 4, column 5 the selection moves
    // to row 1, column 5. A negative column means that no cell is current, and column 1 is used.
    if (!table_.lines.empty())
        grid1_->setCurrentCell(1, grid1_->currentColumn() < 0 ? 1 : grid1_->currentColumn());
}

// Only the price column, its heading, the price per unit and the button's
// caption follow the kind.
void prtGJB::showPriceKind(int kind)
{
    // Stored here for the next switchPrice, which reads it to find the kind that follows.
    task_.priceBasis = kind;
    jgCMD_->setText(reports::tableViewButtonText(kind));
    grid1_->setText(0, 5, reports::priceKindName(kind));
    djlbl_->setText(table_.unitPriceText(kind));
    // Line i stands in grid row i + 1, below the headings: lines[0] gets its price in row 1.
    for (size_t i = 0; i < table_.lines.size(); ++i)
        grid1_->setText(static_cast<int>(i) + 1, 5, table_.linePrice(i, kind));
}
