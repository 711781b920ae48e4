// The entry driver on the demo books: lookup, quantity, name, written table.
#include "entryfixture.h"

#include "estimate/quotawriter.h"

using entry::EntryStep;
using entry::LookupOutcome;
using entry::QuotaSource;

namespace {

// One row of the parameterised rule test. The inputs and answers are queued on the prompter before
// the lookup. The rest says what the written table must show, and rows whose codes are not listed
// are checked for their order alone.
struct ReferenceCase {
    const char* name;
    const char* number;
    std::vector<const char*> inputs;
    // Replies to Yes/No questions, kept apart from the typed inputs because the prompter takes the
    // two through different calls.
    std::vector<Prompter::Answer> answers;
    // Expected changes: consumption of data rows by code, appended codes, note.
    std::vector<std::pair<const char*, double>> consumptions;
    // Codes that must have no row at all, which is how a rule answered No shows that it appended
    // nothing.
    std::vector<const char*> absentCodes;
    // Text expected directly after the book's name, with its leading comma. An empty string
    // demands that the name is unchanged.
    const char* nameSuffix;
};

// The plain tests and the parameterised one share this class because GoogleTest wants a single
// fixture class per suite. GetParam() has a value only inside the TEST_P body, so a TEST_F here
// must not call it.
class Entry : public EntryFixture, public ::testing::WithParamInterface<ReferenceCase> {};

// Follows one standard quota through its three calls in the order they must come: lookup finds it,
// DE_Proc takes the quantity and loads the lines, confirmName writes the table.
TEST_F(Entry, StandardQuotaBecomesAPricedTable)
{
    openEntry();
    EXPECT_EQ(buffer.curItemNo, 1);
    entry.setSource(QuotaSource::Standard);
    // The blanks around the number are deliberate: the lookup has to accept them and still find
    // quota 1001.
    const LookupOutcome found = entry.lookup(" 1001 ");
    ASSERT_EQ(found.kind, LookupOutcome::Kind::Found);
    EXPECT_EQ(found.name, QStringLiteral("人工挖运土方 一、二类土"));
    EXPECT_EQ(found.unitLabel, QStringLiteral("工程量（m3）"));
    EXPECT_EQ(found.infoLines, (QStringList{QStringLiteral("工程内容：挖土、装土、运土、卸土、平整。"),
                                            QStringLiteral("定额单位：100m3")}));
    EXPECT_EQ(buffer.count(), 0) << "a standard quota's lines are loaded when the quantity is confirmed";

    // A standard quota stops at LinesLoaded here, so the name can still be edited before anything
    // is stored. Reference and self-compiled quotas are already Written at this call.
    ASSERT_EQ(entry.DE_Proc("250.12345").kind, EntryStep::Kind::LinesLoaded);
    EXPECT_EQ(buffer.count(), 4);
    EXPECT_EQ(count("select count(*) from dejg"), 0) << "nothing is written before the name is confirmed";
    // Stands in for the user editing the name box. The written table and the list item must carry
    // this text instead of the book's name.
    buffer.curItemName = QStringLiteral("挖运土方");
    const EntryStep step = entry.confirmName("1001", "250.12345");
    ASSERT_EQ(step.kind, EntryStep::Kind::Written);
    EXPECT_EQ(step.listItem, QStringLiteral("1.   挖运土方"));
    EXPECT_EQ(step.tableCountText, QStringLiteral("分部分项工程数：1"));
    EXPECT_TRUE(prompter.prompts.isEmpty()) << "every price is in the libraries";

    const QSqlRecord t = table(1);
    ASSERT_FALSE(t.isEmpty());
    EXPECT_EQ(t.value("debh").toInt(), 1001);
    EXPECT_EQ(t.value("demc").toString(), QStringLiteral("挖运土方"));
    EXPECT_EQ(t.value("dedw").toString(), QStringLiteral("m3"));
    // The quantity is kept to three decimals, so 250.12345 is stored as 250.123.
    EXPECT_DOUBLE_EQ(t.value("degcl").toDouble(), 250.123);
    // The book's unit "100m3" is split on writing: the bare unit m3 goes to dedw and the 100 to
    // this column.
    EXPECT_EQ(t.value("degclsl").toInt(), 100);
    EXPECT_EQ(t.value("delx").toString(), QStringLiteral(" "));
    EXPECT_DOUBLE_EQ(t.value("tzxs").toDouble(), 1);
    EXPECT_EQ(t.value("wh").toInt(), 0);
    EXPECT_EQ(t.value("yl1").toString(), QStringLiteral("Y0,F0"));
    // Labour 26.5 x 42; water 0.5 x 2.5; truck 0.45 x 403.9 = 181.76 and 5 %
    // of it (9.09) for "70- 11-35".
    const struct {
        const char* column;
        double value;
    } amounts[] = {{"dejj", 1305.10},  {"descj", 2769.79}, {"debxj", 2575.49}, {"jjrgf", 1113},
                   {"jjclf", 1.25},    {"jjcjf", 190.85},  {"scjrgf", 2517.5}, {"scjclf", 2.1},
                   {"scjcjf", 250.19}, {"bxjrgf", 2332},   {"bxjclf", 1.95},   {"bxjcjf", 241.54}};
    // The amounts are for one unit of 100 m3, not for the quantity entered. Each product is
    // rounded to the cent before it is summed. At market price the truck gives 0.45 x 529.5 =
    // 238.28 and 5 % of that is 11.91, so scjcjf is 250.19; with 2517.5 and 2.1 this makes descj
    // 2769.79.
    for (const auto& a : amounts)
        EXPECT_NEAR(t.value(a.column).toDouble(), a.value, 1e-9) << a.column;

    const std::vector<Row> lines = rows(1);
    ASSERT_EQ(lines.size(), 4u);
    const struct {
        const char* code;
        double de;
        // Base, market and comparison price, in that order. For the percentage line they are the
        // amounts worked out from the truck line, and its de of 5 is the percentage.
        Prices prices;
    } expected[] = {
        {"50-  1- 1", 26.5, {42, 95, 88}},
        {"24- 41- 1", 0.5, {2.5, 4.2, 3.9}},
        {"70-  2- 3", 0.45, {403.9, 529.5, 511.2}}, // shift prices from stb.mdb
        {"70- 11-35", 5, {9.09, 11.91, 11.50}},
    };
    // The rows must come back in book order with ljsx running from 1 without gaps, which is why
    // the position is compared with k + 1.
    for (size_t k = 0; k < lines.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(lines[k].ljbh, QString::fromUtf8(expected[k].code));
        EXPECT_EQ(lines[k].ljsx, static_cast<int>(k) + 1);
        EXPECT_DOUBLE_EQ(lines[k].de, expected[k].de);
        EXPECT_EQ(lines[k].kh, 0);
        EXPECT_EQ(lines[k].delx, 0);
        EXPECT_EQ(lines[k].wh, 0);
        for (size_t p = 0; p < 3; ++p)
            EXPECT_NEAR(lines[k].prices[p], expected[k].prices[p], 1e-9);
    }
    // The totals held in memory are indexed from 0 while tables are numbered from 1, so table 1
    // sits at index 0. They must agree with the stored row without being read again.
    const pricing::TableTotals& totals = pricing.tables[0];
    EXPECT_EQ(totals.gjbxh, 1);
    EXPECT_EQ(totals.debh, 1001);
    EXPECT_NEAR(totals.dejj, 1305.10, 1e-9);

    // The next entry: table 2, a cleared letter, the quantity refused until a
    // new lookup.
    EXPECT_EQ(buffer.curItemNo, 2);
    // A single blank, not an empty string, is the letter of a standard quota, and the same blank
    // is what the buffer goes back to after writing.
    EXPECT_EQ(buffer.quotaKindLetter, QStringLiteral(" "));
    EXPECT_EQ(entry.DE_Proc("10").kind, EntryStep::Kind::Refused);
}

TEST_F(Entry, OpeningContinuesAfterTheLastTable)
{
    // The gap between 1 and 7 shows that the next number is the highest one plus 1. A count of the
    // tables would give 3, and filling the gap would give 2.
    fixtures::execSql(project, "insert into dejg (gjbxh, demc) values (1, 'a');\n"
                               "insert into dejg (gjbxh, demc) values (7, 'b');\n");
    openEntry();
    EXPECT_EQ(buffer.curItemNo, 8);
    EXPECT_TRUE(state.entryFormOpen);
    entry.close();
    EXPECT_FALSE(state.entryFormOpen);
}

TEST_F(Entry, QuantityIsRefusedUntilALookupSucceeded)
{
    openEntry();
    EXPECT_EQ(entry.DE_Proc("10").kind, EntryStep::Kind::Refused);
    // 1999 lies in the accepted range but is not in the book, so this is a miss and not a refusal.
    // A miss must not unlock the quantity.
    ASSERT_EQ(entry.lookup("1999").kind, LookupOutcome::Kind::NotFound);
    EXPECT_EQ(entry.DE_Proc("10").kind, EntryStep::Kind::Refused);
    EXPECT_EQ(entry.confirmName("1999", "10").kind, EntryStep::Kind::Refused);
    // One message per call, in call order: the early quantity, the missed lookup, the quantity
    // after the miss, and the name.
    EXPECT_EQ(prompter.messages, (QStringList{QStringLiteral("请输入正确的定额号！"),
                                              QStringLiteral("数据库中没有此定额号！"),
                                              QStringLiteral("请输入正确的定额号！"),
                                              QStringLiteral("请输入正确的定额号！")}));
    EXPECT_EQ(count("select count(*) from dejg"), 0);
    EXPECT_EQ(count("select count(*) from data"), 0);
    // An empty quantity does nothing, but the results go stale all the same.
    EXPECT_EQ(entry.DE_Proc("  ").kind, EntryStep::Kind::Nothing);
    EXPECT_EQ(count("select qfid from qfhzb1"), 0);
    EXPECT_EQ(count("select gljfx_id from info"), 0);
}

// A quantity that cannot be kept to the cent is refused in its box; one that
// fits but takes the table's amounts past what they hold is refused when
// the table is written. Nothing is written either way.
TEST_F(Entry, AQuantityWithoutItsCentsIsRefused)
{
    openEntry();
    ASSERT_EQ(entry.lookup("1001").kind, LookupOutcome::Kind::Found);
    // This number is beyond the bound of 10000000000000 named in the message, so it is stopped
    // before any line is loaded.
    EXPECT_EQ(entry.DE_Proc("99999999999999999").kind, EntryStep::Kind::Refused);
    EXPECT_EQ(prompter.messages.last(), QStringLiteral("工程量超出范围（绝对值须小于10000000000000），请重新输入！"));
    // 9000000000000 is below the bound and passes the quantity box. It is the amounts calculated
    // from it that no longer fit, hence Failed instead of Refused at the next step.
    ASSERT_EQ(entry.DE_Proc("9000000000000").kind, EntryStep::Kind::LinesLoaded);
    EXPECT_EQ(entry.confirmName("1001", "9000000000000").kind, EntryStep::Kind::Failed);
    EXPECT_TRUE(prompter.messages.last().contains(QStringLiteral("按工程量9000000000000计的金额超出可以计算的范围")))
        << prompter.messages.last().toStdString();
    EXPECT_EQ(count("select count(*) from dejg"), 0);
    EXPECT_EQ(count("select count(*) from data"), 0);
    // A failed write does not drop the lookup: a smaller quantity is accepted straight away,
    // without looking the number up again.
    ASSERT_EQ(entry.DE_Proc("9999999").kind, EntryStep::Kind::LinesLoaded);
    EXPECT_EQ(entry.confirmName("1001", "9999999").kind, EntryStep::Kind::Written);
}

// A quantity of 0 (or one that is 0 to the three decimals the table keeps)
// makes a table with no amount, which the fee run refuses later: it is
// refused in its box, naming it, and nothing is written.
TEST_F(Entry, AQuantityOf0IsRefusedNamingTheBox)
{
    openEntry();
    ASSERT_EQ(entry.lookup("1001").kind, LookupOutcome::Kind::Found);
    // "-0" and "0.0004" are the cases that a comparison of the typed text with "0" would miss; the
    // second becomes 0.000 at three decimals.
    for (const char* typed : {"0", "0.000", "-0", "0.0004"}) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(entry.DE_Proc(QString::fromLatin1(typed)).kind, EntryStep::Kind::Refused);
        EXPECT_EQ(prompter.messages.last(), QStringLiteral("工程量不能为0，请重新输入！"));
        EXPECT_EQ(prompter.icons.last(), Prompter::Icon::Warning);
    }
    ASSERT_EQ(entry.DE_Proc("10").kind, EntryStep::Kind::LinesLoaded);
    // confirmName gets the quantity text again and checks it for itself, so a box changed to 0
    // after a valid quantity was confirmed is still refused.
    EXPECT_EQ(entry.confirmName("1001", "0").kind, EntryStep::Kind::Refused);
    EXPECT_EQ(prompter.messages.last(), QStringLiteral("工程量不能为0，请重新输入！"));
    EXPECT_EQ(count("select count(*) from dejg"), 0);
    EXPECT_EQ(count("select count(*) from data"), 0);
    // The smallest quantity that survives three decimals, so the boundary lies between 0.0004 and
    // 0.001.
    ASSERT_EQ(entry.DE_Proc("0.001").kind, EntryStep::Kind::LinesLoaded);
}

