#include "support/fixtures.h"

#include "common/database.h"

#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

namespace fixtures {

QString programDir()
{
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
    QFile::remove(file(name));
    if (!QFile::copy(programDir() + name, file(name)))
        ADD_FAILURE() << "cannot copy " << name.toStdString() << " into the working folder";
    QFile(file(name)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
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
    return column(path, sql).value(0);
}

} // namespace fixtures
