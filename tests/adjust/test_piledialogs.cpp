/*
 * Checks the two piling dialogs that adjust a quota's coefficients in an entry buffer. The form
 * functions say which options a quota allows; the apply functions change the buffer in place,
 * taking replacement amounts from the book, appending lines for a haul or long follower and
 * extending the item name with a note. Because apply edits whatever the buffer holds, the tests
 * put a fresh quota in it before each call.
 */
#include "adjustfixture.h"

#include "adjust/piling.h"

using adjust::PileType;
using adjust::SoilOption;

namespace {

class PileDialogs : public ChapterFixture {
protected:
    Status apply201(const adjust::Xsxz201Input& input) { return adjust::applyXsxz201(buffer, book(), input); }
    Status apply202(const adjust::Xsxz202Input& input) { return adjust::applyXsxz202(buffer, book(), input); }

    std::vector<double> bookRow(int q)
    {
        std::vector<double> row;
        fixtures::withFile(dir.file("wobrinde1.mdb"), [&](const QSqlDatabase& db) {
            QSqlQuery query(db);
            EXPECT_TRUE(query.exec(QStringLiteral("select * from de where de=%1").arg(q)) && query.next());
            for (int i = 0; i < query.record().count(); ++i)
                row.push_back(query.value(i).toDouble());
        });
        return row;
    }
};

adjust::Xsxz201Input pile201(PileType pile, bool approach = false)
{
    adjust::Xsxz201Input input;
    input.pile = pile;
    input.longApproach = approach;
    return input;
}

} // namespace

TEST_F(PileDialogs, OfferWhatEachQuotaAllows)
{
    struct Case {
        int quota;
        bool pileType, soil, baseOptions, option5;
        int end1, end2;
    } cases[] = {
        {2001, true, false, false, false, 0, 0},  // first of a triple
        {2002, true, true, true, false, 8, 21},   // middle
        {2003, true, true, false, true, 8, 21},   // last: its own table x 0.864
        {2150, false, true, false, true, 10, 22}, // straight piles only; last of 2148-2150
        {2236, false, true, true, false, 15, 26},
        {2238, true, false, false, false, 0, 0},  // no soil table outside the triples
        {2303, false, false, false, false, 0, 0},
        {2310, true, false, false, false, 0, 0},
        {2312, true, true, true, false, 10, 25},
    };
    for (const Case& c : cases) {
        const adjust::Xsxz201Form form = adjust::xsxz201Form(c.quota);
        EXPECT_EQ(form.pileTypeEnabled, c.pileType) << c.quota;
        EXPECT_EQ(form.soilChoiceEnabled, c.soil) << c.quota;
        EXPECT_EQ(form.baseOptionsEnabled, c.baseOptions) << c.quota;
        EXPECT_EQ(form.option5Enabled, c.option5) << c.quota;
        EXPECT_EQ(form.soilRanges.end1, c.end1) << c.quota;
        EXPECT_EQ(form.soilRanges.end2, c.end2) << c.quota;
    }

    // 2320 and 2321 form a pair in which just the odd quota has a soil choice. 2460 and 2461 test
    // a boundary: the soil choice starts at the latter.
    struct Case202 {
        int quota;
        bool pileType, soil;
        int end1, end2;
    } cases202[] = {
        {2318, true, false, 0, 0}, {2320, true, false, 0, 0}, {2321, true, true, 6, 13}, {2391, false, true, 8, 17},
        {2458, false, false, 0, 0}, {2459, false, false, 0, 0}, {2460, false, false, 0, 0}, {2461, false, true, 13, 18},
        {2467, false, true, 13, 18},
    };
    for (const Case202& c : cases202) {
        const adjust::Xsxz202Form form = adjust::xsxz202Form(c.quota);
        EXPECT_EQ(form.pileTypeEnabled, c.pileType) << c.quota;
        EXPECT_EQ(form.soilChoiceEnabled, c.soil) << c.quota;
        EXPECT_EQ(form.soilRanges.end1, c.end1) << c.quota;
        EXPECT_EQ(form.soilRanges.end2, c.end2) << c.quota;
    }
}

