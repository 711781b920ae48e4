// The resource lookup and the two add dialogs it opens, driven as the user does.
#include "libraries/ui/gljcxbh.h"
#include "libraries/ui/gljcxbh2.h"
#include "libraries/ui/suppadd.h"

#include "common/database.h"
#include "support/fixtures.h"
#include "support/scriptedprompter.h"
#include "support/teststate.h"

#include "support/guihelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using guitest::shoot;
using guitest::whenShown;

// Gives each test a work directory of its own and two ways into the lookup. openWindow builds a
// window that the fixture keeps, so a test can step through it and look at it between steps.
// pickWith goes through mixlookup::pick instead, where the steps run as a callback inside the open
// dialog and just the returned pick is checked.
class Gljcxbh : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both library files are put in the work directory, so the items that tests add and the
        // rows they change stay out of the program directory.
        for (const char* file : {"zqjjk.mdb", "bccl.mdb"})
            work.stock(QString::fromLatin1(file));
        state.programDir = fixtures::programDir();
        state.workDir = work.path();
    }
    // The lookup window over the libraries and the region file dj0.djk, shown.
    void openWindow()
    {
        // The region file starts as a copy of zqjgk.mdb under the name dj0.djk. QFile::copy does
        // not overwrite, so a second call within one test would fail here.
        ASSERT_TRUE(QFile::copy(fixtures::programDir() + "zqjgk.mdb", work.file("dj0.djk")));
        // The connection names matter beyond this function: the grid variant test fetches the same
        // two connections by name.
        Result<QSqlDatabase> base = db::open(QStringLiteral("BasePriceDb"), work.file("zqjjk.mdb"));
        Result<QSqlDatabase> supp = db::open(QStringLiteral("SuppLibDb"), work.file("bccl.mdb"));
        // A failed ASSERT leaves just this helper, not the test, which is why callers wrap the
        // call in ASSERT_NO_FATAL_FAILURE. Without that they would go on with a null window.
        ASSERT_TRUE(base.ok() && supp.ok());
        window = std::make_unique<gljcxbh>(state, prompter, *base, *supp);
        ASSERT_TRUE(window->load());
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The window works on the two connections, so it goes before they are closed. Left to the
        // fixture's destructor, it would outlive closeAll.
        window.reset();
        db::closeAll();
    }

    template <class T = QWidget>
    T* child(const char* name)
    {
        // Finds a widget by object name and by type, so a right name with the wrong T also gives
        // null. The EXPECT records the name but does not stop the test, and the null still goes
        // back to the caller.
        T* w = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Reads one grid column from top to bottom. A cell without an item counts as an empty text, so
    // the list is always as long as the grid has rows.
    QStringList column(int c)
    {
        QStringList texts;
        auto* grid = child<QTableWidget>("Grid1");
        for (int r = 0; r < grid->rowCount(); ++r)
            texts.append(grid->item(r, c) ? grid->item(r, c)->text() : QString());
        return texts;
    }
    // Takes the path of the library file rather than the window's connection, so a test checks
    // what was stored and not what the grid shows.
    QVariant value(const char* sql) { return fixtures::value(work.file("bccl.mdb"), QString::fromUtf8(sql)); }

    fixtures::WorkDir work;
    TestState state;
    ScriptedPrompter prompter;
    std::unique_ptr<gljcxbh> window;

    // Gives the first row whose name in column 1 matches exactly, or -1 when there is none. Being
    // static, it can be called from the lambda in pickChemical, which captures the item but not
    // the fixture.
    static int rowNamed(QTableWidget* grid, const QString& name)
    {
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 1) && grid->item(r, 1)->text() == name)
                return r;
        return -1;
    }
    // Opens the lookup, runs `act` in it and returns what came back.
    std::optional<mixlib::SlotPick> pickWith(std::function<void(gljcxbh*)> act)
    {
        // The callback has to be registered first, because pick returns only once the lookup is
        // done. For the same reason act must end by closing the dialog, through a chosen row or a
        // button.
        whenShown<gljcxbh>(act);
        return mixlookup::pick(state, prompter);
    }
    // The quota material `item` of the oil and chemicals type, double-clicked.
    std::optional<mixlib::SlotPick> pickChemical(const QString& item)
    {
        return pickWith([item](gljcxbh* lookup) {
            lookup->chooseCategory(lookup::Category::QuotaMaterial);
            auto* types = lookup->findChild<QComboBox*>(QStringLiteral("gljlx"));
            // The entries carry a number in front, as in "1. 人工", so the type is found by the end
            // of its text and not by its position.
            lookup->chooseType(types->findText(QStringLiteral("油料及化工材料"), Qt::MatchEndsWith));
            auto* grid = lookup->findChild<QTableWidget*>(QStringLiteral("Grid1"));
            // The first double-click opens the named row into its items. The grid is then filled
            // anew, so the one item left is row 0, and the second double-click picks it.
            lookup->doubleClickRow(rowNamed(grid, item));
            ASSERT_EQ(grid->rowCount(), 1);
            lookup->doubleClickRow(0);
        });
    }
};

