#pragma once

#include "common/prices.h"
#include "common/status.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <array>
#include <bitset>
#include <optional>
#include <vector>

// The tables the fee run leaves in a result file: every statement on them is
// here. The fee basis `gystablenr` holds a row per estimate table; the fee
// result `gystableres`, the rate summary `flhz` and the fee summary `qfhzb1`
// hold one row each, the first in stored order (a fee run replaces it; a
// change of the estimate tables marks qfhzb1.qfid 0). The one-row tables are
// wide (flhz alone has 190 numbers), so they are read and written by field
// name; the fee room gives those names their meaning. The statements run
// inside the caller's transaction; each failure names the caller's operation.
namespace feeresult {

// What the fee summary's mark qfid says of the fee result. Every reading
// of the mark goes through markOf, so that a Null, a missing row and a text
// are read alike everywhere.
enum class Mark {
    None,    // qfhzb1 holds no row: no fee run, nothing to be stale
    Current, // qfid not 0: the result is that of the estimate tables as they are
    Stale,   // qfid 0 (or Null): the estimate tables changed since the run
};
// The mark from qfid as read with its row; an invalid QVariant (no row) is None.
Mark markOf(const QVariant& qfid);

// What differs between the last fee run and the project as it is now, so
// that a document showing the run's figures can say what is old. The fee
// room works it out (fees::changesSinceRun) from the run's stored choices
// and fee basis; a stale mark that none of them explains counts as a change
// of the estimate tables, the mark's own meaning.
struct Changes {
    bool tables = false;      // an estimate table's quantity or prices, or the set of tables
    bool specialFees = false; // the special fees with their tax (gystableres.zxf against now)
    bool worksClass = false;  // the works class (gystableres.gclb against the header)
    QString runClass;         // the class the run charged, as stored ("四类工程")
    QString nowClass;         // the project's class now, in the same words
    double runSpecialFees = 0; // the special fees the run holds (gystableres.zxf)
    // The unit-price region (gystableres.djdq against the header's djdq);
    // never set for a run that did not store its region.
    bool region = false;
    int runRegion = 0;        // the region the tables were priced with at the run
    int nowRegion = 0;        // the project's region now
    bool any() const { return tables || specialFees || worksClass || region; }
};

// The works class 1..4 a fee run stored as `runClass` (gystableres.gclb,
// "一类工程" .. "四类工程", blanks at either end aside) was charged at;
// nullopt for a text that names no class. The one reading of the run's
// class: whoever compares it with the project's class compares this.
std::optional<int> classOfRun(const QString& runClass);

// Whether a fee run stored as `runClass` (gystableres.gclb, "一类工程" ..
// "四类工程") can be current for a project of works class `worksClass`: the
// fee run offers a project the two classes of its rule (一类/二类 for classes
// 1 and 2, 三类/四类 for 3 and 4), so a run of the other rule's class was
// made before the project's class changed and is current for none.
bool runFitsClass(const QString& runClass, int worksClass);

// The one-row tables.
enum class OneRow {
    Result,  // gystableres: the totals of the last fee run and its choices
    Rates,   // flhz: the fee amounts and rates per works category
    Summary, // qfhzb1: the fee summary per works category and the mark qfid
};

// The columns of the fee result gystableres, named once: in the store's
// column table, which maps each to its member of RunResult.
enum class RunColumn {
    gsfactor, ysfactor, xxgc, gclb, dq, sgjl, tax, zxf,
    jjzjf, dezjf, bxjzjf,       // the direct cost, base / market / comparison
    jjrgf, dergf, bxjrgf,       // its labour
    jjclf, declf, bxjclf,       // its material
    jjcjf, decjf, bxjcjf,       // its ships and machines
    sgfjj, sgf, sgfbxj,         // the fees and profit with their tax
    jjgcfhj, gcfhj, bxjgcfhj,   // the totals
    xxgcf1, xxgcf2, xxgcf3,     // the small-works surcharge
    gdxs, gd,
};
inline constexpr int kRunColumns = static_cast<int>(RunColumn::gd) + 1;

// The row of gystableres: the choices and the totals of the last fee run,
// each figure at the three prices (Prices: base, market, comparison) where
// the run stores three. Every document takes the run's figures from here.
struct RunResult {
    double gsfactor = 1;    // the expansion factor of the run
    double ysfactor = 1;    // the small-works factor: 0.05 with the surcharge, else 1
    double xxgc = 1;        // always 1
    QString gclb, dq, sgjl; // works class, region and distance band, as chosen
    double tax = 0;         // the tax rate, per cent
    double zxf = 0;         // the special fees with their tax, one amount for every price
    Prices directCost{};    // jjzjf, dezjf, bxjzjf
    Prices labour{};        // jjrgf, dergf, bxjrgf: the direct cost's parts, with the expansion factor
    Prices material{};      // jjclf, declf, bxjclf
    Prices machine{};       // jjcjf, decjf, bxjcjf
    Prices fees{};          // sgfjj, sgf, sgfbxj: the fees and profit with their tax
    Prices total{};         // jjgcfhj, gcfhj, bxjgcfhj
    Prices smallWorks{};    // xxgcf1..3
    double gdxs = 1;        // the island factor: 1.2 or 1
    QString gd;             // the site remark; empty: not written
    // The unit-price region the tables were priced with (the header's djdq
    // at the run). Not a column of the table above: a file of an older
    // layout lacks it (runResult reads it where the column is, setRunRegion
    // writes it); nullopt: not known, Null.
    std::optional<int> region;

