/*
 * Expands a concrete or mortar mix code into its components and prices the mix line from them.
 * MixSourceFor decides which table holds the code and how that table is laid out, ReadMixRows
 * turns the table into pairs of code and quantity, and AddMixComponents prices each pair and adds
 * quantity times price to line n of the entry buffer. The amounts go on top of whatever price the
 * line already holds, so a second run on the same line would count the components twice. Read
 * failures and cancelled questions travel up as a failed Status, while a missing row is reported
 * through MixRows::found.
 */
#include "estimate/mixexpansion.h"

#include "common/appsettings.h"
#include "common/inputfilters.h"
#include "common/numtext.h"
#include "common/prompter.h"
#include "common/resourcecodes.h"
#include "common/rounding.h"
#include "estimate/mixrows.h"
#include "estimate/suppstore.h"

#include <QSqlRecord>

#include <algorithm>

namespace entry {

namespace {

const QString kOperation = QStringLiteral("读配合比库 hntsj.mdb");

// Ties a six-character code prefix to its table; lastCodeColumn is the zero-based index of the
// last code column and serves to limit how many slots are read.
struct Family {
    const char* prefix;
    const char* table;
    int lastCodeColumn;
};

// The numbers in the prefixes are padded with blanks to a fixed width, so "26-  1" and "26- 10"
// differ within their six characters and an equality test cannot confuse them. Changing the
// padding would make a family unreachable.
constexpr Family kFamilies[] = {
    {"26-  1", "pt", 32},       {"26-  2", "pt", 32},       {"26-  3", "kd", 34},
    {"26-  4", "kd", 34},       {"26-  5", "ptbshnt", 34},  {"26-  6", "ptbshnt", 34},
    {"26-  7", "kdhnt", 34},    {"26-  8", "kdhnt", 34},    {"26-  9", "sxhnt", 36},
    {"26- 10", "sxhnt", 36},    {"26- 11", "gjhnt", 34},    {"26- 12", "pt2", 32},
    {"26- 13", "pt2", 32},      {"26- 14", "kd2", 34},      {"26- 15", "kd2", 34},
    {"26- 16", "ptbshnt2", 34}, {"26- 17", "ptbshnt2", 34}, {"26- 18", "kdhnt2", 34},
    {"26- 19", "kdhnt2", 34},   {"26- 20", "gjhnt2", 34},
};

struct WholeTable {
    const char* key; // a prefix of six characters or a whole code
    const char* table;
};

// A key of six characters takes every code with that prefix, a longer key only the identical code:
// "26- 39" covers all its codes, while "26- 43- 2" leaves "26- 43- 1" without a source.
constexpr WholeTable kWholeTables[] = {
    {"26- 39", "hysj"}, {"26- 40", "lhsj"}, {"26- 41", "lqsj"}, {"26- 42", "gxsj"},
    {"26- 43- 2", "c60snsj"}, {"26-114- 1", "njjphb"},
};

double numberOf(const QVariant& value)
{
    return value.isNull() ? 0 : value.toDouble();
}

// A slot not in use holds no code: empty, blank or 0.
bool noCode(const QVariant& value)
{
    if (value.isNull())
        return true;
    // Going through text lets one test cover both column types: a numeric 0 and the text " 0 "
    // both end up as "0".
    const QString text = value.toString().trimmed();
    return text.isEmpty() || text == QLatin1String("0");
}

struct RawComponent {
    QString code;
    double quantity = 0;
};

// A component its library lacks takes base price 0 and the table is written
// all the same; the estimator is told which code to add to the library.
void missingComponent(const EntryContext& context, const QString& mixCode, const QString& code,
                      const QString& library)
{
    context.prompter.message(QStringLiteral("配合比%1的组成材料“%2”在%3中没有记录，其基价按0计。\n"
                                            "请在库中补充该材料后重新计算单价。")
                                 .arg(mixCode.trimmed(), code.trimmed(), library),
                             Prompter::Buttons::Ok, Prompter::Icon::Warning);
}

// Prices one component: base price from its library row (0 when the library
// lacks it), market and comparison price by the price rule.
Result<Prices> priceComponent(const EntryContext& context, const QString& mixCode, const QString& code)
{
    QString name;
    double base = 0;
    // The first character alone picks the library. Ordinary codes may start with a blank, such as
    // " 4-  1- 4", so the code is tested as it stands, untrimmed.
    if (code.startsWith(QLatin1Char('B'))) {
        Result<std::optional<supp::MaterialRow>> row =
            supp::Store(context.sources.suppLib, QStringLiteral("读补充材料库 bccl.mdb")).material(code);
        // A library that cannot be read stops the pricing; only a row that is absent from a
        // readable library goes on with base price 0 and a warning.
        if (!row.ok())
            return row.status();
        if (row->has_value()) {
            name = (*row)->name();
            base = (*row)->basePrice();
        } else {
            missingComponent(context, mixCode, code, QStringLiteral("bccl.mdb"));
        }
    } else {
        Result<std::optional<BasePriceRow>> row = context.sources.basePriceRow(code);
        if (!row.ok())
            return row.status();
        if (row->has_value()) {
            name = (*row)->name;
            base = numberOf((*row)->price);
        } else {
            missingComponent(context, mixCode, code, context.sources.basePriceFile);
        }
    }
    // The name serves only the questions below, so a component without one is shown by its code.
    if (name.isEmpty())
        name = code.trimmed();
    Prices prices = {base, 0, 0};
    // Outside price input mode 1 the unit prices are not read and nothing is asked; market and
    // comparison price stay 0.
    if (context.settings.priceInputMode != 1)
        return prices;
    Result<std::optional<UnitPriceRow>> unit = context.sources.unitPriceRow(code);
    if (!unit.ok())
        return unit.status();
    // A price the file lacks, or holds as 0 (a new supplementary material
    // stands there with its comparison price 0), is asked as for a line of
    // its own, for this component line only: the file is not changed. Cancel
    // abandons the quota, which never takes a price of 0 nobody typed.
    const auto missing = [](const QVariant& price) { return price.isNull() || price.toDouble() == 0; };
    // The two prices are judged separately, so a row with a market price of 350 and a comparison
    // price of 0 leads to one question, for the comparison price. Without a row both are asked.
    const bool marketMissing = !unit->has_value() || missing((*unit)->market);
    const bool comparisonMissing = !unit->has_value() || missing((*unit)->comparison);
    // Copies both prices even if one is 0; that one is replaced by the typed answer further down
    // or the function fails.
    if (unit->has_value()) {
        prices[1] = numberOf((*unit)->market);
        prices[2] = numberOf((*unit)->comparison);
    }
    const QString note = QStringLiteral("\n") + name + QStringLiteral("（基价：") + num::numberText(base)
        + QStringLiteral("）");
    if (marketMissing) {
        const std::optional<double> market = inputfilters::askMissingPrice(
            context.prompter, QStringLiteral("请输入市场价？") + note, QString(), QStringLiteral("市场价"));
        if (!market)
            return PriceInputCancelled();
        prices[1] = *market;
    }
    if (comparisonMissing) {
        const std::optional<double> comparison = inputfilters::askMissingPrice(
            context.prompter, QStringLiteral("请输入比选价？") + note, QString(), QStringLiteral("比选价"));
        if (!comparison)
            return PriceInputCancelled();
        prices[2] = *comparison;
    }
    return prices;
}

// Builds the failure in two layers: the detail names the table and code for diagnosis, the user
// text names the mix and ends with what the caller did about it.
Status missingConcreteMix(const MixSource& source, const QString& code, const QString& consequence,
                          const QString& gradeText = QString())
{
    return Status::failure(kOperation, QStringLiteral("%1 has no row %2").arg(source.table, code))
        .withUserText(missingConcreteMixText(code, gradeText) + consequence);
}

} // namespace

// Pairs are matched by name and returned in column order. For the columns bh, snbh, sn, wjjbh1,
// wjj1 the result is (snbh, sn) and (wjjbh1, wjj1).
std::vector<SlotColumns> slotColumnsOf(const QStringList& columns)
{
    std::vector<SlotColumns> found;
    for (const QString& column : columns) {
        if (column == QLatin1String("bh") || column == QLatin1String("kdbh"))
            continue;
        const qsizetype mark = column.indexOf(QLatin1String("bh"));
        // indexOf gives -1 for a name without "bh" and 0 for one that starts with it; neither has
        // a stem to name a quantity column.
        if (mark <= 0)
            continue;
        // Cuts out the first "bh" and keeps what follows it: in wjjbh1 the mark is 3, so "wjj" and
        // "1" join to wjj1.
        const QString quantity = column.left(mark) + column.mid(mark + 2);
        if (columns.contains(quantity))
            found.push_back({column, quantity});
    }
    return found;
}

// A code without a row is a success with found still false; each caller decides whether that is an
// error. The slot rule matters only for concrete families, since the two other kinds return before
// it is looked at.
Result<MixRows> ReadMixRows(const QSqlDatabase& mixLib, const MixSource& source, const QString& code,
                            SlotRule rule)
{
    MixRows mix;
    if (source.kind == MixKind::WholeTable) {
        Result<std::vector<QSqlRecord>> rows = mixrows::rowsOf(mixLib, source.table, kOperation);
        if (!rows.ok())
            return rows.status();
        mix.found = true;
        // The code is taken from the first column whatever its name, the quantity from `sl`. No
        // row is filtered, so one with quantity 0 becomes a component too.
        for (const QSqlRecord& row : *rows)
            mix.components.push_back({row.value(0).toString(), numberOf(row.value(QStringLiteral("sl")))});
        return mix;
    }

    Result<std::optional<QSqlRecord>> found = mixrows::rowOf(mixLib, source.table, code, kOperation);
    if (!found.ok())
        return found.status();
    if (!*found)
        return mix;
    mix.found = true;
    const QSqlRecord& row = **found;
    // Here the component codes come from the program and only the quantities from the row. All
    // three components are added even at quantity 0, so a mortar row that exists never yields an
    // empty list.
    if (source.kind == MixKind::CementMortar) {
        const QString cement = code == QLatin1String("26- 38-11") ? QStringLiteral(" 4-  1- 5")
                                                                   : QStringLiteral(" 4-  1- 4");
        mix.components.push_back({cement, numberOf(row.value(QStringLiteral("sn")))});
        mix.components.push_back({QStringLiteral(" 5-  9- 1"), numberOf(row.value(QStringLiteral("sha")))});
        mix.components.push_back({codes::water, numberOf(row.value(QStringLiteral("shui")))});
        return mix;
    }
    mix.name = row.value(QStringLiteral("hntmc")).toString();
    mix.frostGrade = row.value(QStringLiteral("kdbh"));
    QStringList columns;
    for (int i = 0; i < row.count(); ++i)
        columns << row.fieldName(i);
    // The family's slots up to its last code column count, found by name.
    const std::vector<SlotColumns> slotColumns = slotColumnsOf(columns);
    // From column 6 to 32 in steps of two gives (32 - 6) / 2 + 1 = 14 slots, to 34 gives 15 and to
    // 36 gives 16. The lower bound of 0 keeps a negative count from turning into a huge size_t.
    const size_t counted = static_cast<size_t>(std::max(0, (source.lastCodeColumn - source.firstCodeColumn) / 2 + 1));
    for (size_t i = 0; i < slotColumns.size() && i < counted; ++i) {
        const SlotColumns& slot = slotColumns[i];
        const QVariant slotCode = row.value(slot.code);
        const double quantity = numberOf(row.value(slot.quantity));
        // Skips the slot without ending the loop, so filled slots after a gap are still read. An
        // empty slot does use up one of the counted places.
        if (noCode(slotCode))
            continue;
        if (rule == SlotRule::SkipUnused && quantity == 0)
            continue;
        mix.components.push_back({slotCode.toString(), quantity});
    }
    return mix;
}

// Rounding applies to the stored figure alone; AddMixComponents multiplies by the unrounded
// quantity.
double MixComponentLine::storedQuantity() const
{
    return rounding::mills(quantity);
}

// The code must keep its blanks, because the prefix is compared character by character. "26-  7-
// 3" has the prefix "26-  7" and so gives table kdhnt with code columns 6 to 34.
std::optional<MixSource> MixSourceFor(const QString& code)
{
    const QString prefix = code.left(6);
    for (const Family& family : kFamilies) {
        if (prefix == QLatin1String(family.prefix))
            return MixSource{MixKind::Concrete, QString::fromLatin1(family.table), 6, family.lastCodeColumn};
    }
    if (prefix == QLatin1String("26- 38"))
        return MixSource{MixKind::CementMortar, QStringLiteral("snsj"), 0, 0};
    for (const WholeTable& whole : kWholeTables) {
        const QString key = QString::fromLatin1(whole.key);
        // The length test keeps a whole-code key from being taken as a prefix; such a key can
        // match only through the second comparison.
        if ((key.size() == 6 && prefix == key) || code == key)
            return MixSource{MixKind::WholeTable, QString::fromLatin1(whole.table), 0, 0};
    }
    return std::nullopt;
}

QString missingConcreteMixText(const QString& code, const QString& gradeText)
{
    const QString grade = gradeText.trimmed();
    // With a grade the mix is named by it and the code follows in brackets; without one the code
    // alone is quoted.
    const QString named = grade.isEmpty() ? QStringLiteral("“%1”").arg(code.trimmed())
                                          : QStringLiteral("“%1”（%2）").arg(grade, code.trimmed());
    return QStringLiteral("配合比库 hntsj.mdb 中没有混凝土%1的配合比，它的单价无法计算。").arg(named);
}

Status RequireConcreteMix(const QSqlDatabase& mixLib, const QString& code, const QString& consequence,
                          const QString& gradeText)
{
    const std::optional<MixSource> source = MixSourceFor(code);
    // Codes of other kinds, or of no source, pass without the library being read.
    if (!source || source->kind != MixKind::Concrete)
        return Status::success();
    Result<MixRows> mix = ReadMixRows(mixLib, *source, code, SlotRule::SkipUnused);
    if (!mix.ok())
        return mix.status();
    // Only the presence of the row counts: a row whose slots are all unused passes as well.
    return mix->found ? Status::success() : missingConcreteMix(*source, code, consequence, gradeText);
}

Result<bool> MixPricedFromComponents(const QSqlDatabase& mixLib, const QString& code)
{
    // Concrete families are answered without a read, so a concrete that lacks its row still gives
    // true.
    if (isMixFamily1to20(code))
        return true;
    // Has to come before MixSourceFor, which would place this mortar in `snsj` by its prefix and
    // report components for it.
    if (code == QLatin1String("26- 38- 5"))
        return false;
    const std::optional<MixSource> source = MixSourceFor(code);
    if (!source)
        return false;
    Result<MixRows> mix = ReadMixRows(mixLib, *source, code, SlotRule::SkipUnused);
    if (!mix.ok())
        return mix.status();
    return !mix->components.empty();
}

Result<std::vector<MixComponentLine>> AddMixComponents(const EntryContext& context, const QString& code, int n)
{
    std::vector<MixComponentLine> lines;
    // The same exception as in MixPricedFromComponents; the two must agree, or a mix would be
    // asked for a price and also summed, or neither.
    if (code == QLatin1String("26- 38- 5"))
        return lines;
    const std::optional<MixSource> source = MixSourceFor(code);
    if (!source)
        return lines;
    Result<MixRows> mix = ReadMixRows(context.sources.mixLib, *source, code, SlotRule::SkipUnused);
    if (!mix.ok())
        return mix.status();
    // Checked before the loop, so the estimator is asked no component price and the buffer is not
    // touched for a mix that cannot be priced. A mortar without its row passes with an empty list.
    if (source->kind == MixKind::Concrete && !mix->found)
        return missingConcreteMix(*source, code,
                                  QStringLiteral("估价表未写入（已输入的单价已保存）。请选用配合比库中有的混凝土标号，"
                                                 "或先在配合比库中补充该配合比。"));

    EntryBuffer& buffer = context.buffer;
    for (const MixComponent& component : mix->components) {
        // May put questions to the estimator, one component after another in source order.
        Result<Prices> prices = priceComponent(context, code, component.code);
        if (!prices.ok())
            return prices.status();
        MixComponentLine line;
        line.code = component.code;
        line.quantity = component.quantity;
        line.prices = *prices;
        lines.push_back(line);
        // A concrete takes all three prices from its components; a mortar or
        // whole-table mix keeps its own base price.
        const int firstKind = source->kind == MixKind::Concrete ? 0 : 1;
        // Component quantities are per unit of the mix, so the sum is a unit price: 0.5 of a
        // component at 200 adds 100. The product is not rounded before it is added.
        for (int k = firstKind; k < 3; ++k)
            buffer.setPrice(n, k, buffer.price(n, k) + component.quantity * line.prices[static_cast<size_t>(k)]);
    }
    return lines;
}

} // namespace entry
