/*
 * Sets up the database files for one test, fills them and reads results back. SetUp must run
 * before the other helpers, because it makes the files they write to and opens project. The
 * library helpers open their file through withFile for each call, while table, lines, rows and
 * analyse share the one open project connection. A test usually adds library rows, then a table
 * with its lines, runs the analysis and compares what rows or unitPrice return.
 */
#pragma once

#include "analysis/resourceanalysis.h"
#include "common/database.h"
#include "project/resultfile.h"
#include "support/fixtures.h"
#include "support/teststate.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

// A result file with the libraries of the analysis beside it, all emptied and
// filled with the few rows a test names: the base-price library zqjjk.mdb,
// the unit-price file dj0.djk, stb.mdb, bccl.mdb and zck.mdb. The working
// folder is the program folder too.
class AnalysisFixture : public ::testing::Test {
protected:
    // A failed ASSERT here leaves SetUp at once, and GoogleTest then skips the test body but still
    // calls TearDown.
    void SetUp() override
    {
        ASSERT_TRUE(resultfile::create(fixtures::programDir(), dir.path(), fixtures::header("P1")).ok());
        for (const char* name : {"zqjjk.mdb", "bccl.mdb", "stb.mdb", "zck.mdb"})
            dir.stock(QString::fromLatin1(name));
        ASSERT_TRUE(QFile::copy(fixtures::programDir() + QStringLiteral("zqjgk.mdb"), dir.file("dj0.djk")));
        // Deleting rows rather than creating new files keeps the table layout of the stocked
        // copies.
        lib("zqjjk.mdb", "delete from nhcl");
        lib("dj0.djk", "delete from cljg");
        lib("bccl.mdb", "delete from bccltab;\ndelete from bccj;\ndelete from clfx");
        lib("stb.mdb", "delete from cjclid;\ndelete from cjclbh;\ndelete from elfy;\ndelete from yljj");
        lib("zck.mdb", "delete from clfx;\ndelete from zck");

        // Both folders point at the working copies, so lookups through state meet the emptied
        // libraries and not the stocked ones in fixtures::programDir().
        state.programDir = dir.path();
        state.workDir = dir.path();
        state.project.priceLibPath = dir.file("dj0.djk");
        state.project.worksClass = 1;
        Result<QSqlDatabase> file = db::open(QStringLiteral("ProjectDb"), resultfile::path(dir.path(), "P1"));
        ASSERT_TRUE(file.ok()) << file.status().text().toStdString();
        project = *file;
        // The files are thrown away after the test; waiting for the disk on
        // every fixture row would only make the tests slow.
        db::run(project, "pragma synchronous=off");
    }
    void TearDown() override
    {
        // The handle is let go before the connections are closed, since Qt complains when a
        // connection is removed while a QSqlDatabase still refers to it.
        project = QSqlDatabase();
        db::closeAll();
    }

    // SQL statements (separated by ";\n") on a file of the working folder.
    void lib(const char* file, const QString& sql)
    {
        fixtures::withFile(dir.file(QString::fromLatin1(file)), [&](const QSqlDatabase& db) {
            fixtures::execSql(db, QStringLiteral("pragma synchronous=off;\n") + sql);
        });
    }
    void lib(const char* file, const char* sql) { lib(file, QString::fromUtf8(sql)); }

