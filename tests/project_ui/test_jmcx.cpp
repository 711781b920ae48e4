/*
 * Checks the brief query window, which reads a project through an open connection and shows its
 * figures in a grid of two rows, or six once a fee result exists. A test writes the project file
 * first, opens it under the name ProjectConn and passes the connection to the window. Showing the
 * window fills the grid; later changes to the database appear after fill() is called again.
 */
#include "project/ui/jmcx.h"

#include "uifixture.h"

#include <QTableWidget>

namespace {

class Jmcx : public ProjectWindowTest {
protected:
    // A cell with no item becomes "?", so it can be told from a cell holding empty text, such as
    // the base price of the total row.
    QStringList row(QTableWidget* grid, int r)
    {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString("?"));
        return cells;
    }
};

} // namespace

TEST_F(Jmcx, WithoutFeesOnlyTheHeadingsAndRowOneRemain)
{
    const QString path = make("Q1", 2, [](ProjectHeader& h) {
        h.gcmc = "码头";
        // Kind 2 is what the type label shows as 预算.
        h.gys = 2;
        h.djdq = 3;
    });
    Result<QSqlDatabase> file = db::open("ProjectConn", path);
    ASSERT_TRUE(file.ok());
    jmcx w(*file, prompter);
    w.show();
    EXPECT_EQ(w.windowTitle(), "简明查询-码头");
    EXPECT_EQ(child<QLabel>(&w, "gcdhlbl")->text(), "工程代号：Q1");
    EXPECT_EQ(child<QLabel>(&w, "gclxlbl")->text(), "工程类型：预算/内海");
    EXPECT_EQ(child<QLabel>(&w, "djdqlbl")->text(), "单价地区： 3");
    QTableWidget* grid = child<QTableWidget>(&w, "Grid1");
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(row(grid, 0), (QStringList{"项目", "基  价(元)", "市场价(元)", "比选价(元)"}));
    // Two tables of 10.40, each 10 in whole yuan as the fee basis takes it.
    EXPECT_EQ(row(grid, 1), (QStringList{"定额直接费", "20", "22", "24"}));
    EXPECT_EQ(child<QPushButton>(&w, "Command1")->text(), "&F.返回");
}

TEST_F(Jmcx, AFeeResultFillsTheFiveRowsAndAnotherActivationReadsAgain)
{
    const QString path = make("Q1", 1);
    // The totals follow from the parts: 100+10+5 = 115 for the base price, 200+20+5+1 = 226 for
    // the market price and 300+30+5+2 = 337 for the comparison price. The 115 is not shown, since
    // the last row leaves its base cell empty.
    run(path, "insert into gystableres (jjzjf, dezjf, bxjzjf, sgfjj, sgf, sgfbxj, zxf, xxgcf2, xxgcf3, jjgcfhj, "
              "gcfhj, bxjgcfhj) values (100, 200, 300, 10, 20, 30, 5, 1, 2, 115, 226, 337)");
    Result<QSqlDatabase> file = db::open("ProjectConn", path);
    ASSERT_TRUE(file.ok());
    jmcx w(*file, prompter);
    w.show();
    QTableWidget* grid = child<QTableWidget>(&w, "Grid1");
    ASSERT_EQ(grid->rowCount(), 6);
    EXPECT_EQ(row(grid, 2), (QStringList{"施工取费(含税)", "10", "20", "30"}));
    EXPECT_EQ(row(grid, 5), (QStringList{"建设工程费", "", "226", "337"}));

    ASSERT_TRUE(db::run(*file, "delete from gystableres").ok());
    // With the fee result deleted, the same window must shrink from six rows to two, so old rows
    // may not linger.
    w.fill();
    EXPECT_EQ(grid->rowCount(), 2);
    // The figures now come from the one table itself, 10, 11 and 12, half of what two tables give
    // in the test above.
    EXPECT_EQ(row(grid, 1), (QStringList{"定额直接费", "10", "11", "12"}));
}

// After the tables changed since the fee run the grid shows the last run's
// figures and says so under them, as the documents do; a fee run makes the
// line go at the next activation.
TEST_F(Jmcx, AStaleFeeResultIsSaidUnderTheGrid)
{
    const QString path = make("Q1", 1);
    run(path, "insert into gystableres (jjzjf, dezjf, bxjzjf, sgfjj, sgf, sgfbxj, zxf, xxgcf2, xxgcf3, jjgcfhj, "
              "gcfhj, bxjgcfhj) values (100, 200, 300, 10, 20, 30, 5, 1, 2, 115, 226, 337)");
    run(path, "delete from qfhzb1");
    // A qfid of 0 makes the stored fee result count as stale; setting it to 1 further down makes
    // it current again.
    run(path, "insert into qfhzb1 (qfid) values (0)");
    Result<QSqlDatabase> file = db::open("ProjectConn", path);
    ASSERT_TRUE(file.ok());
    jmcx w(*file, prompter);
    w.show();
    auto* note = child<QLabel>(&w, "staleNote");
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().contains("以下定额直接费、专项费用及各项合计均为上次取费的结果")) << note->text().toStdString();
    // These are the stored figures of the fee result, not the 10, 11 and 12 that the table would
    // give now.
    EXPECT_EQ(row(child<QTableWidget>(&w, "Grid1"), 1), (QStringList{"定额直接费", "100", "200", "300"}));

    // The words of the room that knows what changed, where it gives them.
    jmcx told(*file, prompter, nullptr, [](const QSqlDatabase&) -> Result<QString> {
        // The text returned here replaces the window's own wording of the note.
        return QStringLiteral("注：专项费用在上次取费后已修改");
    });
    told.show();
    EXPECT_EQ(child<QLabel>(&told, "staleNote")->text(), QStringLiteral("注：专项费用在上次取费后已修改"));

    ASSERT_TRUE(db::run(*file, "update qfhzb1 set qfid = 1").ok());
    // The note is decided anew at each fill, so the update alone would not hide it.
    w.fill();
    EXPECT_FALSE(note->isVisible());
}
