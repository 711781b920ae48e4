// The question that follows the user's own OK or save button defaults to Yes:
// Enter right after asking to save never throws the work away.
#include "common/database.h"
#include "libraries/ui/shbtz.h"
#include "libraries/ui/suppadd.h"
#include "libraries/ui/suppchange.h"
#include "support/teststate.h"

#include "libraries_ui/libraryui.h"
#include "support/fixtures.h"
#include "support/scriptedprompter.h"

#include <QLineEdit>

#include <functional>

#include <gtest/gtest.h>

namespace {

using libraryui::child;
using Answer = Prompter::Answer;

// Drives dialogs from code, with a scripted prompter in place of the user, and checks what happens
// around the save question. Each test queues an answer, calls the dialog's save or confirm step,
// then reads back the messages and defaults the prompter recorded. The fixture gives each test its
// own work directory, state and prompter, so dialogs within one test share them and the recorded
// messages must be cleared between dialogs.
class SaveQuestions : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* file : {"bccl.mdb", "zqjjk.mdb", "hntsj.mdb"})
            dir.stock(QString::fromLatin1(file));
        state.programDir = fixtures::programDir();
        state.workDir = dir.path();
    }
    // Runs before the fixture's members are destroyed, so the databases are closed while dir still
    // exists.
    void TearDown() override { db::closeAll(); }

    fixtures::WorkDir dir;
    TestState state;
    ScriptedPrompter prompter;
};

TEST_F(SaveQuestions, TheSaveQuestionAfterOkDefaultsToYes)
{
    // Declared outside the table because the bcclMOD entry captures it by reference and
    // dereferences it when the loop runs.
    Result<QSqlDatabase> library = db::open(QStringLiteral("SaveQuestions"), dir.file(QStringLiteral("bccl.mdb")));
    ASSERT_TRUE(library.ok());
    const struct {
        const char* window;
        // An ASSERT inside one of these lambdas returns from that lambda only; the loop then
        // carries on to its own checks.
        std::function<void()> pressOk; // answered No: nothing is written
    } windows[] = {
        {"bcclAdd",
         [&] {
             bcclAdd dialog(state, prompter);
             ASSERT_TRUE(dialog.load());
             child<QLineEdit>(&dialog, "Text7")->setText(QStringLiteral("BC77"));
             child<QLineEdit>(&dialog, "Text1")->setText(QStringLiteral("钢板"));
             child<QLineEdit>(&dialog, "Text2")->setText(QStringLiteral("t"));
             dialog.save();
         }},
        {"bcclMOD",
         [&] {
             bcclMOD dialog(state, prompter, *library);
             ASSERT_TRUE(dialog.load());
             dialog.choose(0);
             dialog.save();
         }},
        {"shbTZ",
         [&] {
             shbTZ dialog(state, prompter, QStringLiteral("26-  1- 3"));
             ASSERT_TRUE(dialog.load());
             child<QLineEdit>(&dialog, "shb")->setText(QStringLiteral("0.45"));
             dialog.confirm();
         }},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        // Without clearing, index 0 below would still be the first window's question on the second
        // and third pass.
        prompter.messages.clear();
        prompter.defaults.clear();
        prompter.answer(Answer::No);
        w.pressOk();
        // Exactly one message means no refusal came before the question; stopping here also keeps
        // messages[0] from reading an empty list.
        ASSERT_EQ(prompter.messages.size(), 1) << prompter.messages.join(" | ").toStdString();
        EXPECT_EQ(prompter.messages[0], QStringLiteral("是否保存数据？"));
        EXPECT_EQ(prompter.defaults[0], Answer::Yes);
    }
    // A matching row would yield 1, so an invalid value means BC77 was not added.
    EXPECT_FALSE(fixtures::value(dir.file(QStringLiteral("bccl.mdb")), "select 1 from bccltab where clbh='BC77'").isValid());
}

// Esc on that question leaves the dialog open with what was typed; nothing
// is written.
TEST_F(SaveQuestions, EscOnTheSaveQuestionKeepsTheDialogAndItsBoxes)
{
    {
        bcclAdd dialog(state, prompter);
        ASSERT_TRUE(dialog.load());
        // A dialog that was never shown reports isVisible() as false, so the check after Esc needs
        // this.
        dialog.show();
        child<QLineEdit>(&dialog, "Text7")->setText(QStringLiteral("BC77"));
        child<QLineEdit>(&dialog, "Text1")->setText(QStringLiteral("钢板"));
        child<QLineEdit>(&dialog, "Text2")->setText(QStringLiteral("t"));
        prompter.answer(Answer::Cancel);
        dialog.save();
        EXPECT_EQ(prompter.messages, QStringList{QStringLiteral("是否保存数据？")});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(child<QLineEdit>(&dialog, "Text1")->text(), QStringLiteral("钢板"));
    }
    {
        // Drops the bcclAdd question, since the comparison below is against the whole list.
        prompter.messages.clear();
        shbTZ dialog(state, prompter, QStringLiteral("26-  1- 3"));
        ASSERT_TRUE(dialog.load());
        dialog.show();
        child<QLineEdit>(&dialog, "shb")->setText(QStringLiteral("0.45"));
        prompter.answer(Answer::Cancel);
        dialog.confirm();
        EXPECT_EQ(prompter.messages, QStringList{QStringLiteral("是否保存数据？")});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(child<QLineEdit>(&dialog, "shb")->text(), QStringLiteral("0.45"));
    }
    EXPECT_FALSE(fixtures::value(dir.file(QStringLiteral("bccl.mdb")), "select 1 from bccltab where clbh='BC77'").isValid());
}

} // namespace
