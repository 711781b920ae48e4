/*
 * Drives the result-file list window with key presses, double-clicks and mode changes, and checks
 * the grid, the panels, the messages and the files on disk. The window, the test and the file
 * tasks share one TestState, so a mode change shows up in state.curTask and a changed
 * state.workDir takes effect at the next refresh(). A typical test makes its files first, then
 * calls window(), enters a mode by its number and presses Return or double-clicks a row. Questions
 * go to the scripted prompter, so replies must be queued before the key press that leads to them.
 * Two tests skip the window and check the row texts directly.
 */
#include "app/ui/gyswjyl.h"
#include "project/filetasks.h"
#include "project/password.h"
#include "project/resultfile.h"
#include "resultfiles.h"
#include "support/guihelpers.h"
#include "support/scriptedprompter.h"
#include "support/teststate.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using resultfiles::Fields;

// The window over a fixture working folder.
class FileList : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both folders must be set before the first window() call, because the window is built
        // over this state and lists the folder at once.
        state.programDir = fixtures::programDir();
        state.workDir = dir.path();
    }
    // Runs before the fixture's members are destroyed, so the databases are closed while the
    // folder and the window still exist.
    void TearDown() override { db::closeAll(); }

    // Builds the window on the first call and returns the same one afterwards. Files made before
    // that call are in the first listing; files made later need a refresh() or enterMode() to show
    // up.
    gyswjyl& window()
    {
        if (!list) {
            list = std::make_unique<gyswjyl>(state, state.project, state, prompter);
            list->resize(900, 500);
            list->show();
            // Reading the folder explicitly puts the rows in place when window() returns, without
            // waiting for an event from the window system.
            list->refresh();
        }
        return *list;
    }
    // The cell must hold an item: QTableWidget::item() returns null for a row or column outside
    // the grid, so tests check rowCount() first where the number of rows is in question.
    QString cell(int row, int column) { return window().grid()->item(row, column)->text(); }
    // Sends the press straight to the grid and returns after it has been handled. If the key opens
    // a modal dialog, this call does not come back until that dialog is closed.
    void key(int k)
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(window().grid(), &press);
    }
    // Delivers the events directly to the given widget, with no hit testing by the window system.
    // It serves the panels; file rows go through doubleClickRow().
    static void doubleClick(QWidget* target, QPoint at)
    {
        // A double-click arrives as press, release, double-click, release.
        const QPointF local(at), global(target->mapToGlobal(at));
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                  QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            // QMouseEvent expects the buttons still down after the event, so a release carries
            // none while the press and the double-click carry the left one.
            const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, local, global, Qt::LeftButton, held, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &event);
        }
    }
    // A user's double-click on a file row, through the window system.
    void doubleClickRow(int row) { guitest::doubleClickCell(window().grid(), row, 1); }

    fixtures::WorkDir dir;
    TestState state;
    ScriptedPrompter prompter;
    // Declared after dir, state and prompter, which it works on, so it is destroyed before them.
    std::unique_ptr<gyswjyl> list;

    // A second folder for the load mode, which refuses the working folder as its source.
    fixtures::WorkDir source;
};

