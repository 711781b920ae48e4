// OK of the supplementary rule editor with the re-pricing of both
// base-price libraries, against the bare cost of the rows it touches.
//
//   BM_BareReadUpdate: read the shift-cost rows of the 2,000 ships and
//                      machines (cjclid, cjclbh, elfy, yljj of stb.mdb), read
//                      both libraries' nhcl rows and update the rule's info
//                      row and the 4,000 nhcl rows (2,000 in each library) in
//                      one transaction over the three files, as the save must
//                      write them: a save cut off half-way leaves all three as
//                      they were. The floor updated each library in a
//                      transaction of its own and left the rule unwritten
//                      until then, 8 fdatasync calls against the save's 15, so
//                      the ratio moved with the time the disk takes to flush.
//   BM_SaveRule:       saveRule with re-pricing: the rule written, the labour
//                      prices and every ship and machine priced anew in both
//                      libraries.
//
// The libraries and stb.mdb are the shipped ones with 2,000 generated ships
// and machines added; each iteration starts from fresh copies (made outside
// the timing). The goal is goals::kWholeProjectPass (bench/goals.h).

#include "common/database.h"
#include "common/progress.h"
#include "goals.h"
#include "libraries/rulelibrary.h"
#include "ratioreporter.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kVessels = 2000;
const char* const kFiles[] = {"qf_bc.mdb", "zqjjk3.mdb", "zqjjk4.mdb", "stb.mdb"};

// 1,000 ships "60- g- i" and 1,000 machines "70- g- i" of groups 1..10 and 12.
QStringList vesselCodes()
{
    QStringList codes;
    auto code = [](int chapter, int group, int item) {
        return QStringLiteral("%1-%2-%3").arg(chapter).arg(group, 3).arg(item, 2);
    };
    for (int g = 20; g < 60 && codes.size() < 1000; ++g)
        for (int i = 1; i <= 25; ++i)
            codes << code(60, g, i);
    const int groups[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12};
    for (int g : groups)
        for (int i = 40; i < 131 && codes.size() < kVessels; ++i)
            codes << code(70, g, i);
    return codes;
}

bool run(QSqlQuery& q, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    return q.exec();
}

// The generated files: the shipped ones in a folder of their own, the codes
// added to both libraries and to stb.mdb.
class Generated {
public:
    Generated()
    {
        for (const char* name : kFiles)
            QFile::copy(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromLatin1(name), pristine(name));
        codes_ = vesselCodes();
        for (const char* library : {"zqjjk3.mdb", "zqjjk4.mdb"}) {
            db::ScopedFile file(pristine(library), db::Access::ReadWrite);
            db::Transaction tx(file.database());
            QSqlQuery insert(file.database());
            insert.prepare(QStringLiteral("insert into nhcl (clbh, clmc, cldw, cljj) values (?, '船机', '台班', 100)"));
            for (const QString& code : codes_)
                run(insert, {code});
            tx.commit();
        }
        db::ScopedFile stb(pristine("stb.mdb"), db::Access::ReadWrite);
        db::Transaction tx(stb.database());
        QSqlQuery id(stb.database()), first(stb.database()), use(stb.database());
        id.prepare(QStringLiteral("insert into cjclid (cjbh, cjclid) values (?, ?)"));
        first.prepare(QStringLiteral("insert into yljj (de, jj) values (?, ?)"));
        use.prepare(QStringLiteral("insert into elfy (de, sl1, sl2, sl3, sl4, je) values (?, ?, ?, ?, 0, ?)"));
        int n = 0;
        for (const QString& code : codes_) {
            ++n;
            run(id, {code, 1 + n % 4});
            run(first, {code, 500.0 + n});
            run(use, {code, 1 + n % 3, 10.0 + n % 50, 0.5, n % 7});
        }
        tx.commit();
    }

    QString pristine(const char* name) const { return source_.path() + QLatin1Char('/') + QString::fromLatin1(name); }
    QString fresh(const char* name) const { return work_.path() + QLatin1Char('/') + QString::fromLatin1(name); }
    const QStringList& codes() const { return codes_; }

