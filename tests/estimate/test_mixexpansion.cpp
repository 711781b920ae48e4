// Mix codes, mix sources and the expansion of mix lines when a quota is written.
#include "entryfixture.h"

#include "estimate/entrypricing.h"
#include "estimate/mixexpansion.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

class MixExpansion : public EntryFixture {
protected:
    // Three components: cement 0.3 at base 300, stone 0.8 at 50, water 0.2 at
    // 2.5; an admixture slot with quantity 0 gives no line and no question.
    void stockConcreteMixes()
    {
        addRows("zqjjk.mdb",
                "insert into nhcl (clbh, clmc, clsm, cldw, cljj) values (' 4- 90- 1', '特种水泥', '52.5', 't', 300);\n"
                "insert into nhcl (clbh, clmc, cldw, cljj) values (' 5- 90- 1', '卵石', 'm3', 50);\n"
                "insert or replace into nhcl (clbh, clmc, clsm, cldw, cljj) values ('26-  1-13', '普通半干硬性碎石砼', 'C60', 'm3', 1);\n"
                "insert into nhcl (clbh, clmc, clsm, cldw, cljj) values ('26-  1-14', '普通半干硬性碎石砼', 'C65', 'm3', 1);\n"
                "insert into nhcl (clbh, clmc, clsm, cldw, cljj) values ('26-  1-15', '普通半干硬性碎石砼', 'C70', 'm3', 1);\n"
                "insert into nhcl (clbh, clmc, clsm, cldw, cljj) values ('26-  7- 9', '抗冻泵送碎石砼', 'C30', 'm3', 1);\n"
                "insert into nhcl (clbh, clmc, clsm, cldw, cljj) values ('26-  9- 9', '水下灌注碎石砼', 'C30', 'm3', 1);\n"
                "insert into nhcl (clbh, clmc, clsm, cldw, cljj) values ('26-  1-99', '普通半干硬性碎石砼', 'C99', 'm3', 1)");
        addRows("zqjgk.mdb", "insert into cljg (clbh, clscj, clbxj) values (' 5- 90- 1', 60, 55)");
        addRows("bccl.mdb", "insert into bccltab (clbh, clmc, cldw, cljj) values ('BC010', '纤维', 'kg', 12.5)");
        addRows("hntsj.mdb",
                "delete from pt where bh='26-  1-13';\n"
                "insert into pt (bh, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, wjjbh1, wjj1) values "
                "('26-  1-13', ' 4- 90- 1', 0.3, ' 5- 90- 1', 0.8, null, null, '24- 41- 1', 0.2, '13- 97- 1', 0);\n"
                "insert into pt (bh, snbh, sn, shibh, shi, wjjbh1, wjj1, chlbh5, chl5) values "
                "('26-  1-14', ' 4- 90- 1', 0.25, ' 5- 90- 1', 0.8, ' 4- 90- 1', 0.1, 'BC010', 2.0004);\n"
                "insert into pt (bh, snbh, sn, shibh, shi) values ('26-  1-15', ' 4- 90- 9', 0.3, ' 5- 90- 1', 0.8);\n"
                "insert into kdhnt (bh, snbh, sn, chlbh4, chl4, chlbh5, chl5) values "
                "('26-  7- 9', ' 5- 90- 1', 1, '24- 41- 1', 2, '13- 97- 1', 3);\n"
                "insert into sxhnt (bh, snbh, sn, chlbh4, chl4, chlbh5, chl5) values "
                "('26-  9- 9', ' 5- 90- 1', 1, '24- 41- 1', 2, '13- 97- 1', 3)");
    }
};

