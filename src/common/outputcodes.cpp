/*
 * Holds one fixed table that describes every output the program offers, on screen, in print or
 * from a library window, and answers questions about a row by its code. The table is built once,
 * on first use, and is not changed afterwards, so the lookups share it without copying. find()
 * scans it, and the smaller questions go through find() and turn a missing row into a harmless
 * default. A new output therefore needs its row here; without one it reads as having no pick, no
 * fee note and no heading.
 */
#include "common/outputcodes.h"

namespace output {

namespace {

// Rows are filled by position, so the order of the values must match the order of the fields in
// Output. The two Box values stand side by side and have the same type: swapped, they still
// compile. VesselSummaryView, for instance, ends in Hidden, Shown: no Check1, but prices. A row
// that stops there leaves the last field at its default; InvestmentEstimate alone sets it. Level 2
// rows name no parent, so only their place after a Heading row ties them to it.
std::vector<Output> buildTable()
{
    using C = Code;
    using K = Kind;
    using P = Pick;
    using N = FeeNote;
    using X = Excel;
    using B = Box;
    // Constants rather than aliases like the ones above, because they stand for one value of
    // Catalogue and not for the type.
    constexpr Catalogue D = Catalogue::Display;
    constexpr Catalogue R = Catalogue::Print;
    // code, catalogue, level, caption, kind, pick, fee note, Excel form, Check1, prices, 概算 only
    return {
        // The display list offers no Excel and no paper; Check1 " 小计" for
        // the estimate view only, the prices everywhere but the main materials.
        {C::EstimateView, D, 1, "概、预算表", K::ScreenView, P::None, N::InForm, X::None, B::Shown, B::Shown},
        {C::MainMaterialView, D, 1, "主材汇总表", K::ScreenView, P::None, N::None, X::None, B::Hidden, B::Hidden},
        {C::VesselSummaryView, D, 1, "船机汇总表", K::ScreenView, P::None, N::None, X::None, B::Hidden, B::Shown},
        {C::MainMaterialAnalysisView, D, 1, "主材综合分析表", K::ScreenView, P::None, N::None, X::None, B::Hidden,
         B::Shown},
        {C::UnitPriceView, D, 1, "工料机单价表", K::ScreenView, P::None, N::None, X::None, B::Hidden, B::Shown},
        {C::UnitValuationView, D, 1, "单位估价表", K::ScreenView, P::ViewTable, N::None, X::None, B::Hidden,
         B::Shown},
        {C::FeeResultView, D, 1, "各类取费表", K::ScreenView, P::None, N::Refused, X::None, B::Hidden, B::Shown},
        {C::ResourceAnalysisView, D, 1, "工料机分析表", K::ScreenView, P::None, N::None, X::None, B::Hidden,
         B::Shown},
        {C::ResourceListView, D, 1, "工料机清单", K::ScreenView, P::None, N::None, X::None, B::Hidden, B::Shown},
        {C::BidQuotationView, D, 1, "投标报价表", K::ScreenView, P::None, N::UnderData, X::None, B::Hidden,
         B::Shown},
        {C::SpecialFeeView, D, 1, "专项费用表", K::ScreenView, P::None, N::UnderData, X::None, B::Hidden, B::Shown},

        // The print tree. Boxes a report does not read are hidden, so that
        // nothing on screen claims to act when it does not; the group
        // headings keep the price and Check1 boxes as they were.
        {C::EstimateTable, R, 1, "概、预算表", K::Printout, P::Subtotals, N::InForm, X::OwnExport, B::Shown,
         B::Shown},
        {C::MainMaterialSummary, R, 1, "主材汇总表", K::Printout, P::None, N::None, X::OwnExport, B::Hidden,
         B::Hidden},
        {C::VesselSummary, R, 1, "船机汇总表", K::Printout, P::None, N::None, X::ListExport, B::Hidden, B::Hidden},
        {C::MainMaterialAnalysis, R, 1, "主材综合分析表", K::Printout, P::None, N::None, X::None, B::Hidden,
         B::Hidden},
        {C::UnitPriceGroup, R, 1, "工料机单价表", K::Heading, P::None, N::None, X::None, B::Keep, B::Keep},
        {C::LabourMaterialPrices, R, 2, "人工、材料单价表", K::SheetWindow, P::None, N::None, X::ListExport,
         B::Hidden, B::Hidden},
        {C::CompositeMaterialPrices, R, 2, "复合材料单价表", K::SheetWindow, P::None, N::None, X::ListExport,
         B::Hidden, B::Hidden},
        {C::VesselPrices, R, 2, "船机单价表", K::SheetWindow, P::None, N::None, X::ListExport, B::Hidden,
         B::Hidden},
        {C::AllUnitPrices, R, 2, "工料机单价表", K::SheetWindow, P::None, N::None, X::ListExport, B::Hidden,
         B::Hidden},
        {C::UnitValuation, R, 1, "单位估价表", K::Printout, P::Tables, N::None, X::OwnExport, B::Shown, B::Shown},
        {C::OtherResultsGroup, R, 1, "其他成果表", K::Heading, P::None, N::None, X::None, B::Keep, B::Keep},
        {C::FeeSummary, R, 2, "取费汇总表", K::SheetWindow, P::None, N::InForm, X::SheetWorkbook, B::Hidden,
         B::Shown},
        {C::FeeDetail, R, 2, "取费明细表", K::SheetWindow, P::None, N::InForm, X::SheetWorkbook, B::Hidden,
         B::Hidden},
        {C::SpecialFees, R, 2, "专项费用表", K::SheetWindow, P::None, N::UnderData, X::ListExport, B::Hidden,
         B::Hidden},
        {C::LabourMaterialAnalysis, R, 2, "工料分析表", K::Picker, P::None, N::None, X::None, B::Hidden,
         B::Hidden},
        {C::VesselAnalysis, R, 2, "船机分析表", K::Picker, P::None, N::None, X::None, B::Hidden, B::Hidden},
        {C::LabourMaterialList, R, 2, "工料清单", K::SheetWindow, P::None, N::None, X::ListExport, B::Hidden,
         B::Shown},
        {C::VesselList, R, 2, "船机清单", K::SheetWindow, P::None, N::None, X::ListExport, B::Hidden, B::Shown},
        {C::BidQuotation, R, 2, "投标报价表", K::SheetWindow, P::None, N::UnderData, X::ListExport, B::Hidden,
         B::Shown},
        {C::Cover, R, 2, "封面打印", K::Input, P::None, N::UnderData, X::None, B::Hidden, B::Hidden},
        {C::MainResults, R, 2, "主要成果表", K::SheetWindow, P::None, N::UnderData, X::SheetWorkbook, B::Hidden,
         B::Hidden},
        {C::BillOfQuantities, R, 2, "单位工程工程量清单", K::SheetWindow, P::None, N::UnderData, X::ListExport,
         B::Hidden, B::Shown},
        {C::UnitAnalysisSummary1, R, 2, "单位估价分析汇总表1", K::SheetWindow, P::None, N::UnderData,
         X::ListExport, B::Hidden, B::Shown},
        {C::UnitAnalysisSummary2, R, 2, "单位估价分析汇总表2", K::SheetWindow, P::None, N::UnderData,
         X::ListExport, B::Hidden, B::Shown},
        // Selecting it ticks Check1: the tables are picked unless the user says otherwise.
        {C::UnitAnalysis, R, 2, "单位估价分析表", K::SheetWindow, P::Tables, N::UnderData, X::OwnExport,
         B::Ticked, B::Shown},
        {C::BillItemFees, R, 2, "清单项目费用计算表", K::SheetWindow, P::None, N::UnderData, X::ListExport,
         B::Hidden, B::Shown},
        {C::InvestmentEstimate, R, 2, "单位工程估算表", K::Printout, P::None, N::InForm, X::OwnExport, B::Hidden,
         B::Shown, true},

        // The outputs of a library window's own dialog.
        {C::SelfQuotaValuation, Catalogue::Library, 1, "自编定额估价表", K::SheetWindow, P::None, N::None,
         X::ListExport, B::Hidden, B::Hidden},
    };
}

} // namespace

// The reference stays good until the program ends, and so do pointers to the rows, since the
// vector is const and never grows.
const std::vector<Output>& outputs()
{
    // A local static is built at the first call, even when that comes from another file's static
    // initialiser, and C++ lets only one thread build it.
    static const std::vector<Output> table = buildTable();
    return table;
}

// The code is the key because captions repeat: "工料机单价表" stands in three rows. Each code has one
// row; of two with the same code, only the first would be found. The result is null for a code
// without a row, so test it before use.
const Output* find(Code code)
{
    // Must stay a reference: the address of a copy would dangle once the loop moves on.
    for (const Output& row : outputs())
        if (row.code == code)
            return &row;
    return nullptr;
}

// None can mean either a row without a pick or no row at all; call find() where the difference
// matters.
Pick pickOf(Code code)
{
    const Output* row = find(code);
    return row ? row->pick : Pick::None;
}

// True for EstimateTable (Subtotals), UnitValuation and UnitAnalysis (Tables). UnitValuationView
// has a pick too, but ViewTable does not count here.
bool picksTables(Code code)
{
    const Pick pick = pickOf(code);
    return pick == Pick::Subtotals || pick == Pick::Tables;
}

// As with pickOf(), a code without a row gives None, the same answer as an output that carries no
// fee note.
FeeNote feeNoteOf(Code code)
{
    const Output* row = find(code);
    return row ? row->feeNote : FeeNote::None;
}

// Goes by the kind, not the level: most level 1 rows are outputs themselves, and just
// UnitPriceGroup and OtherResultsGroup are headings.
bool isGroupHeading(Code code)
{
    const Output* row = find(code);
    return row && row->kind == Kind::Heading;
}

} // namespace output
