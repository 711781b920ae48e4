// The layouts of the user libraries: each master carries the version its
// kind names, and a library of the working folder of an older layout is
// brought to the master's tables and columns by the one upgrade of its kind.
#include "common/filelayout.h"
#include "libraries/librarylayouts.h"
#include "support/fixtures.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

struct Library {
    const char* file;   // in the working folder
    const char* master; // in the program folder
    const char* older;  // what a file of the layout before versions lacks
};

const Library kLibraries[] = {
    {"bccl.mdb", "bccl.mdb", "drop table bcbh;\n"},
    {"zbdek.mdb", "zbdek.mdb", ""},
    {"zqjjk.mdb", "zqjjk.mdb", ""},
    {"zqjjk3.mdb", "zqjjk3.mdb", ""},
    {"zqjjk4.mdb", "zqjjk4.mdb", ""},
    {"qf_bc.mdb", "qf_bc.mdb", ""},
    {"hntsj.mdb", "hntsj.mdb", "drop table hntzdxh;\ndrop table hntxgyz;\n"},
    {"dj3.djk", "zqjgk.mdb", "drop table dqsm;\nalter table cljg drop column clbxj;\n"},
};

int versionOf(const QString& path)
{
    return fixtures::value(path, "pragma user_version").toInt();
}

} // namespace

TEST(LibraryLayouts, EveryMasterCarriesTheVersionOfItsKind)
{
    for (const Library& library : kLibraries) {
        SCOPED_TRACE(library.file);
        const filelayout::Kind* kind = librarylayouts::kindOf(QString::fromLatin1(library.file));
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(versionOf(fixtures::programDir() + library.master), kind->version);
    }
}

// Start-up: every library of the folder of the layout before versions is
// brought to its master's tables and columns, its rows kept, and stamped; one
// of a newer layout is named and left as it is, the others still upgraded.
TEST(LibraryLayouts, AFolderOfOlderLibrariesIsBroughtToTheMastersLayout)
{
    fixtures::WorkDir dir;
    for (const Library& library : kLibraries) {
        ASSERT_TRUE(QFile::copy(fixtures::programDir() + library.master, dir.file(library.file)));
        QFile(dir.file(library.file)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        fixtures::withFile(dir.file(library.file), [&](const QSqlDatabase& file) {
            fixtures::execSql(file, QString::fromLatin1(library.older) + "pragma user_version = 0;\n");
        });
    }
    ASSERT_TRUE(QFile::copy(fixtures::programDir() + "zqjgk.mdb", dir.file("dj9.djk")));
    QFile(dir.file("dj9.djk")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    fixtures::withFile(dir.file("dj9.djk"), [](const QSqlDatabase& file) {
        fixtures::execSql(file, "pragma user_version = 7;\n");
    });
    const QStringList newer = fixtures::dump(dir.file("dj9.djk"));
    const QString prices = "select count(*) from cljg";
    const int priceRows = fixtures::value(dir.file("dj3.djk"), prices).toInt();

    const Status upgraded = librarylayouts::bringFolderUpToDate(dir.path());
    EXPECT_FALSE(upgraded.ok());
    EXPECT_TRUE(upgraded.userText().contains(QStringLiteral("单价库dj9.djk是更新版本的本程序写的")))
        << upgraded.userText().toStdString();
    EXPECT_EQ(fixtures::dump(dir.file("dj9.djk")), newer);
    for (const Library& library : kLibraries) {
        SCOPED_TRACE(library.file);
        const QString path = dir.file(library.file);
        const QString master = fixtures::programDir() + library.master;
        EXPECT_EQ(versionOf(path), versionOf(master));
        for (const QVariant& table : fixtures::column(master, "select name from sqlite_master where type = 'table'"))
            EXPECT_EQ(fixtures::column(path, QStringLiteral("select name from pragma_table_info('%1')").arg(table.toString())),
                      fixtures::column(master, QStringLiteral("select name from pragma_table_info('%1')").arg(table.toString())))
                << table.toString().toStdString();
    }
    EXPECT_EQ(fixtures::value(dir.file("dj3.djk"), prices).toInt(), priceRows);
    EXPECT_EQ(fixtures::value(dir.file("dj3.djk"), "select count(*) from cljg where clbxj = 0").toInt(), priceRows)
        << "the comparison price added with its default";
}
