/*
 * Tries the database layer on real SQLite files in temporary folders: opening and checking,
 * stamps, nested transactions, copying rows, compaction, clearing leftovers and copying files.
 * Most tests start from the three-row file of makeSample, and rowCount opens a file again to see
 * what is left in it. Connections are known by name across the whole process, so a test gives up
 * the names it opened before it ends. The failure tests look at the disk as well as at the
 * returned status: a refused task must leave the old file whole and nothing half made beside it.
 */
#include "common/database.h"
#include "common/filedurability.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/time.h>
#include <cstdio>
#include <ctime>

namespace {

// A small database file with one table of three rows.
QString makeSample(const fixtures::WorkDir& dir, const QString& name)
{
    const QString path = dir.file(name);
    // db::open refuses a missing file, so an empty one is made first; SQLite takes a file of no
    // bytes for an empty database. A file already under this name is emptied.
    QFile(path).open(QIODevice::WriteOnly);
    {
        // The block ends the handle before the name is closed below, as Qt complains when a
        // connection is removed while a QSqlDatabase still refers to it.
        Result<QSqlDatabase> database = db::open(QStringLiteral("sample"), path);
        EXPECT_TRUE(database.ok()) << database.status().text().toStdString();
        fixtures::execSql(*database, QStringLiteral(
            "create table t (a integer, b text, c real);\n"
            "insert into t values (1, 'x', 1.5);\n"
            "insert into t values (2, 'y', 2.5);\n"
            "insert into t values (3, 'z', 3.5);\n"));
    }
    db::close(QStringLiteral("sample"));
    return path;
}

// Gives -1 when the file does not open or the count fails, which no real count can equal, so a
// caller's comparison fails instead of the test crashing. It opens read-only, so that looking at a
// file does not change it.
int rowCount(const QString& path, const QString& table)
{
    int count = -1;
    {
        Result<QSqlDatabase> database = db::open(QStringLiteral("count"), path, db::Access::ReadOnly);
        if (!database.ok())
            return -1;
        Result<QVariant> n = db::scalar(*database, QStringLiteral("select count(*) from ") + db::ident(table));
        count = n.ok() ? n->toInt() : -1;
    }
    db::close(QStringLiteral("count"));
    return count;
}

} // namespace

TEST(Database, OpeningAMissingFileFailsWithoutCreatingIt)
{
    fixtures::WorkDir dir;
    Result<QSqlDatabase> database = db::open(QStringLiteral("missing"), dir.file("none.zq"));
    EXPECT_FALSE(database.ok());
    EXPECT_EQ(database.status().code(), 3024);
    // SQLite by itself creates a missing file when it opens one for writing, so the refusal has to
    // come before that; neither a file nor a registered name may be left.
    EXPECT_FALSE(QFile::exists(dir.file("none.zq")));
    EXPECT_FALSE(db::isOpen(QStringLiteral("missing")));
}

