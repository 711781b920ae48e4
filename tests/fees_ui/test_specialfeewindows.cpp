#include "feeuifixture.h"
#include "support/guihelpers.h"

#include "common/staleflags.h"
#include "fees/ui/qfcalc3.h"
#include "fees/ui/zxfyedit.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

class SpecialFeeWindows : public FeeWindowTest {
protected:
    void SetUp() override
    {
        FeeWindowTest::SetUp();
        run("insert into zxfdata (xh, zxfmc, zxfdw, sl, dj, js) values "
            "(1, '勘察设计费', '项      ', 1, 5000, -1), (2, '监理费', '项      ', 2, 150.5, 0), "
            "(3, '检测费', '次      ', 4, 300, -1), (4, '其他', '项      ', 1, 10, 0)");
        ASSERT_TRUE(staleflags::markFeesCalculated(project, state.project).ok());
    }

    // Column c of grid rows 0..n-1.
    static QStringList column(qfcalc3& list, int c, int n)
    {
        QStringList out;
        for (int r = 0; r < n; ++r) {
            const QTableWidgetItem* item = list.grid()->item(r, c);
            out.append(item ? item->text() : QString());
        }
        return out;
    }

    static void click(QWidget* window, const char* name) { child<QPushButton>(window, name)->click(); }

    // Keys typed into a box, through its window's key handling.
    static void type(QWidget* box, const QString& text)
    {
        for (const QChar c : text) {
            QKeyEvent down(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &down);
        }
    }
};

TEST_F(SpecialFeeWindows, ListSelectsAndDeletesWithRenumbering)
{
    qfcalc3 list(state, state.project, prompter, project);
    ASSERT_TRUE(list.load());
    EXPECT_EQ(column(list, 0, 5), QStringList({"1", "2", "3", "4", ""}));
    EXPECT_EQ(column(list, 5, 4), QStringList({"5000.00", "301.00", "1200.00", "10.00"}));
    EXPECT_EQ(column(list, 6, 4), QStringList({"Y", "N", "Y", "N"}));
    EXPECT_EQ(list.grid()->item(0, 2)->text(), QStringLiteral("项"));

    // A click below the fees selects nothing: Edit and Delete say so.
    list.rowClicked(10);
    EXPECT_EQ(list.selected(), 0);
    click(&list, "Command4");
    click(&list, "Command5");
    EXPECT_EQ(prompter.messages, QStringList({"请先选择专项费！", "请先选择专项费！"}));
    EXPECT_EQ(prompter.beeps, 2);
    EXPECT_TRUE(state.project.feesCalculated);

    list.rowClicked(1);
    EXPECT_EQ(list.selected(), 2);
    click(&list, "Command5");
    EXPECT_EQ(column(list, 0, 4), QStringList({"1", "2", "3", ""}));
    EXPECT_EQ(column(list, 1, 3), QStringList({"勘察设计费", "检测费", "其他"}));
    EXPECT_EQ(column(list, 5, 3), QStringList({"5000.00", "1200.00", "10.00"}));
    EXPECT_EQ(list.selected(), 2) << "the selection now names the fee that followed";
    EXPECT_FALSE(state.project.feesCalculated);
    EXPECT_EQ(fixtures::value(dir.file("P1.zq"), "select count(*) from zxfdata").toInt(), 3);

    // Deleting the last fee leaves no selection behind.
    list.rowClicked(2);
    click(&list, "Command5");
    EXPECT_EQ(list.selected(), 0);
}

// A click with the mouse on a fee selects it for Delete; one below the fees
// selects nothing.
TEST_F(SpecialFeeWindows, TheMouseSelectsTheFee)
{
    qfcalc3 list(state, state.project, prompter, project);
    ASSERT_TRUE(list.load());
    showActive(&list);
    guitest::clickCell(list.grid(), 4, 1);
    EXPECT_EQ(list.selected(), 0);
    guitest::clickCell(list.grid(), 1, 1);
    EXPECT_EQ(list.selected(), 2);
    click(&list, "Command5");
    EXPECT_EQ(column(list, 1, 3), QStringList({"勘察设计费", "检测费", "其他"}));
}

