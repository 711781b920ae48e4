/*
 * Checks how special fees are numbered, stored, shown, edited and deleted, how river channel fees
 * are priced, and when such a change makes the fee result stale. Rows enter zxfdata by plain SQL
 * or through the functions under test, and are read back with listSpecialFees for comparison. The
 * stale mark lives in two places, the in-memory project state and qfid in qfhzb1, and the two have
 * to agree. Since a first change already spoils the result, a test that wants to see a later
 * change spoil it, or leave it alone, must mark it current again first. The channel fee tests also
 * need a small fee book opened and the river answer queued before the calculation runs.
 */
#include "support/teststate.h"
#include "common/database.h"
#include "common/numtext.h"
#include "common/staleflags.h"
#include "estimate/projectfixture.h"
#include "fees/specialfees.h"
#include "support/scriptedprompter.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

using namespace fees;

namespace {

class SpecialFees : public ProjectFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the next statement already writes to the
        // project.
        ProjectFixture::SetUp();
        // A current fee result, so that every change can be seen to spoil it.
        ASSERT_TRUE(staleflags::markFeesCalculated(project, state.project).ok());
        state.project.labourAnalysisDone = true;
    }

    // Inserts the row by SQL and not through addSpecialFee, so a test can store gaps, jumps or any
    // order of numbers, and the fee result stays current. The default js of -1 is the mark of a
    // taxable fee; 0 means not taxable.
    void addFee(int xh, const QString& name, double sl = 1, double dj = 1, int js = -1)
    {
        run("insert into zxfdata (xh, zxfmc, zxfdw, sl, dj, js) values (?, ?, '项      ', ?, ?, ?)",
            {xh, name, sl, dj, js});
    }

    std::vector<SpecialFee> fees()
    {
        Result<std::vector<SpecialFee>> list = listSpecialFees(project);
        // A fatal assertion cannot be used in a function that returns a value, so a failed read is
        // recorded here and an empty list handed back.
        EXPECT_TRUE(list.ok()) << list.status().text().toStdString();
        return list.ok() ? *list : std::vector<SpecialFee>{};
    }

    // "xh name" of every row in stored order.
    QStringList rows()
    {
        QStringList out;
        for (const SpecialFee& f : fees())
            out.append(QStringLiteral("%1 %2").arg(f.xh).arg(f.zxfmc.toString()));
        return out;
    }

    // The fee result is stale in the file and in memory.
    void expectStale()
    {
        EXPECT_FALSE(state.project.feesCalculated);
        // A qfid of 0 stands for a stale result and 1 for a current one. Checking the file as well
        // as the flag catches a change that updates only one of them.
        EXPECT_EQ(db::scalar(project, "select qfid from qfhzb1")->toInt(), 0);
    }

    TestState state;

    // Opens a book with two codes the project uses and one, 70-  1- 1, that it does not, so its 9
    // must never reach a total. The Yangtze total is 1.00 + 2.00 = 3.00; the Pearl River total
    // applies xs and gives 2.01 + 2.00 = 4.01. A fatal failure in here leaves only this helper, so
    // callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    void openChannelFeeBook()
    {
        const QString path = dir.file("hyf.mdb");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        Result<QSqlDatabase> opened = db::open(QStringLiteral("hyfbook"), path);
        ASSERT_TRUE(opened.ok());
        book = *opened;
        fixtures::execSql(book, "create table hyf (cjbh text, je real, xs real);\n"
                                "insert into hyf values ('60-  6- 7', 1.004, 2);\n"
                                "insert into hyf values ('60-  7- 3', 2.004, 1);\n"
                                "insert into hyf values ('70-  1- 1', 9, 1);");
        run("insert into gllist (cldh, clyl) values ('60-  6- 7', 1)");
        run("insert into gllist (cldh, clyl) values ('60-  7- 3', 1)");
    }

    // Holds no usable connection until openChannelFeeBook has run.
    QSqlDatabase book;
    ScriptedPrompter prompter;
};

