// The mix library's sheets: the concrete list filled from hntprt, and the
// two fixed mortar tables.
#include "common/database.h"
#include "estimate/mixexpansion.h"
#include "reports/mixsheets.h"
#include "reports/recordingsurface.h"
#include "reports/printoutgeometry.h"
#include "reports/sheet.h"
#include "reports/sheetreports.h"
#include "support/fixtures.h"
#include "support/scriptedprompter.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace reports;

namespace {

// Each test works on the mix library in its own work directory: rows go into hntprt through the
// open connection, fill() builds the sheets over that same connection, and the cells are then read
// back. A test that inserts nothing sees the library just as stock() supplies it, which the
// empty-list and mortar tests depend on.
class MixSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The library has to stand in the work directory before it is opened, since the connection
        // is made on that very file.
        dir.stock(QStringLiteral("hntsj.mdb"));
        Result<QSqlDatabase> opened = db::open(QStringLiteral("MixSheets"), dir.file(QStringLiteral("hntsj.mdb")));
        ASSERT_TRUE(opened.ok());
        hnt = *opened;
    }
    void TearDown() override
    {
        // Qt requires that no QSqlDatabase object still refers to a connection when it is removed,
        // so the fixture's handle is emptied before the connections are closed.
        hnt = QSqlDatabase();
        db::closeAll();
    }
    // Adds one standard mix. The name is put between quotes in the SQL text, so it must not
    // contain an apostrophe. Cement label and kilograms are separate columns here, '42.5:' and
    // 350, and the list joins them in one cell as "42.5:350"; the NULL gl comes out as an empty
    // cell.
    void standard(const char* name)
    {
        fixtures::execSql(hnt, QStringLiteral("INSERT INTO hntprt (hntmc, tld, shb, gl, snmc, sn, shi, sha, shui, nx, yqj) "
                                              "VALUES ('%1', '30', 0.5, NULL, '42.5:', 350, 0.85, 0.4, 0.15, 0, 0.066)")
                                   .arg(QString::fromUtf8(name)));
    }
    // Adds one self-compiled mix. It has no cement label, and of the numbered admixture pairs only
    // 1 and 3 are filled, so a test can see whether the unused pair between them keeps its place
    // on the sheet. The name must not contain an apostrophe.
    void selfCompiled(const char* name)
    {
        fixtures::execSql(hnt, QStringLiteral("INSERT INTO hntprt (hntmc, tld, shb, gl, snmc, sn, shi, sha, shui, "
                                              "a1, b1, a3, b3) VALUES ('%1', '50', 0.45, '细', NULL, 380, 0.8, 0.42, "
                                              "0.16, 2.5, '减水剂(kg)', 0.8, '橡胶止水带(m)')")
                                   .arg(QString::fromUtf8(name)));
    }
    // Fills the sheets of one report with default output options and prints nothing; a test that
    // wants pages passes the book on to printSheetReport. Without an argument it is the concrete
    // list.
    Result<SheetBook> fill(Action action = Action::phbb)
    {
        const SheetReport* report = sheetReport(action);
        EXPECT_NE(report, nullptr);
        return fillSheetReport(*report, hnt, OutputOptions());
    }
    // The texts of row r from column from to column to, both included. They are compared as shown,
    // so the expected values also fix the number of decimals.
    static QStringList row(const Sheet& sheet, int r, int from, int to)
    {
        QStringList cells;
        for (int c = from; c <= to; ++c)
            cells << sheet.text(r, c);
        return cells;
    }

    // Declared before the connection handle: members are destroyed in reverse order, so the handle
    // goes before the directory holding its file.
    fixtures::WorkDir dir;
    QSqlDatabase hnt;
};

// Adds nothing to the fixture; GoogleTest names a suite after its class, so the tests run as
// MixSheets.
class MixSheets : public MixSheetTest {};

