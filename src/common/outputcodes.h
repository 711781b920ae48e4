#pragma once

#include <QString>

#include <vector>

// Every output of the output window, described once. An output code
// (OutputItem) is 1 to 11 for the screen views (the display list) and 51 to
// 77 for the printed and exported reports (the print tree); 55 and 61 are
// group headings without a report. The catalogue of the output window, the
// compilation window's pick of tables, the option boxes, the stale-fee note
// and the Excel form all ask this table; the steps each code runs (its
// route) are the reports' own (reports/dispatch.cpp), keyed by the same
// code.
//
// Adding an output: its row here, its route, its pass and its layout.
namespace output {

enum class Code : int {
    None = 0,
    // The screen views.
    EstimateView = 1,            // 概、预算表
    MainMaterialView = 2,        // 主材汇总表
    VesselSummaryView = 3,       // 船机汇总表
    MainMaterialAnalysisView = 4, // 主材综合分析表
    UnitPriceView = 5,           // 工料机单价表
    UnitValuationView = 6,       // 单位估价表: a table picked in the compilation window
    FeeResultView = 7,           // 各类取费表
    ResourceAnalysisView = 8,    // 工料机分析表
    ResourceListView = 9,        // 工料机清单
    BidQuotationView = 10,       // 投标报价表
    SpecialFeeView = 11,         // 专项费用表
    // The self-compiled library's valuation, from that library's own output dialog.
    SelfQuotaValuation = 20,
    // The printed and exported reports.
    EstimateTable = 51,
    MainMaterialSummary = 52,
    VesselSummary = 53,
    MainMaterialAnalysis = 54,
    UnitPriceGroup = 55,
    LabourMaterialPrices = 56,
    CompositeMaterialPrices = 57,
    VesselPrices = 58,
    AllUnitPrices = 59,
    UnitValuation = 60,
    OtherResultsGroup = 61,
    FeeSummary = 62,
    FeeDetail = 63,
    SpecialFees = 64,
    LabourMaterialAnalysis = 65,
    VesselAnalysis = 66,
    LabourMaterialList = 67,
    VesselList = 68,
    BidQuotation = 69,
    Cover = 70,
    MainResults = 71,
    BillOfQuantities = 72,
    UnitAnalysisSummary1 = 73,
    UnitAnalysisSummary2 = 74,
    UnitAnalysis = 75,
    BillItemFees = 76,
    InvestmentEstimate = 77,
};

// The number of a code, and the code of a number, for the edges where a code
// is a number: a widget's item data, a file or a setting, a test's table.
// A number that is no output's gives a code that find() does not know.
constexpr int number(Code code) { return static_cast<int>(code); }
constexpr Code code(int number) { return static_cast<Code>(number); }
inline bool operator==(int value, Code code) { return value == number(code); }
inline bool operator==(Code code, int value) { return value == number(code); }
inline bool operator!=(int value, Code code) { return value != number(code); }
inline bool operator!=(Code code, int value) { return value != number(code); }

// The list that offers the output: the display list and the print tree of
// the output window (the positions of its choice dylx), or the output
// dialog of a library window.
enum class Catalogue { Display = 0, Print = 1, Library = 2 };

// What the output is.
enum class Kind {
    Heading,    // a group heading of the print tree, no report
    ScreenView, // a window over the project's data (the display list)
    Printout,   // drawn on paper
    SheetWindow, // a filled sheet in a window whose button prints it
    Picker,     // a window in which the user picks what is printed
    Input,      // an input window that leads to its sheet (the cover)
};

// What the output picks in the compilation window's list of tables before
// it runs (the pick ends with F10, or with Esc for a view).
enum class Pick {
    None,
    Subtotals, // the tables after which the estimate table prints a subtotal (Check1 " 小计")
    Tables,    // the tables output, the others left out (Check1 " 选择估价表")
    ViewTable, // one table at a time, shown on a double click; Esc ends
};

// Whether the output shows amounts of the fee result, and where it says
// that they are older than the estimate tables. Every document that shows
// them asks its row (reports/stalefees.h: staleNoteOf), so a new output
// that shows fee results takes its note from here.
enum class FeeNote {
    None,      // shows no fee result
    UnderData, // the sheet or export frame writes the note under the last row
    InForm,    // the report writes the note in a place of its own form
    Refused,   // shows the current fee result only: a stale one is refused ("请先取费！")
};

// How the output becomes an Excel workbook when the Excel box is ticked.
enum class Excel {
    None,          // no Excel box
    ListExport,    // a list export of its own (reports/listexports)
    SheetWorkbook, // the filled sheet window written as the workbook (reports/sheetreports)
    OwnExport,     // an export of its own (estimate and unit valuation books, the main-material grid)
};

// An option box as the selection of an entry leaves it.
enum class Box {
    Hidden,
    Shown,
    Ticked, // shown and ticked
    Keep,   // as it was (the group headings)
};

struct Output {
    Code code = Code::None;
    Catalogue catalogue = Catalogue::Print;
    int level = 1;           // 2: a child of the level-1 entry above it
    const char* caption = ""; // the catalogue's text, without its number
    Kind kind = Kind::Printout;
    Pick pick = Pick::None;
    FeeNote feeNote = FeeNote::None;
    Excel excel = Excel::None;
    Box check1 = Box::Hidden; // the Check1 box (its caption follows the pick)
    Box prices = Box::Hidden; // the market and comparison price boxes
    bool preliminaryOnly = false; // offered for preliminary estimates (概算) only
};

// The table, display list first, then the print tree and the libraries'
// outputs, each list in the order of its codes.
const std::vector<Output>& outputs();
// The row of a code; nullptr for 0 and any code that is no output.
const Output* find(Code code);

// Whether a table pick of the compilation window ticks tables for the code
// (the subtotal marks or the tables output): Pick::Subtotals or Pick::Tables.
bool picksTables(Code code);
Pick pickOf(Code code);
// Whether and where the output says that the fee result it shows is stale;
// FeeNote::None for 0 and any code that is no output.
FeeNote feeNoteOf(Code code);
bool isGroupHeading(Code code);

} // namespace output
