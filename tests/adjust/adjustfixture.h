#pragma once

#include "adjust/chapters.h"
#include "adjust/dialogrequests.h"
#include "adjust/haulstore.h"
#include "common/database.h"
#include "common/filedurability.h"
#include "common/progress.h"
#include "estimate/chapterrules.h"
#include "estimate/entryfixture.h"
#include "estimate/pricing.h"
#include "project/resultfile.h"
#include "support/fixtures.h"
#include "support/teststate.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// Two fixtures of the adjustments: TableFixture, a project whose written
// tables the table adjustments change, and ChapterFixture, an open entry
// whose chapter rules and dialogs change the quota being entered.

// Rows a test puts into its copy of the demo quota book.
struct BookLine {
    const char* code;
    double de;
};
// Quota q with exactly these lines, in place of the book's.
inline QString quotaSql(int q, std::initializer_list<BookLine> lines)
{
    QString deColumns = QStringLiteral("de");
    QString deValues = QString::number(q);
    QString xmColumns = QStringLiteral("de");
    QString xmValues = QString::number(q);
    int i = 0;
    for (const BookLine& line : lines) {
        ++i;
        deColumns += QStringLiteral(", de%1").arg(i);
        deValues += QStringLiteral(", %1").arg(line.de, 0, 'g', 15);
        xmColumns += QStringLiteral(", bh%1").arg(i);
        xmValues += QStringLiteral(", '%1'").arg(QString::fromUtf8(line.code));
    }
    return QStringLiteral("delete from de where de=%1;\ndelete from xm where de=%1;\n").arg(q)
        + QStringLiteral("insert into de (%1) values (%2);\ninsert into xm (%3) values (%4)")
              .arg(deColumns, deValues, xmColumns, xmValues);
}
// The haul rule of debh1..debh2 in place of every row that overlaps it.
inline QString haulRuleSql(int debh1, int debh2, int base, int step, const char* unit,
                           std::vector<std::pair<int, double>> pairs, double mode)
{
    pairs.resize(4, {0, 0});
    return QStringLiteral("delete from yj where debh1<=%2 and debh2>=%1;\n"
                          "insert into yj (debh1, debh2, jzyj, bc, dw, hh1, zl1, hh2, zl2, hh3, zl3, hh4, zl4, "
                          "YJ_step) values (%1, %2, %3, %4, '%5', %6, %7, %8, %9, %10, %11, %12, %13, %14)")
        .arg(debh1)
        .arg(debh2)
        .arg(base)
        .arg(step)
        .arg(QString::fromUtf8(unit))
        .arg(pairs[0].first)
        .arg(pairs[0].second)
        .arg(pairs[1].first)
        .arg(pairs[1].second)
        .arg(pairs[2].first)
        .arg(pairs[2].second)
        .arg(pairs[3].first)
        .arg(pairs[3].second)
        .arg(mode);
}

// One `data` row as a test reads it back.
struct StoredDataRow {
    QString code;
    int ljsx = 0;
    double de = 0;
    int delx = 0;
    int kh = 0;
    int wh = 0;
    std::array<double, 3> prices{};
    QVariant ljmc;
};

