#include "libraries/regionprices.h"

#include "common/database.h"
#include "common/numtext.h"
#include "estimate/shiftprice.h"
#include "libraries/regionfiles.h"

#include <QSqlQuery>

namespace regionprices {

namespace {

constexpr int kLabourType = 50;
constexpr int kFeeCodeType = 27;
// "全部" lists labour and the materials of the types below this one; mixes
// (26) and everything after are priced otherwise.
constexpr int kFirstMixType = 26;

// The type number a code carries: the leading number of its first two
// characters, 0 when they hold none.
int typeOf(const QString& code)
{
    return num::toInt(num::val(code.left(2)));
}

bool listedUnderAll(const QString& code)
{
    return typeOf(code) < kFirstMixType || code.left(2) == QLatin1String("50");
}

} // namespace

Result<std::array<std::optional<PricePair>, 11>> readShiftInputs(const QString& priceFile)
{
    db::ScopedFile file(priceFile, db::Access::ReadOnly);
    if (!file.ok())
        return file.status();
    std::array<std::optional<PricePair>, 11> prices{};
    const auto& codes = pricing::shiftInputCodes();
    for (size_t i = 0; i < codes.size(); ++i) {
        Result<QSqlQuery> row = db::exec(file.database(),
                                         QStringLiteral("select clscj, clbxj from cljg where clbh=? order by rowid limit 1"),
                                         {codes[i]}, QStringLiteral("read the price of ") + codes[i]);
        if (!row.ok())
            return row.status();
        if (row->next())
            prices[i] = PricePair{row->value(0).toDouble(), row->value(1).toDouble()};
    }
    return prices;
}

Status storeShiftInputs(const QString& programDir, const QString& priceFile, const std::array<PricePair, 11>& prices,
                        QStringList* repriced)
{
    const QString operation = QStringLiteral("store the shift-input prices of ") + priceFile;
    for (const PricePair& price : prices) {
        for (const auto& [value, what] : {std::pair{price.market, "市场价"}, std::pair{price.comparison, "比选价"}}) {
            if (!num::fitsCents(value))
                return Status::failure(operation, QStringLiteral("price %1 does not fit").arg(num::numberText(value)))
                    .withUserText(num::outOfRangeText(QString::fromUtf8(what)));
        }
    }
    db::ScopedFile file(priceFile, db::Access::ReadWrite);
    if (!file.ok())
        return file.status();
    db::ScopedFile shiftCosts(programDir + QStringLiteral("stb.mdb"), db::Access::ReadOnly);
    if (!shiftCosts.ok())
        return shiftCosts.status();

    db::Transaction transaction(file.database(), operation);
    const auto& codes = pricing::shiftInputCodes();
    for (size_t i = 0; i < codes.size(); ++i) {
        if (Status written = regionfiles::writePrice(file.database(), codes[i], prices[i].market, prices[i].comparison);
            !written.ok())
            return written;
    }
    // Ships (60..69) and machinery groups 70-1..70-10, by the character order
    // of the code; the supplementary "BC"/"BJ" codes sort above both bounds.
    QStringList vessels;
    {
        Result<QSqlQuery> selected = db::exec(file.database(),
                                              QStringLiteral("select clbh from cljg where substr(clbh,1,2)>='60' "
                                                             "and substr(clbh,1,6)<'70- 11' order by rowid"),
                                              {}, operation);
        if (!selected.ok())
            return selected.status();
        while (selected->next())
            vessels.append(selected->value(0).toString());
    }
    const pricing::ShiftPriceSources sources{shiftCosts.database(), file.database()};
    // A consumable the file does not price would leave its share out of the
    // shift price: the inputs are named and nothing is stored.
    QStringList unpriced;
    QStringList unpricedVessels;
    for (const QString& code : vessels) {
        Result<pricing::ShiftPrices> computed = pricing::ComputeShiftPrices(sources, code);
        if (!computed.ok()) {
            Status failure = computed.status();
            return failure.withUserText(QStringLiteral("船机台班单价未能重算（%1），单价未作改动。请检查船机台班费用库。")
                                            .arg(code));
        }
        for (const QString& input : computed->unpricedConsumables) {
            if (!unpriced.contains(input))
                unpriced.append(input);
        }
        if (!computed->unpricedConsumables.isEmpty())
            unpricedVessels.append(code);
    }
    if (!unpriced.isEmpty())
        return Status::failure(operation, QStringLiteral("no price for %1").arg(unpriced.join(QStringLiteral(", "))))
            .withUserText(QStringLiteral("单价文件中没有以下船机台班消耗材料的价格：%1（%2 等船机要用），台班单价算不出，"
                                         "单价未作改动。请先在“维护工料单价”中输入它们的价格。")
                              .arg(unpriced.join(QStringLiteral("、")), unpricedVessels.first()));
    for (const QString& code : vessels) {
        if (Status recomputed = pricing::RecalcVesselShiftPrice(sources, code); !recomputed.ok()) {
            Status failure = recomputed;
            return failure.withUserText(QStringLiteral("船机台班单价未能重算（%1），单价未作改动。请检查船机台班费用库。")
                                            .arg(code));
        }
    }
    if (Status committed = transaction.commit(); !committed.ok())
        return committed;
    if (repriced)
        *repriced = vessels;
    return Status::success();
}

Result<std::vector<TypeChoice>> typeChoices(const QString& programDir)
{
    db::ScopedFile file(programDir + QStringLiteral("gljcxk.mdb"), db::Access::ReadOnly);
    if (!file.ok())
        return file.status();
    std::vector<TypeChoice> choices{{QStringLiteral("全部"), std::nullopt}, {QStringLiteral("人工"), kLabourType}};
    Result<QSqlQuery> types = db::exec(file.database(),
                                       QStringLiteral("select gljlxbh1, gljlxmc1 from gljmc1 where gljlxbh1<=? "
                                                      "order by rowid"),
                                       {kLabourType}, QStringLiteral("read the resource types"));
    if (!types.ok())
        return types.status();
    while (types->next()) {
        const int number = types->value(0).toInt();
        if (number != kLabourType && number != kFeeCodeType)
            choices.push_back({types->value(1).toString(), number});
    }
    return choices;
}

Result<std::vector<ResourcePrice>> listResources(const QString& programDir, const QString& priceFile,
                                                 std::optional<int> type)
{
    db::ScopedFile library(programDir + QStringLiteral("zqjjk.mdb"), db::Access::ReadOnly);
    if (!library.ok())
        return library.status();
    db::ScopedFile file(priceFile, db::Access::ReadOnly);
    if (!file.ok())
        return file.status();
    std::vector<ResourcePrice> resources;
    {
        Result<QSqlQuery> rows = db::exec(library.database(),
                                          QStringLiteral("select clbh, clmc, clsm, cldw, cljj from nhcl order by clbh"),
                                          {}, QStringLiteral("list the base-price library"));
        if (!rows.ok())
            return rows.status();
        while (rows->next()) {
            const QString code = rows->value(0).toString();
            if (type ? typeOf(code) != *type : !listedUnderAll(code))
                continue;
            ResourcePrice resource;
            resource.code = code;
            resource.text = rows->value(1).toString();
            const QString detail = rows->value(2).toString();
            if (!detail.trimmed().isEmpty())
                resource.text += QLatin1Char('(') + detail + QLatin1Char(')');
            resource.unit = rows->value(3).toString();
            resource.basePrice = rows->value(4).toDouble();
            resources.push_back(resource);
        }
    }
    for (ResourcePrice& resource : resources) {
        Result<QSqlQuery> row = db::exec(file.database(),
                                         QStringLiteral("select clscj, clbxj from cljg where clbh=? order by rowid limit 1"),
                                         {resource.code}, QStringLiteral("read the price of ") + resource.code);
        if (!row.ok())
            return row.status();
        if (row->next())
            resource.read = {row->value(0).toDouble(), row->value(1).toDouble()};
        resource.stored = resource.read;
        resource.current = resource.read;
    }
    return resources;
}

Status writeResourcePrices(const QString& priceFile, std::vector<ResourcePrice>& resources)
{
    db::ScopedFile file(priceFile, db::Access::ReadWrite);
    if (!file.ok())
        return file.status();
    db::Transaction transaction(file.database(), QStringLiteral("store the labour and material prices"));
    for (const ResourcePrice& resource : resources) {
        if (!resource.changed())
            continue;
        if (Status written = regionfiles::writePrice(file.database(), resource.code, resource.current.market,
                                                     resource.current.comparison);
            !written.ok())
            return written;
    }
    if (Status committed = transaction.commit(); !committed.ok())
        return committed;
    for (ResourcePrice& resource : resources)
        resource.stored = resource.current;
    return Status::success();
}

Result<std::vector<BasePriceRow>> readMaintainedBasePrices(const QString& library)
{
    db::ScopedFile file(library, db::Access::ReadOnly);
    if (!file.ok())
        return file.status();
    Result<QSqlQuery> rows = db::exec(file.database(),
                                      QStringLiteral("select clbh, clmc, clsm, cldw, cljj from nhcl "
                                                     "where jj_id=1 order by clbh"),
                                      {}, QStringLiteral("read the maintained base prices"));
    if (!rows.ok())
        return rows.status();
    std::vector<BasePriceRow> result;
    while (rows->next())
        result.push_back({rows->value(0).toString(), rows->value(1).toString(), rows->value(2).toString(),
                          rows->value(3).toString(), rows->value(4).toDouble()});
    return result;
}

Status writeBasePrices(const QString& library, const std::vector<std::pair<QString, double>>& prices)
{
    db::ScopedFile file(library, db::Access::ReadWrite);
    if (!file.ok())
        return file.status();
    const QString operation = QStringLiteral("store the base prices");
    db::Transaction transaction(file.database(), operation);
    for (const auto& [code, price] : prices) {
        if (Status written = db::run(file.database(), QStringLiteral("update nhcl set cljj=? where clbh=? and jj_id=1"),
                                     {price, code}, operation);
            !written.ok())
            return written;
    }
    return transaction.commit();
}

} // namespace regionprices