// The text names the class of the fee run, not the works class: class 1 with a class-2 run reads
// 二类. Classes 1 and 2 follow one rule, 3 and 4 the other, so a run from across that line counts as
// no fee result, as does an unknown class such as N/A.
TEST_F(FileList, FollowsTheFeeRunAndTheWorksClass)
{
    struct Case {
        const char* what;
        bool hasFeeResult;
        QString feeRunClass;
        int worksClass;
        // False stands for an outdated fee result. It overrides a matching class: a class-1 run
        // for a class-1 work still reads 没取费.
        bool current;
        QString text;
    } cases[] = {
        {"no fee result", false, "", 1, true, "/没取费"},
        {"current, class 1", true, "一类工程", 1, true, "/一类"},
        {"class 1 run stored as class 2", true, "二类工程", 1, true, "/二类"},
        {"class 3 with a class-2 run", true, "二类工程", 3, true, "/没取费"},
        {"class 3 current", true, "三类工程", 3, true, "/三类"},
        {"class 4 with a class-3 run its rule offers", true, "三类工程", 4, true, "/三类"},
        {"class 3 with a class-4 run its rule offers", true, "四类工程", 3, true, "/四类"},
        {"class 4 current", true, "四类工程", 4, true, "/四类"},
        {"class 2 with a run of the other rule", true, "三类工程", 2, true, "/没取费"},
        {"class 1 with a class-4 run", true, "四类工程", 1, true, "/没取费"},
        {"class 2 current", true, "二类工程", 2, true, "/二类"},
        {"class 1 with a run of class N/A", true, "N/A", 1, true, "/没取费"},
        {"stale fee result (qfid 0)", true, "一类工程", 1, false, "/没取费"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(filetasks::feeStateText(c.hasFeeResult, c.feeRunClass, c.worksClass, c.current), c.text) << c.what;
}

// Six files are made but four rows are expected: notes.txt and E5.ZQ do not end in the lower-case
// .zq. The damaged C3.zq keeps its place and its number, so D4 after it is still row 4.
TEST_F(FileList, ShowTheHeaderOfEveryFileAndAnErrorRowForADamagedOne)
{
    // The blanks around the name must be gone in the cell, with the offshore mark put before it
    // and the password mark after it.
    Fields offshoreLocked{.code = "A1", .name = "  防波堤 ", .gys = 2, .region = 3, .worksClass = 1, .offshore = true};
    offshoreLocked.storedPassword = password::hash("x");
    Fields current{.code = "B2", .name = "码头", .gys = 1, .region = 0, .worksClass = 1};
    current.feeRunClass = "一类工程";
    // A non-zero qfid makes the fee run current, so the row ends in 一类.
    current.qfid = 1;
    Fields stale{.code = "D4", .name = "航道", .gys = 1, .region = 12, .worksClass = 3, .date = "2025-1-9"};
    stale.feeRunClass = "三类工程";
    // The run's class fits the works class here, yet a qfid of 0 marks it outdated and the row
    // reads 没取费.
    stale.qfid = 0;
    resultfiles::make(dir, offshoreLocked);
    resultfiles::make(dir, current);
    resultfiles::makeBroken(dir, "C3.zq");
    resultfiles::make(dir, stale);
    resultfiles::makeBroken(dir, "notes.txt");
    resultfiles::makeBroken(dir, "E5.ZQ"); // another extension: names are case-sensitive

    const std::vector<filetasks::ListRow> rows = filetasks::readList(dir.path());
    // An assertion that ends the test, since the loop below indexes four rows.
    ASSERT_EQ(rows.size(), 4u);
    // The cells are number, name, code, region, kind with fee state, and date. A gys of 1 gives 概算
    // and 2 gives 预算, so A1 with gys 2 and no fee run reads 预算/没取费. Files that set no date show
    // the fixture's default.
    const QStringList expected[4] = {
        {"1", "（外海）防波堤(有密码)", "A1", "3", "预算/没取费", "2026-12-1"},
        {"2", "码头", "B2", "0", "概算/一类", "2026-12-1"},
        {"3", "概预算文件" + dir.path() + "C3.zq内部出错！（文件已损坏）", "", "", "", ""},
        {"4", "航道", "D4", "12", "概算/没取费", "2025-1-9"},
    };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rows[i].cells, expected[i]) << "row " << i + 1;
    EXPECT_FALSE(rows[2].readable);
    // The row carries the file name apart from its cells, which show the project code without the
    // extension.
    EXPECT_EQ(rows[3].fileName, "D4.zq");
    EXPECT_TRUE(db::openConnections().isEmpty()) << "each file is closed after its row";
}

TEST_F(FileList, ShowsGridHeadsPanelsAndRows)
{
    resultfiles::make(dir, {.code = "A1", .name = "码头"});
    resultfiles::make(dir, {.code = "B2", .name = "船坞", .gys = 2});
    gyswjyl& w = window();
    QTableWidget* grid = w.grid();
    ASSERT_EQ(grid->objectName(), "gyswjGRID");
    // Has to hold before the loop below, which dereferences a header item for six columns.
    ASSERT_EQ(grid->columnCount(), 6);
    QStringList heads;
    for (int c = 0; c < 6; ++c)
        heads << grid->horizontalHeaderItem(c)->text();
    EXPECT_EQ(heads, filetasks::kColumnHeads);
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(cell(1, 1), "船坞");
    EXPECT_EQ(cell(1, 4), "预算/没取费");
    EXPECT_EQ(grid->currentRow(), 1) << "the fill leaves the last file row current";
    EXPECT_EQ(w.panelText(1), "目录：" + dir.path());
    EXPECT_EQ(w.panelText(2), "文件数：2");
    EXPECT_TRUE(w.panelText(3).isEmpty());
}

TEST_F(FileList, ModesWriteTheirPromptsAndEscEndsThem)
{
    resultfiles::make(dir, {.code = "A1"});
    resultfiles::make(dir, {.code = "B2"});
    gyswjyl& w = window();
    // Pairs of a task number and the prompt it must put in the panel.
    const std::pair<int, QString> modes[] = {
        {1, "双击鼠标选择需调入的概预算文件,按ESC键结束"}, {2, "双击鼠标选择需备份的概预算文件,按ESC键结束"},
        {3, "双击鼠标选择需删除的概预算文件,按ESC键结束"}, {90, "双击鼠标选择需另存的概预算文件,按ESC键结束"},
        {96, "双击鼠标选择需加/解密的概预算文件,按ESC键结束"}, {200, "双击鼠标选择概预算文件,按ESC键结束"},
    };
    // Every pass starts from no mode, because the Esc of the pass before has set curTask back to 0
    // and cleared the prompt.
    for (const auto& [task, text] : modes) {
        w.enterMode(task);
        EXPECT_EQ(state.curTask, task);
        EXPECT_EQ(w.prompt(), text);
        key(Qt::Key_Escape);
        EXPECT_EQ(state.curTask, 0);
        EXPECT_TRUE(w.prompt().isEmpty());
    }
    w.enterMode(3);
    EXPECT_EQ(w.grid()->currentRow(), 0) << "delete makes the first file row current";

    // A double-click on any panel shows the folder in panel 3; the mode stays.
    auto* panel = w.findChild<QLabel*>("panel2");
    doubleClick(panel, panel->rect().center());
    EXPECT_EQ(w.prompt(), "目录：" + dir.path());
    EXPECT_EQ(state.curTask, 3);

    // Ends the delete mode, so the double-click that follows finds no task chosen and brings up a
    // message instead of touching the file.
    key(Qt::Key_Escape);
    doubleClickRow(0);
    EXPECT_EQ(prompter.messages, QStringList{"请先在菜单上选择要操作的功能！"});
}

TEST_F(FileList, ChoosingAModeReadsTheFolderAgain)
{
    resultfiles::make(dir, {.code = "A1"});
    gyswjyl& w = window();
    ASSERT_EQ(w.grid()->rowCount(), 1);
    // Each time a file arrives while the list is shown (another instance, a copy).
    int files = 1;
    for (int task : {1, 2, 3, 90, 96, 200}) {
        SCOPED_TRACE(task);
        // Leaving the mode before the new file is made means that the following enterMode() is the
        // call that has to pick it up.
        w.endMode();
        resultfiles::make(dir, {.code = QStringLiteral("B%1").arg(task), .name = QStringLiteral("新到%1").arg(task)});
        w.enterMode(task);
        // The count grows by one per pass, from 2 rows in the first to 7 in the last, so a stale
        // listing fails at the pass where it occurs.
        ASSERT_EQ(w.grid()->rowCount(), ++files);
        EXPECT_EQ(w.panelText(2), QStringLiteral("文件数：%1").arg(files));
    }
}

TEST_F(FileList, AnEmptyFolderRefusesOpenDeleteAndBriefQuery)
{
    gyswjyl& w = window();
    EXPECT_EQ(w.grid()->rowCount(), 0);
    EXPECT_EQ(w.panelText(2), "文件数：0");
    EXPECT_FALSE(w.hasResultFiles());
    // These three modes need an existing file to work on; in an empty folder curTask must stay 0
    // and no prompt may appear.
    for (int task : {1, 3, 200}) {
        w.enterMode(task);
        EXPECT_EQ(state.curTask, 0) << task;
        EXPECT_TRUE(w.prompt().isEmpty()) << task;
    }
    w.enterMode(2);
    EXPECT_EQ(state.curTask, 2) << "dump needs no files";
}

// A working folder removed while the program runs lists nothing; the panel
// says the folder is gone rather than showing an empty folder.
TEST_F(FileList, AWorkingFolderThatIsGoneIsNamedInThePanel)
{
    resultfiles::make(dir, {.code = "A1"});
    gyswjyl& w = window();
    ASSERT_EQ(w.grid()->rowCount(), 1);
    // dir.path() ends in a slash, so this names a subfolder that was never made. The fixture
    // folder itself stays in place.
    state.workDir = dir.path() + "removed/";
    w.refresh();
    // The row shown before must disappear as well, not just the folder name in the panel.
    EXPECT_EQ(w.grid()->rowCount(), 0);
    EXPECT_EQ(w.panelText(1), "工作目录不存在：" + state.workDir);
}

TEST_F(FileList, DeleteModeRemovesRowsUntilTheFolderIsEmpty)
{
    resultfiles::make(dir, {.code = "A1"});
    gyswjyl& w = window();
    w.enterMode(3);
    // One reply is queued for two questions: the first Return is answered No and keeps the file.
    // The second finds the script empty, and the prompter's own reply lets the deletion go ahead.
    prompter.answer(Prompter::Answer::No);
    key(Qt::Key_Return);
    EXPECT_TRUE(QFile::exists(dir.file("A1.zq")));
    key(Qt::Key_Return);
    EXPECT_FALSE(QFile::exists(dir.file("A1.zq")));
    const QString question = "是否删除此文件？\n文件：A1.zq（码头工程）";
    // The same question twice shows that a No is not remembered for the next try.
    EXPECT_EQ(prompter.messages, (QStringList{question, question}));
    EXPECT_EQ(w.grid()->rowCount(), 0);
    EXPECT_EQ(w.panelText(2), "文件数：0");
    EXPECT_EQ(state.curTask, 3) << "the mode stays for further rows";
}

TEST_F(FileList, ActivationClosesEveryDatabase)
{
    resultfiles::make(dir, {.code = "A1"});
    // Opens the file under a connection name of the test's own, which refresh() must close along
    // with the rest.
    ASSERT_TRUE(db::open("ProjectDb", dir.file("A1.zq")).ok());
    window().refresh();
    EXPECT_TRUE(db::openConnections().isEmpty());
}

TEST_F(FileList, OpenModeOpensTheProjectAndSignalsIt)
{
    resultfiles::make(dir, {.code = "A1", .region = 5, .worksClass = 3});
    gyswjyl& w = window();
    int opened = 0;
    // Connected before the double-click, because the signal is sent while that click is being
    // handled.
    QObject::connect(&w, &gyswjyl::projectOpened, [&] { ++opened; });
    w.enterMode(1);
    doubleClickRow(0);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(w.prompt().isEmpty());
    EXPECT_TRUE(db::isOpen(filetasks::kProjectDb));
    EXPECT_EQ(state.project.worksClass, 3);
    // The price file's name comes from the region in the file's header: region 5 gives dj5.djk in
    // the working folder.
    EXPECT_EQ(state.project.priceLibPath, dir.file("dj5.djk"));
}

TEST_F(FileList, PasswordModeRefillsTheListAfterTheWindowSetsAPassword)
{
    resultfiles::make(dir, {.code = "A1", .name = "码头"});
    gyswjyl& w = window();
    w.enterMode(96);
    bool sawWindow = false;
    // The timer must be set before the key press. key() blocks while the password window runs its
    // own event loop, and that loop is what fires the timer.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // With no modal window, or a different one, nothing is filled in and sawWindow stays
        // false, which the check below reports.
        if (!modal || modal->objectName() != "frmLogin")
            return;
        sawWindow = true;
        modal->findChild<QLineEdit*>("Text1")->setText("abc");
        modal->findChild<QLineEdit*>("Text2")->setText("abc");
        modal->findChild<QPushButton*>("cmdOK")->click();
    });
    key(Qt::Key_Return);
    EXPECT_TRUE(sawWindow);
    // The password mark can only come from a new read of the file, so this proves the list was
    // refilled after the window closed.
    EXPECT_EQ(cell(0, 1), "码头(有密码)");
    EXPECT_EQ(state.curTask, 96);
    EXPECT_FALSE(db::isOpen(filetasks::kProjectConn)) << "the window's connection is closed";
}

