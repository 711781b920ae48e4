#include "adjustfixture.h"

#include "adjust/bookrows.h"
#include "adjust/concrete.h"
#include "adjust/concretedialogs.h"
#include "adjust/lineops.h"

#include <algorithm>

using Answer = Prompter::Answer;

// A typed value that would leave one of the quota's own lines negative is
// refused and asked again; the next answer counts.
class ChapterFlow : public ChapterFixture {};

TEST_F(ChapterFlow, AValueThatEmptiesALineIsAskedAgain)
{
    lines(1251, {0.2, 1, 1, 1, 1, 1, 1, 0.3});
    prompter.inputText(QStringLiteral("4")); // 4 passes: line 1 would fall by 0.24
    prompter.inputText(QStringLiteral("7"));
    ASSERT_TRUE(chapter().ok());
    EXPECT_EQ(prompter.prompts.size(), 2);
    EXPECT_EQ(prompter.messages, QStringList{QStringLiteral("调整后第1行（C1）的消耗量小于零，请重新输入！")});
    EXPECT_DOUBLE_EQ(buffer.coef(1), 0.14);
    EXPECT_DOUBLE_EQ(buffer.coef(8), 0.26);
    EXPECT_EQ(buffer.curItemName, QStringLiteral("名称,碾压遍数:7"));
}

// A typed value past what its box holds, or whose consumptions would not
// keep their cents, is refused the same way, in a dialog's OK and in a
// chapter rule's input box.
TEST_F(ChapterFlow, AValueThatTakesALinePastTheLimitIsRefused)
{
    lines(1251, {0.2, 1, 1, 1, 1, 1, 1, 0.3});
    prompter.inputText(QStringLiteral("99999999999999999"));
    prompter.inputText(QStringLiteral("7"));
    ASSERT_TRUE(chapter().ok());
    EXPECT_EQ(prompter.messages,
              QStringList{QStringLiteral("碾压遍数超出范围（绝对值须小于10000000000000），请重新输入！")});
    EXPECT_DOUBLE_EQ(buffer.coef(1), 0.14);

    // A value its box holds that still takes a line past the limit.
    lines(1259, std::vector<double>(11, 1));
    prompter.messages.clear();
    prompter.inputText(QStringLiteral("999999999999"));
    prompter.inputText(QStringLiteral("17"));
    ASSERT_TRUE(chapter().ok());
    EXPECT_EQ(prompter.messages,
              QStringList{QStringLiteral("调整后第3行（C3）的消耗量超出范围（绝对值须小于10000000000000），请重新输入！")});

    load(2589);
    const int count = buffer.count();
    const Status status = adjust::applyOnCopy(buffer, [](entry::EntryBuffer& b) {
        return adjust::applyXsxz204(b, {{QStringLiteral("26-  9- 7"), QStringLiteral("C30")}, QStringLiteral("1e17")});
    });
    EXPECT_FALSE(status.ok());
    EXPECT_TRUE(status.userText().contains(QStringLiteral("的消耗量超出范围"))) << status.userText().toStdString();
    EXPECT_EQ(buffer.count(), count);
}

// Site fabrication takes 38 from the line before the range; a line holding
// less is left alone and the estimator is told.
TEST_F(ChapterFlow, SiteFabricationNeverEmptiesTheLineBeforeTheRange)
{
    std::vector<double> values(32, 1);
    values[15] = 20;
    lines(5001, values);
    prompter.answer(Answer::Yes);
    ASSERT_TRUE(chapter().ok());
    EXPECT_EQ(prompter.messages.size(), 2);
    EXPECT_DOUBLE_EQ(buffer.coef(16), 20);
    EXPECT_DOUBLE_EQ(buffer.coef(1), 1);
    EXPECT_EQ(buffer.curItemName, QStringLiteral("名称"));
}

// The buffer holds 127 lines: a rule that would append beyond them is refused
// with the system's message and appends none of its lines.
TEST_F(ChapterFlow, AppendingBeyond127LinesIsRefusedWhole)
{
    lines(1458, std::vector<double>(125, 1));
    prompter.inputText(QStringLiteral("5"));
    Status status = chapter();
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.userText(), QStringLiteral("超出范围，最多允许127条工料机！"));
    EXPECT_EQ(buffer.count(), 125);
    EXPECT_EQ(buffer.curItemName, QStringLiteral("名称"));
}

// A dialog that cannot open ends the rule with its failure; what the rule
// changed before stays.
TEST_F(ChapterFlow, ADialogThatCannotOpenEndsTheRule)
{
    load(1290);
    prompter.answer(Answer::Yes);
    dialogs.onHaul = [](adjust::HaulDialog, const entry::EntryContext&) {
        return Status::failure(QStringLiteral("读运距规则"), QStringLiteral("没有规则"));
    };
    EXPECT_FALSE(chapter().ok());
    EXPECT_EQ(dialogs.shown, QStringList{"yjsr"});
    EXPECT_DOUBLE_EQ(buffer.coef(2), 1.235);
    EXPECT_EQ(buffer.curItemName, QStringLiteral("名称,工程量小于500方"));
}