    // A null spec is bound as an empty QVariant, not as text.
    void base(const char* code, const char* name, const char* spec, const char* unit, double price, int jjId = 0)
    {
        fixtures::withFile(dir.file("zqjjk.mdb"), [&](const QSqlDatabase& db) {
            db::run(db, "pragma synchronous=off");
            ASSERT_TRUE(db::run(db, "insert into nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) values (?, ?, ?, ?, ?, ?)",
                                {QString::fromUtf8(code), QString::fromUtf8(name),
                                 spec ? QVariant(QString::fromUtf8(spec)) : QVariant(), QString::fromUtf8(unit), price,
                                 jjId})
                            .ok());
        });
    }
    void price(const char* code, const QVariant& market, const QVariant& comparison)
    {
        fixtures::withFile(dir.file("dj0.djk"), [&](const QSqlDatabase& db) {
            db::run(db, "pragma synchronous=off");
            // ASSERT_TRUE returns from the lambda only; the failure is recorded, but the calling
            // test carries on.
            ASSERT_TRUE(db::run(db, "insert into cljg (clbh, clscj, clbxj) values (?, ?, ?)",
                                {QString::fromUtf8(code), market, comparison})
                            .ok());
        });
    }

    void table(int gjbxh, double degcl, double degclsl, double tzxs = 1)
    {
        ASSERT_TRUE(db::run(project, "insert into dejg (gjbxh, demc, degcl, degclsl, tzxs) values (?, ?, ?, ?, ?)",
                            {gjbxh, QStringLiteral("表%1").arg(gjbxh), degcl, degclsl, tzxs})
                        .ok());
    }

    // The field order is the order of the braces in a test: {"50-  1- 1", 2, 42, 80, 70} gives de
    // 2, jj 42, scj 80 and bxj 70, with delx and kh left at 0.
    struct Line {
        const char* code;
        double de;
        double jj = 0, scj = 0, bxj = 0;
        int delx = 0;
        int kh = 0;
    };
    // The lines of table gjbxh, numbered from 1 on.
    void lines(int gjbxh, std::initializer_list<Line> list)
    {
        // Numbering restarts with each call, whatever the table already holds: two lines and then
        // one more for the same table get 1, 2 and 1.
        int ljsx = 1;
        for (const Line& l : list) {
            ASSERT_TRUE(db::run(project,
                                "insert into data (gjbxh, ljbh, ljsx, de, kh, delx, jj, scj, bxj) "
                                "values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                {gjbxh, QString::fromUtf8(l.code), ljsx++, l.de, l.kh, l.delx, l.jj, l.scj, l.bxj})
                            .ok());
        }
    }

    // The rows `sql` selects from the result file.
    std::vector<QSqlRecord> rows(const QString& sql)
    {
        std::vector<QSqlRecord> out;
        Result<QSqlQuery> query = db::exec(project, sql);
        if (!query.ok()) {
            // ASSERT needs a function returning void, so the failure is added by hand and an empty
            // list returned.
            ADD_FAILURE() << query.status().text().toStdString();
            return out;
        }
        while (query->next())
            out.push_back(query->record());
        return out;
    }
    std::vector<QSqlRecord> rows(const char* sql) { return rows(QString::fromUtf8(sql)); }

    // The market and comparison price of a code in the unit-price file, or
    // nothing.
    std::vector<double> unitPrice(const char* code)
    {
        std::vector<double> out;
        fixtures::withFile(dir.file("dj0.djk"), [&](const QSqlDatabase& db) {
            Result<QSqlQuery> q = db::exec(db, "select clscj, clbxj from cljg where clbh=?", {QString::fromUtf8(code)});
            ASSERT_TRUE(q.ok());
            if (q->next())
                out = {q->value(0).toDouble(), q->value(1).toDouble()};
        });
        return out;
    }

    void analyse()
    {
        Status status = analysis::AnalyseResources(project, state, state.project);
        ASSERT_TRUE(status.ok()) << status.text().toStdString();
    }

    // Declared first and therefore destroyed last, after state and project.
    fixtures::WorkDir dir;
    TestState state;
    QSqlDatabase project;
};

inline QString text(const QSqlRecord& r, const char* column)
{
    return r.value(QString::fromLatin1(column)).toString();
}
// A NULL or an unknown column name also reads as 0, so an expected 0 does not prove that the
// column exists.
inline double number(const QSqlRecord& r, const char* column)
{
    return r.value(QString::fromLatin1(column)).toDouble();
}
