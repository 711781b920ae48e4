#include "analysis/reporttables.h"
#include "analysis/resourceanalysis.h"
#include "common/feenotes.h"
#include "common/outputcodes.h"
#include "common/staleflags.h"
#include "fees/runchanges.h"
#include "reports/analysisprintouts.h"
#include "reports/cover.h"
#include "reports/dispatch.h"
#include "reports/estimatedocument.h"
#include "reports/estimateprintout.h"
#include "reports/estimatesheet.h"
#include "reports/estimatefixture.h"
#include "reports/estimateview.h"
#include "reports/feereports.h"
#include "reports/listexports.h"
#include "reports/recordingsurface.h"
#include "reports/sheet.h"
#include "reports/sheetreports.h"
#include "reports/stalefees.h"
#include "reports/unitvaluation.h"
#include "support/recordinghost.h"
#include "support/scriptedprompter.h"
#include "support/ziptext.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>

using namespace reports;

namespace {

// A way of making the fee result stale and what it changed.
struct Way {
    const char* name;
    const char* sql;
    bool tables, specialFees, worksClass, region;
};

// A project of four tables, fees run over them as works class 4: tables 1
// and 2 in category A, table 3 in M (tax alone), table 4 in N (no fee, no
// tax), with one special fee; then made stale in each way a user makes it.
class StaleNotes : public EstimateFixture, public ::testing::WithParamInterface<Way> {
protected:
    void SetUp() override
    {
        EstimateFixture::SetUp();
        // The main-material analysis names its materials from the working folder's libraries.
        dir.stock(QStringLiteral("bccl.mdb"));
        state.workDir = dir.path();
        run("update info set gcmc = ?, gcdh = ?, gclb = 4", {QStringLiteral("某港区散货码头"), QStringLiteral("P1")});
        addQuayTables({"港池开挖", "桩基", "抛石基床", "航标"});
        run("insert into zxfdata (xh, zxfmc, sl, dj, js) values (1, '航道维护费', 1, 39131, 0)");
        runFeeRun(state, 1, {"1-2", "", "", "", "", "", "", "", "", "", "", "", "3", "4"}, false, works::kClass4);
    }

    void markStale() { ASSERT_TRUE(staleflags::resetFeeCalculated(project, state.project).ok()); }

    // Every text of every sheet of the book.
    static QStringList texts(const SheetBook& book)
    {
        QStringList all;
        for (const Sheet& s : book.sheets)
            for (int r = 1; r <= s.lastRow(); ++r)
                for (int c = 1; c <= std::max(s.lastCol(), 1); ++c)
                    if (!s.text(r, c).isEmpty())
                        all << s.text(r, c);
        return all;
    }

    // The report table the document of `code` reads, built as the output
    // window's route builds it before the document.
    void prepare(output::Code code)
    {
        using C = output::Code;
        const std::map<C, std::function<bool()>> passes = {
            {C::BidQuotation, [&] { return BuildBidQuotation(project, 2).ok(); }},
            {C::BidQuotationView, [&] { return BuildBidQuotation(project, 2).ok(); }},
            {C::BillOfQuantities, [&] { return BuildBillOfQuantities(project, 2).ok(); }},
            {C::UnitAnalysisSummary1, [&] { return BuildUnitAnalysisSummary1(project, 2).ok(); }},
            {C::UnitAnalysisSummary2, [&] { return BuildUnitAnalysisSummary2(project, 2).ok(); }},
            {C::BillItemFees, [&] { return BuildBillItemFees(project, 2).ok(); }},
            {C::MainResults, [&] { return analysis::BuildMainResults(project).ok(); }},
            {C::Cover, [&] { return cover::save(project, cover::Entries{}, 1).ok(); }},
            {C::MainMaterialSummary,
             [&] { return analysed() && analysis::BuildMainMaterialSummary(project, state, state.project).ok(); }},
            {C::VesselSummary, [&] { return analysed() && analysis::BuildVesselSummary(project).ok(); }},
            {C::MainMaterialAnalysis,
             [&] { return analysed() && analysis::BuildMainMaterialAnalysis(project, state, state.project).ok(); }},
            {C::UnitAnalysis, [&] { return BuildConstrInstallCosts(project, 2).ok(); }},
        };
        if (const auto pass = passes.find(code); pass != passes.end()) {
            EXPECT_TRUE(pass->second()) << output::number(code);
        }
    }

