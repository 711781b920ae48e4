/*
 * Works out shift prices by joining cost rows from stb.mdb with consumable prices from the
 * unit-price file. A code goes through ShiftCostReader::read to become a ShiftCostRow;
 * ShiftPricer::compute then looks up that row's consumables and applies ShiftPriceOf twice, once
 * per price column. Failures travel as Status values, except that ShiftPriceOf answers NaN, which
 * compute turns into a failure. The free functions at the end wrap this for a single code.
 * readWholeTables is optional and speeds up just the reads that follow it.
 */
#include "estimate/shiftprice.h"

#include "common/appsettings.h"
#include "common/openproject.h"
#include "common/database.h"
#include "common/numtext.h"
#include "common/resourcecodes.h"
#include "common/rounding.h"
#include "estimate/unitpricestore.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace pricing {

namespace {

// Columns 1 to 4 of both `elfy` and `cjclbh` belong to consumables, column 0 being skipped, so the
// money per shift sits at 1 + 4 = 5. The size of ShiftCostRow::amounts has to agree with this
// number.
constexpr int kConsumables = 4;

QString operationFor(const QString& code)
{
    return QStringLiteral("shift price of ") + code;
}

// `key` is separate from `code` because `cjclbh` is sought by set number: the message then shows
// the key that was not found, while the operation still names the code.
Status missingRow(const QString& code, const QString& table, const QString& key)
{
    return Status::failure(operationFor(code),
                           QStringLiteral("stb.mdb has no %1 row for %2 (no current record)").arg(table, key),
                           3021);
}

} // namespace

// Built on the first call and shared by reference afterwards. The order counts:
// kShipMachineOnlyInputs takes the first seven entries as a group, so a new entry must not shift
// that boundary.
const std::array<QString, kShiftInputCount>& shiftInputCodes()
{
    static const std::array<QString, kShiftInputCount> inputs = {
        codes::crew,  codes::machineOperators, codes::shipDiesel, codes::diesel,   codes::petrol,  codes::shipWater,
        codes::power, codes::coal,             codes::firewood,   codes::water,    codes::heavyOil,
    };
    return inputs;
}

Result<ShiftPriceSources> OpenShiftPriceSources(const AppSettings& state, const OpenProject& open)
{
    // The folder and file name are joined as they stand, so programDir has to end with its own
    // separator.
    Result<QSqlDatabase> shiftCosts = db::open(QString::fromLatin1(kShiftCostConnection),
                                               state.programDir + QStringLiteral("stb.mdb"),
                                               db::Access::ReadOnly);
    if (!shiftCosts.ok())
        return shiftCosts.status();
    Result<QSqlDatabase> priceLib = db::open(QString::fromLatin1(kPriceLibConnection), open.priceLibPath);
    if (!priceLib.ok())
        return priceLib.status();
    return ShiftPriceSources{*shiftCosts, *priceLib};
}

struct ShiftCostReader::Statements {
    explicit Statements(const QSqlDatabase& db) : database(db), id(db), firstClass(db), consumption(db), set(db) {}
    QSqlDatabase database;
    QSqlQuery id;
    QSqlQuery firstClass;
    QSqlQuery consumption;
    QSqlQuery set;
    // A constructor cannot return a failure, so it is kept here, and both read() and
    // readWholeTables() return it before touching a query.
    Status prepared;
    // After readWholeTables(): each table's first row by key, its values in
    // the order of the columns the statement above selects, the tables in the
    // order of the statements.
    bool whole = false;
    std::array<QHash<QString, QVariantList>, 4> rows;
};

namespace {

// The values of the query's current row, in column order.
QVariantList valuesOf(const QSqlQuery& query, int columns)
{
    QVariantList values;
    values.reserve(columns);
    for (int i = 0; i < columns; ++i)
        values.append(query.value(i));
    return values;
}

} // namespace

// Fills one hash per table. A repeated call keeps the rows already held and adds just the keys it
// has not seen.
Status ShiftCostReader::readWholeTables()
{
    if (!statements_->prepared.ok())
        return statements_->prepared;
    const std::pair<const char*, const char*> tables[] = {
        {"cjclid", "cjbh"}, {"yljj", "de"}, {"elfy", "de"}, {"cjclbh", "clid"}};
    for (size_t t = 0; t < std::size(tables); ++t) {
        QSqlQuery query(statements_->database);
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("select * from %1 order by rowid").arg(QString::fromLatin1(tables[t].first))))
            return Status::failure(QStringLiteral("read the shift costs"), query.lastError().text());
        QHash<QString, QVariantList>& rows = statements_->rows[t];
        const QSqlRecord columns = query.record();
        const int keyColumn = columns.indexOf(QString::fromLatin1(tables[t].second));
        // The set number alone is read of cjclid, as its seek selects it.
        const int kept = t == 0 ? 1 : columns.count();
        const int firstKept = t == 0 ? columns.indexOf(QStringLiteral("cjclid")) : 0;
        while (query.next()) {
            const QString key = query.value(keyColumn).toString();
            // Rows arrive in rowid order and the first one for a key stays; without this check
            // insert() would replace it with a later duplicate.
            if (rows.contains(key))
                continue;
            rows.insert(key, t == 0 ? QVariantList{query.value(firstKept)} : valuesOf(query, kept));
        }
        // next() also ends on a read error (a damaged page): the rows are then incomplete.
        if (query.lastError().isValid())
            return Status::failure(QStringLiteral("read the shift costs"), query.lastError().text())
                .withUserText(QStringLiteral("船机台班费用库（stb.mdb）的表 %1 无法读完，文件可能已损坏。")
                                  .arg(QString::fromLatin1(tables[t].first)));
    }
    // Set after the fourth table, so a failure midway leaves read() on its prepared statements
    // instead of on half-filled hashes.
    statements_->whole = true;
    return Status::success();
}

