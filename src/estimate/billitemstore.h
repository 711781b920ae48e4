#pragma once

#include "common/status.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <array>
#include <vector>

// The bill items of a project (`fbgc`): every statement on the table is here.
// The file names its first column (the item's number), its twelve amounts
// (positions 6..17) and its twenty table slots (positions 20..39) as it
// pleases, so the store reads the declared columns once and reaches those by
// position; the other fields are reached by name.

constexpr int kBillItemAmounts = 12;
constexpr int kBillItemSlots = 20;

// One `fbgc` row.
struct BillItemRow {
    qint64 rowId = 0; // rowid: the stored order
    int xh = 0;       // first column: the item's number, 1..n in stored order
    QVariant mc;      // name (null when the item has none)
    QVariant dw;      // unit
    QVariant gclsl;   // unit quantity: the amount of work the sums are for
    QVariant gcl;     // works quantity
    QVariant gcnr;    // content, free text
    // Positions 6..17: jj, scj, bxj, then labour, material and ship/machine
    // at the base, market and comparison price.
    std::array<double, kBillItemAmounts> amounts{};
    std::vector<int> tables; // positions 20..39: all twenty slots, zeros included
};

// The statements run inside the caller's transaction; each failure names the
// caller's `operation`. Statements that a pass runs once per item are
// prepared once per store and reused.
class BillItemStore {
public:
    BillItemStore(QSqlDatabase project, QString operation);

    // Reads the declared columns; fails when the table lacks its forty.
    // Every other call but clear() needs it to have succeeded.
    Status open();

    // Every row in stored order, all fields.
    Result<std::vector<BillItemRow>> readAll();
    // Every row in stored order, its rowid and table slots only.
    Result<std::vector<BillItemRow>> readTables();
    // The number of rows.
    Result<int> count();
    // The rowid of the first row numbered `xh`; invalid when there is none.
    Result<QVariant> rowIdOf(int xh);
    // The rowids ordered by item number (rowid between equals).
    Result<std::vector<qint64>> rowIdsByNumber();

    // A new row: number, name, unit, unit quantity, works quantity, content,
    // amounts and the tables (slots after the last written 0).
    Status insert(const BillItemRow& row);
    // Row `row.rowId` rewritten: name, unit, unit quantity, content, amounts
    // and tables (slots after the last written 0); number and works quantity stay.
    Status update(const BillItemRow& row);
    // The twelve amounts of one row.
    Status writeAmounts(qint64 rowId, const std::array<double, kBillItemAmounts>& amounts);
    // The twenty table slots of one row (`tables` holds all twenty).
    Status writeTables(qint64 rowId, const std::vector<int>& tables);
    // The number of one row.
    Status writeNumber(qint64 rowId, int xh);
    // Deletes the rows numbered `xh`.
    Status deleteNumbered(int xh);
    // Deletes every row.
    Status clear();

private:
    QString column(int position) const;
    Status prepare(QSqlQuery& query, const QString& sql);
    Status execute(QSqlQuery& query, const QString& what);
    // The twelve amount columns' and the twenty slot columns' names and
    // values, the slots after `tables` 0.
    void bindAmountsAndTables(QStringList& names, QVariantList& values, const BillItemRow& row) const;

    QSqlDatabase project_;
    QString operation_;
    QStringList columns_;
    QSqlQuery writeAmounts_;
    QSqlQuery writeTables_;
    QSqlQuery writeNumber_;
    bool amountsReady_ = false;
    bool tablesReady_ = false;
    bool numberReady_ = false;
};
