#include "estimate/repricing.h"

#include "common/database.h"
#include "common/numtext.h"

#include <algorithm>
#include <cmath>

namespace pricing {

namespace {

double round2(double x)
{
    return num::roundFmt(x, 2);
}

// Sets each mix line's market and comparison price (and with AllPrices its
// base price) to the sum of its component lines and writes the lines whose
// prices change. A mix line without component lines keeps its stored prices:
// summing nothing would wipe them (the mortar "26- 38- 5" is stored without
// components).
Status priceMixLines(PricedLines& lines, EstTableStore& store, MixPrices mixPrices)
{
    const bool allPrices = mixPrices == MixPrices::AllPrices;
    const size_t n = lines.size();
    for (size_t i = 0; i < n; ++i) {
        PricedLine& mix = lines[i];
        if (!isMixLine(mix.code))
            continue;
        std::array<double, 3> sums{};
        size_t j = i + 1;
        for (; j < n && lines[j].isMixComponent(); ++j) {
            for (int p = 0; p < 3; ++p)
                sums[static_cast<size_t>(p)] += lines[j].consumption * lines[j].prices[static_cast<size_t>(p)];
        }
        if (j == i + 1)
            continue;
        if (!std::all_of(sums.begin(), sums.end(), [](double x) { return std::isfinite(x); }))
            return Status::failure(QString::fromUtf8(kRepricingText),
                                   QStringLiteral("the components of mix line %1 sum past what a number holds")
                                       .arg(mix.code),
                                   6)
                .withUserText(QStringLiteral("配合比“%1”的金额超出可以计算的范围（溢出），单价未更新。"
                                             "请检查它的组成材料的消耗量和单价。")
                                  .arg(mix.code.trimmed()));
        std::array<double, 3> prices = mix.prices;
        if (allPrices)
            prices[PricedLine::Base] = round2(sums[PricedLine::Base]);
        prices[PricedLine::Market] = round2(sums[PricedLine::Market]);
        prices[PricedLine::Comparison] = round2(sums[PricedLine::Comparison]);
        if (prices != mix.prices) {
            Status status = allPrices
                ? store.writePrices(mix.rowId, prices)
                : store.writeMarketPrices(mix.rowId, prices[PricedLine::Market], prices[PricedLine::Comparison]);
            if (!status.ok())
                return status;
            mix.prices = prices;
        }
        i = j - 1;
    }
    return Status::success();
}

} // namespace

EstTableRepricer::EstTableRepricer(QSqlDatabase project, PricingState& state, Progress& progress,
                                   MixPrices mixPrices)
    : project_(project), state_(state), progress_(progress), mixPrices_(mixPrices), store_(project)
{
}

Status EstTableRepricer::reprice(int gjbxh)
{
    const int tableIndex = gjbxh - 1;
    if (tableIndex < 0 || tableIndex >= kTableEntries)
        return Status::failure(QString::fromUtf8(kRepricingText),
                               QStringLiteral("estimate table number %1 outside 1..%2").arg(gjbxh).arg(kTableEntries));
    db::Transaction transaction(project_, QString::fromUtf8(kRepricingText));
    if (!transaction.active())
        return transaction.commit();
    // The amounts in memory follow the file: a failed run leaves both as they were.
    TableTotals& entry = state_.tables[static_cast<size_t>(tableIndex)];
    const std::array<double, 12> before = entry.amounts();
    Status status = repriceInTransaction(gjbxh);
    if (status.ok())
        status = transaction.commit();
    if (!status.ok()) {
        entry.setAmounts(before);
        return status;
    }
    return Status::success();
}

Status EstTableRepricer::repriceInTransaction(int gjbxh)
{
    const int tableIndex = gjbxh - 1;
    Result<TableTotals> table = store_.readTable(gjbxh);
    if (!table.ok())
        return table.status();
    Status status = store_.readLines(gjbxh, lines_);
    if (!status.ok())
        return status;
    status = priceMixLines(lines_, store_, mixPrices_);
    if (!status.ok())
        return status;

    progress_.setText(QString::fromUtf8(kRepricingText));
    status = state_.startTable(tableIndex);
    if (!status.ok())
        return status;

    for (const PricedLine& line : lines_) {
        if (line.bracketed || line.isMixComponent())
            continue;
        // Offshore when the line's own flag or its table's says so (only the
        // split line "27- 52- 1" is priced by it).
        CostOptions options;
        options.offshore = line.offshore || table->wh == 1;
        Result<LineCost> cost = AddResourceCost(state_, tableIndex, line, options);
        if (!cost.ok())
            return cost.status();
        if (cost->costClass != CostClass::MaterialPercent && cost->costClass != CostClass::MachinePercent)
            continue;
        std::array<double, 3> amounts{};
        for (int i = 0; i < 3; ++i)
            amounts[static_cast<size_t>(i)] = round2(cost->amounts[static_cast<size_t>(i)]);
        if (amounts != line.prices) {
            status = store_.writePrices(line.rowId, amounts);
            if (!status.ok())
                return status;
        }
    }

    const std::array<double, 12> amounts = state_.classTotals.tableAmounts();
    status = store_.writeAmounts(gjbxh, amounts);
    if (status.ok())
        state_.tables[static_cast<size_t>(tableIndex)].setAmounts(amounts);
    return status;
}

Status UpdateEstTablePrices(const QSqlDatabase& project, int gjbxh, PricingState& state,
                            Progress& progress)
{
    EstTableRepricer repricer(project, state, progress);
    return repricer.reprice(gjbxh);
}

} // namespace pricing