TEST_F(Gljcxbh, TypesGroupsAndItemsLeadToACode)
{
    ASSERT_NO_FATAL_FAILURE(openWindow());
    auto* types = child<QComboBox>("gljlx");
    EXPECT_EQ(types->itemText(0), QStringLiteral("1. 人工"));
    // No type is chosen at the start, and so the grid is empty too.
    EXPECT_EQ(types->currentIndex(), -1);
    EXPECT_EQ(child<QTableWidget>("Grid1")->rowCount(), 0);

    window->chooseType(0);
    EXPECT_EQ(column(1), QStringList{QStringLiteral("人工")});
    // Before an item list is shown a row gives no code.
    EXPECT_TRUE(child<QLabel>("gljbh")->text().isEmpty());
    // On a group row a double-click opens the group; on an item row, as further down, it accepts
    // the dialog with that item's code.
    window->doubleClickRow(0);
    EXPECT_EQ(column(0), (QStringList{"1", "2", "3"}));
    // Row 2 is the third item, so its code ends in 3. The parts of a code are padded with blanks,
    // the middle one to three places and the last to two: "50-  1- 3".
    child<QTableWidget>("Grid1")->setCurrentCell(2, 1);
    EXPECT_EQ(child<QLabel>("gljbh")->text(), QStringLiteral("50-  1- 3"));
    shoot(window.get(), "gljcxbh-labour.png");
    window->doubleClickRow(2);
    EXPECT_EQ(window->chosenCode(), QStringLiteral("50-  1- 3"));
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

// The lookup worked as a user works it: the type chosen from the keyboard in
// the type list, a group double-clicked, an item clicked and double-clicked.
TEST_F(Gljcxbh, TheMouseLeadsFromAGroupToTheCode)
{
    ASSERT_NO_FATAL_FAILURE(openWindow());
    auto* types = child<QComboBox>("gljlx");
    ASSERT_GT(types->count(), 0) << "the types are there when the window opens";
    types->setFocus();
    // The list starts at index -1, so one Down key lands on the first type and must fill the grid
    // just as chooseType does.
    QTest::keyClick(types, Qt::Key_Down);
    EXPECT_EQ(types->currentIndex(), 0);
    auto* grid = child<QTableWidget>("Grid1");
    EXPECT_EQ(column(1), QStringList{QStringLiteral("人工")});
    guitest::doubleClickCell(grid, 0, 1);
    ASSERT_EQ(grid->rowCount(), 3);
    guitest::clickCell(grid, 2, 1);
    EXPECT_EQ(child<QLabel>("gljbh")->text(), QStringLiteral("50-  1- 3"));
    // Row 2 was clicked before, but the double-click is on row 1. The code must come from the row
    // double-clicked, so it ends in 2 and not in 3.
    guitest::doubleClickCell(grid, 1, 2);
    EXPECT_EQ(window->chosenCode(), QStringLiteral("50-  1- 2"));
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

TEST_F(Gljcxbh, ShipsAndMachinesAreListedByTheirCodeGroup)
{
    ASSERT_NO_FATAL_FAILURE(openWindow());
    window->chooseCategory(lookup::Category::QuotaMachine);
    // Indexes count from 0 and the labels from 1, so index 6 is the entry numbered 7.
    EXPECT_EQ(child<QComboBox>("gljlx")->itemText(6), QStringLiteral("7. 拖轮"));
    window->chooseType(6);
    // All four rows have the same name; column 2 is what tells them apart.
    EXPECT_EQ(column(1), (QStringList{"拖轮", "拖轮", "拖轮", "拖轮"}));
    EXPECT_EQ(column(2), (QStringList{"294kW", "441kW", "882kW", "1200kW"}));
    shoot(window.get(), "gljcxbh-tugs.png");
}

TEST_F(Gljcxbh, SupplementaryItemsCanBeListedSearchedAndAdded)
{
    ASSERT_NO_FATAL_FAILURE(openWindow());
    window->chooseCategory(lookup::Category::SuppMaterial);
    EXPECT_TRUE(child<QPushButton>("bc_add")->isVisible());
    // A supplementary category has no types to choose from. Its items are listed at once with the
    // first row current, which is why a code shows without a click.
    EXPECT_FALSE(child<QComboBox>("gljlx")->isEnabled());
    EXPECT_EQ(column(1), (QStringList{"橡胶止水带", "橡胶护舷"}));
    EXPECT_EQ(child<QLabel>("gljbh")->text(), QStringLiteral("BC001"));

    child<QCheckBox>("mccx")->setChecked(true);
    EXPECT_EQ(child<QLabel>("Label2")->text(), QStringLiteral("工料机名称："));
    // Part of a name is enough: "护舷" finds "橡胶护舷".
    window->search(QStringLiteral("护舷"));
    EXPECT_EQ(column(1), QStringList{QStringLiteral("橡胶护舷")});
    // A search without a match reports it through the prompter and leaves the earlier result in
    // the grid.
    window->search(QStringLiteral("钢板"));
    EXPECT_EQ(prompter.messages.last(), QStringLiteral("材料库中没有相应的名称！"));
    EXPECT_EQ(column(1), QStringList{QStringLiteral("橡胶护舷")});
    child<QCheckBox>("mccx")->setChecked(false);

    // Yes to saving, No to going on: the dialog closes and the list shows the new item.
    prompter.answer(Prompter::Answer::Yes);
    prompter.answer(Prompter::Answer::No);
    // The answers and this callback must be in place before the click below, because the add
    // dialog opens and closes within that click.
    whenShown<bcclAdd>([](bcclAdd* dialog) {
        // The number in the title is that of the item to be added: two are there already, so it is
        // 3.
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("添加补充材料-序号：3"));
        // The code is typed in lower case with blanks around it, and the queries below must find
        // it as BC7.
        dialog->findChild<QLineEdit*>(QStringLiteral("Text7"))->setText(QStringLiteral(" bc7 "));
        dialog->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("钢板"));
        dialog->findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QStringLiteral("t"));
        dialog->findChild<QLineEdit*>(QStringLiteral("Text4"))->setText(QStringLiteral("4500"));
        dialog->save();
    });
    child<QPushButton>("bc_add")->click();
    EXPECT_EQ(column(1), (QStringList{"橡胶止水带", "橡胶护舷", "钢板"}));
    EXPECT_DOUBLE_EQ(value("select cljj from bccltab where clbh='BC7'").toDouble(), 4500);
    // Saving writes to two files: the item goes into the supplementary library, and exactly one
    // row for it into the region file.
    EXPECT_EQ(fixtures::value(work.file("dj0.djk"), "select count(*) from cljg where clbh='BC7'").toInt(), 1);
}

