#pragma once

#include "common/status.h"
#include "estimate/entrybuffer.h"
#include "estimate/entrysources.h"

#include <QString>

#include <optional>

struct AppSettings;
struct OpenProject;
class Prompter;
namespace unitpricestore {
class Store;
}

// Pricing the lines of a quota while it is written as an estimate table: the
// three prices of a line come from the base-price library (`nhcl`), the
// region's unit-price file (`cljg`), the supplementary library (bccl.mdb) and
// the shift-cost library (stb.mdb); a price that is missing is asked through
// the prompter (with price input on) and, where the rules say so, stored in
// the unit-price file. Prices of labour, ships and listed machines of an
// offshore project carry the offshore factor; the unit-price file always
// keeps the prices for sheltered waters.
namespace entry {

// Everything the line pricing reads and writes.
struct EntryContext {
    const AppSettings& settings;
    OpenProject& project;
    // The quota input window is loaded: a missing price is asked for only then.
    const bool& formOpen;
    EntryBuffer& buffer;
    const EntrySources& sources;
    Prompter& prompter;
};

// Every price asked for while a quota is written can be cancelled: Cancel
// (an empty reply) abandons the quota. The writer then stores nothing, in the
// project or in the unit-price file, and the driver tells the user; a price
// is never taken as 0 because the user cancelled.
Status PriceInputCancelled();
bool IsPriceInputCancelled(const Status& status);

// Code tests, comparing texts character by character (a blank sorts before
// every digit, digits before letters).
// A money or percentage item: first two characters "27" or first six "70- 11".
bool isMoneyOrPercentItem(const QString& code);
// (The five percentage items among them: pricing::isPercentageLine.)
// A concrete mix of families 1 to 20: first two >= "26" and first six <= "26- 20".
bool isMixFamily1to20(const QString& code);
// A mix line as the writer stores it (mix row, components, rounded prices):
// families 1 to 20, "26- 38- 3" to "26- 38-11", and "26- 39- 1", "26- 40- 1",
// "26- 41- 1", "26- 42- 1", "26- 43- 2", "26-114- 1".
bool isEntryMixCode(const QString& code);

// The text after the line feed of a price question: the resource's name and
// the line's base price, "细砂（基价：45.00）".
QString PricePromptLabel(const QString& name, double basePrice);

// The market and comparison price of a resource priced from the region's
// unit-price file, as quota entry takes them with price input on: a price
// the file lacks (no row for the code, or a price that is empty or 0) is
// asked, market first ("请输入市场价？" or "请输入比选价？", a line feed, then
// `label`), and stored in the file to the cent, so that it is not asked again.
// Each price comes back as typed or as the file holds it. Cancel (an empty
// reply) stores nothing and gives nullopt: the caller abandons what needed
// the price, which never takes 0 because the user cancelled.
struct UnitPrices {
    double market = 0;
    double comparison = 0;
};
Result<std::optional<UnitPrices>> TakeUnitPrices(unitpricestore::Store& file, Prompter& prompter, const QString& code,
                                                 const QString& label);
// The same with questions of their own wording (a shift's consumable), the
// typed prices stored as typed where `asTyped`.
struct PriceQuestions {
    QString market;
    QString comparison;
    bool asTyped = false;
};
Result<std::optional<UnitPrices>> TakeUnitPrices(unitpricestore::Store& file, Prompter& prompter, const QString& code,
                                                 const PriceQuestions& questions);

// OffshoreFactor: 1, 1.1 (labour) or 1.25 (ships, and machines that the
// hydraulic book's `whjx` rule names for quota q) in an offshore project; 1
// in sheltered waters and for quotas 3532 and 3533.
Result<double> OffshoreFactor(const OpenProject& open, const QuotaBooks& books, int q, const QString& code);

// AskNewMaterialPrices: sets the three prices of line i (not a supplementary
// item, not a money or percentage item, consumption not 0) from its `nhcl`
// row `base` (clmc is the name in the prompts). Does nothing while the quota
// input window is not loaded.
Status AskNewMaterialPrices(const EntryContext& context, const BasePriceRow& base, int i);

// CalcVesselShiftPrice: the three prices of ship or machine line i: its own
// base price, and market and comparison shift prices from stb.mdb and the
// unit-price file, each times the line's offshore factor. A consumable of the
// shift whose price the file lacks or holds at 0 is asked as TakeUnitPrices
// asks (a typed 0 confirmed) and stored as typed; a consumable already priced
// in the table being written keeps that price. A code without its stb.mdb
// rows fails with the code and the table named.
Status CalcVesselShiftPrice(const EntryContext& context, const BasePriceRow& base, int i);

// A supplementary item (code beginning "B") of line i: "BC" materials from
// `bccltab`, other "B" codes ships and machines from `bccj`. Sets the line's
// three prices. An item the library does not hold fails, naming its code:
// the table is not written.
Status PriceSupplementaryItem(const EntryContext& context, int i);

} // namespace entry
