#include "common/rulefile.h"
#include "support/fixtures.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The rule the program works on lives in the user's own folder, stocked
// once from the program folder; a state that names no user folder reads the
// program folder's copy.
TEST(RuleFile, TheUsersFolderHoldsTheRuleStockedOnceFromTheProgramFolder)
{
    fixtures::WorkDir program;
    fixtures::WorkDir data;
    program.stock(QStringLiteral("qf_bc.mdb"));
    const QString userDir = data.path() + QStringLiteral("zq");

    Result<QString> shipped = rulefile::locate(program.path(), QString());
    ASSERT_TRUE(shipped.ok());
    EXPECT_EQ(*shipped, program.file(QStringLiteral("qf_bc.mdb")));
    EXPECT_FALSE(QFile::exists(userDir + QStringLiteral("/qf_bc.mdb")));

    Result<QString> users = rulefile::locate(program.path(), userDir);
    ASSERT_TRUE(users.ok());
    EXPECT_EQ(*users, userDir + QStringLiteral("/qf_bc.mdb"));
    EXPECT_EQ(fixtures::dump(*users), fixtures::dump(program.file(QStringLiteral("qf_bc.mdb"))));

    // The user's rule, once there, is never replaced by the shipped one,
    // not even when a build has remade the program folder's copy.
    fixtures::withFile(*users, [](const QSqlDatabase& rule) {
        fixtures::execSql(rule, QStringLiteral("update info set mc = '用户规定'"));
    });
    fixtures::withFile(program.file(QStringLiteral("qf_bc.mdb")), [](const QSqlDatabase& rule) {
        fixtures::execSql(rule, QStringLiteral("update info set mc = '新版规定'"));
    });
    ASSERT_TRUE(rulefile::locate(program.path(), userDir).ok());
    EXPECT_EQ(fixtures::value(*users, QStringLiteral("select mc from info")).toString(), QStringLiteral("用户规定"));
}

} // namespace