// Enter in the name box searches; neither it nor Enter in the grid reaches
// the default button, which with a supplementary category is the add command.
TEST_F(Gljcxbh, EnterSearchesWithoutOpeningTheAddDialog)
{
    ASSERT_NO_FATAL_FAILURE(openWindow());
    window->chooseCategory(lookup::Category::SuppMaterial);
    child<QCheckBox>("mccx")->setChecked(true);
    QLineEdit* name = child<QLineEdit>("gljmctxt");
    name->setText(QStringLiteral("护舷"));
    QStringList opened;
    QTimer watch;
    // Looks every 5 ms for a modal dialog other than the lookup, notes its name and rejects it. An
    // add dialog opened by mistake thus becomes a failed check and does not leave the test
    // hanging.
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&opened] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            dialog && dialog->objectName() != QLatin1String("gljcxbh")) {
            opened << dialog->objectName();
            dialog->reject();
        }
    });
    watch.start();
    for (QWidget* target : {static_cast<QWidget*>(name), static_cast<QWidget*>(child<QTableWidget>("Grid1"))}) {
        // The key goes straight to the widget. If the widget leaves it unaccepted, Qt passes it on
        // to the parents, and a QDialog answers Enter by clicking its default button; that is the
        // path this test rules out.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(target, &enter);
        QApplication::processEvents();
    }
    watch.stop();
    // The shortened list shows that Enter did search, so the test cannot pass merely because the
    // key was lost.
    EXPECT_EQ(column(1), QStringList{QStringLiteral("橡胶护舷")});
    EXPECT_TRUE(opened.isEmpty()) << opened.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(window->isVisible());
}