TEST(Database, AFileThatIsNotADatabaseIsRefused)
{
    fixtures::WorkDir dir;
    QFile file(dir.file("junk.zq"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is not a database, just some text long enough to have a header");
    file.close();
    // SQLite puts off reading a file until the first statement, so a bare open would accept this
    // text; the refusal needs a real look at the content.
    EXPECT_FALSE(db::open(QStringLiteral("junk"), dir.file("junk.zq")).ok());
    EXPECT_FALSE(db::isDatabaseFile(dir.file("junk.zq")));
    EXPECT_FALSE(db::isOpen(QStringLiteral("junk")));
}

// A file is checked on its first open; once it has passed, a later open that
// finds it unchanged skips the check, so a file changed or replaced since must
// be checked again.
TEST(Database, AFileDamagedOrReplacedAfterItsCheckIsRefused)
{
    fixtures::WorkDir dir;
    const QString path = makeSample(dir, QStringLiteral("a.db"));
    // Closes the name whether or not the open went well, so each call is a new open and not the
    // use of a connection still there.
    const auto opens = [&path] {
        const bool ok = db::open(QStringLiteral("checked"), path).ok();
        db::close(QStringLiteral("checked"));
        return ok;
    };
    ASSERT_TRUE(opens());
    // The second open of the unchanged file is the one that may skip the check; both ways must
    // accept a good file.
    ASSERT_TRUE(opens());

    // Its header overwritten in place.
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // ReadWrite does not truncate: only the first 100 bytes, SQLite's whole file header, are
        // lost and the length stays, so the size alone would not betray the change.
        file.write(QByteArray(100, 'x'));
    }
    EXPECT_FALSE(opens());

    // Replaced by another file under its name.
    const QString other = makeSample(dir, QStringLiteral("b.db"));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(other, path));
    // A good file under the name is accepted again: the refusal just before must not stick to the
    // path.
    ASSERT_TRUE(opens());
    const QString junk = dir.file("junk.db");
    {
        QFile file(junk);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    // The plain rename replaces an existing target in one step, where QFile::rename would refuse.
    // The path has just passed its check as a good file, and that pass must not cover the new one.
    ASSERT_EQ(::rename(QFile::encodeName(junk).constData(), QFile::encodeName(path).constData()), 0);
    EXPECT_FALSE(opens());
}

// A stamp stays while the file stands unchanged, and changes with a commit
// to it or with another file put in its place.
TEST(Database, AStampChangesWithTheFile)
{
    fixtures::WorkDir dir;
    const QString path = makeSample(dir, QStringLiteral("a.db"));
    const std::optional<QByteArray> first = db::stamp(path);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(db::stamp(path), first);
    {
        Result<QSqlDatabase> database = db::open(QStringLiteral("stamped"), path);
        ASSERT_TRUE(database.ok());
        // One short row can fit into a page the file already has, so the length need not grow; the
        // stamp has to show the commit all the same.
        ASSERT_TRUE(db::run(*database, QStringLiteral("insert into t values (4, 'w', 4.5)")).ok());
    }
    db::close(QStringLiteral("stamped"));
    const std::optional<QByteArray> written = db::stamp(path);
    ASSERT_TRUE(written.has_value());
    EXPECT_NE(written, first);

    const QString other = makeSample(dir, QStringLiteral("b.db"));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(other, path));
    EXPECT_NE(db::stamp(path), written);
    // A missing file gives no stamp at all, so it cannot be taken for an unchanged file by
    // comparing with an earlier one.
    EXPECT_FALSE(db::stamp(dir.file("missing.db")).has_value());
}

TEST(Database, CloseAllClosesEveryRegisteredConnection)
{
    fixtures::WorkDir dir;
    const QString path = makeSample(dir, QStringLiteral("a.db"));
    ASSERT_TRUE(db::open(QStringLiteral("one"), path).ok());
    ASSERT_TRUE(db::open(QStringLiteral("two"), path, db::Access::ReadOnly).ok());
    // Counts the connections of the whole process: a name left open by an earlier test in the same
    // run would make this more than 2.
    EXPECT_EQ(db::openConnections().size(), 2);
    db::closeAll();
    EXPECT_TRUE(db::openConnections().isEmpty());
    EXPECT_FALSE(db::isOpen(QStringLiteral("one")));
    EXPECT_FALSE(db::isOpen(QStringLiteral("two")));
}

TEST(Database, TransactionRollsBackUnlessCommittedAndNests)
{
    fixtures::WorkDir dir;
    const QString path = makeSample(dir, QStringLiteral("t.db"));
    Result<QSqlDatabase> database = db::open(QStringLiteral("tx"), path);
    ASSERT_TRUE(database.ok());
    {
        // The braces carry the test: leaving a block destroys the Transaction, and that rolls back
        // whatever was not committed. The rows go from 1,2,3 to 2,3, to 3 inside inner, back to
        // 2,3 and, with inner2, to 2,3,4, before outer takes everything back to 1,2,3.
        db::Transaction outer(*database, QStringLiteral("outer"));
        ASSERT_TRUE(db::run(*database, QStringLiteral("delete from t where a=1")).ok());
        {
            db::Transaction inner(*database, QStringLiteral("inner"));
            // SQLite refuses a BEGIN inside an open transaction, so a nested one must be started
            // in another way; this shows that it really was.
            ASSERT_TRUE(inner.active());
            ASSERT_TRUE(db::run(*database, QStringLiteral("delete from t where a=2")).ok());
            // inner rolls back: row 2 returns, row 1 stays deleted
        }
        {
            db::Transaction inner(*database, QStringLiteral("inner2"));
            ASSERT_TRUE(db::run(*database, QStringLiteral("insert into t values (4, 'w', 0)")).ok());
            // This commit only hands row 4 to outer. It is not final until outer commits too,
            // which is why the row is missing from the result below.
            ASSERT_TRUE(inner.commit().ok());
        }
        // outer is never committed: everything goes back
    }
    EXPECT_EQ(db::scalar(*database, QStringLiteral("select group_concat(a) from t"))->toString(),
              QStringLiteral("1,2,3"));
    {
        db::Transaction outer(*database, QStringLiteral("outer"));
        ASSERT_TRUE(db::run(*database, QStringLiteral("delete from t where a=1")).ok());
        {
            db::Transaction inner(*database, QStringLiteral("inner"));
            ASSERT_TRUE(db::run(*database, QStringLiteral("delete from t where a=2")).ok());
        }
        // Here outer keeps its own deletion of row 1, while row 2 has already come back with the
        // rollback of inner: 2,3 remains.
        ASSERT_TRUE(outer.commit().ok());
    }
    EXPECT_EQ(db::scalar(*database, QStringLiteral("select group_concat(a) from t"))->toString(),
              QStringLiteral("2,3"));
    db::close(QStringLiteral("tx"));
}

