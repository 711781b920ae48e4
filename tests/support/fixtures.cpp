/*
 * Builds the files tests start from and reads databases back for comparison: working folders
 * stocked from the program folder, small marked databases, a database with a hot journal, and a
 * lock file left by an ended process. Database helpers open a uniquely named connection, work
 * inside an inner block and drop the connection after it. Problems are reported as test failures
 * in most helpers, while the plain readers return empty text or put the error in their output.
 */
#include "support/fixtures.h"

#include "common/database.h"
#include "support/teststate.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlDatabase>
#include <QLockFile>
#include <QUuid>

#include <gtest/gtest.h>

#include <array>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fixtures {

QString programDir()
{
    // The macro has to expand to a string literal, because the slash is joined to it at compile
    // time.
    return QStringLiteral(ZQ_PROGRAM_DIR "/");
}

WorkDir::WorkDir()
{
    if (!dir_.isValid())
        ADD_FAILURE() << "cannot create a temporary working folder";
}

QString WorkDir::path() const
{
    return dir_.path() + QLatin1Char('/');
}

void WorkDir::stock(const QString& name) const
{
    // QFile::copy refuses to overwrite, so an earlier copy has to go first.
    QFile::remove(file(name));
    if (!QFile::copy(programDir() + name, file(name)))
        ADD_FAILURE() << "cannot copy " << name.toStdString() << " into the working folder";
    // QFile::copy carries the permissions over; without this a read-only program file would give a
    // database the test cannot write.
    QFile(file(name)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

void stockWorkingFolder(const WorkDir& work, TestState& state, const QString& project)
{
    work.stock(QStringLiteral("zqjjk.mdb"));
    work.stock(QStringLiteral("bccl.mdb"));
    // Nothing is removed first here, so the folder must not hold a dj0.djk yet, or the copy fails
    // the test.
    if (!QFile::copy(programDir() + QStringLiteral("zqjgk.mdb"), work.file(QStringLiteral("dj0.djk"))))
        ADD_FAILURE() << "cannot copy the demo base prices into the working folder as dj0.djk";
    state.programDir = programDir();
    state.workDir = work.path();
    state.project.path = resultfile::path(work.path(), project);
    state.project.priceLibPath = work.file(QStringLiteral("dj0.djk"));
}

void makeMarkedDatabase(const QString& path, const QString& marker)
{
    QFile::remove(path);
    // Qt keeps connections in a registry by name, and adding a name again replaces the earlier
    // connection; the UUID keeps them apart.
    const QString name = QStringLiteral("marked-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        if (!database.open()) {
            ADD_FAILURE() << "cannot create " << path.toStdString();
        } else {
            execSql(database, QStringLiteral("create table mark (t text);\n"));
            Status inserted = db::run(database, QStringLiteral("insert into mark values (?)"), {marker});
            EXPECT_TRUE(inserted.ok()) << inserted.text().toStdString();
        }
        database.close();
    }
    // The handle had to leave its block first: Qt warns about a connection still in use when one
    // is alive at removal.
    QSqlDatabase::removeDatabase(name);
}

QString marker(const QString& path)
{
    QString text;
    const QString name = QStringLiteral("marker-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        Result<QSqlDatabase> file = db::open(name, path, db::Access::ReadOnly);
        if (file.ok()) {
            Result<QVariant> value = db::scalar(*file, QStringLiteral("select t from mark order by rowid limit 1"));
            if (value.ok())
                text = value->toString();
        }
    }
    db::close(name);
    return text;
}

QStringList dump(const QString& path)
{
    QStringList lines;
    const QString name = QStringLiteral("dump-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        Result<QSqlDatabase> file = db::open(name, path, db::Access::ReadOnly);
        if (file.ok()) {
            Result<QVariant> integrity = db::scalar(*file, QStringLiteral("pragma integrity_check"));
            lines.append(QStringLiteral("integrity: ")
                         + (integrity.ok() ? integrity->toString() : integrity.status().text()));
            for (const QString& table : db::tables(*file)) {
                // Rowid order makes two dumps comparable line by line. A row of table t holding 1
                // and x becomes "t: 1|x".
                Result<QSqlQuery> rows = db::exec(*file, QStringLiteral("select * from ") + db::ident(table)
                                                             + QStringLiteral(" order by rowid"));
                if (!rows.ok()) {
                    lines.append(table + QStringLiteral(": ") + rows.status().text());
                    // A table that cannot be read leaves its error as a line, and the remaining
                    // tables are still dumped.
                    continue;
                }
                while (rows->next()) {
                    QStringList values;
                    for (int i = 0; i < rows->record().count(); ++i)
                        values.append(rows->value(i).toString());
                    lines.append(table + QStringLiteral(": ") + values.join(QLatin1Char('|')));
                }
            }
        }
    }
    db::close(name);
    return lines;
}

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty bytes, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool replaceByCopy(const QString& from, const QString& to)
{
    QFile::remove(to);
    return QFile::copy(from, to);
}

} // namespace

