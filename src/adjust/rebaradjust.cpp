#include "adjust/rebaradjust.h"

#include "adjust/bookrows.h"
#include "adjust/haultables.h"

#include "common/database.h"
#include "common/numtext.h"
#include "common/prompter.h"
#include "common/resourcecodes.h"
#include "common/rounding.h"
#include "estimate/entrybuffer.h"
#include "estimate/entrypricing.h"
#include "estimate/offshorefactors.h"
#include "estimate/pricing.h"
#include "estimate/quotabooks.h"
#include "estimate/quotawriter.h"
#include "estimate/shiftprice.h"
#include "project/estimaterows.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace rebar {

namespace {

const QString kOperation = QStringLiteral("钢筋调整");
const QLatin1StringView kCraneCode("70-  3- 3");

Result<int> ruleQuota(int quota, const QString& column, const QString& value)
{
    const int number = value.toInt();
    if (number > 0)
        return number;
    return Status::failure(kOperation, QStringLiteral("gjtab.%1 of quota %2 is \"%3\"").arg(column).arg(quota).arg(value))
        .withUserText(QStringLiteral("钢筋规则（gjtab）中定额%1没有所需的钢筋定额（%2），不能调整钢筋含量。").arg(quota).arg(column));
}

// A removed rebar line whose prices a new line of its code takes over.
struct KeptLine {
    QString code;
    double scj = 0;
    double bxj = 0;
};

// The market and comparison price of a rebar line whose code was not among
// the removed lines, as quota entry would price it, times the line's factor.
// A price the unit-price file lacks is asked as quota entry asks it; Cancel
// gives nothing, and the adjustment is then abandoned.
Result<std::optional<std::array<double, 2>>> filePrices(const entry::EntrySources& files, const entry::BasePriceRow& base,
                                                        const QString& code, double jj, double factor, Prompter& prompter)
{
    using Priced = std::optional<std::array<double, 2>>;
    if (entry::isMoneyOrPercentItem(code))
        return Priced(std::array<double, 2>{jj, jj});
    if (!code.isEmpty() && code.at(0).isDigit() && code.left(2) >= QLatin1String("60")) {
        Result<pricing::ShiftPrices> shift = pricing::ComputeShiftPrices({files.shiftCost, files.priceLib}, code);
        if (!shift.ok())
            return shift.status();
        return Priced(std::array<double, 2>{rounding::cents(shift->market * factor),
                                            rounding::cents(shift->comparison * factor)});
    }
    Result<std::optional<entry::UnitPrices>> prices =
        entry::TakeUnitPrices(files.unitPrices(), prompter, code, entry::PricePromptLabel(base.name, jj));
    if (!prices.ok())
        return prices.status();
    if (!*prices)
        return Priced();
    return Priced(std::array<double, 2>{rounding::cents((*prices)->market * factor),
                                        rounding::cents((*prices)->comparison * factor)});
}

// The adjustment abandoned at a cancelled price question.
Status priceCancelled()
{
    Status cancelled = entry::PriceInputCancelled();
    cancelled.withUserText(QStringLiteral("没有输入单价，钢筋含量没有调整，估价表和单价文件都未作改动。"));
    return cancelled;
}

Result<entry::BasePriceRow> basePrice(const entry::EntrySources& files, const QString& code)
{
    Result<std::optional<entry::BasePriceRow>> row = files.basePriceRow(code);
    if (!row.ok())
        return row.status();
    if (!row->has_value())
        return Status::failure(kOperation, QStringLiteral("%1 not in nhcl").arg(code))
            .withUserText(QStringLiteral("基价库%1中没有工料机“%2”，不能调整钢筋含量。").arg(files.basePriceFile, code));
    return **row;
}

// Whether entry keeps the quota's rebar lines at the full products (the
// transfer-haul members and the caissons) or rounds them to three decimals.
bool keepsFullProducts(int quota)
{
    return haul::isTransferHaulQuota(quota) || isCaissonQuota(quota);
}

// Line j's amount of a block, from its quota's consumption per tonne, as
// quota entry works it out for this quota.
double lineAmount(const RebarBlock& block, int j, double perTonne, bool fullProducts)
{
    if (block.segments)
        perTonne += j == 1 ? 1 : j == 4 ? 3 : j == 5 ? 4 : 0;
    const double de = j == 2 && block.liftingRing ? *block.liftingRing : perTonne * block.tonnes;
    return fullProducts ? de : rounding::mills(de);
}

// The amounts of the rebar lines the blocks give, in order.
Result<std::vector<double>> blockAmounts(const QSqlDatabase& quotaBook, const std::vector<RebarBlock>& blocks,
                                         bool fullProducts)
{
    std::vector<double> amounts;
    for (const RebarBlock& block : blocks) {
        Result<std::vector<entry::QuotaLine>> quotaLines = adjust::quotaLines(quotaBook, block.quota, block.lines);
        if (!quotaLines.ok())
            return quotaLines.status();
        for (int j = 1; j <= block.lines; ++j)
            amounts.push_back(lineAmount(block, j, (*quotaLines)[static_cast<size_t>(j - 1)].consumption, fullProducts));
    }
    return amounts;
}

bool sameAmounts(const std::vector<double>& a, const std::vector<double>& b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](double x, double y) { return std::abs(x - y) < 1e-7; });
}

