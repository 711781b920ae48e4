#pragma once

#include "analysis/analysisfixture.h"
#include "analysis/unitprices.h"
#include "common/progress.h"
#include "estimate/pricing.h"

#include <array>
#include <vector>

// A project with the libraries the unit-price window reads (the analysis's
// plus gljcxk.mdb), whose lines carry offshore flags, and the fee result
// marked current so that a save has a flag to clear.
class UnitPriceFixture : public AnalysisFixture {
protected:
    void SetUp() override
    {
        AnalysisFixture::SetUp();
        dir.stock("gljcxk.mdb");
        base("50-  1- 1", "人工", nullptr, "工日", 85.3);
        ASSERT_TRUE(db::run(project, "insert into qfhzb1 (qfid) values (1)").ok());
        state.project.feesCalculated = true;
    }

    void table(int gjbxh, int wh = 0, double degcl = 1, int degclsl = 1)
    {
        ASSERT_TRUE(db::run(project,
                            "insert into dejg (gjbxh, demc, degcl, degclsl, tzxs, wh) values (?, ?, ?, ?, 1, ?)",
                            {gjbxh, QStringLiteral("表%1").arg(gjbxh), degcl, degclsl, wh})
                        .ok());
    }

    struct PricedLine {
        const char* code;
        double de;
        double jj, scj, bxj;
        int wh = 0;
        int delx = 0;
        int kh = 0;
    };
    // The lines of table gjbxh, numbered from 1 on.
    void lines(int gjbxh, std::initializer_list<PricedLine> list)
    {
        int ljsx = 1;
        for (const PricedLine& l : list) {
            ASSERT_TRUE(db::run(project,
                                "insert into data (gjbxh, ljbh, ljsx, de, delx, wh, kh, jj, scj, bxj) "
                                "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                {gjbxh, QString::fromUtf8(l.code), ljsx++, l.de, l.delx, l.wh, l.kh, l.jj, l.scj,
                                 l.bxj})
                            .ok());
        }
    }

    // jj, scj, bxj of line ljsx of table gjbxh.
    Prices prices(int gjbxh, int ljsx)
    {
        std::vector<QSqlRecord> found = rows(QStringLiteral("select jj, scj, bxj from data where gjbxh=%1 and ljsx=%2")
                                                 .arg(gjbxh)
                                                 .arg(ljsx));
        if (found.size() != 1) {
            ADD_FAILURE() << "no line " << ljsx << " in table " << gjbxh;
            return {};
        }
        return {number(found[0], "jj"), number(found[0], "scj"), number(found[0], "bxj")};
    }
    // Every stored price of every line, in line order.
    std::vector<double> allLinePrices()
    {
        std::vector<double> out;
        for (const QSqlRecord& r : rows("select jj, scj, bxj from data order by gjbxh, ljsx"))
            for (const char* c : {"jj", "scj", "bxj"})
                out.push_back(number(r, c));
        return out;
    }

    unitprices::PriceSheet load()
    {
        Result<unitprices::PriceSheet> sheet = unitprices::LoadPriceSheet(project, state, state.project);
        if (!sheet.ok()) {
            ADD_FAILURE() << sheet.status().text().toStdString();
            return {};
        }
        return *sheet;
    }
    // The row of `code` listed at market price `market` (offshore factor taken off).
    unitprices::PriceRow& row(unitprices::PriceSheet& sheet, const char* code, double market)
    {
        for (unitprices::PriceRow& r : sheet.rows)
            if (r.code == QString::fromUtf8(code) && r.listed[unitprices::Market] == market)
                return r;
        ADD_FAILURE() << "no row " << code << " at " << market;
        static unitprices::PriceRow none;
        return none;
    }
    Status save(const unitprices::PriceSheet& sheet)
    {
        NullProgress progress;
        return unitprices::SavePriceSheet(project, state, state.project, pricing, sheet, progress);
    }

    pricing::PricingState pricing;
};
