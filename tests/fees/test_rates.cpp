#include "common/database.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "common/worksclass.h"
#include "estimate/projectfixture.h"
#include "fees/builtinrule.h"
#include "fees/feerates.h"
#include "fees/supplementaryrule.h"
#include "support/fixtures.h"
#include "support/scriptedprompter.h"

#include <gtest/gtest.h>

using namespace fees;

namespace {

constexpr double kTol = 1e-12;

CategoriesInUse only(std::initializer_list<int> categories)
{
    CategoriesInUse inUse{};
    for (int n : categories)
        inUse[static_cast<size_t>(n - 1)] = true;
    return inUse;
}

// The eight rates of one category, in item order.
std::array<double, 8> column(const FeeRateTable& t, int category)
{
    std::array<double, 8> c{};
    for (int i = 1; i <= 8; ++i)
        c[static_cast<size_t>(i - 1)] = t.at(i, category);
    return c;
}

void expectColumn(const FeeRateTable& t, int category, std::array<double, 8> expected)
{
    const auto actual = column(t, category);
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(testing::Message() << "category " << category << " item " << i + 1);
        EXPECT_NEAR(actual[i], expected[i], kTol);
    }
}

class Rates : public ProjectFixture {
protected:
    // The test's folder as a program folder holding the shipped rule, to be changed by a test.
    void stockRule() { dir.stock(QStringLiteral("qf_bc.mdb")); }
    void change(const QString& sql)
    {
        fixtures::withFile(dir.file(QStringLiteral("qf_bc.mdb")),
                           [&](const QSqlDatabase& rule) { fixtures::execSql(rule, sql); });
    }
};

// ----- Built-in rule ---------------------------------------------------------

