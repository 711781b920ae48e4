/*
 * Checks how the rebar lines of a stored table are rebuilt for new contents, and what happens to
 * its note, prices and result marks. The first tests pin the separate steps: which quota blocks a
 * rule gives, how a note is read, how the form opens. The others seed a table, run
 * adjustTableRebar and read the rows back. A gjtab row names the quotas, setQuota gives their
 * amounts per tonne, and an expected line is that amount times the content. Where results must
 * equal quota entry's, entry's own routines supply the expected lines.
 */
#include "adjust/rebaradjust.h"

#include "adjustfixture.h"
#include "adjust/bookrows.h"
#include "adjust/concretedialogs.h"
#include "adjust/haultables.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "estimate/entrybuffer.h"
#include "estimate/entrypricing.h"
#include "support/scriptedprompter.h"

#include <gtest/gtest.h>

namespace {

using entry::kKindRebar;
using rebar::OffshoreGroup;
using rebar::RebarBlock;

// One row of the block table. An empty expected list means the call succeeds and gives no block; a
// call that must fail is checked apart, after the loop.
struct BlockCase {
    const char* name;
    int quota;
    rebar::RebarRule rule;
    rebar::RebarInput input;
    // Compared by position, so the prestressed block has to stand before the plain one.
    std::vector<RebarBlock> expected;
};

// Rebar rules and quotas of the test's own, in a copy of the demo book.
class RebarAdjust : public TableFixture {
protected:
    // The numbers below are chosen so that the different rules give different amounts; changing
    // one changes expected values in several tests.
    void SetUp() override
    {
        // Has to run first: the edits below go into the book that the base fixture prepares.
        TableFixture::SetUp();
        // Each row holds the first and last quota of a range, then the four rebar quotas in the
        // order of RebarRule, with '0' for none. Quota 3045 lies both in 3041 to 3048 and in the
        // wide range 3001 to 3130, and the tests expect the narrower row's quotas for it. Quota
        // 3050 has only the wide row, so it has no prestressed quota.
        bookSql(QStringLiteral("delete from gjtab;\n"
                               "insert into gjtab values (3041, 3048, '3539', '3537', '3536', '0');\n"
                               "insert into gjtab values (3001, 3130, '0', '0', '3536', '0');\n"
                               "insert into gjtab values (3365, 3367, '3539', '3537', '3536', '0');\n"
                               "insert into gjtab values (4001, 4180, '0', '0', '3540', '0')"));
        setQuota(3539, {{"50-  1- 1", 12.8}, {" 1-  5- 1", 1.03}, {" 1- 40- 1", 8}, {"24- 53- 1", 60}, {"70-  8-16", 1.2},
                        {"70-  3- 3", 0.15}, {"70- 11-35", 3}});
        setQuota(3537, {{"50-  1- 1", 9.5}, {" 1-  5- 1", 1.02}, {" 1- 40- 1", 5.6}, {"24- 53- 1", 48}, {"70-  8-16", 0.9},
                        {"70-  3- 1", 0.12}, {"70- 11-35", 3}});
        setQuota(3536, {{"50-  1- 1", 8.91}, {" 1-  5- 1", 1.025}, {"24- 53- 1", 45}, {"70- 11- 1", 30}, {"70- 11-35", 3}});
        setQuota(3540, {{"50-  1- 1", 8}, {" 1-  5- 1", 1.02}, {"24- 53- 1", 40}, {"70-  3- 1", 0.1}, {"60-  7- 3", 0.02},
                        {"70-  3- 3", 0.05}, {" 1- 40- 1", 2}, {"24- 41- 1", 0.5}, {"50-  1- 2", 0.3}, {"70-  8-16", 0.4},
                        {"70- 11- 1", 30}, {"70- 11-35", 3}});
        // Exactly four lines, the block that quota 3017 takes whatever its rule says.
        setQuota(3020, {{"50-  1- 1", 8.91}, {" 1-  5- 1", 1.046}, {"27- 46- 1", 5.08}, {"70- 11- 1", 313}});
    }

    // A precast item: seven own lines, then rebar lines of an earlier entry.
    void addConcreteTable(int gjbxh, int quota, int wh = 0, const char* note = "Y120,F85")
    {
        addTable({gjbxh, quota, QStringLiteral("预制构件"), wh, QString::fromUtf8(note)});
        // The steel code stands twice among the old rebar lines, with market prices 4000 and 4350,
        // so a test can see that the later removed line passes on its prices. The old labour line
        // is priced 96 and 89, unlike the quota's own labour line at 95 and 88, so a price taken
        // from the wrong line shows up too.
        addLines(gjbxh, {{"50-  1- 1", 24, {42, 95, 88}, 0, wh}, {"26- 12- 1", 10.15, {183.99, 0, 0}},
                         {"27- 52- 1", 340, {1, 1, 1}}, {"24- 41- 1", 1.5, {2.5, 3.2, 3}},
                         {"70-  5-21", 0.5, {108.01, 150, 145}}, {"70-  3- 1", 0.35, {673.42, 823.34, 800.98}},
                         {"70- 11-35", 2, {0, 0, 0}},
                         {" 1-  5- 1", 0.1, {3600, 4000, 3900}, kKindRebar},
                         {"50-  1- 1", 1.5, {42, 96, 89}, kKindRebar, wh},
                         {" 1-  5- 1", 0.1, {3600, 4350, 4200}, kKindRebar}});
    }

    // Finds a row by its ljsx. The result points into the vector passed in, so with a temporary
    // such as rows(1) it may be read only within the same full expression; keep the vector in a
    // variable to hold on to the pointer.
    const Row* line(const std::vector<Row>& rows, int ljsx)
    {
        for (const Row& r : rows)
            if (r.ljsx == ljsx)
                return &r;
        // Records a failure without ending the test and returns null, so a caller that
        // dereferences the result relies on the line being there.
        ADD_FAILURE() << "no line " << ljsx;
        return nullptr;
    }

