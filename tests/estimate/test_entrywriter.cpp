// WriteQuotaItem and the line pricing at entry: price sources, prompts,
// supplementary items, shift prices, brackets, offshore factors.
#include "entryfixture.h"

#include "estimate/entrypricing.h"
#include "estimate/quotabooks.h"
#include "estimate/quotawriter.h"

using entry::QuotaSource;

namespace {

class EntryWriter : public EntryFixture {
protected:
    void addShiftPriceRows()
    {
        // 70- 90- 1 uses consumables 1 and 3 of its set only; 70- 90- 2 has a
        // consumable of consumption 0 without a unit price; 70- 90- 3 has no
        // consumable at all; 70- 90- 4 lacks its stb.mdb rows.
        addRows("stb.mdb",
                "insert into cjclbh (clid, clbh1, clbh2, clbh3, clbh4) values (90, '13-201- 1', null, '13-201- 3', null);\n"
                "insert into cjclbh (clid, clbh1, clbh2, clbh3, clbh4) values (91, '50-  1- 3', '13-201- 9', null, null);\n"
                "insert into cjclbh (clid, clbh1, clbh2, clbh3, clbh4) values (92, null, null, null, null);\n"
                "insert into cjclid (cjbh, cjclid) values ('70- 90- 1', 90);\n"
                "insert into cjclid (cjbh, cjclid) values ('70- 90- 2', 91);\n"
                "insert into cjclid (cjbh, cjclid) values ('70- 90- 3', 92);\n"
                "insert into elfy (de, sl1, sl2, sl3, sl4, je) values ('70- 90- 1', 2, 0, 3, 0, 1.004);\n"
                "insert into elfy (de, sl1, sl2, sl3, sl4, je) values ('70- 90- 2', 1, 0, 0, 0, 0);\n"
                "insert into elfy (de, sl1, sl2, sl3, sl4, je) values ('70- 90- 3', 0, 0, 0, 0, 10);\n"
                "insert into yljj (de, jj) values ('70- 90- 1', 100);\n"
                "insert into yljj (de, jj) values ('70- 90- 2', 50);\n"
                "insert into yljj (de, jj) values ('70- 90- 3', 20)");
        addRows("zqjjk.mdb",
                "insert into nhcl (clbh, clmc, clsm, cldw, cljj) values ('13-201- 1', '液压油', null, 'kg', 9);\n"
                "insert into nhcl (clbh, clmc, clsm, cldw, cljj) values ('13-201- 3', '润滑脂', '3号', 'kg', 11);\n"
                "insert into nhcl (clbh, clmc, clsm, cldw, cljj) values ('13-201- 9', '黄油', null, 'kg', 0);\n"
                "insert into nhcl (clbh, clmc, clsm, cldw, cljj) values ('70- 90- 1', '打夯机', null, '台班', 300);\n"
                "insert into nhcl (clbh, clmc, clsm, cldw, cljj) values ('70- 90- 2', '切割机', null, '台班', 80);\n"
                "insert into nhcl (clbh, clmc, clsm, cldw, cljj) values ('70- 90- 3', '发电机', null, '台班', 25);\n"
                "insert into nhcl (clbh, clmc, clsm, cldw, cljj) values ('70- 90- 4', '水泵', null, '台班', 60)");
    }
};

// Labour, two materials, 2 % other materials, a machine, 5 % other machines,
// a third material and 3 % other materials.
TEST_F(EntryWriter, PercentageLinesPriceTheLinesAboveThem)
{
    prepare(1500, {{"50-  1- 1", 1},
                   {" 5- 49-30", 2},
                   {" 4-  1- 8", 1},
                   {"27- 46- 1", 2},
                   {"70-  3- 1", 0.5},
                   {"70- 11-35", 5},
                   {" 5-  9- 5", 1},
                   {"27- 46- 1", 3},
                   {"27- 48- 1", 7}});
    writeTable();
    const std::vector<Row> lines = rows(1);
    ASSERT_EQ(lines.size(), 9u);
    const auto expectPrices = [](const Row& row, Prices prices) {
        for (size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(row.prices[k], prices[k], 1e-9) << row.ljbh.toStdString() << " price " << k;
    };
    // 2 % of 2 x 58 + 320 (market 2 x 88 + 475, comparison 2 x 82 + 455).
    expectPrices(lines[3], {8.72, 13.02, 12.38});
    // 5 % of 0.5 x 673.42 (shift prices 823.34 and 800.98).
    expectPrices(lines[5], {16.84, 20.58, 20.02});
    // 3 % of the material between the two: 52, 92, 86.
    expectPrices(lines[7], {1.56, 2.76, 2.58});
    // A money item that is no percentage: 1 at every price, never asked.
    expectPrices(lines[8], {1, 1, 1});
    EXPECT_TRUE(prompter.prompts.isEmpty());
    for (const Row& r : lines)
        EXPECT_EQ(r.wh, 0);
    // The totals count the money item as material: 7 x 1.
    const QSqlRecord t = table(1);
    EXPECT_NEAR(t.value("jjclf").toDouble(), 116 + 320 + 8.72 + 52 + 1.56 + 7, 1e-9);
    EXPECT_NEAR(t.value("jjcjf").toDouble(), 336.71 + 16.84, 1e-9);
    EXPECT_NEAR(t.value("bxjcjf").toDouble(), 400.49 + 20.02, 1e-9) << "the stored price is the amount counted";
}

TEST_F(EntryWriter, TableRowCarriesTheBufferHeader)
{
    prepare(1500, {{"50-  1- 1", 1}, {"24- 41- 1", 0}});
    buffer.waterHaulDistance = 12.4;
    buffer.landHaulDistance = 2.5;
    writeTable(3.14159);
    const QSqlRecord t = table(1);
    EXPECT_EQ(t.value("yl1").toString(), QStringLiteral("Y12,F3"));
    EXPECT_DOUBLE_EQ(t.value("degcl").toDouble(), 3.142);
    EXPECT_DOUBLE_EQ(buffer.curItemQty, 3.142);
    EXPECT_EQ(buffer.waterHaulDistance, 0);
    EXPECT_EQ(buffer.landHaulDistance, 0);
    EXPECT_EQ(rows(1).size(), 1u) << "a line of consumption 0 gets no row";
    EXPECT_EQ(entry::haulNoteText(0, 0), QStringLiteral("Y0,F0"));
}

// The name box's text, notes and all, is stored in the width of a table name.
TEST_F(EntryWriter, TheNameIsCutToTheWidthOfATableName)
{
    const QString longName = QString(30, QChar(0x6316)) + QStringLiteral(",运距:12345678km,长江干线"); // width 85
    prepare(1500, {{"50-  1- 1", 1}});
    buffer.curItemName = longName;
    writeTable(1);
    EXPECT_EQ(table(1).value("demc").toString(), longName.left(40));
    EXPECT_EQ(pricing.tables[0].demc, longName.left(40));
}

TEST_F(EntryWriter, StrayLinesAboveTheLastTableAreRemoved)
{
    openEntry();
    fixtures::execSql(project, "insert into data (gjbxh, ljbh, ljsx, de) values (1, 'X', 1, 1);\n"
                               "insert into data (gjbxh, ljbh, ljsx, de) values (4, 'X', 1, 1);\n");
    prepare(1500, {{"50-  1- 1", 1}});
    writeTable();
    EXPECT_EQ(count("select count(*) from data where ljbh='X'"), 0);
    fixtures::execSql(project, "insert into data (gjbxh, ljbh, ljsx, de) values (1, 'Y', 9, 1);\n"
                               "insert into data (gjbxh, ljbh, ljsx, de) values (3, 'Y', 1, 1);\n");
    prepare(1500, {{"50-  1- 1", 1}});
    writeTable();
    EXPECT_EQ(count("select count(*) from data where ljbh='Y' and gjbxh=1"), 1) << "lines of a table stay";
    EXPECT_EQ(count("select count(*) from data where ljbh='Y' and gjbxh=3"), 0);
    EXPECT_EQ(count("select count(*) from data where gjbxh=2"), 1);
}

TEST_F(EntryWriter, BracketedLinesStayOutOfTheTotals)
{
    // Quota 2001 brackets line 2; a rule forced line 3 into brackets.
    prepare(2001, {{"50-  1- 1", 1}, {" 9- 10- 1", 10}, {" 3- 22- 1", 1}, {"27- 46- 1", 10}});
    buffer.setAdjusted(3, true);
    writeTable();
    const std::vector<Row> lines = rows(1);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].kh, 0);
    EXPECT_EQ(lines[1].kh, 1);
    EXPECT_EQ(lines[2].kh, 1);
    EXPECT_TRUE(buffer.bracketed(2));
    // The percentage line holds what the totals add for it: its percentage of
    // the counted materials, and neither bracketed line is counted.
    EXPECT_NEAR(lines[3].prices[0], 0, 1e-9);
    const QSqlRecord t = table(1);
    EXPECT_NEAR(t.value("jjclf").toDouble(), 0, 1e-9) << "the percentage of the counted materials (none)";
    EXPECT_NEAR(t.value("dejj").toDouble(), 42, 1e-9);