TEST_F(MixSheets, StandardMixesAloneFillTheListSheet)
{
    standard("普通半干硬性碎石砼 C25");
    standard("普通半干硬性碎石砼 C30 *");
    Result<SheetBook> book = fill();
    ASSERT_TRUE(book.ok()) << book.status().text().toStdString();
    ASSERT_EQ(book->sheets.size(), 1u);
    const Sheet& sheet = book->currentSheet();
    EXPECT_EQ(sheet.name, "1");
    EXPECT_EQ(sheet.text(1, 1), "混 凝 土 清 单");
    EXPECT_EQ(sheet.text(3, 3), "坍落度(mm)");
    // Stored 0.5 shows as "0.50" with two decimals, while the quantities show three: 0.85 becomes
    // "0.850", and a zero is written out as "0.000".
    EXPECT_EQ(row(sheet, 4, 1, 10), (QStringList{"普通半干硬性碎石砼 C25", "0.50", "30", "", "42.5:350", "0.850",
                                                 "0.400", "0.150", "0.000", "0.066"}));
    EXPECT_EQ(sheet.text(5, 1), "普通半干硬性碎石砼 C30 *");
    EXPECT_TRUE(sheet.isNumber(4, 2)) << "numbers stay numbers for the workbook";
    // Titles and captions take rows 1 to 3, so two mixes end at row 5.
    EXPECT_EQ(sheet.lastRow(), 5) << "nothing after the last line";
    EXPECT_TRUE(sheet.isBlank(6, 1));
}

TEST_F(MixSheets, SelfCompiledMixesAloneFillBlocksFromRowThree)
{
    selfCompiled("(补)普通半干硬性碎石砼 C30");
    selfCompiled("(补)抗冻半干硬性碎石砼 C30");
    Result<SheetBook> book = fill();
    ASSERT_TRUE(book.ok());
    ASSERT_EQ(book->sheets.size(), 1u);
    const Sheet& sheet = book->currentSheet();
    EXPECT_EQ(sheet.name, "补");
    EXPECT_EQ(sheet.text(3, 1), "(补)普通半干硬性碎石砼 C30");
    EXPECT_EQ(row(sheet, 3, 2, 4), (QStringList{"水灰比", "塌落度(mm)", "骨 料"}));
    EXPECT_EQ(row(sheet, 4, 1, 5), (QStringList{"", "0.45", "50", "细", "380"})) << "no grade label: the kg alone";
    // The unused second admixture leaves its column empty instead of the third moving up: pair 1
    // stands in column 2, pair 3 in column 4.
    EXPECT_EQ(row(sheet, 5, 2, 5), (QStringList{"减水剂(kg)", "", "橡胶止水带(m)", ""}));
    EXPECT_EQ(row(sheet, 6, 2, 5), (QStringList{"2.500", "", "0.800", ""}));
    EXPECT_EQ(sheet.text(7, 1), "(补)抗冻半干硬性碎石砼 C30") << "blocks of four rows";
    // Two blocks of four rows starting at row 3 end at 3 + 2 x 4 - 1 = 10.
    EXPECT_EQ(sheet.lastRow(), 10);
}

TEST_F(MixSheets, BothKindsGiveBothSheetsEachInTheTablesOrder)
{
    // The two kinds are inserted alternately, so each sheet has to pick out its own mixes and
    // still keep their order.
    selfCompiled("(补)A");
    standard("B");
    selfCompiled("(补)C");
    standard("D");
    Result<SheetBook> book = fill();
    ASSERT_TRUE(book.ok());
    ASSERT_EQ(book->sheets.size(), 2u);
    // The sheet shown first is not the first in the book: the blocks are sheet 0 and the list is
    // sheet 1. Printing follows the book's order, which is why A comes before D below.
    EXPECT_EQ(book->sheets[book->current].name, "1") << "the list shows first";
    EXPECT_EQ(book->sheets[0].text(3, 1), "(补)A");
    EXPECT_EQ(book->sheets[0].text(7, 1), "(补)C");
    EXPECT_EQ(book->sheets[1].text(4, 1), "B");
    EXPECT_EQ(book->sheets[1].text(5, 1), "D");
    EXPECT_EQ(book->sheets[1].lastRow(), 5);

    // Every sheet prints, one after the other in one document.
    RecordingSurface surface;
    ScriptedPrompter prompter;
    ASSERT_TRUE(printSheetReport(*sheetReport(Action::phbb), *book, surface, prompter).ok());
    QStringList printed;
    for (const RecordingSurface::Text& text : surface.texts())
        printed << text.text.trimmed();
    EXPECT_TRUE(surface.ended());
    EXPECT_LT(printed.indexOf(QStringLiteral("(补)A")), printed.indexOf(QStringLiteral("D")));
    EXPECT_TRUE(printed.contains(QStringLiteral("42.5:350")));
    // Each sheet numbers its pages as its footer writes it (landscape: the
    // number at the footer's 180 mm): the blocks' sheet "&P", the list's
    // sheet has no footer, so its page carries no number.
    QStringList numbers;
    for (const RecordingSurface::Text& text : surface.texts())
        if (text.y == 180)
            numbers << QStringLiteral("%1:%2").arg(text.page).arg(text.text);
    EXPECT_EQ(surface.pageCount(), 2);
    // One entry, page 1 with the text "1"; a number on the list's page would add a second one.
    EXPECT_EQ(numbers, (QStringList{"1:1"}));
}