// One choice of the options the dialog offers.
struct Choice {
    bool liftingRings = false;
    bool smallMembers = true;
    bool segments = false;
    std::vector<double> amounts;   // at the table's contents, as entry writes them
    std::vector<double> reference; // at a ton of each content, full products
};

// The options the quota offers, each with its name and its place in a choice.
struct Offered {
    const char* name;
    bool Choice::*value;
    bool entryDefault;
};

// Reads the options back from the table's rebar lines: the choices whose
// lines are the table's. An option those choices disagree on, or that no
// choice gives the lines for, is unread where it changes a line.
Status readOptions(const QSqlDatabase& quotaBook, const haul::TableRow& table, const RebarRule& rule,
                   const std::vector<haul::StoredLine>& lines, RebarForm& form)
{
    std::vector<Offered> offered;
    if (form.optionsShown && table.debh != kSlabQuota)
        offered.push_back({"吊环", &Choice::liftingRings, false});
    if (form.caisson)
        offered.push_back({"沉箱分段预制", &Choice::segments, false});
    else if (form.optionsShown && rule.hasLargeMember())
        offered.push_back({"构件体积", &Choice::smallMembers, true});
    if (offered.empty())
        return Status::success();

    std::vector<const haul::StoredLine*> rebarLines;
    for (const haul::StoredLine& line : lines)
        if (line.delx == entry::kKindRebar)
            rebarLines.push_back(&line);
    std::stable_sort(rebarLines.begin(), rebarLines.end(),
                     [](const haul::StoredLine* a, const haul::StoredLine* b) { return a->ljsx < b->ljsx; });
    std::vector<double> stored;
    for (const haul::StoredLine* line : rebarLines)
        stored.push_back(line->de);

    const auto tonContent = [](const QString& content) {
        return num::val(content) > 0 ? QStringLiteral("1000") : content;
    };
    const bool fullProducts = keepsFullProducts(table.debh);
    std::vector<Choice> choices;
    for (int bits = 0; bits < (1 << offered.size()); ++bits) {
        Choice choice;
        for (size_t k = 0; k < offered.size(); ++k)
            choice.*offered[k].value = (bits >> k & 1) ? !offered[k].entryDefault : offered[k].entryDefault;
        const RebarInput input{form.prestressed, form.plain, choice.liftingRings, choice.smallMembers, choice.segments};
        const RebarInput ton{tonContent(form.prestressed), tonContent(form.plain), choice.liftingRings,
                             choice.smallMembers, choice.segments};
        Result<std::vector<RebarBlock>> blocks = rebarBlocks(table.debh, rule, input);
        Result<std::vector<RebarBlock>> tonBlocks = rebarBlocks(table.debh, rule, ton);
        if (!blocks.ok() || !tonBlocks.ok())
            return blocks.ok() ? tonBlocks.status() : blocks.status();
        Result<std::vector<double>> amounts = blockAmounts(quotaBook, *blocks, fullProducts);
        if (!amounts.ok())
            return amounts.status();
        Result<std::vector<double>> reference = blockAmounts(quotaBook, *tonBlocks, true);
        if (!reference.ok())
            return reference.status();
        choice.amounts = std::move(*amounts);
        choice.reference = std::move(*reference);
        choices.push_back(std::move(choice));
    }

    std::vector<const Choice*> fitting;
    for (const Choice& choice : choices)
        if (sameAmounts(choice.amounts, stored))
            fitting.push_back(&choice);
    for (const Offered& option : offered) {
        bool value = option.entryDefault;
        bool read = !fitting.empty();
        for (const Choice* choice : fitting)
            read = read && choice->*option.value == fitting.front()->*option.value;
        if (read)
            value = fitting.front()->*option.value;
        // Two choices that differ in this option alone tell whether it changes a line.
        const auto onlyThisApart = [&](const Choice* a, const Choice* b) {
            for (const Offered& other : offered)
                if ((a->*other.value != b->*other.value) != (other.value == option.value))
                    return false;
            return true;
        };
        // Asked of the choices that give the table's lines (of every choice
        // when none does: lines changed since entry).
        bool changesALine = false;
        for (const Choice& a : choices)
            for (const Choice& b : choices)
                changesALine = changesALine
                    || ((fitting.empty() || sameAmounts(a.amounts, stored)) && onlyThisApart(&a, &b)
                        && !sameAmounts(a.reference, b.reference));
        if (!changesALine)
            value = option.entryDefault;
        else if (!read)
            form.unreadOptions << QString::fromUtf8(option.name);
        if (option.value == &Choice::liftingRings)
            form.liftingRings = value;
        else if (option.value == &Choice::segments)
            form.segments = value;
        else
            form.smallMembers = value;
    }
    return Status::success();
}