TEST_F(Rates, ColumnsByClassRegionIslandAndTug)
{
    struct Case {
        const char* name;
        RateChoices choices;
        int category;
        std::array<double, 8> expected;
    };
    const Case cases[] = {
        {"class 1 华北 band 0, A", {works::kClass1, 1, 0, false, false}, 1,
         {0.01581, 0.00353, 0.01116, 0.00707, 0.01392, 0, 0.08919, 0.00754}},
        {"island raises only the indirect rates", {works::kClass1, 1, 0, true, false}, 1,
         {0.01581, 0.00353, 0.01116, 0.00707, 0.01392, 0, 0.08919 * 1.2, 0.00754 * 1.2}},
        {"class 1 tug, A column", {works::kClass1, 0, 0, false, true}, 4,
         {0.01859, 0.00353, 0.01116, 0.00707, 0.01392, 0.01133, 0.08919, 0.00754}},
        {"class 1 tug, E column has none", {works::kClass1, 3, 5, false, true}, 5,
         {0.00698, 0.00306, 0.01047, 0, 0.01309, 0, 0.11425, 0.00708}},
        {"class 1 I, region 2 band 3", {works::kClass1, 2, 3, false, false}, 9,
         {0.01076, 0.00304, 0.01011, 0, 0.01215, 0, 0.0998, 0.00642}},
        {"class 2 K band 0", {works::kClass2, 0, 0, false, true}, 11,
         {0.01768, 0, 0.01326, 0, 0.03359, 0, 0.08097, 0.009}},
        {"class 2 K beyond 1000 km", {works::kClass2, 0, 5, false, false}, 11,
         {0.01768, 0, 0.01326, 0, 0.03359, 0, 0.11151, 0.009}},
        {"class 2 J, region 3, tug", {works::kClass2, 3, 0, false, true}, 10,
         {0.00387, 0, 0.00309, 0.00309, 0.00387, 0, 0.0153, 0.00311}},
        {"class 2 F, tug", {works::kClass2, 1, 0, false, true}, 6,
         {0.01423, 0.00318, 0.01004, 0.00636, 0.01253, 0.0102, 0.08027, 0.00679}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompter prompter;
        // Bands beyond 25 km ask the mobilisation rate; the middle of K's range.
        prompter.inputText(QStringLiteral("1.5"));
        FeeRateTable t;
        ASSERT_EQ(applyBuiltinRule(t, c.choices, only({c.category}), prompter), RuleOutcome::Applied);
        if (c.choices.distanceIndex == 0) {
            EXPECT_TRUE(prompter.prompts.isEmpty());
            expectColumn(t, c.category, c.expected);
        } else {
            auto expected = c.expected;
            expected[3] = 0.015;
            expectColumn(t, c.category, expected);
        }
        EXPECT_EQ(t.profitRate, 0.07);
        EXPECT_EQ(t.fillProfitRate, 0.03);
    }
}

// Only the categories in use change; without a reset the others keep their
// values. Class 1 has no rates for J and K.
TEST_F(Rates, WritesOnlyTheCategoriesInUse)
{
    ScriptedPrompter prompter;
    FeeRateTable t;
    t.at(2, 2) = 0.5;
    ASSERT_EQ(applyBuiltinRule(t, {works::kClass1, 0, 0, false, false}, only({1, 10, 11}), prompter), RuleOutcome::Applied);
    EXPECT_EQ(t.at(2, 2), 0.5);
    EXPECT_EQ(column(t, 10), (std::array<double, 8>{}));
    EXPECT_EQ(column(t, 11), (std::array<double, 8>{}));
    EXPECT_EQ(t.at(1, 1), 0.01859);

    FeeRateTable none;
    ASSERT_EQ(applyBuiltinRule(none, {works::kClass1, 0, 0, false, false}, only({}), prompter), RuleOutcome::Applied);
    for (int n = 1; n <= 11; ++n)
        EXPECT_EQ(column(none, n), (std::array<double, 8>{}));
    EXPECT_EQ(none.profitRate, 0.07);
}

// Beyond 25 km each category in use is asked in turn; B offers the rate A
// holds by then, E and G the rate of H. Answers outside the range are
// refused with a message and asked again; both bounds are accepted.
TEST_F(Rates, MobilisationPrompts)
{
    ScriptedPrompter prompter;
    for (const char* answer : {"1.3259", "4.8611", "abc", "2.5", "4.861", "1.228", "1.326"})
        prompter.inputText(QString::fromUtf8(answer));
    FeeRateTable t;
    ASSERT_EQ(applyBuiltinRule(t, {works::kClass1, 0, 1, false, false}, only({1, 2, 5, 8}), prompter), RuleOutcome::Applied);
    EXPECT_EQ(prompter.prompts,
              QStringList({"请输一般水工工程进退场费率(1.326-4.861)：", "请输一般水工工程进退场费率(1.326-4.861)：",
                           "请输一般水工工程进退场费率(1.326-4.861)：", "请输一般水工工程进退场费率(1.326-4.861)：",
                           "请输外购橡胶护弦（水工）进退场费率(1.326-4.861)：",
                           "请输外购钢桩、大型钢结构、钢拉杆(陆域)进退场费率(1.228-4.503)：",
                           "请输陆域构筑物工程进退场费率(1.228-4.503)："}));
    EXPECT_EQ(prompter.inputDefaults,
              QStringList({"0", "0", "0", "0", "2.500", "0.000", "0"}));
    EXPECT_EQ(prompter.messages.count(QStringLiteral("进退场费费率超出范围！")), 2);
    EXPECT_EQ(prompter.messages.count(QStringLiteral("进退场费费率不是数字，请重新输入！")), 1);
    EXPECT_NEAR(t.at(4, 1), 0.025, kTol);
    EXPECT_NEAR(t.at(4, 2), 0.04861, kTol);
    EXPECT_NEAR(t.at(4, 5), 0.01228, kTol);
    EXPECT_NEAR(t.at(4, 8), 0.01326, kTol);
    // Management rates follow the band.
    EXPECT_EQ(t.at(7, 1), 0.09712);
    EXPECT_EQ(t.at(7, 8), 0.09321);
}

// Leaving a prompt empty (Cancel gives an empty answer) abandons the set-up:
// no further prompt, and the table exactly as before.
TEST_F(Rates, EmptyAnswerAbandonsTheSetUp)
{
    ScriptedPrompter prompter;
    prompter.inputText(QStringLiteral("2"));
    prompter.inputText(QString());
    FeeRateTable t;
    t.at(1, 3) = 0.123;
    const FeeRateTable before = t;
    EXPECT_EQ(applyBuiltinRule(t, {works::kClass2, 0, 2, false, false}, only({1, 2, 3}), prompter), RuleOutcome::Abandoned);
    EXPECT_EQ(prompter.prompts.size(), 2);
    EXPECT_EQ(t.rates, before.rates);
    EXPECT_EQ(t.profitRate, 0);
}

// ----- Supplementary rule ----------------------------------------------------

TEST_F(Rates, FieldAndBandMapping)
{
    stockRule();
    struct Case {
        const char* name;
        RateChoices choices;
        int category;
        std::array<double, 8> expected; // per cent, before the division by 100
        double profit, fill;
    };
    // The shipped rule: 3l category n holds dyy 0.5+0.1n, clby 0.3+0.02n, sgfz
    // 1.1+0.1n, lsssh 1.9+0.1n, xcgl 0.4+0.03n, cw 0.6+0.05n (single precision);
    // jtcfl3 row n "1" 1+0.05(n-1), "2" 1.5+0.05(n-1); qyglfl3 row n band b
    // 6+0.5(b-1)+0.1(n-1).
    const Case cases[] = {
        {"class 3, band 0, A", {works::kClass3, 0, 0, false, false}, 1, {0.6f, 0.32f, 1.2f, 1, 2.0f, 0, 6, 0.65f}, 7, 2},
        {"class 3, band 3 takes jtc \"2\" and qygl \"4\"", {works::kClass3, 0, 3, false, true}, 6,
         {1.1f, 0.42f, 1.7f, 1.75, 2.5f, 0.58f, 8.0, 0.9f}, 7, 2},
        {"class 3, island on management and financial only", {works::kClass3, 0, 5, true, false}, 6,
         {1.1f, 0.42f, 1.7f, 1.75, 2.5f, 0, 1.2 * 9, 1.2 * 0.9f}, 7, 2},
        {"class 4, band 1", {works::kClass4, 2, 1, false, true}, 11,
         {1.48f, 0.47f, 1.96f, 1.7, 2.6f, 0.68f, 6.5, 0.94f}, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CategoriesInUse inUse = only({c.category});
        Result<SupplementaryRule> rule = readSupplementaryRule(dir.file(QStringLiteral("qf_bc.mdb")), c.choices.worksClass, inUse);
        ASSERT_TRUE(rule.ok()) << rule.status().text().toStdString();
        FeeRateTable t;
        t.at(1, 2) = 0.9; // cleared: every call starts from an empty table
        applySupplementaryRule(t, *rule, c.choices, inUse);
        std::array<double, 8> expected{};
        for (size_t i = 0; i < 8; ++i)
            expected[i] = c.expected[i] / 100;
        expectColumn(t, c.category, expected);
        EXPECT_EQ(t.at(1, 2), 0);
        EXPECT_EQ(t.profitRate, c.profit / 100);
        EXPECT_EQ(t.fillProfitRate, c.fill / 100);
    }
}

// The 3l/4l rates are single-precision values: a 0.7 % rate on a base of 5
// gives 0.03, where the double 0.007 would give 0.04.
TEST_F(Rates, FlatRatesAreSinglePrecision)
{
    stockRule();
    change(QStringLiteral("update \"3l\" set dyyfl1 = 0.7"));
    Result<SupplementaryRule> rule = readSupplementaryRule(dir.file(QStringLiteral("qf_bc.mdb")), works::kClass3, only({1}));
    ASSERT_TRUE(rule.ok());
    FeeRateTable t;
    applySupplementaryRule(t, *rule, {works::kClass3}, only({1}));
    EXPECT_EQ(rounding::cents(5 * t.at(1, 1)), 0.03);
    EXPECT_EQ(rounding::cents(5 * (0.7 / 100)), 0.04);
}

TEST_F(Rates, IncompleteRuleIsRefusedBeforeUse)
{
    stockRule();
    struct Case {
        const char* name;
        const char* sql;
    };
    const Case cases[] = {
        {"no profit row", "delete from jhlr"},
        {"empty profit field", "update jhlr set jhlr31 = null"},
        {"empty flat rate", "update \"3l\" set cwfl11 = null"},
        {"band row of a category in use missing", "delete from qyglfl3 where gch = 2"},
        {"table missing", "drop table jtcfl3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::WorkDir own;
        own.stock(QStringLiteral("qf_bc.mdb"));
        fixtures::withFile(own.file(QStringLiteral("qf_bc.mdb")),
                           [&](const QSqlDatabase& rule) { fixtures::execSql(rule, QString::fromUtf8(c.sql)); });
        Result<SupplementaryRule> rule = readSupplementaryRule(own.file(QStringLiteral("qf_bc.mdb")), works::kClass3, only({1, 2}));
        ASSERT_FALSE(rule.ok());
        EXPECT_FALSE(rule.status().userText().isEmpty());
    }
    // A missing band row of a category not in use does not matter.
    change(QStringLiteral("delete from qyglfl3 where gch = 9"));
    EXPECT_TRUE(readSupplementaryRule(dir.file(QStringLiteral("qf_bc.mdb")), works::kClass3, only({1, 2})).ok());
    fixtures::WorkDir empty;
    EXPECT_FALSE(readSupplementaryRule(empty.file(QStringLiteral("qf_bc.mdb")), works::kClass3, only({1})).ok());
}

TEST_F(Rates, TaxRates)
{
    stockRule();
    change(QStringLiteral("update sj set sj42 = 3.48"));
    const auto taxes = readSupplementaryTaxes(dir.file(QStringLiteral("qf_bc.mdb")));
    ASSERT_TRUE(taxes);
    EXPECT_EQ(taxes->of(works::kClass3, 0), 3.41);
    EXPECT_EQ(taxes->of(works::kClass4, 1), 3.48);
    change(QStringLiteral("delete from sj"));
    EXPECT_FALSE(readSupplementaryTaxes(dir.file(QStringLiteral("qf_bc.mdb"))));
}

// ----- Rates typed in per cent ----------------------------------------------

// An item rate keeps five decimals of its fraction, a tie rounded away from
// zero; the profit rates keep every decimal typed. Nothing else changes.
TEST_F(Rates, ItemRatesRoundedProfitRatesAsTyped)
{
    const struct {
        double percent;
        double rate;
    } cases[] = {
        {1.23456, 0.01235}, {2, 0.02}, {1.2345, 0.01235}, {-1.2345, -0.01235},
        {10.7028, 0.10703}, {0.000004, 0}, {1.5, 0.015},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "typed " << c.percent);
        FeeRateTable t;
        t.setPercent(3, 11, c.percent);
        EXPECT_EQ(t.at(3, 11), c.rate);
        EXPECT_EQ(t.at(3, 10), 0);
        EXPECT_EQ(t.at(4, 11), 0);
        EXPECT_EQ(t.profitRate, 0);
    }

    FeeRateTable t;
    t.setProfitPercent(7.12345);
    t.setFillProfitPercent(3.0078125);
    EXPECT_EQ(t.profitRate, 0.0712345);
    EXPECT_EQ(t.fillProfitRate, 0.030078125); // not 0.03008
    EXPECT_EQ(column(t, 1), (std::array<double, 8>{}));
}

// ----- Stored rates ----------------------------------------------------------

TEST_F(Rates, ReadsEveryFieldDividedBy100)
{
    run("insert into flhz (dyyfl3, lra, lrg, clbyfl10, cwfl11, qyfl1) values (1.5, 7, 3, 0.8, 0.6, 1.2345)");
    Result<FeeRateTable> t = readStoredRates(project);
    ASSERT_TRUE(t.ok()) << t.status().text().toStdString();
    EXPECT_EQ(t->at(1, 3), 0.015);
    EXPECT_EQ(t->profitRate, 0.07);
    EXPECT_EQ(t->fillProfitRate, 0.03);
    EXPECT_EQ(t->at(2, 10), 0.008);
    EXPECT_EQ(t->at(8, 11), 0.006);
    EXPECT_EQ(t->at(7, 1), 1.2345 / 100); // not rounded to five decimals
}

TEST_F(Rates, MissingRowOrEmptyFieldFails)
{
    Result<FeeRateTable> none = readStoredRates(project);
    ASSERT_FALSE(none.ok());
    EXPECT_FALSE(none.status().userText().isEmpty());
    run("insert into flhz (gclb) values ('一类工程')");
    run("update flhz set sgfl4 = null");
    EXPECT_FALSE(readStoredRates(project).ok());
}

} // namespace
