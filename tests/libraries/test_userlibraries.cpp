// Backup and restore of the user libraries: the groups, the unit-price list,
// the questions of the two runs, the merges of supplementary items and
// self-compiled quotas, and what happens to the files when a run stops.
#include "common/filelayout.h"
#include "libraries/mixlayout.h"
#include "libraries/mixlibrary.h"
#include "libraries/userlibraries.h"
#include "libraries/userlibraryfixture.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using namespace userlibfixture;
using userlibs::Outcome;
using A = Prompter::Answer;

// Sets only the listed groups; the others keep what a new Choice gives them. The region file names
// are given separately, because the tests that restore or back up region files pick them one by
// one as well as ticking their group.
userlibs::Choice choose(const QString& source, const QString& target, const std::vector<userlibs::Group>& groups,
                        const QStringList& regions = {})
{
    userlibs::Choice choice;
    choice.sourceDir = source;
    choice.targetDir = target;
    for (userlibs::Group g : groups)
        choice.groups[g] = true;
    choice.regionFiles = regions;
    return choice;
}

QVariantList column(const QString& path, const QString& query)
{
    return fixtures::column(path, query);
}

} // namespace

// The folder holds two region files and a bccl.mdb, so exactly the two groups of those files may
// report true. The comparison covers the vector's length too: a group added to kGroups fails here
// until its expected value is added, in the order of the enum.
TEST(UserLibraries, GroupsAndTheUnitPriceListFollowTheFolder)
{
    Folders f;
    regionFile(f.source, "dj7.djk", 7, QVariant());
    regionFile(f.source, "dj12.djk", 12, QStringLiteral("上海"));
    library(f.source, "bccl.mdb", "src");
    std::vector<bool> held;
    for (int g = 0; g < userlibs::kGroups; ++g)
        held.push_back(userlibs::holdsGroup(f.source.path(), userlibs::Group(g)));
    EXPECT_EQ(held, (std::vector<bool>{false, true, true, false, false, false}));

    const userlibs::RegionListing listing = userlibs::listRegionFiles(f.source.path());
    ASSERT_TRUE(listing.failure.ok());
    QStringList texts;
    for (const userlibs::RegionEntry& e : listing.entries)
        texts << e.listText();
    // The entries come in text order of the file names, not by number: dj12.djk sorts before
    // dj7.djk. The null description of region 7 leaves the bare number, without the two blanks
    // that separate number and text for region 12.
    EXPECT_EQ(texts, (QStringList{"12  上海", "7"}));

    // A file without its identity row ends the listing; what came before stays.
    regionFile(f.source, "dj9.djk", 9, "九");
    // dj9.djk sorts after the other two names, so both are already listed when its identity row is
    // not found. That is why two entries are expected beside the failure.
    sql(f.source.file("dj9.djk"), "delete from dqsm;\n");
    const userlibs::RegionListing broken = userlibs::listRegionFiles(f.source.path());
    EXPECT_FALSE(broken.failure.ok());
    EXPECT_EQ(broken.entries.size(), 2u);

    EXPECT_EQ(userlibs::totalsText(3, 123456), "已选3个文件 共123456字节");
}

