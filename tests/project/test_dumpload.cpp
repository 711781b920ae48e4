/*
 * Tests copying a result file out to another folder and back in again. Each test dumps A1.zq,
 * changes the project name in the working copy, and then tells by that name which version lies
 * where. The scripted prompter supplies the answers to the overwrite question and records the
 * messages shown.
 */
#include "project/filetasks.h"

#include "common/database.h"
#include "support/fixtures.h"
#include "support/scriptedprompter.h"
#include "support/teststate.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// A result file dumped out of the working folder and loaded back into it.
class DumpLoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.programDir = fixtures::programDir();
        state.workDir = work.path();
        ASSERT_TRUE(resultfile::create(fixtures::programDir(), work.path(), fixtures::header("A1")).ok());
        setName("原名称");
    }
    // A failed ASSERT in setName returns before its own close, so whatever is still open is closed
    // here.
    void TearDown() override { db::closeAll(); }

    // The inner block ends the life of the database handle before its connection is closed,
    // because Qt wants no handle left in use when a connection goes. name() is built the same way.
    void setName(const QString& name)
    {
        {
            Result<QSqlDatabase> file = db::open("dumpload", work.file("A1.zq"));
            ASSERT_TRUE(file.ok());
            ASSERT_TRUE(db::run(*file, "update info set gcmc=?", {name}).ok());
        }
        db::close("dumpload");
    }
    QString name(const QString& path)
    {
        QString value;
        {
            Result<QSqlDatabase> file = db::open("dumpload", path);
            EXPECT_TRUE(file.ok());
            if (file.ok())
                value = db::scalar(*file, "select gcmc from info")->toString();
        }
        db::close("dumpload");
        return value;
    }

    TestState state;
    ScriptedPrompter prompter;
    fixtures::WorkDir work;
    fixtures::WorkDir backup;
};

} // namespace

TEST_F(DumpLoad, ARoundTripBringsTheDumpedFileBack)
{
    // Nothing here creates this folder, and it is passed with blanks around it: the dump has to
    // trim the path and make the folder.
    const QString folder = backup.path() + "备份";
    ASSERT_EQ(filetasks::dumpFile(state, prompter, "A1.zq", " " + folder + " "), filetasks::Outcome::Done);
    EXPECT_EQ(name(folder + "/A1.zq"), "原名称");

    setName("改过的名称");
    Result<QString> source = filetasks::loadSourceFolder(folder, state.workDir);
    ASSERT_TRUE(source.ok());
    // Refusing the overwrite keeps the working copy.
    prompter.answer(Prompter::Answer::No);
    EXPECT_EQ(filetasks::loadFile(state, state, prompter, *source, "A1.zq"), filetasks::Outcome::Cancelled);
    EXPECT_EQ(name(work.file("A1.zq")), "改过的名称");
    prompter.answer(Prompter::Answer::Yes);
    EXPECT_EQ(filetasks::loadFile(state, state, prompter, *source, "A1.zq"), filetasks::Outcome::Done);
    EXPECT_EQ(name(work.file("A1.zq")), "原名称");
    // The two loads ask once each. The dump into the new folder found nothing to overwrite and
    // asked nothing.
    EXPECT_EQ(prompter.messages.filter("已存在！是否覆盖？").size(), 2);
    EXPECT_EQ(QDir(work.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"A1.zq"})
        << "nothing but the file itself is copied";
}

TEST_F(DumpLoad, ADumpRefusedAtTheOverwriteQuestionLeavesTheTargetAsItWas)
{
    ASSERT_EQ(filetasks::dumpFile(state, prompter, "A1.zq", backup.path()), filetasks::Outcome::Done);
    setName("改过的名称");
    prompter.answer(Prompter::Answer::No);
    EXPECT_EQ(filetasks::dumpFile(state, prompter, "A1.zq", backup.path()), filetasks::Outcome::Cancelled);
    EXPECT_EQ(name(backup.file("A1.zq")), "原名称");
    EXPECT_TRUE(prompter.messages.contains("文件:" + backup.path() + "A1.zq已存在！是否覆盖？"));
}
