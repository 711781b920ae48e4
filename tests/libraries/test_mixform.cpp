// The concrete mix forms' shared core: the family table, names, captions,
// prices, the form model's cement rule and Enter chain, and the save of a
// new mix into hntsj.mdb and the three base-price libraries.
#include "common/database.h"
#include "common/numtext.h"
#include "common/resourcecodes.h"
#include "libraries/mixeditor.h"
#include "libraries/mixform.h"
#include "libraries/mixfixture.h"
#include "support/fixtures.h"

#include <QFile>
#include <QSqlQuery>

#include <algorithm>
#include <array>
#include <functional>
#include <tuple>

#include <gtest/gtest.h>

namespace {

using Form = mixlib::MixForm;
using mixlib::SlotPick;

// The fixture takes the plain name MixForm for gtest, so the form under test is reached through
// the alias Form. The MixFiles base supplies the temporary directory and the open connections hnt,
// base and supp that the helpers and tests use.
class MixForm : public MixFiles {
protected:
    // Opens a creation form the way the program does, through openCreation. The meaning of code
    // depends on mode: a mix code such as "26-  1-20" for NewFromMix, a bare family prefix such as
    // "26- 17" for NewByFamily.
    Form create(int mode, const QString& code)
    {
        Result<Form> form = Form::openCreation(hnt, base, supp, dir.path(), mode, code);
        EXPECT_TRUE(form.ok()) << form.status().text().toStdString();
        return std::move(*form);
    }
    // Dumps the mix database and the three price libraries in a fixed order, so two snapshots
    // taken around a save compare equal exactly when the dumps show no difference in any of the
    // four files.
    QStringList files()
    {
        QStringList all;
        for (const char* file : {"hntsj.mdb", "zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"})
            all << fixtures::dump(dir.file(QString::fromLatin1(file)));
        return all;
    }
    // Joins name, grade, unit and price into one string. In SQL a Null operand makes the whole ||
    // result Null, so the answer is empty both for a missing row and for a row with a Null in one
    // of the four columns; a non-empty answer proves a complete row.
    QString nhclRow(const char* file, const QString& code)
    {
        return fixtures::value(dir.file(QString::fromLatin1(file)),
                               QStringLiteral("SELECT clmc || '|' || clsm || '|' || cldw || '|' || cljj FROM nhcl "
                                              "WHERE clbh = '%1'").arg(code))
            .toString();
    }
};

// Pins the family table that slot numbers, captions and saves are built on. Slots 0 to 3 are
// cement, stone, sand and water; the naphthalene and air slots follow where a family has them, and
// the admixtures start right after.
TEST_F(MixForm, EachFamilyHasItsTableSlotsStoneSlumpAndSaveGroup)
{
    using mixlib::StoneKind;
    const StoneKind C = StoneKind::Crushed;
    const StoneKind P = StoneKind::Pebble;
    // A slot of -1 means the family has no such component. The first admixture slot is 4 plus one
    // for each special slot present: pt has none and starts at 4, kd has air at 4 and starts at 5,
    // kdhnt has both and starts at 6. The type differs from the number in the prefix for 26-  5 to
    // 26- 10: 26-  5 is type 7 and 26-  9 is type 5.
    const struct {
        const char* prefix;
        const char* table;
        int type;
        int naphtha;
        int air;
        int first;
        StoneKind stone;
        const char* slump;
        int group;
    } rows[] = {
        {"26-  1", "pt", 1, -1, -1, 4, C, "30", 1},          {"26-  2", "pt", 2, -1, -1, 4, P, "30", 1},
        {"26-  3", "kd", 3, -1, 4, 5, C, "30", 2},           {"26-  4", "kd", 4, -1, 4, 5, P, "30", 2},
        {"26-  5", "ptbshnt", 7, 4, -1, 5, C, "140-160", 5}, {"26-  6", "ptbshnt", 8, 4, -1, 5, P, "140-160", 5},
        {"26-  7", "kdhnt", 9, 4, 5, 6, C, "140-160", 4},    {"26-  8", "kdhnt", 10, 4, 5, 6, P, "140-160", 4},
        {"26-  9", "sxhnt", 5, 4, 5, 6, C, "190-220", 3},    {"26- 10", "sxhnt", 6, 4, 5, 6, P, "190-220", 3},
        {"26- 11", "gjhnt", 11, 4, -1, 5, C, "0", 5},        {"26- 12", "pt2", 12, -1, -1, 4, C, "30", 1},
        {"26- 13", "pt2", 13, -1, -1, 4, P, "30", 1},        {"26- 14", "kd2", 14, -1, 4, 5, C, "30", 2},
        {"26- 15", "kd2", 15, -1, 4, 5, P, "30", 2},         {"26- 16", "ptbshnt2", 16, 4, -1, 5, C, "140-160", 5},
        {"26- 17", "ptbshnt2", 17, 4, -1, 5, P, "140-160", 5}, {"26- 18", "kdhnt2", 18, 4, 5, 6, C, "140-160", 4},
        {"26- 19", "kdhnt2", 19, 4, 5, 6, P, "140-160", 4},  {"26- 20", "gjhnt2", 20, 4, -1, 5, C, "0", 5},
    };
    for (const auto& r : rows) {
        // The prefix is six characters wide with the number padded by blanks. Adding "-3" makes a
        // whole mix code, so the lookup must find the family from the leading part alone.
        const mixlib::ListEntry* f = mixlib::familyOfCode(QString::fromLatin1(r.prefix) + QStringLiteral("-3"));
        ASSERT_NE(f, nullptr) << r.prefix;
        EXPECT_STREQ(f->table, r.table) << r.prefix;
        EXPECT_EQ(f->type, r.type) << r.prefix;
        EXPECT_EQ(f->naphthaSlot, r.naphtha) << r.prefix;
        EXPECT_EQ(f->airSlot, r.air) << r.prefix;
        EXPECT_EQ(f->firstAdmixtureSlot, r.first) << r.prefix;
        // Ten admixture slots per family, the last one included, hence first + 9.
        EXPECT_EQ(mixlib::lastAdmixtureSlot(*f), r.first + 9) << r.prefix;
        EXPECT_EQ(f->stone, r.stone) << r.prefix;
        EXPECT_STREQ(f->defaultSlump, r.slump) << r.prefix;
        const mixlib::SaveGroup& g = mixlib::saveGroup(*f);
        EXPECT_EQ(g.number, r.group) << r.prefix;
        EXPECT_EQ(g.marksNewMix, r.group == 4) << "xg in group 4 only: " << r.prefix;
        // Groups 2 and 4 write the frost class into the grade text; group 1 handles it as plain
        // text instead, and groups 3 and 5 have neither flag.
        EXPECT_EQ(g.frostInGrade, r.group == 2 || r.group == 4) << r.prefix;
        EXPECT_EQ(g.frostAsText, r.group == 1) << r.prefix;
    }
}

TEST_F(MixForm, GradeSizeNameBoxAndCaptions)
{
    // One family from group 2 and one from group 1, given the same inputs: the frost value 250
    // appears as F250 in the first grade and is left out of the second.
    const mixlib::SaveGroup& frost = mixlib::saveGroup(*mixlib::familyOfCode(QStringLiteral("26-  3")));
    const mixlib::SaveGroup& plain = mixlib::saveGroup(*mixlib::familyOfCode(QStringLiteral("26-  1")));
    EXPECT_EQ(mixlib::mixGrade(frost, "30", "250", "40mm"), "C30,F250,粒径:40mm");
    EXPECT_EQ(mixlib::mixGrade(plain, "30", "250", "40mm"), "C30,粒径:40mm");
    // The size is "mm" together with the two characters before it, so a range yields its upper
    // bound: "5-40mm" gives "40mm". Text without that pattern gives an empty string instead of an
    // error.
    EXPECT_EQ(mixlib::aggregateSize(QStringLiteral("碎石 5-40mm")), "40mm");
    EXPECT_EQ(mixlib::aggregateSize(QStringLiteral("碎石 最大粒径40mm")), "40mm");
    EXPECT_EQ(mixlib::aggregateSize(QStringLiteral("mm")), "") << "no two characters before mm";
    EXPECT_EQ(mixlib::aggregateSize(QStringLiteral("卵石")), "");

    // A stored name is the name, a blank and the grade. The cut falls at the blank that grade text
    // follows, not at the first blank, so a name may contain blanks of its own. dropMark decides
    // separately whether the leading (补) goes too.
    const struct {
        const char* stored;
        bool dropMark;
        const char* shown;
    } names[] = {
        {"普通泵送碎石砼 C30", true, "普通泵送碎石砼"},
        {"(补)抗冻砼 C30,F250,粒径:40mm", true, "抗冻砼"},
        {"(补)抗冻砼 C30,F250,粒径:40mm", false, "(补)抗冻砼"},
        {"(补)海港 引桥砼 C35,粒径:20mm", false, "(补)海港 引桥砼"}, // its own blank survives
        {"港池砼 特制", true, "港池砼 特制"},                          // no grade text after the blank
        {"无空格名称", true, "无空格名称"},
    };
    for (const auto& n : names)
        EXPECT_EQ(mixlib::nameBoxText(QString::fromUtf8(n.stored), n.dropMark), QString::fromUtf8(n.shown)) << n.stored;

    EXPECT_EQ(mixlib::slotCaption("减水剂", QStringLiteral("FDN"), "kg"), "减水剂 FDN(kg)");
    EXPECT_EQ(mixlib::slotCaption("减水剂", QVariant(), "kg"), "减水剂(kg)") << "a Null model";
    EXPECT_EQ(mixlib::slotCaption("减水剂", QStringLiteral(""), "kg"), "减水剂 (kg)") << "an empty one keeps its blank";
    EXPECT_EQ(mixlib::designCaption(10), "外加剂/掺和料10：");
}

// A form on a row built in memory: family `prefix`, the lists holding the
// sands only, the row's quantities as given.
Form formOf(const char* prefix, double cement, double water, double ratio, const char* sand = " 5-  9- 5",
               std::optional<mixlib::ChangeRecordRead> record = std::nullopt,
               Form::Kind kind = Form::Kind::Creation)
{
    // No database is touched here, so the tests can choose exact cement, water and ratio values.
    // The stone code stays unset because the cement rule does not use it.
    Form::Source source;
    source.family = mixlib::familyOfCode(QString::fromLatin1(prefix));
    source.code = QString::fromLatin1(prefix) + QStringLiteral("-1");
    mixlib::MixRow row;
    row.code = source.code;
    row.ratio = ratio;
    // usedSlots is a count while lastAdmixtureSlot is an index, hence the + 1: for pt the last
    // slot is 13 and 14 slots are used.
    row.usedSlots = mixlib::lastAdmixtureSlot(*source.family) + 1;
    row.codes[0] = QStringLiteral(" 4-  1- 8");
    row.quantities[0] = cement;
    row.codes[2] = QString::fromLatin1(sand);
    row.codes[3] = codes::water;
    row.quantities[3] = water;
    source.row = row;
    source.record = record;
    for (const QString& code : mixlib::sandCodes())
        source.lists.sands.push_back({code, code});
    // The list position must agree with the sand code put in the row, because selectSand works by
    // position. The sand passed in has to be one of sandCodes(); otherwise the position would lie
    // one past the end of the list.
    source.lists.sand = static_cast<int>(std::find(mixlib::sandCodes().begin(), mixlib::sandCodes().end(),
                                                   QString::fromLatin1(sand)) - mixlib::sandCodes().begin());
    return Form(kind, Form::NewFromMix, source);
}

// The cement shown is derived from a base amount by a slump factor and then a fine-sand factor of
// 1.06, with the result rounded to three decimals after each factor. The steps below check that
// factors replace one another and do not pile up.
TEST_F(MixForm, TheCementFollowsOneBaseTheSlumpEnteredAndTheFineSand)
{
    // Water 0.180, ratio 0.5, semi-dry: 0.364; slump 50 x 1.04 gives 0.379,
    // 10 x 0.96 gives 0.349; the same slump again changes nothing.
    Form dry = formOf("26-  1", 0.3, 0.18, 0.5);
    EXPECT_EQ(dry.text(Form::Slump), "30");
    ASSERT_TRUE(dry.confirmRatio().ok());
    EXPECT_EQ(dry.text(Form::Cement), "0.364");
    // The order of the rows matters, since they run on one form. A second 50 compounding on the
    // first would give 0.379 x 1.04 = 0.394, and 10 applied to the 50 mm amount would give 0.364
    // instead of 0.349. Going back to 30 must give the base again.
    const struct {
        const char* slump;
        const char* cement;
    } semiDry[] = {{"50", "0.379"}, {"50", "0.379"}, {"10", "0.349"}, {"30", "0.364"}};
    for (const auto& s : semiDry) {
        dry.setText(Form::Slump, QString::fromLatin1(s.slump));
        dry.confirmSlump();
        EXPECT_EQ(dry.text(Form::Cement), s.cement) << s.slump;
    }
    // The sand: 0.364 to the fine sand 0.386 and back.
    dry.selectSand(2);
    // 0.364 x 1.06 = 0.38584, shown as 0.386. List position 2 is the fine sand and position 0 an
    // ordinary one; choosing 2 twice must not multiply twice.
    EXPECT_EQ(dry.text(Form::Cement), "0.386");
    EXPECT_TRUE(dry.fineSand());
    dry.selectSand(2);
    EXPECT_EQ(dry.text(Form::Cement), "0.386") << "the same sand again";
    dry.selectSand(0);
    EXPECT_EQ(dry.text(Form::Cement), "0.364");
    EXPECT_FALSE(dry.fineSand());

    // Each family's rule on a loaded 0.400 at its default slump.
    const struct {
        const char* prefix;
        const char* slump;
        const char* cement;
    } bands[] = {
        {"26-  5", "120", "0.388"}, {"26-  5", "150", "0.400"}, {"26-  5", "140-160", "0.400"},
        {"26-  5", "180", "0.412"}, {"26-  9", "170", "0.388"}, {"26-  9", "190-220", "0.400"},
        {"26-  9", "230", "0.406"}, {"26-  3", "30", "0.400"},  {"26- 11", "300", "0.400"},
        {"26- 20", "10", "0.400"},  {"26- 18", "130", "0.394"},
    };
    // A new form for each row, so that no base or factor carries over from the row before.
    for (const auto& b : bands) {
        Form form = formOf(b.prefix, 0.4, 0.18, 0.45);
        form.setText(Form::Slump, QString::fromLatin1(b.slump));
        form.confirmSlump();
        EXPECT_EQ(form.text(Form::Cement), b.cement) << b.prefix << " " << b.slump;
    }

    // The editor's worked example: fine sand chosen earlier, slump 50, the
    // ratio confirmed: 0.364, 0.379, 0.402.
    Form worked = formOf("26-  1", 0.3, 0.18, 0.5, " 5-  9- 5", std::nullopt, Form::Kind::Editor);
    // The slump is typed but not confirmed; confirmRatio reads the box itself. The result also
    // fixes the order of the factors: slump first gives 0.364, 0.379, 0.402, while sand first
    // would give 0.386 x 1.04 = 0.401.
    worked.selectSand(2);
    worked.setText(Form::Slump, QStringLiteral("50"));
    ASSERT_TRUE(worked.confirmRatio().ok());
    EXPECT_EQ(worked.text(Form::Cement), "0.402");
    EXPECT_TRUE(worked.fineSand());
}

// Covers where the base comes from: a loaded row, a change record or a typed cement. It also
// covers what stays on screen when the ratio cannot be used.
TEST_F(MixForm, LoadingTypingAndRefusedRatios)
{
    // A fine-sand mix loads with its stored cement; confirming its slump and
    // sand again leaves it, so saving it again cannot make it drift.
    Form fine = formOf("26-  1", 0.386, 0.18, 0.5, " 5- 10- 1");
    // The stored 0.386 already contains the sand factor. Loading has to record that factor as in
    // force, and the base becomes 0.386 / 1.06 = 0.364, the amount that appears once an ordinary
    // sand is chosen below.
    EXPECT_EQ(fine.text(Form::Cement), "0.386");
    EXPECT_TRUE(fine.fineSand());
    fine.confirmSlump();
    fine.selectSand(2);
    EXPECT_EQ(fine.text(Form::Cement), "0.386");
    fine.selectSand(0);
    EXPECT_EQ(fine.text(Form::Cement), "0.364") << "the base is the loaded cement without the sand factor";

    // A changed mix restarts from its first cement.
    Form changed = formOf("26-  1", 0.48, 0.18, 0.32, " 5-  9- 5",
                             mixlib::ChangeRecordRead{0.34, 0.45, QStringLiteral("30"), false});
    // The record holds the first ratio 0.34, the first cement 0.45, the slump "30" and no fine
    // sand. The row's own 0.48 is what loading shows, but the next slump factor applies to 0.45;
    // starting from the row would give 0.499 in place of 0.468.
    EXPECT_EQ(changed.text(Form::Cement), "0.480") << "loading shows the stored cement";
    changed.setText(Form::Slump, QStringLiteral("50"));
    changed.confirmSlump();
    EXPECT_EQ(changed.text(Form::Cement), "0.468") << "0.45 x 1.04";

    // A typed cement carries the factors then in force: 0.500 typed at 50 mm
    // is 0.481 at 30 mm.
    Form typed = formOf("26-  1", 0.3, 0.18, 0.5);
    typed.setText(Form::Slump, QStringLiteral("50"));
    typed.confirmSlump();
    // Typing replaces the base as well as the text: 0.500 counts as already containing the 50 mm
    // factor, so the base is 0.500 / 1.04 = 0.481, and that is the amount at the default slump.
    typed.setText(Form::Cement, QStringLiteral("0.500"));
    typed.setText(Form::Slump, QStringLiteral("30"));
    typed.confirmSlump();
    EXPECT_EQ(typed.text(Form::Cement), "0.481");

    // No water, or no ratio: the message, the cement as it was.
    for (const auto& [water, ratio, message] :
         {std::tuple{"0", "0.5", "水消耗量为0！"}, std::tuple{"0.18", "0", "水灰比必须大于0，水泥用量无法计算。"},
          std::tuple{"0.18", "", "水灰比必须大于0，水泥用量无法计算。"}}) {
        // The water box is checked as well as the ratio, and an empty ratio gets the same message
        // as a zero one. The loaded 0.300 must survive the refusal, so the checks have to come
        // before the cement is overwritten.
        Form form = formOf("26-  1", 0.3, 0.18, 0.5);
        form.setText(Form::Water, QString::fromUtf8(water));
        form.setText(Form::Ratio, QString::fromUtf8(ratio));
        const Status confirmed = form.confirmRatio();
        ASSERT_FALSE(confirmed.ok());
        EXPECT_EQ(confirmed.userText(), QString::fromUtf8(message));
        EXPECT_EQ(form.text(Form::Cement), "0.300");
    }

    // The editor's slump Enter recalculates the ratio when the box differs
    // from the reference as "#0.00" shows it.
    EXPECT_FALSE(Form::ratioDiffers(QStringLiteral("0.500"), 0.5));
    EXPECT_TRUE(Form::ratioDiffers(QStringLiteral("0.45"), 0.5));
    EXPECT_FALSE(Form::ratioDiffers(QStringLiteral("0.500"), 0.5)) << "no record: the box itself";
    // The reference is rounded to two decimals before the comparison, and the two are compared as
    // numbers: 0.5 becomes 0.50 and equals a box with 0.500, while 0.455 becomes 0.46 and so
    // differs from a box holding that same 0.455.
    EXPECT_TRUE(Form::ratioDiffers(QStringLiteral("0.455"), 0.455)) << "0.455 shows as 0.46";

    // Once loaded, boxes keep what is typed; a ratio that is no number is
    // refused naming its box, the cement as it stood.
    EXPECT_EQ(typed.setText(Form::Stone, QStringLiteral("0.8a5")), "0.8a5");
    // setText returns the text the box ends up with. Malformed input is accepted while typing and
    // refused at confirmRatio, with a message different from the one for an empty or zero ratio.
    EXPECT_EQ(typed.setText(Form::Ratio, QStringLiteral("0.4.5")), "0.4.5");
    const QString cement = typed.text(Form::Cement);
    const Status refused = typed.confirmRatio();
    EXPECT_EQ(refused.userText(), QStringLiteral("水灰比不是数字，请重新输入！"));
    EXPECT_EQ(typed.text(Form::Cement), cement);
}

// enter() tells the caller which calculation to run and which box gets the focus next; a focus of
// 0 means the focus does not move on.
TEST_F(MixForm, TheEnterChainOfEachFormStopsAtDisabledBoxes)
{
    using A = Form::EnterAction;
    Form create = formOf("26-  1", 0.3, 0.18, 0.5);
    Form edit = formOf("26-  1", 0.3, 0.18, 0.5, " 5-  9- 5", std::nullopt, Form::Kind::Editor);
    EXPECT_FALSE(create.boxEnabled(Form::Naphtha));
    EXPECT_FALSE(create.boxEnabled(Form::Air));
    // The creation form and the editor differ on the same boxes: from box 2 the creation form
    // stops and the editor goes on to 3, and on box 3 creation recalculates at once (Ratio) while
    // the editor asks first (AskRatio). Box 9 leads on to 10 although the air box is disabled in
    // this family: the state of the next box decides, not that of the box left. The pointers are
    // const, so no step affects another.
    const struct {
        const Form* form;
        int box;
        A action;
        int focus;
    } steps[] = {
        {&create, 1, A::None, 2},   {&create, 2, A::None, 0},    {&create, 3, A::Ratio, 20},
        {&create, 20, A::Slump, 4}, {&create, 7, A::None, 0},    {&create, 9, A::None, 10},
        {&create, 18, A::None, 19}, {&create, 19, A::None, 0},   {&edit, 2, A::None, 3},
        {&edit, 3, A::AskRatio, 20}, {&create, 21, A::None, 0},
    };
    for (const auto& s : steps) {
        const Form::EnterStep step = s.form->enter(s.box);
        EXPECT_EQ(step.action, s.action) << s.box;
        EXPECT_EQ(step.focus, s.focus) << s.box;
    }
    Form kd = formOf("26-  3", 0.3, 0.18, 0.5);
    // A disabled box ends the chain and is not jumped over: kd has an enabled air box behind the
    // disabled naphthalene box, yet Enter on water does not reach it.
    EXPECT_EQ(kd.enter(Form::Water).focus, 0) << "kd has no naphthalene box";
    EXPECT_EQ(kd.enter(Form::Naphtha).focus, Form::Air);
}

// The two ways to start a new mix: copying an existing one, and starting from a family that may
// have no row to copy.
TEST_F(MixForm, ANewMixStartsFromTheChosenMixWithItsCodesCaptionsAndNextCode)
{
    Form form = create(Form::NewFromMix, QStringLiteral("26-  1-20"));
    EXPECT_EQ(form.newCode(), "26-  1-21");
    EXPECT_EQ(form.type(), 1);
    EXPECT_EQ(form.text(Form::Name), "普通半干硬性碎石砼") << "no grade text, no (补) mark";
    EXPECT_EQ(form.slotCode(0), " 4-  1- 9");
    EXPECT_EQ(form.slotCode(4), "13- 97- 1");
    EXPECT_EQ(form.slotCode(5), "BC001");
    // slotCode gives "0" for a Null code, so callers compare with "0" and not with an empty
    // string. Pricing passes over that code, and the row to be saved still holds the Null.
    EXPECT_EQ(form.slotCode(6), "0") << "a Null admixture code";
    EXPECT_EQ(form.caption(1), "减水剂(kg)");
    // Admixture rows count from 1 and map to slots from the family's first admixture slot, so in
    // pt row 2 is slot 5. A row without a code falls back to its numbered design caption.
    EXPECT_EQ(form.caption(2), "橡胶止水带 651型(m)") << "a B code from bccltab";
    EXPECT_EQ(form.caption(3), "外加剂/掺和料3：");
    EXPECT_EQ(form.text(Form::FirstAdmixture), "2.500");
    EXPECT_EQ(form.text(Form::FirstAdmixture + 2), "0.000");

    // By family: a family without a template row starts blank, with its
    // default slump and the next code after its mixes.
    Form blank = create(Form::NewByFamily, QStringLiteral("26- 17"));
    // With no row to copy, everything shown comes from the family entry: type, default slump,
    // stone list and which special boxes are enabled. Code that uses row() has to check for this
    // case.
    EXPECT_FALSE(blank.row().has_value());
    EXPECT_EQ(blank.newCode(), "26- 17-1");
    EXPECT_EQ(blank.type(), 17);
    EXPECT_EQ(blank.text(Form::Slump), "140-160");
    EXPECT_EQ(blank.text(Form::Name), "普通泵送卵石砼（预制） ");
    EXPECT_EQ(blank.lists().stones.front().code, " 5-103- 5") << "a pebble family lists the pebbles";
    EXPECT_FALSE(blank.boxEnabled(Form::Air));
    EXPECT_TRUE(blank.boxEnabled(Form::Naphtha));
}

TEST_F(MixForm, AdmixtureRowsOneAndTenShowTheFirstAndLastAdmixtureSlots)
{
    // kd: slot 4 is the air-entraining agent, admixtures are slots 5..14.
    fixtures::execSql(base, QStringLiteral("INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj) VALUES ('13-110- 1', '硅灰', '', 't', 900)"));
    // The three columns written are the first, second and last admixture columns, so they should
    // come out as rows 1, 2 and 10, with rows 3 to 9 empty. An offset that forgot kd's air slot
    // would shift each caption by one row.
    fixtures::execSql(hnt, QStringLiteral("UPDATE kd SET wjjbh1 = '13-109- 1', wjjbh2 = '13-110- 1', chlbh5 = '13-108- 1' "
                                          "WHERE bh = '26-  3- 2'"));
    Result<Form::Source> source = Form::readSource(hnt, base, supp, QStringLiteral("26-  3- 2"));
    ASSERT_TRUE(source.ok()) << source.status().text().toStdString();
    const Form form(Form::Kind::Editor, Form::View, *source);
    EXPECT_EQ(form.admixtureSlot(1), 5);
    EXPECT_EQ(form.admixtureSlot(10), 14);
    EXPECT_EQ(form.caption(1), "聚羧酸减水剂(kg)") << "slot 5, a Null model";
    EXPECT_EQ(form.caption(2), "硅灰 (t)") << "an empty model keeps its blank";
    EXPECT_EQ(form.caption(10), "粉煤灰 Ⅱ级(t)") << "slot 14";
    // A row without a code shows its numbered design caption, so the picked components stand out
    // from the free rows.
    for (int row = 3; row <= 9; ++row)
        EXPECT_EQ(form.caption(row), mixlib::designCaption(row));
    EXPECT_EQ(form.slotCode(4), "13-103- 1") << "the agent's slot is no admixture row";
    EXPECT_EQ(form.text(Form::Air), "0.066");
    // The view form is not read-only as a whole: the ratio box is locked and the cement box is
    // not.
    EXPECT_TRUE(form.locked(Form::Ratio));
    EXPECT_FALSE(form.locked(Form::Cement));
}

// A mix may use a cement or stone that its family's list does not offer. The form appends such a
// code to the end of the list and selects it there, so opening and saving a mix does not swap a
// component for another.
TEST_F(MixForm, ACodeOutsideItsListIsKeptAndTheStoneHasItsOwnPosition)
{
    fixtures::execSql(hnt, QStringLiteral("UPDATE pt SET snbh = ' 4-  1- 4', shibh = ' 5- 49-30' WHERE bh = '26-  1- 3'"));
    Form form = create(Form::NewFromMix, QStringLiteral("26-  1- 3"));
    EXPECT_EQ(form.slotCode(0), " 4-  1- 4") << "the row's cement, added to the list";
    EXPECT_EQ(form.lists().cements.back().code, " 4-  1- 4");
    EXPECT_EQ(form.slotCode(1), " 5- 49-30");
    EXPECT_EQ(form.stoneText(), "碎石 最大粒径40mm");

    // A pebble family's mix on a crushed stone: the stone is added to the
    // pebble list at a position of its own, the cement keeps its entry.
    Form pebble = create(Form::NewFromMix, QStringLiteral("26-  2- 1"));
    EXPECT_EQ(pebble.slotCode(0), " 4-  1- 9");
    // Cement and stone keep separate positions. Selecting the appended stone, which is last in its
    // list, must leave the cement at position 1, and the pebble list keeps its own first entry.
    EXPECT_EQ(pebble.lists().cement, 1);
    EXPECT_EQ(pebble.slotCode(1), " 5- 49-30");
    EXPECT_EQ(pebble.lists().stone, static_cast<int>(pebble.lists().stones.size()) - 1);
    EXPECT_EQ(pebble.lists().stones.front().code, " 5-103- 5");
}

TEST_F(MixForm, TheLookupsChoiceFillsItsRowAndReachesTheSave)
{
    Form form = create(Form::NewFromMix, QStringLiteral("26-  1-20"));
    // Row 3 of a pt form is slot 6. The choice carries both the code and the caption to show, so
    // no library has to be read again for the text.
    form.pick(3, {QStringLiteral("13-103- 1"), QStringLiteral("引气剂(kg)")});
    EXPECT_EQ(form.slotCode(6), "13-103- 1");
    EXPECT_EQ(form.caption(3), "引气剂(kg)");
    // A choice with a Null code stands for a group heading in the lookup; it must not wipe the row
    // it was opened for.
    form.pick(2, {QString(), QStringLiteral("分组")});
    EXPECT_EQ(form.caption(2), "橡胶止水带 651型(m)") << "no item chosen: the row stays";
    Result<mixlib::MixSave> save = form.creationSave();
    ASSERT_TRUE(save.ok());
    // In the row to be saved, column 5 is the ratio and the code of slot n is in column 6 + 2n:
    // slot 6 is column 18 and slot 5 is column 16.
    EXPECT_EQ(save->row.at(6 + 2 * 6), "13-103- 1");
    EXPECT_EQ(save->row.at(6 + 2 * 5), "BC001") << "an admixture not picked anew keeps the source's code";
    // By De Morgan this accepts an invalid or a Null value and rejects a real one, above all the
    // "0" that slotCode shows for the same slot.
    EXPECT_FALSE(save->row.at(6 + 2 * 7).isValid() && !save->row.at(6 + 2 * 7).isNull()) << "a Null code stays Null";
}

// Both saves write the admixtures that hold a code into the first admixture
// slots, so a mix saved with row 4 picked and row 3 empty has no slot without
// a code before a filled one; the mix read back takes every component.
TEST_F(MixForm, ASavedMixNeverHasAnEmptySlotBeforeAFilledOne)
{
    const SlotPick picked{QStringLiteral("13-103- 1"), QStringLiteral("引气剂(kg)")};
    Form created = create(Form::NewFromMix, QStringLiteral("26-  1-20"));
    // The source fills rows 1 and 2. Picking row 4 leaves row 3 empty, the gap that the save has
    // to close. The quantity typed for row 4 must move together with its code.
    created.pick(4, picked);
    created.setText(Form::FirstAdmixture + 3, QStringLiteral("0.06"));
    Result<mixlib::MixSave> save = created.creationSave();
    ASSERT_TRUE(save.ok());
    Result<mixlib::SavedMix> saved = mixlib::saveMix(hnt, dir.path(), *save);
    ASSERT_TRUE(saved.ok()) << saved.status().text().toStdString();
    // Column 4 needs the ifnull because it is expected to be Null, and one Null would blank the
    // whole joined string. The other columns are left bare, so an unexpected Null among them makes
    // the comparison fail.
    const QString admixtures = QStringLiteral("SELECT wjjbh1 || '|' || wjjbh2 || '|' || wjjbh3 || '|' || wjj3 || '|' || "
                                         "ifnull(wjjbh4, '-') FROM pt WHERE bh = '%1'");
    EXPECT_EQ(fixtures::value(dir.file("hntsj.mdb"), admixtures.arg(saved->code)).toString(),
              "13- 97- 1|BC001|13-103- 1|0.06|-");

    Result<Form> opened = mixlib::openEditor(hnt, base, supp, Form::Edit, QStringLiteral("26-  1-20"));
    ASSERT_TRUE(opened.ok()) << opened.status().text().toStdString();
    Form& edited = *opened;
    // Two empty rows this time, 3 and 4, and an existing mix. editorSave keeps the code, so the
    // row checked below is the one that was opened, not a new one.
    edited.pick(5, picked);
    edited.setText(Form::FirstAdmixture + 4, QStringLiteral("0.06"));
    Result<mixlib::MixSave> editSave = mixlib::editorSave(edited);
    ASSERT_TRUE(editSave.ok()) << editSave.status().text().toStdString();
    ASSERT_TRUE(mixlib::saveMix(hnt, dir.path(), *editSave).ok());
    EXPECT_EQ(fixtures::value(dir.file("hntsj.mdb"), admixtures.arg(QStringLiteral("26-  1-20"))).toString(),
              "13- 97- 1|BC001|13-103- 1|0.06|-");
}

// The save numbers at the moment of writing as the form does: past a code a
// base-price library still holds from a mix the family table lost.
TEST_F(MixForm, ANewMixIsSavedPastACodeALibraryStillHolds)
{
    Form form = create(Form::NewFromMix, QStringLiteral("26-  3- 2"));
    EXPECT_EQ(form.newCode(), "26-  3-21");
    // Inserted after the form has worked out its code, which makes the 21 it shows out of date.
    // The row leaves grade and unit Null, so nhclRow returns an empty string for it below; the
    // separate price check shows it was not overwritten.
    fixtures::execSql(base, QStringLiteral("INSERT INTO nhcl (clbh, clmc, cljj) VALUES ('26-  3-21', '旧混凝土', 1)"));
    Result<mixlib::MixSave> save = form.creationSave();
    ASSERT_TRUE(save.ok()) << save.status().text().toStdString();
    Result<mixlib::SavedMix> saved = mixlib::saveMix(hnt, dir.path(), *save);
    ASSERT_TRUE(saved.ok()) << saved.status().text().toStdString();
    EXPECT_EQ(saved->code, "26-  3-22");
    EXPECT_EQ(nhclRow("zqjjk.mdb", "26-  3-21"), QString()) << "the old row keeps its Null grade";
    EXPECT_EQ(fixtures::value(dir.file("zqjjk.mdb"), "SELECT cljj FROM nhcl WHERE clbh = '26-  3-21'").toDouble(), 1);
    for (const char* file : {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"})
        EXPECT_FALSE(nhclRow(file, "26-  3-22").isEmpty()) << file;
}

TEST_F(MixForm, SavingANewMixWritesTheRowAndThreeLibraryRowsPricedFromItsComponents)
{
    // The name is typed without the (补) mark; the save adds it, and it appends the grade in the
    // family table. Strength 30 and frost 250 are what become C30 and F250.
    Form form = create(Form::NewFromMix, QStringLiteral("26-  3- 2"));
    form.setText(Form::Name, QStringLiteral("抗冻砼"));
    form.setText(Form::Strength, QStringLiteral("30"));
    form.setText(Form::Frost, QStringLiteral("250"));
    Result<mixlib::MixSave> save = form.creationSave();
    ASSERT_TRUE(save.ok()) << save.status().text().toStdString();
    Result<mixlib::SavedMix> saved = mixlib::saveMix(hnt, dir.path(), *save);
    ASSERT_TRUE(saved.ok()) << saved.status().text().toStdString();
    EXPECT_EQ(saved->code, "26-  3-21");
    // Each library prices the mix from its own cement, stone, sand and water.
    const std::array<double, 3> prices = {0.33 * 320 + 0.825 * 58 + 0.47 * 52 + 0.15 * 2.5 + 0.066 * 20,
                                          0.33 * 336 + 0.825 * 60.9 + 0.47 * 54.6 + 0.15 * 2.63 + 0.066 * 20,
                                          0.33 * 352 + 0.825 * 63.8 + 0.47 * 57.2 + 0.15 * 2.75 + 0.066 * 20};
    // Prices come back in the order zqjjk, zqjjk3, zqjjk4. For the first, 105.6 + 47.85 + 24.44 +
    // 0.375 + 1.32 = 179.585. The air agent costs 20 in all three sums; the other four components
    // have a price of their own in each library.
    for (size_t i = 0; i < prices.size(); ++i)
        EXPECT_NEAR(saved->prices[i], prices[i], 1e-9) << i;
    const QString row = fixtures::value(dir.file("hntsj.mdb"),
                                        "SELECT hntmc || '|' || lj || '|' || qddj || '|' || kdbh || '|' || yqjbh || '|' || "
                                        "lx || '|' || xg FROM kd WHERE bh = '26-  3-21'")
                            .toString();
    // In the family table name and grade share one column, while each library keeps them apart in
    // clmc and clsm. xg stays 0 because this family is in group 2.
    EXPECT_EQ(row, "(补)抗冻砼 C30,F250,粒径:40mm|40|30|250|13- 50- 1|1|0");
    const char* const libraries[] = {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"};
    // The expected price is formatted with 15 significant digits because that is how SQLite writes
    // a real when || turns it into text.
    for (size_t i = 0; i < std::size(libraries); ++i)
        EXPECT_EQ(nhclRow(libraries[i], "26-  3-21"),
                  QStringLiteral("(补)抗冻砼|C30,F250,粒径:40mm|方|") + QString::number(saved->prices[i], 'g', 15))
            << libraries[i];

    // Saved again, the mix takes the next code; in group 4 xg is set.
    Result<mixlib::SavedMix> again = mixlib::saveMix(hnt, dir.path(), *save);
    // Saving does not write the code back into the MixSave, so the same object can be saved again
    // and is numbered afresh.
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again->code, "26-  3-22");
    Form pumped = create(Form::NewFromMix, QStringLiteral("26-  7- 1"));
    pumped.setText(Form::Name, QStringLiteral("泵送抗冻"));
    Result<mixlib::MixSave> pumpedSave = pumped.creationSave();
    ASSERT_TRUE(pumpedSave.ok());
    Result<mixlib::SavedMix> pumpedSaved = mixlib::saveMix(hnt, dir.path(), *pumpedSave);
    ASSERT_TRUE(pumpedSaved.ok()) << pumpedSaved.status().text().toStdString();
    EXPECT_EQ(fixtures::value(dir.file("hntsj.mdb"), "SELECT hntmc || '|' || xg || '|' || nxbh FROM kdhnt WHERE bh = '26-  7-21'")
                  .toString(),
              "(补)泵送抗冻 C30,F250,粒径:40mm|1|13-107- 1");
}

TEST_F(MixForm, ASaveThatFailsOrIsRefusedLeavesEveryFileAsItWas)
{
    // The unknown component has to be in the database before the form is opened, so that the form
    // reads it as part of the mix. The snapshot further down then already includes it.
    addUnknownComponent(hnt);
    Form form = create(Form::NewFromMix, QStringLiteral("26-  1-20"));
    form.setText(Form::Name, QStringLiteral("新砼"));
    const QStringList before = files();

    // An input the save refuses.
    Form noName = form;
    // The refusals are tried on copies, which keeps the bad inputs out of the form used for the
    // later saves. A name made up of blanks counts as empty.
    noName.setText(Form::Name, QStringLiteral("  "));
    EXPECT_EQ(noName.creationSave().status().userText(), "请输入混凝土名称！");
    Form noRatio = form;
    noRatio.setText(Form::Ratio, QStringLiteral("0"));
    EXPECT_EQ(noRatio.creationSave().status().userText(), "水灰比必须大于0！");

    // A component without a base price is named; nothing is stored.
    Result<mixlib::MixSave> save = form.creationSave();
    ASSERT_TRUE(save.ok());
    Result<mixlib::SavedMix> unpriced = mixlib::saveMix(hnt, dir.path(), *save);
    ASSERT_FALSE(unpriced.ok());
    EXPECT_TRUE(unpriced.status().userText().contains(QStringLiteral("13-999- 9"))) << unpriced.status().userText().toStdString();
    EXPECT_EQ(files(), before);

    // The last library refuses the row: the family row and the first two
    // libraries' rows go too.
    form.pick(6, {QStringLiteral("13- 97- 1"), QStringLiteral("减水剂(kg)")}); // in place of the unpriced one
    save = form.creationSave();
    ASSERT_TRUE(save.ok());
    fixtures::withFile(dir.file("zqjjk4.mdb"), [](const QSqlDatabase& library) {
        fixtures::execSql(library, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON nhcl BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    });
    // Taken once the trigger is in place and right before the save, so a difference can only come
    // from the failed save. The refusing library is the last one, which makes this the case with
    // the most to undo.
    const QStringList guarded = files();
    Result<mixlib::SavedMix> failed = mixlib::saveMix(hnt, dir.path(), *save);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(files(), guarded);
    fixtures::withFile(dir.file("zqjjk4.mdb"), [](const QSqlDatabase& library) {
        fixtures::execSql(library, QStringLiteral("DROP TRIGGER refuse"));
    });
    // A missing library writes nothing and is named.
    ASSERT_TRUE(QFile::rename(dir.file("zqjjk3.mdb"), dir.file("zqjjk3.bak")));
    // The file is renamed, not deleted, so that it can be put back for the final save. The message
    // has to name the file, and no row may have reached the family table.
    failed = mixlib::saveMix(hnt, dir.path(), *save);
    ASSERT_FALSE(failed.ok());
    EXPECT_TRUE(failed.status().userText().contains(QStringLiteral("zqjjk3.mdb")));
    EXPECT_EQ(fixtures::value(dir.file("hntsj.mdb"), "SELECT count(*) FROM pt WHERE bh = '26-  1-21'").toInt(), 0);
    ASSERT_TRUE(QFile::rename(dir.file("zqjjk3.bak"), dir.file("zqjjk3.mdb")));

    // OK again once the cause is gone: the mix is stored once.
    ASSERT_TRUE(mixlib::saveMix(hnt, dir.path(), *save).ok());
    // One mix of this type was there before and one is added here. The three failed attempts above
    // must have left none, or the count would be higher and the new mix would not get code 21.
    EXPECT_EQ(fixtures::value(dir.file("hntsj.mdb"), "SELECT count(*) FROM pt WHERE substr(bh, 1, 6) = '26-  1' AND lx = 1")
                  .toInt(),
              2);
    for (const char* file : {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"})
        EXPECT_EQ(fixtures::value(dir.file(file), "SELECT count(*) FROM nhcl WHERE clbh = '26-  1-21'").toInt(), 1) << file;
}

// A self-compiled mix changed and then deleted leaves its change record
// behind; the next mix of the family gets neither its code nor its record,
// so it is neither marked changed nor "reset" to the deleted mix's cement.
TEST_F(MixForm, ANewMixAfterADeletedMixStartsUnchangedUnderANewCode)
{
    // Runs the whole path from opening the form to the save, twice from the same source mix.
    // Returns an empty code on a failed save, which the ASSERT_EQ checks after each call then
    // catch.
    auto createOne = [&] {
        Form form = create(Form::NewFromMix, QStringLiteral("26-  1- 3"));
        Result<mixlib::MixSave> save = form.creationSave();
        EXPECT_TRUE(save.ok()) << save.status().text().toStdString();
        Result<mixlib::SavedMix> saved = mixlib::saveMix(hnt, dir.path(), *save);
        EXPECT_TRUE(saved.ok()) << saved.status().text().toStdString();
        return saved.ok() ? saved->code : QString();
    };
    const QString first = createOne();
    ASSERT_EQ(first, QStringLiteral("26-  1-21"));
    // Changed (cement 0.40 before its change), then deleted.
    fixtures::execSql(hnt, QStringLiteral("INSERT INTO hntxgk (hntbh, shb, clyl, clbh, tld, gl) "
                                          "VALUES ('26-  1-21', 0.55, 0.40, ' 4-  1- 9', '30', 0)"));
    ASSERT_TRUE(mixlib::deleteSelfMix(hnt, dir.path(), first).ok());
    // Nothing holds 26-  1-21 in the family table any more, but the change record left behind
    // still refers to it. Handing the number out again would attach the 0.40 cement to an
    // unrelated mix.
    const QString second = createOne();
    ASSERT_EQ(second, QStringLiteral("26-  1-22")) << "projects built from the deleted mix keep its code";
    Result<std::vector<mixlib::ListedMix>> listed = mixlib::listEntry(hnt, 0);
    ASSERT_TRUE(listed.ok());
    for (const mixlib::ListedMix& mix : *listed) {
        if (mix.code == second) {
            EXPECT_FALSE(mix.changed);
        }
    }
    const Result<mixlib::ResetOutcome> reset = mixlib::resetMix(hnt, dir.path(), second);
    ASSERT_TRUE(reset.ok());
    // resetMix succeeds even when there is nothing to reset, so its status alone proves nothing;
    // the outcome has to be examined.
    EXPECT_NE(*reset, mixlib::ResetOutcome::Reset) << "nothing to give back";
}

// Created, edited and saved twice with the fine sand, then reset: the row,
// the libraries and the change record after each step; no drift.
TEST_F(MixForm, AMixCreatedEditedTwiceAndResetKeepsItsValuesAtEachStep)
{
    // The templates must exist before the form opens: NewByFamily then starts from a stored row
    // with ratio 0.45 and cement 0.35. Without one it would start blank, as 26- 17 does above.
    addFamilyTemplates(dir.file("hntsj.mdb"));
    Form form = create(Form::NewByFamily, QStringLiteral("26- 12"));
    form.setText(Form::Name, QStringLiteral("预制砼"));
    Result<mixlib::MixSave> created = form.creationSave();
    ASSERT_TRUE(created.ok()) << created.status().text().toStdString();
    Result<mixlib::SavedMix> saved = mixlib::saveMix(hnt, dir.path(), *created);
    ASSERT_TRUE(saved.ok()) << saved.status().text().toStdString();
    const QString code = saved->code;
    EXPECT_EQ(code, "26- 12-21");
    auto rowOf = [&] {
        return fixtures::value(dir.file("hntsj.mdb"),
                               QStringLiteral("SELECT shb || '|' || sn || '|' || zcsbh || '|' || xg FROM pt2 WHERE bh = '%1'").arg(code))
            .toString();
    };
    // The change record in order: first ratio, first cement, slump and the fine-sand flag. An
    // empty result means there is no record.
    auto recordOf = [&] {
        return fixtures::value(dir.file("hntsj.mdb"),
                               QStringLiteral("SELECT shb || '|' || clyl || '|' || tld || '|' || gl FROM hntxgk WHERE hntbh = '%1'")
                                   .arg(code))
            .toString();
    };
    EXPECT_EQ(rowOf(), "0.45|0.35| 5-  9- 6|0");
    EXPECT_EQ(recordOf(), "") << "a new mix has no change record";

    // The editor's save as the form leaves it: fine sand, 50 mm.
    auto edit = [&](const std::function<void(Form&)>& change) {
        // Reads the mix from the database again on each call, so the second edit starts from what
        // the first one stored, its change record included.
        Result<Form::Source> source = Form::readSource(hnt, base, supp, code);
        EXPECT_TRUE(source.ok());
        Form editor(Form::Kind::Editor, Form::Edit, std::move(*source));
        change(editor);
        mixlib::MixSave save;
        save.code = code;
        // Sets just the columns this edit can change: the ratio in column 5, the sand code with
        // its quantity, the cement quantity and xg. The code set above makes saveMix rewrite that
        // mix instead of numbering a new one.
        save.row.set(5, num::val(editor.text(Form::Ratio)));
        save.row.setSlot(2, editor.slotCode(2), num::val(editor.text(Form::Sand)));
        save.row.setSlotQuantity(0, num::val(editor.text(Form::Cement)));
        save.row.setNamed(QStringLiteral("xg"), 1);
        save.name = QStringLiteral("(补)预制砼");
        save.grade = QStringLiteral("C30,粒径:40mm");
        // The save prices the mix from this list and not from the row, so the four basic slots are
        // passed with the quantities now in the boxes.
        for (int slot = 0; slot < 4; ++slot)
            save.components.push_back({editor.slotCode(slot), num::val(editor.text(Form::Cement + slot))});
        // A mix changed for the first time has no record, so its loaded row supplies the first
        // ratio and cement. It must be the row and not the boxes, which already hold the new
        // amounts. Later edits pass the recorded values on, and a reset can still go back to the
        // start.
        const auto& first = editor.record();
        save.record = mixlib::ChangeRecord{first ? first->firstRatio : editor.row()->ratio,
                                           first ? first->firstCement : editor.row()->quantities[0],
                                           editor.slotCode(0), editor.text(Form::Slump), editor.fineSand()};
        Result<mixlib::SavedMix> written = mixlib::saveMix(hnt, dir.path(), save);
        EXPECT_TRUE(written.ok()) << written.status().text().toStdString();
        return written.ok() ? written->prices : std::array<double, 3>{};
    };
    edit([](Form& editor) {
        editor.selectSand(2);
        editor.setText(Form::Slump, QStringLiteral("50"));
        editor.confirmSlump();
    });
    // 0.35 x 1.04 = 0.364, x 1.06 = 0.386.
    EXPECT_EQ(rowOf(), "0.45|0.386| 5- 10- 1|1");
    EXPECT_EQ(recordOf(), "0.45|0.35|50|1");
    // The record's slump 50 and fine-sand flag tell the form that both factors are already in the
    // 0.386. Applying them again would give 0.386 x 1.04 = 0.401 and then 0.425.
    const std::array<double, 3> prices = edit([](Form& editor) {
        EXPECT_TRUE(editor.fineSand());
        EXPECT_EQ(editor.text(Form::Cement), "0.386") << "loading applies no factor";
        editor.confirmSlump();
        editor.selectSand(2);
    });
    EXPECT_EQ(rowOf(), "0.45|0.386| 5- 10- 1|1") << "saved again, the cement does not drift";
    EXPECT_EQ(recordOf(), "0.45|0.35|50|1") << "the first ratio and cement are kept";
    // Each library its own price: 0.386 t of cement at 350, 367.5 and 385,
    // 0.155 t of water at 2.5, 2.63 and 2.75; stone and sand alike in all three.
    EXPECT_NEAR(prices[1] - prices[0], 0.386 * 17.5 + 0.155 * 0.13, 1e-9);
    // Comparing differences cancels the stone and sand, so their prices need not be known here:
    // 13.51 + 0.03875 = 13.54875 between the third library and the first.
    EXPECT_NEAR(prices[2] - prices[0], 0.386 * 35 + 0.155 * 0.25, 1e-9);
    const char* const libraries[] = {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"};
    // The stored price must equal the one saveMix returned, library by library, so the two cannot
    // come from different calculations.
    for (size_t i = 0; i < std::size(libraries); ++i)
        EXPECT_DOUBLE_EQ(fixtures::value(dir.file(libraries[i]),
                                         QStringLiteral("SELECT cljj FROM nhcl WHERE clbh = '%1'").arg(code))
                             .toDouble(),
                         prices[i])
            << libraries[i];

    // Puts back ratio, cement and sand, clears xg and removes the change record, so a later edit
    // starts a new record from these values.
    ASSERT_TRUE(mixlib::resetMix(hnt, dir.path(), code).ok());
    EXPECT_EQ(rowOf(), "0.45|0.35| 5-  9- 6|0");
    EXPECT_EQ(recordOf(), "");
}

TEST_F(MixForm, TheMixPriceSumsQuantityTimesBasePrice)
{
    // Invented codes with round prices keep the sum easy to follow. The fifth has a Null price,
    // for the two cases below that use it with and without a quantity.
    fixtures::execSql(base, QStringLiteral(
        "INSERT INTO nhcl (clbh, clmc, cldw, cljj) VALUES ('90-  1- 1', '水泥甲', 't', 400);\n"
        "INSERT INTO nhcl (clbh, clmc, cldw, cljj) VALUES ('90-  1- 2', '碎石甲', 'm3', 50);\n"
        "INSERT INTO nhcl (clbh, clmc, cldw, cljj) VALUES ('90-  1- 3', '砂甲', 'm3', 40);\n"
        "INSERT INTO nhcl (clbh, clmc, cldw, cljj) VALUES ('90-  1- 4', '水甲', 't', 2);\n"
        "INSERT INTO nhcl (clbh, clmc, cldw, cljj) VALUES ('90-  1- 5', '无价', 't', NULL);\n"
        "INSERT INTO nhcl (clbh, clmc, cldw, cljj) VALUES ('90-  1- 6', '引气剂甲', 'kg', 1)"));
    // The codes "0" and "" carry quantities on purpose: they have to be passed over because of the
    // code, not because of a zero amount. The unpriced component has quantity 0 and must not make
    // the whole price fail.
    const Result<double> price = mixlib::mixPrice(
        base, supp,
        {{"90-  1- 1", 0.3}, {"90-  1- 2", 0.9}, {"90-  1- 3", 0.5}, {"90-  1- 4", 0.18}, {"90-  1- 6", 0.5},
         {"0", 7}, {"", 3}, {"90-  1- 5", 0}});
    ASSERT_TRUE(price.ok()) << price.status().text().toStdString();
    EXPECT_DOUBLE_EQ(*price, 120 + 45 + 20 + 0.36 + 0.5);
    // The same unpriced component with a quantity of 1: now the missing price matters, and the
    // error has to name the code instead of counting it as free.
    const Result<double> missing = mixlib::mixPrice(base, supp, {{"90-  1- 5", 1}});
    ASSERT_FALSE(missing.ok());
    EXPECT_TRUE(missing.status().userText().contains(QStringLiteral("90-  1- 5")));
    const Result<double> supplementary = mixlib::mixPrice(base, supp, {{"BC001", 2}});
    ASSERT_TRUE(supplementary.ok()) << supplementary.status().text().toStdString();
    EXPECT_GT(*supplementary, 0) << "a B code is priced from bccltab";
}

} // namespace