TEST_F(Entry, ChoosingAnotherLibraryDropsTheLookup)
{
    // Looked up in the hydraulic book, then the library switched: the lines
    // and bracket rules of the lookup belong to the old library, so the
    // quantity is refused until the number is looked up again.
    openEntry();
    ASSERT_EQ(entry.lookup("1001").kind, LookupOutcome::Kind::Found);
    entry.setSource(QuotaSource::Reference);
    EXPECT_EQ(entry.DE_Proc("1").kind, EntryStep::Kind::Refused);
    EXPECT_EQ(prompter.messages.last(), QStringLiteral("请输入正确的定额号！"));
    EXPECT_EQ(count("select count(*) from dejg"), 0);
    // Choosing the library in force again keeps a lookup.
    ASSERT_EQ(entry.lookup("4").kind, LookupOutcome::Kind::Found);
    // Same source as before, so this must leave the lookup of quota 4 alone, unlike the switch
    // above.
    entry.setSource(QuotaSource::Reference);
    prompter.answer(Prompter::Answer::No); // the quota's own question
    // For a reference quota the quantity step writes the table itself, so no confirmName follows.
    // The question queued above is answered during this call.
    EXPECT_EQ(entry.DE_Proc("1").kind, EntryStep::Kind::Written);
    EXPECT_GT(count("select count(*) from data where gjbxh=1"), 0);
}