// The highlighted row is the selected fee, however it got there: moved with
// the arrow keys, Delete must not remove the fee clicked before.
TEST_F(SpecialFeeWindows, ArrowKeysMoveTheSelectionDeleteActsOn)
{
    qfcalc3 list(state, state.project, prompter, project);
    ASSERT_TRUE(list.load());
    showActive(&list);
    list.grid()->setFocus();
    EXPECT_EQ(list.selected(), 0) << "the focus alone selects no fee";
    list.rowClicked(0);
    EXPECT_EQ(list.selected(), 1);
    press(list.grid(), Qt::Key_Down);
    EXPECT_EQ(list.selected(), 2);
    click(&list, "Command5");
    EXPECT_EQ(column(list, 1, 3), QStringList({"勘察设计费", "检测费", "其他"}));

    // Moving onto an empty row below the fees selects nothing.
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(list.grid(), &end);
    EXPECT_EQ(list.selected(), 0);

    // Tab leaves the grid for the buttons.
    press(list.grid(), Qt::Key_Tab);
    EXPECT_FALSE(list.grid()->hasFocus());
}

// The list is placed before it is first shown: in the middle of the screen,
// not with its corner there.
TEST_F(SpecialFeeWindows, ListOpensInTheMiddleOfTheScreen)
{
    QWidget owner;
    qfcalc3 list(state, state.project, prompter, project, &owner);
    ASSERT_TRUE(list.load());
    list.show();
    QApplication::processEvents();
    const QPoint middle = list.screen()->geometry().center();
    EXPECT_GT(list.width(), 300);
    EXPECT_NEAR(list.frameGeometry().center().x(), middle.x(), 8);
    EXPECT_NEAR(list.frameGeometry().center().y(), middle.y(), 8);
}

TEST_F(SpecialFeeWindows, EditorProposesTheNumberReadsNumbersAsTypedAndStores)
{
    zxfyedit editor(state.project, prompter, project, 0);
    ASSERT_TRUE(editor.load());
    showActive(&editor);
    auto* number = child<QLineEdit>(&editor, "xhTXT");
    EXPECT_EQ(number->text(), "5");
    EXPECT_TRUE(number->isReadOnly());
    EXPECT_TRUE(child<QCheckBox>(&editor, "jschk")->isChecked());

    // Each key stays in the box as typed, nothing said; a text that is not
    // one number is refused on OK naming its box, and nothing is stored.
    child<QLineEdit>(&editor, "mcTXT")->setText("  试验费  ");
    child<QLineEdit>(&editor, "dwTXT")->setText("m");
    auto* quantity = child<QLineEdit>(&editor, "slTXT");
    auto* price = child<QLineEdit>(&editor, "djTXT");
    guitest::retype(price, "150.5");
    const struct {
        QLineEdit* box;
        const char16_t* typed;
        const char* refusal;
    } cases[] = {
        {quantity, u"2a", "数量不是数字，请重新输入！"},
        {quantity, u"1,500", "数量不是数字，请重新输入！"},
        {quantity, u"1.5.2", "数量不是数字，请重新输入！"},
        {quantity, u"2-", "数量不是数字，请重新输入！"},
        {quantity, u"1e20", "数量超出范围（绝对值须小于10000000000000），请重新输入！"},
        {price, u"1e", "单价不是数字，请重新输入！"},
        {price, u"１５0.5元", "单价不是数字，请重新输入！"},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString());
        prompter.messages.clear();
        guitest::retype(c.box, typed);
        EXPECT_EQ(c.box->text(), typed);
        EXPECT_TRUE(prompter.messages.isEmpty());
        click(&editor, "OKcmd");
        EXPECT_EQ(prompter.messages, QStringList{QString::fromUtf8(c.refusal)});
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(editor.focusWidget(), c.box);
        EXPECT_TRUE(state.project.feesCalculated);
        guitest::retype(c.box, c.box == price ? "150.5" : "1");
    }
    EXPECT_EQ(prompter.beeps, 0);

    // Full-width digits are the number they show.
    prompter.messages.clear();
    guitest::retype(quantity, QStringLiteral("２"));
    EXPECT_EQ(quantity->text(), QStringLiteral("２"));
    click(&editor, "OKcmd");
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    Result<QSqlQuery> row = db::exec(project, "select xh, zxfmc, zxfdw, sl, dj, js from zxfdata where xh=5");
    ASSERT_TRUE(row.ok() && row->next());
    EXPECT_EQ(row->value(1).toString(), QStringLiteral("试验费"));
    EXPECT_EQ(row->value(2).toString(), QStringLiteral("m       "));
    EXPECT_EQ(row->value(3).toDouble(), 2);
    EXPECT_EQ(row->value(4).toDouble(), 150.5);
    EXPECT_EQ(row->value(5).toInt(), -1);
    EXPECT_FALSE(state.project.feesCalculated);
}

