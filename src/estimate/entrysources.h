#pragma once

#include "common/status.h"
#include "estimate/quotabooks.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

struct AppSettings;
struct OpenProject;
namespace basepricestore {
class Store;
}
namespace unitpricestore {
class Store;
}
namespace estrows {
class Store;
}
class QSqlRecord;
class StatementCache;

// The files quota entry reads and writes while the quota input window is
// loaded, each a named connection: the open project, its region's unit-price
// file (`cljg`), the base-price library of its works class (`nhcl`), the
// supplementary library bccl.mdb, the shift-cost library stb.mdb, the mix
// library hntsj.mdb and the four quota books. Resource codes always enter the
// queries as bound values.
namespace entry {

inline const char* const kBasePriceDb = "BasePriceDb"; // zqjjk.mdb / zqjjk3.mdb / zqjjk4.mdb
inline const char* const kSuppLibDb = "SuppLibDb";     // bccl.mdb, working folder
inline const char* const kHntDb = "HntDb";             // hntsj.mdb, working folder
// The unit-price file and stb.mdb share their connections with the shift-price
// rule (pricing::kPriceLibConnection, pricing::kShiftCostConnection).

// One row of `nhcl`.
struct BasePriceRow {
    QString code;
    QString name;  // clmc
    QString detail;  // clsm, may be empty
    QString unit;  // cldw
    QVariant price; // cljj; Null or 0 counts as missing

    bool priceMissing() const { return price.isNull() || price.toDouble() == 0; }
};

// One row of `cljg`.
struct UnitPriceRow {
    qint64 rowId = 0;
    QVariant market;     // clscj; Null or 0 counts as missing
    QVariant comparison; // clbxj
};

struct EntrySources {
    QSqlDatabase project;
    QSqlDatabase priceLib;
    QSqlDatabase basePrice;
    QString basePriceFile; // its file name, for reports
    QSqlDatabase suppLib;
    QSqlDatabase shiftCost;
    QSqlDatabase mixLib;
    QuotaBooks books;

    // Load steps of the quota input window: creates the region's unit-price
    // file from zqjgk.mdb when it is missing, then opens every file. The first
    // file that cannot be opened fails, with its name.
    static Result<EntrySources> open(const AppSettings& state, const OpenProject& open, const QSqlDatabase& project);

    // The `nhcl` row of a code, or nothing.
    Result<std::optional<BasePriceRow>> basePriceRow(const QString& code) const;
    // The `cljg` row of a code, or nothing.
    Result<std::optional<UnitPriceRow>> unitPriceRow(const QString& code) const;
    // Adds a `cljg` row: code, market price, comparison price.
    Status addUnitPrice(const QString& code, double market, double comparison) const;
    // Sets the market (clscj) or comparison (clbxj) price of an existing row.
    Status setUnitMarket(qint64 rowId, double market) const;
    Status setUnitComparison(qint64 rowId, double comparison) const;
    // The store of the unit-price file, for the price questions (TakeUnitPrices).
    unitpricestore::Store& unitPrices() const;
    // The first row `sql` selects in stb.mdb for `key`, or an empty record.
    Result<QSqlRecord> shiftCostRow(const QString& sql, const QVariant& key) const;
    // The fee result and the resource analysis marked stale in the project
    // (staleflags::resetBoth), both flags read through one statement kept
    // prepared while the window is open: every quantity and every table
    // written marks them.
    Status markResultsStale(OpenProject& open) const;
    // The row store of the project's estimate tables, made on the first
    // table written: every table written while the window is open runs its
    // prepared statements again instead of preparing its own.
    estrows::Store& estimateRows() const;

private:
    basepricestore::Store& basePrices() const;

    // The stores of the two price files, made on the first lookup: a quota of
    // many lines runs their prepared statements again instead of preparing
    // its own for every line. Copies of the sources share them.
    mutable std::shared_ptr<basepricestore::Store> basePrices_;
    mutable std::shared_ptr<unitpricestore::Store> unitPrices_;
    mutable std::shared_ptr<StatementCache> shiftCosts_;
    mutable std::shared_ptr<StatementCache> staleFlags_;
    mutable std::shared_ptr<estrows::Store> estimateRows_;
};

} // namespace entry