TEST_F(Entry, NameIsRefusedUntilTheQuantityIsConfirmed)
{
    openEntry();
    ASSERT_EQ(entry.lookup("1001").kind, LookupOutcome::Kind::Found);
    // Passing a quantity to confirmName does not replace confirming it: without DE_Proc no lines
    // are loaded and there would be nothing to write.
    EXPECT_EQ(entry.confirmName("1001", "10").kind, EntryStep::Kind::Refused);
    EXPECT_EQ(prompter.messages.last(), QStringLiteral("请输入工程量，然后按“回车”键"));
    // A lookup after the quantity clears the lines: the quantity is needed again.
    ASSERT_EQ(entry.DE_Proc("10").kind, EntryStep::Kind::LinesLoaded);
    ASSERT_EQ(entry.lookup("1117").kind, LookupOutcome::Kind::Found);
    EXPECT_EQ(buffer.count(), 0);
    EXPECT_EQ(entry.confirmName("1117", "10").kind, EntryStep::Kind::Refused);
    EXPECT_EQ(count("select count(*) from dejg"), 0);
    // An empty number box writes nothing and asks nothing.
    const int messages = prompter.messages.size();
    // The blank number is tested before the missing quantity. Otherwise this call would be refused
    // with a message like the one above.
    EXPECT_EQ(entry.confirmName(" ", "10").kind, EntryStep::Kind::Nothing);
    EXPECT_EQ(prompter.messages.size(), messages);
}

