#pragma once

// The demo mix library hntsj.mdb in a working folder of its own, with the
// three base-price libraries and bccl.mdb beside it; the library, zqjjk.mdb
// and bccl.mdb open.

#include "common/database.h"
#include "support/fixtures.h"

#include <QSqlDatabase>

#include <gtest/gtest.h>

class MixFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* file : {"hntsj.mdb", "zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb", "bccl.mdb"})
            dir.stock(QString::fromLatin1(file));
        hnt = open("MixHnt", "hntsj.mdb");
        supp = open("MixSupp", "bccl.mdb");
        base = open("MixBase", "zqjjk.mdb");
    }
    void TearDown() override
    {
        hnt = supp = base = QSqlDatabase();
        db::closeAll();
    }
    QSqlDatabase open(const char* name, const char* file)
    {
        Result<QSqlDatabase> opened = db::open(QString::fromLatin1(name), dir.file(QString::fromLatin1(file)));
        EXPECT_TRUE(opened.ok()) << opened.status().text().toStdString();
        return opened.ok() ? *opened : QSqlDatabase();
    }

    fixtures::WorkDir dir;
    QSqlDatabase hnt;
    QSqlDatabase supp;
    QSqlDatabase base;
};