TEST(Database, CopyRowsByDeclaredPositionKeepsStoredOrder)
{
    fixtures::WorkDir dir;
    const QString path = makeSample(dir, QStringLiteral("c.db"));
    Result<QSqlDatabase> database = db::open(QStringLiteral("copy"), path);
    ASSERT_TRUE(database.ok());
    // Other names, and one column more than the source: columns meet by position.
    fixtures::execSql(*database, QStringLiteral("create table u (p integer, q text, r real, s text default 'd');\n"
                                                "update t set a=10 where a=1;\n"));
    // The condition names a column of the source table, and its ? takes the value from the list:
    // 1.5 stays out, 2.5 and 3.5 go over. The row whose a became 10 is the one left out.
    ASSERT_TRUE(db::copyRowsByPosition(*database, QStringLiteral("t"), *database, QStringLiteral("u"),
                                       QStringLiteral("c > ?"), {2.0})
                    .ok());
    Result<QSqlQuery> rows = db::exec(*database, QStringLiteral("select p, q, r, s from u order by rowid"));
    ASSERT_TRUE(rows.ok());
    QStringList seen;
    while (rows->next())
        seen << QStringLiteral("%1/%2/%3/%4").arg(rows->value(0).toString(), rows->value(1).toString(),
                                                  rows->value(2).toString(), rows->value(3).toString());
    // The fourth column has no partner in t, so it takes its default 'd' and not null; the order
    // by rowid shows that the rows arrived in the order they had.
    EXPECT_EQ(seen, (QStringList{"2/y/2.5/d", "3/z/3.5/d"}));
    // A table copied into itself doubles, it does not loop.
    ASSERT_TRUE(db::copyRowsByPosition(*database, QStringLiteral("t"), *database, QStringLiteral("t")).ok());
    // Copying into u took nothing from t, so its three rows become six. A copy that went on to
    // read its own new rows would pass that number.
    EXPECT_EQ(db::scalar(*database, QStringLiteral("select count(*) from t"))->toInt(), 6);
    db::close(QStringLiteral("copy"));
}

TEST(Database, CompactionReplacesTheFileAndKeepsItsRows)
{
    fixtures::WorkDir dir;
    const QString path = makeSample(dir, QStringLiteral("p.zq"));
    // The second path is where the compacted copy is built. Afterwards that name must be free and
    // the rows must be found under the old one.
    ASSERT_TRUE(db::compact(path, dir.file("user.new")).ok());
    EXPECT_FALSE(QFile::exists(dir.file("user.new")));
    EXPECT_EQ(rowCount(path, QStringLiteral("t")), 3);
}

TEST(Database, FailedCompactionLeavesTheOriginalIntact)
{
    fixtures::WorkDir dir;
    const QString path = makeSample(dir, QStringLiteral("p.zq"));
    QFile original(path);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // The bytes are kept, not just a row count, because a rewritten file could hold the same rows
    // and still not be the original.
    const QByteArray before = original.readAll();
    original.close();

    // A temporary path that cannot be written: VACUUM INTO fails.
    EXPECT_FALSE(db::compact(path, dir.file("no-such-folder/user.new")).ok());

    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), before);
    original.close();
    EXPECT_EQ(rowCount(path, QStringLiteral("t")), 3);
}

