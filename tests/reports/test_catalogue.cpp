/*
 * Checks the lists of reports offered for display and for printing, and the option boxes that go
 * with each entry. The tests act as the output window: switchCatalogue prepares an OptionView for
 * one list, selectEntry updates that view and the user's OutputOptions for a code, and
 * effectiveOptions combines the two into what a report may act on. View and options are carried
 * from one selection to the next, so several expectations depend on what was selected before.
 */
#include "reports/catalogue.h"

#include "support/qtprinters.h"

#include <gtest/gtest.h>

using namespace reports;

// Print codes run on from 51 by position: 26 entries end at 76 for argument 2, and 27 entries end
// at 77 for argument 1.
TEST(Catalogue, CodesFollowThePositionsAndEntry77IsForPreliminaryEstimatesOnly)
{
    const std::vector<CatalogueEntry> display = catalogue(Catalogue::Display, 2);
    ASSERT_EQ(display.size(), 11u);
    for (size_t i = 0; i < display.size(); ++i) {
        EXPECT_EQ(display[i].code, static_cast<int>(i) + 1);
        EXPECT_EQ(display[i].level, 1);
        EXPECT_TRUE(display[i].text.startsWith(QLatin1Char(' ')));
    }
    EXPECT_EQ(display[0].text, " 1. 概、预算表");
    EXPECT_EQ(display[10].text, " 11. 专项费用表");

    const std::vector<CatalogueEntry> budget = catalogue(Catalogue::Print, 2);
    const std::vector<CatalogueEntry> estimate = catalogue(Catalogue::Print, 1);
    ASSERT_EQ(budget.size(), 26u);
    ASSERT_EQ(estimate.size(), 27u);
    for (size_t i = 0; i < estimate.size(); ++i) {
        EXPECT_EQ(estimate[i].code, 51 + static_cast<int>(i));
        // Codes 55 and 61 are headings: they carry the group flag and stand at level 1, with 56 to
        // 59 and 62 to 77 below them at level 2.
        EXPECT_EQ(estimate[i].group, estimate[i].code == 55 || estimate[i].code == 61)
            << output::number(estimate[i].code);
    }
    EXPECT_EQ(budget.back().code, 76);
    EXPECT_EQ(estimate.back().text, " 16. 单位工程估算表");
    EXPECT_EQ(estimate.back().level, 2);
    // The groups and their children.
    QStringList levels;
    for (const CatalogueEntry& e : estimate)
        levels.append(QString::number(e.level));
    EXPECT_EQ(levels.join(QString()), "111112222112222222222222222");
    EXPECT_EQ(estimate[5].text, " 1. 人工、材料单价表");
    EXPECT_EQ(estimate[10].text, " 7. 其他成果表");
}

TEST(Catalogue, EachPrintEntryShowsTheOptionsItsReportUses)
{
    // check1: 'S' shown, 'H' hidden, '-' as before; excel: shown or not;
    // prices likewise. Each code is selected once after 51 (everything shown)
    // and once after 54 (everything hidden), which tells "as before" apart.
    const struct {
        int code;
        char check1;
        bool excel;
        char prices;
    } cases[] = {
        {51, 'S', true, 'S'},  {52, 'H', true, 'H'},  {53, 'H', true, 'H'},  {54, 'H', false, 'H'},
        {55, '-', false, '-'}, {56, 'H', true, 'H'},  {57, 'H', true, 'H'},  {58, 'H', true, 'H'},
        {59, 'H', true, 'H'},  {60, 'S', true, 'S'},  {61, '-', false, '-'}, {62, 'H', true, 'S'},
        {63, 'H', true, 'H'},  {64, 'H', true, 'H'},  {65, 'H', false, 'H'}, {66, 'H', false, 'H'},
        {67, 'H', true, 'S'},  {68, 'H', true, 'S'},  {69, 'H', true, 'S'},  {70, 'H', false, 'H'},
        {71, 'H', true, 'H'},  {72, 'H', true, 'S'},  {73, 'H', true, 'S'},  {74, 'H', true, 'S'},
        {75, 'S', true, 'S'},  {76, 'H', true, 'S'},  {77, 'H', true, 'S'},
    };
    for (const auto& c : cases) {
        for (const int before : {51, 54}) {
            // Each pair starts from a fresh view and fresh options, so only the entry selected
            // just before can influence the result.
            OptionView view;
            OutputOptions options;
            switchCatalogue(Catalogue::Print, view);
            selectEntry(Catalogue::Print, output::code(before), view, options);
            const bool wasShown = before == 51;
            // For example, 55 after 51 leaves check1 and the prices shown and 55 after 54 leaves
            // them hidden, while the Excel box is hidden both times.
            selectEntry(Catalogue::Print, output::code(c.code), view, options);
            EXPECT_TRUE(view.paperEnabled);
            EXPECT_EQ(view.excelShown, c.excel) << c.code;
            EXPECT_EQ(view.check1Shown, c.check1 == 'S' || (c.check1 == '-' && wasShown)) << c.code;
            EXPECT_EQ(view.pricesShown, c.prices == 'S' || (c.prices == '-' && wasShown)) << c.code;
        }
    }
}

