#include "estimate/tablesave.h"

#include "common/appstate.h"
#include "common/database.h"
#include "common/numtext.h"
#include "common/staleflags.h"
#include "estimate/basepricestore.h"
#include "estimate/entrybuffer.h"
#include "estimate/pricing.h"
#include "estimate/subworks.h"
#include "estimate/unitpricestore.h"

#include <QSqlError>

#include <algorithm>
#include <optional>

namespace editor {

namespace {

const QString kSaveOperation = QStringLiteral("保存估价表");

QVariant noteValue(const QString& note)
{
    return note.isEmpty() ? QVariant() : QVariant(note);
}

// Runs a prepared statement; a failure names the operation.
Status execute(QSqlQuery& query, const QString& operation)
{
    if (!query.exec())
        return Status::failure(operation, query.lastError().text().trimmed());
    return Status::success();
}

Status writeLines(const QSqlDatabase& project, int number, const EditorLines& lines)
{
    Status removed = db::run(project, QStringLiteral("delete from data where gjbxh=?"), {number}, kSaveOperation);
    if (!removed.ok())
        return removed;
    QSqlQuery insert(project);
    if (!insert.prepare(QStringLiteral("insert into data (gjbxh, delx, kh, wh, ljbh, de, jj, scj, bxj, ljsx, ljmc) "
                                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
        return Status::failure(kSaveOperation, insert.lastError().text().trimmed());
    int ljsx = 0;
    for (const EditorLine& line : lines) {
        if (!isWrittenLine(line))
            continue;
        const QVariantList values = {number,
                                     line.kind,
                                     line.bracketed ? 1 : 0,
                                     line.offshore ? 1 : 0,
                                     line.code,
                                     num::roundFmt(line.consumption, 3),
                                     line.prices[0],
                                     line.prices[1],
                                     line.prices[2],
                                     ++ljsx,
                                     noteValue(line.note)};
        for (int i = 0; i < values.size(); ++i)
            insert.bindValue(i, values[i]);
        Status status = execute(insert, kSaveOperation);
        if (!status.ok())
            return status;
    }
    return Status::success();
}

Status writeHeader(const QSqlDatabase& project, const SavedHeader& header)
{
    QVariantList values = {header.number, header.name, header.unit, header.letter};
    for (double amount : header.amounts)
        values.append(amount);
    values << header.unitQuantity << header.quantity << header.coefficient << header.number;
    Result<QSqlQuery> query = db::exec(
        project,
        QStringLiteral("update dejg set gjbxh=?, demc=?, dedw=?, delx=?, dejj=?, descj=?, debxj=?, jjrgf=?, "
                       "jjclf=?, jjcjf=?, scjrgf=?, scjclf=?, scjcjf=?, bxjrgf=?, bxjclf=?, bxjcjf=?, degclsl=?, "
                       "degcl=?, tzxs=? where rowid=(select rowid from dejg where gjbxh=? order by rowid limit 1)"),
        values, kSaveOperation);
    if (!query.ok())
        return query.status();
    if (query->numRowsAffected() != 1)
        return Status::failure(kSaveOperation, QStringLiteral("the project has no estimate table %1").arg(header.number))
            .withUserText(QStringLiteral("估价表 %1 已不在结果文件中，无法保存。").arg(header.number));
    return Status::success();
}

Status writeUnitPrices(const EditorSources& sources, const EditorLine& line)
{
    const QString operation = QStringLiteral("写入单价文件");
    Result<int> updated =
        unitpricestore::Store(sources.priceLib, operation).update(line.code, line.prices[1], line.prices[2]);
    if (!updated.ok())
        return updated.status();
    if (*updated > 0)
        return Status::success();
    return sources.addUnitPrices(line.code, line.prices[1], line.prices[2]);
}

// A starred line's base price goes back to the library that holds it.
Status writeBasePrice(const EditorSources& sources, const EditorLine& line)
{
    const QString operation = QStringLiteral("写入基价");
    int changed = 0;
    if (!line.code.startsWith(QLatin1Char('B'))) {
        Result<int> updated = basepricestore::Store(sources.basePrice, operation).setPrice(line.code, line.prices[0]);
        if (!updated.ok())
            return updated.status();
        changed = *updated;
    } else if (line.code.startsWith(QLatin1String("BC"))) {
        Result<QSqlQuery> updated = db::exec(sources.suppLib, QStringLiteral("update bccltab set cljj=? where clbh=?"),
                                             {line.prices[0], line.code}, operation);
        if (!updated.ok())
            return updated.status();
        changed = updated->numRowsAffected();
    } else {
        return Status::success();
    }
    if (changed == 0)
        return Status::failure(operation, QStringLiteral("no library row for %1").arg(line.code))
            .withUserText(QStringLiteral("工料机“%1”已不在库中，无法保存其基价。").arg(line.code));
    return Status::success();
}

// Nothing is written that the file cannot hold to the cent: a line's
// consumption and prices, and the table's amounts for its quantity.
Status checkSavedNumbers(const SavedHeader& header, const EditorLines& lines)
{
    for (const EditorLine& line : lines) {
        if (!isWrittenLine(line))
            continue;
        const bool fits = num::fitsCents(line.consumption)
            && std::all_of(line.prices.begin(), line.prices.end(), [](double p) { return num::fitsCents(p); });
        if (!fits)
            return Status::failure(kSaveOperation, QStringLiteral("line %1 does not fit").arg(line.code), 6)
                .withUserText(QStringLiteral("工料机“%1”的消耗量或单价超出可以计算的范围（须小于%2），估价表没有保存。")
                                  .arg(line.code.trimmed(), num::numberText(num::kLimit)));
    }
    pricing::TableTotals table;
    table.gjbxh = qint16(header.number);
    table.degcl = header.quantity;
    table.degclsl = header.unitQuantity;
    table.tzxs = header.coefficient;
    table.setAmounts(header.amounts);
    return pricing::CheckQuantityAmounts(table);
}

} // namespace

bool isWrittenLine(const EditorLine& line)
{
    if (line.code.trimmed().isEmpty())
        return false;
    return line.consumption != 0 || line.code.startsWith(QLatin1String("26"));
}

Status SaveEditedTable(const EditorSources& sources, AppState& state, const SavedHeader& header,
                       const EditorLines& lines, bool savePrices)
{
    Status checked = checkSavedNumbers(header, lines);
    if (!checked.ok())
        return checked;
    const QSqlDatabase& project = sources.project;
    db::Transaction transaction(project, kSaveOperation);
    std::optional<db::Transaction> priceFile;
    std::optional<db::Transaction> baseLib;
    std::optional<db::Transaction> suppLib;
    if (savePrices) {
        priceFile.emplace(sources.priceLib, kSaveOperation);
        baseLib.emplace(sources.basePrice, kSaveOperation);
        suppLib.emplace(sources.suppLib, kSaveOperation);
        for (const EditorLine& line : lines) {
            if (!isWrittenLine(line))
                continue;
            Status status = writeUnitPrices(sources, line);
            if (status.ok() && isStarredKind(line.kind))
                status = writeBasePrice(sources, line);
            if (!status.ok())
                return status;
        }
    }
    Status status = staleflags::resetFeeCalculated(project, state);
    if (status.ok())
        status = staleflags::resetAnalysisCurrent(project, state);
    if (status.ok())
        status = writeLines(project, header.number, lines);
    if (status.ok())
        status = writeHeader(project, header);
    if (status.ok())
        status = pricing::RecalcSubWorksTotals(project);
    if (!status.ok())
        return status;
    // The price files first: should the project's commit fail after them,
    // OK writes the same prices again, and the user is told so.
    bool librariesCommitted = false;
    for (std::optional<db::Transaction>* guard : {&priceFile, &baseLib, &suppLib}) {
        if (*guard) {
            Status committed = (*guard)->commit();
            if (!committed.ok())
                return librariesCommitted ? librariesAhead(committed) : committed;
            librariesCommitted = true;
        }
    }
    Status committed = transaction.commit();
    return committed.ok() || !librariesCommitted ? committed : librariesAhead(committed);
}

} // namespace editor
