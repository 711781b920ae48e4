/*
 * Drives the window that merges two result files, into file 1, into file 2 or into a new file, and
 * checks the outcome both in the widgets and in the files on disk. A test writes its source files,
 * opens the window, sets the file boxes and an option, queues the answers to the questions it
 * expects and clicks Command1. The answers are queued in the order the questions come. The table
 * numbers read back from dejg tell whether a merge was written: two tables and one give 1, 2, 3,
 * while a refusal leaves each list as it was.
 */
#include "project/ui/zqsjhb.h"

#include "project/projectlock.h"
#include "project/ui/folderlists.h"
#include "uifixture.h"

#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>

namespace {

// The window is a member of the derived fixture, so it is destroyed before the state and the
// prompter of the base class, which its constructor is given.
class Zqsjhb : public ProjectWindowTest {
protected:
    zqsjhb& open()
    {
        // The new window is built before the assignment destroys the one held until now.
        // References from an earlier open() are invalid afterwards, so a test that opens several
        // windows takes a new reference each time.
        window = std::make_unique<zqsjhb>(state, prompter);
        window->show();
        return *window;
    }
    // Only 1 gives Combo1; any other number gives Combo2.
    QComboBox* box(int file) { return child<QComboBox>(window.get(), file == 1 ? "Combo1" : "Combo2"); }
    QRadioButton* option(const char* name) { return child<QRadioButton>(window.get(), name); }
    // Ordered by rowid and not by gjbxh, so an expected list checks the stored order of the tables
    // as well as their numbers.
    QVariantList tables(const QString& path) { return column(path, "select gjbxh from dejg order by rowid"); }

    std::unique_ptr<zqsjhb> window;
};

} // namespace

// Both boxes begin on A.zq although the folder holds two files, so a test that merges A.zq and
// B.zq has to move box 2 first.
TEST_F(Zqsjhb, BothBoxesStartOnTheFirstFileSoEveryOptionIsRefused)
{
    make("A", 1);
    make("B", 1);
    zqsjhb& w = open();
    EXPECT_EQ(w.windowTitle(), "结果合并文件");
    EXPECT_EQ(box(1)->currentText(), "A.zq");
    EXPECT_EQ(box(2)->currentText(), "A.zq");
    EXPECT_EQ(box(2)->count(), 2);
    EXPECT_EQ(child<QLabel>(&w, "Label2")->text(), "文件1所在目录:");
    EXPECT_EQ(child<QLineEdit>(&w, "Text4")->text(), "1");
    // The new-file option is on from the start even though both boxes name one file: the refusal
    // comes with a click on an option, not with the opening of the window.
    EXPECT_TRUE(option("newF")->isChecked());

    for (const char* name : {"hb1", "newF", "hb2"}) {
        // Cleared for each option, so that the comparison below proves exactly one message per
        // click.
        prompter.messages.clear();
        option(name)->click();
        EXPECT_EQ(prompter.messages, QStringList{"不能选同一文件！"}) << name;
        // A refused click leaves no option chosen, not even the one that was on before it.
        EXPECT_FALSE(option("newF")->isChecked() || option("hb1")->isChecked() || option("hb2")->isChecked());
    }
}

