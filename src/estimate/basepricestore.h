#pragma once

#include "common/status.h"
#include "estimate/statementcache.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QList>
#include <QVariant>

#include <functional>
#include <map>
#include <optional>
#include <utility>

// The base-price libraries zqjjk.mdb (works classes 1 and 2), zqjjk3.mdb and
// zqjjk4.mdb hold one table, `nhcl`: one row per resource code. This store is
// the only code that reads or writes it; every room calls it with the open
// library (or, for a task that attaches several files to one connection, with
// the name the library is attached under). Codes and values always enter as
// bound values; each statement is prepared once per store and run again for
// every code, so a pass keeps one store for its length.
namespace basepricestore {

// One row of `nhcl`.
struct Row {
    QString clbh;               // resource code, 9 characters ("50-  1- 1")
    QVariant clmc;              // name; Null where the library holds none
    QVariant clsm;              // size or grade text (a mix's grade); Null where the library holds none
    QVariant cldw;              // unit; Null where the library holds none
    std::optional<double> cljj; // base price, nothing where Null; nothing or 0 counts as missing
    int jj_id = 0;              // 1: a base price the user keeps

    bool priceMissing() const { return !cljj || *cljj == 0; }
    double price() const { return cljj.value_or(0); }
};

enum class Order {
    Stored, // insertion order (rowid)
    Code,   // by clbh
};

// Called for each row read; returning false stops the reading. A reading
// that a damaged file cuts short fails with a text for the user (the file's
// name, db::rowsEnded); a statement that cannot run fails without one.
using Visit = std::function<bool(const Row&)>;

class Store {
public:
    // `operation` names the failures (the library's file name for the user
    // comes from the connection); `schema` is the name the library is attached
    // under, empty for the connection's own file.
    explicit Store(QSqlDatabase library, QString operation = QString(), const QString& schema = QString());

    // The first row of a code in stored order, or nothing.
    Result<std::optional<Row>> row(const QString& clbh);
    // The rows of several codes, read a few hundred codes per statement; the
    // first row of a code is kept, codes the library lacks are not in the map.
    Result<std::map<QString, Row>> rows(const QStringList& codes);
    // Whether the library holds the code.
    Result<bool> holds(const QString& clbh);
    // The number of rows.
    Result<int> count();

    // Every row.
    Status everyRow(Order order, const Visit& visit);
    // Every row's code and base price alone, the other fields left empty: for
    // a pass that prices from the library and reads nothing else of it.
    Status everyPrice(Order order, const Visit& visit);
    // The rows whose code begins with one of `groups` (6 characters, "26- 39").
    Status inGroups(const QStringList& groups, Order order, const Visit& visit);
    // The rows with clbh from `from` to `to` (both included), in code order.
    Status between(const QString& from, const QString& to, const Visit& visit);
    // The rows of one name (clmc), in stored order.
    Status named(const QString& clmc, const Visit& visit);
    // The rows whose base price the user keeps (jj_id = 1), in code order.
    Status kept(const Visit& visit);

    // Sets the base price of a code; the rows changed (0: no such code).
    Result<int> setPrice(const QString& clbh, double cljj);
    // Sets the base prices of many codes in turn, the statement built once
    // for all of them. The rows changed.
    Result<int> setPrices(const QList<std::pair<QString, double>>& prices);
    // The same as setPrice, only where the user keeps the price (jj_id = 1).
    Result<int> setKeptPrice(const QString& clbh, double cljj);
    // Sets name, size text and base price of a code; the rows changed.
    Result<int> setEntry(const QString& clbh, const QString& clmc, const QVariant& clsm, double cljj);
    // Adds a row (jj_id takes the table's default).
    Status add(const Row& row);
    // Removes the first row of a code.
    Status removeFirst(const QString& clbh);

private:
    Status read(const QString& sql, const QVariantList& values, const Visit& visit);

    StatementCache statements_;
    QString table_;
};

} // namespace basepricestore
