/*
 * Builds and edits the draft of a self-made quota: a numbered list of resource lines plus name,
 * unit and unit quantity, priced as it changes. loadForPurpose picks the source; the loaders read
 * the stored lines, nameLines looks up their codes through PriceSources, and setLines puts them
 * into the draft. Each change to the draft's lines ends in reprice(), so prices and totals_ follow
 * the current list. accumulate works from top to bottom, which makes line order part of the
 * result. checkHeader should pass before quota() is taken for storing, since quota() turns an
 * unreadable unit quantity into 0.
 */
#include "libraries/selfquotadraft.h"

#include "common/appsettings.h"
#include "common/database.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "estimate/entrybuffer.h"
#include "estimate/resourcecode.h"
#include "estimate/temptables.h"
#include "libraries/selfquotastore.h"

#include <algorithm>

namespace selfquota {

namespace {

// On these percentage lines the consumption is a per cent of a running total, not a quantity. The
// codes are compared whole, inner blanks included, so a code spaced differently is priced as an
// ordinary resource.
const QString kMaterialPercent = QStringLiteral("27- 46- 1");
const QString kMachinePercent1 = QStringLiteral("70- 11-35");
const QString kMachinePercent2 = QStringLiteral("70- 11-36");

} // namespace

// Codes starting with B keep their full price and others are rounded to cents before any
// multiplication. At 3.456 and a consumption of 2, a B code gives 6.91 in accumulate, another
// material 3.46 * 2 = 6.92. A code that was not found costs 0.
double lineBasePrice(const QString& code, const editor::ResourceInfo& info)
{
    if (!info.found)
        return 0;
    return code.startsWith(QLatin1Char('B')) ? info.basePrice : rounding::cents(info.basePrice);
}

QString editorCaption(Purpose purpose)
{
    switch (purpose) {
    case Purpose::New: return QStringLiteral("自编定额录入-新定额");
    case Purpose::CopyHydraulic: return QStringLiteral("自编定额录入-选自水工定额");
    case Purpose::CopyReference: return QStringLiteral("自编定额输入-选自参考定额");
    case Purpose::CopyRelated: return QStringLiteral("自编定额输入-选自相关定额");
    case Purpose::CopyLibrary: return QStringLiteral("自编定额录入-选自自编定额");
    case Purpose::Edit: return QStringLiteral("自编定额编辑");
    // Delete and Output have no caption of their own and fall through to the one for a new quota.
    case Purpose::Delete:
    case Purpose::Output: break;
    }
    return QStringLiteral("自编定额录入-新定额");
}

// Both databases must open, or the first failure is returned and no sources are handed out. The
// file names are joined straight onto workDir, which therefore has to end in a path separator.
Result<PriceSources> PriceSources::open(const AppSettings& state)
{
    PriceSources sources;
    Result<QSqlDatabase> basePrice = db::open(QStringLiteral("SelfQuotaPriceDb"), state.workDir + QStringLiteral("zqjjk.mdb"));
    if (!basePrice.ok())
        return basePrice.status();
    Result<QSqlDatabase> suppLib = db::open(QStringLiteral("SelfQuotaSuppDb"), state.workDir + QStringLiteral("bccl.mdb"));
    if (!suppLib.ok())
        return suppLib.status();
    sources.basePrice = *basePrice;
    sources.suppLib = *suppLib;
    return sources;
}

Result<std::map<QString, editor::ResourceInfo>> PriceSources::find(const QStringList& codes) const
{
    editor::EditorSources sources;
    sources.basePrice = basePrice;
    sources.basePriceFile = QStringLiteral("zqjjk.mdb");
    sources.suppLib = suppLib;
    return sources.resources(codes);
}

// Turns typed text into the code to look up, ignoring outer blanks and letter case: " bc12 "
// becomes "BC12". An empty result means there is nothing to look up, either because the box is
// blank or because a B is not followed by C or J. BC and BJ codes skip the padding functions that
// the other codes go through.
std::optional<QString> soughtCode(const QString& typed)
{
    const QString text = typed.trimmed().toUpper();
    if (text.isEmpty())
        return std::nullopt;
    if (text.startsWith(QLatin1Char('J')))
        return pricing::PadResourceCode(text);
    if (text.startsWith(QLatin1Char('B'))) {
        if (text.startsWith(QLatin1String("BC")) || text.startsWith(QLatin1String("BJ")))
            return text;
        return std::nullopt;
    }
    return pricing::PadResourceCode2(text);
}

QString fullText()
{
    return QStringLiteral("自编定额最多%1条工料机，不能再增加！").arg(kMaxLines);
}

// Sets each line's price and sums labour, material and machine cost in one pass. A percentage line
// takes its share of what stands above it only: with 200.00 of material so far and a consumption
// of 5, its price becomes 10.00 and the material total 210.00. Material further down is not in
// that base, so moving a line can change the totals.
BaseTotals accumulate(std::vector<DraftLine>& lines)
{
    BaseTotals t;
    for (DraftLine& line : lines) {
        const double p = lineBasePrice(line.code, line.info);
        // The price is set before the skip below, so a bracketed line still shows one although it
        // adds nothing to the totals.
        line.price = p;
        if (line.bracketed || line.code.isEmpty())
            continue;
        const double q = line.consumption;
        const QString& c = line.code;
        const QString c2 = c.left(2);
        const QString c6 = c.left(6);
        // Labour is rounded to mills per line, while material and machine amounts are rounded to
        // cents.
        if (c2 == QLatin1String("50"))
            t.labour += rounding::mills(q * p);
        // Material is BC plus the codes sorting before "60", without labour "50" and without the
        // percentage code, whose consumption must not be multiplied by a price.
        if (c2 == QLatin1String("BC")
            || (c2 != QLatin1String("BJ") && c2 != QLatin1String("50") && c2 < QLatin1String("60") && c != kMaterialPercent))
            t.material += rounding::cents(q * p);
        if (c == kMaterialPercent) {
            line.price = rounding::cents(t.material * q / 100);
            t.material += line.price;
        }
        // Codes compare character by character and letters sort after digits, so BJ needs its own
        // test and BC fails the upper bound. The two percentage codes lie inside the range and
        // have to be excluded by name.
        if (c2 == QLatin1String("BJ")
            || (c2 >= QLatin1String("60") && c6 <= QLatin1String("70- 12") && c != kMachinePercent1 && c != kMachinePercent2))
            t.machine += rounding::cents(q * p);
        if (c == kMachinePercent1 || c == kMachinePercent2) {
            line.price = rounding::cents(t.machine * q / 100);
            t.machine += line.price;
        }
    }
    return t;
}

// Column 0 is the row number, shown even on a blank line. A code that was not found reads N/A in
// columns 1 to 3, but its price column still shows the number accumulate left there.
QString cellText(const DraftLine& line, int n, int column)
{
    if (column == 0)
        return QString::number(n);
    if (line.code.isEmpty())
        return QString();
    const QString missing = QStringLiteral("N/A");
    switch (column) {
    case 1: return line.info.found ? line.info.name : missing;
    case 2: return line.info.found ? (line.info.detail.isNull() ? QString() : line.info.detail.toString()) : missing;
    case 3: return line.info.found ? line.info.unit : missing;
    case 4: {
        const QString text = num::format(line.consumption, 3);
        return line.bracketed ? QLatin1Char('(') + text + QLatin1Char(')') : text;
    }
    case 5: return num::format(line.price, 2);
    default: break;
    }
    return QString();
}

bool QuotaDraft::full() const
{
    return count() >= kMaxLines;
}

// An empty box reads as 0, and the field is a signed one, so a line may carry a negative
// consumption.
num::Field QuotaDraft::consumptionField()
{
    return num::Field::signedAmount(QStringLiteral("消耗量")).orEmpty(0);
}

num::Field QuotaDraft::unitQuantityField()
{
    return num::Field::amount(QStringLiteral("单位数量")).orEmpty(0);
}

// Total cost divided by the unit quantity: 1234.00 over 100 units gives 12.34. An empty,
// unreadable or zero quantity gives empty text, which also keeps the division from meeting a zero.
QString QuotaDraft::unitPriceText() const
{
    const double units = num::readTyped(unitQuantityText, unitQuantityField()).value.value_or(0);
    if (units == 0)
        return QString();
    // A priced line whose code no library holds (a deleted supplementary
    // item) leaves the quota without a price, as its valuation table says.
    for (const DraftLine& line : lines_)
        if (!line.code.isEmpty() && !line.bracketed && !line.info.found)
            return QStringLiteral("N/A");
    return num::format(totals_.sum() / units, 2);
}

Status QuotaDraft::append(const QString& code, const editor::ResourceInfo& info)
{
    if (full())
        return Status::failure(QStringLiteral("添加工料机"), QStringLiteral("line %1").arg(count() + 1)).withUserText(fullText());
    DraftLine line;
    line.code = code;
    line.info = info;
    lines_.push_back(line);
    reprice();
    return Status::success();
}

// Only the code and its looked-up data change; consumption, brackets and the spare text stay with
// the line. Lines count from 1, and a number outside the list throws std::out_of_range.
void QuotaDraft::setCode(int n, const QString& code, const editor::ResourceInfo& info)
{
    DraftLine& line = lines_.at(size_t(n - 1));
    line.code = code;
    line.info = info;
    reprice();
}

void QuotaDraft::setConsumption(int n, double consumption)
{
    lines_.at(size_t(n - 1)).consumption = consumption;
    reprice();
}

Status QuotaDraft::insertBlank(int n)
{
    if (full())
        return Status::failure(QStringLiteral("插入工料机"), QStringLiteral("line %1").arg(count() + 1)).withUserText(fullText());
    // Position count() + 1 appends. With three lines, 9 becomes 4 and 0 becomes 1.
    n = std::clamp(n, 1, count() + 1);
    lines_.insert(lines_.begin() + (n - 1), DraftLine());
    reprice();
    return Status::success();
}

// The caller must pass an existing line, 1 to count(), because erase does no range check.
void QuotaDraft::remove(int n)
{
    lines_.erase(lines_.begin() + (n - 1));
    reprice();
}

// `to` is the line's number after the move, counted once it has been taken out: moving 1 to 3 in A
// B C D gives B C A D. It must lie within 1 to count().
void QuotaDraft::move(int from, int to)
{
    if (from == to)
        return;
    DraftLine moved = lines_.at(size_t(from - 1));
    lines_.erase(lines_.begin() + (from - 1));
    lines_.insert(lines_.begin() + (to - 1), moved);
    reprice();
}

void QuotaDraft::toggleBracket(int n)
{
    DraftLine& line = lines_.at(size_t(n - 1));
    line.bracketed = !line.bracketed;
    reprice();
}

void QuotaDraft::setLines(std::vector<DraftLine> lines)
{
    lines_ = std::move(lines);
    reprice();
}

// Blank lines are dropped here, so stored lines can have lower numbers than in the editor.
entry::SelfQuota QuotaDraft::quota() const
{
    entry::SelfQuota q;
    q.name = name.trimmed();
    q.unit = unit.trimmed();
    q.unitQuantity = num::readTyped(unitQuantityText, unitQuantityField()).value.value_or(0);
    for (const DraftLine& line : lines_) {
        if (!line.code.trimmed().isEmpty())
            q.lines.push_back({line.code, line.consumption, line.bracketed, line.spare});
    }
    return q;
}

// Reports the first failing box in the order name, unit, quantity; the number in the refusal (0,
// 1, 2) tells which. No value means the header passes.
std::optional<QuotaDraft::Refusal> QuotaDraft::checkHeader() const
{
    if (name.trimmed().isEmpty())
        return Refusal{QStringLiteral("请输入自编定额名称！"), 0};
    if (unit.trimmed().isEmpty())
        return Refusal{QStringLiteral("请输入自编定额单位！"), 1};
    // Blank text needs its own test because unitQuantityField() would read it as 0 instead of
    // refusing it.
    if (unitQuantityText.trimmed().isEmpty())
        return Refusal{QStringLiteral("请输入自编定额单位数量！"), 2};
    const num::Typed units = num::readTyped(unitQuantityText, unitQuantityField());
    if (!units)
        return Refusal{units.refusal, 2};
    if (const std::optional<QString> refusal = unitQuantityRefusal(*units.value))
        return Refusal{*refusal, 2};
    return std::nullopt;
}

// Looks up the codes in one call and returns the lines in source order. A code the lookup does not
// return keeps its line, with default info. Prices are not set here; that happens when the lines
// go through setLines.
Result<std::vector<DraftLine>> nameLines(const std::vector<entry::SelfQuotaLine>& source, const PriceSources& prices)
{
    QStringList codes;
    for (const entry::SelfQuotaLine& line : source)
        codes.append(line.code);
    Result<std::map<QString, editor::ResourceInfo>> found = prices.find(codes);
    if (!found.ok())
        return found.status();
    std::vector<DraftLine> lines;
    for (const entry::SelfQuotaLine& line : source) {
        DraftLine d;
        d.code = line.code;
        d.consumption = line.consumption;
        d.bracketed = line.bracketed;
        d.spare = line.spare;
        const auto info = found->find(line.code);
        if (info != found->end())
            d.info = info->second;
        lines.push_back(d);
    }
    return lines;
}

// An empty optional means the book has no codes for this number, while a failed read comes back as
// a status. `bracketed` is asked with the quota number and the line's position counted from 1, and
// only an answer of 1 puts the line in brackets.
Result<std::optional<QuotaDraft>> loadBookQuota(const entry::QuotaBook& book, int number,
                                                const std::function<Result<int>(int, int)>& bracketed,
                                                const PriceSources& prices)
{
    Result<bool> present = entry::quotaHasCodes(book, number);
    if (!present.ok())
        return present.status();
    if (!*present)
        return std::optional<QuotaDraft>();
    Result<std::optional<entry::QuotaHeader>> header = book.header(number);
    if (!header.ok())
        return header.status();
    Result<std::vector<entry::QuotaLine>> read = book.lines(number, entry::kBookLines);
    if (!read.ok())
        return read.status();
    std::vector<entry::SelfQuotaLine> source;
    for (size_t k = 0; k < read->size(); ++k) {
        Result<int> inBrackets = bracketed(number, int(k) + 1);
        if (!inBrackets.ok())
            return inBrackets.status();
        source.push_back({(*read)[k].code, (*read)[k].consumption, *inBrackets == 1, QString()});
    }
    Result<std::vector<DraftLine>> lines = nameLines(source, prices);
    if (!lines.ok())
        return lines.status();
    QuotaDraft draft;
    // Without a header the lines are still loaded, and name, unit and quantity keep the draft's
    // defaults.
    if (header->has_value()) {
        const entry::QuotaHeader& h = **header;
        draft.name = h.name;
        draft.unit = h.unit;
        draft.unitQuantityText = h.unitQty.isNull() ? QStringLiteral("0") : num::numberText(h.unitQty.toDouble());
    }
    draft.setLines(std::move(*lines));
    return std::optional<QuotaDraft>(std::move(draft));
}

// Here brackets and spare text come with the stored lines, so no callback is needed. A number the
// library does not hold gives an empty optional, not a failure.
Result<std::optional<QuotaDraft>> loadLibraryQuota(const QSqlDatabase& library, int number, const PriceSources& prices)
{
    Result<std::optional<entry::SelfQuota>> read = entry::readSelfQuota(library, number);
    if (!read.ok())
        return read.status();
    if (!read->has_value())
        return std::optional<QuotaDraft>();
    const entry::SelfQuota& quota = **read;
    Result<std::vector<DraftLine>> lines = nameLines(quota.lines, prices);
    if (!lines.ok())
        return lines.status();
    QuotaDraft draft;
    draft.name = quota.nameText();
    draft.unit = quota.unit;
    draft.unitQuantityText = num::numberText(quota.unitQuantity);
    draft.setLines(std::move(*lines));
    return std::optional<QuotaDraft>(std::move(draft));
}

// New starts from an empty draft. Delete and Output load none and return the same empty optional
// as a quota that was not found.
Result<std::optional<QuotaDraft>> loadForPurpose(Purpose purpose, const entry::QuotaBooks& books, int number,
                                                 const QSqlDatabase& library, const PriceSources& prices)
{
    switch (purpose) {
    case Purpose::New: return std::optional<QuotaDraft>(QuotaDraft());
    case Purpose::CopyHydraulic:
        return loadBookQuota(books.standard, number, [](int q, int i) -> Result<int> { return entry::IsBracketedStd(q, i); },
                             prices);
    case Purpose::CopyReference:
        return loadBookQuota(books.reference, number,
                             [&books](int q, int i) { return entry::IsBracketedRef(books, q, i); }, prices);
    case Purpose::CopyRelated:
        return loadBookQuota(books.related, number,
                             [&books](int q, int i) { return entry::IsBracketedRelated(books, q, i); }, prices);
    case Purpose::CopyLibrary:
    case Purpose::Edit: return loadLibraryQuota(library, number, prices);
    case Purpose::Delete:
    case Purpose::Output: break;
    }
    return std::optional<QuotaDraft>();
}

} // namespace selfquota
