#pragma once

// Result files in a fixture working folder, for the tests of the file list and
// the file tasks.

#include "common/database.h"
#include "project/resultfile.h"
#include "support/fixtures.h"

#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

#include <optional>

namespace resultfiles {

struct Fields {
    QString code;
    QString name = QStringLiteral("码头工程");
    int gys = 1;       // 1 概算, 2 预算
    int region = 1;
    int worksClass = 1;
    bool offshore = false;
    QString date = QStringLiteral("2026-12-1");
    std::optional<QString> storedPassword = std::nullopt; // the raw upass value
    std::optional<QString> feeRunClass = std::nullopt;    // a gystableres row with this gclb
    std::optional<int> qfid = std::nullopt;               // a qfhzb1 row with this qfid
};

// Runs `body` on the file, opened under a connection of its own.
template <class Body>
void withFile(const QString& path, Body body)
{
    const QString name = QStringLiteral("fixture-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        Result<QSqlDatabase> file = db::open(name, path);
        ASSERT_TRUE(file.ok()) << file.status().text().toStdString();
        body(*file);
    }
    db::close(name);
}

inline void run(const QSqlDatabase& file, const QString& sql, const QVariantList& values = {})
{
    Status status = db::run(file, sql, values);
    ASSERT_TRUE(status.ok()) << status.text().toStdString();
}

inline QString make(const fixtures::WorkDir& dir, const Fields& fields)
{
    ProjectHeader h = fixtures::header(fields.code);
    h.gcmc = fields.name;
    h.gys = fields.gys;
    h.djdq = fields.region;
    h.gclb = fields.worksClass;
    h.wh = fields.offshore;
    h.bzrq = fields.date;
    Status created = resultfile::create(fixtures::programDir(), dir.path(), h);
    EXPECT_TRUE(created.ok()) << created.text().toStdString();
    const QString path = resultfile::path(dir.path(), fields.code);
    withFile(path, [&](const QSqlDatabase& file) {
        if (fields.storedPassword)
            run(file, QStringLiteral("insert into upass (password) values (?)"), {*fields.storedPassword});
        if (fields.feeRunClass)
            run(file, QStringLiteral("insert into gystableres (gclb) values (?)"), {*fields.feeRunClass});
        if (fields.qfid)
            run(file, QStringLiteral("insert into qfhzb1 (qfid) values (?)"), {*fields.qfid});
    });
    return path;
}

// A file with the extension of a result file that is no database at all.
inline QString makeBroken(const fixtures::WorkDir& dir, const QString& fileName)
{
    QFile file(dir.file(fileName));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is not a database, only text with the extension .zq\n");
    return file.fileName();
}

inline QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QVariant scalar(const QString& path, const QString& sql)
{
    QVariant value;
    withFile(path, [&](const QSqlDatabase& file) {
        Result<QVariant> v = db::scalar(file, sql);
        ASSERT_TRUE(v.ok()) << v.status().text().toStdString();
        value = *v;
    });
    return value;
}

} // namespace resultfiles
