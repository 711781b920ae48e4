#include "feereportfixture.h"
#include "reports/feereports.h"

#include <QSqlQuery>

using namespace reports;

namespace {

class BillItemFees : public FeeReportFixture {
protected:
    bool build(int basis = 2)
    {
        Result<bool> built = BuildBillItemFees(project, basis);
        EXPECT_TRUE(built.ok()) << built.status().text().toStdString();
        return built.ok() && *built;
    }

    // Table 1 in category 1 with the fees qtzjf 10, jjf 20, lr 5, sj 3.50
    // (E 1.05: B = 999.60, D = 65.10, one unit); tables 2..5 in no category.
    void tableInCategoryOne()
    {
        estimate({1, 1, 1, 1, 952, 62, 62, {40, 20, 2}, {40, 20, 2}});
        for (int n = 2; n <= 5; ++n)
            estimate({n, 2, 1, 1, 10.0 * n, 11.0 * n, 12.0 * n, {1, 2, 3}, {2, 3, 4}});
        feeRow(1, 1, 952, 62, 62);
        for (int n = 2; n <= 5; ++n)
            feeRow(n, 2);
        feeResult(1.05, 3.5);
        rates(1, {1, 0, 0, 0, 0, 0, 1.981, 0});
        profitRates(0.4854, 0);
        range(1, "1");
    }
    const std::array<double, 12> kAmounts = {800, 1000, 900, 0, 0, 0, 100, 200, 300, 110, 210, 310};
};

// The estimate-table rows, in whole yuan as the page prints them: the direct
// costs are the table's amounts in whole yuan (the rounded unit price times
// the quantity) times E, the parts each the table's own times E, rounded
// once, the largest taking what the amount leaves, as the unit estimate
// analysis summaries show them; a row of no fees adds up to its amount.
TEST_F(BillItemFees, EstimateTableRows)
{
    estimate({1, 120, 100, 0, 255.57, 0, 0, {}, {}});
    estimate({2, 1, 1, 0, 8, 10, 10, {3, 3, 4}, {3, 3, 4}});
    estimate({3, 7, 10, 1.2, 10, 12.5, 11, {}, {}});
    estimate({4, 5, 0, 1, 10, 10, 10, {1, 1, 1}, {1, 1, 1}});
    struct Case {
        double gsfactor;
        int basis;
        int table;
        std::vector<Expect> expected;
    } const cases[] = {
        // R(120 x R(2.5557)) = 307 times 1.05 is 322, not 120 x 2.56 x 1.05 = 322.56.
        {1.05, 2, 1, {{"jjzjf", 322}}},
        // 10 split 3 / 3 / 4 times 1.05 is 10.50, 11 yuan: 3.15 and 3.15
        // are 3 each, ship/machine, the largest, takes the 5 left.
        {1.05, 2, 2, {{"jjzjf", 8}, {"rgf", 3}, {"clf", 3}, {"cjf", 5}, {"hj", 11}, {"jjqt", 8}, {"jahj", 11}}},
        {1.05, 3, 2, {{"rgf", 3}, {"clf", 3}, {"cjf", 5}, {"hj", 11}}},
        // tzxs 1.2 multiplies every price before the division: unit prices
        // 1.2, 1.5 and 1.32; the base amount 7 x 1.2 = 8.4 is 8 yuan, 10.5 is 11.
        {1.0, 2, 3, {{"jjzjf", 8}, {"jadj", 1.5}, {"jahj", 11}, {"hj", 11}}},
        {1.0, 3, 3, {{"jadj", 1.32}, {"jahj", 9}, {"hj", 9}}},
        // Without a quota unit quantity the row keeps its name alone.
        {1.0, 2, 4, {{"gcl", 5}, {"jjzjf", 0}, {"rgf", 0}, {"jahj", 0}, {"jadj", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table * 10 + c.basis);
        run("delete from gystableres");
        feeResult(c.gsfactor, 3.41);
        ASSERT_TRUE(build(c.basis));
        const std::vector<QSqlRecord> jagcf = rows("jagcf");
        ASSERT_EQ(jagcf.size(), 4u);
        const QSqlRecord& r = jagcf[static_cast<size_t>(c.table - 1)];
        EXPECT_EQ(r.value("xh").toInt(), c.table);
        EXPECT_EQ(r.value("mc").toString(), QStringLiteral("表%1").arg(c.table));
        for (const Expect& e : c.expected)
            EXPECT_NEAR(r.value(e.field).toDouble(), e.value, 1e-9) << e.field;
    }
}

// One estimate table (base amount B, direct cost D the sum of its parts) in
// one category, each case on a fresh fee result whose basis row holds B and
// D for the quantity.
struct ChainCase {
    const char* name;
    int category;
    std::array<double, 8> rates;
    double lra, lrg;
    double b;
    std::array<double, 3> parts;
    double quantity; // gystablenr.gcl
    double tax;
    std::vector<Expect> expected;
};

TEST_F(BillItemFees, FeeChainOfEveryCategoryKind)
{
    const std::array<double, 8> first = {1, 0.5, 1.2, 2, 1.5, 0, 4, 0.6};
    const std::array<double, 8> second = {1.2, 0.5, 1.8, 2.5, 2.0, 0, 5.7, 0.6};
    const std::array<double, 8> none{};
    // The unit price is the one the bid quotation quotes, the amount that
    // unit price times the quantity charged in whole yuan, as it shows it:
    // 426.95 x 3 = 1280.85 is 1281. Every figure in whole yuan, the fees
    // each as it rounds and what the amount leaves against them to the
    // largest, so that the row adds up to its amount.
    const ChainCase cases[] = {
        {"category 1", 1, first, 7, 0, 1000, {300, 500, 250}, 3, 3.41,
         {{"qtzjf", 62}, {"hj", 1112}, {"jjqt", 1062}, {"jjf", 49}, {"lr", 78}, {"sj", 42},
          {"jadj", 426.95}, {"jahj", 1281}, {"qtfl", 0}, {"jjfl", 0}, {"lrfl", 0}}},
        {"category 2 charges a tenth", 2, second, 7, 0, 25000, {6400, 15000, 5000}, 7, 3.41,
         {{"qtzjf", 200}, {"hj", 26600}, {"jjqt", 25200}, {"jjf", 170}, {"lr", 201}, {"sj", 920},
          {"jadj", 3984.40}, {"jahj", 27891}}},
        {"category 6 charges three tenths", 6, second, 7, 0, 25000, {6400, 15000, 5000}, 7, 3.41,
         {{"qtzjf", 600}, {"jjf", 510}, {"lr", 603}, {"sj", 959}, {"jadj", 4153.11}, {"jahj", 29072}}},
        // R(3.5 x 15 / 100 / 1.5) x 1.5 = 0.525, a yuan of the 16 quoted.
        {"the tax in whole yuan", 1, none, 0, 0, 0, {15, 0, 0}, 1.5, 3.5, {{"sj", 1}, {"hj", 15}, {"jahj", 16}}},
        {"a fee rounding to 0.00 per unit is 0", 1, {0.4}, 0, 0, 10, {0, 0, 0}, 100, 0, {{"qtzjf", 0}, {"jadj", 0}}},
        // 103.41 over 1.23, not over the stored 1.234 (83.80); 84.07 x 1.23 = 103.41 is 103.
        {"fees and the price per unit of the rounded quantity", 1, none, 0, 0, 0, {100, 0, 0}, 1.234,
         3.41, {{"sj", 3}, {"jadj", 84.07}, {"jahj", 103}}},
        {"the tax at the stored rate", 1, none, 0, 0, 0, {1000, 0, 0}, 1, 3.4126, {{"sj", 34}, {"jadj", 1034.13}}},
        // The profit R(1000 x 3% / 500) x 500, the tax R(1080 x 3.41% / 500) x 500.
        {"category 12", 12, none, 7, 3, 1000, {200, 700, 150}, 500, 3.41,
         {{"qtzjf", 0}, {"hj", 1050}, {"jjqt", 1000}, {"jjf", 0}, {"lr", 30}, {"sj", 35}, {"jadj", 2.23},
          {"jahj", 1115}}},
        {"category 12 charges its profit and tax per unit", 12, none, 7, 3, 103, {1000, 0, 0}, 10, 3.41,
         {{"lr", 3}, {"sj", 34}, {"jadj", 103.73}, {"jahj", 1037}}},
        // The tax R(1000 x 3.41% / 400) x 400.
        {"category 13", 13, none, 7, 3, 900, {1000, 0, 0}, 400, 3.41,
         {{"qtzjf", 0}, {"hj", 1000}, {"jjqt", 900}, {"jjf", 0}, {"lr", 0}, {"sj", 36}, {"jadj", 2.59},
          {"jahj", 1036}}},
        {"category 13 at the stored rate", 13, none, 0, 0, 0, {1000, 0, 0}, 1, 3.4126, {{"sj", 34}, {"jahj", 1034}}},
        // No unit to charge by: the unit price without fees (descj) stays,
        // the amount is 0.
        {"category 13 without a quantity", 13, none, 0, 0, 0, {1000, 0, 0}, 0, 3.41,
         {{"sj", 0}, {"hj", 1000}, {"jadj", 1000}, {"jahj", 0}}},
        // Categories 1..11 leave such a row as priced.
        {"category 1 without a quantity", 1, first, 7, 0, 1000, {300, 500, 250}, 0, 3.41,
         {{"qtzjf", 0}, {"sj", 0}, {"hj", 1050}, {"jadj", 1050}, {"jahj", 1050}}},
        {"category 1 with a quantity below 0.005", 1, first, 7, 0, 1000, {300, 500, 250}, 0.004, 3.41,
         {{"qtzjf", 0}, {"sj", 0}, {"jadj", 1050}}},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"dejg", "gystablenr", "gystableres", "flhz", "qfhzb1"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        run("insert into flhz default values");
        run("insert into qfhzb1 default values");
        const double d = c.parts[0] + c.parts[1] + c.parts[2];
        estimate({1, 1, 1, 1, c.b, d, d, c.parts, c.parts});
        run("insert into gystablenr (xh, gcl, jjhj, scjhj, bxjhj) values (1, ?, ?, ?, ?)", {c.quantity, c.b, d, d});
        feeResult(1, c.tax);
        if (c.category <= 11)
            rates(c.category, c.rates);
        profitRates(c.lra, c.lrg);
        range(c.category, "1");
        ASSERT_TRUE(build());
        const std::vector<QSqlRecord> jagcf = rows("jagcf");
        ASSERT_EQ(jagcf.size(), 1u);
        for (const Expect& e : c.expected)
            EXPECT_NEAR(jagcf[0].value(e.field).toDouble(), e.value, 1e-9) << e.field;
        // The row adds up to its amount, but where categories 12 and 13 price
        // a quantity that rounds to 0.
        const auto v = [&](const char* field) { return jagcf[0].value(QLatin1String(field)).toDouble(); };
        EXPECT_EQ(v("rgf") + v("clf") + v("cjf") + v("qtzjf"), v("hj"));
        if (c.category <= 11 || rounding::cents(c.quantity) != 0) {
            EXPECT_EQ(v("hj") + v("jjf") + v("lr") + v("sj"), v("jahj"));
        }
    }
}

TEST_F(BillItemFees, HeadingOfABillItem)
{
    tableInCategoryOne();
    billItem(1, 10, kAmounts, {1});
    struct Case {
        int basis;
        std::vector<Expect> expected;
    } const cases[] = {
        // Every column the sum of the rows of the tables it lists (table 1
        // alone: 999.60 is 1000, 42 + 21 + 2 of 65.10, the tax 3.50 4 of the
        // 104 quoted), not the item's own amounts, so that it adds up to
        // them. The amount is what the bill of quantities gives the item, its
        // table's 104 of the bid quotation, the unit price 104 over 10.
        {2, {{"xh", 1}, {"gcl", 10}, {"jjzjf", 1000}, {"rgf", 42}, {"clf", 21}, {"cjf", 2}, {"qtzjf", 10},
             {"hj", 75}, {"jjqt", 1010}, {"jjf", 20}, {"lr", 5}, {"sj", 4}, {"jahj", 104}, {"jadj", 10.4},
             {"qtfl", 0}}},
        {3, {{"rgf", 42}, {"clf", 21}, {"cjf", 2}, {"hj", 75}, {"jjqt", 1010}, {"jahj", 104}, {"jadj", 10.4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.basis);
        ASSERT_TRUE(build(c.basis));
        const std::vector<QSqlRecord> jagcf = rows("jagcf");
        ASSERT_GE(jagcf.size(), 1u);
        EXPECT_EQ(jagcf[0].value("mc").toString(), QStringLiteral("清单1"));
        EXPECT_EQ(jagcf[0].value("dw").toString(), QStringLiteral("项"));
        EXPECT_EQ(jagcf[0].value("debh").toString(), QString());
        for (const Expect& e : c.expected)
            EXPECT_NEAR(jagcf[0].value(e.field).toDouble(), e.value, 1e-9) << e.field;
        // The printed row adds up: its direct cost columns and the other
        // direct fees make its 合计, that and the fees and tax its amount.
        const auto v = [&](const char* field) { return jagcf[0].value(QLatin1String(field)).toDouble(); };
        EXPECT_EQ(v("rgf") + v("clf") + v("cjf") + v("qtzjf"), v("hj"));
        EXPECT_EQ(v("hj") + v("jjf") + v("lr") + v("sj"), v("jahj"));
    }
}

// Headings in bill-item order, each followed by its tables in the order it
// lists them up to its first 0 (a table listed twice under both), then the
// tables of no item in number order, numbered on; jagcf1 keeps the
// per-table rows. Item 3 holds table 3 alone, as on the bill of quantities:
// the table 99 the project lacks is passed over, table 4 after its 0 is a
// table of no item.
TEST_F(BillItemFees, LayoutByBillItem)
{
    tableInCategoryOne();
    billItem(1, 10, kAmounts, {3, 1});
    billItem(2, 4, kAmounts, {});
    billItem(3, 2, kAmounts, {3, 99, 0, 4});
    ASSERT_TRUE(build());

    const std::vector<QSqlRecord> jagcf = rows("jagcf");
    struct Row {
        int xh;
        const char* mc;
    } const expected[] = {{1, "清单1"}, {0, "表3"}, {0, "表1"}, {2, "清单2"}, {3, "清单3"},
                          {0, "表3"},   {4, "表2"}, {5, "表4"}, {6, "表5"}};
    ASSERT_EQ(jagcf.size(), std::size(expected));
    for (size_t i = 0; i < jagcf.size(); ++i) {
        EXPECT_EQ(jagcf[i].value("xh").toInt(), expected[i].xh) << i;
        EXPECT_EQ(jagcf[i].value("mc").toString(), QString::fromUtf8(expected[i].mc)) << i;
    }
    // Table rows keep their fees but no unit price or amount: none is
    // stored (Null, shown blank), not an amount of 0.
    expectFields(jagcf[2], {{"qtzjf", 10}, {"jjf", 20}, {"lr", 5}, {"sj", 4}});
    EXPECT_EQ(jagcf[2].value("debh").toString(), QStringLiteral("1001"));
    expectFields(jagcf[6], {{"jjzjf", 42}});
    for (size_t i : {1, 2, 5, 6, 7, 8}) {
        EXPECT_TRUE(jagcf[i].value("jahj").isNull()) << i;
        EXPECT_TRUE(jagcf[i].value("jadj").isNull()) << i;
    }
    // An item without tables: every column the sum of no rows, and the
    // amount and unit price of no table, 0, as the bill of quantities shows it.
    expectFields(jagcf[3], {{"qtzjf", 0}, {"sj", 0}, {"hj", 0}, {"jahj", 0}, {"jjqt", 0}, {"jadj", 0}});
    // Table 3 counts in both headings' sums: it has no fees, so only table
    // 1's reach heading 1; the amount is table 3's 69.30 as the bid
    // quotation prints it, 69, and table 1's 104, over 10.
    expectFields(jagcf[0], {{"qtzjf", 10}, {"jahj", 173}, {"jadj", 17.3}});
    expectFields(jagcf[4], {{"jahj", 69}, {"jadj", 34.5}});

    const std::vector<QSqlRecord> perTable = rows("jagcf1");
    ASSERT_EQ(perTable.size(), 5u);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(perTable[static_cast<size_t>(n - 1)].value("xh").toInt(), n);
        expectFields(perTable[static_cast<size_t>(n - 1)], {{"jahj", 0}, {"jadj", 0}});
    }
    expectFields(perTable[0], {{"jjzjf", 1000}, {"qtzjf", 10}, {"hj", 75}, {"jjqt", 1010}, {"sj", 4}});
}

TEST_F(BillItemFees, WithoutBillItemsTheTableStaysPerTable)
{
    tableInCategoryOne();
    run("insert into jagcf1 (xh, mc) values (9, 'earlier')");
    ASSERT_TRUE(build());
    const std::vector<QSqlRecord> jagcf = rows("jagcf");
    ASSERT_EQ(jagcf.size(), 5u);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(jagcf[static_cast<size_t>(n - 1)].value("xh").toInt(), n);
    // Table 1: D 65.10 + fees 10 + 20 + 5 + 3.50 over one unit, the amount
    // in whole yuan as the bid quotation shows it.
    expectFields(jagcf[0], {{"jadj", 103.6}, {"jahj", 104}});
    // Table 2 is in no category: the unit price and amount without fees
    // the bid quotation quotes, E 1.05 in both (22 x 1.05, times 2, 46.20
    // in whole yuan).
    expectFields(jagcf[1], {{"jadj", 23.1}, {"jahj", 46}});
    ASSERT_EQ(rows("jagcf1").size(), 1u);
    EXPECT_EQ(rows("jagcf1")[0].value("mc").toString(), QStringLiteral("earlier"));
}

TEST_F(BillItemFees, NoFeeResult)
{
    estimate({1, 1, 1, 1, 10});
    run("insert into jagcf (xh) values (1)");
    Result<bool> built = BuildBillItemFees(project, 3);
    ASSERT_TRUE(built.ok());
    EXPECT_FALSE(*built);
    EXPECT_TRUE(rows("jagcf").empty());
}

} // namespace
