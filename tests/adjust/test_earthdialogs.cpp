/*
 * Checks what the earthwork and groundwork dialogs do to a quota held in an entry buffer. The
 * tests fill the fixture's buffer, hand the dialog's values to an adjust::applyXsxz function, and
 * read back codes, consumptions, line count and item name. load() brings in a quota with its own
 * codes, while lines() sets given amounts under codes such as C2. The apply calls change the
 * buffer in place, so it is filled again before the next case, which also puts the item name back
 * to 名称.
 */
#include "adjustfixture.h"

#include "adjust/earthwork.h"
#include "adjust/groundwork.h"
#include "adjust/lineops.h"

using adjust::FillMaterial;

namespace {

class EarthDialogs : public ChapterFixture {};

} // namespace

TEST_F(EarthDialogs, BankSlopeHeightRewritesTheNameAndHaulsInMetres)
{
    struct Case {
        const char* height;
        const char* distance;
        double line1;
        int appended;
        const char* name;
    } cases[] = {
        {"3.5", "50", 12.91, 0, "人力挖岸坡土方,岸坡高:3.5m,土类:Ⅰ、Ⅱ,土厚>0.5m"},
        {"3.50", "80", 12.91, 1, "人力挖岸坡土方,岸坡高:3.50m,土类:Ⅰ、Ⅱ,土厚>0.5m,运距:80m"},
        {"2.01", "50", 10.02, 0, "人力挖岸坡土方,岸坡高:2.01m,土类:Ⅰ、Ⅱ,土厚>0.5m"},
        {"2", "50", 10, 0, "名称"},
        {"2", "30", 10, 0, "名称"}, // shorter than the quota's own haul: nothing
    };
    for (const Case& c : cases) {
        load(1013);
        ASSERT_TRUE(adjust::applyXsxz1(buffer, book(), {QString::fromLatin1(c.height), QString::fromLatin1(c.distance)}).ok());
        EXPECT_DOUBLE_EQ(buffer.coef(1), c.line1) << c.height;
        EXPECT_EQ(buffer.count(), 3 + c.appended) << c.height;
        EXPECT_EQ(buffer.curItemName, QString::fromUtf8(c.name)) << c.height;
    }
    // 80 m: three steps of 10 m beyond 50, on the code of line 1.
    load(1013);
    ASSERT_TRUE(adjust::applyXsxz1(buffer, book(), {QStringLiteral("2"), QStringLiteral("80")}).ok());
    EXPECT_EQ(buffer.code(4), buffer.code(1));
    EXPECT_DOUBLE_EQ(buffer.coef(4), 3.6);
    EXPECT_EQ(buffer.record(4).delx, entry::kKindHaul);
}

TEST_F(EarthDialogs, BulldozingDistanceAndSoilFactors)
{
    lines(1222, {1, 1});
    ASSERT_TRUE(adjust::applyXsxz102(buffer, {QStringLiteral("45"), false, false}).ok());
    EXPECT_DOUBLE_EQ(buffer.coef(1), 1.09);
    EXPECT_DOUBLE_EQ(buffer.coef(2), 1.39);
    EXPECT_EQ(buffer.curItemName, QStringLiteral("名称,推土距离:45m"));

    // x 0.8 then x 1.25, each rounded half away from zero: 0.333 -> 0.266 -> 0.333.
    lines(1231, {0.333, 1});
    ASSERT_TRUE(adjust::applyXsxz102(buffer, {QStringLiteral(" 30 "), true, true}).ok());
    EXPECT_DOUBLE_EQ(buffer.coef(1), 0.333);
    EXPECT_DOUBLE_EQ(buffer.coef(2), 1);
    EXPECT_EQ(buffer.curItemName, QStringLiteral("名称,推填松土,厚度小于30CM,推土距离:30m"));
}

TEST_F(EarthDialogs, FillMaterialsReplaceLineTwo)
{
    struct Case {
        FillMaterial material;
        const char* code;
        double amount;
        const char* note;
    } cases[] = {
        {FillMaterial::Sand, "C2", 7, ""},
        {FillMaterial::Soil, " 5-  1- 1", 135, ",土"},
        {FillMaterial::HillSoil, " 5-  3- 1", 125, ",山皮土"},
        {FillMaterial::SandGravel, " 5- 18- 1", 120, ",砂夹石"},
    };
    for (const Case& c : cases) {
        lines(1280, {1, 7, 1});
        ASSERT_TRUE(adjust::applyXsxz103(buffer, c.material).ok());
        EXPECT_EQ(buffer.code(2), QString::fromLatin1(c.code));
        EXPECT_DOUBLE_EQ(buffer.coef(2), c.amount);
        EXPECT_EQ(buffer.curItemName, QStringLiteral("名称")) << "no note from xsxz103";

        lines(2645, {1, 7, 1});
        ASSERT_TRUE(adjust::applyXsxz209(buffer, c.material).ok());
        EXPECT_EQ(buffer.code(2), QString::fromLatin1(c.code));
        EXPECT_EQ(buffer.curItemName, QStringLiteral("名称") + QString::fromUtf8(c.note));
    }
}

