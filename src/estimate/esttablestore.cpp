/*
 * Turns stored estimate table and line rows into the records that pricing works on, and writes
 * computed prices and totals back. Single and bulk reads share the converters totalsOf and
 * pricedLineOf, so a table or line is filled the same way on either path. Each line record keeps
 * its row id, which writePrices needs to find the line again, while totals are written by table
 * number.
 */
#include "estimate/esttablestore.h"

namespace {

using estrows::LineCol;
using estrows::TableCol;

constexpr estrows::Cols kTableCols = TableCol::record;

} // namespace

EstTableStore::EstTableStore(QSqlDatabase project) : rows_(std::move(project)) {}

pricing::TableTotals EstTableStore::totalsOf(const estrows::TableRow& row)
{
    pricing::TableTotals t;
    // The record holds table numbers in 16 bits, ample for the project limit of 512; a stored
    // value above 32767 would not survive the cast.
    t.debh = static_cast<qint16>(row.debh);
    t.demc = row.demc;
    t.gjbxh = static_cast<qint16>(row.gjbxh);
    t.degcl = row.degcl;
    t.degclsl = static_cast<qint16>(QVariant(row.degclsl).toInt());
    t.delx = row.delx;
    t.dedw = row.dedw;
    t.setAmounts(row.amounts);
    t.tzxs = row.tzxs;
    t.wh = static_cast<quint8>(row.wh);
    return t;
}

PricedLine EstTableStore::pricedLineOf(const estrows::LineRow& row)
{
    PricedLine line;
    line.rowId = row.rowId;
    line.code = row.ljbh;
    line.consumption = row.de;
    for (int k = 0; k < 3; ++k)
        line.prices[k] = row.prices[k];
    // Only a stored 1 sets the flag; any other value reads as not bracketed.
    line.bracketed = row.kh == 1;
    line.kind = row.delx;
    line.offshore = row.wh == 1;
    return line;
}

Result<pricing::TableTotals> EstTableStore::readTable(int gjbxh)
{
    const QString operation = QStringLiteral("read estimate table %1").arg(gjbxh);
    Result<std::optional<estrows::TableRow>> row = rows_.table(gjbxh, kTableCols, operation);
    if (!row.ok())
        return row.status();
    // A read that succeeds but finds no row is also a failure here, so callers never get an empty
    // record for an unknown number.
    if (!*row)
        return Status::failure(operation, QStringLiteral("the project has no estimate table %1").arg(gjbxh));
    return totalsOf(**row);
}

Status EstTableStore::readLines(int gjbxh, PricedLines& lines)
{
    // Cleared before the read, so lines of an earlier table don't linger even when the read fails.
    lines.clear();
    return rows_.eachLineOf(
        gjbxh, kPricedLineCols, [&](const estrows::LineRow& row) { lines.push_back(pricedLineOf(row)); },
        QStringLiteral("read the lines of estimate table %1").arg(gjbxh));
}

Status EstTableStore::readAllTables(std::vector<pricing::TableTotals>& tables, pricing::SubWorksSources* sources)
{
    tables.clear();
    if (sources)
        sources->clear();
    return rows_.eachTable(
        kTableCols, estrows::TableOrder::Number,
        [&](const estrows::TableRow& row) {
            tables.push_back(totalsOf(row));
            const int gjbxh = row.gjbxh;
            // A negative number would become a huge index in the cast below; such a row still
            // stays in `tables`.
            if (!sources || gjbxh < 0)
                return;
            // Sources are indexed by table number: table 3 arriving first makes the size 4 and
            // leaves entries 0 to 2 empty.
            if (static_cast<size_t>(gjbxh) >= sources->size())
                sources->resize(static_cast<size_t>(gjbxh) + 1);
            std::optional<pricing::SubWorksSource>& source = (*sources)[static_cast<size_t>(gjbxh)];
            if (source)
                return; // the first row of a number is the table
            source.emplace();
            source->quantity = row.degcl;
            source->unitQuantity = row.degclsl;
            // A Null coefficient keeps the source's default, so it stays distinct from a stored 0.
            if (!row.tzxsNull)
                source->tzxs = row.tzxs;
            source->amounts = tables.back().amounts();
        },
        QStringLiteral("read the estimate tables"));
}

Status EstTableStore::readAllLines(std::vector<PricedLines>& lines)
{
    lines.clear();
    return rows_.eachLine(
        kPricedLineCols, estrows::LineOrder::Stored,
        [&](const estrows::LineRow& row) {
            // Lines of no table (a number below 1) are not read.
            if (row.gjbxh < 1)
                return;
            // The outer vector ends at the highest number that has lines, so a caller must check
            // its size before indexing a table without lines.
            if (static_cast<size_t>(row.gjbxh) >= lines.size())
                lines.resize(static_cast<size_t>(row.gjbxh) + 1);
            lines[static_cast<size_t>(row.gjbxh)].push_back(pricedLineOf(row));
        },
        QStringLiteral("read the lines of the estimate tables"));
}

Status EstTableStore::writePrices(qint64 rowId, const Prices& prices)
{
    estrows::LineRow values;
    // Only the prices are filled in; the column argument below keeps the other, default fields of
    // `values` from being written.
    values.prices = {prices[0], prices[1], prices[2]};
    return rows_.updateLineAt(rowId, values, LineCol::prices, QStringLiteral("write the prices of a line"));
}

Status EstTableStore::writeAmounts(int gjbxh, const std::array<double, 12>& amounts, int wh)
{
    estrows::TableRow values;
    values.amounts = amounts;
    values.wh = wh;
    return rows_.updateTables(gjbxh, values, TableCol::amounts | TableCol::wh,
                              QStringLiteral("write the totals of estimate table %1").arg(gjbxh));
}
