/*
 * Checks the report cover from its entries to the printed page. readEntries proposes or reloads
 * the entries, Screens lets the user page through them, save writes them to the single row of fm
 * together with the title, project name and total, and the fmb sheet report lays that row out and
 * prints it. The entries are one flat array of slots shared by these stages, so a slot's index
 * decides its screen and box, its column in fm and its cell on the sheet. The tests therefore give
 * each slot its own text, which shows up any swapped pair.
 */
#include "reports/cover.h"

#include "reports/recordingsurface.h"
#include "reports/sheet.h"
#include "reports/sheetreports.h"

#include "estimate/projectfixture.h"
#include "support/qtprinters.h"
#include "support/scriptedprompter.h"

#include <gtest/gtest.h>

using namespace reports;
namespace cv = reports::cover;

namespace {

// Supplies a project whose info row carries a known name, because save takes the project name from
// there and not from the entries.
class Cover : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        run("update info set gcmc = ?", {QStringLiteral("某港区散货码头")});
    }

    // Slot i holds the text numbered i + 1, so slot 0 reads 项1 and slot 12 reads 项13.
    cv::Entries typed() const
    {
        cv::Entries e;
        for (int i = 0; i < cv::kSlots; ++i)
            e[static_cast<size_t>(i)] = QStringLiteral("项%1").arg(i + 1);
        return e;
    }

    // Gives an invalid QVariant when fm has no row. The column name is put into the statement text
    // because SQL placeholders stand for values, not for identifiers.
    QVariant stored(const char* column)
    {
        QSqlQuery q(project);
        EXPECT_TRUE(q.exec(QStringLiteral("select %1 from fm").arg(QLatin1String(column))));
        return q.next() ? q.value(0) : QVariant();
    }
    // A failed query gives -1, which cannot be mistaken for an empty table.
    int rows()
    {
        QSqlQuery q(project);
        EXPECT_TRUE(q.exec(QStringLiteral("select count(*) from fm")));
        return q.next() ? q.value(0).toInt() : -1;
    }

    // Goes through the same report entry as the program's output, with default options. On failure
    // it records the error and returns an empty Sheet, so the caller's own expectations fail too
    // instead of dereferencing a missing book.
    Sheet sheet()
    {
        Result<SheetBook> book = fillSheetReport(*sheetReport(Action::fmb), project, OutputOptions());
        EXPECT_TRUE(book.ok()) << book.status().text().toStdString();
        return book.ok() ? book->currentSheet() : Sheet();
    }
};

} // namespace

TEST_F(Cover, AFirstCoverProposesTodayAndASecondOpeningShowsWhatWasStored)
{
    // The date is passed in rather than taken from the clock, which keeps the expected text fixed.
    // It is written without leading zeros.
    Result<cv::Entries> first = cv::readEntries(project, QDate(2024, 5, 6));
    ASSERT_TRUE(first.ok());
    for (int i = 0; i < cv::kSlots; ++i)
        EXPECT_EQ((*first)[static_cast<size_t>(i)], i == cv::kDateSlot ? "2024-5-6" : "") << i;

    run("insert into gystableres (gcfhj) values (70000.25)");
    cv::Entries entries = typed();
    entries[cv::kDateSlot] = QStringLiteral("2023-1-2");
    // The last argument picks the wording: 1 gives the title and total label with 概算, 2 those with
    // 预算.
    ASSERT_TRUE(cv::save(project, entries, 1).ok());
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(stored("bsmc"), " 工 程 概 算 书");
    EXPECT_EQ(stored("gys"), "概算造价(元)：");
    EXPECT_EQ(stored("gyszj"), "70000");
    EXPECT_EQ(stored("gcmc"), "某港区散货码头");
    EXPECT_EQ(stored("bzdw"), "项1");
    EXPECT_EQ(stored("bzrq"), "2023-1-2");
    EXPECT_EQ(stored("jsscrq"), "项13");

    Result<cv::Entries> second = cv::readEntries(project, QDate(2024, 5, 6));
    ASSERT_TRUE(second.ok());
    // The stored date 2023-1-2 wins over the date passed in, which is only a proposal for a first
    // cover.
    EXPECT_EQ(*second, entries);

    // Saving again edits the one row.
    entries[0] = QStringLiteral("某设计院");
    ASSERT_TRUE(cv::save(project, entries, 2).ok());
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(stored("bzdw"), "某设计院");
    EXPECT_EQ(stored("bsmc"), " 工 程 预 算 书");
    EXPECT_EQ(stored("gys"), "预算造价(元)：");
}