TEST_F(EarthDialogs, FillHaulAddsItsLinesBeforeTheSandAndBags)
{
    // 1284: 80 m is three steps of 10 m beyond 50, on lines 1 and 4.
    load(1284);
    ASSERT_TRUE(adjust::applyXsxz104(buffer, book(), {QStringLiteral("80"), false, true}).ok());
    EXPECT_EQ(codes(5, 6), (QStringList{buffer.code(1), buffer.code(4)}));
    expectCoefs(coefs(5, 6), {2.7, 0.09}, "haul lines");
    EXPECT_EQ(buffer.code(3), QStringLiteral("70-  2- 3")) << "woven bags change only quota 1285";
    EXPECT_EQ(buffer.curItemName, QStringLiteral("名称,运距:80m"));

    load(1285);
    ASSERT_TRUE(adjust::applyXsxz104(buffer, book(), {QStringLiteral("50"), true, true}).ok());
    EXPECT_EQ(buffer.count(), 5) << "the base distance adds no line";
    EXPECT_EQ(buffer.code(2), QStringLiteral(" 5-  6- 1"));
    EXPECT_DOUBLE_EQ(buffer.coef(2), 125);
    EXPECT_EQ(buffer.code(3), QStringLiteral(" 7- 29- 1"));
    EXPECT_DOUBLE_EQ(buffer.coef(3), 3300);
    EXPECT_EQ(buffer.curItemName, QStringLiteral("名称,运距:50m"));

    // The haul line copies line 2 as loaded, before the sand replaces it.
    addRows("wobrinde1.mdb",
            "insert into yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, YJ_step) values (1998, 1998, 1, 1, 'km', 2, 0.1, 1)");
    lines(1998, {1, 1, 1});
    ASSERT_TRUE(adjust::applyXsxz105(buffer, book(), {QStringLiteral("3"), true, false}).ok());
    EXPECT_EQ(buffer.code(4), QStringLiteral("C2"));
    EXPECT_DOUBLE_EQ(buffer.coef(4), 0.2);
    EXPECT_EQ(buffer.code(2), QStringLiteral(" 5-  6- 1"));
    EXPECT_EQ(buffer.curItemName, QStringLiteral("名称,运距:3km"));

    // A quota without a haul rule: the OK fails before anything changes.
    lines(1416, {1, 1, 1});
    const entry::EntryBuffer before = buffer;
    Status status = adjust::applyOnCopy(buffer, [this](entry::EntryBuffer& b) {
        return adjust::applyXsxz105(b, book(), {QStringLiteral("3"), true, false});
    });
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(buffer.code(2), before.code(2));
    EXPECT_EQ(buffer.curItemName, before.curItemName);
}

TEST_F(EarthDialogs, SurchargeMaterialUnloadingAndHaul)
{
    load(2605);
    adjust::Xsxz206Input input;
    input.material = adjust::SurchargeMaterial::Sand;
    input.unloading = QStringLiteral("5");
    ASSERT_TRUE(adjust::applyXsxz206(buffer, book(), input).ok());
    EXPECT_EQ(buffer.code(2), QStringLiteral(" 5-  6- 1"));
    EXPECT_DOUBLE_EQ(buffer.coef(2), 41);
    ASSERT_EQ(buffer.count(), 9);
    EXPECT_EQ(buffer.code(9), QStringLiteral(" 3- 22- 1"));
    EXPECT_DOUBLE_EQ(buffer.coef(9), 0.03);
    expectCoefs({buffer.coef(1), buffer.coef(6), buffer.coef(7), buffer.coef(8)}, {5.9, 0.289, 1.979, 0.987}, "unloading");
    EXPECT_EQ(buffer.curItemName, QStringLiteral("名称,砂,卸载"));

    // 1.5 km beyond the first: one whole step; the haul lines follow the pad line.
    load(2605);
    // Resetting the input drops the sand and the unloading of the case above. Without unloading
    // there is no pad line, so the haul lines start at 9.
    input = {};
    input.distance = QStringLiteral("1.5");
    input.material = adjust::SurchargeMaterial::SandStone;
    ASSERT_TRUE(adjust::applyXsxz206(buffer, book(), input).ok());
    EXPECT_EQ(buffer.code(2), QStringLiteral(" 5-117- 1"));
    expectCoefs(coefs(9, buffer.count()), {0.12, 0.04}, "haul");
    EXPECT_EQ(buffer.curItemName, QStringLiteral("名称,砂石,运距:1.5km"));

    // The opening values change nothing.
    load(2605);
    const std::vector<double> loaded = coefs(1, buffer.count());
    ASSERT_TRUE(adjust::applyXsxz206(buffer, book(), adjust::Xsxz206Input{}).ok());
    // Vectors compare exactly here, without a tolerance, so untouched amounts must keep their very
    // values.
    EXPECT_EQ(coefs(1, buffer.count()), loaded);
    EXPECT_EQ(buffer.code(2), QStringLiteral(" 5-  3- 1"));
    EXPECT_EQ(buffer.curItemName, QStringLiteral("名称"));
}

