#include "project/briefquery.h"

#include "common/database.h"
#include "common/feeresultstore.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "project/estimaterows.h"

namespace briefquery {

namespace {

const QString kOperation = QStringLiteral("brief query");

const QString kSelectInfo = QStringLiteral(
    "select gcdh, gcmc, gcjldw, gcsl, bzr, jhr, bzrq, djdq, gys, wh from info order by rowid limit 1");
const QStringList kFeeResultFields = {QStringLiteral("jjzjf"),  QStringLiteral("dezjf"),  QStringLiteral("bxjzjf"),
                                      QStringLiteral("sgfjj"),  QStringLiteral("sgf"),    QStringLiteral("sgfbxj"),
                                      QStringLiteral("xxgcf1"), QStringLiteral("xxgcf2"), QStringLiteral("xxgcf3"),
                                      QStringLiteral("zxf")};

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
            if (unitQuantity == 0)
                return;
            // dejj, descj, debxj: the first three amounts.
            for (int p = 0; p < 3; ++p) {
                const double unitPrice =
                    rounding::basisUnitPrice(row.amounts[static_cast<size_t>(p)], row.tzxs, unitQuantity);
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
    Result<QSqlQuery> info = db::exec(file, kSelectInfo, {}, kOperation);
    if (!info.ok())
        return info.status();
    if (!info->next())
        return Status::failure(kOperation, QStringLiteral("the file has no header row"));
    const QSqlQuery& h = *info;

    Summary s;
    s.caption = QStringLiteral("简明查询-") + h.value(1).toString();
    s.gcdhlbl = QStringLiteral("工程代号：") + h.value(0).toString();
    s.gcdwlbl = QStringLiteral("工程单位：") + h.value(2).toString();
    s.gcdwllbl = QStringLiteral("工程单位量：") + num::strText(h.value(3).toDouble());
    s.bzrlbl = QStringLiteral("编制人：") + h.value(4).toString();
    s.jhrlbl = QStringLiteral("校核人：") + h.value(5).toString();
    s.bzrqlbl = QStringLiteral("编制日期：") + h.value(6).toString();
    s.djdqlbl = QStringLiteral("单价地区：") + num::strText(h.value(7).toDouble());
    s.gclxlbl = QStringLiteral("工程类型：") + (h.value(8).toInt() == 1 ? QStringLiteral("概算") : QStringLiteral("预算"))
                + (h.value(9).toInt() != 0 ? QStringLiteral("/外海") : QStringLiteral("/内海"));

    Result<std::optional<QSqlRecord>> fee =
        feeresult::Store(file).firstRow(feeresult::OneRow::Result, kFeeResultFields, kOperation);
    if (!fee.ok())
        return fee.status();
    if (fee->has_value()) {
        s.hasFeeResult = true;
        const QSqlRecord& f = **fee;
        // The figures as the estimate table and its view print them (the
        // closing figures of the fee result): the fees are what the total
        // leaves after the direct cost, the special fees and the small-works
        // surcharge, so the rows add up to 建设工程费 and each shows the
        // number the other documents show. No special fees at base price.
        const double special = f.value(9).toDouble();
        for (int p = 0; p < 3; ++p) {
            const double direct = num::roundEven(f.value(p).toDouble(), 2);
            const double fees = f.value(3 + p).toDouble();
            const double small = f.value(6 + p).toDouble();
            const double zxf = p == Base ? 0 : special;
            const rounding::ClosingFigures shown =
                rounding::closingFigures(direct, fees, zxf, small, direct + fees + zxf + small);
            const size_t c = static_cast<size_t>(p);
            s.cells[0][c] = whole(shown.direct);
            s.cells[1][c] = whole(shown.fees);
            if (p != Base) {
                s.cells[2][c] = whole(shown.special);
                s.cells[3][c] = whole(shown.smallWorks);
                s.cells[4][c] = whole(shown.total);
            }
        }
        return s;
    }
    Result<Prices> direct = directCostFromTables(file);
    if (!direct.ok())
        return direct.status();
    s.cells[0] = {whole((*direct)[Base]), whole((*direct)[Market]), whole((*direct)[Comparison])};
    return s;
}

} // namespace briefquery