// The password task on a file of an older layout: one without the password
// table takes its password (the table added, as the open adds it); one that
// the open refuses is refused with the open's sentence naming the file and
// what it lacks, the window not shown and nothing written.
TEST_F(FileList, PasswordModeTakesAnOlderFileWholeOrRefusesItByName)
{
    const struct {
        const char* what;
        // SQL run on a freshly made file. A user_version of 0 makes it count as an older layout
        // and 99 as a newer one. The last case inserts a row before dropping the column, because
        // the refusal concerns a table that has rows.
        const char* change;
        const char* refusal; // empty: the password is set
    } cases[] = {
        {"without the password table", "drop table upass;\npragma user_version = 0", ""},
        {"of a newer layout", "pragma user_version = 99", "工程文件A1.zq是更新版本的本程序写的"},
        {"lacking a column of a table with rows",
         "insert into dejg (gjbxh, demc) values (1, '表1');\nalter table dejg drop column tzxs;\npragma user_version = 0",
         "工程文件A1.zq版本不符，缺少字段dejg.tzxs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one file name, so the file of the previous case has to go before a new
        // one is made.
        QFile::remove(dir.file("A1.zq"));
        const QString path = resultfiles::make(dir, {.code = "A1", .name = "码头"});
        resultfiles::withFile(path, [&](const QSqlDatabase& f) { fixtures::execSql(f, QString::fromUtf8(c.change)); });
        // Taken after the case's change, so the later comparison covers just what the password
        // task itself did.
        const QStringList before = fixtures::dump(path);
        prompter.messages.clear();
        gyswjyl& w = window();
        // window() lists the folder on its first call only; later passes need this to see the
        // replaced file.
        w.refresh();
        w.enterMode(96);
        bool sawWindow = false;
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != "frmLogin")
                return;
            sawWindow = true;
            guitest::typeText(modal->findChild<QLineEdit*>("Text1"), "abc");
            QTest::keyClick(modal->findChild<QLineEdit*>("Text1"), Qt::Key_Tab);
            guitest::typeText(modal->findChild<QLineEdit*>("Text2"), "abc");
            QTest::keyClick(modal->findChild<QLineEdit*>("Text2"), Qt::Key_Return);
            // A window the OK did not close is left as Esc leaves it.
            if (modal->isVisible())
                QTest::keyClick(modal, Qt::Key_Escape);
        });
        key(Qt::Key_Return);
        // Closes what the task may have left open before the file is read through other
        // connections.
        db::closeAll();
        // Tests the first character: an empty refusal marks the case in which the password must be
        // accepted.
        if (*c.refusal) {
            EXPECT_FALSE(sawWindow);
            EXPECT_TRUE(prompter.messages.join('|').contains(QString::fromUtf8(c.refusal)))
                << prompter.messages.join('|').toStdString();
            EXPECT_EQ(fixtures::dump(path), before);
            continue;
        }
        EXPECT_TRUE(sawWindow);
        EXPECT_TRUE(prompter.messages.join('|').contains("密码设置完毕！")) << prompter.messages.join('|').toStdString();
        // The stored value is checked with the verify function, since a hash cannot be compared
        // with the typed text.
        EXPECT_TRUE(password::verifyFilePassword(fixtures::value(path, "select password from upass").toString(), "abc"));
        // Taking the password also brings the file from version 0 up to the current layout.
        EXPECT_EQ(fixtures::value(path, "pragma user_version").toInt(), resultfile::layout().version);
    }
}

