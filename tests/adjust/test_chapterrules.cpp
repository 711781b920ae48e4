/*
 * Runs chapter() on quotas whose answers are scripted beforehand and compares the buffer it leaves
 * with what is expected. A run goes this way: load() or lines() fills the shared buffer, texts and
 * answers are queued in the prompter, and chapter() works through them without windows. The table
 * kCases feeds one parameterized test that checks consumptions, codes, appended lines and the
 * name. Two plain tests on the same fixture cover answers that are no number and the edges of the
 * quota ranges. The prompter's records outlive a run, so the looping tests clear them first.
 */
#include "adjustfixture.h"

#include <ostream>

using Answer = Prompter::Answer;

namespace {

// A line the rule is expected to append: the code of line `codeOf` as loaded
// (or the literal code), its consumption and kind.
struct Appended {
    // Counted from 1 in the buffer as it was before the rule ran; read only when code is null.
    int codeOf;
    const char* code;
    // Compared without rounding, so it must be written as the rule rounds it: 0.011 for 10.53 x 1
    // kg / 1000.
    double coef;
    int kind;
};

// One scripted run and its outcome. Lines missing from coefs and codes are not checked, so a row
// proves only what it lists; the number of appended lines and the name are checked for every row.
struct RuleCase {
    const char* name;
    int quota;
    std::vector<double> given; // the quota's lines; empty: as the demo book holds them
    // Used up in this order, refused texts included: {"-5", ""} needs two entries because -5 is
    // asked again. The rows named cancelled queue an empty text.
    std::vector<const char*> inputs;
    // In the order the questions come up: for 5005 first site fabrication, then the plate.
    std::vector<Answer> answers;
    std::vector<std::pair<int, double>> coefs; // line, consumption afterwards
    std::vector<std::pair<int, const char*>> codes; // line, code afterwards
    // In the order of appending. An empty list states that the rule adds no line.
    std::vector<Appended> appended;
    const char* note; // what the name gains
};

// GoogleTest finds this through the type of its argument, so it must stay in the namespace of
// RuleCase; without it a failing row would be printed as raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os)
{
    *os << c.name;
}

Appended of(int line, double coef, int kind = entry::kKindQuota)
{
    return {line, nullptr, coef, kind};
}

// For codes written out in the row; the 0 is not looked up because code is not null.
Appended code(const char* code, double coef, int kind = entry::kKindQuota)
{
    return {0, code, coef, kind};
}

constexpr int kHaul = entry::kKindHaul;
constexpr int kRebar = entry::kKindRebar;

std::vector<double> fiveThousandOne()
{
    std::vector<double> values(32, 2);
    values[0] = 10;
    values[15] = 1060;
    values[16] = 4; // line 17, the first of the range
    values[31] = 3; // line 32, the last
    return values;
}

const RuleCase kCases[] = {
    // Chapter 1: inputs with steps, questions, depths, thickness.
    {"scraper_300", 1210, {}, {"300"}, {}, {{2, 0.54}, {3, 0.48}, {5, 0.07}, {7, 4.02}}, {}, {}, ",铲运距离:300m"},
    {"scraper_below_bound", 1210, {}, {"150"}, {}, {{2, 0.26}, {3, 0.18}, {5, 0.05}, {7, 4}}, {}, {}, ",铲运距离:200m"},
    {"scraper_cancelled", 1210, {}, {""}, {}, {{2, 0.26}, {7, 4}}, {}, {}, ",铲运距离:200m"},
    {"scraper_full_width", 1214, {}, {"２５0"}, {}, {{2, 0.42}, {4, 0.31}, {6, 2.01}}, {}, {}, ",铲运距离:250m"},
    {"rolling_10", 1255, {}, {"10"}, {}, {{1, 3.72}, {8, 0.45}}, {}, {}, ",碾压遍数:10"},
    {"rolling_cancelled_keeps_8", 1251, {}, {""}, {}, {{1, 3.2}, {8, 0.3}}, {}, {}, ",碾压遍数:8"},
    {"compaction_17", 1259, {}, {"17"}, {}, {{1, 23.24}, {2, 19.32}, {3, 328.48}, {7, 13}, {11, 2.04}}, {}, {},
     ",压实厚度:17cm"},
    {"compaction_thinner", 1261, {}, {"14"}, {}, {{1, 19.38}, {2, 15.15}, {4, 306.59}, {7, 7.75}}, {}, {},
     ",压实厚度:14cm"},
    {"tamping_12", 1360, {}, {"12"}, {}, {{1, 7.02}, {2, 1.736}}, {}, {}, ",每点夯:12次"},
    {"tamping_12_other_quota", 1382, {}, {"12"}, {}, {{1, 7.72}, {2, 1.982}}, {}, {}, ",每点夯:12次"},
    {"tamping_below_bound", 1382, {}, {"6"}, {}, {{1, 6.1}, {2, 1.45}}, {}, {}, ",每点夯:8次"},
    {"depth_20", 1419, {}, {"20"}, {}, {{4, 0.7}, {2, 104}}, {}, {}, ",水深20m"},
    {"depth_20_flat_line_20", 1422, {}, {"20"}, {}, {{4, 1.68}, {20, 1.2}}, {}, {}, ",水深20m"},
    {"depth_20_flat_lines_1_8_12", 1428, {}, {"20"}, {},
     {{3, 1.96}, {1, 9}, {2, 3}, {8, 0.96}, {9, 0.24}, {10, 0.66}, {11, 1.08}, {12, 0.36}}, {}, {}, ",水深20m"},
    {"depth_15_5", 1422, {}, {"15.5"}, {}, {{4, 1.248}, {20, 1.2}}, {}, {}, ",水深15.5m"},
    {"depth_cancelled", 1419, {}, {""}, {}, {{4, 0.5}}, {}, {}, ",水深15m"},
    {"thickness_5", 1458, {}, {"5"}, {}, {}, {}, {of(1, 9.72), of(2, 3.15), of(3, 6.36)}, ",厚度5cm"},
    {"thickness_1", 1458, {}, {"1"}, {}, {}, {}, {of(1, 0), of(2, 0), of(3, 0)}, ",厚度1cm"},
    {"loose_soil", 1117, {}, {}, {Answer::Yes}, {{1, 4.96}, {2, 0.304}, {3, 0.12}}, {}, {}, ",松土"},
    {"not_loose_soil", 1117, {}, {}, {Answer::No}, {{1, 6.2}, {2, 0.38}}, {}, {}, ""},
    {"small_quantity", 1290, {}, {}, {Answer::Yes}, {{2, 1.235}, {3, 0.78}, {4, 0.39}, {1, 4}}, {}, {},
     ",工程量小于500方"},
    {"offshore_dumping", 1304, {}, {}, {Answer::Yes}, {}, {{4, "60-  7- 5"}}, {}, ",外海抛泥"},
    {"not_offshore_dumping", 1304, {}, {}, {Answer::No}, {}, {{4, "60-  7- 3"}}, {}, ""},
    // Chapter 2.
    {"pile_rebar_1000kg", 2588, {}, {"1000"}, {}, {}, {},
     {of(1, 10.53, kRebar), of(4, 1.03, kRebar), of(5, 8, kRebar), of(6, 4, kRebar), of(7, 0.18, kRebar),
      of(9, 2.63, kRebar), of(10, 0.42, kRebar), of(15, 4.62, kRebar)},
     ""},
    {"pile_rebar_1kg", 2588, {}, {"1"}, {}, {}, {},
     {of(1, 0.011, kRebar), of(4, 0.001, kRebar), of(5, 0.008, kRebar), of(6, 0.004, kRebar), of(7, 0, kRebar),
      of(9, 0.003, kRebar), of(10, 0, kRebar), of(15, 4.62, kRebar)},
     ""},
    {"pile_rebar_negative_refused", 2588, {}, {"-5", ""}, {}, {}, {}, {}, ""},
    {"pile_rebar_cancelled", 2588, {}, {""}, {}, {}, {}, {}, ""},
    {"drill_bit_cost", 2500, {}, {"12.3456"}, {}, {}, {}, {code("27- 55- 1", 12.3456)}, ""},
    {"drill_bit_zero", 2500, {}, {"0"}, {}, {}, {}, {}, ""},
    {"sheet_pile_barge", 2488, {1, 1, 1, 1, 1, 1, 1, 1, 1}, {}, {Answer::Yes},
     {{1, 3}, {2, 1}, {3, 1.025}, {6, 1.222}, {8, 1.248}, {9, 1.034}}, {}, {}, ",装运钢板桩"},
    {"no_sheet_pile_barge", 2488, {1, 1, 1, 1, 1, 1, 1, 1, 1}, {}, {Answer::No}, {{1, 1}, {9, 1}}, {}, {}, ""},
    // Chapter 3.
    {"slab_rebar_1000kg", 3017, {}, {"1000"}, {}, {}, {},
     {code("50-  1- 1", 8.91), code(" 1-  5- 1", 1.046), code("27- 46- 1", 5.08), code("70- 11- 1", 313)}, ""},
    {"slab_rebar_cancelled", 3017, {}, {""}, {}, {}, {}, {}, ""},
    {"haul_31km", 3532, {}, {"31"}, {}, {}, {},
     {of(1, 0.03, kHaul), of(22, 0.047, kHaul), of(23, 0.047, kHaul), of(26, 0.03, kHaul), of(29, 0.06, kHaul),
      of(33, 0.007, kHaul), of(38, 0.006, kHaul), of(41, 0.002, kHaul)},
     ",运距:31km"},
    {"haul_45km", 3532, {}, {"45.0"}, {}, {}, {},
     {of(1, 0.45, kHaul), of(22, 0.705, kHaul), of(23, 0.705, kHaul), of(26, 0.45, kHaul), of(29, 0.9, kHaul),
      of(33, 0.105, kHaul), of(38, 0.09, kHaul), of(41, 0.03, kHaul)},
     ",运距:45km"},
    {"haul_30km_adds_nothing", 3532, {}, {"30"}, {}, {}, {}, {}, ""},
    // Chapter 5.
    {"site_fabrication", 5001, fiveThousandOne(), {}, {Answer::Yes},
     {{1, 11.5}, {16, 1022}, {17, 4.6}, {32, 3.45}, {2, 2}}, {}, {}, ",现场制作"},
    {"not_site_fabrication", 5001, fiveThousandOne(), {}, {Answer::No}, {{1, 10}, {16, 1060}}, {}, {}, ""},
    {"site_fabrication_and_plate", 5005, fiveThousandOne(), {}, {Answer::Yes, Answer::Yes}, {{1, 10.35}}, {}, {},
     ",现场制作,普通碳钢板材"},
    {"plate_only", 5005, fiveThousandOne(), {}, {Answer::No, Answer::Yes}, {{1, 9}, {16, 1060}}, {}, {}, ",普通碳钢板材"},
    {"haul_5km", 5011, {}, {"5"}, {}, {}, {},
     {of(10, 0.116, kHaul), of(11, 0.116, kHaul), of(13, 0.116, kHaul), of(15, 0.116, kHaul), of(17, 0.116, kHaul)},
     ",运距:5km"},
    {"haul_12km", 5011, {}, {"12"}, {}, {}, {},
     {of(10, 0.319, kHaul), of(11, 0.319, kHaul), of(13, 0.319, kHaul), of(15, 0.319, kHaul), of(17, 0.319, kHaul)},
     ",运距:12km"},
    {"haul_cancelled", 5012, {}, {""}, {}, {}, {},
     {of(10, 0, kHaul), of(11, 0, kHaul), of(12, 0, kHaul), of(13, 0, kHaul), of(14, 0, kHaul), of(15, 0, kHaul),
      of(16, 0, kHaul), of(17, 0, kHaul), of(18, 0, kHaul)},
     ",运距:1km"},
    {"haul_below_1km", 5012, {}, {"0.5"}, {}, {}, {},
     {of(10, 0, kHaul), of(11, 0, kHaul), of(12, 0, kHaul), of(13, 0, kHaul), of(14, 0, kHaul), of(15, 0, kHaul),
      of(16, 0, kHaul), of(17, 0, kHaul), of(18, 0, kHaul)},
     ",运距:1km"},
    {"haul_2_4km", 5012, {}, {"2.4"}, {}, {}, {},
     {of(10, 0.029, kHaul), of(11, 0.029, kHaul), of(12, 0.029, kHaul), of(13, 0.029, kHaul), of(14, 0.029, kHaul),
      of(15, 0.029, kHaul), of(16, 0.029, kHaul), of(17, 0.029, kHaul), of(18, 0.029, kHaul)},
     ",运距:2.4km"},
    {"haul_2_6km", 5012, {}, {"2.6"}, {}, {}, {},
     {of(10, 0.058, kHaul), of(11, 0.058, kHaul), of(12, 0.058, kHaul), of(13, 0.058, kHaul), of(14, 0.058, kHaul),
      of(15, 0.058, kHaul), of(16, 0.058, kHaul), of(17, 0.058, kHaul), of(18, 0.058, kHaul)},
     ",运距:2.6km"},
    // Chapter 6.
    {"thickness_25", 6124, {}, {"25"}, {}, {}, {}, {of(1, 2.25), of(2, 6.7), of(6, 1.95), of(7, 1.89)},
     ",压实厚度:25cm"},
    {"thickness_default", 6124, {}, {"20"}, {}, {}, {}, {of(1, 0), of(2, 0), of(6, 0), of(7, 1.89)}, ",压实厚度:20cm"},
    {"thickness_cancelled", 6124, {}, {""}, {}, {}, {}, {of(1, 0), of(2, 0), of(6, 0), of(7, 1.89)},
     ",压实厚度:20cm"},
    {"thinner_layer", 6126, {}, {"8"}, {}, {}, {}, {of(1, -0.52), of(2, -2.64), of(7, 0.51)}, ",压实厚度:8cm"},
    {"thicker_layer", 6128, {}, {"12"}, {}, {}, {}, {of(1, 0.46), of(2, 2.64), of(7, 0.51)}, ",压实厚度:12cm"},
    {"sulphur_mortar", 6145, {10, 1, 1, 2}, {}, {Answer::Yes, Answer::Yes, Answer::No}, {{1, 13}, {4, 2}},
     {{2, "26- 40- 1"}, {3, "26- 40- 1"}}, {}, ", 硫磺砂浆"},
    {"epoxy_mortar", 6145, {10, 1, 1, 2}, {}, {Answer::Yes, Answer::No, Answer::No}, {{1, 13}},
     {{2, "26- 39- 1"}, {3, "26- 39- 1"}}, {}, ", 环氧砂浆"},
    {"anchor_rods_100", 6144, {10, 1, 1, 2}, {"100"}, {Answer::No, Answer::Yes}, {{1, 10}, {4, 105}}, {}, {}, ""},
    {"anchor_rods_cancelled", 6144, {10, 1, 1, 2.0004}, {""}, {Answer::No, Answer::Yes}, {{4, 2}}, {}, {}, ""},
    {"second_coat", 6148, {0.5, 1.2, 3, 7}, {}, {Answer::Yes}, {{1, 1}, {2, 2.4}, {3, 6}, {4, 7}}, {}, {}, ",涂刷两遍"},
    {"iron_parts_8", 6022, {1, 1, 1, 1, 0.5}, {"8"}, {}, {{5, 8}}, {}, {}, ""},
    {"iron_parts_cancelled", 6022, {1, 1, 1, 1, 0.5}, {""}, {}, {{5, 0.5}}, {}, {}, ""},
};

// One fixture serves both TEST_P and TEST_F. Only the TEST_P body has a RuleCase; a TEST_F body
// must not call GetParam().
class ChapterRules : public ChapterFixture, public ::testing::WithParamInterface<RuleCase> {};

} // namespace