// The three base-price files count as one group with one question. Each file gets a marker made of
// new or old plus its own name, so the check shows for each of them which side it came from and
// that no two were swapped.
TEST(UserLibraries, BackupAsksAboutTheFirstFileOfAGroupOnly)
{
    struct Case {
        const char* name;
        bool present;   // the backup folder holds an older zqjjk.mdb
        A answer;
        bool copied;
    };
    const Case cases[] = {
        {"absent: copied without a question", false, A::Yes, true},
        {"present, Yes: all three replaced", true, A::Yes, true},
        {"present, No: none of the three", true, A::No, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folders f;
        fixtures::WorkDir backup;
        for (const char* name : {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"}) {
            library(f.source, name, QStringLiteral("new ") + name);
            if (c.present)
                library(backup, name, QStringLiteral("old ") + name);
        }
        f.prompter.answer(c.answer);
        // A spare answer that should stay unused. If the run asked again for zqjjk3.mdb, it would
        // take this Yes; in the No case that file would then be copied and its marker would read
        // new instead of old, and the message count would be 2.
        f.prompter.answer(A::Yes);
        QStringList statuses;
        userlibs::Hooks hooks;
        hooks.status = [&](const QString& text) { statuses << text; };
        EXPECT_EQ(userlibs::backup(f.state, f.prompter, choose(f.source.path(), backup.path(), {userlibs::BasePrices}),
                                   hooks),
                  Outcome::Done);
        EXPECT_EQ(f.prompter.messages.size(), c.present ? 1 : 0);
        if (c.present) {
            EXPECT_EQ(f.prompter.messages.at(0), "备份目录中已有基价库！是否覆盖？");
            EXPECT_EQ(f.prompter.defaults.at(0), A::No);
        }
        for (const char* name : {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"})
            EXPECT_EQ(fixtures::marker(backup.file(name)),
                      QString::fromUtf8(c.copied ? "new " : (c.present ? "old " : "")) + name);
        if (c.copied) {
            // One text opens the whole group and a blank one clears it at the end; three files do
            // not give three texts. After a No the texts are not checked.
            EXPECT_EQ(statuses, (QStringList{"正在备份基价库...", ""}));
        }
    }
}

// Three groups go into a folder that does not exist yet. The fee rule is put into the program
// folder only, not into the chosen source, so its marker in the backup can only have come from
// there.
TEST(UserLibraries, BackupCreatesTheFolderAndTakesTheFeeRuleFromItsPlace)
{
    Folders f;
    fixtures::WorkDir parent;
    library(f.source, "hntsj.mdb", "mix");
    library(f.program, "qf_bc.mdb", "rule");
    regionFile(f.source, "dj7.djk", 7, "seven");
    // The path of a WorkDir ends in a slash, so this names a subfolder bk of an existing folder.
    // Only this last level has to be created by the backup.
    const QString backup = parent.path() + "bk";
    EXPECT_EQ(userlibs::backup(f.state, f.prompter,
                               choose(f.source.path(), backup,
                                      {userlibs::RegionFiles, userlibs::Mixes, userlibs::FeeRule}, {"dj7.djk"}),
                               {}),
              Outcome::Done);
    EXPECT_EQ(fixtures::marker(backup + "/hntsj.mdb"), "mix");
    EXPECT_EQ(fixtures::marker(backup + "/qf_bc.mdb"), "rule");
    EXPECT_EQ(fixtures::value(backup + "/dj7.djk", "select dqsm from dqsm").toString(), "seven");

    // A folder whose parent is missing stops the run before anything is copied.
    f.prompter.messages.clear();
    EXPECT_EQ(userlibs::backup(f.state, f.prompter, choose(f.source.path(), parent.path() + "no/bk", {userlibs::Mixes}),
                               {}),
              Outcome::Failed);
    // The missing parent itself must not be created either: a run that made the whole path would
    // report Done for no/bk and leave this folder behind.
    EXPECT_FALSE(QFileInfo::exists(parent.path() + "no"));
}

// The backup folder is another folder than the source; a restore does not
// read from the folder it writes into.
TEST(UserLibraries, AFolderThatIsNoBackupFolderIsRefusedBeforeAnythingIsWritten)
{
    Folders f;
    library(f.source, "hntsj.mdb", "mix");
    // Opening a temporary QFile for writing creates an empty file, and the temporary closes it
    // again at the end of the statement. It serves as a backup target that exists but is no
    // folder.
    ASSERT_TRUE(QFile(f.source.file("note.txt")).open(QIODevice::WriteOnly));
    struct Case {
        const char* name;
        bool restore;
        QString source;
        QString target;
        std::vector<userlibs::Group> groups;
    };
    // The fourth and sixth rows use the program folder, since that is where the fee rule lives
    // whatever source or target is chosen. The third row drops the closing slash of the source
    // path, so the same folder spelled another way must still be recognised as the same.
    const Case cases[] = {
        {"empty backup folder", false, f.source.path(), "  ", {userlibs::Mixes}},
        {"a file as backup folder", false, f.source.path(), f.source.file("note.txt"), {userlibs::Mixes}},
        {"the source folder itself", false, f.source.path(), f.source.path().chopped(1), {userlibs::Mixes}},
        {"the rule's folder for the rule", false, f.source.path(), f.program.path(), {userlibs::FeeRule}},
        {"restore from the target folder", true, f.source.path(), f.source.path(), {userlibs::Mixes}},
        {"restore the rule from its own folder", true, f.program.path(), f.target.path(), {userlibs::FeeRule}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.prompter.messages.clear();
        const userlibs::Choice choice = choose(c.source, c.target, c.groups);
        EXPECT_EQ(c.restore ? userlibs::restore(f.state, f.prompter, choice, {})
                            : userlibs::backup(f.state, f.prompter, choice, {}),
                  Outcome::Refused);
        // One message is the refusal itself. An overwrite question asked before the folders were
        // checked would make it two.
        EXPECT_EQ(f.prompter.messages.size(), 1);
        EXPECT_EQ(fixtures::marker(f.source.file("hntsj.mdb")), "mix");
    }
    // Looked at once after all the cases: no file whose name begins with a tilde may be left in
    // the program folder by a refused run.
    EXPECT_EQ(QDir(f.program.path()).entryList({"~*"}, QDir::Files).size(), 0);
}

// Each row restores one group as whole files. The base prices are named by their first file only
// but stand for all three, and one answer has to decide for the three together.
TEST(UserLibraries, RestoreReplacesWholeLibrariesAfterTheirQuestion)
{
    struct Case {
        const char* name;
        userlibs::Group group;
        QString file;
        bool present;
        A answer;
        QString question;
        bool copied;
    };
    // In the rows marked absent the target lacks the file, so nothing is asked and the queued Yes
    // stays unused. Supplementary items and self-compiled quotas appear here only in that state,
    // because a library already in the target is merged item by item instead, as later tests show.
    const Case cases[] = {
        {"base prices absent", userlibs::BasePrices, "zqjjk.mdb", false, A::Yes, "", true},
        {"base prices, No", userlibs::BasePrices, "zqjjk.mdb", true, A::No, "目录中已有基价库！是否覆盖？", false},
        {"base prices, Yes", userlibs::BasePrices, "zqjjk.mdb", true, A::Yes, "目录中已有基价库！是否覆盖？", true},
        {"mixes, No", userlibs::Mixes, "hntsj.mdb", true, A::No, "目录中已有配合比库！是否覆盖？", false},
        {"mixes, Yes", userlibs::Mixes, "hntsj.mdb", true, A::Yes, "目录中已有配合比库！是否覆盖？", true},
        {"supplementary absent", userlibs::Supplementary, "bccl.mdb", false, A::Yes, "", true},
        {"self quotas absent", userlibs::SelfQuotas, "zbdek.mdb", false, A::Yes, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folders f;
        const QStringList files = c.group == userlibs::BasePrices
                                      ? QStringList{"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"}
                                      : QStringList{c.file};
        for (const QString& name : files) {
            library(f.source, name, "backup " + name);
            if (c.present)
                library(f.target, name, "target " + name);
        }
        f.prompter.answer(c.answer);
        EXPECT_EQ(userlibs::restore(f.state, f.prompter, choose(f.source.path(), f.target.path(), {c.group}), {}),
                  Outcome::Done);
        // The whole list is compared, so a second question for zqjjk3.mdb or zqjjk4.mdb fails. For
        // the two absent libraries the empty list also shows that a file brought in whole gives no
        // count of merged items.
        EXPECT_EQ(f.prompter.messages, c.question.isEmpty() ? QStringList{} : QStringList{c.question});
        for (const QString& name : files)
            EXPECT_EQ(fixtures::marker(f.target.file(name)),
                      c.copied ? "backup " + name : (c.present ? "target " + name : QString()));
    }
}

// The fee rule goes back to the program folder, not to the chosen target. Status texts and the
// editor call are written to one list, so their order relative to each other can be compared.
TEST(UserLibraries, TheFeeRuleIsRestoredToItsPlaceAndItsEditorShownBeforeTheRunEnds)
{
    for (A answer : {A::Yes, A::No}) {
        Folders f;
        library(f.source, "qf_bc.mdb", "backup rule");
        library(f.program, "qf_bc.mdb", "old rule");
        f.prompter.answer(answer);
        QStringList events;
        userlibs::Hooks hooks;
        hooks.status = [&](const QString& text) { events << "status " + text; };
        // The marker is read at the moment the editor is called. The event therefore says which
        // rule the editor would show: backup rule means the file was already replaced by then.
        hooks.ruleEditor = [&] { events << "editor " + fixtures::marker(f.program.file("qf_bc.mdb")); };
        EXPECT_EQ(userlibs::restore(f.state, f.prompter,
                                    choose(f.source.path(), f.target.path(), {userlibs::FeeRule}), hooks),
                  Outcome::Done);
        EXPECT_EQ(f.prompter.messages, QStringList{"目录中已有补充规定库！是否覆盖？"});
        if (answer == A::Yes) {
            // Two stages are expected, each closed by a blank status: first the file is copied,
            // then the status is set again while the editor is open. The last event comes after
            // the editor, so the run waits for it before it ends.
            EXPECT_EQ(events, (QStringList{"status 正在恢复补充规定库...", "status ", "status 正在恢复补充规定库...",
                                           "editor backup rule", "status "}));
        } else {
            // After a No neither a status text nor the editor may appear, because there is no
            // restored rule to look at.
            EXPECT_TRUE(events.isEmpty());
            EXPECT_EQ(fixtures::marker(f.program.file("qf_bc.mdb")), "old rule");
        }
    }
}

// Restoring a region file the target already has leads through up to three steps: overwrite it, or
// else change its number, or else leave it. The target also holds dj5.djk, which makes 5 a number
// that is already in use.
TEST(UserLibraries, ARegionFileIsReplacedOrRestoredUnderAFreeRegionNumber)
{
    struct Case {
        const char* name;
        std::vector<A> answers;
        QStringList typed;
        QStringList messages;   // after the first question
        QString dj7Description; // what dj7.djk of the target holds afterwards
        QString newFile;        // the file restored under another number
    };
    const QString replace = "工作目录中已有单价库(dj7.djk)！是否覆盖？";
    const QString renumber = "是否改变单价库的单价地区号(原地区号:7)？";
    // In the fourth row No and Yes lead to the number box. There 5 is refused because dj5.djk
    // exists and 256 because the range ends at 255; the two Ok answers close these notices, and 12
    // is taken with its blanks trimmed. The last row leaves the box by Cancel, and the file is
    // skipped without a further message.
    const Case cases[] = {
        {"Yes replaces it", {A::Yes}, {}, {}, "backup", ""},
        {"No and No leave it", {A::No, A::No}, {}, {renumber}, "target", ""},
        {"No, Yes and 12", {A::No, A::Yes}, {"12"}, {renumber}, "target", "dj12.djk"},
        {"a taken number and one out of range are asked again", {A::No, A::Yes, A::Ok, A::Ok},
         {"5", "256", " 12 "}, {renumber, "已有该地区单价库", "地区号须为0至255之间的整数！"}, "target", "dj12.djk"},
        {"Cancel skips the file", {A::No, A::Yes}, {""}, {renumber}, "target", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folders f;
        regionFile(f.source, "dj7.djk", 7, "backup");
        regionFile(f.target, "dj7.djk", 7, "target");
        regionFile(f.target, "dj5.djk", 5, "five");
        for (A a : c.answers)
            f.prompter.answer(a);
        for (const QString& t : c.typed)
            f.prompter.inputText(t);
        EXPECT_EQ(userlibs::restore(f.state, f.prompter,
                                    choose(f.source.path(), f.target.path(), {userlibs::RegionFiles}, {"dj7.djk"}), {}),
                  Outcome::Done);
        QStringList expected{replace};
        expected << c.messages;
        EXPECT_EQ(f.prompter.messages, expected);
        // The overwrite question must offer No as its default, so pressing Enter without reading
        // does not replace a price file.
        EXPECT_EQ(f.prompter.defaults.value(0), A::No);
        if (!c.typed.isEmpty()) {
            EXPECT_EQ(f.prompter.prompts.value(0), "请输入新的地区号(原地区号:7)：");
        }
        EXPECT_EQ(fixtures::value(f.target.file("dj7.djk"), "select dqsm from dqsm").toString(), c.dj7Description);
        EXPECT_EQ(fixtures::value(f.target.file("dj5.djk"), "select dqsm from dqsm").toString(), "five");
        QStringList files = QDir(f.target.path()).entryList({"*.djk"}, QDir::Files, QDir::Name);
        if (!c.newFile.isEmpty()) {
            EXPECT_TRUE(files.contains(c.newFile));
            // Renumbering changes more than the file name: the djbh inside must be 12 as well,
            // while the description still comes from the backup.
            EXPECT_EQ(column(f.target.file(c.newFile), "select djbh || ' ' || dqsm from dqsm"),
                      QVariantList{"12 backup"});
        }
        // dj5.djk and dj7.djk are always there, and dj12.djk makes three. Any other region file
        // left in the folder by a rejected number would be counted here.
        EXPECT_EQ(files.size(), c.newFile.isEmpty() ? 2 : 3);
        // The new number is written into the restored file only; the backup keeps its 7 and can be
        // restored again.
        EXPECT_EQ(fixtures::value(f.source.file("dj7.djk"), "select djbh from dqsm").toInt(), 7);
    }
}

// A file is judged by its contents, not its name. The first part uses a real database of the wrong
// kind, the second a text file.
TEST(UserLibraries, AFileThatIsNotItsLibraryIsRefusedAndReplacesNothing)
{
    Folders f;
    library(f.target, "bccl.mdb", "target");
    library(f.target, "hntsj.mdb", "target mix");
    library(f.source, "hntsj.mdb", "backup mix");
    // A self-compiled library under the supplementary library's name.
    ASSERT_TRUE(QFile::copy(fixtures::programDir() + "zbdek.mdb", f.source.file("bccl.mdb")));
    // The mix library in the same run is in order, yet it must not be replaced either: the files
    // of all ticked groups are checked before the first one is written. The single message is the
    // refusal, so the overwrite question for hntsj.mdb did not come first.
    EXPECT_EQ(userlibs::restore(f.state, f.prompter,
                                choose(f.source.path(), f.target.path(), {userlibs::Supplementary, userlibs::Mixes}),
                                {}),
              Outcome::Refused);
    ASSERT_EQ(f.prompter.messages.size(), 1);
    EXPECT_TRUE(f.prompter.messages.at(0).contains("bccl.mdb")) << f.prompter.messages.at(0).toStdString();
    EXPECT_EQ(fixtures::marker(f.target.file("bccl.mdb")), "target");
    EXPECT_EQ(fixtures::marker(f.target.file("hntsj.mdb")), "target mix");

    // Not a database at all.
    QFile::remove(f.source.file("bccl.mdb"));
    // The wrong library was removed above, so this creates a new file under the same name, with
    // bytes that do not begin like a database.
    QFile text(f.source.file("bccl.mdb"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a library");
    text.close();
    f.prompter.messages.clear();
    EXPECT_EQ(userlibs::restore(f.state, f.prompter,
                                choose(f.source.path(), f.target.path(), {userlibs::Supplementary}), {}),
              Outcome::Refused);
    EXPECT_EQ(fixtures::marker(f.target.file("bccl.mdb")), "target");
}

// A backup of an older layout is taken through its library's upgrade steps as
// it comes back, before the run ends: the base prices (restored as a group),
// region files lacking the comparison price or the identity table, a mix
// library lacking its later tables. One that the steps cannot make whole is
// refused, and nothing is replaced.
TEST(UserLibraries, ABackupOfAnOlderLayoutComesBackAtTheCurrentLayout)
{
    // Setting user_version to 0 makes a copy of the current master pass for an older file, and the
    // other statements take away what that age lacked. The last two rows differ from earlier ones
    // only in the new number: a file without dqsm can be restored under its own name, but not
    // renumbered, because the row that holds the number is not there to be changed.
    const struct {
        const char* what;
        userlibs::Group group;
        const char* file;
        const char* change; // run on the backup's copy of the master
        const char* refusal; // empty: restored
        // The rows that do not give a number get -1, which means the file goes back under its own
        // name after a Yes to overwriting.
        int renumberTo = -1; // a region file restored under this number
    } cases[] = {
        {"base prices", userlibs::BasePrices, "zqjjk3.mdb", "pragma user_version = 0;\n", ""},
        {"a region file without the comparison price", userlibs::RegionFiles, "dj7.djk",
         "alter table cljg drop column clbxj;\npragma user_version = 0;\n", ""},
        {"a region file without its identity table", userlibs::RegionFiles, "dj7.djk",
         "drop table dqsm;\npragma user_version = 0;\n", ""},
        {"a mix library without its later tables", userlibs::Mixes, "hntsj.mdb",
         "drop table hntzdxh;\ndrop table hntxgyz;\npragma user_version = 0;\n", ""},
        {"a region file without its prices", userlibs::RegionFiles, "dj7.djk",
         "drop table cljg;\npragma user_version = 0;\n", "dj7.djk的表cljg缺少或列数不符"},
        {"a region file whose identity table has another order", userlibs::RegionFiles, "dj7.djk",
         "drop table dqsm;\ncreate table dqsm (dqsm TEXT);\npragma user_version = 0;\n",
         "dj7.djk是较早版本的单价库备份，它的表dqsm与这个版本的不同"},
        {"a region file without the comparison price under another number", userlibs::RegionFiles, "dj7.djk",
         "alter table cljg drop column clbxj;\npragma user_version = 0;\n", "", 12},
        {"a region file without its identity table under another number", userlibs::RegionFiles, "dj7.djk",
         "drop table dqsm;\npragma user_version = 0;\n", "单价库dj7.djk没有地区说明行，无法改变地区号", 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Folders f;
        const bool region = c.group == userlibs::RegionFiles;
        // Region files have no master of their own name; their layout is compared with zqjgk.mdb.
        // The other libraries are compared with the master of the same name.
        const QString master = region ? "zqjgk.mdb" : c.file;
        const QStringList files =
            c.group == userlibs::BasePrices ? QStringList{"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"} : QStringList{c.file};
        for (const QString& name : files) {
            if (region) {
                regionFile(f.source, name, 7, "备份");
                // Region files get a mark table added by hand, so that the marker check below
                // works for them as it does for the libraries. For the same reason the layout
                // comparison at the end goes through the master's tables only and passes over this
                // extra one.
                sql(f.source.file(name), "create table mark (t text);\ninsert into mark values ('backup');\n");
                regionFile(f.target, name, 7, "目标");
                sql(f.target.file(name), "create table mark (t text);\ninsert into mark values ('target');\n");
            } else {
                library(f.source, name, "backup");
                library(f.target, name, "target");
            }
        }
        // Only the named file is made older. For the base prices this is zqjjk3.mdb, the second of
        // three, so an upgrade that looked at the first file alone would be noticed.
        sql(f.source.file(c.file), QString::fromUtf8(c.change));
        const QString restoredAs = c.renumberTo < 0 ? QString::fromLatin1(c.file) : QStringLiteral("dj%1.djk").arg(c.renumberTo);
        if (c.renumberTo < 0) {
            f.prompter.answer(A::Yes);
        } else {
            // The way to a new number is No to overwriting, Yes to changing the number, and then
            // the number itself. With 12 the result is expected in dj12.djk, beside the dj7.djk
            // that stays.
            f.prompter.answer(A::No);
            f.prompter.answer(A::Yes);
            f.prompter.inputText(QString::number(c.renumberTo));
        }
        const Outcome outcome = userlibs::restore(
            f.state, f.prompter, choose(f.source.path(), f.target.path(), {c.group}, region ? QStringList{c.file} : QStringList{}),
            {});
        if (*c.refusal) {
            // Refused and Failed are both accepted here, since some of these files are only found
            // unusable at different stages of the run. What counts is the text and the untouched
            // target.
            EXPECT_NE(outcome, Outcome::Done);
            EXPECT_TRUE(f.prompter.messages.join('|').contains(QString::fromUtf8(c.refusal)))
                << f.prompter.messages.join('|').toStdString();
            EXPECT_EQ(fixtures::marker(f.target.file(c.file)), "target");
            // No half-made dj12.djk may remain after a refusal. The second condition leaves out
            // the rows without a new number, where restoredAs is the target's own file and has to
            // exist.
            EXPECT_FALSE(QFileInfo::exists(f.target.file(restoredAs)) && restoredAs != QLatin1String(c.file));
            continue;
        }
        ASSERT_EQ(outcome, Outcome::Done) << f.prompter.messages.join('|').toStdString();
        EXPECT_EQ(fixtures::marker(f.target.file(restoredAs)), "backup");
        db::ScopedFile restored(f.target.file(restoredAs), db::Access::ReadOnly);
        db::ScopedFile layout(fixtures::programDir() + master, db::Access::ReadOnly);
        ASSERT_TRUE(restored.ok() && layout.ok());
        // The backup came in with version 0, so an equal version shows that the upgrade steps ran
        // and were recorded. The columns are compared as well, because a version number alone
        // would not prove that the tables were changed.
        EXPECT_EQ(filelayout::versionOf(restored.database()).value(), filelayout::versionOf(layout.database()).value());
        for (const QString& table : db::tables(layout.database()))
            EXPECT_EQ(db::columns(restored.database(), table), db::columns(layout.database(), table))
                << table.toStdString();
    }
}

// ----- Supplementary items ------------------------------------------------------

namespace {

// Target: BC5 (with a main-material row) and BJ3; backup: BC5, BJ3, the new
// BC7 with its main-material row and the new BJ9.
void supplementary(Folders& f, const QVariant& targetSpec = QVariant())
{
    library(f.target, "bccl.mdb", "t");
    library(f.source, "bccl.mdb", "b");
    // The stock library brings its own items, which would appear in the expected lists. Deleting
    // them has a second use: codes such as BC001 and BJ002 are then free but were given out
    // before, which one of the cases relies on.
    const QString clear = "delete from bccltab;\ndelete from bccj;\ndelete from clfx;\n";
    sql(f.target.file("bccl.mdb"), clear);
    sql(f.source.file("bccl.mdb"), clear);
    fixtures::withFile(f.target.file("bccl.mdb"), [&](const QSqlDatabase& file) {
        // The model is bound as a parameter, so a null QVariant reaches the column as SQL NULL.
        // The test of the replace question needs that to be distinct from a text.
        ASSERT_TRUE(db::run(file, "insert into bccltab (clbh, clmc, clgg, cldw, cljj) values ('BC5', '钢板', ?, 't', 1)",
                            {targetSpec})
                        .ok());
        fixtures::execSql(file, "insert into clfx values (1, 1, 'BC5', 1);\n"
                                "insert into bccj (cjbh, cjmc, cjgg, cjdw, cjjj) values ('BJ3', '拖轮', '500HP', '艘班', 10);\n");
    });
    // The clfx row of BC5 begins with 4 here and with 1 in the target. A replaced or appended BC5
    // must therefore show class 4 and a kept one class 1, which proves that this row travels with
    // its material.
    sql(f.source.file("bccl.mdb"),
        "insert into bccltab (clbh, clmc, clgg, cldw, cljj) values ('BC5', '钢板新', 'Q345', 't', 2);\n"
        "insert into bccltab (clbh, clmc, clgg, cldw, cljj) values ('BC7', '铜板', null, 't', 3);\n"
        "insert into clfx values (4, 2, 'BC5', 1000);\n"
        "insert into clfx values (3, 1, 'BC7', 1);\n"
        "insert into bccj (cjbh, cjmc, cjgg, cjdw, cjjj) values ('BJ3', '拖轮新', '600HP', '艘班', 20);\n"
        "insert into bccj (cjbh, cjmc, cjgg, cjdw, cjjj) values ('BJ9', '驳船', null, '艘班', 30);\n");
}

QVariantList rows(const Folders& f, const QString& query)
{
    return fixtures::column(f.target.file("bccl.mdb"), query);
}

} // namespace

// BC5 and BJ3 exist on both sides and need a decision; BC7 and BJ9 exist only in the backup and
// are added without a question in each case. Materials are handled before ships, so the answers
// and typed codes must be queued in that order.
TEST(UserLibraries, SupplementaryItemsAreAddedReplacedAppendedOrSkipped)
{
    struct Case {
        const char* name;
        std::vector<A> answers; // BC5's questions, then BJ3's
        QStringList typed;
        QVariantList materials; // code:name:main class, in code order
        QVariantList ships;
    };
    // A Yes to replacing settles an item with one answer; a No brings the question about
    // appending, so skipping takes two. In the fifth row BC5 is taken in the library, and 7 is
    // refused too, although only the backup holds BC7, which comes in during the same run. Then
    // bc12 is accepted as BC12, and the Cancel at BJ3 skips it.
    const Case cases[] = {
        {"replace both", {A::Yes, A::Yes}, {}, {"BC5:钢板新:4", "BC7:铜板:3"}, {"BJ3:拖轮新", "BJ9:驳船"}},
        {"skip both", {A::No, A::No, A::No, A::No}, {}, {"BC5:钢板:1", "BC7:铜板:3"}, {"BJ3:拖轮", "BJ9:驳船"}},
        {"append as 12 and 7", {A::No, A::Yes, A::No, A::Yes}, {"12", "7"},
         {"BC12:钢板新:4", "BC5:钢板:1", "BC7:铜板:3"}, {"BJ3:拖轮", "BJ7:拖轮新", "BJ9:驳船"}},
        {"append with the letters and blanks", {A::No, A::Yes, A::No, A::Yes}, {" 12 ", "BJ7"},
         {"BC12:钢板新:4", "BC5:钢板:1", "BC7:铜板:3"}, {"BJ3:拖轮", "BJ7:拖轮新", "BJ9:驳船"}},
        {"a taken code is asked again, Cancel skips", {A::No, A::Yes, A::Ok, A::Ok, A::No, A::Yes},
         {"BC5", "7", "bc12", ""}, {"BC12:钢板新:4", "BC5:钢板:1", "BC7:铜板:3"}, {"BJ3:拖轮", "BJ9:驳船"}},
        // The library's own BC001 and BJ002 were deleted: a quota may still name them.
        {"a code the library gave out before is asked again", {A::No, A::Yes, A::Ok, A::No, A::Yes, A::Ok},
         {"001", "12", "bj002", ""}, {"BC12:钢板新:4", "BC5:钢板:1", "BC7:铜板:3"}, {"BJ3:拖轮", "BJ9:驳船"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folders f;
        supplementary(f);
        for (A a : c.answers)
            f.prompter.answer(a);
        for (const QString& t : c.typed)
            f.prompter.inputText(t);
        EXPECT_EQ(userlibs::restore(f.state, f.prompter,
                                    choose(f.source.path(), f.target.path(), {userlibs::Supplementary}), {}),
                  Outcome::Done);
        // The part after the second colon is the zcxh of the item's clfx rows. Without coalesce an
        // item that has none would turn the whole text into NULL. Codes sort as text, so BC12
        // stands before BC5.
        EXPECT_EQ(rows(f, "select t.clbh || ':' || t.clmc || ':' || coalesce((select group_concat(zcxh) from clfx "
                          "where clfx.clbh = t.clbh), '') from bccltab t order by clbh"),
                  c.materials);
        EXPECT_EQ(rows(f, "select cjbh || ':' || cjmc from bccj order by cjbh"), c.ships);
        // Only the first line is compared; the lines below it show the prices, which the following
        // tests check.
        EXPECT_EQ(f.prompter.messages.value(0).section('\n', 0, 0), "钢板已存在是否替换？");
        if (!c.typed.isEmpty()) {
            EXPECT_EQ(f.prompter.prompts.value(0), "请输入新的编号(请不要输入BC)：");
            // The box offers a code nothing holds or held, without the letters it asks not to type.
            EXPECT_EQ(f.prompter.inputDefaults.value(0), "1");
        }
        const QStringList given = f.prompter.messages.filter("曾给过");
        // The expectation hangs on the case's name: only the one containing "gave out" expects
        // these notices. Renaming that case changes what is checked. The other cases must not show
        // such a notice at all.
        EXPECT_EQ(given, QString(c.name).contains("gave out")
                             ? QStringList({"编号BC001曾给过库中已删除的料机，自编定额或工程可能仍在使用它，请输入另一个编号！",
                                            "编号BJ002曾给过库中已删除的料机，自编定额或工程可能仍在使用它，请输入另一个编号！"})
                             : QStringList());
    }
}

// The merge is called directly, without a restore around it, so the messages are those of the
// questions alone. The model shown is the library's, since that is the item that would be
// replaced.
TEST(UserLibraries, TheReplaceQuestionNamesTheModelAfterACommaWhenThereIsOne)
{
    // The inserted rows give no market price, which the question shows as 0.00 on both sides.
    // Prices are written with two decimals.
    const QString prices = "\n库中：基价1.00，市场价0.00\n备份：基价2.00，市场价0.00";
    const std::pair<QVariant, QString> cases[] = {
        {QVariant(), "钢板已存在是否替换？" + prices},
        {QString(""), "钢板,已存在是否替换？" + prices},
        {QString("Q235"), "钢板,Q235已存在是否替换？" + prices},
    };
    for (const auto& [spec, question] : cases) {
        Folders f;
        supplementary(f, spec);
        // Four answers for two items: BC5 and BJ3 are each neither replaced nor appended, so both
        // pairs of questions are asked in full.
        f.prompter.answer(A::No);
        f.prompter.answer(A::No);
        f.prompter.answer(A::No);
        f.prompter.answer(A::No);
        EXPECT_EQ(userlibs::mergeSupplementary(f.prompter, f.source.file("bccl.mdb"), f.target.file("bccl.mdb")).ok(),
                  true);
        EXPECT_EQ(f.prompter.messages.value(0), question);
        EXPECT_EQ(f.prompter.messages.value(1), "是否追加备份中的BC5 钢板新 Q345（如追加需更改编号）？");
        // A ship has only a base price, so its lines carry no market price. The question about
        // appending, by contrast, names the backup's item with its old code and the backup's
        // model.
        EXPECT_EQ(f.prompter.messages.value(2), "拖轮,500HP已存在是否替换？\n库中：基价10.00\n备份：基价20.00");
        EXPECT_EQ(f.prompter.defaults.value(0), A::No);
    }
}

// An item the library holds as the backup does is no question: it is skipped
// and counted. A question shows both sides' prices, and an appended item,
// named as the one it stands beside, is told by its new code.
TEST(UserLibraries, IdenticalSupplementaryItemsAreSkippedAndAQuestionShowsBothPrices)
{
    Folders f;
    supplementary(f);
    // The same two rows go into both files, BC8 with prices and a model and BJ4 with its price, so
    // they are identical in full and must not lead to a question.
    for (const QString& file : {f.target.file("bccl.mdb"), f.source.file("bccl.mdb")})
        sql(file, "insert into bccltab (clbh, clmc, clgg, cldw, cljj, clscj, zc) values "
                  "('BC8', '橡胶止水带', '651型', 'm', 85, 98, 'N');\n"
                  "insert into bccj (cjbh, cjmc, cjgg, cjdw, cjjj) values ('BJ4', '驳船', '200t', '艘班', 40);\n");
    sql(f.target.file("bccl.mdb"), "update bccltab set clscj = 99.5 where clbh = 'BC5';\n");
    sql(f.source.file("bccl.mdb"), "update bccltab set clscj = 98 where clbh = 'BC5';\n");
    // BC5 is not replaced but appended, under the 12 typed below; BJ3 is neither replaced nor
    // appended.
    for (A a : {A::No, A::Yes, A::No, A::No})
        f.prompter.answer(a);
    f.prompter.inputText("12");
    EXPECT_EQ(userlibs::restore(f.state, f.prompter,
                                choose(f.source.path(), f.target.path(), {userlibs::Supplementary}), {}),
              Outcome::Done);
    // Three items are loaded: BC12, BC7 and BJ9. Two are the same on both sides: BC8 and BJ4. BJ3,
    // which the user declined, is counted in neither number. The closing line links the new code
    // BC12 to the BC5 of the backup, since the two names alone would not tell which is which.
    EXPECT_EQ(f.prompter.messages,
              (QStringList{"钢板已存在是否替换？\n库中：基价1.00，市场价99.50\n备份：基价2.00，市场价98.00",
                           "是否追加备份中的BC5 钢板新 Q345（如追加需更改编号）？",
                           "拖轮,500HP已存在是否替换？\n库中：基价10.00\n备份：基价20.00",
                           "是否追加备份中的BJ3 拖轮新 600HP（如追加需更改编号）？",
                           "补充料机库：装入3条料机，2条与库中已有料机相同，没有重复装入。\n追加的料机：BC12（备份中的BC5）"}));
    EXPECT_EQ(rows(f, "select clbh from bccltab order by clbh"), (QVariantList{"BC12", "BC5", "BC7", "BC8"}));
    EXPECT_EQ(rows(f, "select cjbh from bccj order by cjbh"), (QVariantList{"BJ3", "BJ4", "BJ9"}));
}

// ----- Self-compiled quotas -----------------------------------------------------

namespace {

// Quotas `numbers` in desm, de, xm, with a bracket on line 2 of each.
void quotas(const QString& path, const QList<int>& numbers, const QString& tag)
{
    // The stock rows go first, so the quotas given are the only ones. The values carry the number
    // they were made with: quota 4 gets the name tag plus 4, de1 40 and bh2 BC4. After renumbering
    // a test can still see which old quota a row belonged to.
    sql(path, "delete from desm;\ndelete from de;\ndelete from xm;\ndelete from khk;\n");
    fixtures::withFile(path, [&](const QSqlDatabase& file) {
        for (int n : numbers) {
            ASSERT_TRUE(db::run(file, "insert into desm (zbdebh, demc, gcl, gcldw, zjh, debh) values (?, ?, 1, 'm3', 1, 1)",
                                {n, QStringLiteral("%1%2").arg(tag).arg(n)})
                            .ok());
            ASSERT_TRUE(db::run(file, "insert into de (de, de1, de2) values (?, ?, 2)", {n, n * 10}).ok());
            ASSERT_TRUE(db::run(file, "insert into xm (de, bh1, bh2) values (?, '50-  1- 1', ?)",
                                {n, QStringLiteral("BC%1").arg(n)})
                            .ok());
            ASSERT_TRUE(db::run(file, "insert into khk (debh, khxh) values (?, 2)", {n}).ok());
        }
    });
}

// Both ends are included: 1 and 25 give 25 numbers.
QList<int> range(int from, int to)
{
    QList<int> numbers;
    for (int n = from; n <= to; ++n)
        numbers << n;
    return numbers;
}

} // namespace

// Appended quotas are numbered on from the target's highest, in the backup's order. The rows of
// de, xm and khk refer to a quota by its number, so they must be moved together with desm; the
// join below finds a quota only if they were.
TEST(UserLibraries, BackupQuotasFollowTheTargetsHighestNumberWithoutGaps)
{
    struct Case {
        const char* name;
        QList<int> target;
        QList<int> backup;
        QVariantList appended; // number:name:de1:bh2 of the new quotas
    };
    // In the first row 25 is the highest, so backup quotas 1 to 3 become 26 to 28. In the second
    // the backup has 1 and 4, which become 5 and 6 instead of 5 and 8. The old numbers remain
    // visible in the name, de1 and bh2.
    const Case cases[] = {
        {"highest 25, backup 1 to 3", range(1, 25), {1, 2, 3}, {"26:b1:10:BC1", "27:b2:20:BC2", "28:b3:30:BC3"}},
        {"backup gaps close up", range(1, 4), {1, 4}, {"5:b1:10:BC1", "6:b4:40:BC4"}},
        {"an empty target takes them as 1..n", {}, {2, 5}, {"1:b2:20:BC2", "2:b5:50:BC5"}},
        {"an empty backup changes nothing", range(1, 2), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folders f;
        library(f.target, "zbdek.mdb", "t");
        library(f.source, "zbdek.mdb", "b");
        quotas(f.target.file("zbdek.mdb"), c.target, "t");
        quotas(f.source.file("zbdek.mdb"), c.backup, "b");
        // A backup row of no quota is left out; a target row above its last
        // quota would join an appended quota and goes.
        sql(f.source.file("zbdek.mdb"), "insert into de (de, de1) values (99, 1);\ninsert into khk (debh, khxh) values (99, 1);\n");
        // With 25 quotas in the target this row would become a second bracket of the first
        // appended quota, number 26. It has to go in the other cases too, even when the backup
        // brings nothing.
        sql(f.target.file("zbdek.mdb"), "insert into khk (debh, khxh) values (26, 5);\n");
        EXPECT_EQ(userlibs::restore(f.state, f.prompter,
                                    choose(f.source.path(), f.target.path(), {userlibs::SelfQuotas}), {}),
                  Outcome::Done);
        // The names begin with t in the target and b in the backup, so no quota counts as already
        // held and all of the backup's are loaded.
        EXPECT_EQ(f.prompter.messages,
                  QStringList{QStringLiteral("自编定额库：装入%1条定额，0条与库中已有定额相同，没有重复装入。")
                                  .arg(c.appended.size())});
        const QString path = f.target.file("zbdek.mdb");
        const int kept = static_cast<int>(c.target.size());
        // The cast makes de1 print as 10 and not as a number with decimals. Only quotas above the
        // target's own count are listed, so what was there before does not appear.
        EXPECT_EQ(fixtures::column(path, QStringLiteral("select d.zbdebh || ':' || d.demc || ':' || cast(e.de1 as integer) || ':' || x.bh2 "
                                                        "from desm d join de e on e.de = d.zbdebh join xm x on x.de = "
                                                        "d.zbdebh where d.zbdebh > %1 order by d.zbdebh")
                                               .arg(kept)),
                  c.appended);
        // Numbers 1..N without gaps, each in every table once, each bracket with its quota.
        const int total = kept + static_cast<int>(c.appended.size());
        QVariantList numbers;
        for (int n = 1; n <= total; ++n)
            numbers << n;
        // The same list 1 to N is expected from four tables. A quota whose rows were left behind,
        // doubled or given the wrong number breaks at least one of these lists.
        for (const char* query : {"select zbdebh from desm order by zbdebh", "select de from de order by de",
                                  "select de from xm order by de", "select debh from khk order by debh"})
            EXPECT_EQ(fixtures::column(path, query), numbers) << query;
        EXPECT_EQ(fixtures::column(path, "select distinct khxh from khk"), QVariantList{2});
    }
}

// The library a backup came from, after its quota 3 was deleted (the later
// ones moved down) and its last quota's first line changed: restoring the
// backup adds the deleted quota and the changed one as new quotas and
// nothing twice; no quota of the library is renumbered.
TEST(UserLibraries, ABackupQuotaTheLibraryHoldsAlreadyIsNotAppendedAgain)
{
    Folders f;
    library(f.target, "zbdek.mdb", "t");
    library(f.source, "zbdek.mdb", "b");
    quotas(f.target.file("zbdek.mdb"), range(1, 5), "q");
    quotas(f.source.file("zbdek.mdb"), range(1, 5), "q");
    // Deleting quota 3 before moving the others down keeps the numbers unique. The library then
    // holds q1, q2, q4 and q5 as 1 to 4, and the last statement changes the line of the former
    // quota 5, now number 4, from 50 to 51.
    sql(f.target.file("zbdek.mdb"), "delete from desm where zbdebh = 3;\ndelete from de where de = 3;\n"
                                    "delete from xm where de = 3;\ndelete from khk where debh = 3;\n"
                                    "update desm set zbdebh = zbdebh - 1 where zbdebh > 3;\n"
                                    "update de set de = de - 1 where de > 3;\nupdate xm set de = de - 1 where de > 3;\n"
                                    "update khk set debh = debh - 1 where debh > 3;\n"
                                    "update de set de1 = 51 where de = 4;\n");
    EXPECT_EQ(userlibs::restore(f.state, f.prompter, choose(f.source.path(), f.target.path(), {userlibs::SelfQuotas}), {}),
              Outcome::Done);
    // Quotas q1, q2 and q4 are found again, q4 although it is number 4 in the backup and 3 in the
    // library, so the comparison goes by content and not by number. Added are q3, which was
    // deleted, and q5, whose line now differs.
    EXPECT_EQ(f.prompter.messages, QStringList{"自编定额库：装入2条定额，3条与库中已有定额相同，没有重复装入。"});
    const QString path = f.target.file("zbdek.mdb");
    // The library's four quotas keep their numbers, including the changed q5 with 51. The backup's
    // q3 and its own q5 with 50 follow as 5 and 6, so both states of q5 are kept.
    EXPECT_EQ(fixtures::column(path, "select d.zbdebh || ':' || d.demc || ':' || cast(e.de1 as integer) from desm d "
                                     "join de e on e.de = d.zbdebh order by d.zbdebh"),
              (QVariantList{"1:q1:10", "2:q2:20", "3:q4:40", "4:q5:51", "5:q3:30", "6:q5:50"}));
    EXPECT_EQ(fixtures::column(path, "select debh from khk order by debh"), (QVariantList{1, 2, 3, 4, 5, 6}));
}

// The bracket rows of quota 1 on each side decide alone whether the backup's
// quota is the library's: the same rows, whatever their number, are the same
// quota; a row one side lacks makes a new one.
TEST(UserLibraries, AQuotaIsTheSameOnlyWhenEachSideHoldsEveryRowOfTheOther)
{
    struct Case {
        const char* name;
        const char* target; // extra statements on the library
        const char* backup; // and on the backup
        bool same;
    };
    const Case cases[] = {
        {"one row each, equal", "", "", true},
        {"the library holds a row more", "insert into khk (debh, khxh) values (1, 5);", "", false},
        {"the backup holds a row more", "", "insert into khk (debh, khxh) values (1, 5);", false},
        {"the library holds its row twice", "insert into khk (debh, khxh) values (1, 2);", "", true},
        {"the backup holds its row twice", "", "insert into khk (debh, khxh) values (1, 2);", true},
        {"the backup has no row", "", "delete from khk;", false},
        {"the library has no row", "delete from khk;", "", false},
        {"neither has a row", "delete from khk;", "delete from khk;", true},
        {"two rows each, one differs", "insert into khk (debh, khxh) values (1, 5);",
         "insert into khk (debh, khxh) values (1, 6);", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folders f;
        library(f.target, "zbdek.mdb", "t");
        library(f.source, "zbdek.mdb", "b");
        quotas(f.target.file("zbdek.mdb"), {1}, "q");
        quotas(f.source.file("zbdek.mdb"), {1}, "q");
        // These statements run after both sides were given the same quota 1, so the bracket rows
        // are the only difference between them.
        sql(f.target.file("zbdek.mdb"), c.target);
        sql(f.source.file("zbdek.mdb"), c.backup);
        EXPECT_EQ(userlibs::restore(f.state, f.prompter,
                                    choose(f.source.path(), f.target.path(), {userlibs::SelfQuotas}), {}),
                  Outcome::Done);
        EXPECT_EQ(f.prompter.messages, QStringList{c.same ? "自编定额库：装入0条定额，1条与库中已有定额相同，没有重复装入。"
                                                          : "自编定额库：装入1条定额，0条与库中已有定额相同，没有重复装入。"});
        // A quota that counts as the same leaves the library at number 1; one that differs is
        // appended as number 2, and the library's own is not overwritten.
        EXPECT_EQ(fixtures::column(f.target.file("zbdek.mdb"), "select zbdebh from desm order by zbdebh"),
                  c.same ? QVariantList{1} : (QVariantList{1, 2}));
    }
}

// ----- A run that stops -------------------------------------------------------------

TEST(UserLibraries, ARunThatFailsNamesWhatWasDoneAndLeavesTheRestAsItWas)
{
    Folders f;
    for (const char* name : {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"})
        library(f.source, name, "backup");
    supplementary(f);
    library(f.target, "hntsj.mdb", "target mix");
    library(f.source, "hntsj.mdb", "backup mix");
    // The trigger lets the materials through and fails the first ship to be inserted. With all
    // questions answered No, the new BC7 is written and the insert of the new BJ9 is what stops
    // the run.
    sql(f.target.file("bccl.mdb"),
        "create trigger refuse before insert on bccj begin select raise(abort, 'disk full'); end;\n");
    // Taken after the trigger was created, so the trigger is part of both dumps and does not count
    // as a difference.
    const QStringList before = fixtures::dump(f.target.file("bccl.mdb"));
    for (int i = 0; i < 4; ++i)
        f.prompter.answer(A::No);
    EXPECT_EQ(userlibs::restore(f.state, f.prompter,
                                choose(f.source.path(), f.target.path(),
                                       {userlibs::BasePrices, userlibs::Supplementary, userlibs::Mixes}),
                                {}),
              Outcome::Failed);
    ASSERT_FALSE(f.prompter.messages.isEmpty());
    const QString report = f.prompter.messages.last();
    EXPECT_TRUE(report.contains("bccl.mdb")) << report.toStdString();
    // What was finished before the failure stays and is listed for the user. Only the library in
    // which the failure happened goes back to its former state; there is no undoing across files.
    EXPECT_TRUE(report.contains("已完成：zqjjk.mdb、zqjjk3.mdb、zqjjk4.mdb")) << report.toStdString();
    EXPECT_EQ(fixtures::marker(f.target.file("zqjjk4.mdb")), "backup");
    // The materials were written before the ships failed: they went with them.
    EXPECT_EQ(fixtures::dump(f.target.file("bccl.mdb")), before);
    // The mixes come after the supplementary library in the run, so they are not reached once it
    // has stopped.
    EXPECT_EQ(fixtures::marker(f.target.file("hntsj.mdb")), "target mix");
}

// A journal a crash left beside a library belongs to it alone: a backup
// copies the library as the journal restores it, and a restore over it
// never plays the journal into the restored file.
TEST(UserLibraries, AHotJournalIsRolledBackAndNeverPlayedIntoAnotherFile)
{
    // Besides changing the marker, the interrupted write adds 400 rows of 4000 bytes, about 1.6
    // MB. A file copied without its rollback would therefore differ from the dump both in its
    // marker and in an extra table.
    const QString kCrashingWrite = "update mark set t = 'crashing';\ncreate table filler (x);\n"
                                   "with recursive c(x) as (select 1 union all select x + 1 from c where x < 400) "
                                   "insert into filler select zeroblob(4000) from c";
    Folders f;
    fixtures::WorkDir backup;
    library(f.source, "hntsj.mdb", "before the crash");
    const QStringList before = fixtures::dump(f.source.file("hntsj.mdb"));
    fixtures::leaveHotJournal(f.source.file("hntsj.mdb"),
                              kCrashingWrite);
    EXPECT_EQ(userlibs::backup(f.state, f.prompter, choose(f.source.path(), backup.path(), {userlibs::Mixes}), {}),
              Outcome::Done);
    // Comparing with the dump taken before the crash shows that the copy holds the last finished
    // state. The journal beside the source is gone as well, so the rollback was carried out on the
    // library itself and not only in the copy.
    EXPECT_EQ(fixtures::dump(backup.file("hntsj.mdb")), before);
    EXPECT_FALSE(QFileInfo::exists(f.source.file("hntsj.mdb-journal")));

    library(f.target, "hntsj.mdb", "target");
    // SQLite finds a journal by its name beside the database. If only hntsj.mdb were exchanged,
    // the next opening would take this journal for that of the new file and write the old
    // library's pages into it.
    fixtures::leaveHotJournal(f.target.file("hntsj.mdb"),
                              kCrashingWrite);
    // The backup made in the first half is the source here. No answer is queued, so the
    // replacement rests on what the prompter replies when its queue is empty.
    EXPECT_EQ(userlibs::restore(f.state, f.prompter, choose(backup.path(), f.target.path(), {userlibs::Mixes}), {}),
              Outcome::Done);
    EXPECT_EQ(fixtures::dump(f.target.file("hntsj.mdb")), before);
    EXPECT_FALSE(QFileInfo::exists(f.target.file("hntsj.mdb-journal")));
}

// A backup whose hntsj.mdb has one damaged page is refused whole: nothing of
// the base prices ticked with it is replaced.
TEST(UserLibraries, ABackupFileWithADamagedPageIsRefusedBeforeAnythingIsWritten)
{
    Folders f;
    for (const char* name : {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb", "hntsj.mdb"}) {
        library(f.target, name, "target");
        library(f.source, name, "backup");
    }
    // Every page after the first holds table rows; one in the middle is overwritten.
    QFile file(f.source.file("hntsj.mdb"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray header = file.read(100);
    // Bytes 16 and 17 of an SQLite file hold the page size, high byte first: 0x10 and 0x00 give 16
    // * 256 = 4096. The casts keep a byte above 0x7f from being read as a negative number.
    const int pageSize = (static_cast<unsigned char>(header[16]) << 8) | static_cast<unsigned char>(header[17]);
    const qint64 pages = file.size() / pageSize;
    // With more than four pages the middle one is never page one, which holds the file header. The
    // damage must not make the file unreadable from the start.
    ASSERT_GT(pages, 4);
    ASSERT_TRUE(file.seek((pages / 2) * pageSize));
    // Exactly one page is overwritten, so the file keeps its length and its header. Opening it or
    // reading the version would not reveal the damage; it takes a check that goes through the
    // pages.
    ASSERT_EQ(file.write(QByteArray(pageSize, '\x5a')), pageSize);
    file.close();

    EXPECT_EQ(userlibs::restore(f.state, f.prompter,
                                choose(f.source.path(), f.target.path(), {userlibs::BasePrices, userlibs::Mixes}), {}),
              Outcome::Refused);
    // The target holds all four files, yet no overwrite question was asked before the refusal. The
    // check thus comes ahead of the questions, not only ahead of the writing.
    ASSERT_EQ(f.prompter.messages.size(), 1);
    EXPECT_TRUE(f.prompter.messages.at(0).contains("hntsj.mdb")) << f.prompter.messages.at(0).toStdString();
    for (const char* name : {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb", "hntsj.mdb"})
        EXPECT_EQ(fixtures::marker(f.target.file(name)), "target") << name;
}

// The mix library restored alone into a folder whose base prices lack a
// self-compiled mix of it: the mix gets its base-price rows, each priced from
// that library's own components as a save prices it, so quota entry can offer
// it: 0.35 t of cement, 0.82 of stone, 0.4 of sand, 0.15 of water, 2.5 kg of
// reducer at each library's prices and 0.8 x 85 for BC001.
TEST(UserLibraries, AMixLibraryRestoredAloneGivesItsSelfCompiledMixesTheirBasePrices)
{
    Folders f;
    // The supplementary library belongs to the setting because the mix contains BC001, whose price
    // is not in the base-price libraries.
    for (const char* name : {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb", "bccl.mdb", "hntsj.mdb"})
        library(f.target, name, "target");
    library(f.source, "hntsj.mdb", "backup");
    // The mix is in hntsj.mdb but has no row in any of the three base-price libraries, which are
    // themselves not part of this restore.
    for (const char* name : {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"})
        sql(f.target.file(name), "delete from nhcl where clbh = '26-  5-20';\n");
    f.prompter.answer(A::Yes);
    EXPECT_EQ(userlibs::restore(f.state, f.prompter, choose(f.source.path(), f.target.path(), {userlibs::Mixes}), {}),
              Outcome::Done);
    EXPECT_EQ(fixtures::marker(f.target.file("hntsj.mdb")), "backup");
    // For zqjjk.mdb the sum is 122.5 + 47.56 + 20.8 + 0.375 + 11.25 + 68 = 270.485. The last term,
    // 0.8 x 85, is the same in all three, since BC001 has one price in the supplementary library,
    // while the other components have a price in each base-price library.
    const struct {
        const char* name;
        double price;
    } libraries[] = {
        {"zqjjk.mdb", 0.35 * 350 + 0.82 * 58 + 0.4 * 52 + 0.15 * 2.5 + 2.5 * 4.5 + 68},
        {"zqjjk3.mdb", 0.35 * 367.5 + 0.82 * 60.9 + 0.4 * 54.6 + 0.15 * 2.63 + 2.5 * 4.73 + 68},
        {"zqjjk4.mdb", 0.35 * 385 + 0.82 * 63.8 + 0.4 * 57.2 + 0.15 * 2.75 + 2.5 * 4.95 + 68},
    };
    for (const auto& [name, price] : libraries) {
        const QString path = f.target.file(name);
        EXPECT_EQ(fixtures::column(path, "select clmc || '|' || clsm || '|' || cldw from nhcl where clbh = '26-  5-20'"),
                  QVariantList{"(补)普通泵送碎石砼|C30|方"})
            << name;
        EXPECT_NEAR(fixtures::value(path, "select cljj from nhcl where clbh = '26-  5-20'").toDouble(), price, 1e-9)
            << name;
        // Counting the rows of a mix that already had its price catches a run that adds rows for
        // each mix instead of only for those without one.
        EXPECT_EQ(fixtures::value(path, "select count(*) from nhcl where clbh = '26-  1-20'").toInt(), 1)
            << name << ": a mix that has its rows keeps them as they are";
    }
}

// The mix and base-price groups restored from a backup older than a mix made
// since (26-  1-21, in a project perhaps): the backup's record of codes given
// out holds another family alone, yet the next new mix of the family passes
// over 26-  1-21, whether that mix is still in the library or was deleted.
TEST(UserLibraries, ARestoreKeepsTheCodesGivenOutSinceTheBackup)
{
    const struct {
        const char* name;
        const char* since; // what the target's library holds of the mix made since
        bool priced;       // the target's base-price libraries hold its rows
    } cases[] = {
        {"the mix is there",
         "insert into pt (bh, hntmc, lj, qddj, shb, snbh, sn, lx) "
         "values ('26-  1-21', '(补)普通半干硬性碎石砼 C41', '40', '41', 0.4, ' 4-  1- 8', 0.4, 1);\n",
         true},
        {"the mix was deleted",
         "create table if not exists hntzdxh (qz text, xh integer);\n"
         "insert into hntzdxh values ('26-  1', 21);\n",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Folders f;
        for (const char* name : {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb", "bccl.mdb", "hntsj.mdb"}) {
            library(f.target, name, "target");
            library(f.source, name, "backup");
        }
        // The table may already be there from the stock library, hence the condition. The row says
        // that in the family 26-  5 the numbers up to 22 were given out; of 26-  1 the backup
        // knows nothing.
        sql(f.source.file("hntsj.mdb"), "create table if not exists hntzdxh (qz text, xh integer);\n"
                                        "insert into hntzdxh values ('26-  5', 22);\n");
        sql(f.target.file("hntsj.mdb"), QString::fromLatin1(c.since));
        if (c.priced)
            for (const char* name : {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"})
                sql(f.target.file(name), "insert into nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) "
                                         "values ('26-  1-21', '(补)普通半干硬性碎石砼', 'C41', '方', 190, 0);\n");
        // One Yes for the base prices and one for the mix library.
        f.prompter.answer(A::Yes);
        f.prompter.answer(A::Yes);
        ASSERT_EQ(userlibs::restore(f.state, f.prompter,
                                    choose(f.source.path(), f.target.path(), {userlibs::BasePrices, userlibs::Mixes}), {}),
                  Outcome::Done)
            << f.prompter.messages.join('|').toStdString();
        // Both libraries really were replaced, so the 21 expected next cannot come from the old
        // file having stayed; it must have been carried over from the target into the restored one
        // or its surroundings.
        ASSERT_EQ(fixtures::marker(f.target.file("hntsj.mdb")), "backup");
        ASSERT_EQ(fixtures::marker(f.target.file("zqjjk.mdb")), "backup");
        db::ScopedFile hnt(f.target.file("hntsj.mdb"), db::Access::ReadOnly);
        ASSERT_TRUE(hnt.ok());
        // In the first case 21 was known from the mix itself and its base-price rows, in the
        // second only from the target's record. Both have to give 22. The file is open for reading
        // only, so newMixCode can work out a code but not record it here.
        EXPECT_EQ(*mixlib::newMixCode(hnt.database(), f.target.path(), QStringLiteral("26-  1")),
                  QStringLiteral("26-  1-22"));
        EXPECT_EQ(*mixlib::newMixCode(hnt.database(), f.target.path(), QStringLiteral("26-  5")),
                  QStringLiteral("26-  5-23"))
            << "the backup's own record holds";
    }
}

// ----- The mix library's own backups ----------------------------------------------

// Every mix library backup the program made restores, whatever layout it was
// made in and whatever the target has added since: the program folder is the
// working folder (its master the live library, which a deletion gave a mark
// of codes given out), the backups are of an older layout. A backup is
// brought up to the current layout as it comes back; the target's mark holds.
TEST(UserLibraries, EveryOwnMixLibraryBackupRestoresWhateverLayoutItWasMadeIn)
{
    // The first three rows lack the record of codes, the first states or both, or have the first
    // states without column types, and all three can be upgraded. In the last row hntxgyz has the
    // wrong columns, so the steps cannot bring it to the current layout.
    const struct {
        const char* name;
        const char* backupSql; // run on a copy of the master
        const char* refusal;   // empty: restored
    } cases[] = {
        {"taken before the first deletion", "drop table hntzdxh;\npragma user_version = 0;\n", ""},
        {"of the layout before the first states", "drop table hntzdxh;\ndrop table hntxgyz;\npragma user_version = 0;\n",
         ""},
        {"with the first states made untyped by an older program",
         "drop table hntzdxh;\ndrop table hntxgyz;\n"
         "create table hntxgyz (hntbh, hntmc, zc, clmc1, clsm1, cljj1, clmc3, clsm3, cljj3, clmc4, clsm4, cljj4);\n"
         "pragma user_version = 0;\n",
         ""},
        {"with first states of a layout it cannot be brought from",
         "drop table hntxgyz;\ncreate table hntxgyz (zc TEXT, hntbh TEXT);\npragma user_version = 0;\n",
         "较早版本的配合比库备份"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Folders f;
        for (const QString& name : kMasters)
            f.target.stock(name);
        // From here on the target is also the program folder, so the hntsj.mdb about to be
        // replaced is the very file that otherwise serves as the master. The restore must not take
        // its changed contents for the reference layout.
        f.state.programDir = f.target.path();
        library(f.target, "hntsj.mdb", "target");
        // The target has given out the numbers of family 26-  1 up to 40. None of the backups
        // knows this, since their record is dropped or was never told.
        sql(f.target.file("hntsj.mdb"), "insert into hntzdxh values ('26-  1', 40);\n");
        library(f.source, "hntsj.mdb", "backup");
        sql(f.source.file("hntsj.mdb"), QString::fromUtf8(c.backupSql));
        f.prompter.answer(A::Yes);
        const Outcome outcome =
            userlibs::restore(f.state, f.prompter, choose(f.source.path(), f.target.path(), {userlibs::Mixes}), {});
        if (*c.refusal) {
            EXPECT_EQ(outcome, Outcome::Refused);
            // The only message is the refusal, so the Yes queued for overwriting was not used: the
            // layout is checked before the question.
            ASSERT_EQ(f.prompter.messages.size(), 1);
            EXPECT_TRUE(f.prompter.messages.at(0).contains(QString::fromUtf8(c.refusal)))
                << f.prompter.messages.at(0).toStdString();
            EXPECT_EQ(fixtures::marker(f.target.file("hntsj.mdb")), "target");
            continue;
        }
        ASSERT_EQ(outcome, Outcome::Done) << f.prompter.messages.join('|').toStdString();
        EXPECT_EQ(fixtures::marker(f.target.file("hntsj.mdb")), "backup");
        // Opened for writing, because the last check of the loop stores a first state in the
        // restored library.
        db::ScopedFile hnt(f.target.file("hntsj.mdb"), db::Access::ReadWrite);
        ASSERT_TRUE(hnt.ok());
        db::ScopedFile master(fixtures::programDir() + "hntsj.mdb", db::Access::ReadOnly);
        // This fixes the list itself before the loop uses it. With an empty list the column
        // comparison would pass without looking at anything, and a table added later must be
        // entered here.
        ASSERT_EQ(mixlayout::laterTables(), (QStringList{"hntxgyz", "hntzdxh"}));
        for (const QString& table : mixlayout::laterTables())
            EXPECT_EQ(db::columns(hnt.database(), table), db::columns(master.database(), table)) << table.toStdString();
        // The target's 40 outlived the replacement of its file, so the next code is 41 although
        // the backup does not contain that record.
        EXPECT_EQ(*mixlib::newMixCode(hnt.database(), f.target.path(), QStringLiteral("26-  1")),
                  QStringLiteral("26-  1-41"));
        // The restored library takes the writes that need the later tables.
        EXPECT_TRUE(mixlib::keepFirstState(hnt.database(), QStringLiteral("26-  1- 3"), false, "keep").ok());
    }
}

// A mix's proportions and its three base prices come back together: the base
// prices restored alone keep the price of the mix as the library still holds
// it (26-  1- 3 saved with 0.337 of cement at 171.2); the mix library
// restored alone gives a mix it brings back to the proportions it had before
// its first change the prices kept then (26-  1- 6 back to 186.0 from
// 204.605), and one without a kept state the price of its restored
// components.
TEST(UserLibraries, AMixsProportionsAndItsBasePricesComeBackTogether)
{
    const char* libraries[] = {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"};
    // The price of one code in one library. A value that holds no number reads as 0, which is why
    // the check of the recalculated price below also asks for more than 0.
    auto price = [](const QString& path, const char* code) {
        return fixtures::value(path, QStringLiteral("select cljj from nhcl where clbh = '%1'").arg(QLatin1String(code)))
            .toDouble();
    };
    {
        SCOPED_TRACE("the base prices alone");
        Folders f;
        for (const char* name : {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb", "bccl.mdb", "hntsj.mdb"})
            library(f.target, name, "target");
        for (const char* name : libraries)
            library(f.source, name, "backup");
        sql(f.target.file("hntsj.mdb"), "update pt set sn = 0.337, xg = 1 where bh = '26-  1- 3';\n");
        // Two prices are changed in each library: 171.2 belongs to the changed mix and has to
        // survive, while 999 is put on a component, ' 4-  1- 8', and has to be replaced by the
        // backup's price.
        for (const char* name : libraries)
            sql(f.target.file(name), "update nhcl set cljj = 171.2 where clbh = '26-  1- 3';\n"
                                     "update nhcl set cljj = 999 where clbh = ' 4-  1- 8';\n");
        f.prompter.answer(A::Yes);
        ASSERT_EQ(userlibs::restore(f.state, f.prompter, choose(f.source.path(), f.target.path(), {userlibs::BasePrices}), {}),
                  Outcome::Done);
        for (const char* name : libraries) {
            EXPECT_EQ(fixtures::marker(f.target.file(name)), "backup") << name;
            // The backup's libraries hold the price of the unchanged proportions. Had it come
            // through, the mix would be stored with 0.337 of cement at the price of another
            // recipe.
            EXPECT_EQ(price(f.target.file(name), "26-  1- 3"), 171.2) << name;
            EXPECT_NE(price(f.target.file(name), " 4-  1- 8"), 999) << name << ": the rest comes from the backup";
        }
    }
    {
        SCOPED_TRACE("the mix library alone");
        Folders f;
        for (const char* name : {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb", "bccl.mdb", "hntsj.mdb"})
            library(f.target, name, "target");
        library(f.source, "hntsj.mdb", "backup");
        // One price for each library in the order of the array above. They differ, so a price put
        // into the wrong library is noticed.
        const double kept[] = {186.0, 195.3, 204.6};
        db::ScopedFile backup(f.source.file("hntsj.mdb"), db::Access::ReadOnly);
        // The components are read from the backup in the form the library itself uses. The kept
        // state stored below can then equal exactly what the restore brings back.
        Result<mixlib::HeldMixes> first = mixlib::heldMixes(backup.database());
        ASSERT_TRUE(first.ok());
        // Closed before the restore, so the test does not hold the backup file open while the run
        // reads it.
        backup.close();
        // 26-  1- 6 changed with its first state kept, 26-  1- 3 changed
        // before first states were kept.
        fixtures::withFile(f.target.file("hntsj.mdb"), [&](const QSqlDatabase& file) {
            fixtures::execSql(file, "update pt set sn = 0.45, xg = 1 where bh in ('26-  1- 6', '26-  1- 3');\n"
                                    "insert into hntxgk (hntbh, shb, clyl, clbh, tld, gl) values ('26-  1- 6', 0.4, 0.39, ' 4-  1- 8', '30', 0);\n"
                                    "insert into hntxgk (hntbh, shb, clyl, clbh, tld, gl) values ('26-  1- 3', 0.5, 0.3, ' 4-  1- 8', '30', 0);\n");
            // A row holds the code, the name, the components and then name, grade and price for
            // each of the three libraries. Only 26-  1- 6 gets one; 26-  1- 3 is changed in the
            // same way but has no first state to go back to.
            ASSERT_TRUE(db::run(file,
                                "insert into hntxgyz values ('26-  1- 6', '普通半干硬性碎石砼 C40', ?, "
                                "'普通半干硬性碎石砼', 'C40', ?, '普通半干硬性碎石砼', 'C40', ?, '普通半干硬性碎石砼', 'C40', ?)",
                                {first->at("26-  1- 6").components, kept[0], kept[1], kept[2]})
                            .ok());
        });
        // Both mixes start from the same price, so their different results come from the kept
        // state alone. In the third library the kept 204.6 is close to 204.605, and the exact
        // comparison still tells them apart.
        for (const char* name : libraries)
            sql(f.target.file(name), "update nhcl set cljj = 204.605 where clbh in ('26-  1- 6', '26-  1- 3');\n");
        f.prompter.answer(A::Yes);
        ASSERT_EQ(userlibs::restore(f.state, f.prompter, choose(f.source.path(), f.target.path(), {userlibs::Mixes}), {}),
                  Outcome::Done)
            << f.prompter.messages.join('|').toStdString();
        EXPECT_EQ(fixtures::marker(f.target.file("hntsj.mdb")), "backup");
        for (size_t i = 0; i < std::size(libraries); ++i) {
            const QString path = f.target.file(libraries[i]);
            EXPECT_EQ(price(path, "26-  1- 6"), kept[i]) << libraries[i];
            const double restored = price(path, "26-  1- 3");
            EXPECT_NE(restored, 204.605) << libraries[i] << ": priced for its restored components";
            EXPECT_GT(restored, 0) << libraries[i];
        }
    }
}

// The closing question says what a run copied and what it left: nothing
// copied after a No to the only question, or some of the groups.
TEST(UserLibraries, TheClosingQuestionSaysWhatWasCopiedAndWhatWasNot)
{
    // In the second row the base prices are declined with No and the mix library with Cancel; both
    // count as not copied. The files of a declined group are listed by name, all three for the
    // base prices, although only one question was asked for them.
    const struct {
        const char* name;
        std::vector<A> answers; // base prices, then the mix library
        const char* question;
    } cases[] = {
        {"every group copied", {A::Yes, A::Yes}, "文件拷贝完毕，是否退出？"},
        {"nothing copied", {A::No, A::Cancel}, "没有拷贝任何文件。\n没有覆盖、保持原样：zqjjk.mdb、zqjjk3.mdb、zqjjk4.mdb、hntsj.mdb。\n是否退出？"},
        {"the mix library left", {A::Yes, A::No}, "已拷贝：zqjjk.mdb、zqjjk3.mdb、zqjjk4.mdb。\n没有覆盖、保持原样：hntsj.mdb。\n是否退出？"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Folders f;
        for (const char* name : {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb", "hntsj.mdb"}) {
            library(f.target, name, "target");
            library(f.source, name, "backup");
        }
        for (A answer : c.answers)
            f.prompter.answer(answer);
        userlibs::Summary summary;
        userlibs::Hooks hooks;
        // The restore fills the summary through this pointer, so the object must outlive the call.
        // The closing question is worked out from it afterwards and is not among the prompter's
        // messages.
        hooks.summary = &summary;
        ASSERT_EQ(userlibs::restore(f.state, f.prompter,
                                    choose(f.source.path(), f.target.path(), {userlibs::BasePrices, userlibs::Mixes}), hooks),
                  Outcome::Done);
        EXPECT_EQ(userlibs::closingQuestion(summary), QString::fromUtf8(c.question));
        // The expected marker is taken from the summary, not from the case, so the report and the
        // file on disk have to agree: a library listed as skipped must still be the target's own.
        EXPECT_EQ(fixtures::marker(f.target.file("hntsj.mdb")), summary.skipped.contains("hntsj.mdb") ? "target" : "backup");
    }
}
