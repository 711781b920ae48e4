/*
 * Turns the user's rule file into rates for the fee run, in two steps. readSupplementaryRule()
 * opens the file, copies the per cent values into a SupplementaryRule and stops at the first gap;
 * applySupplementaryRule() needs no file and writes those values as fractions into the rate table.
 * Both must get the same categories in use, because the band rates of a category skipped in
 * reading stay 0. readSupplementaryTaxes() opens the file anew for the tax rates and reduces each
 * failure to nullopt.
 */
#include "fees/supplementaryrule.h"

#include "common/database.h"
#include "common/worksclass.h"

#include <QSqlRecord>

namespace fees {
namespace {

// One fixed name serves each RuleFile, so two must not be alive at once: the first to end would
// close the connection under the other.
const QString kConnection = QStringLiteral("fees-qf_bc");
const QString kUserText = QStringLiteral("补充规定库（qf_bc.mdb）不完整，请在补充规定库中补齐费率后再取费。");

// The rule file on a connection of its own, closed again when the reading ends.
class RuleFile {
public:
    // A failed open leaves database_ invalid and the reason in status_, so ok() has to be asked
    // before database() is used.
    explicit RuleFile(const QString& rulePath)
    {
        Result<QSqlDatabase> opened = db::open(kConnection, rulePath, db::Access::ReadOnly);
        if (opened.ok())
            database_ = *opened;
        else
            status_ = Status(opened.status()).withUserText(kUserText);
    }
    ~RuleFile()
    {
        // Qt expects no QSqlDatabase handle to be left when a connection is removed. The member
        // would outlive the destructor's body, so it is emptied by hand before the close.
        database_ = QSqlDatabase();
        db::close(kConnection);
    }
    // A copy would close the shared connection when it ends, while the other object still reads
    // from it.
    RuleFile(const RuleFile&) = delete;
    RuleFile& operator=(const RuleFile&) = delete;

