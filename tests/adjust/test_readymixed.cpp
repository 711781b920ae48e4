#include "adjust/readymixed.h"

#include "adjustfixture.h"
#include "estimate/entrybuffer.h"
#include "support/scriptedprompter.h"

#include <gtest/gtest.h>

namespace {

using readymix::ReadyMixedEditor;

// A project whose working folder also holds the supplementary and mix libraries.
class ReadyMixed : public TableFixture {
protected:
    void SetUp() override
    {
        TableFixture::SetUp();
        dir.stock(QStringLiteral("bccl.mdb"));
        dir.stock(QStringLiteral("hntsj.mdb"));
    }

    // A site-mixed concrete table as quota 3049 writes it: the concrete with
    // its components, the mixing money, the mixer and both percentage lines.
    void addConcreteTable(int gjbxh, int wh, const char* name = "现浇混凝土,C25")
    {
        addTable({gjbxh, 3049, QString::fromUtf8(name), wh});
        addLines(gjbxh, {{"50-  1- 1", 2.5, {42, 48, 45}},
                         {"26-  1- 3", 1.02, {169.08, 180, 175}},
                         {" 4-  1- 5", 0.35, {480, 520, 505}, 10},
                         {" 5-  9- 1", 0.46, {95, 99, 97}, 10},
                         {"27- 52- 1", 12.5},
                         {"24- 41- 1", 0.9, {2.5, 2.6, 2.55}},
                         {"27- 46- 1", 2},
                         {"70-  5-21", 0.16, {108.01, 120, 115}},
                         {"70-  3- 1", 0.05, {673.42, 700, 690}},
                         {"70- 11-35", 3}});
    }

    ReadyMixedEditor& open(int gjbxh)
    {
        editor_ = std::make_unique<ReadyMixedEditor>(state, state.project, pricing, prompter);
        Status loaded = editor_->load(project, gjbxh);
        EXPECT_TRUE(loaded.ok()) << loaded.text().toStdString();
        return *editor_;
    }

    // The chooser as the user answers it: `code`, after the proposal was checked.
    ReadyMixedEditor::Chooser choosing(const char* code, readymix::Proposal expected = {})
    {
        return [this, code, expected](const QString& current) -> std::optional<QString> {
            const readymix::Proposal proposal = readymix::proposalFor(current);
            EXPECT_EQ(proposal.family, expected.family);
            EXPECT_EQ(proposal.mix, expected.mix);
            ++choices;
            return QString::fromLatin1(code);
        };
    }