TEST_F(Zqsjhb, EachFileBoxListsTheFolderChosenForIt)
{
    make("A", 1);
    fixtures::WorkDir other;
    make("X", 2, {}, other.path());
    zqsjhb& w = open();
    // The folder list serves one file box at a time. A click on Label2 turns it from file 1 to
    // file 2, so the move below must change Combo2 and folderOf(2) and leave file 1's side alone.
    leftClick(child<QLabel>(&w, "Label2"));
    EXPECT_EQ(w.folderTarget(), 2);
    EXPECT_EQ(child<QLabel>(&w, "Label2")->text(), "文件2所在目录:");
    ASSERT_TRUE(w.findChild<FolderLists*>()->moveTo(other.path()));
    EXPECT_EQ(box(2)->currentText(), "X.zq");
    EXPECT_EQ(box(1)->currentText(), "A.zq");
    EXPECT_EQ(w.folderOf(2), other.path());
    EXPECT_EQ(w.folderOf(1), work.path());

    // "合并到文件2" shows file 2's header, for information.
    option("hb2")->click();
    EXPECT_EQ(child<QLineEdit>(&w, "text1")->text(), "X");
    EXPECT_EQ(child<QLineEdit>(&w, "Text2")->text(), "测试工程X");
    EXPECT_TRUE(child<QRadioButton>(&w, "Option1")->isChecked());

    // One answer is enough: both headers come from the fixture with the same pricing, so no
    // pricing question precedes this one.
    prompter.answer(Prompter::Answer::Yes); // 文件合并完毕，是否继续？
    click(&w, "Command1");
    EXPECT_EQ(prompter.messages.last(), "文件合并完毕，是否继续？");
    EXPECT_TRUE(w.isVisible()) << "Yes: another merge";
    // X.zq had tables 1 and 2, and the single table of A.zq joins them as number 3. The source
    // A.zq keeps its own table.
    EXPECT_EQ(tables(other.file("X.zq")), (QVariantList{1, 2, 3}));
    EXPECT_EQ(tables(work.file("A.zq")), QVariantList{1});
}

// A folder chosen for file 1 presets the new file from the file it lists
// first, not from a file of that name in the folder before.
TEST_F(Zqsjhb, AFolderChosenForFile1PresetsTheNewFileFromItsFile)
{
    make("A", 1);
    fixtures::WorkDir other;
    // Class 3 and region 5 differ from the fixture's class 1 and region 0, which A.zq keeps, so
    // the values checked below can only come from X.zq.
    make("X", 2, [](ProjectHeader& h) {
        h.gclb = 3;
        h.djdq = 5;
    }, other.path());
    zqsjhb& w = open();
    // The folder list serves file 1 when the window opens, so no click on Label2 is needed before
    // the move.
    ASSERT_EQ(w.folderTarget(), 1);
    ASSERT_TRUE(option("newF")->isChecked());
    ASSERT_TRUE(w.findChild<FolderLists*>()->moveTo(other.path()));
    ASSERT_EQ(box(1)->currentText(), "X.zq");
    EXPECT_EQ(child<QLineEdit>(&w, "Text8")->text(), "5");
    EXPECT_EQ(child<QComboBox>(&w, "Combo3")->currentText(), "三类工程");
}

TEST_F(Zqsjhb, AProtectedFileAsksForItsPasswordBeforeAnythingIsWritten)
{
    const QString a = make("A", 2);
    const QString b = make("B", 1);
    // Only the source has a password; the receiving file A.zq has none, so exactly one prompt is
    // expected.
    setPassword(b, "pw");
    zqsjhb& w = open();
    box(2)->setCurrentIndex(1);
    option("hb1")->click();
    ASSERT_EQ(child<QLineEdit>(&w, "text1")->text(), "A");

    // The wrong password ends the attempt: A.zq keeps its two tables, and no database connection
    // may stay open after the refusal.
    prompter.inputText("wrong");
    click(&w, "Command1");
    EXPECT_EQ(prompter.prompts, QStringList{"请输入（测试工程B）的密码：\n文件：B.zq"});
    EXPECT_EQ(prompter.messages.last(), "密码错误！");
    EXPECT_EQ(tables(a), (QVariantList{1, 2}));
    EXPECT_TRUE(db::openConnections().isEmpty());

    // Blanks around the password are ignored, so this input matches "pw".
    prompter.inputText(" pw ");
    prompter.answer(Prompter::Answer::No);
    click(&w, "Command1");
    // Three tables and not four or more: the attempt refused above added nothing that this merge
    // would then build on.
    EXPECT_EQ(tables(a), (QVariantList{1, 2, 3}));
    EXPECT_FALSE(w.isVisible()) << "No closes the window";
}

