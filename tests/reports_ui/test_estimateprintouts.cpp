#include "reports/ui/estimateprintouts.h"

#include "common/staleflags.h"
#include "reports/dispatch.h"
#include "reports/estimatefixture.h"
#include "reports/ui/printersurface.h"
#include "reports_ui/pdftext.h"
#include "support/qtprinters.h"
#include "support/recordinghost.h"
#include "support/scriptedprompter.h"
#include "support/teststate.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>

#include <gtest/gtest.h>

using namespace reports;

namespace {

// The demo project: thirty estimate tables of a quay (names that take two
// lines, kind letters and none, adjustment coefficients), fees calculated
// by the fee run, printed through the output window's dispatch to PDF.
class EstimatePrintouts : public EstimateFixture {
protected:
    void SetUp() override
    {
        EstimateFixture::SetUp();
        state.programDir = fixtures::programDir();
        state.workDir = dir.path();
        run("update info set gcmc = ?, bzr = ?, jhr = ?",
            {QStringLiteral("某港区5万吨级散货码头工程"), QStringLiteral("王工"), QStringLiteral("赵工")});
        addQuayTables({
            "基槽挖泥", "抛石基床", "基床夯实", "基床整平", "沉箱预制", "沉箱出运安装",
            "沉箱内回填块石及二片石混合料并分层振冲密实处理", "胸墙现浇混凝土", "卸荷板安装", "护轮坎",
            "系船柱安装", "橡胶护舷安装", "倒滤层", "后方回填中粗砂", "陆域吹填", "振冲密实",
            "堆场面层", "道路基层", "排水管道", "电缆沟", "A型钢板桩打设及拉杆安装与防腐处理全套施工作业",
            "钢拉杆防腐", "钢管桩沉桩", "桩帽现浇", "码头面层", "轨道梁", "轨道安装", "临时设施", "施工测量",
            "安全防护"});
    }

    void runFees(int estimateKind)
    {
        runFeeRun(state, estimateKind,
                  {"1-12", "13", "", "", "", "", "", "14-20", "21-24", "25", "", "", "26-28", "29-30"});
    }

    // The report `code` through the dispatch, written to `file` in the
    // working folder; its text as pdftotext reads it back.
    QString print(int code, bool market, const QString& file, std::vector<int> picked = {})
    {
        ReportActions actions;
        installEstimatePrintouts(actions);
        sharedPrinter().setOutputFormat(QPrinter::PdfFormat);
        prompter.pick(dir.file(file));
        OutputOptions options;
        options.market = market;
        Dispatcher dispatcher(actions, host, prompter, state, state.project, project);
        if (picked.empty())
            dispatcher.run(output::code(code), options);
        else
            dispatcher.runAfterPick(output::code(code), options, std::move(picked));
        return pdfText(dir.file(file));
    }

    TestState state;
    ScriptedPrompter prompter;
    RecordingHost host;
};

TEST_F(EstimatePrintouts, EachFormOfTheDemoProjectReadsBack)
{
    struct Case {
        const char* file;
        int code;
        int estimateKind;
        bool market;
        std::vector<const char*> texts;
    };
    // pdftotext names the glyphs of 页 and 胶 by code points that no
    // normalisation maps back, so the texts searched leave them out.
    const Case cases[] = {
        {"概算表.pdf", 51, 1, true,
         {"单 位 工 程 概 算 表", "工程名称：某港区5万吨级散货码头工程", "号：2", "市场价（元）",
          "沉箱内回填块石及二片石混合料并分层振", "冲密实处理", "定额直接费合计：", "(概算扩大系数：1.05)", "一般水工工程:1-12",
          "护弦（水工）:13", "建筑工程费合计：", "审核：", "复核："}},
        {"估算表.pdf", 77, 1, false,
         {"单 位 工 程 估 算 表", "比选价（元）", "(估算扩大系数：1.05)", "护弦(水工):13",
          "建筑工程费估算合计：", "备注：", "编制：王工", "校核：赵工"}},
        {"预算表.pdf", 51, 2, true,
         {"单 位 工 程 预 算 表", "人工费", "材料费", "船机费", "定额直接费合计：", "不取费项（不计税）:29-30",
          "建筑工程费合计："}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        runFees(c.estimateKind);
        const QString text = print(c.code, c.market, QString::fromUtf8(c.file));
        ASSERT_FALSE(text.isEmpty()) << prompter.messages.join(" | ").toStdString();
        EXPECT_EQ(pdfPages(text), 2);
        for (const char* expected : c.texts)
            EXPECT_TRUE(text.contains(searched(expected))) << expected << "\n" << text.toStdString();
        EXPECT_EQ(host.statuses.mid(host.statuses.size() - 2), QStringList({"正在打印！", ""}));
        EXPECT_TRUE(host.unavailable.isEmpty()) << host.unavailable.join(",").toStdString();
    }
}

TEST_F(EstimatePrintouts, SubtotalsAfterTheTablesTickedInThePick)
{
    runFees(1);
    const QString text = print(51, true, QStringLiteral("小计.pdf"), {3, 7});
    EXPECT_EQ(text.count(searched("小计")), 2) << text.toStdString();
}

// Printed after the tables changed since the fee run, the document says on
// the page of its fee summary that the totals are the last run's.
TEST_F(EstimatePrintouts, AStaleFeeResultIsSaidOnThePage)
{
    runFees(1);
    ASSERT_TRUE(staleflags::resetFeeCalculated(project, state.project).ok());
    for (int code : {51, 77}) {
        SCOPED_TRACE(code);
        const QString file = QStringLiteral("过期%1.pdf").arg(code);
        const QString text = print(code, true, file, code == 51 ? std::vector<int>{7} : std::vector<int>{});
        EXPECT_TRUE(text.contains(searched("以下定额直接费合计及其下各行均为上次取费的结果"))) << text.toStdString();
        const QString shots = qEnvironmentVariable("ZQ_SHOTS_DIR");
        if (!shots.isEmpty())
            QProcess::execute("pdftoppm", {"-png", "-r", "70", dir.file(file), shots + QStringLiteral("/estimate-stale-%1").arg(code)});
    }
}

// Printed before any fee run, the tables end with the line that says the
// fees were not calculated, in place of a total.
TEST_F(EstimatePrintouts, WithoutAFeeRunTheDocumentSaysSoUnderItsTables)
{
    for (int code : {51, 77}) {
        SCOPED_TRACE(code);
        const QString text = print(code, true, QStringLiteral("未取费%1.pdf").arg(code));
        EXPECT_TRUE(text.contains(searched("本工程未取费"))) << text.toStdString();
        EXPECT_TRUE(text.contains(searched("安全防护"))) << text.toStdString();
        EXPECT_FALSE(text.contains(searched("定额直接费合计："))) << text.toStdString();
        EXPECT_FALSE(text.contains(searched("建筑工程费"))) << text.toStdString();
    }
}

TEST_F(EstimatePrintouts, ATableThatCannotBePrintedIsNamedAndNoFileIsWritten)
{
    runFees(1);
    run("update dejg set degcl = null where gjbxh = 4");
    print(51, true, QStringLiteral("失败.pdf"));
    EXPECT_FALSE(QFile::exists(dir.file("失败.pdf")));
    ASSERT_FALSE(prompter.messages.isEmpty());
    EXPECT_TRUE(prompter.messages.last().contains(QStringLiteral("第4号估价表的工程量为空"))) << prompter.messages.last().toStdString();
}

} // namespace