TEST_F(Entry, OnlyWholeQuotaNumbersUpTo6300AreLookedUp)
{
    openEntry();
    const struct {
        const char* text;
        LookupOutcome::Kind kind;
    } cases[] = {
        {"1210.6", LookupOutcome::Kind::Refused}, {"-1001", LookupOutcome::Kind::Refused},
        {"6301", LookupOutcome::Kind::Refused},   {"12a", LookupOutcome::Kind::Refused},
        {"6300", LookupOutcome::Kind::NotFound},  {"", LookupOutcome::Kind::Cleared},
        {"1210", LookupOutcome::Kind::Found},
    };
    // All cases run on the same driver, so their order matters: 1210 comes last because its number
    // is checked after the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Emptied for each case, so that the comparison below sees the messages of this lookup
        // alone.
        prompter.messages.clear();
        EXPECT_EQ(entry.lookup(QString::fromUtf8(c.text)).kind, c.kind);
        // The text is compared for refusals only, because a number in range but missing, such as
        // 6300, brings a different message.
        if (c.kind == LookupOutcome::Kind::Refused) {
            EXPECT_EQ(prompter.messages, QStringList{QStringLiteral("定额号出错！")});
        }
    }
    // Left by the final case. The earlier "1210.6" was refused outright and not cut down to 1210.
    EXPECT_EQ(buffer.curQuotaNo, 1210);
}

TEST_F(Entry, NotFoundEmptiesOnlyTheSelfCompiledNumberBox)
{
    openEntry();
    for (QuotaSource source : {QuotaSource::Standard, QuotaSource::Reference, QuotaSource::Related,
                               QuotaSource::SelfCompiled}) {
        entry.setSource(source);
        const LookupOutcome out = entry.lookup("777");
        EXPECT_EQ(out.kind, LookupOutcome::Kind::NotFound);
        // In the other three sources the number stays in its box after a miss, so the user can
        // correct it.
        EXPECT_EQ(out.clearNumberBox, source == QuotaSource::SelfCompiled);
    }
    // One beep for each miss, and four sources were tried.
    EXPECT_EQ(prompter.beeps, 4);
}

TEST_F(Entry, A513thTableIsRefusedBeforeTheLookup)
{
    {
        // One transaction around the 512 inserts, in a block of its own so that it is finished
        // before the form opens and reads the tables.
        db::Transaction t(project);
        for (int n = 1; n <= 512; ++n)
            ASSERT_TRUE(db::run(project, "insert into dejg (gjbxh, demc) values (?, 't')", {n}).ok());
        ASSERT_TRUE(t.commit().ok());
    }
    openEntry();
    // Opening still works out number 513 without complaint; the limit is enforced by the lookup.
    EXPECT_EQ(buffer.curItemNo, 513);
    EXPECT_EQ(entry.lookup("1001").kind, LookupOutcome::Kind::Refused);
    EXPECT_EQ(prompter.messages, QStringList{QStringLiteral("一个工程最多512个估价表，不能再输入定额！")});
    // The refused lookup left no quota in hand, so the quantity is refused as well and the count
    // stays at 512.
    EXPECT_EQ(entry.DE_Proc("1").kind, EntryStep::Kind::Refused);
    EXPECT_EQ(count("select count(*) from dejg"), 512);
}

