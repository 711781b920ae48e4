#include "reports/dispatch.h"
#include "reports/analysisforms.h"
#include "reports/listexports.h"
#include "reports/listsheet.h"
#include "reports/sheet.h"
#include "reports/sheetreports.h"
#include "reports/xlsxexport.h"
#include "reports/xlsxreadback.h"

#include "estimate/projectfixture.h"
#include "support/qtprinters.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace reports;
using xlsxreadback::expectSheetWritten;

namespace {

// The list reports on a result file whose report tables a test fills row by
// row, as their builders leave them.
class ListSheet : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        run("update info set gcmc = ?, gcdh = ?", {QStringLiteral("某港区散货码头"), QStringLiteral("P1")});
    }

    void price(const QVariant& xh, const QVariant& name, const QVariant& spec, double base, double market = 0,
               double comparison = 0)
    {
        run("insert into clsyk (xh, clmc, clgg, cldw, cljj, clscj, clbxj) values (?, ?, ?, 't', ?, ?, ?)",
            {xh, name, spec, base, market, comparison});
    }
    // Fee xh = the fees already there + 1.
    void fee(const QVariant& name, double quantity, double unitPrice, bool taxed)
    {
        run("insert into zxfdata (xh, zxfmc, zxfdw, sl, dj, js) "
            "values ((select count(*) + 1 from zxfdata), ?, 'm3', ?, ?, ?)",
            {name, quantity, unitPrice, taxed ? -1 : 0});
    }
    void listRow(const char* table, const QVariant& xh, const QVariant& spec, double consumption, double base,
                 double market = 0, double comparison = 0)
    {
        run(QStringLiteral("insert into %1 (xh, clmc, clgg, cldw, jjdj, jjscj, jjbxj, clyl) "
                           "values (?, '钢筋', ?, 't', ?, ?, ?, ?)")
                .arg(QLatin1String(table)),
            {xh, spec, base, market, comparison, consumption});
    }

    Sheet window(Action action)
    {
        Result<SheetBook> book = fillSheetReport(*sheetReport(action), project, OutputOptions());
        EXPECT_TRUE(book.ok()) << book.status().text().toStdString();
        return book.ok() ? book->currentSheet() : Sheet();
    }
    Sheet exported(Action action)
    {
        for (const ListExport& member : listExports()) {
            if (member.action != action)
                continue;
            Result<SheetBook> book = listExportBook(member, project);
            EXPECT_TRUE(book.ok()) << book.status().text().toStdString();
            return book.ok() ? book->currentSheet() : Sheet();
        }
        ADD_FAILURE() << "no export " << actionName(action).toStdString();
        return Sheet();
    }
};

QStringList row(const Sheet& sheet, int r, int columns)
{
    QStringList texts;
    for (int c = 1; c <= columns; ++c)
        texts.append(sheet.text(r, c));
    return texts;
}

} // namespace