    ScriptedPrompter prompter;
};

// Calls rebarBlocks directly with hand-made rules, so neither gjtab nor a stored table has a part
// in the outcome.
TEST_F(RebarAdjust, BlocksByRuleContentsAndOptions)
{
    const rebar::RebarRule prestressed{"3539", "3537", "3536", "0"};
    const rebar::RebarRule byVolume{"0", "0", "3536", "3538"};
    // Builds the input from contents in kilograms as typed text. By default there are no lifting
    // rings and the members are small, so a case spells out only the options it is about.
    const auto in = [](const char* p, const char* n, bool lifting = false, bool small = true) {
        return rebar::RebarInput{QString::fromUtf8(p), QString::fromUtf8(n), lifting, small};
    };
    const std::optional<double> none;
    const BlockCase cases[] = {
        {"A1", 3365, prestressed, in("120", "0"), {{3539, 7, 0.12, none, true, OffshoreGroup::Labour}}},
        {"A1 and A2", 3365, prestressed, in("120", "85"),
         {{3539, 7, 0.12, none, true, OffshoreGroup::Labour}, {3537, 7, 0.085, none, true, OffshoreGroup::Labour}}},
        {"A1 lifting rings, 3041-3048", 3045, prestressed, in("100", "0", true), {{3539, 7, 0.1, 0.104, true, OffshoreGroup::Labour}}},
        {"A1 lifting rings, elsewhere", 3050, prestressed, in("100", "0", true), {{3539, 7, 0.1, 0.106, true, OffshoreGroup::Labour}}},
        // A2's rings as entry's member dialog gives them: on the short members only.
        {"A2 lifting rings, 3041-3048", 3045, prestressed, in("100", "80", true),
         {{3539, 7, 0.1, 0.104, true, OffshoreGroup::Labour}, {3537, 7, 0.08, 0.082, true, OffshoreGroup::Labour}}},
        {"A2 lifting rings, elsewhere: none", 3365, prestressed, in("100", "80", true),
         {{3539, 7, 0.1, 0.106, true, OffshoreGroup::Labour}, {3537, 7, 0.08, none, true, OffshoreGroup::Labour}}},
        {"B1 below 4001: five lines", 3050, prestressed, in("0", "85"),
         {{3536, 5, 0.085, none, false, OffshoreGroup::LabourShipsMachine}}},
        {"B1 from 4001: twelve lines, no lifting rings", 4001, prestressed, in("0", "85", true),
         {{3536, 12, 0.085, none, false, OffshoreGroup::LabourShipsMachine}}},
        {"B2 small members", 3050, byVolume, in("0", "85", true),
         {{3536, 5, 0.085, 0.085 * 1.025, false, OffshoreGroup::LabourShipsMachine}}},
        {"B2 large members", 3050, byVolume, in("0", "85", false, false),
         {{3538, 5, 0.085, none, false, OffshoreGroup::LabourShipsMachine}}},
        {"caisson: the ordinary block, as its entry dialog, whatever the volume", 3336, byVolume,
         in("0", "85", true, false), {{3536, 5, 0.085, 0.085 * 1.025, false, OffshoreGroup::LabourShipsMachine}}},
        {"B2 above 4000 offers no volume choice", 4100, byVolume, in("0", "85", false, false),
         {{3536, 12, 0.085, none, false, OffshoreGroup::LabourShipsMachine}}},
        {"C: slab rebar even at 0", 3017, prestressed, in("5", "0"), {{3020, 4, 0, none, false, OffshoreGroup::LabourNoted}}},
        {"C: no lifting rings", 3017, prestressed, in("0", "120", true),
         {{3020, 4, 0.12, none, false, OffshoreGroup::LabourNoted}}},
        {"negative prestressed content", 3365, prestressed, in("-5", "85"), {}},
        {"no content", 3365, prestressed, in("0", "0"), {}},
    };
    for (const BlockCase& c : cases) {
        Result<std::vector<RebarBlock>> got = rebar::rebarBlocks(c.quota, c.rule, c.input);
        ASSERT_TRUE(got.ok()) << c.name;
        // Fatal on purpose: the loop below indexes the result by the expected size and would read
        // past the end of a shorter one.
        ASSERT_EQ(got->size(), c.expected.size()) << c.name;
        for (size_t k = 0; k < c.expected.size(); ++k) {
            const RebarBlock& g = (*got)[k];
            const RebarBlock& e = c.expected[k];
            EXPECT_EQ(g.quota, e.quota) << c.name;
            EXPECT_EQ(g.lines, e.lines) << c.name;
            EXPECT_NEAR(g.tonnes, e.tonnes, 1e-12) << c.name;
            // Both must agree on having a value before either optional is dereferenced.
            ASSERT_EQ(g.liftingRing.has_value(), e.liftingRing.has_value()) << c.name;
            if (e.liftingRing) {
                EXPECT_NEAR(*g.liftingRing, *e.liftingRing, 1e-12) << c.name;
            }
            EXPECT_EQ(g.bracketSixth, e.bracketSixth) << c.name;
            EXPECT_EQ(g.group, e.group) << c.name;
        }
    }
    // The case needs a quota the rule does not name.
    EXPECT_FALSE(rebar::rebarBlocks(3365, byVolume, in("120", "0")).ok());
}

// The values stay texts, ready for the form's input fields, and the minus sign survives. A null or
// empty note gives "0" for both, and so does "Y7": without its F part the Y value is not taken
// either.
TEST_F(RebarAdjust, ReadAsTexts)
{
    const std::pair<QVariant, std::pair<const char*, const char*>> cases[] = {
        {QStringLiteral("Y120,F85"), {"120", "85"}}, {QStringLiteral("Y0,F0"), {"0", "0"}},
        {QVariant(), {"0", "0"}},                     {QString(), {"0", "0"}},
        {QStringLiteral("Y-5,F3"), {"-5", "3"}},      {QStringLiteral("Y7"), {"0", "0"}},
    };
    for (const auto& [note, values] : cases) {
        const rebar::NoteValues got = rebar::readNote(note);
        EXPECT_EQ(got.first, QString::fromUtf8(values.first)) << note.toString().toStdString();
        EXPECT_EQ(got.second, QString::fromUtf8(values.second)) << note.toString().toStdString();
    }
}

TEST_F(RebarAdjust, OpeningFromTheNoteAndTheRule)
{
    // The first table's rule has a prestressed quota, so its form offers that field and the
    // options. Quota 4001 has none, and its empty note opens with contents of 0.
    addConcreteTable(1, 3365);
    addConcreteTable(2, 4001, 0, "");
    addConcreteTable(3, 3050);
    haul::TableJob j = job();
    Result<rebar::RebarForm> a = rebar::openRebarTable(j.sources.quotaBook, *haul::readTableRow(project, 1));
    ASSERT_TRUE(a.ok());
    EXPECT_EQ(a->prestressed, QStringLiteral("120"));
    EXPECT_EQ(a->plain, QStringLiteral("85"));
    EXPECT_TRUE(a->prestressedEnabled);
    EXPECT_TRUE(a->optionsShown);
    Result<rebar::RebarForm> b = rebar::openRebarTable(j.sources.quotaBook, *haul::readTableRow(project, 2));
    ASSERT_TRUE(b.ok());
    EXPECT_EQ(b->prestressed, QStringLiteral("0"));
    EXPECT_FALSE(b->prestressedEnabled);
    EXPECT_FALSE(b->optionsShown);
    // Quota 3050 is covered by this row alone, so without it the third table has no rule and
    // opening must fail rather than show an empty form.
    bookSql(QStringLiteral("delete from gjtab where debh1=3001"));
    EXPECT_FALSE(rebar::openRebarTable(j.sources.quotaBook, *haul::readTableRow(project, 3)).ok());
}

TEST_F(RebarAdjust, PrestressedAndPlainRebarReplaceTheOldLines)
{
    addConcreteTable(1, 3365);
    // A row whose t1 is 1. Its jj must follow the new unit price of table 1, which is checked at
    // the end.
    run("insert into fbgc (xh, mc, t1) values (1, '清单1', 1)");
    haul::TableJob j = job();
    ASSERT_TRUE(rebar::adjustTableRebar(j, 1, {QStringLiteral("120"), QStringLiteral("85"), false, true}, prompter).ok());

    const std::vector<Row> all = rows(1);
    const std::vector<Row> bars = rowsOfKind(1, kKindRebar);
    // The three old rebar lines are gone, and two blocks of seven follow the seven own lines.
    ASSERT_EQ(all.size(), 7u + 14u);
    ASSERT_EQ(bars.size(), 14u);
    for (int k = 0; k < 14; ++k) {
        EXPECT_EQ(bars[static_cast<size_t>(k)].ljsx, 8 + k);
        EXPECT_EQ(bars[static_cast<size_t>(k)].kh, k == 5 || k == 12 ? 1 : 0) << "line " << k + 1;
    }
    // Prestressed 0.12 t, then plain 0.085 t, at the library's base price.
    const Row* labour = line(all, 8);
    EXPECT_NEAR(labour->de, 1.536, 1e-9);
    EXPECT_EQ(labour->prices, (std::array<double, 3>{42, 96, 89})); // the removed labour line's prices
    const Row* steel = line(all, 9);
    EXPECT_NEAR(steel->de, 0.124, 1e-9);                              // 1.03 x 0.12
    EXPECT_EQ(steel->prices, (std::array<double, 3>{3600, 4350, 4200})); // the later removed steel line
    EXPECT_NEAR(line(all, 15)->de, 0.808, 1e-9);                     // 9.5 x 0.085
    // Codes that were not among the removed lines: the unit-price file, the shift price.
    EXPECT_EQ(line(all, 10)->prices, (std::array<double, 3>{5.2, 6.8, 6.5}));
    EXPECT_EQ(line(all, 12)->prices, (std::array<double, 3>{156.4, 103.98, 97.22}));
    // Each code had a price in the removed lines or in the price sources, so nothing may be asked.
    EXPECT_TRUE(prompter.prompts.isEmpty());

    EXPECT_EQ(tableValue(1, "yl1").toString(), QStringLiteral("Y120,F85"));
    EXPECT_GT(tableValue(1, "dejj").toDouble(), 0);
    // The stored unit price, the one in memory and the fbgc row must agree, or later totals would
    // depend on which of them is read.
    EXPECT_DOUBLE_EQ(tableValue(1, "dejj").toDouble(), pricing.tables[0].dejj);
    EXPECT_DOUBLE_EQ(fileValue("select jj from fbgc where xh=1").toDouble(), pricing.tables[0].dejj);
    // A finished adjustment outdates the results worked out before it; the tests of a cancelled
    // and a failed one check that the results then stay current.
    expectStale();
}

TEST_F(RebarAdjust, LiftingRingsReplaceLineTwo)
{
    // The two quotas lie on either side of the 3041 to 3048 limit, so they take different ring
    // factors.
    addConcreteTable(1, 3045);
    addConcreteTable(2, 3366);
    haul::TableJob j = job();
    ASSERT_TRUE(rebar::adjustTableRebar(j, 1, {QStringLiteral("100"), QStringLiteral("0"), true, true}, prompter).ok());
    ASSERT_TRUE(rebar::adjustTableRebar(j, 2, {QStringLiteral("100"), QStringLiteral("80"), true, true}, prompter).ok());
    // Without rings this line would be 1.03 x 0.1 = 0.103, so 0.104 and 0.106 below can only come
    // from the two ring factors.
    EXPECT_NEAR(line(rows(1), 9)->de, 0.104, 1e-9);
    EXPECT_NEAR(line(rows(2), 9)->de, 0.106, 1e-9);
    EXPECT_NEAR(line(rows(2), 16)->de, 0.082, 1e-9);
}

// The lines are worked out as quota entry works out the quota's rebar: to
// three decimals for the members of the member dialog, the full products for
// the transfer-haul members (3131..3169), so one content gives one table.
TEST_F(RebarAdjust, LinesRoundAsEntryRoundsThem)
{
    // Quota 3131 lies just past the end of the range 3001 to 3130, so it needs a row of its own.
    bookSql(QStringLiteral("insert into gjtab values (3131, 3169, '3539', '3537', '3536', '0')"));
    const struct {
        int quota;
        double labour;
        double steel;
    } cases[] = {
        {3050, 0.757, 0.087},      // 8.91 x 0.085, 1.025 x 0.085 to three decimals
        {3131, 0.75735, 0.087125}, // the products as they are
    };
    int gjbxh = 0;
    for (const auto& c : cases) {
        addConcreteTable(++gjbxh, c.quota);
        haul::TableJob j = job();
        ASSERT_TRUE(
            rebar::adjustTableRebar(j, gjbxh, {QStringLiteral("0"), QStringLiteral("85"), false, true}, prompter).ok());
        const std::vector<Row> bars = rowsOfKind(gjbxh, kKindRebar);
        ASSERT_EQ(bars.size(), 5u) << c.quota;
        EXPECT_NEAR(bars[0].de, c.labour, 1e-12) << c.quota;
        EXPECT_NEAR(bars[1].de, c.steel, 1e-12) << c.quota;
    }
}

// The new block stands where the table's block stood, where entry puts it:
// before a transfer haul, so the rebar's percentage line takes the rebar's
// group and the haul's the haul's, as at entry.
TEST_F(RebarAdjust, TheBlockStandsWhereTheTablesBlockStood)
{
    bookSql(QStringLiteral("insert into gjtab values (3131, 3169, '3539', '3537', '3536', '0')"));
    addTable({1, 3131, QStringLiteral("预制构件"), 0, QStringLiteral("Y0,F85")});
    addLines(1, {{"50-  1- 1", 24, {42, 95, 88}}, {"26- 12- 1", 10.15, {183.99, 0, 0}},
                 {" 1-  5- 1", 0.1, {3600, 4000, 3900}, kKindRebar}, {"50-  1- 1", 1.5, {42, 96, 89}, kKindRebar},
                 {"60-  7- 5", 0.02, {9518.5, 9537.55, 9211.8}}, {"70- 11-36", 1, {0, 0, 0}},
                 {"60-  7- 5", 0.003, {9518.5, 9537.55, 9211.8}, entry::kKindHaul}});
    haul::TableJob j = job();
    // The first pass replaces the two old lines, the second the five lines the first one wrote. A
    // block that moved or was added a second time would show in the second pass.
    for (const char* plain : {"100", "85"}) {
        SCOPED_TRACE(plain);
        ASSERT_TRUE(
            rebar::adjustTableRebar(j, 1, {QStringLiteral("0"), QString::fromUtf8(plain), false, true}, prompter).ok());
        const std::vector<Row> after = rows(1);
        // Two own lines, the block of five, then the three lines that followed the old block.
        ASSERT_EQ(after.size(), 2u + 5u + 3u);
        for (size_t k = 0; k < after.size(); ++k) {
            // The old block had two lines and the new one has five, so the lines after it must be
            // renumbered without a gap or a duplicate.
            EXPECT_EQ(after[k].ljsx, int(k) + 1) << k;
            EXPECT_EQ(after[k].delx == kKindRebar, k >= 2 && k < 7) << k << " " << after[k].code.toStdString();
        }
        EXPECT_EQ(after[7].code, QStringLiteral("60-  7- 5"));
        EXPECT_EQ(after[8].code, QStringLiteral("70- 11-36"));
        EXPECT_EQ(after[9].delx, entry::kKindHaul);
    }
}

// A caisson's rebar adjusted with the contents and options of its entry
// gives entry's lines: the block of the caisson dialog at the full products,
// with the segments' additions and the lifting rings; reopened, the dialog
// shows the options the lines were made with.
TEST_F(RebarAdjust, ACaissonAdjustedAsEnteredGivesEntrysLines)
{
    const struct {
        const char* plain;
        bool liftingRings;
        bool segments;
    } cases[] = {{"120", true, true}, {"120", false, true}, {"85", true, false}, {"100", false, false}};
    bookSql(QStringLiteral("insert into gjtab values (3336, 3342, '0', '0', '3536', '3538')"));
    haul::TableJob j = job();
    Result<rebar::RebarRule> rule = rebar::requireRebarRule(j.sources.quotaBook, 3336);
    ASSERT_TRUE(rule.ok());
    int gjbxh = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        SCOPED_TRACE(c.liftingRings);
        SCOPED_TRACE(c.segments);
        // Entry's routine works on this buffer, and its rebar lines become the expected result.
        // The fourteen lines put in first have no part in the comparison, which picks lines by
        // their kind.
        entry::EntryBuffer entered;
        entered.curQuotaNo = 3336;
        for (int i = 1; i <= 14; ++i)
            ASSERT_TRUE(entered.appendLine(QStringLiteral("C%1").arg(i), 1).ok());
        ASSERT_TRUE(adjust::applyXsxz304(entered, j.sources.quotaBook, *rule,
                                         {{QStringLiteral("26- 12- 2"), QStringLiteral("C35")},
                                          QString::fromLatin1(c.plain), c.liftingRings, c.segments})
                        .ok());

        // The note says 0 for both contents, so the amounts can only come from the input passed to
        // the adjustment.
        addConcreteTable(++gjbxh, 3336, 0, "Y0,F0");
        ASSERT_TRUE(rebar::adjustTableRebar(j, gjbxh,
                                            {QStringLiteral("0"), QString::fromLatin1(c.plain), c.liftingRings, true,
                                             c.segments},
                                            prompter)
                        .ok());
        std::vector<std::pair<QString, double>> expected;
        // The buffer counts its lines from 1, unlike the vectors here.
        for (int i = 1; i <= entered.count(); ++i)
            if (entered.record(i).delx == kKindRebar)
                expected.push_back({entered.code(i), entered.coef(i)});
        std::vector<std::pair<QString, double>> got;
        for (const Row& r : rowsOfKind(gjbxh, kKindRebar))
            got.push_back({r.code, r.de});
        ASSERT_EQ(got.size(), expected.size());
        for (size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].first, expected[k].first) << k;
            EXPECT_NEAR(got[k].second, expected[k].second, 1e-12) << k;
        }

        // The stored lines are passed along with the table row, because the note holds only the
        // two contents; the options have to be worked out from the lines.
        Result<std::vector<haul::StoredLine>> lines = haul::readLines(project, gjbxh);
        ASSERT_TRUE(lines.ok());
        Result<rebar::RebarForm> form =
            rebar::openRebarTable(j.sources.quotaBook, *haul::readTableRow(project, gjbxh), *lines);
        ASSERT_TRUE(form.ok());
        EXPECT_TRUE(form->caisson);
        // Where the quota's own line 2 is the rings' amount the rings change
        // no line: the dialog then shows them as entry opens, unticked.
        Result<std::vector<entry::QuotaLine>> ordinary = adjust::quotaLines(j.sources.quotaBook, 3536, 5);
        ASSERT_TRUE(ordinary.ok());
        const bool alike = std::abs((*ordinary)[1].consumption - 1.025) < 1e-9;
        EXPECT_EQ(form->liftingRings, c.liftingRings && !alike);
        EXPECT_TRUE(form->unreadOptions.isEmpty()) << form->unreadOptions.join(u',').toStdString();
        EXPECT_EQ(form->segments, c.segments);
    }
}

