#pragma once

#include "common/status.h"
#include "estimate/statementcache.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

// A region's unit-price file dj<N>.djk (a copy of the template zqjgk.mdb)
// holds the market and comparison prices of the region in one table, `cljg`:
// one row per resource code. This store is the only code that reads or writes
// it; every room calls it with the open file (or, for a task that attaches
// several files to one connection, with the name a file is attached under).
// Codes and prices always enter as bound values; each statement is prepared
// once per store and run again for every code, so a pass keeps one store for
// its length.
namespace unitpricestore {

// One row of `cljg`.
struct Row {
    qint64 rowid = 0;            // the row's place in stored order
    QString clbh;                // resource code (9 characters) or a supplementary BC.../BJ... code
    std::optional<double> clscj; // market price, nothing where Null; nothing or 0 counts as missing
    std::optional<double> clbxj; // comparison price, nothing where Null

    double market() const { return clscj.value_or(0); }
    double comparison() const { return clbxj.value_or(0); }
};

// Called for each row read; returning false stops the reading. A reading
// that a damaged file cuts short fails with a text for the user (the file's
// name, db::rowsEnded); a statement that cannot run fails without one.
using Visit = std::function<bool(const Row&)>;

class Store {
public:
    // `operation` names the failures; `schema` is the name the file is
    // attached under, empty for the connection's own file.
    explicit Store(QSqlDatabase file, QString operation = QString(), const QString& schema = QString());

    // The first row of a code in stored order, or nothing.
    Result<std::optional<Row>> row(const QString& clbh);
    // Every row, in code order.
    Status everyRow(const Visit& visit);
    // The ships and machines (60-... up to the machinery groups below
    // "70- 11"), in stored order; the supplementary "BC"/"BJ" codes sort
    // above both bounds and are not among them.
    Status vessels(const Visit& visit);

    // Adds a row: code, market price, comparison price (nothing writes Null).
    Status add(const QString& clbh, const std::optional<double>& clscj, const std::optional<double>& clbxj);
    // Sets both prices of every row of the code; the rows changed (0: none).
    Result<int> update(const QString& clbh, const std::optional<double>& clscj, const std::optional<double>& clbxj);
    // Sets both prices of the code's first row, or adds the row where the
    // file has none.
    Status put(const QString& clbh, const std::optional<double>& clscj, const std::optional<double>& clbxj);
    // Sets one price of a row read before (Row::rowid).
    Status setMarket(qint64 rowid, double clscj);
    Status setComparison(qint64 rowid, double clbxj);
    // Sets the market price of every row of the code.
    Status setMarketOfCode(const QString& clbh, const QVariant& clscj);
    // Removes every row of the code.
    Status remove(const QString& clbh);

private:
    Status read(const QString& sql, const QVariantList& values, const Visit& visit);

    StatementCache statements_;
    QString table_;
};

} // namespace unitpricestore
