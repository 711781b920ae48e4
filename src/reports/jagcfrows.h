#pragma once

#include "common/status.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <vector>

// The rows of the fee build-up tables jagcf and jagcf1, which the build-up
// per quota unit (output item 75) and the bill-item fee table (item 76) both
// fill, each in a layout of its own. A field a pass leaves alone keeps 0 (or
// the empty text), the column's default, since the report sheets read every
// column as text.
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
};

// Empties `table` (jagcf or jagcf1) and writes the rows in order. Runs in the
// caller's transaction.
Status writeJagcfRows(const QSqlDatabase& project, const QString& table, const std::vector<JagcfRow>& rows);

} // namespace reports