TEST_F(Gljcxbh, AShipIsAddedWithItsPricePerShift)
{
    ASSERT_NO_FATAL_FAILURE(openWindow());
    window->chooseCategory(lookup::Category::SuppMachine);
    EXPECT_EQ(column(0).size(), 2);
    prompter.answer(Prompter::Answer::Yes);
    prompter.answer(Prompter::Answer::No);
    whenShown<bccjadd>([](bccjadd* dialog) {
        // The dialog opens with the ship's unit. Type 1 changes the unit to the machine's and
        // swaps which input fields are shown, so the type is chosen before the fields are filled.
        EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("Text4"))->text(), QStringLiteral("艘班"));
        dialog->chooseType(1);
        EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("Text4"))->text(), QStringLiteral("台班"));
        // isVisibleTo asks whether the field would show along with the dialog, so the answer does
        // not depend on the dialog being on the screen.
        EXPECT_TRUE(dialog->findChild<QLineEdit*>(QStringLiteral("Text13"))->isVisibleTo(dialog));
        EXPECT_FALSE(dialog->findChild<QLineEdit*>(QStringLiteral("Text6"))->isVisibleTo(dialog));
        dialog->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("bj7"));
        dialog->findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QStringLiteral("打夯机"));
        dialog->findChild<QLineEdit*>(QStringLiteral("Text5"))->setText(QStringLiteral("100"));
        dialog->findChild<QLineEdit*>(QStringLiteral("Text11"))->setText(QStringLiteral("1"));
        dialog->save();
    });
    child<QPushButton>("bc_add")->click();
    // 100 + 1 x 43 (the machine crew's base price)
    EXPECT_DOUBLE_EQ(value("select cjjj from bccj where cjbh='BJ7'").toDouble(), 143);
    EXPECT_EQ(value("select cjdw from bccj where cjbh='BJ7'").toString(), QStringLiteral("台班"));
    EXPECT_EQ(column(0).size(), 3);
}

TEST_F(Gljcxbh, CancelHandsNothingBack)
{
    ASSERT_NO_FATAL_FAILURE(openWindow());
    // With a type chosen the grid holds a group row, so Cancel is tried on a filled lookup and not
    // just on a blank one.
    window->chooseType(0);
    child<QPushButton>("QX_cmd")->click();
    EXPECT_FALSE(window->chosenCode().has_value());
    EXPECT_EQ(window->result(), QDialog::Rejected);
}

