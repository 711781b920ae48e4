#pragma once

#include "common/status.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

struct AppSettings;
struct OpenProject;
class Prompter;

// The unit valuation of the estimate tables (单位估价表, output item 60) and
// its analysis with the fee build-up (单位估价分析表, item 75): one builder
// for the four outputs, the printout, the valuation workbook, the analysis
// sheet window and the analysis workbook. Per estimate table it gives
//
//   the head: the quota header of dejg and its prices at the base price and
//     at the chosen price (market or comparison), per quota unit (degclsl
//     units) and per unit of measure, with the adjustment factor (tzxs, a
//     stored 0 read as 1) on every head price;
//   the lines of data in stored order: number and kind mark, name,
//     model and unit, consumption, unit prices and amounts, the
//     amounts without the adjustment factor;
//   for the analysis, the fee row of jagcf1 (built by BuildConstrInstallCosts
//     for the same price just before) and the two direct costs.
//
// Line rules shared by every output:
// - The amount-priced lines are the five percentage lines of quota entry
//   (pricing::isPercentageLine): their price fields hold the line's amount,
//   so they show no unit price and their amount is the price field.
//   "27- 48- 1" is a money line priced 1 whose consumption is its amount:
//   priced like any line.
// - A bracketed line (kh = 1) shows its consumption in brackets and its unit
//   prices, and has no amount: it adds nothing, as quota entry leaves it out
//   of the totals (the printout leaves its amount cells empty, the sheets
//   show 0.00). This holds for a bracketed percentage line too.
// - Names: gllist by code; else the base-price library nhcl (its clsm as the
//   model); else bccltab for a "BC" code or bccj for a "BJ" code;
//   a code found nowhere shows the code itself as its name, without unit.
// - Amounts are consumption x unit price formatted "#0.00"; consumptions
//   "#0.000".
//
// What the outputs make differ is the Form: the marks of the line kinds (the
// printout marks neither mixes' components nor rebar, the valuation sheets
// put a blank before the starred marks, the analysis none), the name prefix
// kept in gjfxb1.demc, and the fee part.
//
// A table whose quota unit quantity is 0 cannot be priced per unit: the
// build fails naming it, before anything is printed or written. So does an
// analysis table without its fee row in jagcf1.
namespace reports {

enum class ValuationForm {
    Printout,        // 单位估价表 on paper
    ValuationSheets, // 单位估价表 workbook: gjfxb1, gjfxb2
    AnalysisSheets,  // 单位估价分析表, window and workbook: gjfxb1, gjfxb2, gjfxb3
};

struct ValuationRequest {
    ValuationForm form = ValuationForm::Printout;
    bool market = true; // the second price: market, else comparison
    // Check1: only the tables picked in the compilation window (their
    // numbers); otherwise every table.
    bool picking = false;
    std::vector<int> picked;

    bool takes(int gjbxh) const;
};

struct ValuationLine {
    int ljsx = 0;
    QVariant number;   // ljsx and the mark of its kind; Null for a kind without a mark
    QString code;      // ljbh
    QString name, spec, unit;
    double consumption = 0;
    QString quantity;  // "#0.000"
    bool bracketed = false;
    bool amountPriced = false;
    double basePrice = 0, secondPrice = 0; // the price fields as stored
    // "#0.00" of the unit prices; empty for an amount-priced line.
    QString baseUnitPrice, secondUnitPrice;
    // "#0.00" of the amounts; empty for a bracketed line.
    QString baseAmount, secondAmount;

    // The consumption as the documents set it: right-aligned in 11
    // characters, in brackets for a bracketed line.
    QString quantityCell() const;
    // The amount as a sheet shows it: the amount, or 0 for a bracketed line.
    double baseAmountValue() const;
    double secondAmountValue() const;
};

struct ValuationFees {
    double qtzjf = 0, jjf = 0, lr = 0, sj = 0; // per quota unit
    double qtfl = 0, jjfl = 0, lrfl = 0;       // percent
    // The table's fee-inclusive unit price as the other documents quote it
    // (jadj, feedata::feeInclusiveUnitPrice); none (Null) for a table of no
    // works category or whose build-up cannot be worked out.
    std::optional<double> unitPrice;
};

struct ValuationTable {
    int gjbxh = 0;
    QVariant debh;
    QString demc, dedw, delx;
    double degclsl = 0;
    double tzxs = 0;   // as stored
    double factor = 1; // ItemAdjustFactor
    // dejj, jjrgf, jjclf, jjcjf and the same at the chosen price, as stored
    // (per quota unit, without the factor).
    std::array<double, 4> base{}, second{};

    // The head of gjfxb1, "#0.00" texts with the factor.
    QString unitBase, unitSecond; // per unit of measure (jjdj, scjdj)
    std::array<QString, 4> headBase, headSecond; // per quota unit: total, labour, material, ship/machine
    double taxRate = 0;   // gcl, percent
    QVariant prefixedName; // gjfxb1.demc

