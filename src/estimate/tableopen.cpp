/*
 * Turns one estimate table of the result file into the state an editor starts from. The table's
 * record and line rows are read first, the rows become editor lines, the lines are then named in a
 * single lookup over all their codes, and last the adjustment coefficient is settled as text.
 * HeaderFields::of derives the header boxes from that finished state. A read or write that fails
 * ends the opening with its own status.
 */
#include "estimate/tableopen.h"

#include "common/numtext.h"
#include "common/rounding.h"
#include "estimate/pricing.h"

namespace editor {

Result<OpenedTable> openTable(const AppSettings& settings, OpenProject& open, const QSqlDatabase& project, int number)
{
    const QString operation = QStringLiteral("读估价表 %1").arg(number);
    if (number < 1 || number > esttables::kMaxTables)
        return Status::failure(operation, QStringLiteral("no estimate table %1").arg(number));
    Result<EditorSources> sources = EditorSources::open(settings, open, project);
    if (!sources.ok())
        return sources.status();
    Result<esttables::LoadedTable> table = esttables::readTable(project, number);
    if (!table.ok())
        return table.status();
    using estrows::LineCol;
    estrows::Store store(project);
    Result<std::vector<estrows::LineRow>> rows = store.linesOf(
        number, LineCol::ljbh | LineCol::de | LineCol::prices | LineCol::kh | LineCol::delx | LineCol::wh | LineCol::ljmc,
        operation);
    if (!rows.ok())
        return rows.status();

    // The rows are moved in here, so the loop below must read opened.rows; the local `rows` is
    // spent.
    OpenedTable opened{*sources, *table, QString(), {}, std::move(*rows)};
    for (const estrows::LineRow& row : opened.rows) {
        EditorLine line;
        line.code = row.ljbh;
        line.consumption = row.de;
        // The consumption as read stays beside the editable one. writeLines compares the two and
        // writes an untouched value back without rounding it.
        line.storedConsumption = row.de;
        // A percentage line's prices are amounts, kept to the cent.
        const bool amounts = isAmountPriced(line.code);
        // A stored price of 12.3456 opens as 12.35 on a percentage line and as 12.346 on other
        // lines.
        for (int k = 0; k < 3; ++k)
            line.prices[size_t(k)] = amounts ? rounding::cents(row.prices[k]) : rounding::mills(row.prices[k]);
        line.bracketed = row.kh != 0;
        line.kind = row.delx;
        line.offshore = row.wh == 1;
        line.note = row.ljmc.toString();
        opened.lines.push_back(std::move(line));
    }
    // The lines are named from their libraries in one reading per library.
    QStringList codes;
    for (const EditorLine& l : opened.lines)
        codes.append(l.code);
    Result<std::map<QString, ResourceInfo>> named = opened.sources.resources(codes);
    if (!named.ok())
        return named.status();
    for (EditorLine& l : opened.lines) {
        // A code that the lookup did not return gets an empty ResourceInfo, so its line still
        // opens and can be seen.
        const auto found = named->find(l.code);
        l.info = found == named->end() ? ResourceInfo() : found->second;
    }

    pricing::TableTotals& totals = opened.table.totals;
    if (totals.tzxs < 0.00001) {
        // A stored 0 means "no adjustment"; the row says so from now on.
        estrows::TableRow one;
        one.tzxs = 1;
        // The file is corrected before the copy in memory; if the update fails, the table does not
        // open.
        Status fixed = store.updateTables(number, one, estrows::TableCol::tzxs, operation);
        if (!fixed.ok())
            return fixed;
        totals.tzxs = 1;
        opened.coefficientText = QStringLiteral("1.000");
    } else {
        opened.coefficientText = num::format(totals.tzxs, 3);
    }
    return opened;
}

HeaderFields HeaderFields::of(const OpenedTable& opened)
{
    const pricing::TableTotals& totals = opened.table.totals;
    HeaderFields head;
    head.nameText = totals.demc;
    head.unitText = totals.dedw;
    // This is the quantity as stored, which savedHeader writes back as long as the text of its box
    // is unchanged.
    head.quantity = opened.table.storedQuantity;
    head.quantityText = num::numberText(head.quantity);
    head.unitQuantity = totals.degclsl;
    head.unitQuantityText = QString::number(head.unitQuantity);
    head.coefficientText = opened.coefficientText;
    head.kindLetter = totals.delx.trimmed();
    return head;
}

void updateUnitPriceText(QString& text, const pricing::PricingState& state, int tableIndex, int priceBasis,
                         const QString& unitQuantity, const QString& coefficient)
{
    // tableIndex counts from 0, while table numbers count from 1, and it must lie inside
    // state.tables.
    if (const auto shown = unitPriceText(state.tables[size_t(tableIndex)], priceBasis, unitQuantity, coefficient))
        text = *shown;
}

} // namespace editor