// The grid variant: the names of a type open into their items, and the mix
// type into its fourteen families, each listing its mixes by code prefix.
TEST_F(Gljcxbh, TheGridVariantListsNamesAndMixFamilies)
{
    ASSERT_NO_FATAL_FAILURE(openWindow());
    // Uses the connections that openWindow opened, so that call must come first. As a local object
    // the variant is gone before TearDown closes them.
    gljcxbh variant(state, prompter, db::connection(QStringLiteral("BasePriceDb")),
                    db::connection(QStringLiteral("SuppLibDb")), nullptr, gljcxbh::Profile::GridVariant);
    ASSERT_TRUE(variant.load());
    EXPECT_EQ(variant.objectName(), QStringLiteral("gljcxbh1"));
    auto* types = variant.findChild<QComboBox*>(QStringLiteral("gljlx"));
    auto* grid = variant.findChild<QTableWidget*>(QStringLiteral("Grid1"));
    // The column helper reads the fixture's own window, so the variant needs a reader for its
    // grid. This one expects an item in column 1 of every row.
    auto names = [grid] {
        QStringList texts;
        for (int r = 0; r < grid->rowCount(); ++r)
            texts << grid->item(r, 1)->text();
        return texts;
    };

    variant.chooseType(types->findText(QStringLiteral("油料及化工材料"), Qt::MatchEndsWith));
    const QStringList chemicals = names();
    EXPECT_EQ(chemicals.count(QStringLiteral("柴油")), 1) << "two diesel items, one name";
    variant.show();
    // The one row for "柴油" opens into both items of that name, which differ in column 2.
    guitest::doubleClickCell(grid, static_cast<int>(chemicals.indexOf(QStringLiteral("柴油"))), 1);
    EXPECT_EQ(names(), (QStringList{"柴油", "柴油"}));
    EXPECT_EQ(grid->item(1, 2)->text(), QStringLiteral("船舶用"));

    const int mixes = types->findText(QStringLiteral("混凝土及砂浆"), Qt::MatchEndsWith);
    // findText gives -1 when nothing matches, and choosing -1 would make the checks below fail for
    // a misleading reason.
    ASSERT_GE(mixes, 0);
    variant.chooseType(mixes);
    ASSERT_EQ(names(), lookup::mixFamilyNames());
    // Row 11 is the twelfth family. It lists four mortars, and row 3, the last of them, has the
    // code "26- 42- 1".
    guitest::doubleClickCell(grid, 11, 1);
    EXPECT_EQ(names(), (QStringList{"环氧砂浆", "硫磺砂浆", "沥青砂浆", "钢屑砂浆"}));
    guitest::clickCell(grid, 3, 1);
    EXPECT_EQ(variant.findChild<QLabel*>(QStringLiteral("gljbh"))->text(), QStringLiteral("26- 42- 1"));
    // Choosing the same type again goes back from the mixes to the list of families.
    variant.chooseType(mixes);
    guitest::doubleClickCell(grid, 0, 1);
    EXPECT_GT(grid->rowCount(), 0);
    grid->setCurrentCell(0, 1);
    EXPECT_TRUE(variant.findChild<QLabel*>(QStringLiteral("gljbh"))->text().startsWith(QStringLiteral("26-  1-")));
}

