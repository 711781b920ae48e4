#include "reports/estimatesheet.h"

#include "common/appsettings.h"
#include "common/numtext.h"
#include "reports/estimateamounts.h"
#include "reports/reportactions.h"
#include "reports/sheet.h"
#include "reports/sheetlayout.h"
#include "reports/stalefees.h"

namespace reports {

namespace {

// The spare rows of a layout (see the header).
constexpr int kFirstSpareRow = 5;
constexpr int kFirstItemRow = 6;

const QString kDirectCost = QStringLiteral("定额直接费合计：");
const QString kTenBlanks(10, QLatin1Char(' '));

// The number patterns of the cells: two decimals, whole yuan, and whole
// yuan left empty when it comes to 0.
enum class Pattern { Cents, Whole, WholeOrEmpty, Quantity };

// Where the header cells of a form stand.
struct HeaderColumns {
    int code;
    int worksClass;
    int site;
};

class SheetFiller {
public:
    SheetFiller(Sheet& sheet, const EstimateDocument& doc, EstimateForm form, bool market)
        : s_(sheet), doc_(doc), form_(form), market_(market), extra_(extraPriceIndex(market))
    {
    }

    void fill()
    {
        header();
        items();
        // The spare item row goes; a blank row opens two rows further down,
        // which stays between the table and the rows below it.
        s_.deleteRows(row_);
        s_.insertRows(row_ + 2);
        // Without a fee result the table ends with its items and the line
        // that says why.
        if (!doc_.fees)
            text(1, feesNotCalculatedNote());
        if (doc_.fees) {
            const EstimateFees& f = *doc_.fees;
            // The rows below come from the last fee run: said first when the
            // tables above changed since, for they no longer add up to them.
            if (doc_.feesStale) {
                text(1, doc_.staleNote);
                nextRow();
            }
            const SummaryFigures figures = summaryFigures(f, doc_.summary, form_, market_);
            if (form_ == EstimateForm::Budget)
                budgetDirectCost(figures);
            else if (form_ == EstimateForm::Investment)
                investmentDirectCost(figures);
            else
                estimateDirectCost(f, figures);
            categories(figures);
            closing(figures);
        }
        ++row_;
        s_.deleteRows(row_);
        s_.deleteRows(kFirstSpareRow);
        if (form_ == EstimateForm::Investment)
            signOff();
    }

private:
    bool budget() const { return form_ == EstimateForm::Budget; }

    void text(int col, const QString& value) { text(row_, col, value); }
    // A text; an empty one leaves the cell empty.
    void text(int row, int col, const QString& value)
    {
        if (value.isEmpty())
            s_.clearValue(row, col);
        else
            s_.setText(row, col, value);
    }
    void amount(int col, double value, Pattern pattern)
    {
        const int decimals = pattern == Pattern::Quantity ? num::quantityDecimals(value)
                             : pattern == Pattern::Cents  ? 2
                                                          : 0;
        const QString shown = num::format(value, decimals);
        if (pattern == Pattern::WholeOrEmpty && shown == QLatin1String("0")) {
            s_.clearValue(row_, col);
            return;
        }
        // + 0.0 makes a rounded -0 a plain 0.
        s_.setNumber(row_, col, num::val(shown) + 0.0);
        const QString format = decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimals, QLatin1Char('0'));
        s_.updateFormat(CellRange{row_, col, row_, col}, [&format](CellFormat& f) { f.numberFormat = format; });
    }
    // The cursor moves down one row and a row is inserted there.
    void nextRow()
    {
        ++row_;
        s_.insertRows(row_);
    }

    void header()
    {
        static const HeaderColumns nine{5, 7, 8};
        static const HeaderColumns twelve{6, 9, 10};
        const HeaderColumns& at = budget() ? twelve : nine;
        text(2, 1, QStringLiteral("工程名称：") + doc_.projectName);
        if (!doc_.projectCodeNull)
            text(2, at.code, QStringLiteral("工程代号：") + doc_.projectCode);
        if (doc_.fees) {
            text(2, at.worksClass, doc_.fees->gclb);
            text(2, at.site, doc_.fees->gd);
        }
        text(3, 8, market_ ? QStringLiteral("市场价（元）") : QStringLiteral("比选价（元）"));
    }

