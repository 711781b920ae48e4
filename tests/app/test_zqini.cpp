/*
 * Pins down how the lines of zq.ini become settings and how settings become lines again. The table
 * of ReadCase rows goes through zqini::parse alone, without a file; the later tests add splitting
 * the text, writing, reading from disk, choosing the file's place and applying the settings to the
 * program's state. Reading is line by line and order matters: a folder line counts only if the
 * flag line before it allowed it. What zqini::write puts down, zqini::read must give back, so a
 * change on one side needs the same change on the other.
 */
#include "app/zqini.h"
#include "support/fixtures.h"
#include "support/teststate.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The rows of the table below fill these fields by position, and three of them are plain ints in a
// row: a swapped pair would still compile.
struct ReadCase {
    const char* what;
    QStringList lines;
    int estimateKind;
    int entryEditMode;
    int priceInputMode;
    QString workDir;
};

// GoogleTest finds this by the argument's namespace, so it must stay beside ReadCase; without it a
// failing case is printed as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.what;
}

// Serves both TEST_P and TEST_F: only the TEST_P body may call GetParam(), since the TEST_F tests
// run once and have no parameter.
class ZqIni : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ZqIni, FollowsTheReadingRules)
{
    const ReadCase& c = GetParam();
    const zqini::Settings s = zqini::parse(c.lines);
    EXPECT_EQ(s.estimateKind, c.estimateKind) << c.what;
    EXPECT_EQ(s.entryEditMode, c.entryEditMode) << c.what;
    EXPECT_EQ(s.priceInputMode, c.priceInputMode) << c.what;
    EXPECT_EQ(s.workDir, c.workDir) << c.what;
}

