/*
 * Fetches the data of one quota from an open quota book: its consumption row, its first lines, or
 * its transfer haul rule. An unusable answer becomes a failed Status with a technical message for
 * the operation and a separate text for the user. Callers with a quota number go straight to the
 * readers; a number that arrives as rule text is parsed first and then takes the same path.
 * Nothing is cached, so each call queries the book it is given.
 */
#include "adjust/bookrows.h"

#include "common/database.h"
#include "common/numtext.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace adjust {

namespace {

const QString kReadBook = QStringLiteral("读定额库");

Status missingQuota(const QString& table, int quota)
{
    return Status::failure(kReadBook, QStringLiteral("%1 表中没有定额 %2").arg(table).arg(quota))
        .withUserText(QStringLiteral("定额库中没有定额 %1，不能按它调整。").arg(quota));
}

// A quota number named by a rule column: digits only, else nothing.
std::optional<int> quotaNumber(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // Zero and negative numbers parse but are refused too: " 512 " gives 512, while "12a", "0" and
    // "-3" give nothing.
    if (!ok || n <= 0)
        return std::nullopt;
    return n;
}

} // namespace

Result<std::optional<std::vector<double>>> consumptionRow(const QSqlDatabase& book, int quota)
{
    // If several rows share the number, the one with the lowest rowid is used, so repeated reads
    // agree.
    Result<QSqlQuery> rows = db::exec(book, QStringLiteral("select * from de where de=? order by rowid limit 1"),
                                      {quota}, kReadBook);
    if (!rows.ok())
        return rows.status();
    // A missing quota is a success holding an empty optional, which keeps it apart from a failed
    // query.
    if (!rows->next())
        return std::optional<std::vector<double>>();
    const QSqlRecord record = rows->record();
    // Indexed by the table's column position, the `de` column included; a null or non-numeric cell
    // becomes 0.
    std::vector<double> values(static_cast<size_t>(record.count()));
    for (int i = 0; i < record.count(); ++i)
        values[static_cast<size_t>(i)] = record.value(i).toDouble();
    return std::optional<std::vector<double>>(std::move(values));
}

Result<std::vector<double>> requireConsumptionRow(const QSqlDatabase& book, int quota)
{
    Result<std::optional<std::vector<double>>> row = consumptionRow(book, quota);
    if (!row.ok())
        return row.status();
    if (!row->has_value())
        return missingQuota(QStringLiteral("de"), quota);
    return std::move(**row);
}

Result<std::vector<entry::QuotaLine>> quotaLines(const QSqlDatabase& book, int quota, int count)
{
    Result<std::vector<entry::QuotaLine>> lines =
        entry::QuotaBook(entry::QuotaSource::Standard, book).lines(quota, count);
    if (!lines.ok()) {
        Status failure = lines.status();
        return failure.withUserText(QStringLiteral("定额库中没有定额 %1，不能按它调整。").arg(quota));
    }
    // Enough lines is not sufficient: one blank code among those returned also makes the quota
    // incomplete.
    const bool complete = static_cast<int>(lines->size()) >= count
        && std::none_of(lines->begin(), lines->end(),
                        [](const entry::QuotaLine& line) { return line.code.trimmed().isEmpty(); });
    if (!complete)
        return Status::failure(kReadBook, QStringLiteral("定额 %1 没有第 %2 行").arg(quota).arg(count))
            .withUserText(QStringLiteral("定额 %1 少于 %2 行，不能按它调整。").arg(quota).arg(count));
    return lines;
}

Result<std::vector<entry::QuotaLine>> quotaLines(const QSqlDatabase& book, const QString& quotaText, int count)
{
    const std::optional<int> quota = quotaNumber(quotaText);
    if (!quota)
        return Status::failure(kReadBook, QStringLiteral("规则表中的定额号 \"%1\" 无效").arg(quotaText))
            .withUserText(QStringLiteral("钢筋规则表中的定额号“%1”不是定额库中的定额。").arg(quotaText.trimmed()));
    return quotaLines(book, *quota, count);
}

Result<TransferHaul> requireTransferHaul(const QSqlDatabase& book, int quota)
{
    Result<QSqlQuery> rows = db::exec(book, QStringLiteral("select * from dy where de=? order by rowid limit 1"),
                                      {quota}, kReadBook);
    if (!rows.ok())
        return rows.status();
    if (!rows->next())
        return Status::failure(kReadBook, QStringLiteral("dy 表中没有定额 %1").arg(quota))
            .withUserText(QStringLiteral("定额库的倒运规则中没有定额 %1，不能计算倒运。").arg(quota));
    const QSqlRecord record = rows->record();
    TransferHaul haul;
    // Code and amount alternate from column 1: k = 0 reads columns 1 and 2, k = 3 reads 7 and 8,
    // which leaves 9 for `perKm`. The positions rest on the column order of `dy`, since the query
    // selects *.
    for (int k = 0; k < 4; ++k) {
        haul.codes[static_cast<size_t>(k)] = record.value(2 * k + 1).toString();
        haul.amounts[static_cast<size_t>(k)] = record.value(2 * k + 2).toDouble();
    }
    haul.perKm = record.value(9).toDouble();
    return haul;
}

} // namespace adjust
