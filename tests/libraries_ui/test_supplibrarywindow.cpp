// The supplementary library window and its dialogs, driven as the user does:
// changing, deleting and outputting supplementary materials and ships and
// machines.
#include "common/database.h"
#include "libraries/ui/bccldel.h"
#include "libraries/ui/bcclkfrm.h"
#include "libraries/ui/bcljsele.h"
#include "libraries/ui/phbprtbox.h"
#include "libraries/ui/suppadd.h"
#include "libraries/ui/suppchange.h"
#include "reports/sheet.h"
#include "reports/ui/printersurface.h"
#include "reports/ui/sheetreportwindow.h"
#include "reports/ui/sheetview.h"
#include "support/teststate.h"

#include "libraries_ui/libraryui.h"
#include "support/fixtures.h"
#include "support/guihelpers.h"
#include "support/scriptedprompter.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFileInfo>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLockFile>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using libraryui::child;
using Answer = Prompter::Answer;

// Runs `act` on the modal window of type T once one shows, however many
// event loops come and go before it does (a dialog that hands over closes
// its own first).
template <class T>
void whenModal(std::function<void(T*)> act)
{
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
        if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(window);
        } else if (++*tries > 500) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal window of the expected kind";
        }
    });
    timer->start(10);
}

class SuppLibraryWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.stock(QStringLiteral("bccl.mdb"));
        dir.stock(QStringLiteral("zqjjk.mdb"));
        state.programDir = fixtures::programDir();
        state.workDir = dir.path();
        window = std::make_unique<bcclkfrm>(state, state.project, prompter);
        window->resize(900, 600);
        window->show();
    }
    void TearDown() override
    {
        window.reset();
        db::closeAll();
    }
    void sql(const QString& statements)
    {
        fixtures::withFile(dir.file("bccl.mdb"), [&](const QSqlDatabase& f) { fixtures::execSql(f, statements); });
    }
    QVariant value(const char* file, const char* query) { return fixtures::value(dir.file(file), query); }
    // A region file of the template holding `rows` in cljg.
    void region(const QString& name, const QString& rows)
    {
        ASSERT_TRUE(QFile::copy(fixtures::programDir() + QStringLiteral("zqjgk.mdb"), dir.file(name)));
        QFile(dir.file(name)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        fixtures::withFile(dir.file(name), [&](const QSqlDatabase& f) { fixtures::execSql(f, "delete from cljg;\n" + rows); });
    }
    // Runs menu command `name` with `act` on the modal dialog of type T it shows.
    template <class T>
    void command(const char* name, std::function<void(T*)> act)
    {
        bool shown = false;
        guitest::whenShown<T>([&](T* dialog) {
            shown = true;
            act(dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        window->runCommand(QString::fromLatin1(name));
        EXPECT_TRUE(shown) << name;
    }

    fixtures::WorkDir dir;
    TestState state;
    ScriptedPrompter prompter;
    std::unique_ptr<bcclkfrm> window;
};

TEST_F(SuppLibraryWindow, ItsMenusOpenTheDialogsOfBothKinds)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("补充料机库管理系统"));
    QStringList captions;
    for (QAction* action : window->menus()->actions()) {
        captions << action->text();
        if (QMenu* menu = action->menu())
            for (QAction* item : menu->actions())
                captions << item->objectName() + "=" + item->text();
    }
    EXPECT_EQ(captions, (QStringList{"&A.增加料机", "m11=增加补充材料", "m12=增加补充船机", "&B.修改料机",
                                     "m21=修改补充材料", "m22=修改补充船机", "&C.删除料机", "m31=删除补充材料",
                                     "m32=删除补充船机", "&D.输出", "m41=补充材料", "m42=补充船机", "&H.帮助",
                                     "&X.退出"}));
    guitest::shoot(window.get(), "bcclkfrm.png");
    // An empty half of the library has nothing to output; the other still has.
    sql("delete from bccj;\n");
    window->runCommand("m42");
    EXPECT_EQ(prompter.messages, QStringList{"没有补充料机！"});
    command<phbprtBOX>("m41", [](phbprtBOX* box) {
        EXPECT_TRUE(child<QCheckBox>(box, "Check1")->isVisible());
        EXPECT_EQ(box->windowTitle(), QStringLiteral("输出"));
    });
    // The dialog that changes ships says so when there are none, and does not open.
    window->runCommand("m22");
    EXPECT_EQ(prompter.messages.last(), QStringLiteral("工作目录中没有补充船机！"));
    int closed = 0;
    QObject::connect(window.get(), &bcclkfrm::closed, [&] { ++closed; });
    window->runCommand("m5");
    EXPECT_EQ(closed, 1);
}

TEST_F(SuppLibraryWindow, ChangingAMaterialRefusesATakenCodeAndTellsOfNoRegionFile)
{
    sql("insert into bccltab (clbh, clmc, cldw, cljj, clscj, zc) values ('BC10', '钢丝绳', 'kg', 12.5, 13, '金属制品及五金');\n"
        "insert into clfx (zcxh, clxh, clbh, dwrate) values (14, 1, 'BC10', 1);\n");
    command<bcclMOD>("m21", [this](bcclMOD* dialog) {
        auto* list = child<QListWidget>(dialog, "List1");
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(1)->text(), QStringLiteral("橡胶护舷")); // BC001, BC002, BC10
        EXPECT_FALSE(child<QLineEdit>(dialog, "Text6")->isEnabled());
        dialog->choose(2);
        EXPECT_EQ(child<QLineEdit>(dialog, "Text4")->text(), QStringLiteral("12.50"));
        EXPECT_TRUE(child<QCheckBox>(dialog, "Check1")->isChecked());
        EXPECT_EQ(child<QComboBox>(dialog, "Combo1")->currentText(), QStringLiteral("金属制品及五金"));
        guitest::shoot(dialog, "bcclMOD.png");

        // A code another material has: refused before anything is written.
        child<QLineEdit>(dialog, "Text8")->setText(" bc001 ");
        prompter.answer(Answer::Yes);
        child<QPushButton>(dialog, "Command1")->click();
        ASSERT_FALSE(prompter.messages.isEmpty());
        EXPECT_TRUE(prompter.messages.last().contains("BC001")) << prompter.messages.last().toStdString();
        EXPECT_EQ(value("bccl.mdb", "select clmc from bccltab where clbh='BC001'").toString(), QStringLiteral("橡胶止水带"));
        EXPECT_EQ(value("bccl.mdb", "select count(*) from bccltab").toInt(), 3);

        // Nothing after "BC": refused at once.
        child<QLineEdit>(dialog, "Text8")->setText("bc");
        const int asked = prompter.messages.size();
        child<QPushButton>(dialog, "Command1")->click();
        EXPECT_EQ(prompter.messages.size(), asked + 1);
        EXPECT_TRUE(prompter.messages.last().contains("后面不能为空"));

        // A new code, no region file: saved, and the user is told.
        child<QLineEdit>(dialog, "Text8")->setText("12");
        child<QCheckBox>(dialog, "Check1")->setChecked(false);
        prompter.answer(Answer::Yes);
        child<QPushButton>(dialog, "Command1")->click();
        EXPECT_EQ(prompter.messages.last(), QStringLiteral("目录中无单价文件!无法保存料机单价!"));
        EXPECT_EQ(dialog->currentCode(), QStringLiteral("BC12"));
    });
    EXPECT_EQ(value("bccl.mdb", "select zc from bccltab where clbh='BC12'").toString(), QStringLiteral("N"));
    EXPECT_EQ(value("bccl.mdb", "select count(*) from clfx where clbh in ('BC10', 'BC12')").toInt(), 0);
}