// The list of standard mixes is ten columns wide, wider than a portrait page
// less its margin: printed, every value stays on the paper whole, as the
// screen shows it (a cut column would print 0.150 as "0.1").
TEST_F(MixSheets, TheListOfStandardMixesPrintsEveryColumnOnThePaper)
{
    // One mix is enough, because the test is about the width of the columns and not the number of
    // rows.
    standard("普通半干硬性碎石砼 C25");
    Result<SheetBook> book = fill();
    ASSERT_TRUE(book.ok());
    RecordingSurface surface;
    ScriptedPrompter prompter;
    ASSERT_TRUE(printSheetReport(*sheetReport(Action::phbb), *book, surface, prompter).ok());
    QStringList offPaper;
    // Only faults that begin with "off the paper" count here; other kinds of fault do not fail
    // this test.
    for (const QString& fault : printoutgeometry::pageFaults(surface))
        if (fault.startsWith(QStringLiteral("off the paper")))
            offPaper << fault;
    EXPECT_TRUE(offPaper.isEmpty()) << offPaper.join(QLatin1Char('\n')).toStdString();
    QStringList printed;
    for (const RecordingSurface::Text& text : surface.texts())
        printed << text.text.trimmed();
    EXPECT_TRUE(printed.contains(QStringLiteral("0.150")));
    EXPECT_TRUE(printed.contains(QStringLiteral("0.066"))) << "the last column";
}

// The self-compiled mixes print in blocks of four rows, their captions in
// the first: a block never runs across a page, so no figure stands on a
// page without the captions of its block.
TEST_F(MixSheets, ABlockOfASelfCompiledMixPrintsWholeOnOnePage)
{
    // 24 blocks of four rows make 96 rows, meant to run past one page; the page count is asserted
    // below, since on a single page the test would prove nothing.
    for (int i = 1; i <= 24; ++i)
        selfCompiled(QStringLiteral("(补)抗冻砼 C%1").arg(20 + i).toUtf8().constData());
    Result<SheetBook> book = fill();
    ASSERT_TRUE(book.ok()) << book.status().text().toStdString();
    RecordingSurface surface;
    ScriptedPrompter prompter;
    ASSERT_TRUE(printSheetReport(*sheetReport(Action::phbb), *book, surface, prompter).ok());
    ASSERT_GT(surface.pageCount(), 1);
    for (int page = 1; page <= surface.pageCount(); ++page) {
        SCOPED_TRACE(page);
        const QStringList texts = surface.pageTexts(page);
        // Each block on the page: its name, its captions, its figures and
        // its admixtures, as many of each.
        const auto count = [&](const char* text) { return texts.count(QString::fromUtf8(text)); };
        // Names are counted by their prefix because each block has another grade, C21 to C44; the
        // other texts are the same in every block and are counted as whole cells.
        const int names = static_cast<int>(std::count_if(texts.begin(), texts.end(), [](const QString& t) {
            return t.startsWith(QStringLiteral("(补)抗冻砼"));
        }));
        // Without this a page with no block at all would pass, zero names matching zero captions.
        EXPECT_GT(names, 0);
        EXPECT_EQ(count("水灰比"), names);
        EXPECT_EQ(count("0.45"), names);
        EXPECT_EQ(count("减水剂(kg)"), names);
        EXPECT_EQ(count("2.500"), names);
    }
}

TEST_F(MixSheets, AnEmptySelectionShowsTheEmptyListSheet)
{
    Result<SheetBook> book = fill();
    ASSERT_TRUE(book.ok());
    ASSERT_EQ(book->sheets.size(), 1u);
    EXPECT_EQ(book->currentSheet().name, "1");
    // Only the three heading rows remain; the first mix would stand in row 4.
    EXPECT_EQ(book->currentSheet().lastRow(), 3);
}