    bool ok() const { return status_.ok(); }
    const Status& status() const { return status_; }
    const QSqlDatabase& database() const { return database_; }

private:
    QSqlDatabase database_;
    Status status_;
};

Status incomplete(const QString& operation, const QString& what)
{
    return Status::failure(operation, what).withUserText(kUserText);
}

// The first row of `sql`, every column present and not Null.
Result<QVariantList> firstRow(const QSqlDatabase& rule, const QString& sql, const QString& operation)
{
    Result<QSqlQuery> query = db::exec(rule, sql, {}, operation);
    if (!query.ok())
        return Status(query.status()).withUserText(kUserText);
    // next() is false for an empty table and also for a fetch that fails; both are reported as a
    // missing row.
    if (!query->next())
        return incomplete(operation, QStringLiteral("no row"));
    QVariantList values;
    const int count = query->record().count();
    for (int i = 0; i < count; ++i) {
        if (query->value(i).isNull())
            return incomplete(operation, QStringLiteral("field %1 is empty").arg(query->record().fieldName(i)));
        // Values keep the order of the select list; callers pick them by position.
        values.append(query->value(i));
    }
    return values;
}

} // namespace

Result<SupplementaryRule> readSupplementaryRule(const QString& rulePath, int worksClass, const CategoriesInUse& inUse)
{
    const QString operation = QStringLiteral("read the supplementary fee rule");
    RuleFile file(rulePath);
    if (!file.ok())
        return file.status();
    const QSqlDatabase& rule = file.database();
    const QString digit = worksClass == works::kClass3 ? QStringLiteral("3") : QStringLiteral("4");

    SupplementaryRule out;
    // For works class 3 this selects jhlr31 and jhlr32, in that order: the profit rate, then the
    // fill profit rate.
    Result<QVariantList> profits =
        firstRow(rule,
                 QStringLiteral("select jhlr") + digit + QStringLiteral("1, jhlr") + digit
                     + QStringLiteral("2 from jhlr order by rowid limit 1"),
                 operation);
    if (!profits.ok())
        return profits.status();
    out.profit = (*profits)[0].toDouble();
    out.fillProfit = (*profits)[1].toDouble();

    // The flat rates lie side by side in one row, so all of them must be filled, even those of
    // categories not in use.
    QStringList fields;
    for (int n = kFirstCategory; n <= kRatedCategories; ++n) {
        for (int i = 1; i <= kFeeItems; ++i)
            fields << QString::fromLatin1(feeItem(i).ruleField) + QString::number(n);
    }
    // The table name starts with a digit and must stay in quotes to be read as a name.
    Result<QVariantList> flat = firstRow(
        rule, QStringLiteral("select %1 from \"%2l\" order by rowid limit 1").arg(fields.join(QLatin1Char(',')), digit),
        operation);
    if (!flat.ok())
        return flat.status();
    // Walks in the order in which the field list was built, category outside and item inside. Item
    // 3 of category 2 is at position 1 x 8 + 2 = 10. Changing one loop alone would mix up the
    // rates.
    for (int n = kFirstCategory; n <= kRatedCategories; ++n) {
        for (int i = 1; i <= kFeeItems; ++i)
            out.flat[categoryIndex(n)][itemIndex(i)] = singlePrecision(
                (*flat)[static_cast<qsizetype>(categoryIndex(n) * kFeeItems + itemIndex(i))].toDouble());
    }

    // Reads one band table into `target`, whose type is left open because the two tables have rows
    // of different width, 2 and 6. `columns` must not exceed that width.
    auto bands = [&](const QString& table, int columns, auto& target) -> Status {
        QStringList cols;
        // The quotes make "1" a column name; a bare 1 in SQL is the number itself, and each rate
        // would come back as its own band number.
        for (int b = 1; b <= columns; ++b)
            cols << QStringLiteral("\"%1\"").arg(b);
        const QString sql = QStringLiteral("select %1 from %2 where gch=? order by rowid limit 1")
                                .arg(cols.join(QLatin1Char(',')), table);
        for (int n = kFirstCategory; n <= kRatedCategories; ++n) {
            if (!inUse[categoryIndex(n)])
                continue;
            Result<QSqlQuery> query = db::exec(rule, sql, {n}, operation);
            if (!query.ok())
                return Status(query.status()).withUserText(kUserText);
            if (!query->next())
                return incomplete(operation, QStringLiteral("%1 has no row %2").arg(table).arg(n));
            for (int b = 0; b < columns; ++b) {
                if (query->value(b).isNull())
                    return incomplete(operation, QStringLiteral("%1 row %2 is incomplete").arg(table).arg(n));
                // Field "1" lands at index 0, so a band index counted from 0 picks its rate
                // directly.
                target[categoryIndex(n)][static_cast<size_t>(b)] = query->value(b).toDouble();
            }
        }
        return Status::success();
    };
    if (Status s = bands(QStringLiteral("jtcfl") + digit, 2, out.mobilisation); !s.ok())
        return s;
    if (Status s = bands(QStringLiteral("qyglfl") + digit, 6, out.management); !s.ok())
        return s;
    return out;
}

void applySupplementaryRule(FeeRateTable& table, const SupplementaryRule& rule, const RateChoices& choices,
                            const CategoriesInUse& inUse)
{
    // Clearing comes first because the loop below leaves gaps: categories not in use, the tug rate
    // without a tug, and the band rates when no valid band is chosen keep their cleared value.
    table.clear();
    table.profitRate = rule.profit / 100;
    table.fillProfitRate = rule.fillProfit / 100;
    // The factor touches management and finance only. With a factor of 1.2 and a stored 5, the
    // rate becomes 1.2 x 5 / 100 = 0.06.
    const double r = ruleIslandFactor(choices.island);
    const int band = choices.distanceIndex;
    for (int n = kFirstCategory; n <= kRatedCategories; ++n) {
        if (!inUse[categoryIndex(n)])
            continue;
        const auto& flat = rule.flat[categoryIndex(n)];
        for (int item : {kWinter, kHandling, kAuxiliary})
            table.at(item, n) = flat[itemIndex(item)] / 100;
        // Keeps the index inside the six management bands. Band 3 takes mobilisation field "2" and
        // management field "4"; band 0 takes field "1" of both.
        if (band >= 0 && band <= 5) {
            table.at(kMobilisation, n) = rule.mobilisation[categoryIndex(n)][band == 0 ? 0 : 1] / 100;
            table.at(kManagement, n) = r * rule.management[categoryIndex(n)][static_cast<size_t>(band)] / 100;
        }
        table.at(kTemporary, n) = flat[itemIndex(kTemporary)] / 100;
        if (choices.tug)
            table.at(kTug, n) = flat[itemIndex(kTug)] / 100;
        table.at(kFinance, n) = r * flat[itemIndex(kFinance)] / 100;
    }
}

// An empty field among the six also gives nullopt, and the reason is dropped, so the caller can
// only tell that there are no rates.
std::optional<SupplementaryTaxes> readSupplementaryTaxes(const QString& rulePath)
{
    RuleFile file(rulePath);
    if (!file.ok())
        return std::nullopt;
    // The column order must match SupplementaryTaxes::of(), which counts 3 places per class: class
    // 4 in a county town is 3 + 1 = 4, which is sj42.
    Result<QVariantList> row = firstRow(file.database(),
                                        QStringLiteral("select sj31, sj32, sj33, sj41, sj42, sj43 from sj order by rowid limit 1"),
                                        QStringLiteral("read the tax rates of the supplementary rule"));
    if (!row.ok())
        return std::nullopt;
    SupplementaryTaxes taxes;
    for (size_t i = 0; i < taxes.stored.size(); ++i)
        taxes.stored[i] = (*row)[static_cast<int>(i)].toDouble();
    return taxes;
}

} // namespace fees
