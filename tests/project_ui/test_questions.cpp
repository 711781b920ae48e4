// Every question the windows ask names the answer Enter gives: No wherever
// that answer destroys nothing (deleting, overwriting, replacing, leaving),
// and the answer that keeps the user's work where No would throw it away.
#include "app/ui/gjbdel.h"
#include "app/ui/gjbdr.h"
#include "app/ui/sgdebz.h"
#include "app/ui/zqmdimain.h"
#include "app/workfolder.h"
#include "estimate/pricing.h"
#include "project/filetasks.h"
#include "project/ui/gcxmgl.h"
#include "project/ui/newinputbox.h"
#include "project/ui/zqsjhb.h"
#include "uifixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include <optional>

namespace {

using Answer = Prompter::Answer;

// Gives the cases below one shared fixture. They run one after another inside a single test, so
// SetUp is not repeated between them and the loop at the end has to restore the starting point
// itself.
class Questions : public ProjectWindowTest {
public:
    // The cases below reach the fixture through a reference.
    using ProjectWindowTest::child;
    using ProjectWindowTest::click;
    using ProjectWindowTest::make;
    using ProjectWindowTest::priceFile;
    using ProjectWindowTest::prompter;
    using ProjectWindowTest::state;
    using ProjectWindowTest::type;
    using ProjectWindowTest::work;

    // The compilation window on P1 with `tables` tables, as an open leaves it.
    sgdebz& compilation(int tables)
    {
        // The libraries and the price file must be in the folder before loadProject() reads the
        // project.
        work.stock("zqjjk.mdb");
        work.stock("bccl.mdb");
        priceFile(0);
        const QString path = make("P1", tables);
        state.project.path = path;
        state.project.priceLibPath = work.file("dj0.djk");
        compilationWindow = std::make_unique<sgdebz>(state, state.project, state, prompter, pricing);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this method
        // returns a reference.
        EXPECT_TRUE(compilationWindow->loadProject());
        compilationWindow->show();
        return *compilationWindow;
    }
    // Sent to the window itself and not to the focused box, so the result does not depend on where
    // the focus is.
    void escape(sgdebz& w)
    {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&w, &esc);
    }

    // Declared before the window that uses it, so it is destroyed after it.
    pricing::PricingState pricing;
    std::unique_ptr<sgdebz> compilationWindow;
};

} // namespace

