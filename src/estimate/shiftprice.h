#pragma once

#include "common/status.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

struct AppSettings;
struct OpenProject;
namespace unitpricestore {
class Store;
}

// Ship (60-...) and machine (70-...) shift prices, built from the shift-cost
// library stb.mdb of the program folder and the region's unit-price file:
//   price = round2(t + first-class cost + money per shift), where t runs over
//   the code's consumables (up to four, in their set's order) as
//   t = round2(t + consumable price x amount per shift);
// the running total is rounded after each consumable. A consumable without a
// price in the unit-price file adds nothing. A code without consumption row
// (`elfy`) costs its first-class cost alone. Codes are matched exactly, in
// their padded form.
namespace pricing {

// The eleven resources whose prices make up the shift prices, in their fixed
// order: crew, drivers and machine operators, ship diesel, machine diesel,
// gasoline, ship water, electricity, then coal, firewood, water and heavy oil
// of the related quotas. The first seven serve ships and machines only; the
// last four are ordinary materials as well.
inline constexpr int kShiftInputCount = 11;
inline constexpr int kShipMachineOnlyInputs = 7;
const std::array<QString, kShiftInputCount>& shiftInputCodes();

// Connection names of the two files while shift prices are worked out.
inline const char* const kShiftCostConnection = "ShiftCostDb";
inline const char* const kPriceLibConnection = "PriceLibDb";

struct ShiftPriceSources {
    QSqlDatabase shiftCosts; // stb.mdb: cjclid, cjclbh, elfy, yljj
    QSqlDatabase priceLib;   // dj<N>.djk: cljg
};

// Opens stb.mdb of the program folder (read only) and the unit-price file
// open.priceLibPath as the two named connections; reuses them when they are
// already open on those files.
Result<ShiftPriceSources> OpenShiftPriceSources(const AppSettings& state, const OpenProject& open);

// One code's shift costs as stb.mdb holds them.
struct ShiftCostRow {
    QString code;
    bool hasConsumption = false; // the code has an `elfy` row
    QStringList consumables;     // `cjclbh` positions 1..4, up to the first empty one
    std::array<double, 4> amounts{}; // `elfy` positions 1..4, by consumable
    double perShift = 0;         // `elfy` position 5, added unchanged
    double firstClass = 0;       // `yljj` position 1
};

// The shift-cost rows of codes, read from stb.mdb: one seek per table and
// code through statements prepared once. Fails, naming the code, when it
// has no `cjclid` or no `yljj` row, or has an `elfy` row while its
// consumable set has no `cjclbh` row.
class ShiftCostReader {
public:
    explicit ShiftCostReader(const QSqlDatabase& shiftCosts);
    ~ShiftCostReader();
    ShiftCostReader(const ShiftCostReader&) = delete;
    ShiftCostReader& operator=(const ShiftCostReader&) = delete;

    Result<ShiftCostRow> read(const QString& code);
    // Reads the four tables whole, once, so that read() of many codes (a
    // library re-priced) looks its rows up instead of seeking each; the
    // rows and failures are the same.
    Status readWholeTables();

private:
    struct Statements;
    std::unique_ptr<Statements> statements_;
};

// The price of a consumable from a price source (a unit-price file's
// market or comparison column, a base-price library); nullopt when the
// source does not price it.
using ConsumablePrice = std::function<std::optional<double>(const QString& consumable)>;

// The shift rule on one row: without an `elfy` row the first-class cost
// alone; otherwise the consumables that `price` prices, each added and the
// total rounded to cents, then the first-class cost and the amount per shift.
// A consumable that `price` does not price adds nothing and is appended to
// `unpriced` (when given).
double ShiftPriceOf(const ShiftCostRow& row, const ConsumablePrice& price, QStringList* unpriced = nullptr);

struct ShiftPrices {
    double market = 0;     // from clscj
    double comparison = 0; // from clbxj
    // Consumables of the code that the unit-price file does not price; they
    // added nothing. Callers may tell the user.
    QStringList unpricedConsumables;
};

// Both shift prices of one code. Fails when the code has no `cjclid` or no
// `yljj` row, or has an `elfy` row while its consumable set has no `cjclbh` row.
Result<ShiftPrices> ComputeShiftPrices(const ShiftPriceSources& sources, const QString& code);

// The same for many codes in turn: the statements on both files are prepared
// once for all of them. Each code's consumables are read from the unit-price
// file as it stands at that moment, as ComputeShiftPrices reads them.
class ShiftPricer {
public:
    explicit ShiftPricer(const ShiftPriceSources& sources);
    ~ShiftPricer();
    ShiftPricer(const ShiftPricer&) = delete;
    ShiftPricer& operator=(const ShiftPricer&) = delete;

    Result<ShiftPrices> compute(const QString& code);

private:
    ShiftCostReader reader_;
    std::unique_ptr<unitpricestore::Store> prices_;
};

// VesselShiftPrice: opens the sources (OpenShiftPriceSources) and returns the
// market shift price of `code` for selector 1, the comparison price for any
// other selector, rounded to cents.
Result<double> VesselShiftPrice(const AppSettings& state, const OpenProject& open, const QString& code, int selector);

// RecalcVesselShiftPrice: computes both shift prices of `code` and stores them
// in its `cljg` row of the unit-price file, adding the row (code and the two
// prices only) when there is none. Nothing is written when the computation
// fails.
Status RecalcVesselShiftPrice(const ShiftPriceSources& sources, const QString& code);

} // namespace pricing
