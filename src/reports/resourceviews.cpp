/*
 * Turns the report tables clsyk, zcsyk and cjtotal into rows ready for display and fills a sheet
 * form with the main materials. Each reader runs one ordered query and passes a database failure
 * back as its status. For the main materials, readMainMaterialLines produces a flat list in which
 * headings and materials alternate as they are shown, with numbering, factor and formatting
 * already settled. mainMaterialWorkbook takes such a list and only places it, so whatever the
 * caller read is what the workbook holds. The functions share no state apart from the project
 * connection handed to them.
 */
#include "reports/resourceviews.h"

#include "common/database.h"
#include "common/feeresultstore.h"
#include "common/headerstore.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "reports/resultrows.h"
#include "reports/sheet.h"
#include "reports/sheetlayout.h"

#include <QSqlQuery>

namespace reports {

namespace {

// The classes with a caption of their own; the others inherit.
const std::pair<int, const char*> kClassCaptions[] = {
    {1, "黑色金属"},        {2, "有色金属"},       {3, "木材竹材及制品"}, {4, "水泥及制品"},
    {5, "砂石砖瓦"},        {6, "玻璃及陶瓷制品"}, {7, "塑料及橡胶制品"}, {8, "石棉及制品"},
    {9, "焊接材料"},        {10, "油漆及涂料"},    {11, "耐火材料"},       {13, "油品及化工材料"},
    {14, "金属制品及五金"}, {15, "管材"},          {16, "阀门、管件"},     {17, "水暖煤热器材"},
    {18, "电缆电线"},       {24, "其他材料"},      {26, "复合材料"},
};

// Upper bound of the class query; the caption lookup does not check it.
constexpr int kClasses = 26;

} // namespace

Result<std::vector<UnitPriceRow>> readUnitPriceRows(const QSqlDatabase& project)
{
    Result<QSqlQuery> query =
        db::exec(project, QStringLiteral("select xh, clmc, clgg, cldw, cljj, clscj, clbxj from clsyk order by clbh, rowid"),
                 {}, QStringLiteral("读工料机单价表 clsyk"));
    if (!query.ok())
        return query.status();
    std::vector<UnitPriceRow> rows;
    while (query->next()) {
        const QString name = query->value(1).toString();
        if (name == QStringLiteral("其他材料") || name == QStringLiteral("其他船机"))
            continue;
        UnitPriceRow row;
        row.xh = query->value(0).toString();
        row.name = name;
        row.spec = query->value(2).toString();
        row.unit = query->value(3).toString();
        // Columns 4, 5 and 6 of the query fill prices 0, 1 and 2, so the select order has to match
        // the order of Prices. A Null price becomes 0.
        for (int k = 0; k < 3; ++k)
            row.prices[k] = query->value(4 + k).toDouble();
        rows.push_back(std::move(row));
    }
    return rows;
}

// Any kind other than 2 and 3 counts as the base price. The switched flag matters only there,
// where it selects the wider spelling.
QString unitPriceHeading(int kind, bool switched)
{
    switch (kind) {
    case 2: return QStringLiteral("市场价");
    case 3: return QStringLiteral("比选价");
    default: return switched ? QStringLiteral("基  价") : QStringLiteral("基价");
    }
}

// Stops at the first number above classNo, so the table must be ascending. Class 12 gives the
// caption of 11. There is no upper limit: 27 would give the caption of 26, and 0 gives an empty
// text.
QString mainMaterialClassCaption(int classNo)
{
    QString caption;
    for (const auto& [number, text] : kClassCaptions) {
        if (number > classNo)
            break;
        caption = QString::fromUtf8(text);
    }
    return caption;
}

// Relies on the sorting by zcxh to open a heading whenever the class changes. The fee result is
// read only for estimate kind 1, so the other kinds cannot fail on it.
Result<std::vector<MainMaterialLine>> readMainMaterialLines(const QSqlDatabase& project, int estimateKind)
{
    // The expansion factor applies in a preliminary estimate only, as the fee
    // result holds it, to two decimals.
    double factor = 1;
    if (estimateKind == 1) {
        Result<std::optional<feeresult::RunResult>> result =
            feeresult::Store(project).runResult(QStringLiteral("read gystableres"));
        if (!result.ok())
            return result.status();
        // Without a fee result the factor stays 1. With one, a stored 1.046 is rounded to 1.05
        // first, so a quantity of 200 becomes 210 and not 209.2.
        if (*result)
            factor = rounding::cents((*result)->gsfactor);
    }
    Result<QSqlQuery> query = db::exec(project,
                                       QStringLiteral("select zcxh, clmc, cldw, clyl from zcsyk where zcxh between 1 and ? "
                                                      "order by zcxh, clxh, rowid"),
                                       {kClasses}, QStringLiteral("读主材汇总表 zcsyk"));
    if (!query.ok())
        return query.status();
    std::vector<MainMaterialLine> lines;
    int counter = 0;
    int lastClass = 0;
    while (query->next()) {
        const int classNo = query->value(0).toInt();
        if (classNo != lastClass) {
            lastClass = classNo;
            // The number shown is a running count of the headings, not the class: rows in classes
            // 2 and 5 only are headed 1 and 2.
            lines.push_back({true, QString::number(++counter), mainMaterialClassCaption(classNo), {}, {}});
        }
        // A Null quantity counts as 0 here and is formatted like any other number.
        double quantity = query->value(3).toDouble();
        if (estimateKind == 1 && classNo <= 3)
            quantity *= factor;
        lines.push_back({false, QString(), QStringLiteral("  ") + query->value(1).toString(),
                         query->value(2).toString(), num::format(quantity, 3)});
    }
    return lines;
}

// Fills the form from the given lines and returns the book without saving it. Row positions depend
// on the layout having its headings above row 4 and two prepared rows at 5 and 6.
Result<SheetBook> mainMaterialWorkbook(const QSqlDatabase& project, const std::vector<MainMaterialLine>& lines)
{
    Result<SheetBook> book = loadSheetLayout(QStringLiteral(":/layouts/zcb.json"));
    if (!book.ok())
        return book.status();
    Result<ProjectHeader> info =
        headerstore::Store(project).readOrBlank(HeaderCol::gcmc | HeaderCol::gcdh, QStringLiteral("read info"));
    if (!info.ok())
        return info.status();
    Sheet& sheet = book->currentSheet();
    sheet.setText(2, 1, QStringLiteral("工程名称：") + info->gcmc);
    // A project without a code leaves its cell empty.
    if (!info->isNull(HeaderCol::gcdh))
        sheet.setText(2, 3, QStringLiteral("工程代号：") + info->gcdh);
    else
        sheet.clearValue(2, 3);

    // The lines go in above the form's prepared rows 5 and 6, which then
    // go, as does its empty row 4: the data follow the headings directly.
    int r = 5;
    for (const MainMaterialLine& line : lines) {
        // Each insertion pushes the prepared rows down by one and r follows, so they stand at r
        // and r + 1 after every pass.
        sheet.insertRows(r);
        // The class number and the quantity go in as numbers under the
        // form's formats; names and units stay texts.
        if (!line.number.isEmpty())
            sheet.setEntry(r, 1, line.number);
        sheet.setText(r, 2, line.name);
        if (!line.unit.isEmpty())
            sheet.setText(r, 3, line.unit);
        if (!line.quantity.isEmpty())
            sheet.setEntry(r, 4, line.quantity);
        ++r;
    }
    // The lower rows must go first, since deleting row 4 would move them away from r. With three
    // lines the data fill 5 to 7 and the prepared rows are 8 and 9; after both deletions the data
    // stand in 4 to 6. With no lines, rows 5, 6 and 4 go and only the headings remain.
    sheet.deleteRows(r, 2);
    sheet.deleteRows(4);
    return book;
}

// Formats a Null quantity as 0, while loadVesselSummary leaves it blank.
Result<std::vector<VesselRow>> readVesselRows(const QSqlDatabase& project)
{
    Result<QSqlQuery> query = db::exec(project,
                                       QStringLiteral("select xh, mc, bz, dw, sl from cjtotal order by cjbh, rowid"), {},
                                       QStringLiteral("读船机汇总表 cjtotal"));
    if (!query.ok())
        return query.status();
    std::vector<VesselRow> rows;
    while (query->next())
        rows.push_back({query->value(0).toString(), query->value(1).toString(), query->value(2).toString(),
                        query->value(3).toString(), num::format(query->value(4).toDouble(), 3)});
    return rows;
}

} // namespace reports
