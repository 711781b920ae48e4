/*
 * Checks how a haul distance turns into a consumption, how a rule is read from the quota book, and
 * how distance notes in a name are read and edited. The consumption cases build their rules in
 * memory, the reading cases query a small SQLite book, and the note cases work on strings alone.
 * All of them share one fixture, so the book is opened and dropped around each test even where it
 * is not read.
 */
#include "adjust/haulrule.h"

#include "common/database.h"
#include "support/fixtures.h"

#include <QSqlDatabase>

#include <gtest/gtest.h>

namespace {

// Leaves the pairs empty, because haulConsumption gets the increment of one pair as its own
// argument. Mode 1 counts whole steps, mode 0 steps to two decimals.
haul::HaulRule rule(int base, int step, double mode)
{
    haul::HaulRule r;
    r.base = base;
    r.step = step;
    r.unit = QStringLiteral("km");
    r.mode = mode;
    return r;
}

struct ConsumptionCase {
    const char* name;
    haul::HaulRule rule;
    double increment;
    double d;
    bool trunkLine;
    haul::LineRounding rounding;
    double expected;
};

using haul::LineRounding;

// A book of its own, its step-mode column spelled in lower case.
class HaulRule : public ::testing::Test {
protected:
    void SetUp() override
    {
        book = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rulebook"));
        // An in-memory SQLite database lives only as long as its connection, so each test starts
        // from an empty book.
        book.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(book.open());
        // The first two rows both cover quota 150 and differ in unit and base, which shows the row
        // taken. In the first, hh3 is 0 while the fourth pair is filled, to show that reading
        // stops there. The last two rows hold a null where a number is needed.
        fixtures::execSql(book, QStringLiteral(
            "create table yj (debh1 integer, debh2 integer, jzyj real, bc real, dw text, hh1 integer, zl1 real, "
            "hh2 integer, zl2 real, hh3 integer, zl3 real, hh4 integer, zl4 real, yj_step real);\n"
            "insert into yj values (100, 200, 2.5, 1, 'km', 3, 0.12, 5, 0.04, 0, 9, 7, 9, 2);\n"
            "insert into yj values (150, 150, 9, 9, 'm', 1, 1, 0, 0, 0, 0, 0, 0, 9);\n"
            "insert into yj values (300, 300, null, 1, 'km', 0, 0, 0, 0, 0, 0, 0, 0, 1);\n"
            "insert into yj values (400, 400, 1, 1, 'km', 2, null, 0, 0, 0, 0, 0, 0, 1)"));
    }
    void TearDown() override
    {
        // Qt wants no handle left on a connection when it is removed, so the member is reset
        // first.
        book = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("rulebook"));
    }
    QSqlDatabase book;
};

TEST_F(HaulRule, WorkedExamplesOfEveryRounding)
{
    const haul::HaulRule whole = rule(1, 1, 1);
    const ConsumptionCase cases[] = {
        {"generic dialog, 4.6 km is 4 whole steps", whole, 0.12, 4.6, false, LineRounding::None, 0.48},
        {"generic dialog, second pair", whole, 0.04, 4.6, false, LineRounding::None, 0.16},
        {"just above the base rounds to no step", whole, 0.12, 1.4, false, LineRounding::None, 0},
        {"1.5 km is one step", whole, 0.12, 1.5, false, LineRounding::None, 0.12},
        {"two-decimal mode counts part steps", rule(1, 1, 0), 0.1, 1.4, false, LineRounding::None, 0.04},
        {"trunk line at 80.4 km", whole, 0.1, 80.4, true, LineRounding::None, 7.4},
        {"not ticked: 79 whole steps", whole, 0.1, 80.4, false, LineRounding::None, 7.9},
        {"exactly 60 km is the ordinary rule", whole, 0.1, 60, true, LineRounding::None, 5.9},
        {"60.4 km: nothing beyond 60 once rounded", whole, 0.1, 60.4, true, LineRounding::None, 5.9},
        {"60.5 km: one km beyond 60", whole, 0.1, 60.5, true, LineRounding::None, 5.975},
        {"75.4 km: 15 km at three quarters", whole, 0.1, 75.4, true, LineRounding::None, 7.025},
        {"water line at entry, 80 km", whole, 0.02, 80, true, LineRounding::None, 1.48},
        {"written table, 4.6 km", whole, 0.1, 4.6, false, LineRounding::Terms, 0.4},
        {"written table, trunk line at 80.4 km: as at entry", whole, 0.1, 80.4, true, LineRounding::Terms, 7.4},
        {"written water and land table, 61 km", whole, 0.007, 61, true, LineRounding::WholeLine, 0.418},
        {"written water and land table, ordinary", whole, 0.23, 5, false, LineRounding::WholeLine, 0.92},
    };
    for (const ConsumptionCase& c : cases) {
        Result<double> got = haul::haulConsumption(c.rule, c.increment, c.d, c.trunkLine, c.rounding);
        ASSERT_TRUE(got.ok()) << c.name;
        EXPECT_NEAR(*got, c.expected, 1e-9) << c.name;
    }
}

