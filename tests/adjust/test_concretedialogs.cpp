/*
 * Checks the concrete dialogs without opening one, by calling the functions behind their OK. A
 * code goes through ConcreteChoice::preselect(), which yields the chosen code and its grade text;
 * that selection and the typed contents go to an adjust::applyXsxz function, which changes the
 * shared buffer. Rebar rules are written out as quota numbers, and the expected rebar lines follow
 * from the numbers of those quotas and the content. The buffer keeps what an earlier apply added,
 * so load() or lines() refills it before lines are counted again.
 */
#include "adjustfixture.h"

#include "adjust/concrete.h"
#include "adjust/concretedialogs.h"

using adjust::ConcreteChoice;
using adjust::ConcreteSelection;
using rebar::RebarRule;

namespace {

// Adds the steps these tests share: opening a choice, making a selection from a code, and checking
// a block of rebar lines.
class ConcreteDialogs : public ChapterFixture {
protected:
    ConcreteChoice choice(const std::vector<adjust::ConcreteFamily>& families = adjust::concreteFamilies())
    {
        // Opened at the first call only, so later choices in a test share one open entry.
        if (!entry.isOpen())
            openEntry();
        return ConcreteChoice(basePrice(), families);
    }

    // The concrete and grade as the dialog hands them to its OK.
    ConcreteSelection chosen(const QString& code)
    {
        ConcreteChoice c = choice();
        // EXPECT and not ASSERT, because the function returns a value; after a failure the caller
        // goes on with whatever the choice holds.
        EXPECT_TRUE(c.preselect(code).ok()) << code.toStdString();
        // For 26-  3- 2 the grade text is "C30,F250", from which the dialogs make the note in the
        // name.
        return {c.chosenCode(), c.gradeText()};
    }

    // Rebar lines appended after line `from`, their kinds and forced brackets.
    void expectRebar(int from, const std::vector<double>& expected, const std::vector<int>& bracketed = {})
    {
        // from is the number of lines before the block, so expected[0] belongs to line from + 1. A
        // wrong count leaves only this helper, not the test that called it.
        ASSERT_EQ(buffer.count(), from + static_cast<int>(expected.size()));
        expectCoefs(coefs(from + 1, buffer.count()), expected, "rebar lines");
        for (int i = from + 1; i <= buffer.count(); ++i) {
            EXPECT_EQ(buffer.record(i).delx, entry::kKindRebar) << "line " << i;
            const bool forced = std::find(bracketed.begin(), bracketed.end(), i - from) != bracketed.end();
            EXPECT_EQ(buffer.adjusted(i), forced) << "line " << i;
        }
    }

    // The rebar quotas of the demo book: 3536 (5 lines), 3537 and 3539 (7),
    // 3540 (12; line 1 10.53, line 2 1.02).
    static RebarRule rule(const char* yyl, const char* fyyl, const char* fyyl2, const char* fyyl3)
    {
        // The tests write "0" where a case has no quota to name. In the member cases yyl gives the
        // prestressed block, fyyl the plain block that goes with it, fyyl2 the plain block on its
        // own and fyyl3 the one over 0.5 m3.
        return {QString::fromLatin1(yyl), QString::fromLatin1(fyyl), QString::fromLatin1(fyyl2), QString::fromLatin1(fyyl3)};
    }
};

} // namespace