TEST_F(Cover, TheTotalIsStoredInWholeYuanAndEmptyForNothing)
{
    const struct {
        const char* name;
        // Three states have to be told apart: no row at all (nullopt), a row whose total is Null
        // (an invalid QVariant), and a row with a number.
        std::optional<QVariant> total; // nullopt: no fee result
        const char* stored;
    } cases[] = {
        {"no fee result", std::nullopt, ""},
        {"a total of 0", 0, ""},
        {"a Null total", QVariant(), ""},
        {"half a yuan up", 1234.5, "1235"},
        {"below half a yuan", 99.4, "99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run("delete from gystableres");
        if (c.total)
            run("insert into gystableres (gcfhj) values (?)", {*c.total});
        // The fm row is kept between cases, so an empty total must also overwrite the figure left
        // by an earlier save. A total of 1234.5 must give 1235; rounding halves to even would give
        // 1234.
        ASSERT_TRUE(cv::save(project, typed(), 1).ok());
        EXPECT_EQ(stored("gyszj").toString(), QString::fromUtf8(c.stored));
    }
}

TEST_F(Cover, EntriesAreStoredCutToTheirWidths)
{
    cv::Entries entries = typed();
    entries[0] = QString(20, QChar(0x6e2f));    // 港 x20: a unit's name keeps 12
    entries[2] = QStringLiteral("张三丰李四王五赵六钱七孙八");
    entries[3] = QStringLiteral("A1234567890123456789XYZ");
    ASSERT_TRUE(cv::save(project, entries, 1).ok());
    // Widths count characters, not bytes: 12 of the 20 remain here, then 10 of 13 for bzbzr and 20
    // of 23 for zsh. An entry that fits is left whole.
    EXPECT_EQ(stored("bzdw"), QString(12, QChar(0x6e2f)));
    EXPECT_EQ(stored("bzbzr"), "张三丰李四王五赵六钱");
    EXPECT_EQ(stored("zsh"), "A1234567890123456789");
    EXPECT_EQ(stored("bzdwzg"), "项2");
}

TEST_F(Cover, WithoutAnInfoRowTheStoredNameStays)
{
    ASSERT_TRUE(cv::save(project, typed(), 1).ok());
    run("delete from info");
    // The first save stored the name; this one finds no info row and must not blank it.
    ASSERT_TRUE(cv::save(project, typed(), 1).ok());
    EXPECT_EQ(stored("gcmc"), "某港区散货码头");
}

TEST_F(Cover, AFailedSaveLeavesTheCoverAsItWas)
{
    ASSERT_TRUE(cv::save(project, typed(), 1).ok());
    // The trigger fires on updates only, so a row has to exist before the second save for the
    // failure to occur.
    run("create trigger refuse before update on fm begin select raise(abort, 'disk full'); end");
    cv::Entries changed = typed();
    changed[0] = QStringLiteral("另一单位");
    const Status saved = cv::save(project, changed, 2);
    ASSERT_FALSE(saved.ok());
    EXPECT_FALSE(saved.userText().isEmpty());
    EXPECT_EQ(stored("bzdw"), "项1");
    EXPECT_EQ(stored("bsmc"), " 工 程 概 算 书");
}

TEST_F(Cover, TheScreensShowAndKeepTheBuffer)
{
    // The slots are split 5, 4 and 4 over the screens. Box numbers start at 1 and slots at 0, so
    // box 3 of screen 2 is slot 5 + 3 - 1 = 7 and box 4 of screen 3 is slot 9 + 4 - 1 = 12.
    cv::Screens screens(cv::Entries{});
    EXPECT_EQ(screens.screen(), 1);
    EXPECT_FALSE(screens.canGoBack());
    EXPECT_TRUE(screens.canGoNext());
    EXPECT_EQ(screens.boxes(), 5);
    EXPECT_EQ(screens.label(1), "编制单位：");
    EXPECT_EQ(screens.label(5), "编制日期：");
    screens.previous(); // nothing on screen 1
    EXPECT_EQ(screens.screen(), 1);

    screens.next();
    EXPECT_EQ(screens.boxes(), 4);
    EXPECT_EQ(screens.label(1), "审查单位：");
    EXPECT_EQ(screens.label(4), "审查日期：");
    screens.setText(3, QStringLiteral("王五"));
    screens.previous();
    // Box 3 of screen 1 is a different slot from box 3 of screen 2, so the text just typed must
    // not appear here.
    EXPECT_EQ(screens.text(3), "");
    screens.next();
    EXPECT_EQ(screens.text(3), "王五");
    screens.next();
    EXPECT_EQ(screens.screen(), 3);
    EXPECT_FALSE(screens.canGoNext());
    EXPECT_EQ(screens.label(1), "建设单位：");
    screens.next(); // nothing on screen 3
    EXPECT_EQ(screens.screen(), 3);
    screens.setText(4, QStringLiteral("2024-6-1"));
    EXPECT_EQ(screens.entries()[7], "王五");
    EXPECT_EQ(screens.entries()[12], "2024-6-1");
}

TEST_F(Cover, TheSheetTakesTheStoredCoverOrKeepsItsForm)
{
    // An empty fm leaves the form: the budget title and the labels alone.
    Sheet empty = sheet();
    EXPECT_EQ(empty.text(8, 1), " 工 程 预 算 书");
    EXPECT_EQ(empty.text(13, 2), "工程名称：");
    EXPECT_TRUE(empty.isBlank(13, 4));
    EXPECT_EQ(empty.lastRow(), 47);
    EXPECT_EQ(empty.lastCol(), 8);

    ASSERT_TRUE(cv::save(project, typed(), 1).ok());
    // A total stored with two decimals keeps them; a Null field shows nothing.
    run("update fm set gyszj = '12345.60', bsmc = '工 程 概 算 书', zsh = null");
    const Sheet s = sheet();
    EXPECT_EQ(s.text(8, 1), "工 程 概 算 书");
    EXPECT_EQ(s.text(13, 4), "某港区散货码头");
    EXPECT_EQ(s.text(16, 4), "12345.60");
    // The total stays text; as a number it could lose the trailing zero of 12345.60.
    EXPECT_FALSE(s.isNumber(16, 4));
    EXPECT_EQ(s.format(16, 4).align, HAlign::Left);
    const struct {
        int row;
        int col;
        const char* text;
    } cells[] = {
        {26, 5, "项1"}, {28, 5, "项2"}, {30, 5, "项3"}, {32, 5, ""}, {34, 5, "项5"}, {38, 3, "项6"}, {40, 3, "项7"},
        {42, 3, "项8"}, {44, 3, "项9"}, {38, 7, "项10"}, {40, 7, "项11"}, {42, 7, "项12"}, {44, 7, "项13"},
    };
    for (const auto& c : cells)
        EXPECT_EQ(s.text(c.row, c.col), QString::fromUtf8(c.text)) << c.row << ", " << c.col;
}

TEST_F(Cover, TheSheetPrintsOnOnePageAsItsFormLaysItOut)
{
    ASSERT_TRUE(cv::save(project, typed(), 1).ok());
    const Sheet s = sheet();
    SheetBook book;
    book.sheets.push_back(s);
    RecordingSurface surface;
    ScriptedPrompter prompter;
    ASSERT_TRUE(printSheetReport(*sheetReport(Action::fmb), book, surface, prompter).ok());
    std::vector<RecordingSurface::Text> texts = surface.texts();
    ASSERT_FALSE(texts.empty());
    for (const RecordingSurface::Text& t : texts)
        EXPECT_EQ(t.page, 1) << t.text.toStdString();
    // No page number: every text is the form's.
    for (const RecordingSurface::Text& t : texts)
        EXPECT_NE(t.text.trimmed(), "1");
    // The title stands centred across A:H, not in column A; the labels of
    // column A start at the 30 mm margin less the printable edge.
    const auto at = [&](const char* text) {
        // Matches the whole text exactly and returns the first hit. A missing text is recorded as
        // a failure, and an empty Text lets the remaining checks run.
        for (const RecordingSurface::Text& t : texts)
            if (t.text == QString::fromUtf8(text))
                return t;
        ADD_FAILURE() << "not printed: " << text;
        return RecordingSurface::Text{};
    };
    // The stored title begins with a blank, yet it is looked up without one: the printed text has
    // to be free of it.
    const RecordingSurface::Text title = at("工 程 概 算 书");
    const RecordingSurface::Text reviewing = at("审查单位：");
    const RecordingSurface::Text owner = at("建设单位：");
    EXPECT_GT(title.x, reviewing.x + 40);
    EXPECT_LT(title.x, owner.x);
    EXPECT_EQ(title.pointSize, 18);
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(at("项1").pointSize, 14);
    // The expected position works out to 30.009 - 10 + 1 = 21.009.
    EXPECT_NEAR(reviewing.x, 1.181 * 25.41 - 10 + 1, 0.01);
    EXPECT_LT(at("项13").y, 260);
    EXPECT_TRUE(prompter.messages.isEmpty());
}