// A member entered through the member dialogs (xsxz301, xsxz302 for
// 3131-3169) opens with the options its rebar lines show, and adjusted to
// other contents with them gives entry's lines for those contents; an option
// the lines cannot show is named.
TEST_F(RebarAdjust, AMemberOpensOnTheOptionsItWasEnteredWithAndGivesEntrysLines)
{
    // The wide row from 3001 is removed and inserted again so that it comes after the new row for
    // 3049 to 3060, which lies inside its range. Quota 3050 thereby gets a separate quota for
    // large members, 3538.
    bookSql(QStringLiteral("delete from gjtab where debh1=3001;\n"
                           "insert into gjtab values (3049, 3060, '0', '0', '3536', '3538');\n"
                           "insert into gjtab values (3001, 3130, '0', '0', '3536', '0');\n"
                           "insert into gjtab values (3131, 3169, '3539', '3537', '3536', '0')"));
    // The steel amount equals that of quota 3536, so the other lines have to tell large members
    // from small ones: 85 kg takes 9.8 x 0.085 = 0.833 of labour here, against 0.757 there.
    setQuota(3538, {{"50-  1- 1", 9.8}, {" 1-  5- 1", 1.025}, {"24- 53- 1", 48}, {"70- 11- 1", 34}, {"70- 11-35", 3}});
    const struct {
        int quota;
        // Prestressed content first, then plain, in kilograms.
        const char* entered[2];
        bool liftingRings;
        bool overHalfCubic;
        const char* adjusted[2];
        const char* unread; // the options the lines cannot show
    } cases[] = {
        {3045, {"120", "85"}, true, false, {"100", "80"}, ""},
        {3045, {"120", "0"}, false, false, {"100", "0"}, ""},
        {3365, {"100", "80"}, true, false, {"120", "100"}, ""},
        {3050, {"0", "85"}, false, true, {"0", "100"}, ""},
        {3050, {"0", "85"}, true, false, {"0", "100"}, ""},
        {3131, {"120", "85"}, true, false, {"100", "80"}, ""},
        // 1.04 and the quota's 1.03 per tonne both give 0.005 t at 5 kg.
        {3045, {"5", "0"}, true, false, {"100", "0"}, "吊环"},
    };
    haul::TableJob j = job();
    // Gives the rebar lines quota entry writes for these contents and options, as code and amount
    // in order. It serves twice: to fill the table as entered, and to give the lines expected
    // after the adjustment. Its checks are EXPECT ones because a fatal ASSERT can stand only in a
    // function returning void.
    const auto entryLines = [&](int quota, const char* const contents[2], bool rings, bool large) {
        entry::EntryBuffer entered;
        entered.curQuotaNo = quota;
        EXPECT_TRUE(entered.appendLine(QStringLiteral("50-  1- 1"), 24).ok());
        EXPECT_TRUE(entered.appendLine(QStringLiteral("26- 12- 1"), 10.15).ok());
        Result<rebar::RebarRule> rule = rebar::requireRebarRule(j.sources.quotaBook, quota);
        EXPECT_TRUE(rule.ok());
        // The last field says that the members are large, the opposite sense of smallMembers in
        // the adjustment's input.
        const adjust::MemberRebarInput input{{QStringLiteral("26- 12- 2"), QStringLiteral("C35")},
                                             QString::fromUtf8(contents[0]), QString::fromUtf8(contents[1]), rings,
                                             large};
        EXPECT_TRUE((haul::isTransferHaulQuota(quota) ? adjust::applyXsxz302 : adjust::applyXsxz301)(
                        entered, j.sources.quotaBook, *rule, input)
                        .ok());
        std::vector<std::pair<QString, double>> lines;
        for (int i = 1; i <= entered.count(); ++i)
            if (entered.record(i).delx == kKindRebar)
                lines.push_back({entered.code(i), entered.coef(i)});
        return lines;
    };
    int gjbxh = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.quota << " " << c.entered[0] << "," << c.entered[1] << " rings "
                                        << c.liftingRings << " large " << c.overHalfCubic);
        // The note carries the contents as entered, because the form reads them from there.
        addTable({++gjbxh, c.quota, QStringLiteral("预制构件"), 0,
                  QStringLiteral("Y%1,F%2").arg(QString::fromUtf8(c.entered[0]), QString::fromUtf8(c.entered[1]))});
        int ljsx = 0;
        run("insert into data (gjbxh, ljbh, ljsx, de, jj, scj, bxj) values (?, '50-  1- 1', ?, 24, 42, 95, 88)",
            {gjbxh, ++ljsx});
        // The kind is written out as 60 in the SQL and must match kKindRebar, by which the
        // adjusted lines are read back.
        for (const auto& [code, de] : entryLines(c.quota, c.entered, c.liftingRings, c.overHalfCubic))
            run("insert into data (gjbxh, ljbh, ljsx, de, delx, jj, scj, bxj) values (?, ?, ?, ?, 60, 1, 1, 1)",
                {gjbxh, code, ++ljsx, de});

        Result<std::vector<haul::StoredLine>> stored = haul::readLines(project, gjbxh);
        ASSERT_TRUE(stored.ok());
        Result<rebar::RebarForm> form =
            rebar::openRebarTable(j.sources.quotaBook, *haul::readTableRow(project, gjbxh), *stored);
        ASSERT_TRUE(form.ok());
        EXPECT_EQ(form->unreadOptions.join(u','), QString::fromUtf8(c.unread));
        // With an option that cannot be read there is no complete set of options to adjust with,
        // so the case ends once the name of the option is checked.
        if (*c.unread)
            continue;
        // These quotas have a prestressed block in their cases, where the ring factor differs from
        // the quota's own: 1.04 against 1.03 for 3045. Quota 3050 has plain rebar only, where both
        // are 1.025, so its ticked rings open unticked.
        const bool ringsChangeALine = c.quota == 3045 || c.quota == 3365 || c.quota == 3131;
        EXPECT_EQ(form->liftingRings, c.liftingRings && ringsChangeALine);
        EXPECT_EQ(form->smallMembers, !c.overHalfCubic);

        // The options go in as the form read them, not as the case lists them, so an option
        // misread on opening shows up as a wrong line.
        ASSERT_TRUE(rebar::adjustTableRebar(j, gjbxh,
                                            {QString::fromUtf8(c.adjusted[0]), QString::fromUtf8(c.adjusted[1]),
                                             form->liftingRings, form->smallMembers, form->segments},
                                            prompter)
                        .ok());
        // Uses the options of the original entry. For quota 3050 with rings they differ from the
        // form's, yet the lines must be the same, because the rings change no amount there.
        const auto expected = entryLines(c.quota, c.adjusted, c.liftingRings, c.overHalfCubic);
        const std::vector<Row> got = rowsOfKind(gjbxh, kKindRebar);
        ASSERT_EQ(got.size(), expected.size());
        for (size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].code, expected[k].first) << k;
            EXPECT_NEAR(got[k].de, expected[k].second, 1e-12) << k;
        }
    }
}