// Family and grade are positions counted from 0 in their lists, so 26-  9- 7 opens at family 8,
// grade 6.
TEST_F(ConcreteDialogs, TheChoiceOpensOnAMixAndTakesTheCodeOfTheChosenRow)
{
    ConcreteChoice c = choice();
    ASSERT_TRUE(c.preselect(QStringLiteral("26-  9- 7")).ok());
    EXPECT_EQ(c.family(), 8);
    EXPECT_EQ(c.grade(), 6);
    EXPECT_EQ(c.chosenCode(), QStringLiteral("26-  9- 7"));
    ASSERT_TRUE(c.preselect(QStringLiteral("26-  1-13")).ok());
    EXPECT_EQ(c.family(), 0);
    EXPECT_EQ(c.grade(), 12);
    EXPECT_EQ(c.gradeText(), QStringLiteral("C40"));

    // A family click lists its grades and chooses none of them.
    ASSERT_TRUE(c.selectFamily(11).ok());
    // The C40 chosen before must not carry over to the new family. Until a grade is picked the
    // code is empty, which applyXsxz301 refuses.
    EXPECT_TRUE(c.chosenCode().isEmpty());
    EXPECT_EQ(c.grades().size(), 5u) << "four library grades and the demo's self-compiled 26- 12-20";
    c.selectGrade(1);
    EXPECT_EQ(c.chosenCode(), QStringLiteral("26- 12- 2"));
    // A family without rows lists nothing.
    ASSERT_TRUE(c.selectFamily(3).ok());
    EXPECT_TRUE(c.grades().empty());
    EXPECT_TRUE(c.chosenCode().isEmpty());

    // Line 2 that is no listed concrete cannot be preselected.
    EXPECT_FALSE(c.preselect(QStringLiteral("26- 38- 3")).ok());
    // The first family exists, but it lists no row 30.
    EXPECT_FALSE(c.preselect(QStringLiteral("26-  1-30")).ok());
    ConcreteChoice underwater = choice(adjust::underwaterFamilies());
    EXPECT_FALSE(underwater.preselect(QStringLiteral("26-  1- 2")).ok());
    ASSERT_TRUE(underwater.preselect(QStringLiteral("26-  9- 7")).ok());
    // The same code is family 8 in the full list and 0 here, as the position counts within the
    // list handed to the choice.
    EXPECT_EQ(underwater.family(), 0);
}

// The new row lands at position 4. Working the code out from the position, as 4 + 1, would give
// 26- 12- 5 instead of 26- 12- 9.
TEST_F(ConcreteDialogs, AGradeBeyondAGapKeepsItsOwnCode)
{
    // Added before choice() opens the entry, so the row is there when the grades are listed.
    addRows("zqjjk.mdb", "insert into nhcl (clbh, clmc, clsm, cldw, cljj) values ('26- 12- 9', '普通半干硬性碎石砼（预制）', 'C60', 'm3', 1)");
    ConcreteChoice c = choice();
    ASSERT_TRUE(c.selectFamily(11).ok());
    ASSERT_EQ(c.grades().size(), 6u) << "26- 12-20 lists after 26- 12- 9";
    c.selectGrade(4);
    EXPECT_EQ(c.chosenCode(), QStringLiteral("26- 12- 9"));
}

// The short note drops the comma before the frost grade. A small f does not count as one, and it
// is left out like the 二级配 after a grade.
TEST_F(ConcreteDialogs, ShortGradeNoteKeepsTheFrostGrade)
{
    EXPECT_EQ(adjust::shortGradeNote(QStringLiteral("C30,F250")), QStringLiteral(",C30F250"));
    EXPECT_EQ(adjust::shortGradeNote(QStringLiteral("C30")), QStringLiteral(",C30"));
    EXPECT_EQ(adjust::shortGradeNote(QStringLiteral("C30,f250")), QStringLiteral(",C30"));
    EXPECT_EQ(adjust::shortGradeNote(QStringLiteral("C30二级配")), QStringLiteral(",C30"));
}

