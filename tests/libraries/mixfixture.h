#pragma once

// The demo mix library hntsj.mdb in a working folder of its own, with the
// three base-price libraries and bccl.mdb beside it; the library, zqjjk.mdb
// and bccl.mdb open.

#include "common/database.h"
#include "support/fixtures.h"

#include <QSqlDatabase>

#include <gtest/gtest.h>

// The demo concrete 26-1-20 given a first admixture no library holds
// ("13-999- 9"), for the cases of a mix that cannot be priced.
inline void addUnknownComponent(const QSqlDatabase& hnt)
{
    fixtures::execSql(hnt, QStringLiteral("UPDATE pt SET chlbh1 = '13-999- 9', chl1 = 1.5 WHERE bh = '26-  1-20'"));
}

// A real library may hold a template row for a family: a row coded with the
// bare family prefix, from which a new mix by family starts. The demo library
// ships none (no project can use such a row); the tests of the template rule
// add one to every family table, the pumped one with two admixtures for its
// captions.
inline void addFamilyTemplates(const QString& hntPath)
{
    fixtures::withFile(hntPath, [](const QSqlDatabase& hnt) {
        fixtures::execSql(hnt, QString::fromUtf8(
        "INSERT INTO pt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, lx, xg) VALUES ('26-  1', '普通半干硬性碎石砼（现浇） C25', '40', '25', NULL, 0.5, ' 4-  1- 8', 0.3, ' 5- 49-31', 0.85, ' 5-  9- 5', 0.45, '24- 41- 1', 0.15, 0, 0);\n"
        "INSERT INTO kd (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, yqjbh, yqj) VALUES ('26-  3', '抗冻半干硬性碎石砼（现浇） C30,F250', '40', '30', '250', 0.45, ' 4-  1- 9', 0.33, ' 5- 49-31', 0.825, ' 5-  9- 5', 0.47, '24- 41- 1', 0.15, '13- 50- 1', 0.066);\n"
        "INSERT INTO ptbshnt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx, wjjbh1, wjj1, chlbh1, chl1) VALUES ('26-  5', '普通泵送碎石砼（现浇） C30', '40', '30', NULL, 0.45, ' 4-  1- 9', 0.4, ' 5- 49-31', 0.78, ' 5-  9- 6', 0.52, '24- 41- 1', 0.18, '13-107- 1', 3.2, '13-109- 1', 2.4, '13-108- 1', 0.06);\n"
        "INSERT INTO kdhnt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx, yqjbh, yqj) VALUES ('26-  7', '抗冻泵送碎石砼（现浇） C30,F250', '40', '30', '250', 0.42, ' 4-  1- 9', 0.42, ' 5- 49-31', 0.77, ' 5-  9- 5', 0.5, '24- 41- 1', 0.176, '13-107- 1', 3.4, '13- 50- 1', 0.08);\n"
        "INSERT INTO sxhnt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx, yqjbh, yqj) VALUES ('26-  9', '水下灌注碎石砼 C25', '40', '25', NULL, 0.5, ' 4-  1- 8', 0.43, ' 5- 49-31', 0.74, ' 5-  9- 5', 0.55, '24- 41- 1', 0.2, '13-107- 1', 3, '13- 50- 1', 0.05);\n"
        "INSERT INTO gjhnt (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx) VALUES ('26- 11', '高强砼（现浇） C50', '20', '50', NULL, 0.32, ' 4-  1- 9', 0.52, ' 5- 49-29', 0.76, ' 5-  9- 6', 0.42, '24- 41- 1', 0.165, '13-107- 1', 5.2);\n"
        "INSERT INTO pt2 (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui) VALUES ('26- 12', '普通半干硬性碎石砼（预制） C30', '40', '30', NULL, 0.45, ' 4-  1- 9', 0.35, ' 5- 49-31', 0.84, ' 5-  9- 6', 0.44, '24- 41- 1', 0.155);\n"
        "INSERT INTO kd2 (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, yqjbh, yqj) VALUES ('26- 14', '抗冻半干硬性碎石砼（预制） C30,F250', '40', '30', '250', 0.42, ' 4-  1- 9', 0.36, ' 5- 49-31', 0.83, ' 5-  9- 6', 0.44, '24- 41- 1', 0.15, '13- 50- 1', 0.072);\n"
        "INSERT INTO ptbshnt2 (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx) VALUES ('26- 16', '普通泵送碎石砼（预制） C35', '40', '35', NULL, 0.42, ' 4-  1- 9', 0.43, ' 5- 49-31', 0.77, ' 5-  9- 6', 0.5, '24- 41- 1', 0.18, '13-107- 1', 3.4);\n"
        "INSERT INTO kdhnt2 (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx, yqjbh, yqj) VALUES ('26- 18', '抗冻泵送碎石砼（预制） C35,F300', '40', '35', '300', 0.4, ' 4-  1- 9', 0.44, ' 5- 49-31', 0.76, ' 5-  9- 6', 0.49, '24- 41- 1', 0.176, '13-107- 1', 3.6, '13- 50- 1', 0.088);\n"
        "INSERT INTO gjhnt2 (bh, hntmc, lj, qddj, kdbh, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, nxbh, nx) VALUES ('26- 20', '高强砼（预制） C60', '20', '60', NULL, 0.3, ' 4-  1- 9', 0.55, ' 5- 49-29', 0.75, ' 5-  9- 6', 0.4, '24- 41- 1', 0.16, '13-107- 1', 5.5);\n"));
    });
}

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
