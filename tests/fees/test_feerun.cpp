/*
 * Runs the whole fee calculation against a project database and compares the stored tables, the
 * prompts and the in-memory state with figures worked out beforehand. The fixture fills a project,
 * builds a configured run for works class 1 or 3, and reads the result tables back as plain rows.
 * A run gets its answers from a scripted prompter, so answers are queued before the run that asks
 * for them. Further tests cover refusals, rollback, kept choices, hand-edited rates and the
 * small-works rule.
 */
#include "support/teststate.h"
#include "common/database.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "common/staleflags.h"
#include "estimate/projectfixture.h"
#include "common/worksclass.h"
#include "fees/feerun.h"
#include "support/scriptedprompter.h"

#include <QSqlRecord>

#include <gtest/gtest.h>

#include <map>

using namespace fees;

namespace {

// One expected numeric column of a result row: the database column name and its value.
struct Field {
    const char* name;
    double value;
};

// Every field of the three result rows of the two end-to-end runs below, as
// worked out by hand from the rules with a separate script (formats at 15
// significant digits, halves away from zero; single-precision factors and
// supplementary rates). Fields not listed hold 0. Each table's parts are
// split as its printed row splits its amount, so that at every price the
// parts add up to the direct cost: 9686.12 + 28442.42 + 5556.85 = 43685.39
// at the comparison price of class 1, 9404 + 27614 + 5395 = 42413 of class 3.
const Field kClass1Gystableres[] = {
    {"gsfactor", 1.03}, {"ysfactor", 0.05}, {"xxgc", 1.0}, {"tax", 3.41}, {"dergf", 10139.32},
    {"declf", 29613.530000000002}, {"decjf", 5706.2}, {"zxf", 1425.0}, {"jjzjf", 42526.64}, {"dezjf", 45459.05},
    {"bxjzjf", 43685.39}, {"sgf", 7339.700000000001}, {"sgfbxj", 7281.51}, {"sgfjj", 7246.9400000000005},
    {"gcfhj", 56321.27}, {"jjgcfhj", 53203.36}, {"bxjgcfhj", 54427.24}, {"jjrgf", 9272.06},
    {"jjclf", 27910.940000000002}, {"jjcjf", 5343.64}, {"bxjrgf", 9686.12}, {"bxjclf", 28442.420000000002},
    {"bxjcjf", 5556.85}, {"xxgcf1", 2004.78}, {"xxgcf2", 2097.52}, {"xxgcf3", 2035.34},
    {"gdxs", 1.2000000476837158},
};
// The trailing number is the category, and the names with "l" before it hold the rate in percent,
// the others the amount. Category 12 has a profit but none of the eight fees: 3 % of its direct
// cost 1030.00 is 30.90. Category 13 bears only tax, so it has no entry here.
const Field kClass1Flhz[] = {
    {"dyyf1", 236.8147}, {"dyyfl1", 1.5810000000000002}, {"clbyf1", 52.928999999999995},
    {"clbyfl1", 0.35300000000000004}, {"sgfzf1", 167.177}, {"sgfl1", 1.1159999999999999},
    {"jtcf1", 105.92929999999998}, {"jtcfl1", 0.707}, {"lsssf1", 208.4966}, {"lsfl1", 1.392}, {"xcglf1", 169.7773},
    {"xcfl1", 1.133}, {"qyglf1", 1704.15}, {"qyfl1", 10.7028}, {"cwfy1", 144.06}, {"cwfl1", 0.9047999999999998},
    {"jhlr1", 1243.9704000000002}, {"dyyf2", 25.124999999999996}, {"dyyfl2", 1.5810000000000002},
    {"clbyf2", 5.625}, {"clbyfl2", 0.35300000000000004}, {"sgfzf2", 17.75}, {"sgfl2", 1.1159999999999999},
    {"jtcf2", 11.25}, {"jtcfl2", 0.707}, {"lsssf2", 22.125}, {"lsfl2", 1.392}, {"xcglf2", 18.0}, {"xcfl2", 1.133},
    {"qyglf2", 180.75}, {"qyfl2", 10.7028}, {"cwfy2", 15.25}, {"cwfl2", 0.9047999999999998}, {"jhlr2", 132.0},
    {"dyyf6", 15.0}, {"dyyfl6", 1.5810000000000002}, {"clbyf6", 2.5}, {"clbyfl6", 0.35300000000000004},
    {"sgfzf6", 10.0}, {"sgfl6", 1.1159999999999999}, {"jtcf6", 7.5}, {"jtcfl6", 0.707}, {"lsssf6", 12.5},
    {"lsfl6", 1.392}, {"xcglf6", 10.0}, {"xcfl6", 1.133}, {"qyglf6", 107.5}, {"qyfl6", 10.7028}, {"cwfy6", 10.0},
    {"cwfl6", 0.9047999999999998}, {"jhlr6", 80.0}, {"dyyf8", 56.573}, {"dyyfl8", 1.484}, {"clbyf8", 11.655},
    {"clbyfl8", 0.306}, {"sgfzf8", 39.886}, {"sgfl8", 1.047}, {"jtcf8", 24.975}, {"jtcfl8", 0.655},
    {"lsssf8", 49.876000000000005}, {"lsfl8", 1.309}, {"qyglf8", 410.44}, {"qyfl8", 10.276799999999998},
    {"cwfy8", 33.93}, {"cwfl8", 0.8496}, {"jhlr8", 310.689}, {"jhlr12", 30.9}, {"lra", 7.000000000000001},
    {"lrg", 3.0},
};
// The composite rate fl1 follows from the unrounded sums: the eight fees of category 1 come to
// 2789.3339, and (14981.35 + 2789.3339) × 1.07 / 14981.35 − 1 is 26.92201819596 %. The project
// totals add the categories and then round, so dyyf is 236.8147 + 25.125 + 15 + 56.573 = 333.5127,
// stored as 333.51.
const Field kClass1Qfhzb1[] = {
    {"jj1", 14981.35}, {"scj1", 15766.21}, {"bxj1", 15336.7}, {"jj2", 15894.96}, {"scj2", 16737.5},
    {"bxj2", 16093.75}, {"jj6", 3180.64}, {"scj6", 3347.5}, {"bxj6", 3218.75}, {"jj8", 3811.0}, {"scj8", 4573.2},
    {"bxj8", 4192.1}, {"jj12", 1030.0}, {"scj12", 1133.0}, {"bxj12", 1081.5}, {"jj13", 1208.19}, {"scj13", 1287.5},
    {"bxj13", 1236.0}, {"jj14", 2420.5}, {"scj14", 2614.14}, {"bxj14", 2526.59}, {"sgqfjj1", 4033.3},
    {"jjsj1", 648.36}, {"scjsj1", 675.19}, {"bxjsj1", 660.54}, {"sgqfjj2", 427.88}, {"jjsj2", 556.63},
    {"scjsj2", 585.38}, {"bxjsj2", 563.38}, {"sgqfjj6", 255.0}, {"jjsj6", 117.5}, {"scjsj6", 122.5},
    {"bxjsj6", 117.5}, {"sgqfjj8", 938.02}, {"jjsj8", 161.95}, {"scjsj8", 187.92}, {"bxjsj8", 174.94},
    {"sgqfjj12", 30.9}, {"jjsj12", 36.2}, {"scjsj12", 39.7}, {"bxjsj12", 37.9}, {"jjsj13", 41.2},
    {"scjsj13", 43.91}, {"bxjsj13", 42.15}, {"dyyf", 333.51}, {"clbyf", 72.71}, {"sgfzf", 234.81},
    {"jtcf", 149.65}, {"lssshf", 293.0}, {"xcglf", 197.78}, {"qyglf", 2402.84}, {"cwfy", 203.24},
    {"jhlr", 1797.56}, {"fl1", 26.92201819596}, {"fl2", 2.69173983451}, {"fl6", 7.98717993863},
    {"fl8", 24.61344660194}, {"fl12", 3.0}, {"qfid", 1.0},
};
// Without small works there is no surcharge, so gcfhj is direct cost plus special fees plus
// construction fees: 44135 + 1311.08 + 6839.83 = 52285.91. In the class 1 row above the surcharge
// joins the sum: 45459.05 + 1425 + 7339.70 + 2097.52 = 56321.27. The special fees carry tax only
// where taxable: 301 × 1.0335 + 1000 = 1311.08.
const Field kClass3Gystableres[] = {
    {"gsfactor", 1.0}, {"ysfactor", 1.0}, {"xxgc", 1.0}, {"tax", 3.35}, {"dergf", 9844.0}, {"declf", 28751.0},
    {"decjf", 5540.0}, {"zxf", 1311.08}, {"jjzjf", 41288.0}, {"dezjf", 44135.0}, {"bxjzjf", 42413.0},
    {"sgf", 6839.83}, {"sgfbxj", 6784.1900000000005}, {"sgfjj", 6751.210000000001}, {"gcfhj", 52285.909999999996},
    {"jjgcfhj", 49350.29}, {"bxjgcfhj", 50508.27}, {"jjrgf", 9002.0}, {"jjclf", 27098.0}, {"jjcjf", 5188.0},
    {"bxjrgf", 9404.0}, {"bxjclf", 27614.0}, {"bxjcjf", 5395.0}, {"gdxs", 1.0},
};
// The long tails such as 0.6000000238418579 are single-precision rates widened to double. They
// belong to the expected result, and comparing with a tidy 0.6 would hide a change of precision.
// The fill profit rate lrg is 2 here against 3 in class 1, so jhlr12 is 1173 × 0.02 = 23.46.
const Field kClass3Flhz[] = {
    {"dyyf1", 87.28070000000001}, {"dyyfl1", 0.6000000238418579}, {"clbyf1", 46.550200000000004},
    {"clbyfl1", 0.3199999928474426}, {"sgfzf1", 174.56140000000002}, {"sgfl1", 1.2000000476837158},
    {"jtcf1", 218.1661}, {"jtcfl1", 1.5}, {"lsssf1", 290.9219}, {"lsfl1", 2.0}, {"xcglf1", 62.5685},
    {"xcfl1", 0.4300000071525574}, {"qyglf1", 1156.86}, {"qyfl1", 7.5}, {"cwfy1", 100.31},
    {"cwfl1", 0.6499999761581421}, {"jhlr1", 1167.755316}, {"dyyf3", 12.375}, {"dyyfl3", 0.8000000119209291},
    {"clbyf3", 5.5}, {"clbyfl3", 0.36000001430511475}, {"sgfzf3", 21.625}, {"sgfl3", 1.399999976158142},
    {"jtcf3", 24.75}, {"jtcfl3", 1.6}, {"lsssf3", 34.0}, {"lsfl3", 2.200000047683716}, {"xcglf3", 7.5},
    {"xcfl3", 0.49000000953674316}, {"qyglf3", 127.0}, {"qyfl3", 7.7}, {"cwfy3", 12.38}, {"cwfl3", 0.75},
    {"jhlr3", 125.18310000000001}, {"dyyf7", 10.0}, {"dyyfl7", 1.2000000476837158}, {"clbyf7", 5.0},
    {"clbyfl7", 0.4399999976158142}, {"sgfzf7", 17.5}, {"sgfl7", 1.7999999523162842}, {"jtcf7", 17.5},
    {"jtcfl7", 1.8000000000000003}, {"lsssf7", 25.0}, {"lsfl7", 2.5999999046325684}, {"xcglf7", 5.0},
    {"xcfl7", 0.6100000143051147}, {"qyglf7", 82.5}, {"qyfl7", 8.1}, {"cwfy7", 10.0},
    {"cwfl7", 0.9499999880790709}, {"jhlr7", 76.92300000000002}, {"dyyf9", 51.800000000000004},
    {"dyyfl9", 1.399999976158142}, {"clbyf9", 17.76}, {"clbyfl9", 0.4799999892711639}, {"sgfzf9", 74.0},
    {"sgfl9", 2.0}, {"jtcf9", 70.3}, {"jtcfl9", 1.9}, {"lsssf9", 103.60000000000001}, {"lsfl9", 2.799999952316284},
    {"xcglf9", 24.790000000000003}, {"xcfl9", 0.6700000166893005}, {"qyglf9", 335.52}, {"qyfl9", 8.3},
    {"cwfy9", 42.44}, {"cwfl9", 1.0499999523162842}, {"jhlr9", 309.41470000000004}, {"dyyf11", 16.0},
    {"dyyfl11", 1.6000000238418581}, {"clbyf11", 5.2}, {"clbyfl11", 0.5199999809265137}, {"sgfzf11", 22.0},
    {"sgfl11", 2.200000047683716}, {"jtcf11", 20.0}, {"jtcfl11", 2.0}, {"lsssf11", 30.0}, {"lsfl11", 3.0},
    {"xcglf11", 7.3}, {"xcfl11", 0.7300000190734863}, {"qyglf11", 93.5}, {"qyfl11", 8.5}, {"cwfy11", 12.7},
    {"cwfl11", 1.149999976158142}, {"jhlr11", 84.46900000000001}, {"jhlr12", 23.46}, {"lra", 7.000000000000001},
    {"lrg", 2.0},
};
// The composite rates end at nine decimals here and at eleven in class 1, since each fee rule
// rounds to its own places. The construction fees sgf of the result row are the six sgqfjj totals,
// 5269.56, plus the six taxes at the second price, 1570.27, together 6839.83.
const Field kClass3Qfhzb1[] = {
    {"jj1", 14545.0}, {"scj1", 15307.0}, {"bxj1", 14890.0}, {"jj3", 15432.0}, {"scj3", 16250.0}, {"bxj3", 15625.0},
    {"jj7", 3088.0}, {"scj7", 3250.0}, {"bxj7", 3125.0}, {"jj9", 3700.0}, {"scj9", 4440.0}, {"bxj9", 4070.0},
    {"jj11", 1000.0}, {"scj11", 1100.0}, {"bxj11", 1050.0}, {"jj12", 1173.0}, {"scj12", 1250.0}, {"bxj12", 1200.0},
    {"jj14", 2350.0}, {"scj14", 2538.0}, {"bxj14", 2453.0}, {"sgqfjj1", 3305.0}, {"jjsj1", 597.96},
    {"scjsj1", 623.54}, {"bxjsj1", 609.53}, {"sgqfjj3", 370.26}, {"jjsj3", 529.38}, {"scjsj3", 556.75},
    {"bxjsj3", 535.88}, {"sgqfjj7", 250.0}, {"jjsj7", 112.5}, {"scjsj7", 117.5}, {"bxjsj7", 112.5},
    {"sgqfjj9", 1029.64}, {"jjsj9", 158.43}, {"scjsj9", 183.22}, {"bxjsj9", 170.83}, {"sgqfjj11", 291.2},
    {"jjsj11", 43.3}, {"scjsj11", 46.6}, {"bxjsj11", 44.9}, {"sgqfjj12", 23.46}, {"jjsj12", 40.08},
    {"scjsj12", 42.66}, {"bxjsj12", 40.99}, {"dyyf", 177.46}, {"clbyf", 80.01}, {"sgfzf", 309.69},
    {"jtcf", 350.72}, {"lssshf", 483.52}, {"xcglf", 107.16}, {"qyglf", 1795.38}, {"cwfy", 177.83},
    {"jhlr", 1787.21}, {"fl1", 22.722407123}, {"fl3", 2.399644246}, {"fl7", 8.077169689}, {"fl9", 27.827694595},
    {"fl11", 29.1169}, {"fl12", 2.0}, {"qfid", 1.0},
};

// The eight estimate tables of the end-to-end runs: unit quantities 1, 10 and
// 100, adjustment coefficients 0, 1 and 1.1, quantities with fractions.
struct DemoTable {
    // The number of the table, its quantity, the quota unit its prices refer to, and the
    // adjustment coefficient.
    int n;
    double gcl;
    int u;
    double tzxs;
    // The nine parts come in threes, one group for each price in the order of the first three
    // amounts, and each group adds up to its price. Table 1 has 512.3 + 980.11 + 240.22 = 1732.63.
    // Keep this when changing a figure, or the parts in the result row no longer add up to the
    // direct cost.
    std::array<double, 12> amounts; // dejj, descj, debxj, then the nine cost parts
};
// A coefficient of 0 leaves the price as it is, like 1. Table 4 shows that the amount uses the
// rounded unit price: 1234.567 / 100 becomes 12.35, and 250 × 12.35 = 3087.5 gives 3088, while the
// unrounded price would give 3086.
const DemoTable kTables[] = {
    {1, 7.125, 1, 0, {1732.63, 1824.21, 1796.55, 512.3, 980.11, 240.22, 560.4, 1010.7, 253.11, 540.0, 1000.0, 256.55}},
    {2, 3, 10, 1.1, {6666.6, 7000.0, 6333.3, 1200.5, 4000.25, 1465.85, 1300.0, 4200.0, 1500.0, 1100.0, 3800.3, 1433.0}},
    {3, 12.5, 100, 0, {123456.7, 130000.0, 125000.0, 20000.0, 90000.7, 13456.0, 21000.0, 95000.0, 14000.0, 20500.0, 91000.0, 13500.0}},
    {4, 250, 100, 1, {1234.567, 1300.0, 1250.0, 300.0, 800.567, 134.0, 320.0, 840.0, 140.0, 310.0, 805.0, 135.0}},
    {5, 3.7, 1, 0, {1000.0, 1200.0, 1100.0, 300.0, 500.0, 200.0, 360.0, 600.0, 240.0, 330.0, 550.0, 220.0}},
    {6, 10, 1, 0, {100.0, 110.0, 105.0, 0.0, 100.0, 0.0, 0.0, 110.0, 0.0, 0.0, 105.0, 0.0}},
    {7, 0.5, 1, 0, {2345.6, 2500.0, 2400.0, 345.6, 2000.0, 0.0, 400.0, 2100.0, 0.0, 380.0, 2020.0, 0.0}},
    {8, 42.3, 10, 0, {555.55, 600.0, 580.0, 100.0, 400.0, 55.55, 110.0, 430.0, 60.0, 105.0, 415.0, 60.0}},
};

using Dump = std::vector<QVariantList>;

// The fixture bears the same name as the class under test, so inside it and in its tests a plain
// FeeRun means the fixture. That is why the class under test is written fees::FeeRun throughout.
class FeeRun : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        state.programDir = fixtures::programDir();
    }

    // Adds the eight tables and gives each its own quota number, 1001 to 1008, with a unit and a
    // type, so that a test can see these texts copied into the fee basis.
    void addDemoTables()
    {
        for (const DemoTable& t : kTables) {
            addTable({t.n, t.gcl, t.u, t.tzxs, 0, t.amounts});
            run("update dejg set debh=?, dedw=?, delx=? where gjbxh=?",
                {1000 + t.n, QStringLiteral("m3"), QStringLiteral("Z"), t.n});
        }
    }
    // The number is the count of rows plus one, so the first fee after the table has been emptied
    // is number 1 again. The refusal messages quote that number.
    void addSpecialFee(double sl, double dj, bool taxable)
    {
        run("insert into zxfdata (xh, zxfmc, sl, dj, js) values ((select count(*) + 1 from zxfdata), 'fee', ?, ?, ?)",
            {sl, dj, taxable ? -1 : 0});
    }

    // Class 1 概算 at 1.03, 华北, 25 km, offshore works on an island with the tug fee.
    fees::FeeRun class1Run()
    {
        // The run is opened on the project, so works class and estimate kind are set first. They
        // stay in the fixture's state afterwards, and a later run in the same test sees them
        // unless it sets its own.
        state.project.worksClass = 1;
        state.estimateKind = 1;
        state.project.offshoreWorks = true;
        fees::FeeRun r;
        r.open(state, state.project);
        r.params.regionIndex = 1;
        r.params.regionText = QStringLiteral("华北");
        r.params.expansionText = QStringLiteral("1.03");
        r.params.island = true;
        r.params.tug = true;
        // The position is the category: tables 1 and 2 go to A, 3 to B, 4 to F, 5 to H, 6 to L, 7
        // to M and 8 to N. This way the ordinary categories and all three special ones take part
        // in one run.
        r.ranges = {"1-2", "3", "", "", "", "4", "", "5", "", "", "", "6", "7", "8"};
        return r;
    }

    // Class 3 预算, 三类工程, 500 km with the tug fee, tax of 县城镇 (sj32).
    fees::FeeRun class3Run()
    {
        state.project.worksClass = 3;
        state.estimateKind = 2;
        state.project.offshoreWorks = false;
        fees::FeeRun r;
        r.open(state, state.project);
        // The index and the text go together: an index of -1 means the text was not picked from
        // the list and is refused, while the text itself ends up in the sgjl column. The region is
        // left as open sets it, which the result row shows as 东北.
        r.params.distanceIndex = 3;
        r.params.distanceText = QStringLiteral("500公里以内");
        r.params.tug = true;
        r.params.taxText = QStringLiteral("3.35");
        r.ranges = {"1-2", "", "3", "", "", "", "4", "", "5", "", "6", "7", "", "8"};
        return r;
    }

    // Gives only the kind of outcome and uses the fixture's prompter. Tests that need the failure
    // text, the box to focus or a fresh prompter call run themselves.
    RunOutcome::Kind runFees(fees::FeeRun& r) { return r.run(project, state, state.project, prompter).kind; }

    // Reads a table into plain values, so that two states can be compared with ==. The fixed row
    // order keeps that comparison meaningful. A query that fails is reported by the expectation
    // and gives an empty dump, since the loop tests ok before it touches the query.
    Dump dump(const QString& table)
    {
        Dump rows;
        Result<QSqlQuery> q = db::exec(project, "select * from " + table + " order by rowid");
        EXPECT_TRUE(q.ok());
        while (q.ok() && q->next()) {
            QVariantList row;
            for (int i = 0; i < q->record().count(); ++i)
                row << q->value(i);
            rows.push_back(row);
        }
        return rows;
    }
    // The five tables a run writes, by name. Comparing two of these maps compares every cell
    // exactly, with no tolerance.
    std::map<QString, Dump> dumpResults()
    {
        std::map<QString, Dump> all;
        for (const char* t : {"gystablenr", "gystableres", "xxgxinfo", "flhz", "qfhzb1"})
            all[QString::fromLatin1(t)] = dump(QString::fromLatin1(t));
        return all;
    }

    // The one row of `table`: every numeric column equal to its expected
    // value (0 when not listed), the text columns as given.
    template <size_t N>
    void expectRow(const QString& table, const Field (&expected)[N], const std::map<QString, QString>& texts)
    {
        SCOPED_TRACE(table.toStdString());
        std::map<QString, double> values;
        for (const Field& f : expected)
            values[QString::fromLatin1(f.name)] = f.value;
        // The asserts leave only this function, not the calling test, so a missing row here does
        // not keep the caller from checking its other tables.
        const Dump rows = dump(table);
        ASSERT_EQ(rows.size(), 1u);
        const QStringList columns = db::columns(project, table);
        // Counts the listed fields that met a column. The final comparison with N catches a
        // misspelt name in the expected list, which would otherwise be skipped without a word, and
        // also a name listed twice, since the map keeps just one of them.
        size_t seen = 0;
        for (int i = 0; i < columns.size(); ++i) {
            const QString& column = columns[i];
            const QVariant v = rows[0][i];
            if (auto text = texts.find(column); text != texts.end()) {
                EXPECT_EQ(v.toString(), text->second) << column.toStdString();
                continue;
            }
            const auto want = values.find(column);
            seen += want != values.end();
            // A column that is not listed must be 0, and a null also reads as 0. The tolerance
            // allows for sums whose last binary digits depend on the order of adding.
            EXPECT_NEAR(v.toDouble(), want == values.end() ? 0 : want->second, 1e-6) << column.toStdString();
        }
        EXPECT_EQ(seen, N);
    }

    // Both members are new for each test but shared by all runs within one test, so the messages
    // of several runs pile up in the one prompter.
    TestState state;
    ScriptedPrompter prompter;
};

