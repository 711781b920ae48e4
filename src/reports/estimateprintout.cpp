/*
 * Draws an estimate document on landscape pages: a header grid, one row per estimate table with
 * subtotals where requested, then the fee summary or a line saying there is none.
 * printEstimateDocument loads the data and drawEstimateDocument turns it into BandRows, which
 * BandedPage places, calling back into Frame for the header and the sign-off line. The forms share
 * this code and differ in layout data: the header grids, the TableLayouts and the SummaryLayouts
 * hold matching x positions, so moving a column means changing all of them. The amounts come from
 * rowAmounts and summaryFigures and are only formatted here.
 */
#include "reports/estimateprintout.h"

#include "common/numtext.h"
#include "common/rounding.h"
#include "reports/bandedpage.h"
#include "reports/estimateamounts.h"
#include "reports/pagesurface.h"
#include "reports/stalefees.h"

#include <algorithm>
#include <optional>

namespace reports {

namespace {

const QString kSong = QStringLiteral("宋体");
const QString kHei = QStringLiteral("黑体");
// Left border of the rows; it must equal the x of the first vertical line in the header grids.
constexpr double kLeft = 10;
constexpr double kCaptionX = 12;
// The name is cut where its width (a Chinese character counting 2) reaches this.
constexpr int kNameWidth = 36;

// The amounts passed in are whole yuan already, so this sets only the text form. The fee summary
// mostly uses SummaryBuilder::amount instead, which has a different mask.
QString whole(double amount)
{
    return num::format(amount, 0);
}

// ----- The page frames --------------------------------------------------------

// One step of a header grid: a line, or a caption. A caption without text is
// the extra price group's, which depends on the price printed.
struct GridStep {
    // x2 tells the two kinds of step apart: it stays negative for a caption, so a line must end at
    // an x of 0 or more.
    double x1, y1, x2 = -1, y2 = -1;
    const char* text = nullptr;
    bool isLine() const { return x2 >= 0; }
};
constexpr GridStep L(double x1, double y1, double x2, double y2) { return {x1, y1, x2, y2, nullptr}; }
constexpr GridStep T(double x, double y, const char* text) { return {x, y, -1, -1, text}; }
// Only the y of 37 counts; drawGrid gets the x and the text from its caller.
constexpr GridStep kExtraCaption = {0, 37, -1, -1, nullptr};

// The nine-column grid of the estimate and investment tables. The two forms
// differ in where the base unit-price caption (marked by this x) and the
// extra caption stand.
constexpr double kNineBaseUnitX = -1;
// The vertical lines stand at the edges listed in nineColumns (10, 20, 40, 109 and so on up to
// 270), so that the rows continue them downwards.
const GridStep kNineColumnGrid[] = {
    L(10, 35, 270, 35), L(10, 35, 10, 53),   T(12, 41, "序号"),
    L(20, 35, 20, 53),  T(23, 41, "定额编号"), L(40, 35, 40, 53),
    T(47, 41, "分  部  分  项  工  程  名  称"), L(109, 35, 109, 53), T(112, 41, "单位"),
    L(124, 35, 124, 53), T(128, 41, "工程量"), L(144, 35, 144, 53),
    T(163, 37, "基 价（元）"), L(144, 44, 204, 44), T(kNineBaseUnitX, 47, "单 价"),
    L(174, 44, 174, 53), T(182, 47, "合 计"), L(204, 35, 204, 53),
    kExtraCaption,       L(270, 35, 270, 53), L(204, 44, 270, 44),
    T(212, 47, "单 价"), L(234, 44, 234, 53), T(244, 47, "合 计"),
    L(10, 53, 270, 53),
};

// The twelve-column grid of the budget table, after its first two lines.
const GridStep kTwelveColumnGrid[] = {
    T(12, 41, "序号"),   L(20, 35, 20, 53),   T(22, 41, "定额编号"),
    L(38, 35, 38, 53),   T(45, 41, "分  部  分  项  工  程  名  称"), L(105, 35, 105, 53),
    T(108, 41, "单位"),  L(118, 35, 118, 53), T(121, 41, "工程量"),
    L(136, 35, 136, 53), T(142, 37, "  基 价（元）"), L(175, 35, 175, 53),
    L(136, 44, 175, 44), T(139, 47, "单 价"), L(154, 44, 154, 53),
    T(157, 47, "合 计"), kExtraCaption,      L(277, 35, 277, 53),
    L(175, 44, 277, 44), T(178, 47, "单 价"), L(193, 44, 193, 53),
    T(196, 47, "合 计"), L(214, 44, 214, 53), T(217, 47, "人工费"),
    L(235, 44, 235, 53), T(238, 47, "材料费"), L(256, 44, 256, 53),
    T(259, 47, "船机费"), L(10, 53, 277, 53),
};

template <size_t N>
void drawGrid(PageSurface& s, const GridStep (&grid)[N], double baseUnitX, double extraX, const QString& extraCaption)
{
    // Lines are tested first because they have no text either and would otherwise be taken for the
    // extra caption. The comparison with kNineBaseUnitX is exact, which holds as the marker is a
    // constant copied into the grid and never computed.
    for (const GridStep& step : grid) {
        if (step.isLine())
            s.drawLine(step.x1, step.y1, step.x2, step.y2);
        else if (!step.text)
            s.drawText(extraX, step.y1, extraCaption);
        else
            s.drawText(step.x1 == kNineBaseUnitX ? baseUnitX : step.x1, step.y1, QString::fromUtf8(step.text));
    }
}

// Keeps a reference to the document, which must therefore outlive the drawing.
struct Frame {
    const EstimateDocument& doc;
    EstimateForm form;
    bool market;