    // What the step `action` of the output window shows for output `code`
    // (and for every output whose route runs that step), every text of it.
    struct Document {
        Action action = Action::gldjb;
        output::Code code = output::Code::None;
        QStringList texts;
    };

    bool analysed() { return analysis::AnalyseResources(project, state, state.project).ok(); }

    // The texts a printout draws; nullopt when it could not be drawn.
    static std::optional<QStringList> drawn(const std::function<Status(PageSurface&)>& draw)
    {
        RecordingSurface surface;
        QStringList all;
        if (!draw(surface).ok())
            return std::nullopt;
        for (const RecordingSurface::Text& t : surface.texts())
            if (!t.text.trimmed().isEmpty())
                all << t.text.trimmed();
        return all;
    }

    // The printouts and the screen view of the estimate, read and drawn as
    // their steps of the output window's route read and draw them.
    void addPrintouts(std::map<QString, Document>& shown, const OutputOptions& options)
    {
        using C = output::Code;
        const auto estimate = [&](EstimateForm form) {
            return [this, form](PageSurface& surface) {
                Result<EstimateDocument> doc = loadEstimateDocument(project, form, true);
                EstimatePrintRequest request;
                request.form = form;
                return doc.ok() ? drawEstimateDocument(*doc, request, surface) : doc.status();
            };
        };
        const auto printout = [&](const auto& load, const auto& draw) {
            return [&options, load, draw](PageSurface& surface) {
                const auto doc = load();
                return doc.ok() ? draw(*doc, options, surface) : doc.status();
            };
        };
        const struct {
            Action action;
            C code;
            std::function<Status(PageSurface&)> draw;
        } printouts[] = {
            {Action::PrintEstimateTable, C::EstimateTable, estimate(EstimateForm::Estimate)},
            {Action::PrintInvestEstTable, C::InvestmentEstimate, estimate(EstimateForm::Investment)},
            {Action::PrintMainMatSummary, C::MainMaterialSummary,
             printout([this] { return loadMainMatSummary(project, state.estimateKind); }, &drawMainMatSummary)},
            {Action::PrintVesselSummary, C::VesselSummary,
             printout([this] { return loadVesselSummary(project); }, &drawVesselSummary)},
            {Action::PrintMainMaterialAnalysis, C::MainMaterialAnalysis,
             printout([this] { return loadMainMaterialAnalysis(project, state, state.project); },
                      &drawMainMaterialAnalysis)},
            {Action::PrintUnitValuationTable, C::UnitValuation, [this](PageSurface& surface) {
                 ValuationRequest request;
                 Result<Valuation> valuation = loadValuation(project, state, state.project, request);
                 return valuation.ok() ? drawUnitValuation(*valuation, surface) : valuation.status();
             }},
        };
        for (const auto& p : printouts) {
            prepare(p.code);
            if (const std::optional<QStringList> texts = drawn(p.draw))
                shown[actionName(p.action)] = {p.action, p.code, *texts};
        }
        Result<EstimateView> view = readEstimateView(project, state.estimateKind);
        if (view.ok()) {
            QStringList texts;
            for (const EstimateViewRow& row : view->rows)
                texts << row.quantity << row.unitPrice[1] << row.amount[1];
            for (const SummaryRow& row : view->summary)
                texts << row[0] << row[2];
            if (!view->staleNote.isEmpty())
                texts << view->staleNote;
            shown[actionName(Action::prtgys)] = {Action::prtgys, C::EstimateView, texts};
        }
    }