    // The next quota of the same numbers without a forced flag: the book's rule only.
    prepare(2001, {{"50-  1- 1", 1}, {" 9- 10- 1", 10}, {" 3- 22- 1", 1}});
    writeTable();
    EXPECT_EQ(rows(2)[2].kh, 0);

    // A temporary table keeps the flags it brings.
    prepare(0, {{"50-  1- 1", 1}, {" 3- 22- 1", 1}});
    buffer.tempItemMode = 1;
    buffer.setBracketed(1, true);
    buffer.setBracketed(2, false);
    writeTable();
    EXPECT_EQ(rows(3)[0].kh, 1);
    EXPECT_EQ(rows(3)[1].kh, 0);
}

TEST_F(EntryWriter, OffshoreLinesCarryTheirFactorAndMark)
{
    state.project.offshoreWorks = true;
    addRows("zqjjk.mdb", "insert into nhcl (clbh, clmc, cldw, cljj) values ('50-  9- 9', '潜水员', '工日', 10)");
    prepare(1500, {{"50-  9- 9", 1}, {" 5- 49-30", 1}, {"26-  1- 2", 1}, {"27- 46- 1", 2}, {"60-  7- 5", 0.1}});
    prompter.inputText("20");
    prompter.inputText("15.555");
    writeTable();
    // Base 10 -> 11 (shown in the prompt), market 20 typed -> 22, kept as 20.
    EXPECT_EQ(prompter.prompts.value(0), QStringLiteral("请输入市场价？\n潜水员（基价：11.00）"));
    EXPECT_EQ(prompter.prompts.value(1), QStringLiteral("请输入比选价？\n潜水员（基价：11.00）"));
    const std::vector<Row> lines = rows(1);
    EXPECT_NEAR(lines[0].prices[0], 11, 1e-9);
    EXPECT_NEAR(lines[0].prices[1], 22, 1e-9);
    EXPECT_NEAR(lines[0].prices[2], 17.11, 1e-9); // 15.555 x 1.1
    ASSERT_TRUE(unitPrice("50-  9- 9").has_value());
    EXPECT_DOUBLE_EQ(unitPrice("50-  9- 9")->first, 20);
    EXPECT_DOUBLE_EQ(unitPrice("50-  9- 9")->second, 15.56);
    const std::vector<int> marks = {lines[0].wh, lines[1].wh, lines[2].wh};
    EXPECT_EQ(marks, (std::vector<int>{1, 0, 0})) << "labour marked; material and mix never";
    const auto tug = std::find_if(lines.begin(), lines.end(), [](const Row& r) { return r.ljbh == "60-  7- 5"; });
    const auto percent = std::find_if(lines.begin(), lines.end(), [](const Row& r) { return r.ljbh == "27- 46- 1"; });
    EXPECT_EQ(tug->wh, 1);
    EXPECT_EQ(percent->wh, 0);
    // round(1.25 x round(shift sum)): market 9537.55 -> 11921.94, comparison 9211.8 -> 11514.75.
    EXPECT_NEAR(tug->prices[0], 9518.5, 1e-9);
    EXPECT_NEAR(tug->prices[1], 11921.94, 1e-9);
    EXPECT_NEAR(tug->prices[2], 11514.75, 1e-9);
    EXPECT_EQ(table(1).value("wh").toInt(), 1);
}

