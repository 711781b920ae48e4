// Every writer of an estimate table leaves its percentage lines at the amounts
// the table's totals add for them, and the totals in `dejg` at what its lines
// sum to.
#include "adjustfixture.h"

#include "adjust/haultables.h"
#include "adjust/offshore.h"
#include "adjust/offshorelines.h"
#include "adjust/readymixed.h"
#include "adjust/rebaradjust.h"
#include "analysis/unitprices.h"
#include "estimate/classrepricing.h"
#include "estimate/editorfixture.h"
#include "estimate/esttablestore.h"
#include "estimate/tablesave.h"

#include <functional>
#include <limits>
#include <set>

namespace {

// Runs each writer of estimate tables on freshly entered quotas, then reads the stored tables back
// and prices them again independently to see that lines and totals agree. One parameterised test
// drives every writer through a member pointer held in a Writer: two quotas are entered as tables
// 1 and 2, the writer changes the project, and expectTablesAgree compares. The writers address
// those tables by number, so the quotas must be entered first and in that order. A second, plain
// test feeds unusable numbers to the entry, editor and unit price saves and compares the raw rows
// of the file before and after.
class TableWriters;

// One writer of estimate tables, run on the tables the test has written.
struct Writer {
    const char* name;
    // A member pointer lets the parameter list name a method of the fixture while the fixture
    // object itself is made afresh for each test.
    void (TableWriters::*write)();
};
// GoogleTest finds this by argument lookup and prints the writer's name for the parameter instead
// of its raw bytes.
void PrintTo(const Writer& writer, std::ostream* os)
{
    *os << writer.name;
}

// Table 1 is quota 4001 (concrete, the mixing money "27- 52- 1", 1 % other
// materials, a mixer and a lorry, 3 % other machines), table 2 quota 4080
// (the same with a barge and a haul rule); each writer then changes them.
class TableWriters : public EditorFixture, public ::testing::WithParamInterface<Writer> {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        for (const char* file : {"zck.mdb", "gljcxk.mdb"})
            dir.stock(QString::fromLatin1(file));
        state.priceInputMode = 0; // no price questions: the library prices stand
    }

    // Quota q of the demo book written as the next table, as entry writes it.
    void enterQuota(int q)
    {
        // The entry is opened once per test; a second quota goes through the same open entry and
        // becomes the next table.
        if (!entry.isOpen())
            openEntry();
        // Clearing comes before the fields are set, so nothing of the previous quota is carried
        // into this one.
        buffer.clearForLookup();
        buffer.source = entry::QuotaSource::Standard;
        buffer.curQuotaNo = static_cast<qint16>(q);
        buffer.curItemName = QStringLiteral("定额%1").arg(q);
        buffer.curItemUnit = QStringLiteral("m3");
        buffer.curTableUnitQty = 10;
        Status loaded = entry.LoadQuotaResources(q);
        ASSERT_TRUE(loaded.ok()) << loaded.text().toStdString();
        writeTable(100);
    }

    haul::TableJob job()
    {
        Result<haul::TableSources> sources = haul::openTableSources(state, state.project, project);
        // ASSERT macros compile only in functions returning void, so a failure is recorded with
        // EXPECT here and the job gets empty sources instead of reading a failed result.
        EXPECT_TRUE(sources.ok()) << sources.status().text().toStdString();
        return haul::TableJob{sources.ok() ? *sources : haul::TableSources{}, state.project, pricing, progress};
    }

    // Sums every stored table again as its totals do and compares: each
    // percentage line's stored prices with what it adds, the twelve amounts
    // in `dejg` with the sums.
    void expectTablesAgree(const char* writer)
    {
        EstTableStore store(project);
        std::vector<pricing::TableTotals> tables;
        ASSERT_TRUE(store.readAllTables(tables).ok());
        ASSERT_FALSE(tables.empty());
        // The sums start from a state of their own, not from the fixture's `pricing`, so amounts a
        // writer left in memory cannot hide a wrong table in the file.
        pricing::PricingState check;
        for (const pricing::TableTotals& table : tables) {
            PricedLines lines;
            ASSERT_TRUE(store.readLines(table.gjbxh, lines).ok());
            // Table numbers count from 1 and the pricing state from 0: table 2 is summed at index
            // 1.
            const int index = table.gjbxh - 1;
            ASSERT_TRUE(check.startTable(index).ok());
            int percentageLines = 0;
            for (const PricedLine& line : lines) {
                // Bracketed lines and the components of a mix are left out of the sums, and so are
                // not compared either.
                if (line.bracketed || line.isMixComponent())
                    continue;
                pricing::CostOptions options;
                // A table with wh 1 has all its lines priced as offshore; in other tables each
                // line's own flag decides.
                options.offshore = line.offshore || table.wh == 1;
                // Every remaining line is added, in stored order and before the percentage test
                // below, because the twelve amounts compared at the end are built up by these
                // calls.
                Result<pricing::LineCost> cost = pricing::AddResourceCost(check, index, line, options);
                ASSERT_TRUE(cost.ok()) << writer;
                if (!pricing::isPercentageLine(line.code))
                    continue;
                ++percentageLines;
                for (size_t k = 0; k < 3; ++k)
                    EXPECT_NEAR(line.prices[k], cost->amounts[k], 0.001)
                        << writer << ": table " << table.gjbxh << ", line " << line.code.toStdString() << ", price " << k;
            }
            // Without a percentage line the loop above would compare nothing and still pass, so
            // each table must have at least one.
            EXPECT_GT(percentageLines, 0) << writer << ": table " << table.gjbxh;
            const std::array<double, 12> stored = table.amounts();
            const std::array<double, 12> summed = check.tables[static_cast<size_t>(index)].amounts();
            for (size_t k = 0; k < 12; ++k)
                EXPECT_NEAR(stored[k], summed[k], 0.001) << writer << ": table " << table.gjbxh << ", amount " << k;
        }
    }

