#include "reports/bandedpage.h"

#include "reports/recordingsurface.h"

#include <gtest/gtest.h>

using namespace reports;

namespace {

struct Model {
    RecordingSurface surface;
    std::vector<std::pair<int, int>> headers;    // (page, y) of each header
    std::vector<std::pair<int, double>> signOffs; // (page, y) of each sign-off line

    BandedPage::Frame frame()
    {
        return {[this](BandedPage& p) { headers.emplace_back(p.pageNumber(), p.y()); },
                [this](BandedPage& p) {
                    signOffs.emplace_back(p.pageNumber(), p.signOffY());
                    p.surface().drawText(10, p.signOffY(), QStringLiteral("审核："));
                }};
    }
};

BandRow band(const QString& text)
{
    BandRow row;
    row.edges = {10, 270};
    row.ruleLeft = 10;
    row.ruleRight = 270;
    row.add(12, text);
    return row;
}

TEST(BandedPage, TheTestFollowsTheRow)
{
    Model m;
    BandedPage page(m.surface, BandedPage::Layout{}, m.frame());
    page.start(Orientation::Landscape, QStringLiteral("宋体"), 10);
    EXPECT_EQ(m.surface.orientation(), Orientation::Landscape);
    ASSERT_EQ(page.y(), 53);
    page.moveDown(169 - 53);
    // A row from 169 ends at 174: no break.
    page.draw(band(QStringLiteral("a")));
    page.advance(5);
    EXPECT_EQ(page.y(), 174);
    EXPECT_TRUE(m.signOffs.empty());
    // A row that starts at 174 is drawn on the page, then the page ends.
    page.draw(band(QStringLiteral("b")));
    page.advance(5);
    EXPECT_EQ(page.y(), 53);
    EXPECT_EQ(m.signOffs, (std::vector<std::pair<int, double>>{{1, 185}}));
    // A row from 170 of 5 mm ends at 175 and breaks as well.
    page.moveDown(170 - 53);
    page.advance(5);
    EXPECT_EQ(m.signOffs.back(), (std::pair<int, double>{2, 181}));
    ASSERT_TRUE(page.finish().ok());
    EXPECT_EQ(m.signOffs.back(), (std::pair<int, double>{3, 59}));

    EXPECT_EQ(m.headers, (std::vector<std::pair<int, int>>{{1, 0}, {2, 53}, {3, 53}}));
    const std::vector<RecordingSurface::Text> texts = m.surface.texts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[1].text, QStringLiteral("b"));
    EXPECT_EQ(texts[1].page, 1);
    EXPECT_EQ(texts[1].y, 175);
    EXPECT_EQ(texts[1].family, QStringLiteral("宋体"));
    EXPECT_TRUE(m.surface.ended());
    EXPECT_EQ(m.surface.pageCount(), 3);
}

TEST(BandedPage, AFailureAbortsTheDocument)
{
    {
        // A new page the printer refuses: the document is aborted, nothing
        // more is drawn and finish() reports it.
        Model m;
        m.surface.failNewPage(1);
        BandedPage page(m.surface, BandedPage::Layout{}, m.frame());
        page.start(Orientation::Landscape, QStringLiteral("宋体"), 10);
        page.moveDown(121);
        page.advance(5);
        EXPECT_FALSE(page.ok());
        const size_t drawn = m.surface.ops().size();
        page.draw(band(QStringLiteral("late")));
        page.advance(200);
        EXPECT_EQ(m.surface.ops().size(), drawn);
        EXPECT_FALSE(page.finish().ok());
        EXPECT_TRUE(m.surface.aborted());
        EXPECT_FALSE(m.surface.ended());
    }
    {
        // A document left without its end is aborted when the page goes.
        Model m;
        {
            BandedPage page(m.surface, BandedPage::Layout{}, m.frame());
            page.start(Orientation::Landscape, QStringLiteral("宋体"), 10);
        }
        EXPECT_TRUE(m.surface.aborted());
    }
}

} // namespace