// A working folder that is also the program folder: copies of the demo quota
// book, price libraries and shift costs, the region 0 unit-price file and an
// empty project P1 with both results marked current. A test writes the rule
// rows and quota lines its numbers depend on with setQuota() and bookSql(),
// and the tables it adjusts with addTable() and addLines().
class TableFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* file : {"wobrinde1.mdb", "stb.mdb", "zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb", "zqjgk.mdb"})
            dir.stock(QString::fromLatin1(file));
        ASSERT_TRUE(db::copyFile(dir.file(QStringLiteral("zqjgk.mdb")), dir.file(QStringLiteral("dj0.djk"))).ok());
        ASSERT_TRUE(resultfile::create(fixtures::programDir(), dir.path(), fixtures::header("P1")).ok());
        state.programDir = dir.path();
        state.workDir = dir.path();
        state.project.path = resultfile::path(dir.path(), "P1");
        state.project.priceLibPath = dir.file(QStringLiteral("dj0.djk"));
        state.project.worksClass = 1;
        Result<QSqlDatabase> file = db::open(QStringLiteral("ProjectDb"), state.project.path);
        ASSERT_TRUE(file.ok()) << file.status().text().toStdString();
        project = *file;
        run("pragma synchronous=off");
        run("update info set gljfx_id=1");
        run("insert into qfhzb1 (qfid) values (1)");
        state.project.feesCalculated = true;
        state.project.labourAnalysisDone = true;
    }
    void TearDown() override
    {
        project = QSqlDatabase();
        db::closeAll();
    }

    void run(const QString& sql, const QVariantList& values = {})
    {
        Status status = db::run(project, sql, values);
        ASSERT_TRUE(status.ok()) << status.text().toStdString() << " " << sql.toStdString();
    }

    // Statements on a copied file of the working folder.
    void fileSql(const QString& file, const QString& sql)
    {
        // The copies are thrown away after the test: no waiting for the disk.
        fixtures::withFile(dir.file(file), [&](const QSqlDatabase& database) {
            fixtures::execSql(database, QStringLiteral("pragma synchronous=off;\n") + sql);
        });
    }
    void bookSql(const QString& sql) { fileSql(QStringLiteral("wobrinde1.mdb"), sql); }

    // Quota q of the book with exactly these lines.
    void setQuota(int q, std::initializer_list<BookLine> lines) { bookSql(quotaSql(q, lines)); }
    // The haul rule of debh1..debh2 in place of every row that overlaps it.
    void setHaulRule(int debh1, int debh2, int base, int step, const char* unit,
                     std::vector<std::pair<int, double>> pairs, double mode)
    {
        bookSql(haulRuleSql(debh1, debh2, base, step, unit, std::move(pairs), mode));
    }

    struct Table {
        int gjbxh = 1;
        int debh = 0;
        QString name;
        int wh = 0;
        QVariant yl1{};
    };
    void addTable(const Table& t)
    {
        run("insert into dejg (gjbxh, debh, demc, dedw, degcl, degclsl, tzxs, wh, yl1) values (?, ?, ?, 'm3', 1, 1, 1, ?, ?)",
            {t.gjbxh, t.debh, t.name, t.wh, t.yl1});
        pricing::TableTotals& record = pricing.tables[static_cast<size_t>(t.gjbxh - 1)];
        record.gjbxh = static_cast<qint16>(t.gjbxh);
        record.debh = static_cast<qint16>(t.debh);
        record.demc = t.name;
    }

    struct Line {
        const char* code;
        double de;
        std::array<double, 3> prices{};
        int delx = 0;
        int wh = 0;
        int kh = 0;
    };
    // Lines of table gjbxh numbered 1, 2, ...
    void addLines(int gjbxh, std::initializer_list<Line> lines)
    {
        int ljsx = 0;
        for (const Line& l : lines)
            run("insert into data (gjbxh, ljbh, ljsx, de, kh, delx, wh, jj, scj, bxj) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {gjbxh, QString::fromUtf8(l.code), ++ljsx, l.de, l.kh, l.delx, l.wh, l.prices[0], l.prices[1],
                 l.prices[2]});
    }

    using Row = StoredDataRow;
    std::vector<Row> rows(int gjbxh)
    {
        std::vector<Row> result;
        Result<QSqlQuery> q = db::exec(project,
                                       "select ljbh, ljsx, de, delx, kh, wh, jj, scj, bxj, ljmc from data where gjbxh=? "
                                       "order by ljsx, rowid",
                                       {gjbxh});
        EXPECT_TRUE(q.ok());
        while (q.ok() && q->next())
            result.push_back({q->value(0).toString(), q->value(1).toInt(), q->value(2).toDouble(), q->value(3).toInt(),
                              q->value(4).toInt(), q->value(5).toInt(),
                              {q->value(6).toDouble(), q->value(7).toDouble(), q->value(8).toDouble()},
                              q->value(9)});
        return result;
    }
    std::vector<Row> rowsOfKind(int gjbxh, int kind)
    {
        std::vector<Row> all = rows(gjbxh);
        std::erase_if(all, [kind](const Row& r) { return r.delx != kind; });
        return all;
    }

    QVariant tableValue(int gjbxh, const char* column)
    {
        Result<QVariant> v = db::scalar(project, QStringLiteral("select %1 from dejg where gjbxh=?").arg(QLatin1String(column)),
                                        {gjbxh});
        EXPECT_TRUE(v.ok());
        return v.ok() ? *v : QVariant();
    }
    QVariant fileValue(const char* sql)
    {
        Result<QVariant> v = db::scalar(project, QString::fromUtf8(sql));
        EXPECT_TRUE(v.ok());
        return v.ok() ? *v : QVariant();
    }
    // Both results current in the file before, stale after.
    void expectStale()
    {
        EXPECT_EQ(fileValue("select qfid from qfhzb1").toInt(), 0);
        EXPECT_EQ(fileValue("select gljfx_id from info").toInt(), 0);
        EXPECT_FALSE(state.project.feesCalculated);
        EXPECT_FALSE(state.project.labourAnalysisDone);
    }
    void expectCurrentInFile()
    {
        EXPECT_EQ(fileValue("select qfid from qfhzb1").toInt(), 1);
        EXPECT_EQ(fileValue("select gljfx_id from info").toInt(), 1);
    }

    haul::TableJob job()
    {
        Result<haul::TableSources> sources = haul::openTableSources(state, state.project, project);
        EXPECT_TRUE(sources.ok()) << sources.status().text().toStdString();
        return haul::TableJob{sources.ok() ? *sources : haul::TableSources{}, state.project, pricing, progress};
    }

    fixtures::WorkDir dir;
    TestState state;
    pricing::PricingState pricing;
    NullProgress progress;
    QSqlDatabase project;
};