    void copyFresh() const
    {
        for (const char* name : kFiles) {
            QFile::remove(fresh(name));
            QFile::copy(pristine(name), fresh(name));
        }
    }

private:
    QTemporaryDir source_;
    QTemporaryDir work_;
    QStringList codes_;
};

Generated& generated()
{
    static Generated files;
    return files;
}

void BM_BareReadUpdate(benchmark::State& state)
{
    const Generated& g = generated();
    for (auto _ : state) {
        state.PauseTiming();
        g.copyFresh();
        state.ResumeTiming();
        {
            db::ScopedFile stb(g.fresh("stb.mdb"), db::Access::ReadOnly);
            double sum = 0;
            for (const char* table : {"cjclid", "cjclbh", "elfy", "yljj"}) {
                QSqlQuery q(stb.database());
                q.setForwardOnly(true);
                q.exec(QStringLiteral("select * from ") + QString::fromLatin1(table));
                while (q.next())
                    sum += q.value(1).toDouble();
            }
            benchmark::DoNotOptimize(sum);
        }
        db::ScopedFile rule(g.fresh("qf_bc.mdb"), db::Access::ReadWrite);
        const char* const schemas[] = {"lib3", "lib4"};
        const char* const libraries[] = {"zqjjk3.mdb", "zqjjk4.mdb"};
        for (int i = 0; i < 2; ++i) {
            QSqlQuery attach(rule.database());
            attach.prepare(QStringLiteral("attach database ? as ") + QString::fromLatin1(schemas[i]));
            run(attach, {g.fresh(libraries[i])});
            // The save prices each ship and machine from the library's own
            // prices, so it reads every row's code and price first.
            QSqlQuery read(rule.database());
            read.setForwardOnly(true);
            read.exec(QStringLiteral("select clbh, cljj from %1.nhcl order by clbh").arg(QString::fromLatin1(schemas[i])));
            double sum = 0;
            while (read.next())
                sum += read.value(1).toDouble() + read.value(0).toString().size();
            benchmark::DoNotOptimize(sum);
        }
        {
            db::Transaction tx(rule.database());
            QSqlQuery info(rule.database());
            info.prepare(QStringLiteral("update info set rg31=?, rg32=?, rg33=?, rg41=?, rg42=?, rg43=?"));
            run(info, {1.0, 2.0, 3.0, 4.0, 5.0, 6.0});
            for (const char* schema : schemas) {
                QSqlQuery update(rule.database());
                update.prepare(QStringLiteral("update %1.nhcl set cljj=? where clbh=?").arg(QString::fromLatin1(schema)));
                for (const QString& code : g.codes())
                    run(update, {123.45, code});
            }
            tx.commit();
        }
        for (const char* schema : schemas)
            QSqlQuery(rule.database()).exec(QStringLiteral("detach database ") + QString::fromLatin1(schema));
    }
}

void BM_SaveRule(benchmark::State& state)
{
    const Generated& g = generated();
    for (auto _ : state) {
        state.PauseTiming();
        g.copyFresh();
        state.ResumeTiming();
        Result<rulelibrary::LoadedRule> loaded = rulelibrary::loadRule(g.fresh("qf_bc.mdb"));
        if (!loaded.ok()) {
            state.SkipWithError(loaded.status().text().toUtf8().constData());
            break;
        }
        rulelibrary::typeAmount(loaded->rule.labour[works::kClass3][1], QStringLiteral("60"));
        NullProgress progress;
        Result<rulelibrary::SaveOutcome> saved = rulelibrary::saveRule(
            {g.fresh("qf_bc.mdb"), g.fresh("zqjjk3.mdb"), g.fresh("zqjjk4.mdb"), g.fresh("stb.mdb")}, loaded->rule, true,
            progress);
        if (!saved.ok()) {
            state.SkipWithError(saved.status().text().toUtf8().constData());
            break;
        }
        state.counters["repriced"] = saved->repriced;
    }
}

BENCHMARK(BM_BareReadUpdate)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveRule)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    RatioReporter reporter("BM_BareReadUpdate", "BM_SaveRule", "rule save with re-pricing / bare read and update",
                           goals::kWholeProjectPass);
    const int exitCode = runBenchmarks(argc, argv, reporter);
    db::closeAll();
    return exitCode;
}