TEST_F(RebarAdjust, OffshorePlainRebarCarriesTheFactors)
{
    addConcreteTable(1, 4001, 1);
    haul::TableJob j = job();
    // Rings are ticked and the members are large, but the blocks from quota 4001 on know neither
    // option: the twelve lines of quota 3540 are still expected.
    ASSERT_TRUE(rebar::adjustTableRebar(j, 1, {QStringLiteral("0"), QStringLiteral("100"), true, false}, prompter).ok());
    const std::vector<Row> bars = rowsOfKind(1, kKindRebar);
    ASSERT_EQ(bars.size(), 12u);
    // Here jj is the base price with the offshore factor already in it, and wh marks the lines
    // that carry one. A line without a factor has wh 0 even in an offshore table.
    const auto expectLine = [&](size_t k, const char* code, double jj, int wh) {
        EXPECT_EQ(bars[k].code, QString::fromUtf8(code)) << k;
        EXPECT_NEAR(bars[k].prices[0], jj, 1e-9) << code;
        EXPECT_EQ(bars[k].wh, wh) << code;
    };
    // The factor for labour is 1.1: 42 x 1.1 = 46.2.
    expectLine(0, "50-  1- 1", 46.2, 1);
    expectLine(3, "70-  3- 1", 673.42, 0);
    // The fifth line of quota 3540 is 60-  7- 3, but the offshore table must hold 60-  7- 5 in its
    // place.
    expectLine(4, "60-  7- 5", 9518.5, 1);
    expectLine(5, "70-  3- 3", 841.775, 1); // 1.25 x 673.42, the 15 t crane
    expectLine(6, " 1- 40- 1", 5.2, 0);
    EXPECT_NEAR(bars[0].de, 0.8, 1e-9);
    // The labour line has its factor but no note; only the slab block of quota 3017 writes "1.1"
    // into ljmc.
    EXPECT_TRUE(bars[0].ljmc.isNull());
    // The removed labour line's prices carry the factor already; the tug was
    // not removed: its shift price with the factor.
    EXPECT_EQ(bars[0].prices[1], 96);
    EXPECT_EQ(bars[0].prices[2], 89);
    EXPECT_NEAR(bars[4].prices[1], 11921.94, 1e-9);
    EXPECT_NEAR(bars[4].prices[2], 11514.75, 1e-9);
    EXPECT_EQ(tableValue(1, "yl1").toString(), QStringLiteral("Y0,F100"));
}