TEST_F(Questions, EachQuestionHasTheDefaultItsWindowGives)
{
    // A case holds the start of a question, the answer Enter must give and the steps that bring
    // the question up. The start must be long enough to pick the right message among those the
    // steps cause, as it is compared as a prefix.
    const struct {
        const char* question; // the text, or its start
        Answer enter;         // what Enter answers
        std::function<void(Questions&)> ask;
    } cases[] = {
        {"真的要退出系统吗？", Answer::No,
         [](Questions& t) {
             zqmdimain w(t.state, t.state.project, t.state, t.prompter);
             w.setQuitHandler([] {});
             w.findChild<QAction*>("m13")->trigger();
         }},
        {"是否另存此文件？", Answer::Yes, // saves what the user asked to save
         [](Questions& t) {
             t.make("A1");
             filetasks::saveAs(t.state, t.prompter, "A1.zq");
         }},
        {"是否删除此文件？", Answer::No,
         [](Questions& t) {
             t.make("A1");
             filetasks::deleteFile(t.state, t.prompter, "A1.zq");
         }},
        {"文件:", Answer::No, // dump over an earlier copy
         [](Questions& t) {
             t.make("A1");
             fixtures::WorkDir backup;
             // A second A1 in the target folder is what makes the dump ask at all.
             t.make("A1", 0, {}, backup.path());
             filetasks::dumpFile(t.state, t.prompter, "A1.zq", backup.path());
         }},
        {"文件:A1.zq已存在！是否覆盖？", Answer::No,
         [](Questions& t) {
             t.make("A1");
             fixtures::WorkDir source;
             // The same name in the source and work folders forces the question about overwriting.
             t.make("A1", 0, {}, source.path());
             filetasks::loadFile(t.state, t.state, t.prompter, source.path(), "A1.zq");
         }},
        {"是否保存当前配置", Answer::Yes, // No would drop the modes just chosen
         [](Questions& t) {
             workfolder::Choice choice;
             // This folder exists, so the question about the settings is the one that comes up.
             choice.typedFolder = t.work.path();
             workfolder::confirm(t.state, t.state.project, choice, t.work.path(), t.work.path(), t.work.file("zq.ini"), t.prompter);
         }},
        {"该目录不存在！是否创建？", Answer::No,
         [](Questions& t) {
             workfolder::Choice choice;
             // The folder is missing, which brings a second question after the one about the
             // settings; that is why two answers are queued below.
             choice.typedFolder = t.work.path() + "新目录";
             t.prompter.answer(Answer::Yes); // save the settings
             t.prompter.answer(Answer::No);
             workfolder::confirm(t.state, t.state.project, choice, t.work.path(), t.work.path(), t.work.file("zq.ini"), t.prompter);
         }},
        {"工作目录中已有相同的工程文件！是否覆盖？", Answer::No,
         [](Questions& t) {
             t.priceFile(0);
             t.make("A1");
             newinputbox w(t.state, t.state.project, t.state, t.prompter);
             w.show();
             t.type(&w, "dm", "A1");
             // Matches the price file made above, so the entries are valid and OK gets as far as
             // the existing project.
             t.child<QComboBox>(&w, "djdq")->setEditText("0");
             t.click(&w, "OK_cmd");
         }},
        {"文件合并完毕，是否继续？", Answer::No,
         [](Questions& t) {
             t.make("A", 1);
             t.make("B", 1);
             zqsjhb w(t.state, t.prompter);
             w.show();
             t.child<QComboBox>(&w, "Combo2")->setCurrentIndex(1);
             // click() and not setChecked(), because only a real click emits the clicked signal.
             t.child<QRadioButton>(&w, "hb1")->click();
             t.click(&w, "Command1");
         }},
        {"文件:", Answer::No, // pack over an existing archive
         [](Questions& t) {
             t.make("A");
             // An empty file will do, as the question depends on the name p1.zip being taken.
             QFile archive(t.work.file("p1.zip"));
             // On failure this leaves the lambda alone; the loop goes on and then reports the
             // question as not asked.
             ASSERT_TRUE(archive.open(QIODevice::WriteOnly));
             archive.close();
             gcxmgl w(t.state, t.prompter);
             w.show();
             t.child<QListWidget>(&w, "List1")->item(0)->setSelected(true);
             t.type(&w, "Text1", "p1");
             t.click(&w, "Command1");
         }},
        {"是否删除估价表?", Answer::No,
         [](Questions& t) {
             sgdebz& window = t.compilation(2);
             // The dialog works on the project and session of the compilation window, which stays
             // alive in the fixture until the loop resets it.
             gjbdel dialog(t.state.project, t.prompter, window.project(), window.session());
             dialog.findChild<QListWidget*>("List1")->item(0)->setSelected(true);
             dialog.deleteSelected();
         }},
        {"是否导入该估价表?", Answer::Yes, // and then "是否继续？" below
         [](Questions& t) {
             sgdebz& window = t.compilation(1);
             fixtures::WorkDir other;
             // The table to import comes from a project in another folder, so the list in the
             // dialog has to be moved there first.
             t.make("S1", 1, {}, other.path());
             GJBDR dialog(t.state, t.state.project, t.state, t.prompter, window.project());
             dialog.changeFolder(other.path());
             dialog.chooseFile(0);
             // Answers two questions in turn: Yes starts the import and No stops at the request to
             // continue, which the loop checks separately.
             t.prompter.answer(Answer::Yes);
             t.prompter.answer(Answer::No);
             dialog.importRow(0);
         }},
        {"文件已经修改或尚未取费！", Answer::No,
         [](Questions& t) {
             t.prompter.answer(Answer::No); // Yes would open the output window
             t.compilation(1).runCommand("m5");
         }},
        {"是否保存已修改的估价表名称？", Answer::Yes, // No throws the new names away
         [](Questions& t) {
             sgdebz& w = t.compilation(1);
             w.runCommand("a3");
             w.selectRow(0);
             // Waits in the prompter until dispatch() asks for the new name of the selected table.
             t.prompter.inputText(QStringLiteral("新名称"));
             w.dispatch();
             // Leaving with a changed name is what raises the question.
             t.escape(w);
         }},
        {"是否保存排序结果？", Answer::Yes,
         [](Questions& t) {
             sgdebz& w = t.compilation(2);
             w.runCommand("a4");
             // Nothing has been moved here; leaving the sorting still asks.
             t.escape(w);
         }},
        {"是否保存已修改的工程量结果？", Answer::Yes,
         [](Questions& t) {
             sgdebz& w = t.compilation(1);
             w.runCommand("m2");
             QLineEdit* quantity = w.findChild<QLineEdit*>("gcltxt");
             quantity->setFocus();
             // Selected first, so that 250 replaces the old quantity instead of being added to its
             // digits.
             quantity->selectAll();
             QTest::keyClicks(quantity, QStringLiteral("250"));
             // Return enters the typed quantity, so that Esc finds a changed result to ask about.
             QTest::keyClick(quantity, Qt::Key_Return);
             t.escape(w);
         }},
    };
    // Finds the newest message with the given start and returns the default recorded at the same
    // index. An empty optional means the question was never asked; it equals no answer, so the
    // comparison fails instead of passing by chance.
    const auto defaultOf = [this](const QString& question) {
        for (int i = prompter.messages.size() - 1; i >= 0; --i)
            if (prompter.messages[i].startsWith(question))
                return std::optional<Answer>(prompter.defaults.value(i));
        return std::optional<Answer>();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        Questions& t = *this;
        // Both lists are cleared together, since defaultOf relies on their indexes matching.
        prompter.messages.clear();
        prompter.defaults.clear();
        c.ask(t);
        EXPECT_EQ(defaultOf(QString::fromUtf8(c.question)), c.enter) << prompter.messages.join(" | ").toStdString();
        // The import asks twice, and the two defaults differ: Yes for the import itself, No for
        // going on.
        if (QString::fromUtf8(c.question) == "是否导入该估价表?") {
            EXPECT_EQ(defaultOf("是否继续？"), Answer::No) << "the import goes on only on Yes";
        }
        // The order matters: the window goes first, then the connections, and then the files they
        // had open can be removed.
        compilationWindow.reset();
        db::closeAll();
        // Projects, libraries and archives of one case must not reach the next, where a leftover
        // A1.zq could bring up a question of its own.
        for (const QString& name : QDir(work.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(work.file(name));
        for (const QString& name : QDir(work.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            QDir(work.file(name)).removeRecursively();
        // Assigned in place, so references to the state stay valid. The new value has lost the
        // folders, which are therefore set again.
        state = TestState();
        state.programDir = fixtures::programDir();
        state.workDir = work.path();
    }
}