TEST_F(EntryWriter, MissingPricesAreAskedAndStored)
{
    addRows("zqjjk.mdb", "insert into nhcl (clbh, clmc, cldw, cljj) values ('13-200- 1', '土工布', 'm2', null);\n"
                         "insert into nhcl (clbh, clmc, cldw, cljj) values ('13-200- 2', '土工膜', 'm2', 8)");
    addRows("zqjgk.mdb", "insert into cljg (clbh, clscj, clbxj) values ('13-200- 2', 0, 7.5)");
    prepare(1500, {{"13-200- 1", 1}, {"13-200- 2", 1}});
    for (const char* typed : {"6.5", "9.125", "8.1", "9.994"})
        prompter.inputText(QString::fromUtf8(typed));
    writeTable();
    // Base, market and comparison of 13-200- 1; only the missing market of 13-200- 2.
    EXPECT_EQ(prompter.prompts,
              (QStringList{QStringLiteral("请输入基价\n土工布？"), QStringLiteral("请输入市场价？\n土工布（基价：6.50）"),
                           QStringLiteral("请输入比选价？\n土工布（基价：6.50）"),
                           QStringLiteral("请输入市场价？\n土工膜（基价：8.00）")}));
    // A missing price is asked in an empty box: Enter on one untouched gives
    // no price of 0.
    EXPECT_EQ(prompter.inputDefaults, (QStringList{QString(), QString(), QString(), QString()}));
    const std::vector<Row> lines = rows(1);
    EXPECT_NEAR(lines[0].prices[1], 9.13, 1e-9);
    EXPECT_NEAR(lines[1].prices[1], 9.99, 1e-9);
    EXPECT_NEAR(lines[1].prices[2], 7.5, 1e-9);
    EXPECT_DOUBLE_EQ(unitPrice("13-200- 1")->first, 9.13) << "stored rounded";
    EXPECT_DOUBLE_EQ(unitPrice("13-200- 2")->first, 9.99);

    // The next table: the base price is asked again (never stored), the
    // unit prices are not.
    prompter.prompts.clear();
    prompter.inputText("7");
    prepare(1500, {{"13-200- 1", 1}});
    writeTable();
    EXPECT_EQ(prompter.prompts, QStringList{QStringLiteral("请输入基价\n土工布？")});
}

