#include "estimate/shiftprice.h"

#include "common/appstate.h"
#include "common/database.h"
#include "common/numtext.h"

#include <QSqlQuery>
#include <QSqlError>
#include <QSqlRecord>

namespace pricing {

namespace {

constexpr int kConsumables = 4;

double round2(double x)
{
    return num::roundFmt(x, 2);
}

QString operationFor(const QString& code)
{
    return QStringLiteral("shift price of ") + code;
}

// The first row of `sql` bound to `key`, or an empty record when there is none.
Result<QSqlRecord> seek(const QSqlDatabase& database, const QString& sql, const QVariant& key,
                        const QString& operation)
{
    Result<QSqlQuery> query = db::exec(database, sql, {key}, operation);
    if (!query.ok())
        return query.status();
    if (!query->next())
        return QSqlRecord();
    return query->record();
}

Status missingRow(const QString& code, const QString& table, const QString& key)
{
    return Status::failure(operationFor(code),
                           QStringLiteral("stb.mdb has no %1 row for %2 (no current record)").arg(table, key),
                           3021);
}

} // namespace

const std::array<QString, kShiftInputCount>& shiftInputCodes()
{
    static const std::array<QString, kShiftInputCount> codes = {
        QStringLiteral("50-  1- 2"), QStringLiteral("50-  1- 3"), QStringLiteral("13-167- 8"),
        QStringLiteral("13-167- 7"), QStringLiteral("13-  8- 1"), QStringLiteral("24- 41- 4"),
        QStringLiteral("24- 53- 1"), QStringLiteral("24- 79- 1"), QStringLiteral(" 3- 75- 1"),
        QStringLiteral("24- 41- 1"), QStringLiteral("13- 12- 1"),
    };
    return codes;
}

Result<ShiftPriceSources> OpenShiftPriceSources(const AppState& state)
{
    Result<QSqlDatabase> shiftCosts = db::open(QString::fromLatin1(kShiftCostConnection),
                                               state.programDir + QStringLiteral("stb.mdb"),
                                               db::Access::ReadOnly);
    if (!shiftCosts.ok())
        return shiftCosts.status();
    Result<QSqlDatabase> priceLib = db::open(QString::fromLatin1(kPriceLibConnection), state.priceLibPath);
    if (!priceLib.ok())
        return priceLib.status();
    return ShiftPriceSources{*shiftCosts, *priceLib};
}

Result<ShiftPrices> ComputeShiftPrices(const ShiftPriceSources& sources, const QString& code)
{
    const QString operation = operationFor(code);
    Result<QSqlRecord> id = seek(sources.shiftCosts, QStringLiteral("select cjclid from cjclid where cjbh=?"),
                                 code, operation);
    if (!id.ok())
        return id.status();
    if (id->isEmpty())
        return missingRow(code, QStringLiteral("cjclid"), code);
    const QVariant setNumber = id->value(0);

    Result<QSqlRecord> firstClass = seek(sources.shiftCosts, QStringLiteral("select * from yljj where de=?"),
                                         code, operation);
    if (!firstClass.ok())
        return firstClass.status();
    if (firstClass->isEmpty() || firstClass->count() < 2)
        return missingRow(code, QStringLiteral("yljj"), code);
    const double jj = firstClass->value(1).toDouble();

    Result<QSqlRecord> consumption = seek(sources.shiftCosts, QStringLiteral("select * from elfy where de=?"),
                                          code, operation);
    if (!consumption.ok())
        return consumption.status();
    ShiftPrices prices;
    if (consumption->isEmpty()) {
        prices.market = round2(jj);
        prices.comparison = prices.market;
        return prices;
    }
    if (consumption->count() < 1 + kConsumables + 1)
        return Status::failure(operation, QStringLiteral("stb.mdb: elfy lacks its amount columns"));

    Result<QSqlRecord> set = seek(sources.shiftCosts, QStringLiteral("select * from cjclbh where clid=?"),
                                  setNumber, operation);
    if (!set.ok())
        return set.status();
    if (set->isEmpty() || set->count() < 1 + kConsumables)
        return missingRow(code, QStringLiteral("cjclbh"), setNumber.toString());

    QSqlQuery price(sources.priceLib);
    price.setForwardOnly(true);
    if (!price.prepare(QStringLiteral("select clscj, clbxj from cljg where clbh=?")))
        return Status::failure(operation, price.lastError().text());
    double market = 0;
    double comparison = 0;
    for (int i = 1; i <= kConsumables; ++i) {
        const QVariant consumable = set->value(i);
        if (consumable.isNull() || consumable.toString().isEmpty())
            break;
        price.bindValue(0, consumable);
        if (!price.exec())
            return Status::failure(operation, price.lastError().text());
        if (!price.next()) {
            prices.unpricedConsumables.append(consumable.toString());
            continue;
        }
        const double amount = consumption->value(i).toDouble();
        market = round2(market + price.value(0).toDouble() * amount);
        comparison = round2(comparison + price.value(1).toDouble() * amount);
        price.finish();
    }
    const double perShift = consumption->value(1 + kConsumables).toDouble();
    prices.market = round2(market + jj + perShift);
    prices.comparison = round2(comparison + jj + perShift);
    return prices;
}

Result<double> VesselShiftPrice(const AppState& state, const QString& code, int selector)
{
    Result<ShiftPriceSources> sources = OpenShiftPriceSources(state);
    if (!sources.ok())
        return sources.status();
    Result<ShiftPrices> prices = ComputeShiftPrices(*sources, code);
    if (!prices.ok())
        return prices.status();
    return selector == 1 ? prices->market : prices->comparison;
}

Status RecalcVesselShiftPrice(const ShiftPriceSources& sources, const QString& code)
{
    Result<ShiftPrices> prices = ComputeShiftPrices(sources, code);
    if (!prices.ok())
        return prices.status();
    const QString operation = QStringLiteral("store the shift price of ") + code;
    db::Transaction transaction(sources.priceLib, operation);
    Result<QVariant> row = db::scalar(sources.priceLib,
                                      QStringLiteral("select rowid from cljg where clbh=? order by rowid limit 1"),
                                      {code}, operation);
    if (!row.ok())
        return row.status();
    Status status = row->isValid()
        ? db::run(sources.priceLib, QStringLiteral("update cljg set clscj=?, clbxj=? where rowid=?"),
                  {prices->market, prices->comparison, *row}, operation)
        : db::run(sources.priceLib, QStringLiteral("insert into cljg (clbh, clscj, clbxj) values (?, ?, ?)"),
                  {code, prices->market, prices->comparison}, operation);
    if (!status.ok())
        return status;
    return transaction.commit();
}

} // namespace pricing