// A number typed longer than the box shows is read whole and refused naming
// the box: 60 sevens were cut at the box to 777777777 and saved as the
// quantity, fourteen digits of a price to thirteen.
TEST_F(SpecialFeeWindows, ANumberTypedPastTheBoxIsRefusedNotCut)
{
    const struct {
        const char* box;
        QString typed;
        const char* refusal;
    } cases[] = {{"slTXT", QString(60, QLatin1Char('7')), "数量超出范围（绝对值须小于10000000000000），请重新输入！"},
                 {"djTXT", QStringLiteral("12345678901234"), "单价超出范围（绝对值须小于10000000000000），请重新输入！"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        prompter.messages.clear();
        zxfyedit editor(state.project, prompter, project, 0);
        ASSERT_TRUE(editor.load());
        showActive(&editor);
        child<QLineEdit>(&editor, "mcTXT")->setText(QStringLiteral("临时码头"));
        child<QLineEdit>(&editor, "slTXT")->setText(QStringLiteral("1"));
        child<QLineEdit>(&editor, "djTXT")->setText(QStringLiteral("1000"));
        auto* box = child<QLineEdit>(&editor, c.box);
        box->clear();
        box->setFocus();
        type(box, c.typed);
        EXPECT_EQ(box->text(), c.typed);
        click(&editor, "OKcmd");
        EXPECT_EQ(prompter.messages, QStringList{QString::fromUtf8(c.refusal)});
        EXPECT_TRUE(editor.isVisible());
        Result<QSqlQuery> row = db::exec(project, "select count(*) from zxfdata where xh=5");
        ASSERT_TRUE(row.ok() && row->next());
        EXPECT_EQ(row->value(0).toInt(), 0) << "nothing stored";
    }
}

TEST_F(SpecialFeeWindows, LeavingANumberBoxByTabAsksNothing)
{
    zxfyedit editor(state.project, prompter, project, 0);
    ASSERT_TRUE(editor.load());
    showActive(&editor);
    auto* quantity = child<QLineEdit>(&editor, "slTXT");
    auto* price = child<QLineEdit>(&editor, "djTXT");
    quantity->setText("12.5");
    // A valid entry and an empty one: Tab and Shift+Tab only move on.
    for (QLineEdit* box : {quantity, price}) {
        for (const auto& [key, modifiers] : {std::pair{Qt::Key_Tab, Qt::NoModifier},
                                             std::pair{Qt::Key_Backtab, Qt::ShiftModifier}}) {
            QKeyEvent down(QEvent::KeyPress, key, modifiers, key == Qt::Key_Tab ? QStringLiteral("\t") : QString());
            QApplication::sendEvent(box, &down);
        }
    }
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(" | ").toStdString();
    EXPECT_EQ(prompter.beeps, 0);
    EXPECT_EQ(quantity->text(), "12.5");
    EXPECT_EQ(price->text(), "");
}

TEST_F(SpecialFeeWindows, AChannelFeeKeepsItsNameInTheEditor)
{
    run("insert into zxfdata (xh, zxfmc, zxfdw, sl, dj, js) values (5, '长江航道养护费', '元', 1, 12, 0)");
    zxfyedit editor(state.project, prompter, project, 5);
    ASSERT_TRUE(editor.load());
    auto* name = child<QLineEdit>(&editor, "mcTXT");
    EXPECT_EQ(name->text(), QStringLiteral("长江航道养护费"));
    EXPECT_FALSE(name->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(&editor, "jschk")->isChecked());
    child<QLineEdit>(&editor, "slTXT")->setText("2");
    click(&editor, "OKcmd");
    EXPECT_EQ(fixtures::value(dir.file("P1.zq"), "select sl from zxfdata where xh=5").toDouble(), 2);
}

// A failed save is reported, the editor stays open with what was typed and
// the list shows the table as it is.
TEST_F(SpecialFeeWindows, AFailedSaveKeepsTheEditorOpenAndTheListUnchanged)
{
    run("create trigger refuse before update on zxfdata begin select raise(abort, 'disk full'); end");
    qfcalc3 list(state, state.project, prompter, project);
    ASSERT_TRUE(list.load());
    list.rowClicked(0);
    bool checked = false;
    onDialog("zxfyedit", [this, &checked](QDialog* editor) {
        child<QLineEdit>(editor, "djTXT")->setText("6000");
        click(editor, "OKcmd");
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(child<QLineEdit>(editor, "djTXT")->text(), "6000");
        ASSERT_EQ(prompter.details.size(), 1);
        EXPECT_TRUE(prompter.details[0].contains("disk full"));
        checked = true;
        click(editor, "CANcmd");
    });
    click(&list, "Command4");
    EXPECT_TRUE(checked);
    EXPECT_EQ(list.grid()->item(0, 4)->text(), "5000");
    EXPECT_TRUE(state.project.feesCalculated);
}

TEST_F(SpecialFeeWindows, ChannelFeeButtonAddsTheFeeRow)
{
    state.project.labourAnalysisDone = true;
    run("insert into gllist (cldh, clyl) values ('60-  6- 7', 10)"); // 0.6 yuan a unit in the demo book
    qfcalc3 list(state, state.project, prompter, project);
    ASSERT_TRUE(list.load());
    prompter.answer(Prompter::Answer::No);
    click(&list, "Command1");
    EXPECT_EQ(prompter.messages, QStringList({"是否为珠江？"}));
    EXPECT_EQ(column(list, 1, 5).last(), QStringLiteral("长江航道养护费"));
    EXPECT_EQ(list.grid()->item(4, 4)->text(), "6");
    EXPECT_EQ(list.grid()->item(4, 6)->text(), "N");
    EXPECT_FALSE(state.project.feesCalculated);
}

// Pictures for a person to look at; taken only when ZQ_SHOTS_DIR names a folder.
// Every text of the list fits its column: large amounts and prices are
// shown whole, never cut to "150000…".
TEST_F(SpecialFeeWindows, LargeAmountsShowWhole)
{
    run("insert into zxfdata (xh, zxfmc, zxfdw, sl, dj, js) values "
        "(5, '海域使用金', '项      ', 1, 150000, -1), (6, '征地费', 'm2      ', 123456.789, 9876543.21, 0)");
    qfcalc3 list(state, state.project, prompter, project);
    ASSERT_TRUE(list.load());
    list.show();
    QApplication::processEvents();
    const QFontMetrics metrics(list.grid()->font());
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < list.grid()->columnCount(); ++c) {
            const QTableWidgetItem* item = list.grid()->item(r, c);
            if (!item)
                continue;
            SCOPED_TRACE(item->text().toStdString());
            EXPECT_LT(metrics.horizontalAdvance(item->text()), list.grid()->columnWidth(c) - 4);
        }
    }
    EXPECT_EQ(list.grid()->item(4, 5)->text(), "150000.00");
    EXPECT_EQ(list.grid()->item(5, 5)->text(), "1219326311126.35");
}

TEST_F(SpecialFeeWindows, Screenshots)
{
    const QString folder = qEnvironmentVariable("ZQ_SHOTS_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "ZQ_SHOTS_DIR not set";
    QDir().mkpath(folder);
    qfcalc3 list(state, state.project, prompter, project);
    ASSERT_TRUE(list.load());
    list.rowClicked(1);
    list.show();
    EXPECT_TRUE(list.grab().save(folder + QStringLiteral("/qfcalc3.png")));
    run("insert into zxfdata (xh, zxfmc, zxfdw, sl, dj, js) values (5, '海域使用金', '项      ', 1, 150000, -1)");
    qfcalc3 large(state, state.project, prompter, project);
    ASSERT_TRUE(large.load());
    large.show();
    QApplication::processEvents();
    EXPECT_TRUE(large.grab().save(folder + QStringLiteral("/qfcalc3-large.png")));
    zxfyedit editor(state.project, prompter, project, 2);
    ASSERT_TRUE(editor.load());
    editor.show();
    EXPECT_TRUE(editor.grab().save(folder + QStringLiteral("/zxfyedit.png")));
}

} // namespace
