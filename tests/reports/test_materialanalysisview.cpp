#include "reports/analysisforms.h"

#include "analysis/analysisfixture.h"

#include <gtest/gtest.h>

using namespace reports;

namespace {

using MaterialAnalysisView = AnalysisFixture;

// The view lists a table's main materials in the classes and items of the
// main-material library's class table clfx, the same table its list of
// estimate tables comes from; the library's summary table zck (here with
// another class for the sand and without the cement) plays no part.
TEST_F(MaterialAnalysisView, ClassAndItemComeFromTheClassTable)
{
    base(" 4-  1- 4", "水泥", "32.5", "t", 330);
    base(" 5-  9- 1", "中粗砂", nullptr, "m3", 55);
    lib("zck.mdb",
        "insert into clfx (clbh, zcxh, clxh) values (' 4-  1- 4', 4, 1);\n"
        "insert into clfx (clbh, zcxh, clxh) values (' 5-  9- 1', 5, 1);\n"
        "insert into zck (clbh, zcxh, clxh, dwrate) values (' 5-  9- 1', 3, 1, 1)");
    table(1, 10, 1);
    lines(1, {{" 5-  9- 1", 0.2}, {" 4-  1- 4", 0.5}});

    Result<std::unique_ptr<MaterialAnalysisBook>> book =
        MaterialAnalysisBook::open(project, state, state.project, MaterialAnalysisBook::Mode::MainMaterial);
    ASSERT_TRUE(book.ok()) << book.status().text().toStdString();
    ASSERT_TRUE(*book);
    EXPECT_EQ((*book)->tables(), std::vector<int>{1});
    Result<MaterialAnalysisPage> page = (*book)->page(0);
    ASSERT_TRUE(page.ok()) << page.status().text().toStdString();
    const std::vector<std::array<QString, 4>> expected = {
        {"1", "  水泥(32.5)", "t", "5.000"},
        {"2", "  中粗砂", "m3", "2.000"},
    };
    EXPECT_EQ(page->rows, expected);
}

} // namespace
