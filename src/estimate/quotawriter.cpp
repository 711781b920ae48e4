#include "estimate/quotawriter.h"

#include "common/database.h"
#include "common/numtext.h"
#include "common/openproject.h"
#include "common/rounding.h"
#include "common/textlimits.h"
#include "estimate/mixexpansion.h"
#include "estimate/quotabooks.h"
#include "project/estimaterows.h"

#include <QSqlError>

#include <algorithm>
#include <map>

namespace entry {

namespace {

const QString kOperation = QStringLiteral("写入估价表");

// A number that would not keep its cents (past num::kLimit, or no number at
// all) is a failure, never a stored "inf" or a number without its cents.
Status overflow(const QString& code)
{
    return Status::failure(kOperation, QStringLiteral("a number of line %1 does not fit").arg(code), 6)
        .withUserText(QStringLiteral("金额超出可以计算的范围（须小于%1），估价表未写入。请检查工程量、消耗量和单价。")
                          .arg(num::numberText(num::kLimit)));
}

// The bracket test of the entry's source for line i.
Result<int> libraryBracket(const EntryContext& context, int i)
{
    const EntryBuffer& buffer = context.buffer;
    const QuotaBooks& books = context.sources.books;
    switch (buffer.source) {
    case QuotaSource::Standard:
        return IsBracketedStd(buffer.curQuotaNo, i);
    case QuotaSource::SelfCompiled:
        return IsBracketedSelf(books, buffer.curQuotaNo, i);
    case QuotaSource::Reference:
        return IsBracketedRef(books, buffer.curQuotaNo, i);
    case QuotaSource::Related:
        return IsBracketedRelated(books, buffer.curQuotaNo, i);
    }
    return 0;
}

class TableWriter {
public:
    TableWriter(const EntryContext& context, pricing::PricingState& pricing)
        : context_(context), buffer_(context.buffer), pricing_(pricing), rows_(context.sources.estimateRows())
    {
    }

    Status write(double quantity);

private:
    Status takeNextNumber();
    Status removeStrayLines();
    Status writeLine(int i);
    Status storeRow(const QString& code, double de, bool bracketed, int kind, bool offshore,
                    const Prices& prices);
    Status writePercentageLine(int i, const QString& code, double consumption, bool bracketed, int kind);
    pricing::CostOptions costOptions() const;
    Status writeHeader();

