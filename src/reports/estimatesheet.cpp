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

// The investment estimate raises the fee summary's amounts, the special fees
// excepted, by this fixed factor whatever the project's own expansion factor.
constexpr double kInvestmentFactor = 1.05;

// The spare rows of a layout (see the header).
constexpr int kFirstSpareRow = 5;
constexpr int kFirstItemRow = 6;

const QString kDirectCost = QStringLiteral("定额直接费合计：");
const QString kTenBlanks(10, QLatin1Char(' '));

// The number patterns of the cells: two decimals, whole yuan, and whole
// yuan left empty when it comes to 0.
enum class Pattern { Cents, Whole, WholeOrEmpty };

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
        // Without a fee result the table ends with its items.
        if (doc_.fees) {
            const FeeResult& f = *doc_.fees;
            // The rows below come from the last fee run: said first when the
            // tables above changed since.
            if (doc_.feesStale) {
                text(1, staleFeesNote());
                nextRow();
            }
            if (form_ == EstimateForm::Budget)
                budgetDirectCost(f);
            else if (form_ == EstimateForm::Investment)
                investmentDirectCost(f);
            else
                estimateDirectCost(f);
            categories();
            closing(f);
        }
        ++row_;
        s_.deleteRows(row_);
        s_.deleteRows(kFirstSpareRow);
    }