TEST_F(RebarAdjust, SlabNoContentAndTheNote)
{
    // 3017 offshore: quota 3020 even at 0 kg, the labour line noted "1.1".
    addConcreteTable(1, 3017, 1);
    // Both contents 0: the rebar lines go, none come back.
    addConcreteTable(2, 3050);
    // The third table gets a content with a decimal, to see how the note records it.
    addConcreteTable(3, 3050);
    haul::TableJob j = job();
    ASSERT_TRUE(rebar::adjustTableRebar(j, 1, {QStringLiteral("5"), QStringLiteral("0"), false, true}, prompter).ok());
    const std::vector<Row> slab = rowsOfKind(1, kKindRebar);
    // Four lines at 0 are still written: quota 3017 keeps its block without plain rebar, whereas
    // table 2 below loses its lines altogether.
    ASSERT_EQ(slab.size(), 4u);
    for (const Row& r : slab)
        EXPECT_EQ(r.de, 0);
    EXPECT_EQ(slab[0].ljmc.toString(), QStringLiteral("1.1"));
    EXPECT_NEAR(slab[0].prices[0], 46.2, 1e-9);
    // The prestressed 5 gives no lines for this quota, but the note still records it as typed.
    EXPECT_EQ(tableValue(1, "yl1").toString(), QStringLiteral("Y5,F0"));

    ASSERT_TRUE(rebar::adjustTableRebar(j, 2, {QStringLiteral("0"), QStringLiteral("0"), false, true}, prompter).ok());
    EXPECT_TRUE(rowsOfKind(2, kKindRebar).empty());
    EXPECT_EQ(tableValue(2, "yl1").toString(), QStringLiteral("Y0,F0"));

    ASSERT_TRUE(rebar::adjustTableRebar(j, 3, {QStringLiteral("0"), QStringLiteral("85.6"), false, true}, prompter).ok());
    EXPECT_EQ(rowsOfKind(3, kKindRebar).size(), 5u);
    // The note holds whole kilograms, so 85.6 is recorded as 86.
    EXPECT_EQ(tableValue(3, "yl1").toString(), QStringLiteral("Y0,F86"));
}

