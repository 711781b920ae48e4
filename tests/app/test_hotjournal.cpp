// A crash during a commit leaves "<file>-journal" beside a result file. The
// journal belongs to that file and to no other: every task that follows must
// play it back (or remove it with its file) before it copies, replaces,
// renames or deletes the file, and copy the file through SQLite, never as
// bytes without its journal.
#include "common/database.h"
#include "estimate/tableimport.h"
#include "project/filetasks.h"
#include "project/merge.h"
#include "project/newproject.h"
#include "project/packing.h"
#include "project/resultfile.h"
#include "resultfiles.h"
#include "support/fixtures.h"
#include "support/scriptedprompter.h"
#include "support/teststate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace {

using filetasks::Outcome;

// The row count expectRecovered asks for, so a project it checks must be built with kLines lines.
// The smaller projects of 2, 3 or 5 lines can be told from the crashed one by their count alone.
constexpr int kLines = 3000;

// What a crash interrupts: every line of the project deleted and its name changed.
const QString kCrashingWrite = QStringLiteral("delete from data;\nupdate info set gcmc='崩溃中'");

// One task's surroundings, made anew on each pass of the loop, so that no file, lock or scripted
// answer passes from one task to the next.
struct Folders {
    fixtures::WorkDir work;
    fixtures::WorkDir other;
    TestState state;
    ScriptedPrompter prompter;
};

// P1: table 1 with kLines lines, the project the crash hits.
QString makeProject(const fixtures::WorkDir& dir, const QString& code, int lines)
{
    ProjectHeader h = fixtures::header(code);
    // EXPECT, not ASSERT: an ASSERT needs a function that returns void, and this one returns the
    // path. A failure is recorded and the building goes on.
    EXPECT_TRUE(resultfile::create(fixtures::programDir(), dir.path(), h).ok());
    const QString path = resultfile::path(dir.path(), code);
    fixtures::withFile(path, [&](const QSqlDatabase& file) {
        // One transaction around all the inserts. Without it SQLite would commit each row by
        // itself, with a journal for each.
        db::Transaction transaction(file);
        fixtures::execSql(file, QStringLiteral("insert into dejg (gjbxh, demc, degcl, degclsl) values (1, '表1', 1, 1);\n"));
        // The key carries the project's code and the number filled to six digits: code P1 and k =
        // 7 give "P1-000007". Lines of P1 and Q1 therefore keep different keys when the two are
        // merged.
        for (int k = 1; k <= lines; ++k)
            EXPECT_TRUE(db::run(file, QStringLiteral("insert into data (gjbxh, ljbh, ljsx, de) values (1, ?, ?, 1.5)"),
                                {QStringLiteral("%1-%2").arg(code).arg(k, 6, 10, QLatin1Char('0')), k})
                            .ok());
        EXPECT_TRUE(transaction.commit().ok());
    });
    return path;
}

int lineCount(const QString& path)
{
    // toInt() also gives 0 for an invalid value, so the tasks that expect 0 lines check the
    // integrity line of the dump as well.
    return fixtures::value(path, QStringLiteral("select count(*) from data")).toInt();
}

// A file as the crash's journal must leave it: intact, every line there, the
// old name, no journal beside it.
void expectRecovered(const QString& path, const QString& code = QStringLiteral("P1"))
{
    SCOPED_TRACE(path.toStdString());
    ASSERT_TRUE(QFileInfo::exists(path));
    // Asked before anything opens the file: SQLite plays a hot journal back on the first read, so
    // after dump or lineCount a journal that the task had left could be gone.
    EXPECT_FALSE(QFileInfo::exists(path + "-journal"));
    const QStringList content = fixtures::dump(path);
    ASSERT_FALSE(content.isEmpty());
    EXPECT_EQ(content.first(), "integrity: ok");
    EXPECT_EQ(lineCount(path), kLines);
    // The interrupted write had set this name to 崩溃中, so the old name shows that the update was
    // undone. A copy keeps the name of its source: S1.zq, saved from P1, is checked with the
    // default code P1.
    EXPECT_EQ(fixtures::value(path, "select gcmc from info").toString(), "测试工程" + code);
}

