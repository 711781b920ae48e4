#include "libraries/regionprices.h"

#include "common/database.h"
#include "common/rowsended.h"
#include "common/numtext.h"
#include "estimate/shiftprice.h"
#include "libraries/regionfiles.h"

#include <QSqlError>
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
        else if (Status ended = db::rowsEnded(*row, priceFile); !ended.ok())
            return ended;
    }
    return prices;
}

const std::array<QString, 11>& shiftInputNames()
{
    static const std::array<QString, 11> names = {
        QStringLiteral("船员"),           QStringLiteral("司机和机械使用工"), QStringLiteral("柴油（船用）"),
        QStringLiteral("柴油（机用）"),   QStringLiteral("汽油"),             QStringLiteral("水（船用）"),
        QStringLiteral("电"),             QStringLiteral("煤（相关定额）"),   QStringLiteral("木柴（相关定额）"),
        QStringLiteral("水（相关定额）"), QStringLiteral("重油（相关定额）"),
    };
    return names;
}

ShiftInputRefusal refuseShiftInputs(const std::array<PricePair, 11>& prices)
{
    for (size_t i = 0; i < prices.size(); ++i) {
        for (const bool market : {true, false}) {
            const double price = market ? prices[i].market : prices[i].comparison;
            const QString box = shiftInputNames()[i] + (market ? QStringLiteral("的市场价") : QStringLiteral("的比选价"));
            if (!num::fitsCents(price))
                return {static_cast<int>(i), market, num::outOfRangeText(box)};
            if (price < 0)
                return {static_cast<int>(i), market, box + QStringLiteral("不能为负数，请重新输入！")};
        }
    }
    return {};
}

Status storeShiftInputs(const QString& programDir, const QString& priceFile, const std::array<PricePair, 11>& prices,
                        QStringList* repriced, QStringList* unpriced)
{
    const QString operation = QStringLiteral("store the shift-input prices of ") + priceFile;
    if (const ShiftInputRefusal refused = refuseShiftInputs(prices))
        return Status::failure(operation, QStringLiteral("a price refused")).withUserText(refused.text);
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
        if (Status ended = db::rowsEnded(*selected, priceFile, operation); !ended.ok())
            return ended;
    }
    const pricing::ShiftPriceSources sources{shiftCosts.database(), file.database()};
    // A consumable the file does not price would leave its share out of the
    // shift price: such a ship or machine keeps its price and is named.
    QStringList stored;
    QStringList left;
    for (const QString& code : vessels) {
        Result<pricing::ShiftPrices> computed = pricing::ComputeShiftPrices(sources, code);
        if (!computed.ok()) {
            Status failure = computed.status();
            const QString detail = failure.userText().isEmpty() ? QString() : failure.userText();
            return failure.withUserText(QStringLiteral("船机台班单价未能重算（%1），单价未作改动。请检查船机台班费用库。%2")
                                            .arg(code, detail));
        }
        if (!computed->unpricedConsumables.isEmpty()) {
            left.append(code + QStringLiteral("：") + computed->unpricedConsumables.join(QStringLiteral("、")));
            continue;
        }
        if (Status recomputed = pricing::RecalcVesselShiftPrice(sources, code); !recomputed.ok()) {
            Status failure = recomputed;
            return failure.withUserText(QStringLiteral("船机台班单价未能重算（%1），单价未作改动。请检查船机台班费用库。")
                                            .arg(code));
        }
        stored.append(code);
    }
    if (Status committed = transaction.commit(); !committed.ok())
        return committed;
    if (repriced)
        *repriced = stored;
    if (unpriced)
        *unpriced = left;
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
    if (Status ended = db::rowsEnded(*types, programDir + QStringLiteral("gljcxk.mdb")); !ended.ok())
        return ended;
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
        // A list read in part would show the rest of the type as missing.
        if (Status ended = db::rowsEnded(*rows, programDir + QStringLiteral("zqjjk.mdb")); !ended.ok())
            return ended;
    }
    for (ResourcePrice& resource : resources) {
        Result<QSqlQuery> row = db::exec(file.database(),
                                         QStringLiteral("select clscj, clbxj from cljg where clbh=? order by rowid limit 1"),
                                         {resource.code}, QStringLiteral("read the price of ") + resource.code);
        if (!row.ok())
            return row.status();
        if (row->next())
            resource.read = {row->value(0).toDouble(), row->value(1).toDouble()};
        else if (Status ended = db::rowsEnded(*row, priceFile); !ended.ok())
            return ended;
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
    if (Status ended = db::rowsEnded(*rows, library); !ended.ok())
        return ended;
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
