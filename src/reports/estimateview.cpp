#include "reports/estimateview.h"

#include "common/feeresultstore.h"
#include "reports/stalefees.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "fees/feecategories.h"
#include "fees/feetables.h"
#include "reports/resultrows.h"

#include <QHash>

namespace reports {

namespace {

// The works categories as this summary spells them, brackets and colons
// included.
const char* const kCategoryCaptions[fees::kCategories] = {
    "一般水工工程:",
    "外购橡胶护舷（水工）：",
    "外购钢桩、钢结构、钢拉杆(水工):",
    "外购橡胶护舷（陆域）:",
    "外购钢桩、钢结构、钢拉杆(陆域)：",
    "自制钢桩、钢结构、钢拉杆(水工)：",
    "自制钢桩、钢结构、钢拉杆(陆域)：",
    "陆域构筑物工程：",
    "堆场道路工程：",
    "大型土石方工程(机械施工)：",
    "大型土石方工程(人力施工)：",
    "大型土石方回填工程的填料价值：",
    "不取费项（计税）：",
    "不取费项（不计税）：",
};

const QString kDirectCost = QStringLiteral("定额直接费");
const QString kLabour = QStringLiteral("其中：人工费");
const QString kMaterial = QStringLiteral("      材料费");
const QString kVessel = QStringLiteral("      船机费");

QString f0(double x)
{
    return num::format(x, 0);
}

QString bracketed(const QString& text)
{
    return QLatin1Char('(') + text + QLatin1Char(')');
}

// A row whose base value stands in parentheses.
SummaryRow feeRow(const QString& caption, const std::array<QString, 3>& values)
{
    return {caption, bracketed(values[0]), values[1], values[2]};
}

// A percentage of the direct cost; a zero direct cost shows the number 0.
QString percentOf(double amount, double directCost)
{
    if (directCost == 0)
        return QStringLiteral("0");
    return num::format(100 * amount / directCost, 2);
}

// The fields of a row, each name looked up once: the summary reads some
// hundred of them, and the record would search its whole row for each name.
// A missing row or field reads as Null, as the record reads it.
class RowFields {
public:
    explicit RowFields(const std::optional<QSqlRecord>& row) : row_(row)
    {
        if (row_)
            for (int i = row_->count() - 1; i >= 0; --i)
                index_.insert(row_->fieldName(i).toLower(), i);
    }
    double number(const QString& column) const
    {
        const QVariant v = value(column);
        return v.isNull() ? 0.0 : v.toDouble();
    }
    QString text(const QString& column) const { return value(column).toString(); }

private:
    QVariant value(const QString& column) const
    {
        if (!row_)
            return QVariant();
        const auto it = index_.constFind(column.toLower());
        return it == index_.cend() ? QVariant() : row_->value(*it);
    }

