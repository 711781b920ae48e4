// The new-mix window HNTCR opened from the mix library window as the user
// does: by family and from a mix, its boxes, captions and Enter chain, the
// lookup's choice, the save and the relisted family, and cancelling.
#include "common/appstate.h"
#include "common/database.h"
#include "libraries/ui/hntcr.h"
#include "libraries/ui/phbkfrm.h"

#include "libraries_ui/libraryui.h"
#include "support/fixtures.h"
#include "support/guihelpers.h"
#include "support/scriptedprompter.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

using libraryui::child;

class NewMixWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* file : {"hntsj.mdb", "zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb", "bccl.mdb"})
            dir.stock(QString::fromLatin1(file));
        state.programDir = fixtures::programDir();
        state.workDir = dir.path();
        window = std::make_unique<phbkfrm>(state, prompter);
        window->resize(900, 600);
        window->show();
        window->load();
        grid = child<QTableWidget>(window.get(), "Grid1");
    }
    void TearDown() override
    {
        window.reset();
        db::closeAll();
    }
    QLineEdit* box(HNTCR* dialog, int n) { return child<QLineEdit>(dialog, QStringLiteral("Text%1").arg(n).toLatin1().constData()); }
    QString caption(HNTCR* dialog, int n)
    {
        return child<QLabel>(dialog, QStringLiteral("Label%1").arg(n).toLatin1().constData())->text();
    }
    // The user types a box's text and confirms it with Enter.
    void typeAndEnter(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        libraryui::keyClicks(edit, text);
        libraryui::key(edit, Qt::Key_Return);
    }
    QStringList files()
    {
        QStringList all;
        for (const char* file : {"hntsj.mdb", "zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"})
            all << fixtures::dump(dir.file(QString::fromLatin1(file)));
        return all;
    }

    fixtures::WorkDir dir;
    AppState state;
    ScriptedPrompter prompter;
    std::unique_ptr<phbkfrm> window;
    QTableWidget* grid = nullptr;
};

TEST_F(NewMixWindow, APumpedFamilysTemplateOpensWithItsCaptionsAndSavesAsANewMix)
{
    window->runCommand("m411");
    window->clickEntry(4); // 普通泵送碎石砼（现浇）, "26-  5"
    bool shown = false;
    guitest::whenShown<HNTCR>([&](HNTCR* dialog) {
        shown = true;
        EXPECT_EQ(dialog->windowTitle(), "添加混凝土");
        EXPECT_EQ(box(dialog, 21)->text(), "普通泵送碎石砼（现浇） ");
        EXPECT_EQ(box(dialog, 20)->text(), "140-160");
        EXPECT_EQ(box(dialog, 3)->text(), "0.45");
        EXPECT_EQ(box(dialog, 4)->text(), "0.400");
        EXPECT_EQ(caption(dialog, 11), "聚羧酸减水剂(kg)");
        EXPECT_EQ(caption(dialog, 16), "粉煤灰 Ⅱ级(t)");
        EXPECT_EQ(caption(dialog, 12), "外加剂/掺和料2：");
        EXPECT_TRUE(box(dialog, 8)->isEnabled());
        EXPECT_FALSE(box(dialog, 9)->isEnabled()) << "no air-entraining agent in ptbshnt";
        EXPECT_FALSE(child<QLabel>(dialog, "Label10")->isEnabled());
        EXPECT_EQ(child<QComboBox>(dialog, "Combo4")->count(), 3);
        EXPECT_EQ(child<QComboBox>(dialog, "Combo3")->currentText(), "碎石 5-40mm");
        guitest::shoot(dialog, "HNTCR-pumped.png");

        // Enter in the ratio box: water 0.18 / 0.5 x 1.01 inside the band,
        // then the slump box has the focus; 180 mm gives x 1.03.
        typeAndEnter(box(dialog, 3), "0.5");
        EXPECT_EQ(box(dialog, 4)->text(), "0.364");
        EXPECT_EQ(dialog->focusWidget(), box(dialog, 20));
        typeAndEnter(box(dialog, 20), "180");
        EXPECT_EQ(box(dialog, 4)->text(), "0.375");
        EXPECT_EQ(dialog->focusWidget(), box(dialog, 4));
        // A letter never stays in a number box once the window is open.
        libraryui::keyClicks(box(dialog, 5), "x");
        EXPECT_FALSE(box(dialog, 5)->text().contains('x'));

        // Admixture row 3 from the lookup; its quantity box keeps its value.
        dialog->setLookup([](int row) {
            EXPECT_EQ(row, 3);
            return std::optional<mixlib::SlotPick>({QStringLiteral("BC001"), QStringLiteral("聚羧酸高性能减水剂(kg)")});
        });
        child<QPushButton>(dialog, "Command3")->click();
        EXPECT_EQ(caption(dialog, 13), "聚羧酸高性能减水剂(kg)");
        box(dialog, 12)->setFocus();
        box(dialog, 12)->selectAll();
        libraryui::keyClicks(box(dialog, 12), "1.5");

        box(dialog, 21)->clear();
        libraryui::keyClicks(box(dialog, 21), "泵送砼");
        box(dialog, 1)->selectAll();
        libraryui::keyClicks(box(dialog, 1), "35");
        child<QPushButton>(dialog, "Command11")->click();
    });
    window->doubleClickEntry();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(fixtures::value(dir.file("hntsj.mdb"),
                              "SELECT hntmc || '|' || sn || '|' || shibh || '|' || wjjbh1 || '|' || wjjbh3 || '|' || "
                              "wjj3 || '|' || chlbh1 || '|' || nxbh || '|' || lx FROM ptbshnt WHERE bh = '26-  5-21'")
                  .toString()
                  .toStdString(),
              std::string("(补)泵送砼 C35,粒径:40mm|0.375| 5- 49-31|13-109- 1|BC001|1.5|13-108- 1|13-107- 1|1"));
    EXPECT_EQ(fixtures::value(dir.file("zqjjk4.mdb"), "SELECT clmc || '|' || clsm || '|' || cldw FROM nhcl WHERE clbh = '26-  5-21'")
                  .toString(),
              "(补)泵送砼|C35,粒径:40mm|方");
    // The family is listed again, the new mix last.
    ASSERT_GT(grid->rowCount(), 0);
    EXPECT_EQ(window->rowCodes().last(), "26-  5-21");
    EXPECT_EQ(grid->item(grid->rowCount() - 1, 1)->text(), "(补)泵送砼 C35,粒径:40mm");
}

