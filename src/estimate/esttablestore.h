#pragma once

#include "common/status.h"
#include "estimate/pricedline.h"
#include "estimate/pricing.h"
#include "estimate/subworks.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <array>
#include <vector>

// Reading and writing estimate tables of an open result file: the `dejg` row
// of a table and its `data` lines. The statements are prepared once per store
// and reused, so a run over many tables costs one execution per row touched.
// The store writes inside the caller's transaction.
class EstTableStore {
public:
    explicit EstTableStore(QSqlDatabase project);

    // The `dejg` row of table gjbxh as a TableTotals record (header, twelve
    // amounts, tzxs, wh). A table without a row fails.
    Result<pricing::TableTotals> readTable(int gjbxh);

    // The `data` lines of table gjbxh in stored order (ljsx, then insertion
    // order), into `lines` (cleared first).
    Status readLines(int gjbxh, PricedLines& lines);

    // Every `dejg` row in number order (as readTable gives one), and every
    // `data` line in stored order, lines[gjbxh] holding table gjbxh's: one
    // reading each for a pass over the whole project. `sources`, when given,
    // receives what the bill items read of the first row of each number.
    Status readAllTables(std::vector<pricing::TableTotals>& tables, pricing::SubWorksSources* sources = nullptr);
    Status readAllLines(std::vector<PricedLines>& lines);

    // New base, market and comparison prices of one line (a percentage line).
    Status writePrices(qint64 rowId, const Prices& prices);
    // The twelve amounts of table gjbxh, in `dejg` order (TableTotals::amounts()),
    // and its offshore flag `wh`.
    Status writeAmounts(int gjbxh, const std::array<double, 12>& amounts, int wh);

private:
    Status prepare(QSqlQuery& query, const QString& sql);
    // Runs a prepared statement; the text of a failure names `what` (with
    // the table number when it is not 0), made only when it fails.
    Status execute(QSqlQuery& query, const char* what, int gjbxh = 0);

    QSqlDatabase project_;
    QSqlQuery selectTable_;
    QSqlQuery selectLines_;
    QSqlQuery updatePrices_;
    QSqlQuery updateAmounts_;
    Status prepared_;
};