TEST_F(ListSheet, ThePriceSheetsHoldOneRowPerRecordRightBelowTheHeadings)
{
    price(QStringLiteral("1"), QStringLiteral("普通硅酸盐水泥"), QStringLiteral("42.5级"), 2.5, 3.105, 3.1);
    price(QStringLiteral("2"), QStringLiteral("中粗砂"), QVariant(), 45, 60, 55);
    price(QStringLiteral("3*"), QStringLiteral("土工布"), QStringLiteral(""), 1.005, 0, 0);
    for (Action action : {Action::gldjb, Action::cjdjb, Action::gljdjb}) {
        SCOPED_TRACE(actionName(action).toStdString());
        const Sheet s = window(action);
        EXPECT_EQ(s.lastRow(), 6);
        EXPECT_EQ(s.text(2, 1), "工程名称：某港区散货码头");
        EXPECT_EQ(s.text(2, 3), "工程代号：P1");
        EXPECT_EQ(s.text(3, 2), "名  称  及  规  格");
        EXPECT_EQ(row(s, 4, 6), (QStringList{"1", "普通硅酸盐水泥 42.5级", "t", "2.50", "3.11", "3.10"}));
        // A Null model adds no blank; an empty one does.
        EXPECT_EQ(s.text(5, 2), "中粗砂");
        EXPECT_EQ(s.text(6, 2), "土工布 ");
        EXPECT_EQ(s.text(6, 1), "3*");
        EXPECT_EQ(s.text(6, 4), "1.01");
        // Numbers stay numbers, the number format shows their decimals.
        EXPECT_TRUE(s.isNumber(4, 1));
        EXPECT_TRUE(s.isNumber(4, 4));
        EXPECT_DOUBLE_EQ(s.number(4, 4), 2.5);
        EXPECT_FALSE(s.isNumber(6, 1));
        // The prepared rows are gone: nothing below the data, no print area beyond it.
        EXPECT_TRUE(s.isBlank(7, 1) && s.isBlank(7, 4));
        EXPECT_EQ(s.pageSetup.printArea->toString(), "A1:F6");
    }
    // A long name makes its row as high as its lines, in the clsyk sheets
    // only; a row of one line keeps the form's body row height.
    price(QStringLiteral("4"), QString(40, QChar(0x94A2)), QStringLiteral("Φ12以上"), 1);
    const Sheet prices = window(Action::gldjb);
    EXPECT_EQ(prices.wrappedLines(7, 2).size(), 3);
    EXPECT_EQ(prices.rowHeight(7), 3 * 255);
    EXPECT_EQ(prices.rowHeight(4), 272);
}

TEST_F(ListSheet, AnEmptyTableLeavesTheHeadingsAndTwoFillsShowTheSameRows)
{
    const Sheet empty = window(Action::FHCLB);
    EXPECT_EQ(empty.lastRow(), 3);
    EXPECT_EQ(empty.text(3, 1), "复   合   材   料   名   称");
    EXPECT_EQ(empty.text(2, 2), "工程代号：P1");

    run("insert into fhclb (fhclmc, cljj, clscj, clbxj) values (?, 2.5, 300.123, 0)",
        {QStringLiteral("C30混凝土  " ) + QString(40, QChar(0x7802))});
    const Sheet first = window(Action::FHCLB);
    const Sheet second = window(Action::FHCLB);
    EXPECT_EQ(second.lastRow(), 4);
    EXPECT_EQ(row(first, 4, 4), row(second, 4, 4));
    EXPECT_EQ(row(second, 4, 4).mid(1), (QStringList{"2.50", "300.12", "0.00"}));
    // The composite prices keep the row's inserted height.
    EXPECT_EQ(second.rowHeight(4), 272);
}

