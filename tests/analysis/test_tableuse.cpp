#include "analysis/tableuse.h"
#include "common/numtext.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace analysis;

const QString kCement = QStringLiteral(" 4-  1- 4");
const QString kDiesel = QStringLiteral("13-167- 7");
const QString kShipDiesel = QStringLiteral("13-167- 8");
const QString kPower = QStringLiteral("24- 53- 1");

UseLine line(const char* code, double de, int kind = 0)
{
    return UseLine{QString::fromUtf8(code), de, kind};
}

TEST(TableUse, AResourceSumsEveryLineWithTheMixFactor)
{
    struct Case {
        const char* name;
        std::vector<UseLine> lines;
        TableQuantity table;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"no line of the code", {line("50-  1- 1", 2)}, {200, 100, 1}, std::nullopt},
        {"a line of zero consumption", {line(" 4-  1- 4", 0)}, {200, 100, 1}, 0},
        {"a line of its own", {line(" 4-  1- 4", 0.05)}, {200, 100, 1}, 0.1},
        {"a component takes its mix line's consumption",
         {line("26-  5- 3", 1.02), line(" 4-  1- 4", 0.3, 10), line(" 5-  9- 1", 0.5, 10)}, {200, 100, 1}, 0.612},
        {"a component and a line of its own",
         {line("26-  5- 3", 1.02), line(" 4-  1- 4", 0.3, 10), line(" 4-  1- 4", 0.05)}, {200, 100, 1}, 0.712},
        {"every line of its own counts, not only the first",
         {line(" 4-  1- 4", 0.05), line(" 5-  9- 1", 1), line(" 4-  1- 4", 0.1)}, {200, 100, 1}, 0.3},
        {"the mix of the nearest line above, not of the first mix",
         {line("26-  5- 3", 1.02), line(" 4-  1- 4", 0.3, 10), line("26-  7- 1", 2), line(" 4-  1- 4", 0.1, 10)},
         {10, 1, 1}, 3.06 + 2},
        {"the factor scales every line", {line(" 4-  1- 4", 0.05), line(" 4-  1- 4", 0.05)}, {200, 100, 1.2}, 0.24},
        // 0.0004 each, rounded to 0 after every addition: no sum appears.
        {"the running sum is rounded after every addition",
         {line(" 4-  1- 4", 0.0004), line(" 4-  1- 4", 0.0004), line(" 4-  1- 4", 0.0004)}, {1, 1, 1}, 0},
        // 0.0006 rounds to 0.001 at once, then 0.0016 to 0.002.
        {"halves round up at each step", {line(" 4-  1- 4", 0.0006), line(" 4-  1- 4", 0.0006)}, {1, 1, 1}, 0.002},
        {"a component before any mix line counts as its own", {line(" 4-  1- 4", 0.3, 10)}, {1, 1, 1}, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<double> use = resourceUse(c.lines, kCement, c.table);
        ASSERT_EQ(use.has_value(), c.expected.has_value());
        if (use) {
            EXPECT_DOUBLE_EQ(*use, *c.expected);
        }
    }
}