TEST(Database, TemporaryNamesAreClaimedAfreshAndNeverFollowALink)
{
    fixtures::WorkDir dir;
    fixtures::WorkDir elsewhere;
    const QString path = makeSample(dir, QStringLiteral("p.zq"));
    const QString victim = makeSample(elsewhere, QStringLiteral("victim.zq"));
    QFile victimFile(victim);
    ASSERT_TRUE(victimFile.open(QIODevice::ReadOnly));
    const QByteArray victimBytes = victimFile.readAll();
    victimFile.close();

    // A leftover of an interrupted compaction (with a journal of its own) and,
    // next time, a planted link: both go, and the compaction writes its own file.
    const QString temp = dir.file("user.new");
    // VACUUM INTO fails on a target that already has content, so without clearing this file first,
    // one interrupted compaction would block every later one under the same name.
    QFile leftover(temp);
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.write("leftover");
    leftover.close();
    // SQLite takes a file named like the database plus "-journal" for its rollback journal, so one
    // left from an earlier file must not stay beside a new file of that name.
    QFile journal(temp + "-journal");
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.close();
    ASSERT_TRUE(db::compact(path, temp).ok());
    EXPECT_FALSE(QFile::exists(temp));
    EXPECT_FALSE(QFile::exists(temp + "-journal"));

    // The link leads to a good database in another folder: written through, it would damage a file
    // that has nothing to do with this one.
    ASSERT_TRUE(QFile::link(victim, temp));
    ASSERT_TRUE(db::compact(path, temp).ok());
    // Both checks are needed: exists() follows a link and would call one with a missing target
    // absent, while isSymLink() looks at the entry itself.
    EXPECT_FALSE(QFileInfo(temp).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(temp));
    ASSERT_TRUE(victimFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(victimFile.readAll(), victimBytes) << "the link's target is untouched";
    EXPECT_EQ(rowCount(path, QStringLiteral("t")), 3);
}

TEST(Database, LeftoversOfInterruptedTasksGoOnceTheyAreNoLongerInUse)
{
    fixtures::WorkDir dir;
    // Ten minutes untouched (files and folders alike).
    const auto age = [](const QString& path) {
        const time_t then = time(nullptr) - 10 * 60;
        const struct timeval times[2] = {{then, 0}, {then, 0}};
        // A failed ASSERT leaves only this lambda, not the test around it, though the test still
        // counts as failed.
        ASSERT_EQ(::utimes(QFile::encodeName(path).constData(), times), 0) << path.toStdString();
    };
    // An old half-built file with its journal, an old staging folder with a
    // database inside, and the same made a moment ago (another instance's
    // work in progress).
    const QString oldFile = makeSample(dir, QStringLiteral("~A1.zq.new"));
    // The journal is not aged, yet it is expected to go: it follows the age of the file it belongs
    // to.
    QFile(oldFile + "-journal").open(QIODevice::WriteOnly);
    age(oldFile);
    const QString freshFile = makeSample(dir, QStringLiteral("~B1.zq.new"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("~pack-old"));
    makeSample(dir, QStringLiteral("~pack-old/P1.zq"));
    // Aged only after the database was made inside, since a new entry sets the folder's time to
    // now. The file within stays recent, so it is the folder's own time that decides.
    age(dir.file("~pack-old"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("~pack-new"));
    const QString mine = makeSample(dir, QStringLiteral("p.zq"));

    // The first list of patterns is for files, the second for folders; p.zq fits neither and so
    // stays whatever its age.
    ASSERT_TRUE(db::removeLeftovers(dir.path(), {"~*.zq.new"}, {"~pack-*"}).ok());
    EXPECT_FALSE(QFileInfo::exists(oldFile));
    EXPECT_FALSE(QFileInfo::exists(oldFile + "-journal"));
    EXPECT_FALSE(QFileInfo::exists(dir.file("~pack-old")));
    EXPECT_TRUE(QFileInfo::exists(freshFile));
    EXPECT_TRUE(QFileInfo::exists(dir.file("~pack-new")));
    EXPECT_EQ(rowCount(mine, QStringLiteral("t")), 3) << "nothing else is touched";
}

TEST(Database, FailedTemplateCopyLeavesTheTargetIntact)
{
    fixtures::WorkDir dir;
    const QString target = makeSample(dir, QStringLiteral("target.zq"));
    EXPECT_FALSE(db::copyFile(dir.file("missing.dat"), target).ok());
    EXPECT_EQ(db::copyFile(dir.file("missing.dat"), target).code(), 53);
    EXPECT_EQ(rowCount(target, QStringLiteral("t")), 3);
    // A target in a folder that does not exist: nothing is written anywhere.
    EXPECT_FALSE(db::copyFile(target, dir.file("nowhere/copy.zq")).ok());
    // The source was good this time, so the missing folder alone makes the copy fail. The exact
    // listing also shows that no partial copy was left here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("target.zq")});
}

TEST(Database, TemplateCopyIsByteForByte)
{
    fixtures::WorkDir dir;
    const QString source = makeSample(dir, QStringLiteral("s.dat"));
    const QString target = makeSample(dir, QStringLiteral("t.zq"));
    // The target already exists: copyFile takes it as a file to replace, not as an error.
    ASSERT_TRUE(db::copyFile(source, target).ok());
    QFile a(source), b(target);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
}