    // Draws title, project line and column captions, and changes the font several times on the
    // way; the table rows rely on the font set at its end.
    void header(BandedPage& page) const
    {
        PageSurface& s = page.surface();
        const bool budget = form == EstimateForm::Budget;
        s.setFont(kHei, 12, false);
        const QString title = form == EstimateForm::Estimate ? QStringLiteral("单  位  工  程  概  算  表 ")
                              : budget                       ? QStringLiteral("单  位  工  程  预  算  表 ")
                                                             : QStringLiteral("单  位  工  程  估  算  表 ");
        s.drawText(budget ? 115 : 110, 20, title);
        // The budget's project line stays in the title's face.
        s.setFont(budget ? kHei : kSong, 10, true);
        s.drawText(10, 30, QStringLiteral("工程名称：") + doc.projectName);
        s.drawText(budget ? 110 : 115, 30, QStringLiteral("工程代号：") + doc.projectCode);
        // The works class and the text beside it are stored with the fee result, so before the
        // first fee run this place stays empty.
        if (doc.fees) {
            const QString works = form == EstimateForm::Investment
                                      ? doc.fees->gclb
                                      : doc.fees->gclb + QStringLiteral("  ") + doc.fees->gd;
            s.drawText(budget ? 200 : 180, 30, works);
        }
        s.drawText(budget ? 260 : 255, 30, QStringLiteral("页号：") + QString::number(page.pageNumber()));
        if (budget) {
            // These two lines are the start of the twelve-column grid, which does not contain them
            // itself.
            s.drawLine(10, 35, 277, 35);
            s.drawLine(10, 35, 10, 53);
            // The budget's project line was written in kHei; the captions need kSong. The other
            // forms have already switched above.
            s.setFont(kSong, 10, true);
            // The 0 has no effect: this grid has no caption marked with kNineBaseUnitX.
            drawGrid(s, kTwelveColumnGrid, 0, 210,
                     market ? QStringLiteral("市  场  价 （元）") : QStringLiteral("比  选  价 （元）"));
        } else {
            const bool investment = form == EstimateForm::Investment;
            drawGrid(s, kNineColumnGrid, investment ? 152 : 155, investment ? 225 : 222,
                     market ? QStringLiteral("市场价（元）") : QStringLiteral("比选价（元）"));
        }
        // The rows that follow the header are drawn in this font.
        s.setFont(kSong, 10, false);
    }