// The price boxes show two decimals of prices stored with more: a box the
// user leaves as shown keeps its stored price, in the library and in every
// region file; only a price typed anew is read as typed.
TEST_F(SuppLibraryWindow, ChangingAMaterialKeepsThePricesItsBoxesShowRounded)
{
    sql("insert into bccltab (clbh, clmc, cldw, cljj, clscj, zc) values ('BC10', '钢丝绳', 'kg', 12.345, 92.355, 'N');\n");
    region(QStringLiteral("dj1.djk"), QStringLiteral("insert into cljg (clbh, clscj, clbxj) values ('BC10', 92.355, 90);\n"));
    region(QStringLiteral("dj2.djk"), QString());
    const struct {
        const char* box;
        QString typed;
        double base;
        double market;
    } cases[] = {
        {"Text3", QStringLiteral("φ12"), 12.345, 92.355}, // the size text only
        {"Text2", QStringLiteral("t"), 12.345, 92.355},   // the unit only
        {"Text4", QStringLiteral("12.5"), 12.5, 92.355},  // a base price typed
        {"Text5", QStringLiteral("92.4"), 12.5, 92.4},    // a market price typed
    };
    command<bcclMOD>("m21", [&](bcclMOD* dialog) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.box);
            guitest::clickCell(child<QListWidget>(dialog, "List1"), 2);
            ASSERT_EQ(dialog->currentCode(), QStringLiteral("BC10"));
            if (&c == &cases[0]) {
                EXPECT_EQ(child<QLineEdit>(dialog, "Text4")->text(), QStringLiteral("12.35"));
                EXPECT_EQ(child<QLineEdit>(dialog, "Text5")->text(), QStringLiteral("92.36"));
            }
            QLineEdit* box = child<QLineEdit>(dialog, c.box);
            box->setFocus();
            box->selectAll();
            libraryui::keyClicks(box, c.typed);
            prompter.answer(Answer::Yes);
            QTest::mouseClick(child<QPushButton>(dialog, "Command1"), Qt::LeftButton);
            EXPECT_EQ(value("bccl.mdb", "select cljj from bccltab where clbh='BC10'").toDouble(), c.base);
            EXPECT_EQ(value("bccl.mdb", "select clscj from bccltab where clbh='BC10'").toDouble(), c.market);
            for (const char* file : {"dj1.djk", "dj2.djk"})
                EXPECT_EQ(value(file, "select clscj from cljg where clbh='BC10'").toDouble(), c.market) << file;
        }
    });
    EXPECT_EQ(value("dj1.djk", "select clbxj from cljg where clbh='BC10'").toDouble(), 90);
}