TEST_F(FileList, DumpAndBriefQueryHandTheFileOver)
{
    resultfiles::make(dir, {.code = "A1"});
    gyswjyl& w = window();
    QString dumped, queried;
    bool openWhileQuerying = false;
    QObject::connect(&w, &gyswjyl::dumpRequested, [&](const QString& name) { dumped = name; });
    QObject::connect(&w, &gyswjyl::briefQueryRequested, [&](const QString& path) {
        queried = path;
        // Sampled inside the handler because the connection is open just for the length of the
        // signal; the last check finds it closed again.
        openWhileQuerying = db::isOpen(filetasks::kProjectConn);
    });
    w.enterMode(2);
    key(Qt::Key_Return);
    // Dump hands over the bare file name, while the brief query below hands over the full path.
    EXPECT_EQ(dumped, "A1.zq");
    EXPECT_EQ(state.pickedFile, "A1.zq");
    w.enterMode(200);
    key(Qt::Key_Return);
    EXPECT_EQ(queried, dir.file("A1.zq"));
    EXPECT_TRUE(openWhileQuerying);
    EXPECT_FALSE(db::isOpen(filetasks::kProjectConn));
}

// The load mode shows the source folder without making it the working folder.
TEST_F(FileList, CopiesTheChosenFileIntoTheWorkingFolderAndReturns)
{
    resultfiles::make(dir, {.code = "A1"});
    resultfiles::make(source, {.code = "S1", .name = "外来工程"});
    gyswjyl& w = window();
    // The load mode comes first and the source second, the order in which the two steps belong
    // together.
    w.enterMode(255);
    ASSERT_TRUE(w.setLoadSource("  " + source.path() + "  ").ok());
    EXPECT_EQ(state.workDir, dir.path()) << "the working folder is never changed by a load";
    EXPECT_EQ(w.listedFolder(), source.path());
    // The panel's label tells the folders apart: 工作目录 while a source is listed, 目录 for the working
    // folder.
    EXPECT_EQ(w.panelText(1), "工作目录：" + source.path());
    ASSERT_EQ(w.grid()->rowCount(), 1);
    EXPECT_EQ(cell(0, 1), "外来工程");

    key(Qt::Key_Return);
    // Compares the content of the databases instead of their bytes.
    EXPECT_EQ(fixtures::dump(dir.file("S1.zq")), fixtures::dump(source.file("S1.zq")));
    EXPECT_EQ(prompter.messages, QStringList{"拷贝完毕按OK返回"});
    EXPECT_EQ(state.curTask, 0);
    EXPECT_EQ(w.listedFolder(), dir.path());
    EXPECT_EQ(w.panelText(1), "目录：" + dir.path());
    // The file that was there plus the copied one: the list was read again after the return to the
    // working folder.
    EXPECT_EQ(w.grid()->rowCount(), 2);
}