// Quota 3017's rebar as quota entry writes it: the four lines of quota 3020
// for the content typed, in the quota's own kind, no rebar mark. Found in a
// table without rebar lines, they are marked as the rebar block they are,
// so the adjustment replaces them, never adds a second block beside them.
Status markEnteredSlabRebar(const QSqlDatabase& project, const QSqlDatabase& quotaBook, const haul::TableRow& table,
                            std::vector<haul::StoredLine>& lines)
{
    if (table.debh != kSlabQuota)
        return Status::success();
    if (std::any_of(lines.begin(), lines.end(),
                    [](const haul::StoredLine& line) { return line.delx == entry::kKindRebar; }))
        return Status::success();
    const double tonnes = num::val(readNote(table.yl1).second) / 1000;
    if (!(tonnes > 0))
        return Status::success();
    constexpr size_t kSlabLines = 4;
    Result<std::vector<entry::QuotaLine>> slab = adjust::quotaLines(quotaBook, kSlabRebarQuota, kSlabLines);
    if (!slab.ok())
        return slab.status();
    const auto entered = [&](size_t first) {
        for (size_t k = 0; k < kSlabLines; ++k) {
            const haul::StoredLine& line = lines[first + k];
            const entry::QuotaLine& book = (*slab)[k];
            if (line.delx != entry::kKindQuota || line.code != book.code
                || std::abs(line.de - rounding::mills(book.consumption * tonnes)) > 1e-9)
                return false;
        }
        return true;
    };
    if (lines.size() < kSlabLines)
        return Status::success();
    // The last such run: entry appends the block after the quota's own lines.
    for (size_t first = lines.size() - kSlabLines + 1; first-- > 0;) {
        if (!entered(first))
            continue;
        estrows::Store rows(project);
        for (size_t k = 0; k < kSlabLines; ++k) {
            estrows::LineRow marked;
            marked.delx = entry::kKindRebar;
            Status status = rows.updateLineAt(lines[first + k].rowId, marked, estrows::LineCol::delx, kOperation);
            if (!status.ok())
                return status;
            lines[first + k].delx = entry::kKindRebar;
        }
        break;
    }
    return Status::success();
}

} // namespace