// The soil options replace the factor ranges from a book row; line 2 takes the
// row's amount, line end1 + 1 keeps the quota's own.
TEST_F(PileDialogs, SoilLayersReplaceTheRangesFromTheBook)
{
    load(2003);
    buffer.setCoef(2, 77);
    buffer.setCoef(9, 99);
    adjust::Xsxz201Input input;
    input.soilChoice = true;
    input.soil = SoilOption::Own0864;
    ASSERT_TRUE(apply201(input).ok());
    EXPECT_DOUBLE_EQ(buffer.coef(1), 14.446);
    EXPECT_DOUBLE_EQ(buffer.coef(2), 11.11);
    EXPECT_DOUBLE_EQ(buffer.coef(3), 0.048);
    EXPECT_DOUBLE_EQ(buffer.coef(9), 99);
    EXPECT_DOUBLE_EQ(buffer.coef(21), 0.523);
    EXPECT_DOUBLE_EQ(buffer.coef(22), 0.99);
    EXPECT_EQ(buffer.curItemName, QStringLiteral("名称,*0.864"));

    // The middle quota of the last triple from the first quota's table x 1.2,
    // which also gives line 26.
    load(2312);
    buffer.setCoef(11, 99);
    input.soil = SoilOption::BaseTable;
    ASSERT_TRUE(apply201(input).ok());
    const std::vector<double> row = bookRow(2311);
    EXPECT_DOUBLE_EQ(buffer.coef(1), 21.6);
    EXPECT_DOUBLE_EQ(buffer.coef(2), row[2]);
    EXPECT_DOUBLE_EQ(buffer.coef(11), 99);
    EXPECT_DOUBLE_EQ(buffer.coef(12), 1.14);
    EXPECT_DOUBLE_EQ(buffer.coef(25), 0.9);
    EXPECT_DOUBLE_EQ(buffer.coef(26), row[26]);
    EXPECT_EQ(buffer.curItemName, QStringLiteral("名称,一*1.2"));
}

// Each group rounds its coefficients its own way: halves away from zero or to
// the even digit, each multiplication by itself.
TEST_F(PileDialogs, PileTypeAndApproachRoundAsTheirGroupSays)
{
    struct Case {
        const char* name;
        int quota;
        PileType pile;
        bool approach;
        std::vector<std::pair<int, double>> expected;
        const char* note;
    } cases[] = {
        {"fork, group 1 (format)", 2001, PileType::Fork, false, {{1, 0.459}, {2, 0.35}, {9, 0.35}, {21, 0.459}}, ",叉桩"},
        {"fork, group 13 (even)", 2311, PileType::Fork, false, {{1, 0.458}, {11, 0.35}, {25, 0.458}, {26, 0.4}},
         ",叉桩"},
        {"raking then approach, group 4", 2031, PileType::Raking, true, {{3, 0.566}, {26, 0.566}}, ",斜桩,长引桥"},
        {"straight with approach, group 5", 2150, PileType::Raking, true, {{1, 0.402}, {2, 0.35}, {3, 0.46}, {11, 0.35}, {22, 0.402}},
         ",长引桥"},
        {"pier with approach", 2001, PileType::Pier, true, {{1, 0.508}}, ",墩台式基桩及桥墩桩,长引桥"},
        {"group 13 straight with approach", 2311, PileType::Straight, true, {{1, 0.35}}, ",长引桥"},
        {"no group", 2303, PileType::Raking, true, {{1, 0.35}}, ""},
    };
    for (const Case& c : cases) {
        std::vector<double> values(30, 0.35);
        values[2] = 0.4; // line 3
        values[25] = 0.4; // line 26
        lines(c.quota, values);
        ASSERT_TRUE(apply201(pile201(c.pile, c.approach)).ok()) << c.name;
        for (const auto& [line, value] : c.expected)
            EXPECT_DOUBLE_EQ(buffer.coef(line), value) << c.name << ", line " << line;
        EXPECT_EQ(buffer.curItemName, QStringLiteral("名称") + QString::fromUtf8(c.note)) << c.name;
    }
    // Line 3 of group 4: 0.4 x 1.23 = 0.492 (format), x 1.15 = 0.5658 -> 0.566;
    // 1.23 x 1.15 on 1: 1.4145, to the even digit.
    lines(2031, std::vector<double>(26, 1));
    ASSERT_TRUE(apply201(pile201(PileType::Raking, true)).ok());
    EXPECT_DOUBLE_EQ(buffer.coef(1), 1.414);
}