// Dialogs of the chapter rules for tests: each request is recorded by the
// dialog's name and answered by the scripted action (none: closed unchanged).
class ScriptedDialogs : public adjust::CoefficientDialogs, public adjust::HaulDialogs {
public:
    Status show(adjust::CoefficientDialog dialog, const entry::EntryContext& context) override
    {
        shown << adjust::dialogName(dialog);
        return onCoefficient ? onCoefficient(dialog, context) : Status::success();
    }
    Status show(adjust::HaulDialog dialog, const entry::EntryContext& context) override
    {
        shown << adjust::dialogName(dialog);
        return onHaul ? onHaul(dialog, context) : Status::success();
    }
    adjust::ChapterDialogs dialogs() { return {*this, *this}; }

    QStringList shown;
    std::function<Status(adjust::CoefficientDialog, const entry::EntryContext&)> onCoefficient;
    std::function<Status(adjust::HaulDialog, const entry::EntryContext&)> onHaul;
};

// An open entry whose chapter rules the test runs itself, on quotas of the
// demo book or on lines it sets.
class ChapterFixture : public EntryFixture {
protected:
    void SetUp() override
    {
        EntryFixture::SetUp();
        entry.setChapterAdjustment(nullptr);
    }

    // The quota's lines as the book holds them, its name "名称".
    void load(int q)
    {
        if (!entry.isOpen())
            openEntry();
        buffer.clearForLookup();
        buffer.curQuotaNo = static_cast<qint16>(q);
        buffer.curItemName = QStringLiteral("名称");
        Status loaded = entry.LoadQuotaResources(q);
        ASSERT_TRUE(loaded.ok()) << loaded.text().toStdString();
    }

    // Lines i..: the given consumptions under placeholder codes, name "名称".
    void lines(int q, const std::vector<double>& coefs)
    {
        if (!entry.isOpen())
            openEntry();
        buffer.clearForLookup();
        buffer.curQuotaNo = static_cast<qint16>(q);
        buffer.curItemName = QStringLiteral("名称");
        int i = 0;
        for (double c : coefs)
            ASSERT_TRUE(buffer.appendLine(QStringLiteral("C%1").arg(++i), c).ok());
    }

    Status chapter()
    {
        return adjust::AdjustQuotaChapter(entry::QuotaChapter(buffer.curQuotaNo), entry.context(), dialogs.dialogs());
    }

    const QSqlDatabase& book() { return entry.sources().books.standard.database(); }
    const QSqlDatabase& basePrice() { return entry.sources().basePrice; }

    std::vector<double> coefs(int first, int last) const
    {
        std::vector<double> values;
        for (int i = first; i <= last; ++i)
            values.push_back(buffer.coef(i));
        return values;
    }
    QStringList codes(int first, int last) const
    {
        QStringList list;
        for (int i = first; i <= last; ++i)
            list << buffer.code(i);
        return list;
    }

    ScriptedDialogs dialogs;
};

// Consumptions compared as numbers (unrounded products differ from their
// decimal literals in the last bits only).
inline void expectCoefs(const std::vector<double>& actual, const std::vector<double>& expected, const char* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << what << ", value " << i + 1;
}