// A price typed that is none (negative, no number) stays in its box as typed;
// the save refuses it, and the add dialog names the box and puts the focus in
// it: nothing reaches the library or a region file.
TEST_F(SuppLibraryWindow, AddingAMaterialRefusesAPriceThatIsNone)
{
    region(QStringLiteral("dj1.djk"), QString());
    command<bcclAdd>("m11", [this](bcclAdd* dialog) {
        child<QLineEdit>(dialog, "Text7")->setText("BC7");
        child<QLineEdit>(dialog, "Text1")->setText(QStringLiteral("钢板"));
        child<QLineEdit>(dialog, "Text2")->setText("t");
        const struct {
            const char* base;
            const char* market;
            const char* box;
            const char* refusal;
        } cases[] = {{"4500", "-5", "Text5", "市场价不能小于零，请重新输入！"},
                     {"20.3.5", "4600", "Text4", "基价不是数字，请重新输入！"},
                     {"4500", "9a.37.5", "Text5", "市场价不是数字，请重新输入！"}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.box);
            prompter.messages.clear();
            for (const auto& [name, typed] : {std::pair{"Text4", c.base}, std::pair{"Text5", c.market}}) {
                guitest::retype(child<QLineEdit>(dialog, name), QString::fromLatin1(typed));
                EXPECT_EQ(child<QLineEdit>(dialog, name)->text(), QString::fromLatin1(typed));
            }
            child<QPushButton>(dialog, "Command1")->click();
            EXPECT_EQ(prompter.messages, QStringList{QString::fromUtf8(c.refusal)});
            EXPECT_EQ(dialog->focusWidget(), child<QLineEdit>(dialog, c.box));
            EXPECT_TRUE(dialog->isVisible());
        }
    });
    EXPECT_FALSE(value("bccl.mdb", "select 1 from bccltab where clbh='BC7'").isValid());
    EXPECT_FALSE(value("dj1.djk", "select 1 from cljg where clbh='BC7'").isValid());
}