TEST_F(Zqsjhb, ANewFileNeedsAUsableCodeAndNeverReplacesASource)
{
    make("A", 3);
    make("B", 2);
    zqsjhb& w = open();
    box(2)->setCurrentIndex(1);
    // Choosing the new file leaves the code empty, whereas choosing hb1 shows the code of file 1.
    option("newF")->click();
    EXPECT_TRUE(child<QLineEdit>(&w, "text1")->text().isEmpty());

    // An empty code, a code with a forbidden character, and the code of a source: "B" would make
    // the new file B.zq, which is file 2 itself.
    const struct {
        const char* code;
        const char* message;
    } refusals[] = {
        {"", "请输入工程代号！"},
        {"A/B", "工程代号中不能包括空格、?、*、/、\\、:、;、<和>字符！"},
        {"B", "新文件不能覆盖参加合并的文件！"},
    };
    for (const auto& r : refusals) {
        type(&w, "text1", QString::fromUtf8(r.code));
        // Region 2 is typed in every round and stays in the box for the merge further down, where
        // it is read back from the new file.
        type(&w, "Text8", "2");
        click(&w, "Command1");
        EXPECT_EQ(prompter.messages.last(), QString::fromUtf8(r.message)) << r.code;
    }
    EXPECT_EQ(tables(work.file("B.zq")), (QVariantList{1, 2}));

    type(&w, "text1", "AB");
    // The blanks around the name are dropped before it is stored, as the header read back below
    // shows.
    type(&w, "Text2", " 合并后 ");
    // The index is not the class number: entry 2 is stored as gclb 4.
    child<QComboBox>(&w, "Combo3")->setCurrentIndex(2);
    // The three answers follow the order of the messages: the pricing question before anything is
    // written, the notice on the missing unit-price file, then the question whether to go on.
    prompter.answer(Prompter::Answer::Yes); // the tables stay priced as class 1 of region 0
    prompter.answer(Prompter::Answer::Ok);  // region 2 has no unit-price file here
    prompter.answer(Prompter::Answer::No);
    click(&w, "Command1");
    EXPECT_FALSE(w.isVisible());
    // Three tables of A.zq followed by two of B.zq, numbered through from 1 to 5.
    EXPECT_EQ(tables(work.file("AB.zq")), (QVariantList{1, 2, 3, 4, 5}));
    EXPECT_EQ(value(work.file("AB.zq"), "select gcmc || '/' || gclb || '/' || djdq || '/' || gys from info").toString(),
              "合并后/4/2/1");
}