private:
    bool budget() const { return form_ == EstimateForm::Budget; }
    double factor() const { return form_ == EstimateForm::Investment ? kInvestmentFactor : 1.0; }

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
        const int decimals = pattern == Pattern::Cents ? 2 : 0;
        const QString shown = num::format(value, decimals);
        if (pattern == Pattern::WholeOrEmpty && shown == QLatin1String("0")) {
            s_.clearValue(row_, col);
            return;
        }
        // + 0.0 makes a rounded -0 a plain 0.
        s_.setNumber(row_, col, num::val(shown) + 0.0);
        const QString format = decimals == 2 ? QStringLiteral("0.00") : QStringLiteral("0");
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
            text(2, at.worksClass, doc_.fees->worksClass);
            text(2, at.site, doc_.fees->siteNote);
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
        amount(5, t.quantity, Pattern::Cents);
        // A table without a quota unit quantity has no unit price: its price
        // and amount cells stay empty.
        const RowAmounts a = rowAmounts(t, market_);
        if (!a.priced)
            return;
        amount(6, a.basePrice, Pattern::Cents);
        amount(7, a.base, Pattern::Whole);
        amount(8, a.extraPrice, Pattern::Cents);
        amount(9, a.extra, Pattern::Whole);
        if (budget()) {
            // Labour as it rounds; material and ship/machine make up the rest
            // of the amount.
            const rounding::SplitResult split = splitParts(a.extra, a.parts[0], a.parts[1], a.parts[2]);
            amount(10, a.parts[0], Pattern::Whole);
            amount(11, split.second, Pattern::Whole);
            amount(12, split.third, Pattern::Whole);
        }
    }

    // The direct cost before and after the expansion factor, then its
    // labour, material and ship/machine parts, made to add up to it in each
    // amount column.
    void estimateDirectCost(const FeeResult& f)
    {
        const Prices& dc = f.directCost;
        const double g = f.expansion;
        text(1, kDirectCost);
        // A factor of 0 leaves the amounts before it unknown.
        if (g != 0) {
            amount(7, dc[kBasePrice] / g, Pattern::WholeOrEmpty);
            amount(9, dc[extra_] / g, Pattern::WholeOrEmpty);
        }
        nextRow();
        text(1, kDirectCost + kTenBlanks + QStringLiteral("(概算扩大系数：") + num::numberText(g)
                    + QStringLiteral(")"));
        amount(7, dc[kBasePrice], Pattern::WholeOrEmpty);
        amount(9, dc[extra_], Pattern::WholeOrEmpty);
        parts(f, 1.0);
    }

    // One total raised by the investment factor, then the parts, split
    // first and raised after, each rounded on its own.
    void investmentDirectCost(const FeeResult& f)
    {
        const Prices& dc = f.directCost;
        text(1, kDirectCost + kTenBlanks + QStringLiteral("(估算扩大系数：1.05)"));
        amount(7, dc[kBasePrice] * kInvestmentFactor, Pattern::WholeOrEmpty);
        amount(9, dc[extra_] * kInvestmentFactor, Pattern::WholeOrEmpty);
        parts(f, kInvestmentFactor);
    }

    void parts(const FeeResult& f, double raise)
    {
        nextRow();
        text(3, QStringLiteral("人工费"));
        amount(7, f.labour[kBasePrice] * raise, Pattern::WholeOrEmpty);
        amount(9, f.labour[extra_] * raise, Pattern::WholeOrEmpty);
        const auto split = [&f](int price) {
            return splitParts(f.directCost[price], f.labour[price], f.material[price], f.machine[price]);
        };
        const rounding::SplitResult base = split(kBasePrice);
        const rounding::SplitResult extra = split(extra_);
        nextRow();
        text(3, QStringLiteral("材料费"));
        amount(7, base.second * raise, Pattern::WholeOrEmpty);
        amount(9, extra.second * raise, Pattern::WholeOrEmpty);
        nextRow();
        text(3, QStringLiteral("船机费"));
        amount(7, base.third * raise, Pattern::WholeOrEmpty);
        amount(9, extra.third * raise, Pattern::WholeOrEmpty);
    }

    // One row beside the items' columns: the direct cost at both prices and
    // the parts of the extra price, made to add up to it.
    void budgetDirectCost(const FeeResult& f)
    {
        text(1, kDirectCost);
        amount(7, f.directCost[kBasePrice], Pattern::Whole);
        amount(9, f.directCost[extra_], Pattern::Whole);
        amount(10, f.labour[extra_], Pattern::Whole);
        const rounding::SplitResult split =
            splitParts(f.directCost[extra_], f.labour[extra_], f.material[extra_], f.machine[extra_]);
        amount(11, split.second, Pattern::Whole);
        amount(12, split.third, Pattern::Whole);
    }

    // A works category has a row when it has a base-price amount.
    void categories()
    {
        const FeeSummaryRow& s = doc_.summary;
        const CategoryCaptions captions = budget() ? CategoryCaptions::HalfWidth : CategoryCaptions::FullWidth;
        for (int n = 0; n < FeeSummaryRow::kCategories; ++n) {
            const Prices& cost = s.directCost[n];
            if (cost[kBasePrice] == 0)
                continue;
            nextRow();
            // A category without a range list (Null) gets no caption either.
            if (!s.rangeNull[n])
                text(2, worksCategoryCaption(captions, n) + s.ranges[n].trimmed());
            amount(7, cost[kBasePrice] * factor(), Pattern::WholeOrEmpty);
            amount(9, cost[extra_] * factor(), Pattern::WholeOrEmpty);
        }
    }

    void closing(const FeeResult& f)
    {
        const double raise = factor();
        nextRow();
        text(1, QStringLiteral("各项取费合计："));
        amount(9, (market_ ? f.feesMarket : f.feesComparison) * raise, Pattern::WholeOrEmpty);
        // The surcharge row is there when the market-price surcharge is, in
        // either pass.
        if (f.smallWorks[kMarketPrice] != 0) {
            nextRow();
            text(1, QStringLiteral("小型工程增加费："));
            amount(9, f.smallWorks[extra_] * raise, Pattern::WholeOrEmpty);
        }
        // The special fees are one amount for every price and never raised.
        if (f.specialFees != 0) {
            nextRow();
            text(1, QStringLiteral("专项费用："));
            if (!budget())
                amount(7, f.specialFees, Pattern::WholeOrEmpty);
            amount(9, f.specialFees, Pattern::WholeOrEmpty);
        }
        nextRow();
        text(1, form_ == EstimateForm::Investment ? QStringLiteral("建筑工程费估算合计：")
                                                  : QStringLiteral("建筑工程费合计："));
        if (!budget())
            amount(7, f.total[kBasePrice] * raise, Pattern::WholeOrEmpty);
        amount(9, f.total[extra_] * raise, Pattern::WholeOrEmpty);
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