// Adding under a code the library holds asks whether to replace it, naming
// the self-compiled quotas that still name it; a code the library gave to a
// deleted item is refused, naming that item, and nothing is written.
TEST_F(SuppLibraryWindow, AddingUnderACodeInUseNamesItsQuotasAndAGivenOutCodeIsRefused)
{
    dir.stock(QStringLiteral("zbdek.mdb"));
    sql("delete from bccltab where clbh = 'BC001';\n"); // as a delete leaves it: the code stays given out
    const struct {
        const char* code;
        std::vector<Answer> answers;
        const char* said;
    } cases[] = {
        {"BC002", {Answer::Yes, Answer::No},
         "料机编号已存在！自编定额库中仍使用BC002的定额：2 橡胶护舷安装（补）。替换后这些定额将使用新的料机。是否替换？"},
        {"BC001", {Answer::Yes, Answer::Ok}, "编号BC001曾给过“橡胶止水带 651型”"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        prompter.messages.clear();
        command<bcclAdd>("m11", [&](bcclAdd* dialog) {
            child<QLineEdit>(dialog, "Text7")->setText(QString::fromLatin1(c.code));
            child<QLineEdit>(dialog, "Text1")->setText(QStringLiteral("钢板"));
            child<QLineEdit>(dialog, "Text2")->setText("t");
            child<QLineEdit>(dialog, "Text4")->setText("4500");
            child<QLineEdit>(dialog, "Text5")->setText("4600");
            for (Answer a : c.answers)
                prompter.answer(a);
            QTest::mouseClick(child<QPushButton>(dialog, "Command1"), Qt::LeftButton);
        });
        EXPECT_TRUE(prompter.messages.join('|').contains(QString::fromUtf8(c.said)))
            << prompter.messages.join('|').toStdString();
    }
    EXPECT_EQ(value("bccl.mdb", "select clmc from bccltab where clbh='BC002'").toString(), QStringLiteral("橡胶护舷"));
    EXPECT_FALSE(value("bccl.mdb", "select 1 from bccltab where clbh='BC001'").isValid());
}

// The name is stored in the width the lists and printouts give it: a longer
// name typed is cut there, and the box says where, before and at the cut.
TEST_F(SuppLibraryWindow, TheNameBoxSaysWhereItCutsALongName)
{
    const QString typed = QStringLiteral("一二三四五六七八九十甲乙丙丁戊己庚辛壬癸子丑寅卯");
    command<bcclAdd>("m11", [&](bcclAdd* dialog) {
        auto* name = child<QLineEdit>(dialog, "Text1");
        EXPECT_EQ(name->toolTip(), QStringLiteral("此栏最多15个汉字或30个字母、数字"));
        name->setFocus();
        libraryui::keyClicks(name, typed);
        EXPECT_EQ(name->text(), typed.left(15));
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), QStringLiteral("超出的部分没有输入：此栏最多15个汉字或30个字母、数字"));
        child<QLineEdit>(dialog, "Text7")->setText("BC9");
        child<QLineEdit>(dialog, "Text2")->setText("m");
        prompter.answer(Answer::Yes);
        prompter.answer(Answer::No);
        QTest::mouseClick(child<QPushButton>(dialog, "Command1"), Qt::LeftButton);
    });
    EXPECT_EQ(value("bccl.mdb", "select clmc from bccltab where clbh='BC9'").toString(), typed.left(15));
}

TEST_F(SuppLibraryWindow, ChangingAShipShowsItsNewBasePrice)
{
    command<bccjmod>("m22", [this](bccjmod* dialog) {
        auto* tree = child<QTreeWidget>(dialog, "TreeView1");
        ASSERT_EQ(tree->topLevelItemCount(), 2);
        EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("2.起重船"));
        dialog->choose(1);
        EXPECT_FALSE(child<QComboBox>(dialog, "Combo1")->isEnabled());
        EXPECT_EQ(child<QComboBox>(dialog, "Combo1")->currentText(), QStringLiteral("工程船舶"));
        EXPECT_EQ(child<QLabel>(dialog, "Label16")->text(), QStringLiteral("5924.00"));
        child<QLineEdit>(dialog, "Text5")->setText("3300");
        guitest::shoot(dialog, "bccjmod.png");
        prompter.answer(Answer::Yes);
        child<QPushButton>(dialog, "Command2")->click();
        EXPECT_EQ(child<QLabel>(dialog, "Label16")->text(), QStringLiteral("6024.00"));
        // Saving the renamed code twice reaches the same row.
        child<QLineEdit>(dialog, "Text1")->setText("BJ10");
        prompter.answer(Answer::Yes);
        child<QPushButton>(dialog, "Command2")->click();
        child<QLineEdit>(dialog, "Text4")->setText("班");
        prompter.answer(Answer::Yes);
        child<QPushButton>(dialog, "Command2")->click();
    });
    EXPECT_EQ(value("bccl.mdb", "select cjbh || '/' || cjdw || '/' || cjjj from bccj where cjmc='起重船'"),
              QVariant(QStringLiteral("BJ10/班/6024.0")));
    EXPECT_EQ(value("bccl.mdb", "select count(*) from bccj").toInt(), 2);
}

