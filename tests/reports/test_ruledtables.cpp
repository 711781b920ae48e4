#include "reports/bandedpage.h"
#include "reports/columngroups.h"
#include "reports/recordingsurface.h"

#include <gtest/gtest.h>

using namespace reports;

namespace {

// The nominal width of one digit in 宋体 10 on the recording surface.
const double kDigit = 10 * 25.4 / 72 / 2;

TEST(RuledTables, NumbersEndOnTheRightEdgeOfTheirBoxAndAreNeverCut)
{
    RecordingSurface s;
    ASSERT_TRUE(s.begin(Paper::A4, Orientation::Portrait).ok());
    s.setFont(QStringLiteral("宋体"), 10, false);
    const QString wide = QStringLiteral("12345678901.234"); // 15 characters
    for (const QString& number : {QStringLiteral("0.000"), QStringLiteral("1234567.500"), wide})
        drawNumber(s, 147, 51, number);
    const std::vector<RecordingSurface::Text> texts = s.texts();
    ASSERT_EQ(texts.size(), 3u);
    const double right = 147 + 11 * kDigit;
    EXPECT_NEAR(texts[0].x + 5 * kDigit, right, 1e-9);
    EXPECT_NEAR(texts[1].x + 11 * kDigit, right, 1e-9);
    // The wider number keeps every digit and starts where the box starts.
    EXPECT_EQ(texts[2].text, wide);
    EXPECT_NEAR(texts[2].x, 147, 1e-9);

    // In a row: quantities 2 mm below its top, in the box of the row's font.
    BandedPage::Layout layout;
    layout.bodyTop = 65;
    BandedPage page(s, layout, {});
    page.start(Orientation::Landscape, QStringLiteral("宋体"), 8);
    BandRow row;
    row.height = 7;
    row.addNumber(120, QStringLiteral("2.5"), kQuantityDy);
    row.addNumber(160, QString()); // an empty cell draws nothing
    page.draw(row);
    const RecordingSurface::Text last = s.texts().back();
    EXPECT_EQ(last.text, QStringLiteral("2.5"));
    EXPECT_EQ(last.y, 67);
    EXPECT_NEAR(last.x + 3 * kDigit * 0.8, 120 + 11 * kDigit * 0.8, 1e-9);
    EXPECT_EQ(s.texts().size(), 4u);
}

struct Pages {
    RecordingSurface surface;
    std::vector<std::pair<int, int>> headers; // (page, y) of each header drawn
    std::vector<int> signOffs;                // the page of each sign-off line

    BandedPage::Frame frame()
    {
        return {[this](BandedPage& p) { headers.emplace_back(p.pageNumber(), p.y()); },
                [this](BandedPage& p) { signOffs.push_back(p.pageNumber()); }};
    }
};

BandRow row(int height = 7)
{
    BandRow r;
    r.height = height;
    r.edges = {5, 275};
    r.ruleLeft = 5;
    r.ruleRight = 275;
    r.add(7, QStringLiteral("x"));
    return r;
}

TEST(RuledTables, ALazyBreakBeginsTheNextPageOnlyForARow)
{
    BandedPage::Layout layout;
    layout.bodyTop = 65;
    layout.lastRowTop = 184;
    layout.lazyBreak = true;
    {
        // 18 rows fill a page; the break after the 18th adds no page when
        // nothing follows, and the header waits for the first row.
        Pages m;
        BandedPage page(m.surface, layout, m.frame());
        page.start(Orientation::Landscape, QStringLiteral("宋体"), 10);
        EXPECT_TRUE(m.headers.empty());
        for (int i = 0; i < 18; ++i) {
            page.draw(row());
            page.advance(7);
        }
        EXPECT_EQ(page.y(), 65);
        page.endPage(); // a page with nothing on it: nothing happens
        ASSERT_TRUE(page.finish().ok());
        EXPECT_EQ(m.surface.pageCount(), 1);
        EXPECT_EQ(m.headers, (std::vector<std::pair<int, int>>{{1, 65}}));
        EXPECT_EQ(m.signOffs, std::vector<int>{1});
    }
    {
        // The 19th row begins page 2 at 65 under its header.
        Pages m;
        BandedPage page(m.surface, layout, m.frame());
        page.start(Orientation::Landscape, QStringLiteral("宋体"), 10);
        for (int i = 0; i < 19; ++i) {
            page.draw(row());
            page.advance(7);
        }
        ASSERT_TRUE(page.finish().ok());
        EXPECT_EQ(m.surface.pageCount(), 2);
        EXPECT_EQ(m.headers, (std::vector<std::pair<int, int>>{{1, 65}, {2, 65}}));
        EXPECT_EQ(m.surface.texts().back().y, 66);
        EXPECT_EQ(m.surface.texts().back().page, 2);
        EXPECT_EQ(page.pageLabel(QStringLiteral("页号：")), QStringLiteral("页号：2"));
    }
}

TEST(RuledTables, TheSignOffOnTheLastPageOnly)
{
    BandedPage::Layout layout;
    layout.bodyTop = 50;
    layout.lastRowTop = 249;
    layout.signOffDy = 1;
    layout.signOffEveryPage = false;
    Pages m;
    BandedPage page(m.surface, layout, m.frame());
    page.start(Orientation::Portrait, QStringLiteral("宋体"), 10);
    // 41 lines fill the page; the eager break leaves a page with its header
    // for the signature.
    for (int i = 0; i < 41; ++i) {
        page.draw(row(5));
        page.advance(5);
    }
    ASSERT_TRUE(page.finish().ok());
    EXPECT_EQ(m.surface.pageCount(), 2);
    EXPECT_EQ(m.headers.size(), 2u);
    EXPECT_EQ(m.signOffs, std::vector<int>{2});
}

TEST(RuledTables, EachColumnGroupHasItsOwnRunOfPages)
{
    EXPECT_TRUE(columnGroups(0).empty());
    const std::vector<ColumnGroup> nine = columnGroups(9);
    ASSERT_EQ(nine.size(), 3u);
    EXPECT_EQ(nine[1].first, 4);
    EXPECT_EQ(nine[1].count, 4);
    EXPECT_FALSE(nine[1].last);
    EXPECT_EQ(nine[2].first, 8);
    EXPECT_EQ(nine[2].count, 1);
    EXPECT_TRUE(nine[2].last);

    // Nine columns over 20 tables: group 1 uses every table (two pages),
    // group 2 none (no page), group 3 the even ones (one page).
    BandedPage::Layout layout;
    layout.bodyTop = 65;
    layout.lastRowTop = 184;
    layout.lazyBreak = true;
    Pages m;
    BandedPage page(m.surface, layout, {});
    page.start(Orientation::Landscape, QStringLiteral("宋体"), 10);
    std::vector<int> tables;
    for (int t = 1; t <= 20; ++t)
        tables.push_back(t);
    std::vector<std::pair<int, int>> headers; // (page, first column)
    const AnalysisGrid grid;
    drawColumnGroups(
        page, 9, tables,
        [&headers](BandedPage& p, const ColumnGroup& g) { headers.emplace_back(p.pageNumber(), g.first); },
        [&grid](const ColumnGroup& g, int table) -> std::optional<BandRow> {
            if (g.first == 4 || (g.first == 8 && table % 2))
                return std::nullopt;
            BandRow r = grid.row(g);
            r.add(7, QString::number(table));
            return r;
        });
    ASSERT_TRUE(page.finish().ok());
    EXPECT_EQ(headers, (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {3, 8}}));
    EXPECT_EQ(m.surface.pageCount(), 3);
    EXPECT_EQ(m.surface.pageTexts(2), (QStringList{"19", "20"}));
    EXPECT_EQ(m.surface.pageTexts(3).size(), 10);