TEST_F(MixExpansion, MixSourceByCode)
{
    const struct {
        const char* code;
        const char* table; // nullptr: no source
        entry::MixKind kind;
        int lastCodeColumn;
    } cases[] = {
        {"26-  1-13", "pt", entry::MixKind::Concrete, 32},     {"26-  2- 4", "pt", entry::MixKind::Concrete, 32},
        {"26-  4- 1", "kd", entry::MixKind::Concrete, 34},     {"26-  6- 1", "ptbshnt", entry::MixKind::Concrete, 34},
        {"26-  8- 1", "kdhnt", entry::MixKind::Concrete, 34},  {"26- 10- 1", "sxhnt", entry::MixKind::Concrete, 36},
        {"26- 11- 1", "gjhnt", entry::MixKind::Concrete, 34},  {"26- 13- 2", "pt2", entry::MixKind::Concrete, 32},
        {"26- 15- 1", "kd2", entry::MixKind::Concrete, 34},    {"26- 17- 1", "ptbshnt2", entry::MixKind::Concrete, 34},
        {"26- 19- 1", "kdhnt2", entry::MixKind::Concrete, 34}, {"26- 20- 1", "gjhnt2", entry::MixKind::Concrete, 34},
        {"26- 38- 5", "snsj", entry::MixKind::CementMortar, 0}, {"26- 39- 7", "hysj", entry::MixKind::WholeTable, 0},
        {"26- 40- 1", "lhsj", entry::MixKind::WholeTable, 0},  {"26- 41- 1", "lqsj", entry::MixKind::WholeTable, 0},
        {"26- 42- 2", "gxsj", entry::MixKind::WholeTable, 0},  {"26- 43- 2", "c60snsj", entry::MixKind::WholeTable, 0},
        {"26-114- 1", "njjphb", entry::MixKind::WholeTable, 0}, {"26- 43- 1", nullptr, entry::MixKind::Concrete, 0},
        {"26-116- 1", nullptr, entry::MixKind::Concrete, 0},   {"26- 21- 1", nullptr, entry::MixKind::Concrete, 0},
        {"26-114- 2", nullptr, entry::MixKind::Concrete, 0},
    };
    for (const auto& c : cases) {
        const std::optional<entry::MixSource> source = entry::MixSourceFor(QString::fromUtf8(c.code));
        if (!c.table) {
            EXPECT_FALSE(source.has_value()) << c.code;
            continue;
        }
        ASSERT_TRUE(source.has_value()) << c.code;
        EXPECT_EQ(source->table, QString::fromLatin1(c.table)) << c.code;
        EXPECT_EQ(source->kind, c.kind) << c.code;
        if (c.kind == entry::MixKind::Concrete) {
            EXPECT_EQ(source->firstCodeColumn, 6);
            EXPECT_EQ(source->lastCodeColumn, c.lastCodeColumn) << c.code;
        }
    }
}

TEST_F(MixExpansion, MixLineIsFollowedByItsComponents)
{
    stockConcreteMixes();
    // The mix at running number 5: its components take 6, 7 and 8, the next line 9.
    prepare(1500, {{"50-  1- 1", 1}, {"24- 41- 1", 1}, {"13-  8- 1", 1}, {"70-  5-21", 1}, {"26-  1-13", 1.5},
                   {"50-  1- 3", 1}});
    prompter.inputText("410.5t"); // the cement's market price, a unit after it: refused, asked again
    prompter.inputText("410.5");
    prompter.inputText("0");      // its comparison price, typed as 0 (and confirmed)
    writeTable();
    EXPECT_EQ(prompter.prompts, (QStringList{QStringLiteral("请输入市场价？\n特种水泥（基价：300）"),
                                             QStringLiteral("请输入市场价？\n特种水泥（基价：300）"),
                                             QStringLiteral("请输入比选价？\n特种水泥（基价：300）")}));
    EXPECT_EQ(prompter.messages.size(), 2);
    EXPECT_TRUE(prompter.messages.value(0).contains(QStringLiteral("不是数字")));
    EXPECT_EQ(prompter.messages.value(1), QStringLiteral("比选价为0，是否确定？"));
    EXPECT_FALSE(unitPrice(" 4- 90- 1").has_value()) << "component answers are not stored";
    const std::vector<Row> lines = rows(1);
    ASSERT_EQ(lines.size(), 9u);
    for (size_t k = 0; k < lines.size(); ++k)
        EXPECT_EQ(lines[k].ljsx, static_cast<int>(k) + 1);
    const Row& mix = lines[4];
    EXPECT_EQ(mix.ljbh, QStringLiteral("26-  1-13"));
    EXPECT_EQ(mix.delx, 0);
    EXPECT_DOUBLE_EQ(mix.de, 1.5);
    // 0.3 x 300 + 0.8 x 50 + 0.2 x 2.5; market 0.3 x 410.5 + 0.8 x 60 + 0.2 x 4.2;
    // comparison 0 + 0.8 x 55 + 0.2 x 3.9; each rounded to cents.
    EXPECT_EQ(mix.prices, (Prices{130.5, 171.99, 44.78}));
    const struct {
        const char* code;
        double de;
        Prices prices;
    } components[] = {{" 4- 90- 1", 0.3, {300, 410.5, 0}}, {" 5- 90- 1", 0.8, {50, 60, 55}},
                      {"24- 41- 1", 0.2, {2.5, 4.2, 3.9}}};
    for (size_t c = 0; c < 3; ++c) {
        const Row& row = lines[5 + c];
        EXPECT_EQ(row.ljbh, QString::fromUtf8(components[c].code));
        EXPECT_EQ(row.delx, entry::kKindMixComponent);
        EXPECT_DOUBLE_EQ(row.de, components[c].de);
        EXPECT_EQ(row.prices, components[c].prices);
        EXPECT_EQ(row.kh, 0);
    }
    EXPECT_EQ(lines[8].ljbh, QStringLiteral("50-  1- 3"));
    EXPECT_EQ(buffer.prices(5), mix.prices);
    // The totals count the mix line (1.5 x 130.5), never its components.
    EXPECT_NEAR(table(1).value("jjclf").toDouble(), 2.5 + 6.1 + 195.75, 1e-9);
}