// The new file's header starts from file 1's works class, estimate kind,
// region and offshore state, whether or not "生成新文件" is clicked again; a
// merge whose tables were priced under another class, kind, region or
// offshore state than the receiving header asks first, and No writes nothing.
TEST_F(Zqsjhb, TheNewFileTakesFile1sPricingAndAMismatchIsAskedFirst)
{
    // All four pricing fields differ from those of B.zq, so the question has to name each of them.
    make("A", 2, [](ProjectHeader& h) {
        h.gclb = 3;
        h.gys = 2;
        h.djdq = 1;
        h.wh = true;
    });
    make("B", 1);
    const QString question = "下列文件的工程类别、概预算类别、单价地区或内外海与合并后的文件不同：\n"
                             "文件2（B.zq）：一类工程，工程概算，单价地区0，内海\n"
                             "合并后的文件（N.zq）：三类工程，工程预算，单价地区1，外海\n"
                             "合并后这些估价表仍是原文件的单价，不会按合并后的文件重新计价。是否继续合并？";
    for (const bool clickNewFile : {false, true}) {
        SCOPED_TRACE(clickNewFile ? "生成新文件 clicked" : "as the window opens");
        // The first pass leaves N.zq behind; without removing it, the check that No writes nothing
        // would fail in the second pass.
        QFile::remove(work.file("N.zq"));
        zqsjhb& w = open();
        // A key press changes the box as a user would, which also sends the combo box's activated
        // signal; setCurrentIndex does not send it.
        QTest::keyClick(box(2), Qt::Key_Down); // file 2 becomes B.zq
        ASSERT_EQ(box(2)->currentText(), "B.zq");
        if (clickNewFile)
            QTest::mouseClick(option("newF"), Qt::LeftButton, Qt::NoModifier, QPoint(8, option("newF")->height() / 2));
        ASSERT_TRUE(option("newF")->isChecked());
        EXPECT_EQ(child<QLineEdit>(&w, "Text8")->text(), "1");
        EXPECT_TRUE(child<QRadioButton>(&w, "Option2")->isChecked());
        EXPECT_EQ(child<QComboBox>(&w, "Combo3")->currentText(), "三类工程");
        QTest::keyClicks(child<QLineEdit>(&w, "text1"), "N");

        prompter.messages.clear();
        prompter.defaults.clear();
        // No to the pricing question ends the merge, so neither the price-file notice nor the
        // closing question follows and exactly one message is expected.
        prompter.answer(Prompter::Answer::No);
        QTest::mouseClick(child<QPushButton>(&w, "Command1"), Qt::LeftButton);
        EXPECT_EQ(prompter.messages, QStringList{question});
        // The question offers No as its default, so a hasty Enter does not merge tables priced
        // differently.
        EXPECT_EQ(prompter.defaults, QList<Prompter::Answer>{Prompter::Answer::No});
        EXPECT_FALSE(QFile::exists(work.file("N.zq")));

        // The same window is used again: No left it open with its entries in place.
        prompter.answer(Prompter::Answer::Yes);
        prompter.answer(Prompter::Answer::Ok); // region 1 has no unit-price file here
        prompter.answer(Prompter::Answer::No); // 文件合并完毕，是否继续？
        QTest::mouseClick(child<QPushButton>(&w, "Command1"), Qt::LeftButton);
        EXPECT_EQ(value(work.file("N.zq"), "select gclb || '/' || gys || '/' || djdq || '/' || wh from info").toString(),
                  "3/2/1/-1"); // offshore is stored as -1
        EXPECT_EQ(tables(work.file("N.zq")), (QVariantList{1, 2, 3}));
    }

    // Into file 1: file 2's tables would join a file priced otherwise.
    zqsjhb& w = open();
    QTest::keyClick(box(2), Qt::Key_Down);
    // The click lands near the left edge, on the button's round mark, because a radio button
    // ignores clicks outside its mark and text.
    QTest::mouseClick(option("hb1"), Qt::LeftButton, Qt::NoModifier, QPoint(8, option("hb1")->height() / 2));
    ASSERT_TRUE(option("hb1")->isChecked());
    prompter.messages.clear();
    prompter.answer(Prompter::Answer::No);
    QTest::mouseClick(child<QPushButton>(&w, "Command1"), Qt::LeftButton);
    EXPECT_EQ(prompter.messages.size(), 1);
    // When merging into a source, the receiving line names file 1 and its file name instead of the
    // merged file.
    EXPECT_TRUE(prompter.messages.value(0).startsWith("下列文件的工程类别、概预算类别、单价地区或内外海与合并后的文件不同："
                                                      "\n文件2（B.zq）：一类工程，工程概算，单价地区0，内海\n文件1（A.zq）："));
    EXPECT_EQ(tables(work.file("A.zq")), (QVariantList{1, 2}));
}

TEST_F(Zqsjhb, TheSameFileNamedTwiceIsRefusedAtOk)
{
    const QString a = make("A", 1);
    make("B", 1);
    zqsjhb& w = open();
    box(2)->setCurrentIndex(1);
    option("hb1")->click();
    // Editing the text leaves hb1 chosen, so the check made when an option is clicked cannot catch
    // this; Command1 has to compare the two files again.
    box(2)->setEditText("A.zq"); // changed after the option was chosen
    click(&w, "Command1");
    EXPECT_EQ(prompter.messages.last(), "不能选同一文件！");
    EXPECT_EQ(tables(a), QVariantList{1});
}