    // Every cell of every sheet of a written workbook, as text.
    static QStringList workbookTexts(const QString& path)
    {
        QStringList strings;
        static const QRegularExpression shared(QStringLiteral("<si>(.*?)</si>"));
        static const QRegularExpression run(QStringLiteral("<t[^>]*>([^<]*)</t>"));
        for (const auto& si : shared.globalMatch(zipText(path, QStringLiteral("xl/sharedStrings.xml")))) {
            QString text;
            for (const auto& t : run.globalMatch(si.captured(1)))
                text += t.captured(1);
            strings << text;
        }
        QStringList all;
        static const QRegularExpression cell(QStringLiteral("<c ([^>]*)>(?:<f>[^<]*</f>)?<v>([^<]*)</v>"));
        for (int n = 1;; ++n) {
            const QString sheet = zipText(path, QStringLiteral("xl/worksheets/sheet%1.xml").arg(n));
            if (sheet.isEmpty())
                break;
            for (const auto& c : cell.globalMatch(sheet)) {
                const bool isShared = c.captured(1).contains(QStringLiteral("t=\"s\""));
                all << (isShared ? strings.value(c.captured(2).toInt()) : c.captured(2));
            }
        }
        return all;
    }

    // The workbooks of their own (the estimate and unit valuation books),
    // written by their export steps and read back.
    void addWorkbooks(std::map<QString, Document>& shown, const OutputOptions& options)
    {
        using C = output::Code;
        ReportActions actions;
        installEstimateSheets(actions);
        actions.set(Action::ExcelUnitValuationSheets, &exportUnitValuationSheets);
        actions.set(Action::ExcelUnitAnalysisSheets, &exportUnitAnalysisSheets);
        const std::pair<Action, C> workbooks[] = {
            {Action::ExcelEstimateSheet, C::EstimateTable},
            {Action::ExcelInvestmentEstimateSheet, C::InvestmentEstimate},
            {Action::ExcelUnitValuationSheets, C::UnitValuation},
            {Action::ExcelUnitAnalysisSheets, C::UnitAnalysis},
        };
        RecordingHost host;
        for (const auto& [action, code] : workbooks) {
            prepare(code);
            const QString path = dir.file(actionName(action) + QStringLiteral(".xlsx"));
            QFile::remove(path);
            ScriptedPrompter prompter;
            prompter.pick(path);
            ReportRun reportRun(state, state.project, prompter, host);
            reportRun.code = code;
            reportRun.options = options;
            reportRun.project = project;
            if (actions.get(action)(reportRun).kind() == StepResult::Kind::Next && QFile::exists(path))
                shown[actionName(action)] = {action, code, workbookTexts(path)};
        }
    }

    // The texts of the document of every output that shows a sheet, an
    // export, a workbook or a printout of the project (the table of outputs' codes),
    // filled as the output window fills them, by the name of the step that
    // shows it.
    std::map<QString, Document> documents()
    {
        std::map<QString, Document> shown;
        ScriptedPrompter prompter; // the main results ask for their index
        OutputOptions options;
        options.market = true;
        RecordingHost host;
        for (const SheetReport& report : sheetReports()) {
            if (!output::find(report.code))
                continue;
            prepare(report.code);
            prompter.inputText(QStringLiteral("m"));
            prompter.inputText(QStringLiteral("1"));
            ReportRun reportRun(state, state.project, prompter, host);
            reportRun.code = report.code;
            reportRun.options = options;
            reportRun.project = project;
            Result<SheetBook> book = report.runFill ? fillSheetReport(report, reportRun)
                                                    : fillSheetReport(report, project, options, &prompter);
            if (book.ok())
                shown[actionName(report.action)] = {report.action, report.code, texts(*book)};
        }
        for (const ListExport& member : listExports()) {
            if (!output::find(member.code))
                continue;
            prepare(member.code);
            Result<SheetBook> book = listExportBook(member, project, options);
            if (book.ok())
                shown[actionName(member.action)] = {member.action, member.code, texts(*book)};
        }
        addPrintouts(shown, options);
        addWorkbooks(shown, options);
        return shown;
    }