// Cancel (or Esc) on a component's price abandons the quota as for a line of
// its own: no table, and no component priced at a 0 nobody typed.
TEST_F(MixExpansion, CancelOnAComponentPriceAbandonsTheQuota)
{
    stockConcreteMixes();
    for (const char* market : {"", "410"}) {
        SCOPED_TRACE(market);
        prompter.prompts.clear();
        prepare(1500, {{"50-  1- 1", 1}, {"26-  1-13", 1}});
        prompter.inputText(QString::fromUtf8(market));
        if (!QString::fromUtf8(market).isEmpty())
            prompter.inputText(QString()); // the comparison price: Cancel
        const Status written = write();
        EXPECT_TRUE(entry::IsPriceInputCancelled(written)) << written.text().toStdString();
        EXPECT_EQ(prompter.prompts.size(), QString::fromUtf8(market).isEmpty() ? 1 : 2);
        EXPECT_EQ(count("select count(*) from dejg"), 0);
        EXPECT_EQ(count("select count(*) from data"), 0);
        EXPECT_FALSE(unitPrice(" 4- 90- 1").has_value());
    }
}

// The file's 0 is no price, so no 0 is taken that was not typed and meant:
// the price box is offered empty (Enter on it is no price, and the quota is
// abandoned as on Cancel), and a typed 0 is confirmed first, No asking again.
TEST_F(MixExpansion, AnUntouchedComponentPriceIsNoPriceAndATypedZeroIsConfirmed)
{
    stockConcreteMixes();
    prepare(1500, {{"50-  1- 1", 1}, {"26-  1-13", 1}});
    prompter.inputText(QString()); // Enter on the box as offered
    EXPECT_TRUE(entry::IsPriceInputCancelled(write()));
    EXPECT_EQ(prompter.inputDefaults, QStringList{QString()});
    EXPECT_EQ(count("select count(*) from dejg"), 0);

    prompter.prompts.clear();
    prompter.messages.clear();
    prepare(1500, {{"50-  1- 1", 1}, {"26-  1-13", 1}});
    for (const char* typed : {"0", "410.5", "0"})
        prompter.inputText(QString::fromUtf8(typed));
    prompter.answer(Prompter::Answer::No);  // a market price of 0: not meant
    prompter.answer(Prompter::Answer::Yes); // a comparison price of 0: meant
    writeTable();
    EXPECT_EQ(prompter.prompts.size(), 3);
    EXPECT_EQ(prompter.messages, (QStringList{QStringLiteral("市场价为0，是否确定？"), QStringLiteral("比选价为0，是否确定？")}));
    EXPECT_EQ(prompter.defaults, (QList<Prompter::Answer>{Prompter::Answer::No, Prompter::Answer::No}));
    const std::vector<Row> lines = rows(1);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2].ljbh, QStringLiteral(" 4- 90- 1"));
    EXPECT_EQ(lines[2].prices, (Prices{300, 410.5, 0}));
}