    NullProgress progress;

public:
    // The baseline: the tables are checked just as entry wrote them. The writers are public
    // because the parameter list takes their addresses outside the class.
    void enteredOnly() {}
    void editTable() // the editor: one consumption changed, one line added
    {
        open(1);
        editor.clickLine(4);
        editor.setConsumptionText(QStringLiteral("3"));
        editor.enterConsumption();
        editor.chooseOperation(editor::EditOp::Add);
        enterLine(QStringLiteral(" 5-  9- 5"), QStringLiteral("2"));
        // A save that was refused or put off would leave the entered table in place, and the later
        // check would then say nothing about the editor.
        ASSERT_EQ(save(), editor::SaveOutcome::Kind::Saved);
    }
    void haulTable()
    {
        haul::TableJob j = job();
        Result<QString> name = haul::adjustTableHaul(j, 2, {QStringLiteral("8"), false});
        ASSERT_TRUE(name.ok()) << name.status().text().toStdString();
    }
    void rebarTable()
    {
        haul::TableJob j = job();
        Status adjusted = rebar::adjustTableRebar(j, 1, {QStringLiteral("0"), QStringLiteral("120")}, prompter);
        ASSERT_TRUE(adjusted.ok()) << adjusted.text().toStdString();
    }
    void toOffshore()
    {
        haul::TableJob j = job();
        Status converted = offshore::convert(j, offshore::Operation::AllToOffshore, {}, prompter);
        ASSERT_TRUE(converted.ok()) << converted.text().toStdString();
    }
    void chooseOffshoreLines()
    {
        haul::TableJob j = job();
        // One flag for each stored line of table 1. Only the first is set, so the choice differs
        // between lines of the same table.
        std::vector<bool> chosen(rows(1).size(), false);
        chosen[0] = true; // the labour line
        Status applied = offshore::applyLineChoice(j, 1, chosen);
        ASSERT_TRUE(applied.ok()) << applied.text().toStdString();
    }
    void readyMixed()
    {
        readymix::ReadyMixedEditor ready(state, state.project, pricing, prompter);
        ASSERT_TRUE(ready.load(project, 1).ok());
        // The replies are queued before replace() runs, since its questions come up during that
        // call.
        prompter.answer(Prompter::Answer::Yes);
        prompter.inputText(QStringLiteral("320"));
        prompter.inputText(QStringLiteral("310"));
        ASSERT_TRUE(ready.replace(2, [](const QString&) { return std::optional<QString>(QStringLiteral("26-116- 2")); }));
        ASSERT_TRUE(ready.save(progress));
    }
    void unitPriceSave()
    {
        Result<unitprices::PriceSheet> sheet = unitprices::LoadPriceSheet(project, state, state.project);
        ASSERT_TRUE(sheet.ok()) << sheet.status().text().toStdString();
        // Every row's market price moves by 10, so lines and totals stored at the old prices no
        // longer fit.
        for (unitprices::PriceRow& row : sheet->rows)
            row.prices[unitprices::Market] += 10;
        Status saved = unitprices::SavePriceSheet(project, state, state.project, pricing, *sheet, progress);
        ASSERT_TRUE(saved.ok()) << saved.text().toStdString();
    }
    void classRepricing()
    {
        pricing::PricingState working;
        // The repricing runs inside a transaction that the test itself opens and commits; a failed
        // repricing returns before the commit.
        db::Transaction transaction(project, QStringLiteral("test"));
        Status repriced = classrepricing::repriceProject(project, dir.file(QStringLiteral("zqjjk3.mdb")), working, progress);
        ASSERT_TRUE(repriced.ok()) << repriced.text().toStdString();
        ASSERT_TRUE(transaction.commit().ok());
    }
protected:
    QStringList fileRows()
    {
        QStringList all;
        // All columns are read, in rowid order, so two calls can be compared as plain lists and a
        // change in any field of either table shows.
        for (const char* sql : {"select * from dejg order by rowid", "select * from data order by rowid"}) {
            Result<QSqlQuery> q = db::exec(project, QString::fromLatin1(sql));
            EXPECT_TRUE(q.ok());
            while (q.ok() && q->next()) {
                QStringList fields;
                for (int c = 0; c < q->record().count(); ++c)
                    fields << q->value(c).toString();
                all << fields.join(QLatin1Char('|'));
            }
        }
        return all;
    }
    // The editor's save of table 1 with its lines, one consumption or price changed.
    Status saveEdited(int line, double consumption, std::optional<double> price = {})
    {
        open(1);
        // The change is made on a copy and handed straight to the save, so values such as NaN
        // reach it without passing through the editor's text boxes. `line` counts from 1.
        editor::EditorLines lines = editor.lines();
        lines[size_t(line - 1)].consumption = consumption;
        if (price)
            lines[size_t(line - 1)].prices[1] = *price;
        editor::SavedHeader header;
        // The header repeats what enterQuota wrote for table 1, unit quantity 10 and quantity 100,
        // leaving the changed line as the number under test.
        header.number = 1;
        header.name = QStringLiteral("表");
        header.unit = QStringLiteral("m3");
        header.unitQuantity = 10;
        header.quantity = 100;
        header.coefficient = 1;
        header.amounts = pricing.tables[0].amounts();
        return editor::SaveEditedTable(editor.sources(), state.project, header, lines, false);
    }
    Status savePrice(double price)
    {
        Result<unitprices::PriceSheet> sheet = unitprices::LoadPriceSheet(project, state, state.project);
        EXPECT_TRUE(sheet.ok());
        if (!sheet.ok())
            return sheet.status();
        sheet->rows.front().prices[unitprices::Market] = price;
        return unitprices::SavePriceSheet(project, state, state.project, pricing, *sheet, progress);
    }
};

