#pragma once

// Region files of a working folder for the library tests (engine and windows).

#include "common/database.h"
#include "support/fixtures.h"
#include "support/teststate.h"

#include <QFile>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace regionfixture {

// A working folder with the base-price library zqjjk.mdb, and the state the
// library window works with (no project open).
class Folder {
public:
    Folder()
    {
        work.stock(QStringLiteral("zqjjk.mdb"));
        state.programDir = fixtures::programDir();
        state.workDir = work.path();
    }

    // A region file `name` made from the template: dqsm holds (region,
    // description) and cljg only the rows of `rowsSql`.
    void makeFile(const QString& name, int region, const QString& description, const QString& rowsSql = QString()) const
    {
        const QString path = work.file(name);
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(fixtures::programDir() + QStringLiteral("zqjgk.mdb"), path));
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        fixtures::withFile(path, [&](const QSqlDatabase& file) {
            fixtures::execSql(file, QStringLiteral("delete from cljg;\n"));
            ASSERT_TRUE(db::run(file, QStringLiteral("insert into dqsm (djbh, dqsm) values (?, ?)"),
                                {region, description})
                            .ok());
            if (!rowsSql.isEmpty())
                fixtures::execSql(file, rowsSql);
        });
    }

    // Both prices of `code` in a file, nullopt when it has no row.
    std::optional<std::pair<double, double>> prices(const QString& name, const QString& code) const
    {
        std::optional<std::pair<double, double>> found;
        fixtures::withFile(work.file(name), [&](const QSqlDatabase& file) {
            Result<QSqlQuery> row = db::exec(file, QStringLiteral("select clscj, clbxj from cljg where clbh=?"), {code});
            ASSERT_TRUE(row.ok());
            if (row->next())
                found = std::pair{row->value(0).toDouble(), row->value(1).toDouble()};
        });
        return found;
    }

    QVariantList column(const QString& name, const char* sql) const
    {
        return fixtures::column(work.file(name), QString::fromUtf8(sql));
    }

    fixtures::WorkDir work;
    TestState state;
};

} // namespace regionfixture