    ScriptedPrompter prompter;
    std::unique_ptr<ReadyMixedEditor> editor_;
    int choices = 0;
};

// The concrete of a sheltered and of an offshore table replaced by
// ready-mixed C30: the mixing money counts 340 or 349.52 in the increment,
// the mixer and the money line leave the table on saving, the components go.
TEST_F(ReadyMixed, ConcreteReplacedAndSavedWithTheSplitLinePriceOfItsTable)
{
    struct Case {
        int wh;
        double splitLine;
        double basePrice; // 315.50 (26-116- 3) + the increment
        double total;     // base unit price of the table
    };
    // M = round2(0.16 x 108.01) = 17.28, Pc 3, Pm 2, Q 1.02:
    //   sheltered I = round2((17.28 + 340 + 0.5184) / 1.02 - 357.28 / 1.02 x 0.02) = 343.78
    //   offshore  I = round2((17.28 + 349.52 + 0.5184) / 1.02 - 366.8 / 1.02 x 0.02) = 352.92
    // Base total: labour 105 + material (round2(1.02 x price) + 2.25, then 2 %)
    // + machines 33.67 + 1.01.
    const Case cases[] = {{0, 340, 659.28, 105 + 672.47 + 2.25 + 13.49 + 33.67 + 1.01},
                          {1, 349.52, 668.42, 105 + 681.79 + 2.25 + 13.68 + 33.67 + 1.01}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wh);
        const int t = c.wh + 1;
        addConcreteTable(t, c.wh);
        ReadyMixedEditor& e = open(t);
        EXPECT_NEAR(e.mixerAmount(), 17.28, 1e-9);
        EXPECT_NEAR(e.splitLineAmount(), c.splitLine, 1e-9);

        prompter.inputText(QStringLiteral("420.5"));
        prompter.inputText(QStringLiteral("410"));
        ASSERT_TRUE(e.replace(2, choosing("26-116- 3", {1, 3})));
        EXPECT_EQ(prompter.messages.takeLast(), QStringLiteral("是否在当前位置上替换商品混凝土？"));
        EXPECT_EQ(prompter.defaults.takeLast(), Prompter::Answer::No);
        EXPECT_EQ(prompter.prompts,
                  (QStringList{QStringLiteral("请输入商品混凝土市场价："), QStringLiteral("请输入商品混凝土比选价：")}));
        prompter.prompts.clear();
        EXPECT_EQ(e.lineCount(), 8) << "the two components are gone";
        EXPECT_EQ(e.line(2).code, QStringLiteral("26-116- 3"));
        EXPECT_NEAR(e.line(2).prices[0], c.basePrice, 1e-9);
        EXPECT_EQ(e.line(2).prices[1], 420.5);
        EXPECT_EQ(e.line(2).prices[2], 410);
        EXPECT_EQ(e.cellText(2, 1), QStringLiteral("普通半干硬性碎石砼（商品）"));
        EXPECT_EQ(e.nameText(), QStringLiteral("(商砼)现浇混凝土,C30"));
        EXPECT_EQ(e.cellText(3, 4), QStringLiteral("0.000")) << "the money line carries nothing";
        EXPECT_EQ(e.cellText(6, 5), QStringLiteral("0.00")) << "the mixer carries nothing";
        EXPECT_NEAR(e.amounts()[0], c.total, 1e-9);

        NullProgress none;
        ASSERT_TRUE(e.save(none));
        const std::vector<StoredDataRow> saved = rows(t);
        QStringList codes;
        for (const StoredDataRow& r : saved)
            codes << r.code;
        EXPECT_EQ(codes, (QStringList{QStringLiteral("50-  1- 1"), QStringLiteral("26-116- 3"), QStringLiteral("24- 41- 1"),
                                      QStringLiteral("27- 46- 1"), QStringLiteral("70-  3- 1"), QStringLiteral("70- 11-35")}));
        for (size_t k = 0; k < saved.size(); ++k)
            EXPECT_EQ(saved[k].ljsx, int(k) + 1);
        EXPECT_NEAR(saved[1].prices[0], c.basePrice, 1e-9);
        EXPECT_EQ(saved[1].prices[1], 420.5);
        EXPECT_NEAR(tableValue(t, "dejj").toDouble(), c.total, 1e-9);
        EXPECT_EQ(tableValue(t, "demc").toString(), QStringLiteral("(商砼)现浇混凝土,C30"));
        EXPECT_EQ(tableValue(t, "delx").toString(), QString());
        EXPECT_NEAR(pricing.tables[size_t(t - 1)].dejj, c.total, 1e-9);
        EXPECT_EQ(fileValue("select qfid from qfhzb1").toInt(), 0);
        EXPECT_EQ(fileValue("select gljfx_id from info").toInt(), 1) << "the analysis is rebuilt";
        EXPECT_TRUE(state.project.labourAnalysisDone);
    }
}

// The lines the replacement does not change are saved as they stand: a
// rebar block's full products keep their fourth decimal, and the table is
// priced with them, as entry priced it.
TEST_F(ReadyMixed, LinesTheReplacementDoesNotChangeStayAsTheyAre)
{
    addTable({1, 3049, QStringLiteral("现浇混凝土,C25"), 0});
    addLines(1, {{"50-  1- 1", 2.5, {42, 48, 45}},
                 {"26-  1- 3", 1.02, {169.08, 180, 175}},
                 {" 4-  1- 5", 0.35, {480, 520, 505}, 10},
                 {" 5-  9- 1", 0.46, {95, 99, 97}, 10},
                 {"24- 41- 1", 0.9, {2.5, 2.6, 2.55}},
                 {"50-  1- 1", 0.7128, {42, 48, 45}, entry::kKindRebar},
                 {" 1-  5- 1", 0.087125, {3600, 4000, 3900}, entry::kKindRebar}});
    ReadyMixedEditor& e = open(1);
    prompter.inputText(QStringLiteral("420.5"));
    prompter.inputText(QStringLiteral("410"));
    ASSERT_TRUE(e.replace(2, choosing("26-116- 3", {1, 3})));
    NullProgress none;
    ASSERT_TRUE(e.save(none));
    const std::vector<StoredDataRow> saved = rowsOfKind(1, entry::kKindRebar);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_DOUBLE_EQ(saved[0].de, 0.7128);
    EXPECT_DOUBLE_EQ(saved[1].de, 0.087125);
    // Labour: 2.5 x 42 + 0.7128 x 42 = 134.9376, not 134.946 of 0.713.
    EXPECT_NEAR(tableValue(1, "jjrgf").toDouble(), 134.94, 1e-9);
}