TEST(Catalogue, Check1IsNamedAfterItsUseAndCode75TicksIt)
{
    OptionView view;
    OutputOptions options;
    switchCatalogue(Catalogue::Print, view);
    // One view passes through 60, 51 and 75, so the caption has to be set anew on each selection;
    // one left over from 51 would be wrong at 75.
    selectEntry(Catalogue::Print, output::Code::UnitValuation, view, options);
    EXPECT_EQ(view.check1Caption, " 选择估价表");
    EXPECT_FALSE(options.check1); // 60 shows it with its value
    selectEntry(Catalogue::Print, output::Code::EstimateTable, view, options);
    EXPECT_EQ(view.check1Caption, " 小计");
    selectEntry(Catalogue::Print, output::Code::UnitAnalysis, view, options);
    EXPECT_EQ(view.check1Caption, " 选择估价表");
    // selectEntry writes to the options as well as to the view: nothing in this test ticks check1
    // by hand.
    EXPECT_TRUE(options.check1);
}

TEST(Catalogue, TheDisplayListOffersNoExcelAndPricesExceptForTheMainMaterials)
{
    OptionView view;
    OutputOptions options;
    switchCatalogue(Catalogue::Display, view);
    EXPECT_FALSE(view.paperEnabled);
    // The view is not reset between codes: check1 shown at 1 must be gone at 2, and the prices
    // hidden at 2 must be back at 3.
    for (int code = 1; code <= 11; ++code) {
        selectEntry(Catalogue::Display, output::code(code), view, options);
        EXPECT_FALSE(view.excelShown) << code;
        EXPECT_EQ(view.check1Shown, code == 1) << code;
        EXPECT_EQ(view.pricesShown, code != 2) << code;
    }
    selectEntry(Catalogue::Display, output::Code::EstimateView, view, options);
    EXPECT_EQ(view.check1Caption, " 小计");
}

TEST(Catalogue, HiddenOptionsAreNotObeyed)
{
    OutputOptions ticked;
    ticked.excel = true;
    ticked.check1 = true;
    ticked.market = false;
    EXPECT_EQ(ticked.priceBasis(), 3);

    OptionView view;
    OutputOptions values = ticked;
    switchCatalogue(Catalogue::Print, view);
    selectEntry(Catalogue::Print, output::Code::UnitValuation, view, values);
    // Code 60 shows all three options, so the values come through as they were set, market = false
    // included.
    OutputOptions seen = effectiveOptions(view, values);
    EXPECT_TRUE(seen.excel);
    EXPECT_TRUE(seen.check1);
    EXPECT_FALSE(seen.market);

    selectEntry(Catalogue::Print, output::Code::MainMaterialAnalysis, view, values); // Excel and Check1 hidden
    seen = effectiveOptions(view, values);
    EXPECT_FALSE(seen.excel);
    EXPECT_FALSE(seen.check1);

    // Back to the display list with the Excel box ticked: the main materials
    // are shown, not exported, even before an entry is clicked.
    selectEntry(Catalogue::Print, output::Code::MainMaterialSummary, view, values);
    switchCatalogue(Catalogue::Display, view);
    EXPECT_FALSE(effectiveOptions(view, values).excel);
    selectEntry(Catalogue::Display, output::Code::MainMaterialView, view, values);
    EXPECT_FALSE(effectiveOptions(view, values).excel);
}
