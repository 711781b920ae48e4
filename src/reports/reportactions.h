#pragma once

#include "common/outputcodes.h"
#include "common/status.h"
#include "reports/catalogue.h"

#include <QSqlDatabase>
#include <QString>

#include <array>
#include <functional>
#include <vector>

struct AppSettings;
struct OpenProject;
class Prompter;

// The steps a report of the output window is made of: preparation passes
// that refill a report table of the result file, screen views and sheet
// windows, printouts and Excel exports. The dispatch (dispatch.h) names them
// by Action; what each one does is connected at start-up in a ReportActions
// table, so that the parts of the program that provide them stay apart from
// the output window. A step that is not connected answers "该功能尚未提供".
namespace reports {

// Every step, once: the enum and the names are made from this list.
#define ZQ_REPORT_ACTIONS(X) \
    /* The resource analysis and the report tables built on it. */                                   \
    X(AnalyseResources)                                                                              \
    X(BuildMainMaterialSummary)                                                                      \
    X(BuildVesselSummary)                                                                            \
    X(BuildAllUnitPriceTable)                                                                        \
    X(BuildLabourMaterialPriceTable)                                                                 \
    X(BuildCompositeMaterialPrices)                                                                  \
    X(BuildVesselPriceTable)                                                                         \
    X(BuildMainMaterialAnalysis)                                                                     \
    X(BuildLabourMaterialList)                                                                       \
    X(BuildVesselList)                                                                               \
    X(BuildMainResults)                                                                              \
    /* The report tables built on the fee result. */                                                 \
    X(BuildConstrInstallCosts)                                                                       \
    X(BuildBillItemFees)                                                                             \
    X(BuildUnitAnalysisSummary1)                                                                     \
    X(BuildUnitAnalysisSummary2)                                                                     \
    X(BuildBidQuotation)                                                                             \
    X(BuildBillOfQuantities)                                                                         \
    /* Printouts. */                                                                                 \
    X(PrintEstimateTable)                                                                            \
    X(PrintInvestEstTable)                                                                           \
    X(PrintMainMatSummary)                                                                           \
    X(PrintVesselSummary)                                                                            \
    X(PrintMainMaterialAnalysis)                                                                     \
    X(PrintUnitValuationTable)                                                                       \
    /* Excel exports. */                                                                             \
    X(ExcelEstimateSheet)                                                                            \
    X(ExcelInvestmentEstimateSheet)                                                                  \
    X(ExcelVesselSummary)                                                                            \
    X(ExcelLabourMaterialPrices)                                                                     \
    X(ExcelCompositeMaterialPrices)                                                                  \
    X(ExcelVesselPrices)                                                                             \
    X(ExcelAllUnitPrices)                                                                            \
    X(ExcelSpecialFees)                                                                              \
    X(ExcelLabourMaterialList)                                                                       \
    X(ExcelVesselList)                                                                               \
    X(ExcelBidQuotation)                                                                             \
    X(ExcelMainResults)                                                                              \
    X(ExcelBillOfQuantities)                                                                         \
    X(ExcelUnitAnalysisSummary1)                                                                     \
    X(ExcelUnitAnalysisSummary2)                                                                     \
    X(ExcelBillItemFees)                                                                             \
    X(ExcelUnitValuationSheets)                                                                      \
    X(ExcelUnitAnalysisSheets)                                                                       \
    X(ExcelSelfQuotaTable) /* the self-compiled library's valuation table (its own output dialog) */ \
    /* The supplementary library's lists, output from its own window. */                             \
    X(ExcelSupplMaterialList)                                                                        \
    X(ExcelSupplVesselList)                                                                          \
    /* Windows: screen views, pickers, sheet windows, the cover input. */                            \
    X(prtgys)                                                                                        \
    X(prtZC)                                                                                         \
    X(prtcjhz)                                                                                       \
    X(prtgljdj)                                                                                      \
    X(prtglqf)                                                                                       \
    X(qfhzb1)                                                                                        \
    X(qfmxb1)                                                                                        \
    X(prtclfxb)                                                                                      \
    X(PRT_gljxz)                                                                                     \
    X(Prtgljqd)                                                                                      \
    X(PRT_glxz)                                                                                      \
    X(PRT_cjxz)                                                                                      \
    X(tbbjbv)                                                                                        \
    X(zxfb)                                                                                          \
    X(gldjb)                                                                                         \
    X(FHCLB)                                                                                         \
    X(cjdjb)                                                                                         \
    X(gljdjb)                                                                                        \
    X(glqdb)                                                                                         \
    X(cjqdb)                                                                                         \
    X(cgb)                                                                                           \
    X(gclqdv)                                                                                        \
    X(gjfxb1)                                                                                        \
    X(gjfxb2)                                                                                        \
    X(gjfxb3)                                                                                        \
    X(jagcb)                                                                                         \
    X(zbdeb) /* the self-compiled library's valuation sheet (its own output dialog) */               \
    X(fmb) /* the cover sheet, shown by the cover input */                                           \
    X(bcclprtb)                                                                                      \
    X(bccjprtb)                                                                                      \
    X(fminpt)                                                                                        \
    /* The rate sheets of the supplementary fee rule, opened by its output box. */                   \
    X(bcflrgb)                                                                                       \
    X(bcfldyyb)                                                                                      \
    X(bcflclbyb)                                                                                     \
    X(bcflsgfzb)                                                                                     \
    X(bcfljtcb)                                                                                      \
    X(bcfllsshb)                                                                                     \
    X(bcflwhb)                                                                                       \
    X(bcflqyglb)                                                                                     \
    X(bcflcwb)                                                                                       \
    X(bcfljsb)                                                                                       \
    /* The mix library's sheets, opened by its output dialog. */                                     \
    X(phbb)                                                                                          \
    X(snsjb)                                                                                         \
    X(tzsjb)

enum class Action {
#define ZQ_ACTION_ENUM(name) name,
    ZQ_REPORT_ACTIONS(ZQ_ACTION_ENUM)
#undef ZQ_ACTION_ENUM
};
constexpr size_t kActionCount = 0
#define ZQ_ACTION_COUNT(name) +1
    ZQ_REPORT_ACTIONS(ZQ_ACTION_COUNT)
#undef ZQ_ACTION_COUNT
    ;

// The name of a step, as the program's code names it.
QString actionName(Action action);

// The file a report reads: the open result file, or the supplementary
// library bccl.mdb, the self-compiled library zbdek.mdb or the mix library
// hntsj.mdb, whose lists their own windows output (not the output window).
enum class ReportSource { ResultFile, SupplementaryLibrary, SelfQuotaLibrary, MixLibrary };

// What the output window hands the steps and what it does for them.
class DispatchHost {
public:
    virtual ~DispatchHost() = default;
    // The status panel of the compilation window.
    virtual void setStatus(const QString& text) = 0;
    // The output window is hidden (it stays loaded with its options) while a
    // screen view, a picker, the cover input or a pick runs ...
    virtual void hideOutputWindow() = 0;
    // ... and those show it again when they end.
    virtual void showOutputWindowAgain() = 0;
    virtual void unloadOutputWindow() = 0;
    // Hands over to a pick of the compilation window (output::Pick):
    // its table list enabled, the prompt in its status panel.
    virtual void startPick(output::Code code, const QString& prompt) = 0;
    // "该功能尚未提供" for a step that is not connected.
    virtual void notAvailable(const QString& step) = 0;
    // Opens a written file (an Excel workbook) with the desktop's application.
    virtual Status openDocument(const QString& path) = 0;
};

// The sheets a library window outputs through its own output box, never
// through the output window: the mix library's concrete list and two mortar
// tables, and the supplementary library's lists. Their kinds are no output
// codes, so they have a type of their own that no output code converts to.
enum class LibrarySheet { None, ConcreteMixes, CementMortars, SpecialMortars, SupplementaryLists };

// One report run, as the steps see it.
struct ReportRun {
    ReportRun(const AppSettings& appSettings, OpenProject& openProject, Prompter& prompts, DispatchHost& dispatchHost)
        : settings(appSettings), open(openProject), prompter(prompts), host(dispatchHost)
    {
    }