    // The investment estimate prints the names of compiler and checker from the project header;
    // the other two forms print captions only.
    void signOff(BandedPage& page) const
    {
        PageSurface& s = page.surface();
        const double y = page.signOffY();
        if (form == EstimateForm::Investment) {
            s.drawText(10, y, QStringLiteral("备注："));
            s.drawText(120, y, QStringLiteral("编制：") + doc.compiler);
            s.drawText(210, y, QStringLiteral("校核：") + doc.checker);
        } else {
            // The names are signed by hand.
            s.drawText(10, y, QStringLiteral("审核："));
            s.drawText(120, y, QStringLiteral("复核："));
            s.drawText(210, y, QStringLiteral("编制："));
        }
    }
};

// ----- The table rows ---------------------------------------------------------

enum class Cell {
    Number, QuotaNo, Name, Unit, Quantity, BasePrice, BaseAmount, ExtraPrice, ExtraAmount, Labour, Material, Machine
};

// One column of the table: the x of its left border, the x where its text starts, and what it
// shows. With edgeInSubtotal false the border is left out of subtotal rows, which merges the
// column with the one on its left.
struct Column {
    double edge;
    double textX;
    Cell cell;
    bool edgeInSubtotal = true;
};

// The two field widths must be values inField knows, that is 9 or 11; with another width the text
// is not aligned.
struct TableLayout {
    std::vector<Column> columns;
    double right;
    int quantityField; // characters the quantity is right-aligned in; 0 not aligned
    int priceField;    // characters a unit price is right-aligned in
};

// The estimate and investment tables: nine columns, the subtotal caption
// spanning the first three.
const TableLayout& nineColumns()
{
    // Built once and kept for the whole run, so the returned reference stays valid. In a subtotal
    // row the borders at 20 and 40 are missing, which leaves one box from 10 to 109 for its
    // caption.
    static const TableLayout layout{{{10, 12, Cell::Number},
                                     {20, 23, Cell::QuotaNo, false},
                                     {40, 41, Cell::Name, false},
                                     {109, 112, Cell::Unit},
                                     {124, 127, Cell::Quantity},
                                     {144, 152, Cell::BasePrice},
                                     {174, 182, Cell::BaseAmount},
                                     {204, 212, Cell::ExtraPrice},
                                     {234, 244, Cell::ExtraAmount}},
                                    270, 0, 11};
    return layout;
}

// The budget table: twelve columns with the parts of the extra price.
const TableLayout& twelveColumns()
{
    // The columns are narrower than in the nine-column table, for example 18 instead of 30 for the
    // base unit price, hence the 9-character fields for quantity and unit price.
    static const TableLayout layout{{{10, 12, Cell::Number},
                                     {20, 23, Cell::QuotaNo},
                                     {38, 39, Cell::Name},
                                     {105, 106, Cell::Unit},
                                     {118, 119, Cell::Quantity},
                                     {136, 137, Cell::BasePrice},
                                     {154, 155, Cell::BaseAmount},
                                     {175, 176, Cell::ExtraPrice},
                                     {193, 194, Cell::ExtraAmount},
                                     {214, 215, Cell::Labour},
                                     {235, 236, Cell::Material},
                                     {256, 257, Cell::Machine}},
                                    277, 9, 9};
    return layout;
}

// Used by both layouts: the second line of a name is flush with the first in the nine-column table
// and set in by 2 in the budget table, where names start at 39.
constexpr double kNameContinuationX = 41;

// Only the widths 9 and 11 have an aligning function. The nine-column layout passes 0 for the
// quantity and gets its text back unchanged.
QString inField(const QString& text, int field)
{
    return field == 9 ? rounding::rightAlign9(text) : field == 11 ? rounding::rightAlign11(text) : text;
}

struct NameLines {
    QString first;
    QString second;
    bool wrapped = false;
};

// The name without its outer blanks, cut in two where its width reaches 36;
// the second line is never cut again.
NameLines splitName(const QString& stored)
{
    // Trimmed before measuring, so that outer blanks neither use up width nor cause a second line.
    const QString name = stored.trimmed();
    // k is the number of characters that fit on the first line; a name no longer than that is left
    // whole. As Chinese characters count 2, a name of 18 of them has the width 36, while one in
    // Latin letters can be twice as long.
    const int k = rounding::charsWithinWidth(name, kNameWidth);
    if (name.size() <= k)
        return {name, QString(), false};
    return {name.left(k), name.mid(k), true};
}

// Running totals since the last subtotal row: the sums of the printed
// amounts, so that a subtotal adds up to the rows above it.
struct Running {
    double base = 0;
    double extra = 0;
    std::array<double, 3> parts{};