    void items()
    {
        row_ = kFirstItemRow;
        for (const PrintedTable& t : doc_.tables) {
            s_.insertRows(row_);
            item(t);
            ++row_;
        }
    }

    void item(const PrintedTable& t)
    {
        s_.setEntry(row_, 1, QString::number(t.number));
        // A quota of the standard book is its number alone; another source's
        // letter follows the number.
        const QString quota = t.kindNull ? t.quotaNo : t.quotaNo.trimmed() + t.kind;
        if (num::wholeNumber(quota))
            s_.setEntry(row_, 2, quota);
        else
            text(2, quota);
        text(3, t.name);
        text(4, t.unit);
        amount(5, t.quantity, Pattern::Quantity);
        // A table without a quota unit quantity has no unit price: its price
        // and amount cells stay empty.
        const RowAmounts a = rowAmounts(t, market_, budget());
        if (!a.priced)
            return;
        amount(6, a.basePrice, Pattern::Cents);
        amount(7, a.base, Pattern::Whole);
        amount(8, a.extraPrice, Pattern::Cents);
        amount(9, a.extra, Pattern::Whole);
        if (budget()) {
            amount(10, a.parts[0], Pattern::Whole);
            amount(11, a.parts[1], Pattern::Whole);
            amount(12, a.parts[2], Pattern::Whole);
        }
    }

    // The direct cost before and after the expansion factor, then its
    // labour, material and ship/machine parts.
    void estimateDirectCost(const EstimateFees& f, const SummaryFigures& figures)
    {
        const Prices& dc = f.directCost;
        const double g = f.gsfactor;
        text(1, kDirectCost);
        // A factor of 0 leaves the amounts before it unknown.
        if (g != 0) {
            amount(7, dc[kBasePrice] / g, Pattern::WholeOrEmpty);
            amount(9, dc[extra_] / g, Pattern::WholeOrEmpty);
        }
        nextRow();
        text(1, kDirectCost + kTenBlanks + QStringLiteral("(概算扩大系数：") + num::numberText(g)
                    + QStringLiteral(")"));
        pair(figures.direct);
        parts(figures);
    }

    // One total raised by the investment factor, then its parts.
    void investmentDirectCost(const SummaryFigures& figures)
    {
        text(1, kDirectCost + kTenBlanks + QStringLiteral("(估算扩大系数：1.05)"));
        pair(figures.direct);
        parts(figures);
    }

    // A pair of amounts in the base and the extra column, empty for 0.
    void pair(const SummaryFigures::Pair& amounts)
    {
        amount(7, amounts[0], Pattern::WholeOrEmpty);
        amount(9, amounts[1], Pattern::WholeOrEmpty);
    }

    void parts(const SummaryFigures& figures)
    {
        nextRow();
        text(3, QStringLiteral("人工费"));
        pair(figures.labour);
        nextRow();
        text(3, QStringLiteral("材料费"));
        pair(figures.material);
        nextRow();
        text(3, QStringLiteral("船机费"));
        pair(figures.machine);
    }

    // One row beside the items' columns: the direct cost at both prices and
    // the parts of the extra price.
    void budgetDirectCost(const SummaryFigures& figures)
    {
        text(1, kDirectCost);
        amount(7, figures.direct[0], Pattern::Whole);
        amount(9, figures.direct[1], Pattern::Whole);
        amount(10, figures.labour[1], Pattern::Whole);
        amount(11, figures.material[1], Pattern::Whole);
        amount(12, figures.machine[1], Pattern::Whole);
    }

    // A works category has a row when it has a base-price amount.
    void categories(const SummaryFigures& figures)
    {
        const FeeSummaryRow& s = doc_.summary;
        const CategoryCaptions captions = budget() ? CategoryCaptions::HalfWidth : CategoryCaptions::FullWidth;
        for (int n = 0; n < FeeSummaryRow::kCategories; ++n) {
            if (!categoryPrinted(s, n))
                continue;
            nextRow();
            // A category without a range list (Null) gets no caption either.
            if (!s.rangeNull[n])
                text(2, worksCategoryCaption(captions, n) + s.ranges[n].trimmed());
            pair(figures.categories[static_cast<size_t>(n)]);
        }
    }

