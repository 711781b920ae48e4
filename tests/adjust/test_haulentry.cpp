/*
 * Checks how haul distances and towing quotas become extra lines and notes on an entry buffer.
 * quotaOf() builds a buffer whose codes tell which line a haul line was copied from, and
 * expectAppended() checks what follows the quota's own lines. The towing tests also take lines
 * from a book that the fixture writes first and then opens read-only. Towing lines carry the quota
 * kind; haul lines carry the haul kind and come after them. A call that fails must leave line
 * count and item name as they were.
 */
#include "adjust/haulentry.h"

#include "adjustfixture.h"
#include "estimate/entrybuffer.h"
#include "estimate/quotabooks.h"
#include "estimate/quotawriter.h"

#include <gtest/gtest.h>

namespace {

using entry::EntryBuffer;

// A quota of n lines whose codes name their position: line i is "L<i>", with
// consumption i.
EntryBuffer quotaOf(int quota, int n)
{
    EntryBuffer buffer;
    buffer.curQuotaNo = static_cast<qint16>(quota);
    buffer.curItemName = QStringLiteral("定额");
    for (int i = 1; i <= n; ++i)
        EXPECT_TRUE(buffer.appendLine(QStringLiteral("L%1").arg(i), i).ok());
    return buffer;
}

struct Appended {
    QString code;
    double coef;
};

// The lines after the first `own` ones, with their kind checked.
void expectAppended(const EntryBuffer& buffer, int own, std::vector<Appended> expected, int kind, const char* name)
{
    // A fatal check, because the loop below reads one buffer line per expected entry. It ends only
    // this helper, not the test that called it.
    ASSERT_EQ(buffer.count(), own + static_cast<int>(expected.size())) << name;
    for (size_t k = 0; k < expected.size(); ++k) {
        const int i = own + static_cast<int>(k) + 1;
        EXPECT_EQ(buffer.code(i), expected[k].code) << name << " line " << i;
        EXPECT_NEAR(buffer.coef(i), expected[k].coef, 1e-9) << name << " line " << i;
        EXPECT_EQ(buffer.record(i).delx, kind) << name << " line " << i;
    }
}

haul::HaulRule ruleOf(int base, const char* unit, std::vector<haul::HaulPair> pairs)
{
    haul::HaulRule rule;
    rule.base = base;
    rule.step = 1;
    rule.unit = QString::fromUtf8(unit);
    rule.mode = base;
    rule.pairs = std::move(pairs);
    return rule;
}

struct HaulCase {
    const char* name;
    const haul::EntryHaulStyle* style;
    haul::HaulRule rule;
    QString typed;
    bool trunkLine;
    std::vector<Appended> lines;
    QString notes;
};

// Towing quotas with known lines in a copy of the demo book.
class HaulEntry : public TableFixture {
protected:
    void SetUp() override
    {
        // The base SetUp has to run first: the rows below are written to the book copy in dir,
        // which is opened only after them.
        TableFixture::SetUp();
        setQuota(3328, {{"50-  1- 2", 10}, {"60-  7- 3", 9}, {"60-  6- 7", 8}, {"24- 41- 4", 5}, {" 3- 22- 1", 1},
                        {"50-  1- 1", 6}, {"70-  3- 1", 2}, {" 1- 40- 1", 25}, {"70- 11-35", 2}});
        setQuota(3321, {{"50-  1- 2", 1}, {"60-  7- 3", 0.9}, {"60-  6- 7", 0.8}, {"24- 41- 4", 0.5}, {" 3- 22- 1", 0.01},
                        {"50-  1- 1", 0.6}, {"70-  3- 1", 0.15}, {" 1- 40- 1", 2.5}, {"70- 11-35", 2}});
        // The four quotas differ only in their last line, 2 for 3329 up to 5 for 3332, so that
        // amount tells a test which of them was used.
        for (int t : {3329, 3330, 3331, 3332})
            setQuota(t, {{"50-  1- 2", 1}, {"60-  7- 3", 0.8}, {"60-  6- 7", 0.6}, {"50-  1- 1", 0.5}, {" 3- 22- 1", 0.01},
                         {"70- 11-35", t - 3327.0}});
        Result<QSqlDatabase> opened = db::open(QStringLiteral("towingbook"), dir.file(QStringLiteral("wobrinde1.mdb")),
                                               db::Access::ReadOnly);
        ASSERT_TRUE(opened.ok());
        book = entry::QuotaBook(entry::QuotaSource::Standard, *opened);
    }
    entry::QuotaBook book;
    const haul::HaulRule haulRule = ruleOf(1, "km", {{4, 0.08}});
};

TEST_F(HaulEntry, EveryDialogStyleOnItsCases)
{
    const haul::HaulRule generic = ruleOf(1, "km", {{3, 0.12}, {5, 0.04}});
    const haul::HaulRule trunk = ruleOf(1, "km", {{4, 0.1}});
    haul::HaulRule metres = ruleOf(100, "m", {{4, 0.1}});
    metres.step = 50;
    const HaulCase cases[] = {
        {"generic: 4.6 km", &haul::kGenericHaul, generic, "4.6", false, {{"L3", 0.48}, {"L5", 0.16}}, ",运距:4.6km"},
        {"generic: at the base nothing", &haul::kGenericHaul, generic, "1", false, {}, ""},
        {"generic: empty box nothing", &haul::kGenericHaul, generic, "", false, {}, ""},
        {"generic: negative nothing", &haul::kGenericHaul, generic, "-3", false, {}, ""},
        {"generic: 1.4 km, zero steps", &haul::kGenericHaul, generic, "1.4", false, {{"L3", 0}, {"L5", 0}}, ",运距:1.4km"},
        {"generic: rule unit, distance as used", &haul::kGenericHaul, metres, "250.0", false, {{"L4", 0.3}}, ",运距:250m"},
        {"trunk: 80.4 ticked", &haul::kTrunkLineHaul, trunk, "80.4", true, {{"L4", 7.4}}, ",长江干线,运距:80.4km"},
        {"trunk: 80.4 not ticked", &haul::kTrunkLineHaul, trunk, "80.4", false, {{"L4", 7.9}}, ",运距:80.4km"},
        {"trunk: exactly 60", &haul::kTrunkLineHaul, trunk, "60", true, {{"L4", 5.9}}, ",运距:60km"},
        {"trunk: 60.4 ticked", &haul::kTrunkLineHaul, trunk, "60.4", true, {{"L4", 5.9}}, ",长江干线,运距:60.4km"},
        {"trunk: typed text kept", &haul::kTrunkLineHaul, trunk, " 080", false, {{"L4", 7.9}}, ",运距:080km"},
        {"trunk: 1 km or less nothing", &haul::kTrunkLineHaul, trunk, "1", true, {}, ""},
        {"trunk: metres rule, km note", &haul::kTrunkLineHaul, metres, "100", false, {}, ",运距:100km"},
        {"trunk: below the base raised to it", &haul::kTrunkLineHaul, metres, "30", false, {}, ",运距:30km"},
        {"weight: no cut-off at the base", &haul::kWeightTowingHaul, trunk, "1", false, {}, ",运距:1km"},
        {"weight: below the base", &haul::kWeightTowingHaul, trunk, "0.5", false, {}, ",运距:0.5km"},
    };
    // On the trunk line the kilometres beyond 60 count at three quarters: 80.4 rounds to 80 and
    // gives 59 x 0.1 + 20 x 0.075 = 7.4, against 7.9 unticked. At exactly 60 the tick leaves no
    // note, but at 60.4 it does, though the amount is still 5.9. The trunk and weight styles write
    // km whatever unit the rule has.
    for (const HaulCase& c : cases) {
        EntryBuffer buffer = quotaOf(1007, 6);
        Status applied = haul::applyEntryHaul(buffer, c.rule, {c.typed, c.trunkLine}, *c.style);
        ASSERT_TRUE(applied.ok()) << c.name << ": " << applied.text().toStdString();
        expectAppended(buffer, 6, c.lines, entry::kKindHaul, c.name);
        EXPECT_EQ(buffer.curItemName, QStringLiteral("定额") + c.notes) << c.name;
    }
}

TEST_F(HaulEntry, FailureLeavesTheBufferAsItWas)
{
    EntryBuffer buffer = quotaOf(1007, 6);
    // A pair naming a line the quota does not have.
    Status missing = haul::applyEntryHaul(buffer, ruleOf(1, "km", {{3, 0.1}, {9, 0.1}}), {"5", false}, haul::kGenericHaul);
    EXPECT_FALSE(missing.ok());
    EXPECT_FALSE(missing.userText().isEmpty());
    // The first pair names an existing line, so a count of 7 here would mean that its haul line
    // was kept after the second pair failed.
    EXPECT_EQ(buffer.count(), 6);
    EXPECT_EQ(buffer.curItemName, QStringLiteral("定额"));

    // One free line is left for two haul lines: the first would fit, the second would not, and
    // neither may remain.
    EntryBuffer full = quotaOf(1007, entry::kMaxLines - 1);
    Status overflow = haul::applyEntryHaul(full, ruleOf(1, "km", {{3, 0.1}, {5, 0.1}}), {"5", false}, haul::kGenericHaul);
    EXPECT_FALSE(overflow.ok());
    EXPECT_EQ(full.count(), entry::kMaxLines - 1);
    EXPECT_EQ(full.curItemName, QStringLiteral("定额"));
}

struct WaterLandCase {
    const char* name;
    int quota;
    QString water, land;
    bool trunkLine;
    std::vector<Appended> lines;
    QString notes;
};

TEST_F(HaulEntry, LinesNotesAndTheTableNote)
{
    // Water and land are rounded and counted from 1 km separately. For 3527 water costs 0.02 per
    // km, and 0.015 beyond 60 on the trunk line: 59 x 0.02 + 20 x 0.015 = 1.48. Land 5.5 rounds to
    // 6, so 5 x 0.23 = 1.15. Unlike the trunk style above, the rounded distance decides about the
    // trunk note: 60.4 gets none, 60.5 does.
    const WaterLandCase cases[] = {
        {"3527: 80.4 km by water on the trunk line, 5.5 by land", 3527, "80.4", "5.5", true,
         {{"L4", 1.48}, {"L5", 1.48}, {"L11", 1.15}}, ",长江干线,水上运距:80.4km,陆上运距:5.5km"},
        {"3530: 25 and 2", 3530, "25", "2", false, {{"L4", 0.168}, {"L5", 0.168}, {"L9", 0.16}},
         ",水上运距:25km,陆上运距:2km"},
        {"3526: land only, fixed land code", 3526, "1", "4", false, {{"70-  2- 5", 0.69}}, ",陆上运距:4km"},
        {"both at 1: nothing", 3524, "1", "1", true, {}, ""},
        {"water 1.4 rounds to 1", 3527, "1.4", "", false, {}, ""},
        {"water 1.5 rounds to 2", 3527, "1.5", "", false, {{"L4", 0.02}, {"L5", 0.02}}, ",水上运距:1.5km"},
        {"60.4 ticked: ordinary rule", 3527, "60.4", "", true, {{"L4", 1.18}, {"L5", 1.18}}, ",水上运距:60.4km"},
        {"60.5 ticked: one km beyond", 3527, "60.5", "", true, {{"L4", 1.195}, {"L5", 1.195}},
         ",长江干线,水上运距:60.5km"},
        {"typed text in the note", 3531, "080", "", false, {{"L4", 1.975}, {"L5", 1.975}}, ",水上运距:080km"},
    };
    for (const WaterLandCase& c : cases) {
        EntryBuffer buffer = quotaOf(c.quota, 14);
        Status applied = haul::applyWaterLandHaul(buffer, {c.water, c.land, c.trunkLine});
        ASSERT_TRUE(applied.ok()) << c.name;
        expectAppended(buffer, 14, c.lines, entry::kKindHaul, c.name);
        EXPECT_EQ(buffer.curItemName, QStringLiteral("定额") + c.notes) << c.name;
    }

    EntryBuffer buffer = quotaOf(3527, 14);
    // The buffer keeps the rounded distances, 80 and 6, for the table note, while the item name
    // keeps the typed ones.
    ASSERT_TRUE(haul::applyWaterLandHaul(buffer, {"80.4", "5.5", true}).ok());
    EXPECT_EQ(entry::haulNoteText(buffer.waterHaulDistance, buffer.landHaulDistance), QStringLiteral("Y80,F6"));
    // Loading the next quota's lines forgets them.
    buffer.clearLines();
    EXPECT_EQ(entry::haulNoteText(buffer.waterHaulDistance, buffer.landHaulDistance), QStringLiteral("Y0,F0"));
}

TEST_F(HaulEntry, RoundTripAppendsTheTowingQuotaAndTheHaul)
{
    // 3361 tows with 3328: its nine lines divided by 10, raised per km beyond the first.
    EntryBuffer buffer = quotaOf(3361, 6);
    ASSERT_TRUE(haul::applyRoundTripTowing(buffer, book, haulRule, {true, "5", 0, {"1", false}}).ok());
    expectAppended(buffer, 6,
                   {{"50-  1- 2", 1.324}, {"60-  7- 3", 0.9}, {"60-  6- 7", 0.8604}, {"24- 41- 4", 0.5},
                    {" 3- 22- 1", 0.1604}, {"50-  1- 1", 0.6}, {"70-  3- 1", 0.2}, {" 1- 40- 1", 2.5}, {"70- 11-35", 0.2}},
                   entry::kKindQuota, "3361");
    EXPECT_EQ(buffer.curItemName, QStringLiteral("定额,往返拖带"));

    // 3403 tows with 3321 (divisor 1), 3 km; then 75.4 km of haul on the trunk line.
    EntryBuffer both = quotaOf(3403, 6);
    ASSERT_TRUE(haul::applyRoundTripTowing(both, book, haulRule, {true, "3", 0, {"75.4", true}}).ok());
    EXPECT_NEAR(both.coef(7), 1 + 1.62, 1e-9);
    EXPECT_NEAR(both.coef(8), 0.9 + 0.152, 1e-9);
    EXPECT_NEAR(both.coef(11), 0.01 + 0.152, 1e-9);
    ASSERT_EQ(both.count(), 6 + 9 + 1);
    EXPECT_EQ(both.code(16), QStringLiteral("L4"));
    EXPECT_NEAR(both.coef(16), 0.08 * 59 + 0.08 * 11.25, 1e-9);
    EXPECT_EQ(both.record(16).delx, entry::kKindHaul);
    EXPECT_EQ(both.curItemName, QStringLiteral("定额,往返拖带,长江干线,运距:75.4km"));
}

TEST_F(HaulEntry, QuotasWithoutTowingOrHaul)
{
    // No towing row: the note alone.
    EntryBuffer noRow = quotaOf(3419, 6);
    ASSERT_TRUE(haul::applyRoundTripTowing(noRow, book, std::nullopt, {true, "5", 0, {}}).ok());
    EXPECT_EQ(noRow.count(), 6);
    EXPECT_EQ(noRow.curItemName, QStringLiteral("定额,往返拖带"));

    // Round trip only: the haul never applies; unticked nothing changes.
    EntryBuffer only = quotaOf(3413, 6);
    ASSERT_TRUE(haul::applyRoundTripTowing(only, book, haulRule, {false, "5", 0, {"20", false}}).ok());
    EXPECT_EQ(only.count(), 6);
    EXPECT_EQ(only.curItemName, QStringLiteral("定额"));

    // A towing distance of 1 or less: the book's lines over the divisor alone.
    EntryBuffer near = quotaOf(3361, 6);
    ASSERT_TRUE(haul::applyRoundTripTowing(near, book, std::nullopt, {true, "", 0, {}}).ok());
    EXPECT_NEAR(near.coef(7), 1, 1e-9);
}

TEST_F(HaulEntry, MissingTowingQuotaIsReportedAndChangesNothing)
{
    bookSql(QStringLiteral("delete from de where de=3328"));
    EntryBuffer buffer = quotaOf(3361, 6);
    // The 9 km haul could be applied on its own, but the missing towing quota has to stop it too,
    // so neither lines nor notes appear.
    Status towed = haul::applyRoundTripTowing(buffer, book, haulRule, {true, "5", 0, {"9", false}});
    ASSERT_FALSE(towed.ok());
    EXPECT_TRUE(towed.userText().contains(QStringLiteral("3328")));
    EXPECT_EQ(buffer.count(), 6);
    EXPECT_EQ(buffer.curItemName, QStringLiteral("定额"));

    setQuota(3328, {{"50-  1- 2", 10}, {"60-  7- 3", 9}});
    EXPECT_FALSE(haul::applyRoundTripTowing(buffer, book, haulRule, {true, "5", 0, {}}).ok());
    EXPECT_EQ(buffer.count(), 6);
}

TEST_F(HaulEntry, ByMemberWeight)
{
    // 3466, 60 t, 5 km: quota 3329, +3.24 on line 1 and +0.2 on lines 2 and 4.
    EntryBuffer light = quotaOf(3466, 6);
    // Weight 0 is the 60 t choice. Four km beyond the first add 4 x 0.81 = 3.24 and 4 x 0.05 =
    // 0.2, with no divisor. The haul of 1 km adds no line but is still noted, as the weight style
    // has no cut-off at the base.
    ASSERT_TRUE(haul::applyWeightTowing(light, book, haulRule, {true, "5", 0, {"1", false}}).ok());
    expectAppended(light, 6,
                   {{"50-  1- 2", 4.24}, {"60-  7- 3", 1.0}, {"60-  6- 7", 0.6}, {"50-  1- 1", 0.7}, {" 3- 22- 1", 0.01},
                    {"70- 11-35", 2}},
                   entry::kKindQuota, "3466 60t");
    EXPECT_EQ(light.curItemName, QStringLiteral("定额,往返拖带,运距:1km"));

    // 3465, 150 t, 3 km: quota 3331; the quota's own line 5 no longer counts.
    EntryBuffer heavy = quotaOf(3465, 6);
    ASSERT_TRUE(haul::applyWeightTowing(heavy, book, haulRule, {true, "3", haul::kHeaviestWeight, {}}).ok());
    EXPECT_EQ(heavy.coef(5), 0);
    EXPECT_NEAR(heavy.coef(7), 1 + 3.24, 1e-9);
    EXPECT_NEAR(heavy.coef(9), 0.6 + 0.302, 1e-9);
    EXPECT_NEAR(heavy.coef(10), 0.5 + 0.302, 1e-9);
    EXPECT_NEAR(heavy.coef(12), 4, 1e-9); // line 6 of 3331

    // 3467 always tows with 3332; a typed weight of 3466 tows nothing.
    EntryBuffer any = quotaOf(3467, 6);
    // -1 stands for a typed weight. 3467 ignores it and tows with 3332, recognised by the 5 on its
    // last line; for 3466 below it selects no towing quota, and only the round trip note is added.
    ASSERT_TRUE(haul::applyWeightTowing(any, book, std::nullopt, {true, "1", -1, {}}).ok());
    EXPECT_NEAR(any.coef(12), 5, 1e-9);
    EntryBuffer typed = quotaOf(3466, 6);
    ASSERT_TRUE(haul::applyWeightTowing(typed, book, std::nullopt, {true, "1", -1, {}}).ok());
    EXPECT_EQ(typed.count(), 6);
    EXPECT_EQ(typed.curItemName, QStringLiteral("定额,往返拖带"));

    // 3468: nothing at all.
    EntryBuffer none = quotaOf(3468, 6);
    // Ticked boxes and a 9 km haul make no difference for this quota, and the call still reports
    // success.
    ASSERT_TRUE(haul::applyWeightTowing(none, book, haulRule, {true, "5", 0, {"9", true}}).ok());
    EXPECT_EQ(none.count(), 6);
    EXPECT_EQ(none.curItemName, QStringLiteral("定额"));
}

} // namespace
