#pragma once

#include "adjust/chapters.h"
#include "common/database.h"
#include "estimate/entrybuffer.h"
#include "estimate/entrydriver.h"
#include "estimate/pricing.h"
#include "estimate/quotawriter.h"
#include "project/resultfile.h"
#include "support/fixtures.h"
#include "support/scriptedprompter.h"
#include "support/teststate.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <vector>

// Readable test output for texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// A project in a working folder that also serves as the program folder: every
// book and library is a copy of the generated demo file, so a test can add
// rows of its own with addRows() before the entry opens them.
class EntryFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        entry.setChapterAdjustment(adjust::AdjustQuotaChapterWithoutWindows);
        for (const char* file : {"wobrinde1.mdb", "ckdek.mdb", "xgdek.mdb", "zbdek.mdb", "stb.mdb", "zqjgk.mdb",
                                 "zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb", "bccl.mdb", "hntsj.mdb"})
            dir.stock(QString::fromLatin1(file));
        ASSERT_TRUE(resultfile::create(fixtures::programDir(), dir.path(), fixtures::header("P1")).ok());
        state.programDir = dir.path();
        state.workDir = dir.path();
        state.project.path = resultfile::path(dir.path(), "P1");
        state.project.regionNo = 0;
        state.project.priceLibPath = dir.file(QStringLiteral("dj0.djk"));
        state.project.worksClass = 1;
        state.priceInputMode = 1;
        state.entryEditMode = 1;
        Result<QSqlDatabase> file = db::open(QStringLiteral("ProjectDb"), state.project.path);
        ASSERT_TRUE(file.ok()) << file.status().text().toStdString();
        project = *file;
    }
    void TearDown() override
    {
        entry.close();
        project = QSqlDatabase();
        db::closeAll();
    }

    // Runs statements on a copy in the working folder (before the entry opens it).
    void addRows(const char* file, const char* sql)
    {
        {
            Result<QSqlDatabase> database =
                db::open(QStringLiteral("fixture"), dir.file(QString::fromLatin1(file)));
            ASSERT_TRUE(database.ok()) << database.status().text().toStdString();
            fixtures::execSql(*database, QString::fromUtf8(sql));
        }
        db::close(QStringLiteral("fixture"));
    }

    void openEntry()
    {
        Status opened = entry.open(project);
        ASSERT_TRUE(opened.ok()) << opened.text().toStdString();
    }

    // Looks up a quota of `source` and confirms the quantity (and, for the
    // hydraulic-works book, the name): one table written in mode 1.
    entry::EntryStep enter(entry::QuotaSource source, const QString& number, const QString& quantity)
    {
        entry.setSource(source);
        const entry::LookupOutcome found = entry.lookup(number);
        EXPECT_EQ(found.kind, entry::LookupOutcome::Kind::Found) << number.toStdString();
        entry::EntryStep step = entry.DE_Proc(quantity);
        if (source == entry::QuotaSource::Standard && step.kind == entry::EntryStep::Kind::LinesLoaded)
            step = entry.confirmName(number, quantity);
        return step;
    }

    struct Line {
        const char* code;
        double coef;
    };

    // Opens the entry and puts a quota (number q) with these lines into the
    // buffer, as the lookup, the loading and the rules would.
    void prepare(int q, std::initializer_list<Line> lines,
                 entry::QuotaSource source = entry::QuotaSource::Standard)
    {
        if (!entry.isOpen())
            openEntry();
        buffer.clearForLookup();
        buffer.source = source;
        buffer.curQuotaNo = static_cast<qint16>(q);
        buffer.curItemName = QStringLiteral("测试定额");
        buffer.curItemUnit = QStringLiteral("m3");
        buffer.curTableUnitQty = 10;
        buffer.quotaKindLetter = entry::sourceLetter(source);
        for (const Line& l : lines)
            ASSERT_TRUE(buffer.appendLine(QString::fromUtf8(l.code), l.coef).ok());
    }

    Status write(double quantity = 1) { return entry::WriteQuotaItem(entry.context(), pricing, quantity); }

    // Writes and moves on to the next table number, as mode 1 does.
    void writeTable(double quantity = 1)
    {
        Status written = write(quantity);
        ASSERT_TRUE(written.ok()) << written.text().toStdString();
        buffer.startNextEntry();
    }

    struct Row {
        QString ljbh;
        int ljsx = 0;
        double de = 0;
        int kh = 0;
        int delx = 0;
        int wh = 0;
        Prices prices{};
    };

    // The `data` rows of a table in stored order.
    std::vector<Row> rows(int gjbxh)
    {
        std::vector<Row> result;
        Result<QSqlQuery> q = db::exec(project,
                                       "select ljbh, ljsx, de, kh, delx, wh, jj, scj, bxj from data where gjbxh=? "
                                       "order by rowid",
                                       {gjbxh});
        EXPECT_TRUE(q.ok());
        while (q.ok() && q->next()) {
            Row r;
            r.ljbh = q->value(0).toString();
            r.ljsx = q->value(1).toInt();
            r.de = q->value(2).toDouble();
            r.kh = q->value(3).toInt();
            r.delx = q->value(4).toInt();
            r.wh = q->value(5).toInt();
            r.prices = {q->value(6).toDouble(), q->value(7).toDouble(), q->value(8).toDouble()};
            result.push_back(r);
        }
        return result;
    }

    // The `dejg` row of a table, or an empty record.
    QSqlRecord table(int gjbxh)
    {
        Result<QSqlQuery> q = db::exec(project, "select * from dejg where gjbxh=?", {gjbxh});
        if (!q.ok() || !q->next())
            return QSqlRecord();
        return q->record();
    }

    int count(const char* sql, const QVariantList& values = {})
    {
        Result<QVariant> n = db::scalar(project, QString::fromUtf8(sql), values);
        EXPECT_TRUE(n.ok());
        return n.ok() ? n->toInt() : -1;
    }

    // The cljg row of a code in the unit-price file: {market, comparison}, or nothing.
    std::optional<std::pair<double, double>> unitPrice(const QString& code)
    {
        Result<QSqlQuery> q =
            db::exec(db::connection(QStringLiteral("PriceLibDb")), "select clscj, clbxj from cljg where clbh=?", {code});
        if (!q.ok() || !q->next())
            return std::nullopt;
        return std::pair{q->value(0).toDouble(), q->value(1).toDouble()};
    }

    fixtures::WorkDir dir;
    TestState state;
    pricing::PricingState pricing;
    entry::EntryBuffer buffer;
    ScriptedPrompter prompter;
    QSqlDatabase project;
    entry::QuotaEntry entry{state, state.project, state, pricing, buffer, prompter};
};
