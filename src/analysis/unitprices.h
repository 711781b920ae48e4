#pragma once

#include "common/prices.h"
#include "common/status.h"

#include <QSqlDatabase>
#include <QString>

#include <array>
#include <optional>
#include <vector>

struct AppSettings;
struct OpenProject;
class Progress;
class Prompter;

namespace pricing {
struct PricingState;
}

// The unit prices of a whole project, reviewed and changed in one place (the
// window "修改单价"). One row per resource code and price triple that the
// project's lines hold, with the range list of the tables using it; a code
// held at two triples has two rows.
//
// Offshore lines (`data.wh` = 1) store their prices with the offshore factor
// (labour 1.1, any other code 1.25). The rows show them without it: each price
// divided by the factor and rounded to cents. The division happens here in
// memory only; the file's lines keep their prices until a save, so opening and
// leaving the window without saving changes no price.
//
// A save writes every price the user changed into the lines of its row
// (offshore lines multiplied by their factor and rounded to cents, other lines
// with the base price rounded to cents and the market and comparison prices as
// typed); a price left as listed keeps each line's stored value, so a save
// never moves an untouched offshore price by the cent the division can cost.
// Then every table is re-priced by the pricing engine (mix lines summed from
// their components at all three prices, percentage lines, the twelve amounts),
// the bill items are summed again and the fee result and the analysis are
// marked stale, in the file and in memory, all in one transaction.
namespace unitprices {

// The status text while the window's analysis runs.
inline const QString kAnalysingText = QStringLiteral("正在进行料机分析，请稍候！");
// The connection on the unit-price file the window takes its library prices from.
inline const char* const kPriceSourceDb = "PriceSourceDb";

enum PriceKind { Base = 0, Market = 1, Comparison = 2 };

struct PriceRow {
    QString code;           // the ResourceCode
    QString name;           // clmc
    QString spec;           // clgg; empty when it has none
    bool specNull = true;   // clgg is Null (the base-price prompt leaves it out then)
    QString unit;           // cldw
    int cllx = 0;           // the kind the analysis gave the code
    bool labour = false;    // "50-  1- 1": listed first, its base price never asked
    // A material whose base price the user keeps (cllx 10): its base price can
    // be typed and written back to the base-price library.
    bool baseEditable = false;
    // The row label carries "*": a user-priced material (cllx 10) or a
    // supplementary one (cllx 20..29).
    bool starred = false;
    Prices listed{}; // as the lines hold them, offshore factor taken off
    Prices prices{}; // as the user leaves them
    QString tables;         // the range list of the tables holding the code at `listed`
    // The code's prices in the unit-price file the library prices come from.
    bool libFound = false;
    double libMarket = 0;
    double libComparison = 0;
    // Write this row's prices into the unit-price file (and a user-kept base
    // price into its library) on save.
    bool libWrite = false;

    bool changed() const { return prices != listed; }
};

// One entry of the resource-type list.
struct TypeEntry {
    int number = 0;
    QString name;
};

struct PriceSheet {
    std::vector<PriceRow> rows;
    // The unit-price file of the library prices, and its region. It starts as
    // the project's own; the price-source picker changes it for this sheet only.
    QString sourcePath;
    int sourceRegion = 0;
};

// A line's prices as the rows list them: an offshore line's each divided by
// its factor and rounded to cents, any other line's as stored.
Prices listedPrices(const QString& code, const Prices& stored, bool offshore);

// The resource type of a code for the type list (analysis::resourceTypeNumber,
// the one rule of every selection list).
std::optional<int> resourceTypeNumber(const QString& code);

// Runs the resource analysis (as every opening does) and lists the rows:
// labour first, then every other analysed code in code order except the mixes,
// the percentage and money lines ("27"), and "70- 11". Library prices come
// from the project's unit-price file. `progress` (may be null) is given
// kAnalysingText; the caller clears it once the window is up.
Result<PriceSheet> LoadPriceSheet(const QSqlDatabase& project, const AppSettings& state, OpenProject& open, Progress* progress = nullptr);

// Asks, row by row, the base price of every row listed with a base price of 0
// (not labour): "请输入(<名称>[ <规格>](<单位>))基价：". The reply's leading number
// is the price; an empty reply or a cancel leaves 0.
void AskMissingBasePrices(PriceSheet& sheet, Prompter& prompter);

// Fills the scratch tables of the resource types (`gljxz`, `gljlx`) from the
// rows' codes through the shared selection rebuild (analysis/selection.h) and
// returns the type list: "人工" first, then the others, each in type-number
// order. A type gljcxk.mdb does not name fails.
Result<std::vector<TypeEntry>> BuildTypeList(const QSqlDatabase& project, const AppSettings& state,
                                             const PriceSheet& sheet);

// The row has a zero price: base or market, and comparison too unless
// `ignoreComparison`. Zero means exactly 0.
bool hasZeroPrice(const PriceRow& row, bool ignoreComparison);
// The first row from `from` on with a zero price.
std::optional<int> nextZeroRow(const PriceSheet& sheet, int from, bool ignoreComparison);
// The first zero price of a row, in the order base, market, comparison.
std::optional<PriceKind> firstZeroPrice(const PriceRow& row, bool ignoreComparison);
// The first row of a resource type.
std::optional<int> firstRowOfType(const PriceSheet& sheet, int typeNumber);

// The automatic input: from row `from` on, each row takes the market and
// comparison price of its code in the source file, unrounded, until a code the
// file lacks. Returns that row, or nothing when every row to the end was filled.
std::optional<int> FillFromSource(PriceSheet& sheet, int from);

// Makes `path` (region `region`) the source of the library prices: the shift
// prices of the listed ships and machines are computed afresh into its `cljg`
// (one transaction), then every row's library prices are read from it. On
// failure neither the file nor the sheet changes. The project's own region and
// unit-price file stay as they are.
Status ChangePriceSource(const AppSettings& state, PriceSheet& sheet, const QString& path, int region);

// The save. `pricing` receives the new amounts of every table once the file
// has them. Library write-back: rows marked libWrite put their market and
// comparison prices (rounded to cents) into the source file's `cljg`; those
// also baseEditable put their base price into `nhcl` of the works class's
// library ("BJ" items nowhere, other "B" items into `bccltab`). The libraries
// are committed just before the project, so a failure leaves the project as
// it was and a second save writes the same library values again; a failure
// after a library has committed carries editor::kLibrariesAheadText.
Status SavePriceSheet(const QSqlDatabase& project, const AppSettings& state, OpenProject& open, pricing::PricingState& pricing,
                      const PriceSheet& sheet, Progress& progress);

} // namespace unitprices