    // The analysis: the direct cost at base price (jjbxf) and at the chosen
    // price (scjbxf: a number at the market price, the "#0.00" text of the
    // factored comparison price otherwise), and the fee row. A table priced
    // per quota unit by the one derivation of the analysis (the fee run's
    // figures of a charged table, feedata::quotaUnitFigures; the direct cost
    // of a table charged nothing, feedata::directQuotaUnitFigures) shows
    // those figures instead, adding up to the total that quotes its unit
    // price; jagcf1's figures only where neither prices the table.
    double baseDirect = 0;
    QVariant secondDirect;
    std::optional<ValuationFees> fees;

    std::vector<ValuationLine> lines;

    // "定额编号：" texts: the number and, for "Z", "X", "C" (and "L" where
    // the form shows it), the letter.
    QString quotaNumber(bool withL) const;
    // degclsl as number text followed by the unit ("100m3").
    QString quotaUnit() const;
};

struct Valuation {
    bool market = true;
    // The analysis: whether the project has a fee result; without one the
    // build stops before any table ("请先取费！").
    bool hasFeeResult = true;
    double gsfactor = 1; // the estimate factor of the fee result
    std::vector<ValuationTable> tables; // the tables taken, in table order
    std::vector<int> allTables;         // every table of the project, in table order
};

// Reads the tables the request takes, with their lines and, for the
// analysis, the fee rows. Opens the libraries of `state` for the names.
Result<Valuation> loadValuation(const QSqlDatabase& project, const AppSettings& state, const OpenProject& open,
                                const ValuationRequest& request);

// The scratch tables of the sheet forms, as each table's pass leaves them:
// for every estimate table of the project in table order they are emptied
// (gjfxb1, gjfxb2 and, for the analysis, gjfxb3), and a table taken then gets
// its head row, its line rows and its fee row. So they end holding the last
// table of the project when it was taken, and empty otherwise. One
// transaction; a failure leaves them as they were.
Status writeValuationScratch(const QSqlDatabase& project, const Valuation& valuation, ValuationForm form);

class PageSurface;

// 单位估价表 on paper (print item 60): A4 landscape, one document of the
// tables taken, each on pages of its own (see unitvaluationprint.cpp). No
// table taken: no document at all.
Status drawUnitValuation(const Valuation& valuation, PageSurface& surface);

struct SheetBook;

// 单位估价表 as a workbook: one sheet per table taken (unitvaluationsheets.cpp).
Result<SheetBook> valuationWorkbook(const Valuation& valuation);

// 单位估价分析表: the sheet window's book, or the workbook.
enum class AnalysisBookKind { Window, Workbook };

// The fee block of a table's analysis sheet as its cells hold it.
struct AnalysisFeeBlock {
    QString factorNote;            // after 基价定额直接费 and 定额直接费: " (概算系数：1.05)", or empty
    double baseDirect = 0;         // 基价定额直接费
    double secondDirect = 0;       // 定额直接费
    double other = 0, indirect = 0, profit = 0;
    double subtotal = 0;           // 合计, a formula
    double tax = 0;                // 税金
    double total = 0;              // 总计, a formula
    double unitPrice = 0;          // 单位单价: 总计 to the cent over degclsl, to the cent
    // Other direct costs, indirect costs, profit and tax as fractions: the
    // window's percentages with three decimals, the workbook's five decimals.
    std::array<double, 4> rates{};
};
AnalysisFeeBlock analysisFeeBlock(const Valuation& valuation, const ValuationTable& table, AnalysisBookKind kind);

Result<SheetBook> analysisBook(const Valuation& valuation, AnalysisBookKind kind);

// The window's printout: every sheet through the result-sheet printing
// (title 95 mm in, four heading rows), as one document whose pages are
// numbered 1 to n across the sheets.
Status printAnalysisBook(const SheetBook& book, PageSurface& surface, Prompter& prompter);

struct ReportRun;
class StepResult;

// The dispatch steps: the valuation built for the run (its price, the
// tables picked when Check1 is ticked), the scratch tables written, then
// the workbook written and opened (ExcelUnitValuationSheets,
// ExcelUnitAnalysisSheets), or the window's book filled (gjfxb3). Without a
// fee result the analysis says "请先取费！": the export ends, the window shows
// its bare form.
Result<Valuation> prepareValuation(ReportRun& run, ValuationForm form);
StepResult exportUnitValuationSheets(ReportRun& run);
StepResult exportUnitAnalysisSheets(ReportRun& run);
Status fillUnitAnalysisWindow(SheetBook& book, ReportRun& run);
// The document's name: "单位估价表（市场价）", "单位估价分析表（比选价）" ...
QString unitValuationFileName(ValuationForm form, bool market);

// The kind mark of a line of data.delx for a form; nullopt for a kind
// without an entry (the number cell stays empty).
std::optional<QString> valuationMark(int kind, ValuationForm form);

} // namespace reports
