#include "reports/mainresults.h"

#include "reports/dispatch.h"
#include "reports/printoutgeometry.h"
#include "reports/recordingsurface.h"
#include "reports/sheet.h"
#include "reports/sheetlayout.h"
#include "reports/sheetreports.h"
#include "reports/xlsxexport.h"
#include "reports/xlsxreadback.h"

#include "estimate/projectfixture.h"
#include "support/qtprinters.h"
#include "support/scriptedprompter.h"

#include <gtest/gtest.h>

using namespace reports;

namespace {

// A project with a fee result and the main results table as BuildMainResults
// leaves them: totals of 1000.4, 3.4 and 2.6, every line in whole yuan.
class MainResults : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        run("update info set gcmc = ?, gcdh = ?, djdq = 7, wh = 0",
            {QStringLiteral("某港区散货码头"), QStringLiteral("P1")});
        run("insert into gystableres (jjgcfhj, gcfhj, bxjgcfhj, zxf, xxgcf1, xxgcf2, xxgcf3) "
            "values (1000.4, 3.4, 2.6, 0, 0, 0, 0)");
        run("insert into cgb (jjzjf, dezjf, bxzjf, rgjj, derg, rgbxj, cljj, clde, clbxj, cjjj, cjde, cjbxj, "
            "sgfjj, sgf, sgfbxj) values (800, 900, 850, 200, 210, 205, 500, 560, 530, 100, 130, 115, 150, 160, 155)");
    }

    Sheet filled(const MainResultsIndex& index = {QStringLiteral("m"), 2})
    {
        Result<SheetBook> form = loadReportForm(QStringLiteral("cgb"));
        EXPECT_TRUE(form.ok()) << form.status().text().toStdString();
        Result<MainResultsData> data = readMainResults(project);
        EXPECT_TRUE(data.ok()) << data.status().text().toStdString();
        if (!form.ok() || !data.ok())
            return Sheet();
        EXPECT_TRUE(fillMainResults(form->currentSheet(), *data, index).ok());
        return form->currentSheet();
    }
};

QStringList rowTexts(const Sheet& sheet, int row)
{
    QStringList texts;
    for (int c = 1; c <= 6; ++c)
        texts.append(sheet.text(row, c));
    return texts;
}

} // namespace

TEST_F(MainResults, TheWorkedExampleFillsItsFixedCells)
{
    const Sheet s = filled();
    EXPECT_EQ(s.text(1, 1), "主  要  成  果  表");
    EXPECT_EQ(s.text(5, 2), "某港区散货码头");
    EXPECT_EQ(s.text(7, 2), "P1");
    EXPECT_EQ(s.text(7, 4), "7");
    EXPECT_EQ(rowTexts(s, 9), (QStringList{"编制人：", "张三", "校核人:", "李四", "编制日期:", "2026-12-1"}));
    // A total of 3.4 is written as 3 and shows 3.00; the unit quantity 2
    // gives an index of 1.50.
    EXPECT_EQ(s.number(26, 5), 3);
    EXPECT_EQ(rowTexts(s, 26), (QStringList{"建筑工程费合计:", "", "", "1000.00", "3.00", "3.00"}));
    EXPECT_EQ(s.text(28, 4), "m");
    EXPECT_EQ(s.text(29, 3), "元/m");
    EXPECT_TRUE(s.isNumber(28, 6));
    EXPECT_EQ(s.number(28, 6), 2);
    EXPECT_EQ(rowTexts(s, 30), (QStringList{"", "", "", "500.00", "1.50", "1.50"}));
    EXPECT_EQ(s.formula(30, 4), "ROUND(D26/F28,2)");
    EXPECT_EQ(s.formula(30, 5), "ROUND(E26/F28,2)");
    EXPECT_EQ(s.formula(30, 6), "ROUND(F26/F28,2)");
    // The five lines of cgb.
    EXPECT_EQ(rowTexts(s, 12), (QStringList{"定 额 直 接 费：", "", "", "800.00", "900.00", "850.00"}));
    EXPECT_EQ(rowTexts(s, 15), (QStringList{"", "人工费：", "", "200.00", "210.00", "205.00"}));
    EXPECT_EQ(rowTexts(s, 17), (QStringList{"", "材料费：", "", "500.00", "560.00", "530.00"}));
    EXPECT_EQ(rowTexts(s, 19), (QStringList{"", "船机费：", "", "100.00", "130.00", "115.00"}));
    EXPECT_EQ(rowTexts(s, 21), (QStringList{"施工取费(含税):", "", "", "150.00", "160.00", "155.00"}));
    // No special fees, no small-works surcharge: rows 23 and 24 stay empty.
    EXPECT_EQ(rowTexts(s, 23), QStringList(6, QString()));
    EXPECT_EQ(rowTexts(s, 24), QStringList(6, QString()));
    EXPECT_EQ(s.lastRow(), 30);
    EXPECT_EQ(s.lastCol(), 6);
}