TEST_F(Entry, EveryLookupSetsTheSourceLetter)
{
    openEntry();
    // A reference quota looked up and left unwritten, then a standard one.
    entry.setSource(QuotaSource::Reference);
    ASSERT_EQ(entry.lookup("4").kind, LookupOutcome::Kind::Found);
    // The letter is set by the lookup, before anything is written. That is why an abandoned lookup
    // could leave it behind for the next quota.
    EXPECT_EQ(buffer.quotaKindLetter, QStringLiteral("C"));
    // The standard lookup has to overwrite the "C" with a blank; otherwise table 1 would be stored
    // as a reference quota.
    ASSERT_EQ(enter(QuotaSource::Standard, "1001", "10").kind, EntryStep::Kind::Written);
    EXPECT_EQ(table(1).value("delx").toString(), QStringLiteral(" "));

    const struct {
        QuotaSource source;
        const char* number;
        const char* letter;
    } cases[] = {{QuotaSource::Related, "95", "X"}, {QuotaSource::SelfCompiled, "1", "Z"}};
    // Table 1 is the standard quota just written, so these cases start at table 2 and move on by
    // one each.
    int gjbxh = 2;
    // The prices the unit-price file lacks (a supplementary machine's vehicle
    // tax) are typed as 0: a cancelled one would abandon the quota.
    for (int k = 0; k < 10; ++k)
        prompter.inputText(QStringLiteral("0"));
    for (const auto& c : cases) {
        ASSERT_EQ(enter(c.source, c.number, "1").kind, EntryStep::Kind::Written) << c.number;
        EXPECT_EQ(table(gjbxh++).value("delx").toString(), QString::fromLatin1(c.letter));
    }
}

TEST_F(Entry, ConfirmingTheQuantityAgainStartsFromTheBooksName)
{
    openEntry();
    int runs = 0;
    // Installs a chapter rule for the test that makes the two kinds of change a rule can make
    // here, a note on the name and an appended line. The counter is captured by reference, so it
    // must outlive the driver's use of the rule.
    entry.setChapterAdjustment([&runs](int chapter, const entry::EntryContext& context) {
        EXPECT_EQ(chapter, 1);
        ++runs;
        context.buffer.appendNote(QStringLiteral(",运距:5km"));
        return context.buffer.appendLine(QStringLiteral("24- 41- 1"), 0.25, entry::kKindHaul);
    });
    ASSERT_EQ(entry.lookup("1001").kind, LookupOutcome::Kind::Found);
    ASSERT_EQ(entry.DE_Proc("10").kind, EntryStep::Kind::LinesLoaded);
    // The second confirmation must rebuild name and lines from the book before the rule runs. If
    // it went on from the first result, the name would carry the distance twice and a sixth line
    // would appear.
    ASSERT_EQ(entry.DE_Proc("10").kind, EntryStep::Kind::LinesLoaded);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(buffer.curItemName, QStringLiteral("人工挖运土方 一、二类土,运距:5km"));
    EXPECT_EQ(buffer.count(), 5) << "the lines are loaded again, the rule's line appended once";
    ASSERT_EQ(entry.confirmName("1001", "10").kind, EntryStep::Kind::Written);
    const std::vector<Row> lines = rows(1);
    ASSERT_EQ(lines.size(), 5u);
    // Index 4 is the rule's line after the four from the book. The kind given to appendLine must
    // reach the stored row.
    EXPECT_EQ(lines[4].delx, entry::kKindHaul);
    EXPECT_EQ(table(1).value("demc").toString(), QStringLiteral("人工挖运土方 一、二类土,运距:5km"));
}

