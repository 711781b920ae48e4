/*
 * Reads quotas from a library database and joins each one from its head row, its consumption row,
 * its code row and its bracket marks. readSelfQuota queries for a single number, while
 * readAllSelfQuotas loads the two wide tables into maps once and then walks the heads in stored
 * order. Both build the result with headOf, readLines and markBracket. The lines have to be read
 * before the brackets, because a mark refers to a line by its position.
 */
#include "estimate/selfquotareader.h"

#include "common/database.h"
#include "estimate/entrybuffer.h"

#include <QSqlError>
#include <QSqlRecord>

#include <map>

namespace entry {

namespace {

const QString kOperation = QStringLiteral("读自编定额库 zbdek.mdb");
// headOf reads these columns by position, so their order here and the indexes there have to change
// together.
const QString kHeadSql = QStringLiteral("select zbdebh, demc, gcl, gcldw from desm");

Status missingRow(int number, bool consumptions)
{
    return Status::failure(kOperation, QStringLiteral("quota %1 has no %2 row")
                                           .arg(number)
                                           .arg(consumptions ? QStringLiteral("de") : QStringLiteral("xm")))
        .withUserText(QStringLiteral("自编定额库中定额 %1 的%2缺失，该定额不能读出。")
                          .arg(number)
                          .arg(consumptions ? QStringLiteral("消耗量") : QStringLiteral("工料机编号")));
}

SelfQuota headOf(const QSqlRecord& head)
{
    SelfQuota quota;
    quota.number = head.value(0).toInt();
    quota.name = head.value(1);
    quota.unitQuantity = head.value(2).isNull() ? 0 : head.value(2).toDouble();
    quota.unit = head.value(3).toString();
    return quota;
}

// The lines of a quota's `de` and `xm` rows: to the first code that is Null,
// blank or beyond the row, at most kSelfLines.
void readLines(SelfQuota& quota, const QSqlRecord& de, const QSqlRecord& xm)
{
    for (int i = 1; i <= kSelfLines; ++i) {
        const int codeColumn = 2 * i - 1;
        if (codeColumn >= xm.count())
            break;
        const QVariant code = xm.value(codeColumn);
        // The first gap ends the list, so codes after it are not read. This keeps the position in
        // quota.lines equal to the line number minus 1, which markBracket depends on.
        if (code.isNull() || code.toString().trimmed().isEmpty())
            break;
        SelfQuotaLine line;
        line.code = code.toString();
        // A consumption row that is shorter than the code row gives 0 for the lines it does not
        // reach.
        line.consumption = i < de.count() ? de.value(i).toDouble() : 0;
        line.spare = codeColumn + 1 < xm.count() ? xm.value(codeColumn + 1).toString() : QString();
        quota.lines.push_back(line);
    }
}

void markBracket(SelfQuota& quota, int line)
{
    if (line >= 1 && line <= int(quota.lines.size()))
        quota.lines[size_t(line - 1)].bracketed = true;
}

// Finding no row is a success with an empty record, which callers test with isEmpty(); only a
// query that fails gives a failure.
Result<QSqlRecord> firstRow(const QSqlDatabase& library, const QString& sql, int number)
{
    Result<QSqlQuery> query = db::exec(library, sql, {number}, kOperation);
    if (!query.ok())
        return query.status();
    if (!query->next())
        return QSqlRecord();
    return query->record();
}

// Every row of `table` by its quota number (column 0), the first in stored
// order where a number has several.
Result<std::map<int, QSqlRecord>> rowsByNumber(const QSqlDatabase& library, const QString& table)
{
    Result<QSqlQuery> query = db::exec(library, QStringLiteral("select * from %1 order by rowid").arg(table), {}, kOperation);
    if (!query.ok())
        return query.status();
    std::map<int, QSqlRecord> rows;
    // emplace does not replace an existing key, so the row stored first wins, as it does with the
    // "limit 1" of the single read.
    while (query->next())
        rows.emplace(query->value(0).toInt(), query->record());
    // next() also returns false when fetching fails, and without this check a partly read table
    // would pass for a complete one.
    if (query->lastError().isValid())
        return Status::failure(kOperation, query->lastError().text());
    return rows;
}

} // namespace

Result<QSqlRecord> readSelfQuotaHead(const QSqlDatabase& library, int number)
{
    return firstRow(library, kHeadSql + QStringLiteral(" where zbdebh=? order by rowid limit 1"), number);
}

Result<std::optional<SelfQuota>> readSelfQuota(const QSqlDatabase& library, int number)
{
    Result<QSqlRecord> head = readSelfQuotaHead(library, number);
    if (!head.ok())
        return head.status();
    // An unknown number is no error and gives an empty optional, whereas a head without its de or
    // xm row fails below.
    if (head->isEmpty())
        return std::optional<SelfQuota>();
    Result<QSqlRecord> de = firstRow(library, QStringLiteral("select * from de where de=? order by rowid limit 1"), number);
    if (!de.ok())
        return de.status();
    Result<QSqlRecord> xm = firstRow(library, QStringLiteral("select * from xm where de=? order by rowid limit 1"), number);
    if (!xm.ok())
        return xm.status();
    // When both rows are missing, the message names the de row.
    if (de->isEmpty() || xm->isEmpty())
        return missingRow(number, de->isEmpty());

    SelfQuota quota = headOf(*head);
    readLines(quota, *de, *xm);
    Result<QSqlQuery> brackets =
        db::exec(library, QStringLiteral("select khxh from khk where debh=? order by rowid"), {number}, kOperation);
    if (!brackets.ok())
        return brackets.status();
    while (brackets->next())
        markBracket(quota, brackets->value(0).toInt());
    return std::optional<SelfQuota>(std::move(quota));
}

Result<std::vector<SelfQuota>> readAllSelfQuotas(const QSqlDatabase& library)
{
    Result<std::map<int, QSqlRecord>> de = rowsByNumber(library, QStringLiteral("de"));
    if (!de.ok())
        return de.status();
    Result<std::map<int, QSqlRecord>> xm = rowsByNumber(library, QStringLiteral("xm"));
    if (!xm.ok())
        return xm.status();
    Result<QSqlQuery> heads = db::exec(library, kHeadSql + QStringLiteral(" order by rowid"), {}, kOperation);
    if (!heads.ok())
        return heads.status();
    std::vector<SelfQuota> quotas;
    std::map<int, size_t> position;
    while (heads->next()) {
        SelfQuota quota = headOf(heads->record());
        const auto deRow = de->find(quota.number);
        const auto xmRow = xm->find(quota.number);
        // One incomplete quota fails the whole read; the quotas collected so far are not returned.
        if (deRow == de->end() || xmRow == xm->end())
            return missingRow(quota.number, deRow == de->end());
        readLines(quota, deRow->second, xmRow->second);
        // Entered before push_back, while size() is still the index the quota will get. If a
        // number occurs in several heads, the first position is kept and receives the marks.
        position.emplace(quota.number, quotas.size());
        quotas.push_back(std::move(quota));
    }
    // One query serves all the quotas; marks whose number has no head are skipped by the lookup.
    Result<QSqlQuery> brackets = db::exec(library, QStringLiteral("select debh, khxh from khk order by rowid"), {}, kOperation);
    if (!brackets.ok())
        return brackets.status();
    while (brackets->next()) {
        const auto at = position.find(brackets->value(0).toInt());
        if (at != position.end())
            markBracket(quotas[at->second], brackets->value(1).toInt());
    }
    return quotas;
}

} // namespace entry