    void add(const RowAmounts& a)
    {
        // A table without a unit price prints no amounts, so it must not enter the subtotal
        // either.
        if (!a.priced)
            return;
        // Adds amounts already rounded to whole yuan: two rows of 10.4 print as 10 and 10, and
        // their subtotal is 20, not the 21 that rounding 20.8 would give.
        base += a.base;
        extra += a.extra;
        // The parts are worked out for the budget table only; for the other forms this adds zeros
        // that no column shows.
        for (size_t i = 0; i < 3; ++i)
            parts[i] += a.parts[i];
    }
};

// The text of a cell; none for a price or amount cell of a table without a
// unit price.
std::optional<QString> cellText(const TableLayout& layout, Cell cell, const PrintedTable& t, const NameLines& name,
                                const RowAmounts& a)
{
    // These cells are filled for every table, priced or not.
    switch (cell) {
    case Cell::Number: return QString::number(t.number);
    // With a kind, the quota number and the kind are joined without a gap: 1023 and A give 1023A.
    // A Null kind leaves the number as stored.
    case Cell::QuotaNo: return t.kindNull ? t.quotaNo : t.quotaNo.trimmed() + t.kind;
    case Cell::Name: return name.first;
    case Cell::Unit: return t.unit;
    case Cell::Quantity:
        // The number of decimals depends on the quantity itself, so quantities in one column can
        // differ in it.
        return inField(num::format(t.quantity, num::quantityDecimals(t.quantity)), layout.quantityField);
    default: break;
    }
    // Returning no value makes tableRow add no text at all, so the cell stays blank instead of
    // showing 0.
    if (!a.priced)
        return std::nullopt;
    switch (cell) {
    // Unit prices use the field width of the layout; the amounts below are aligned in 11
    // characters in both layouts.
    case Cell::BasePrice: return inField(num::format(a.basePrice, 2), layout.priceField);
    case Cell::BaseAmount: return rounding::rightAlign11(whole(a.base));
    case Cell::ExtraPrice: return inField(num::format(a.extraPrice, 2), layout.priceField);
    case Cell::ExtraAmount: return rounding::rightAlign11(whole(a.extra));
    case Cell::Labour: return rounding::rightAlign11(whole(a.parts[0]));
    case Cell::Material: return rounding::rightAlign11(whole(a.parts[1]));
    case Cell::Machine: return rounding::rightAlign11(whole(a.parts[2]));
    default: return std::nullopt;
    }
}

BandRow tableRow(const TableLayout& layout, const PrintedTable& t, const NameLines& name, const RowAmounts& a)
{
    BandRow row;
    // A name on two lines doubles the row height from 5 to 10; the caller moves down the page by
    // this value.
    row.height = name.wrapped ? 10 : 5;
    row.ruleLeft = kLeft;
    row.ruleRight = layout.right;
    for (const Column& column : layout.columns) {
        // Added whether or not the cell has text, so that a table without prices still gets its
        // full set of borders.
        row.edges.push_back(column.edge);
        if (const std::optional<QString> text = cellText(layout, column.cell, t, name, a))
            row.add(column.textX, *text);
        if (column.cell == Cell::Name && name.wrapped)
            row.add(kNameContinuationX, name.second, 6);
    }
    // The right border belongs to no column and has to be added separately.
    row.edges.push_back(layout.right);
    return row;
}

// Fills the amount columns from the running sums. Quantity and unit prices stay blank, since they
// cannot be added across tables with different units.
BandRow subtotalRow(const TableLayout& layout, const Running& r, int height)
{
    BandRow row;
    row.height = height;
    row.ruleLeft = kLeft;
    row.ruleRight = layout.right;
    for (const Column& column : layout.columns) {
        // Leaving out this border joins the cell to the one before it and makes room for the
        // caption.
        if (column.edgeInSubtotal)
            row.edges.push_back(column.edge);
        switch (column.cell) {
        case Cell::Number: row.add(column.textX, QStringLiteral("小计")); break;
        case Cell::BaseAmount: row.add(column.textX, rounding::rightAlign11(whole(r.base))); break;
        case Cell::ExtraAmount: row.add(column.textX, rounding::rightAlign11(whole(r.extra))); break;
        case Cell::Labour: row.add(column.textX, rounding::rightAlign11(whole(r.parts[0]))); break;
        case Cell::Material: row.add(column.textX, rounding::rightAlign11(whole(r.parts[1]))); break;
        case Cell::Machine: row.add(column.textX, rounding::rightAlign11(whole(r.parts[2]))); break;
        default: break;
        }
    }
    row.edges.push_back(layout.right);
    return row;
}

// ----- The fee summary --------------------------------------------------------

struct SummaryLayout {
    // baseX and extraX repeat the text positions of BaseAmount and ExtraAmount in the matching
    // TableLayout, so the summary's figures stand beneath the table's amounts.
    double baseX;
    double extraX;
    double right;
    CategoryCaptions categories;
};

const SummaryLayout& summaryLayout(EstimateForm form)
{
    // The layouts are static because SummaryBuilder keeps a reference to the one it gets. The
    // investment estimate has the estimate's positions and differs only in the brackets of its
    // category captions.
    static const SummaryLayout estimate{182, 244, 270, CategoryCaptions::FullWidth};
    static const SummaryLayout budget{155, 194, 277, CategoryCaptions::HalfWidth};
    static const SummaryLayout investment{182, 244, 270, CategoryCaptions::HalfWidth};
    switch (form) {
    case EstimateForm::Budget: return budget;
    case EstimateForm::Investment: return investment;
    case EstimateForm::Estimate: break;
    }
    return estimate;
}

const QString kSixteenBlanks(16, QLatin1Char(' '));
const QString kTenBlanks(10, QLatin1Char(' '));

// Collects the summary's rows in print order. A builder serves for one call of rows() or
// withoutFees(), as both move the collected rows out.
class SummaryBuilder {
public:
    SummaryBuilder(EstimateForm form, bool market) : form_(form), market_(market), layout_(summaryLayout(form)) {}