TEST_F(FileList, EscOrAnotherModeReturnsToTheWorkingFolder)
{
    resultfiles::make(dir, {.code = "A1"});
    // Both folders hold an A1.zq, so the project name in the first row is what shows which folder
    // is listed.
    resultfiles::make(source, {.code = "A1", .name = "同名的外来工程"});
    gyswjyl& w = window();
    w.enterMode(255);
    ASSERT_TRUE(w.setLoadSource(source.path()).ok());
    key(Qt::Key_Escape);
    EXPECT_EQ(state.curTask, 0);
    EXPECT_EQ(w.listedFolder(), dir.path());
    EXPECT_EQ(cell(0, 1), "码头工程");

    // Delete chosen while the source is shown acts on the working folder's list.
    w.enterMode(255);
    ASSERT_TRUE(w.setLoadSource(source.path()).ok());
    // Entered without Esc, so the mode change itself has to drop the source before any row can be
    // acted on.
    w.enterMode(3);
    EXPECT_EQ(w.listedFolder(), dir.path());
    EXPECT_EQ(cell(0, 1), "码头工程");
    key(Qt::Key_Return);
    EXPECT_FALSE(QFile::exists(dir.file("A1.zq")));
    EXPECT_TRUE(QFile::exists(source.file("A1.zq"))) << "the source folder is never acted on";
}

TEST_F(FileList, AFolderThatDoesNotExistChangesNothing)
{
    resultfiles::make(dir, {.code = "A1"});
    gyswjyl& w = window();
    w.enterMode(255);
    // The failure is both returned and shown as a message, and the list stays on the working
    // folder.
    EXPECT_FALSE(w.setLoadSource(source.path() + "missing").ok());
    EXPECT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].startsWith("目录" + source.path() + "missing不存在"))
        << prompter.messages[0].toStdString();
    EXPECT_EQ(w.listedFolder(), dir.path());
    // The working folder is no source: its files would be copied onto themselves.
    EXPECT_FALSE(w.setLoadSource(dir.path()).ok());
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_TRUE(prompter.messages[1].startsWith("源目录是工作目录")) << prompter.messages[1].toStdString();
    EXPECT_TRUE(state.loadSourceDir.isEmpty());

    // Without a confirmed source the load mode copies nothing.
    key(Qt::Key_Return);
    // Still two messages: Return neither asked nor reported anything.
    EXPECT_EQ(prompter.messages.size(), 2);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

} // namespace