// The fee summary keeps the range lists as they were entered, in the columns gjbh1 to gjbh14;
// empty lists are expected as empty texts.
std::map<QString, QString> rangeTexts(const std::array<QString, kCategories>& ranges)
{
    std::map<QString, QString> texts;
    for (int n = 1; n <= kCategories; ++n)
        texts[QStringLiteral("gjbh%1").arg(n)] = ranges[static_cast<size_t>(n - 1)];
    return texts;
}

TEST_F(FeeRun, Class1EndToEnd)
{
    addDemoTables();
    addSpecialFee(2, 150.5, true);
    addSpecialFee(1, 1000, false);
    addSpecialFee(3.3, 33.33, true);
    fees::FeeRun r = class1Run();
    // Yes brings in the small-works surcharge, 5 % of the direct cost, fees and tax of A, B and F:
    // at the base price 34056.95 + 4716.18 + 1322.49 = 40095.62, which gives the 2004.78 in
    // xxgcf1.
    prompter.answer(Prompter::Answer::Yes); // 是否为小型工程（*0.05）
    ASSERT_EQ(runFees(r), RunOutcome::Kind::Completed) << prompter.messages.join(" | ").toStdString();

    EXPECT_EQ(prompter.messages, QStringList({"是否为小型工程（*0.05）", "取费计算结束！"}));
    EXPECT_EQ(prompter.icons.last(), Prompter::Icon::Information) << "a success is no warning";
    EXPECT_EQ(prompter.defaults.first(), Prompter::Answer::Yes) << "the built-in rule offers Yes";
    EXPECT_EQ(prompter.titles.last(), QStringLiteral("取费计算"));
    EXPECT_EQ(prompter.beeps, 1);
    expectRow("gystableres", kClass1Gystableres,
              {{"gclb", "一类工程"}, {"dq", "华北"}, {"sgjl", "25公里以内"}, {"gd", "外海，孤岛"}});
    expectRow("flhz", kClass1Flhz, {{"gclb", "一类工程"}});
    expectRow("qfhzb1", kClass1Qfhzb1, rangeTexts(r.ranges));
    // The note writes the factor without its leading zero, and the text is compared as stored.
    EXPECT_EQ(dump("xxgxinfo"), Dump({{QStringLiteral("小型工程:.05")}}));

    // The fee basis: one row per table in table order, unit prices after the
    // adjustment coefficient and per quota unit, whole amounts.
    const Dump basis = dump("gystablenr");
    ASSERT_EQ(basis.size(), 8u);
    // Table number, then unit price and amount at each of the three prices. Table 2 has a
    // coefficient of 1.1 and prices per 10 units: 6666.6 × 1.1 / 10 = 733.326, kept as 733.33, and
    // 3 × 733.33 = 2199.99 gives 2200.
    const double expected[8][7] = {
        {1, 1732.63, 12345, 1824.21, 12997, 1796.55, 12800}, {2, 733.33, 2200, 770, 2310, 696.66, 2090},
        {3, 1234.57, 15432, 1300, 16250, 1250, 15625},       {4, 12.35, 3088, 13, 3250, 12.5, 3125},
        {5, 1000, 3700, 1200, 4440, 1100, 4070},             {6, 100, 1000, 110, 1100, 105, 1050},
        {7, 2345.6, 1173, 2500, 1250, 2400, 1200},           {8, 55.56, 2350, 60, 2538, 58, 2453},
    };
    for (size_t i = 0; i < 8; ++i) {
        const QVariantList& row = basis[i];
        EXPECT_EQ(row[0].toInt(), expected[i][0]);
        EXPECT_EQ(row[1].toInt(), 1001 + static_cast<int>(i));
        EXPECT_EQ(row[2].toString(), QStringLiteral("表%1").arg(i + 1));
        EXPECT_EQ(row[3].toString(), QStringLiteral("m3"));
        EXPECT_EQ(row[4].toDouble(), kTables[i].gcl);
        EXPECT_EQ(row[5].toString(), QStringLiteral("Z"));
        // The six price columns start at index 6, after number, quota number, name, unit, quantity
        // and type; the expected row has them from index 1.
        for (int c = 0; c < 6; ++c)
            EXPECT_DOUBLE_EQ(row[6 + c].toDouble(), expected[i][1 + c]) << "table " << i + 1 << " column " << 6 + c;
    }
    EXPECT_TRUE(state.project.feesCalculated);
    // A completed run ends the editing by hand, so the next run works its rates out again unless
    // the editor is opened once more.
    EXPECT_FALSE(r.ratesEditedByHand);
    EXPECT_FALSE(r.ratesInitialised);
}

