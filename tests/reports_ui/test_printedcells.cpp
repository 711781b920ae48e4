// Every report the output window prints, run through its route on a project
// whose texts and amounts are as wide as a project's get: every text of every
// page stays on the paper, inside its cell, clear of its neighbours and of
// the rules. The printouts are recorded where the program draws them on the
// printer: the documents are read and filled by the program's own steps, and
// the printers' faces are the ones whose widths the recording measures.

#include "analysis/selection.h"
#include "reports/analysisprintouts.h"
#include "reports/catalogue.h"
#include "reports/dispatch.h"
#include "reports/estimatefixture.h"
#include "reports/estimateprintout.h"
#include "reports/printoutgeometry.h"
#include "reports/ratesheets.h"
#include "reports/recordingsurface.h"
#include "reports/sheet.h"
#include "reports/sheetreports.h"
#include "reports/unitvaluation.h"
#include "support/fixtures.h"
#include "support/recordinghost.h"
#include "support/scriptedprompter.h"
#include "support/teststate.h"

#include <map>
#include <memory>

#include <gtest/gtest.h>

using namespace reports;

namespace {

// Names as long as the program keeps them: table names of 36 Chinese
// characters, supplementary names of 15 and models of 10, a project name of
// 23; quantities up to 48,000 and amounts of hundreds of millions.
class PrintedCells : public EstimateFixture {
protected:
    void SetUp() override
    {
        EstimateFixture::SetUp();
        stockAnalysisLibraries(state);
        run("update info set gcmc = ?, gcdh = ?, bzr = ?, jhr = ?",
            {QStringLiteral("某港区二十万吨级矿石码头及配套堆场改扩建工程"), QStringLiteral("P2019-012"),
             QStringLiteral("王工程师"), QStringLiteral("赵工程师")});
        const QString longName = QStringLiteral("沉箱内回填块石及二片石混合料并分层振冲密实处理和");
        std::vector<const char*> names;
        for (int n = 1; n <= 24; ++n)
            names.push_back(n % 3 ? "基床抛石" : "沉箱预制");
        addQuayTables(names);
        const double quantities[] = {3200, 1500, 12500, 48000};
        for (int n = 1; n <= 24; ++n) {
            run("update dejg set demc = ?, degcl = ? where gjbxh = ?",
                {n % 4 == 1 ? longName + longName.left(12) : QStringLiteral("A-%1号泊位承台桩基础,C30").arg(n),
                 n <= 4 ? quantities[n - 1] : 120.5 * n, n});
        }
        run("update dejg set dejj = dejj * 4000, descj = descj * 4000, debxj = debxj * 4000");

        QStringList sql;
        for (int i = 1; i <= 6; ++i) {
            sql << QStringLiteral("insert into bccltab (clbh, clmc, clgg, cldw, cljj, zc) values "
                                  "('BC%1', '高强度预应力混凝土管桩端板%2', '规格型号参数一二三%3', '套', %4, 'Y')")
                       .arg(100 + i)
                       .arg(i % 10)
                       .arg(i % 10)
                       .arg(123456.78 + i);
            sql << QStringLiteral("insert into clfx (zcxh, clxh, clbh, dwrate) values (%1, %2, 'BC%3', 1)")
                       .arg(QList<int>{15, 7, 24}[i % 3])
                       .arg(i)
                       .arg(100 + i);
            sql << QStringLiteral("insert into bccj (cjbh, cjmc, cjgg, cjdw, cjlx, cl1, \"1\", cjjj) values "
                                  "('BJ%1', '全回转起重船舶及配套设备%2', '起重能力二千五百吨%3', '艘班', 1, '13-167- 7', 20, %4)")
                       .arg(100 + i)
                       .arg(i)
                       .arg(i)
                       .arg(98765.43 + i);
        }
        fixtures::withFile(dir.file("bccl.mdb"), [&](const QSqlDatabase& db) {
            fixtures::execSql(db, sql.join(QStringLiteral(";\n")));
        });
        const char* materials[] = {" 1-  5- 1", " 4-  1- 5", " 5-  9- 1", " 5- 49-30", "24- 41- 1"};
        const char* vessels[] = {"60-  6- 7", "60-  7- 3", "70-  1- 2", "70-  3- 1", "70-  7- 5"};
        for (int n = 1; n <= 24; ++n) {
            int ljsx = 1;
            addLine(n, ljsx++, {"50-  1- 1", 2.5 + n});
            addLine(n, ljsx++, {materials[n % 5], 0.05 * n});
            addLine(n, ljsx++, {vessels[n % 5], 0.02 * n});
            addLine(n, ljsx++, {QStringLiteral("BC%1").arg(101 + n % 6).toUtf8().constData(), 1.5});
            addLine(n, ljsx++, {QStringLiteral("BJ%1").arg(101 + n % 6).toUtf8().constData(), 0.1});
            if (n % 2 == 0) // a concrete and its components
                addLines(n, {{"26-  5- 3", 1.02}, {" 4-  1- 5", 0.3, 0, 0, 0, 10}, {" 5-  9- 1", 0.5, 0, 0, 0, 10}},
                         ljsx);
        }
        runFeeRun(state, 1, {"1-6", "7", "", "", "", "", "", "8-12", "13-16", "17", "", "", "18-20", "21-24"});
        for (int item = 1; item <= 3; ++item) {
            QString columns = QStringLiteral("xh, mc, dw, gclsl, gcl");
            QString marks = QStringLiteral("?, ?, 'm3', ?, ?");
            QVariantList values = {item, longName.left(20) + QString::number(item), 12500, 48000};
            for (int k = 1; k <= 4; ++k) {
                columns += QStringLiteral(", t%1").arg(k);
                marks += QStringLiteral(", ?");
                values.append(4 * (item - 1) + k);
            }
            run("insert into fbgc (" + columns + ") values (" + marks + ")", values);
        }
        for (int k = 1; k <= 3; ++k)
            run("insert into zxfdata (xh, zxfmc, zxfdw, sl, dj, js) values (?, ?, 'm3', 48000, 1234.56, -1)",
                {k, QStringLiteral("航道维护费及施工期通航安全保障措施费") + QString::number(k)});
        addRow("fm", {{"gcmc", QStringLiteral("某港区二十万吨级矿石码头及配套堆场改扩建工程")},
                      {"gyszj", QStringLiteral("1234567890")},
                      {"bzdw", QStringLiteral("某港口工程设计研究院有限公")},
                      {"bzdwzg", QStringLiteral("张主管")},
                      {"bzbzr", QStringLiteral("王工程师")},
                      {"zsh", QStringLiteral("JZ2019-123456")},
                      {"bzrq", QStringLiteral("2026-12-19")},
                      {"scdw", QStringLiteral("某港口工程造价咨询有限公司")},
                      {"jsdw", QStringLiteral("某港务集团股份有限公司某港")}});
    }