TEST(TableUse, AConsumableCountsWhatShipsAndMachinesBurnAndItsOwnLines)
{
    // A ship burning ship diesel and a machine burning machine diesel and
    // electricity (stb.mdb), a supplementary item burning machine diesel
    // (bccj); a crane of group 11 burns nothing even if a set is found.
    const std::map<QString, std::vector<Component>> sets = {
        {QStringLiteral("60-  6- 7"), {{QStringLiteral("50-  1- 2"), 6}, {kShipDiesel, 380}}},
        {QStringLiteral("70-  2- 3"), {{QStringLiteral("50-  1- 3"), 1}, {kDiesel, 38}, {kPower, 12.5}}},
        {QStringLiteral("BJ1"), {{kDiesel, 20}}},
        {QStringLiteral("70- 11-35"), {{kDiesel, 1000}}},
    };
    const ComponentsOf componentsOf = [&sets](const QString& code) -> const std::vector<Component>* {
        const auto found = sets.find(code);
        return found == sets.end() ? nullptr : &found->second;
    };
    struct Case {
        const char* name;
        QString code;
        std::vector<UseLine> lines;
        TableQuantity table;
        double expected;
    };
    const Case cases[] = {
        {"a ship's diesel", kShipDiesel, {line("60-  6- 7", 0.5)}, {10, 100, 1}, 19},
        {"the other diesel code is not burnt by that ship", kDiesel, {line("60-  6- 7", 0.5)}, {10, 100, 1}, 0},
        {"machine, supplementary item and a line of its own add up", kDiesel,
         {line("70-  2- 3", 0.2), line("BJ1", 1), line("13-167- 7", 3)}, {10, 100, 1}, 0.76 + 2 + 0.3},
        {"electricity of a machine", kPower, {line("70-  2- 3", 0.2)}, {10, 100, 1}, 0.25},
        {"group 11 lines burn nothing", kDiesel, {line("70- 11-35", 1)}, {10, 100, 1}, 0},
        // Burnt as the project's lists count it: the line's shifts with the
        // factor, rounded to 0.001 shift, times the amount per shift.
        {"the factor scales the shifts", kShipDiesel, {line("60-  6- 7", 0.5)}, {10, 100, 1.2}, 22.8},
        {"the shifts rounded before the amount per shift", kShipDiesel, {line("60-  6- 7", 0.0014)}, {1, 1, 1}, 0.38},
        {"the shifts of each line rounded", kDiesel,
         {line("70-  2- 3", 0.0014), line("BJ1", 0.0014)}, {1, 1, 1}, 0.001 * 38 + 0.001 * 20},
        {"the factor scales a line of its own", kDiesel, {line("13-167- 7", 3)}, {10, 100, 1.2}, 0.36},
        // Each term is rounded before it is added: 0.0005 twice gives 0.002,
        // where the unrounded sum would give 0.001.
        {"every term rounded", kDiesel, {line("13-167- 7", 0.0005), line("13-167- 7", 0.0005)}, {1, 1, 1}, 0.002},
        {"nothing burnt or used", kPower, {line(" 4-  1- 4", 2)}, {10, 100, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(consumableUse(c.lines, c.code, c.table, componentsOf), c.expected, 1e-9);
    }
    EXPECT_TRUE(isBurntConsumable(kPower));
    EXPECT_FALSE(isBurntConsumable(QStringLiteral("24- 41- 1")));
}

} // namespace

namespace {

using namespace analysis;

std::optional<MaterialSlot> slotOfTest(const QString& code)
{
    static const std::map<QString, MaterialSlot> known = {
        {QStringLiteral(" 4-  1- 4"), {4, 1, QStringLiteral("水泥(42.5)"), QStringLiteral("t")}},
        {QStringLiteral(" 5-  9- 1"), {5, 1, QStringLiteral("中粗砂"), QStringLiteral("m3")}},
        {QStringLiteral(" 1-  5- 1"), {1, 1, QStringLiteral("钢筋"), QStringLiteral("t")}},
        {QStringLiteral("BC101"), {7, 41, QStringLiteral("橡胶护舷(规格1)"), QStringLiteral("套")}},
        {QStringLiteral("30-  1- 1"), {27, 1, QStringLiteral("不列出"), QStringLiteral("t")}},
    };
    const auto found = known.find(code);
    return found == known.end() ? std::nullopt : std::optional<MaterialSlot>(found->second);
}

QStringList listed(const std::vector<ListedMaterial>& rows)
{
    QStringList out;
    for (const ListedMaterial& m : rows)
        out << QStringLiteral("%1 %2 %3").arg(m.name, m.unit, num::format(m.amount, 3));
    return out;
}

TEST(TableUse, TheMainMaterialsOfATableEachOnceInClassOrder)
{
    // A ship burning petrol and diesel, a machine of group 11 that burns
    // nothing counted.
    const std::map<QString, std::vector<Component>> burners = {
        {QStringLiteral("60-  6- 7"), {{QStringLiteral("13-  8- 1"), 40}, {QStringLiteral("13-167- 8"), 40}}},
    };
    const ComponentsOf componentsOf = [&burners](const QString& code) -> const std::vector<Component>* {
        const auto found = burners.find(code);
        return found == burners.end() ? nullptr : &found->second;
    };
    const std::vector<UseLine> lines = {
        line("26-  5- 3", 2),      line(" 4-  1- 4", 0.3, 10), // 2 x 0.3 x 10 / 1 = 6
        line(" 5-  9- 1", 1),      line("BC101", 1),
        line("BC101", 0.5),        line("26-  7- 1", 2),
        line("BC101", 0.25, 10),   line(" 1-  5- 1", 0.1), // sums with the mix factor
        line("60-  6- 7", 0.01),   line("60-  6- 7", 0.01),
        line("60-  6- 7", 0.01),   line("70- 11-35", 3),
        line("30-  1- 1", 1),
    };
    const std::vector<ListedMaterial> rows = tableMainMaterials(lines, {10, 1, 1}, slotOfTest, componentsOf);
    // Petrol keeps three decimals like diesel: 3 x 0.004 t = 0.012 each.
    EXPECT_EQ(listed(rows), (QStringList{"钢筋 t 1.000", "水泥(42.5) t 6.000", "中粗砂 m3 10.000",
                                         "橡胶护舷(规格1) 套 20.000", "汽油 t 0.012", "柴油 t 0.012"}));
    // The factor scales what is shown; a zero amount gets no row.
    const std::vector<ListedMaterial> scaled =
        tableMainMaterials({line(" 4-  1- 4", 0.05), line(" 5-  9- 1", 0)}, {10, 1, 1.2}, slotOfTest, componentsOf);
    EXPECT_EQ(listed(scaled), QStringList{"水泥(42.5) t 0.600"});
    // As the printed analysis, line by line: 0.430 + 0.43035, not 0.906 x 0.95.
    const std::vector<ListedMaterial> twice =
        tableMainMaterials({line(" 4-  1- 4", 0.0453), line(" 4-  1- 4", 0.0453)}, {10, 1, 0.95}, slotOfTest, componentsOf);
    EXPECT_EQ(listed(twice).join(" | ").toStdString(), "水泥(42.5) t 0.860");
}

// What ships and machines burn is counted as the printed analysis counts it
// (supplementary items too, electricity too) and joins a row of one unit: a
// fuel row in tonnes takes the table's own fuel lines in kg converted by the
// library's rate, never added as they stand.
TEST(TableUse, WhatIsBurntJoinsARowOfOneUnit)
{
    // A diesel machine (63.5 kg a shift), an electric machine (43.4 kWh), a
    // supplementary item burning 20 kg of diesel.
    const std::map<QString, std::vector<Component>> burners = {
        {QStringLiteral("70-  1- 2"), {{QStringLiteral("50-  1- 3"), 2}, {kDiesel, 63.5}}},
        {QStringLiteral("70-  5-21"), {{QStringLiteral("50-  1- 3"), 1}, {kPower, 43.4}}},
        {QStringLiteral("BJ001"), {{kDiesel, 20}}},
    };
    const ComponentsOf componentsOf = [&burners](const QString& code) -> const std::vector<Component>* {
        const auto found = burners.find(code);
        return found == burners.end() ? nullptr : &found->second;
    };
    const auto slotsAt = [](double dieselRate) {
        return [dieselRate](const QString& code) -> std::optional<MaterialSlot> {
            if (code == kDiesel)
                return MaterialSlot{13, 12, QStringLiteral("柴油(机械用)"), QStringLiteral("kg"), dieselRate};
            if (code == kPower)
                return MaterialSlot{24, 6, QStringLiteral("电"), QStringLiteral("kWh"), 1};
            return std::nullopt;
        };
    };
    struct Case {
        const char* name;
        std::vector<UseLine> lines;
        double dieselRate;
        QStringList expected;
    };
    const Case cases[] = {
        // 9.030 kg of its own and 330.2 kg burnt: 0.339 t, not 9.360.
        {"the table's own diesel in kg joins the tonnes burnt",
         {line("13-167- 7", 0.903), line("70-  1- 2", 0.52)}, 1000, {"柴油 t 0.339"}},
        {"a supplementary item's diesel counts too",
         {line("BJ001", 0.05), line("70-  1- 2", 0.52)}, 1000, {"柴油 t 0.340"}},
        // Every fuel in tonnes, whether ships and machines burn it or not.
        {"diesel of its own alone in tonnes too", {line("13-167- 7", 0.903)}, 1000, {"柴油 t 0.009"}},
        // The library lists no petrol: its own line counts all the same, in
        // the fixed slot, from kg.
        {"petrol the library does not list, of its own", {line("13-  8- 1", 6.93)}, 1000, {"汽油 t 0.069"}},
        // 0.228 kg is 0.000 t: the row stays, in the lines' own kg.
        {"petrol too little for a thousandth of a tonne, in kg", {line("13-  8- 1", 0.0228)}, 1000, {"汽油 kg 0.228"}},
        {"without a rate the diesel stays in kg, burnt and own, as the printout shows it",
         {line("13-167- 7", 0.903), line("70-  1- 2", 0.52)}, 0, {"柴油(机械用) kg 339.230"}},
        // 36.765 kWh of its own and 2.17 kWh burnt.
        {"the electricity machines use joins the electricity row",
         {line("24- 53- 1", 3.6765), line("70-  5-21", 0.005)}, 1000, {"电 kWh 38.935"}},
        {"electricity burnt alone", {line("70-  5-21", 0.005)}, 1000, {"电 kWh 2.170"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listed(tableMainMaterials(c.lines, {10, 1, 1}, slotsAt(c.dieselRate), componentsOf)).join(" | ").toStdString(),
                  c.expected.join(" | ").toStdString());
    }
}

TEST(TableUse, ThePickedLinesOfATable)
{
    const std::vector<PickedLine> lines = {
        {QStringLiteral("26-  5- 3"), 2, 0, false, 0},  {QStringLiteral(" 4-  1- 4"), 0.3, 10, false, 0},
        {QStringLiteral(" 4-  1- 4"), 0.025, 0, true, 0}, {QStringLiteral("27- 46- 1"), 3, 0, false, 12.5},
        {QStringLiteral("50-  1- 1"), 1, 0, false, 0},
    };
    const auto picked = [](const QString& code) { return code != QLatin1String("50-  1- 1"); };
    const auto texts = [](const QString& code) {
        return code.startsWith(QLatin1String("27")) ? PickedTexts{QString(), QStringLiteral("其他材料费"), QStringLiteral("元"), QString()}
                                                    : PickedTexts{QStringLiteral("*"), QStringLiteral("水泥"), QStringLiteral("t"), QStringLiteral("42.5")};
    };
    const std::vector<PickedRow> rows = tablePickedLines(lines, {10, 1, 1}, picked, texts);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].number, "1*");
    EXPECT_EQ(rows[1].name, "水泥 42.5");
    EXPECT_EQ(rows[1].quantity, "6.000");    // 2 x 0.3 x 10 / 1
    EXPECT_EQ(rows[2].quantity, "(0.250)");  // a bracketed line
    EXPECT_EQ(rows[3].quantity, "125.00");   // an amount line in 元
    EXPECT_EQ(rows[3].number, "4");
}

} // namespace