// The surcharge takes the percentages of the quota's own lines: a rebar or
// haul block appended to the table brings percentage lines of its own, which
// stand last but say nothing about the concrete.
TEST_F(ReadyMixed, TheQuotasOwnPercentagesPriceTheSurcharge)
{
    for (const int kind : {entry::kKindRebar, entry::kKindHaul}) {
        SCOPED_TRACE(kind);
        run("delete from data");
        run("delete from dejg");
        addConcreteTable(1, 0);
        run("insert into data (gjbxh, ljbh, ljsx, de, delx, jj, scj, bxj) values "
            "(1, ' 1-  5- 1', 11, 0.1, ?, 3200, 3300, 3250), (1, '27- 46- 1', 12, 0.24, ?, 0, 0, 0), "
            "(1, '70-  3- 1', 13, 0.01, ?, 673.42, 700, 690), (1, '70- 11-35', 14, 0.36, ?, 0, 0, 0)",
            {kind, kind, kind, kind});
        ReadyMixedEditor& e = open(1);
        prompter.inputText(QStringLiteral("420.5"));
        prompter.inputText(QStringLiteral("410"));
        ASSERT_TRUE(e.replace(2, choosing("26-116- 3", {1, 3})));
        // 315.50 + I with Pm 2 and Pc 3, as in the table without the block.
        EXPECT_NEAR(e.line(2).prices[0], 659.28, 1e-9);
    }
}

// The asked market and comparison prices are read as typed: a negative one
// or letters are refused naming the price and asked again, so the table's
// market price never falls below what was typed.
TEST_F(ReadyMixed, AnAskedPriceThatIsNoPriceIsAskedAgain)
{
    addConcreteTable(1, 0);
    ReadyMixedEditor& e = open(1);
    for (const char* typed : {"-5", "420.5", "abc", "４10"})
        prompter.inputText(QString::fromUtf8(typed));
    ASSERT_TRUE(e.replace(2, choosing("26-116- 3", {1, 3})));
    EXPECT_EQ(prompter.prompts.size(), 4);
    EXPECT_TRUE(prompter.messages.contains(QStringLiteral("市场价不能小于零，请重新输入！")));
    EXPECT_TRUE(prompter.messages.contains(QStringLiteral("比选价不是数字，请重新输入！")));
    EXPECT_EQ(e.line(2).prices[1], 420.5);
    EXPECT_EQ(e.line(2).prices[2], 410);
}