    std::vector<BandRow> rows(const EstimateFees& f, const FeeSummaryRow& s, const QString& staleNote)
    {
        // The rows above are the tables as they are now; what follows is
        // the last run's and no longer their sum.
        if (!staleNote.isEmpty())
            row(staleNote);
        // Computed once and handed to all three sections, so that direct cost, categories and
        // closing rows come from the same rounding.
        const SummaryFigures figures = summaryFigures(f, s, form_, market_);
        directCost(f, figures);
        categories(s, figures);
        closing(figures);
        return std::move(rows_);
    }

    // A project without a fee result: the one line that says why no total
    // follows the tables.
    std::vector<BandRow> withoutFees()
    {
        row(feesNotCalculatedNote());
        return std::move(rows_);
    }

private:
    using Pair = SummaryFigures::Pair;

    // Appends a row with its caption and returns it for the amounts to be added. The reference is
    // good only until the next call, since the vector may then move its rows; finish one row
    // before starting another.
    BandRow& row(const QString& caption)
    {
        BandRow r;
        r.height = 5;
        r.edges = {kLeft, layout_.right};
        r.ruleLeft = kLeft;
        r.ruleRight = layout_.right;
        r.add(kCaptionX, caption);
        rows_.push_back(std::move(r));
        return rows_.back();
    }
    // An amount with the mask "#" in the base or the extra column.
    static QString amount(double value) { return rounding::rightAlign11(num::wholeOrBlank(value)); }
    // Element 0 of a pair is the base price and element 1 the chosen extra price, whether market
    // or comparison. These are not PriceIndex values.
    void both(BandRow& r, const Pair& amounts) const
    {
        r.add(layout_.baseX, amount(amounts[0]));
        r.add(layout_.extraX, amount(amounts[1]));
    }

