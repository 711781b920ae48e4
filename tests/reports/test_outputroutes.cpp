#include "common/outputcodes.h"
#include "reports/dispatch.h"
#include "reports/feereports.h"
#include "reports/listexports.h"
#include "reports/sheetreports.h"

#include "support/qtprinters.h"

#include <gtest/gtest.h>

#include <set>

using namespace reports;

namespace {

// The actions a route calls, whatever the options: the steps, then the
// output after a pick.
std::vector<Action> calls(const Route& route, If excel = If::Any)
{
    std::vector<Action> actions;
    for (const std::vector<RouteStep>* steps : {&route.steps, &route.afterPick})
        for (const RouteStep& step : *steps)
            if (step.kind == StepKind::Call && (excel == If::Any || step.excel == excel))
                actions.push_back(step.action);
    return actions;
}

// The outputs of the table that have a route, with it.
std::vector<std::pair<const output::Output*, const Route*>> routedOutputs()
{
    std::vector<std::pair<const output::Output*, const Route*>> routed;
    for (const output::Output& row : output::outputs())
        if (const Route* route = routeFor(row.code))
            routed.emplace_back(&row, route);
    return routed;
}

bool has(const std::vector<Action>& actions, Action action)
{
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

} // namespace

TEST(OutputRoutes, EveryOutputOfTheTableHasARouteAndNoOtherCodeHasOne)
{
    for (int code = -1; code <= 100; ++code) {
        SCOPED_TRACE(code);
        const output::Output* row = output::find(output::code(code));
        // A library's output is run by its own window, not by a route.
        const bool report = row && row->kind != output::Kind::Heading && row->catalogue != output::Catalogue::Library;
        const Route* route = routeFor(output::code(code));
        EXPECT_EQ(route != nullptr, report);
        if (route) {
            EXPECT_EQ(route->code, code);
        }
    }
}

TEST(OutputRoutes, ARouteHandsOverToAPickExactlyWhereTheTableSaysItPicks)
{
    for (const auto& [row, route] : routedOutputs()) {
        const int code = output::number(row->code);
        SCOPED_TRACE(code);
        bool picks = false;
        bool picksOnCheck1 = false;
        for (const RouteStep& step : route->steps) {
            if (step.kind == StepKind::Pick) {
                picks = true;
                picksOnCheck1 = step.check1 == If::Yes;
            }
        }
        EXPECT_EQ(picks, row->pick != output::Pick::None);
        // The tables are picked when Check1 says so, and output after F10.
        EXPECT_EQ(picksOnCheck1, output::picksTables(output::code(code)));
        EXPECT_EQ(!route->afterPick.empty(), output::picksTables(output::code(code)));
    }
}

TEST(OutputRoutes, TheExcelFormOfTheTableIsTheOneTheRouteWrites)
{
    for (const auto& [row, route] : routedOutputs()) {
        const int code = output::number(row->code);
        SCOPED_TRACE(code);
        const std::vector<Action> excelSteps = calls(*route, If::Yes);
        bool sheetWorkbook = false;
        std::vector<Action> sheetExcelSteps; // the steps that write a filled window as its workbook
        for (const Action action : calls(*route))
            if (const SheetReport* sheet = sheetReport(action)) {
                sheetWorkbook = sheetWorkbook || sheet->workbook || sheet->excel;
                if (sheet->excel)
                    sheetExcelSteps.push_back(*sheet->excel);
            }
        bool ownExcelStep = false;
        for (const Action action : excelSteps)
            ownExcelStep = ownExcelStep || (!listExport(action) && !has(sheetExcelSteps, action));
        bool listExportStep = false;
        for (const Action action : excelSteps)
            if (const ListExport* member = listExport(action)) {
                listExportStep = true;
                EXPECT_EQ(member->code, row->code);
            }
        switch (row->excel) {
        case output::Excel::None:
            EXPECT_TRUE(excelSteps.empty());
            EXPECT_FALSE(sheetWorkbook);
            break;
        case output::Excel::ListExport:
            EXPECT_TRUE(listExportStep);
            EXPECT_FALSE(ownExcelStep);
            break;
        case output::Excel::SheetWorkbook:
            EXPECT_TRUE(sheetWorkbook);
            EXPECT_FALSE(listExportStep);
            EXPECT_FALSE(ownExcelStep);
            break;
        case output::Excel::OwnExport:
            EXPECT_TRUE(ownExcelStep);
            EXPECT_FALSE(listExportStep);
            break;
        }
    }
}

TEST(OutputRoutes, EverySheetWindowAndListExportIsKeyedByTheCodeWhoseRouteOpensIt)
{
    for (const SheetReport& sheet : sheetReports()) {
        if (sheet.code == output::Code::None)
            continue;
        SCOPED_TRACE(sheet.name);
        const output::Output* row = output::find(sheet.code);
        ASSERT_NE(row, nullptr);
        if (row->catalogue == output::Catalogue::Library)
            continue;
        const Route* route = routeFor(sheet.code);
        ASSERT_NE(route, nullptr);
        // The cover sheet is opened by the cover input of its route.
        EXPECT_TRUE(has(calls(*route), sheet.action)
                    || (sheet.code == output::Code::Cover && has(calls(*route), Action::fminpt)));
        if (sheet.printsForCodeOnly) {
            EXPECT_TRUE(printsFor(sheet, sheet.code));
            EXPECT_FALSE(printsFor(sheet, output::Code::None));
        }
    }
    for (const ListExport& member : listExports()) {
        SCOPED_TRACE(member.fileName);
        const output::Output* row = output::find(member.code);
        // The supplementary library's lists are outputs of no code.
        EXPECT_EQ(row != nullptr, member.source != ReportSource::SupplementaryLibrary);
        if (!row)
            continue;
        EXPECT_EQ(row->excel, output::Excel::ListExport);
    }
}

// An output whose route runs a pass on the fee result, or that is refused
// without one, shows fee results: its row says where it notes a stale one
// (a row marked None would leave its document silent). The one that is
// refused while the result is stale says so in its row.
TEST(OutputRoutes, EveryOutputOnTheFeeResultSaysWhereItNotesAStaleOne)
{
    ReportActions feePasses;
    installFeeReportPasses(feePasses);
    std::set<int> onFees;
    for (const auto& [row, route] : routedOutputs()) {
        const int code = output::number(row->code);
        SCOPED_TRACE(code);
        bool builtOnFees = false;
        bool refusedWhenStale = false;
        for (const std::vector<RouteStep>* steps : {&route->steps, &route->afterPick})
            for (const RouteStep& step : *steps) {
                refusedWhenStale = refusedWhenStale || step.kind == StepKind::NeedFeesCalculated;
                builtOnFees = builtOnFees || step.kind == StepKind::NeedFeesCalculated
                              || step.kind == StepKind::NeedFeeResult;
                if (step.kind != StepKind::Call)
                    continue;
                const SheetReport* sheet = sheetReport(step.action);
                builtOnFees = builtOnFees || feePasses.get(step.action) || (sheet && sheet->needsFeeResult);
            }
        if (builtOnFees)
            onFees.insert(code);
        EXPECT_TRUE(!builtOnFees || row->feeNote != output::FeeNote::None);
        EXPECT_EQ(refusedWhenStale, row->feeNote == output::FeeNote::Refused);
    }
    // The passes are found: every report built on them is among these.
    EXPECT_TRUE(onFees.count(7) && onFees.count(69) && onFees.count(76));
}

TEST(OutputRoutes, TheScreenViewsThatShowAPrintedReportOnlyClose)
{
    // The special fees, the resource lists and the bid quotation print from
    // their window only when opened for the print tree's entry.
    const struct {
        Action action;
        int printing;
        int closing;
    } cases[] = {
        {Action::zxfb, 64, 11},
        {Action::tbbjbv, 69, 10},
        {Action::glqdb, 67, 9},
        {Action::cjqdb, 68, 9},
        {Action::gclqdv, 72, 0},
    };
    for (const auto& c : cases) {
        const SheetReport* sheet = sheetReport(c.action);
        ASSERT_NE(sheet, nullptr);
        EXPECT_TRUE(printsFor(*sheet, output::code(c.printing))) << sheet->name;
        EXPECT_FALSE(printsFor(*sheet, output::code(c.closing))) << sheet->name;
    }
    // The other sheet windows print whatever opened them; the library's
    // sheets only for a run printing them, whatever output code it carries.
    EXPECT_TRUE(printsFor(*sheetReport(Action::gldjb), output::Code::None));
    const struct {
        Action action;
        LibrarySheet sheet;
    } library[] = {
        {Action::phbb, LibrarySheet::ConcreteMixes},
        {Action::snsjb, LibrarySheet::CementMortars},
        {Action::tzsjb, LibrarySheet::SpecialMortars},
        {Action::bcclprtb, LibrarySheet::SupplementaryLists},
        {Action::bccjprtb, LibrarySheet::SupplementaryLists},
    };
    for (const auto& c : library) {
        const SheetReport* sheet = sheetReport(c.action);
        ASSERT_NE(sheet, nullptr);
        for (const LibrarySheet printing : {LibrarySheet::None, LibrarySheet::ConcreteMixes, LibrarySheet::CementMortars,
                                            LibrarySheet::SpecialMortars, LibrarySheet::SupplementaryLists})
            EXPECT_EQ(printsFor(*sheet, output::Code::None, printing), printing == c.sheet) << sheet->name;
        // The display codes 1 to 4 are no library sheets.
        for (int code = 1; code <= 4; ++code)
            EXPECT_FALSE(printsFor(*sheet, output::code(code))) << sheet->name << " " << code;
    }
}