// Cancel on either price abandons the replacement, said plainly: the line
// keeps its concrete, its components and its prices, the name its text, and
// no price of 0 nobody typed stands in the table.
TEST_F(ReadyMixed, ACancelledPriceLeavesTheConcreteAsItWas)
{
    addConcreteTable(1, 0);
    const struct {
        const char* what;
        QStringList answers;
    } cases[] = {
        {"at the market price", {QString()}},
        {"at the comparison price", {QStringLiteral("420.5"), QString()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prompter.prompts.clear();
        prompter.messages.clear();
        ReadyMixedEditor& e = open(1);
        const std::array<double, 12> loaded = pricing.tables[0].amounts();
        for (const QString& answer : c.answers)
            prompter.inputText(answer);
        EXPECT_FALSE(e.replace(2, choosing("26-116- 3", {1, 3})));
        EXPECT_EQ(prompter.prompts.size(), c.answers.size());
        EXPECT_EQ(prompter.messages.last(), QStringLiteral("没有输入单价，商品混凝土没有替换，估价表未作改动。"));
        EXPECT_EQ(e.lineCount(), 10);
        EXPECT_EQ(e.line(2).code, QStringLiteral("26-  1- 3"));
        EXPECT_EQ(e.line(2).prices, (Prices{169.08, 180, 175}));
        EXPECT_EQ(e.line(3).code, QStringLiteral(" 4-  1- 5"));
        EXPECT_EQ(e.nameText(), QStringLiteral("现浇混凝土,C25"));
        EXPECT_EQ(pricing.tables[0].amounts(), loaded);
        e.cancel();
    }
    EXPECT_EQ(rows(1).size(), 10u);
    expectCurrentInFile();
}

// A ready-mixed line replaced again keeps its surcharge and its one mark; it
// has no components, so a mix that follows it keeps its own.
TEST_F(ReadyMixed, ReplacingAgainCarriesTheSurcharge)
{
    addTable({1, 3049, QStringLiteral("(商砼)墩台,C30,C25F200"), 0});
    addLines(1, {{"26-116- 3", 1.02, {659.28, 420.5, 410}},
                 {"26-  3- 1", 0.5, {179.55, 190, 185}},
                 {" 4-  1- 5", 0.4, {480, 520, 505}, 10}});
    ReadyMixedEditor& e = open(1);
    prompter.inputText(QStringLiteral("455"));
    prompter.inputText(QStringLiteral("446.5"));
    ASSERT_TRUE(e.replace(1, choosing("26-118-10", {1, 3})));
    EXPECT_EQ(e.lineCount(), 3);
    // 659.28 - 315.50 carried onto 394.50; the typed prices as typed.
    EXPECT_NEAR(e.line(1).prices[0], 738.28, 1e-9);
    EXPECT_EQ(e.line(1).prices[1], 455);
    EXPECT_EQ(e.line(1).prices[2], 446.5);
    EXPECT_EQ(e.nameText(), QStringLiteral("(商砼)墩台,C40F300,C25F200"));
}

TEST_F(ReadyMixed, NothingChangesWithoutAConfirmedChoice)
{
    addConcreteTable(1, 0);
    pricing.tables[0].dejj = 123.45;
    ReadyMixedEditor& e = open(1);
    const double loaded = pricing.tables[0].dejj;

    EXPECT_FALSE(e.replace(1, choosing("26-116- 3")));
    EXPECT_EQ(prompter.messages.takeLast(), QStringLiteral("请选择混凝土！"));

    prompter.answer(Prompter::Answer::No);
    EXPECT_FALSE(e.replace(2, choosing("26-116- 3")));
    EXPECT_EQ(choices, 0) << "No asks no chooser";

    // The chooser closed without a choice: the components stay.
    EXPECT_FALSE(e.replace(2, [](const QString&) { return std::optional<QString>(); }));
    // A mix the library does not hold.
    EXPECT_FALSE(e.replace(2, choosing("26-117-99", {1, 3})));
    EXPECT_EQ(prompter.messages.takeLast(), QStringLiteral("基价库中没有商品混凝土“26-117-99”，没有替换。"));
    EXPECT_EQ(e.lineCount(), 10);
    EXPECT_EQ(e.line(2).code, QStringLiteral("26-  1- 3"));
    EXPECT_EQ(e.nameText(), QStringLiteral("现浇混凝土,C25"));

    e.recompute();
    EXPECT_NE(pricing.tables[0].dejj, loaded);
    e.cancel();
    EXPECT_EQ(pricing.tables[0].dejj, loaded);
    EXPECT_EQ(rows(1).size(), 10u);
    expectCurrentInFile();
}

// The editor's own pricing: mixing lines and the money line set to nothing
// (unless bracketed), the money line at the base price only, every
// percentage line given its amount, "27- 23- 2" among them.
TEST_F(ReadyMixed, RecalculationZeroesTheMixingLinesAndPricesEveryPercentageLine)
{
    addTable({1, 3049, QStringLiteral("墩"), 0});
    run("update dejg set degclsl=10, tzxs=1.5 where gjbxh=1");
    addLines(1, {{" 3- 22- 1", 1, {50, 60, 70}},
                 {"27- 23- 2", 2},
                 {" 3- 22- 1", 1, {50, 50, 50}},
                 {"27- 47- 1", 10},
                 {"70-  5-22", 1, {100, 100, 100}},
                 {"70-  5-20", 1, {10, 10, 10}},
                 {"70-  5-25", 1, {20, 20, 20}},
                 {"27- 52- 1", 340, {}, 0, 0, 1},
                 {"27- 52- 1", 100},
                 {"27- 32- 2", 1, {3, 3, 3}}});
    ReadyMixedEditor& e = open(1);
    e.recompute();
    EXPECT_EQ(e.line(5).consumption, 0);
    EXPECT_EQ(e.line(5).prices, (Prices{0, 0, 0}));
    EXPECT_EQ(e.line(9).consumption, 0);
    EXPECT_EQ(e.line(8).consumption, 340) << "a bracketed money line is kept";
    EXPECT_EQ(e.line(2).prices, (Prices{1, 1.2, 1.4}));
    EXPECT_EQ(e.line(4).prices, (Prices{5, 5, 5})) << "the second one's amount";
    EXPECT_EQ(e.line(10).prices, (Prices{3, 3, 3})) << "an ordinary material keeps its prices";
    // Base: 50 + 1 + 50 + 5 + 10 + 20 + 3 = 139; per 10 units, times 1.5.
    EXPECT_NEAR(e.amounts()[0], 139, 1e-9);
    EXPECT_EQ(e.unitPriceText(), QStringLiteral("20.85"));
    e.cyclePriceBasis();
    EXPECT_EQ(e.priceButtonCaption(), QStringLiteral("&J.市场价"));
    EXPECT_EQ(e.cellText(1, 5), QStringLiteral("60.00"));
    EXPECT_EQ(e.unitPriceText(), QStringLiteral("22.38")) << "(60 + 1.2 + 50 + 5 + 30 + 3) / 10 x 1.5";
}

TEST_F(ReadyMixed, SaveMarksAdjustedTablesAndRefusesATableWithoutLines)
{
    struct Case {
        const char* letter;
        int kind;
        double coefficient;
        const char* saved;
    };
    const Case cases[] = {{" ", 0, 1, ""}, {" ", 22, 1, "*"}, {"C", 2, 1, "C"}, {"Z", 0, 1.2, "*"}};
    int t = 0;
    for (const Case& c : cases) {
        addTable({++t, 3049, QStringLiteral("表%1").arg(t), 0});
        run("update dejg set delx=?, tzxs=? where gjbxh=?", {QString::fromLatin1(c.letter), c.coefficient, t});
        addLines(t, {{"50-  1- 1", 1, {10, 10, 10}, c.kind}});
        NullProgress none;
        ASSERT_TRUE(open(t).save(none));
        EXPECT_EQ(tableValue(t, "delx").toString(), QString::fromLatin1(c.saved)) << t;
    }
    addTable({++t, 3049, QStringLiteral("空"), 0});
    run("update dejg set tzxs=0 where gjbxh=?", {t});
    ReadyMixedEditor& empty = open(t);
    EXPECT_EQ(empty.coefficientText(), QStringLiteral("1.000"));
    EXPECT_EQ(tableValue(t, "tzxs").toDouble(), 1);
    NullProgress none;
    EXPECT_FALSE(empty.save(none));
    EXPECT_EQ(prompter.messages.takeLast(), QStringLiteral("工料机项目为0！"));
}

TEST_F(ReadyMixed, ProposalCodesGradesAndIncrement)
{
    struct Case {
        const char* code;
        int family;
        int mix;
    };
    const Case cases[] = {{"26-117- 3", 2, 3}, {"26-  1- 5", 1, 5},   {"26- 13- 2", 2, 2},
                          {"26- 11- 4", 11, 4}, {"26-126-12", 11, 12}, {"26- 38- 3", 0, 0}};
    for (const Case& c : cases) {
        const readymix::Proposal p = readymix::proposalFor(QString::fromLatin1(c.code));
        EXPECT_EQ(p.family, c.family) << c.code;
        EXPECT_EQ(p.mix, c.mix) << c.code;
    }
    EXPECT_EQ(readymix::mixCode(QStringLiteral("26-118"), 10), QStringLiteral("26-118-10"));
    EXPECT_EQ(readymix::mixCode(QStringLiteral("26-118"), 9), QStringLiteral("26-118- 9"));
    EXPECT_EQ(readymix::gradeOf(QStringLiteral("C30,F250")), QStringLiteral("C30F250"));
    EXPECT_EQ(readymix::gradeOf(QStringLiteral("泵送C35")), QStringLiteral("C35"));
    EXPECT_EQ(readymix::gradeOf(QStringLiteral("1:2")), QString());
    EXPECT_NEAR(readymix::increment(30, 340, 5, 2, 10.2), 35.70, 1e-9);
    EXPECT_EQ(readymix::increment(30, 340, 5, 2, 0), 0);
}

TEST_F(ReadyMixed, FamilyMixesInCodeOrder)
{
    haul::TableJob j = job();
    Result<QStringList> mixes = readymix::familyMixes(j.sources.basePrices, QStringLiteral("26-118"));
    ASSERT_TRUE(mixes.ok());
    ASSERT_EQ(mixes->size(), 10);
    EXPECT_EQ(mixes->first(), QStringLiteral("C25,F150"));
    EXPECT_EQ(mixes->last(), QStringLiteral("C40,F300"));
}

} // namespace