    // The steps that put a document on the printer, recording it instead.
    void recordPrintouts(ReportActions& actions)
    {
        installPreparationPasses(actions);
        for (const SheetReport& report : sheetReports()) {
            actions.set(report.action, [this, &report](ReportRun& run) -> StepResult {
                Result<SheetBook> book = fillSheetReport(report, run);
                if (!book.ok())
                    return StepResult(book.status());
                if (report.printBook) // every sheet of the book, as its button prints it
                    return StepResult(printSheetReport(report, *book, surface(run), run.prompter));
                for (size_t i = 0; i < book->sheets.size(); ++i) {
                    book->current = static_cast<int>(i);
                    if (Status s = printSheetReport(report, *book, surface(run), run.prompter); !s)
                        return StepResult(s);
                }
                return StepResult::next();
            });
        }
        const auto estimate = [this](EstimateForm form) {
            return [this, form](ReportRun& run) -> StepResult {
                EstimatePrintRequest request;
                request.form = form;
                request.market = run.market();
                Result<EstimateDocument> document = loadEstimateDocument(run.project, form, request.market);
                if (!document.ok())
                    return StepResult(document.status());
                return StepResult(drawEstimateDocument(*document, request, surface(run)));
            };
        };
        actions.set(Action::PrintEstimateTable, estimate(EstimateForm::Estimate));
        actions.set(Action::PrintInvestEstTable, estimate(EstimateForm::Investment));
        actions.set(Action::PrintMainMatSummary, [this](ReportRun& run) -> StepResult {
            return draw(run, loadMainMatSummary(run.project, run.settings.estimateKind), &drawMainMatSummary);
        });
        actions.set(Action::PrintVesselSummary, [this](ReportRun& run) -> StepResult {
            return draw(run, loadVesselSummary(run.project), &drawVesselSummary);
        });
        actions.set(Action::PrintMainMaterialAnalysis, [this](ReportRun& run) -> StepResult {
            return draw(run, loadMainMaterialAnalysis(run.project, run.settings, run.open), &drawMainMaterialAnalysis);
        });
        actions.set(Action::PrintUnitValuationTable, [this](ReportRun& run) -> StepResult {
            Result<Valuation> valuation = prepareValuation(run, ValuationForm::Printout);
            if (!valuation.ok())
                return StepResult(valuation.status());
            return StepResult(drawUnitValuation(*valuation, surface(run)));
        });
        // The pickers with every resource they offer ticked.
        const auto picked = [this](analysis::SelectionWriter writer, ResourceAnalysisMode mode) {
            return [this, writer, mode](ReportRun& run) -> StepResult {
                if (auto types = analysis::RebuildSelection(run.project, run.settings, writer); !types.ok())
                    return StepResult(types.status());
                if (Status s = analysis::SetTicks(run.project, analysis::TickGroup::All, true); !s)
                    return StepResult(s);
                if (auto codes = analysis::FinishSelection(run.project, writer); !codes.ok())
                    return StepResult(codes.status());
                return draw(run, loadResourceAnalysis(run.project, run.settings, run.open, mode), &drawResourceAnalysis);
            };
        };
        actions.set(Action::PRT_glxz, picked(analysis::SelectionWriter::LabourMaterialPicker,
                                             ResourceAnalysisMode::LabourMaterial));
        actions.set(Action::PRT_cjxz,
                    picked(analysis::SelectionWriter::VesselPicker, ResourceAnalysisMode::VesselMachine));
        // The cover input keeps the cover as the project holds it.
        actions.set(Action::fminpt, [&actions](ReportRun& run) { return actions.get(Action::fmb)(run); });
    }