// Stops at the first statement that cannot be prepared; the later ones stay unprepared, which is
// why `prepared` must be checked before any use.
ShiftCostReader::ShiftCostReader(const QSqlDatabase& shiftCosts)
    : statements_(std::make_unique<Statements>(shiftCosts))
{
    const std::pair<QSqlQuery*, const char*> statements[] = {
        {&statements_->id, "select cjclid from cjclid where cjbh=?"},
        {&statements_->firstClass, "select * from yljj where de=?"},
        {&statements_->consumption, "select * from elfy where de=?"},
        {&statements_->set, "select * from cjclbh where clid=?"},
    };
    for (const auto& [query, sql] : statements) {
        query->setForwardOnly(true);
        if (!query->prepare(QString::fromLatin1(sql))) {
            statements_->prepared = Status::failure(QStringLiteral("read the shift costs"), query->lastError().text());
            return;
        }
    }
}

// Defined here because the unique_ptr needs the complete Statements type to delete it, and the
// header merely declares it.
ShiftCostReader::~ShiftCostReader() = default;

// Follows the code through the tables: `cjclid` gives the set number, `yljj` the first-class cost,
// `elfy` the amounts, and `cjclbh`, sought by that set number, the consumables the amounts belong
// to.
Result<ShiftCostRow> ShiftCostReader::read(const QString& code)
{
    if (!statements_->prepared.ok())
        return statements_->prepared;
    const QString operation = operationFor(code);
    // The values of the first row for `key` (t: the table, in the order of
    // the statements), or none when there is none.
    auto seek = [&](size_t t, QSqlQuery& query, const QVariant& key) -> Result<QVariantList> {
        // The hashes are keyed by text, so the set number is turned into text whatever type its
        // column has. An absent key gives an empty list, the same answer as a seek without a row.
        if (statements_->whole)
            return statements_->rows[t].value(key.toString());
        query.bindValue(0, key);
        if (!query.exec())
            return Status::failure(operation, query.lastError().text());
        // The values are copied out before finish(), which discards the result and leaves the
        // statement ready for the next key.
        QVariantList values = query.next() ? valuesOf(query, query.record().count()) : QVariantList();
        query.finish();
        return values;
    };
    Result<QVariantList> id = seek(0, statements_->id, code);
    if (!id.ok())
        return id.status();
    if (id->isEmpty())
        return missingRow(code, QStringLiteral("cjclid"), code);
    const QVariant setNumber = id->at(0);

    Result<QVariantList> firstClass = seek(1, statements_->firstClass, code);
    if (!firstClass.ok())
        return firstClass.status();
    // The cost is in column 1, so two columns are needed; the empty list of a missing row fails
    // here as well.
    if (firstClass->size() < 2)
        return missingRow(code, QStringLiteral("yljj"), code);
    ShiftCostRow row;
    row.code = code;
    row.firstClass = firstClass->at(1).toDouble();

    Result<QVariantList> consumption = seek(2, statements_->consumption, code);
    if (!consumption.ok())
        return consumption.status();
    // A code without amounts is a valid result: hasConsumption stays false and the consumable set
    // is not looked at, so its absence is no failure here.
    if (consumption->isEmpty())
        return row;
    if (consumption->size() < 1 + kConsumables + 1)
        return Status::failure(operation, QStringLiteral("stb.mdb: elfy lacks its amount columns"));
    row.hasConsumption = true;
    row.perShift = consumption->at(1 + kConsumables).toDouble();

    Result<QVariantList> set = seek(3, statements_->set, setNumber);
    if (!set.ok())
        return set.status();
    if (set->size() < 1 + kConsumables)
        return missingRow(code, QStringLiteral("cjclbh"), setNumber.toString());
    // Stopping at the first gap keeps consumables[i] and amounts[i] paired. With positions A, B,
    // empty, D the row gets A and B with amounts 1 and 2, and D is dropped.
    for (int i = 1; i <= kConsumables; ++i) {
        const QVariant consumable = set->at(i);
        if (consumable.isNull() || consumable.toString().isEmpty())
            break;
        row.consumables.append(consumable.toString());
        row.amounts[static_cast<size_t>(i - 1)] = consumption->at(i).toDouble();
    }
    return row;
}

