/*
 * Works out the base, market and comparison price of the buffer's lines, slots 0, 1 and 2 of each.
 * AskNewMaterialPrices prices a line that has a base-price row and passes codes from "60" on to
 * CalcVesselShiftPrice, which builds a shift price from its consumables; PriceSupplementaryItem
 * serves the supplementary library. Prices that are lacking are asked through the prompter and
 * stored in the unit-price file. buffer.pricesAsked carries prices from line to line, so that a
 * resource used twice is not asked twice. A Cancel travels up as a special failure status that
 * IsPriceInputCancelled recognises.
 */
#include "estimate/entrypricing.h"

#include "common/appsettings.h"
#include "common/openproject.h"
#include "common/database.h"
#include "common/inputfilters.h"
#include "common/numtext.h"
#include "common/prompter.h"
#include "common/rounding.h"
#include "estimate/mixexpansion.h"
#include "estimate/offshorefactors.h"
#include "estimate/suppstore.h"
#include "estimate/unitpricestore.h"

#include <QSqlRecord>

namespace entry {

namespace {

const QChar kLF = QLatin1Char('\n');
const QString kOperation = QStringLiteral("工料机计价");

double numberOf(const QVariant& value)
{
    return value.isNull() ? 0 : value.toDouble();
}

// A cell holding nothing but spaces is empty too, so it is not looked up as a code.
bool emptyText(const QVariant& value)
{
    return value.isNull() || value.toString().trimmed().isEmpty();
}

const QString kCancelOperation = QStringLiteral("输入定额时输入单价");
const QString kCancelMessage = QStringLiteral("price input cancelled");

Status missingRow(const QString& file, const QString& table, const QString& code)
{
    return Status::failure(kOperation, QStringLiteral("%1 的 %2 表中没有“%3”的记录").arg(file, table, code));
}

// The first row of `sql` bound to `key` in stb.mdb, or an empty record.
Result<QSqlRecord> shiftRow(const EntryContext& context, const QString& sql, const QVariant& key)
{
    return context.sources.shiftCostRow(sql, key);
}

// The factor depends on the quota being entered as well as on the code, so curQuotaNo must be set
// before any line is priced.
Result<double> lineFactor(const EntryContext& context, const QString& code)
{
    return OffshoreFactor(context.project, context.sources.books, context.buffer.curQuotaNo, code);
}

// The name, description and unit of a component for the prompts, from its
// `nhcl` row; a component that the library lacks cannot be asked for.
Result<BasePriceRow> componentRow(const EntryContext& context, const QString& code)
{
    Result<std::optional<BasePriceRow>> row = context.sources.basePriceRow(code);
    if (!row.ok())
        return row.status();
    if (!row->has_value())
        return missingRow(context.sources.basePriceFile, QStringLiteral("nhcl"), code);
    return **row;
}

} // namespace

// Cancelling travels as a failure so that each caller's ordinary error return also stops the
// writing. The operation and message are its identifying mark; the user text plays no part in
// recognising it and can be reworded freely.
Status PriceInputCancelled()
{
    return Status::failure(kCancelOperation, kCancelMessage)
        .withUserText(QStringLiteral("没有输入单价，本定额没有写入估价表，单价文件也未作改动。"));
}

// Compares both marks exactly. An error from elsewhere that happens to share the operation text is
// still treated as a fault.
bool IsPriceInputCancelled(const Status& status)
{
    return !status.ok() && status.operation() == kCancelOperation && status.message() == kCancelMessage;
}

QString PricePromptLabel(const QString& name, double basePrice)
{
    return name + QStringLiteral("（基价：") + num::format(basePrice, 2).trimmed() + QStringLiteral("）");
}

Result<std::optional<UnitPrices>> TakeUnitPrices(unitpricestore::Store& file, Prompter& prompter, const QString& code,
                                                 const QString& label)
{
    return TakeUnitPrices(file, prompter, code,
                          {QStringLiteral("请输入市场价？") + kLF + label, QStringLiteral("请输入比选价？") + kLF + label});
}

// Has three results: a failed status for a file error, an empty optional for Cancel, and otherwise
// both prices. Only a price that is lacking is asked, so a row with a market price but no
// comparison price leads to one question. The caller gets the prices as typed, while the file gets
// them rounded to cents unless asTyped is set.
Result<std::optional<UnitPrices>> TakeUnitPrices(unitpricestore::Store& file, Prompter& prompter, const QString& code,
                                                 const PriceQuestions& questions)
{
    Result<std::optional<unitpricestore::Row>> row = file.row(code);
    if (!row.ok())
        return row.status();
    // An absent price and a stored 0 are treated alike. The test for a row comes first in the two
    // lines below, because without one there is nothing to dereference.
    const auto missing = [](const std::optional<double>& price) { return !price || *price == 0; };
    const bool marketMissing = !*row || missing((*row)->clscj);
    const bool comparisonMissing = !*row || missing((*row)->clbxj);
    UnitPrices prices;
    if (*row) {
        prices.market = (*row)->market();
        prices.comparison = (*row)->comparison();
    }
    // Both answers are taken before the file is written, so a Cancel at the
    // second leaves the file as it was. The file's 0 is no price: none is
    // taken from an untouched box.
    if (marketMissing) {
        const std::optional<double> m =
            inputfilters::askMissingPrice(prompter, questions.market, QString(), QStringLiteral("市场价"));
        if (!m)
            return std::optional<UnitPrices>();
        prices.market = *m;
    }
    if (comparisonMissing) {
        const std::optional<double> c =
            inputfilters::askMissingPrice(prompter, questions.comparison, QString(), QStringLiteral("比选价"));
        if (!c)
            return std::optional<UnitPrices>();
        prices.comparison = *c;
    }
    // Applied only to what is written. With asTyped unset, a typed 12.345 is stored in cents but
    // still returned as 12.345.
    const auto kept = [&questions](double price) { return questions.asTyped ? price : rounding::cents(price); };
    Status stored = Status::success();
    if (!*row)
        stored = file.add(code, kept(prices.market), kept(prices.comparison));
    else if (marketMissing)
        stored = file.setMarket((*row)->rowid, kept(prices.market));
    // Only for a row that was already there, since add has just stored both prices of a new one.
    // The two columns are set separately, so a price the file already holds is not rewritten.
    if (stored.ok() && *row && comparisonMissing)
        stored = file.setComparison((*row)->rowid, kept(prices.comparison));
    if (!stored.ok())
        return stored;
    return std::optional<UnitPrices>(prices);
}

bool isMoneyOrPercentItem(const QString& code)
{
    // Codes are padded with spaces and the padding is part of the comparison: "70- 11- 1" matches
    // the second prefix, "70- 12- 1" does not.
    return code.left(2) == QLatin1String("27") || code.left(6) == QLatin1String("70- 11");
}

bool isMixFamily1to20(const QString& code)
{
    // Works by text order, which the padding makes agree with the numbers: a space sorts before a
    // digit, so "26-  3" comes before "26- 20". "26- 21" and "26-114" both sort after the limit
    // and stay out, as does any code beginning with "27".
    return code.left(2) >= QLatin1String("26") && code.left(6) <= QLatin1String("26- 20");
}

bool isEntryMixCode(const QString& code)
{
    if (isMixFamily1to20(code))
        return true;
    // The same padding makes this range right: "26- 38- 9" sorts before "26- 38-10", so the
    // numbers 3 to 11 pass while 2 and 12 do not.
    if (code >= QLatin1String("26- 38- 3") && code <= QLatin1String("26- 38-11"))
        return true;
    static const char* const kOthers[] = {"26- 39- 1", "26- 40- 1", "26- 41- 1",
                                          "26- 42- 1", "26- 43- 2", "26-114- 1"};
    for (const char* other : kOthers) {
        if (code == QLatin1String(other))
            return true;
    }
    return false;
}

// Returns the multiplier for one code in quota q, and 1.0 means unchanged. The order of the tests
// decides: the two exempt quotas and onshore projects come first, then the code groups with a
// fixed answer, and the rule table is read only for what is left.
Result<double> OffshoreFactor(const OpenProject& open, const QuotaBooks& books, int q, const QString& code)
{
    if (q == 3532 || q == 3533)
        return 1.0;
    if (!open.offshoreWorks)
        return 1.0;
    const QString first2 = code.left(2);
    const QString first6 = code.left(6);
    // Text order again: everything up to "40" keeps its price. Letters sort after digits, so "BJ"
    // does not fall in here and needs its own test further down.
    if (first2 <= QLatin1String("40"))
        return 1.0;
    if (first2 == QLatin1String("50"))
        return offshore::kLabourFactor;
    if (first2 == QLatin1String("60"))
        return offshore::kVesselFactor;
    if (first2 == QLatin1String("BJ"))
        return 1.0;
    if (first6 == QLatin1String("70- 11"))
        return 1.0;

    // The offshore rule of the quota: its first row in the hydraulic book.
    Result<QSqlQuery> rule = db::exec(books.standard.database(),
                                      QStringLiteral("select * from whjx where debh1<=? and debh2>=? "
                                                     "order by rowid limit 1"),
                                      {q, q}, QStringLiteral("读外海机械表 whjx"));
    if (!rule.ok())
        return rule.status();
    // A quota outside every range of the table has no rule, which is not an error.
    if (!rule->next())
        return 1.0;
    const QSqlRecord row = rule->record();
    // Column 2 has two uses. If it reads as the number 1000, the vessel factor applies to whatever
    // code has come this far; otherwise it is simply the first of the listed codes compared below.
    // A null or a code leaves isNumber false.
    const QVariant marker = row.count() > 2 ? row.value(2) : QVariant();
    bool isNumber = false;
    const double markerValue = marker.isNull() ? 0 : marker.toString().trimmed().toDouble(&isNumber);
    if (isNumber && markerValue == 1000)
        return offshore::kVesselFactor;
    // Only these groups are compared with the list: "70-  7" sorts below "70- 11" and belongs,
    // "70- 12" is named on its own, and "70- 13" is left at 1.0.
    const bool listedGroup = (first2 >= QLatin1String("70") && first6 < QLatin1String("70- 11"))
        || first6 == QLatin1String("70- 12");
    if (!listedGroup)
        return 1.0;
    // Columns 2 to 8 may each hold a code, and one match is enough. The comparison is exact, so a
    // listed code has to carry the same inner spaces as the line's code. The bound on count()
    // guards against a narrower table.
    for (int column = 2; column <= 8 && column < row.count(); ++column) {
        const QVariant listed = row.value(column);
        if (!listed.isNull() && listed.toString() == code)
            return offshore::kVesselFactor;
    }
    return 1.0;
}

// Prices line i, counted from 1, from its base-price row. The base price is settled first, because
// the later question shows it beside the name; market and comparison price follow. Any failure or
// Cancel ends the pricing early, so the line may hold only part of its prices and the caller must
// not write the table.
Status AskNewMaterialPrices(const EntryContext& context, const BasePriceRow& base, int i)
{
    // With the entry form closed nobody can answer a question, so the line's prices are left
    // untouched.
    if (!context.formOpen)
        return Status::success();
    EntryBuffer& buffer = context.buffer;
    const QString code = buffer.code(i);
    Result<double> factor = lineFactor(context, code);
    if (!factor.ok())
        return factor.status();
    const double f = *factor;

    // Without price input there are no questions: the line gets its base price times the factor,
    // in cents, and 0 for the other two. A base price missing from the library becomes 0 here.
    if (context.settings.priceInputMode != 1) {
        const double basePrice = isMixFamily1to20(code) ? 0 : rounding::cents(numberOf(base.price) * f);
        buffer.setPrices(i, {basePrice, 0, 0});
        return Status::success();
    }
    // Has to come before any prompt: these mixes take 0 in all three slots and are not asked
    // about.
    if (isMixFamily1to20(code)) {
        buffer.setPrices(i, {0, 0, 0});
        return Status::success();
    }
    // A text comparison, so the "70" codes are included. The factor is not passed on, because
    // CalcVesselShiftPrice looks it up and applies it itself.
    if (code.left(2) >= QLatin1String("60"))
        return CalcVesselShiftPrice(context, base, i);

    Prompter& prompter = context.prompter;
    double basePrice = 0;
    // A typed base price goes into this line only and is not stored in the library. It is
    // multiplied by the factor just like a price that was found.
    if (base.priceMissing()) {
        const std::optional<double> typed =
            inputfilters::askMissingPrice(prompter, QStringLiteral("请输入基价") + kLF + base.name + QStringLiteral("？"),
                                          QString(), QStringLiteral("基价"));
        if (!typed)
            return PriceInputCancelled();
        basePrice = rounding::cents(*typed * f);
    } else {
        basePrice = rounding::cents(base.price.toDouble() * f);
    }
    buffer.setPrice(i, 0, basePrice);

    // A mortar or other mix that has components costs, at market and
    // comparison price, what its components cost (the writer adds them): its
    // own price is neither asked nor taken from the unit-price file, or the
    // mix would be counted twice.
    if (isEntryMixCode(code)) {
        Result<bool> fromComponents = MixPricedFromComponents(context.sources.mixLib, code);
        if (!fromComponents.ok())
            return fromComponents.status();
        if (*fromComponents) {
            buffer.setPrice(i, 1, 0);
            buffer.setPrice(i, 2, 0);
            return Status::success();
        }
    }
    UnitPrices taken;
    // pricesAsked holds prices before the factor, whether they were typed or read from the file. A
    // second line with the same code takes them from here, without a question or another look at
    // the file.
    if (const auto asked = buffer.pricesAsked.find(code); asked != buffer.pricesAsked.end()) {
        taken = {asked->second.first, asked->second.second};
    } else {
        Result<std::optional<UnitPrices>> unit =
            TakeUnitPrices(context.sources.unitPrices(), prompter, code, PricePromptLabel(base.name, basePrice));
        if (!unit.ok())
            return unit.status();
        if (!*unit)
            return PriceInputCancelled();
        taken = **unit;
        buffer.pricesAsked[code] = {taken.market, taken.comparison};
    }
    // The factor is applied last and only to the line. The file and pricesAsked keep the plain
    // price, so using it again cannot multiply it twice.
    buffer.setPrice(i, 1, rounding::cents(taken.market * f));
    buffer.setPrice(i, 2, rounding::cents(taken.comparison * f));
    return Status::success();
}

// Builds the shift price of a ship or machine as first-class cost, plus each consumable's quantity
// times its price, plus a fixed amount per shift. With a first-class cost of 100, consumables of 2
// at 5 and 3 at 4, and an amount of 8, the result is 100 + 22 + 8 = 130. Market and comparison
// price are summed side by side and differ only through the consumables. All four rows from
// stb.mdb must exist; a missing one is a failure and not a cost of 0.
Status CalcVesselShiftPrice(const EntryContext& context, const BasePriceRow& base, int i)
{
    EntryBuffer& buffer = context.buffer;
    const QString code = buffer.code(i);
    const QString stb = QStringLiteral("stb.mdb");

    Result<QSqlRecord> id = shiftRow(context, QStringLiteral("select cjclid from cjclid where cjbh=? "
                                                             "order by rowid limit 1"),
                                     code);
    if (!id.ok())
        return id.status();
    if (id->isEmpty())
        return missingRow(stb, QStringLiteral("cjclid"), code);
    // The code leads to a set number, and the set lists the consumables. The quantities and the
    // first-class cost are found by the code itself.
    const QVariant setNumber = id->value(0);
    Result<QSqlRecord> set = shiftRow(context, QStringLiteral("select * from cjclbh where clid=? "
                                                              "order by rowid limit 1"),
                                      setNumber);
    if (!set.ok())
        return set.status();
    if (set->isEmpty())
        return missingRow(stb, QStringLiteral("cjclbh"), setNumber.toString());
    Result<QSqlRecord> consumption =
        shiftRow(context, QStringLiteral("select * from elfy where de=? order by rowid limit 1"), code);
    if (!consumption.ok())
        return consumption.status();
    if (consumption->isEmpty())
        return missingRow(stb, QStringLiteral("elfy"), code);
    Result<QSqlRecord> firstClass =
        shiftRow(context, QStringLiteral("select * from yljj where de=? order by rowid limit 1"), code);
    if (!firstClass.ok())
        return firstClass.status();
    if (firstClass->isEmpty())
        return missingRow(stb, QStringLiteral("yljj"), code);

    Prompter& prompter = context.prompter;
    // The base price is the ship's or machine's own, whatever its consumables.
    double basePrice = base.price.toDouble();
    if (base.priceMissing()) {
        const std::optional<double> typed =
            inputfilters::askMissingPrice(prompter, QStringLiteral("请输入基价") + kLF + base.name + QStringLiteral("？"),
                                          QString(), QStringLiteral("基价"));
        if (!typed)
            return PriceInputCancelled();
        basePrice = *typed;
    }

    double marketSum = 0;
    double comparisonSum = 0;
    // Column k of the set names a consumable and column k of the consumption row gives its
    // quantity, so both tables must keep the same order. Column 0 is skipped, and an empty column
    // adds nothing.
    for (int k = 1; k <= 4 && k < set->count(); ++k) {
        const QVariant consumable = set->value(k);
        if (emptyText(consumable))
            continue;
        const QString consumableCode = consumable.toString();
        // A null or absent quantity counts as 0. Such a consumable is not asked about below and
        // adds nothing to either sum.
        const double perShift = k < consumption->count() ? numberOf(consumption->value(k)) : 0;
        Result<std::optional<UnitPriceRow>> unit = context.sources.unitPriceRow(consumableCode);
        if (!unit.ok())
            return unit.status();
        double m = 0;
        double c = 0;
        const auto missing = [](const QVariant& price) { return numberOf(price) == 0; };
        // Prices already taken in this entry come before those read from the file, so every line
        // works with the same figures.
        const auto asked = buffer.pricesAsked.find(consumableCode);
        if (asked != buffer.pricesAsked.end()) {
            m = asked->second.first;
            c = asked->second.second;
        } else if (unit->has_value()) {
            m = numberOf((*unit)->market);
            c = numberOf((*unit)->comparison);
        }
        // A consumable the file lacks, or holds at 0, is asked and stored as
        // the resource's own line of the table asks it: so the shift is priced
        // with the price the file keeps, and a 0 stands only once confirmed.
        if (asked == buffer.pricesAsked.end() && perShift != 0
            && (!unit->has_value() || missing((*unit)->market) || missing((*unit)->comparison))) {
            // Reached even when just one of the two prices is lacking; TakeUnitPrices then asks
            // for that one and keeps the other. The base-price row is needed only to name the
            // consumable in the question.
            Result<BasePriceRow> row = componentRow(context, consumableCode);
            if (!row.ok())
                return row.status();
            const QString label = row->name + (row->detail.isEmpty() ? QString() : QStringLiteral(",") + row->detail)
                + QStringLiteral("(") + row->unit + QStringLiteral(")");
            // The final `true` has the file keep the price exactly as typed, so the price in the
            // sum and the price in the file are the same number.
            Result<std::optional<UnitPrices>> typed = TakeUnitPrices(
                context.sources.unitPrices(), prompter, consumableCode,
                {QStringLiteral("请输入") + label + QStringLiteral("市场价？"),
                 QStringLiteral("请输入") + label + QStringLiteral("比选价？"), true});
            if (!typed.ok())
                return typed.status();
            if (!*typed)
                return PriceInputCancelled();
            m = (*typed)->market;
            c = (*typed)->comparison;
            // Recorded so that the consumable's own line, or another machine that uses it, does
            // not ask again.
            buffer.pricesAsked[consumableCode] = {m, c};
        }
        marketSum += perShift * m;
        comparisonSum += perShift * c;
    }
    const double jj = firstClass->count() > 1 ? numberOf(firstClass->value(1)) : 0;
    const double perShiftAmount = consumption->count() > 5 ? numberOf(consumption->value(5)) : 0;
    // The sums stay unrounded until here, so small errors from single consumables do not pile up.
    // The base price does not include the consumables.
    Prices prices = {rounding::cents(basePrice), rounding::cents(jj + marketSum + perShiftAmount),
                                    rounding::cents(jj + comparisonSum + perShiftAmount)};

    Result<double> factor = lineFactor(context, code);
    if (!factor.ok())
        return factor.status();
    // A second rounding, after the one above: the factor multiplies a price already in whole
    // cents. It applies to all three prices, a typed base price included.
    for (double& price : prices)
        price = rounding::cents(price * *factor);
    buffer.setPrices(i, prices);
    return Status::success();
}

namespace {

// A supplementary item the library no longer holds (deleted after the quota
// that uses it was compiled) has no price: the table is refused, as for a
// code missing from the base-price library, never written short of it.
Status missingSupplementaryItem(const QString& kind, const QString& code, int i)
{
    return Status::failure(QStringLiteral("读补充材料库 bccl.mdb"),
                           QStringLiteral("bccl.mdb has no %1 of line %2").arg(code).arg(i))
        .withUserText(QStringLiteral("补充料机库 bccl.mdb 中没有%1“%2”，估价表未写入（已输入的单价已保存）。"
                                     "请先在补充料机库中补充该料机，或在自编定额库中修改此定额，再输入此定额。")
                          .arg(kind, code.trimmed()));
}

} // namespace

// Codes beginning with "BC" are materials and everything else is looked up as a ship or machine.
// The base price is taken from the library in both modes; market and comparison prices are looked
// up or asked only when price input is on. No offshore factor is applied on this road.
Status PriceSupplementaryItem(const EntryContext& context, int i)
{
    EntryBuffer& buffer = context.buffer;
    Prompter& prompter = context.prompter;
    const QString code = buffer.code(i);
    const bool priceInput = context.settings.priceInputMode == 1;
    const QString operation = QStringLiteral("读补充材料库 bccl.mdb");

    if (code.left(2) == QLatin1String("BC")) {
        Result<std::optional<supp::MaterialRow>> found = supp::Store(context.sources.suppLib, operation).material(code);
        if (!found.ok())
            return found.status();
        if (!found->has_value())
            return missingSupplementaryItem(QStringLiteral("补充材料"), code, i);
        const QString name = (*found)->name();
        const QString detail = (*found)->clgg.toString();
        const QString unit = (*found)->unit();
        const double basePrice = (*found)->basePrice();
        buffer.setPrice(i, 0, basePrice);

        // These zeros are what the line gets when price input is off.
        double market = 0;
        double comparison = 0;
        if (priceInput) {
            // A price the region's file lacks is asked as for any material
            // and stored (a new supplementary material stands in the files
            // with its comparison price 0), so the material never enters at
            // a price of 0 that nobody typed.
            const QString label = name + (detail.isEmpty() ? QString() : QStringLiteral("  ") + detail)
                + QStringLiteral(",") + unit + QStringLiteral("（基价：") + num::numberText(basePrice).trimmed()
                + QStringLiteral("）");
            Result<std::optional<UnitPrices>> asked =
                TakeUnitPrices(context.sources.unitPrices(), prompter, code, label);
            if (!asked.ok())
                return asked.status();
            if (!*asked)
                return PriceInputCancelled();
            market = (*asked)->market;
            comparison = (*asked)->comparison;
        }
        buffer.setPrice(i, 1, market);
        buffer.setPrice(i, 2, comparison);
        return Status::success();
    }

    Result<std::optional<supp::VesselRow>> found = supp::Store(context.sources.suppLib, operation).vessel(code);
    if (!found.ok())
        return found.status();
    if (!found->has_value())
        return missingSupplementaryItem(QStringLiteral("补充船机"), code, i);
    const supp::VesselRow& item = **found;
    buffer.setPrice(i, 0, item.basePrice());
    // A ship (cjlx 1) has three components: crew, diesel, fresh water; a
    // machine five: crew, petrol, diesel, electricity, vehicle and vessel tax.
    const int pairs = item.cjlx.toInt() == 1 ? 3 : 5;
    // Both are totals over the components; the first-class cost is added after the loop.
    double market = 0;
    double comparison = 0;
    for (int pair = 0; pair < pairs; ++pair) {
        // Component and quantity share one index, so the entry at position 0 of each belongs to
        // the same pair.
        const QVariant component = item.cl[static_cast<size_t>(pair)];
        if (emptyText(component))
            continue;
        const QString componentCode = component.toString();
        const double quantity = numberOf(item.quantity[static_cast<size_t>(pair)]);
        // Without price input both totals stay 0 and the unit-price file is not read, so the line
        // ends up with the first-class cost alone.
        if (!priceInput) {
            market = 0;
            comparison = 0;
            continue;
        }
        Result<std::optional<UnitPriceRow>> row = context.sources.unitPriceRow(componentCode);
        if (!row.ok())
            return row.status();
        if (row->has_value()) {
            // Each product is rounded by itself before it is added, unlike in
            // CalcVesselShiftPrice. Two components of 0.33 at 1.01 give 0.33 + 0.33 = 0.66, where
            // rounding the sum of 0.6666 would give 0.67.
            market += rounding::cents(quantity * numberOf((*row)->market));
            comparison += rounding::cents(quantity * numberOf((*row)->comparison));
            continue;
        }
        // Needed only for the wording of the questions. A component that the base-price library
        // lacks as well cannot be named, so the pricing fails here.
        Result<BasePriceRow> named = componentRow(context, componentCode);
        if (!named.ok())
            return named.status();
        const QString text = named->name + (named->detail.isEmpty() ? QString() : QStringLiteral("  ") + named->detail)
            + QStringLiteral(",") + named->unit;
        // A component the file lacks: 0 stands there for no price, so none is
        // taken from an untouched box.
        const std::optional<double> m = inputfilters::askMissingPrice(
            prompter, QStringLiteral("请输入市场价？") + kLF + text, QString(), QStringLiteral("市场价"));
        if (!m)
            return PriceInputCancelled();
        market += rounding::cents(quantity * *m);
        const std::optional<double> c = inputfilters::askMissingPrice(
            prompter, QStringLiteral("请输入比选价？") + kLF + text, QString(), QStringLiteral("比选价"));
        if (!c)
            return PriceInputCancelled();
        comparison += rounding::cents(quantity * *c);
        // Stored only after both answers, so a Cancel at either question leaves no row for this
        // component. Components answered earlier in the loop are already in the file and stay
        // there. The file takes the plain prices, not the products.
        Status stored = context.sources.addUnitPrice(componentCode, *m, *c);
        if (!stored.ok())
            return stored;
    }
    // Joins the market and the comparison price but not the base price, which the library gives as
    // a single figure. A missing value counts as 0.
    const double firstClass = numberOf(item.ylfy);
    buffer.setPrice(i, 1, market + firstClass);
    buffer.setPrice(i, 2, comparison + firstClass);
    return Status::success();
}

} // namespace entry
