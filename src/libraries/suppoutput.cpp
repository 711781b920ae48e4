/*
 * Fills the table `bcljprint` from the library, either with a whole kind or with chosen codes.
 * Both fills take their column lists from one mapping, empty the table and copy rows through
 * `supp::Store`, all inside one transaction that is committed last. The chosen fill can then
 * overwrite the copied prices with those of a unit-price file, which it opens read-only before the
 * transaction starts.
 */
#include "libraries/suppoutput.h"

#include "common/database.h"
#include "estimate/suppstore.h"
#include "estimate/unitpricestore.h"

#include <QSqlQuery>

#include <optional>

namespace supplib {

namespace {

const QString kOperation = QStringLiteral("fill bcljprint");

// The columns of bcljprint a kind fills, and the library's columns they come
// from, in the same order.
struct Columns {
    // Matched by position, so a column added to or moved in one list needs the same change in the
    // other.
    const char* target;
    const char* source;
    supp::Table table;
};

Columns columnsOf(SuppKind kind)
{
    if (kind == SuppKind::Ships)
        return {"clbh, clmc, clgg, cldw, cljj", "cjbh, cjmc, cjgg, cjdw, cjjj", supp::Table::Vessels};
    return {"clbh, clmc, clgg, cldw, cljj, clscj, zc", "clbh, clmc, clgg, cldw, cljj, clscj, zc", supp::Table::Materials};
}

Status emptyOutput(const QSqlDatabase& library)
{
    return db::run(library, QStringLiteral("delete from bcljprint"), {}, kOperation);
}

// Market and comparison price of `code` in the unit-price file: 0 and 0
// where it has no row.
Result<std::pair<QVariant, QVariant>> regionPrices(const QSqlDatabase& file, const QString& code)
{
    Result<std::optional<unitpricestore::Row>> row =
        unitpricestore::Store(file, QStringLiteral("read the prices of ") + code).row(code);
    if (!row.ok())
        return row.status();
    if (!*row)
        return std::pair<QVariant, QVariant>(0.0, 0.0);
    // A row that exists but lacks a price gives Null, unlike a missing row, which gives 0.
    auto value = [](const std::optional<double>& price) { return price ? QVariant(*price) : QVariant(); };
    return std::pair<QVariant, QVariant>(value((*row)->clscj), value((*row)->clbxj));
}

} // namespace

Status fillOutputAll(const QSqlDatabase& library, SuppKind kind)
{
    const Columns c = columnsOf(kind);
    db::Transaction transaction(library, kOperation);
    Status status = emptyOutput(library);
    if (status.ok())
        status = supp::Store(library, kOperation)
                     .copyRows(c.table, QStringLiteral("bcljprint"), QLatin1String(c.target), QLatin1String(c.source));
    // Returning before the commit abandons the emptying too, so the previous rows remain.
    if (!status.ok())
        return status;
    return transaction.commit();
}

Status fillOutputChosen(const QSqlDatabase& library, SuppKind kind, const QStringList& codes, const QString& priceFile)
{
    std::optional<db::ScopedFile> prices;
    if (!priceFile.isEmpty()) {
        prices.emplace(priceFile, db::Access::ReadOnly);
        if (!prices->ok())
            return Status(prices->status())
                .withUserText(QStringLiteral("本工程的单价文件打不开，补充料机的市场价和比选价无法取得。"));
    }
    const Columns c = columnsOf(kind);
    supp::Store store(library, kOperation);
    db::Transaction transaction(library, kOperation);
    if (Status emptied = emptyOutput(library); !emptied.ok())
        return emptied;
    // An empty list skips the loop and still commits, leaving the table empty.
    for (const QString& code : codes) {
        Result<QVariant> copied =
            store.copyRow(c.table, code, QStringLiteral("bcljprint"), QLatin1String(c.target), QLatin1String(c.source));
        if (!copied.ok())
            return copied.status();
        if (!copied->isValid() || !prices)
            continue; // gone from the library meanwhile, or no project open
        const QVariant row = *copied;
        Result<std::pair<QVariant, QVariant>> pair = regionPrices(prices->database(), code);
        if (!pair.ok())
            return pair.status();
        // Replaces the library's market price copied above, for ships as well as materials: a
        // material at 12.5 in the library but without a row in the file ends up with 0, not 12.5.
        // Matching on the rowid that `copyRow` returned confines the update to the row just
        // copied.
        if (Status priced = db::run(library, QStringLiteral("update bcljprint set clscj=?, clbxj=? where rowid=?"),
                                    {pair->first, pair->second, row}, kOperation);
            !priced.ok())
            return priced;
    }
    return transaction.commit();
}

} // namespace supplib