Result<std::vector<RebarBlock>> rebarBlocks(int quota, const RebarRule& rule, const RebarInput& input)
{
    const double p = num::val(input.prestressed);
    const double n = num::val(input.plain);
    // Chapters above 4000 show neither the lifting rings nor the volume choice.
    const bool lifting = quota <= 4000 && input.liftingRings;
    const bool small = quota > 4000 || input.smallMembers;
    const double tp = p / 1000;
    const double tn = n / 1000;
    const auto ring = [lifting](double value) { return lifting ? std::optional<double>(value) : std::nullopt; };

    std::vector<RebarBlock> blocks;
    if (quota == kSlabQuota) {
        blocks.push_back({kSlabRebarQuota, 4, tn, std::nullopt, false, OffshoreGroup::LabourNoted});
        return blocks;
    }
    if (p > 0) {
        Result<int> prestressed = ruleQuota(quota, QStringLiteral("yyl"), rule.yyl);
        if (!prestressed.ok())
            return prestressed.status();
        const double ringFactor = quota >= 3041 && quota <= 3048 ? 1.04 : 1.06;
        blocks.push_back({*prestressed, 7, tp, ring(ringFactor * tp), true, OffshoreGroup::Labour});
        if (n > 0) {
            Result<int> plain = ruleQuota(quota, QStringLiteral("fyyl"), rule.fyyl);
            if (!plain.ok())
                return plain.status();
            // Entry's member dialog gives this block rings only on the short
            // members' own prestressed rebar; elsewhere line 2 keeps its product.
            const bool ringed = rule.yyl.trimmed() == QLatin1String("3539") && quota >= 3041 && quota <= 3048;
            blocks.push_back({*plain, 7, tn, ringed ? ring(1.025 * tn) : std::nullopt, true, OffshoreGroup::Labour});
        }
        return blocks;
    }
    if (p == 0 && n > 0 && isCaissonQuota(quota)) {
        // As entry's caisson dialog: the ordinary block, no volume choice.
        Result<int> plain = ruleQuota(quota, QStringLiteral("fyyl2"), rule.fyyl2);
        if (!plain.ok())
            return plain.status();
        RebarBlock block{*plain, 5, tn, ring(1.025 * tn), false, OffshoreGroup::LabourShipsMachine};
        block.segments = input.segments;
        blocks.push_back(block);
        return blocks;
    }
    if (p == 0 && n > 0) {
        const bool byVolume = rule.hasLargeMember();
        const bool large = byVolume && !small;
        Result<int> plain = large ? ruleQuota(quota, QStringLiteral("fyyl3"), rule.fyyl3)
                                  : ruleQuota(quota, QStringLiteral("fyyl2"), rule.fyyl2);
        if (!plain.ok())
            return plain.status();
        blocks.push_back({*plain, quota < 4001 ? 5 : 12, tn, ring(1.025 * tn), false, OffshoreGroup::LabourShipsMachine});
    }
    return blocks;
}

Result<RebarForm> openRebarTable(const QSqlDatabase& quotaBook, const haul::TableRow& table,
                                 const std::vector<haul::StoredLine>& lines)
{
    Result<RebarRule> rule = requireRebarRule(quotaBook, table.debh);
    if (!rule.ok())
        return rule.status();
    const NoteValues note = readNote(table.yl1);
    RebarForm form;
    form.prestressed = note.first;
    form.plain = note.second;
    form.prestressedEnabled = rule->hasPrestressed();
    // Quota 3017's entry asks the content alone.
    form.optionsShown = table.debh <= 4000 && table.debh != kSlabQuota;
    form.caisson = isCaissonQuota(table.debh);
    // A read-back that fails (a rebar quota the book lacks) leaves the
    // options as entry opens them; the confirmation reports the fault.
    RebarForm read = form;
    if (readOptions(quotaBook, table, *rule, lines, read).ok())
        return read;
    return form;
}

QString unreadOptionsText(const QStringList& options)
{
    if (options.isEmpty())
        return QString();
    return QStringLiteral("估价表的钢筋行看不出录入时所选的“%1”，这里显示的是默认选项，确定后按这里的选项计算钢筋。")
        .arg(options.join(QStringLiteral("”“")));
}