TEST_F(MainResults, SpecialFeesAndTheSurchargeShowOnlyWhenThereAreAny)
{
    const struct {
        const char* name;
        double zxf;
        std::array<double, 3> surcharge;
        QStringList row23;
        QStringList row24;
    } cases[] = {
        // In every price column, the base price's too, so that each column
        // adds up to its total in row 26.
        {"special fees of 5", 5, {0, 0, 0}, {"专项费：", "", "", "5.00", "5.00", "5.00"}, QStringList(6, QString())},
        // Each column shows the surcharge its own total in row 26 includes.
        {"a surcharge", 0, {7, 8.4, 9.6}, QStringList(6, QString()),
         {"小型工程增加费：", "", "", "7.00", "8.00", "10.00"}},
        {"no surcharge at base price", 0, {0, 5, 6}, QStringList(6, QString()), QStringList(6, QString())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run("update gystableres set zxf = ?, xxgcf1 = ?, xxgcf2 = ?, xxgcf3 = ?",
            {c.zxf, c.surcharge[0], c.surcharge[1], c.surcharge[2]});
        const Sheet s = filled();
        EXPECT_EQ(rowTexts(s, 23), c.row23);
        EXPECT_EQ(rowTexts(s, 24), c.row24);
    }
}

TEST_F(MainResults, TheOffshoreMarkStandsDirectlyBeforeTheName)
{
    const struct {
        QVariant name;
        QVariant wh;
        const char* shown;
    } cases[] = {
        {QStringLiteral("某港区散货码头"), -1, "(外海)某港区散货码头"},
        {QStringLiteral("某港区散货码头"), 1, "(外海)某港区散货码头"},
        {QStringLiteral("某港区散货码头"), 0, "某港区散货码头"},
        {QVariant(), -1, "(外海)"},
        {QVariant(), 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        run("update info set gcmc = ?, wh = ?", {c.name, c.wh});
        const Sheet s = filled();
        EXPECT_EQ(s.text(5, 2), QString::fromUtf8(c.shown));
        EXPECT_EQ(s.isBlank(5, 2), *c.shown == 0);
    }
}

TEST_F(MainResults, NullsLeaveTheirCellsEmptyAndAnEmptyResultTableItsLines)
{
    run("update info set gcdh = null, djdq = null, bzr = null");
    run("update gystableres set gcfhj = null, zxf = 5, xxgcf1 = 1");
    run("delete from cgb");
    const Sheet s = filled({QStringLiteral("t"), 4});
    EXPECT_TRUE(s.isBlank(7, 2));
    EXPECT_TRUE(s.isBlank(7, 4));
    EXPECT_TRUE(s.isBlank(9, 2));
    // The empty market total reads 0 in its index.
    EXPECT_TRUE(s.isBlank(26, 5));
    EXPECT_EQ(rowTexts(s, 30), (QStringList{"", "", "", "250.00", "0.00", "0.75"}));
    for (int row = 12; row <= 24; ++row)
        for (int col = 4; col <= 6; ++col)
            EXPECT_TRUE(s.isBlank(row, col)) << row << ", " << col;
}

TEST_F(MainResults, TheQuestionsAreAskedAgainUntilTheyAreAnswered)
{
    const struct {
        QStringList answers; // unit "m3" first, then the quantity answers
        double quantity;
        int quantityPrompts;
        QStringList refusals;
    } cases[] = {
        {{"1e3"}, 1000, 1, {}},
        {{"2.5"}, 2.5, 1, {}},
        {{"２.5"}, 2.5, 1, {}},
        // Cancel ("") and 0 are asked again; a negative number and a text that
        // is not one number ("2,500" is not 2, "12abc" not 12) are refused.
        {{"", "0", "-5", "abc", "2,500", "12abc", " 3"},
         3,
         7,
         {"单位数量不能小于零，请重新输入！", "单位数量不是数字，请重新输入！", "单位数量不是数字，请重新输入！",
          "单位数量不是数字，请重新输入！"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answers.join("|").toStdString());
        ScriptedPrompter prompter;
        prompter.inputText(QString()); // the unit cancelled: asked again
        prompter.inputText(QStringLiteral("m3"));
        for (const QString& answer : c.answers)
            prompter.inputText(answer);
        const MainResultsIndex index = askMainResultsIndex(prompter);
        EXPECT_EQ(index.unit, "m3");
        EXPECT_DOUBLE_EQ(index.quantity, c.quantity);
        ASSERT_EQ(prompter.prompts.size(), 2 + c.quantityPrompts);
        EXPECT_EQ(prompter.prompts[0], "请输入技术经济指标单位：");
        EXPECT_EQ(prompter.inputDefaults[0], "");
        EXPECT_EQ(prompter.prompts[2], "请输入指标的单位数量：");
        EXPECT_EQ(prompter.inputDefaults[2], "1");
        EXPECT_EQ(prompter.messages, c.refusals);
    }
    // A unit of blanks is a unit; a quantity too large to compute with is named.
    ScriptedPrompter prompter;
    for (const char* answer : {"  ", "1e20", "4"})
        prompter.inputText(QString::fromUtf8(answer));
    const MainResultsIndex index = askMainResultsIndex(prompter);
    EXPECT_EQ(index.unit, "  ");
    EXPECT_EQ(index.quantity, 4);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains("单位数量")) << prompter.messages[0].toStdString();
}

TEST_F(MainResults, TheWorkbookHoldsTheFormulasWithTheirValues)
{
    run("update info set wh = -1, gcmc = null");
    ScriptedPrompter prompter;
    for (const char* answer : {"m2", "0", "2"})
        prompter.inputText(QString::fromUtf8(answer));
    const SheetReport* report = sheetReport(Action::cgb);
    ASSERT_TRUE(report);
    ASSERT_TRUE(report->excel.has_value());
    EXPECT_EQ(*report->excel, Action::ExcelMainResults);
    Result<SheetBook> book = fillSheetReport(*report, project, OutputOptions(), &prompter);
    ASSERT_TRUE(book.ok()) << book.status().text().toStdString();
    const QString path = dir.file(QStringLiteral("主要成果表.xlsx"));
    ASSERT_TRUE(writeXlsx(*book, path).ok());
    xlsxreadback::expectSheetWritten(book->currentSheet(), path, 1);
    const xlsxreadback::SheetXml x = xlsxreadback::readSheet(path, 1);
    EXPECT_EQ(x.cells.at("B5"), "(外海)");
    EXPECT_EQ(x.formulas.at("E30"), "ROUND(E26/F28,2)");
    EXPECT_EQ(x.cells.at("E30"), "1.5");
    EXPECT_EQ(x.cells.at("D30"), "500");
    EXPECT_EQ(x.cells.at("F28"), "2");
    EXPECT_EQ(x.types.at("E26"), "");
    EXPECT_EQ(x.cells.at("E26"), "3");
    EXPECT_EQ(x.merges, QStringList{"A1:F1"});
    EXPECT_FALSE(x.landscape);
    // A form without a prompter cannot ask: refused, not filled half.
    EXPECT_FALSE(fillSheetReport(*report, project, OutputOptions()).ok());
}

TEST_F(MainResults, TheRouteRefusesAProjectWithoutAFeeResultBeforeItPrepares)
{
    const Route* route = routeFor(output::Code::MainResults);
    ASSERT_TRUE(route);
    std::vector<std::pair<StepKind, Action>> calls;
    for (const RouteStep& step : route->steps)
        calls.emplace_back(step.kind, step.action);
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0].first, StepKind::NeedFeeResult);
    EXPECT_EQ(calls[1], std::make_pair(StepKind::Call, Action::BuildMainResults));
    EXPECT_EQ(route->steps[2].action, Action::ExcelMainResults);
    EXPECT_EQ(route->steps[3].action, Action::cgb);
}

// The printed page keeps its title above the form, and every label and
// amount on the paper, inside its cell and clear of the rules: the column
// headings and the amounts of the three price columns stand off the rules
// beside them, not on them.
TEST_F(MainResults, ThePrintedPageKeepsEveryTextInsideItsCell)
{
    run("update gystableres set jjgcfhj = 12345678.9, gcfhj = 13456789.1, bxjgcfhj = 12987654.3");
    const Sheet s = filled({QStringLiteral("m"), 1250});
    SheetBook book;
    book.sheets.push_back(s);
    RecordingSurface surface;
    ScriptedPrompter prompter;
    ASSERT_TRUE(printSheetReport(*sheetReport(Action::cgb), book, surface, prompter).ok());
    EXPECT_EQ(surface.pageCount(), 1);
    const QStringList faults = printoutgeometry::pageFaults(surface, -0.1);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}