// Raking piles with a long approach and a soil option: the ranges come from
// the quota's own row times every factor, rounded once; then the haul.
TEST_F(PileDialogs, FactorsMeetInTheSoilReplacementAndTheHaulFollows)
{
    load(2002);
    // Copied before the call, because the haul lines are appended to buffer and the checks need
    // the old count and codes.
    const entry::EntryBuffer before = buffer;
    adjust::Xsxz201Input input = pile201(PileType::Raking, true);
    input.soilChoice = true;
    input.soil = SoilOption::Own122;
    input.distance = QStringLiteral(" 3 ");
    ASSERT_TRUE(apply201(input).ok());
    EXPECT_DOUBLE_EQ(buffer.coef(1), 26.23);
    EXPECT_EQ(buffer.curItemName, QStringLiteral("名称,斜桩,长引桥,*1.22,运距:3km"));
    ASSERT_EQ(buffer.count(), before.count() + 2);
    EXPECT_EQ(buffer.code(before.count() + 1), before.code(4));
    // The amounts fit 0.02 and 0.015 for each kilometre after the first: 2 x 0.02 = 0.04 and 2 x
    // 0.015 = 0.03.
    EXPECT_DOUBLE_EQ(buffer.coef(before.count() + 1), 0.04);
    EXPECT_EQ(buffer.record(before.count() + 1).delx, entry::kKindHaul);
    EXPECT_DOUBLE_EQ(buffer.coef(before.count() + 2), 0.03);
}

TEST_F(PileDialogs, LongFollowerCopiesTheListedShips)
{
    load(2002);
    const entry::EntryBuffer before = buffer;
    adjust::Xsxz201Input input;
    input.longFollower = true;
    ASSERT_TRUE(apply201(input).ok());
    QStringList expected{QStringLiteral("50-  1- 1")};
    // The ships are looked up in the earlier copy, as buffer now ends with new lines bearing the
    // same code.
    for (int i = 2; i <= before.count(); ++i) {
        if (before.code(i) == QLatin1String("60-  6- 7"))
            expected << before.code(i);
    }
    expected << QStringLiteral("70- 11- 1");
    // At least one ship must be found; otherwise the 0.65 check below would land on the closing
    // 70- 11- 1 line.
    ASSERT_GT(expected.size(), 2);
    EXPECT_EQ(codes(before.count() + 1, buffer.count()), expected);
    EXPECT_DOUBLE_EQ(buffer.coef(before.count() + 1), 8.8);
    EXPECT_DOUBLE_EQ(buffer.coef(before.count() + 2), 0.65);
    EXPECT_DOUBLE_EQ(buffer.coef(buffer.count()), 115.5);
    EXPECT_EQ(buffer.curItemName, QStringLiteral("名称,长替打"));
}

