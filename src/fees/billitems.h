#pragma once

#include "common/status.h"
#include "estimate/billitemstore.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <array>
#include <vector>

// The bill items of a project (清单项目, table fbgc): named pieces of work of
// the bill of quantities, each grouping up to 20 estimate tables and carrying
// the sums of their amounts (pricing::SubWorksTotals, the rule the
// recalculation after every change of estimate tables uses too).
//
// Items are numbered 1..n in stored order and listed as "n.name". The amounts
// (positions 6..17) and the table numbers (positions 20..39, ascending, ended
// by the first 0) are reached by position, whatever the file names them. A
// table belongs to at most one item. Bill items do not enter the fee run, so
// no change here marks a result stale.
namespace fees {

constexpr int kBillItemTables = kBillItemSlots;
constexpr int kMaxTableNumber = 512;
// The widths the typed texts are stored at: a name as long as a special
// fee's (the bill of quantities prints it in the name column of the estimate
// tables), a unit of a few characters, a content of one text field.
constexpr int kBillItemNameLength = 35;
constexpr int kBillItemUnitLength = 8;
constexpr int kBillItemContentLength = 255;

// A typed text as stored: without its outer blanks, cut to `length` characters.
QString storedBillItemText(const QString& typed, int length);

// One stored item, all twenty table slots included.
using BillItem = BillItemRow;

// Every row in stored order.
Result<std::vector<BillItem>> listBillItems(const QSqlDatabase& project);
// The list entry of an item: its number, "." and its name; the number alone
// when the item has no name.
QString billItemEntry(const BillItem& item);

// Deletes item `xh` and numbers the rest 1..n in the order of their numbers.
Status deleteBillItem(const QSqlDatabase& project, int xh);

// Who holds each estimate table: entry v is "k-s" when the k-th item (stored
// order) holds table v in its s-th slot, empty when no item holds it. The item
// numbered `exceptXh` is passed over (its own tables stay free when it is
// edited), but it still counts for k.
std::vector<QString> tableOwners(const std::vector<BillItem>& items, int exceptXh = 0);

// The estimate tables a bill item can take, ascending number.
struct TableChoice {
    int gjbxh = 0;
    QString demc;
};
Result<std::vector<TableChoice>> readTableChoices(const QSqlDatabase& project);
// "5.name" for a free table, "5.(2-3)name" for one that item 2 holds in slot 3.
QString tableChoiceText(const TableChoice& table, const QString& owner);

struct BillItemInput {
    QString name;
    QString unit;
    QString content;
    double unitQuantity = 1;
    std::vector<int> tables; // ticked estimate tables, in any order
};

enum class BillItemField { None, Name, Unit, UnitQuantity, Tables };
struct BillItemRefusal {
    BillItemField field = BillItemField::None;
    QString message; // empty: the input can be stored
};
// Checked in this order: name, unit (both trimmed first), unit quantity > 0,
// at most 20 tables.
BillItemRefusal billItemRefusal(const BillItemInput& input);

// Adds the item as number n + 1 (n items stored) with its amounts; its number.
Result<int> addBillItem(const QSqlDatabase& project, const BillItemInput& input);
// Rewrites item `xh`: name, unit, unit quantity, content, amounts and tables;
// its number and works quantity stay.
Status editBillItem(const QSqlDatabase& project, int xh, const BillItemInput& input);

} // namespace fees