TEST_F(Entry, ChapterRulesRunByNumberRange)
{
    // The chapter is the thousands digit for 1 to 6, but the round numbers 1000 and 2000 belong to
    // no chapter, and neither do numbers below 1000 or 7001.
    const struct {
        int number;
        int chapter;
    } cases[] = {{1000, 0}, {1001, 1}, {1999, 1}, {2000, 0}, {2001, 2}, {3533, 3},
                 {4999, 4}, {5001, 5}, {6999, 6}, {7001, 0}, {98, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(entry::QuotaChapter(c.number), c.chapter) << c.number;
}

TEST_F(Entry, OffshoreWorksExchangeTheTugOfTheHydraulicBookOnly)
{
    // Set before the form opens, so that the whole entry runs under it.
    state.project.offshoreWorks = true;
    openEntry();
    ASSERT_EQ(enter(QuotaSource::Standard, "1292", "1").kind, EntryStep::Kind::Written);
    ASSERT_EQ(enter(QuotaSource::Reference, "101", "1").kind, EntryStep::Kind::Written);
    // Codes are compared with their padding blanks, so "60-  7- 3" must be written exactly as
    // stored.
    const auto hasCode = [](const std::vector<Row>& lines, const char* code) {
        return std::any_of(lines.begin(), lines.end(), [&](const Row& r) { return r.ljbh == QLatin1String(code); });
    };
    EXPECT_TRUE(hasCode(rows(1), "60-  7- 5"));
    EXPECT_FALSE(hasCode(rows(1), "60-  7- 3"));
    // The reference quota keeps the original tug although the project is offshore, so the exchange
    // depends on the source as well as on the project.
    EXPECT_TRUE(hasCode(rows(2), "60-  7- 3"));
    EXPECT_EQ(table(1).value("wh").toInt(), 1);
}

TEST_F(Entry, EditModeTwoLeavesTheTableToTheEditor)
{
    state.entryEditMode = 2;
    openEntry();
    EntryStep step = enter(QuotaSource::Standard, "1001", "1");
    ASSERT_EQ(step.kind, EntryStep::Kind::Written);
    EXPECT_TRUE(step.editorWanted);
    EXPECT_EQ(step.table, 1);
    // The table is stored, but the number has not moved on yet. Advancing here would leave a gap
    // if the editor were cancelled.
    EXPECT_EQ(buffer.curItemNo, 1) << "the editor's OK runs NextItemEntry";
    // Cancel in the editor: the table goes, the next entry keeps its number.
    ASSERT_TRUE(entry.discardWrittenTable().ok());
    EXPECT_EQ(count("select count(*) from dejg"), 0);
    EXPECT_EQ(count("select count(*) from data"), 0);
    // Discarding must also clear the totals in memory, or the project's sums would still include
    // the deleted table.
    EXPECT_DOUBLE_EQ(pricing.tables[0].dejj, 0);
    prompter.answer(Prompter::Answer::No); // 1117 asks whether the soil is loose
    step = enter(QuotaSource::Standard, "1117", "1");
    ASSERT_EQ(step.kind, EntryStep::Kind::Written);
    EXPECT_EQ(step.table, 1);
    // What the editor's OK triggers: it returns the list item that confirmName gives at once in
    // the ordinary mode, and only now moves the number to 2.
    step = entry.NextItemEntry();
    EXPECT_EQ(step.listItem, QStringLiteral("1.   挖掘机挖土 三类土"));
    EXPECT_EQ(buffer.curItemNo, 2);
}

// Reference quotas: rules before the table is written at once.
TEST_P(Entry, RuleChangesTheTable)
{
    const ReferenceCase& c = GetParam();
    openEntry();
    // Everything is queued in advance because the rules ask their questions inside DE_Proc, where
    // the test cannot step in.
    for (const char* text : c.inputs)
        prompter.inputText(QString::fromUtf8(text));
    for (Prompter::Answer a : c.answers)
        prompter.answer(a);
    entry.setSource(QuotaSource::Reference);
    ASSERT_EQ(entry.lookup(c.number).kind, LookupOutcome::Kind::Found);
    // Taken before DE_Proc, so that the suffix a rule adds is compared against the plain book
    // name.
    const QString bookName = entry.baseName();
    ASSERT_EQ(entry.DE_Proc("1").kind, EntryStep::Kind::Written);
    // A rule's question changes nothing unless answered Yes: Enter answers No.
    EXPECT_EQ(prompter.defaults, QList<Prompter::Answer>(prompter.defaults.size(), Prompter::Answer::No));
    const std::vector<Row> lines = rows(1);
    for (const auto& [code, de] : c.consumptions) {
        const auto row = std::find_if(lines.begin(), lines.end(),
                                      [&](const Row& r) { return r.ljbh == QLatin1String(code); });
        // Has to be an ASSERT: going on with a missing row would dereference the end iterator.
        ASSERT_NE(row, lines.end()) << code;
        EXPECT_NEAR(row->de, de, 1e-9) << code;
    }
    for (const char* code : c.absentCodes)
        EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [&](const Row& r) { return r.ljbh == QLatin1String(code); }))
            << code;
    // Lines appended by a rule must continue the numbering, so the positions still run from 1
    // without gaps.
    for (size_t k = 0; k < lines.size(); ++k)
        EXPECT_EQ(lines[k].ljsx, static_cast<int>(k) + 1);
    EXPECT_EQ(table(1).value("demc").toString(), bookName + QString::fromUtf8(c.nameSuffix));
    EXPECT_EQ(table(1).value("delx").toString(), QStringLiteral("C"));
}

