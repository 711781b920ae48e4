#pragma once

#include "common/status.h"
#include "estimate/pricedline.h"
#include "estimate/pricing.h"
#include "estimate/subworks.h"
#include "project/estimaterows.h"

#include <QSqlDatabase>

#include <array>
#include <vector>

// Reading and writing estimate tables of an open result file as pricing sees
// them: the `dejg` row of a table as its TableTotals record and its `data`
// lines as PricedLines, through the row store (estrows::Store), whose
// statements are prepared once per store and reused, so a run over many
// tables costs one execution per row touched. The store writes inside the
// caller's transaction.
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

    // The record of a `dejg` row (read with estrows::TableCol::record) and
    // the priced line of a `data` row (read with kPricedLineCols).
    static pricing::TableTotals totalsOf(const estrows::TableRow& row);
    static PricedLine pricedLineOf(const estrows::LineRow& row);
    static constexpr estrows::Cols kPricedLineCols = estrows::LineCol::rowid | estrows::LineCol::ljbh
        | estrows::LineCol::de | estrows::LineCol::prices | estrows::LineCol::kh | estrows::LineCol::delx
        | estrows::LineCol::wh | estrows::LineCol::gjbxh;

private:
    estrows::Store rows_;
};
