#pragma once

#include "estimate/projectfixture.h"
#include "common/worksclass.h"
#include "fees/feerun.h"
#include "support/fixtures.h"
#include "support/scriptedprompter.h"
#include "support/teststate.h"

#include <QFile>
#include <QString>
#include <QVariant>

#include <array>
#include <utility>
#include <vector>

// A project for the printed estimate documents: estimate tables with the
// fields the printouts read, and the rows of a fee run written as given.
class EstimateFixture : public ProjectFixture {
protected:
    struct Item {
        int number = 1;
        QString name = QStringLiteral("抛石基床");
        double quantity = 1;
        int unitQuantity = 1;
        double adjust = 0;
        std::array<double, 3> price{};            // dejj, descj, debxj
        std::array<double, 3> marketParts{};      // scjrgf, scjclf, scjcjf
        std::array<double, 3> comparisonParts{};  // bxjrgf, bxjclf, bxjcjf
        QVariant kind = QStringLiteral("Z");      // delx; a null QVariant stores Null
        QString quotaNo = QStringLiteral("1001");
        QString unit = QStringLiteral("m3");
    };

    void addItem(const Item& t)
    {
        QVariantList values = {t.number, t.quotaNo, t.kind, t.name, t.unit, t.quantity, t.unitQuantity, t.adjust};
        for (const auto* three : {&t.price, &t.marketParts, &t.comparisonParts})
            for (double v : *three)
                values.append(v);
        run("insert into dejg (gjbxh, debh, delx, demc, dedw, degcl, degclsl, tzxs, dejj, descj, debxj, "
            "scjrgf, scjclf, scjcjf, bxjrgf, bxjclf, bxjcjf) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            values);
    }

    // Tables first..last, one line each, quantity 1 at the given base and market price.
    void addItems(int first, int last, double base = 10, double market = 12)
    {
        for (int n = first; n <= last; ++n) {
            Item t;
            t.number = n;
            t.name = QStringLiteral("分项%1").arg(n);
            t.price = {base, market, base};
            addItem(t);
        }
    }

    // The tables of a quay, numbered from 1 in the order of their names, with
    // prices and quantities that grow with the number: every third one priced
    // per 100 units (else per 10), every seventh with coefficient 1.05, every
    // fifth a quota of the standard book (no letter); base parts 27/55/18 %.
    void addQuayTables(const std::vector<const char*>& names)
    {
        int n = 0;
        for (const char* name : names) {
            ++n;
            Item t;
            t.number = n;
            t.name = QString::fromUtf8(name);
            t.quantity = 120.5 * n;
            t.unitQuantity = n % 3 == 0 ? 100 : 10;
            t.adjust = n % 7 == 0 ? 1.05 : 0;
            t.kind = n % 5 == 0 ? QVariant() : QVariant(QStringLiteral("Z"));
            t.quotaNo = QString::number(1000 + n * 7);
            t.price = {1000 + 37.25 * n, 1180 + 41.3 * n, 1090 + 39.1 * n};
            t.marketParts = {t.price[1] * 0.28, t.price[1] * 0.53, t.price[1] * 0.19};
            t.comparisonParts = {t.price[2] * 0.28, t.price[2] * 0.53, t.price[2] * 0.19};
            addItem(t);
        }
        run("update dejg set jjrgf = dejj * 0.27, jjclf = dejj * 0.55, jjcjf = dejj * 0.18");
    }

    // The working folder of `state` as the resource analysis and its
    // printouts read it: the base-price and supplementary libraries beside
    // the project, the demo unit-price file as region 0's, the program
    // folder's other libraries; a works class 1 preliminary estimate.
    void stockAnalysisLibraries(TestState& state)
    {
        for (const char* name : {"zqjjk.mdb", "bccl.mdb"})
            dir.stock(QString::fromLatin1(name));
        ASSERT_TRUE(QFile::copy(fixtures::programDir() + QStringLiteral("zqjgk.mdb"), dir.file("dj0.djk")));
        state.programDir = fixtures::programDir();
        state.workDir = dir.path();
        state.project.priceLibPath = dir.file("dj0.djk");
        state.project.worksClass = 1;
        state.estimateKind = 1;
    }

    // A completed fee run of `worksClass` (1 by default) over the categories'
    // range lists; a small works (with its surcharge) when the run asks and
    // `smallWorks`. Classes 3 and 4 read the supplementary rule of the
    // program folder.
    void runFeeRun(TestState& state, int estimateKind, const std::array<QString, 14>& ranges,
                   bool smallWorks = false, int worksClass = works::kClass1)
    {
        state.project.worksClass = worksClass;
        state.programDir = fixtures::programDir();
        state.estimateKind = estimateKind;
        fees::FeeRun feeRun;
        feeRun.open(state, state.project);
        feeRun.ranges = ranges;
        ScriptedPrompter answers;
        answers.answer(smallWorks ? Prompter::Answer::Yes : Prompter::Answer::No); // 是否为小型工程（*0.05）
        ASSERT_EQ(feeRun.run(project, state, state.project, answers).kind, fees::RunOutcome::Kind::Completed)
            << answers.messages.join(" | ").toStdString();
    }

    using Fields = std::vector<std::pair<const char*, QVariant>>;

    // Replaces the table's rows by one row of `fields`.
    void insertRow(const char* table, const Fields& fields)
    {
        run(QStringLiteral("delete from %1").arg(QLatin1String(table)));
        addRow(table, fields);
    }

    // Adds a row of `fields` to the table.
    void addRow(const char* table, const Fields& fields)
    {
        QStringList names;
        QStringList marks;
        QVariantList values;
        for (const auto& [name, value] : fields) {
            names.append(QString::fromLatin1(name));
            marks.append(QStringLiteral("?"));
            values.append(value);
        }
        run(QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(QLatin1String(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
            values);
    }

    // A fee result whose figures show every rule of the fee summary: the
    // expansion factor 1.05, direct costs whose parts do not add up once
    // rounded, categories with and without a base amount, halves and
    // negative amounts, no small-works surcharge at the market price.
    void addFeeRun()
    {
        insertRow("gystableres",
                  {{"gclb", QStringLiteral("一类工程")}, {"gd", QStringLiteral("外海")}, {"gsfactor", 1.05},
                   {"jjzjf", 210},   {"jjrgf", 60.4},    {"jjclf", 100.4},  {"jjcjf", 49.4},
                   {"dezjf", 105},   {"dergf", 30},      {"declf", 34},     {"decjf", 34},
                   {"bxjzjf", 200},  {"bxjrgf", 100},    {"bxjclf", 20.4},  {"bxjcjf", 0},
                   {"sgf", 300.5},   {"sgfbxj", 290},    {"xxgcf1", 99.6},  {"xxgcf2", 0},
                   {"xxgcf3", 50},   {"zxf", 100},       {"jjgcfhj", 200},  {"gcfhj", 400},
                   {"bxjgcfhj", 380}});
        insertRow("qfhzb1",
                  {{"gjbh1", QString()}, {"jj1", 12.5}, {"scj1", 12.4}, {"bxj1", -12.5},
                   {"gjbh2", QStringLiteral("2")}, {"jj2", 1}, {"scj2", 0}, {"bxj2", 0},
                   {"gjbh3", QStringLiteral(" 1-5,8 ")}, {"jj3", 0}, {"scj3", 50}, {"bxj3", 50},
                   {"gjbh9", QStringLiteral(" 9-10 ")}, {"jj9", 100}, {"scj9", 20.4}, {"bxj9", 20.4},
                   {"gjbh13", QStringLiteral("11")}, {"jj13", -12.5}, {"scj13", 0}, {"bxj13", 0},
                   {"gjbh14", QStringLiteral("12-13")}, {"jj14", 12.4}, {"scj14", 100}, {"bxj14", 100},
                   {"qfid", 1}});
    }
};
