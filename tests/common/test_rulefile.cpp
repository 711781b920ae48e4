#include "common/rulefile.h"
#include "support/fixtures.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The rule stays in a writable program folder; an installed copy keeps the
// user's rule in the data folder, stocked once from the program folder.
TEST(RuleFile, ProgramFolderWhileWritableElseTheUsersDataFolder)
{
    fixtures::WorkDir program;
    fixtures::WorkDir data;
    program.stock(QStringLiteral("qf_bc.mdb"));
    const QString dataDir = data.path() + QStringLiteral("zq");

    Result<QString> writable = rulefile::locate(program.path(), true, dataDir);
    ASSERT_TRUE(writable.ok());
    EXPECT_EQ(*writable, program.file(QStringLiteral("qf_bc.mdb")));
    EXPECT_FALSE(QFile::exists(dataDir + QStringLiteral("/qf_bc.mdb")));

    Result<QString> installed = rulefile::locate(program.path(), false, dataDir);
    ASSERT_TRUE(installed.ok());
    EXPECT_EQ(*installed, dataDir + QStringLiteral("/qf_bc.mdb"));
    EXPECT_EQ(fixtures::dump(*installed), fixtures::dump(program.file(QStringLiteral("qf_bc.mdb"))));

    // The user's rule, once there, is never replaced by the shipped one.
    fixtures::withFile(*installed, [](const QSqlDatabase& rule) {
        fixtures::execSql(rule, QStringLiteral("update info set mc = '用户规定'"));
    });
    ASSERT_TRUE(rulefile::locate(program.path(), false, dataDir).ok());
    EXPECT_EQ(fixtures::value(*installed, QStringLiteral("select mc from info")).toString(), QStringLiteral("用户规定"));
}

} // namespace