// Measures the result against a snapshot from before the rule, since the codes of appended lines
// and the line count are stated relative to the quota as loaded.
TEST_P(ChapterRules, ReproduceTheWorkedExamples)
{
    const RuleCase& c = GetParam();
    // An empty list cannot mean a quota without lines; it selects the one in the demo book.
    if (c.given.empty())
        load(c.quota);
    else
        lines(c.quota, c.given);
    // Replies must be queued before chapter(), which takes them while it runs. A row fixes the
    // order only within texts and within answers, not between the two.
    for (const char* text : c.inputs)
        prompter.inputText(QString::fromUtf8(text));
    for (Answer a : c.answers)
        prompter.answer(a);
    // Has to be a copy, taken after loading and before chapter(): the rule changes buffer in place
    // and may replace codes that of() refers to.
    const entry::EntryBuffer before = buffer;

    Status status = chapter();
    ASSERT_TRUE(status.ok()) << status.text().toStdString();

    for (const auto& [line, value] : c.coefs)
        EXPECT_DOUBLE_EQ(buffer.coef(line), value) << "line " << line;
    for (const auto& [line, text] : c.codes)
        EXPECT_EQ(buffer.code(line), QString::fromLatin1(text)) << "line " << line;
    // ASSERT, because the loop below reads lines by number and would run past the end if the rule
    // had added fewer.
    ASSERT_EQ(buffer.count(), before.count() + static_cast<int>(c.appended.size()));
    for (size_t k = 0; k < c.appended.size(); ++k) {
        const Appended& a = c.appended[k];
        const int line = before.count() + static_cast<int>(k) + 1;
        EXPECT_EQ(buffer.code(line), a.code ? QString::fromLatin1(a.code) : before.code(a.codeOf)) << "line " << line;
        EXPECT_DOUBLE_EQ(buffer.coef(line), a.coef) << "line " << line;
        // Appended haul and rebar lines often repeat a code of the quota; the kind tells them
        // apart.
        EXPECT_EQ(buffer.record(line).delx, a.kind) << "line " << line;
    }
    // load() and lines() both leave the name 名称, so an exact match proves the text of the notes
    // and their order, down to the blank in ", 硫磺砂浆".
    EXPECT_EQ(buffer.curItemName, QStringLiteral("名称") + QString::fromUtf8(c.note));
    // Every question defaults to No: Enter never changes the quota (a
    // refusal's message has its OK alone).
    for (Answer d : prompter.defaults)
        EXPECT_TRUE(d == Answer::No || d == Answer::Ok);
}