// Quota 3017's entry writes its rebar as four lines of the quota's own kind
// (quota 3020's, for the content typed): the adjustment takes them for the
// table's rebar and replaces them, where it once added a second block; the
// dialog offers no option, as entry offers none.
TEST_F(RebarAdjust, TheSlabsRebarAsEnteredIsReplacedNotDoubled)
{
    addTable({1, 3017, QStringLiteral("钢筋混凝土板预制"), 0, QStringLiteral("Y0,F120")});
    // The last four lines have no kind of their own, so they can be recognised as rebar only by
    // what they are and where they stand, not by kKindRebar.
    addLines(1, {{"50-  1- 1", 20, {42, 95, 88}}, {"26-  1- 2", 10.15, {183.99, 0, 0}}, {"27- 46- 1", 1.5, {1, 1, 1}},
                 // 120 kg as entry gives it: 8.91, 1.046, 5.08 and 313 per tonne, to three decimals.
                 {"50-  1- 1", 1.069, {42, 95, 88}}, {" 1-  5- 1", 0.126, {3600, 4000, 3900}},
                 {"27- 46- 1", 0.61, {1, 1, 1}}, {"70- 11- 1", 37.56, {1, 1, 1}}});
    haul::TableJob j = job();
    Result<rebar::RebarForm> form = rebar::openRebarTable(j.sources.quotaBook, *haul::readTableRow(project, 1));
    ASSERT_TRUE(form.ok());
    EXPECT_FALSE(form->optionsShown);
    EXPECT_EQ(form->plain, QStringLiteral("120"));
    // The first pass has to find the lines as entry wrote them, the second the lines marked
    // kKindRebar by the first. The second also returns to the content of the entry.
    for (const char* plain : {"100", "120"}) {
        SCOPED_TRACE(plain);
        ASSERT_TRUE(
            rebar::adjustTableRebar(j, 1, {QStringLiteral("0"), QString::fromUtf8(plain), false, true}, prompter).ok());
        const std::vector<Row> after = rows(1);
        ASSERT_EQ(after.size(), 3u + 4u);
        const double t = num::val(QString::fromUtf8(plain)) / 1000;
        const std::pair<const char*, double> block[] = {
            {"50-  1- 1", 8.91}, {" 1-  5- 1", 1.046}, {"27- 46- 1", 5.08}, {"70- 11- 1", 313}};
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(after[3 + k].code, QString::fromLatin1(block[k].first)) << k;
            // To three decimals, as entry rounds for this quota: 1.046 x 0.12 = 0.12552 is stored
            // as 0.126.
            EXPECT_NEAR(after[3 + k].de, rounding::mills(block[k].second * t), 1e-12) << k;
            EXPECT_EQ(after[3 + k].delx, kKindRebar) << k;
        }
    }
    // The kept prices are those of the lines entry wrote.
    EXPECT_EQ(rows(1)[4].prices[1], 4000);
}