    const EntryContext& context_;
    EntryBuffer& buffer_;
    pricing::PricingState& pricing_;
    int index_ = 0;
    estrows::Store& rows_;
    int nextLineSeq_ = 1; // NextLineSeq
    bool overflow_ = false; // an amount went past what a double holds
    // A ship or machine is priced once in a table: every line of its code
    // takes the prices its first line was given.
    std::map<QString, Prices> shiftPrices_;
};

// The table takes the next free number of the file as it is now, whatever the
// window showed: an import or a deletion may have changed the table list
// since the entry began.
Status TableWriter::takeNextNumber()
{
    Result<int> next = esttables::nextTableNumber(context_.sources.project);
    if (!next.ok())
        return next.status();
    if (*next == 0)
        return Status::failure(kOperation, QStringLiteral("the project holds %1 estimate tables").arg(kMaxTables))
            .withUserText(QStringLiteral("一个工程最多%1个估价表，不能再输入定额！").arg(kMaxTables));
    Result<int> taken = rows_.tableCount(*next, kOperation);
    if (!taken.ok())
        return taken.status();
    if (*taken != 0)
        return Status::failure(kOperation, QStringLiteral("estimate table %1 exists already").arg(*next));
    buffer_.curItemNo = static_cast<qint16>(*next);
    index_ = *next - 1;
    return Status::success();
}

// Lines of an entry that never got its `dejg` row: rows above the highest
// table number (every row when the project has no table).
Status TableWriter::removeStrayLines()
{
    Result<std::optional<int>> last = rows_.highestNumber(kOperation);
    if (!last.ok())
        return last.status();
    return rows_.deleteLinesAbove(last->value_or(0), kOperation);
}

Status TableWriter::storeRow(const QString& code, double de, bool bracketed, int kind, bool offshore,
                             const Prices& prices)
{
    if (!num::fitsCents(de) || !std::all_of(prices.begin(), prices.end(), [](double p) { return num::fitsCents(p); }))
        return overflow(code);
    estrows::LineRow row;
    row.gjbxh = buffer_.curItemNo;
    row.ljbh = code;
    row.ljsx = nextLineSeq_;
    row.de = de;
    row.kh = bracketed ? 1 : 0;
    row.delx = kind;
    row.wh = offshore ? 1 : 0;
    row.prices = {prices[0], prices[1], prices[2]};
    using estrows::LineCol;
    Status inserted = rows_.insertLine(row,
                                       LineCol::gjbxh | LineCol::ljbh | LineCol::ljsx | LineCol::de | LineCol::kh
                                           | LineCol::delx | LineCol::wh | LineCol::prices,
                                       kOperation);
    if (!inserted.ok())
        return inserted;
    ++nextLineSeq_;
    return Status::success();
}

pricing::CostOptions TableWriter::costOptions() const
{
    pricing::CostOptions options;
    options.offshore = context_.project.offshoreWorks;
    return options;
}

// A percentage line is stored at the amounts the table's totals add for it
// (its percentage of the materials, or ships and machines, above it: the
// first one of its class of those since the table's start, a later one of
// those since the first), so that its row and the table agree. A bracketed
// one, which the totals leave out, shows what it would add there.
Status TableWriter::writePercentageLine(int i, const QString& code, double consumption, bool bracketed, int kind)
{
    PricedLine line;
    line.code = code;
    line.consumption = consumption;
    Prices prices{};
    if (bracketed) {
        prices = pricing::PercentageAmounts(pricing_, line);
    } else {
        Result<pricing::LineCost> cost = pricing::AddResourceCost(pricing_, index_, line, costOptions());
        if (!cost.ok())
            return cost.status();
        prices = cost->amounts;
    }
    buffer_.setPrices(i, prices);
    return storeRow(code, consumption, bracketed, kind, false, prices);
}

Status TableWriter::writeLine(int i)
{
    const QString code = buffer_.code(i);
    const double coef = buffer_.coef(i);
    const int kind = buffer_.record(i).delx;

    // Brackets: a temporary table brings its own flags; otherwise the
    // library's rule, or a line a rule forced into brackets.
    if (buffer_.tempItemMode == 0) {
        Result<int> test = libraryBracket(context_, i);
        if (!test.ok())
            return test.status();
        buffer_.setBracketed(i, *test == 1 || buffer_.adjusted(i));
    }
    const bool bracketed = buffer_.bracketed(i);

    if (code.startsWith(QLatin1Char('B'))) {
        if (Status priced = PriceSupplementaryItem(context_, i); !priced.ok())
            return priced;
        Status stored = storeRow(code, coef, bracketed, kind, false, buffer_.prices(i));
        if (!stored.ok())
            return stored;
    } else if (coef != 0) {
        if (pricing::isPercentageLine(code))
            return writePercentageLine(i, code, coef, bracketed, kind); // counted there
        if (isMoneyOrPercentItem(code)) {
            const Prices prices{1, 1, 1};
            buffer_.setPrices(i, prices);
            Status stored = storeRow(code, coef, bracketed, kind, false, prices);
            if (!stored.ok())
                return stored;
        } else {
            Result<std::optional<BasePriceRow>> base = context_.sources.basePriceRow(code);
            if (!base.ok())
                return base.status();
            if (!base->has_value())
                return Status::failure(kOperation, QStringLiteral("基价库 %1 中没有第 %2 行的工料机“%3”")
                                                       .arg(context_.sources.basePriceFile)
                                                       .arg(i)
                                                       .arg(code))
                    .withUserText(QStringLiteral("基价库%1中没有工料机“%2”，估价表未写入（已输入的单价已保存）。"
                                                 "请先在基价库中补充该工料机，再输入此定额。")
                                      .arg(context_.sources.basePriceFile, code));
            const bool shift = code.left(2) >= QLatin1String("60");
            if (const auto known = shiftPrices_.find(code); shift && known != shiftPrices_.end()) {
                buffer_.setPrices(i, known->second);
            } else {
                Status priced = AskNewMaterialPrices(context_, **base, i);
                if (!priced.ok())
                    return priced;
                if (shift)
                    shiftPrices_[code] = buffer_.prices(i);
            }

            if (isEntryMixCode(code)) {
                Result<std::vector<MixComponentLine>> components = AddMixComponents(context_, code, i);
                if (!components.ok())
                    return components.status();
                Prices prices = buffer_.prices(i);
                for (double& price : prices)
                    price = rounding::centsFlagUnfit(price, overflow_);
                buffer_.setPrices(i, prices);
                Status stored = storeRow(code, coef, bracketed, kind, false, prices);
                for (size_t c = 0; stored.ok() && c < components->size(); ++c) {
                    const MixComponentLine& component = (*components)[c];
                    stored = storeRow(component.code, component.storedQuantity(), false, kKindMixComponent, false,
                                      component.prices);
                }
                if (!stored.ok())
                    return stored;
            } else {
                const Prices prices = buffer_.prices(i);
                Result<double> factor =
                    OffshoreFactor(context_.project, context_.sources.books, buffer_.curQuotaNo, code);
                if (!factor.ok())
                    return factor.status();
                const bool offshore = num::format(*factor, 2) != QLatin1String("1.00");
                Status stored = storeRow(code, coef, bracketed, kind, offshore, prices);
                if (!stored.ok())
                    return stored;
            }
        }
    }

    if (bracketed)
        return Status::success();
    PricedLine line;
    line.code = code;
    line.consumption = coef;
    line.prices = buffer_.prices(i);
    Result<pricing::LineCost> cost = pricing::AddResourceCost(pricing_, index_, line, costOptions());
    return cost.ok() ? Status::success() : cost.status();
}

Status TableWriter::writeHeader()
{
    pricing::TableTotals& totals = pricing_.tables[static_cast<size_t>(index_)];
    const std::array<double, 12> amounts = totals.amounts();
    pricing::TableTotals checked;
    checked.gjbxh = buffer_.curItemNo;
    checked.degcl = buffer_.curItemQty;
    checked.degclsl = buffer_.curTableUnitQty;
    checked.tzxs = 1;
    checked.setAmounts(amounts);
    Status fits = pricing::CheckQuantityAmounts(checked);
    if (!fits.ok())
        return fits;
    const bool offshore = context_.project.offshoreWorks;
    QString letter = buffer_.quotaKindLetter.left(1);
    if (letter.isEmpty())
        letter = QStringLiteral(" ");
    // The name box holds the quota's name with its notes, as typed over.
    const QString name = num::cutToWidth(buffer_.curItemName, textlimits::kTableName);
    estrows::TableRow row;
    row.debh = buffer_.curQuotaNo;
    row.demc = name;
    row.dedw = buffer_.curItemUnit;
    row.gjbxh = buffer_.curItemNo;
    row.degcl = buffer_.curItemQty;
    row.degclsl = buffer_.curTableUnitQty;
    row.amounts = amounts;
    row.delx = letter;
    row.tzxs = 1.0;
    row.wh = offshore ? 1 : 0;
    row.yl1 = haulNoteText(buffer_.waterHaulDistance, buffer_.landHaulDistance);
    Status inserted = rows_.insertTable(row, estrows::TableCol::record | estrows::TableCol::yl1, kOperation);
    if (!inserted.ok())
        return inserted;
    totals.tzxs = 1;
    totals.degcl = buffer_.curItemQty;
    totals.demc = name;
    totals.degclsl = buffer_.curTableUnitQty;
    totals.delx = letter;
    totals.gjbxh = buffer_.curItemNo;
    totals.debh = buffer_.curQuotaNo;
    totals.dedw = buffer_.curItemUnit;
    totals.wh = offshore ? 1 : 0;
    return Status::success();
}

Status TableWriter::write(double quantity)
{
    db::Transaction priceTransaction(context_.sources.priceLib, kOperation);
    db::Transaction projectTransaction(context_.sources.project, kOperation);
    if (!priceTransaction.active())
        return priceTransaction.commit();
    if (!projectTransaction.active())
        return projectTransaction.commit();

    Status status = takeNextNumber();
    if (status.ok())
        status = pricing_.startTable(index_);
    if (status.ok())
        status = removeStrayLines();
    buffer_.curItemQty = rounding::mills(quantity);
    buffer_.pricesAsked.clear();
    for (int i = 1; status.ok() && i <= buffer_.count(); ++i) {
        status = writeLine(i);
        if (status.ok() && overflow_)
            status = overflow(buffer_.code(i));
    }
    // The new table and the stale marks it implies go into the file together:
    // the marks written when the quantity was entered may have failed.
    if (status.ok())
        status = writeHeader();
    if (status.ok())
        status = context_.sources.markResultsStale(context_.project);
    pricing_.specialLineFlagA = false;
    pricing_.specialLineFlagB = false;
    // A price the user cancelled abandons the quota: nothing is written, the
    // prices typed before it included, so the file holds no price of a quota
    // that was not entered.
    if (IsPriceInputCancelled(status))
        return status; // both files roll back
    // The unit prices typed for the lines are committed first and on their
    // own, on purpose: a table refused afterwards (a code the library lacks)
    // keeps them, so the user does not type them again. If they cannot be
    // stored, no table is written.
    Status prices = priceTransaction.commit();
    if (!status.ok())
        return status; // the project's rows roll back
    if (!prices.ok())
        return prices;
    return projectTransaction.commit();
}

} // namespace

QString haulNoteText(double water, double land)
{
    return QStringLiteral("Y") + num::format(water, 0).trimmed() + QStringLiteral(",F")
        + num::format(land, 0).trimmed();
}

Status WriteQuotaItem(const EntryContext& context, pricing::PricingState& pricing, double quantity)
{
    TableWriter writer(context, pricing);
    Status status = writer.write(quantity);
    if (!status.ok()) {
        pricing::ClearEstTableTotals(pricing, context.buffer.curItemNo - 1);
        return status;
    }
    context.buffer.waterHaulDistance = 0;
    context.buffer.landHaulDistance = 0;
    return Status::success();
}

Status DiscardWrittenTable(const QSqlDatabase& project, pricing::PricingState& pricing, int gjbxh)
{
    const QString operation = QStringLiteral("删除估价表");
    db::Transaction transaction(project, operation);
    estrows::Store rows(project);
    Status status = rows.deleteLines(gjbxh, operation);
    if (status.ok())
        status = rows.deleteTables(gjbxh, operation);
    if (status.ok())
        status = transaction.commit();
    if (!status.ok())
        return status;
    if (gjbxh >= 1 && gjbxh <= kMaxTables)
        pricing.tables[static_cast<size_t>(gjbxh - 1)] = pricing::TableTotals();
    return Status::success();
}

} // namespace entry