    output::Code code = output::Code::None; // OutputItem
    // A library window's run: the library sheet whose button prints (the
    // printer chosen in its output box); None on the screen.
    LibrarySheet printing = LibrarySheet::None;
    OutputOptions options;    // as the report sees them (hidden boxes not obeyed)
    QSqlDatabase project;     // the open result file (bccl.mdb for the library's lists)
    // The estimate tables ticked in the compilation window's pick, by number
    // (the F10 output of a pick of tables, output::picksTables).
    std::vector<int> pickedTables;
    const AppSettings& settings;
    OpenProject& open; // the project the run reports on (its stale flags)
    Prompter& prompter;
    DispatchHost& host;

    // The price pass: market prices, or comparison prices.
    bool market() const { return options.market; }
    bool comparison() const { return !options.market; }
    int priceBasis() const { return options.priceBasis(); }
};

// What a step hands back to the dispatch.
class StepResult {
public:
    enum class Kind { Next, Stop, Failed };

    // Go on with the report's next step.
    static StepResult next() { return StepResult(Kind::Next); }
    // The step told the user why the report ends here ("请先取费！" ...).
    static StepResult stop() { return StepResult(Kind::Stop); }
    // A success goes on, a failure ends the report with an error box.
    StepResult(Status status)
        : kind_(status.ok() ? Kind::Next : Kind::Failed), status_(std::move(status))
    {
    }

    Kind kind() const { return kind_; }
    const Status& status() const { return status_; }

private:
    explicit StepResult(Kind kind) : kind_(kind) {}
    Kind kind_;
    Status status_;
};

class ReportActions {
public:
    using Step = std::function<StepResult(ReportRun&)>;

    void set(Action action, Step step) { steps_[static_cast<size_t>(action)] = std::move(step); }
    // Empty when the step is not connected.
    const Step& get(Action action) const { return steps_[static_cast<size_t>(action)]; }

private:
    std::array<Step, kActionCount> steps_;
};

struct SheetBook;

// The Excel export of a report: the user is asked where the book goes
// (askWorkbookPath, the report's name in the working folder offered), it is
// written there (writeXlsx) and opened with the desktop's application.
// Cancelling ends the export with nothing written or opened, and so does
// No to replacing a workbook the save window did not confirm. A workbook
// that could not be written is not opened; one that no application opens is
// announced with its path (information icon).
Status exportWorkbook(ReportRun& run, const SheetBook& book, const QString& reportName);

// The book written to `path` (one the user chose) and opened with the
// desktop's application; a book that no application opens is announced with
// its path, one that could not be written is not opened.
Status writeAndOpenWorkbook(Prompter& prompter, DispatchHost& host, const SheetBook& book, const QString& path);

// The resource analysis when it is stale (a step that reads gllist itself),
// its status text in the compilation window's status panel.
Status refreshStaleAnalysis(ReportRun& run);

// Connects the preparation passes that the engine provides (resource
// analysis, report tables on the fee result) into the table.
void installPreparationPasses(ReportActions& actions);

} // namespace reports