TEST_F(PileDialogs, TheYangtzeTrunkLineCountsKilometresBeyond60AtThreeQuarters)
{
    // 80.4 counts as 80 km: 59 after the first up to 60, then 20 x 0.75 = 15, so 74 x 0.02 = 1.48
    // and 74 x 0.015 = 1.11. The note keeps the distance as typed. At 60 nothing lies beyond, so
    // 59 x 0.02 = 1.18 and the trunk line is missing from the note although yangtze is set.
    struct Case {
        const char* distance;
        double first, second;
        const char* note;
    } cases[] = {
        {"80.4", 1.48, 1.11, ",长江干线,运距:80.4km"},
        {"60", 1.18, 0.885, ",运距:60km"},
    };
    for (const Case& c : cases) {
        load(2002);
        const int n = buffer.count();
        adjust::Xsxz201Input input;
        input.yangtze = true;
        input.distance = QString::fromLatin1(c.distance);
        ASSERT_TRUE(apply201(input).ok());
        EXPECT_NEAR(buffer.coef(n + 1), c.first, 1e-12) << c.distance;
        EXPECT_NEAR(buffer.coef(n + 2), c.second, 1e-12) << c.distance;
        EXPECT_EQ(buffer.curItemName, QStringLiteral("名称") + QString::fromUtf8(c.note));
    }
}

TEST_F(PileDialogs, TheSecondDialogWorksOnPairsOfQuotas)
{
    // Raking on the even quota: lines 1, 3-6 and 8-13 x 1.23, halves to even.
    load(2320);
    // One input serves all the parts below, so an option set earlier stays on until it is changed.
    adjust::Xsxz202Input input;
    input.raking = true;
    ASSERT_TRUE(apply202(input).ok());
    EXPECT_DOUBLE_EQ(buffer.coef(1), 14.76);
    EXPECT_DOUBLE_EQ(buffer.coef(2), 10.1);
    EXPECT_DOUBLE_EQ(buffer.coef(7), 0.2);
    EXPECT_DOUBLE_EQ(buffer.coef(8), 0.676); // 0.55 x 1.23 = 0.6765
    EXPECT_DOUBLE_EQ(buffer.coef(14), 0.75);
    EXPECT_EQ(buffer.curItemName, QStringLiteral("名称,斜桩"));

    // The odd quota, raking and its own table x 1.22: rounded once, halves away.
    load(2321);
    buffer.setCoef(7, 99);
    input.soilChoice = true;
    input.soil = SoilOption::Own122;
    ASSERT_TRUE(apply202(input).ok());
    // The factors are joined first, 1.23 x 1.22 = 1.5006, and the book's amount is multiplied by
    // the result.
    EXPECT_DOUBLE_EQ(buffer.coef(1), 19.448);
    EXPECT_DOUBLE_EQ(buffer.coef(2), 10.908);
    EXPECT_DOUBLE_EQ(buffer.coef(7), 99);
    EXPECT_EQ(buffer.curItemName, QStringLiteral("名称,斜桩,*1.22"));

    // Straight, from the even quota's table x 1.2, which also gives line 14.
    load(2321);
    buffer.setCoef(7, 99);
    input.raking = false;
    input.soil = SoilOption::BaseTable;
    ASSERT_TRUE(apply202(input).ok());
    EXPECT_DOUBLE_EQ(buffer.coef(1), 14.4);
    EXPECT_DOUBLE_EQ(buffer.coef(2), 10.1);
    EXPECT_DOUBLE_EQ(buffer.coef(7), 99);
    EXPECT_DOUBLE_EQ(buffer.coef(14), 0.75);
    EXPECT_EQ(buffer.curItemName, QStringLiteral("名称,一*1.2"));

    // 2458 offers nothing but the haul, and the book has no haul rule for it.
    lines(2458, std::vector<double>(20, 1));
    // Raking and the earlier soil choice are both on, yet 2458 allows neither. The call still
    // succeeds, with no line appended and no note, not even for the distance.
    input.raking = true;
    input.distance = QStringLiteral("3");
    ASSERT_TRUE(apply202(input).ok());
    EXPECT_EQ(buffer.count(), 20);
    EXPECT_EQ(buffer.curItemName, QStringLiteral("名称"));
}