// A component whose unit-price row holds a price of 0 (a new supplementary
// material stands there with its comparison price 0) is asked that price,
// as a line of its own would be; the price the row holds is taken as it is.
TEST_F(MixExpansion, AComponentPriceOf0InTheFileIsAsked)
{
    stockConcreteMixes();
    addRows("zqjgk.mdb", "insert into cljg (clbh, clscj, clbxj) values (' 4- 90- 1', 400, 390);\n"
                         "insert into cljg (clbh, clscj, clbxj) values ('BC010', 15, 0)");
    prepare(1500, {{"26-  1-14", 1}});
    prompter.inputText(QStringLiteral("14"));
    writeTable();
    EXPECT_EQ(prompter.prompts, QStringList{QStringLiteral("请输入比选价？\n纤维（基价：12.5）")});
    const std::vector<Row> lines = rows(1);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4].ljbh, QStringLiteral("BC010"));
    EXPECT_EQ(lines[4].prices, (Prices{12.5, 15, 14}));
    EXPECT_EQ(unitPrice(QStringLiteral("BC010")), (std::pair<double, double>{15, 0})) << "the file is not changed";
}

TEST_F(MixExpansion, ComponentsAreAskedForEverySlotThatLacksAPrice)
{
    stockConcreteMixes();
    // Cement in two slots, and a supplementary material in pt's last slot
    // (code column 32), asked for with its supplementary name.
    prepare(1500, {{"26-  1-14", 1}});
    for (const char* typed : {"400", "390", "12.5", "0", "15", "14"})
        prompter.inputText(QString::fromUtf8(typed));
    writeTable();
    EXPECT_EQ(prompter.prompts,
              (QStringList{QStringLiteral("请输入市场价？\n特种水泥（基价：300）"), QStringLiteral("请输入比选价？\n特种水泥（基价：300）"),
                           QStringLiteral("请输入市场价？\n特种水泥（基价：300）"), QStringLiteral("请输入比选价？\n特种水泥（基价：300）"),
                           QStringLiteral("请输入市场价？\n纤维（基价：12.5）"), QStringLiteral("请输入比选价？\n纤维（基价：12.5）")}));
    const std::vector<Row> lines = rows(1);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3].prices, (Prices{300, 12.5, 0}));
    EXPECT_EQ(lines[4].ljbh, QStringLiteral("BC010"));
    EXPECT_DOUBLE_EQ(lines[4].de, 2.0) << "quantities are stored to three decimals";
    // 0.25 x 300 + 0.8 x 50 + 0.1 x 300 + 2.0004 x 12.5 = 170.005 -> 170.01.
    EXPECT_DOUBLE_EQ(lines[0].prices[0], 170.01);
}

TEST_F(MixExpansion, TheSixteenthSlotCountsOnlyForUnderwaterConcrete)
{
    stockConcreteMixes();
    prepare(1500, {{"26-  7- 9", 1}, {"26-  9- 9", 1}});
    writeTable();
    const std::vector<Row> lines = rows(1);
    std::vector<QString> codes;
    for (const Row& r : lines)
        codes.push_back(r.ljbh);
    EXPECT_EQ(codes, (std::vector<QString>{"26-  7- 9", " 5- 90- 1", "24- 41- 1", "26-  9- 9", " 5- 90- 1",
                                           "24- 41- 1", "13- 97- 1"}));
}

TEST_F(MixExpansion, PriceInputOffAsksNothing)
{
    stockConcreteMixes();
    state.priceInputMode = 2;
    prepare(1500, {{"26-  1-13", 1}});
    writeTable();
    EXPECT_TRUE(prompter.prompts.isEmpty());
    const std::vector<Row> lines = rows(1);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].prices, (Prices{130.5, 0, 0}));
    for (size_t c = 1; c < 4; ++c) {
        EXPECT_EQ(lines[c].prices[1], 0);
        EXPECT_EQ(lines[c].prices[2], 0);
    }
}

