/*
 * Turns the estimate tables and the stored fee run into the figures the report documents quote. A
 * pass loads both through readPassInputs, and forEachCategoryRow then pairs each selected fee row
 * with its estimate table by number. CategoryFeeBuildUp prices a fee row, and its result feeds the
 * quoted line and the unit price that the quota unit figures are fitted to; a table without fees
 * goes through the direct-cost functions instead. The order of the roundings is part of the
 * result, since documents that show the same table must agree to the cent or yuan. Gaps met on the
 * way collect in PassNotes, which words them as one warning.
 */
#include "reports/feereportdata.h"

#include "reports/feereport.h"

#include "common/database.h"
#include "common/feeresultstore.h"
#include "common/numtext.h"
#include "common/rangelist.h"
#include "common/rounding.h"

#include <algorithm>
#include <cmath>

namespace reports {

double FeeResult::expansion() const
{
    // run() dereferences totals, so this needs a fee result that has a run; feeResultOfRun hands
    // out no other.
    return rounding::cents(fees::singlePrecision(run().gsfactor));
}

// The category counts from 1 and is not checked here. The pointers returned point into this
// object's own rows, so they hold only while the fee result lives and its rows are not changed.
Result<std::vector<const feedata::FeeRow*>> FeeResult::categoryRows(int category) const
{
    std::vector<const feedata::FeeRow*> selected;
    const std::optional<QString>& text = ranges[static_cast<size_t>(category - 1)];
    if (!text || rangelist::trimBlanks(*text).isEmpty())
        return selected;
    const std::optional<rangelist::RangeList> list = rangelist::parseRangeList(*text);
    if (!list)
        return feedata::dataFailure(QStringLiteral("the range list of category %1 is \"%2\"").arg(category).arg(*text),
                           QStringLiteral("取费结果中第%1类取费项的估价表范围“%2”有误，请重新取费后再输出。")
                               .arg(category)
                               .arg(*text));
    for (const feedata::FeeRow& row : rows) {
        if (rangelist::contains(*list, row.xh))
            selected.push_back(&row);
    }
    return selected;
}

} // namespace reports

