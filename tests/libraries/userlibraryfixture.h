#pragma once

// Folders of the user-library backup and restore tests: a program folder of
// their own (the fee rule lives there), a source or backup folder and a
// target folder, each stocked from the build's masters.

#include "common/database.h"
#include "support/fixtures.h"
#include "support/scriptedprompter.h"
#include "support/teststate.h"

#include <QFile>
#include <QVariant>

#include <gtest/gtest.h>

namespace userlibfixture {

inline const QStringList kMasters = {"zqjgk.mdb", "zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb",
                                     "bccl.mdb",  "zbdek.mdb", "hntsj.mdb",  "qf_bc.mdb"};

struct Folders {
    fixtures::WorkDir program;
    fixtures::WorkDir source;
    fixtures::WorkDir target;
    TestState state;
    ScriptedPrompter prompter;

    Folders()
    {
        for (const QString& name : kMasters)
            program.stock(name);
        state.programDir = program.path();
        state.workDir = target.path();
    }
};

// A library of the masters in `dir` carrying `mark` in an extra table, so its
// content can be told apart after a copy.
inline void library(const fixtures::WorkDir& dir, const QString& name, const QString& mark)
{
    QFile::remove(dir.file(name));
    ASSERT_TRUE(QFile::copy(fixtures::programDir() + name, dir.file(name)));
    QFile(dir.file(name)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    fixtures::withFile(dir.file(name), [&](const QSqlDatabase& file) {
        fixtures::execSql(file, "create table mark (t text);\n");
        ASSERT_TRUE(db::run(file, "insert into mark values (?)", {mark}).ok());
    });
}

// A region file dj<N>.djk (any name) made from the template with its identity row.
inline void regionFile(const fixtures::WorkDir& dir, const QString& name, int region, const QVariant& description)
{
    QFile::remove(dir.file(name));
    ASSERT_TRUE(QFile::copy(fixtures::programDir() + "zqjgk.mdb", dir.file(name)));
    QFile(dir.file(name)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    fixtures::withFile(dir.file(name), [&](const QSqlDatabase& file) {
        ASSERT_TRUE(db::run(file, "insert into dqsm (djbh, dqsm) values (?, ?)", {region, description}).ok());
    });
}

inline void sql(const QString& path, const QString& statements)
{
    fixtures::withFile(path, [&](const QSqlDatabase& file) { fixtures::execSql(file, statements); });
}

} // namespace userlibfixture