// Quota 98: line 2 "70-  3- 1" 0.6, line 3 " 4-  1- 8" 2; k = (c - 200) / 10.
// Quota 102: line 2 "70-  3- 1" 0.5.
INSTANTIATE_TEST_SUITE_P(
    , Entry,
    ::testing::Values(
        ReferenceCase{"98_250kg", "98", {"250"}, {}, {{"70-  3- 1", 0.6 + 0.605}, {" 4-  1- 8", 2 + 50}}, {}, ""},
        ReferenceCase{"98_default", "98", {"200"}, {}, {{"70-  3- 1", 0.6}, {" 4-  1- 8", 2}}, {}, ""},
        // Cancel keeps the proposed 200 kg instead of reading 0 kg.
        ReferenceCase{"98_cancel", "98", {""}, {}, {{"70-  3- 1", 0.6}, {" 4-  1- 8", 2}}, {}, ""},
        ReferenceCase{"102_300kg_yes", "102", {"300"}, {Prompter::Answer::Yes},
                      {{"70-  3- 1", 0.5 + 1.1}, {"70-  7- 5", 0.55}}, {}, ",自行发电"},
        ReferenceCase{"4_yes", "4", {}, {Prompter::Answer::Yes}, {{"70-  7- 6", 0.53}}, {}, ",自行发电"},
        ReferenceCase{"4_no", "4", {}, {Prompter::Answer::No}, {}, {"70-  7- 6"}, ""},
        ReferenceCase{"5_yes", "5", {}, {Prompter::Answer::Yes}, {{"70-  7- 8", 0.53}}, {}, ",自行发电"},
        ReferenceCase{"9_yes", "9", {}, {Prompter::Answer::Yes}, {{"70-  7- 8", 0.83}}, {}, ",自行发电"},
        ReferenceCase{"99_yes", "99", {}, {Prompter::Answer::Yes}, {{"70-  7- 5", 0.7}}, {}, ",自行发电"},
        ReferenceCase{"101_yes", "101", {}, {Prompter::Answer::Yes}, {{"70-  7- 5", 0.5}}, {}, ",自行发电"},
        ReferenceCase{"101_no", "101", {}, {Prompter::Answer::No}, {}, {"70-  7- 5"}, ""}),
    [](const ::testing::TestParamInfo<ReferenceCase>& info) { return std::string(info.param.name); });

// Quota 98's cement per cubic metre is read as typed: a negative amount is
// refused naming the box, and one that would make a consumption negative is
// named and asked again; the table is written with the amount that follows.
TEST_F(Entry, ReferenceQuota98RefusesACementThatMakesAConsumptionNegative)
{
    openEntry();
    for (const char* typed : {"-1000", "100", "250"})
        prompter.inputText(QString::fromUtf8(typed));
    entry.setSource(QuotaSource::Reference);
    ASSERT_EQ(entry.lookup("98").kind, LookupOutcome::Kind::Found);
    ASSERT_EQ(entry.DE_Proc("1").kind, EntryStep::Kind::Written);
    // The same box three times within one DE_Proc call: each refusal asks again instead of
    // abandoning the quota.
    EXPECT_EQ(prompter.prompts, QStringList(3, QStringLiteral("输入每方加固体中水泥量（kg）:")));
    EXPECT_EQ(prompter.messages, (QStringList{QStringLiteral("每方加固体中水泥量不能小于零，请重新输入！"),
                                              QStringLiteral("调整后第2行（70-  3- 1）的消耗量小于零，请重新输入！")}));
    const std::vector<Row> lines = rows(1);
    for (const Row& r : lines)
        EXPECT_GE(r.de, 0) << r.ljbh.toStdString();
    const auto cement = std::find_if(lines.begin(), lines.end(), [](const Row& r) { return r.ljbh == " 4-  1- 8"; });
    ASSERT_NE(cement, lines.end());
    EXPECT_NEAR(cement->de, 2 + 50, 1e-9);
}

