// Temporary estimate tables: the blank table, a book quota taken over as a
// temporary table, and the next free table number.
#include "entryfixture.h"

#include "common/staleflags.h"
#include "estimate/temptables.h"

namespace {

class TempTables : public EntryFixture {
protected:
    // Three tables in the project, as the compilation window would list them.
    void threeTables()
    {
        openEntry();
        for (int k = 0; k < 3; ++k)
            ASSERT_EQ(enter(entry::QuotaSource::Standard, QStringLiteral("1001"), QStringLiteral("1")).kind,
                      entry::EntryStep::Kind::Written);
    }
};

TEST_F(TempTables, BlankTableIsTheNextTableWithItsHeaderOnly)
{
    threeTables();
    ASSERT_TRUE(staleflags::markFeesCalculated(project, state.project).ok());
    // A stale number in the buffer does not decide: the file does.
    buffer.curItemNo = 2;
    // Leftovers of an earlier entry: without them, the count and coefficient of 0 checked after
    // the write would not show that it empties the buffer.
    buffer.setCode(1, QStringLiteral("50-  1- 1"));
    buffer.setCoef(1, 3);
    buffer.setCount(1);

    ASSERT_TRUE(entry::writeBlankTempTable(project, state.project, buffer, pricing).ok());
    EXPECT_EQ(buffer.curItemNo, 4);
    EXPECT_EQ(buffer.tempItemMode, entry::kTempBlank);
    EXPECT_EQ(buffer.count(), 0);
    EXPECT_EQ(buffer.coef(1), 0);
    const QSqlRecord row = table(4);
    ASSERT_FALSE(row.isEmpty());
    EXPECT_EQ(row.value("debh").toInt(), 0);
    EXPECT_EQ(row.value("demc").toString(), QString());
    EXPECT_EQ(row.value("dedw").toString(), QString());
    EXPECT_EQ(row.value("delx").toString(), QStringLiteral("L"));
    EXPECT_EQ(row.value("degclsl").toInt(), 1);
    EXPECT_DOUBLE_EQ(row.value("tzxs").toDouble(), 1);
    EXPECT_DOUBLE_EQ(row.value("dejj").toDouble(), 0);
    EXPECT_EQ(count("select count(*) from data where gjbxh=4"), 0);
    // Table numbers run from 1 and the vector from 0, so index 3 is table 4; the write has to fill
    // the memory as well as the file.
    EXPECT_EQ(pricing.tables[3].delx, QStringLiteral("L"));
    EXPECT_FALSE(state.project.feesCalculated);
    EXPECT_EQ(count("select qfid from qfhzb1"), 0) << "a new table makes the fee result stale in the file";

    // Ending the entry puts back a single blank as the quota kind, not an empty string; code that
    // compares the letter depends on this.
    entry::endTempEntry(buffer);
    EXPECT_EQ(buffer.tempItemMode, entry::kTempNone);
    EXPECT_EQ(buffer.quotaKindLetter, QStringLiteral(" "));
}

TEST_F(TempTables, NoTableBeyondTheLast)
{
    openEntry();
    // One row numbered 512: by the number of rows the next table would be 2, so the refusal shows
    // that the highest number in dejg decides.
    ASSERT_TRUE(db::run(project, "insert into dejg (gjbxh, debh) values (512, 1001)").ok());
    Result<int> next = entry::nextTableNumber(project);
    ASSERT_FALSE(next.ok());
    EXPECT_TRUE(next.status().userText().contains(QStringLiteral("512")));
    EXPECT_FALSE(entry::writeBlankTempTable(project, state.project, buffer, pricing).ok());
    EXPECT_EQ(count("select count(*) from dejg"), 1);
}

TEST_F(TempTables, BookQuotaBecomesATemporaryTableWithItsBrackets)
{
    threeTables();
    const entry::QuotaBooks& books = entry.sources().books;
    const struct {
        const char* book;
        const entry::QuotaBook* source;
        int quota;
        // IsBracketedStd needs only the quota and the line, while the other two also need the
        // books; each case wraps its function so that loadTempTableQuota sees one (quota, line)
        // form.
        entry::BracketTest test;
        int lines;
        int bracketedLine;
        const char* name;
    } cases[] = {
        {"hydraulic", &books.standard, 3051, [](int q, int i) -> Result<int> { return entry::IsBracketedStd(q, i); },
         8, 7, "钢筋混凝土梁预制 矩形梁"},
        {"reference", &books.reference, 4, [&books](int q, int i) { return entry::IsBracketedRef(books, q, i); }, 4,
         4, "深层水泥搅拌桩"},
        {"related", &books.related, 150,
         [&books](int q, int i) { return entry::IsBracketedRelated(books, q, i); }, 6, 4, "水泥稳定碎石基层"},
    };
    // threeTables() took the numbers 1 to 3, so the cases become tables 4, 5 and 6.
    int number = 4;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.book);
        buffer.tempItemMode = entry::kTempStandard;
        ASSERT_TRUE(entry::loadTempTableQuota(*c.source, c.quota, c.test, buffer).ok());
        EXPECT_EQ(buffer.count(), c.lines);
        // The buffer drops the book's quota number: a temporary table is known by 0 here and by
        // debh 0 in its header row.
        EXPECT_EQ(buffer.curQuotaNo, 0);
        EXPECT_EQ(buffer.quotaKindLetter, QStringLiteral("L"));
        EXPECT_EQ(buffer.curItemName, QString::fromUtf8(c.name));
        for (int i = 1; i <= c.lines; ++i)
            EXPECT_EQ(buffer.bracketed(i), i == c.bracketedLine) << "line " << i;

