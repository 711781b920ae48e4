/*
 * Serves the price maintenance of a region file and the base-price library, each function opening
 * the files it needs and closing them on return. Readers turn store rows into plain values for the
 * caller. Writers put one transaction over the file and commit as their last database step, so an
 * earlier return leaves nothing committed. The list that listResources builds comes back to
 * writeResourcePrices, which finds the edits by comparing each entry's current prices with its
 * stored ones. The shift inputs are tied together by position: index i must mean the same input in
 * the codes, the names and the price arrays.
 */
#include "libraries/regionprices.h"

#include "common/database.h"
#include "common/rowsended.h"
#include "common/numtext.h"
#include "estimate/basepricestore.h"
#include "estimate/shiftprice.h"
#include "estimate/unitpricestore.h"
#include "libraries/regionfiles.h"

#include <QSqlError>
#include <QSqlQuery>

namespace regionprices {

namespace {

// Used twice in typeChoices: as the number behind the fixed "人工" entry and as the upper bound of
// the types read from the library.
constexpr int kLabourType = 50;
constexpr int kFeeCodeType = 27;
// "全部" lists labour and the materials of the types below this one; mixes
// (26) and everything after are priced otherwise.
constexpr int kFirstMixType = 26;

// The type number a code carries: the leading number of its first two
// characters, 0 when they hold none.
int typeOf(const QString& code)
{
    // "26- 39" gives 26. A supplementary code such as "BC1" starts with no digit and gives 0, so
    // it counts as a type below the mixes.
    return num::toInt(num::val(code.left(2)));
}

bool listedUnderAll(const QString& code)
{
    // Labour is type 50 and would fail the first test, so its prefix is let in separately. A code
    // of type 26 fails both tests, as does one of type 27.
    return typeOf(code) < kFirstMixType || code.left(2) == QLatin1String("50");
}

} // namespace

Result<std::array<std::optional<PricePair>, 11>> readShiftInputs(const QString& priceFile)
{
    db::ScopedFile file(priceFile, db::Access::ReadOnly);
    if (!file.ok())
        return file.status();
    // Value-initialised, so every entry starts as nullopt and an input without a row stays that
    // way. The caller can thus tell a missing row from a row priced 0.
    std::array<std::optional<PricePair>, 11> prices{};
    const auto& codes = pricing::shiftInputCodes();
    for (size_t i = 0; i < codes.size(); ++i) {
        // The store is made anew for each code so that a failure names the input whose reading
        // went wrong.
        Result<std::optional<unitpricestore::Row>> row =
            unitpricestore::Store(file.database(), QStringLiteral("read the price of ") + codes[i]).row(codes[i]);
        if (!row.ok())
            return row.status();
        if (*row)
            prices[i] = PricePair{(*row)->market(), (*row)->comparison()};
    }
    return prices;
}

const std::array<QString, 11>& shiftInputNames()
{
    // Built once on the first call, so the returned reference stays valid. The order has to follow
    // pricing::shiftInputCodes(), because refuseShiftInputs picks the name with the same index
    // that storeShiftInputs uses for the code.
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
    // Inputs are checked in order, the market price before the comparison price, and the first
    // refusal ends the search. With only prices[2].comparison at -1 the result is row 2, market
    // false, and a text that begins with "柴油（船用）的比选价".
    for (size_t i = 0; i < prices.size(); ++i) {
        for (const bool market : {true, false}) {
            const double price = market ? prices[i].market : prices[i].comparison;
            const QString box = shiftInputNames()[i] + (market ? QStringLiteral("的市场价") : QStringLiteral("的比选价"));
            // The sign test below cannot stand alone: a NaN compares false with 0 and would pass
            // it.
            if (!num::fitsCents(price))
                return {static_cast<int>(i), market, num::outOfRangeText(box)};
            if (price < 0)
                return {static_cast<int>(i), market, box + QStringLiteral("不能为负数，请重新输入！")};
        }
    }
    // The default refusal has row -1 and converts to false, which is how the caller reads that the
    // prices pass.
    return {};
}

Status storeShiftInputs(const QString& programDir, const QString& priceFile, const std::array<PricePair, 11>& prices,
                        QStringList* repriced, QStringList* unpriced)
{
    const QString operation = QStringLiteral("store the shift-input prices of ") + priceFile;
    // Checked before a file is opened, so a refused price never starts a transaction. The text
    // naming the box goes on to the user.
    if (const ShiftInputRefusal refused = refuseShiftInputs(prices))
        return Status::failure(operation, QStringLiteral("a price refused")).withUserText(refused.text);
    db::ScopedFile file(priceFile, db::Access::ReadWrite);
    if (!file.ok())
        return file.status();
    // Opened before the transaction starts, so a shift-cost library that cannot be opened ends the
    // task with nothing written.
    db::ScopedFile shiftCosts(programDir + QStringLiteral("stb.mdb"), db::Access::ReadOnly);
    if (!shiftCosts.ok())
        return shiftCosts.status();

    // Declared after the file, hence destroyed before it, while the connection is still there. The
    // returns between here and the commit rely on that.
    db::Transaction transaction(file.database(), operation);
    const auto& codes = pricing::shiftInputCodes();
    for (size_t i = 0; i < codes.size(); ++i) {
        // The inputs must be written before the repricing: the pricer reads its consumables
        // through this same connection and so works with the new prices although they are not
        // committed yet.
        if (Status written = regionfiles::writePrice(file.database(), codes[i], prices[i].market, prices[i].comparison);
            !written.ok())
            return written;
    }
    // Ships (60..69) and machinery groups 70-1..70-10, by the character order
    // of the code; the supplementary "BC"/"BJ" codes sort above both bounds.
    QStringList vessels;
    // The codes are gathered first and repriced afterwards, so the loop that updates prices does
    // not run while the rows are still being read. Returning true asks for the next row.
    Status read = unitpricestore::Store(file.database(), operation).vessels([&vessels](const unitpricestore::Row& row) {
        vessels.append(row.clbh);
        return true;
    });
    if (!read.ok())
        return read;
    const pricing::ShiftPriceSources sources{shiftCosts.database(), file.database()};
    // A consumable the file does not price would leave its share out of the
    // shift price: such a ship or machine keeps its price and is named.
    QStringList stored;
    QStringList left;
    pricing::ShiftPricer pricer(sources);
    unitpricestore::Store shiftPrices(file.database(), QStringLiteral("store the shift prices"));
    for (const QString& code : vessels) {
        // Three outcomes follow: a failure gives up the whole task, a consumable without a price
        // skips this code alone, and otherwise both computed prices are stored.
        Result<pricing::ShiftPrices> computed = pricer.compute(code);
        if (!computed.ok()) {
            Status failure = computed.status();
            const QString detail = failure.userText().isEmpty() ? QString() : failure.userText();
            // The two-argument form of arg fills both places in one pass, so a percent sign inside
            // the code cannot be mistaken for the second place.
            return failure.withUserText(QStringLiteral("船机台班单价未能重算（%1），单价未作改动。请检查船机台班费用库。%2")
                                            .arg(code, detail));
        }
        if (!computed->unpricedConsumables.isEmpty()) {
            left.append(code + QStringLiteral("：") + computed->unpricedConsumables.join(QStringLiteral("、")));
            continue;
        }
        // The prices just computed are the ones the shift rule stores: the
        // code's consumables are priced by the file as it stands.
        if (Status recomputed = shiftPrices.put(code, computed->market, computed->comparison); !recomputed.ok()) {
            Status failure = recomputed;
            return failure.withUserText(QStringLiteral("船机台班单价未能重算（%1），单价未作改动。请检查船机台班费用库。")
                                            .arg(code));
        }
        // Reached only after the prices were put, so the list holds no code that was skipped.
        stored.append(code);
    }
    if (Status committed = transaction.commit(); !committed.ok())
        return committed;
    // The caller's lists are filled after the commit. On a failure they stay untouched and never
    // name prices that were not kept.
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
    // The empty type of "全部" is what makes listResources choose by listedUnderAll instead of
    // comparing type numbers.
    std::vector<TypeChoice> choices{{QStringLiteral("全部"), std::nullopt}, {QStringLiteral("人工"), kLabourType}};
    Result<QSqlQuery> types = db::exec(file.database(),
                                       QStringLiteral("select gljlxbh1, gljlxmc1 from gljmc1 where gljlxbh1<=? "
                                                      "order by rowid"),
                                       {kLabourType}, QStringLiteral("read the resource types"));
    if (!types.ok())
        return types.status();
    while (types->next()) {
        const int number = types->value(0).toInt();
        // Labour already has its fixed entry above and would appear twice. If the library holds
        // types 1, 27 and 50, only type 1 is added.
        if (number != kLabourType && number != kFeeCodeType)
            choices.push_back({types->value(1).toString(), number});
    }
    // next() returns false at the end of the rows and also on an error, so the loop's end alone
    // does not prove that the list is complete.
    if (Status ended = db::rowsEnded(*types, programDir + QStringLiteral("gljcxk.mdb")); !ended.ok())
        return ended;
    return choices;
}

Result<std::vector<ResourcePrice>> listResources(const QString& programDir, const QString& priceFile,
                                                 std::optional<int> type)
{
    // This library decides which resources are listed; the region file only supplies prices. A
    // resource the region file has no row for is therefore still shown.
    db::ScopedFile library(programDir + QStringLiteral("zqjjk.mdb"), db::Access::ReadOnly);
    if (!library.ok())
        return library.status();
    db::ScopedFile file(priceFile, db::Access::ReadOnly);
    if (!file.ok())
        return file.status();
    std::vector<ResourcePrice> resources;
    // A list read in part would show the rest of the type as missing: the
    // store fails on it.
    Status listed = basepricestore::Store(library.database(), QStringLiteral("list the base-price library"))
                        .everyRow(basepricestore::Order::Code, [&resources, &type](const basepricestore::Row& row) {
                            // A chosen type must match exactly, so 26 keeps "26- 39"; without one
                            // the wider rule decides. Returning true passes over the row and goes
                            // on.
                            if (type ? typeOf(row.clbh) != *type : !listedUnderAll(row.clbh))
                                return true;
                            ResourcePrice resource;
                            resource.code = row.clbh;
                            resource.text = row.clmc.toString();
                            const QString detail = row.clsm.toString();
                            // Trimming serves the test only, and the detail is appended with its
                            // own spaces. "水泥" with detail "42.5" becomes "水泥(42.5)", while a
                            // detail of blanks adds no brackets.
                            if (!detail.trimmed().isEmpty())
                                resource.text += QLatin1Char('(') + detail + QLatin1Char(')');
                            resource.unit = row.cldw.toString();
                            resource.basePrice = row.price();
                            resources.push_back(resource);
                            return true;
                        });
    if (!listed.ok())
        return listed;
    // One statement for every resource of the list.
    unitpricestore::Store prices(file.database(), QStringLiteral("read the prices of ") + priceFile);
    for (ResourcePrice& resource : resources) {
        Result<std::optional<unitpricestore::Row>> row = prices.row(resource.code);
        if (!row.ok())
            return row.status();
        // Without a row the pair keeps its defaults of 0 and 0.
        if (*row)
            resource.read = {(*row)->market(), (*row)->comparison()};
        // All three pairs start equal, so changed() is false until the caller edits `current`.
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
        // The comparison is exact, so a price edited and then set back to its stored value is not
        // written. A resource without a row gets one only once its prices differ from 0 and 0.
        if (!resource.changed())
            continue;
        if (Status written = regionfiles::writePrice(file.database(), resource.code, resource.current.market,
                                                     resource.current.comparison);
            !written.ok())
            return written;
    }
    if (Status committed = transaction.commit(); !committed.ok())
        return committed;
    // Done after the commit only: when writing fails, the edited resources still count as changed
    // and a second call writes them again.
    for (ResourcePrice& resource : resources)
        resource.stored = resource.current;
    return Status::success();
}

Result<std::vector<BasePriceRow>> readMaintainedBasePrices(const QString& library)
{
    db::ScopedFile file(library, db::Access::ReadOnly);
    if (!file.ok())
        return file.status();
    std::vector<BasePriceRow> result;
    Status read = basepricestore::Store(file.database(), QStringLiteral("read the maintained base prices"))
                      .kept([&result](const basepricestore::Row& row) {
                          // The values are matched to the fields of BasePriceRow by position. The
                          // first four are all strings, so reordering the fields would swap them
                          // without a compile error.
                          result.push_back({row.clbh, row.clmc.toString(), row.clsm.toString(), row.cldw.toString(),
                                            row.price()});
                          return true;
                      });
    if (!read.ok())
        return read;
    return result;
}

Status writeBasePrices(const QString& library, const std::vector<std::pair<QString, double>>& prices)
{
    db::ScopedFile file(library, db::Access::ReadWrite);
    if (!file.ok())
        return file.status();
    const QString operation = QStringLiteral("store the base prices");
    db::Transaction transaction(file.database(), operation);
    basepricestore::Store basePrices(file.database(), operation);
    for (const auto& [code, price] : prices) {
        // The first failure returns before the commit, so prices already set in this loop are not
        // committed either.
        if (Result<int> written = basePrices.setKeptPrice(code, price); !written.ok())
            return written.status();
    }
    return transaction.commit();
}

} // namespace regionprices
