#include "common/feenotes.h"
#include "fees/runchanges.h"
#include "reports/estimatefixture.h"
#include "reports/listexports.h"
#include "reports/printoutgeometry.h"
#include "reports/recordingsurface.h"
#include "reports/sheet.h"
#include "reports/sheetreports.h"
#include "reports/stalefees.h"
#include "reports/xlsxexport.h"
#include "reports/xlsxreadback.h"
#include "support/scriptedprompter.h"

#include <QStringList>

#include <map>

#include <gtest/gtest.h>

using namespace reports;

namespace {

// The sheets and exports of the reports built on the fee result: their
// report tables filled row by row, as the passes leave them.
class FeeReportSheets : public EstimateFixture {
protected:
    void SetUp() override
    {
        EstimateFixture::SetUp();
        run("update info set gcmc = ?, gcdh = ?", {QStringLiteral("某港区散货码头"), QStringLiteral("P1")});
    }

    // A row of dwgjfxb1 or dwgjfxb2; column 14 is hszhf or sl.
    void summaryRow(const char* table, int xh, double jjzjf, double column14, double zhdj)
    {
        addRow(table, {{"xh", xh},
                       {"debh", QStringLiteral("10%1").arg(xh)},
                       {"mc", QStringLiteral("抛石基床%1").arg(xh)},
                       {"dw", QStringLiteral("m3")},
                       {"gcl", 12.5},
                       {"jjzjf", jjzjf},
                       {"rgf", 1.4},
                       {"clf", 2.3},
                       {"cjf", 0.2},
                       {"hj", 3.9},
                       {"fl", 10.25},
                       {"qf", 0.4},
                       {"zhf", 4.3},
                       {QString::fromLatin1(table) == "dwgjfxb1" ? "hszhf" : "sl", column14},
                       {"zhdj", zhdj}});
    }
    void billItemRow(const QVariant& xh, const QVariant& rgf, double jadj = 12.345)
    {
        addRow("jagcf", {{"xh", xh},      {"debh", QStringLiteral("2001")}, {"mc", QStringLiteral("沉箱预制")},
                         {"dw", "m3"},    {"gcl", 3.456},                   {"jjzjf", 3.56},
                         {"rgf", rgf},    {"clf", 2.3},                     {"cjf", 0.2},
                         {"qtzjf", 0.45}, {"hj", 4.35},                     {"jjqt", 4.01},
                         {"jjf", 0.51},   {"lr", 0.33},                     {"sj", 0.17},
                         {"jahj", 5.36},  {"jadj", jadj}});
    }
    void line(int xh, const char* name, double gcl, double dj, double hj)
    {
        addRow("tbbjb", {{"xh", xh}, {"demc", QString::fromUtf8(name)}, {"dedw", QStringLiteral("m3")}, {"gcl", gcl},
                         {"dj", dj}, {"hj", hj}});
    }

