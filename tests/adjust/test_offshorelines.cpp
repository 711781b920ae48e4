/*
 * Checks how a table's lines are chosen as offshore work and what that does to prices. Each test
 * starts from the six-line table built in SetUp(); read() lists it through the editor's sources,
 * while applyLineChoice() works through a haul job. The tests then read stored rows and totals
 * back, so they cover what was written as well as the returned status.
 */
#include "adjust/offshorelines.h"

#include "adjustfixture.h"
#include "estimate/editorsources.h"

#include <gtest/gtest.h>

namespace {

class OffshoreLines : public TableFixture {
protected:
    void SetUp() override
    {
        TableFixture::SetUp();
        dir.stock(QStringLiteral("bccl.mdb"));
        dir.stock(QStringLiteral("hntsj.mdb"));
        addTable({1, 2001, QStringLiteral("  护面块体 "), 0});
        run("update dejg set dedw=' m3 ' where gjbxh=1");
        // The trailing 1 on the ship is its offshore mark, so one line starts out marked. The 10
        // on 27- 46- 1 is a percentage, not an amount with a price.
        addLines(1, {{"50-  1- 1", 1, {12.34, 13, 12.5}},
                     {"60-  6- 7", 0.1, {100, 120, 110}, 0, 1},
                     {" 3- 22- 1", 2, {10, 10, 10}},
                     {"BC001", 1, {85, 98, 90}},
                     {"27- 46- 1", 10},
                     {"ZZ001", 1}});
    }

    Result<offshore::LineChoice> read()
    {
        Result<editor::EditorSources> sources = editor::EditorSources::open(state, state.project, project);
        EXPECT_TRUE(sources.ok());
        return offshore::readLineChoice(*sources, 1);
    }
};

TEST_F(OffshoreLines, ListsTheLinesWithTheirNamesAndMarks)
{
    Result<offshore::LineChoice> choice = read();
    ASSERT_TRUE(choice.ok()) << choice.status().text().toStdString();
    EXPECT_EQ(choice->name, QStringLiteral("护面块体"));
    EXPECT_EQ(choice->unit, QStringLiteral("m3"));
    ASSERT_EQ(choice->lines.size(), 6u);
    EXPECT_EQ(choice->lines[0].text, QStringLiteral("1.人工"));
    EXPECT_EQ(choice->lines[1].text, QStringLiteral("2.自航驳  500t"));
    EXPECT_EQ(choice->lines[3].text, QStringLiteral("4.橡胶止水带  651型"));
    // A code without a name still gets its place in the list, which keeps positions in step with
    // the stored rows.
    EXPECT_EQ(choice->lines[5].text, QStringLiteral("6.N/A"));
    EXPECT_FALSE(choice->lines[0].offshore);
    EXPECT_TRUE(choice->lines[1].offshore);
}

TEST_F(OffshoreLines, OnlyLabourShipsAndMachinesCanBeChosen)
{
    for (const char* code : {"50-  1- 1", "60-  6- 7", "70-  2- 5", "BJ001", "80-  1- 1"})
        EXPECT_TRUE(offshore::choosable(QString::fromLatin1(code))) << code;
    // 55 shares its first digit with 50 and BC its first letter with BJ, so one leading character
    // cannot decide.
    for (const char* code : {"40-  1- 1", "41-  1- 1", "55-  1- 1", " 4-  1- 5", "26-  1- 3", "BC001", "ZZ001", ""})
        EXPECT_FALSE(offshore::choosable(QString::fromLatin1(code))) << code;
}

// Labour newly chosen is raised, the ship no longer chosen lowered (its
// factor text cleared with the factor), the table re-priced with the percentage line's amount,
// and both results marked stale in the file.
TEST_F(OffshoreLines, ChoiceRaisesAndLowersLinesAndRepricesTheTable)
{
    // With 1.25 stored, lowering must divide by the line's own factor: 100 / 1.25 = 80, where 1.1
    // would give 90.91.
    run("update data set ljmc='1.25' where ljbh='60-  6- 7'");
    run("insert into fbgc (xh, mc, t1) values (1, '清单1', 1)");
    haul::TableJob j = job();
    ASSERT_TRUE(offshore::applyLineChoice(j, 1, {true, false, false, false, false, false}).ok());
    const std::vector<StoredDataRow> after = rows(1);
    EXPECT_EQ(after[0].prices, (std::array<double, 3>{13.57, 14.3, 13.75}));
    EXPECT_EQ(after[0].wh, 1);
    EXPECT_EQ(after[0].ljmc.toString(), QStringLiteral("1.1"));
    EXPECT_EQ(after[1].prices, (std::array<double, 3>{80, 96, 88}));
    EXPECT_EQ(after[1].wh, 0);
    EXPECT_TRUE(after[1].ljmc.isNull());
    // 2 x 10 + 1 x 85 = 105, of which 10 % is 10.5; labour and ship stay out of the base.
    EXPECT_EQ(after[4].prices, (std::array<double, 3>{10.5, 11.8, 11})) << "10 % of the materials before it";
    EXPECT_NEAR(tableValue(1, "dejj").toDouble(), 13.57 + 8 + 20 + 85 + 10.5, 1e-9);
    EXPECT_EQ(tableValue(1, "wh").toInt(), 1);
    EXPECT_NEAR(fileValue("select jj from fbgc where xh=1").toDouble(), 13.57 + 8 + 20 + 85 + 10.5, 1e-9);
    expectStale();

    // Nothing chosen: every offshore line lowered, the table sheltered again.
    ASSERT_TRUE(offshore::applyLineChoice(j, 1, std::vector<bool>(6, false)).ok());
    // 13.57 / 1.1 = 12.336 rounds back to 12.34, so the earlier rounding leaves no trace here.
    EXPECT_EQ(rows(1)[0].prices, (std::array<double, 3>{12.34, 13, 12.5}));
    EXPECT_EQ(tableValue(1, "wh").toInt(), 0);
}

TEST_F(OffshoreLines, AChoiceThatNoLongerFitsTheTableWritesNothing)
{
    haul::TableJob j = job();
    // Two flags against six lines. The first would raise the labour line, so its unchanged price
    // shows that nothing was applied in part.
    Status status = offshore::applyLineChoice(j, 1, {true, true});
    EXPECT_FALSE(status.ok());
    EXPECT_FALSE(status.userText().isEmpty());
    EXPECT_EQ(rows(1)[0].prices, (std::array<double, 3>{12.34, 13, 12.5}));
    expectCurrentInFile();
}

} // namespace