TEST_F(EarthDialogs, VacuumPreloadingByHalfMonths)
{
    load(2611);
    ASSERT_TRUE(adjust::applyXsxz207(buffer, {QStringLiteral("4.5"), true}).ok());
    EXPECT_DOUBLE_EQ(buffer.coef(1), 18);
    EXPECT_DOUBLE_EQ(buffer.coef(13), 16.49);
    EXPECT_DOUBLE_EQ(buffer.coef(14), 16.84);
    EXPECT_EQ(codes(15, 17), (QStringList{" 7- 37- 1", "24- 37- 1", "15- 32- 2"}));
    expectCoefs(coefs(15, 17), {110, 105, 14}, "combined preloading");
    EXPECT_EQ(buffer.curItemName, QStringLiteral("名称,4.5月,联合真空预压"));

    std::vector<double> big(14, 100);
    struct Case {
        const char* months;
        double line1, line13;
        const char* note;
    } cases[] = {{"2.5", 98, 94.52, ",2.5月"}, {"", 88, 67.12, ",月"}, {"3", 100, 100, ""}};
    for (const Case& c : cases) {
        lines(2611, big);
        ASSERT_TRUE(adjust::applyXsxz207(buffer, {QString::fromLatin1(c.months), false}).ok());
        EXPECT_DOUBLE_EQ(buffer.coef(1), c.line1) << c.months;
        EXPECT_DOUBLE_EQ(buffer.coef(13), c.line13) << c.months;
        EXPECT_EQ(buffer.count(), 14);
        EXPECT_EQ(buffer.curItemName, QStringLiteral("名称") + QString::fromUtf8(c.note));
    }
}

TEST_F(EarthDialogs, DynamicCompactionCounts)
{
    struct Case {
        const char* name;
        adjust::Xsxz208Input input;
        std::vector<double> lines1to4;
        int appended;
        const char* note;
    } cases[] = {
        {"defaults", {}, {4.2, 0.6, 2.1, 0.8}, 0, ",击数:4,1遍2击"},
        {"6 point blows", {"6", "1", "2", false, false}, {7.14, 0.6, 2.7, 0.8}, 0, ",击数:6,1遍2击"},
        {"3 point blows", {"3", "1", "2", false, false}, {4.2, 0.6, 2.1, 0.8}, 0, ",击数:3,1遍2击"},
        {"3 passes of 4", {"4", "3", "4", false, false}, {4.2, 0.6, 4.62, 0.88}, 0, ",击数:4,3遍4击"},
        {"1 pass of 3", {"4", "1", "3", false, false}, {4.2, 0.6, 2.33, 0.8}, 0, ",击数:4,1遍3击"},
        {"2 passes of 3", {"4", "2", "3", false, false}, {4.2, 0.6, 3.13, 0.84}, 0, ",击数:4,2遍3击"},
        {"1 blow per pass", {"4", "3", "1", false, false}, {4.2, 0.6, 3.24, 0.88}, 0, ",击数:4"},
        {"strip foundation", {"4", "1", "2", true, false}, {4.62, 0.6, 2.31, 0.88}, 0, ",击数:4,1遍2击,条形基础"},
        {"pads", {"4", "1", "2", false, true}, {4.2, 0.6, 2.1, 0.8}, 1, ",击数:4,1遍2击,垫板"},
    };
    for (const Case& c : cases) {
        load(2635);
        ASSERT_TRUE(adjust::applyXsxz208(buffer, c.input).ok()) << c.name;
        expectCoefs(coefs(1, 4), c.lines1to4, c.name);
        EXPECT_EQ(buffer.count(), 4 + c.appended) << c.name;
        EXPECT_EQ(buffer.curItemName, QStringLiteral("名称") + QString::fromUtf8(c.note)) << c.name;
    }
    // These checks read what the last case left in the buffer, so the pads case has to stay at the
    // end of the table.
    EXPECT_EQ(buffer.code(5), QStringLiteral(" 3- 22- 1"));
    EXPECT_DOUBLE_EQ(buffer.coef(5), 0.05);
    EXPECT_EQ(buffer.record(5).delx, entry::kKindQuota);
}