// Quota 106 (17 lines, none of consumption 0): two lines appended with the
// codes of lines 16 and 17 and 0.03 per whole kilometre beyond the first.
TEST_F(Entry, ReferenceQuota106AddsTheHaulBeyondTheFirstKilometre)
{
    // Distances go to whole kilometres by rounding: 5.6 leaves 4.6 beyond the first and counts as
    // 5, while 3.4 leaves 2.4 and counts as 2. Below 1 km, or with an empty answer, the result
    // stays at 0 and never turns negative. The last case has a full-width digit, which must be
    // read like an ordinary one.
    const struct {
        const char* answer;
        int beyond;
    } cases[] = {{"5.6", 5}, {"1", 0}, {"0.4", 0}, {"", 0}, {"３.4", 2}};
    openEntry();
    entry.setSource(QuotaSource::Reference);
    int gjbxh = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        prompter.inputText(QString::fromUtf8(c.answer));
        ASSERT_EQ(entry.lookup("106").kind, LookupOutcome::Kind::Found);
        // Reference lines are in the buffer as soon as the lookup succeeds, so the codes can be
        // read before the quantity. The buffer counts from 1, the rows read back from 0.
        const QString code16 = buffer.code(16);
        const QString code17 = buffer.code(17);
        ASSERT_EQ(entry.DE_Proc("1").kind, EntryStep::Kind::Written);
        EXPECT_EQ(prompter.prompts.last(), QStringLiteral("输入运距（km）:"));
        const std::vector<Row> lines = rows(gjbxh);
        EXPECT_EQ(table(gjbxh).value("demc").toString(),
                  entry.baseName() + QStringLiteral(",运距:%1km").arg(c.beyond));
        // The name still gets its note, with 0 km, even when no line is added.
        if (c.beyond == 0) {
            EXPECT_EQ(lines.size(), 17u) << "appended lines of consumption 0 get no row";
        } else {
            ASSERT_EQ(lines.size(), 19u);
            EXPECT_EQ(lines[17].ljbh, code16);
            EXPECT_EQ(lines[18].ljbh, code17);
            // For 5.6 km this is 5 x 0.03 = 0.15, the same for both appended lines.
            EXPECT_NEAR(lines[17].de, c.beyond * 0.03, 1e-12);
            EXPECT_NEAR(lines[18].de, c.beyond * 0.03, 1e-12);
            EXPECT_EQ(lines[18].ljsx, 19);
        }
        ++gjbxh;
    }
}

// A price the region file lacks is asked for; Cancel abandons the quota:
// no table, and no price of it in the unit-price file, not even one typed
// before the cancel. Entered again, the prices are asked again.
TEST_F(Entry, CancellingAnAskedPriceAbandonsTheQuota)
{
    // Both materials have a base price in the library but no entry in the unit-price file, which
    // is what makes the driver ask for them.
    addRows("bccl.mdb", "insert into bccltab (clbh, clmc, clgg, cldw, cljj) values ('BC090', '止水铜片', null, 'kg', 12.5);\n"
                        "insert into bccltab (clbh, clmc, clgg, cldw, cljj) values ('BC091', '橡胶垫', null, '块', 3)");
    addRows("zbdek.mdb", "insert into desm (zbdebh, demc, gcl, gcldw, zjh, debh) values (9, '止水（补）', 1, 'm', 1, 9);\n"
                         "insert into de (de, de1, de2) values (9, 2, 1);\n"
                         "insert into xm (de, bh1, mc1, bh2, mc2) values (9, 'BC090', '', 'BC091', '')");
    openEntry();
    const QStringList asked = {QStringLiteral("请输入市场价？\n止水铜片,kg（基价：12.5）"),
                               QStringLiteral("请输入比选价？\n止水铜片,kg（基价：12.5）"),
                               QStringLiteral("请输入市场价？\n橡胶垫,块（基价：3）")};
    // Each material is asked for its market price, then its comparison price. The empty third
    // answer cancels the second material's market price, so its comparison price is never asked.
    for (const char* typed : {"5", "4", ""}) // the third box cancelled
        prompter.inputText(QString::fromUtf8(typed));
    entry.setSource(QuotaSource::SelfCompiled);
    ASSERT_EQ(entry.lookup("9").kind, LookupOutcome::Kind::Found);
    // Asking takes place inside the quantity step, so the cancel comes back as Refused from here.
    EXPECT_EQ(entry.DE_Proc("3").kind, EntryStep::Kind::Refused);
    EXPECT_EQ(prompter.prompts, asked);
    EXPECT_EQ(prompter.messages.last(), QStringLiteral("没有输入单价，本定额没有写入估价表，单价文件也未作改动。"));
    EXPECT_EQ(count("select count(*) from dejg"), 0);
    EXPECT_EQ(count("select count(*) from data"), 0);
    EXPECT_FALSE(unitPrice(QStringLiteral("BC090")).has_value()) << "typed before the cancel, stored with nothing";
    EXPECT_FALSE(unitPrice(QStringLiteral("BC091")).has_value());

    // Confirmed again: asked again, and this time written with what was typed.
    prompter.prompts.clear();
    for (const char* typed : {"5", "4", "3.5", "3.2"})
        prompter.inputText(QString::fromUtf8(typed));
    // The cancel did not drop the lookup, so the quantity can be confirmed again directly.
    ASSERT_EQ(entry.DE_Proc("3").kind, EntryStep::Kind::Written);
    EXPECT_EQ(prompter.prompts.mid(0, 3), asked);
    // Market price first, then comparison price, both as typed.
    EXPECT_EQ(unitPrice(QStringLiteral("BC090")), (std::pair{5.0, 4.0}));
    EXPECT_EQ(unitPrice(QStringLiteral("BC091")), (std::pair{3.5, 3.2}));
    ASSERT_EQ(rows(1).size(), 2u);
    // The base price of 3 comes from the library; the other two are the prices typed in this
    // second run.
    EXPECT_EQ(rows(1)[1].prices, (Prices{3, 3.5, 3.2}));
}

} // namespace