TEST_F(MixExpansion, AComponentMissingFromItsLibraryHasBasePriceZeroAndIsNamedInAWarning)
{
    stockConcreteMixes();
    prepare(1500, {{"50-  1- 1", 1}, {"26-  1-15", 1}});
    prompter.inputText(QStringLiteral("0")); // the missing component's market and comparison price
    prompter.inputText(QStringLiteral("0"));
    writeTable();
    ASSERT_FALSE(prompter.messages.isEmpty());
    EXPECT_TRUE(prompter.messages.first().contains(QStringLiteral("“4- 90- 9”")))
        << prompter.messages.first().toStdString();
    const std::vector<Row> lines = rows(1);
    ASSERT_EQ(lines.size(), 4u) << "the table is written with both components";
    EXPECT_EQ(lines[2].ljbh, QStringLiteral(" 4- 90- 9"));
    EXPECT_EQ(lines[2].prices[0], 0);
    EXPECT_EQ(lines[1].prices[0], 40) << "0.3 x 0 + 0.8 x 50";
}

// A concrete costs what its components cost: one whose mix the library lacks
// cannot be priced, so the table is refused by the mix's name, never written
// with the concrete at 0.
TEST_F(MixExpansion, AConcreteTheMixLibraryLacksIsRefusedByName)
{
    stockConcreteMixes();
    prepare(1500, {{"50-  1- 1", 1}, {"26-  1-99", 1}});
    const Status written = write();
    ASSERT_FALSE(written.ok());
    EXPECT_TRUE(written.userText().contains(QStringLiteral("没有混凝土“26-  1-99”的配合比")))
        << written.userText().toStdString();
    EXPECT_EQ(count("select count(*) from dejg"), 0);
    EXPECT_EQ(count("select count(*) from data"), 0);
    EXPECT_TRUE(entry::RequireConcreteMix(entry.sources().mixLib, QStringLiteral("26-  1-13"), QString()).ok());
    EXPECT_TRUE(entry::RequireConcreteMix(entry.sources().mixLib, QStringLiteral("26- 38- 4"), QString()).ok())
        << "a mortar without its row keeps its own prices";
}