// The name differs from the 测试工程 names of makeProject, so a test can tell the newly made file from
// the crashed one of the same code.
newproject::Entries newEntries(const QString& code)
{
    newproject::Entries e;
    e.code = code;
    e.name = QStringLiteral("新工程");
    e.region = QStringLiteral("0");
    e.quantity = QStringLiteral("1");
    return e;
}

// A failing ASSERT inside run leaves only the lambda; the loop still closes the connections and
// goes on to the next task.
struct Task {
    const char* name;
    // Where the crash happens: the working folder's P1 (false) or a P1 in the other folder (true).
    bool crashElsewhere;
    std::function<void(Folders&, const QString& crashed)> run;
};

} // namespace

TEST(HotJournal, EveryTaskAfterACrashPlaysTheJournalBackOrRemovesItWithItsFile)
{
    const Task tasks[] = {
        {"open compacts the file", false,
         [](Folders& f, const QString& crashed) {
             EXPECT_EQ(filetasks::openProject(f.state, f.state.project, f.prompter, "P1.zq"), Outcome::Done);
             // The open project still holds its connections and its lock. Both are given up before
             // expectRecovered looks at the file from outside.
             db::closeAll();
             f.state.project.lock.reset();
             expectRecovered(crashed);
         }},
        {"the file list shows the file", false,
         [](Folders& f, const QString& crashed) {
             const filetasks::ListRow row = filetasks::readListRow(f.work.path(), "P1.zq", 1);
             EXPECT_TRUE(row.readable);
             // The old name, not 崩溃中, shows that the row was read after the journal had been
             // played back.
             EXPECT_EQ(row.cells.value(1), "测试工程P1");
             expectRecovered(crashed);
         }},
        {"the import list shows the file", false,
         [](Folders& f, const QString&) {
             const std::vector<tableimport::SourceFile> files = tableimport::listFolder(f.work.path());
             // dj0.djk lies in the same folder and must not count as a source.
             ASSERT_EQ(files.size(), 1u);
             EXPECT_TRUE(files[0].readable);
             EXPECT_EQ(files[0].name, "测试工程P1");
         }},
        {"dump copies the file as it was", false,
         [](Folders& f, const QString&) {
             EXPECT_EQ(filetasks::dumpFile(f.state, f.prompter, "P1.zq", f.other.path()), Outcome::Done);
             expectRecovered(f.other.file("P1.zq"));
         }},
        {"load copies the file as it was", true,
         [](Folders& f, const QString&) {
             EXPECT_EQ(filetasks::loadFile(f.state, f.state, f.prompter, f.other.path(), "P1.zq"), Outcome::Done);
             expectRecovered(f.work.file("P1.zq"));
         }},
        {"load over a crashed file takes none of its journal", false,
         [](Folders& f, const QString& crashed) {
             const QString incoming = makeProject(f.other, "P1", 3);
             // Taken before the load, so that the comparison is with the incoming file as it was:
             // 3 lines, against the 3000 of the file it replaces.
             const QStringList expected = fixtures::dump(incoming);
             f.prompter.answer(Prompter::Answer::Yes);
             EXPECT_EQ(filetasks::loadFile(f.state, f.state, f.prompter, f.other.path(), "P1.zq"), Outcome::Done);
             // SQLite finds a journal by the file's name, so one left here would be played into
             // the newly loaded file at its next open.
             EXPECT_FALSE(QFileInfo::exists(crashed + "-journal"));
             EXPECT_EQ(fixtures::dump(crashed), expected);
         }},
        {"save as copies the file as it was", false,
         [](Folders& f, const QString& crashed) {
             f.prompter.answer(Prompter::Answer::Yes);
             f.prompter.inputText("S1");
             EXPECT_EQ(filetasks::saveAs(f.state, f.prompter, "P1.zq"), Outcome::Done);
             expectRecovered(f.work.file("S1.zq"));
             expectRecovered(crashed);
         }},
        {"an interrupted save as leaves nothing to the next one", true,
         [](Folders& f, const QString& crashed) {
             // The other folder's crashed P1 stands for the half-built copy.
             const QString building = f.work.file("~S0.zq.new");
             ASSERT_TRUE(QFile::rename(crashed, building));
             // The journal must follow its file under the new name plus "-journal", or the
             // leftover would be no hot file at all.
             ASSERT_TRUE(QFile::rename(crashed + "-journal", building + "-journal"));
             // P2 has 5 lines and the leftover 3000, so the count of S0.zq below tells which of
             // the two it was built from.
             makeProject(f.work, "P2", 5);
             f.prompter.answer(Prompter::Answer::Yes);
             f.prompter.inputText("S0");
             EXPECT_EQ(filetasks::saveAs(f.state, f.prompter, "P2.zq"), Outcome::Done);
             EXPECT_EQ(lineCount(f.work.file("S0.zq")), 5);
             EXPECT_EQ(fixtures::dump(f.work.file("S0.zq")).value(0), "integrity: ok");
             EXPECT_FALSE(QFileInfo::exists(building));
             EXPECT_FALSE(QFileInfo::exists(building + "-journal"));
         }},
        {"a new project of the same code takes none of the journal", false,
         [](Folders& f, const QString& crashed) {
             ASSERT_TRUE(newproject::create(f.state, f.state.project, newEntries("P1")).ok());
             db::closeAll();
             f.state.project.lock.reset();
             EXPECT_FALSE(QFileInfo::exists(crashed + "-journal"));
             EXPECT_EQ(fixtures::dump(crashed).value(0), "integrity: ok");
             // Old pages played into the new file would show as lines of the crashed project or as
             // a failed integrity check.
             EXPECT_EQ(lineCount(crashed), 0);
             EXPECT_EQ(fixtures::value(crashed, "select gcmc from info").toString(), "新工程");
         }},
        {"delete takes the journal with the file", false,
         [](Folders& f, const QString& crashed) {
             f.prompter.answer(Prompter::Answer::Yes);
             EXPECT_EQ(filetasks::deleteFile(f.state, f.prompter, "P1.zq"), Outcome::Done);
             EXPECT_FALSE(QFileInfo::exists(crashed));
             EXPECT_FALSE(QFileInfo::exists(crashed + "-journal"));
             // The same code once more: a journal that outlived the delete would be taken up by
             // this new file, which must come out intact and empty.
             ASSERT_TRUE(newproject::create(f.state, f.state.project, newEntries("P1")).ok());
             db::closeAll();
             f.state.project.lock.reset();
             EXPECT_EQ(fixtures::dump(crashed).value(0), "integrity: ok");
             EXPECT_EQ(lineCount(crashed), 0);
         }},
        {"merge into a new file copies the file as it was", false,
         [](Folders& f, const QString& crashed) {
             const QString second = makeProject(f.work, "Q1", 2);
             ProjectHeader h = fixtures::header("M1");
             ASSERT_TRUE(merge::mergeIntoNewFile(f.state.programDir, f.work.path(), h, crashed, second).ok());
             const QString merged = f.work.file("M1.zq");
             EXPECT_EQ(fixtures::dump(merged).value(0), "integrity: ok");
             // 3000 recovered lines and the 2 of Q1 make 3002. A source copied without its journal
             // would miss lines or fail the integrity check.
             EXPECT_EQ(lineCount(merged), kLines + 2);
             expectRecovered(crashed);
             EXPECT_TRUE(QDir(f.work.path()).entryList({"~merge-*"}, QDir::Dirs | QDir::Hidden).isEmpty());
         }},
        {"merge into the crashed file", false,
         [](Folders& f, const QString& crashed) {
             const QString second = makeProject(f.other, "Q1", 2);
             // The rollback has to come before the merge writes its first row, since the target
             // here is the crashed file itself and not a copy.
             ASSERT_TRUE(merge::mergeInto(crashed, second).ok());
             EXPECT_EQ(fixtures::dump(crashed).value(0), "integrity: ok");
             EXPECT_EQ(lineCount(crashed), kLines + 2);
         }},
        {"pack stages the file as it was", false,
         [](Folders& f, const QString&) {
             // Gives the working folder each library that packing names, as a small marked
             // database, before the folder is staged.
             for (const QString& library : packing::kLibraries)
                 fixtures::makeMarkedDatabase(f.work.file(library), library);
             const std::vector<packing::ProjectEntry> entries = packing::listProjects(f.work.path());
             ASSERT_EQ(entries.size(), 1u);
             EXPECT_TRUE(entries[0].readable());
             Result<QString> staged = packing::stage(f.work.path(), "pk", entries);
             ASSERT_TRUE(staged.ok()) << staged.status().text().toStdString();
             expectRecovered(*staged + "/P1.zq");
         }},
    };

    for (const Task& task : tasks) {
        SCOPED_TRACE(task.name);
        Folders f;
        f.state.programDir = fixtures::programDir();
        f.state.workDir = f.work.path();
        // With no price file in the working folder the new-project command stops for a warning;
        // dj0.djk keeps that question out of the tasks.
        ASSERT_TRUE(QFile::copy(fixtures::programDir() + "zqjgk.mdb", f.work.file("dj0.djk")));
        const fixtures::WorkDir& crashFolder = task.crashElsewhere ? f.other : f.work;
        const QString crashed = makeProject(crashFolder, "P1", kLines);
        // The dump must precede leaveHotJournal; it is the state that the journal can bring back.
        const QStringList before = fixtures::dump(crashed);
        fixtures::leaveHotJournal(crashed, kCrashingWrite);

        // The hazard itself: the file without its journal is not the project.
        const QString bare = crashFolder.file("bare.db");
        ASSERT_TRUE(QFile::copy(crashed, bare));
        // If the interrupted write had left the file's own pages unchanged, a plain byte copy
        // would pass as well and the tasks would prove nothing.
        EXPECT_NE(fixtures::dump(bare), before);
        // Removed so that the tasks that list the folder meet P1 as its one project.
        QFile::remove(bare);

        task.run(f, crashed);
        // Connections outlive the task that opened them; closed here, none of them still holds a
        // file of f when the next pass makes its own P1.
        db::closeAll();
    }
}