namespace reports::feedata {

// Rounds once, at the very end. With an adjustment factor of 1, a price of 1234.56 per quota unit
// of 100 and f 1.1 give 1358.016 / 100 = 13.58016, quoted as 13.58.
double quotedDirectUnitPrice(const fees::EstimateTableRow& t, int basis, double f)
{
    return rounding::cents(rounding::adjustFactor(t.tzxs) * t.unitPrice[static_cast<size_t>(basis - 1)] * f / t.degclsl);
}

// The basis must be 2 or 3: any value but 2 takes the comparison price and its parts.
ScaledDirectCost scaledDirectCost(const fees::EstimateTableRow& t, int basis, double f, int decimals)
{
    const auto scaled = [f](double x, int places) { return rounding::wholeOrCents(f * x, places); };
    // The base amount becomes whole yuan before f is applied, so f multiplies the figure the
    // estimate table shows and not the raw product.
    const double base = rounding::whole(t.degcl * fees::basisUnitPrice(t.unitPrice[0], t.tzxs, t.degclsl));
    const size_t firstPart = basis == 2 ? 3 : 6;
    const fees::TableAmounts row = fees::tableAmounts(
        t.degcl, t.unitPrice[basis == 2 ? 1 : 2],
        {t.costParts[firstPart], t.costParts[firstPart + 1], t.costParts[firstPart + 2]}, t.tzxs, t.degclsl);
    // Each part the table's own times f, rounded once (rounding::ownParts),
    // in whole yuan first.
    std::array<double, 3> own{};
    // Left unrounded, because both the whole-yuan split and the cents below start from these
    // values.
    for (size_t i = 0; i < 3; ++i)
        own[i] = f * t.degcl * t.costParts[firstPart + i] * rounding::adjustFactor(t.tzxs) / t.degclsl;
    ScaledDirectCost c;
    c.base = scaled(base, 0);
    c.amount = scaled(row.amount, 0);
    c.parts = rounding::ownParts(c.amount, own);
    // The whole-yuan parts are worked out even when cents are wanted: centsWithinYuan takes them
    // as the yuan each part has to stay within.
    if (decimals == 0)
        return c;
    // To the cent, each figure within the yuan it shows in whole yuan.
    c.base = scaled(base, decimals);
    c.amount = scaled(row.amount, decimals);
    c.parts = rounding::centsWithinYuan(
        c.amount, c.parts, {rounding::wholeOrCents(own[0], decimals), rounding::wholeOrCents(own[1], decimals),
                                    rounding::wholeOrCents(own[2], decimals)});
    return c;
}

ScaledDirectCost runDirectCost(const ScaledDirectCost& now, const FeeRow& row, int basis, const FeeResult& fee,
                               int decimals)
{
    const auto scaled = [&](double amount) { return rounding::wholeOrCents(fee.expansion() * rounding::cents(amount), decimals); };
    ScaledDirectCost run;
    run.base = scaled(row.amount[0]);
    run.amount = scaled(row.amount[static_cast<size_t>(basis - 1)]);
    // Both sides come out of the same rounding, so an exact comparison of doubles works here. The
    // base amount has to match as well, since a change in it alone also means the run priced the
    // table differently.
    if (run.amount == now.amount && run.base == now.base)
        return now;
    const double was = now.parts[0] + now.parts[1] + now.parts[2];
    // With no parts there is no proportion to scale by and the division below would be by zero, so
    // the whole amount goes to the material part.
    if (was == 0) {
        run.parts = {0, run.amount, 0};
        return run;
    }
    // Parts of 30, 50 and 20 against a run amount of 110 become 33, 55 and 22. The shares add up
    // to run.amount before rounding, which is why it is passed below both as the exact sum and as
    // the total to reach.
    const std::vector<double> shares = {now.parts[0] * run.amount / was, now.parts[1] * run.amount / was,
                                        now.parts[2] * run.amount / was};
    const std::vector<double> parts = rounding::carried(shares, run.amount, run.amount, decimals);
    run.parts = {parts[0], parts[1], parts[2]};
    return run;
}

std::optional<FeeBuildUp> CategoryFeeBuildUp(const FeeRow& row, int basis, int category, const FeeResult& fee)
{
    // nullopt means that the category charges no fee at all, whereas `failed` below means that it
    // does but the quantity allows no unit price. Callers have to tell the two apart.
    if (category < fees::kFirstCategory || category > fees::kTaxCategories)
        return std::nullopt;
    FeeBuildUp v;
    const size_t p = static_cast<size_t>(basis - 1);
    v.direct = fee.expansion() * rounding::cents(row.amount[p]);
    // Only `direct` is filled in at this point; fees, tax and total stay 0 and must not be read as
    // a charge of nothing.
    if (rounding::cents(row.gcl) == 0) {
        v.failed = true;
        return v;
    }
    const fees::BasisRowCharge charge = fees::chargeBasisRow(category, row.basis(), fee.chainInputs());
    v.feesAndProfit = charge.feesAndProfit();
    // The tax is picked by price basis, while the fees and profit above are one figure for all
    // three.
    v.tax = charge.tax[p];
    v.total = v.direct + v.feesAndProfit + v.tax;
    return v;
}

// Divides by the rounded quantity, which is 0 for a failed build-up. A total of 10500 on a
// quantity of 3.004 is divided by 3.00 and gives 3500.00.
double feeInclusiveUnitPrice(const FeeBuildUp& v, const FeeRow& row)
{
    return rounding::cents(v.total / rounding::cents(row.gcl));
}

std::optional<QuotedLine> quotedLine(const FeeRow& row, const FeeBuildUp& buildUp)
{
    if (buildUp.failed)
        return std::nullopt;
    QuotedLine line;
    line.quantity = rounding::cents(row.gcl);
    line.unitPrice = feeInclusiveUnitPrice(buildUp, row);
    // Worked out from the rounded unit price, so it can differ from the build-up's total: 1000
    // over a quantity of 300 quotes 3.33, and the line amounts to 999.
    line.amount = rounding::whole(line.unitPrice * line.quantity);
    return line;
}

// Whole yuan come before the factor: 1234.6 becomes 1235, and f 1.1 makes it 1358.50, where the
// unrounded amount would give 1358.06.
double tableDirectCost(const fees::EstimateTableRow& t, int basis, double f)
{
    const double price = t.unitPrice[static_cast<size_t>(basis - 1)];
    return rounding::cents(f * rounding::whole(t.degcl * fees::basisUnitPrice(price, t.tzxs, t.degclsl)));
}

QuotedLine directCostLine(const fees::EstimateTableRow& t, int basis, double f)
{
    QuotedLine line;
    line.quantity = rounding::cents(t.degcl);
    line.unitPrice = quotedDirectUnitPrice(t, basis, f);
    // The amount of the quantity itself, as the direct cost is priced.
    line.amount = rounding::cents(line.unitPrice * t.degcl);
    return line;
}

double quotaUnitTotal(double total, double unitPrice, int unitQuantity)
{
    // Compares exactly, so unitPrice must itself have been rounded by rounding::cents.
    const auto priced = [&](long long c) { return rounding::cents(c / 100.0 / unitQuantity) == unitPrice; };
    long long at = rounding::wholeCents(total);
    const long long goal = rounding::wholeCents(unitPrice * unitQuantity);
    // Walks cent by cent towards the goal and stops at the first total that gives back the unit
    // price. For a total of 10.00, a unit price of 3.34 and 3 units, 10.00 / 3 rounds to 3.33,
    // while 10.01 / 3 rounds to 3.34, so the result is 10.01 although the goal is 10.02. Reaching
    // the goal ends the loop in any case.
    while (at != goal && !priced(at))
        at += goal > at ? 1 : -1;
    return at / 100.0;
}

std::optional<QuotaUnitFigures> directQuotaUnitFigures(const fees::EstimateTableRow& t, int basis, double f)
{
    if (t.degclsl == 0 || rounding::cents(t.degcl) == 0)
        return std::nullopt;
    // A quantity of 250.00 with a quota unit of 100 makes 2.5 quota units.
    const double units = rounding::cents(t.degcl) / t.degclsl;
    QuotaUnitFigures figures;
    figures.baseDirect = rounding::cents(tableDirectCost(t, 1, f) / units);
    // Only the figure at the basis is moved to fit the quoted unit price. The fee fields stay 0,
    // so total() equals this figure.
    figures.direct = quotaUnitTotal(rounding::cents(tableDirectCost(t, basis, f) / units),
                                    directCostLine(t, basis, f).unitPrice, t.degclsl);
    return figures;
}

std::optional<QuotaUnitFigures> quotaUnitFigures(const FeeRow& row, int basis, int category, const FeeResult& fee,
                                                 int unitQuantity)
{
    const std::optional<FeeBuildUp> v = CategoryFeeBuildUp(row, basis, category, fee);
    if (!v || v->failed || unitQuantity == 0)
        return std::nullopt;
    const double units = rounding::cents(row.gcl) / unitQuantity;
    // Charged a second time because the build-up keeps fees and profit as one sum, while the
    // analysis shows them apart.
    const fees::BasisRowCharge charge = fees::chargeBasisRow(category, row.basis(), fee.chainInputs());
    // The order here is the order in which `shown` is read back below; change both together.
    const std::vector<double> perUnit = {v->direct / units, charge.fees.otherDirect() / units,
                                         charge.fees.indirect() / units, charge.fees.profit / units, v->tax / units};
    double exact = 0;
    for (double x : perUnit)
        exact += x;
    // The total of a quota unit is the unit price every other document
    // quotes (feeInclusiveUnitPrice) times the quota unit quantity, so that
    // over the quota unit quantity it gives back that unit price; the cents
    // it leaves against the fee run's figures go to the largest of them.
    const double total =
        quotaUnitTotal(rounding::cents(v->total / units), feeInclusiveUnitPrice(*v, row), unitQuantity);
    const std::vector<double> shown = rounding::carried(perUnit, exact, total, 2);
    QuotaUnitFigures f;
    // Rounded by itself and left out of the carried figures, since total() does not count the
    // base-price cost.
    f.baseDirect = rounding::cents(fee.expansion() * rounding::cents(row.amount[0]) / units);
    f.direct = shown[0];
    f.other = shown[1];
    f.indirect = shown[2];
    f.profit = shown[3];
    f.tax = shown[4];
    return f;
}

BillItemFigures billItemFigures(const std::vector<double>& tableAmounts, double quantity)
{
    BillItemFigures f;
    // Each amount is rounded before it is added: 100.4 and 200.4 make 300, where rounding their
    // sum would make 301.
    for (double a : tableAmounts)
        f.amount += rounding::whole(a);
    f.unitPrice = rounding::cents(f.amount / quantity);
    return f;
}

namespace {

Result<std::vector<FeeRow>> readFeeRows(const QSqlDatabase& project)
{
    Result<std::vector<feeresult::BasisRow>> basis =
        feeresult::Store(project).basisRows(QStringLiteral("read the fee basis gystablenr"));
    if (!basis.ok())
        return basis.status();
    std::vector<FeeRow> rows;
    rows.reserve(basis->size());
    // Filled by position, so the values must follow the member order of FeeRow.
    for (const feeresult::BasisRow& b : *basis)
        rows.push_back(FeeRow{b.xh, b.gcl, b.unitPrice.base, b.unitPrice.market, b.unitPrice.comparison, b.amount});
    return rows;
}

} // namespace

// result.stored has to be filled before the call, as the composite rates are copied out of it. On
// a failure the parts read so far stay in `result`, so the caller should drop it.
Status readChainParts(const QSqlDatabase& project, FeeResult& result)
{
    Result<fees::FeeRateTable> percents = fees::readStoredRatePercents(project);
    if (!percents.ok())
        return percents.status();
    result.percents = *percents;
    result.fractions = percents->fractions();
    Result<std::array<std::optional<QString>, fees::kCategories>> ranges = fees::readStoredRanges(project);
    if (!ranges.ok())
        return ranges.status();
    result.ranges = *ranges;
    std::copy_n(result.stored.compositeRates.begin(), fees::kProfitCategories, result.compositeRates.begin());
    Result<std::vector<FeeRow>> rows = readFeeRows(project);
    if (!rows.ok())
        return rows.status();
    result.rows = std::move(*rows);
    return Status::success();
}

// Keeps two cases apart: a failed read returns its status, while a project without a run succeeds
// with nullopt.
Result<std::optional<FeeResult>> feeResultOfRun(const QSqlDatabase& project)
{
    Result<FeeResult> read = reports::readFeeResult(project);
    if (!read.ok())
        return read.status();
    if (!read->totals)
        return std::optional<FeeResult>();
    return std::optional<FeeResult>(std::move(*read));
}

// A binary search, so rows must stay in ascending gjbxh order. For a missing number lower_bound
// stops at the next larger one: among tables 1, 2 and 5, looking for 3 finds 5, and the comparison
// turns that into -1.
int EstimateTables::indexOf(int gjbxh) const
{
    const auto found = std::lower_bound(rows.begin(), rows.end(), gjbxh,
                                        [](const fees::EstimateTableRow& r, int n) { return r.gjbxh < n; });
    return found != rows.end() && found->gjbxh == gjbxh ? static_cast<int>(found - rows.begin()) : -1;
}

// Nothing is sorted here: the rows keep the order they are read in, which indexOf depends on.
Result<EstimateTables> readEstimateTables(const QSqlDatabase& project)
{
    Result<std::vector<fees::EstimateTableRow>> rows = fees::readEstimateTables(project);
    if (!rows.ok())
        return rows.status();
    return EstimateTables{std::move(*rows)};
}

Result<PassInputs> readPassInputs(const QSqlDatabase& project)
{
    Result<EstimateTables> tables = readEstimateTables(project);
    if (!tables.ok())
        return tables.status();
    Result<std::optional<FeeResult>> fee = feeResultOfRun(project);
    if (!fee.ok())
        return fee.status();
    return PassInputs{std::move(*tables), std::move(*fee)};
}

// `notes` may be null, and then missing tables are passed over without a record. A table that the
// range lists of two categories both select is charged once for each.
Status forEachCategoryRow(const FeeResult& fee, const EstimateTables& tables, const ChargeRow& charge,
                          PassNotes* notes)
{
    if (notes)
        notes->feesStale = fee.mark == feeresult::Mark::Stale;
    for (int n = 1; n <= fees::kTaxCategories; ++n) {
        Result<std::vector<const FeeRow*>> selected = fee.categoryRows(n);
        if (!selected.ok())
            return selected.status();
        for (const FeeRow* row : *selected) {
            const int index = tables.indexOf(row->xh);
            if (index < 0) {
                if (notes)
                    notes->staleFeeRows.insert(row->xh);
                continue;
            }
            if (Status s = charge(n, static_cast<size_t>(index), *row); !s.ok())
                return s;
        }
    }
    return Status::success();
}

// Only builds the failure; testing the basis is up to the caller.
Status refusedBasis(int basis)
{
    return Status::failure(QStringLiteral("prepare a report on the fee result"),
                           QStringLiteral("price basis %1 is neither 2 nor 3").arg(basis))
        .withUserText(QStringLiteral("报表只能按市场价或比选价准备，请选择价格后再输出。"));
}

Status dataFailure(const QString& detail, const QString& userText)
{
    return Status::failure(QStringLiteral("prepare a report on the fee result"), detail).withUserText(userText);
}

} // namespace reports::feedata

namespace reports {

namespace {

QString tableList(const std::set<int>& tables)
{
    // The set hands over its numbers ascending and without duplicates.
    return rangelist::compress(std::vector<long long>(tables.begin(), tables.end()));
}

} // namespace

QString PassNotes::warning() const
{
    QStringList lines;
    // The stale mark only heads other lines. empty() ignores it, so a stale result with no table
    // to name gives an empty text and no warning.
    if (feesStale && !empty())
        lines << QStringLiteral("费用结果已过期，请重新取费。");
    if (!staleFeeRows.empty())
        lines << QStringLiteral("取费结果中的估价表%1已不在本工程中，报表未计入。").arg(tableList(staleFeeRows));
    if (!keptDirectCost.empty())
        lines << QStringLiteral("估价表%1取费时的工程量为0或不足0.005，无法计算取费，报表中按直接费列出。")
                     .arg(tableList(keptDirectCost));
    if (!noUnitQuantity.empty())
        lines << QStringLiteral("估价表%1的定额单位数量为0，报表中缺少按单位计算的金额，请修改估价表后再输出。")
                     .arg(tableList(noUnitQuantity));
    return lines.join(QLatin1Char('\n'));
}

} // namespace reports
