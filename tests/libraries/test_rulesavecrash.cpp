// However the program ends while the supplementary rule is saved, the rule
// and both base-price libraries hold all their old or all their new content
// (never a new rule over old base prices), and the save can be made again. A
// child process saves and is killed at its n-th write through SQLite, for
// n = 1, 2, ... until the save runs to its end.
#include "common/database.h"
#include "common/progress.h"
#include "libraries/killedwrites.h"
#include "libraries/rulelibrary.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace rulelibrary;
using killedwrites::runKilledAt;

const char* const kSaved[] = {"qf_bc.mdb", "zqjjk3.mdb", "zqjjk4.mdb"};

struct Folder {
    Folder() : dir(killedwrites::memoryFolderTemplate(QStringLiteral("zq-rulesave")))
    {
        for (const char* name : {"qf_bc.mdb", "zqjjk3.mdb", "zqjjk4.mdb", "stb.mdb"}) {
            const QString target = file(name);
            EXPECT_TRUE(QFile::copy(fixtures::programDir() + QString::fromLatin1(name), target)) << name;
            QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    QString file(const char* name) const { return dir.path() + QLatin1Char('/') + QString::fromLatin1(name); }
    // The three files the save writes, as one content.
    QStringList content() const
    {
        QStringList all;
        for (const char* name : kSaved)
            all << QString::fromLatin1(name) << fixtures::dump(file(name));
        return all;
    }
    // New labour prices and a rate: the rule, both libraries' labour rows and
    // their ships and machines change.
    bool save() const
    {
        Result<LoadedRule> loaded = loadRule(file("qf_bc.mdb"));
        if (!loaded.ok())
            return false;
        Rule rule = loaded->rule;
        typeAmount(rule.labour[works::kClass3][1], QStringLiteral("100"));
        typeAmount(rule.labour[works::kClass4][1], QStringLiteral("200"));
        typeRate(rule, works::kClass3, 1, Dyy, 3);
        NullProgress progress;
        const bool saved =
            saveRule({file("qf_bc.mdb"), file("zqjjk3.mdb"), file("zqjjk4.mdb"), file("stb.mdb")}, rule, true, progress)
                .ok();
        db::closeAll();
        return saved;
    }
    QTemporaryDir dir;
};

TEST(RuleSaveCrash, AKilledSaveLeavesTheRuleAndBothLibrariesAllOldOrAllNew)
{
    QStringList before;
    QStringList after;
    {
        Folder f;
        before = f.content();
        ASSERT_TRUE(f.save());
        after = f.content();
    }
    ASSERT_NE(before, after);
    int n = 1;
    for (; n < 1000; ++n) {
        Folder f;
        db::closeAll();
        const bool finished = runKilledAt(n, [&] { f.save(); });
        const QStringList content = f.content();
        EXPECT_TRUE(content == before || content == after) << "killed at write " << n;
        if (finished)
            break;
        // The save made again completes what was cut off.
        EXPECT_TRUE(f.save()) << "killed at write " << n;
        EXPECT_EQ(f.content(), after) << "killed at write " << n;
    }
    EXPECT_GT(n, 3) << "the save wrote almost nothing: the test proves little";
    EXPECT_LT(n, 1000) << "the save never ran to its end";
    ::testing::Test::RecordProperty("writes", n);
}

} // namespace