// Numbers stay gapless after a deletion: with 2 gone from 1 to 4, the former 3 and 4 move down to
// 2 and 3. A caller that holds a number across a deletion may therefore point at another fee.
TEST_F(SpecialFees, DeletingRenumbersTheRestInStoredOrder)
{
    addFee(1, "A");
    addFee(2, "B");
    addFee(3, "C");
    addFee(4, "D");
    ASSERT_TRUE(deleteSpecialFee(project, state.project, 2).ok());
    EXPECT_EQ(rows(), QStringList({"1 A", "2 C", "3 D"}));
    expectStale();

    // The selection kept by the list (2) now names the former fee 3.
    EXPECT_EQ(findSpecialFee(fees(), 2)->zxfmc.toString(), "C");
    // A number that names no fee is reported and changes nothing.
    const Status gone = deleteSpecialFee(project, state.project, 7);
    EXPECT_FALSE(gone.ok());
    EXPECT_FALSE(gone.userText().isEmpty());
    EXPECT_EQ(rows(), QStringList({"1 A", "2 C", "3 D"}));
}

// The next number is one above the highest stored, not one above the last row or the row count:
// for 1, 5, 2 it is 6, where the last row would suggest 3. An empty table starts at 1.
TEST_F(SpecialFees, NewFeesTakeTheNextNumberNeverADuplicate)
{
    const struct {
        const char* name;
        std::vector<int> stored;
        int expected;
    } cases[] = {
        {"empty table", {}, 1},
        {"last row 3", {1, 2, 3}, 4},
        {"a higher number stored earlier", {1, 5, 2}, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run("delete from zxfdata");
        for (int xh : c.stored)
            addFee(xh, "x");
        // Asked before the add, so that the number offered in advance and the one actually stored
        // are held to the same value.
        EXPECT_EQ(nextSpecialFeeNumber(fees()), c.expected);
        Result<int> added = addSpecialFee(project, state.project, {"新", "m", 1, 1, true});
        ASSERT_TRUE(added.ok());
        EXPECT_EQ(*added, c.expected);
    }
}

TEST_F(SpecialFees, AddedFeeIsStoredCutPaddedAndTaxableAsTyped)
{
    // The blanks around the name show the order of steps: trimming comes before the cut to 35
    // characters. Cutting first would spend two places on the leading blanks and leave only 33 of
    // the 40 characters.
    const QString longName = QStringLiteral("  ") + QString(40, QChar(u'费')) + QStringLiteral(" ");
    Result<int> added = addSpecialFee(project, state.project, {longName, " 立方米立方米立方米 ", 2, 150.5, true});
    ASSERT_TRUE(added.ok()) << added.status().text().toStdString();
    expectStale();
    Result<int> second = addSpecialFee(project, state.project, {"运费", "t", 3, 10, false});
    ASSERT_TRUE(second.ok());

    const std::vector<SpecialFee> list = fees();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].zxfmc.toString(), QString(35, QChar(u'费')));
    // Nine characters are cut to the unit's eight; the shorter unit of the second fee is filled
    // with blanks to the same length.
    EXPECT_EQ(list[0].zxfdw.toString(), QStringLiteral("立方米立方米立方"));
    EXPECT_EQ(list[1].zxfdw.toString(), QStringLiteral("t       "));
    EXPECT_EQ(list[0].js.toInt(), -1);
    EXPECT_EQ(list[1].js.toInt(), 0);
    // The list shows what a reload shows: the amount to the cent, the unit trimmed.
    const std::array<QString, 7> cells = specialFeeCells(list[0]);
    EXPECT_EQ(cells[0], "1");
    EXPECT_EQ(cells[2], QStringLiteral("立方米立方米立方"));
    EXPECT_EQ(cells[3], "2");
    EXPECT_EQ(cells[4], "150.5");
    EXPECT_EQ(cells[5], "301.00");
    EXPECT_EQ(cells[6], "Y");
    EXPECT_EQ(specialFeeCells(list[1])[6], "N");

    // A name of blanks is no name.
    const Result<int> blank = addSpecialFee(project, state.project, {"   ", "m", 1, 1, true});
    // The refusal comes before anything is written, so the list still holds two fees afterwards.
    EXPECT_FALSE(blank.ok());
    EXPECT_EQ(blank.status().userText(), QStringLiteral("请输入名称！"));
    EXPECT_EQ(fees().size(), 2u);
}

