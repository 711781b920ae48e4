// The mix editor's engine: opening a mix family by family, the lock of a
// library mix, captions, the cement recalculation, the save with its change
// record, and a mix created, edited, saved and reset.
#include "common/database.h"
#include "common/numtext.h"
#include "libraries/mixeditor.h"
#include "libraries/mixlibrary.h"
#include "libraries/mixratio.h"
#include "libraries/mixfixture.h"
#include "support/fixtures.h"

#include <QFile>

#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include <vector>

namespace {

using mixlib::MixForm;

const char* const kLibraries[] = {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"};
// The cement " 4-  1- 7" of the test mixes in each library: the class-3 and
// class-4 libraries price it higher, as they price their materials.
const double kCement[] = {400, 420, 440};

class MixEditor : public MixFiles {
protected:
    void SetUp() override
    {
        MixFiles::SetUp();
        // The components of the test mixes in every library, the cement at
        // each library's own price.
        for (size_t i = 0; i < std::size(kLibraries); ++i) {
            run(kLibraries[i], QStringLiteral(
                          "INSERT OR REPLACE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES "
                          "(' 4-  1- 7', '水泥', 'P.O 42.5', 't', %1, 0), "
                          "(' 5- 49-29', '碎石', '5-40mm', 'm3', 50, 0), "
                          "(' 5-103- 5', '卵石', '5-40mm', 'm3', 48, 0), "
                          "(' 5-  9- 6', '粗砂', NULL, 'm3', 40, 0), "
                          "(' 5- 10- 1', '细砂', NULL, 'm3', 30, 0), "
                          "('24- 41- 1', '水', NULL, 't', 2, 0), "
                          "('13-103- 1', '引气剂', NULL, 'kg', 1, 0), "
                          "('13- 50- 1', '引气剂', NULL, 'kg', 1, 0), "
                          "('13- 97- 1', '减水剂', NULL, 'kg', 4.5, 0), "
                          "('13- 98- 1', '膨胀剂', '', 'kg', 1.8, 0), "
                          "('26-  3-21', '抗冻砼', 'C25,F200,粒径:40mm', 'm3', 1, 0)")
                          .arg(kCement[i]));
        }
        // A self-compiled frost-resistant semi-dry mix of these components.
        run("hntsj.mdb", QStringLiteral(
                             "INSERT INTO kd (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, "
                             "shuibh, shui, yqjbh, yqj, lx) VALUES ('26-  3-21', '抗冻砼 C25,F200,粒径:40mm', '40', "
                             "'25', '200', 0.6, ' 4-  1- 7', 0.3, ' 5- 49-29', 0.9, ' 5-  9- 6', 0.5, '24- 41- 1', "
                             "0.18, '13-103- 1', 0.5, 1)"));
    }
    void run(const char* file, const QString& sql)
    {
        fixtures::withFile(dir.file(QString::fromLatin1(file)),
                           [&sql](const QSqlDatabase& d) { fixtures::execSql(d, sql); });
    }
    QVariant value(const char* file, const QString& sql)
    {
        return fixtures::value(dir.file(QString::fromLatin1(file)), sql);
    }
    // The three libraries and hntsj.mdb as text, to compare before and after.
    QStringList files()
    {
        QStringList all;
        for (const char* file : {"hntsj.mdb", "zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"})
            all << fixtures::dump(dir.file(QString::fromLatin1(file)));
        return all;
    }

    // The editor over `code`, the files opened for the opening only.
    MixForm open(const QString& code, int mode = MixForm::Edit)
    {
        Result<MixForm> opened = mixlib::openEditor(hnt, base, supp, mode, code);
        if (!opened.ok())
            throw std::runtime_error("the editor did not open " + code.toStdString() + ": "
                                     + opened.status().text().toStdString());
        return std::move(*opened);
    }
    Status save(const MixForm& form)
    {
        Result<mixlib::MixSave> built = mixlib::editorSave(form);
        if (!built.ok())
            return built.status();
        Result<mixlib::SavedMix> saved = mixlib::saveMix(hnt, dir.path(), *built);
        return saved.ok() ? Status() : saved.status();
    }
    static void enter(MixForm& form, int box, const QString& text)
    {
        form.setText(box, text);
        if (box == MixForm::Slump) {
            EXPECT_TRUE(mixlib::editorSlumpEnter(form).ok());
        } else if (box == MixForm::Ratio) {
            EXPECT_TRUE(form.confirmRatio().ok());
        }
    }
    QString mixColumn(const char* table, const char* column, const QString& code)
    {
        return value("hntsj.mdb", QStringLiteral("select %1 from %2 where bh='%3'")
                                      .arg(QLatin1String(column), QLatin1String(table), code))
            .toString();
    }
};

TEST_F(MixEditor, EveryFamilyOpensWithItsTypeSlotsAgentsAndSlump)
{
    // One mix of each family: a copy of its table's first row under the
    // family's own prefix where the library has none.
    for (int entry = 0; entry < mixlib::kConcreteFamilies; ++entry) {
        const mixlib::ListEntry& family = mixlib::listEntries()[static_cast<size_t>(entry)];
        const QString table = QString::fromLatin1(family.table);
        const QString code = QString::fromLatin1(family.prefix) + QStringLiteral("-77");
        run("hntsj.mdb", QStringLiteral("INSERT INTO %1 SELECT * FROM %1 ORDER BY rowid LIMIT 1;\n"
                                        "UPDATE %1 SET bh='%2', lx=0 WHERE rowid=(SELECT max(rowid) FROM %1)")
                             .arg(table, code));
    }
    struct Case {
        const char* prefix;
        int type;
        int firstSlot;
        bool naphtha;
        bool air;
        const char* slump;
        const char* firstStone;
    };
    const Case cases[] = {
        {"26-  1", 1, 4, false, false, "30", " 5- 49-29"},      {"26-  2", 2, 4, false, false, "30", " 5-103- 5"},
        {"26-  3", 3, 5, false, true, "30", " 5- 49-29"},       {"26-  4", 4, 5, false, true, "30", " 5-103- 5"},
        {"26-  5", 7, 5, true, false, "140-160", " 5- 49-29"}, {"26-  6", 8, 5, true, false, "140-160", " 5-103- 5"},
        {"26-  7", 9, 6, true, true, "140-160", " 5- 49-29"},  {"26-  8", 10, 6, true, true, "140-160", " 5-103- 5"},
        {"26-  9", 5, 6, true, true, "190-220", " 5- 49-29"},  {"26- 10", 6, 6, true, true, "190-220", " 5-103- 5"},
        {"26- 11", 11, 5, true, false, "0", " 5- 49-29"},        {"26- 12", 12, 4, false, false, "30", " 5- 49-29"},
        {"26- 13", 13, 4, false, false, "30", " 5-103- 5"},      {"26- 14", 14, 5, false, true, "30", " 5- 49-29"},
        {"26- 15", 15, 5, false, true, "30", " 5-103- 5"},       {"26- 16", 16, 5, true, false, "140-160", " 5- 49-29"},
        {"26- 17", 17, 5, true, false, "140-160", " 5-103- 5"},  {"26- 18", 18, 6, true, true, "140-160", " 5- 49-29"},
        {"26- 19", 19, 6, true, true, "140-160", " 5-103- 5"},   {"26- 20", 20, 5, true, false, "0", " 5- 49-29"},
    };
    for (const Case& c : cases) {
        const QString code = QString::fromLatin1(c.prefix) + QStringLiteral("-77");
        SCOPED_TRACE(code.toStdString());
        const MixForm form = open(code);
        EXPECT_EQ(form.type(), c.type);
        EXPECT_EQ(form.admixtureSlot(1), c.firstSlot);
        EXPECT_EQ(form.admixtureSlot(10), c.firstSlot + 9);
        EXPECT_EQ(form.boxEnabled(MixForm::Naphtha), false) << "a library mix locks both agents";
        EXPECT_EQ(form.text(MixForm::Slump), QString::fromLatin1(c.slump));
        ASSERT_FALSE(form.lists().stones.empty());
        EXPECT_EQ(form.lists().stones.front().code, QString::fromLatin1(c.firstStone));
        // The slots the family has hold a code or "0"; the others are empty.
        EXPECT_FALSE(form.slotCode(c.firstSlot + 9).isEmpty());
        if (c.firstSlot + 10 < mixlib::kSlotCount) {
            EXPECT_TRUE(form.slotCode(c.firstSlot + 10).isEmpty());
        }
        // A self-compiled mix of the family opens its agent rows as the family has them.
        run("hntsj.mdb", QStringLiteral("UPDATE %1 SET lx=1 WHERE bh='%2'")
                             .arg(QString::fromLatin1(form.family().table), code));
        const MixForm self = open(code);
        EXPECT_EQ(self.boxEnabled(MixForm::Naphtha), c.naphtha);
        EXPECT_EQ(self.boxEnabled(MixForm::Air), c.air);
    }
}

TEST_F(MixEditor, ALibraryMixLocksItsIngredientsAndAViewLocksTheRest)
{
    const MixForm library = open(QStringLiteral("26-  7- 1"));
    EXPECT_TRUE(mixlib::ingredientsLocked(library));
    for (int box = MixForm::Cement; box <= MixForm::LastAdmixture; ++box)
        EXPECT_FALSE(library.boxEnabled(box)) << box;
    for (int box : {MixForm::Strength, MixForm::Frost, MixForm::Ratio, MixForm::Slump})
        EXPECT_TRUE(library.boxEnabled(box) && !library.locked(box)) << box;
    EXPECT_FALSE(library.boxEnabled(MixForm::Name));

    const MixForm self = open(QStringLiteral("26-  3-21"));
    EXPECT_FALSE(mixlib::ingredientsLocked(self));
    EXPECT_TRUE(self.boxEnabled(MixForm::Name));
    EXPECT_TRUE(self.boxEnabled(MixForm::Cement));
    EXPECT_EQ(self.text(MixForm::Name), QStringLiteral("抗冻砼"));

    const MixForm view = open(QStringLiteral("26-  3-21"), MixForm::View);
    EXPECT_FALSE(view.boxEnabled(MixForm::Name));
    for (int box : {MixForm::Strength, MixForm::Frost, MixForm::Ratio, MixForm::Slump})
        EXPECT_TRUE(view.locked(box)) << box;
}

TEST_F(MixEditor, AdmixtureRowsAreCaptionedFromTheirLibraryRows)
{
    // kd: admixture rows show slots 5..14; slot 4 is the air-entraining agent.
    run("hntsj.mdb", QStringLiteral("UPDATE kd SET wjjbh1='13- 97- 1', chlbh5='13- 98- 1' "
                                    "WHERE bh='26-  3-21'"));
    const MixForm form = open(QStringLiteral("26-  3-21"));
    EXPECT_EQ(form.caption(1), QStringLiteral("减水剂(kg)")) << "slot 5, a Null model";
    EXPECT_EQ(form.caption(10), QStringLiteral("膨胀剂 (kg)")) << "slot 14, an empty one";
    EXPECT_EQ(form.caption(2), QStringLiteral("外加剂/掺和料2：")) << "an empty slot keeps its design caption";
}

TEST_F(MixEditor, TheCementFollowsRatioSlumpAndFineSand)
{
    // 26-  1- 3: semi-dry, no change record, sand " 5-  9- 5".
    struct Case {
        const char* slump;
        bool fineSand;
        double cement;
    };
    const Case cases[] = {{"30", false, 0.364}, {"50", false, 0.379}, {"50", true, 0.402}};
    for (const Case& c : cases) {
        MixForm form = open(QStringLiteral("26-  1- 3"));
        form.setText(MixForm::Water, QStringLiteral("0.18"));
        form.setText(MixForm::Slump, QString::fromLatin1(c.slump));
        if (c.fineSand)
            form.selectSand(2);
        enter(form, MixForm::Ratio, QStringLiteral("0.5"));
        EXPECT_EQ(form.text(MixForm::Cement), num::format(c.cement, 3)) << c.slump << c.fineSand;
        EXPECT_EQ(form.fineSand(), c.fineSand);
    }
}

// A mix made at another slump than its family's keeps it: opened in the
// editor it shows the slump its cement is for, and the slump rule starts
// from the cement of the family's slump. Made at the family's slump it
// stays unchanged.
TEST_F(MixEditor, ANewMixKeepsTheSlumpItWasMadeWith)
{
    Result<MixForm> created =
        MixForm::openCreation(hnt, base, supp, dir.path(), MixForm::NewFromMix, QStringLiteral("26-  1- 3"));
    ASSERT_TRUE(created.ok()) << created.status().text().toStdString();
    created->setText(MixForm::Water, QStringLiteral("0.18"));
    created->setText(MixForm::Slump, QStringLiteral("50"));
    enter(*created, MixForm::Ratio, QStringLiteral("0.5"));
    ASSERT_EQ(created->text(MixForm::Cement), QStringLiteral("0.379"));
    Result<mixlib::MixSave> built = created->creationSave();
    ASSERT_TRUE(built.ok()) << built.status().text().toStdString();
    Result<mixlib::SavedMix> saved = mixlib::saveMix(hnt, dir.path(), *built);
    ASSERT_TRUE(saved.ok()) << saved.status().text().toStdString();

    MixForm edit = open(saved->code);
    EXPECT_EQ(edit.text(MixForm::Slump), QStringLiteral("50"));
    EXPECT_EQ(edit.text(MixForm::Cement), QStringLiteral("0.379"));
    enter(edit, MixForm::Slump, QStringLiteral("50"));
    EXPECT_EQ(edit.text(MixForm::Cement), QStringLiteral("0.379")) << "the slump it was made with changes nothing";
    enter(edit, MixForm::Slump, QStringLiteral("30"));
    EXPECT_EQ(edit.text(MixForm::Cement), QStringLiteral("0.364"));
}

TEST_F(MixEditor, TheSlumpEnterRecomputesTheRatioOnlyWhenItDiffers)
{
    // Without a change record the ratio box is its own reference: 0.500 is
    // equal to itself, 0.455 reads 0.46 at two decimals.
    MixForm plain = open(QStringLiteral("26-  1- 3"));
    plain.setText(MixForm::Water, QStringLiteral("0.18"));
    enter(plain, MixForm::Slump, QStringLiteral("30"));
    EXPECT_EQ(plain.text(MixForm::Cement), QStringLiteral("0.300")) << "no ratio step";
    plain.setText(MixForm::Ratio, QStringLiteral("0.455"));
    enter(plain, MixForm::Slump, QStringLiteral("30"));
    EXPECT_EQ(plain.text(MixForm::Cement), QStringLiteral("0.400")) << "0.18 / 0.455 x 1.01";

    // With one its first ratio 0.5 is the reference: 0.45 differs.
    run("hntsj.mdb", QStringLiteral("INSERT INTO hntxgk (hntbh, shb, clyl, clbh, tld, gl) "
                                    "VALUES ('26-  1- 3', 0.5, 0.3, ' 4-  1- 8', '30', 0)"));
    MixForm changed = open(QStringLiteral("26-  1- 3"));
    changed.setText(MixForm::Water, QStringLiteral("0.18"));
    changed.setText(MixForm::Ratio, QStringLiteral("0.45"));
    enter(changed, MixForm::Slump, QStringLiteral("30"));
    EXPECT_EQ(changed.text(MixForm::Cement), QStringLiteral("0.404"));
}

TEST_F(MixEditor, ASaveWritesTheRowPricesItInEachLibraryAndRecordsTheFirstValues)
{
    MixForm form = open(QStringLiteral("26-  3-21"));
    form.setText(MixForm::Strength, QStringLiteral("30"));
    form.setText(MixForm::Frost, QStringLiteral("250"));
    ASSERT_TRUE(save(form).ok());
    EXPECT_EQ(mixColumn("kd", "hntmc", "26-  3-21"), QStringLiteral("抗冻砼 C30,F250,粒径:40mm"));
    EXPECT_EQ(mixColumn("kd", "lj", "26-  3-21"), QStringLiteral("40"));
    EXPECT_EQ(mixColumn("kd", "xg", "26-  3-21"), QStringLiteral("0")) << "xg belongs to group 4";
    for (size_t i = 0; i < std::size(kLibraries); ++i) {
        const char* file = kLibraries[i];
        SCOPED_TRACE(file);
        EXPECT_EQ(value(file, "select clmc from nhcl where clbh='26-  3-21'").toString(), QStringLiteral("抗冻砼"));
        EXPECT_EQ(value(file, "select clsm from nhcl where clbh='26-  3-21'").toString(),
                  QStringLiteral("C30,F250,粒径:40mm"));
        // 0.3 x 400 + 0.9 x 50 + 0.5 x 40 + 0.18 x 2 + 0.5 x 1 from zqjjk.mdb; the
        // others with their own cement: 191.86 and 197.86.
        EXPECT_NEAR(value(file, "select cljj from nhcl where clbh='26-  3-21'").toDouble(),
                    185.86 + 0.3 * (kCement[i] - 400), 1e-9);
    }
    // The first save adds the record with the ratio and cement as loaded.
    EXPECT_EQ(value("hntsj.mdb", "select count(*) from hntxgk where hntbh='26-  3-21'").toInt(), 1);
    EXPECT_DOUBLE_EQ(value("hntsj.mdb", "select shb from hntxgk where hntbh='26-  3-21'").toDouble(), 0.6);
    EXPECT_DOUBLE_EQ(value("hntsj.mdb", "select clyl from hntxgk where hntbh='26-  3-21'").toDouble(), 0.3);
    EXPECT_EQ(value("hntsj.mdb", "select tld from hntxgk where hntbh='26-  3-21'").toString(), QStringLiteral("30"));

    // A second save with a new ratio and slump keeps them and takes the rest.
    MixForm again = open(QStringLiteral("26-  3-21"));
    enter(again, MixForm::Ratio, QStringLiteral("0.5"));
    enter(again, MixForm::Slump, QStringLiteral(" 50 "));
    ASSERT_TRUE(save(again).ok());
    EXPECT_EQ(value("hntsj.mdb", "select count(*) from hntxgk where hntbh='26-  3-21'").toInt(), 1);
    EXPECT_DOUBLE_EQ(value("hntsj.mdb", "select shb from hntxgk where hntbh='26-  3-21'").toDouble(), 0.6);
    EXPECT_DOUBLE_EQ(value("hntsj.mdb", "select clyl from hntxgk where hntbh='26-  3-21'").toDouble(), 0.3);
    EXPECT_EQ(value("hntsj.mdb", "select tld from hntxgk where hntbh='26-  3-21'").toString(), QStringLiteral("50"));
    EXPECT_EQ(value("hntsj.mdb", "select gl from hntxgk where hntbh='26-  3-21'").toInt(), 0);
    EXPECT_TRUE(value("hntsj.mdb", "select tldxg from hntxgk where hntbh='26-  3-21'").isNull());
    EXPECT_DOUBLE_EQ(value("hntsj.mdb", "select shb from kd where bh='26-  3-21'").toDouble(), 0.5);
    // 0.18 / 0.5 x 1.01 = 0.364, at 50 mm x 1.04 = 0.379
    EXPECT_DOUBLE_EQ(value("hntsj.mdb", "select sn from kd where bh='26-  3-21'").toDouble(), 0.379);
}

TEST_F(MixEditor, TheSaveWritesTheCodesItPricesAndPricesSupplementaryOnes)
{
    MixForm form = open(QStringLiteral("26-  3-21"));
    form.selectSand(2);
    EXPECT_EQ(form.text(MixForm::Cement), QStringLiteral("0.318"));
    ASSERT_EQ(form.lists().cements.at(1).code, QStringLiteral(" 4-  1- 8"));
    form.selectCement(1);
    form.pick(1, {QStringLiteral("BC001"), QStringLiteral("橡胶止水带 651型(m)")});
    form.setText(MixForm::FirstAdmixture, QStringLiteral("2"));
    ASSERT_TRUE(save(form).ok());
    EXPECT_EQ(mixColumn("kd", "snbh", "26-  3-21"), QStringLiteral(" 4-  1- 8"));
    EXPECT_EQ(mixColumn("kd", "zcsbh", "26-  3-21"), QStringLiteral(" 5- 10- 1"));
    EXPECT_EQ(value("hntsj.mdb", "select clbh from hntxgk where hntbh='26-  3-21'").toString(),
              QStringLiteral(" 4-  1- 8"));
    EXPECT_EQ(mixColumn("kd", "wjjbh1", "26-  3-21"), QStringLiteral("BC001"));
    EXPECT_EQ(value("hntsj.mdb", "select gl from hntxgk where hntbh='26-  3-21'").toInt(), 1);
    // 0.318 x 320 + 0.9 x 50 + 0.5 x 30 + 0.18 x 2 + 0.5 x 1 + 2 x 85 (bccltab);
    // zqjjk4.mdb prices the cement at 352.
    EXPECT_NEAR(value("zqjjk.mdb", "select cljj from nhcl where clbh='26-  3-21'").toDouble(), 332.62, 1e-9);
    EXPECT_NEAR(value("zqjjk4.mdb", "select cljj from nhcl where clbh='26-  3-21'").toDouble(), 332.62 + 0.318 * 32,
                1e-9);
}

TEST_F(MixEditor, AFineSandMixKeepsItsCementThroughLoadsAndSaves)
{
    run("hntsj.mdb", QStringLiteral("UPDATE kd SET zcsbh=' 5- 10- 1' WHERE bh='26-  3-21'"));
    for (int round = 0; round < 2; ++round) {
        const MixForm form = open(QStringLiteral("26-  3-21"));
        EXPECT_EQ(form.text(MixForm::Cement), QStringLiteral("0.300"));
        EXPECT_TRUE(form.fineSand());
        ASSERT_TRUE(save(form).ok());
        EXPECT_DOUBLE_EQ(value("hntsj.mdb", "select sn from kd where bh='26-  3-21'").toDouble(), 0.3);
    }
}

// A mix whose ratio the library adjusted (0.6 to 0.45: cement 0.3 to
// 0.18 / 0.45 x 1.01 = 0.404) keeps that cement when only the ordinary sand
// is changed: no factor changes, so nothing is recomputed. Priced on 0.404:
// 0.404 x 400 + 0.9 x 50 + 0.5 x sand + 0.18 x 2 + 0.5 x 1.
TEST_F(MixEditor, SwitchingBetweenTheOrdinarySandsKeepsAnAdjustedCement)
{
    const QString code = QStringLiteral("26-  3-21");
    for (const char* file : kLibraries)
        run(file, QStringLiteral("INSERT OR REPLACE INTO nhcl (clbh, clmc, cldw, cljj, jj_id) "
                                 "VALUES (' 5-  9- 5', '中砂', 'm3', 35, 0)"));
    ASSERT_TRUE(mixlib::adjustWaterCementRatio(hnt, dir.path(), code, 0.45).ok());
    const struct {
        std::vector<int> picks;
        const char* sand;
        double price;
    } cases[] = {{{0}, " 5-  9- 5", 161.6 + 45 + 17.5 + 0.36 + 0.5},
                 {{0, 1}, " 5-  9- 6", 161.6 + 45 + 20 + 0.36 + 0.5}};
    for (const auto& c : cases) {
        MixForm form = open(code);
        ASSERT_EQ(form.text(MixForm::Cement), QStringLiteral("0.404"));
        for (int pick : c.picks)
            form.selectSand(pick);
        EXPECT_EQ(form.text(MixForm::Cement), QStringLiteral("0.404")) << c.sand;
        ASSERT_TRUE(save(form).ok()) << c.sand;
        EXPECT_DOUBLE_EQ(value("hntsj.mdb", QStringLiteral("select shb from kd where bh='%1'").arg(code)).toDouble(), 0.45);
        EXPECT_DOUBLE_EQ(value("hntsj.mdb", QStringLiteral("select sn from kd where bh='%1'").arg(code)).toDouble(), 0.404)
            << c.sand;
        EXPECT_EQ(mixColumn("kd", "zcsbh", code), QString::fromLatin1(c.sand));
        EXPECT_NEAR(value("zqjjk.mdb", QStringLiteral("select cljj from nhcl where clbh='%1'").arg(code)).toDouble(),
                    c.price, 1e-9)
            << c.sand;
        EXPECT_DOUBLE_EQ(value("hntsj.mdb", QStringLiteral("select clyl from hntxgk where hntbh='%1'").arg(code)).toDouble(),
                         0.3);
    }
}

TEST_F(MixEditor, TheNameBoxDropsOnlyTheTrailingGrade)
{
    run("hntsj.mdb", QStringLiteral("UPDATE kd SET hntmc='港工 抗冻砼 C25,F200,粒径:40mm' WHERE bh='26-  3-21'"));
    MixForm form = open(QStringLiteral("26-  3-21"));
    EXPECT_EQ(form.text(MixForm::Name), QStringLiteral("港工 抗冻砼"));
    ASSERT_TRUE(save(form).ok());
    EXPECT_EQ(mixColumn("kd", "hntmc", "26-  3-21"), QStringLiteral("港工 抗冻砼 C25,F200,粒径:40mm"));
}

TEST_F(MixEditor, ARefusedOrFailedSaveLeavesEveryFileAsItWas)
{
    // A ratio of 0, a component without a base price (in zqjjk.mdb, or in
    // zqjjk3.mdb alone, which prices the mix's class-3 row), a library
    // missing, and a failure at the last write (the change record); each
    // undone after.
    struct Fault {
        std::function<void(MixForm&)> make;
        std::function<void()> undo;
        const char* named = nullptr; // in the message
    };
    const Fault faults[] = {
        {[](MixForm& form) { form.setText(MixForm::Ratio, QStringLiteral("0")); }, [] {}},
        {[this](MixForm&) { run("zqjjk.mdb", QStringLiteral("UPDATE nhcl SET cljj=NULL WHERE clbh='13-103- 1'")); },
         [this] { run("zqjjk.mdb", QStringLiteral("UPDATE nhcl SET cljj=1 WHERE clbh='13-103- 1'")); }, "13-103- 1"},
        {[this](MixForm&) { run("zqjjk3.mdb", QStringLiteral("DELETE FROM nhcl WHERE clbh='13-103- 1'")); },
         [this] {
             run("zqjjk3.mdb", QStringLiteral("INSERT INTO nhcl (clbh, clmc, cldw, cljj, jj_id) "
                                              "VALUES ('13-103- 1', '引气剂', 'kg', 1, 0)"));
         },
         "zqjjk3.mdb"},
        {[this](MixForm&) { ASSERT_TRUE(QFile::rename(dir.file("zqjjk3.mdb"), dir.file("zqjjk3.bak"))); },
         [this] { ASSERT_TRUE(QFile::rename(dir.file("zqjjk3.bak"), dir.file("zqjjk3.mdb"))); }},
        {[this](MixForm&) {
             run("hntsj.mdb", QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON hntxgk "
                                             "BEGIN SELECT RAISE(ABORT, 'injected'); END"));
         },
         [this] { run("hntsj.mdb", QStringLiteral("DROP TRIGGER fail")); }},
    };
    for (const Fault& fault : faults) {
        MixForm form = open(QStringLiteral("26-  3-21"));
        enter(form, MixForm::Slump, QStringLiteral("50"));
        fault.make(form);
        const QStringList before = files();
        const Status saved = save(form);
        EXPECT_FALSE(saved.ok());
        EXPECT_FALSE(saved.userText().isEmpty() && saved.text().isEmpty());
        if (fault.named) {
            EXPECT_TRUE(saved.userText().contains(QString::fromLatin1(fault.named))) << saved.userText().toStdString();
        }
        EXPECT_EQ(files(), before);
        fault.undo();
    }
    // Put right, the same save goes through once.
    MixForm form = open(QStringLiteral("26-  3-21"));
    ASSERT_TRUE(save(form).ok());
    EXPECT_EQ(value("hntsj.mdb", "select count(*) from hntxgk where hntbh='26-  3-21'").toInt(), 1);
}

// The boxes show quantities to three decimals (the editor's ratio too): a
// box the user leaves as shown keeps the value stored, in the mix edited and
// in a mix made from it; a quantity typed is taken as typed.
TEST_F(MixEditor, ABoxLeftAsShownKeepsItsStoredQuantity)
{
    run("hntsj.mdb", QStringLiteral("UPDATE kd SET shb=0.6125, shi=0.8275, yqj=0.5125 WHERE bh='26-  3-21'"));
    const QString code = QStringLiteral("26-  3-21");
    auto column = [&](const char* name, const QString& mix) {
        return value("hntsj.mdb", QStringLiteral("select %1 from kd where bh='%2'").arg(QLatin1String(name), mix)).toDouble();
    };
    {
        MixForm form = open(code);
        EXPECT_EQ(form.text(MixForm::Ratio), QStringLiteral("0.613"));
        EXPECT_EQ(form.text(MixForm::Stone), QStringLiteral("0.828"));
        EXPECT_EQ(form.text(MixForm::Air), QStringLiteral("0.513"));
        ASSERT_TRUE(save(form).ok());
    }
    EXPECT_EQ(column("shb", code), 0.6125);
    EXPECT_EQ(column("shi", code), 0.8275);
    EXPECT_EQ(column("yqj", code), 0.5125);
    {
        MixForm form = open(code);
        form.setText(MixForm::Stone, QStringLiteral("0.85"));
        ASSERT_TRUE(save(form).ok());
    }
    EXPECT_EQ(column("shi", code), 0.85);
    EXPECT_EQ(column("yqj", code), 0.5125);

    Result<MixForm> created = MixForm::openCreation(hnt, base, supp, dir.path(), MixForm::NewFromMix, code);
    ASSERT_TRUE(created.ok()) << created.status().text().toStdString();
    Result<mixlib::MixSave> built = created->creationSave();
    ASSERT_TRUE(built.ok()) << built.status().text().toStdString();
    Result<mixlib::SavedMix> saved = mixlib::saveMix(hnt, dir.path(), *built);
    ASSERT_TRUE(saved.ok()) << saved.status().text().toStdString();
    EXPECT_EQ(column("yqj", saved->code), 0.5125);
    EXPECT_EQ(column("shb", saved->code), 0.6125);
}

// A self-compiled mix made from 26-  3-21, edited with the fine sand at
// 50 mm, saved again untouched, then reset: after each step its family row,
// its three nhcl rows and its change record hold what the step left.
TEST_F(MixEditor, AMixCreatedEditedTwiceAndResetKeepsEveryFileInStep)
{
    QString code;
    {
        Result<MixForm> created = MixForm::openCreation(hnt, base, supp, dir.path(), MixForm::NewFromMix,
                                                        QStringLiteral("26-  3-21"));
        ASSERT_TRUE(created.ok()) << created.status().text().toStdString();
        Result<mixlib::MixSave> built = created->creationSave();
        ASSERT_TRUE(built.ok()) << built.status().text().toStdString();
        Result<mixlib::SavedMix> saved = mixlib::saveMix(hnt, dir.path(), *built);
        ASSERT_TRUE(saved.ok()) << saved.status().text().toStdString();
        code = saved->code;
    }
    EXPECT_EQ(code, QStringLiteral("26-  3-22"));
    // `price` is zqjjk.mdb's, priced on `pricedCement`; the other libraries add
    // their dearer cement.
    auto expectRow = [&](double ratio, double cement, const char* sand, double price, double pricedCement) {
        EXPECT_DOUBLE_EQ(value("hntsj.mdb", QStringLiteral("select shb from kd where bh='%1'").arg(code)).toDouble(), ratio);
        EXPECT_DOUBLE_EQ(value("hntsj.mdb", QStringLiteral("select sn from kd where bh='%1'").arg(code)).toDouble(), cement);
        EXPECT_EQ(mixColumn("kd", "zcsbh", code), QString::fromLatin1(sand));
        EXPECT_EQ(mixColumn("kd", "lx", code), QStringLiteral("1"));
        for (size_t i = 0; i < std::size(kLibraries); ++i) {
            const char* file = kLibraries[i];
            EXPECT_NEAR(value(file, QStringLiteral("select cljj from nhcl where clbh='%1'").arg(code)).toDouble(),
                        price + pricedCement * (kCement[i] - 400), 1e-9)
                << file;
            EXPECT_EQ(value(file, QStringLiteral("select clmc from nhcl where clbh='%1'").arg(code)).toString(),
                      QStringLiteral("(补)抗冻砼"));
        }
    };
    auto record = [&](const char* column) {
        return value("hntsj.mdb", QStringLiteral("select %1 from hntxgk where hntbh='%2'").arg(QLatin1String(column), code));
    };
    expectRow(0.6, 0.3, " 5-  9- 6", 185.86, 0.3);
    EXPECT_FALSE(record("hntbh").isValid()) << "a new mix is not marked changed";

    // First edit: the fine sand and 50 mm. 0.3 x 1.04 = 0.312, x 1.06 = 0.331.
    MixForm edit = open(code);
    EXPECT_EQ(edit.text(MixForm::Name), QStringLiteral("(补)抗冻砼"));
    edit.selectSand(2);
    enter(edit, MixForm::Slump, QStringLiteral("50"));
    EXPECT_EQ(edit.text(MixForm::Cement), QStringLiteral("0.331"));
    ASSERT_TRUE(save(edit).ok());
    // 0.331 x 400 + 0.9 x 50 + 0.5 x 30 + 0.18 x 2 + 0.5 x 1
    expectRow(0.6, 0.331, " 5- 10- 1", 193.26, 0.331);
    EXPECT_DOUBLE_EQ(record("shb").toDouble(), 0.6);
    EXPECT_DOUBLE_EQ(record("clyl").toDouble(), 0.3);
    EXPECT_EQ(record("tld").toString(), QStringLiteral("50"));
    EXPECT_EQ(record("gl").toInt(), 1);

    // Second edit, saved as loaded: the fine-sand cement does not drift.
    const MixForm again = open(code);
    EXPECT_EQ(again.text(MixForm::Cement), QStringLiteral("0.331"));
    EXPECT_TRUE(again.fineSand());
    ASSERT_TRUE(save(again).ok());
    expectRow(0.6, 0.331, " 5- 10- 1", 193.26, 0.331);
    EXPECT_DOUBLE_EQ(record("clyl").toDouble(), 0.3);
    EXPECT_EQ(record("gl").toInt(), 1);

    // The library's reset: the first ratio and cement, the reset sand, no
    // record; the base prices those of the reset composition, which has
    // another sand than the mix first had: 0.3 x 400 + 0.9 x 50 + 0.5 x 35 +
    // 0.18 x 2 + 0.5 x 1 = 183.36, each library at its own cement.
    for (const char* file : kLibraries)
        run(file, QStringLiteral("INSERT OR REPLACE INTO nhcl (clbh, clmc, cldw, cljj, jj_id) "
                                 "VALUES (' 5-  9- 5', '中砂', 'm3', 35, 0)"));
    Result<mixlib::ResetOutcome> reset = mixlib::resetMix(hnt, dir.path(), code);
    ASSERT_TRUE(reset.ok());
    EXPECT_EQ(*reset, mixlib::ResetOutcome::Reset);
    EXPECT_DOUBLE_EQ(value("hntsj.mdb", QStringLiteral("select sn from kd where bh='%1'").arg(code)).toDouble(), 0.3);
    EXPECT_EQ(mixColumn("kd", "zcsbh", code), QStringLiteral(" 5-  9- 5"));
    EXPECT_FALSE(record("hntbh").isValid());
    expectRow(0.6, 0.3, " 5-  9- 5", 183.36, 0.3);
    const MixForm reopened = open(code);
    EXPECT_EQ(reopened.text(MixForm::Cement), QStringLiteral("0.300"));
    EXPECT_EQ(reopened.text(MixForm::Slump), QStringLiteral("30"));
}

// The library's reset of every changed mix gives back each one's first
// ratio and cement and the price of its reset proportions in each library:
// the demo's 26-  1- 8 the prices it had before its change (its components
// are those it had then), 26-  3-21, edited to the fine sand at 50 mm
// (193.26) and reset to another sand than it had, its price from each
// library's components (0.3 x 400 + 0.9 x 50 + 0.5 x 52 + 0.18 x 2 + 0.5 x 1
// = 191.86, and at 420 and 54.6, 440 and 57.2). A mix whose reset price
// cannot be computed is reset and named, its prices left as they were.
TEST_F(MixEditor, ResettingTheWholeLibraryPricesEachMixAtItsResetProportions)
{
    const QString self = QStringLiteral("26-  3-21");
    const QString demo = QStringLiteral("26-  1- 8");
    auto price = [&](const char* file, const QString& code) {
        return value(file, QStringLiteral("select cljj from nhcl where clbh='%1'").arg(code)).toDouble();
    };
    auto recorded = [&](const QString& code) {
        return value("hntsj.mdb", QStringLiteral("select count(*) from hntxgk where hntbh='%1'").arg(code)).toInt();
    };
    const struct {
        const char* name;
        const char* lacking; // a component taken out of zqjjk.mdb
        std::vector<double> self; // the self mix's price in the three libraries after the reset
        bool selfUnpriced;
    } cases[] = {
        {"every component priced", nullptr, {191.86, 199.16, 206.46}, false},
        {"the demo's stone has no price", " 5- 49-30", {191.86, 199.16, 206.46}, false},
        {"the self mix's stone has no price", " 5- 49-29", {193.26, 193.26 + 0.331 * 20, 193.26 + 0.331 * 40}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        MixForm edit = open(self);
        edit.selectSand(2);
        enter(edit, MixForm::Slump, QStringLiteral("50"));
        ASSERT_TRUE(save(edit).ok());
        ASSERT_NEAR(price("zqjjk.mdb", self), 193.26, 1e-9);
        if (c.lacking)
            run("zqjjk.mdb", QStringLiteral("DELETE FROM nhcl WHERE clbh='%1'").arg(QLatin1String(c.lacking)));

        Result<mixlib::ResetAllOutcome> reset = mixlib::resetAll(hnt, dir.path());
        ASSERT_TRUE(reset.ok()) << reset.status().text().toStdString();
        EXPECT_EQ(reset->reset, 2);
        EXPECT_EQ(reset->unpriced.size(), c.selfUnpriced ? 1u : 0u);
        if (c.selfUnpriced && !reset->unpriced.empty()) {
            EXPECT_EQ(reset->unpriced.front().code, self);
        }
        EXPECT_EQ(recorded(self), 0);
        EXPECT_EQ(recorded(demo), 0);
        EXPECT_DOUBLE_EQ(value("hntsj.mdb", QStringLiteral("select sn from kd where bh='%1'").arg(self)).toDouble(), 0.3);
        EXPECT_DOUBLE_EQ(value("hntsj.mdb", QStringLiteral("select sn from pt where bh='%1'").arg(demo)).toDouble(), 0.45);
        const double demoPrices[] = {198.0, 207.9, 217.8};
        for (size_t i = 0; i < std::size(kLibraries); ++i) {
            EXPECT_NEAR(price(kLibraries[i], self), c.self[i], 1e-9) << kLibraries[i];
            EXPECT_DOUBLE_EQ(price(kLibraries[i], demo), demoPrices[i]) << kLibraries[i];
        }
    }
}

// The reset prices in every base-price library: without one it is refused
// naming it, and nothing changes.
TEST_F(MixEditor, ResettingWithoutABasePriceLibraryChangesNothing)
{
    ASSERT_TRUE(QFile::remove(dir.file(QStringLiteral("zqjjk4.mdb"))));
    auto left = [&] {
        QStringList all;
        for (const char* file : {"hntsj.mdb", "zqjjk.mdb", "zqjjk3.mdb"})
            all << fixtures::dump(dir.file(QString::fromLatin1(file)));
        return all;
    };
    const QStringList before = left();
    Result<mixlib::ResetAllOutcome> reset = mixlib::resetAll(hnt, dir.path());
    ASSERT_FALSE(reset.ok());
    EXPECT_TRUE(reset.status().userText().contains(QStringLiteral("zqjjk4.mdb"))) << reset.status().userText().toStdString();
    Result<mixlib::ResetOutcome> one = mixlib::resetMix(hnt, dir.path(), QStringLiteral("26-  1- 8"));
    EXPECT_FALSE(one.ok());
    EXPECT_EQ(value("hntsj.mdb", "select count(*) from hntxgk").toInt(), 1);
    EXPECT_EQ(left(), before);
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("zqjjk4.mdb"))));
}

} // namespace
