#include "reports/analysisforms.h"

#include "analysis/reporttables.h"
#include "reports/analysisprintouts.h"

#include "analysis/analysisfixture.h"

#include <gtest/gtest.h>

using namespace reports;

namespace {

class MaterialAnalysisView : public AnalysisFixture {
protected:
    // The rows of the view's first page in main-material mode, with the
    // tables it lists.
    std::vector<std::array<QString, 4>> firstPage(std::vector<int>& tables)
    {
        Result<std::unique_ptr<MaterialAnalysisBook>> book =
            MaterialAnalysisBook::open(project, state, state.project, MaterialAnalysisBook::Mode::MainMaterial);
        EXPECT_TRUE(book.ok()) << book.status().text().toStdString();
        if (!book.ok() || !*book) {
            ADD_FAILURE() << "no table listed";
            return {};
        }
        tables = (*book)->tables();
        Result<MaterialAnalysisPage> page = (*book)->page(0);
        EXPECT_TRUE(page.ok()) << page.status().text().toStdString();
        return page.ok() ? page->rows : std::vector<std::array<QString, 4>>();
    }
};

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

    std::vector<int> tables;
    const std::vector<std::array<QString, 4>> rows = firstPage(tables);
    EXPECT_EQ(tables, std::vector<int>{1});
    const std::vector<std::array<QString, 4>> expected = {
        {"1", "  水泥(32.5)", "t", "5.000"},
        {"2", "  中粗砂", "m3", "2.000"},
    };
    EXPECT_EQ(rows, expected);
}

// The view shows a table's fuel and electricity as its printout (the
// main-material analysis) counts them: its own lines and what its machines
// burn, the diesel in tonnes and the electricity in kWh, one unit a row.
TEST_F(MaterialAnalysisView, FuelAndElectricityAreWhatThePrintoutShows)
{
    base("13-167- 7", "柴油", "机械用", "kg", 5.6);
    base("24- 53- 1", "电", nullptr, "kWh", 0.65);
    lib("zck.mdb",
        "insert into clfx (clbh, zcxh, clxh) values ('13-167- 7', 13, 12);\n"
        "insert into clfx (clbh, zcxh, clxh) values ('24- 53- 1', 24, 6);\n"
        "insert into zck (clbh, zcxh, clxh, dwrate) values ('13-167- 7', 13, 12, 1000);\n"
        "insert into zck (clbh, zcxh, clxh, dwrate) values ('24- 53- 1', 24, 6, 1)");
    lib("stb.mdb",
        "insert into cjclid (cjbh, cjclid) values ('70-  1- 2', 2);\n"
        "insert into cjclid (cjbh, cjclid) values ('70-  5-21', 4);\n"
        "insert into cjclbh (clid, clbh1, clbh2) values (2, '50-  1- 3', '13-167- 7');\n"
        "insert into cjclbh (clid, clbh1, clbh2) values (4, '50-  1- 3', '24- 53- 1');\n"
        "insert into elfy (de, sl1, sl2) values ('70-  1- 2', 2, 63.5);\n"
        "insert into elfy (de, sl1, sl2) values ('70-  5-21', 1, 43.4)");
    // Per 10 quota units: 9.03 kg of diesel and 36.765 kWh of its own, a
    // diesel machine burning 330.2 kg and an electric one using 21.7 kWh;
    // factor 1.05.
    table(1, 100, 10, 1.05);
    lines(1, {{"13-167- 7", 0.903}, {"70-  1- 2", 0.52}, {"24- 53- 1", 3.6765}, {"70-  5-21", 0.05}});

    std::vector<int> tables;
    const std::vector<std::array<QString, 4>> expected = {
        {"1", "  柴油", "t", "0.356"},
        {"2", "  电", "kWh", "61.388"},
    };
    EXPECT_EQ(firstPage(tables), expected);

    // The printout: 339.23 kg and 58.465 kWh times 1.05.
    ASSERT_TRUE(analysis::BuildMainMaterialAnalysis(project, state, state.project).ok());
    Result<MainMaterialAnalysis> printed = loadMainMaterialAnalysis(project, state, state.project);
    ASSERT_TRUE(printed.ok()) << printed.status().text().toStdString();
    ASSERT_EQ(printed->columns.size(), 2u);
    ASSERT_EQ(printed->rows.size(), 1u);
    EXPECT_EQ(printed->columns[0].unit, "(kg)");
    EXPECT_EQ(printed->rows[0].cells[0].text, "356.192");
    EXPECT_EQ(printed->rows[0].cells[1].text, "61.388");
}

// Every fuel stands in tonnes, by its rate in the library: a quota's own
// petrol line as the petrol its machines burn; a quantity below 1 shows its
// zero before the point, as the printed documents show it.
TEST_F(MaterialAnalysisView, AQuotasOwnFuelStandsInTonnesAsTheFuelItsMachinesBurn)
{
    base("13-  8- 1", "汽油", nullptr, "kg", 9.2);
    lib("zck.mdb",
        "insert into clfx (clbh, zcxh, clxh) values ('13-  8- 1', 13, 1);\n"
        "insert into zck (clbh, zcxh, clxh, dwrate) values ('13-  8- 1', 13, 1, 1000)");
    lib("stb.mdb",
        "insert into cjclid (cjbh, cjclid) values ('70-  1- 5', 3);\n"
        "insert into cjclbh (clid, clbh1, clbh2) values (3, '50-  1- 3', '13-  8- 1');\n"
        "insert into elfy (de, sl1, sl2) values ('70-  1- 5', 1, 20)");
    // 0.37 x 100 kg of its own; 10 x 0.5 shifts x 20 kg burnt.
    table(1, 0.37, 1);
    lines(1, {{"13-  8- 1", 100}});
    table(2, 10, 1);
    lines(2, {{"70-  1- 5", 0.5}});

    Result<std::unique_ptr<MaterialAnalysisBook>> book =
        MaterialAnalysisBook::open(project, state, state.project, MaterialAnalysisBook::Mode::MainMaterial);
    ASSERT_TRUE(book.ok()) << book.status().text().toStdString();
    ASSERT_TRUE(*book);
    ASSERT_EQ((*book)->tables(), (std::vector<int>{1, 2}));
    Result<MaterialAnalysisPage> own = (*book)->page(0);
    ASSERT_TRUE(own.ok()) << own.status().text().toStdString();
    EXPECT_EQ(own->label3, "工程量：0.37");
    EXPECT_EQ(own->rows, (std::vector<std::array<QString, 4>>{{"1", "  汽油", "t", "0.037"}}));
    Result<MaterialAnalysisPage> burnt = (*book)->page(1);
    ASSERT_TRUE(burnt.ok()) << burnt.status().text().toStdString();
    EXPECT_EQ(burnt->rows, (std::vector<std::array<QString, 4>>{{"1", "  汽油", "t", "0.100"}}));
}

} // namespace