// An amount the file cannot hold to the cent would drop out of the fee run
// as 0: it is refused on adding and on editing, and the table stays as it was.
TEST_F(SpecialFees, AnAmountBeyondTheCentsIsRefused)
{
    // The row that each case below edits; every case also tries to add a second fee with the same
    // figures.
    addFee(1, "A", 2, 3);
    const struct {
        const char* name;
        double quantity;
        double price;
        const char* refusal; // nullptr: stored
    } cases[] = {
        {"an overflowing product", 1e308, 1e308, "数量"},
        {"a product past the cents", 999999999, 9999999999999, "数量乘单价"},
        {"a price past the cents", 1, 1e13, "单价"},
        {"not a number", std::nan(""), 1, "数量"},
        {"the largest amount held", 1, 9999999999999.99, nullptr},
        {"an ordinary fee", 2.5, 1500, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString refusal = c.refusal ? num::outOfRangeText(QString::fromUtf8(c.refusal)) : QString();
        EXPECT_EQ(specialFeeAmountRefusal(c.quantity, c.price), refusal);
        const Status edited = editSpecialFee(project, state.project, 1, {"A", "m", c.quantity, c.price, true});
        const Result<int> added = addSpecialFee(project, state.project, {"B", "m", c.quantity, c.price, true});
        EXPECT_EQ(edited.ok(), refusal.isEmpty());
        EXPECT_EQ(added.ok(), refusal.isEmpty());
        // An accepted fee has an empty refusal, so this also requires a successful status to carry
        // no user text.
        EXPECT_EQ(edited.userText(), refusal);
        EXPECT_EQ(added.status().userText(), refusal);
    }
    const std::vector<SpecialFee> list = fees();
    ASSERT_EQ(list.size(), 3u); // the two ordinary adds
    // Accepted edits overwrite one another, so the row ends with the price of the last accepted
    // case.
    EXPECT_EQ(list[0].dj.toDouble(), 1500);
}

// The amount cell follows the stored hj and is not worked out from sl and dj, which would give
// 6.00 for the first row. A row with nothing but a number still has to produce a full set of
// cells.
TEST_F(SpecialFees, RowsWithoutAmountMarkOrValuesShowEmptyCells)
{
    run("insert into zxfdata (xh, zxfmc, sl, dj, js, hj) values (1, 'A', 2, 3, 0, null)");
    run("insert into zxfdata (xh) values (2)");
    const std::vector<SpecialFee> list = fees();
    const std::array<QString, 7> marked = specialFeeCells(list[0]);
    EXPECT_EQ(marked[3], "2");
    EXPECT_EQ(marked[5], "") << "hj is Null: no amount although sl and dj are set";
    const std::array<QString, 7> bare = specialFeeCells(list[1]);
    EXPECT_EQ(bare[1], "");
    EXPECT_EQ(bare[5], "0.00"); // sl and dj default to 0, hj to 0
    EXPECT_EQ(bare[6], "N");
}

// A channel fee is found again by its name when it is recomputed, so a rename would make the
// calculation miss it and ask for the river. The edit drops the typed name without an error and
// still stores the other values.
TEST_F(SpecialFees, EditingKeepsTheNumberAndAChannelFeeItsName)
{
    addFee(1, "A", 1, 1);
    addFee(2, kYangtzeFee, 1, 55.5, 0);
    ASSERT_TRUE(editSpecialFee(project, state.project, 1, {"甲", "m3", 4, 2.5, false}).ok());
    expectStale();
    ASSERT_TRUE(editSpecialFee(project, state.project, 2, {"改名", "元", 2, 60, true}).ok());
    const std::vector<SpecialFee> list = fees();
    EXPECT_EQ(list[0].xh, 1);
    EXPECT_EQ(list[0].zxfmc.toString(), "甲");
    EXPECT_EQ(list[0].sl.toDouble(), 4);
    EXPECT_EQ(list[0].js.toInt(), 0);
    EXPECT_EQ(list[1].zxfmc.toString(), kYangtzeFee);
    EXPECT_EQ(list[1].sl.toDouble(), 2);
    EXPECT_EQ(list[1].js.toInt(), -1);

    // No row has number 3, and an edit does not create one.
    EXPECT_FALSE(editSpecialFee(project, state.project, 3, {"x", "m", 1, 1, true}).ok());
}

// An edit that leaves the fee as it stands writes nothing and leaves the fee
// result current; a change of any of its boxes marks it stale.
TEST_F(SpecialFees, AnEditThatChangesNothingMarksNothing)
{
    addFee(1, "A", 2, 3.5, -1);
    const struct {
        const char* name;
        SpecialFeeInput input;
        // The unit typed here has no trailing blanks while the stored one has, so the comparison
        // must ignore the padding or every edit would count as a change.
        bool stale;
    } cases[] = {{"as it stands", {"A", "项", 2, 3.5, true}, false},
                 {"name", {"B", "项", 2, 3.5, true}, true},
                 {"unit", {"A", "m3", 2, 3.5, true}, true},
                 {"quantity", {"A", "项", 2.5, 3.5, true}, true},
                 {"price", {"A", "项", 2, 4, true}, true},
                 {"tax", {"A", "项", 2, 3.5, false}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same row and a current result, because the edit before it may
        // have changed both.
        run("update zxfdata set zxfmc='A', zxfdw='项      ', sl=2, dj=3.5, js=-1");
        ASSERT_TRUE(staleflags::markFeesCalculated(project, state.project).ok());
        ASSERT_TRUE(editSpecialFee(project, state.project, 1, c.input).ok());
        EXPECT_EQ(state.project.feesCalculated, !c.stale);
        EXPECT_EQ(db::scalar(project, "select qfid from qfhzb1")->toInt(), c.stale ? 0 : 1);
    }
}

TEST_F(SpecialFees, EachTermIsRoundedBeforeItIsAdded)
{
    const std::vector<ChannelRate> rates = {
        {"60-  6- 7", 1.004, 2},
        {"60-  7- 3", 2.004, 1},
        {"70-  1- 1", 9, 1},     // not used by the project
        {"60-  6- 7", 1.004, 2}, // a code listed twice counts twice
    };
    // Only codes found here count towards a total, which is why the 9 of 70-  1- 1 is left out.
    const QHash<QString, double> used = {{"60-  6- 7", 1}, {"60-  7- 3", 1}};
    // 1.00 + 2.00 + 1.00, where the unrounded terms would give 4.01
    EXPECT_DOUBLE_EQ(channelFeeTotal(rates, used, River::Yangtze), 4.00);
    // Without the repeated code the total drops by its 1.00. Rounding only at the end would give
    // 3.01 here, from 3.008.
    EXPECT_DOUBLE_EQ(channelFeeTotal({rates[0], rates[1]}, used, River::Yangtze), 3.00);
    // The Pearl River applies xs: 2.01 + 2.00 + 2.01
    EXPECT_DOUBLE_EQ(channelFeeTotal(rates, used, River::Pearl), 6.02);
    // A project that uses none of the codes gets a total of 0, not an error.
    EXPECT_DOUBLE_EQ(channelFeeTotal(rates, {}, River::Pearl), 0);
}

TEST_F(SpecialFees, WithoutAFeeRowTheRiverIsAskedAndARowAdded)
{
    ASSERT_NO_FATAL_FAILURE(openChannelFeeBook());
    const struct {
        Prompter::Answer answer;
        QString name;
        double dj;
    } cases[] = {
        {Prompter::Answer::Yes, kPearlRiverFee, 4.01},
        {Prompter::Answer::No, kYangtzeFee, 3.00},
        {Prompter::Answer::Cancel, QString(), 0}, // Esc: no river chosen, nothing added
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        run("delete from zxfdata");
        addFee(1, "A");
        addFee(2, "B");
        ASSERT_TRUE(staleflags::markFeesCalculated(project, state.project).ok());
        // The prompter is shared by the cases and keeps what it recorded, so the lists are emptied
        // to leave just this case's question.
        prompter.messages.clear();
        prompter.defaults.clear();
        prompter.answer(c.answer);
        // Cancelling is an accepted outcome and must return success too, so the status alone does
        // not tell whether a row was added.
        ASSERT_TRUE(computeChannelFee(project, book, state, state.project, prompter).ok());
        EXPECT_EQ(prompter.messages, QStringList({"是否为珠江？"}));
        EXPECT_EQ(prompter.defaults, QList<Prompter::Answer>({Prompter::Answer::No}));
        // A null name marks the cancelled case: the two rows stay alone and the result is still
        // current in memory and in the file.
        if (c.name.isNull()) {
            EXPECT_EQ(fees().size(), 2u);
            EXPECT_TRUE(state.project.feesCalculated);
            EXPECT_EQ(db::scalar(project, "select qfid from qfhzb1")->toInt(), 1);
            continue;
        }
        expectStale();
        const std::vector<SpecialFee> list = fees();
        ASSERT_EQ(list.size(), 3u);
        // The new row follows the numbering of ordinary fees, here 3 after 1 and 2. The whole
        // channel total goes into its unit price, with a quantity of 1 and no tax mark.
        EXPECT_EQ(list[2].xh, 3);
        EXPECT_EQ(list[2].zxfmc.toString(), c.name);
        EXPECT_EQ(list[2].zxfdw.toString(), QStringLiteral("元"));
        EXPECT_EQ(list[2].sl.toDouble(), 1);
        EXPECT_EQ(list[2].js.toInt(), 0);
        EXPECT_DOUBLE_EQ(list[2].dj.toDouble(), c.dj);
    }
}

TEST_F(SpecialFees, AStoredFeeRowIsRecomputedWithoutAQuestion)
{
    ASSERT_NO_FATAL_FAILURE(openChannelFeeBook());
    addFee(1, "A");
    // The quantity of 2, the tax mark and the price of 99 differ from what a newly added channel
    // row would hold, so any field that is overwritten shows up.
    run("insert into zxfdata (xh, zxfmc, zxfdw, sl, dj, js) values (2, ?, '元', 2, 99, -1)", {kYangtzeFee});
    run("insert into zxfdata (xh, zxfmc, zxfdw, sl, dj, js) values (3, ?, '元', 1, 99, 0)", {kPearlRiverFee});
    ASSERT_TRUE(computeChannelFee(project, book, state, state.project, prompter).ok());
    EXPECT_TRUE(prompter.messages.isEmpty());
    const std::vector<SpecialFee> list = fees();
    ASSERT_EQ(list.size(), 3u);
    // The first channel row, on its own river; only its unit price changes.
    EXPECT_DOUBLE_EQ(list[1].dj.toDouble(), 3.00);
    // The total is stored as the unit price without regard to the quantity, which stays at 2.
    EXPECT_EQ(list[1].sl.toDouble(), 2);
    EXPECT_EQ(list[1].js.toInt(), -1);
    EXPECT_EQ(list[2].dj.toDouble(), 99);
    expectStale();

    // Worked out again to the price it holds, it leaves the fee result current.
    ASSERT_TRUE(staleflags::markFeesCalculated(project, state.project).ok());
    ASSERT_TRUE(computeChannelFee(project, book, state, state.project, prompter).ok());
    EXPECT_DOUBLE_EQ(fees()[1].dj.toDouble(), 3.00);
    EXPECT_TRUE(state.project.feesCalculated);
    EXPECT_EQ(db::scalar(project, "select qfid from qfhzb1")->toInt(), 1);

    // No code of the book in use: the price is 0.00 and the row stays.
    run("delete from gllist");
    // Unlike the case with no channel row, a total of zero here is written over the old price of
    // 3.00.
    ASSERT_TRUE(computeChannelFee(project, book, state, state.project, prompter).ok());
    EXPECT_EQ(fees()[1].dj.toDouble(), 0);
    EXPECT_EQ(fees().size(), 3u);
}

} // namespace