TEST_F(RebarAdjust, MissingUnitPriceIsAskedAndKept)
{
    // The code is not among the table's old rebar lines either, so once its row is gone from the
    // unit-price file no market price can be found for it.
    fileSql(QStringLiteral("dj0.djk"), QStringLiteral("delete from cljg where clbh=' 1- 40- 1'"));
    addConcreteTable(1, 3365);
    // The market price is asked first, then the comparison price.
    prompter.inputText(QStringLiteral("7"));
    prompter.inputText(QStringLiteral("6"));
    haul::TableJob j = job();
    ASSERT_TRUE(rebar::adjustTableRebar(j, 1, {QStringLiteral("120"), QStringLiteral("0"), false, true}, prompter).ok());
    ASSERT_EQ(prompter.prompts.size(), 2);
    EXPECT_TRUE(prompter.prompts[0].startsWith(QStringLiteral("请输入市场价？\n铁件")));
    // Only the market and comparison prices are asked; the base price 5.2 still comes from the
    // library.
    EXPECT_EQ(line(rows(1), 10)->prices, (std::array<double, 3>{5.2, 7, 6}));
    // The typed price is written back to the unit-price file, so the same code need not be asked
    // for again.
    EXPECT_EQ(fixtures::value(dir.file(QStringLiteral("dj0.djk")), "select clscj from cljg where clbh=' 1- 40- 1'").toDouble(), 7);
}

