/*
 * Checks the whole life of a supplementary rule: loading it from its file, typing values into it,
 * refusing bad ones, and saving it together with the ship and machine prices that follow from its
 * labour prices. Every test works on a folder of its own with the rule file, one price library for
 * class 3, one for class 4, and the shift costs. The usual path is to change a file by SQL, load
 * the rule, type into it, save, and then read the files directly, so that loading and saving are
 * not checked merely against each other. The last tests cover the shift price calculation that
 * re-pricing rests on.
 */
#include "common/database.h"
#include "common/numtext.h"
#include "common/progress.h"
#include "estimate/shiftprice.h"
#include "fees/supplementaryrule.h"
#include "libraries/rulelibrary.h"
#include "libraries/damagedpage.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace rulelibrary;

namespace {

// The helpers take bare file names and resolve them in the current folder, so they stay right
// after fresh() has replaced it.
class RuleLibrary : public ::testing::Test {
protected:
    void SetUp() override { fresh(); }
    // A working folder of its own with the shipped rule, libraries and shift costs.
    void fresh()
    {
        // Replacing the pointer discards the previous folder with all changes made in it. Tests
        // that loop over cases call fresh() again so that no case sees the files of the one
        // before.
        dir_ = std::make_unique<fixtures::WorkDir>();
        for (const char* name : {"qf_bc.mdb", "zqjjk3.mdb", "zqjjk4.mdb", "stb.mdb"})
            dir_->stock(QString::fromLatin1(name));
    }
    QString file(const char* name) const { return dir_->file(QString::fromLatin1(name)); }
    // The members are filled by position: the rule, the class 3 library, the class 4 library, the
    // shift costs. Swapping the two libraries would compile and store each class's prices in the
    // other's file.
    SaveFiles files() const { return {file("qf_bc.mdb"), file("zqjjk3.mdb"), file("zqjjk4.mdb"), file("stb.mdb")}; }
    // Takes several statements in one string, separated by semicolons.
    void change(const char* name, const QString& sql)
    {
        fixtures::withFile(file(name), [&](const QSqlDatabase& db) { fixtures::execSql(db, sql); });
    }
    // Insists on a rule without problems. A test that expects a part to be left out has to call
    // loadRule itself.
    Rule load()
    {
        Result<LoadedRule> loaded = loadRule(file("qf_bc.mdb"));
        EXPECT_TRUE(loaded.ok()) << loaded.status().text().toStdString();
        EXPECT_TRUE(loaded->problems.isEmpty()) << loaded->problems.join(QLatin1Char('\n')).toStdString();
        return loaded->rule;
    }
    // Tests that look only at the rule file pass false for reprice, which keeps the ship and
    // machine prices out of the matter.
    Result<SaveOutcome> save(const Rule& rule, bool reprice = true)
    {
        NullProgress progress;
        return saveRule(files(), rule, reprice, progress);
    }
    double price(const char* library, const QString& code)
    {
        return fixtures::value(file(library), QStringLiteral("select cljj from nhcl where clbh='%1'").arg(code)).toDouble();
    }
    // Covers the rule and both libraries, the files a save writes. The shift costs are not part of
    // the comparison.
    QStringList everything() const
    {
        QStringList all;
        for (const char* name : {"qf_bc.mdb", "zqjjk3.mdb", "zqjjk4.mdb"})
            all << fixtures::dump(file(name));
        return all;
    }
    std::unique_ptr<fixtures::WorkDir> dir_;
};

// Indexes run class, category, kind. Class and category are used as they are numbered, from 3 and
// from 1, without subtracting anything.
float rate(const Rule& rule, int cls, int category, int kind)
{
    return rule.rates[cls][category][static_cast<size_t>(kind)];
}

// ----- Loading ---------------------------------------------------------------------

TEST_F(RuleLibrary, LoadsEveryFieldIntoItsElement)
{
    // The table names begin with a digit and therefore need quotes in SQL. The four rates lie at
    // the two ends of the categories, 1 and 11, and use different values per class, so a swapped
    // class, kind or category shows.
    change("qf_bc.mdb", QStringLiteral("update \"3l\" set dyyfl1 = 0.1234, cwfl11 = 7.5;\n"
                                       "update \"4l\" set cwfl11 = 9.8765, dyyfl1 = 0.25;\n"
                                       "update info set rg31 = 46.125"));
    const Rule rule = load();
    // Rates are held in single precision, in which 0.1234 has no exact value, hence the float
    // comparison here and the exact one for the double fields below.
    EXPECT_FLOAT_EQ(rate(rule, works::kClass3, 1, Dyy), 0.1234f);
    EXPECT_FLOAT_EQ(rate(rule, works::kClass3, 11, Cw), 7.5f);
    EXPECT_FLOAT_EQ(rate(rule, works::kClass4, 11, Cw), 9.8765f);
    EXPECT_FLOAT_EQ(rate(rule, works::kClass4, 1, Dyy), 0.25f);
    // B differs from A as stored: loading copies nothing.
    EXPECT_FLOAT_EQ(rate(rule, works::kClass3, 2, Dyy), 0.7125f);
    EXPECT_DOUBLE_EQ(rule.labour[works::kClass3][0].value, 46.125);
    // Slots count from 0 while the band columns are named from "1", so slot 1 is column "2" and
    // slot 5 is column "6". Categories count from 1 in both.
    EXPECT_DOUBLE_EQ(rule.jtcBands[works::kClass3][11][1], 2);
    EXPECT_DOUBLE_EQ(rule.qyglBands[works::kClass4][11][5], 8.5);
    EXPECT_EQ(rule.name.value, QStringLiteral("示例补充规定"));
    for (bool loaded : rule.loaded)
        EXPECT_TRUE(loaded);
}

TEST_F(RuleLibrary, PartsThatCannotBeReadAreNamedAndLeftOut)
{
    // A Null in the middle of 3l: class 3 is not loaded, class 4 is.
    change("qf_bc.mdb", QStringLiteral("update \"3l\" set lssshfl6 = NULL;\ndrop table qyglfl4"));
    // Loading still succeeds with parts left out. What went wrong is told in problems, and
    // isLoaded tells which parts may be relied on.
    Result<LoadedRule> loaded = loadRule(file("qf_bc.mdb"));
    ASSERT_TRUE(loaded.ok());
    EXPECT_FALSE(loaded->rule.isLoaded(Part::Rates3));
    EXPECT_TRUE(loaded->rule.isLoaded(Part::Rates4));
    EXPECT_FALSE(loaded->rule.isLoaded(Part::Qygl4));
    EXPECT_TRUE(loaded->problems.join(QLatin1Char('\n')).contains(QStringLiteral("lssshfl6")));
    EXPECT_TRUE(loaded->problems.join(QLatin1Char('\n')).contains(QStringLiteral("qyglfl4")));

    // OK writes what was loaded and leaves the rest as it was.
    Rule rule = loaded->rule;
    // Category 4 is typed in both classes, but only class 4 was loaded. After the save class 3
    // still holds its stored 0.9 and class 4 holds 6, so typing into a part that was not loaded
    // has no effect on the file.
    typeRate(rule, works::kClass3, 4, Dyy, 5);
    typeRate(rule, works::kClass4, 4, Dyy, 6);
    ASSERT_TRUE(save(rule).ok());
    // The Null has to survive: writing the zeros of a part that was not loaded would wipe out the
    // other rates of that row as well.
    EXPECT_TRUE(fixtures::value(file("qf_bc.mdb"), QStringLiteral("select lssshfl6 from \"3l\"")).isNull());
    EXPECT_EQ(fixtures::value(file("qf_bc.mdb"), QStringLiteral("select dyyfl4 from \"3l\"")).toDouble(), 0.9);
    EXPECT_EQ(fixtures::value(file("qf_bc.mdb"), QStringLiteral("select dyyfl4 from \"4l\"")).toDouble(), 6);

    // No rule file at all is a failed result, unlike a file with unreadable parts, which loads
    // with problems.
    fixtures::WorkDir empty;
    EXPECT_FALSE(loadRule(empty.file(QStringLiteral("qf_bc.mdb"))).ok());
}

// The rule takes its classes by their works-class numbers, the file names
// them by the digit in its tables and fields: a value of each class is
// written to that class's own table and field, leaves the other class's as
// it was, and is read back from there.
TEST_F(RuleLibrary, EachClassIsWrittenToAndReadFromItsOwnTablesAndFields)
{
    using Type = void (*)(Rule&, int, double);
    using Held = double (*)(const Rule&, int);
    // One case per kind of table. The type function enters a value through the same calls as typed
    // input, and held reads it back from the rule. Labour slot 1 belongs to field rg32 for class 3
    // and rg42 for class 4: first the class digit, then the slot counted from 1.
    const struct {
        const char* name;
        const char* sql; // the stored value, # the class's digit
        Type type;
        Held held;
    } cases[] = {
        {"crew labour", "select rg#2 from info",
         [](Rule& r, int c, double v) { typeAmount(r.labour[c][1], num::numberText(v)); },
         [](const Rule& r, int c) { return r.labour[c][1].value; }},
        {"tax elsewhere", "select sj#3 from sj",
         [](Rule& r, int c, double v) { typeAmount(r.taxes[c][2], num::numberText(v)); },
         [](const Rule& r, int c) { return r.taxes[c][2].value; }},
        {"profit on the fill value", "select jhlr#2 from jhlr",
         [](Rule& r, int c, double v) { typeAmount(r.profits[c][1], num::numberText(v)); },
         [](const Rule& r, int c) { return r.profits[c][1].value; }},
        {"financial rate of K", "select cwfl11 from \"#l\"",
         [](Rule& r, int c, double v) { typeRate(r, c, 11, Cw, v); },
         [](const Rule& r, int c) { return singleValue(r.rates[c][11][Cw]); }},
        {"mobilisation beyond 25 km of E", "select \"2\" from jtcfl# where gch = 5",
         [](Rule& r, int c, double v) { typeJtcBand(r, c, 5, 1, v); },
         [](const Rule& r, int c) { return r.jtcBands[c][5][1]; }},
        {"management beyond 1000 km of K", "select \"6\" from qyglfl# where gch = 11",
         [](Rule& r, int c, double v) { typeQyglBand(r, c, 11, 5, v); },
         [](const Rule& r, int c) { return r.qyglBands[c][11][5]; }},
    };
    // Reads the file directly and puts the class digit in place of every #, whether it stands in a
    // table name or a field name.
    const auto stored = [&](const char* sql, int cls) {
        return fixtures::value(file("qf_bc.mdb"), QString::fromLatin1(sql).replace(QLatin1Char('#'), QString::number(cls))).toDouble();
    };
    for (const auto& c : cases)
        for (int cls : kRuleClasses) {
            SCOPED_TRACE(std::string(c.name) + ", class " + std::to_string(cls));
            // A new folder for each class too, or the 12.5 written for class 3 would still be
            // there when class 4 is tested.
            fresh();
            const int other = cls == works::kClass3 ? works::kClass4 : works::kClass3;
            // Must be read before the save, as it is what the other class has to keep.
            const double otherBefore = stored(c.sql, other);
            Rule rule = load();
            // 12.5 is exact in single precision and has no more than two decimals, so it comes
            // back unchanged from every one of these fields and can be compared with EXPECT_EQ. It
            // also lies within the range allowed for taxes and profits.
            c.type(rule, cls, 12.5);
            ASSERT_TRUE(save(rule, false).ok());
            EXPECT_EQ(stored(c.sql, cls), 12.5);
            EXPECT_EQ(stored(c.sql, other), otherBefore);
            const Rule reloaded = load();
            EXPECT_EQ(c.held(reloaded, cls), 12.5);
            EXPECT_EQ(c.held(reloaded, other), otherBefore);
        }
}

// Categories are numbered 1..11 as in the fee run; the file names a rate
// field by that number and keeps the band rows in category order. Each
// category's value is read from and written to its own field or row, so a
// numbering off by one moves every value to its neighbour.
TEST_F(RuleLibrary, EachCategoryIsWrittenToAndReadFromItsOwnFieldOrRow)
{
    using Put = void (*)(Rule&, int, int, double);
    using Held = double (*)(const Rule&, int, int);
    // The put functions set the elements directly, because typeRate and the band functions would
    // carry a value on to linked categories and overwrite their values. For the two rate cases the
    // edited mark is therefore set by hand beside the value.
    const struct {
        const char* name;
        const char* set;    // # the class's digit, @ the category, % the value
        const char* stored; // # the class's digit, @ the category
        Put put;
        Held held;
    } cases[] = {
        {"winter rate", "update \"#l\" set dyyfl@ = %", "select dyyfl@ from \"#l\"",
         [](Rule& r, int c, int n, double v) {
             r.rates[c][n][Dyy] = static_cast<float>(v);
             r.ratesEdited[c][n][Dyy] = true;
         },
         [](const Rule& r, int c, int n) { return singleValue(r.rates[c][n][Dyy]); }},
        {"financial rate", "update \"#l\" set cwfl@ = %", "select cwfl@ from \"#l\"",
         [](Rule& r, int c, int n, double v) {
             r.rates[c][n][Cw] = static_cast<float>(v);
             r.ratesEdited[c][n][Cw] = true;
         },
         [](const Rule& r, int c, int n) { return singleValue(r.rates[c][n][Cw]); }},
        {"mobilisation beyond 25 km", "update jtcfl# set \"2\" = % where gch = @",
         "select \"2\" from jtcfl# order by rowid limit 1 offset @ - 1",
         [](Rule& r, int c, int n, double v) { r.jtcBands[c][n][1] = v; },
         [](const Rule& r, int c, int n) { return r.jtcBands[c][n][1]; }},
        {"management up to 25 km", "update qyglfl# set \"1\" = % where gch = @",
         "select \"1\" from qyglfl# order by rowid limit 1 offset @ - 1",
         [](Rule& r, int c, int n, double v) { r.qyglBands[c][n][0] = v; },
         [](const Rule& r, int c, int n) { return r.qyglBands[c][n][0]; }},
    };
    // Fills the marks in turn; v matters only for statements with a %. With class 4, category 7
    // and 47.25 the first case reads: update "4l" set dyyfl7 = 47.25.
    const auto sql = [](const char* text, int cls, int n, double v = 0) {
        return QString::fromLatin1(text)
            .replace(QLatin1Char('#'), QString::number(cls))
            .replace(QLatin1Char('@'), QString::number(n))
            .replace(QLatin1Char('%'), QString::number(v));
    };
    // Distinct for every category and class, exact in single precision.
    const auto value = [](int cls, int n, double step) { return cls * 10 + n + step; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        // Band rows are filled by their gch number but read back after the save by their place in
        // the table, category 1 at offset 0. This checks that both agree.
        for (int cls : kRuleClasses)
            for (int n = fees::kFirstCategory; n <= kCategories; ++n)
                change("qf_bc.mdb", sql(c.set, cls, n, value(cls, n, 0.25)));
        Rule rule = load();
        for (int cls : kRuleClasses)
            for (int n = fees::kFirstCategory; n <= kCategories; ++n) {
                // Reading and replacing can share one loop because each put touches only the
                // element that has just been checked.
                EXPECT_EQ(c.held(rule, cls, n), value(cls, n, 0.25)) << "read, class " << cls << " category " << n;
                c.put(rule, cls, n, value(cls, n, 0.5));
            }
        ASSERT_TRUE(save(rule, false).ok());
        // A loop of its own after the save, so each field is compared when all categories have
        // been written. A value shifted to a neighbour is caught even if a later write caused it.
        for (int cls : kRuleClasses)
            for (int n = fees::kFirstCategory; n <= kCategories; ++n)
                EXPECT_EQ(fixtures::value(file("qf_bc.mdb"), sql(c.stored, cls, n)).toDouble(), value(cls, n, 0.5))
                    << "written, class " << cls << " category " << n;
    }
}

// Empty tables are no problem for loading, whereas a dropped table is. With no rows to update, the
// save has to insert them, which the counts of 1 at the end confirm.
TEST_F(RuleLibrary, AnEmptyRuleLoadsAsZerosAndIsWrittenWhole)
{
    change("qf_bc.mdb", QStringLiteral("delete from info;\ndelete from sj;\ndelete from jhlr;\ndelete from \"3l\";\n"
                                       "delete from \"4l\";\ndelete from jtcfl3;\ndelete from jtcfl4;\n"
                                       "delete from qyglfl3;\ndelete from qyglfl4"));
    Rule rule = load();
    EXPECT_EQ(rate(rule, works::kClass3, 1, Dyy), 0.0f);
    EXPECT_TRUE(rule.name.value.isEmpty());
    EXPECT_FALSE(hasName(rule));
    // The blanks around the name are dropped: the file must hold 新规定 alone.
    typeText(rule.name, QStringLiteral("  新规定  "));
    // The remaining labour prices stay at zero, which a save accepts.
    typeAmount(rule.labour[works::kClass3][0], QStringLiteral("50"));
    ASSERT_TRUE(save(rule).ok());
    EXPECT_EQ(fixtures::value(file("qf_bc.mdb"), QStringLiteral("select mc from info")).toString(), QStringLiteral("新规定"));
    EXPECT_EQ(fixtures::value(file("qf_bc.mdb"), QStringLiteral("select count(*) from \"3l\"")).toInt(), 1);
    EXPECT_EQ(fixtures::value(file("qf_bc.mdb"), QStringLiteral("select count(*) from sj")).toInt(), 1);
}

// ----- Typing ----------------------------------------------------------------------

// A rate, tax or profit box holds a percentage as typed, an empty box 0;
// what is no rate of 0 to 100 % is refused naming the box.
TEST_F(RuleLibrary, ARateIsAPercentageAsTyped)
{
    // The pairs sit around the limits: 100 passes and 100.5 does not. "12abc" shows that the whole
    // text has to be a number and not just its beginning. A negative value gets a message of its
    // own instead of the one about the range.
    const struct {
        const char* text;
        std::optional<double> value;
        const char* refusal;
    } cases[] = {
        {"2.5", 2.5, ""},         {"", 0, ""},
        {"1.5e1", 15, ""},        {"100", 100, ""},
        {"12abc", std::nullopt, "冬雨夜费率不是数字，请重新输入！"},
        {"-3", std::nullopt, "冬雨夜费率不能小于零，请重新输入！"},
        {"1e20", std::nullopt, "冬雨夜费率须在0至100之间，请重新输入！"},
        {"100.5", std::nullopt, "冬雨夜费率须在0至100之间，请重新输入！"},
    };
    for (const auto& c : cases) {
        // The label given to percentField is what the refusal begins with, so the user can tell
        // which box is meant.
        const num::Typed read = num::readTyped(QString::fromLatin1(c.text), percentField(QStringLiteral("冬雨夜费率")));
        EXPECT_EQ(read.value, c.value) << c.text;
        EXPECT_EQ(read.refusal, QString::fromUtf8(c.refusal)) << c.text;
    }
}

TEST_F(RuleLibrary, TypedValuesReachTheLinkedCategoriesOfTheirOwnClass)
{
    enum Where { Rate, Jtc, Qygl };
    // In written stand the categories that must end up with the value. Links run one way: typing
    // under category 1 also fills 2, 3 and 6, and under 8 also 7, 5 and 4, but typing under 2 or 5
    // changes that category alone. The slot is a rate kind for Rate and a band counted from 0 for
    // the other two.
    const struct {
        const char* name;
        Where where;
        int cls, category, slot;
        const char* text;
        std::vector<int> written;
    } cases[] = {
        {"2.5 into dyyf1 under A", Rate, works::kClass3, 1, Dyy, "2.5", {1, 2, 3, 6}},
        {"1.2 into cwf2 under H", Rate, works::kClass4, 8, Cw, "1.2", {8, 7, 5, 4}},
        {"1.2 into cwf2 under I", Rate, works::kClass4, 9, Cw, "1.2", {9}},
        {"3.5 into qygl2 under A", Qygl, works::kClass3, 1, 1, "3.5", {1, 2, 3, 6}},
        {"typed under B stays in B", Qygl, works::kClass3, 2, 1, "3.5", {2}},
        {"4.2 into jtc21 under E", Jtc, works::kClass4, 5, 1, "4.2", {5}},
        {"jtc1 under H", Jtc, works::kClass3, 8, 0, "4.2", {8, 7, 5, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from a rule with nothing loaded, in which all values are zero, so any other value
        // found below was written by the one call.
        Rule rule;
        const double typed = num::val(QString::fromLatin1(c.text));
        if (c.where == Rate)
            typeRate(rule, c.cls, c.category, c.slot, typed);
        else if (c.where == Jtc)
            typeJtcBand(rule, c.cls, c.category, c.slot, typed);
        else
            typeQyglBand(rule, c.cls, c.category, c.slot, typed);
        // Goes through both classes and all categories, since a value that spreads too far is as
        // wrong as one that does not arrive.
        for (int cls : kRuleClasses)
            for (int category = fees::kFirstCategory; category <= kCategories; ++category) {
                const int cl = cls;
                const int ca = category;
                const auto sl = static_cast<size_t>(c.slot);
                const double v = c.where == Rate  ? rule.rates[cl][ca][sl]
                                 : c.where == Jtc ? rule.jtcBands[cl][ca][sl]
                                                  : rule.qyglBands[cl][ca][sl];
                const bool expected = cls == c.cls && std::count(c.written.begin(), c.written.end(), category) > 0;
                // Both sides are brought to float because rates are stored as float and bands as
                // double. Without it 2.5 would match but 1.2 would differ in its last digits.
                EXPECT_FLOAT_EQ(static_cast<float>(v), expected ? static_cast<float>(typed) : 0.0f)
                    << "class " << cls << " category " << category;
            }
    }
}

// ----- Saving ----------------------------------------------------------------------

// The shipped rule has categories A and B that differ, with four decimals:
// opening and OK rewrite nothing, and the fee run reads the same rule.
TEST_F(RuleLibrary, AnUntouchedRuleIsSavedAsItWas)
{
    // Reads the rule the way the fee run does and not through loadRule, with all categories in use
    // so that none is skipped. The profit rate is held apart from the rate rows and is appended
    // after them.
    auto feeRates = [&] {
        std::vector<double> all;
        for (int cls : kRuleClasses) {
            fees::CategoriesInUse inUse{};
            inUse.fill(true);
            Result<fees::SupplementaryRule> read = fees::readSupplementaryRule(file("qf_bc.mdb"), cls, inUse);
            EXPECT_TRUE(read.ok());
            fees::FeeRateTable table;
            fees::applySupplementaryRule(table, *read, {}, inUse);
            for (const auto& row : table.rates)
                all.insert(all.end(), row.begin(), row.end());
            all.push_back(table.profitRate);
        }
        return all;
    };
    // The shipped libraries hold every ship and machine at the price their
    // composition gives at the library's own prices: saving the rule as it
    // is re-prices none of them.
    const auto prices = [&](const char* library) {
        // Four decimals are compared, so that a re-priced value differing only in its binary tail
        // does not count as a change.
        QStringList rows;
        for (const QVariant& row : fixtures::column(file(library), QStringLiteral("select clbh || ' ' || printf('%.4f', cljj) "
                                                                                  "from nhcl order by clbh")))
            rows.append(row.toString());
        return rows.join(QLatin1Char('\n')).toStdString();
    };
    const std::string before3 = prices("zqjjk3.mdb");
    const std::string before4 = prices("zqjjk4.mdb");
    // Taken before the save, like the prices and fee rates around it, as they are compared with
    // the files afterwards.
    const QStringList rule = fixtures::dump(file("qf_bc.mdb"));
    const std::vector<double> rates = feeRates();
    // Re-pricing is on, so the prices really are calculated and written anew and still have to
    // come out equal.
    Result<SaveOutcome> saved = save(load());
    ASSERT_TRUE(saved.ok()) << saved.status().text().toStdString();
    EXPECT_EQ(fixtures::dump(file("qf_bc.mdb")), rule);
    EXPECT_EQ(prices("zqjjk3.mdb"), before3);
    EXPECT_EQ(prices("zqjjk4.mdb"), before4);
    EXPECT_EQ(feeRates(), rates);
    // Counts codes and not library rows: the re-pricing test below adds two eligible codes to both
    // libraries, four rows in all, and gets 31.
    EXPECT_EQ(saved->repriced, 29);
    EXPECT_TRUE(saved->unpriced.isEmpty()) << saved->unpriced.join(QLatin1Char('\n')).toStdString();
}

// Follows typed values into the libraries and the rule file, each of which keeps them with its own
// precision.
TEST_F(RuleLibrary, TypedValuesAreStoredAsTheRuleKeepsThem)
{
    Rule rule = load();
    // Reaches the class 3 library as 46.125 but field rg31 as 46.13, since the rule file rounds
    // half a cent up.
    typeAmount(rule.labour[works::kClass3][0], QStringLiteral("46.125"));
    typeAmount(rule.taxes[works::kClass4][1], QString());
    // As a float 0.7 is about 0.69999999, yet the file has to hold 0.7. Typed under category 1 it
    // also lands in category 6, while category 4 is not linked and keeps 0.9.
    typeRate(rule, works::kClass3, 1, Dyy, 0.7);
    typeJtcBand(rule, works::kClass4, 5, 1, 4.2);
    // Adds a twelfth row after the rule was loaded. The save has to leave exactly 11 rows, so it
    // replaces the band table and does not just update the rows it knows.
    change("qf_bc.mdb", QStringLiteral("insert into jtcfl3 values (12, 9, 9, 9, 9, 9, 9, 9)"));
    ASSERT_TRUE(save(rule).ok());
    auto rule1 = [&](const QString& sql) { return fixtures::value(file("qf_bc.mdb"), sql); };
    // The library keeps the three decimals, the rule the price to cents.
    EXPECT_EQ(price("zqjjk3.mdb", kLabourCodes[0]), 46.125);
    EXPECT_EQ(rule1(QStringLiteral("select rg31 from info")).toDouble(), 46.13);
    EXPECT_EQ(price("zqjjk4.mdb", kLabourCodes[0]), 51.8);
    EXPECT_EQ(rule1(QStringLiteral("select sj42 from sj")).toDouble(), 0);
    // Single precision, without a binary tail; the links wrote B, C and F.
    EXPECT_EQ(rule1(QStringLiteral("select dyyfl1 from \"3l\"")).toDouble(), 0.7);
    EXPECT_EQ(rule1(QStringLiteral("select dyyfl6 from \"3l\"")).toDouble(), 0.7);
    EXPECT_EQ(rule1(QStringLiteral("select dyyfl4 from \"3l\"")).toDouble(), 0.9);
    EXPECT_EQ(rule1(QStringLiteral("select \"2\" from jtcfl4 where gch = 5")).toDouble(), 4.2);
    for (const char* table : {"jtcfl3", "jtcfl4", "qyglfl3", "qyglfl4"}) {
        SCOPED_TRACE(table);
        // Ordered by rowid and not by gch, because the position of a row has to match its
        // category.
        const QVariantList gch =
            fixtures::column(file("qf_bc.mdb"), QStringLiteral("select gch from %1 order by rowid").arg(QString::fromLatin1(table)));
        ASSERT_EQ(gch.size(), 11);
        for (int n = 0; n < 11; ++n)
            EXPECT_EQ(gch[n].toInt(), n + 1);
    }
    // Bands beyond the second are written back as they were read.
    EXPECT_EQ(rule1(QStringLiteral("select \"7\" from jtcfl3 where gch = 11")).toDouble(), 2);
}

// Follows a typed crew price through the library into the shift prices. The added codes make the
// result easy to work out by hand.
TEST_F(RuleLibrary, RepricesShipsAndMachinesFromTheNewLabourPrices)
{
    // Codes around the edges of the selection, in both libraries, priced
    // from a crew component of their own.
    const QStringList codes = {QStringLiteral("70- 10- 1"), QStringLiteral("70- 11- 2"), QStringLiteral("70- 12- 1"),
                               QStringLiteral("70- 13- 1"), QStringLiteral("80-  1- 1")};
    // The price of 1 serves as a marker: a code outside the selection must still have it after the
    // save.
    for (const char* library : {"zqjjk3.mdb", "zqjjk4.mdb"})
        for (const QString& code : codes)
            change(library, QStringLiteral("insert into nhcl (clbh, cljj) values ('%1', 1)").arg(code));
    // Gives each code component set 1, whose first component is the crew, a first-class cost of
    // 100, a consumption of 2 crew shifts and nothing else, and an amount of 5 per shift. Codes
    // outside the selection get the same data, so they stay at 1 because of their code and not for
    // want of costs.
    for (const QString& code : codes)
        change("stb.mdb", QStringLiteral("insert into cjclid values ('%1', 1);\ninsert into yljj values ('%1', 100);\n"
                                         "insert into elfy values ('%1', 2, 0, 0, 0, 5)").arg(code));
    Rule rule = load();
    typeAmount(rule.labour[works::kClass3][1], QStringLiteral("100")); // crew, class 3
    typeAmount(rule.labour[works::kClass4][1], QStringLiteral("200")); // crew, class 4
    Result<SaveOutcome> saved = save(rule);
    ASSERT_TRUE(saved.ok()) << saved.status().text().toStdString();
    // The 29 codes of the stocked files plus 70- 10- 1 and 70- 12- 1, each counted once for both
    // libraries.
    EXPECT_EQ(saved->repriced, 31);
    // Two crew shifts at the new price + first-class cost + per-shift amount.
    EXPECT_EQ(price("zqjjk3.mdb", QStringLiteral("70- 10- 1")), 305);
    // Class 3 gives 2 x 100 + 100 + 5 = 305, class 4 gives 2 x 200 + 100 + 5 = 505. Equal prices
    // would mean that one class's crew price was used for both.
    EXPECT_EQ(price("zqjjk4.mdb", QStringLiteral("70- 10- 1")), 505);
    EXPECT_EQ(price("zqjjk3.mdb", QStringLiteral("70- 12- 1")), 305);
    for (const char* kept : {"70- 11- 2", "70- 13- 1", "80-  1- 1"})
        EXPECT_EQ(price("zqjjk3.mdb", QString::fromLatin1(kept)), 1) << kept;
    // The labour price itself is stored in the library too, next to the prices calculated from it.
    EXPECT_EQ(price("zqjjk3.mdb", kLabourCodes[1]), 100);
    // The demo ship 60-  6- 7: 6 crew shifts, 380 kg diesel, 2.5 water.
    EXPECT_NE(price("zqjjk3.mdb", QStringLiteral("60-  6- 7")), 3986.9);
}

TEST_F(RuleLibrary, ShipsAndMachineGroupsOneToTenAndTwelve)
{
    // Group 11 is the gap in the "70" codes, between 10 and 12, which are both re-priced. For "60"
    // the cases have no such gap, and labour and materials are not re-priced.
    const struct {
        const char* code;
        bool repriced;
    } cases[] = {{"60-  6- 7", true}, {"60- 11-12", true}, {"70-  1- 2", true}, {"70-  9- 1", true},
                 {"70- 10- 3", true}, {"70- 12- 1", true}, {"70- 11- 1", false}, {"70- 13- 1", false},
                 {"80-  1- 1", false}, {"50-  1- 2", false}, {"13-167- 8", false}};
    for (const auto& c : cases)
        EXPECT_EQ(repricedByRule(QString::fromLatin1(c.code)), c.repriced) << c.code;
}

// OK checks everything before it writes: a refusal leaves all three files as they were.
TEST_F(RuleLibrary, RefusalsWriteNothing)
{
    // A null file means nothing is changed beforehand, a null blankName that the stored name
    // stays. Several cases spoil only the class 4 library, so a save that wrote class 3 before
    // checking class 4 would be caught. SQLite reads 9e999 as infinity, which no price can be made
    // from.
    const struct {
        const char* name;
        const char* file; // changed before OK
        const char* sql;
        const char* blankName;
        const char* userText; // part of what the user reads
    } cases[] = {
        {"a blank name", nullptr, nullptr, "   ", "请输入补充规定名称"},
        {"a labour code the class-4 library lacks", "zqjjk4.mdb", "delete from nhcl where clbh = '50-  1- 3'", nullptr,
         "50-  1- 3"},
        {"a machine the class-4 library lacks", "zqjjk4.mdb", "delete from nhcl where clbh = '70-  2- 3'", nullptr,
         "70-  2- 3"},
        {"a machine without shift costs", "stb.mdb", "delete from yljj where de = '70-  3- 1'", nullptr, "70-  3- 1"},
        {"an infinite consumption", "stb.mdb", "update elfy set sl2 = 9e999 where de = '60-  6- 7'", nullptr,
         "60-  6- 7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        if (c.file)
            change(c.file, QString::fromLatin1(c.sql));
        Rule rule = load();
        // A labour price and a rate are changed so that a save would have something to write in
        // the libraries and in the rule. Otherwise equal dumps would prove nothing.
        typeAmount(rule.labour[works::kClass3][0], QStringLiteral("60"));
        typeRate(rule, works::kClass3, 1, Dyy, 3);
        if (c.blankName)
            typeText(rule.name, QString::fromLatin1(c.blankName));
        // Taken after the change made for the case, so only what the save does can make a
        // difference.
        const QStringList before = everything();
        Result<SaveOutcome> saved = save(rule);
        ASSERT_FALSE(saved.ok());
        EXPECT_TRUE(saved.status().userText().contains(QString::fromUtf8(c.userText)))
            << saved.status().userText().toStdString();
        EXPECT_EQ(everything(), before);
    }
}

// A labour price re-prices every ship and machine of both libraries: one
// that is no number, negative or beyond what is kept to the cent is refused
// naming its box; a tax or profit rate outside 0 to 100 % is refused the
// same way, and so is a name or date wider than its field.
TEST_F(RuleLibrary, RefusesAbsurdPricesAndRatesAndOverlongTexts)
{
    using Box = Refusal::Box;
    // The tax limit here is 99.99, so 100 is refused although percentField accepts it as typed.
    // The smallest subnormal number is refused as out of range and not taken for zero, while a
    // plain 0 passes at the end of the test.
    const struct {
        const char* name;
        Box box;
        int cls;
        int index;
        QString typed; // typed into the box (box, cls, index) when not null
        QString ruleName;
        const char* userText;
    } cases[] = {
        {"letters", Box::Labour, works::kClass3, 0, QStringLiteral("abc"), QString(), "三类工程的人工基价不是数字"},
        {"an empty box", Box::Labour, works::kClass4, 2, QStringLiteral(""), QString(), "四类工程的司机、机械使用工基价不能为空"},
        {"a negative crew price", Box::Labour, works::kClass3, 1, QStringLiteral("-5"), QString(), "三类工程的船员基价不能小于零"},
        {"minus one", Box::Labour, works::kClass4, 0, QStringLiteral("-1"), QString(), "四类工程的人工基价不能小于零"},
        {"a subnormal price", Box::Labour, works::kClass3, 0, QStringLiteral("4.9e-324"), QString(), "三类工程的人工基价超出范围"},
        {"a price beyond the cents", Box::Labour, works::kClass3, 2, QStringLiteral("1e300"), QString(),
         "三类工程的司机、机械使用工基价超出范围"},
        {"a tax of 1e20 %", Box::Tax, works::kClass4, 1, QStringLiteral("1e20"), QString(), "四类工程的县城镇税率须在0至99.99之间"},
        {"a tax of 100 %", Box::Tax, works::kClass3, 2, QStringLiteral("1e2"), QString(), "三类工程的市区、县城镇外税率须在0至99.99之间"},
        {"a negative profit rate", Box::Profit, works::kClass3, 0, QStringLiteral("-3"), QString(), "三类工程的利润率不能小于零"},
        {"a name of 10000 characters", Box::Name, 0, 0, QString(), QString(10000, QLatin1Char('x')), "补充规定名称太长"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        Rule rule = load();
        const int cl = c.cls;
        const auto i = static_cast<size_t>(c.index);
        // Null and empty are different here: QString() means that nothing is typed in this case,
        // while QStringLiteral("") is an emptied box and has to be refused for a labour price.
        if (!c.typed.isNull())
            typeAmount(c.box == Box::Labour ? rule.labour[cl][i] : c.box == Box::Tax ? rule.taxes[cl][i] : rule.profits[cl][i],
                       c.typed);
        if (!c.ruleName.isNull())
            typeText(rule.name, c.ruleName);
        // Looks at the rule alone, without any files, and names the box with its class and index,
        // so a caller can point to it before saving.
        const Refusal refused = refusal(rule);
        EXPECT_TRUE(refused);
        EXPECT_TRUE(refused.text.contains(QString::fromUtf8(c.userText))) << refused.text.toStdString();
        EXPECT_EQ(refused.box, c.box);
        // The name belongs to no class and has no index, so these are compared only for the other
        // boxes.
        if (c.box != Box::Name) {
            EXPECT_EQ(refused.cls, c.cls);
            EXPECT_EQ(refused.index, c.index);
        }
        const QStringList before = everything();
        Result<SaveOutcome> saved = save(rule);
        ASSERT_FALSE(saved.ok());
        // The save refuses with the very text that refusal() gives, so both ways tell the user the
        // same.
        EXPECT_EQ(saved.status().userText(), refused.text);
        EXPECT_EQ(everything(), before);
    }
    // Zero and an ordinary price pass.
    Rule rule = load();
    typeAmount(rule.labour[works::kClass3][0], QStringLiteral("0"));
    typeAmount(rule.labour[works::kClass4][1], QStringLiteral("60.5"));
    EXPECT_FALSE(refusal(rule));
}

// A library read in part is no library: the save names the damaged file and
// writes nothing.
TEST_F(RuleLibrary, ADamagedLibraryIsNamedAndNothingIsWritten)
{
    // Adds ZZ-001 to ZZ-400; the recursion goes on while k is below 400, so 400 is the last value
    // it produces. This has to come before the damage, since the insert needs a table that can
    // still be written.
    change("zqjjk3.mdb", QStringLiteral("with recursive n(k) as (select 1 union all select k + 1 from n where k < 400) "
                                        "insert into nhcl (clbh, cljj) select printf('ZZ-%03d', k), 1 from n"));
    damagedpage::damageLastPage(file("zqjjk3.mdb"), QStringLiteral("nhcl"));
    Rule rule = load();
    typeAmount(rule.labour[works::kClass3][0], QStringLiteral("60"));
    // The damaged library is left out of the comparison, because a dump would have to read it too.
    const QStringList before = fixtures::dump(file("qf_bc.mdb")) + fixtures::dump(file("zqjjk4.mdb"));
    Result<SaveOutcome> saved = save(rule);
    ASSERT_FALSE(saved.ok());
    EXPECT_TRUE(saved.status().userText().contains(QStringLiteral("zqjjk3.mdb")))
        << saved.status().userText().toStdString();
    EXPECT_TRUE(saved.status().userText().contains(QStringLiteral("损坏"))) << saved.status().userText().toStdString();
    EXPECT_EQ(fixtures::dump(file("qf_bc.mdb")) + fixtures::dump(file("zqjjk4.mdb")), before);
}

// ----- The shift price of the rule ------------------------------------------------

TEST_F(RuleLibrary, RoundsAfterEveryComponentAndStopsAtTheFirstEmptyOne)
{
    pricing::ShiftCostRow row;
    row.hasConsumption = true;
    row.firstClass = 10;
    row.perShift = 1.5;
    // Returns no value for a code without a price, which is different from a price of zero: the
    // code gets named as unpriced.
    auto priceOf = [](const QString& code) -> std::optional<double> {
        if (code == QLatin1String("missing"))
            return std::nullopt;
        return 0.002;
    };
    // Two components of 0.004 each: rounded after each, they add 0.00.
    row.consumables = {QStringLiteral("a"), QStringLiteral("b")};
    // Each component costs 2 x 0.002 = 0.004, which rounds to 0.00, and the result is 10 + 1.5 =
    // 11.5. Rounding only the sum of 0.008 would give 11.51.
    row.amounts = {2, 2, 0, 0};
    EXPECT_EQ(pricing::ShiftPriceOf(row, priceOf), 11.5);
    // An empty first slot: the first-class cost and the per-shift amount alone.
    row.consumables.clear();
    // The amounts still hold 2 and 2 from before. Without a component in their slot they count for
    // nothing.
    EXPECT_EQ(pricing::ShiftPriceOf(row, priceOf), 11.5);
    // A component the library does not price adds nothing and is named.
    row.consumables = {QStringLiteral("missing")};
    // The list is an optional last argument; the calls above leave it out.
    QStringList unpriced;
    EXPECT_EQ(pricing::ShiftPriceOf(row, priceOf, &unpriced), 11.5);
    EXPECT_EQ(unpriced, QStringList{QStringLiteral("missing")});
}

TEST_F(RuleLibrary, ANullComponentEndsTheList)
{
    // Set 1 of the demo ships: crew, diesel, water. A Null in position 2
    // leaves the crew alone.
    change("stb.mdb", QStringLiteral("update cjclbh set clbh2 = NULL where clid = 1"));
    // Opened only after the change is complete, and for reading only. The reader works on this
    // connection, so stb has to outlive it.
    db::ScopedFile stb(file("stb.mdb"), db::Access::ReadOnly);
    ASSERT_TRUE(stb.ok());
    pricing::ShiftCostReader reader(stb.database());
    Result<pricing::ShiftCostRow> row = reader.read(QStringLiteral("60-  6- 7"));
    ASSERT_TRUE(row.ok());
    // Water in position 3 is still in the file but must not be read: the list ends at the first
    // Null instead of skipping it, which would give water the amount meant for diesel.
    EXPECT_EQ(row->consumables, QStringList{QStringLiteral("50-  1- 2")});
    // A code without shift costs is a failed result, not a row of zeros that would pass for a
    // price.
    EXPECT_FALSE(reader.read(QStringLiteral("99-  9- 9")).ok());
}

} // namespace