TEST_F(FeeRun, Class3EndToEnd)
{
    addDemoTables();
    addSpecialFee(2, 150.5, true);
    addSpecialFee(1, 1000, false);
    fees::FeeRun r = class3Run();
    prompter.answer(Prompter::Answer::No); // not a small works
    ASSERT_EQ(runFees(r), RunOutcome::Kind::Completed) << prompter.messages.join(" | ").toStdString();
    EXPECT_EQ(prompter.messages, QStringList({"是否为小型工程（*0.05）", "取费计算结束！"}));
    EXPECT_EQ(prompter.defaults.first(), Prompter::Answer::Yes) << "one default under both rules";
    expectRow("gystableres", kClass3Gystableres,
              {{"gclb", "三类工程"}, {"dq", "东北"}, {"sgjl", "500公里以内"}, {"gd", ""}});
    expectRow("flhz", kClass3Flhz, {{"gclb", "三类工程"}});
    expectRow("qfhzb1", kClass3Qfhzb1, rangeTexts(r.ranges));
    // Without small works the note still gets its one row, with an empty text.
    const Dump note = dump("xxgxinfo");
    ASSERT_EQ(note.size(), 1u);
    EXPECT_TRUE(note[0][0].toString().isEmpty());
}

// A second run that keeps the earlier choices reloads the stored rates and the
// stored range lists and gives the same result, field for field.
TEST_F(FeeRun, KeepingTheChoicesGivesTheSameResult)
{
    addDemoTables();
    addSpecialFee(2, 150.5, true);
    // The second pass works on the same project, so the class 3 run also has to replace all that
    // the class 1 runs stored.
    for (bool supplementary : {false, true}) {
        SCOPED_TRACE(supplementary ? "class 3" : "class 1");
        fees::FeeRun first = supplementary ? class3Run() : class1Run();
        prompter.answer(Prompter::Answer::Yes);
        ASSERT_EQ(runFees(first), RunOutcome::Kind::Completed);
        const auto before = dumpResults();

        fees::FeeRun again;
        again.open(state, state.project);
        again.choicesAnew = false;
        // Only the parameters are handed over in memory. The range lists come from the project
        // below, and the rates have to come from there as well, because this object has never
        // worked any out.
        again.params = first.params;
        Result<std::array<std::optional<QString>, kCategories>> stored = readStoredRanges(project);
        ASSERT_TRUE(stored.ok());
        // A stored list may be missing; it then counts as an empty one.
        for (size_t n = 0; n < stored->size(); ++n)
            again.ranges[n] = (*stored)[n].value_or(QString());
        prompter.answer(Prompter::Answer::Yes);
        ASSERT_EQ(runFees(again), RunOutcome::Kind::Completed);
        EXPECT_EQ(dumpResults(), before);
    }
}

