/*
 * Lists one estimate table's lines for ticking and turns the ticks into raised or lowered prices.
 * readLineChoice numbers the lines in the order haul::readLines returns them, and applyLineChoice
 * reads the lines again and pairs them with the ticks by position alone, so the ticks must keep
 * that order. Lines whose state does not change are left as stored. The table's own mark is
 * written last, from what the pass over the lines found, inside the step handed to
 * haul::rewriteTable.
 */
#include "adjust/offshorelines.h"

#include "adjust/offshore.h"
#include "common/database.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "estimate/editorsources.h"
#include "project/estimaterows.h"

#include <QSqlQuery>

namespace offshore {

namespace {

const QString kChoiceOperation = QStringLiteral("外海选择");

QString nameText(const editor::ResourceInfo& info)
{
    if (!info.found)
        return QStringLiteral("N/A");
    const QString detail = info.detail.isNull() ? QString() : info.detail.toString();
    return detail.trimmed().isEmpty() ? info.name : info.name + QStringLiteral("  ") + detail;
}

} // namespace

Result<LineChoice> readLineChoice(const editor::EditorSources& sources, int gjbxh)
{
    Result<std::optional<estrows::TableRow>> table = estrows::Store(sources.project)
                                                         .table(gjbxh, estrows::TableCol::demc | estrows::TableCol::dedw,
                                                                kChoiceOperation);
    if (!table.ok())
        return table.status();
    if (!*table)
        return Status::failure(kChoiceOperation, QStringLiteral("no estimate table %1").arg(gjbxh))
            .withUserText(QStringLiteral("工程中没有第%1号估价表，请重新打开工程。").arg(gjbxh));
    LineChoice choice;
    choice.name = (*table)->demc.trimmed();
    choice.unit = (*table)->dedw.trimmed();

    Result<std::vector<haul::StoredLine>> lines = haul::readLines(sources.project, gjbxh);
    if (!lines.ok())
        return lines.status();
    QStringList codes;
    for (const haul::StoredLine& line : *lines)
        codes.append(line.code);
    // All codes are looked up in one call, and the loop below finds each line's name by its code,
    // so lines that share a code share one result.
    Result<std::map<QString, editor::ResourceInfo>> named = sources.resources(codes);
    if (!named.ok())
        return named.status();
    int n = 0;
    for (const haul::StoredLine& line : *lines) {
        const auto found = named->find(line.code);
        const QString name = nameText(found == named->end() ? editor::ResourceInfo() : found->second);
        choice.lines.push_back({line.code, QString::number(++n) + QLatin1Char('.') + name, line.wh == 1});
    }
    return choice;
}

bool choosable(const QString& code)
{
    const QString prefix = code.left(2);
    if (prefix == QLatin1String("50") || prefix == QLatin1String("BJ"))
        return true;
    // The digit test comes first because letters sort after digits, so a prefix of letters would
    // pass the text comparison with "60". With two digits the text order equals the number order:
    // "70" passes, "27" does not.
    return prefix.size() == 2 && prefix.at(0).isDigit() && prefix.at(1).isDigit() && prefix >= QLatin1String("60");
}

Status applyLineChoice(haul::TableJob& job, int gjbxh, const std::vector<bool>& chosen)
{
    const QSqlDatabase& project = job.sources.project;
    return haul::rewriteTable(job, gjbxh, kChoiceOperation, [&]() -> Status {
        Result<std::vector<haul::StoredLine>> lines = haul::readLines(project, gjbxh);
        if (!lines.ok())
            return lines.status();
        // The equal count also keeps the index valid in both vectors in the loop below.
        if (lines->size() != chosen.size())
            return Status::failure(kChoiceOperation, QStringLiteral("table %1 has %2 lines, the choice %3")
                                                         .arg(gjbxh)
                                                         .arg(lines->size())
                                                         .arg(chosen.size()))
                .withUserText(QStringLiteral("估价表的工料机已有变化，没有转换。请重新选择估价表内项目。"));
        using estrows::LineCol;
        estrows::Store rows(project);
        bool anyChosen = false;
        for (size_t i = 0; i < chosen.size(); ++i) {
            const haul::StoredLine& line = (*lines)[i];
            const bool offshore = line.wh == 1;
            // A ticked line that is already offshore stays so whatever its code; a ticked
            // sheltered line needs a choosable one. A material "26-..." that is ticked but
            // sheltered therefore gives false and is skipped below.
            const bool wanted = chosen[i] && (offshore || choosable(line.code));
            // Counted before the skip, so that a line which simply stays offshore still keeps the
            // table marked.
            anyChosen = anyChosen || wanted;
            if (wanted == offshore)
                continue;
            const double factor = factorOf(line.code);
            std::array<double, 3> prices = line.prices;
            // Raising and then lowering gives back a price stored in whole cents, because dividing
            // by a factor above 1 shrinks the rounding error: 3.33 x 1.25 = 4.1625 is stored as
            // 4.16, and 4.16 / 1.25 = 3.328 returns to 3.33.
            for (double& price : prices)
                price = rounding::cents(wanted ? price * factor : price / factor);
            // Going offshore the line takes its factor text; the way back
            // clears it with the factor.
            estrows::LineRow values;
            values.prices = {prices[0], prices[1], prices[2]};
            values.wh = wanted ? 1 : 0;
            if (wanted)
                values.ljmc = factorText(factor);
            Status written =
                rows.updateLineAt(line.rowId, values, LineCol::prices | LineCol::wh | LineCol::ljmc, kChoiceOperation);
            if (!written.ok())
                return written;
        }
        estrows::TableRow table;
        table.wh = anyChosen ? 1 : 0;
        return rows.updateTables(gjbxh, table, estrows::TableCol::wh, kChoiceOperation);
    });
}

} // namespace offshore