// A kill while a commit zeroed its journal's header leaves a journal that
// belongs to no transaction: SQLite neither plays it back nor removes it.
// The open, which finds the project whole, takes it away with the old file.
TEST(HotJournal, AJournalWithAZeroedHeaderGoesOnceTheProjectOpensWhole)
{
    Folders f;
    f.state.programDir = fixtures::programDir();
    f.state.workDir = f.work.path();
    ASSERT_TRUE(QFile::copy(fixtures::programDir() + "zqjgk.mdb", f.work.file("dj0.djk")));
    const QString project = makeProject(f.work, "P1", 5);
    QFile journal(project + "-journal");
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    // A valid journal starts with a fixed magic value. Zeros in its place make SQLite treat the
    // journal as not hot, so the file is read as it stands.
    journal.write(QByteArray(512, '\0'));
    journal.close();

    EXPECT_EQ(filetasks::openProject(f.state, f.state.project, f.prompter, "P1.zq"), Outcome::Done)
        << f.prompter.messages.join('|').toStdString();
    db::closeAll();
    f.state.project.lock.reset();
    EXPECT_FALSE(QFileInfo::exists(project + "-journal"));
    // All 5 lines are there because no write was interrupted in this test; the journal alone is
    // damaged.
    EXPECT_EQ(lineCount(project), 5);
    EXPECT_EQ(fixtures::dump(project).value(0), "integrity: ok");
}