// The empty prefix keeps the suite's plain name, and each test is called after its row, as in
// /haul_2_4km. Row names must therefore be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, ChapterRules, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An answer that is no number ("abc", "-", ".", "5cm") is refused naming the
// value and asked again; the quota then takes the answer that follows,
// exactly as if it had been the first. Each kind of chapter input is covered.
TEST_F(ChapterRules, AnAnswerWithoutANumberIsAskedAgain)
{
    struct Case {
        int quota;
        std::vector<double> given; // empty: as the demo book holds them
        std::vector<Answer> answers;
        const char* bad;
        const char* good;
    };
    const Case cases[] = {
        {6021, {1, 1, 1, 1, 0.5}, {}, "abc", "8"},
        {6022, {1, 1, 1, 1, 0.5}, {}, "-", "0"},
        {6124, {}, {}, ".", "25"},
        {1210, {}, {}, "abc", "300"},
        {1458, {}, {}, "cm", "5"},
        {2588, {}, {}, "kg", "1000"},
        {5011, {}, {}, "km", "12"},
        {6144, {10, 1, 1, 2}, {Answer::No, Answer::Yes}, "abc", "100"},
    };
    for (const Case& c : cases) {
        // Plays one full script from a freshly filled buffer and hands back the result. It uses
        // EXPECT inside, because ASSERT returns without a value and this lambda returns one.
        const auto run = [&](std::initializer_list<const char*> inputs) {
            if (c.given.empty())
                load(c.quota);
            else
                lines(c.quota, c.given);
            // The records would otherwise grow over both runs and all rows, and the counts below
            // would be wrong.
            prompter.messages.clear();
            prompter.prompts.clear();
            for (const char* text : inputs)
                prompter.inputText(QString::fromUtf8(text));
            for (Answer a : c.answers)
                prompter.answer(a);
            EXPECT_TRUE(chapter().ok()) << c.quota;
            // The pair holds a copy of the buffer, so the first result survives when the second
            // run fills buffer again.
            return std::pair{buffer, prompter.prompts.size()};
        };
        const auto [expected, onePrompt] = run({c.good});
        const auto [after, prompts] = run({c.bad, c.good});
        // Measured against the run with the good answer alone: the refusal brings the box back
        // exactly once.
        EXPECT_EQ(prompts, onePrompt + 1) << c.quota;
        // Filtered, as messages also holds yes/no questions: 6144 records two of them beside the
        // refusal.
        EXPECT_EQ(prompter.messages.filter(QStringLiteral("不是数字，请重新输入！")).size(), 1) << c.quota;
        EXPECT_EQ(after.curItemName, expected.curItemName) << c.quota;
        ASSERT_EQ(after.count(), expected.count()) << c.quota;
        // Goes over all lines, so a change the refused answer left anywhere would show.
        for (int line = 1; line <= after.count(); ++line) {
            EXPECT_EQ(after.code(line), expected.code(line)) << c.quota << " line " << line;
            EXPECT_DOUBLE_EQ(after.coef(line), expected.coef(line)) << c.quota << " line " << line;
        }
    }
}