// NaN when a cost, an amount or a price is not a finite number within the
// range kept to the cent (num::fitsCents): rounding would turn it into 0, and
// such a price cannot be computed. Callers name the code.
double ShiftPriceOf(const ShiftCostRow& row, const ConsumablePrice& price, QStringList* unpriced)
{
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
    // Neither `price` nor `unpriced` is touched on this path.
    if (!row.hasConsumption)
        return num::fitsCents(row.firstClass) ? rounding::cents(row.firstClass) : none;
    double total = 0;
    for (int i = 0; i < row.consumables.size(); ++i) {
        const std::optional<double> p = price(row.consumables[i]);
        if (!p) {
            if (unpriced)
                unpriced->append(row.consumables[i]);
            continue;
        }
        const double amount = row.amounts[static_cast<size_t>(i)];
        // The new total is tested as well as its factors, since two numbers within range can have
        // a product beyond it.
        if (!num::fitsCents(*p) || !num::fitsCents(amount) || !num::fitsCents(total + *p * amount))
            return none;
        // Rounding at each step changes results: two consumables at 1.333 with amount 1 give 1.33,
        // then 2.663, kept as 2.66, where rounding once at the end would give 2.67. With a
        // first-class cost of 10 and 5 per shift the price is 17.66.
        total = rounding::cents(total + *p * amount);
    }
    const double sum = total + row.firstClass + row.perShift;
    // The parts are tested besides the sum because huge values of opposite sign could cancel into
    // a sum that looks ordinary.
    if (!num::fitsCents(row.firstClass) || !num::fitsCents(row.perShift) || !num::fitsCents(sum))
        return none;
    return rounding::cents(sum);
}

// Prepares the statements on both files for this one call; a loop over codes should keep one
// ShiftPricer instead.
Result<ShiftPrices> ComputeShiftPrices(const ShiftPriceSources& sources, const QString& code)
{
    return ShiftPricer(sources).compute(code);
}

ShiftPricer::ShiftPricer(const ShiftPriceSources& sources)
    : reader_(sources.shiftCosts),
      prices_(std::make_unique<unitpricestore::Store>(sources.priceLib))
{
}

ShiftPricer::~ShiftPricer() = default;

Result<ShiftPrices> ShiftPricer::compute(const QString& code)
{
    const QString operation = operationFor(code);
    Result<ShiftCostRow> row = reader_.read(code);
    if (!row.ok())
        return row.status();

    // Both columns of each consumable, read once.
    QHash<QString, std::pair<double, double>> found;
    if (row->hasConsumption) {
        for (const QString& consumable : row->consumables) {
            Result<std::optional<unitpricestore::Row>> price = prices_->row(consumable);
            if (!price.ok()) {
                // The store serves every code: the failure names this one.
                const Status& failed = price.status();
                Status named = Status::failure(operation, failed.message(), failed.code());
                return named.withUserText(failed.userText());
            }
            // A consumable without a row stays out of `found`, which is how ShiftPriceOf later
            // learns that it is unpriced.
            if (*price)
                found.insert(consumable, {(*price)->market(), (*price)->comparison()});
        }
    }
    auto column = [&found](bool market) {
        // `market` is captured by value because the outer parameter is gone when the inner
        // function runs; `found` is captured by reference and outlives both uses below.
        return [&found, market](const QString& consumable) -> std::optional<double> {
            const auto it = found.constFind(consumable);
            if (it == found.constEnd())
                return std::nullopt;
            return market ? it->first : it->second;
        };
    };
    ShiftPrices prices;
    prices.market = ShiftPriceOf(*row, column(true), &prices.unpricedConsumables);
    // No list is passed this time: both columns share `found`, so the same unpriced consumables
    // would be appended twice.
    prices.comparison = ShiftPriceOf(*row, column(false));
    if (std::isnan(prices.market) || std::isnan(prices.comparison))
        return Status::failure(operation, QStringLiteral("a cost, amount or price of %1 is no number within range").arg(code))
            .withUserText(QStringLiteral("船机“%1”的台班费用、消耗量或消耗材料单价不是有效数字（无穷大或超出范围），台班单价算不出。")
                              .arg(code));
    return prices;
}

// Both prices are computed whichever is asked for, so a comparison price out of range also fails a
// request for the market price.
Result<double> VesselShiftPrice(const AppSettings& state, const OpenProject& open, const QString& code, int selector)
{
    Result<ShiftPriceSources> sources = OpenShiftPriceSources(state, open);
    if (!sources.ok())
        return sources.status();
    Result<ShiftPrices> prices = ComputeShiftPrices(*sources, code);
    if (!prices.ok())
        return prices.status();
    return selector == 1 ? prices->market : prices->comparison;
}

Status RecalcVesselShiftPrice(const ShiftPriceSources& sources, const QString& code)
{
    // Computed before the transaction begins, so a code that cannot be priced never opens one.
    Result<ShiftPrices> prices = ComputeShiftPrices(sources, code);
    if (!prices.ok())
        return prices.status();
    const QString operation = QStringLiteral("store the shift price of ") + code;
    db::Transaction transaction(sources.priceLib, operation);
    Status status = unitpricestore::Store(sources.priceLib, operation).put(code, prices->market, prices->comparison);
    if (!status.ok())
        return status;
    return transaction.commit();
}

} // namespace pricing
