#pragma once

#include "common/status.h"
#include "estimate/pricedline.h"
#include "estimate/pricing.h"
#include "project/resultfile.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

struct OpenProject;

// The estimate tables of an open project as the compilation window handles
// them: their numbering, the list rows, and the writes of the rename, sort,
// quantity, delete and copy tasks. Every write is one transaction; nothing of
// the file changes when one fails.
//
// Numbering rule: the n tables of a project are numbered 1..n (at most 512);
// list row i, table number i + 1 and TableTotals entry i are the same table.
namespace esttables {

inline constexpr int kMaxTables = resultfile::kMaxTables;

// ----- Texts ---------------------------------------------------------------

// The list row of table `number`: the digits, ". " (".*" when the kind letter
// is "*"), blanks that pad the digits to three characters, then the name, so
// the name always starts at the sixth character ("7.   name", "12.* name").
QString listRowText(int number, const QString& delx, const QString& name);

// The row that an import appends: the digits, ". " or ".*", then always one
// blank before the name, whatever the width of the number ("8.  name").
QString importedRowText(int number, const QString& delx, const QString& name);

// A ticked row of the report picks carries "√" in front.
inline const QString kTick = QStringLiteral("√");

// The quota kind shown for a table's kind letter (trimmed): Z 自编定额,
// B 补充定额, L 临时估价表, C 参考定额, X 相关定额, anything else 水工定额.
QString quotaKindText(const QString& delx);

// A table's quantity as it is stored, to three decimals as typed: the
// quantity its direct cost is priced at.
double storedQuantity(double typed);
// The refusal of a typed quantity that the table would store as 0 (a table
// of quantity 0 has no amount, and the fee run would refuse it later);
// empty when the quantity may be stored. A negative quantity is a deduction.
QString quantityRefusal(double typed);
// A table's quantity as the side panel shows it: as the documents beside its
// amounts ("#0.00", "#0.000" for a third decimal), a negative one named a
// deduction.
QString quantityText(double quantity);

// The price bases of the side panel: 1 base, 2 market, 3 comparison.
// The next one of the "&J.换价" cycle (1 -> 2 -> 3 -> 1); 0 for any other value.
int nextPriceBasis(int basis);
// The caption of the panel's basis label: "基价(元)：", "市场价(元)：", "比选价(元)：".
QString priceBasisCaption(int basis);
// The four amounts (total, labour, material, ship/machine) of `basis` taken
// from the record, or nullopt for a basis outside 1..3.
std::optional<std::array<double, 4>> basisAmounts(const pricing::TableTotals& table, int basis);
// The same, each multiplied by the table's coefficient (tzxs, 0 counting as 1).
std::optional<std::array<double, 4>> adjustedBasisAmounts(const pricing::TableTotals& table, int basis);

// ----- Numbering and loading ------------------------------------------------

struct RenumberReport {
    int tables = 0;             // dejg rows
    int orphanLinesDeleted = 0; // data lines that belonged to no table
    bool renumbered = false;    // the numbers were not exactly 1..n
};

// RenumberEstimateTables: deletes every line whose number names no table,
// then, when the table numbers are not exactly 1..n, numbers the tables 1..n
// in the order of their old numbers (ties in stored order) and moves their
// lines with them. Lines of a duplicated number stay with the first table of
// that number. One transaction.
Result<RenumberReport> RenumberEstimateTables(const QSqlDatabase& project);
// Whether tables with these numbers, in the order readTables gives, already
// stand as RenumberEstimateTables leaves them: numbered 1..n, with no line
// outside them. Only the bounds of the line numbers are read (from the index).
Result<bool> numberedInOrder(const QSqlDatabase& project, const std::vector<int>& numbers);

// One table as the list loads it: the TableTotals record (quantity held
// rounded "#0.00", kind letter "" for Null) and the stored quantity.
struct LoadedTable {
    pricing::TableTotals totals;
    double storedQuantity = 0;
};

// The `dejg` rows in number order.
Result<std::vector<LoadedTable>> readTables(const QSqlDatabase& project);

// The record of table `number`, filled as the list loading fills it.
Result<LoadedTable> readTable(const QSqlDatabase& project, int number);

// ----- Writes of the compilation window's tasks -----------------------------

// The rename save: every table's name, `names[k]` for table k + 1, with the
// fee result marked stale in the same transaction.
Status saveNames(const QSqlDatabase& project, OpenProject& open, const QStringList& names);

// The quantity save: marks the fee result and the analysis stale, writes
// `quantities[k]` formatted "#0.00" as the quantity of table k + 1 for every k
// marked in `changed` whose stored quantity differs, then recomputes the bill
// items' amounts. With none marked, or every marked one typed back to its
// stored quantity, it writes and marks nothing.
Status saveQuantities(const QSqlDatabase& project, OpenProject& open, const std::vector<double>& quantities,
                      const std::vector<bool>& changed);

// The sort save. `order[k]` is the old number of the table that now stands at
// position k + 1 (a permutation of 1..n). Renumbers `dejg`, `data`, the table
// lists of the bill items (`fbgc`) and the works-category range lists of
// `qfhzb1`, in stored order, and marks the fee result stale, as one
// transaction. An order that moves no table writes nothing.
Status saveOrder(const QSqlDatabase& project, OpenProject& open, const std::vector<int>& order);

// The deletion of several tables (numbers 1..n, any order): marks the fee
// result and the analysis stale, deletes the tables and their lines,
// renumbers the rest 1..m, drops the deleted numbers from the bill items and
// the works-category range lists (the bill items are deleted when no table
// remains) and recomputes the bill items' amounts. One transaction.
Status deleteTables(const QSqlDatabase& project, OpenProject& open, const std::vector<int>& numbers);

// The number the next table of the project gets, read from the file at the
// moment it is asked (the highest number + 1, 1 without tables), or 0 when the
// project cannot take another table. Every path that adds a table asks it
// when it writes: another window may have added or deleted tables meanwhile.
Result<int> nextTableNumber(const QSqlDatabase& project);

// The copy pick of quota entry: copies table `source` with all its lines as
// the new table `target` (the next number, nextTableNumber), the quantity
// rounded "#0.00", and marks the fee result and the analysis stale. `target`
// must be free and at most 512. One transaction.
Result<LoadedTable> copyTable(const QSqlDatabase& project, OpenProject& open, int source, int target);

// ----- Renumbering helpers (exposed for the tests) --------------------------

// A map from old to new table numbers: index = old number; 0 = the table is
// gone; numbers beyond the map name no table.
using NumberMap = std::vector<int>;

// A works-category range list under a new numbering: every number of the list
// taken to its new number, deleted numbers and numbers that name no table
// dropped, written ascending with runs as ranges ("1-3,5"). nullopt when the
// text is not a range list (the caller leaves it as it is); "" when nothing is
// left.
std::optional<QString> remapRangeList(const QString& text, const NumberMap& map);

// A bill item's table list under a new numbering: entries up to the first 0,
// each taken to its new number, deleted ones and those that name no table
// dropped; the rest keep their order.
std::vector<int> remapTableList(const std::vector<int>& tables, const NumberMap& map);

// ----- Checks and lookups of the dispatch ------------------------------------

// The fee-run checks of "&C.取费计算": an empty message when the run may start,
// else "没有定额输入!" or "有<n>个估价表工程量为0，请先输入工程量".
Result<QString> feeRunRefusal(const QSqlDatabase& project);

// Task 101: whether a table's lines (in stored order) call for the ready-mixed
// concrete editor: a mixing machine ("70-  5-21".."70-  5-24") after a mix
// line (code beginning "26"), or a ready-mixed line (first six characters at
// least "26-116", first two below "27").
bool hasReadyMixedConcrete(const QStringList& codes);
// The codes of table `number`'s lines in stored order.
Result<QStringList> lineCodes(const QSqlDatabase& project, int number);

// The quota book's rule tables: whether `yj` (haul) or `gjtab` (rebar) holds a
// row whose range debh1..debh2 contains quota `quotaNo`.
Result<bool> hasHaulRule(const QSqlDatabase& quotaBook, int quotaNo);
Result<bool> hasRebarRule(const QSqlDatabase& quotaBook, int quotaNo);
// Quotas 3524..3532 have a haul distance of their own, rule row or not.
inline bool isOwnHaulQuota(int quotaNo) { return quotaNo >= 3524 && quotaNo <= 3532; }

} // namespace esttables
