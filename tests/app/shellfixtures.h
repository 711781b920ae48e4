#pragma once

#include "app/workfolder.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace shellfixtures {

inline void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// A copy of the master library `name` at `path`, carrying `marker` (in a
// table `mark`, as fixtures::marker() reads it) to tell where it came from.
inline void markedLibrary(const QString& name, const QString& path, const QString& marker)
{
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(fixtures::programDir() + name, path)) << name.toStdString();
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    fixtures::withFile(path, [&](const QSqlDatabase& file) {
        fixtures::execSql(file, QStringLiteral("create table mark (t text);\ninsert into mark values ('%1');\n").arg(marker));
    });
}

// A program folder holding the six user libraries, copies of the masters
// whose markers say "program:bccl.mdb" and so on.
inline void stockProgramFolder(const fixtures::WorkDir& program)
{
    for (const QString& name : workfolder::libraries())
        markedLibrary(name, program.file(name), "program:" + name);
}

// A working folder `name` under `base`, marked as one by a copy of the
// master quota library.
inline QString workingFolder(const fixtures::WorkDir& base, const QString& name)
{
    const QString folder = base.path() + name + "/";
    EXPECT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(QFile::copy(fixtures::programDir() + workfolder::kMarkerLibrary, folder + workfolder::kMarkerLibrary));
    QFile(folder + workfolder::kMarkerLibrary).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return folder;
}

// A small SQLite file, so that a connection can be open while a command runs.
inline void makeDatabase(const QString& path)
{
    {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "shellfixtures-make");
        database.setDatabaseName(path);
        ASSERT_TRUE(database.open());
        QSqlQuery(database).exec("create table t (a integer)");
        database.close();
    }
    QSqlDatabase::removeDatabase("shellfixtures-make");
}

} // namespace shellfixtures