// The mix forms' profile: two categories, none chosen, no add button; the
// pick comes back as a value with the slot caption of its library row.
TEST_F(Gljcxbh, OpensWithTwoCategoriesAndNothingChosen)
{
    const std::optional<mixlib::SlotPick> pick = pickWith([](gljcxbh* lookup) {
        EXPECT_EQ(lookup->objectName(), QStringLiteral("gljcxbh2"));
        EXPECT_EQ(lookup->windowTitle(), QStringLiteral("工料机编号查询"));
        for (const char* hidden : {"cjcx", "bccj", "bc_add"})
            EXPECT_FALSE(lookup->findChild<QWidget*>(QString::fromLatin1(hidden))->isVisible()) << hidden;
        for (const char* option : {"glcx", "bcgl"}) {
            auto* button = lookup->findChild<QRadioButton*>(QString::fromLatin1(option));
            EXPECT_TRUE(button->isVisible() && !button->isChecked()) << option;
        }
        EXPECT_EQ(lookup->findChild<QComboBox*>(QStringLiteral("gljlx"))->count(), 0);
        EXPECT_EQ(lookup->findChild<QTableWidget*>(QStringLiteral("Grid1"))->rowCount(), 0);
        // The quota category fills the lookup's one type list.
        lookup->chooseCategory(lookup::Category::QuotaMaterial);
        EXPECT_EQ(lookup->findChild<QComboBox*>(QStringLiteral("gljlx"))->itemText(0), QStringLiteral("1. 人工"));
        lookup->chooseCategory(lookup::Category::SuppMaterial);
        // In the window from openWindow this category brings up the add button; in this profile it
        // must stay hidden.
        EXPECT_FALSE(lookup->findChild<QWidget*>(QStringLiteral("bc_add"))->isVisible());
        shoot(lookup, "gljcxbh2.png");
        // Row 1 is the second supplementary item, hence BC002. Its caption is the name, a blank,
        // the model and the unit in brackets.
        lookup->doubleClickRow(1);
    });
    ASSERT_TRUE(pick.has_value());
    EXPECT_EQ(pick->code, QStringLiteral("BC002"));
    EXPECT_EQ(pick->caption, QStringLiteral("橡胶护舷 DA-A300H(套)"));
}

TEST_F(Gljcxbh, TheCaptionFollowsTheOneRuleOfTheSlots)
{
    // Empties the model of one item before a lookup is opened, so that the cases below cover a
    // filled, a Null and an empty model.
    fixtures::withFile(work.file("zqjjk.mdb"), [](const QSqlDatabase& d) {
        fixtures::execSql(d, QStringLiteral("update nhcl set clsm='' where clbh='13- 98- 1'"));
    });
    struct Case {
        const char* item;
        const char* code;
        const char* caption;
    };
    // The blank belongs to the model: a Null model drops both, giving "减水剂(kg)", while an empty
    // text still brings its blank, giving "膨胀剂 (kg)".
    const Case cases[] = {
        {"促进剂", "13- 94- 1", "促进剂 DMP-28(kg)"},
        {"减水剂", "13- 97- 1", "减水剂(kg)"},   // a Null model
        {"膨胀剂", "13- 98- 1", "膨胀剂 (kg)"},  // an empty one keeps its blank
    };
    for (const Case& c : cases) {
        const std::optional<mixlib::SlotPick> pick = pickChemical(QString::fromUtf8(c.item));
        ASSERT_TRUE(pick.has_value()) << c.item;
        EXPECT_EQ(pick->code, QString::fromUtf8(c.code));
        EXPECT_EQ(pick->caption, QString::fromUtf8(c.caption));
    }
}

TEST_F(Gljcxbh, NothingComesBackWithoutAnItemRow)
{
    // "&F.返回" on a group list and on the blank grid, and "&X.取消" on an item.
    const std::function<void(gljcxbh*)> leaves[] = {
        [](gljcxbh* lookup) {
            lookup->chooseCategory(lookup::Category::QuotaMaterial);
            lookup->chooseType(0);
            // The group row is made current on purpose, so that nothing comes back because the row
            // is a group and not because no row is selected.
            lookup->findChild<QTableWidget*>(QStringLiteral("Grid1"))->setCurrentCell(0, 1);
            lookup->findChild<QPushButton*>(QStringLiteral("FH_cmd"))->click();
        },
        [](gljcxbh* lookup) { lookup->findChild<QPushButton*>(QStringLiteral("FH_cmd"))->click(); },
        [](gljcxbh* lookup) {
            // This category lists items directly, so there is something to pick and it is the
            // cancel button that must discard it.
            lookup->chooseCategory(lookup::Category::SuppMaterial);
            lookup->findChild<QPushButton*>(QStringLiteral("QX_cmd"))->click();
        },
    };
    // Each way of leaving gets a newly opened lookup, so none of them starts from the state
    // another left behind.
    for (const auto& leave : leaves)
        EXPECT_FALSE(pickWith(leave).has_value());
}

} // namespace