TEST_F(EntryWriter, PriceInputOffAsksNothing)
{
    state.priceInputMode = 2;
    addRows("zqjjk.mdb", "insert into nhcl (clbh, clmc, cldw, cljj) values ('13-200- 1', '土工布', 'm2', 6)");
    prepare(1500, {{"13-200- 1", 1}, {"70-  3- 1", 1}, {"26-  1- 2", 1}, {"BC001", 1}, {"BJ002", 1}});
    writeTable();
    EXPECT_TRUE(prompter.prompts.isEmpty());
    EXPECT_FALSE(unitPrice("13-200- 1").has_value());
    const std::vector<Row> lines = rows(1);
    const auto prices = [&](const char* code) {
        return std::find_if(lines.begin(), lines.end(), [&](const Row& r) { return r.ljbh == QLatin1String(code); })->prices;
    };
    EXPECT_EQ(prices("13-200- 1"), (Prices{6, 0, 0}));
    EXPECT_EQ(prices("70-  3- 1"), (Prices{673.42, 0, 0}));
    // The concrete's base price from its components, nothing else.
    EXPECT_NEAR(prices("26-  1- 2")[0], 0.262 * 320 + 0.86 * 58 + 0.47 * 52 + 0.15 * 2.5, 0.005);
    EXPECT_EQ(prices("26-  1- 2")[1], 0);
    EXPECT_EQ(prices("BC001"), (Prices{85, 0, 0}));
    EXPECT_EQ(prices("BJ002"), (Prices{5924, 3200, 3200})) << "a ship costs its first-class cost";
}

TEST_F(EntryWriter, PricesAreLeftAloneWhileTheInputWindowIsClosed)
{
    prepare(1500, {{"13-  8- 1", 1}});
    state.entryFormOpen = false;
    buffer.setPrices(1, {1.5, 2.5, 3.5});
    writeTable();
    EXPECT_EQ(rows(1)[0].prices, (Prices{1.5, 2.5, 3.5}));
    EXPECT_TRUE(prompter.prompts.isEmpty());
}

// A supplementary ship of three components at 100, 7.5 and 2 (quantities 2,
// 10 and 3) and first-class cost 50: 200 + 75 + 6 + 50 = 331.
TEST_F(EntryWriter, SupplementaryItemsArePricedFromTheirLibrary)
{
    addRows("bccl.mdb",
            "insert into bccltab (clbh, clmc, clgg, cldw, cljj) values ('BC010', '止水铜片', null, 'kg', 12.5);\n"
            "insert into bccltab (clbh, clmc, clgg, cldw, cljj) values ('BC011', '钢丝绳', 'φ14', 'm', 8);\n"
            "insert into bccj (cjbh, cjmc, cjdw, cjlx, ylfy, cl1, \"1\", cl2, \"2\", cl3, \"3\", cl4, \"4\", cjjj) "
            "values ('BJ010', '交通船', '艘班', 1, 50, '50-  1- 2', 2, '13-167- 8', 10, '24- 41- 4', 3, '13-  8- 1', 99, 900)");
    addRows("zqjgk.mdb", "update cljg set clscj=100, clbxj=90 where clbh='50-  1- 2';\n"
                         "update cljg set clscj=7.5, clbxj=7 where clbh='13-167- 8';\n"
                         "update cljg set clscj=2, clbxj=1.5 where clbh='24- 41- 4'");
    prepare(1500, {{"BC010", 2}, {"BJ010", 0}, {"50-  1- 1", 1}, {"BC011", 1}});
    for (const char* typed : {"13.333", "12", "9", "8.5"})
        prompter.inputText(typed);
    writeTable();
    // The size text once, after two blanks, as for any material.
    EXPECT_EQ(prompter.prompts, (QStringList{QStringLiteral("请输入市场价？\n止水铜片,kg（基价：12.5）"),
                                             QStringLiteral("请输入比选价？\n止水铜片,kg（基价：12.5）"),
                                             QStringLiteral("请输入市场价？\n钢丝绳  φ14,m（基价：8）"),
                                             QStringLiteral("请输入比选价？\n钢丝绳  φ14,m（基价：8）")}));
    EXPECT_TRUE(prompter.messages.isEmpty());
    const std::vector<Row> lines = rows(1);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].prices, (Prices{12.5, 13.333, 12}));
    EXPECT_EQ(lines[1].ljbh, QStringLiteral("BJ010"));
    EXPECT_DOUBLE_EQ(lines[1].de, 0) << "a supplementary line of consumption 0 is stored";
    EXPECT_EQ(lines[1].prices, (Prices{900, 331, 50 + 180 + 70 + 4.5}));
    EXPECT_EQ(lines[2].ljbh, QStringLiteral("50-  1- 1"));
    EXPECT_EQ(lines[2].ljsx, 3);
    // Stored to the cent, as every asked price.
    EXPECT_DOUBLE_EQ(unitPrice("BC010")->first, 13.33);

    // The unit-price file now holds the item: the next table asks nothing.
    prompter.prompts.clear();
    prepare(1500, {{"BC010", 1}, {"50-  1- 1", 1}});
    writeTable();
    EXPECT_TRUE(prompter.prompts.isEmpty());
}

