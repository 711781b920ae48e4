#pragma once

#include "common/status.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <map>
#include <optional>

struct AppSettings;
struct OpenProject;
namespace unitpricestore {
class Store;
}

// The files the estimate-table editor reads and writes while it is open, each
// a named connection shared with quota entry: the open project, its region's
// unit-price file (`cljg`), the base-price library of its works class
// (`nhcl`), the supplementary library bccl.mdb (`bccltab`, `bccj`) and the mix
// library hntsj.mdb. Codes always enter the queries as bound values.
namespace editor {

// The library a resource's name, size text, unit and base price come from.
enum class Library {
    BasePrice,    // nhcl of the works class's base-price library
    SuppMaterial, // bccltab
    SuppMachine,  // bccj
};

// The library the grid and the price questions name a code from: codes not
// beginning "B" from `nhcl`, "BC" from `bccltab`, other "B" codes from `bccj`.
Library displayLibrary(const QString& code);

// What a library holds for one code.
struct ResourceInfo {
    bool found = false;
    QString name;
    QVariant detail;          // Null when the library holds no size text
    QString unit;
    double basePrice = 0;   // cljj / cjjj; 0 when Null
    bool userPriced = false; // nhcl.jj_id = 1: the user keeps this base price
};

struct EditorSources {
    const AppSettings* state = nullptr;
    const OpenProject* openProject = nullptr;
    QSqlDatabase project;
    QSqlDatabase priceLib;
    QSqlDatabase basePrice;
    QString basePriceFile; // its file name, for reports
    QSqlDatabase suppLib;
    QSqlDatabase mixLib;

    // Opens every file the editor reads; the first that cannot be opened fails
    // with its name.
    static Result<EditorSources> open(const AppSettings& state, const OpenProject& open, const QSqlDatabase& project);

    // The row of `code` in `library`, or found = false.
    Result<ResourceInfo> resource(Library library, const QString& code) const;
    // The rows of several codes at once, each named by its display library
    // (displayLibrary); a code no library holds has found = false.
    Result<std::map<QString, ResourceInfo>> resources(const QStringList& codes) const;
    // The rows of several codes of one library, read in one statement; the
    // codes it lacks are not in the map.
    Result<std::map<QString, ResourceInfo>> resources(Library library, const QStringList& codes) const;
    // The market and comparison price of `code` in `cljg`, or nothing.
    Result<std::optional<std::array<double, 2>>> unitPrices(const QString& code) const;
    // The store of `cljg`, for a write that asks its prices first.
    unitpricestore::Store unitPriceStore() const;
    // Adds a `cljg` row holding the code and its two prices.
    Status addUnitPrices(const QString& code, double market, double comparison) const;
    // The market and comparison shift price of a ship or machine. A code that
    // the shift-cost library does not hold costs what the unit-price file says
    // (0 and 0 without a row there), so that any code of the base-price
    // library can be added.
    Result<std::array<double, 2>> shiftPrices(const QString& code) const;
};

} // namespace editor
