// The four quota libraries as entry reads them, and their bracketed lines.
#include "entryfixture.h"

#include "estimate/quotabooks.h"

#include <QFile>

using entry::LookupOutcome;
using entry::QuotaSource;

namespace {

using QuotaBooksTest = EntryFixture;

// Gives the shared fixture a suite name of its own. Inside these tests plain QuotaBooks means this
// class, so the library's type has to be written entry::QuotaBooks.
class QuotaBooks : public QuotaBooksTest {};

TEST_F(QuotaBooks, HydraulicBookBracketTable)
{
    const struct {
        int q;
        int line;
        int bracketed;
    } cases[] = {
        {2001, 2, 1}, {2001, 1, 0}, {2001, 3, 0}, {2313, 2, 1}, {2314, 2, 0}, {2317, 2, 0}, {2318, 2, 1},
        {2467, 2, 1}, {2468, 2, 0}, {3049, 7, 1}, {3052, 7, 1}, {3053, 7, 0}, {3166, 7, 0}, {3167, 7, 1},
        {3168, 7, 0}, {3167, 4, 0}, {3150, 4, 1}, {3320, 2, 1}, {3539, 6, 1}, {5042, 2, 1}, {5051, 2, 1},
        {6039, 2, 1}, {6092, 2, 1}, {6165, 2, 1}, {6165, 3, 0}, {6165, 4, 1}, {6166, 2, 1}, {6166, 4, 1},
        {6167, 4, 0}, {1001, 2, 0}, {4500, 2, 0}, {4500, 4, 0}, {6999, 2, 0},
    };
    // Takes no books argument, unlike the checks for the other three libraries, so this test runs
    // without opening an entry.
    for (const auto& c : cases)
        EXPECT_EQ(entry::IsBracketedStd(c.q, c.line), c.bracketed) << c.q << " line " << c.line;
}

TEST_F(QuotaBooks, BookBracketTablesIncludeTheirRangeEnds)
{
    // Reference book: demo rows (1, 1, 3) and (4, 5, 4); here a one-quota
    // row and two overlapping rows.
    addRows("ckdek.mdb", "insert into kh (s1, s2, xh) values (10, 10, 2);\n"
                         "insert into kh (s1, s2, xh) values (20, 30, 1);\n"
                         "insert into kh (s1, s2, xh) values (25, 35, 1)");
    openEntry();
    // Alone, `entry` is the fixture's object; before `::` it still names the namespace, because
    // that lookup passes over objects.
    const entry::QuotaBooks& books = entry.sources().books;
    const struct {
        int q;
        int line;
        int bracketed;
    } reference[] = {{1, 3, 1},  {1, 2, 0},  {4, 4, 1},  {5, 4, 1},  {6, 4, 0},  {10, 2, 1}, {9, 2, 0},
                     {11, 2, 0}, {20, 1, 1}, {27, 1, 1}, {30, 1, 1}, {35, 1, 1}, {36, 1, 0}, {27, 2, 0}};
    for (const auto& c : reference) {
        Result<int> r = entry::IsBracketedRef(books, c.q, c.line);
        // Stops the test before the dereference below, as a failed result holds no value to read.
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(*r, c.bracketed) << "reference " << c.q << " line " << c.line;
    }
    // Related book: (150, 150, 4). The same number means another quota there.
    EXPECT_EQ(*entry::IsBracketedRelated(books, 150, 4), 1);
    EXPECT_EQ(*entry::IsBracketedRelated(books, 150, 3), 0);
    EXPECT_EQ(*entry::IsBracketedRelated(books, 4, 4), 0);
    // Self-compiled library: quota 1 brackets line 3; quota 2 has no row.
    EXPECT_EQ(*entry::IsBracketedSelf(books, 1, 3), 1);
    EXPECT_EQ(*entry::IsBracketedSelf(books, 1, 2), 0);
    // A quota without a row simply counts as not bracketed; it is not an error.
    EXPECT_EQ(*entry::IsBracketedSelf(books, 2, 3), 0);
}

TEST_F(QuotaBooks, LinesEndAtTheFirstMissingCode)
{
    QString deColumns = QStringLiteral("de");
    QString deValues = QStringLiteral("1600");
    QString xmColumns = QStringLiteral("de");
    QString xmValues = QStringLiteral("1600");
    // Builds one wide row for each table: `de` holds the consumptions in de1 to de43 and `xm` the
    // codes in bh1 to bh43. The consumption equals the column number, so a line read from the
    // wrong column can be told by its value.
    for (int k = 1; k <= 43; ++k) {
        deColumns += QStringLiteral(", de%1").arg(k);
        deValues += QStringLiteral(", %1").arg(k);
        xmColumns += QStringLiteral(", bh%1").arg(k);
        xmValues += QStringLiteral(", '50-  1- 1'");
    }
    // Quota 1601 has no first code but does have a second, which must not be picked up: reading
    // ends at the gap and gives no lines.
    const QByteArray sql = QStringLiteral("insert into degg (de, demc, dedw, gclsl) values (1600, '四十三行', 'm', 1);\n"
                                          "insert into de (%1) values (%2);\ninsert into xm (%3) values (%4);\n"
                                          "insert into degg (de, demc, dedw, gclsl) values (1601, '无工料机', 'm', 1);\n"
                                          "insert into de (de, de1) values (1601, 5);\n"
                                          "insert into xm (de, bh1, bh2) values (1601, null, '50-  1- 1')")
                               .arg(deColumns, deValues, xmColumns, xmValues)
                               .toUtf8();
    addRows("wobrinde1.mdb", sql.constData());
    // The second code consists of blanks and counts as missing, so only the first line is read
    // although a third code follows.
    addRows("zbdek.mdb", "insert into desm (zbdebh, demc, gcl, gcldw) values (9, '空行', 1, 'm');\n"
                         "insert into de (de, de1, de2, de3) values (9, 1, 2, 3);\n"
                         "insert into xm (de, bh1, bh2, bh3) values (9, '50-  1- 1', '  ', '24- 41- 1')");
    openEntry();
    const entry::QuotaBooks& books = entry.sources().books;
    // A full row of 43 lines comes back whole under kBookLines, while a limit of 40 cuts it to 40.
    const struct {
        QuotaSource source;
        int number;
        int maxLines;
        size_t lines;
    } cases[] = {
        {QuotaSource::Standard, 1600, entry::kBookLines, 43},
        {QuotaSource::Standard, 1600, 40, 40},
        {QuotaSource::Standard, 1601, entry::kBookLines, 0},
        {QuotaSource::SelfCompiled, 9, entry::kSelfLines, 1},
        {QuotaSource::Reference, 106, entry::kBookLines, 17},
    };
    for (const auto& c : cases) {
        Result<std::vector<entry::QuotaLine>> lines = books.book(c.source).lines(c.number, c.maxLines);
        ASSERT_TRUE(lines.ok()) << lines.status().text().toStdString();
        EXPECT_EQ(lines->size(), c.lines) << c.number;
    }
    Result<std::vector<entry::QuotaLine>> lines = books.standard.lines(1600, entry::kBookLines);
    // The last line carries the consumption from de43, so codes and consumptions stay paired up to
    // the end of the row.
    EXPECT_DOUBLE_EQ(lines->back().consumption, 43);
    // A quota without its rows cannot be loaded.
    EXPECT_FALSE(books.standard.lines(1999, entry::kBookLines).ok());

    // Through the driver: 43 lines loaded when the quantity is confirmed.
    ASSERT_EQ(entry.lookup("1600").kind, LookupOutcome::Kind::Found);
    // For a quota of the standard book the lookup only finds it; the lines reach the buffer when
    // the quantity is passed on, so the two calls have to come in this order.
    ASSERT_EQ(entry.DE_Proc("1").kind, entry::EntryStep::Kind::LinesLoaded);
    EXPECT_EQ(buffer.count(), 43);
}

TEST_F(QuotaBooks, LookupShowsTheSectionAndTheUnit)
{
    // The two new quotas differ in their section: 1602 matches the `desm` row through zjh and bh,
    // while 1603 points to 0109, for which no row is added.
    addRows("wobrinde1.mdb",
            "insert into degg (de, bh, zjh, demc, dedw, gclsl) values (1602, '7', '0101', '空白内容', 'm2', 0.5);\n"
            "insert into de (de, de1) values (1602, 1);\n"
            "insert into xm (de, bh1) values (1602, '50-  1- 1');\n"
            "insert into desm (zjh, gcnr, debh, demc) values ('0101', '', '7', '空白');\n"
            "insert into degg (de, bh, zjh, demc, dedw, gclsl) values (1603, '9', '0109', '无说明', 'm', 10);\n"
            "insert into de (de, de1) values (1603, 1);\n"
            "insert into xm (de, bh1) values (1603, '50-  1- 1')");
    openEntry();
    // The info line joins quantity and unit, while the label names the unit alone. For 1602 the
    // quantity 0.5 is shown as .5 without a leading zero, but the buffer's whole-number field
    // holds 0.
    const struct {
        const char* number;
        QStringList info;
        const char* unitLabel;
        int unitQty;
    } cases[] = {
        {"1210", {QStringLiteral("工程内容：铲土、运土、卸土、空回、整理。"), QStringLiteral("定额单位：1000m3")},
         "工程量（m3）", 1000},
        // Section row with Null work content, and no section row: no content line.
        {"2314", {QStringLiteral("定额单位：1个")}, "工程量（个）", 1},
        {"1603", {QStringLiteral("定额单位：10m")}, "工程量（m）", 10},
        // Blank work content: the bare caption.
        {"1602", {QStringLiteral("工程内容："), QStringLiteral("定额单位：.5m2")}, "工程量（m2）", 0},
    };
    for (const auto& c : cases) {
        const LookupOutcome out = entry.lookup(QString::fromUtf8(c.number));
        ASSERT_EQ(out.kind, LookupOutcome::Kind::Found) << c.number;
        EXPECT_EQ(out.infoLines, c.info) << c.number;
        EXPECT_EQ(out.unitLabel, QString::fromUtf8(c.unitLabel));
        EXPECT_EQ(buffer.curTableUnitQty, c.unitQty);
    }
}

TEST_F(QuotaBooks, OtherLibrariesLoadTheirLinesAtLookup)
{
    openEntry();
    // Number 1 is a different quota in the reference and the related book, so the name proves
    // which source was used. The standard book comes last: its count of 0 also shows that the five
    // lines of the lookup before it are gone.
    const struct {
        QuotaSource source;
        const char* number;
        const char* letter;
        int lines;
        const char* firstCode;
        const char* name;
    } cases[] = {
        {QuotaSource::Reference, "1", "C", 4, "50-  1- 1", "钻孔灌注桩泥浆制备"},
        {QuotaSource::Related, "1", "X", 4, "50-  1- 1", "沥青砂浆面层"},
        {QuotaSource::SelfCompiled, "2", "Z", 5, "50-  1- 1", "橡胶护舷安装（补）"},
        {QuotaSource::Standard, "1001", " ", 0, "", "人工挖运土方 一、二类土"},
    };
    for (const auto& c : cases) {
        entry.setSource(c.source);
        const LookupOutcome out = entry.lookup(QString::fromUtf8(c.number));
        ASSERT_EQ(out.kind, LookupOutcome::Kind::Found) << c.number;
        EXPECT_EQ(out.name, QString::fromUtf8(c.name));
        EXPECT_EQ(buffer.quotaKindLetter, QString::fromLatin1(c.letter));
        EXPECT_EQ(buffer.count(), c.lines);
        // Codes are numbered from 1, and without lines there is no first code to compare.
        if (c.lines > 0) {
            EXPECT_EQ(buffer.code(1), QString::fromUtf8(c.firstCode));
        }
    }
}

TEST_F(QuotaBooks, AFileThatCannotBeOpenedIsNamed)
{
    // Connections that opened stay open for the next attempt, so the files go
    // in the order they are opened in.
    for (const char* file : {"hntsj.mdb", "ckdek.mdb"}) {
        SCOPED_TRACE(file);
        fixtures::WorkDir other;
        const QString saved = dir.file(QString::fromLatin1(file));
        // Without the file moved away the open below would have nothing to fail on, so a failed
        // rename ends the test.
        ASSERT_TRUE(QFile::rename(saved, other.file(QString::fromLatin1(file))));
        const Status opened = entry.open(project);
        EXPECT_FALSE(opened.ok());
        EXPECT_TRUE(opened.text().contains(QString::fromLatin1(file))) << opened.text().toStdString();
        // The entry counts as closed even when some of its libraries did open.
        EXPECT_FALSE(entry.isOpen());
        // Put back within the same pass, before `other` goes out of scope and before the next
        // attempt needs the file.
        ASSERT_TRUE(QFile::rename(other.file(QString::fromLatin1(file)), saved));
    }
    // With both files back in place the entry opens, so the failed attempts leave nothing behind
    // that blocks a later one.
    openEntry();
    EXPECT_TRUE(QFile::exists(state.project.priceLibPath)) << "the region's unit-price file is made when missing";
}

} // namespace