void leaveHotJournal(const QString& path, const QString& sql)
{
    const QByteArray before = bytesOf(path);
    const QString running = path + QStringLiteral(".running");
    // The transaction runs on a second file, so no connection opened here touches the one at the
    // final path.
    ASSERT_TRUE(replaceByCopy(path, running));
    const QString name = QStringLiteral("crash-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(running);
        ASSERT_TRUE(database.open());
        QSqlQuery query(database);
        // In delete mode SQLite saves old page content in a "-journal" file beside the database
        // and writes changed pages to the database itself; in WAL mode they would go to another
        // file.
        ASSERT_TRUE(query.exec(QStringLiteral("pragma journal_mode=delete")));
        // With room for about ten pages, SQLite has to spill changed ones to the file before
        // commit, provided the SQL changes more than fit.
        ASSERT_TRUE(query.exec(QStringLiteral("pragma cache_size=10")));
        ASSERT_TRUE(query.exec(QStringLiteral("begin immediate")));
        for (const QString& statement : sql.split(QStringLiteral(";\n"), Qt::SkipEmptyParts))
            ASSERT_TRUE(query.exec(statement)) << statement.toStdString();
        // The moment of the kill: the file with the pages written so far, and
        // the journal that holds their old content.
        ASSERT_TRUE(replaceByCopy(running, path));
        // SQLite looks for a journal under the database's own name plus "-journal", so the copy is
        // renamed to match.
        ASSERT_TRUE(replaceByCopy(running + QStringLiteral("-journal"), path + QStringLiteral("-journal")));
        // Both copies must be taken by now: rollback restores the old pages and deletes the
        // journal of the running file.
        query.exec(QStringLiteral("rollback"));
        query.finish();
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    QFile::remove(running);
    QFile::remove(running + QStringLiteral("-journal"));
    // An empty or missing journal (size 0 either way) would not make SQLite roll anything back.
    ASSERT_GT(QFileInfo(path + QStringLiteral("-journal")).size(), 0);
    ASSERT_NE(bytesOf(path), before) << "no changed page reached the file before the crash";
}

ProjectHeader header(const QString& code)
{
    ProjectHeader h;
    h.gcdh = code;
    h.gcmc = QStringLiteral("测试工程") + code;
    h.gcsl = 1;
    h.gcjldw = QStringLiteral("m");
    h.bzr = QStringLiteral("张三");
    h.jhr = QStringLiteral("李四");
    h.bzrq = QStringLiteral("2026-12-1");
    return h;
}

void execSql(const QSqlDatabase& database, const QString& sql)
{
    // Only ";\n" separates, so a semicolon inside a line does not split. "a;\nb;" gives "a" and
    // "b;", and the last one loses its semicolon below.
    const QStringList statements = sql.split(QStringLiteral(";\n"), Qt::SkipEmptyParts);
    for (const QString& statement : statements) {
        if (statement.trimmed().isEmpty())
            continue;
        Status status = db::run(database, statement.trimmed().chopped(statement.trimmed().endsWith(';') ? 1 : 0));
        ASSERT_TRUE(status.ok()) << status.text().toStdString();
    }
}

void withFile(const QString& path, const std::function<void(const QSqlDatabase&)>& body)
{
    const QString name = QStringLiteral("fixture-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        Result<QSqlDatabase> file = db::open(name, path);
        if (!file.ok()) {
            ADD_FAILURE() << file.status().text().toStdString();
        } else {
            body(*file);
        }
    }
    db::close(name);
}

QVariantList column(const QString& path, const QString& sql)
{
    QVariantList values;
    // The query lives inside the lambda, so it is gone before withFile closes the connection.
    withFile(path, [&](const QSqlDatabase& file) {
        Result<QSqlQuery> query = db::exec(file, sql);
        if (!query.ok()) {
            ADD_FAILURE() << query.status().text().toStdString();
            return;
        }
        while (query->next())
            values.append(query->value(0));
    });
    return values;
}

QVariant value(const QString& path, const QString& sql)
{
    // QList::value returns a default, invalid QVariant when the list is empty, where indexing
    // would not be allowed.
    return column(path, sql).value(0);
}

bool untouchedFor(const QString& path, int seconds)
{
    const timespec then{QDateTime::currentSecsSinceEpoch() - seconds, 0};
    // Access and modification time are both set: at second 1000 with 60 given, each becomes 940.
    const std::array<timespec, 2> times{then, then};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times.data(), AT_SYMLINK_NOFOLLOW) == 0;
}

void writeLockOfAnEndedCopy(const QString& lockPath)
{
    // A child that has ended and been reaped: its number names no process.
    const pid_t child = ::fork();
    // _exit leaves at once, without running the exit handlers or flushing the buffers the child
    // inherited from the test process.
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    // Until it is waited for, an ended child stays a zombie and its number still counts as an
    // existing process.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    QByteArray content;
    {
        // A real QLockFile writes the content, so that everything but the process number is what
        // Qt itself would leave.
        QLockFile own(lockPath);
        ASSERT_TRUE(own.tryLock(0));
        QFile file(lockPath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        content = file.readAll();
    } // released: the file is gone
    const qsizetype firstLine = content.indexOf('\n');
    ASSERT_GT(firstLine, 0);
    // The first line holds the process number: "4242\napp\n" with child 4300 becomes
    // "4300\napp\n".
    content.replace(0, firstLine, QByteArray::number(qint64(child)));
    QFile file(lockPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace fixtures