Status adjustTableRebar(haul::TableJob& job, int gjbxh, const RebarInput& input, Prompter& prompter)
{
    const QSqlDatabase& project = job.sources.project;
    const entry::EntrySources files = haul::priceFiles(job.sources);
    const auto rewriteLines = [&]() -> Status {
        Result<haul::TableRow> table = haul::readTableRow(project, gjbxh);
        if (!table.ok())
            return table.status();
        const int quota = table->debh;
        Result<RebarRule> rule = requireRebarRule(job.sources.quotaBook, quota);
        if (!rule.ok())
            return rule.status();
        Result<std::vector<RebarBlock>> blocks = rebarBlocks(quota, *rule, input);
        if (!blocks.ok())
            return blocks.status();

        Result<std::vector<haul::StoredLine>> read = haul::readLines(project, gjbxh);
        if (!read.ok())
            return read.status();
        std::vector<haul::StoredLine>& lines = *read;
        Status slab = markEnteredSlabRebar(project, job.sources.quotaBook, *table, lines);
        if (!slab.ok())
            return slab;
        // The table counts as offshore when its (last) labour line carries the factor.
        bool offshore = false;
        std::vector<KeptLine> kept;
        // The new block stands where the table's block stood, where quota
        // entry put it (before a transfer haul, whose percentage line must
        // not take the rebar's group, nor the rebar's the haul's); a table
        // without one takes it at the end.
        std::optional<int> blockAt;
        for (const haul::StoredLine& line : lines) {
            if (line.code == codes::labour)
                offshore = line.wh == 1;
            if (line.delx == entry::kKindRebar) {
                kept.push_back({line.code, line.prices[1], line.prices[2]});
                if (!blockAt)
                    blockAt = line.ljsx;
            }
        }
        Status deleted = haul::deleteLinesOfKind(project, gjbxh, entry::kKindRebar, lines);
        if (!deleted.ok())
            return deleted;

        // The lines are worked out as quota entry works out this quota's
        // rebar: the transfer-haul members keep the full products, the
        // others are rounded to three decimals. The same contents thus give
        // the table the same lines, whether typed at entry or here.
        const bool fullProducts = keepsFullProducts(quota);
        std::vector<haul::NewLine> added;
        int ljsx = blockAt ? *blockAt - 1 : haul::lastRunningNumber(lines);
        for (const RebarBlock& block : *blocks) {
            Result<std::vector<entry::QuotaLine>> quotaLines =
                adjust::quotaLines(job.sources.quotaBook, block.quota, block.lines);
            if (!quotaLines.ok())
                return quotaLines.status();
            for (int j = 1; j <= block.lines; ++j) {
                const entry::QuotaLine& source = (*quotaLines)[static_cast<size_t>(j - 1)];
                haul::NewLine line;
                line.code = source.code;
                line.de = lineAmount(block, j, source.consumption, fullProducts);
                double factor = 1;
                if (offshore) {
                    const bool allClasses = block.group == OffshoreGroup::LabourShipsMachine;
                    if (line.code == codes::labour) {
                        factor = offshore::kLabourFactor;
                        if (block.group == OffshoreGroup::LabourNoted)
                            line.ljmc = offshore::factorText(offshore::kLabourFactor);
                    } else if (allClasses && line.code.startsWith(QLatin1String("60"))) {
                        if (line.code == codes::smallTug)
                            line.code = codes::largeTug;
                        factor = offshore::kVesselFactor;
                    } else if (allClasses && line.code == kCraneCode) {
                        factor = offshore::kVesselFactor;
                    }
                }
                Result<entry::BasePriceRow> base = basePrice(files, line.code);
                if (!base.ok())
                    return base.status();
                line.prices[0] = base->price.toDouble() * factor;
                if (factor != 1)
                    line.wh = 1;
                const auto keptLine = std::find_if(kept.rbegin(), kept.rend(),
                                                   [&line](const KeptLine& k) { return k.code == line.code; });
                if (keptLine != kept.rend()) {
                    line.prices[1] = keptLine->scj;
                    line.prices[2] = keptLine->bxj;
                } else {
                    Result<std::optional<std::array<double, 2>>> priced =
                        filePrices(files, *base, line.code, line.prices[0], factor, prompter);
                    if (!priced.ok())
                        return priced.status();
                    if (!*priced)
                        return priceCancelled();
                    line.prices[1] = (**priced)[0];
                    line.prices[2] = (**priced)[1];
                }
                line.delx = entry::kKindRebar;
                line.kh = block.bracketSixth && j == 6 ? 1 : 0;
                line.ljsx = ++ljsx;
                added.push_back(std::move(line));
            }
        }
        Status inserted = haul::insertLines(project, gjbxh, added);
        if (!inserted.ok())
            return inserted;
        if (blockAt) {
            estrows::Store rows(project);
            for (const haul::StoredLine& line : lines) {
                if (line.ljsx < *blockAt)
                    continue;
                estrows::LineRow moved;
                moved.ljsx = ++ljsx;
                Status renumbered = rows.updateLineAt(line.rowId, moved, estrows::LineCol::ljsx, kOperation);
                if (!renumbered.ok())
                    return renumbered;
            }
        }
        const QString note = entry::haulNoteText(num::val(input.prestressed), num::val(input.plain));
        return haul::writeNameAndNote(project, gjbxh, table->demc, note);
    };
    return haul::rewriteTable(job, gjbxh, kOperation, [&]() -> Status {
        // The prices typed for the new lines go into the unit-price file
        // together: a Cancel at any question leaves the file as it was, the
        // prices typed before it included. Otherwise they are committed before
        // the table, as quota entry does: prices that cannot be stored write
        // no table, and a table refused afterwards keeps them, so they are not
        // asked again.
        db::Transaction typedPrices(files.priceLib, kOperation);
        if (!typedPrices.active())
            return typedPrices.commit();
        Status status = rewriteLines();
        if (entry::IsPriceInputCancelled(status))
            return status; // the typed prices roll back
        Status stored = typedPrices.commit();
        return status.ok() ? stored : status;
    });
}

} // namespace rebar