    template <typename Document>
    StepResult draw(ReportRun& run, const Result<Document>& document,
                    Status (*drawing)(const Document&, const OutputOptions&, PageSurface&))
    {
        if (!document.ok())
            return StepResult(document.status());
        return StepResult(drawing(*document, run.options, surface(run)));
    }

    // A fresh recording for each document of the run of `code`.
    RecordingSurface& surface(const ReportRun& run)
    {
        documents[output::number(run.code)].push_back(std::make_unique<RecordingSurface>());
        return *documents[output::number(run.code)].back();
    }

    TestState state;
    ScriptedPrompter prompter;
    RecordingHost host;
    std::map<int, std::vector<std::unique_ptr<RecordingSurface>>> documents;
};

} // namespace

TEST_F(PrintedCells, EveryPrintoutKeepsEveryTextInsideItsCell)
{
    ReportActions actions;
    recordPrintouts(actions);
    for (const CatalogueEntry& entry : catalogue(Catalogue::Print, 1)) {
        if (entry.group)
            continue;
        SCOPED_TRACE(output::number(entry.code));
        for (const bool market : {true, false}) {
            OutputOptions options;
            options.market = market;
            if (entry.code == 71) { // the main results' index
                prompter.inputText(QStringLiteral("m2"));
                prompter.inputText(QStringLiteral("48000"));
            }
            Dispatcher(actions, host, prompter, state, state.project, project).run(entry.code, options);
        }
        ASSERT_FALSE(documents[output::number(entry.code)].empty()) << prompter.messages.join(" | ").toStdString()
                                                   << host.unavailable.join(" | ").toStdString();
        for (const auto& document : documents[output::number(entry.code)]) {
            EXPECT_TRUE(document->ended());
            EXPECT_GT(document->texts().size(), 10u) << document->pageTexts(1).join(QLatin1Char('|')).toStdString();
            const QStringList faults = printoutgeometry::pageFaults(*document, -0.1);
            EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults\n"
                                          << faults.mid(0, 12).join(QLatin1Char('\n')).toStdString();
        }
    }
    EXPECT_TRUE(host.unavailable.isEmpty()) << host.unavailable.join(" | ").toStdString();
}