// Through the entry: a rule that ran to its end hands the name with its notes
// to the name box; one that failed is reported and keeps the name box as it was.
TEST_F(ChapterFlow, TheEntryHandsTheNameOnOnlyAfterARuleThatEnded)
{
    openEntry();
    bool fail = false;
    entry.setChapterAdjustment([this, &fail](int chapter, const entry::EntryContext& context) {
        dialogs.onCoefficient = [&fail](adjust::CoefficientDialog, const entry::EntryContext& c) {
            if (fail)
                return Status::failure(QStringLiteral("读钢筋规则"), QStringLiteral("没有规则"));
            c.buffer.appendNote(QStringLiteral(",C30"));
            return Status::success();
        };
        return adjust::AdjustQuotaChapter(chapter, context, dialogs.dialogs());
    });
    ASSERT_EQ(entry.lookup(QStringLiteral("4001")).kind, entry::LookupOutcome::Kind::Found);
    entry::EntryStep step = entry.DE_Proc(QStringLiteral("10"));
    EXPECT_EQ(step.kind, entry::EntryStep::Kind::LinesLoaded);
    EXPECT_FALSE(step.ruleFailed);
    EXPECT_EQ(buffer.curItemName, QStringLiteral("陆上现浇混凝土 基础,C30"));

    fail = true;
    prompter.messages.clear();
    step = entry.DE_Proc(QStringLiteral("10"));
    EXPECT_EQ(step.kind, entry::EntryStep::Kind::LinesLoaded);
    EXPECT_TRUE(step.ruleFailed);
    EXPECT_EQ(prompter.messages.size(), 1) << "the failure is reported";
}

// Without windows the dialogs of the rules answer that they are not there yet,
// and the entry goes on with the quota as loaded.
TEST_F(ChapterFlow, WithoutWindowsADialogIsNotAvailable)
{
    load(2002);
    const entry::EntryBuffer before = buffer;
    ASSERT_TRUE(adjust::AdjustQuotaChapterWithoutWindows(2, entry.context()).ok());
    EXPECT_EQ(prompter.messages, QStringList{QStringLiteral("该功能尚未提供")});
    EXPECT_EQ(buffer.count(), before.count());
    EXPECT_EQ(buffer.curItemName, before.curItemName);
}

// A dialog's OK works on a copy: a failure part way leaves nothing behind, and
// an own line that would go negative refuses the whole OK.
TEST_F(ChapterFlow, ADialogCommitsItsChangesOnlyWhenTheyAllSucceed)
{
    lines(2600, {1, 2, 3});
    Status status = adjust::applyOnCopy(buffer, [](entry::EntryBuffer& b) {
        b.appendNote(QStringLiteral(",半途"));
        EXPECT_TRUE(b.appendLine(QStringLiteral("50-  1- 1"), 1).ok());
        return Status::failure(QStringLiteral("读定额库"), QStringLiteral("没有第7行"));
    });
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(buffer.count(), 3);
    EXPECT_EQ(buffer.curItemName, QStringLiteral("名称"));

    status = adjust::applyOnCopy(buffer, [](entry::EntryBuffer& b) {
        b.setCoef(2, -0.5);
        return Status::success();
    });
    EXPECT_EQ(status.userText(), QStringLiteral("调整后第2行（C2）的消耗量小于零，请重新输入！"));
    EXPECT_DOUBLE_EQ(buffer.coef(2), 2);

    // An appended line may lower its code's lines, never below nothing.
    status = adjust::applyOnCopy(buffer, [](entry::EntryBuffer& b) { return b.appendLine(QStringLiteral("50-  1- 1"), -1); });
    EXPECT_EQ(status.userText(), QStringLiteral("调整后50-  1- 1的消耗量合计小于零，请重新输入！"));
    EXPECT_EQ(buffer.count(), 3);
    status = adjust::applyOnCopy(buffer, [](entry::EntryBuffer& b) {
        b.setCoef(2, 5);
        return b.appendLine(b.code(2), -1);
    });
    ASSERT_TRUE(status.ok());
    EXPECT_DOUBLE_EQ(buffer.coef(2), 5);
    EXPECT_EQ(buffer.count(), 4);
}

// From the typed number to the written table: the dialog's rebar lines are
// stored with their kind, and its contents as the table's note.
TEST_F(ChapterFlow, TheAdjustedQuotaIsWrittenWithItsRebarAndNote)
{
    openEntry();
    entry.setChapterAdjustment([this](int chapter, const entry::EntryContext& context) {
        dialogs.onCoefficient = [](adjust::CoefficientDialog dialog, const entry::EntryContext& c) {
            EXPECT_EQ(dialog, adjust::CoefficientDialog::xsxz301);
            adjust::ConcreteChoice choice(c.sources.basePrice, adjust::concreteFamilies());
            EXPECT_TRUE(choice.preselect(c.buffer.code(2)).ok());
            const Result<rebar::RebarRule> rule = rebar::requireRebarRule(c.sources.books.standard.database(), 3049);
            return adjust::applyOnCopy(c.buffer, [&](entry::EntryBuffer& b) {
                return adjust::applyXsxz301(b, c.sources.books.standard.database(), *rule,
                                            {{choice.chosenCode(), choice.gradeText()}, "0", "120"});
            });
        };
        return adjust::AdjustQuotaChapter(chapter, context, dialogs.dialogs());
    });
    const entry::EntryStep step = enter(entry::QuotaSource::Standard, QStringLiteral("3049"), QStringLiteral("10"));
    ASSERT_EQ(step.kind, entry::EntryStep::Kind::Written);
    EXPECT_EQ(table(1).value("yl1").toString(), QStringLiteral("Y0,F120"));
    EXPECT_EQ(table(1).value("demc").toString(), QStringLiteral("钢筋混凝土梁预制,C25"));
    const std::vector<Row> written = rows(1);
    const long rebar = std::count_if(written.begin(), written.end(), [](const Row& r) { return r.delx == entry::kKindRebar; });
    EXPECT_EQ(rebar, 5);
    const auto steel = std::find_if(written.begin(), written.end(), [](const Row& r) {
        return r.delx == entry::kKindRebar && r.ljbh == QLatin1String(" 1-  5- 1");
    });
    ASSERT_NE(steel, written.end());
    EXPECT_DOUBLE_EQ(steel->de, 0.123);
    EXPECT_GT(steel->prices[0], 0) << "the rebar lines are priced like the quota's own";
}