TEST_F(NewMixWindow, FromAMixTheNameDropsItsSpecificationAndCancelWritesNothing)
{
    window->runCommand("m412");
    window->clickEntry(0);
    const int row = static_cast<int>(window->rowCodes().indexOf("26-  1-20")) + 1;
    ASSERT_GT(row, 0);
    const QStringList before = files();
    bool shown = false;
    guitest::whenShown<HNTCR>([&](HNTCR* dialog) {
        shown = true;
        EXPECT_EQ(box(dialog, 21)->text(), "普通半干硬性碎石砼");
        EXPECT_EQ(caption(dialog, 11), "减水剂(kg)");
        EXPECT_EQ(caption(dialog, 13), "橡胶止水带 651型(m)");
        EXPECT_EQ(caption(dialog, 16), "13-999- 9（库中无此材料）");
        EXPECT_FALSE(box(dialog, 8)->isEnabled());
        // Enter in the water box stays there: the next box is disabled.
        typeAndEnter(box(dialog, 7), "0.15");
        EXPECT_EQ(dialog->focusWidget(), box(dialog, 7));
        // The fine sand raises the cement by 6 % and leaving it takes it back.
        auto* sand = child<QComboBox>(dialog, "Combo4");
        const QString cement = box(dialog, 4)->text();
        sand->setCurrentIndex(2);
        emit sand->activated(2);
        EXPECT_EQ(box(dialog, 4)->text(), "0.371");
        sand->setCurrentIndex(0);
        emit sand->activated(0);
        EXPECT_EQ(box(dialog, 4)->text(), cement);
        // An unpriced component is named and nothing is stored.
        child<QPushButton>(dialog, "Command11")->click();
        EXPECT_TRUE(prompter.messages.last().contains("13-999- 9")) << prompter.messages.join('|').toStdString();
        EXPECT_TRUE(dialog->isVisible());
        child<QPushButton>(dialog, "Command12")->click();
    });
    window->doubleClickRow(row);
    ASSERT_TRUE(shown);
    EXPECT_EQ(files(), before);
}

} // namespace