        buffer.curItemNo = 1; // the file decides the number
        ASSERT_TRUE(entry::writeTempTable(entry.context(), pricing, 2).ok());
        EXPECT_EQ(buffer.curItemNo, number);
        const QSqlRecord row = table(number);
        EXPECT_EQ(row.value("debh").toInt(), 0);
        EXPECT_EQ(row.value("delx").toString(), QStringLiteral("L"));
        EXPECT_DOUBLE_EQ(row.value("degcl").toDouble(), 2);
        // Mix lines are followed by their components: the bracketed row is
        // found by its code.
        QStringList bracketedCodes;
        // kh 1 marks a bracketed row. Collecting all such codes, not just looking for the expected
        // one, also catches a second row bracketed by mistake.
        for (const Row& r : rows(number))
            if (r.kh == 1)
                bracketedCodes << r.ljbh;
        EXPECT_EQ(bracketedCodes, QStringList{buffer.code(c.bracketedLine)});
        entry::endTempEntry(buffer);
        ++number;
    }
}

TEST_F(TempTables, AFailedWriteLeavesTheProjectAsItWas)
{
    // The first code is one the write accepts and 99- 99- 9 is one it refuses, so loading succeeds
    // and the error comes only while the table is being written.
    addRows("wobrinde1.mdb", "insert into degg (de, bh, zjh, demc, dedw, gclsl) values (3061, '2', '0301', '缺价', 'm3', 10);\n"
                             "insert into de (de, de1, de2) values (3061, 5, 2);\n"
                             "insert into xm (de, bh1, bh2) values (3061, '50-  1- 1', '99- 99- 9')");
    openEntry();
    // Writing a table clears this mark, so it has to be set first; otherwise the last check could
    // not tell whether the clearing was undone.
    ASSERT_TRUE(staleflags::markFeesCalculated(project, state.project).ok());
    const auto noBrackets = [](int, int) -> Result<int> { return 0; };
    ASSERT_TRUE(entry::loadTempTableQuota(entry.sources().books.standard, 3061, noBrackets, buffer).ok());
    const Status written = entry::writeTempTable(entry.context(), pricing, 1);
    ASSERT_FALSE(written.ok());
    EXPECT_TRUE(written.text().contains(QStringLiteral("99- 99- 9"))) << written.text().toStdString();
    EXPECT_EQ(count("select count(*) from dejg"), 0);
    EXPECT_EQ(count("select count(*) from data"), 0);
    EXPECT_EQ(count("select qfid from qfhzb1"), 1) << "the stale mark went with the table";
}

TEST_F(TempTables, QuotaWithoutRowsIsRefused)
{
    openEntry();
    const entry::QuotaBook& book = entry.sources().books.standard;
    Result<bool> present = entry::quotaHasCodes(book, 3051);
    // A missing quota is an ok result holding false, not an error, so ok() is checked before
    // either value is read.
    Result<bool> absent = entry::quotaHasCodes(book, 3050);
    ASSERT_TRUE(present.ok() && absent.ok());
    EXPECT_TRUE(*present);
    EXPECT_FALSE(*absent);

    buffer.setCode(1, QStringLiteral("50-  1- 1"));
    buffer.setCount(1);
    const auto noBrackets = [](int, int) -> Result<int> { return 0; };
    EXPECT_FALSE(entry::loadTempTableQuota(book, 3050, noBrackets, buffer).ok());
    EXPECT_EQ(buffer.count(), 0) << "nothing of an earlier entry is left to be written";
}

TEST_F(TempTables, QuotaWithoutCodesGivesATableWithoutLines)
{
    // Unlike 3050 above, this quota has rows in degg, de and xm, only without resource codes, so
    // loading succeeds with 0 lines and still takes the unit quantity 10 from gclsl.
    addRows("wobrinde1.mdb", "insert into degg (de, bh, zjh, demc, dedw, gclsl) values (3060, '2', '0301', '空', 'm3', 10);\n"
                             "insert into de (de, de1) values (3060, 5);\n"
                             "insert into xm (de) values (3060)");
    openEntry();
    const auto noBrackets = [](int, int) -> Result<int> { return 0; };
    ASSERT_TRUE(entry::loadTempTableQuota(entry.sources().books.standard, 3060, noBrackets, buffer).ok());
    EXPECT_EQ(buffer.count(), 0);
    EXPECT_EQ(buffer.curTableUnitQty, 10);
}

} // namespace