    TestState state;
};

const Way kWays[] = {
    {"quantity", "update dejg set degcl = degcl + 400 where gjbxh = 1", true, false, false, false},
    {"marketPrice", "update dejg set descj = descj + 50, scjrgf = scjrgf + 50 where gjbxh = 2", true, false, false,
     false},
    {"worksClass", "update info set gclb = 3", false, false, true, false},
    {"repricing", "update dejg set descj = descj * 1.3, dejj = dejj * 1.2; update info set djdq = 5", true, false,
     false, true},
    // The region chosen, the tables not yet re-priced.
    {"region", "update info set djdq = 5", false, false, false, true},
    // A run of an older program kept no region: the re-pricing is said as
    // a change of the tables.
    {"repricingAfterAnOlderRun",
     "update gystableres set djdq = null; update dejg set descj = descj * 1.3, dejj = dejj * 1.2; "
     "update info set djdq = 5",
     true, false, false, false},
    {"specialFee", "insert into zxfdata (xh, zxfmc, sl, dj, js) values (2, '临时码头', 1, 11379, -1)", false, true,
     false, false},
};

// Each way of making the fee result stale is read as what it changed: the
// tables (their quantity, a price, a re-pricing), the special fees, the
// works class; and every fee document says that, and only that, with the
// words of its own row.
TEST_P(StaleNotes, EveryStaleDocumentSaysWhatChangedSinceTheRun)
{
    const Way& c = GetParam();
    for (const QString& statement : QString::fromUtf8(c.sql).split(QLatin1Char(';')))
        run(statement.trimmed());
    markStale();

    Result<feeresult::Changes> changes = fees::changesSinceRun(project);
    ASSERT_TRUE(changes.ok()) << changes.status().text().toStdString();
    EXPECT_EQ(changes->tables, c.tables);
    EXPECT_EQ(changes->specialFees, c.specialFees);
    EXPECT_EQ(changes->worksClass, c.worksClass);
    EXPECT_EQ(changes->region, c.region);
    EXPECT_EQ(std::llround(changes->runSpecialFees), 39131);
    const QString regions = QStringLiteral("单价地区（取费时为0，现为5）");
    const std::map<QString, Document> shown = documents();
    ASSERT_GE(shown.size(), 10u);
    for (const auto& [name, document] : shown) {
        SCOPED_TRACE(name.toStdString());
        for (const QString& note : document.texts.filter(QStringLiteral("在上次取费后已修改"))) {
            // No note says the tables changed where only the special fees
            // or the class did, and each names the class it was run for.
            EXPECT_EQ(note.startsWith(QStringLiteral("注：估价表")), c.tables) << note.toStdString();
            EXPECT_EQ(note.contains(QStringLiteral("专项费用在上次取费后已修改"))
                          || note.contains(QStringLiteral("专项费用、")),
                      c.specialFees)
                << note.toStdString();
            EXPECT_EQ(note.contains(QStringLiteral("取费时为四类工程，现为三类工程")), c.worksClass)
                << note.toStdString();
            EXPECT_EQ(note.contains(regions), c.region) << note.toStdString();
        }
    }
    // The documents whose figures are the run's carry a note; the special
    // fees as they are now say that the others hold the run's sum.
    for (const char* name : {"qfhzb1", "qfmxb1", "cgb", "fmb", "zxfb", "tbbjbv", "ExcelSpecialFees"}) {
        const auto doc = shown.find(QString::fromLatin1(name));
        ASSERT_NE(doc, shown.end()) << name;
        EXPECT_FALSE(doc->second.texts.filter(QStringLiteral("上次取费")).isEmpty()) << name;
    }
    const QStringList special = shown.at(QStringLiteral("zxfb")).texts.filter(QStringLiteral("在上次取费后已修改"));
    ASSERT_EQ(special.size(), 1);
    EXPECT_EQ(special.front().contains(QStringLiteral("专项费用合计39131元")), c.specialFees)
        << special.front().toStdString();
    // The totals documents say that the class and direct costs are the run's.
    for (const char* name : {"qfhzb1", "cgb"})
        EXPECT_FALSE(
            shown.at(QString::fromLatin1(name)).texts.filter(QStringLiteral("本表的工程类别、定额直接费、各项取费")).isEmpty())
            << name;

    // The cover prints its note with the run's cost.
    {
        ASSERT_TRUE(cover::save(project, cover::Entries{}, 1).ok());
        const SheetReport& report = *sheetReport(Action::fmb);
        Result<SheetBook> book = fillSheetReport(report, project, OutputOptions());
        ASSERT_TRUE(book.ok());
        RecordingSurface surface;
        ScriptedPrompter prompter;
        ASSERT_TRUE(printSheetReport(report, *book, surface, prompter).ok());
        QString printed;
        for (const RecordingSurface::Text& t : surface.texts())
            printed += t.text.trimmed();
        EXPECT_TRUE(printed.contains(QStringLiteral("封面的工程造价为上次取费的结果"))) << printed.toStdString();
        EXPECT_EQ(printed.contains(regions), c.region) << printed.toStdString();
    }

    // The estimate documents and the view.
    Result<EstimateView> view = readEstimateView(project, 1);
    ASSERT_TRUE(view.ok());
    EXPECT_EQ(view->staleNote, feenotes::staleUnderCurrentRows(*changes));
    Result<EstimateDocument> doc = loadEstimateDocument(project, EstimateForm::Estimate, true);
    ASSERT_TRUE(doc.ok());
    EXPECT_EQ(doc->staleNote, feenotes::staleUnderCurrentRows(*changes));
    EXPECT_EQ(doc->staleNote.contains(QStringLiteral("不是上列估价表的合计")), c.tables);
}

INSTANTIATE_TEST_SUITE_P(, StaleNotes, ::testing::ValuesIn(kWays),
                         [](const ::testing::TestParamInfo<Way>& info) { return std::string(info.param.name); });

// An output that reads the fee result carries a note when the result is
// stale: every sheet, export and printout of the table of outputs is filled
// on a stale project twice, the stored result changed in between; one that
// shows a figure of it must have a note in its row and show it, and one
// whose row has a note shows it. An output whose row refuses a stale result
// asks for the fee run's mark before it shows anything.
TEST_F(StaleNotes, AnOutputThatReadsTheFeeResultIsNotedWhenItIsStale)
{
    run("update dejg set degcl = degcl + 400 where gjbxh = 1");
    // A taxed special fee: its tax is at the run's rate.
    run("insert into zxfdata (xh, zxfmc, sl, dj, js) values (2, '临时码头', 1, 11379, -1)");
    markStale();
    const auto withoutNotes = [](const std::map<QString, Document>& docs) {
        std::map<QString, QStringList> kept;
        for (const auto& [name, document] : docs) {
            QStringList rest = document.texts;
            rest.removeIf([](const QString& t) { return t.contains(QStringLiteral("上次取费")); });
            kept[name] = rest;
        }
        return kept;
    };
    const std::map<QString, Document> first = documents();
    run("update gystableres set tax = tax + 2, zxf = zxf + 1000, gcfhj = gcfhj + 1000, bxjgcfhj = bxjgcfhj + 1000, "
        "sgf = sgf + 1000, dezjf = dezjf + 1000, xxgcf2 = xxgcf2 + 7, gsfactor = gsfactor + 0.01");
    run("update gystablenr set scjdj = scjdj + 1, scjhj = scjhj + 100, bxjdj = bxjdj + 1, bxjhj = bxjhj + 100");
    run("update flhz set dyyfl1 = dyyfl1 + 1, dyyf1 = dyyf1 + 10");
    run("update qfhzb1 set jj1 = jj1 + 10, scj1 = scj1 + 10, sgqfjj1 = sgqfjj1 + 10, scjsj1 = scjsj1 + 10");
    const std::map<QString, Document> second = documents();
    const std::map<QString, QStringList> a = withoutNotes(first), b = withoutNotes(second);
    // The outputs that show a document: its own and those whose route runs its step.
    const auto codesShowing = [](const Document& document) {
        std::set<output::Code> codes = {document.code};
        for (const output::Output& row : output::outputs()) {
            const Route* route = routeFor(row.code);
            if (!route)
                continue;
            std::vector<RouteStep> steps = route->steps;
            steps.insert(steps.end(), route->afterPick.begin(), route->afterPick.end());
            if (std::any_of(steps.begin(), steps.end(), [&document](const RouteStep& s) {
                    return s.kind == StepKind::Call && s.action == document.action;
                }))
                codes.insert(row.code);
        }
        return codes;
    };
    std::set<QString> reading;
    for (const auto& [name, lines] : a) {
        if (!b.count(name) || b.at(name) == lines)
            continue;
        reading.insert(name);
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(second.at(name).texts.filter(QStringLiteral("上次取费")).isEmpty());
        for (output::Code code : codesShowing(second.at(name)))
            EXPECT_NE(output::feeNoteOf(code), output::FeeNote::None) << output::number(code);
    }
    EXPECT_GE(reading.size(), 15u);
    // Among them the special fees (their tax at the run's rate), the cover
    // (the run's cost), the estimate printouts, workbooks and view, the unit
    // analysis's window and workbook.
    for (const char* name : {"zxfb", "ExcelSpecialFees", "fmb", "PrintEstimateTable", "PrintInvestEstTable", "prtgys",
                             "ExcelEstimateSheet", "ExcelInvestmentEstimateSheet", "gjfxb3", "ExcelUnitAnalysisSheets"})
        EXPECT_TRUE(reading.count(QString::fromLatin1(name))) << name;

    // Every output of the print tree (but the pickers over the resource
    // analysis) and every output whose row has a note shows a document
    // here, and each document of an output whose row has a note shows it.
    std::set<output::Code> filled;
    for (const auto& [name, document] : second) {
        for (output::Code code : codesShowing(document)) {
            filled.insert(code);
            const output::FeeNote note = output::feeNoteOf(code);
            if (note == output::FeeNote::UnderData || note == output::FeeNote::InForm) {
                EXPECT_FALSE(document.texts.filter(QStringLiteral("上次取费")).isEmpty())
                    << name.toStdString() << " for " << output::number(code);
            }
        }
    }
    for (const output::Output& row : output::outputs()) {
        SCOPED_TRACE(output::number(row.code));
        if (row.feeNote == output::FeeNote::Refused) {
            // Refused: the route asks for a current fee result before it shows anything.
            const Route* route = routeFor(row.code);
            ASSERT_NE(route, nullptr);
            const auto call = std::find_if(route->steps.begin(), route->steps.end(),
                                           [](const RouteStep& s) { return s.kind == StepKind::Call; });
            EXPECT_TRUE(std::any_of(route->steps.begin(), call,
                                    [](const RouteStep& s) { return s.kind == StepKind::NeedFeesCalculated; }));
        } else if (row.feeNote != output::FeeNote::None
                   || (row.catalogue == output::Catalogue::Print && row.kind != output::Kind::Heading
                       && row.kind != output::Kind::Picker)) {
            EXPECT_TRUE(filled.count(row.code));
        }
    }
}

} // namespace
