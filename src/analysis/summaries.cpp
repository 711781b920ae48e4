// The composite material prices (fhclb), the main results (cgb) and the ship
// and machine summary (cjtotal).

#include "analysis/analysiscodes.h"
#include "analysis/analysisrows.h"
#include "analysis/analysissources.h"
#include "analysis/reporttables.h"
#include "analysis/scratchtable.h"
#include "common/database.h"
#include "common/feeresultstore.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "project/estimaterows.h"

#include <QSqlError>
#include <QSqlQuery>

#include <map>
#include <unordered_map>

namespace analysis {

namespace {

// Copies the mixes, the rows of gllist1 whose code begins "26", into fhclb in the order
// readAnalysisRows gives them, and returns how many were added. Without a mix that is a success
// with 0, not a failure.
Result<int> buildCompositeMaterialPrices(const QSqlDatabase& project)
{
    // Read before the transaction opens, so a failed read returns with fhclb untouched.
    Result<std::vector<QSqlRecord>> rows = readAnalysisRows(project, QStringLiteral("gllist1"));
    if (!rows.ok())
        return rows.status();
    db::Transaction transaction(project, QStringLiteral("build fhclb"));
    ScratchTable fhclb(project, QStringLiteral("fhclb"));
    if (!fhclb.status().ok())
        return fhclb.status();
    int count = 0;
    for (const QSqlRecord& row : *rows) {
        if (codes::prefix(row.value(QStringLiteral("cldh")).toString()) != QLatin1String("26"))
            continue;
        // A missing name or grade reads as empty, so every mix keeps a name.
        const QString name = row.value(QStringLiteral("clmc")).toString() + QStringLiteral("  ")
            + row.value(QStringLiteral("clgg")).toString();
        // Columns and values pair by position, so both lists must change together: jjdj goes to
        // cljj, jjscj to clscj, jjbxj to clbxj. The prices stay QVariants, so a NULL price is
        // passed on as NULL and not turned into 0.
        Status s = fhclb.add({QStringLiteral("fhclmc"), QStringLiteral("cljj"), QStringLiteral("clscj"),
                              QStringLiteral("clbxj")},
                             {name, row.value(QStringLiteral("jjdj")), row.value(QStringLiteral("jjscj")),
                              row.value(QStringLiteral("jjbxj"))});
        // Returning here skips commitWith, so this function never commits a partly filled table.
        if (!s.ok())
            return s;
        ++count;
    }
    return commitWith(transaction, count);
}

// Writes the one row of cgb from the stored fee result. False means there is no fee result yet:
// that is no failure, and cgb is not touched then.
Result<bool> buildMainResults(const QSqlDatabase& project)
{
    Result<std::optional<feeresult::RunResult>> fee =
        feeresult::Store(project).runResult(QStringLiteral("read gystableres"));
    if (!fee.ok())
        return fee.status();
    if (!fee->has_value())
        return false;
    const feeresult::RunResult& run = **fee;
    // Whole units, as every document shows them: labour as it rounds, and
    // material and ship/machine made to add up to the direct cost as the
    // printed estimate splits them; the fees what the total leaves after the
    // direct cost, the special fees and the small-works surcharge.
    // By column of cgb: market, base, comparison price.
    const int prices[3] = {Prices::Market, Prices::Base, Prices::Comparison};
    // Each array is indexed by column position c (0 market, 1 base, 2 comparison), not by the
    // Prices index p, which only selects from run.
    std::array<QVariant, 3> direct, labour, material, machine, fees, total;
    for (size_t c = 0; c < 3; ++c) {
        const int p = prices[c];
        // Rounding the parts one by one could miss the total: 10.4 + 10.4 + 10.4 is 31.2, shown as
        // 31, but the rounded parts give 30. The split therefore takes the rounded direct cost
        // too, and its second and third results are used below in place of the plainly rounded
        // material and machine.
        const rounding::SplitResult split =
            rounding::splitRounding(rounding::whole(run.directCost[p]), rounding::whole(run.labour[p]),
                                    rounding::whole(run.material[p]), rounding::whole(run.machine[p]));
        // Takes the unrounded figures, unlike the split above. zxf has no price index: the same
        // amount enters all three columns.
        const rounding::ClosingFigures closing =
            rounding::closingFigures(run.directCost[p], run.fees[p], run.zxf, run.smallWorks[p], run.total[p]);
        direct[c] = closing.direct;
        labour[c] = rounding::whole(run.labour[p]);
        material[c] = split.second;
        machine[c] = split.third;
        fees[c] = closing.fees;
        total[c] = closing.total;
    }
    // Six groups of three, in the order of the loop below, each group market, base, comparison.
    // Value 3 × group + c belongs to the column at that place: the material (group 2) at base
    // price (c = 1) is value 7, cljj. Reordering either list alone would put figures under the
    // wrong column.
    const QStringList columns = {
        QStringLiteral("dezjf"), QStringLiteral("jjzjf"), QStringLiteral("bxzjf"), QStringLiteral("derg"),
        QStringLiteral("rgjj"),  QStringLiteral("rgbxj"), QStringLiteral("clde"),  QStringLiteral("cljj"),
        QStringLiteral("clbxj"), QStringLiteral("cjde"),  QStringLiteral("cjjj"),  QStringLiteral("cjbxj"),
        QStringLiteral("sgf"),   QStringLiteral("sgfjj"), QStringLiteral("sgfbxj"), QStringLiteral("gcf"),
        QStringLiteral("gcfjj"), QStringLiteral("gcfbxj")};
    QVariantList values;
    for (const auto* column : {&direct, &labour, &material, &machine, &fees, &total})
        for (const QVariant& v : *column)
            values.append(v);

    db::Transaction transaction(project, QStringLiteral("build cgb"));
    ScratchTable cgb(project, QStringLiteral("cgb"));
    if (!cgb.status().ok())
        return cgb.status();
    Status s = cgb.add(columns, values);
    if (!s.ok())
        return s;
    return commitWith(transaction, true);
}

// One summary row while it is being added up: the texts come from the gllist row of the code, sl
// is the running quantity, kept at three decimals.
struct VesselTotal {
    QVariant mc;
    QString bz;
    QVariant dw;
    double sl = 0;
};

// Adds up the quantity of each ship and machine code over all estimate lines, then writes one
// numbered row per code and returns the row count. All reading and checking ends before the
// transaction opens, so a line that cannot be counted leaves cjtotal as it was.
Result<int> buildVesselSummary(const QSqlDatabase& project)
{
    Result<std::unordered_map<int, TableRef>> tables = readTableRefs(project);
    if (!tables.ok())
        return tables.status();
    Result<std::vector<QSqlRecord>> list = readAnalysisRows(project, QStringLiteral("gllist"));
    if (!list.ok())
        return list.status();
    // Points into *list, which must stay alive and unchanged until the scan is done. try_emplace
    // keeps the first row of a code that occurs twice.
    std::unordered_map<QString, const QSqlRecord*> names;
    for (const QSqlRecord& row : *list)
        names.try_emplace(row.value(QStringLiteral("cldh")).toString(), &row);

    std::map<QString, VesselTotal> totals; // by code, as the summary lists them
    using estrows::LineCol;
    // Stored order matters: the sums are rounded after every addition, so another order could
    // change the last decimal.
    Status read = estrows::Store(project).scanLines(
        LineCol::gjbxh | LineCol::ljbh | LineCol::de, estrows::LineOrder::Stored,
        [&](const estrows::LineRow& line) -> Status {
        const QString& code = line.ljbh;
        const QStringView prefix = codes::prefix(code);
        const double de = line.de;
        // A "60" or "70" line without consumption is left out, and so is the whole group "70- 11".
        // A "BJ" line counts even at 0, so such an item still gets a row, with quantity 0.
        const bool counts = (prefix == QLatin1String("60") && de != 0)
            || (prefix == QLatin1String("70") && codes::group(code) != QLatin1String("70- 11") && de != 0)
            || prefix == QLatin1String("BJ");
        if (!counts)
            return Status::success();
        const int gjbxh = line.gjbxh;
        const auto table = tables->find(gjbxh);
        // Checked only for lines that count, so a table without ships or machines may lack its
        // header. The test for 0 also guards the division below.
        if (table == tables->end() || table->second.degclsl == 0)
            return failure(QStringLiteral("ship and machine summary"),
                           QStringLiteral("table %1 gives no quantity").arg(gjbxh),
                           QStringLiteral("估价表 %1 缺少表头或定额单位数量为 0，无法统计其中“%2”的艘（台）班数。").arg(gjbxh).arg(code));
        const TableRef& t = table->second;
        // For example degcl 250, de 0.4, factor 1.1 and degclsl 100 give 250 × 0.44 ÷ 100 = 1.1.
        const double q = t.degcl * (de * t.factor) / t.degclsl;
        auto [entry, added] = totals.try_emplace(code);
        // The gllist row is needed only at the first line of a code; later lines just add to its
        // quantity.
        if (added) {
            const auto name = names.find(code);
            if (name == names.end())
                return failure(QStringLiteral("ship and machine summary"),
                               QStringLiteral("gllist has no row for %1").arg(code),
                               QStringLiteral("料机分析结果中没有“%1”，请按 F12 重新分析后再输出。").arg(code));
            const QSqlRecord& row = *name->second;
            entry->second = VesselTotal{row.value(QStringLiteral("clmc")), row.value(QStringLiteral("clgg")).toString(),
                                        row.value(QStringLiteral("cldw")), rounding::mills(q)};
        } else {
            // Rounded at each step, not once at the end: two lines of 0.0004 stay at 0, though
            // together they would round to 0.001.
            entry->second.sl = rounding::mills(entry->second.sl + q);
        }
        return Status::success();
        },
        QStringLiteral("read data"));
    if (!read.ok())
        return read;

    db::Transaction transaction(project, QStringLiteral("build cjtotal"));
    ScratchTable cjtotal(project, QStringLiteral("cjtotal"));
    if (!cjtotal.status().ok())
        return cjtotal.status();
    int n = 0;
    for (const auto& [code, total] : totals) {
        // The map sorts digits before letters, so the "BJ" items come last and the numbering runs
        // on through them: two ships and one such item give "1", "2", "3*".
        const QString xh = QString::number(++n) + (codes::prefix(code) == QLatin1String("BJ") ? QStringLiteral("*") : QString());
        // A null QString would be bound as NULL, so bz is stored as an empty text instead; mc and
        // dw are passed as gllist holds them.
        Status s = cjtotal.add({QStringLiteral("xh"), QStringLiteral("cjbh"), QStringLiteral("mc"), QStringLiteral("bz"),
                                QStringLiteral("dw"), QStringLiteral("sl")},
                               {xh, code, total.mc, total.bz.isNull() ? QStringLiteral("") : total.bz, total.dw, total.sl});
        if (!s.ok())
            return s;
    }
    return commitWith(transaction, n);
}

} // namespace

Result<int> BuildCompositeMaterialPrices(const QSqlDatabase& project)
{
    Result<int> built = buildCompositeMaterialPrices(project);
    if (!built.ok())
        return reportFailure(built.status(), QStringLiteral("复合材料单价表"));
    return built;
}

// Callers must tell three outcomes apart: a failure, false for no fee result, and true for a
// written row.
Result<bool> BuildMainResults(const QSqlDatabase& project)
{
    Result<bool> built = buildMainResults(project);
    if (!built.ok())
        return reportFailure(built.status(), QStringLiteral("成果表"));
    return built;
}

Result<int> BuildVesselSummary(const QSqlDatabase& project)
{
    Result<int> built = buildVesselSummary(project);
    if (!built.ok())
        return reportFailure(built.status(), QStringLiteral("船机汇总表"));
    return built;
}

} // namespace analysis