// A statement that fails in the last step rolls the whole run back: every fee
// table, the stale flag in the file and in memory, and the rate table.
TEST_F(FeeRun, FailureLeavesThePreviousResult)
{
    addDemoTables();
    fees::FeeRun r = class1Run();
    ASSERT_EQ(runFees(r), RunOutcome::Kind::Completed);
    // The first run has set the flag. Clearing it here means that a failed run which leaves it set
    // is noticed at the end.
    ASSERT_TRUE(staleflags::resetFeeCalculated(project, state.project).ok());
    const auto before = dumpResults();
    // The trigger lets the earlier steps write their tables and then stops the insert into
    // gystableres, so there is something to roll back.
    run("create trigger broken before insert on gystableres begin select raise(abort, 'disk full'); end");

    // The ranges, the region and one rate all differ from the first run. With the same input, a
    // step that was wrongly kept would store the same figures and the comparison could not tell.
    r.ranges = {"1-8", "", "", "", "", "", "", "", "", "", "", "", "", ""};
    r.params.regionIndex = 0; // other rates than the stored ones
    r.rates.at(1, 2) = 0.5;
    const FeeRateTable ratesBefore = r.rates;
    const RunOutcome outcome = r.run(project, state, state.project, prompter);
    ASSERT_EQ(outcome.kind, RunOutcome::Kind::Failed);
    EXPECT_TRUE(outcome.failure.text().contains(QStringLiteral("disk full")));
    EXPECT_EQ(dumpResults(), before);
    EXPECT_FALSE(state.project.feesCalculated);
    EXPECT_EQ(r.rates.rates, ratesBefore.rates);
}

