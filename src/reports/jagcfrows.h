#pragma once

#include "common/status.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

// The rows of the fee build-up tables jagcf and jagcf1, which the build-up
// per quota unit (output item 75) and the bill-item fee table (item 76) both
// fill, each in a layout of its own. A column a layout leaves alone keeps 0
// (or the empty text), the column's default, since the report sheets read
// every column as text.
namespace reports {

struct JagcfRow {
    int xh = 0; // the estimate table's number, a heading's number, or 0
    QVariant debh;
    QString mc, dw;
    double gcl = 0;
    double jjzjf = 0, rgf = 0, clf = 0, cjf = 0;
    double qtzjf = 0, qtfl = 0, jjfl = 0, lrfl = 0;
    double hj = 0, jjqt = 0, jjf = 0, lr = 0, sj = 0;
    double jahj = 0, jadj = 0;
    // jadj written as Null (no unit price to show) where a layout names it.
    bool jadjNull = false;
};

// Empties jagcf or jagcf1 and adds rows in the order the reports show them.
// xh, debh, mc and dw are written with every row, the number columns a
// layout names; one statement is prepared for all rows (a project holds up
// to 512 tables). Runs in the caller's transaction.
class JagcfWriter {
public:
    JagcfWriter(const QSqlDatabase& project, const QString& table, const QStringList& numberColumns);

    // The failure of emptying the table or of preparing the statement.
    const Status& status() const { return status_; }
    Status add(const JagcfRow& row);
    Status add(const std::vector<JagcfRow>& rows);
    // Adds the row of estimate table `table` as jagcf1 holds it (positions 1
    // to 17, debh to sj) under the number `xh`, its unit price and amount
    // (jadj, jahj) Null: the layout gives it none. For jagcf only.
    Status addCopyOfTable(int table, int xh);

private:
    QSqlDatabase project_;
    QString table_;
    QString operation_;
    std::vector<double JagcfRow::*> members_;
    QSqlQuery insert_;
    QSqlQuery copy_;
    bool copyPrepared_ = false;
    Status status_;
};

// Empties jagcf1 and copies every row of jagcf into it, column for column,
// in jagcf's order.
Status copyJagcfIntoJagcf1(const QSqlDatabase& project);

} // namespace reports