    // The forms differ most here: the budget has a single row, the investment estimate one direct
    // cost row and the estimate two, the last two forms followed by a row for each part.
    void directCost(const EstimateFees& f, const SummaryFigures& figures)
    {
        const QString caption = QStringLiteral("定额直接费合计：");
        if (form_ == EstimateForm::Budget) {
            // One row under the budget's columns, mask "#0".
            BandRow& r = row(caption);
            // The positions are those of the amount and part columns in twelveColumns. The parts
            // are shown at the extra price only, as in the table rows.
            r.add(155, rounding::rightAlign11(whole(figures.direct[0])));
            r.add(194, rounding::rightAlign11(whole(figures.direct[1])));
            r.add(215, rounding::rightAlign11(whole(figures.labour[1])));
            r.add(236, rounding::rightAlign11(whole(figures.material[1])));
            r.add(257, rounding::rightAlign11(whole(figures.machine[1])));
            return;
        }
        const QString parts[3] = {kSixteenBlanks + QStringLiteral("人工费"), kSixteenBlanks + QStringLiteral("材料费"),
                                  kSixteenBlanks + QStringLiteral("船机费")};
        if (form_ == EstimateForm::Investment) {
            both(row(caption + kTenBlanks + QStringLiteral("(估算扩大系数：1.05)")), figures.direct);
        } else {
            // The direct cost before the expansion factor, then with it.
            const double g = f.gsfactor;
            // The stored direct cost already contains the factor, so dividing takes it out again:
            // 1100 with a factor of 1.1 gives 1000 in the first row, and the second shows the
            // rounded 1100.
            const int extra = extraPriceIndex(market_);
            both(row(caption), {f.directCost[kBasePrice] / g, f.directCost[static_cast<size_t>(extra)] / g});
            both(row(caption + kTenBlanks + QStringLiteral("(概算扩大系数：") + num::numberText(g) + QStringLiteral(")")),
                 figures.direct);
        }
        both(row(parts[0]), figures.labour);
        both(row(parts[1]), figures.material);
        both(row(parts[2]), figures.machine);
    }

    // A works category has a row when it has a base-price amount.
    void categories(const FeeSummaryRow& s, const SummaryFigures& figures)
    {
        for (int n = 0; n < FeeSummaryRow::kCategories; ++n) {
            // Tests the stored amount and not the rounded figure, so a category with a base amount
            // of 0.3 yuan keeps its row, while one with an amount at the extra price alone has
            // none.
            if (!categoryPrinted(s, n))
                continue;
            // The caption ends with a colon and the range list follows on the same line, hence the
            // trimming.
            both(row(worksCategoryCaption(layout_.categories, n) + s.ranges[n].trimmed()),
                 figures.categories[static_cast<size_t>(n)]);
        }
    }