TEST_F(HaulRule, StepLengthZeroFailsWithAMessage)
{
    // With a step of 0 no number of steps can be worked out, so the caller gets a failed result
    // with a text for the user and not an infinite consumption.
    Result<double> got = haul::haulConsumption(rule(1, 0, 1), 0.1, 5, false, LineRounding::None);
    ASSERT_FALSE(got.ok());
    EXPECT_FALSE(got.status().userText().isEmpty());
}

TEST_F(HaulRule, TrunkLineBoxOfferedBeyondSixty)
{
    // The limit itself is excluded, in line with the case above where exactly 60 km follows the
    // ordinary rule. An empty box counts as not beyond it.
    EXPECT_TRUE(haul::trunkLineOffered(QStringLiteral("60.3")));
    EXPECT_FALSE(haul::trunkLineOffered(QStringLiteral("60")));
    EXPECT_FALSE(haul::trunkLineOffered(QString()));
}

TEST_F(HaulRule, FirstStoredRowWinsAndPairsEndAtLineZero)
{
    // Quota 150 lies in 100-200 and in 150-150. Base 2 and unit km prove that the row stored first
    // is used, not the narrower one.
    Result<std::optional<haul::HaulRule>> got = haul::readHaulRule(book, 150);
    ASSERT_TRUE(got.ok() && got->has_value());
    const haul::HaulRule& r = **got;
    EXPECT_EQ(r.base, 2); // 2.5 to a whole number, ties to even
    EXPECT_EQ(r.step, 1);
    EXPECT_EQ(r.unit, QStringLiteral("km"));
    EXPECT_EQ(r.mode, 2);
    ASSERT_EQ(r.pairs.size(), 2u);
    EXPECT_EQ(r.pairs[1].line, 5);
    EXPECT_DOUBLE_EQ(r.pairs[1].increment, 0.04);

    // A quota outside every range is a success without a value, so callers can tell "no rule" from
    // a rule that cannot be used.
    Result<std::optional<haul::HaulRule>> none = haul::readHaulRule(book, 250);
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none->has_value());
}

TEST_F(HaulRule, RowsThatCannotBeAppliedFail)
{
    // A null must not pass as 0, which would give a wrong consumption without any message.
    EXPECT_FALSE(haul::readHaulRule(book, 300).ok()); // no base distance
    EXPECT_FALSE(haul::readHaulRule(book, 400).ok()); // a used pair without increment
}

// The edit already runs while the table of cases is built: before holds the name the call
// returned, after the name expected.
struct NoteCase {
    const char* name;
    QString before;
    QString after;
};