TEST_F(ListSheet, TheSpecialFeeSheetAddsTheRowTaxesAndTheTotal)
{
    run("insert into gystableres (tax) values (3.41)");
    const struct {
        const char* name;
        std::vector<std::tuple<double, double, bool>> fees; // sl, dj, js
        std::vector<QStringList> rows;                      // columns 4 to 7 of each fee
        int lastRow;
        const char* total;
    } cases[] = {
        {"taxed", {{2, 100, true}}, {{"2", "100", "7", "207"}}, 5, "207"},
        {"untaxed", {{2, 100, false}}, {{"2", "100", "0", "200"}}, 5, "200"},
        // The total is the special fees as the fee run sums them, to the
        // cent, in whole yuan: 0.8 shows 1, and the rows are made to add up
        // to it, the first of equals taking the yuan.
        {"rounded", {{1, 0.4, false}, {2, 0.2, false}}, {{"1", "0.4", "0", "1"}, {"2", "0.2", "0", "0"}}, 6, "1"},
        // Three fees of 10.34 with their tax (0.34 each, shown 0) are 31.02:
        // 31, not the 30 of the rounded rows.
        {"taxes", {{1, 10, true}, {1, 10, true}, {1, 10, true}},
         {{"1", "10", "0", "11"}, {"1", "10", "0", "10"}, {"1", "10", "0", "10"}}, 7, "31"},
        {"three", {{1, 10, true}, {1, 20, false}, {3, 1.5, true}},
         {{"1", "10", "0", "10"}, {"1", "20", "0", "20"}, {"3", "1.5", "0", "5"}}, 7, "35"},
        {"none", {}, {}, 4, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run("delete from zxfdata");
        for (const auto& [sl, dj, js] : c.fees)
            fee(QStringLiteral("疏浚费"), sl, dj, js);
        const Sheet s = window(Action::zxfb);
        EXPECT_EQ(s.lastRow(), c.lastRow);
        for (size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(row(s, 4 + static_cast<int>(i), 7).mid(3), c.rows[i]) << i;
        EXPECT_EQ(s.text(c.lastRow, 1), "专项费合计(元)：");
        EXPECT_EQ(s.text(c.lastRow, 3), c.total);
        EXPECT_TRUE(s.isNumber(c.lastRow, 3));
    }
    // The unit stands after five blanks, without the blanks it is stored
    // padded with; a Null name leaves its cell empty.
    run("delete from zxfdata");
    fee(QVariant(), 1, 1, false);
    run("insert into zxfdata (xh, zxfmc, zxfdw, sl, dj, js) values (2, '航标', '项      ', 1, 1, 0)");
    const Sheet s = window(Action::zxfb);
    EXPECT_EQ(s.text(4, 3), "     m3");
    EXPECT_EQ(s.text(5, 3), "     项");
    EXPECT_TRUE(s.isBlank(4, 2));
    // Without a fee run the rate is 0.
    run("delete from gystableres");
    run("update zxfdata set js = -1, sl = 100, dj = 100");
    EXPECT_EQ(window(Action::zxfb).text(4, 6), "0");
}

// A special fee whose amount cannot be worked out to the cent is refused
// by its number and name on the sheet and in the export, as the fee run
// refuses it, not summed into a total.
TEST_F(ListSheet, ASpecialFeeWhoseAmountCannotBeWorkedOutIsNamed)
{
    run("insert into gystableres (tax) values (3.41)");
    fee(QStringLiteral("疏浚费"), 2, 100, true);
    fee(QStringLiteral("吹填费"), 1e300, 1e300, false);
    Result<SheetBook> sheet = fillSheetReport(*sheetReport(Action::zxfb), project, OutputOptions());
    ASSERT_FALSE(sheet.ok());
    EXPECT_TRUE(sheet.status().userText().startsWith("第2号专项费“吹填费”的金额超出可计算的范围"))
        << sheet.status().userText().toStdString();
    for (const ListExport& member : listExports()) {
        if (member.action != Action::ExcelSpecialFees)
            continue;
        Result<SheetBook> book = listExportBook(member, project);
        ASSERT_FALSE(book.ok());
        EXPECT_EQ(book.status().userText(), sheet.status().userText());
    }
}

TEST_F(ListSheet, TheResourceListsShowAmountsInWholeYuanAndNoFormulas)
{
    listRow("glqd", QStringLiteral("1"), QStringLiteral("HRB400"), 2.5, 1.3, 1.5, 1.4);
    listRow("glqd", QStringLiteral("2"), QVariant(), 10, 3.333, 0, 0);
    listRow("glqd", QStringLiteral("3*"), QVariant(), 0.0004, 1000, 0, 0);
    const Sheet s = window(Action::glqdb);
    // Three rows, and the line that says what the list counts, which the
    // screen list (display 9) counts otherwise.
    EXPECT_EQ(s.lastRow(), 8);
    EXPECT_EQ(s.text(8, 1), labourMaterialListCountNote());
    EXPECT_EQ(s.text(1, 1), "人  工、材  料  清  单");
    EXPECT_EQ(s.text(2, 4), "工程代号：P1");
    // 3.25 is rounded to whole yuan before the column shows it with two decimals.
    EXPECT_EQ(row(s, 5, 10),
              (QStringList{"1", "钢筋  HRB400", "t", "1.30", "1.50", "1.40", "2.500", "3.00", "4.00", "4.00"}));
    EXPECT_EQ(s.text(6, 2), "钢筋");
    EXPECT_EQ(s.text(6, 8), "33.00");
    EXPECT_EQ(s.text(7, 7), "0.000");
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 10; ++c)
            EXPECT_TRUE(s.formula(r, c).isEmpty()) << r << "," << c;
    EXPECT_TRUE(s.isAutoRowHeight(5));

    const Sheet vessels = window(Action::cjqdb);
    EXPECT_EQ(vessels.text(1, 1), "船   机  清  单");
    EXPECT_EQ(vessels.lastRow(), 4);
}

TEST_F(ListSheet, TheSpecialFeeExportWritesTheUnitAsStoredAndTheTotalUnderTheData)
{
    run("insert into gystableres (tax) values (3.41)");
    fee(QStringLiteral("航标费"), 2, 10.4, true);
    // 20.8 gives the row tax 1 (0.71 rounded) and 22 (21.8 rounded); the
    // sums 21 and 1, the grand total 22 right below the fee.
    const Sheet one = exported(Action::ExcelSpecialFees);
    EXPECT_EQ(row(one, 4, 7), (QStringList{"1", "航标费", "m3", "2", "10.4", "1", "22"}));
    EXPECT_EQ(one.lastRow(), 5);
    EXPECT_EQ(one.text(5, 3), "22");
    // A unit price with three decimals stays as stored.
    fee(QStringLiteral("测量费"), 1, 2.125, false);
    const Sheet s = exported(Action::ExcelSpecialFees);
    EXPECT_EQ(row(s, 5, 7).mid(3), (QStringList{"1", "2.125", "0", "2"}));
    EXPECT_EQ(s.text(6, 3), "24");

    run("delete from zxfdata");
    const Sheet empty = exported(Action::ExcelSpecialFees);
    EXPECT_EQ(empty.text(4, 3), "0");
    EXPECT_EQ(empty.text(4, 1), "专项费合计(元)：");
}

TEST_F(ListSheet, TheListExportsLeaveANullOutOfJoinedTexts)
{
    run("update info set gcmc = null, gcdh = null");
    price(QStringLiteral("1"), QVariant(), QStringLiteral("42.5级"), 2.5);
    price(QStringLiteral("2"), QStringLiteral("砂"), QStringLiteral(""), 1);
    const Sheet prices = exported(Action::ExcelLabourMaterialPrices);
    EXPECT_EQ(prices.text(2, 1), "工程名称：");
    EXPECT_TRUE(prices.isBlank(2, 3));
    EXPECT_TRUE(prices.isBlank(4, 2));
    EXPECT_EQ(prices.text(5, 2), "砂 ");
    EXPECT_EQ(prices.text(4, 4), "2.50");
    EXPECT_EQ(prices.lastRow(), 5);
    // The window writes the labels alone.
    EXPECT_EQ(window(Action::gldjb).text(2, 3), "工程代号：");

    // A quantity that shows 0.00 still has its amount; three records in rows 5 to 7.
    listRow("cjqd", QStringLiteral("1"), QStringLiteral(""), 0.004, 200);
    listRow("cjqd", QStringLiteral("2"), QVariant(), 1, 1);
    listRow("cjqd", QStringLiteral("3*"), QVariant(), 1, 1);
    const Sheet vessels = exported(Action::ExcelVesselList);
    EXPECT_EQ(vessels.text(5, 2), "钢筋  ");
    EXPECT_EQ(vessels.text(5, 7), "0.00");
    EXPECT_DOUBLE_EQ(vessels.number(5, 7), 0);
    EXPECT_EQ(vessels.text(5, 8), "1.00");
    EXPECT_EQ(vessels.text(7, 1), "3*");
    EXPECT_EQ(vessels.lastRow(), 7);

    run("insert into fhclb (fhclmc, cljj, clscj, clbxj) values ('M10砂浆', 2.5, null, 1)");
    const Sheet composite = exported(Action::ExcelCompositeMaterialPrices);
    EXPECT_EQ(row(composite, 4, 4), (QStringList{"M10砂浆", "2.50", "", "1.00"}));
}

TEST_F(ListSheet, TheVesselSummaryExportJoinsNameAndModel)
{
    run("insert into cjtotal (xh, cjbh, mc, bz, dw, sl) values ('1', '60-  7- 3', '拖轮', '294kW', '艘班', 2.5)");
    run("insert into cjtotal (xh, cjbh, mc, bz, dw, sl) values ('2', '70-  1- 2', '挖掘机', null, '台班', null)");
    run("insert into cjtotal (xh, cjbh, mc, bz, dw, sl) values ('3*', 'BJ1', null, 'X', '台班', 12345678901.5)");
    const Sheet s = exported(Action::ExcelVesselSummary);
    EXPECT_EQ(s.text(2, 1), "工程名称：某港区散货码头");
    EXPECT_EQ(s.text(2, 3), "工程代号：P1");
    EXPECT_EQ(row(s, 4, 4), (QStringList{"1", "拖轮 294kW", "艘班", "2.500"}));
    EXPECT_DOUBLE_EQ(s.number(4, 4), 2.5);
    EXPECT_EQ(row(s, 5, 4), (QStringList{"2", "挖掘机", "台班", ""}));
    // Every digit of a wide quantity is kept.
    EXPECT_EQ(row(s, 6, 4), (QStringList{"3*", "", "台班", "12345678901.500"}));
    EXPECT_EQ(s.lastRow(), 6);

    run("delete from cjtotal");
    EXPECT_EQ(exported(Action::ExcelVesselSummary).lastRow(), 3);
}

TEST_F(ListSheet, EveryExportRunsInItsRouteAfterItsPreparation)
{
    std::vector<int> codes;
    for (const ListExport& member : listExports()) {
        if (member.source != ReportSource::ResultFile)
            continue; // the library's lists are no item of the output window
        const int code = output::number(member.code);
        SCOPED_TRACE(code);
        codes.push_back(code);
        const Route* route = routeFor(output::code(code));
        ASSERT_NE(route, nullptr);
        int prepared = -1;
        int exported = -1;
        for (size_t i = 0; i < route->steps.size(); ++i) {
            const RouteStep& step = route->steps[i];
            if (step.kind != StepKind::Call)
                continue;
            if (member.preparation && step.action == *member.preparation)
                prepared = static_cast<int>(i);
            if (step.action == member.action && step.excel == If::Yes)
                exported = static_cast<int>(i);
        }
        EXPECT_GE(exported, 0);
        EXPECT_LT(prepared, exported);
        if (member.preparation) {
            EXPECT_GE(prepared, 0);
        }
    }
    EXPECT_EQ(codes, (std::vector<int>{53, 56, 57, 58, 59, 64, 67, 68, 69, 72, 73, 74, 76}));
}

TEST_F(ListSheet, EveryExportIsReadBackFromItsWorkbook)
{
    run("insert into gystableres (tax) values (3.41)");
    for (int i = 1; i <= 3; ++i) {
        price(QString::number(i), QStringLiteral("材料%1").arg(i), i == 2 ? QVariant() : QVariant(QStringLiteral("规格")),
              2.5 * i, 3 * i, 2.75 * i);
        fee(QStringLiteral("专项%1").arg(i), i, 10.4 * i, i != 2);
        listRow("glqd", QString::number(i), QStringLiteral("HRB400"), 2.5 * i, 1.3, 1.5, 1.4);
        listRow("cjqd", QStringLiteral("%1*").arg(i), QVariant(), 0.004 * i, 200, 210, 205);
        run("insert into fhclb (fhclmc, cljj, clscj, clbxj) values (?, ?, ?, ?)",
            {QStringLiteral("C%1混凝土").arg(20 + 5 * i), 200.5 * i, 250.25 * i, 240});
        run("insert into cjtotal (xh, cjbh, mc, bz, dw, sl) values (?, ?, '拖轮', '294kW', '艘班', ?)",
            {QString::number(i), QStringLiteral("60-  7- %1").arg(i), 2.5 * i});
    }
    for (const ListExport& member : listExports()) {
        const int code = output::number(member.code);
        if (member.source != ReportSource::ResultFile || code > 68)
            continue; // the reports on the fee result: test_feereportsheets.cpp
        SCOPED_TRACE(member.fileName);
        Result<SheetBook> book = listExportBook(member, project);
        ASSERT_TRUE(book.ok()) << book.status().text().toStdString();
        const Sheet& s = book->currentSheet();
        const QString path = dir.file(QString::fromUtf8(member.fileName) + ".xlsx");
        ASSERT_TRUE(writeXlsx(*book, path).ok());
        expectSheetWritten(s, path, 1);
        // The three placeholder rows are gone: the data and what the form
        // keeps below it end the sheet and its print area.
        // The list of labour and materials says under it what it counts.
        const int rows = code == 64 ? 3 + 3 + 1 : code == 67 ? 4 + 3 + 1 : code == 68 ? 4 + 3 : 3 + 3;
        EXPECT_EQ(s.lastRow(), rows);
        const QByteArray workbook = xlsxreadback::zipMember(path, "xl/workbook.xml");
        EXPECT_TRUE(workbook.contains(QStringLiteral("$%1$%2</definedName>")
                                          .arg(columnName(s.lastCol()))
                                          .arg(rows)
                                          .toUtf8()))
            << workbook.toStdString();
        // Prices and amounts are numbers.
        const xlsxreadback::SheetXml x = xlsxreadback::readSheet(path, 1);
        const QString firstData = code >= 67 ? QStringLiteral("D5") : QStringLiteral("D4");
        EXPECT_EQ(x.types.at(firstData), "");
    }
}

#include "support/fixtures.h"

namespace {

// The supplementary library's lists read bcljprint of bccl.mdb: the three
// heading rows, then one row per item, prices with two decimals, the
// main-material mark in column 7 of the materials list only, and an empty
// cell for a field without a value.
TEST_F(ListSheet, ThreeItemsStandInRowsFourToSix)
{
    fixtures::WorkDir dir;
    dir.stock(QStringLiteral("bccl.mdb"));
    Result<QSqlDatabase> library = db::open(QStringLiteral("SuppLists"), dir.file(QStringLiteral("bccl.mdb")));
    ASSERT_TRUE(library.ok());
    fixtures::execSql(*library, "insert into bcljprint (clbh, clmc, clgg, cldw, cljj, clscj, zc) values ('BC1', '甲', '大', 'm', 12.5, 3, '黑色金属');\n"
                                "insert into bcljprint (clbh, clmc, cldw, cljj, clscj, zc) values ('BC10', '乙', 'kg', 3, 4, 'N');\n"
                                "insert into bcljprint (clbh, clmc, cldw, cljj, clscj, clbxj, zc) values ('BC2', '丙', 't', 1, 2, 2.5, 'N');\n");
    for (Action action : {Action::bcclprtb, Action::bccjprtb}) {
        Result<SheetBook> book = fillSheetReport(*sheetReport(action), *library, OutputOptions());
        ASSERT_TRUE(book.ok()) << book.status().text().toStdString();
        const Sheet& sheet = book->currentSheet();
        const bool materials = action == Action::bcclprtb;
        EXPECT_EQ(sheet.text(1, 1), materials ? QStringLiteral("补  充  材  料") : QStringLiteral("补  充  船  机"));
        EXPECT_EQ(sheet.text(3, 2), materials ? QStringLiteral("材料规格") : QStringLiteral("船机规格"));
        EXPECT_EQ(sheet.lastRow(), 6);
        const QStringList row4 = {sheet.text(4, 1), sheet.text(4, 2), sheet.text(4, 3), sheet.text(4, 4),
                                  sheet.text(4, 5), sheet.text(4, 6), sheet.text(4, 7)};
        EXPECT_EQ(row4, (QStringList{"甲", "大", "m", "12.50", "3.00", "", materials ? "黑色金属" : ""}));
        EXPECT_EQ(sheet.text(5, 2), QString());
        EXPECT_EQ(sheet.text(6, 1), QStringLiteral("丙"));
        EXPECT_EQ(sheet.text(6, 6), QStringLiteral("2.50"));
    }
    fixtures::execSql(*library, "delete from bcljprint;\n");
    Result<SheetBook> empty = fillSheetReport(*sheetReport(Action::bcclprtb), *library, OutputOptions());
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(empty->currentSheet().lastRow(), 3);
    *library = QSqlDatabase();
    db::close(QStringLiteral("SuppLists"));
}

} // namespace