TEST_F(ConcreteDialogs, MemberRebarBlocks)
{
    const ConcreteSelection c30f = chosen(QStringLiteral("26-  3- 2"));
    struct Case {
        const char* name;
        int quota;
        RebarRule rule;
        adjust::MemberRebarInput input;
        std::vector<double> rebar;
        std::vector<int> bracketed;
        // Expected in waterHaulDistance and landHaulDistance, which here take the prestressed and
        // the plain content, in kg as typed.
        double water, land;
    } cases[] = {
        // Ordinary member, lifting rings: line 1 10.53 x 0.12 = 1.264, line 2 1.025 x 0.12.
        {"ordinary with rings", 3050, rule("0", "0", "3540", "0"), {c30f, "0", "120", true}, {1.264, 0.123, 5.4, 0.48, 3.6},
         {}, 0, 120},
        {"ordinary over 0.5 m3", 3050, rule("0", "0", "3540", "3536"), {c30f, "0", "100", false, true},
         {0.891, 0.103, 4.5, 3, 0.3}, {}, 0, 100},
        {"ordinary small member", 3050, rule("0", "0", "3540", "3536"), {c30f, "0", "100", false, false},
         {1.053, 0.102, 4.5, 0.4, 3}, {}, 0, 100},
        // Prestressed only: seven lines, the sixth in brackets; rings 1.06 x p.
        {"prestressed", 3050, rule("3539", "3537", "3536", "0"), {c30f, "50", "0", true},
         {0.73, 0.053, 2.6, 0.325, 2, 0.075, 0.15}, {6}, 50, 0},
        // 3041-3048 take 1.04 x p, and with yyl 3539 also 1.025 x n in the second block.
        {"prestressed and plain, short quota", 3045, rule("3539", "3537", "3536", "0"), {c30f, "50", "200", true},
         {0.73, 0.052, 2.6, 0.325, 2, 0.075, 0.15, 1.84, 0.205, 8.8, 0.9, 6, 0.24, 0.6}, {6, 13}, 50, 200},
        {"prestressed and plain, no rings", 3045, rule("3539", "3537", "3536", "0"), {c30f, "50", "200", false},
         {0.73, 0.053, 2.6, 0.325, 2, 0.075, 0.15, 1.84, 0.205, 8.8, 0.9, 6, 0.24, 0.6}, {6, 13}, 50, 200},
        {"no rebar", 3050, rule("0", "0", "3536", "0"), {c30f, "0", "0"}, {}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        lines(c.quota, {10, 10.15, 1});
        buffer.setCode(2, QStringLiteral("26-  1- 2"));
        Status status = adjust::applyXsxz301(buffer, book(), c.rule, c.input);
        ASSERT_TRUE(status.ok()) << c.name << ": " << status.text().toStdString();
        expectRebar(3, c.rebar, c.bracketed);
        EXPECT_EQ(buffer.code(2), QStringLiteral("26-  3- 2")) << c.name;
        EXPECT_DOUBLE_EQ(buffer.coef(2), 10.15) << c.name;
        EXPECT_EQ(buffer.curItemName, QStringLiteral("名称,C30F250")) << c.name;
        EXPECT_DOUBLE_EQ(buffer.waterHaulDistance, c.water) << c.name;
        EXPECT_DOUBLE_EQ(buffer.landHaulDistance, c.land) << c.name;
    }
}

TEST_F(ConcreteDialogs, RebarDialogsRefuseWhatCannotBeWritten)
{
    lines(3050, {10, 10.15, 1});
    const RebarRule r = rule("3539", "3537", "3536", "0");
    // A negative content would drop every rebar line without a word.
    Status status = adjust::applyXsxz301(buffer, book(), r, {chosen(QStringLiteral("26-  1- 2")), "-50", "120"});
    // The second content, 120, is valid, so the refusal can only come from the -50.
    EXPECT_EQ(status.userText(), QStringLiteral("钢筋含量不能为负数，请重新输入！"));
    // A family clicked and no grade chosen: line 2 would get no concrete.
    status = adjust::applyXsxz301(buffer, book(), r, {ConcreteSelection{}, "0", "120"});
    EXPECT_EQ(status.userText(), QStringLiteral("请选择混凝土标号！"));
    // A rule that names no quota of the book.
    status = adjust::applyXsxz301(buffer, book(), rule("0", "0", "3599", "0"), {chosen(QStringLiteral("26-  1- 2")), "0", "120"});
    EXPECT_FALSE(status.ok());
    // A rebar quota shorter than its block.
    status = adjust::applyXsxz301(buffer, book(), rule("3536", "0", "0", "0"), {chosen(QStringLiteral("26-  1- 2")), "10", "0"});
    // 3536 has five lines, and the prestressed block takes seven.
    EXPECT_EQ(status.userText(), QStringLiteral("定额 3536 少于 7 行，不能按它调整。"));
}

// Unlike xsxz301 this one leaves its products unrounded: 120 kg give 10.53 x 0.12 = 1.2636 and
// 1.02 x 0.12 = 0.1224.
TEST_F(ConcreteDialogs, ConcreteMembersWithTransferHaul)
{
    load(3150);
    const int n = buffer.count();
    adjust::MemberRebarInput input{chosen(QStringLiteral("26- 12- 2")), "0", "120"};
    input.transferHaul = true;
    input.transferDistance = QStringLiteral("3.6");
    const RebarRule r = rule("3539", "3537", "3540", "0");
    ASSERT_TRUE(adjust::applyXsxz302(buffer, book(), r, input).ok());
    // Five rebar lines, not rounded; then the four base lines and the haul line.
    ASSERT_EQ(buffer.count(), n + 10);
    EXPECT_NEAR(buffer.coef(n + 1), 1.2636, 1e-12);
    EXPECT_NEAR(buffer.coef(n + 2), 0.1224, 1e-12);
    EXPECT_EQ(codes(n + 6, n + 10),
              (QStringList{"50-  1- 1", "70-  3- 1", "70-  2- 3", "70-  2- 3", "70-  2- 3"}));
    expectCoefs(coefs(n + 6, n + 10), {0.8, 0.06, 0.1, 0.05, 0.6}, "transfer haul");
    EXPECT_EQ(buffer.record(n + 9).delx, entry::kKindQuota);
    // The last three codes are the same; only the kind marks the final line as haul.
    EXPECT_EQ(buffer.record(n + 10).delx, entry::kKindHaul);
    EXPECT_EQ(buffer.code(2), QStringLiteral("26- 12- 2"));
    EXPECT_EQ(buffer.curItemName, QStringLiteral("名称,C35,运距:3.6km"));

    // Prestressed: 1.06 x t1 on line 2 with rings; below 1 km no haul at all.
    load(3150);
    // In order after the concrete: prestressed, plain, rings, over 0.5 m3, transfer haul,
    // distance.
    input = {chosen(QStringLiteral("26- 12- 2")), "100", "0", true, false, true, "0.5"};
    ASSERT_TRUE(adjust::applyXsxz302(buffer, book(), r, input).ok());
    // Seven prestressed lines and nothing else: 0.5 km adds neither base nor haul lines, and no
    // note, though the transfer haul is chosen.
    ASSERT_EQ(buffer.count(), n + 7);
    EXPECT_NEAR(buffer.coef(n + 2), 0.106, 1e-12);
    EXPECT_TRUE(buffer.adjusted(n + 6));
    EXPECT_EQ(buffer.curItemName, QStringLiteral("名称,C35"));
}

TEST_F(ConcreteDialogs, CaissonRebarAndSpecialShape)
{
    const ConcreteSelection c35 = chosen(QStringLiteral("26- 12- 2"));
    const RebarRule r = rule("0", "0", "3540", "0");
    // Unrounded rebar; rings 1.025 x n on line 2; segments add 1, 3 and 4 per tonne.
    lines(3336, std::vector<double>(14, 1));
    ASSERT_TRUE(adjust::applyXsxz304(buffer, book(), r, {c35, "120"}).ok());
    EXPECT_NEAR(buffer.coef(16), 0.1224, 1e-12);
    // Filled again, or the five rebar lines of the first call would still stand at 15 to 19.
    lines(3336, std::vector<double>(14, 1));
    ASSERT_TRUE(adjust::applyXsxz304(buffer, book(), r, {c35, "120", true, true}).ok());
    expectCoefs(coefs(15, 19), {1.3836, 0.123, 5.4, 0.84, 4.08}, "rings and segments");
    EXPECT_DOUBLE_EQ(buffer.landHaulDistance, 120);

    // Special shape raises the caisson's own lines, by its range.
    struct Case {
        int quota;
        std::vector<double> expected; // lines 1..14 of 0.5
    } cases[] = {
        {3340, {0.505, 0.5, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.5, 0.545, 0.545, 0.545, 0.545, 0.5}},
        {3341, {0.505, 0.5, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.5, 0.545, 0.545, 0.545, 0.545}},
    };
    for (const Case& c : cases) {
        lines(c.quota, std::vector<double>(14, 0.5));
        ASSERT_TRUE(adjust::applyXsxz304(buffer, book(), r, {c35, "0", false, false, true}).ok());
        expectCoefs(coefs(1, 14), c.expected, "special shape");
        EXPECT_EQ(buffer.curItemName, QStringLiteral("名称,C35"));
    }
    // 1.01 on line 1: halves to even for 3336-3340, away from zero for 3341-3342.
    lines(3340, {0.25});
    // The quota has a single line here, so the factors for the later positions must find no line
    // and still succeed.
    ASSERT_TRUE(adjust::applyXsxz304(buffer, book(), r, {c35, "0", false, false, true}).ok());
    EXPECT_DOUBLE_EQ(buffer.coef(1), 0.252); // 0.2525
    lines(3341, {0.25});
    ASSERT_TRUE(adjust::applyXsxz304(buffer, book(), r, {c35, "0", false, false, true}).ok());
    EXPECT_DOUBLE_EQ(buffer.coef(1), 0.253);

    // A short caisson: the rebar lines in the positions of the factors stay as appended.
    lines(3340, std::vector<double>(9, 1));
    ASSERT_TRUE(adjust::applyXsxz304(buffer, book(), r, {c35, "1000", false, false, true}).ok());
    expectCoefs(coefs(10, 14), {10.53, 1.02, 45, 4, 30}, "rebar left alone");
}

TEST_F(ConcreteDialogs, RebarQuotaOptions)
{
    struct Case {
        int quota;
        // Rings first, then segments.
        adjust::Xsxz307Input input;
        std::vector<double> lines1to5;
        const char* note;
    } cases[] = {
        {3539, {true, false}, {1, 1.04, 1, 1, 1}, ",吊环"},
        {3541, {true, false}, {1, 1.06, 1, 1, 1}, ",吊环"},
        {3542, {true, false}, {1, 1.025, 1, 1, 1}, ",吊环"},
        {3536, {true, true}, {2, 1.025, 1, 4, 5}, ",吊环,沉箱分段预制"},
        {3537, {false, true}, {1, 1, 1, 1, 1}, ""},
        {3536, {false, false}, {1, 1, 1, 1, 1}, ""},
    };
    for (const Case& c : cases) {
        lines(c.quota, {1, 1, 1, 1, 1});
        ASSERT_TRUE(adjust::applyXsxz307(buffer, c.input).ok());
        expectCoefs(coefs(1, 5), c.lines1to5, "xsxz307");
        EXPECT_EQ(buffer.curItemName, QStringLiteral("名称") + QString::fromUtf8(c.note)) << c.quota;
    }
}

TEST_F(ConcreteDialogs, ChapterTwoConcrete)
{
    // xsxz203: the grade and its full description.
    lines(2495, {1, 1});
    ASSERT_TRUE(adjust::applyXsxz203(buffer, chosen(QStringLiteral("26-  3- 2"))).ok());
    EXPECT_EQ(buffer.code(2), QStringLiteral("26-  3- 2"));
    // The description goes into the name with its comma, where xsxz301 writes C30F250.
    EXPECT_EQ(buffer.curItemName, QStringLiteral("名称,C30,F250"));

    // xsxz204: 2 t of rebar.
    load(2589);
    const int n = buffer.count();
    ASSERT_TRUE(adjust::applyXsxz204(buffer, {chosen(QStringLiteral("26-  9- 7")), "2"}).ok());
    // The content is in tonnes here, so 10.53 becomes 21.06. The fifth and the last value, 0.18
    // and 4.62, are the same as 2588 gets for a single tonne.
    expectRebar(n, {21.06, 2.06, 16, 8, 0.18, 5.26, 0.84, 4.62});
    EXPECT_EQ(codes(n + 1, n + 8), (QStringList{buffer.code(1), buffer.code(4), buffer.code(5), buffer.code(6),
                                                buffer.code(7), buffer.code(9), buffer.code(10), buffer.code(15)}));
    EXPECT_EQ(buffer.code(2), QStringLiteral("26-  9- 7"));
    EXPECT_EQ(buffer.curItemName, QStringLiteral("名称,C30"));
    load(2589);
    ASSERT_TRUE(adjust::applyXsxz204(buffer, {chosen(QStringLiteral("26-  9- 7")), "-1"}).ok());
    // A negative content succeeds and adds no line, while xsxz301 refuses it.
    EXPECT_EQ(buffer.count(), n);

    // xsxz205 on 2600: line 2 stays, line 7 takes the crane.
    load(2600);
    const QString line2 = buffer.code(2);
    ASSERT_TRUE(adjust::applyXsxz205(buffer, book(), {chosen(QStringLiteral("26-  1-13")), "0"}).ok());
    EXPECT_EQ(buffer.code(2), line2);
    EXPECT_EQ(buffer.code(7), QStringLiteral("70-  3- 3"));
    EXPECT_EQ(buffer.curItemName, QStringLiteral("名称,C40,吊机"));

    // On 2599 with rebar and the guide wall: the cage lines of 2600 first, then
    // lines 10 and 13 of the quota lowered.
    load(2599);
    const int m = buffer.count();
    const double line10 = buffer.coef(10);
    const double line13 = buffer.coef(13);
    adjust::Xsxz205Input input{chosen(QStringLiteral("26-  1-13")), "2", true, 5};
    ASSERT_TRUE(adjust::applyXsxz205(buffer, book(), input).ok());
    expectRebar(m, {19, 2.04, 7, 190, 4, 0.42, 0.4, 1.8, 0.6, 1.96});
    EXPECT_EQ(buffer.code(m + 7), QStringLiteral("70-  3- 6"));
    EXPECT_NEAR(buffer.coef(10), line10 - 0.08, 1e-12);
    EXPECT_NEAR(buffer.coef(13), line13 - 1.04, 1e-12);
    EXPECT_EQ(buffer.code(2), QStringLiteral("26-  1-13"));
    EXPECT_EQ(buffer.curItemName, QStringLiteral("名称,C40,素混凝土导墙"));
}

TEST_F(ConcreteDialogs, ChapterFourRebarAndHaul)
{
    load(4080);
    const int n = buffer.count();
    adjust::Chapter4Input input{chosen(QStringLiteral("26-  1- 5")), "150", "3.5"};
    ASSERT_TRUE(adjust::applyXsxz402(buffer, book(), false, input).ok());
    // 3540 brings twelve rebar lines and the distance brings one haul line.
    ASSERT_EQ(buffer.count(), n + 13);
    EXPECT_DOUBLE_EQ(buffer.coef(n + 1), 1.58); // 10.53 x 0.15 = 1.5795
    EXPECT_DOUBLE_EQ(buffer.coef(n + 2), 0.153);
    EXPECT_EQ(buffer.code(n + 9), QStringLiteral("60-  7- 3"));
    EXPECT_EQ(buffer.record(n + 12).delx, entry::kKindRebar);
    // One haul line after the rebar: 2.5 km beyond the first, three whole steps.
    EXPECT_EQ(buffer.code(n + 13), buffer.code(7));
    // 3.5 - 1 = 2.5 counts as three steps of 0.012 each.
    EXPECT_DOUBLE_EQ(buffer.coef(n + 13), 0.036);
    EXPECT_EQ(buffer.record(n + 13).delx, entry::kKindHaul);
    EXPECT_EQ(buffer.curItemName, QStringLiteral("名称,C35,运距:3.5km"));
    EXPECT_DOUBLE_EQ(buffer.waterHaulDistance, 0);
    EXPECT_DOUBLE_EQ(buffer.landHaulDistance, 150);

    // Offshore works tow with the 441 kW tug; the box left at 1 km hauls nothing.
    load(4080);
    input.distance = QStringLiteral("1");
    // The true is the offshore switch: it turns the ninth rebar line from 60-  7- 3 into 60-  7-
    // 5.
    ASSERT_TRUE(adjust::applyXsxz402(buffer, book(), true, input).ok());
    ASSERT_EQ(buffer.count(), n + 12);
    EXPECT_EQ(buffer.code(n + 9), QStringLiteral("60-  7- 5"));
    EXPECT_EQ(buffer.curItemName, QStringLiteral("名称,C35"));

    // xsxz401: no content, only the concrete.
    load(4001);
    ASSERT_TRUE(adjust::applyXsxz401(buffer, book(), false, {chosen(QStringLiteral("26-  1- 5")), "0"}).ok());
    // The quota's own eight lines; a content of 0 appends nothing.
    EXPECT_EQ(buffer.count(), 8);
    EXPECT_EQ(buffer.code(2), QStringLiteral("26-  1- 5"));
    EXPECT_DOUBLE_EQ(buffer.landHaulDistance, 0);
}

TEST_F(ConcreteDialogs, UnderwaterConcreteWithOneContent)
{
    lines(3150, {1, 1});
    ConcreteChoice c = choice(adjust::underwaterFamilies());
    ASSERT_TRUE(c.preselect(QStringLiteral("26-  9- 7")).ok());
    ASSERT_TRUE(adjust::applyXsxz403(buffer, book(), rule("0", "0", "3540", "0"),
                                     {{c.chosenCode(), c.gradeText()}, "100"}).ok());
    ASSERT_EQ(buffer.count(), 14);
    EXPECT_DOUBLE_EQ(buffer.coef(3), 1.053);
    EXPECT_EQ(buffer.code(2), QStringLiteral("26-  9- 7"));
    EXPECT_EQ(buffer.curItemName, QStringLiteral("名称,C30"));
}