TEST_F(SuppLibraryWindow, DeletingAsksTwiceAndDoesNothingWithoutAChoice)
{
    command<bcclDEL>("m31", [this](bcclDEL* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("补充材料删除"));
        EXPECT_EQ(dialog->list()->currentRow(), 0);
        guitest::shoot(dialog, "bcclDEL.png");
        guitest::clickCell(dialog->list(), 1); // 橡胶护舷, a main material
        prompter.answer(Answer::Ok);
        prompter.answer(Answer::Yes);
        prompter.answer(Answer::Yes);
        QTest::mouseClick(child<QPushButton>(dialog, "Command1"), Qt::LeftButton);
        // The warning names the item and what the projects using it lose.
        EXPECT_EQ(prompter.messages,
                  (QStringList{"警告！删除数据，会使使用该料机的概预算文件产生错误！！！\n\n删除补充材料“BC002 橡胶护舷”后，"
                               "使用它的概预算文件仍保留它的编号和单价，但再也读不到它的名称、规格和单位：修改单价、"
                               "工料机单价表、工料机分析表等处这三栏显示为“N/A”。",
                               "是否删除数据？", "是否继续？"}));
        EXPECT_EQ(prompter.defaults.last(), Answer::No);
        EXPECT_EQ(dialog->list()->count(), 1);
        // After the refill no entry is chosen: Delete does nothing.
        child<QPushButton>(dialog, "Command1")->click();
        EXPECT_EQ(prompter.messages.size(), 3);
        EXPECT_TRUE(dialog->isVisible());
    });
    EXPECT_EQ(fixtures::column(dir.file("bccl.mdb"), "select clbh from bccltab"), QVariantList{"BC001"});
    EXPECT_EQ(value("bccl.mdb", "select count(*) from clfx").toInt(), 0);
    command<bcclDEL>("m32", [](bcclDEL* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("补充船机删除"));
        EXPECT_EQ(child<QLabel>(dialog, "Label1")->text(), QStringLiteral("材料名称："));
        EXPECT_EQ(dialog->list()->item(0)->text(), QStringLiteral("混凝土输送泵车"));
    });
}