    // The columns read Null (their members then 0 or "").
    std::bitset<kRunColumns> nulls;
    bool isNull(RunColumn c) const { return nulls.test(static_cast<size_t>(c)); }
};

// The stored name of a column.
QString columnName(RunColumn c);
// A column's member set from a value as stored (Null reads 0 or "").
void setColumn(RunResult& row, RunColumn c, const QVariant& value);
// The column of a figure at price p (0 base, 1 market, 2 comparison).
RunColumn totalColumn(int p);

// qfhzb1.gjbh1..gjbh14: the range list of estimate tables per works category.
constexpr int kRangeLists = 14;

// One row of the fee basis gystablenr: one estimate table as the fee run took it.
struct BasisRow {
    int xh = 0;         // the table's number
    QVariant deh;       // its quota number as stored (Null for a table without one)
    QString gcmc;       // its name
    QString dw;         // its unit
    double gcl = 0;     // its quantity
    QString delx;       // its kind
    Prices unitPrice{}; // jjdj, scjdj, bxjdj: the prices of one unit of quantity
    Prices amount{};    // jjhj, scjhj, bxjhj: the table's amounts
};

// The range lists of one qfhzb1 row as stored (Null kept).
struct RangeListsRow {
    qint64 rowId = 0;
    std::array<QVariant, kRangeLists> lists;
};

class Store {
public:
    explicit Store(QSqlDatabase project);

    // --- the one-row tables -------------------------------------------------
    // The named fields of the first row, in that order (a field the table
    // lacks is a failure); nullopt when the table holds no row.
    Result<std::optional<QSqlRecord>> firstRow(OneRow table, const QStringList& fields, const QString& operation);
    // The same with every column.
    Result<std::optional<QSqlRecord>> firstRow(OneRow table, const QString& operation);
    // Whether the table holds a row.
    Result<bool> hasRow(OneRow table, const QString& operation);
    // The fee result gystableres; nullopt when it holds no row, a failure
    // when it lacks a column (a damaged file).
    Result<std::optional<RunResult>> runResult(const QString& operation);
    // The first row of gystableres replaced by `row` (its site remark only
    // when it has one).
    Status writeRunResult(const RunResult& row, const QString& operation);
    // The works class of the last fee run (gystableres.gclb); nullopt when the
    // project has no fee result.
    Result<std::optional<QString>> feeRunClass(const QString& operation = QString());
    // gystableres.djdq := region on the first row (nothing when it has none,
    // nor in a file whose fee result has no column for it).
    Status setRunRegion(int region, const QString& operation);
    // qfhzb1.qfid of the first row (1 when the fee result is current); an
    // invalid QVariant when the table holds no row.
    Result<QVariant> qfid(const QString& operation);
    // markOf the first row's qfid.
    Result<Mark> mark(const QString& operation);
    // qfhzb1.qfid := value on the first row, the row added when the table has
    // none; one transaction of its own (nested in the caller's, if any).
    Status setQfid(int value, const QString& operation);

    // The first row deleted.
    Status deleteFirstRow(OneRow table, const QString& operation);
    // Every row deleted.
    Status clear(OneRow table, const QString& operation);
    // A row added holding `values` in `fields` (the others take their defaults).
    Status insert(OneRow table, const QStringList& fields, const QVariantList& values, const QString& operation);
    // `fields` of the first row set to `values`: the number of rows changed
    // (0 when the table holds none).
    Result<int> updateFirstRow(OneRow table, const QStringList& fields, const QVariantList& values,
                               const QString& operation);

    // The range lists of every qfhzb1 row, in stored order.
    Result<std::vector<RangeListsRow>> rangeLists(const QString& operation);
    // gjbh<n> (n 1..kRangeLists) of one qfhzb1 row.
    Status setRangeList(qint64 rowId, int n, const QVariant& value, const QString& operation);

    // --- the fee basis ------------------------------------------------------
    // Every row deleted, then one per record in order (one statement for all).
    Status replaceBasis(const std::vector<BasisRow>& rows, const QString& operation);
    // Every row in stored order.
    Result<std::vector<BasisRow>> basisRows(const QString& operation);

private:
    QSqlDatabase project_;
    std::array<std::optional<QSqlQuery>, kRangeLists> setRangeList_;
};

// The layout step that gives an older file's fee result the column of the
// run's region (djdq, Null for the runs made before); nothing where the
// file has no fee result table or already holds the column.
Status addRunRegionColumn(const QSqlDatabase& project, const QString& operation);

// The statement reading the mark qfid of the first qfhzb1 row, for a caller
// that reads it with other values in one statement (a subquery).
const QString& qfidSql();

// The table name of a one-row table.
QString tableName(OneRow table);

// "select * from gystablenr where " the terms of the range list on xh, no
// parentheses; nullopt for a list the range-list module refuses.
std::optional<QString> basisRangeSql(const QString& rangeList);

} // namespace feeresult