    const std::optional<QSqlRecord>& row_;
    QHash<QString, int> index_;
};

std::vector<SummaryRow> summaryWithFeeResult(const feeresult::RunResult& result,
                                             const std::optional<QSqlRecord>& categoriesRow,
                                             const fees::FeeSummary& stored, bool specialFees, int estimateKind)
{
    const RowFields categories(categoriesRow);
    std::vector<SummaryRow> rows;

    QString caption = kDirectCost;
    if (estimateKind == 1)
        caption += QStringLiteral("(概算扩大系数：")
                   + (result.isNull(feeresult::RunColumn::gsfactor) ? QString() : QVariant(result.gsfactor).toString())
                   + QLatin1Char(')');
    const Prices& direct = result.directCost;
    rows.push_back({caption, f0(direct[0]), f0(direct[1]), f0(direct[2])});
    rows.push_back({kLabour, f0(result.labour[0]), f0(result.labour[1]), f0(result.labour[2])});

    // Labour, material and ship/machine add up to the direct cost in each
    // column once rounded: the difference goes to material and ship/machine.
    SummaryRow material = {kMaterial};
    SummaryRow vessel = {kVessel};
    for (int k = 0; k < 3; ++k) {
        const rounding::SplitResult split =
            rounding::splitRounding(rounding::whole(direct[k]), rounding::whole(result.labour[k]),
                                    rounding::whole(result.material[k]), rounding::whole(result.machine[k]));
        material[static_cast<size_t>(k) + 1] = f0(split.second);
        vessel[static_cast<size_t>(k) + 1] = f0(split.third);
    }
    rows.push_back(material);
    rows.push_back(vessel);

    // The categories in use, each column made to add up to the direct cost
    // above them.
    std::vector<int> used;
    for (int k = fees::kFirstCategory; k <= fees::kCategories; ++k)
        if (!categories.text(QStringLiteral("gjbh%1").arg(k)).trimmed().isEmpty())
            used.push_back(k);
    const char* const categoryFields[3] = {"jj", "scj", "bxj"};
    std::array<std::vector<double>, 3> categoryCosts;
    for (size_t k = 0; k < 3; ++k) {
        std::vector<double> costs;
        for (int c : used)
            costs.push_back(categories.number(QString::fromLatin1(categoryFields[k]) + QString::number(c)));
        categoryCosts[k] = rounding::carried(costs, direct[static_cast<int>(k)], rounding::whole(direct[static_cast<int>(k)]));
    }
    for (size_t i = 0; i < used.size(); ++i) {
        const int c = used[i];
        rows.push_back({QString::fromUtf8(kCategoryCaptions[c - 1]) + categories.text(QStringLiteral("gjbh%1").arg(c)),
                        f0(categoryCosts[0][i]), f0(categoryCosts[1][i]), f0(categoryCosts[2][i])});
    }

    // The construction fees without their tax, and their share of the direct
    // cost; the closing figures add up to the construction cost total.
    std::array<QString, 3> feesOnly, feesOnlyPct, feesTaxed, feesTaxedPct, smallWorks, special, total;
    for (int k = 0; k < 3; ++k) {
        const size_t at = static_cast<size_t>(k);
        const double tax = stored.taxSum(k);
        const double feeTotal = result.fees[k];
        const rounding::ClosingFigures shown = rounding::closingFigures(
            direct[k], feeTotal, result.zxf, result.smallWorks[k], result.total[k], feeTotal - tax);
        feesOnly[at] = f0(shown.beforeTax);
        feesOnlyPct[at] = percentOf(feeTotal - tax, direct[k]);
        feesTaxed[at] = f0(shown.fees);
        feesTaxedPct[at] = percentOf(feeTotal, direct[k]);
        smallWorks[at] = f0(shown.smallWorks);
        special[at] = f0(shown.special);
        total[at] = f0(shown.total);
    }
    rows.push_back(feeRow(QStringLiteral("施工取费（元）"), feesOnly));
    rows.push_back(feeRow(QStringLiteral("施工取费（％）"), feesOnlyPct));
    rows.push_back(feeRow(QStringLiteral("施工取费含税（元）"), feesTaxed));
    rows.push_back(feeRow(QStringLiteral("施工取费含税（％）"), feesTaxedPct));
    rows.push_back(feeRow(QStringLiteral("小型工程费（元）"), smallWorks));
    // Without special fee rows the caption stands alone.
    if (specialFees)
        rows.push_back(feeRow(QStringLiteral("专项费（元）"), special));
    else
        rows.push_back({QStringLiteral("专项费（元）")});
    rows.push_back(feeRow(QStringLiteral("建筑工程费合计（元）"), total));
    return rows;
}

} // namespace

namespace {

// One table's row; its whole-yuan terms are added to `sums` when there are
// sums to keep.
EstimateViewRow viewRow(const fees::EstimateTableRow& t, EstimateSums* sums)
{
    EstimateViewRow row;
    if (t.delx == QLatin1String("L"))
        row.quotaNo = QStringLiteral("L");
    else
        row.quotaNo = t.debh.toString().trimmed() + t.delx;
    row.name = t.demc;
    row.unit = t.dedw;
    row.quantity = num::generalText(t.degcl);
    // Without a unit quantity a table has no unit price; it shows empty cells
    // and adds nothing to the sums.
    if (t.degclsl == 0)
        return row;
    for (size_t k = 0; k < 3; ++k) {
        // Priced once, as the fee run and the printed tables price it.
        const double unitPrice = fees::basisUnitPrice(t.unitPrice[k], t.tzxs, t.degclsl);
        row.unitPrice[k] = num::format(unitPrice, 2);
        if (!sums) {
            row.amount[k] = num::format(rounding::whole(t.degcl * unitPrice), 0);
            continue;
        }
        // The parts as the fee run splits them, so that they add up to the
        // amounts as the fee result's parts do.
        const fees::TableAmounts a = fees::tableAmounts(
            t.degcl, t.unitPrice[k], {t.costParts[k * 3], t.costParts[k * 3 + 1], t.costParts[k * 3 + 2]}, t.tzxs,
            t.degclsl);
        row.amount[k] = num::format(a.amount, 0);
        sums->total[k] += a.amount;
        sums->labour[k] += a.parts[0];
        sums->material[k] += a.parts[1];
        sums->vessel[k] += a.parts[2];
    }
    return row;
}

} // namespace

EstimateViewRow estimateViewRow(const fees::EstimateTableRow& t, EstimateSums& sums)
{
    return viewRow(t, &sums);
}

std::vector<SummaryRow> summaryWithoutFeeResult(const EstimateSums& sums)
{
    std::vector<SummaryRow> rows(4);
    rows[0][0] = kDirectCost;
    rows[1][0] = kLabour;
    rows[2][0] = kMaterial;
    rows[3][0] = kVessel;
    for (size_t k = 0; k < 3; ++k) {
        const double material = rounding::whole(sums.total[k]) - rounding::whole(sums.labour[k])
                                - rounding::whole(sums.vessel[k]);
        const QString values[4] = {f0(sums.total[k]), f0(sums.labour[k]), f0(material), f0(sums.vessel[k])};
        for (size_t r = 0; r < 4; ++r)
            rows[r][k + 1] = k == 0 ? bracketed(values[r]) : values[r];
    }
    return rows;
}

Result<EstimateView> readEstimateView(const QSqlDatabase& project, int estimateKind)
{
    Result<std::optional<feeresult::RunResult>> result =
        feeresult::Store(project).runResult(QStringLiteral("read gystableres"));
    if (!result.ok())
        return result.status();
    Result<std::vector<fees::EstimateTableRow>> tables = fees::readEstimateTables(project);
    if (!tables.ok())
        return tables.status();
    EstimateView view;
    view.rows.reserve(tables->size());
    // The running sums make the summary only without a fee result.
    EstimateSums sums;
    EstimateSums* const summed = *result ? nullptr : &sums;
    for (const fees::EstimateTableRow& t : *tables)
        view.rows.push_back(viewRow(t, summed));
    if (!*result) {
        view.summary = summaryWithoutFeeResult(sums);
        return view;
    }
    // A fee run writes qfhzb1 together with gystableres; without its row the
    // summary has no category rows and the fees count no tax.
    Result<std::optional<QSqlRecord>> categories =
        feeresult::Store(project).firstRow(feeresult::OneRow::Summary, QStringLiteral("read qfhzb1"));
    if (!categories.ok())
        return categories.status();
    Result<bool> specialFees = hasRows(project, QStringLiteral("zxfdata"));
    if (!specialFees.ok())
        return specialFees.status();
    Result<fees::FeeSummary> stored = fees::readFeeSummary(project);
    if (!stored.ok())
        return stored.status();
    view.summary = summaryWithFeeResult(**result, *categories, *stored, *specialFees, estimateKind);
    const feeresult::Mark mark =
        feeresult::markOf(*categories ? (*categories)->value(QStringLiteral("qfid")) : QVariant());
    view.feesStale = staleNoteOf(output::Code::EstimateView, mark) == output::FeeNote::InForm;
    if (view.feesStale) {
        Result<std::optional<QString>> note = staleNoteText(output::Code::EstimateView, project);
        if (!note.ok())
            return note.status();
        view.staleNote = note->value_or(staleTotalsNote());
    }
    return view;
}

} // namespace reports