    Sheet window(Action action, bool market = true)
    {
        OutputOptions options;
        options.market = market;
        Result<SheetBook> book = fillSheetReport(*sheetReport(action), project, options);
        EXPECT_TRUE(book.ok()) << book.status().text().toStdString();
        return book.ok() ? book->currentSheet() : Sheet();
    }
    const ListExport& member(Action action)
    {
        for (const ListExport& m : listExports()) {
            if (m.action == action)
                return m;
        }
        ADD_FAILURE() << "no export " << actionName(action).toStdString();
        return listExports().front();
    }
    Sheet exported(Action action, bool market = true)
    {
        OutputOptions options;
        options.market = market;
        Result<SheetBook> book = listExportBook(member(action), project, options);
        EXPECT_TRUE(book.ok()) << book.status().text().toStdString();
        return book.ok() ? book->currentSheet() : Sheet();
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

// The two summaries: one form each, the money in whole yuan, the quantity,
// rate and unit price to the cent; column 14 their only difference.
TEST_F(FeeReportSheets, TheUnitAnalysisSummariesShowTheirTablesUnderFourHeadingRows)
{
    summaryRow("dwgjfxb1", 1, 3.56, 4.45, 1.2);
    summaryRow("dwgjfxb1", 2, 10.5, 20.51, 33.333);
    summaryRow("dwgjfxb2", 1, 3.56, 3.41, 1.2);
    summaryRow("dwgjfxb2", 2, 10.5, 3.41, 33.333);
    const struct {
        Action window;
        Action excel;
        const char* title;
        const char* heading14;
        const char* shown14;
        int widthN;
    } cases[] = {
        {Action::gjfxb1, Action::ExcelUnitAnalysisSummary1, "单  位  估  价  分  析  汇  总  表 1", "含税综合费", "4",
         2714},
        {Action::gjfxb2, Action::ExcelUnitAnalysisSummary2, "单  位  估  价  分  析  汇  总  表 2", "税率%", "3.41", 1894},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(actionName(c.window).toStdString());
        const Sheet s = window(c.window);
        EXPECT_EQ(s.text(1, 1), QString::fromUtf8(c.title));
        EXPECT_EQ(s.text(2, 1), "工程名称：某港区散货码头");
        // The code in H2, where the form has no label; the form's N2 stays.
        EXPECT_EQ(s.text(2, 8), "工程代号：P1");
        EXPECT_EQ(s.text(2, 14), "单位：元");
        EXPECT_EQ(s.text(3, 14), QString::fromUtf8(c.heading14));
        EXPECT_EQ(s.text(4, 10), "合计");
        EXPECT_EQ(s.colWidth(14), c.widthN);
        // Two tables: data in rows 5 and 6, the last row.
        EXPECT_EQ(s.lastRow(), 6);
        EXPECT_EQ(row(s, 5, 15), (QStringList{"1", "101", "抛石基床1", "m3", "12.50", "4", "1", "2", "0", "4", "10.25",
                                              "0", "4", c.shown14, "1.20"}));
        // 3.56 is held and only shown as 4; 33.333 is written to the cent.
        EXPECT_DOUBLE_EQ(s.number(5, 6), 3.56);
        EXPECT_EQ(s.text(6, 15), "33.33");
        EXPECT_TRUE(s.isAutoRowHeight(5));
        EXPECT_TRUE(s.isBlank(7, 1));
        EXPECT_EQ(s.pageSetup.printArea->toString(), "A1:O6");

        // The export: the same rows from row 5 on.
        const Sheet x = exported(c.excel);
        EXPECT_EQ(x.lastRow(), 6);
        EXPECT_EQ(row(x, 5, 15), row(s, 5, 15));
        EXPECT_EQ(row(x, 6, 15), row(s, 6, 15));
    }

    // No code: the export leaves H2 empty, label included; the window writes the label.
    run("update info set gcdh = null");
    EXPECT_TRUE(exported(Action::ExcelUnitAnalysisSummary1).isBlank(2, 8));
    EXPECT_EQ(window(Action::gjfxb1).text(2, 8), "工程代号：");
    // An empty table (no fee result): the four heading rows alone.
    run("delete from dwgjfxb1");
    EXPECT_EQ(window(Action::gjfxb1).lastRow(), 4);
    EXPECT_EQ(exported(Action::ExcelUnitAnalysisSummary1).lastRow(), 4);
}

// The bill-item fee table: eighteen columns under a three-row heading; the
// rows of a bill item's tables without number, column 10 the sum of the
// three costs.
TEST_F(FeeReportSheets, TheBillItemFeeTableShowsEighteenColumnsUnderItsThreeHeadingRows)
{
    billItemRow(1, 1.4);
    billItemRow(0, 1.4);
    billItemRow(QVariant(), QVariant());
    const Sheet s = window(Action::jagcb);
    EXPECT_EQ(s.text(1, 1), "清 单 项 目 工 程 费 用 计 算 表");
    EXPECT_EQ(s.text(2, 8), "工程代号：P1");
    EXPECT_EQ(s.text(3, 7), "             直接工程费（元）");
    EXPECT_EQ(s.text(5, 7), "人工费");
    EXPECT_EQ(s.text(4, 18), "单价");
    // Three rows: data in rows 6 to 8, the last row.
    EXPECT_EQ(s.lastRow(), 8);
    EXPECT_EQ(row(s, 6, 18), (QStringList{"1", "2001", "沉箱预制", "m3", "3.46", "4", "1", "2", "0", "4", "0", "4",
                                          "4", "1", "0", "0", "5", "12.35"}));
    // 1.4 + 2.3 + 0.2 is held as 3.90 and shown as 4.
    EXPECT_DOUBLE_EQ(s.number(6, 10), 3.9);
    EXPECT_EQ(s.format(6, 10).numberFormat, "0_ ");
    EXPECT_TRUE(s.isBlank(7, 1));
    EXPECT_EQ(s.text(7, 2), "2001");
    // A Null cost leaves its cell and the sum empty.
    EXPECT_TRUE(s.isBlank(8, 7));
    EXPECT_TRUE(s.isBlank(8, 10));
    EXPECT_TRUE(s.isBlank(9, 1));
    EXPECT_EQ(s.pageSetup.printArea->toString(), "A1:R8");
    EXPECT_EQ(s.pageSetup.titleRow2, 5);

    // The export: rows 6 to 5 + n alike.
    const Sheet x = exported(Action::ExcelBillItemFees);
    EXPECT_EQ(x.lastRow(), 8);
    for (int r = 6; r <= 8; ++r)
        EXPECT_EQ(row(x, r, 18), row(s, r, 18)) << r;

    run("delete from jagcf");
    EXPECT_EQ(window(Action::jagcb).lastRow(), 5);
    EXPECT_EQ(exported(Action::ExcelBillItemFees).lastRow(), 5);
}

// The bill of quantities: the lines, the form's empty row, the surcharge,
// the special fees and the grand total of the amounts as shown.
TEST_F(FeeReportSheets, TheBillOfQuantitiesAddsTheAmountsAsShownToItsClosingRows)
{
    line(1, "清单1 抛石基床", 2, 5.2, 10.4);
    line(2, "清单2 沉箱预制", 2, 5.2, 10.4);
    line(3, "表5 胸墙", 3, 33.33, 99.99);
    insertRow("gystableres",
              {{"xxgcf2", 12.6}, {"xxgcf3", 7.4}, {"zxf", 2034.1}, {"gcfhj", 2167.2}, {"bxjgcfhj", 2160.8}});

    const Sheet s = window(Action::gclqdv);
    EXPECT_EQ(s.text(1, 1), "单 位 工 程 工 程 量 清 单");
    EXPECT_EQ(s.text(2, 4), "工程代号：P1");
    EXPECT_EQ(s.text(3, 5), "市场价（元）");
    EXPECT_EQ(s.text(3, 7), "备注");
    EXPECT_EQ(row(s, 4, 7), (QStringList{"1", "清单1 抛石基床", "m3", "2.00", "5.20", "10", ""}));
    EXPECT_EQ(s.text(5, 6), "10");
    EXPECT_EQ(s.text(6, 6), "100");
    // Three rows: the empty row 7, the closing rows 8 to 10.
    EXPECT_TRUE(s.isBlank(7, 6));
    EXPECT_EQ(s.text(8, 5), "小型工程增加费：");
    EXPECT_EQ(s.text(8, 6), "13");
    EXPECT_EQ(s.text(9, 5), "专项费合计：");
    EXPECT_EQ(s.text(9, 6), "2034");
    EXPECT_EQ(s.text(10, 5), "工程费合计：");
    // 10 + 10 + 100 as shown, the surcharge as 13: 2167.
    EXPECT_EQ(s.text(10, 6), "2167");
    EXPECT_TRUE(s.formula(10, 6).isEmpty());
    EXPECT_EQ(s.lastRow(), 10);
    EXPECT_EQ(s.lastCol(), 7);
    EXPECT_EQ(s.format(8, 7).border(Side::Right), kBorderThin);

    const Sheet c = window(Action::gclqdv, false);
    EXPECT_EQ(c.text(3, 5), "比选价（元）");
    EXPECT_EQ(c.text(8, 6), "7");
    EXPECT_EQ(c.text(10, 6), "2161");

    EXPECT_TRUE(printsFor(*sheetReport(Action::gclqdv), output::Code::BillOfQuantities));
    EXPECT_FALSE(printsFor(*sheetReport(Action::gclqdv), output::Code::BidQuotationView));
}

// The two exports of tbbjb: the lines from row 4, the form's row 5 after
// them, the surcharge at the chosen price and the special fees in its rows
// 6 and 7, and the grand total as a formula over the amount column.
TEST_F(FeeReportSheets, TheQuotationExportsKeepTheFormsClosingRowsBelowTheLines)
{
    line(1, "抛石基床", 1250.5, 31.255, 10.4);
    line(2, "沉箱预制", 8, 37.5, 10.4);
    line(3, "胸墙现浇混凝土", 3, 33.33, 99.99);
    insertRow("gystableres",
              {{"xxgcf2", 12.6}, {"xxgcf3", 7.4}, {"zxf", 2034.1}, {"gcfhj", 2167.8}, {"bxjgcfhj", 2161.8}});
    for (Action action : {Action::ExcelBidQuotation, Action::ExcelBillOfQuantities}) {
        SCOPED_TRACE(actionName(action).toStdString());
        const Sheet s = exported(action);
        EXPECT_EQ(s.text(2, 1), "工程名称：某港区散货码头");
        EXPECT_EQ(s.text(2, 4), "工程代号：P1");
        EXPECT_EQ(row(s, 4, 6), (QStringList{"1", "抛石基床", "m3", "1250.50", "31.26", "10"}));
        EXPECT_DOUBLE_EQ(s.number(4, 6), 10.4);
        EXPECT_EQ(s.text(6, 2), "胸墙现浇混凝土");
        // The form's row 5 in row 7, the surcharge in 8, the special fees in 9.
        EXPECT_TRUE(s.isBlank(7, 6));
        EXPECT_EQ(s.text(8, 5), "小型工程增加费：");
        EXPECT_EQ(s.text(8, 6), "13");
        EXPECT_EQ(s.text(9, 6), "2034");
        EXPECT_EQ(s.formula(10, 6), "SUM(F4:F9)");
        EXPECT_DOUBLE_EQ(s.number(10, 6), 10.4 + 10.4 + 99.99 + 13 + 2034);
        EXPECT_EQ(s.lastRow(), 10);
        EXPECT_EQ(exported(action, false).text(8, 6), "7");
    }

    // An empty table: the surcharge and the special fees in rows 5 and 6;
    // without a fee result both 0.
    run("delete from tbbjb");
    run("delete from gystableres");
    const Sheet empty = exported(Action::ExcelBillOfQuantities);
    EXPECT_EQ(empty.text(5, 5), "小型工程增加费：");
    EXPECT_EQ(empty.text(5, 6), "0");
    EXPECT_EQ(empty.text(6, 6), "0");
    EXPECT_EQ(empty.formula(7, 6), "SUM(F4:F6)");
    EXPECT_EQ(empty.lastRow(), 7);
}

// Every export of these reports read back from the workbook it writes.
TEST_F(FeeReportSheets, TheFiveExportsAreReadBackFromTheirWorkbooks)
{
    summaryRow("dwgjfxb1", 1, 3.56, 4.45, 1.2);
    summaryRow("dwgjfxb2", 1, 3.56, 3.41, 1.2);
    billItemRow(1, 1.4);
    line(1, "抛石基床", 2, 5.2, 10.4);
    insertRow("gystableres", {{"xxgcf2", 12.6}, {"xxgcf3", 7.4}, {"zxf", 2034.1}});
    for (Action action : {Action::ExcelBidQuotation, Action::ExcelBillOfQuantities, Action::ExcelUnitAnalysisSummary1,
                          Action::ExcelUnitAnalysisSummary2, Action::ExcelBillItemFees}) {
        SCOPED_TRACE(actionName(action).toStdString());
        Result<SheetBook> book = listExportBook(member(action), project, OutputOptions());
        ASSERT_TRUE(book.ok()) << book.status().text().toStdString();
        const QString path = dir.file(QString::fromUtf8(member(action).fileName) + ".xlsx");
        ASSERT_TRUE(writeXlsx(*book, path).ok());
        xlsxreadback::expectSheetWritten(book->currentSheet(), path, 1);
        // Amounts are numbers the user's spreadsheet can add.
        const xlsxreadback::SheetXml x = xlsxreadback::readSheet(path, 1);
        const int firstData = action == Action::ExcelBillItemFees ? 6 : (action == Action::ExcelBidQuotation ||
                                                                          action == Action::ExcelBillOfQuantities
                                                                          ? 4
                                                                          : 5);
        EXPECT_EQ(x.types.at(QStringLiteral("F%1").arg(firstData)), "");
    }
}

// Printed, every text of the four list sheets stays on the paper, inside its
// cell and clear of its neighbours and of the rules: the headings as the
// forms have them, the rows with amounts of the size a project has.
TEST_F(FeeReportSheets, ThePrintedListsKeepEveryTextInsideItsCell)
{
    // Enough rows for a second page, whose headings are printed again.
    for (int n = 1; n <= 40; ++n) {
        for (const char* table : {"dwgjfxb1", "dwgjfxb2"})
            summaryRow(table, n, 1234567.8, n == 1 ? 98765.43 : 3.41, 123456.78);
        billItemRow(n, 1234567.8, 123456.78);
        addRow("glqd", {{"xh", n}, {"clmc", QStringLiteral("钢筋")}, {"clgg", QStringLiteral("Ⅰ级")},
                        {"cldw", QStringLiteral("t")}, {"jjdj", 3650.5}, {"jjscj", 4120.25}, {"jjbxj", 3980},
                        {"clyl", 1234.567}});
    }
    // An amount that must come out whole, decimals included, and how near a
    // text may come to a rule: the list's headings must stand clear of
    // them; the analysis sheets print their repeated headings 3 mm above
    // the line, which a heading may touch.
    const struct {
        Action action;
        const char* whole;
        double tolerance;
    } cases[] = {
        {Action::glqdb, "1234.567", -0.1},
        {Action::gjfxb1, "123456.78", 0.2},
        {Action::gjfxb2, "123456.78", 0.2},
        {Action::jagcb, "123456.78", 0.2}, // the unit price
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(actionName(c.action).toStdString());
        const SheetReport& report = *sheetReport(c.action);
        Result<SheetBook> book = fillSheetReport(report, project, OutputOptions());
        ASSERT_TRUE(book.ok()) << book.status().text().toStdString();
        RecordingSurface surface;
        ScriptedPrompter prompter;
        ASSERT_TRUE(printSheetReport(report, *book, surface, prompter).ok());
        EXPECT_GE(surface.pageCount(), 2);
        QStringList printed;
        for (const RecordingSurface::Text& t : surface.texts())
            printed << t.text.trimmed();
        EXPECT_EQ(printed.count(QString::fromUtf8(c.whole)), 40) << c.whole;
        const QStringList faults = printoutgeometry::pageFaults(surface, c.tolerance);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

// Whatever shows amounts of the fee result says so under them when that
// result is older than the estimate tables (the fee summary's mark 0), in
// the window, its printout and its workbook alike; a current one adds
// nothing.
TEST_F(FeeReportSheets, AStaleFeeResultIsNotedUnderEveryReportOnIt)
{
    summaryRow("dwgjfxb1", 1, 3.56, 4.45, 1.2);
    summaryRow("dwgjfxb2", 1, 3.56, 3.41, 1.2);
    billItemRow(1, 1.4);
    line(1, "抛石基床", 2, 5.2, 10.4);
    addFeeRun();
    insertRow("fm", {{"gcmc", QStringLiteral("某港区散货码头")}, {"gyszj", QStringLiteral("400")}});
    const auto lastRowText = [](const Sheet& s) { return s.text(s.lastRow(), 1); };
    const auto notedAnywhere = [](const Sheet& s) {
        for (int r = 1; r <= s.lastRow(); ++r)
            for (int c = 1; c <= std::max(s.lastCol(), 1); ++c)
                if (s.text(r, c).contains(QStringLiteral("上次取费")))
                    return true;
        return false;
    };
    // Every window and export whose row in the table of outputs notes the
    // stale result under its data (the unit analysis needs the whole run:
    // its own test).
    const auto underData = [](output::Code code) {
        return output::feeNoteOf(code) == output::FeeNote::UnderData;
    };
    std::vector<Action> windows;
    for (const SheetReport& report : sheetReports())
        if (underData(report.code) && !report.runFill)
            windows.push_back(report.action);
    std::vector<Action> exports;
    for (const ListExport& member : listExports())
        if (underData(member.code))
            exports.push_back(member.action);
    ASSERT_FALSE(windows.empty());
    ASSERT_FALSE(exports.empty());
    std::map<Action, output::Code> codes;
    for (Action a : windows)
        codes[a] = sheetReport(a)->code;
    for (Action a : exports)
        codes[a] = member(a).code;
    ScriptedPrompter prompter; // the main results ask for their index
    for (int qfid : {0, 1}) {
        run(QStringLiteral("update qfhzb1 set qfid = %1").arg(qfid));
        const bool stale = qfid == 0;
        std::vector<std::pair<Action, Sheet>> documents;
        for (Action a : windows) {
            prompter.inputText(QStringLiteral("m"));
            prompter.inputText(QStringLiteral("1"));
            Result<SheetBook> book = fillSheetReport(*sheetReport(a), project, OutputOptions(), &prompter);
            ASSERT_TRUE(book.ok()) << actionName(a).toStdString() << book.status().text().toStdString();
            documents.emplace_back(a, book->currentSheet());
        }
        for (Action a : exports)
            documents.emplace_back(a, exported(a));
        for (const auto& [action, sheet] : documents) {
            SCOPED_TRACE(actionName(action).toStdString() + (stale ? " stale" : " current"));
            EXPECT_EQ(notedAnywhere(sheet), stale);
            if (!stale)
                continue;
            // The documents quoting each table at the last run's figures say
            // so of their rows, the others of their totals, each saying what
            // changed since the run.
            Result<feeresult::Changes> changes = fees::changesSinceRun(project);
            ASSERT_TRUE(changes.ok());
            EXPECT_EQ(lastRowText(sheet), staleFeesNoteOf(codes.at(action), *changes));
            // Printed with the rest: inside the print area where there is one.
            if (sheet.pageSetup.printArea) {
                EXPECT_GE(sheet.pageSetup.printArea->row2, sheet.lastRow());
            }
        }
    }
}