// A receiving file another running instance holds open is refused at once:
// neither the password of a source nor the pricing question comes first.
TEST_F(Zqsjhb, AReceivingFileHeldOpenElsewhereIsRefusedBeforeAnyQuestion)
{
    // Class 3 here against class 1 in B.zq would raise the pricing question, and the password set
    // on B.zq would raise a prompt. Either one showing up would mean that the lock was tried too
    // late.
    const QString a = make("A", 2, [](ProjectHeader& h) { h.gclb = 3; });
    const QString b = make("B", 1);
    setPassword(b, "geheim");
    // N.zq exists already but is no source, so the new-file pass reaches the lock and is not
    // stopped by the rule against overwriting a source.
    const QString n = make("N", 1);
    for (const char* kind : {"hb1", "newF"}) {
        SCOPED_TRACE(kind);
        const bool intoA = QByteArray(kind) == "hb1";
        // The lock is taken on the file that would be written, A.zq for hb1 and N.zq for newF, and
        // is held in scope until the end of the pass.
        Result<projectlock::Lock> held = projectlock::acquire(intoA ? a : n);
        ASSERT_TRUE(held.ok());
        zqsjhb& w = open();
        QTest::keyClick(box(2), Qt::Key_Down); // file 2 becomes B.zq
        ASSERT_EQ(box(2)->currentText(), "B.zq");
        QTest::mouseClick(option(kind), Qt::LeftButton, Qt::NoModifier, QPoint(8, option(kind)->height() / 2));
        if (!intoA)
            QTest::keyClicks(child<QLineEdit>(&w, "text1"), "N");
        prompter.messages.clear();
        prompter.prompts.clear();
        QTest::mouseClick(child<QPushButton>(&w, "Command1"), Qt::LeftButton);
        EXPECT_TRUE(prompter.prompts.isEmpty()) << "no password asked";
        ASSERT_EQ(prompter.messages.size(), 1);
        EXPECT_TRUE(prompter.messages[0].startsWith("文件未能合并，所有文件未作改动。"))
            << prompter.messages[0].toStdString();
        EXPECT_EQ(prompter.icons.last(), Prompter::Icon::Critical);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(tables(a), (QVariantList{1, 2}));
        EXPECT_EQ(tables(n), QVariantList{1});
    }
}

// A merge into a new file makes no unit-price file: a region without one in
// the working folder is named once the file is written.
TEST_F(Zqsjhb, ANewFileOfARegionWithoutItsUnitPriceFileSaysSo)
{
    make("A", 1);
    make("B", 1);
    // Only region 0 gets a unit-price file, dj0.djk; region 7 has none.
    priceFile(0);
    // Region 0 is also the region the tables are priced for, so it raises no pricing question;
    // region 7 raises both that question and the notice.
    for (const int region : {0, 7}) {
        SCOPED_TRACE(region);
        zqsjhb& w = open();
        QTest::keyClick(box(2), Qt::Key_Down);
        QLineEdit* code = child<QLineEdit>(&w, "text1");
        QTest::keyClicks(code, QStringLiteral("N%1").arg(region));
        QLineEdit* regionBox = child<QLineEdit>(&w, "Text8");
        // The box is preset with file 1's region, 0. Without the selection the typed digit would
        // be added to it instead of replacing it.
        regionBox->selectAll();
        QTest::keyClicks(regionBox, QString::number(region));
        prompter.messages.clear();
        if (region != 0)
            prompter.answer(Prompter::Answer::Yes); // the tables stay priced for region 0
        QTest::mouseClick(child<QPushButton>(&w, "Command1"), Qt::LeftButton);
        ASSERT_TRUE(QFile::exists(work.file(QStringLiteral("N%1.zq").arg(region))));
        const QStringList warned = prompter.messages.filter("的单价文件");
        if (region == 0) {
            EXPECT_TRUE(warned.isEmpty());
        } else {
            ASSERT_EQ(warned.size(), 1);
            EXPECT_TRUE(warned[0].startsWith("工作目录中没有单价地区7的单价文件dj7.djk。")) << warned[0].toStdString();
        }
        // The notice does not stop the merge: the closing question still comes, and comes last.
        EXPECT_EQ(prompter.messages.last(), "文件合并完毕，是否继续？");
    }
}