// The library windows' sheets, filled from libraries that hold the longest
// names their boxes take: the supplementary lists, the self-compiled quotas'
// valuation, the mix lists and tables, the ten rate sheets of the
// supplementary fee rule.
TEST_F(PrintedCells, EveryLibrarySheetKeepsEveryTextInsideItsCell)
{
    fixtures::WorkDir dir;
    const struct {
        const char* file;
        const char* sql;
        std::vector<Action> sheets;
    } libraries[] = {
        {"bccl.mdb",
         "insert into bcljprint values ('BC-  1- 1', '高强度预应力混凝土管桩端板', '规格型号参数一二三四', '套', "
         "123456.78, 123456.78, 123456.78, '黑色金属');\n"
         "insert into bcljprint values ('BJ-  1- 1', '全回转起重船舶及配套设备', '起重能力二千五百吨', '艘班', "
         "98765.43, 98765.43, 98765.43, 'N')",
         {Action::bcclprtb, Action::bccjprtb}},
        {"zbdek.mdb",
         "insert into zbgjb values ('12', '钢管桩沉桩（水上，桩长六十米以内，斜桩三比一以内），含桩尖', '根', '1', "
         "'1234567.89');\n"
         "insert into zbgjb values ('(12*)', '高强度预应力混凝土管桩端板（规格型号参数一二三四）', '套', "
         "'(1234.567)', '123456.78')",
         {Action::zbdeb}},
        {"hntsj.mdb",
         "insert into hntprt (hntmc, tld, shb, gl, snmc, sn, shi, sha, shui, a1, b1, a3, b3) values "
         "('抗冻抗渗半干硬性碎石砼（预制） C40F300W12', '50', 0.45, '细', '42.5:', 380, 0.8, 0.42, 0.16, 2.5, "
         "'高效减水剂(kg)', 0.8, '橡胶止水带(m)')",
         {Action::phbb, Action::snsjb, Action::tzsjb}},
        {"qf_bc.mdb", "update info set mc = '某省港口工程补充规定及取费标准（二〇二四年修订版）'",
         {Action::bcflrgb, Action::bcfldyyb, Action::bcflclbyb, Action::bcflsgfzb, Action::bcfljtcb,
          Action::bcfllsshb, Action::bcflwhb, Action::bcflqyglb, Action::bcflcwb, Action::bcfljsb}},
    };
    for (const auto& library : libraries) {
        const QString file = QString::fromLatin1(library.file);
        dir.stock(file);
        fixtures::withFile(dir.file(file), [&](const QSqlDatabase& db) {
            fixtures::execSql(db, QString::fromUtf8(library.sql));
            if (file == QLatin1String("qf_bc.mdb")) {
                ASSERT_TRUE(ratesheets::writeJtcPrint(db).ok());
            }
            for (const Action action : library.sheets) {
                SCOPED_TRACE(actionName(action).toStdString());
                const SheetReport& report = *sheetReport(action);
                Result<SheetBook> book = fillSheetReport(report, db, OutputOptions());
                ASSERT_TRUE(book.ok()) << book.status().text().toStdString();
                RecordingSurface surface;
                ScriptedPrompter prompter;
                ASSERT_TRUE(printSheetReport(report, *book, surface, prompter).ok());
                EXPECT_GT(surface.texts().size(), 10u);
                const QStringList faults = printoutgeometry::pageFaults(surface, -0.1);
                EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults\n"
                                              << faults.mid(0, 12).join(QLatin1Char('\n')).toStdString();
            }
        });
    }
}