TEST_P(TableWriters, PercentageLinesHoldWhatTheTotalsAdd)
{
    enterQuota(4001);
    enterQuota(4080);
    (this->*GetParam().write)();
    // An ASSERT that fails inside a writer leaves only that writer, so this comparison still runs
    // and may add failures of its own.
    expectTablesAgree(GetParam().name);
}

// The last argument turns each name into the test's suffix, as in "/haul", so names must be unique
// and hold only letters, digits and underscores. A new writer needs a method above and an entry
// here.
INSTANTIATE_TEST_SUITE_P(, TableWriters,
                         ::testing::Values(Writer{"entry", &TableWriters::enteredOnly},
                                           Writer{"editor", &TableWriters::editTable},
                                           Writer{"haul", &TableWriters::haulTable},
                                           Writer{"rebar", &TableWriters::rebarTable},
                                           Writer{"offshore", &TableWriters::toOffshore},
                                           Writer{"offshoreLines", &TableWriters::chooseOffshoreLines},
                                           Writer{"readyMixed", &TableWriters::readyMixed},
                                           Writer{"unitPriceSave", &TableWriters::unitPriceSave},
                                           Writer{"classRepricing", &TableWriters::classRepricing}),
                         [](const ::testing::TestParamInfo<Writer>& info) { return std::string(info.param.name); });

// Every save of an estimate table refuses a number that the result file
// cannot hold to the cent (NaN, an infinity, a subnormal, from num::kLimit
// on, or a quantity whose amounts reach it) and leaves the file as it was.
TEST_F(TableWriters, EverySaveRefusesANumberWithoutItsCents)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    enterQuota(4001);
    // The first quantity, 99999999999999999.0, is rounded to 1e17 as a double. 1e12 is refused for
    // the amounts it leads to, and 1e-310 lies below the smallest normal double, about 2.2e-308.
    // This test has no parameter, so GetParam() must not be called in it.
    const struct {
        const char* what;
        std::function<Status()> save;
    } cases[] = {
        {"entry, quantity 1e17", [&] { return write(99999999999999999.0); }},
        {"entry, quantity whose amounts pass the limit", [&] { return write(1e12); }},
        {"editor, NaN consumption", [&] { return saveEdited(4, nan); }},
        {"editor, infinite price", [&] { return saveEdited(4, 2, inf); }},
        {"editor, subnormal price", [&] { return saveEdited(4, 2, 1e-310); }},
        {"editor, price of 1e17", [&] { return saveEdited(4, 2, 1e17); }},
        {"unit prices, NaN", [&] { return savePrice(nan); }},
        {"unit prices, 1e17", [&] { return savePrice(1e17); }},
        {"unit prices, subnormal", [&] { return savePrice(1e-310); }},
    };
    // Taken once for all cases: a row left behind by any refused save also fails the cases after
    // it.
    const QStringList before = fileRows();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The buffer is built anew for each case, so a quantity refused in one does not carry over
        // to the next.
        buffer.startNextEntry();
        prepare(4001, {{"50-  1- 1", 16.4}, {"24- 41- 1", 2}});
        const Status saved = c.save();
        EXPECT_FALSE(saved.ok());
        // The wording is checked as well, so that a save failing for some unrelated reason does
        // not count as a refusal.
        EXPECT_TRUE(saved.userText().contains(QStringLiteral("超出可以计算的范围"))) << saved.userText().toStdString();
        EXPECT_EQ(fileRows(), before);
    }
}

} // namespace