    void closing(const SummaryFigures& figures)
    {
        // The fees are printed at the extra price only, in every form.
        row(QStringLiteral("各项取费合计：")).add(layout_.extraX, amount(figures.fees[1]));
        BandRow& small = row(QStringLiteral("小型工程增加费："));
        // The estimate leaves the base column of this row blank.
        if (form_ != EstimateForm::Estimate)
            small.add(layout_.baseX, amount(figures.smallWorks[0]));
        small.add(layout_.extraX, amount(figures.smallWorks[1]));
        // The special fees are one amount for every price and never raised.
        both(row(QStringLiteral("专项费用：")), figures.special);
        BandRow& total = row(form_ == EstimateForm::Investment ? QStringLiteral("建筑工程费估算合计：")
                                                               : QStringLiteral("建筑工程费合计："));
        // The budget shows its total at the extra price only.
        if (form_ != EstimateForm::Budget)
            total.add(layout_.baseX, amount(figures.total[0]));
        total.add(layout_.extraX, amount(figures.total[1]));
    }

    EstimateForm form_;
    bool market_;
    const SummaryLayout& layout_;
    std::vector<BandRow> rows_;
};

} // namespace

Status drawEstimateDocument(const EstimateDocument& document, const EstimatePrintRequest& request,
                            PageSurface& surface)
{
    // The page's callbacks refer to this frame, so it has to be declared before the page and live
    // as long as it.
    const Frame frame{document, request.form, request.market};
    BandedPage page(surface, BandedPage::Layout{},
                    {[&frame](BandedPage& p) { frame.header(p); }, [&frame](BandedPage& p) { frame.signOff(p); }});
    page.start(Orientation::Landscape, kSong, 10);

    const TableLayout& layout = request.form == EstimateForm::Budget ? twelveColumns() : nineColumns();
    // Copied because the request is const and the binary search below needs sorted numbers.
    // Duplicates do no harm, as only membership is tested, and a number that matches no table has
    // no effect.
    std::vector<int> marks = request.subtotalAfter;
    std::sort(marks.begin(), marks.end());
    // Tables after the last mark are added up here but get no subtotal row.
    Running running;
    for (const PrintedTable& t : document.tables) {
        // Once the page reports a failure nothing more is drawn; the summary loop tests the same,
        // and the status returned at the end tells the caller.
        if (!page.ok())
            break;
        // The split into parts is asked for only by the budget, the one form with columns for it.
        const RowAmounts amounts = rowAmounts(t, request.market, request.form == EstimateForm::Budget);
        // Totals first, so that the subtotal after this row includes it.
        running.add(amounts);
        const BandRow row = tableRow(layout, t, splitName(t.name), amounts);
        page.draw(row);
        if (std::binary_search(marks.begin(), marks.end(), t.number)) {
            // The subtotal stays on the page of its table's row.
            page.moveDown(row.height);
            // The subtotal takes the height of the row above it, so the advance after this block
            // fits either of them. With a wrapped name that is 10 down to the subtotal and 10 past
            // it.
            page.draw(subtotalRow(layout, running, row.height));
            // Starts the next group from zero, so each subtotal covers only the tables since the
            // one before.
            running = Running();
        }
        page.advance(row.height);
    }

    {
        SummaryBuilder summary(request.form, request.market);
        // An empty note stands for current fees and produces no row.
        const std::vector<BandRow> rows = document.fees
                                              ? summary.rows(*document.fees, document.summary, document.feesStale ? document.staleNote : QString())
                                              : summary.withoutFees();
        for (size_t i = 0; i < rows.size() && page.ok(); ++i) {
            page.draw(rows[i]);
            // The sign-off line follows the last row on its page.
            if (i + 1 < rows.size())
                page.advance(rows[i].height);
        }
    }
    // Reached after a failure as well, since both loops merely stop early.
    return page.finish();
}

// Loads the whole document before touching the surface, so a missing value or a failed read is
// reported with nothing drawn.
Status printEstimateDocument(const QSqlDatabase& project, const EstimatePrintRequest& request, PageSurface& surface)
{
    Result<EstimateDocument> document = loadEstimateDocument(project, request.form, request.market);
    if (!document.ok())
        return document.status();
    return drawEstimateDocument(*document, request, surface);
}

} // namespace reports