// Cancel on any price question abandons the adjustment: no price is taken
// as 0, nothing is written to the table or to the unit-price file (not even
// the prices typed before the Cancel), and the results stay current.
TEST_F(RebarAdjust, CancelledPriceAbandonsTheAdjustment)
{
    fileSql(QStringLiteral("dj0.djk"), QStringLiteral("delete from cljg where clbh=' 1- 40- 1';\n"
                                                      "update cljg set clscj=0 where clbh='24- 53- 1'"));
    addConcreteTable(1, 3365);
    // A figure no calculation here would give, so a recalculated table would be noticed.
    pricing.tables[0].dejj = 55;
    const std::vector<Row> before = rows(1);
    const struct {
        const char* what;
        // A null QString is the Cancel answer; it ends each list.
        QStringList answers;
    } cases[] = {
        {"at the first market price", {QString()}},
        {"at the comparison price after a market price", {QStringLiteral("7"), QString()}},
        {"at a later line after a line's two prices", {QStringLiteral("7"), QStringLiteral("6"), QString()}},
    };
    haul::TableJob j = job();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new prompter for each case, so that the question count starts at 0 and no answer is
        // left over from the case before.
        ScriptedPrompter asked;
        for (const QString& answer : c.answers)
            asked.inputText(answer);
        Status cancelled =
            rebar::adjustTableRebar(j, 1, {QStringLiteral("120"), QStringLiteral("0"), false, true}, asked);
        EXPECT_TRUE(entry::IsPriceInputCancelled(cancelled)) << cancelled.text().toStdString();
        EXPECT_EQ(cancelled.userText(), QStringLiteral("没有输入单价，钢筋含量没有调整，估价表和单价文件都未作改动。"));
        // No question may follow the Cancel.
        EXPECT_EQ(asked.prompts.size(), c.answers.size());
        const std::vector<Row> after = rows(1);
        ASSERT_EQ(after.size(), before.size());
        for (size_t k = 0; k < after.size(); ++k) {
            EXPECT_EQ(after[k].code, before[k].code) << k;
            EXPECT_EQ(after[k].prices, before[k].prices) << k;
        }
        EXPECT_EQ(tableValue(1, "yl1").toString(), QStringLiteral("Y120,F85"));
        EXPECT_EQ(pricing.tables[0].dejj, 55);
        const QString prices = dir.file(QStringLiteral("dj0.djk"));
        // The 7 and 6 typed before the Cancel must not have created the row. Prices may therefore
        // be written only once all questions are answered.
        EXPECT_EQ(fixtures::value(prices, "select count(*) from cljg where clbh=' 1- 40- 1'").toInt(), 0);
        EXPECT_EQ(fixtures::value(prices, "select clscj from cljg where clbh='24- 53- 1'").toDouble(), 0);
        expectCurrentInFile();
        EXPECT_TRUE(state.project.feesCalculated);
        EXPECT_TRUE(state.project.labourAnalysisDone);
    }
}

TEST_F(RebarAdjust, FailureLeavesTheTableAsItWas)
{
    // Quota 3536 now has two lines, where the block for quota 3050 needs five, so the adjustment
    // fails while its lines are being worked out.
    setQuota(3536, {{"50-  1- 1", 8.91}, {" 1-  5- 1", 1.025}});
    addConcreteTable(1, 3050);
    pricing.tables[0].dejj = 55;
    haul::TableJob j = job();
    Status failed = rebar::adjustTableRebar(j, 1, {QStringLiteral("0"), QStringLiteral("85"), false, true}, prompter);
    ASSERT_FALSE(failed.ok());
    // The message names the quota that could not be used, so the user can find it in the book.
    EXPECT_TRUE(failed.userText().contains(QStringLiteral("3536")));
    // The three old lines are still there: removing them and writing the new block must take
    // effect together or not at all.
    EXPECT_EQ(rowsOfKind(1, kKindRebar).size(), 3u);
    EXPECT_EQ(tableValue(1, "yl1").toString(), QStringLiteral("Y120,F85"));
    EXPECT_EQ(pricing.tables[0].dejj, 55);
    expectCurrentInFile();
}

} // namespace