    // The closing rows, with the figures of the printed document: a base
    // amount wherever the printout shows one.
    void closing(const SummaryFigures& figures)
    {
        nextRow();
        text(1, QStringLiteral("各项取费合计："));
        amount(9, figures.fees[1], Pattern::WholeOrEmpty);
        // The surcharge and special fee rows stand as on paper, an amount
        // of 0 left empty: the workbook has the printout's rows.
        nextRow();
        text(1, QStringLiteral("小型工程增加费："));
        if (form_ != EstimateForm::Estimate)
            amount(7, figures.smallWorks[0], Pattern::WholeOrEmpty);
        amount(9, figures.smallWorks[1], Pattern::WholeOrEmpty);
        // The special fees are one amount for every price and never raised.
        nextRow();
        text(1, QStringLiteral("专项费用："));
        pair(figures.special);
        nextRow();
        text(1, form_ == EstimateForm::Investment ? QStringLiteral("建筑工程费估算合计：")
                                                  : QStringLiteral("建筑工程费合计："));
        if (!budget())
            amount(7, figures.total[0], Pattern::WholeOrEmpty);
        amount(9, figures.total[1], Pattern::WholeOrEmpty);
    }

    // The names after "编制：" and "校核：", as the printout signs the
    // investment estimate; the other forms are signed by hand.
    void signOff()
    {
        for (int r = s_.maxRow(); r >= 1; --r) {
            if (s_.text(r, 4) != QStringLiteral("编制："))
                continue;
            text(r, 4, QStringLiteral("编制：") + doc_.compiler);
            text(r, 7, QStringLiteral("校核：") + doc_.checker);
            return;
        }
    }

    Sheet& s_;
    const EstimateDocument& doc_;
    EstimateForm form_;
    bool market_;
    int extra_;
    int row_ = kFirstItemRow; // the row cursor
};

StepResult exportSheet(ReportRun& run, EstimateForm form)
{
    const bool market = run.market();
    Result<SheetBook> book = makeEstimateSheet(run.project, form, market);
    if (!book.ok())
        return book.status();
    return exportWorkbook(run, *book, estimateSheetName(form, market));
}

} // namespace

QString estimateSheetLayout(EstimateForm form)
{
    switch (form) {
    case EstimateForm::Budget: return QStringLiteral(":/layouts/budgetsheet.json");
    case EstimateForm::Investment: return QStringLiteral(":/layouts/investmentsheet.json");
    case EstimateForm::Estimate: break;
    }
    return QStringLiteral(":/layouts/estimatesheet.json");
}

QString estimateSheetName(EstimateForm form, bool market)
{
    const QString title = form == EstimateForm::Budget       ? QStringLiteral("单位工程预算表")
                          : form == EstimateForm::Investment ? QStringLiteral("单位工程估算表")
                                                             : QStringLiteral("单位工程概算表");
    return title + (market ? QStringLiteral("（市场价）") : QStringLiteral("（比选价）"));
}

void fillEstimateSheet(Sheet& sheet, const EstimateDocument& document, EstimateForm form, bool market)
{
    SheetFiller(sheet, document, form, market).fill();
}

Result<SheetBook> makeEstimateSheet(const QSqlDatabase& project, EstimateForm form, bool market)
{
    Result<EstimateDocument> document = loadEstimateDocument(project, form, market);
    if (!document.ok())
        return document.status();
    Result<SheetBook> book = loadSheetLayout(estimateSheetLayout(form));
    if (!book.ok())
        return book.status();
    fillEstimateSheet(book->sheets.front(), *document, form, market);
    return book;
}

void installEstimateSheets(ReportActions& actions)
{
    // The project's kind is read at the moment of the export.
    actions.set(Action::ExcelEstimateSheet, [](ReportRun& run) -> StepResult {
        switch (run.settings.estimateKind) {
        case 1: return exportSheet(run, EstimateForm::Estimate);
        case 2: return exportSheet(run, EstimateForm::Budget);
        default: return StepResult::next();
        }
    });
    actions.set(Action::ExcelInvestmentEstimateSheet, [](ReportRun& run) -> StepResult {
        if (run.settings.estimateKind != 1)
            return StepResult::next();
        return exportSheet(run, EstimateForm::Investment);
    });
}

} // namespace reports