// The warning names the self-compiled quotas that still name the item, for
// materials and ships alike.
TEST_F(SuppLibraryWindow, TheDeleteWarningNamesTheSelfQuotasStillUsingTheItem)
{
    dir.stock(QStringLiteral("zbdek.mdb"));
    const struct {
        const char* command;
        int row;
        const char* named;
    } cases[] = {{"m31", 1, "自编定额库中仍使用BC002的定额：2 橡胶护舷安装（补）。"},
                 {"m32", 0, "自编定额库中仍使用BJ001的定额：1 护轮坎预制（补）。"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        prompter.messages.clear();
        command<bcclDEL>(c.command, [&](bcclDEL* dialog) {
            guitest::clickCell(dialog->list(), c.row);
            prompter.answer(Answer::Ok);
            prompter.answer(Answer::No); // not deleted
            prompter.answer(Answer::No); // and out
            QTest::mouseClick(child<QPushButton>(dialog, "Command1"), Qt::LeftButton);
        });
        ASSERT_FALSE(prompter.messages.isEmpty());
        EXPECT_TRUE(prompter.messages[0].contains(QString::fromUtf8(c.named))) << prompter.messages[0].toStdString();
    }
}

// Every list of the library's dialogs answers the mouse: a click on a name
// shows the item to change, a double-click deletes (after its questions) or
// ticks an item for the output.
TEST_F(SuppLibraryWindow, TheMousePicksTheItemsOfEveryDialog)
{
    command<bcclMOD>("m21", [](bcclMOD* dialog) {
        guitest::clickCell(child<QListWidget>(dialog, "List1"), 1);
        EXPECT_EQ(dialog->currentCode(), QStringLiteral("BC002"));
    });
    command<bccjmod>("m22", [](bccjmod* dialog) {
        guitest::clickCell(child<QTreeWidget>(dialog, "TreeView1"), 1);
        EXPECT_EQ(child<QLabel>(dialog, "Label16")->text(), QStringLiteral("5924.00"));
    });
    command<bcclDEL>("m31", [this](bcclDEL* dialog) {
        prompter.answer(Answer::Ok);
        prompter.answer(Answer::No);  // not deleted
        prompter.answer(Answer::Yes); // and on
        guitest::doubleClickCell(dialog->list(), 1);
        EXPECT_EQ(prompter.messages.size(), 3) << prompter.messages.join(u'|').toStdString();
        EXPECT_TRUE(dialog->isVisible());
    });
    EXPECT_EQ(value("bccl.mdb", "select count(*) from bccltab").toInt(), 2) << "answered No";

    bcljSele chooser({{"BC001", "橡胶止水带", {}, "m"}, {"BC002", "橡胶护舷", {}, "个"}});
    chooser.show();
    auto* grid = child<QTableWidget>(&chooser, "Grid1");
    guitest::doubleClickCell(grid, 1, 1);
    EXPECT_EQ(chooser.tickedCodes(), QStringList{"BC002"});
    guitest::doubleClickCell(grid, 1, 2);
    EXPECT_EQ(chooser.tickedCodes(), QStringList());
}

// The output: all items to the sheet window, which prints to a PDF; the
// ticked items with the prices of the open project's region file; and the
// Excel list written and opened.
TEST_F(SuppLibraryWindow, TheListsGoToTheSheetThePrinterAndExcel)
{
    reports::sharedPrinter().setOutputFormat(QPrinter::PdfFormat);
    sql("insert into bccltab (clbh, clmc, cldw, cljj, clscj, zc) values ('BC10', '钢丝绳', 'kg', 12.5, 13, '金属制品及五金');\n");
    const QString pdf = dir.file("补充材料.pdf");
    prompter.pick(pdf);
    command<phbprtBOX>("m41", [&](phbprtBOX* box) {
        guitest::shoot(box, "phbprtBOX.png");
        bool sheetShown = false;
        guitest::whenShown<SheetReportWindow>([&](SheetReportWindow* sheet) {
            sheetShown = true;
            EXPECT_EQ(sheet->windowTitle(), QStringLiteral("补充材料"));
            EXPECT_EQ(sheet->printButton()->text(), QStringLiteral("&P.打印"));
            EXPECT_EQ(sheet->book().currentSheet().lastRow(), 6);
            EXPECT_EQ(sheet->book().currentSheet().text(6, 1), QStringLiteral("钢丝绳"));
            sheet->resize(900, 500);
            guitest::shoot(sheet, "bcclprtb.png");
            sheet->printButton()->click();
        });
        child<QPushButton>(box, "okcmd")->click();
        EXPECT_TRUE(sheetShown);
        EXPECT_TRUE(box->isVisible()) << "the dialog stays for the next output";
    });
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    if (text.waitForFinished(10000) && text.exitCode() == 0) {
        const QString page = QString::fromUtf8(text.readAllStandardOutput());
        EXPECT_TRUE(page.contains("钢丝绳")) << page.toStdString();
        EXPECT_TRUE(page.contains("12.50"));
    }
    const QString shots = qEnvironmentVariable("ZQ_SHOTS_DIR");
    if (!shots.isEmpty())
        QProcess::execute("pdftoppm", {"-png", "-r", "80", pdf, shots + "/bcclprtb-pdf"});

    // The ticked items, priced from the open project's region file, to Excel.
    region("dj5.djk", "insert into cljg (clbh, clscj, clbxj) values ('BC10', 20, 19);\n");
    state.project.priceLibPath = dir.file("dj5.djk");
    state.project.lock = std::make_shared<QLockFile>(dir.file("p.lock"));
    QStringList opened;
    window->outputHost().open = [&](const QString& path) {
        opened << path;
        return true;
    };
    // Asked where, the fixed name in the working folder proposed; a name
    // given without its ending gets ".xlsx".
    const QString workbook = dir.file("库清单");
    prompter.pick(workbook);
    bool chooserShown = false;
    command<phbprtBOX>("m41", [&](phbprtBOX* box) {
        child<QCheckBox>(box, "Check1")->setChecked(false);
        child<QCheckBox>(box, "Check2")->setChecked(true);
        whenModal<bcljSele>([&](bcljSele* chooser) {
            chooserShown = true;
            auto* grid = child<QTableWidget>(chooser, "Grid1");
            ASSERT_EQ(grid->rowCount(), 3);
            EXPECT_EQ(grid->item(2, 1)->text(), QStringLiteral("钢丝绳")); // BC001, BC002, BC10
            chooser->toggle(1);
            chooser->toggle(2);
            chooser->toggle(1);
            chooser->toggle(0);
            EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("2"));
            EXPECT_EQ(grid->item(2, 0)->text(), QStringLiteral("3√"));
            guitest::shoot(chooser, "bcljSele.png");
            child<QPushButton>(chooser, "okcmd")->click();
        });
        child<QPushButton>(box, "okcmd")->click();
        EXPECT_TRUE(box->handedOver());
    });
    EXPECT_TRUE(chooserShown);
    EXPECT_EQ(prompter.saveOffers.last(), dir.file("补充材料.xlsx"));
    ASSERT_EQ(opened, QStringList{workbook + ".xlsx"});
    EXPECT_FALSE(QFile::exists(dir.file("补充材料.xlsx")));
    EXPECT_FALSE(QFile::exists(state.programDir + "补充材料.xlsx"));
    EXPECT_EQ(fixtures::column(dir.file("bccl.mdb"), "select clbh || '/' || clscj || '/' || clbxj from bcljprint order by rowid"),
              (QVariantList{"BC001/0.0/0.0", "BC10/20.0/19.0"}));
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(" | ").toStdString();
    if (!shots.isEmpty())
        QFile::copy(opened.first(), shots + "/补充材料.xlsx");

    // The same name again: the workbook there is replaced only on Yes; No,
    // the default, writes and opens nothing; a cancel neither.
    const QDateTime written = QFileInfo(opened.first()).lastModified();
    for (const bool cancel : {false, true}) {
        opened.clear();
        prompter.messages.clear();
        prompter.pick(cancel ? QString() : workbook);
        if (!cancel)
            prompter.answer(Answer::No);
        command<phbprtBOX>("m41", [&](phbprtBOX* box) {
            whenModal<bcljSele>([&](bcljSele* chooser) {
                chooser->toggle(0);
                child<QPushButton>(chooser, "okcmd")->click();
            });
            child<QPushButton>(box, "okcmd")->click();
        });
        EXPECT_TRUE(opened.isEmpty()) << cancel;
        EXPECT_EQ(prompter.messages.size(), cancel ? 0 : 1) << prompter.messages.join(" | ").toStdString();
        if (!cancel) {
            EXPECT_TRUE(prompter.messages.value(0).contains("已经存在"));
            EXPECT_EQ(prompter.defaults.last(), Answer::No);
        }
        EXPECT_EQ(QFileInfo(workbook + ".xlsx").lastModified(), written);
    }

    // Handed over, the dialog comes back with the choices as left; closed, it
    // starts afresh.
    for (bool handedOver : {true, false}) {
        command<phbprtBOX>("m41", [&](phbprtBOX* box) {
            EXPECT_EQ(child<QCheckBox>(box, "Check2")->isChecked(), handedOver);
            EXPECT_EQ(child<QCheckBox>(box, "Check1")->isChecked(), !handedOver);
        });
    }
}

} // namespace
