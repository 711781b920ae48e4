/*
 * Applies a haul distance to a quota held in the entry buffer and checks the lines appended, the
 * note in the item name and the distance kept. The fixture adds rules to the quota book, lines()
 * fills the buffer with the quota's own lines, and applyQuotaHaul then reads the rule and extends
 * that buffer. Since the buffer counts from 1 and six own lines are loaded, haul lines begin at 7
 * in the step cases.
 */
#include "adjustfixture.h"

#include "adjust/haulentry.h"
#include "common/numtext.h"

namespace {

// Haul rules of quotas 1991-1996, which the demo book leaves without one.
const char* const kRules =
    "insert into yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, YJ_step) values (1991, 1991, 1, 1, 'km', 3, 0.12, 5, 0.04, 1);\n"
    "insert into yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, YJ_step) values (1992, 1992, 1, 1, 'km', 3, 0.12, 5, 0.04, 0);\n"
    "insert into yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, YJ_step) values (1993, 1993, 1, 1, 'km', 3, 0.12, 5, 0.04, 7);\n"
    "insert into yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, YJ_step) values (1994, 1994, 5, 1, 'km', 3, 0.12, 5, 0.04, 5);\n"
    "insert into yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, YJ_step) values (1995, 1995, 1, 1, 'km', 0, 0.12, 5, 0.04, 1);\n"
    "insert into yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, YJ_step) values (1996, 1996, 1, 0, 'km', 3, 0.12, 0, 0, 1)";

class HaulStep : public ChapterFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to prepare its files first; the rules are then added to its quota
        // book.
        ChapterFixture::SetUp();
        addRows("wobrinde1.mdb", kRules);
    }
};

} // namespace

TEST_F(HaulStep, StepsFollowTheRulesMode)
{
    // An empty list of consumptions means no line is appended, which differs from {0, 0}, where
    // two lines of consumption 0 appear. Mode 0 and the unlisted mode 7 both count 1.4 km as 0.4
    // steps: 0.4 x 0.12 = 0.048 and 0.4 x 0.04 = 0.016.
    struct Case {
        int quota;
        const char* distance;
        std::vector<double> appended; // consumptions of the two haul lines
        const char* note;
    } cases[] = {
        {1991, "4.6", {0.48, 0.16}, ",运距:4.6km"}, // whole steps: 3.6 -> 4
        {1991, "1.4", {0, 0}, ",运距:1.4km"},       // 0.4 -> 0 whole steps
        {1991, "1.5", {0.12, 0.04}, ",运距:1.5km"},
        {1991, "2.50", {0.24, 0.08}, ",运距:2.50km"}, // 1.5 steps -> 2; the note quotes the box
        {1992, "1.4", {0.048, 0.016}, ",运距:1.4km"}, // two decimals
        {1993, "1.4", {0.048, 0.016}, ",运距:1.4km"},
        {1991, "1", {}, ""},                          // the boxes start at 1: nothing
        {1994, "3", {}, ",运距:3km"},                 // below the base: nothing to add, never less
        {1994, "5", {}, ",运距:5km"},
        {1995, "4", {}, ",运距:4km"},                 // the first pair ends the list
    };
    for (const Case& c : cases) {
        lines(c.quota, {1, 1, 1, 1, 1, 1});
        Status status = haul::applyQuotaHaul(buffer, book(), {QString::fromLatin1(c.distance)}, haul::kTrunkLineHaul);
        ASSERT_TRUE(status.ok()) << c.quota << " " << c.distance << ": " << status.text().toStdString();
        // Reading up to the buffer's end also catches a surplus line; with nothing appended the
        // range 7 to 6 is empty.
        expectCoefs(coefs(7, buffer.count()), c.appended, c.distance);
        for (int i = 7; i <= buffer.count(); ++i) {
            EXPECT_EQ(buffer.record(i).delx, entry::kKindHaul);
            EXPECT_EQ(buffer.code(i), i == 7 ? QStringLiteral("C3") : QStringLiteral("C5"));
        }
        EXPECT_EQ(buffer.curItemName, QStringLiteral("名称") + QString::fromUtf8(c.note)) << c.distance;
        EXPECT_DOUBLE_EQ(buffer.haulDistance, num::val(QString::fromLatin1(c.distance)));
    }
}

TEST_F(HaulStep, AMissingOrBrokenRuleFailsUnlessTheDialogSkipsIt)
{
    // Quota 1996 has a rule whose step length is 0, so it fails although a row was found.
    lines(1996, {1, 1, 1});
    EXPECT_FALSE(haul::applyQuotaHaul(buffer, book(), {QStringLiteral("4")}, haul::kTrunkLineHaul).ok());

    lines(1997, {1, 1, 1});
    Status missing = haul::applyQuotaHaul(buffer, book(), {QStringLiteral("4")}, haul::kTrunkLineHaul);
    EXPECT_EQ(missing.userText(), QStringLiteral("定额库运距规则（yj）中没有定额1997的规则，无法计算运距。"));
    // With Skipped a quota without a rule counts as success, and the checks below show that
    // neither a line nor a note was added.
    ASSERT_TRUE(haul::applyQuotaHaul(buffer, book(), {QStringLiteral("4")}, haul::kTrunkLineHaul,
                                     haul::MissingRule::Skipped)
                    .ok());
    EXPECT_EQ(buffer.count(), 3);
    EXPECT_EQ(buffer.curItemName, QStringLiteral("名称"));
}
