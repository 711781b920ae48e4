#pragma once

#include "common/database.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "estimate/projectfixture.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <array>
#include <vector>

// A result file with a fee result written row by row: the estimate tables,
// gystableres, the flhz rates of the categories a test uses, the range lists
// and composite rates of qfhzb1 and the fee basis rows of gystablenr, with
// exactly the values of the worked examples.
class FeeReportFixture : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        run("insert into flhz default values");
        run("insert into qfhzb1 default values");
    }

    struct Estimate {
        int n = 1;
        double degcl = 1;
        int degclsl = 1;
        double tzxs = 1;
        double dejj = 0, descj = 0, debxj = 0;
        std::array<double, 3> scj{}; // scjrgf, scjclf, scjcjf
        std::array<double, 3> bxj{}; // bxjrgf, bxjclf, bxjcjf
    };
    void estimate(const Estimate& e)
    {
        run("insert into dejg (gjbxh, debh, demc, dedw, degcl, degclsl, tzxs, dejj, descj, debxj, scjrgf, scjclf, "
            "scjcjf, bxjrgf, bxjclf, bxjcjf) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {e.n, QString::number(1000 + e.n), QStringLiteral("表%1").arg(e.n), QStringLiteral("m3"), e.degcl,
             e.degclsl, e.tzxs, e.dejj, e.descj, e.debxj, e.scj[0], e.scj[1], e.scj[2], e.bxj[0], e.bxj[1],
             e.bxj[2]});
    }

    void feeResult(double gsfactor, double tax)
    {
        run("insert into gystableres (gsfactor, tax) values (?, ?)", {gsfactor, tax});
    }
    // dyyfl, clbyfl, sgfl, jtcfl, lsfl, xcfl, qyfl, cwfl of category n, per cent.
    void rates(int n, std::array<double, 8> percents)
    {
        const char* stems[] = {"dyyfl", "clbyfl", "sgfl", "jtcfl", "lsfl", "xcfl", "qyfl", "cwfl"};
        for (size_t i = 0; i < 8; ++i)
            run(QStringLiteral("update flhz set %1%2=?").arg(QLatin1String(stems[i])).arg(n), {percents[i]});
    }
    void profitRates(double lra, double lrg) { run("update flhz set lra=?, lrg=?", {lra, lrg}); }
    void range(int n, const QVariant& list) { run(QStringLiteral("update qfhzb1 set gjbh%1=?").arg(n), {list}); }
    void compositeRate(int n, double fl) { run(QStringLiteral("update qfhzb1 set fl%1=?").arg(n), {fl}); }
    // A fee basis row with its amounts as the fee run makes them: the
    // quantity times each unit price, in whole yuan.
    void feeRow(int xh, double gcl, double jjdj = 0, double scjdj = 0, double bxjdj = 0)
    {
        run("insert into gystablenr (xh, gcl, jjdj, scjdj, bxjdj, jjhj, scjhj, bxjhj) values (?, ?, ?, ?, ?, ?, ?, ?)",
            {xh, gcl, jjdj, scjdj, bxjdj, rounding::whole(gcl * jjdj), rounding::whole(gcl * scjdj),
             rounding::whole(gcl * bxjdj)});
    }
    // A bill item with its amounts at positions 6..17 and its tables.
    void billItem(int xh, double gclsl, std::array<double, 12> amounts, std::initializer_list<int> tables)
    {
        addBillItem(xh, tables);
        run("update fbgc set gclsl=?, dw=?, jj=?, scj=?, bxj=?, jjrgf=?, jjclf=?, jjcjf=?, scjrgf=?, scjclf=?, "
            "scjcjf=?, bxjrgf=?, bxjclf=?, bxjcjf=? where xh=?",
            {gclsl, QStringLiteral("项"), amounts[0], amounts[1], amounts[2], amounts[3], amounts[4], amounts[5],
             amounts[6], amounts[7], amounts[8], amounts[9], amounts[10], amounts[11], xh});
    }

    // Every row of `table` in stored order.
    std::vector<QSqlRecord> rows(const QString& table)
    {
        std::vector<QSqlRecord> out;
        Result<QSqlQuery> q = db::exec(project, "select * from " + table + " order by rowid");
        if (!q.ok()) {
            ADD_FAILURE() << q.status().text().toStdString();
            return out;
        }
        while (q->next())
            out.push_back(q->record());
        return out;
    }
    // The row of `table` whose xh is n (the first one).
    QSqlRecord row(const QString& table, int xh)
    {
        for (const QSqlRecord& r : rows(table)) {
            if (r.value(QStringLiteral("xh")).toInt() == xh)
                return r;
        }
        ADD_FAILURE() << "no row " << xh << " in " << table.toStdString();
        return QSqlRecord();
    }
};

// A named value of a report row.
struct Expect {
    const char* field;
    double value;
};

// Each field of `row` equals its value to 1e-9.
inline void expectFields(const QSqlRecord& row, std::initializer_list<Expect> expected)
{
    for (const Expect& e : expected)
        EXPECT_NEAR(row.value(QString::fromLatin1(e.field)).toDouble(), e.value, 1e-9) << e.field;
}
