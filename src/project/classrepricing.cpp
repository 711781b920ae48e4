/*
 * Gives a whole project new base prices from a price library. repriceProject() opens the library,
 * starts one transaction, lets repriceBaseLines() rewrite jj on the labour, ship and machine
 * lines, and then has pricing::RepriceProject() recalculate what depends on them. Commit comes
 * last, and an error before it returns without committing.
 */
#include "project/classrepricing.h"

#include "common/database.h"
#include "common/numtext.h"
#include "estimate/repricing.h"

#include <QHash>
#include <QSqlError>
#include <QUuid>

#include <optional>

namespace classrepricing {

namespace {

const QString kOperation = QStringLiteral("re-price the project for its works class");

const QString kSelectPricedLines = QStringLiteral(
    "select rowid, ljbh, wh, jj from data "
    "where ljbh='50-  1- 1' or substr(ljbh, 1, 2) in ('60', '70', 'BJ') order by rowid");
const QString kSelectBasePrice = QStringLiteral("select cljj from nhcl where clbh=? limit 1");
const QString kUpdateBasePrice = QStringLiteral("update data set jj=? where rowid=?");

const QString kLabour = QStringLiteral("50-  1- 1");
const QString kOtherMachines = QStringLiteral("70- 11");

Status queryFailure(const QString& what, const QSqlQuery& query)
{
    const QString text = query.lastError().text().trimmed();
    return Status::failure(kOperation, what + QStringLiteral(": ")
                                           + (text.isEmpty() ? QStringLiteral("unknown database error") : text));
}

// The base-price library, read-only, for the length of the pass.
class Library {
public:
    // A constructor can't return a Status, so a failed open or prepare is kept in status_, which
    // must be checked before the first lookup. The random part of the name keeps this connection
    // apart from others in the process.
    explicit Library(const QString& path)
        : name_(QStringLiteral("classrepricing-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        Result<QSqlDatabase> opened = db::open(name_, path, db::Access::ReadOnly);
        if (!opened.ok()) {
            status_ = opened.status();
            return;
        }
        lookup_ = QSqlQuery(*opened);
        lookup_.setForwardOnly(true);
        if (!lookup_.prepare(kSelectBasePrice))
            status_ = queryFailure(QStringLiteral("read nhcl of ") + path, lookup_);
    }
    ~Library()
    {
        // The query must let go of the connection before it is closed, as Qt warns when a
        // connection is removed while still in use.
        lookup_ = QSqlQuery();
        db::close(name_);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    const Status& status() const { return status_; }

    // cljj of the code, or nothing when the library does not hold it (or holds
    // no price for it). Codes repeat from table to table: each is read once.
    Result<std::optional<double>> basePrice(const QString& code)
    {
        // A code without a price is cached too, as an empty optional, so it is not looked up
        // again; a failed lookup is not cached.
        const auto found = cache_.constFind(code);
        if (found != cache_.constEnd())
            return found.value();
        lookup_.bindValue(0, code);
        if (!lookup_.exec())
            return queryFailure(QStringLiteral("look up ") + code, lookup_);
        std::optional<double> price;
        if (lookup_.next() && !lookup_.value(0).isNull())
            price = lookup_.value(0).toDouble();
        lookup_.finish();
        cache_.insert(code, price);
        return price;
    }

private:
    QString name_;
    QSqlQuery lookup_;
    Status status_;
    QHash<QString, std::optional<double>> cache_;
};

struct BaseLine {
    qint64 rowId = 0;
    QString code;
    bool offshore = false;
    double jj = 0;
};

Status repriceBaseLines(const QSqlDatabase& project, Library& library, Progress& progress)
{
    // All lines are read into memory and the block below ends the select before the first update,
    // so no row changes under an open cursor on the same table.
    std::vector<BaseLine> lines;
    {
        QSqlQuery select(project);
        select.setForwardOnly(true);
        if (!select.exec(kSelectPricedLines))
            return queryFailure(QStringLiteral("read the labour, ship and machine lines"), select);
        while (select.next())
            lines.push_back({select.value(0).toLongLong(), select.value(1).toString(),
                             select.value(2).toInt() == 1, select.value(3).toDouble()});
        // next() returns false at the end and on an error alike; without this test a broken read
        // would re-price only part of the lines.
        if (select.lastError().isValid())
            return queryFailure(QStringLiteral("read the labour, ship and machine lines"), select);
    }
    if (lines.empty())
        return Status::success();

    QSqlQuery update(project);
    if (!update.prepare(kUpdateBasePrice))
        return queryFailure(QStringLiteral("prepare"), update);
    const int n = int(lines.size());
    for (int i = 0; i < n; ++i) {
        const BaseLine& line = lines[static_cast<size_t>(i)];
        Result<std::optional<double>> cljj = library.basePrice(line.code);
        if (!cljj.ok())
            return cljj.status();
        if (cljj->has_value()) {
            const double jj = newBasePrice(line.code, line.offshore, line.jj, **cljj);
            // Unchanged lines are not written. A Null jj was read as 0, so it stays Null when the
            // new price is 0 as well.
            if (jj != line.jj) {
                update.bindValue(0, jj);
                update.bindValue(1, line.rowId);
                if (!update.exec())
                    return queryFailure(QStringLiteral("write the base price of ") + line.code, update);
            }
        }
        progress.setValue(i + 1, n);
    }
    return Status::success();
}

} // namespace

double newBasePrice(const QString& code, bool offshoreLine, double storedJj, double cljj)
{
    if (!offshoreLine)
        return cljj;
    if (code == kLabour)
        return num::roundFmt(cljj * 1.1, 2);
    if (code.left(6) == kOtherMachines)
        return storedJj;
    return num::roundFmt(cljj * 1.25, 2);
}

Status repriceProject(const QSqlDatabase& project, const QString& basePriceLibPath,
                      pricing::PricingState& working, Progress& progress, std::vector<int>* repriced)
{
    Library library(basePriceLibPath);
    if (!library.status().ok())
        return library.status();

    db::Transaction transaction(project, kOperation);
    if (!transaction.active())
        return transaction.commit();

    // Base prices first, then the tables (whose mixes sum the new component
    // prices) and the bill items (from the new table amounts).
    Status status = repriceBaseLines(project, library, progress);
    if (!status.ok())
        return status;

    Result<std::vector<int>> tables =
        pricing::RepriceProject(project, working, progress, pricing::MixPrices::AllPrices);
    if (!tables.ok())
        return tables.status();
    status = transaction.commit();
    // The list is handed out only after a successful commit, so on failure *repriced stays
    // untouched; the caller may pass null.
    if (status.ok() && repriced)
        *repriced = std::move(*tables);
    return status;
}

} // namespace classrepricing