// The empty first argument leaves the test names without a prefix, as in
// ZqIni.FollowsTheReadingRules/case0. The number is the row's position, so a row put in the middle
// renumbers those after it. In the row with two folders, mlid=1 lets /a/ in, mlid=0 then shuts the
// later /b/ out, and /a/ stays.
INSTANTIATE_TEST_SUITE_P(
    , ZqIni,
    ::testing::Values(
        ReadCase{"empty file: every key missing", {}, 0, 0, 0, ""},
        ReadCase{"the six lines as written",
                 {"gys=001", "modi=002", "djinp = 001", "mlid=1", "gzml=/home/u/work/", "azml=/tmp/"},
                 1, 2, 1, "/home/u/work/"},
        ReadCase{"gzml before any mlid is ignored", {"gzml=/a/", "mlid=1"}, 0, 0, 0, ""},
        ReadCase{"gzml after mlid=0 is ignored", {"mlid=0", "gzml=/a/"}, 0, 0, 0, ""},
        ReadCase{"folder taken exactly as written", {"mlid=1", "gzml=/a/b"}, 0, 0, 0, "/a/b"},
        ReadCase{"the flag counts at the moment of the gzml line",
                 {"mlid=1", "gzml=/a/", "mlid=0", "gzml=/b/"}, 0, 0, 0, "/a/"},
        ReadCase{"a later gzml wins", {"mlid=1", "gzml=/a/", "gzml=/b/"}, 0, 0, 0, "/b/"},
        ReadCase{"a later gys wins", {"gys=001", "gys=002"}, 2, 0, 0, ""},
        ReadCase{"blanks around a line are trimmed", {"   modi=002   ", "  gys=001"}, 1, 2, 0, ""},
        ReadCase{"keys are case-sensitive", {"GYS=001", "Modi=001", "DJINP = 001"}, 0, 0, 0, ""},
        ReadCase{"djinp without blanks reads alike", {"djinp=001"}, 0, 0, 1, ""},
        ReadCase{"value from the end: a lone 1 reads as 2", {"gys=1", "modi=1", "djinp=1"}, 2, 2, 2, ""},
        ReadCase{"value from the end, not after '='", {"gysxx001"}, 1, 0, 0, ""},
        ReadCase{"mlid with blanks, last character decides", {"mlid = 1", "gzml=/c/"}, 0, 0, 0, "/c/"},
        ReadCase{"mlid ending in anything but 1 disables", {"mlid=1", "mlid=yes", "gzml=/c/"}, 0, 0, 0, ""},
        ReadCase{"azml is never read", {"mlid=1", "azml=/prev/"}, 0, 0, 0, ""},
        ReadCase{"gcszd has no effect", {"gcszd=001", "gcszd=/x/"}, 0, 0, 0, ""},
        ReadCase{"gzml takes everything from the sixth character", {"mlid=1", "gzml=/with blank/ "}, 0, 0, 0,
                 "/with blank/"},
        ReadCase{"empty gzml leaves no folder", {"mlid=1", "gzml="}, 0, 0, 0, ""}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(ZqIni, TextSplitsOnEveryLineEnd)
{
    // Holds all three line ends: CR LF, LF and a lone CR. Were the lone CR not a break, the gzml
    // text would hang on the mlid line and no folder would be read.
    const zqini::Settings s = zqini::parseText("gys=002\r\nmodi=001\nmlid=1\rgzml=/w/\r\n");
    EXPECT_EQ(s.estimateKind, 2);
    EXPECT_EQ(s.entryEditMode, 1);
    EXPECT_EQ(s.workDir, "/w/");
}

TEST_F(ZqIni, WritesTheSixLinesInOrder)
{
    zqini::Written w;
    w.estimateKind = 2;
    w.entryEditMode = 1;
    w.priceInputMode = 2;
    w.useFolderNextStart = true;
    w.workDir = "/home/u/工作/";
    w.prevWorkDir = "/home/u/";
    EXPECT_EQ(zqini::lines(w), (QStringList{"gys=002", "modi=001", "djinp = 002", "mlid=1",
                                            "gzml=/home/u/工作/", "azml=/home/u/"}));

    fixtures::WorkDir dir;
    const QString path = dir.file("zq.ini");
    ASSERT_TRUE(zqini::write(path, w).ok());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Opened without QIODevice::Text, which would turn each CR LF into LF and hide the line ends
    // this compares.
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              "gys=002\r\nmodi=001\r\ndjinp = 002\r\nmlid=1\r\ngzml=/home/u/工作/\r\nazml=/home/u/\r\n");
}

// Whatever the settings window writes, the next start reads back.
TEST_F(ZqIni, EveryWrittenCombinationReadsBack)
{
    fixtures::WorkDir dir;
    const QString path = dir.file("zq.ini");
    for (int kind : {1, 2})
        for (int edit : {1, 2})
            for (int price : {1, 2})
                for (bool next : {false, true}) {
                    // Filled by position in the order of the fields: the three modes, the flag,
                    // then the working and the previous folder.
                    zqini::Written w{kind, edit, price, next, dir.path() + "w/", "/prev/"};
                    ASSERT_TRUE(zqini::write(path, w).ok());
                    Result<zqini::Settings> s = zqini::read(path);
                    ASSERT_TRUE(s.ok());
                    EXPECT_EQ(s->estimateKind, kind);
                    EXPECT_EQ(s->entryEditMode, edit);
                    EXPECT_EQ(s->priceInputMode, price);
                    // With the flag off the folder is still written, but behind mlid=0, so reading
                    // gives none.
                    EXPECT_EQ(s->workDir, next ? dir.path() + "w/" : QString());
                }
}

TEST_F(ZqIni, MissingFileReadsAsEmptyAndUnreadableFileFails)
{
    fixtures::WorkDir dir;
    Result<zqini::Settings> missing = zqini::read(dir.file("zq.ini"));
    // No file is no error: the result is the same as for an empty one, zeros and no folder.
    ASSERT_TRUE(missing.ok());
    EXPECT_EQ(missing->estimateKind, 0);
    EXPECT_TRUE(missing->workDir.isEmpty());

    // A folder in the file's place cannot be read as a file.
    Result<zqini::Settings> unreadable = zqini::read(dir.path());
    EXPECT_FALSE(unreadable.ok());
}

TEST_F(ZqIni, FailedWriteLeavesNoFile)
{
    fixtures::WorkDir dir;
    const QString path = dir.file("no-such-folder/zq.ini");
    // The parent folder is missing and write must not make it, so the failure comes from the path
    // and not from the settings.
    EXPECT_FALSE(zqini::write(path, zqini::Written()).ok());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ZqIni, LivesInTheProgramFolderUnlessItIsReadOnly)
{
    // The answer depends on the arguments alone, so these folders need not exist. The program
    // folder comes with its closing "/", the other without, and both results have exactly one
    // before the name.
    EXPECT_EQ(zqini::pathFor("/opt/zq/", true, "/home/u/.config/brelmot"), "/opt/zq/zq.ini");
    EXPECT_EQ(zqini::pathFor("/opt/zq/", false, "/home/u/.config/brelmot"), "/home/u/.config/brelmot/zq.ini");
}

TEST_F(ZqIni, StartUpSetsModesAndFolders)
{
    struct Case {
        QString fileFolder;
        QString currentDir;
        QString expectedWorkDir;
        QString expectedPrev;
    };
    const Case cases[] = {
        {"", "/home/u", "/prog/", "/home/u/"},        // no folder in the file: the default one
        {"/data/w/", "/home/u/", "/data/w/", "/home/u/"},
        {"/data/w", "/", "/data/w/", "/"},            // kept with a trailing "/"
    };
    for (const Case& c : cases) {
        // A fresh state for each row, so that no folder left by the row before can pass for a
        // result.
        TestState state;
        zqini::Settings s;
        s.estimateKind = 2;
        s.entryEditMode = 0; // a missing key stays 0
        s.priceInputMode = 1;
        s.workDir = c.fileFolder;
        // The default folder also comes without its "/": for the first row "/prog" becomes
        // "/prog/" and "/home/u" becomes "/home/u/", while a lone "/" is not doubled.
        zqini::applyAtStartup(s, state, c.currentDir, "/prog");
        EXPECT_EQ(state.workDir, c.expectedWorkDir);
        EXPECT_EQ(state.prevWorkDir, c.expectedPrev);
        EXPECT_EQ(state.estimateKind, 2);
        EXPECT_EQ(state.entryEditMode, 0);
        EXPECT_EQ(state.priceInputMode, 1);
    }
}

} // namespace