// Every grade the concrete dialogs offer from the demo base-price libraries
// has its mix in the demo mix library.
TEST_F(MixExpansion, HoldsAMixForEveryConcreteGradeOfTheLibraries)
{
    const auto demoFile = [](const char* file) {
        return db::open(QStringLiteral("demo-") + QString::fromLatin1(file), fixtures::programDir() + QString::fromLatin1(file),
                        db::Access::ReadOnly);
    };
    {
        Result<QSqlDatabase> mixes = demoFile("hntsj.mdb");
        ASSERT_TRUE(mixes.ok());
        int checked = 0;
        for (const char* library : {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"}) {
            Result<QSqlDatabase> prices = demoFile(library);
            ASSERT_TRUE(prices.ok()) << library;
            Result<QSqlQuery> codes = db::exec(
                *prices, QStringLiteral("select clbh from nhcl where substr(clbh,1,6) between '26-  1' and '26- 20'"));
            ASSERT_TRUE(codes.ok()) << library;
            while (codes->next()) {
                const Status held = entry::RequireConcreteMix(*mixes, codes->value(0).toString(), QString());
                EXPECT_TRUE(held.ok()) << library << ": " << held.userText().toStdString();
                ++checked;
            }
        }
        EXPECT_GT(checked, 100);
    }
    db::closeAll();
}

TEST_F(MixExpansion, MortarsHaveThreeComponentsAndKeepTheirBasePrice)
{
    addRows("hntsj.mdb", "update snsj set sn = 0.2, sha = 1.1, shui = 0 where bh = '26- 38- 4'");
    addRows("zqjjk.mdb", "update nhcl set cljj = 120 where clbh = '26- 38- 4'");
    // A price of its own in the unit-price file (or none, for "26- 38- 3")
    // does not count: a mortar with components costs what they cost.
    addRows("zqjgk.mdb", "insert into cljg (clbh, clscj, clbxj) values ('26- 38-11', 10, 10);\n"
                         "insert into cljg (clbh, clscj, clbxj) values ('26- 38- 4', 10, 10);\n"
                         "insert into cljg (clbh, clscj, clbxj) values ('26- 38- 5', 180, 170)");
    prepare(6500, {{"26- 38-11", 1}, {"26- 38- 3", 2}, {"26- 38- 4", 1}, {"26- 38- 5", 1}});
    writeTable();
    EXPECT_TRUE(prompter.prompts.isEmpty()) << "a mortar's own price is never asked";
    EXPECT_FALSE(unitPrice(QStringLiteral("26- 38- 3")).has_value());
    const std::vector<Row> lines = rows(1);
    std::vector<QString> codes;
    for (const Row& r : lines)
        codes.push_back(r.ljbh);
    ASSERT_EQ(codes, (std::vector<QString>{"26- 38-11", " 4-  1- 5", " 5-  9- 1", "24- 41- 1", "26- 38- 3", " 4-  1- 4",
                                           " 5-  9- 1", "24- 41- 1", "26- 38- 4", " 4-  1- 4", " 5-  9- 1", "24- 41- 1",
                                           "26- 38- 5"}));
    // Base price: the mortar's own; market and comparison: the components'
    // amounts alone (0.695 x 530 + 0.99 x 95 + 0.305 x 4.2), counted once.
    EXPECT_EQ(lines[0].prices, (Prices{305.41, 463.68, 439.28}));
    EXPECT_DOUBLE_EQ(lines[11].de, 0) << "a component of quantity 0 still gets its line";
    EXPECT_EQ(lines[12].prices, (Prices{161.13, 180, 170})) << "26- 38- 5 is not expanded";
}

TEST_F(MixExpansion, WholeTableMixesTakeEveryRowInStoredOrder)
{
    addRows("hntsj.mdb", "delete from hysj");
    prepare(6500, {{"26- 40- 1", 1}, {"26- 39- 1", 1}, {"26-114- 1", 1}});
    // The prices the unit-price file lacks are typed as 0: a cancelled one
    // would abandon the quota.
    for (int k = 0; k < 40; ++k)
        prompter.inputText(QStringLiteral("0"));
    writeTable();
    ASSERT_FALSE(rows(1).empty());
    const std::vector<Row> lines = rows(1);
    std::vector<QString> codes;
    for (const Row& r : lines)
        codes.push_back(r.ljbh);
    EXPECT_EQ(codes, (std::vector<QString>{"26- 40- 1", "13- 95- 1", " 4-  1- 8", " 5-  9- 1", "26- 39- 1", "26-114- 1",
                                           " 5- 70- 1", "13- 99- 1", "13-100- 1", "24- 41- 1", "13-101- 1",
                                           "13-102- 1", " 5- 71- 1"}));
    EXPECT_DOUBLE_EQ(lines[0].prices[0], 1417.66) << "a whole-table mix keeps its own base price";
}

// Every mix the program ships is one a project can use: a full mix code that
// reads back its own row and has its base-price rows, every component in a
// library, and no slot without a code before a filled one, so that entry and
// the editor take the same components and none is priced away.
TEST_F(MixExpansion, EveryShippedMixExpandsWholeAtEntryAndInTheEditor)
{
    const QString program = fixtures::programDir();
    Result<QSqlDatabase> hnt = db::open(QStringLiteral("ShippedHnt"), program + QStringLiteral("hntsj.mdb"), db::Access::ReadOnly);
    ASSERT_TRUE(hnt.ok()) << hnt.status().text().toStdString();
    // The supplementary library and the three base-price libraries, each
    // opened once for every lookup.
    std::vector<QSqlDatabase> bases;
    for (const char* library : {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"}) {
        Result<QSqlDatabase> opened = db::open(QStringLiteral("Shipped-") + QString::fromLatin1(library),
                                               program + QString::fromLatin1(library), db::Access::ReadOnly);
        ASSERT_TRUE(opened.ok()) << opened.status().text().toStdString();
        bases.push_back(*opened);
    }
    Result<QSqlDatabase> supp = db::open(QStringLiteral("Shipped-bccl"), program + QStringLiteral("bccl.mdb"), db::Access::ReadOnly);
    ASSERT_TRUE(supp.ok()) << supp.status().text().toStdString();
    const auto count = [](const QSqlDatabase& library, const char* sql, const QString& code) {
        Result<QVariant> n = db::scalar(library, QString::fromLatin1(sql), {code}, QStringLiteral("count a code"));
        return n.ok() ? n->toInt() : -1;
    };
    const auto held = [&](const QString& code) {
        if (code.startsWith(QLatin1Char('B')))
            return count(*supp, "SELECT count(*) FROM bccltab WHERE clbh = ?", code) == 1;
        for (const QSqlDatabase& library : bases)
            if (count(library, "SELECT count(*) FROM nhcl WHERE clbh = ?", code) != 1)
                return false;
        return true;
    };
    static const QRegularExpression kMixCode(QStringLiteral("^26-[ 0-9]{3}-( [1-9]|[1-9][0-9]?)$"));
    const auto expandsWhole = [&](const QString& code, const QString& table) {
        SCOPED_TRACE(code.toStdString());
        EXPECT_TRUE(entry::isEntryMixCode(code)) << "entry expands it";
        EXPECT_TRUE(held(code)) << "its base-price rows";
        const std::optional<entry::MixSource> source = entry::MixSourceFor(code);
        ASSERT_TRUE(source.has_value());
        EXPECT_EQ(source->table, table) << "the code leads back to its own table";
        Result<entry::MixRows> atEntry = entry::ReadMixRows(*hnt, *source, code, entry::SlotRule::SkipUnused);
        Result<entry::MixRows> inEditor = entry::ReadMixRows(*hnt, *source, code, entry::SlotRule::EveryCoded);
        ASSERT_TRUE(atEntry.ok() && inEditor.ok());
        ASSERT_TRUE(atEntry->found);
        ASSERT_FALSE(atEntry->components.empty());
        QStringList entered, edited;
        for (const entry::MixComponent& component : atEntry->components) {
            entered << component.code;
            EXPECT_TRUE(held(component.code)) << component.code.toStdString();
        }
        for (const entry::MixComponent& component : inEditor->components)
            if (component.quantity != 0)
                edited << component.code;
        EXPECT_EQ(edited, entered) << "the editor takes what entry takes";
    };

    for (const char* table : {"pt", "kd", "ptbshnt", "kdhnt", "sxhnt", "gjhnt", "pt2", "kd2", "ptbshnt2", "kdhnt2", "gjhnt2"}) {
        Result<QSqlQuery> rows = db::exec(*hnt, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QString::fromLatin1(table)));
        ASSERT_TRUE(rows.ok());
        int mixes = 0;
        while (rows->next()) {
            const QSqlRecord row = rows->record();
            const QString code = row.value(0).toString();
            ++mixes;
            EXPECT_TRUE(kMixCode.match(code).hasMatch())
                << table << " holds the code \"" << code.toStdString() << "\"";
            // Slots are code and quantity pairs from column 6 to the one
            // before lx and xg.
            bool gap = false;
            for (int column = 6; column + 1 < row.count() - 2; column += 2) {
                const QString slot = row.value(column).toString().trimmed();
                const bool filled = !slot.isEmpty() && slot != QLatin1String("0");
                EXPECT_FALSE(filled && gap) << code.toStdString() << ": column " << column << " after an empty slot";
                gap = gap || !filled;
            }
            expandsWhole(code, QString::fromLatin1(table));
        }
        EXPECT_GT(mixes, 0) << table;
    }
    for (const QVariant& code : fixtures::column(program + QStringLiteral("hntsj.mdb"), QStringLiteral("SELECT bh FROM snsj")))
        expandsWhole(code.toString(), QStringLiteral("snsj"));
    for (const char* code : {"26- 39- 1", "26- 40- 1", "26- 41- 1", "26- 42- 1", "26- 43- 2", "26-114- 1"})
        expandsWhole(QString::fromLatin1(code), entry::MixSourceFor(QString::fromLatin1(code))->table);
    bases.clear();
    supp = Status::success();
    hnt = Status::success();
    db::closeAll();
}

} // namespace
