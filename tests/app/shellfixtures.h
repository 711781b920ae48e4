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

// A program folder holding the six user libraries, each with content that
// tells where a copy came from.
inline void stockProgramFolder(const fixtures::WorkDir& program)
{
    for (const QString& name : workfolder::libraries())
        writeFile(program.file(name), "program:" + name.toUtf8());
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
