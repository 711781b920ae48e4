#include "editorfixture.h"

#include "common/numtext.h"
#include "common/rounding.h"
#include "estimate/editormix.h"

using editor::EditOp;

namespace {

using EditorMix = EditorFixture;

const std::vector<QString> kC20Components = {" 4-  1- 8", " 5- 49-30", " 5-  9- 5", "24- 41- 1"};

TEST_F(EditorMix, CodesTheEditorExpands)
{
    const struct {
        const char* code;
        bool expanded;
    } cases[] = {
        {"26-  1- 2", true},  {"26- 20- 1", true},  {"26- 38- 3", true},  {"26- 38- 5", false},
        {"26- 38- 6", true},  {"26- 38-11", true},  {"26- 39- 3", true},  {"26- 43- 2", true},
        {"26- 43- 3", false}, {"26-114- 1", true},  {"26-114- 2", false}, {"26-116- 1", false},
        {" 4-  1- 8", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(editor::isEditorMixCode(QString::fromUtf8(c.code)), c.expanded) << c.code;
}

TEST_F(EditorMix, GradesInTheTableName)
{
    EXPECT_EQ(editor::ConcreteGrade(QStringLiteral("抗冻半干硬性碎石砼 C30,F250"), QStringLiteral("250"), true),
              QStringLiteral("C30F250"));
    EXPECT_EQ(editor::ConcreteGrade(QStringLiteral("普通 C25"), QStringLiteral("250"), false), QStringLiteral("C25"));
    EXPECT_EQ(editor::ConcreteGrade(QStringLiteral("普通 C25"), QStringLiteral("0"), true), QStringLiteral("C25"));
    EXPECT_EQ(editor::ConcreteGrade(QStringLiteral("无等级"), QVariant(), true), QString());

    EXPECT_EQ(editor::NameWithGradeInFront(QStringLiteral("X"), QStringLiteral("C30F250")), QStringLiteral("X,C30F250"));
    EXPECT_EQ(editor::NameWithGradeInFront(QStringLiteral("X,C30F250"), QStringLiteral("C25")),
              QStringLiteral("X,C25,C30F250"));
    EXPECT_EQ(editor::NameWithGradeInFront(QStringLiteral("X"), QString()), QStringLiteral("X"));
    EXPECT_EQ(editor::NameWithGradeReplaced(QStringLiteral("X,C30,C30"), QStringLiteral("C30"), QStringLiteral("C25")),
              QStringLiteral("X,C25,C30"));
    EXPECT_EQ(editor::NameWithGradeReplaced(QStringLiteral("X"), QStringLiteral("C30"), QStringLiteral("C25")),
              QStringLiteral("X,C25"));
    EXPECT_EQ(editor::NameWithoutGrade(QStringLiteral("X,C30"), QStringLiteral("C30")), QStringLiteral("X"));
    EXPECT_EQ(editor::NameWithoutGrade(QStringLiteral("C30X"), QStringLiteral("C30")), QStringLiteral("C30X"));
    EXPECT_EQ(editor::ReplacedGradeOf(QStringLiteral("C30,F250")), QStringLiteral("C30F250"));
    EXPECT_EQ(editor::NameWithoutDeletedGrade(QStringLiteral("X,C30F250,Y"), QStringLiteral("C30,F250")),
              QStringLiteral("X,Y"));
}

TEST_F(EditorMix, MixLinePriceIsTheRoundedSumOfItsComponents)
{
    editor::EditorLines lines(3);
    lines[1].prices = {10, 1, 0.005};
    lines[1].consumption = 0.5;
    lines[2].prices = {5, 2, 0};
    lines[2].consumption = 1.2;
    editor::PriceMixLine(lines, 2, 3, 1);
    EXPECT_EQ(lines[0].prices, (Prices{11, 2.9, 0}));
    editor::PriceMixLine(lines, 3, 2, 1); // an empty range
    EXPECT_EQ(lines[0].prices, (Prices{0, 0, 0}));
}

TEST_F(EditorMix, AnAppendedConcreteBringsItsComponentsGradeAndPrice)
{
    addTable(1, {.name = "墩台"}, {{"50-  1- 1", 1, {42, 95, 88}}});
    open(1);
    editor.chooseOperation(EditOp::Add);
    enterLine(QStringLiteral("26-1-2"), QStringLiteral("1.05"));
    std::vector<QString> expected = {"50-  1- 1", "26-  1- 2"};
    expected.insert(expected.end(), kC20Components.begin(), kC20Components.end());
    expected.push_back(QString()); // the next line, open for its code
    EXPECT_EQ(codes(), expected);
    EXPECT_EQ(editor.nameText(), QStringLiteral("墩台,C20"));
    EXPECT_EQ(editor.cellText(3, 0), QStringLiteral("3 砼"));
    EXPECT_DOUBLE_EQ(editor.line(3).consumption, 0.262);
    EXPECT_EQ(editor.line(3).prices, (Prices{320, 475, 455}));
    // 0.262 x 320 + 0.86 x 58 + 0.47 x 52 + 0.15 x 2.5 = 158.535
    EXPECT_DOUBLE_EQ(editor.line(2).prices[0], 158.54);
    EXPECT_DOUBLE_EQ(editor.line(2).consumption, 1.05);
    // Components stay out of the totals; the mix line carries their cost.
    EXPECT_DOUBLE_EQ(pricing.tables[0].dejj, 42 + rounding::cents(1.05 * 158.54));

    // A frost grade goes in front of the grades already named.
    enterLine(QStringLiteral("26-3-1"), QStringLiteral("1"));
    EXPECT_EQ(editor.nameText(), QStringLiteral("墩台,C25F200,C20"));
    EXPECT_EQ(editor.lineCount(), 13);
}

// A mix row with a slot without a code between filled ones (a library given
// rows by hand, or restored from another) is expanded whole: the component
// after the gap is a line of its own and in the price.
TEST_F(EditorMix, AConcreteWithAnEmptySlotBeforeAFilledOneIsExpandedWhole)
{
    addRows("hntsj.mdb", "update pt set wjjbh3 = 'BC001', wjj3 = 0.8 where bh = '26-  1- 2'");
    addTable(1, {.name = "墩台"}, {{"50-  1- 1", 1, {42, 95, 88}}});
    open(1);
    editor.chooseOperation(EditOp::Add);
    enterLine(QStringLiteral("26-1-2"), QStringLiteral("1"));
    std::vector<QString> expected = {"50-  1- 1", "26-  1- 2"};
    expected.insert(expected.end(), kC20Components.begin(), kC20Components.end());
    expected.push_back(QStringLiteral("BC001"));
    expected.push_back(QString());
    EXPECT_EQ(codes(), expected);
    EXPECT_DOUBLE_EQ(editor.line(7).consumption, 0.8);
    // 158.535 + 0.8 x 85 (its base price in bccltab)
    EXPECT_DOUBLE_EQ(editor.line(2).prices[0], 226.54);
}

// A concrete whose mix the library lacks cannot be priced: adding it is
// refused by the mix's name, and the line waits unexpanded for another code.
TEST_F(EditorMix, AConcreteTheMixLibraryLacksIsRefusedByName)
{
    addRows("hntsj.mdb", "delete from pt where bh='26-  1- 2'");
    addTable(1, {.name = "墩台"}, {{"50-  1- 1", 1, {42, 95, 88}}});
    open(1);
    editor.chooseOperation(EditOp::Add);
    editor.setCodeText(QStringLiteral("26-1-2"));
    editor.enterCode();
    editor.setConsumptionText(QStringLiteral("1.05"));
    EXPECT_EQ(editor.enterConsumption().focus, editor::Focus::ConsumptionBox);
    EXPECT_TRUE(prompter.messages.last().contains(QStringLiteral("没有混凝土“26-  1- 2”的配合比")))
        << prompter.messages.last().toStdString();
    EXPECT_EQ(codes(), (std::vector<QString>{"50-  1- 1", "26-  1- 2"}));
    EXPECT_EQ(editor.nameText(), QStringLiteral("墩台"));
}

TEST_F(EditorMix, AnInsertedMortarMovesTheLinesBelowIt)
{
    addTable(1, {},
             {{"50-  1- 1", 1, {42, 95, 88}}, {" 5-  9- 1", 1, {55, 95, 88}, 2, 1, 1, "1.25"}});
    open(1);
    prompter.answer(Prompter::Answer::Yes);
    pick(EditOp::Insert, 2);
    enterLine(QStringLiteral("26-38-11"), QStringLiteral("0.5"));
    EXPECT_EQ(codes(), (std::vector<QString>{"50-  1- 1", "26- 38-11", " 4-  1- 5", " 5-  9- 1", "24- 41- 1",
                                             " 5-  9- 1"}));
    // The moved line keeps every flag; the components take none of them.
    const editor::EditorLine& moved = editor.line(6);
    EXPECT_TRUE(moved.bracketed);
    EXPECT_EQ(moved.kind, 2);
    EXPECT_EQ(moved.note, QStringLiteral("1.25"));
    EXPECT_FALSE(editor.line(4).bracketed);
    EXPECT_FALSE(editor.line(4).offshore);
    EXPECT_TRUE(editor.line(4).note.isEmpty());
    EXPECT_EQ(editor.cellText(6, 0), QStringLiteral("6 换"));
    // A mortar keeps its own base price and costs what its components cost
    // at market and comparison price (0.695 x 530 + 0.99 x 95 + 0.305 x 4.2),
    // as quota entry prices it; nothing is asked for it.
    EXPECT_EQ(editor.line(2).prices, (Prices{305.41, 463.68, 439.28}));
    EXPECT_TRUE(prompter.prompts.isEmpty());
    EXPECT_DOUBLE_EQ(editor.line(3).consumption, 0.695);

    // The next mortar takes the ordinary cement again.
    prompter.answer(Prompter::Answer::Yes);
    editor.clickLine(1);
    editor.doubleClickLine(1);
    enterLine(QStringLiteral("26-38-3"), QStringLiteral("1"));
    EXPECT_EQ(editor.line(2).code, QStringLiteral(" 4-  1- 4"));
}

TEST_F(EditorMix, ReplacingAConcreteSwapsItsComponentsAndGrade)
{
    addTable(1, {.name = "墩台,C20"},
             {{"26-  1- 2", 1, {158.54, 0, 0}},
              {" 4-  1- 8", 0.262, {320, 475, 455}, 10},
              {" 5- 49-30", 0.86, {58, 88, 82}, 10},
              {" 5-  9- 5", 0.47, {52, 92, 86}, 10},
              {"24- 41- 1", 0.15, {2.5, 4.2, 3.9}, 10},
              {"50-  1- 1", 1, {42, 95, 88}}});
    open(1);
    editor.chooseOperation(EditOp::Replace);
    prompter.answer(Prompter::Answer::Yes);
    editor.clickLine(1);
    editor.doubleClickLine(1);
    EXPECT_EQ(codes(), (std::vector<QString>{"26-  1- 2", "50-  1- 1"})); // the old components went at the pick
    editor.setCodeText(QStringLiteral("26-1-3"));
    editor.enterCode();
    editor.setConsumptionText(QStringLiteral("1"));
    editor.enterConsumption();
    EXPECT_EQ(editor.nameText(), QStringLiteral("墩台,C25"));
    EXPECT_EQ(editor.lineCount(), 6);
    EXPECT_EQ(editor.line(6).code, QStringLiteral("50-  1- 1"));
    // 0.3 x 320 + 0.85 x 58 + 0.45 x 52 + 0.15 x 2.5 = 169.075
    EXPECT_DOUBLE_EQ(editor.line(1).prices[0], 169.08);

    // Replaced by a material, the concrete takes its grade out of the name.
    prompter.answer(Prompter::Answer::Yes);
    editor.clickLine(1);
    editor.doubleClickLine(1);
    enterLine(QStringLiteral("1-5-1"), QStringLiteral("1"));
    EXPECT_EQ(editor.nameText(), QStringLiteral("墩台"));
    EXPECT_EQ(codes(), (std::vector<QString>{" 1-  5- 1", "50-  1- 1"}));
}

TEST_F(EditorMix, WholeTableMixesTakeTheRowsTheyHold)
{
    addTable(1, {}, {{"50-  1- 1", 1}});
    addRows("hntsj.mdb", "delete from gxsj where rowid = (select max(rowid) from gxsj)");
    open(1);
    editor.chooseOperation(EditOp::Add);
    enterLine(QStringLiteral("26-39-1"), QStringLiteral("1"));
    EXPECT_EQ(editor.lineCount(), 1 + 1 + 7 + 1);
    EXPECT_EQ(editor.line(3).code, QStringLiteral("13- 90- 1"));
    // A table shorter than usual gives the rows it holds and moves nothing else.
    enterLine(QStringLiteral("26-42-1"), QStringLiteral("1"));
    EXPECT_EQ(editor.lineCount(), 10 + 3 + 1);
    EXPECT_EQ(editor.line(13).kind, editor::kKindMixComponent);
    EXPECT_TRUE(editor.line(14).code.isEmpty());
}

TEST_F(EditorMix, AnExpansionBeyond127LinesIsRefusedWholly)
{
    addTable(1, {}, {});
    for (int i = 1; i <= 123; ++i)
        ASSERT_TRUE(db::run(project, "insert into data (gjbxh, ljbh, ljsx, de, jj) values (1, '50-  1- 1', ?, 1, 42)",
                            {i})
                        .ok());
    open(1);
    editor.chooseOperation(EditOp::Add);
    enterLine(QStringLiteral("26-1-2"), QStringLiteral("1"));
    EXPECT_EQ(prompter.messages.last(), QStringLiteral("超出范围，最多允许127条工料机！"));
    EXPECT_EQ(editor.lineCount(), 124);
    EXPECT_EQ(editor.line(124).code, QStringLiteral("26-  1- 2"));
    EXPECT_EQ(editor.nameText(), QStringLiteral("测试表"));
    // The line stays open: Esc takes it back.
    editor.escape();
    EXPECT_EQ(editor.lineCount(), 123);
}

TEST_F(EditorMix, ChangingAComponentRepricesItsMixLine)
{
    addTable(1, {.letter = QStringLiteral("Z")},
             {{"26-  1- 2", 1, {158.54, 0, 0}},
              {" 4-  1- 8", 0.262, {320, 475, 455}, 10},
              {" 5- 49-30", 0.86, {58, 88, 82}, 10},
              {"50-  1- 1", 1, {42, 95, 88}}});
    open(1);
    editor.clickLine(2);
    editor.setConsumptionText(QStringLiteral("0.3"));
    editor.enterConsumption();
    EXPECT_EQ(editor.line(2).kind, editor::kKindMixComponent);
    EXPECT_EQ(editor.cellText(1, 0), QStringLiteral("1 改"));
    EXPECT_DOUBLE_EQ(editor.line(1).prices[0], rounding::cents(0.3 * 320 + 0.86 * 58));
    EXPECT_DOUBLE_EQ(editor.line(1).prices[1], rounding::cents(0.3 * 475 + 0.86 * 88));

    // A price typed for a component reprices the mix line without a mark.
    editor.cyclePriceBasis();
    editor.clickLine(3);
    editor.setPriceText(QStringLiteral("100"));
    editor.enterPrice();
    EXPECT_DOUBLE_EQ(editor.line(1).prices[1], rounding::cents(0.3 * 475 + 0.86 * 100));
    EXPECT_EQ(editor.line(3).kind, editor::kKindMixComponent);
}

} // namespace