// The checks before the run: each refuses with its message and the box to
// focus, and nothing is written.
TEST_F(FeeRun, AssignmentChecks)
{
    addDemoTables();
    // Table 6 is too small in every case, yet only the last case reports it. The other cases thus
    // also show that their own check comes before the one on quantities.
    run("update dejg set degcl = 0.004 where gjbxh = 6");
    struct Case {
        const char* name;
        std::array<QString, kCategories> ranges;
        int distance;
        const char* message;
        // The category whose box takes the focus, counted from 1; 0 stands for no box.
        int focus;
        int beeps;
    };
    // A table claimed twice is reported for the later category, with a beep. A range wholly beyond
    // table 8, such as 9-12, is refused, but 5-20 is accepted and only table 4, which nobody
    // claimed, is reported. The last case names table 2 twice within A, which is no duplicate.
    // Reversed and malformed lists are refused here, although CategoryMarks passes over them when
    // it reads the boxes.
    const Case cases[] = {
        {"B names a table of A", {"1-5", "5-6", "", "", "", "", "", "", "", "", "", "", "", "7-8"}, 0,
         "估价表序号：5,工程B有重复取费项！", 2, 1},
        {"M names a table of A", {"1-5", "", "", "", "", "", "", "", "", "", "", "", "3", ""}, 0,
         "估价表序号：3,工程M有重复取费项！", 13, 1},
        {"a restored D list is checked too", {"1-8", "", "", "2", "", "", "", "", "", "", "", "", "", ""}, 0,
         "估价表序号：2,工程D有重复取费项！", 4, 1},
        {"a reversed range", {"1-4,6-8", "5-3", "", "", "", "", "", "", "", "", "", "", "", ""}, 0,
         "工程B的分部分项工程范围“5-3”有误，请按“1-5,8”的形式输入！", 2, 0},
        {"a table the project does not have", {"1-8", "", "", "", "", "", "", "", "", "", "", "", "", "1-2,99"}, 0,
         "工程N的分部分项工程范围“1-2,99”中的“99”没有对应的估价表，请重新输入！", 14, 0},
        {"a range beyond the last table", {"1-4", "", "", "", "", "", "", "", "", "", "", "", "9-12", ""}, 0,
         "工程M的分部分项工程范围“9-12”中的“9-12”没有对应的估价表，请重新输入！", 13, 0},
        {"table 0", {"0,1-8", "", "", "", "", "", "", "", "", "", "", "", "", ""}, 0,
         "工程A的分部分项工程范围“0,1-8”中的“0”没有对应的估价表，请重新输入！", 1, 0},
        {"a range running past the last table keeps room", {"5-20", "1-3", "", "", "", "", "", "", "", "", "", "", "", ""}, 0,
         "工程:4 未选择取费项!", 0, 0},
        {"all boxes blank", {}, 0, "工程:1 未选择取费项!", 0, 0},
        {"a list outside the grammar", {"1-8", "", "", "", "", "", "", "", "", "", "", "", "5-", ""}, 0,
         "工程M的分部分项工程范围“5-”有误，请按“1-5,8”的形式输入！", 13, 0},
        {"a typed distance", {"1-8", "", "", "", "", "", "", "", "", "", "", "", "", ""}, -1,
         "施工单位基地距工程所在地距离只能从列表中选择！", 0, 0},
        {"a quantity that rounds to 0.00", {"1-3,2", "4-8", "", "", "", "", "", "", "", "", "", "", "", ""}, 0,
         "估价表6的工程量不足0.005，请先修改工程量！", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A prompter of its own for each case, so that the message list holds just this refusal.
        // As it holds no other message, the refusal also comes before the small-works question.
        ScriptedPrompter own;
        fees::FeeRun r = class1Run();
        r.ranges = c.ranges;
        r.params.distanceIndex = c.distance;
        const RunOutcome outcome = r.run(project, state, state.project, own);
        EXPECT_EQ(outcome.kind, RunOutcome::Kind::Refused);
        EXPECT_EQ(own.messages, QStringList({QString::fromUtf8(c.message)}));
        EXPECT_EQ(outcome.focusCategory, c.focus);
        EXPECT_EQ(own.beeps, c.beeps);
        EXPECT_TRUE(dump("gystablenr").empty());
        EXPECT_FALSE(state.project.feesCalculated);
    }
}

// A tax box without a rate and a special fee whose amount overflowed would
// both run as 0 without a word: the run refuses them and names what to mend.
TEST_F(FeeRun, UnusableTaxAndSpecialFeeAmountsAreRefused)
{
    addDemoTables();
    const struct {
        const char* name;
        const char* tax;
        // Quantity times price is the amount of the fee. 1e308 × 1e308 overflows to infinity. 1e7
        // × 1e7 is finite, but at 1e14 neighbouring doubles lie more than a cent apart. 1e20 and
        // 1e2 as tax rates do parse as numbers, so they are refused for their size and not for
        // their form.
        double feeQuantity;
        double feePrice;
        const char* message;
    } cases[] = {
        {"an empty tax box", "", 1, 100, "税率不能为空，请重新输入！"},
        {"a lone point", ".", 1, 100, "税率不是数字，请重新输入！"},
        {"a comma in the rate", "3,41", 1, 100, "税率不是数字，请重新输入！"},
        {"a negative rate", "-3.41", 1, 100, "税率不能小于零，请重新输入！"},
        {"a rate past 100 %", "1e20", 1, 100, "税率须在0至99.99之间，请重新输入！"},
        {"a rate of 100 %", "1e2", 1, 100, "税率须在0至99.99之间，请重新输入！"},
        {"an overflowing special fee", "3.41", 1e308, 1e308,
         "第1号专项费“fee”的金额超出可计算的范围，无法取费！\n请先在专项费中修改它的数量或单价。"},
        {"a special fee past the cents", "3.41", 1e7, 1e7,
         "第1号专项费“fee”的金额超出可计算的范围，无法取费！\n请先在专项费中修改它的数量或单价。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves the fee added next as the only one, numbered 1 as the messages expect.
        run("delete from zxfdata");
        addSpecialFee(c.feeQuantity, c.feePrice, true);
        ScriptedPrompter own;
        fees::FeeRun r = class1Run();
        r.params.taxText = QString::fromLatin1(c.tax);
        EXPECT_EQ(r.run(project, state, state.project, own).kind, RunOutcome::Kind::Refused);
        EXPECT_EQ(own.messages, QStringList({QString::fromUtf8(c.message)}));
        EXPECT_TRUE(dump("gystableres").empty());
        EXPECT_TRUE(dump("qfhzb1").empty());
        EXPECT_FALSE(state.project.feesCalculated);
    }
    // A rate of 0 typed as such is a rate.
    run("delete from zxfdata");
    fees::FeeRun r = class1Run();
    r.params.taxText = QStringLiteral("0");
    prompter.answer(Prompter::Answer::No);
    EXPECT_EQ(runFees(r), RunOutcome::Kind::Completed);
}

// A budget of two tables: the basis rows of the worked example, the factor 1,
// the direct costs unchanged, no site remark for sheltered works.
TEST_F(FeeRun, BudgetBasisAndResultRow)
{
    // 123 per 100 units gives a unit price of 1.23, and 7.5 × 1.23 = 9.225 is stored as 9. The
    // second table gives 10 × 1.1 = 11 and 2 × 11 = 22. Together they make the 31 expected for
    // jjzjf; an expansion factor of 1.05 would have raised it.
    addTable({1, 7.5, 100, 0, 0, {123, 130, 125}});
    addTable({2, 2, 1, 1.1, 0, {10, 12, 11}});
    state.estimateKind = 2;
    state.project.offshoreWorks = false;
    fees::FeeRun r;
    r.open(state, state.project);
    r.params.expansionText = QStringLiteral("1.05"); // not read for a budget
    r.ranges[0] = QStringLiteral("1-2");
    prompter.answer(Prompter::Answer::No);
    ASSERT_EQ(runFees(r), RunOutcome::Kind::Completed);
    EXPECT_EQ(fixtures::column(resultfile::path(dir.path(), "P1"), "select jjdj from gystablenr order by xh"),
              QVariantList({1.23, 11.0}));
    EXPECT_EQ(fixtures::column(resultfile::path(dir.path(), "P1"), "select jjhj from gystablenr order by xh"),
              QVariantList({9.0, 22.0}));
    const Dump res = dump("gystableres");
    ASSERT_EQ(res.size(), 1u);
    const QStringList columns = db::columns(project, "gystableres");
    EXPECT_EQ(res[0][columns.indexOf("gsfactor")].toDouble(), 1);
    EXPECT_EQ(res[0][columns.indexOf("jjzjf")].toDouble(), 31);
    EXPECT_EQ(res[0][columns.indexOf("gd")].toString(), QString());
    EXPECT_EQ(res[0][columns.indexOf("gdxs")].toDouble(), 1);
    EXPECT_EQ(res[0][columns.indexOf("zxf")].toDouble(), 0);
}

// Every table in L: the project profit is the fill-value profit on L's direct
// cost and its composite rate the fill profit rate; older rows of the fee
// summary all give way to the one new row.
TEST_F(FeeRun, AllTablesInL)
{
    addDemoTables();
    // Two rows left over from before; the count of 1 after the run shows that both were removed
    // and not just one overwritten.
    run("insert into qfhzb1 (qfid) values (0)");
    run("insert into qfhzb1 (qfid) values (0)");
    fees::FeeRun r = class1Run();
    r.ranges = {"", "", "", "", "", "", "", "", "", "", "", "1-8", "", ""};
    ASSERT_EQ(runFees(r), RunOutcome::Kind::Completed);
    const QString file = resultfile::path(dir.path(), "P1");
    EXPECT_EQ(fixtures::value(file, "select count(*) from qfhzb1").toInt(), 1);
    // The profit is the fill value's profit, to the cent.
    EXPECT_NEAR(fixtures::value(file, "select jhlr from qfhzb1").toDouble(),
                rounding::cents(fixtures::value(file, "select jhlr12 from flhz").toDouble()), 1e-9);
    // The summary and the rate table hold percentages, so a rate of 0.03 reads as 3.
    EXPECT_EQ(fixtures::value(file, "select fl12 from qfhzb1").toDouble(), 3);
    EXPECT_EQ(fixtures::value(file, "select lrg from flhz").toDouble(), 3);
    // Only L, M and N filled: no small-works question.
    EXPECT_EQ(prompter.messages, QStringList({"取费计算结束！"}));
}

// The project's profit is the sum of the categories' profits: two large
// quantities, whose profit rounded per unit of quantity is far from the
// profit worked out on the category totals.
TEST_F(FeeRun, TheProfitTotalIsTheSumOfTheCategoryProfits)
{
    // Rounding the profit to the cent for one unit can be off by half a cent, which over 123457.3
    // units comes to about 617. The direct cost, about 5.6 million, also lies above the
    // small-works limit, so no answer is queued.
    addTable({1, 123457.3, 1, 0, 0, {45.37, 48.5, 47, 12, 30, 3.37, 13, 31.5, 4, 12.5, 31, 3.5}});
    addTable({2, 98765.43, 1, 0, 0, {33.21, 35, 34, 9, 20, 4.21, 10, 20.5, 4.5, 9.5, 20.3, 4.2}});
    fees::FeeRun r = class1Run();
    r.ranges = {"1", "", "", "", "", "2", "", "", "", "", "", "", "", ""};
    ASSERT_EQ(runFees(r), RunOutcome::Kind::Completed) << prompter.messages.join(" | ").toStdString();
    const QString file = resultfile::path(dir.path(), "P1");
    double categories = 0;
    // Categories 13 and 14 bear no profit, so the sum ends at 12.
    for (int n = 1; n <= 12; ++n)
        categories += fixtures::value(file, QStringLiteral("select jhlr%1 from flhz").arg(n)).toDouble();
    EXPECT_NEAR(fixtures::value(file, "select jhlr from qfhzb1").toDouble(), rounding::cents(categories), 1e-6);
}

// Beyond 25 km an abandoned mobilisation prompt abandons the run: nothing is
// written and the rate table is as it was.
TEST_F(FeeRun, AbandonedPromptWritesNothing)
{
    addDemoTables();
    fees::FeeRun r = class1Run();
    r.params.distanceIndex = 1;
    // A value that no calculation would give, to show that the table is put back and not merely
    // cleared.
    r.rates.at(3, 3) = 0.25;
    const FeeRateTable before = r.rates;
    // A null text stands for a prompt that was cancelled. It is asked once and not repeated.
    prompter.inputText(QString());
    EXPECT_EQ(runFees(r), RunOutcome::Kind::Abandoned);
    EXPECT_EQ(prompter.prompts.size(), 1);
    EXPECT_EQ(r.rates.rates, before.rates);
    for (const auto& [table, rows] : dumpResults())
        EXPECT_TRUE(rows.empty()) << table.toStdString();
}

// The rate editor's preparation and a run with rates edited by hand.
TEST_F(FeeRun, RatesForTheEditor)
{
    addDemoTables();
    fees::FeeRun r = class1Run();
    ASSERT_TRUE(r.prepareRatesForEditor(project, prompter));
    EXPECT_TRUE(r.ratesEditedByHand);
    EXPECT_TRUE(r.ratesInitialised);
    // The editor works with fractions, the stored table with percentages: 0.01581 here is the
    // 1.581 of the class 1 run.
    EXPECT_EQ(r.rates.at(1, 1), 0.01581);
    // Edited by hand; a second opening within the dialog keeps the edits.
    r.rates.at(1, 1) = 0.02;
    ASSERT_TRUE(r.prepareRatesForEditor(project, prompter));
    EXPECT_EQ(r.rates.at(1, 1), 0.02);
    prompter.answer(Prompter::Answer::No);
    ASSERT_EQ(runFees(r), RunOutcome::Kind::Completed);
    const QString file = resultfile::path(dir.path(), "P1");
    EXPECT_EQ(fixtures::value(file, "select dyyfl1 from flhz").toDouble(), 2);
    EXPECT_FALSE(r.ratesEditedByHand);

    // Keeping the choices: the stored rates are reloaded at every opening.
    fees::FeeRun kept = class1Run();
    // With the choices kept, the rates come from the project. The 0.9 set below is therefore
    // replaced by the 0.02 that the run above stored.
    kept.choicesAnew = false;
    kept.rates.at(1, 1) = 0.9;
    ASSERT_TRUE(kept.prepareRatesForEditor(project, prompter));
    EXPECT_DOUBLE_EQ(kept.rates.at(1, 1), 0.02);
    kept.rates.at(7, 8) = 0.3;
    // Cancelling clears the first rate and both flags but does not wipe the whole table: the rate
    // of item 7 in category 8 stays.
    kept.cancelRateEditor();
    EXPECT_EQ(kept.rates.at(1, 1), 0);
    EXPECT_EQ(kept.rates.at(7, 8), 0.3);
    EXPECT_FALSE(kept.ratesEditedByHand);
    EXPECT_FALSE(kept.ratesInitialised);

    // An abandoned prompt opens no editor and leaves the table.
    fees::FeeRun far = class1Run();
    // A distance that asks for the mobilisation prompt, which is then cancelled.
    far.params.distanceIndex = 2;
    prompter.inputText(QString());
    EXPECT_FALSE(far.prepareRatesForEditor(project, prompter));
    EXPECT_FALSE(far.ratesEditedByHand);
    EXPECT_FALSE(far.ratesInitialised);
    EXPECT_EQ(far.rates.at(1, 1), 0);
}

// The small-works question and surcharges.
TEST_F(FeeRun, SmallWorksQuestionAndSurcharges)
{
    SmallWorksBasis b;
    b.categoriesUsed = true;
    // The limit of 3000000 is included and is held against the first price alone; the other two
    // are above it here and make no difference. One cent more at the first price and the question
    // is not asked. It is not asked either, however small the works, when none of the categories
    // concerned is used.
    b.directCost = {3000000, 3100000, 3050000};
    EXPECT_TRUE(smallWorksAsked(b));
    b.directCost[0] = 3000000.01;
    EXPECT_FALSE(smallWorksAsked(b));
    b.directCost[0] = 100;
    b.categoriesUsed = false;
    EXPECT_FALSE(smallWorksAsked(b));

    // The two single amounts count the same at each price, while direct cost and tax differ: (100
    // + 5 + 7 + 4) × 0.05 = 5.80 and (120 + 5 + 7 + 5) × 0.05 = 6.85.
    b = {true, {100, 120, 110}, 5, 7, {4, 5, 4}};
    const auto s = smallWorksSurcharges(b);
    EXPECT_EQ(s[0], 5.80);
    EXPECT_EQ(s[1], 6.85);
    EXPECT_EQ(s[2], 6.30);
}

// Only D, E and G..N filled: the question is never asked.
TEST_F(FeeRun, NoSmallWorksQuestionWithoutABCF)
{
    addDemoTables();
    fees::FeeRun r = class1Run();
    // Every table has a category, so the run completes, and the direct cost is small enough for
    // the question. Only the choice of categories keeps it away.
    r.ranges = {"", "", "", "1", "2", "", "3", "4", "5", "6", "", "", "7", "8"};
    ASSERT_EQ(runFees(r), RunOutcome::Kind::Completed);
    EXPECT_EQ(prompter.messages, QStringList({"取费计算结束！"}));
}

// The supplementary rule stores the planned profit from the totals.
TEST_F(FeeRun, PlannedProfitFromTheCategoryTotals)
{
    FeeRateTable rates;
    rates.profitRate = 0.07;
    CategoryResults r;
    // Category B takes its profit on a tenth of the direct cost plus the fees: (80 + 40) × 0.07 =
    // 8.4. The composite rate still refers to the whole direct cost: (40 + 8.4) / 800 = 6.05 %.
    r.directCost[1][0] = 800;
    r.feeTotals[1] = 40;
    EXPECT_NEAR(r.plannedProfitFromTotals(rates)[1], 8.4, 1e-12);
    r.computeCompositeRates(rates, works::kClass3);
    EXPECT_NEAR(r.compositeRates[1], 6.05, 1e-12);
}

} // namespace
