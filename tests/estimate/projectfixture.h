#pragma once

#include "common/database.h"
#include "estimate/pricing.h"
#include "project/resultfile.h"
#include "support/fixtures.h"

#include <QSqlDatabase>
#include <QVariant>

#include <gtest/gtest.h>

#include <array>

// A fresh result file made from the generated user.dat, with helpers that add
// estimate tables, their lines and bill items.
class ProjectFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(resultfile::create(fixtures::programDir(), dir.path(), fixtures::header("P1")).ok());
        Result<QSqlDatabase> file = db::open(QStringLiteral("project"), resultfile::path(dir.path(), "P1"));
        ASSERT_TRUE(file.ok()) << file.status().text().toStdString();
        project = *file;
        // The file is thrown away after the test; waiting for the disk on
        // every fixture row would only make the tests slow.
        run("pragma synchronous=off");
    }
    void TearDown() override
    {
        project = QSqlDatabase();
        db::closeAll();
    }

    struct Table {
        int gjbxh = 1;
        double degcl = 1;
        int degclsl = 1;
        double tzxs = 1;
        int wh = 0;
        std::array<double, 12> amounts{}; // dejg order
    };

    void addTable(const Table& t)
    {
        QVariantList values = {t.gjbxh, QStringLiteral("表%1").arg(t.gjbxh), t.degcl, t.degclsl, t.tzxs, t.wh};
        for (double a : t.amounts)
            values.append(a);
        run("insert into dejg (gjbxh, demc, degcl, degclsl, tzxs, wh, dejj, descj, debxj, jjrgf, jjclf, "
            "jjcjf, scjrgf, scjclf, scjcjf, bxjrgf, bxjclf, bxjcjf) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            values);
    }

    struct Line {
        const char* code;
        double de;
        double jj = 0, scj = 0, bxj = 0;
        int delx = 0;
        int kh = 0;
        int wh = 0;
    };

    // Adds the lines of table gjbxh with running numbers from `firstLjsx` on.
    void addLines(int gjbxh, std::initializer_list<Line> lines, int firstLjsx = 1)
    {
        int ljsx = firstLjsx;
        for (const Line& l : lines)
            addLine(gjbxh, ljsx++, l);
    }
    void addLine(int gjbxh, int ljsx, const Line& l)
    {
        run("insert into data (gjbxh, ljbh, ljsx, de, kh, delx, wh, jj, scj, bxj) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {gjbxh, QString::fromUtf8(l.code), ljsx, l.de, l.kh, l.delx, l.wh, l.jj, l.scj, l.bxj});
    }

    // Bill item xh with the given table numbers in positions 20.. (0 after them).
    void addBillItem(int xh, std::initializer_list<int> tables)
    {
        QString columns = QStringLiteral("xh, mc");
        QString marks = QStringLiteral("?, ?");
        QVariantList values = {xh, QStringLiteral("清单%1").arg(xh)};
        int position = 1;
        for (int n : tables) {
            columns += QStringLiteral(", t%1").arg(position++);
            marks += QStringLiteral(", ?");
            values.append(n);
        }
        run("insert into fbgc (" + columns + ") values (" + marks + ")", values);
    }

    // The twelve amounts of bill item xh (positions 6..17).
    std::array<double, 12> billAmounts(int xh)
    {
        Result<QSqlQuery> q = db::exec(project,
                                       "select jj, scj, bxj, jjrgf, jjclf, jjcjf, scjrgf, scjclf, scjcjf, "
                                       "bxjrgf, bxjclf, bxjcjf from fbgc where xh=?",
                                       {xh});
        std::array<double, 12> a{};
        if (!q.ok() || !q->next()) {
            ADD_FAILURE() << "no bill item " << xh;
            return a;
        }
        for (int i = 0; i < 12; ++i)
            a[static_cast<size_t>(i)] = q->value(i).toDouble();
        return a;
    }

    // The twelve amounts of table gjbxh in dejg order.
    std::array<double, 12> tableAmounts(int gjbxh)
    {
        Result<QSqlQuery> q = db::exec(project,
                                       "select dejj, descj, debxj, jjrgf, jjclf, jjcjf, scjrgf, scjclf, scjcjf, "
                                       "bxjrgf, bxjclf, bxjcjf from dejg where gjbxh=?",
                                       {gjbxh});
        std::array<double, 12> a{};
        if (!q.ok() || !q->next()) {
            ADD_FAILURE() << "no estimate table " << gjbxh;
            return a;
        }
        for (int i = 0; i < 12; ++i)
            a[static_cast<size_t>(i)] = q->value(i).toDouble();
        return a;
    }

    // jj, scj, bxj of line ljsx of table gjbxh.
    Prices linePrices(int gjbxh, int ljsx)
    {
        Result<QSqlQuery> q =
            db::exec(project, "select jj, scj, bxj from data where gjbxh=? and ljsx=?", {gjbxh, ljsx});
        if (!q.ok() || !q->next()) {
            ADD_FAILURE() << "no line " << ljsx << " in table " << gjbxh;
            return {};
        }
        return {q->value(0).toDouble(), q->value(1).toDouble(), q->value(2).toDouble()};
    }

    void run(const QString& sql, const QVariantList& values = {})
    {
        Status status = db::run(project, sql, values);
        ASSERT_TRUE(status.ok()) << status.text().toStdString();
    }

    fixtures::WorkDir dir;
    QSqlDatabase project;
};