    // The rules of a row: the last group closes with the right border after
    // its one column; a full group ends on the border itself.
    EXPECT_EQ(grid.row(nine[2]).edges, (std::vector<double>{5, 22, 115, 155, 275}));
    EXPECT_EQ(grid.row(nine[0]).edges, (std::vector<double>{5, 22, 115, 155, 195, 235, 275}));
}

TEST(RuledTables, ResourceCaptions)
{
    // Names and descriptions cut to 15 characters; a split-description code
    // parted at its first comma, whole when it has none.
    const ResourceCaption cut = resourceCaption(QStringLiteral(" 4-  1- 4"), QStringLiteral("一二三四五六七八九十一二三四五六"),
                                                QStringLiteral("abcdefghijklmnopq"), QStringLiteral("t"));
    EXPECT_EQ(cut.name.size(), 15);
    EXPECT_EQ(cut.description, QStringLiteral("abcdefghijklmno"));
    EXPECT_EQ(cut.unit, QStringLiteral("(t)"));
    const ResourceCaption split =
        resourceCaption(QStringLiteral(" 5-11- 2"), QStringLiteral("碎石"), QStringLiteral("5-40mm,含泥量不大于1%"), QStringLiteral("m3"));
    EXPECT_EQ(split.description, QStringLiteral("5-40mm"));
    EXPECT_EQ(split.second, QStringLiteral("含泥量不大于1%"));
    const ResourceCaption whole = resourceCaption(QStringLiteral(" 5- 7- 1"), QStringLiteral("砂"),
                                                  QStringLiteral("中粗砂细度模数2.3至3.0之间"), QStringLiteral("m3"));
    EXPECT_EQ(whole.description, QStringLiteral("中粗砂细度模数2.3至3.0之间"));
    EXPECT_TRUE(whole.second.isEmpty());
    EXPECT_TRUE(resourceCaption(QStringLiteral(" 5- 7- 1"), QStringLiteral("砂"), QVariant(), QStringLiteral("m3"))
                    .description.isEmpty());

    // The unit follows the second part on its line instead of printing over it.
    RecordingSurface s;
    ASSERT_TRUE(s.begin(Paper::A4, Orientation::Landscape).ok());
    s.setFont(QStringLiteral("宋体"), 8, true);
    drawResourceCaption(s, 120, 35, split);
    const std::vector<RecordingSurface::Text> texts = s.texts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[2].y, 61);
    EXPECT_EQ(texts[3].text, QStringLiteral("(m3)"));
    EXPECT_EQ(texts[3].y, 61);
    EXPECT_GT(texts[3].x, 120 + s.textWidth(split.second));

    // Every line keeps to its column: a name and a description of fifteen
    // Chinese characters are cut where the 35 mm the column has end, the
    // second part where the unit still follows it.
    const ResourceCaption wide =
        resourceCaption(QStringLiteral(" 5-11- 2"), QStringLiteral("高强度预应力混凝土管桩端板一二"),
                        QStringLiteral("规格型号,参数一二三四五六七八九十一二三"), QStringLiteral("套"));
    RecordingSurface narrow;
    ASSERT_TRUE(narrow.begin(Paper::A4, Orientation::Landscape).ok());
    narrow.setFont(QStringLiteral("宋体"), 8, true);
    drawResourceCaption(narrow, 120, 35, wide);
    for (const RecordingSurface::Text& t : narrow.texts())
        EXPECT_LE(t.x + narrow.textWidth(t.text), 120 + 35 - 0.5) << t.text.toStdString();
    EXPECT_EQ(narrow.texts().front().text, QStringLiteral("高强度预应力混凝土管桩端"));
}

} // namespace