// Which question, input box or dialog each number range gets, at the edges
// of the ranges; numbers between the ranges get nothing.
TEST_F(ChapterRules, EachRangeGetsItsOwnRule)
{
    struct Case {
        int quota;
        // Questions stand first, then input prompts, then dialog names, because the test joins the
        // three records in that order. An empty text means that the quota gets nothing.
        const char* expected; // dialog names, question texts or input prompts, joined by "|"
    };
    // Neighbouring numbers pin the edges: 1289 only opens yjsr, 1290 asks about the quantity
    // first, and 1291 gets nothing. When a range moves, the rows on both sides of its edge have to
    // follow.
    const Case cases[] = {
        {1006, ""}, {1007, "yjsr"}, {1009, "yjsr"}, {1010, ""}, {1012, "XSXZ1"}, {1015, "XSXZ1"}, {1016, ""},
        {1028, "yjsr"}, {1116, ""}, {1128, "是否挖松土(Y/N)？"}, {1129, "yjsr"}, {1209, "yjsr"},
        {1212, "请输入铲运距离(m)："}, {1213, ""}, {1220, "请输入铲运距离(m)："}, {1221, ""}, {1222, "xsxz102"},
        {1224, ""}, {1232, "xsxz102"}, {1233, ""}, {1247, "yjsr"}, {1252, ""}, {1253, "请输入碾压遍数："},
        {1257, "请输入碾压遍数："}, {1260, ""}, {1263, "请输入压实厚度（CM）："}, {1280, "xsxz103"},
        {1284, "xsxz104"}, {1285, "xsxz104"}, {1289, "yjsr"}, {1290, "工程量是否小于500方？（*1.3）|yjsr"},
        {1291, ""}, {1303, "是否为外海抛泥？|yjsr"}, {1304, "是否为外海抛泥？"}, {1305, "是否为外海抛泥？|yjsr"},
        {1317, "是否为外海抛泥？"}, {1318, ""}, {1358, "yjsr"}, {1359, ""}, {1361, ""}, {1412, "yjsr"},
        {1417, "xsxz105"}, {1418, ""}, {1421, "请输入水深（15-20m）："}, {1427, "请输入水深（m）："},
        {1433, "请输入水深（15-25m）："}, {1434, ""}, {1459, "请输入厚度（cm）："}, {1460, ""},
        {2313, "xsxz201"}, {2314, ""}, {2317, ""}, {2318, "xsxz202"}, {2467, "xsxz202"}, {2468, ""},
        {2489, "拔桩时，是否需要方驳装运钢板桩？"}, {2495, "xsxz203"}, {2497, ""},
        {2498, "请输入牙轮钻头摊销费用："}, {2587, "请输入牙轮钻头摊销费用："}, {2588, "请输入钢筋含量（kg）："},
        {2590, "xsxz204"}, {2591, ""}, {2596, "xsxz205"}, {2600, "xsxz205"}, {2601, ""}, {2603, "xsxz206"},
        {2610, "xsxz206"}, {2611, "xsxz207"}, {2615, "xsxz208"}, {2616, ""}, {2617, "xsxz208"}, {2643, "xsxz208"},
        {2644, ""}, {2645, "xsxz209"}, {2646, ""},
        {3016, "xsxz301"}, {3017, "请输入钢筋含量(kg):"}, {3018, ""}, {3021, "xsxz301"}, {3130, "xsxz301"},
        {3131, "xsxz302"}, {3169, "xsxz302"}, {3176, "xsxz301"}, {3177, "xsxz303"}, {3284, "xsxz303"},
        {3285, "yjsr"}, {3313, "yjsr"}, {3320, ""}, {3335, "xsxz303"}, {3336, "xsxz304"}, {3342, "xsxz304"},
        {3343, ""}, {3361, "xsxz305"}, {3364, "xsxz305"}, {3365, "xsxz301"}, {3422, ""}, {3423, ""},
        {3424, "xsxz305"}, {3465, "xsxz3051"}, {3469, "xsxz3051"}, {3470, "xsxz305"}, {3516, "xsxz301"},
        {3523, ""}, {3524, "xsxz306"}, {3527, "xsxz306"}, {3528, "yjsr"}, {3529, "xsxz306"}, {3531, "xsxz306"},
        {3532, "请输运距(公里):"}, {3533, ""}, {3534, "xsxz307"}, {3542, "xsxz307"}, {3543, ""},
        {4001, "xsxz401"}, {4079, "xsxz401"}, {4080, "xsxz402"}, {4177, "xsxz402"}, {4178, "xsxz401"},
        {4180, "xsxz401"}, {4181, ""},
        {5003, "是否现场制作？"}, {5004, "是否现场制作？|是否采用普通碳钢板材？"}, {5010, "yjsr"},
        {5011, "请输入运距(km)："}, {5013, ""}, {5021, "是否现场制作？"}, {5029, ""}, {5031, "是否现场制作？|yjsr"},
        {5032, ""}, {5044, ""}, {5050, "yjsr"}, {5051, ""}, {5054, "是否现场制作？"}, {5055, ""},
        {6020, ""}, {6024, "请输入铁件数量："}, {6027, "请输入铁件数量：|yjsr"}, {6038, "请输入铁件数量："},
        {6039, ""}, {6050, ""}, {6102, "yjsr"}, {6125, ""}, {6128, "请输入压实厚度(cm)："},
        {6144, "是否更换为硫磺砂浆或环氧砂浆？|是否输入锚杆的设计图纸用量？"}, {6147, ""},
        {6149, "是否涂刷两遍："}, {6166, "yjsr"}, {6167, ""},
    };
    for (const Case& c : cases) {
        lines(c.quota, std::vector<double>(45, 1));
        prompter.messages.clear();
        prompter.prompts.clear();
        dialogs.shown.clear();
        // Questions are answered No, inputs with nothing: nothing changes but notes.
        for (int k = 0; k < 3; ++k)
            prompter.answer(Answer::No);
        ASSERT_TRUE(chapter().ok()) << c.quota;
        // Questions, inputs and dialogs happen one after the other; join them
        // in the order each kind was recorded (a rule uses at most two).
        const QStringList asked = prompter.messages + prompter.prompts + dialogs.shown;
        // A refusal would be recorded among the messages too, so an unexpected one fails the row
        // as well.
        EXPECT_EQ(asked.join(QLatin1Char('|')), QString::fromUtf8(c.expected)) << c.quota;
    }
}