// A self-compiled quota whose supplementary item was deleted from the
// library since: its table is refused, naming the item, never written at
// the price of its other lines alone.
TEST_F(EntryWriter, ASupplementaryItemTheLibraryLacksRefusesTheTable)
{
    const struct {
        const char* code;
        const char* text;
    } cases[] = {
        {"BC099", "补充料机库 bccl.mdb 中没有补充材料“BC099”，估价表未写入（已输入的单价已保存）。"
                  "请先在补充料机库中补充该料机，或在自编定额库中修改此定额，再输入此定额。"},
        {"BJ099", "补充料机库 bccl.mdb 中没有补充船机“BJ099”，估价表未写入（已输入的单价已保存）。"
                  "请先在补充料机库中补充该料机，或在自编定额库中修改此定额，再输入此定额。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        prepare(1500, {{"50-  1- 1", 1}, {c.code, 4.108}, {"50-  1- 1", 1}});
        const Status written = write();
        ASSERT_FALSE(written.ok());
        EXPECT_EQ(written.userText(), QString::fromUtf8(c.text));
        EXPECT_EQ(count("select count(*) from dejg"), 0);
        EXPECT_EQ(count("select count(*) from data"), 0);
        EXPECT_TRUE(prompter.messages.isEmpty()) << "the caller reports the failure once";
    }
}

// A supplementary material stands in every region file with comparison
// price 0 once its dialog saved it: entry asks for that price as for any
// missing one, stores it, and asks it no more.
TEST_F(EntryWriter, ASupplementaryMaterialsMissingComparisonPriceIsAsked)
{
    addRows("bccl.mdb", "insert into bccltab (clbh, clmc, clgg, cldw, cljj) values ('BC010', '止水铜片', null, 'kg', 12.5)");
    addRows("zqjgk.mdb", "insert into cljg (clbh, clscj, clbxj) values ('BC010', 14, 0)");
    prepare(1500, {{"BC010", 2}});
    prompter.inputText("13.456");
    writeTable();
    EXPECT_EQ(prompter.prompts, QStringList{QStringLiteral("请输入比选价？\n止水铜片,kg（基价：12.5）")});
    EXPECT_EQ(rows(1)[0].prices, (Prices{12.5, 14, 13.456}));
    EXPECT_EQ(unitPrice("BC010"), (std::pair{14.0, 13.46}));

    prompter.prompts.clear();
    prepare(1500, {{"BC010", 1}});
    writeTable();
    EXPECT_TRUE(prompter.prompts.isEmpty());
    EXPECT_DOUBLE_EQ(rows(2)[0].prices[2], 13.46);

    // Cancel writes no table, and the file keeps its 0 to be asked again.
    addRows("dj0.djk", "update cljg set clbxj=0 where clbh='BC010'");
    prepare(1500, {{"BC010", 1}});
    EXPECT_TRUE(entry::IsPriceInputCancelled(write()));
    EXPECT_TRUE(rows(3).empty());
    EXPECT_EQ(unitPrice("BC010"), (std::pair{14.0, 0.0}));
}

TEST_F(EntryWriter, SupplementaryMachineComponentsAreAskedOnce)
{
    // BJ001 (a machine): its vehicle tax "27- 49- 1" has no unit price.
    prepare(1500, {{"BJ001", 1}});
    prompter.inputText("6.5");
    prompter.inputText("6");
    writeTable();
    EXPECT_EQ(prompter.prompts, (QStringList{QStringLiteral("请输入市场价？\n车船使用税,元"),
                                             QStringLiteral("请输入比选价？\n车船使用税,元")}));
    // 2 x 85 + 48 x 7.2 + 6.5 x 6.5 + 650 (components at 0 skip nothing but add 0).
    EXPECT_NEAR(rows(1)[0].prices[1], 170 + 345.6 + 42.25 + 650, 1e-9);
    EXPECT_NEAR(rows(1)[0].prices[2], 160 + 331.2 + 39 + 650, 1e-9);
}

// An asked price of a supplementary machine's component is read as typed:
// letters and a negative price are refused naming the box and asked again,
// and what is stored in the region file is the price typed; Cancel abandons
// the table, storing nothing.
TEST_F(EntryWriter, AskedComponentPricesRefuseLettersAndNegatives)
{
    prepare(1500, {{"BJ001", 1}});
    for (const char* typed : {"abc", "6.5", "-5", "６"})
        prompter.inputText(QString::fromUtf8(typed));
    writeTable();
    const QString market = QStringLiteral("请输入市场价？\n车船使用税,元");
    const QString comparison = QStringLiteral("请输入比选价？\n车船使用税,元");
    EXPECT_EQ(prompter.prompts, (QStringList{market, market, comparison, comparison}));
    EXPECT_EQ(prompter.messages,
              (QStringList{QStringLiteral("市场价不是数字，请重新输入！"), QStringLiteral("比选价不能小于零，请重新输入！")}));
    EXPECT_EQ(unitPrice(QStringLiteral("27- 49- 1")), (std::pair{6.5, 6.0}));

    prepare(1500, {{"BJ001", 1}});
    fixtures::withFile(dir.file(QStringLiteral("dj0.djk")),
                       [](const QSqlDatabase& db) { fixtures::execSql(db, "delete from cljg where clbh = '27- 49- 1'"); });
    prompter.inputText(QStringLiteral("6.5"));
    prompter.inputText(QString()); // Cancel
    EXPECT_TRUE(entry::IsPriceInputCancelled(write()));
    EXPECT_FALSE(unitPrice(QStringLiteral("27- 49- 1")).has_value());
}

TEST_F(EntryWriter, ConsumablesAreAskedInOrderAndStoredAsTyped)
{
    addShiftPriceRows();
    prepare(1500, {{"70- 90- 1", 1}, {"70- 90- 2", 1}, {"70- 90- 3", 1}});
    for (const char* typed : {"1.005", "1.5", "2.125", "2"})
        prompter.inputText(QString::fromUtf8(typed));
    writeTable();
    EXPECT_EQ(prompter.prompts, (QStringList{QStringLiteral("请输入液压油(kg)市场价？"),
                                             QStringLiteral("请输入液压油(kg)比选价？"),
                                             QStringLiteral("请输入润滑脂,3号(kg)市场价？"),
                                             QStringLiteral("请输入润滑脂,3号(kg)比选价？")}))
        << "consumable 2 of 70- 90- 2 has consumption 0 and is not asked";
    EXPECT_DOUBLE_EQ(unitPrice("13-201- 1")->first, 1.005) << "typed consumable prices are kept unrounded";
    EXPECT_DOUBLE_EQ(unitPrice("13-201- 3")->first, 2.125);
    EXPECT_FALSE(unitPrice("13-201- 9").has_value());
    const std::vector<Row> lines = rows(1);
    // 100 + 2 x 1.005 + 3 x 2.125 + 1.004 = 109.389 -> 109.39.
    EXPECT_EQ(lines[0].prices, (Prices{300, 109.39, 110}));
    EXPECT_EQ(lines[1].prices, (Prices{80, 135, 130}));
    // No consumables: its own base price still (the first-class cost and the amount).
    EXPECT_EQ(lines[2].prices, (Prices{25, 30, 30}));
}

// A consumable's price is asked as a line's own price is: a typed 0 stands
// once confirmed, a 0 in the file counts as missing. One table prices each
// machine once, and a consumable priced for a machine is not asked again
// for its own line: every line of the table has the price the file keeps.
TEST_F(EntryWriter, AConsumablesPriceIsAskedOnceAndAZeroIsConfirmed)
{
    addShiftPriceRows();
    addRows("zqjgk.mdb", "insert into cljg (clbh, clscj, clbxj) values ('13-201- 3', 0, 2)");
    prepare(1500, {{"70- 90- 1", 1}, {"13-201- 1", 1}, {"70- 90- 1", 2}});
    for (const char* typed : {"0", "1.5", "2.5"})
        prompter.inputText(QString::fromUtf8(typed));
    prompter.answer(Prompter::Answer::Yes); // the 0 typed for 液压油 is meant
    writeTable();
    EXPECT_EQ(prompter.prompts, (QStringList{QStringLiteral("请输入液压油(kg)市场价？"),
                                             QStringLiteral("请输入液压油(kg)比选价？"),
                                             QStringLiteral("请输入润滑脂,3号(kg)市场价？")}))
        << "the 0 in the file is asked, its comparison price is not; the material line and the second "
           "machine line ask nothing";
    EXPECT_EQ(prompter.messages, QStringList{QStringLiteral("市场价为0，是否确定？")});
    EXPECT_EQ(unitPrice("13-201- 1"), (std::pair{0.0, 1.5}));
    EXPECT_EQ(unitPrice("13-201- 3"), (std::pair{2.5, 2.0}));
    const std::vector<Row> lines = rows(1);
    ASSERT_EQ(lines.size(), 3u);
    // 100 + 2 x 0 + 3 x 2.5 + 1.004 = 108.504; 100 + 2 x 1.5 + 3 x 2 + 1.004 = 110.004.
    EXPECT_EQ(lines[0].prices, (Prices{300, 108.5, 110}));
    EXPECT_EQ(lines[2].prices, lines[0].prices);
    EXPECT_EQ(lines[1].prices, (Prices{9, 0, 1.5}));
}

TEST_F(EntryWriter, MissingShiftRowsAndLibraryCodesWriteNoTableButKeepTypedPrices)
{
    addShiftPriceRows();
    const struct {
        const char* name;
        Line line;
        const char* named;
    } cases[] = {
        {"no stb rows", {"70- 90- 4", 1}, "cjclid"},
        {"code not in the base-price library", {"13-999- 9", 1}, "13-999- 9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A line before the failing one has its prices asked: they are kept,
        // valid on their own, so the next try does not ask them again.
        addRows("zqjjk.mdb", "insert or ignore into nhcl (clbh, clmc, cldw, cljj) values ('13-200- 5', '麻袋', '条', 3)");
        prepare(1500, {{"50-  1- 1", 1}, {"13-200- 5", 1}, c.line});
        if (!unitPrice("13-200- 5")) {
            prompter.inputText("4");
            prompter.inputText("3.5");
        }
        const Status written = write();
        ASSERT_FALSE(written.ok());
        EXPECT_TRUE(written.text().contains(QString::fromUtf8(c.named))) << written.text().toStdString();
        EXPECT_TRUE(written.text().contains(QString::fromUtf8(c.line.code))) << written.text().toStdString();
        EXPECT_EQ(count("select count(*) from dejg"), 0);
        EXPECT_EQ(count("select count(*) from data"), 0);
        ASSERT_TRUE(unitPrice("13-200- 5").has_value()) << "typed prices stay though the table is refused";
        EXPECT_DOUBLE_EQ(unitPrice("13-200- 5")->first, 4);
        EXPECT_EQ(pricing.tables[0].dejj, 0);
    }
    // The buffer stays usable: the same entry without the bad line is written.
    prepare(1500, {{"50-  1- 1", 1}});
    writeTable();
    EXPECT_EQ(count("select count(*) from dejg"), 1);
}

TEST_F(EntryWriter, DatabaseErrorLeavesNoPartialTable)
{
    openEntry();
    fixtures::execSql(project, "create trigger refuse before insert on dejg begin select raise(abort, '磁盘已满'); end");
    prepare(1500, {{"50-  1- 1", 1}, {"26-  1- 2", 1}});
    const Status written = write();
    ASSERT_FALSE(written.ok());
    EXPECT_TRUE(written.text().contains(QStringLiteral("磁盘已满")));
    EXPECT_EQ(count("select count(*) from data"), 0);
    // Through the driver, the failure is reported by name and the entry stays where it was.
    fixtures::execSql(project, "drop trigger refuse");
    ASSERT_EQ(entry.lookup("1001").kind, entry::LookupOutcome::Kind::Found);
    ASSERT_EQ(entry.DE_Proc("1").kind, entry::EntryStep::Kind::LinesLoaded);
    fixtures::execSql(project, "create trigger refuse before insert on data begin select raise(abort, '磁盘已满'); end");
    EXPECT_EQ(entry.confirmName("1001", "1").kind, entry::EntryStep::Kind::Failed);
    EXPECT_TRUE(prompter.messages.last().contains(QStringLiteral("磁盘已满")));
    fixtures::execSql(project, "drop trigger refuse");
    EXPECT_EQ(entry.confirmName("1001", "1").kind, entry::EntryStep::Kind::Written);
    EXPECT_EQ(count("select count(*) from dejg"), 1);
}

// With the disk full, the stale marks written when the quantity is entered
// fail, and so does the table. Once there is space again, the table written
// from the name box carries the marks with it: the file never holds a new
// table under a fee result and analysis that claim to be current.
TEST_F(EntryWriter, TheTableIsWrittenTogetherWithItsStaleMarks)
{
    fixtures::execSql(project, "delete from qfhzb1;\n"
                               "insert into qfhzb1 (qfid) values (1);\n"
                               "update info set gljfx_id=1;\n");
    openEntry();
    const char* const full[] = {
        "create trigger full1 before update on qfhzb1 begin select raise(abort, 'database or disk is full'); end",
        "create trigger full2 before update on info begin select raise(abort, 'database or disk is full'); end",
        "create trigger full3 before insert on dejg begin select raise(abort, 'database or disk is full'); end",
    };
    for (const char* sql : full)
        fixtures::execSql(project, sql);
    ASSERT_EQ(entry.lookup("1001").kind, entry::LookupOutcome::Kind::Found);
    ASSERT_EQ(entry.DE_Proc("1").kind, entry::EntryStep::Kind::LinesLoaded);
    EXPECT_EQ(entry.confirmName("1001", "1").kind, entry::EntryStep::Kind::Failed);
    EXPECT_EQ(count("select qfid from qfhzb1"), 1);
    EXPECT_EQ(count("select count(*) from dejg"), 0);

    for (const char* trigger : {"full1", "full2", "full3"})
        fixtures::execSql(project, QStringLiteral("drop trigger ") + QLatin1String(trigger));
    EXPECT_EQ(entry.confirmName("1001", "1").kind, entry::EntryStep::Kind::Written);
    EXPECT_EQ(count("select count(*) from dejg"), 1);
    EXPECT_EQ(count("select qfid from qfhzb1"), 0);
    EXPECT_EQ(count("select gljfx_id from info"), 0);
    EXPECT_FALSE(state.project.feesCalculated);
}

TEST_F(EntryWriter, AnAmountThatOverflowsWritesNothing)
{
    // A price typed absurdly large: consumption x price is past what a double holds.
    addRows("zqjjk.mdb", "insert into nhcl (clbh, clmc, cldw, cljj) values (' 1- 99- 9', '巨价材料', 't', 1e300)");
    state.priceInputMode = 2;
    prepare(1500, {{"50-  1- 1", 1}, {" 1- 99- 9", 1e10}});
    const Status written = write();
    ASSERT_FALSE(written.ok());
    EXPECT_TRUE(written.userText().contains("超出可以计算的范围")) << written.userText().toStdString();
    EXPECT_EQ(count("select count(*) from dejg"), 0);
    EXPECT_EQ(count("select count(*) from data"), 0);
    EXPECT_EQ(count("select count(*) from dejg where dejj > 1e308"), 0);
}

TEST_F(EntryWriter, TheNumberIsTheFilesNextOneAtTheMomentOfWriting)
{
    // Tables 1 and 2 came in by an import after the entry took number 1.
    prepare(1500, {{"50-  1- 1", 1}});
    ASSERT_EQ(buffer.curItemNo, 1);
    fixtures::execSql(project, "insert into dejg (gjbxh, demc) values (1, '导入1');\n"
                               "insert into dejg (gjbxh, demc) values (2, '导入2');\n");
    writeTable();
    EXPECT_EQ(count("select count(*) from dejg where gjbxh=3 and demc='测试定额'"), 1);
    EXPECT_EQ(count("select count(*) from dejg where gjbxh=1"), 1) << "no second table 1";
    EXPECT_EQ(count("select count(*) from data where gjbxh=3"), 1);
    EXPECT_EQ(buffer.curItemNo, 4) << "the entry goes on after the table it wrote";

    // A project of 512 tables takes no more, whatever the entry's number.
    for (int n = 4; n <= 512; ++n)
        ASSERT_TRUE(db::run(project, "insert into dejg (gjbxh, demc) values (?, 'x')", {n}).ok());
    prepare(1500, {{"50-  1- 1", 1}});
    buffer.curItemNo = 5;
    const Status written = write();
    EXPECT_FALSE(written.ok());
    EXPECT_EQ(written.userText(), "一个工程最多512个估价表，不能再输入定额！");
    EXPECT_EQ(count("select count(*) from dejg"), 512);
}

// Offshore factors in an offshore project; the hydraulic book's whjx holds
// 1000 for 1001-1999 and lists "70-  3- 1" and "70-  5-21" for 3001-3999.
TEST_F(EntryWriter, OffshoreFactorByCodeAndQuota)
{
    addRows("wobrinde1.mdb",
            "insert into whjx (debh1, debh2, jx1, jx2, jx3) values (5000, 5999, '70- 13- 1', '70- 12- 4', null);\n"
            "insert into whjx (debh1, debh2, jx1) values (5000, 5999, '1000')");
    openEntry();
    const struct {
        bool offshore;
        int q;
        const char* code;
        double factor;
    } cases[] = {
        {false, 1001, "50-  1- 1", 1},    {false, 1001, "60-  7- 5", 1},   {true, 3532, "50-  1- 1", 1},
        {true, 3533, "60-  7- 5", 1},     {true, 4500, "50-  1- 1", 1.1},  {true, 6999, "60-  7- 5", 1.25},
        {true, 2001, "13-  8- 1", 1},     {true, 1001, "26-  1-13", 1},    {true, 1001, "27- 46- 1", 1},
        {true, 1001, "70- 11-35", 1},     {true, 1001, "BJ001", 1},        {true, 3017, "70-  3- 1", 1.25},
        {true, 3017, "70-  2- 3", 1},     {true, 2001, "70-  3- 1", 1},    {true, 1117, "70-  3- 1", 1.25},
        {true, 1117, "70- 13- 1", 1.25},  {true, 5001, "70- 13- 1", 1},    {true, 5001, "70- 12- 4", 1.25},
        {true, 5001, "70-  3- 1", 1},
    };
    for (const auto& c : cases) {
        state.project.offshoreWorks = c.offshore;
        Result<double> f = entry::OffshoreFactor(state.project, entry.sources().books, c.q, QString::fromUtf8(c.code));
        ASSERT_TRUE(f.ok());
        EXPECT_DOUBLE_EQ(*f, c.factor) << c.q << " " << c.code;
    }
}

TEST_F(EntryWriter, CodeClassesAtEntry)
{
    const struct {
        const char* code;
        bool money;
        bool mix1to20;
        bool mix;
    } cases[] = {
        {"27- 48- 1", true, false, false}, {"70- 11- 1", true, false, false}, {"70- 11-35", true, false, false},
        {"70- 12- 1", false, false, false}, {"26-  1-13", false, true, true}, {"26- 20- 9", false, true, true},
        {"26- 21- 1", false, false, false}, {"26- 38- 3", false, false, true}, {"26- 38- 5", false, false, true},
        {"26- 38-11", false, false, true},  {"26- 38- 2", false, false, false}, {"26- 39- 1", false, false, true},
        {"26- 39- 2", false, false, false}, {"26- 43- 2", false, false, true}, {"26-114- 1", false, false, true},
        {"26-115- 1", false, false, false}, {"26-116- 1", false, false, false}, {"25-  1- 1", false, false, false},
    };
    for (const auto& c : cases) {
        const QString code = QString::fromUtf8(c.code);
        EXPECT_EQ(entry::isMoneyOrPercentItem(code), c.money) << c.code;
        EXPECT_EQ(entry::isMixFamily1to20(code), c.mix1to20) << c.code;
        EXPECT_EQ(entry::isEntryMixCode(code), c.mix) << c.code;
    }
}

} // namespace