// The sheet is a fixed table, so the shipped library must be the one it
// prints: every cement mortar a project is priced with, read as entry expands
// it, stands on the sheet under its code and grade with its quantities.
TEST_F(MixSheets, TheCementMortarSheetPrintsTheShippedMortarsAsProjectsExpandThem)
{
    Result<SheetBook> book = fill(Action::snsjb);
    ASSERT_TRUE(book.ok());
    const Sheet& sheet = book->currentSheet();
    const QVariantList shipped = fixtures::column(dir.file(QStringLiteral("hntsj.mdb")),
                                                  QStringLiteral("SELECT bh FROM snsj ORDER BY rowid"));
    // The mortars start in row 4, so a sheet ending at row 11 needs eight of them in the library.
    // The loop then pairs sheet row r with library row r - 4, in rowid order.
    ASSERT_EQ(shipped.size(), sheet.lastRow() - 3) << "one sheet row per mortar of the library";
    for (int r = 4; r <= sheet.lastRow(); ++r) {
        const QString code = sheet.text(r, 1);
        SCOPED_TRACE(code.toStdString());
        EXPECT_EQ(shipped.value(r - 4).toString(), code);
        EXPECT_EQ(fixtures::value(dir.file(QStringLiteral("hntsj.mdb")),
                                  QStringLiteral("SELECT snmc FROM snsj WHERE bh = '%1'").arg(code))
                      .toString(),
                  sheet.text(r, 2))
            << "the name the mix library lists";
        // The code alone must lead entry to the cement mortar table, the way a project's mortar
        // line is resolved.
        const std::optional<entry::MixSource> source = entry::MixSourceFor(code);
        ASSERT_TRUE(source && source->kind == entry::MixKind::CementMortar);
        Result<entry::MixRows> mix = entry::ReadMixRows(hnt, *source, code, entry::SlotRule::SkipUnused);
        ASSERT_TRUE(mix.ok() && mix->found);
        ASSERT_EQ(mix->components.size(), 3u);
        // Entry gives the cement in tonnes and the sheet in kilograms: 294.000 on the sheet stands
        // for 0.294 t. Sand and water are compared without conversion.
        EXPECT_DOUBLE_EQ(mix->components[0].quantity * 1000, sheet.number(r, 3)) << "cement, t against kg";
        EXPECT_DOUBLE_EQ(mix->components[1].quantity, sheet.number(r, 4)) << "sand";
        EXPECT_DOUBLE_EQ(mix->components[2].quantity, sheet.number(r, 5)) << "water";
        // Each of these price libraries must know the mortar under the same code. They store the
        // grade alone, so "M7.5" has the word for mortar appended before it is compared with the
        // sheet.
        for (const char* library : {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"})
            EXPECT_EQ(fixtures::value(fixtures::programDir() + QString::fromLatin1(library),
                                      QStringLiteral("SELECT clsm || '砂浆' FROM nhcl WHERE clbh = '%1'").arg(code))
                          .toString(),
                      sheet.text(r, 2))
                << library;
    }
}

TEST_F(MixSheets, TheMortarTablesShowTheirStoredValuesWhateverTheLibraryHolds)
{
    // Every cement quantity is overwritten first: a sheet that read the library would show 9 in
    // row 4 and not 294.000.
    fixtures::execSql(hnt, QStringLiteral("UPDATE snsj SET sn = 9"));
    Result<SheetBook> cement = fill(Action::snsjb);
    ASSERT_TRUE(cement.ok());
    const Sheet& c = cement->currentSheet();
    EXPECT_EQ(c.text(1, 1), "水  泥  砂  浆");
    EXPECT_EQ(row(c, 4, 1, 5), (QStringList{"26- 38- 3", "M7.5砂浆", "294.000", "1.240", "0.313"}));
    EXPECT_EQ(row(c, 11, 1, 5), (QStringList{"26- 38-11", "M40砂浆", "695.000", "0.990", "0.305"}));
    EXPECT_EQ(c.lastRow(), 11);

    Result<SheetBook> special = fill(Action::tzsjb);
    ASSERT_TRUE(special.ok());
    const Sheet& s = special->currentSheet();
    EXPECT_EQ(s.text(3, 1), "1. 环氧砂浆");
    // Figures are checked three rows below a section's heading: the first heading is in row 3 with
    // its figures in row 6, the fourth in row 18 with its figures in row 21.
    EXPECT_EQ(row(s, 6, 1, 7), (QStringList{"625", "55", "94", "70", "19", "625", "1.560"}));
    EXPECT_EQ(row(s, 11, 1, 3), (QStringList{"1149", "398", "0.480"}));
    EXPECT_EQ(row(s, 16, 1, 3), (QStringList{"244", "468", "1.070"}));
    EXPECT_EQ(row(s, 21, 1, 4), (QStringList{"1099", "0.240", "1660", "0.4"}));
    EXPECT_EQ(s.text(18, 1), "4. 钢屑砂浆");
    EXPECT_TRUE(s.pageSetup.landscape);
}

} // namespace