TEST_F(HaulRule, DistanceNoteReadAndRewrittenWhereItStands)
{
    // The distance comes back as text without trailing zeros, so 61.50 reads as 61.5. A name
    // without the note reads as 0.
    EXPECT_EQ(haul::distanceInName(QStringLiteral("抓斗挖泥,运距:45km"), QStringLiteral("km")), QStringLiteral("45"));
    EXPECT_EQ(haul::distanceInName(QStringLiteral("抓斗挖泥,运距:61.50km,外海"), QStringLiteral("km")),
              QStringLiteral("61.5"));
    EXPECT_EQ(haul::distanceInName(QStringLiteral("抓斗挖泥"), QStringLiteral("km")), QStringLiteral("0"));
    // A quota's own name may say "运距1km"; only the note counts.
    EXPECT_EQ(haul::distanceInName(QStringLiteral("自航驳运泥 运距1km,运距:5km"), QStringLiteral("km")),
              QStringLiteral("5"));

    const auto rewrite = [](const char* name, const char* text) {
        return haul::withDistanceNote(QString::fromUtf8(name), QString::fromUtf8(text), QStringLiteral("km"));
    };
    // Only the figure between the note's key and its unit changes, and whatever follows stays. The
    // text is not checked here: an empty box leaves a note without a figure.
    const NoteCase cases[] = {
        {"note in the middle", rewrite("抓斗挖泥,运距:35km,外海", "80.4"), QStringLiteral("抓斗挖泥,运距:80.4km,外海")},
        {"note at the end", rewrite("抓斗挖泥,运距:35km", "80.4"), QStringLiteral("抓斗挖泥,运距:80.4km")},
        {"no note", rewrite("抓斗挖泥", "80.4"), QStringLiteral("抓斗挖泥,运距:80.4km")},
        {"empty box", rewrite("抓斗挖泥,运距:35km", ""), QStringLiteral("抓斗挖泥,运距:km")},
        {"quota name with 运距", rewrite("自航驳运泥 运距1km,运距:5km", "8"), QStringLiteral("自航驳运泥 运距1km,运距:8km")},
    };
    for (const NoteCase& c : cases)
        EXPECT_EQ(c.before, c.after) << c.name;
}

TEST_F(HaulRule, NamedNotesReplacedAppendedAndRemoved)
{
    const QString water = QStringLiteral("水上运距:");
    const QString trunk = QStringLiteral("长江干线");
    // A note runs from the comma before its key up to the next comma or the end of the name. The
    // new text brings its own leading comma, which is dropped when the note opens the name.
    const NoteCase cases[] = {
        {"replaced in the middle",
         haul::replaceNameNote(QStringLiteral("砂石,水上运距:25km,陆上运距:2km"), water, QStringLiteral(",水上运距:61km")),
         QStringLiteral("砂石,水上运距:61km,陆上运距:2km")},
        {"replaced at the end", haul::replaceNameNote(QStringLiteral("砂石,水上运距:25km"), water, QStringLiteral(",水上运距:7km")),
         QStringLiteral("砂石,水上运距:7km")},
        {"appended when missing", haul::replaceNameNote(QStringLiteral("砂石"), trunk, QStringLiteral(",长江干线")),
         QStringLiteral("砂石,长江干线")},
        {"key at the start", haul::replaceNameNote(QStringLiteral("水上运距:25km,其他"), water, QStringLiteral(",水上运距:3km")),
         QStringLiteral("水上运距:3km,其他")},
        {"removed from the middle", haul::removeNameNote(QStringLiteral("砂石,长江干线,水上运距:61km"), trunk),
         QStringLiteral("砂石,水上运距:61km")},
        {"removed from the end", haul::removeNameNote(QStringLiteral("砂石,水上运距:61km,长江干线"), trunk),
         QStringLiteral("砂石,水上运距:61km")},
        {"nothing to remove", haul::removeNameNote(QStringLiteral("砂石"), trunk), QStringLiteral("砂石")},
    };
    for (const NoteCase& c : cases)
        EXPECT_EQ(c.before, c.after) << c.name;
}

} // namespace
