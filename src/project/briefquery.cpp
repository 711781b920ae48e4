/*
 * Reads the header and the three-price costs of a result file into finished label and cell texts.
 * read() takes the header first and then asks for the stored fee result, and that answer picks the
 * path: with a result the five rows come from its figures, without one only the direct cost is
 * summed by directCostFromTables(). A failed step ends the whole query with its status, so the
 * caller gets either a filled Summary or a reason.
 */
#include "project/briefquery.h"

#include "common/database.h"
#include "common/feeresultstore.h"
#include "common/headerstore.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "project/estimaterows.h"

namespace briefquery {

namespace {

const QString kOperation = QStringLiteral("brief query");

QString whole(double x)
{
    return num::format(x, 0);
}

} // namespace

Result<Prices> directCostFromTables(const QSqlDatabase& file)
{
    using estrows::TableCol;
    Prices totals{};
    Status status = estrows::Store(file).eachTable(
        TableCol::amounts | TableCol::degcl | TableCol::degclsl | TableCol::tzxs, estrows::TableOrder::Number,
        [&](const estrows::TableRow& row) {
            // The unit quantity as the fee run reads it.
            const int unitQuantity = QVariant(row.degclsl).toInt();
            // QVariant rounds the double to an int, so a stored 0.4 also counts as 0 here. The
            // test keeps a zero divisor out of the unit price.
            if (unitQuantity == 0)
                return;
            // dejj, descj, debxj: the first three amounts.
            for (int p = 0; p < 3; ++p) {
                const double unitPrice =
                    rounding::basisUnitPrice(row.amounts[static_cast<size_t>(p)], row.tzxs, unitQuantity);
                // Rounded table by table before adding, so the total is the sum of the printed
                // amounts and can differ from the rounded exact sum.
                totals[p] += rounding::whole(row.degcl * unitPrice);
            }
        },
        kOperation);
    if (!status.ok())
        return status;
    return totals;
}

Result<Summary> read(const QSqlDatabase& file)
{
    using C = HeaderCol;
    Result<ProjectHeader> header = headerstore::Store(file).read(
        C::gcdh | C::gcmc | C::gcjldw | C::gcsl | C::bzr | C::jhr | C::bzrq | C::djdq | C::gys | C::wh, kOperation);
    if (!header.ok())
        return header.status();
    const ProjectHeader& h = *header;

    Summary s;
    s.caption = QStringLiteral("简明查询-") + h.gcmc;
    s.gcdhlbl = QStringLiteral("工程代号：") + h.gcdh;
    s.gcdwlbl = QStringLiteral("工程单位：") + h.gcjldw;
    s.gcdwllbl = QStringLiteral("工程单位量：") + num::strText(h.gcsl);
    s.bzrlbl = QStringLiteral("编制人：") + h.bzr;
    s.jhrlbl = QStringLiteral("校核人：") + h.jhr;
    s.bzrqlbl = QStringLiteral("编制日期：") + h.bzrq;
    s.djdqlbl = QStringLiteral("单价地区：") + num::strText(h.djdq);
    // Only gys 1 gives 概算; other values, 0 included, read as 预算.
    s.gclxlbl = QStringLiteral("工程类型：") + (h.gys == 1 ? QStringLiteral("概算") : QStringLiteral("预算"))
                + (h.wh ? QStringLiteral("/外海") : QStringLiteral("/内海"));

    Result<std::optional<feeresult::RunResult>> fee = feeresult::Store(file).runResult(kOperation);
    // A failed read ends the query, while a file without a fee row arrives as an empty optional
    // and leads to the else branch.
    if (!fee.ok())
        return fee.status();
    Prices direct{};
    if (fee->has_value()) {
        s.hasFeeResult = true;
        Result<feeresult::Mark> mark = feeresult::Store(file).mark(kOperation);
        if (!mark.ok())
            return mark.status();
        s.feesStale = *mark == feeresult::Mark::Stale;
        const feeresult::RunResult& f = **fee;
        for (int p = 0; p < 3; ++p)
            direct[p] = rounding::centsEven(f.directCost[p]);
        // The figures as every other document closes them: the fees what
        // the total the run stored leaves after the direct cost, the special
        // fees and the surcharge, so that the rows add up to the total and
        // show the numbers the estimate table and the main results show.
        std::array<rounding::ClosingFigures, 3> closing;
        // The direct cost goes in already rounded, the same value that cells[0] prints below, so
        // the rows close on the figure the user sees.
        for (int p = 0; p < 3; ++p)
            closing[p] = rounding::closingFigures(direct[p], f.fees[p], f.zxf, f.smallWorks[p], f.total[p]);
        s.cells[1] = {whole(closing[Base].fees), whole(closing[Market].fees), whole(closing[Comparison].fees)};
        s.cells[2] = {QString(), whole(closing[Market].special), whole(closing[Comparison].special)};
        s.cells[3] = {QString(), whole(closing[Market].smallWorks), whole(closing[Comparison].smallWorks)};
        s.cells[4] = {QString(), whole(closing[Market].total), whole(closing[Comparison].total)};
    } else {
        Result<Prices> fromTables = directCostFromTables(file);
        if (!fromTables.ok())
            return fromTables.status();
        direct = *fromTables;
    }
    s.cells[0] = {whole(direct[Base]), whole(direct[Market]), whole(direct[Comparison])};
    return s;
}

} // namespace briefquery
