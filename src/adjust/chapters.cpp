/*
 * Fits the quota in the entry buffer to the site by rules kept as tables, one table per chapter.
 * An entry function wraps the context and dialogs in a Run, and runRows() finds the row holding
 * the quota number and calls its action. The actions are closures from small factories that ask
 * through the prompter or open a dialog. Changes made here, as opposed to in the dialogs, go
 * through Run::tryChange(), which edits a copy of the buffer and commits it whole or not at all.
 * Line numbers in the tables are positions in the quota's own lines, so they depend on the book's
 * line order.
 */
#include "adjust/chapters.h"

#include "adjust/concretedialogs.h"
#include "adjust/lineops.h"
#include "common/numtext.h"
#include "common/prompter.h"
#include "common/resourcecodes.h"
#include "common/rounding.h"
#include "estimate/entrypricing.h"

#include <functional>
#include <utility>
#include <vector>

namespace adjust {

namespace {

using entry::EntryBuffer;

// A set of quota numbers: inclusive ranges (a single number is a range of one).
struct QuotaSet {
    std::vector<std::pair<int, int>> spans;

    // Both ends of a span count, and a set without spans holds no number. The spans need not be
    // sorted, since the scan looks at each until one fits.
    bool contains(int q) const
    {
        for (const auto& [first, last] : spans) {
            if (q >= first && q <= last)
                return true;
        }
        return false;
    }
};

// Lists separate numbers, not a range: singles({1251, 1253}) holds 1251 and 1253 but not 1252,
// whereas the span {1251, 1253} would hold all three.
QuotaSet singles(std::initializer_list<int> numbers)
{
    QuotaSet set;
    for (int n : numbers)
        set.spans.push_back({n, n});
    return set;
}

// Steps by two from `first`, so the parity is that of `first` and nothing checks that it is odd.
// From 2615 to 2643 this gives 15 numbers, both ends included.
QuotaSet oddNumbers(int first, int last)
{
    QuotaSet set;
    for (int n = first; n <= last; n += 2)
        set.spans.push_back({n, n});
    return set;
}

// One run of a chapter rule: the entry it works on, the dialogs it may show,
// and the ways it asks.
class Run {
public:
    // The context is kept by reference and must outlive the Run; the entry functions build the Run
    // as a temporary that lasts just for the runRows() call.
    Run(const entry::EntryContext& context, ChapterDialogs dialogs) : context_(context), dialogs_(dialogs) {}

    // Gives write access although the method is const, which is how an action holding a const Run
    // can still commit a change.
    EntryBuffer& buffer() const { return context_.buffer; }
    int quota() const { return context_.buffer.curQuotaNo; }

    // A Yes/No question; No is the default and only Yes acts.
    bool ask(const QString& question) const
    {
        return context_.prompter.ask(question, Prompter::Buttons::YesNo, Prompter::Answer::No,
                                     Prompter::Icon::Question)
            == Prompter::Answer::Yes;
    }

    // An input box for a number of the field `field`, as answered (in ASCII,
    // without blanks around it); Cancel gives "". An answer the field refuses
    // ("abc", "-5", "1e20") is named and asked again, so it never stands for
    // another number unseen.
    QString input(const QString& prompt, const QString& defaultText, const num::Field& field) const
    {
        // Blank text is tested before the number is read, so Cancel always leaves the loop even
        // after a refused answer. Each new turn offers the default again, not the refused text.
        for (;;) {
            const QString text = context_.prompter.input(prompt, QString(), defaultText);
            if (text.trimmed().isEmpty())
                return QString();
            // A variable declared in an if condition is still in scope in the else branch, which
            // is what lets the refusal be shown from `typed` there.
            if (const num::Typed typed = num::readTyped(text, field))
                return num::asciiNumberText(text).trimmed();
            else
                context_.prompter.message(typed.refusal, Prompter::Buttons::Ok, Prompter::Icon::Warning);
        }
    }

    // An input box for a number; Cancel or an empty answer keeps the default.
    QString answer(const QString& prompt, const QString& defaultText, const num::Field& field) const
    {
        // The default is returned as it stands, without passing the field's check, so a caller
        // must supply text that num::val() can read.
        const QString text = input(prompt, defaultText, field);
        return text.isEmpty() ? defaultText : text;
    }

    // The dialogs receive the context itself rather than a copy of the buffer, so the
    // commit-or-discard rule of tryChange() does not cover what they do.
    Status show(CoefficientDialog dialog) const { return dialogs_.coefficient.show(dialog, context_); }
    Status show(HaulDialog dialog) const { return dialogs_.haul.show(dialog, context_); }

    // Applies `change` to a copy of the buffer and commits it, unless
    // entry::checkAdjustedLines() refuses it: then the message is shown
    // and the buffer stays as it was (false).
    template <class Change>
    Result<bool> tryChange(Change&& change) const
    {
        // There are three outcomes to tell apart: a failed status when `change` itself fails,
        // false when the check refuses the result, and true after the commit. In the first two the
        // copy is dropped, so a change that fails halfway leaves no trace in the buffer.
        EntryBuffer copy = buffer();
        Status status = change(copy);
        if (!status.ok())
            return status;
        // The count is taken from the unchanged buffer, so lines that `change` has appended lie
        // beyond it.
        Status own = entry::checkAdjustedLines(buffer(), copy, buffer().count());
        if (!own.ok()) {
            context_.prompter.message(own.userText(), Prompter::Buttons::Ok, Prompter::Icon::Warning);
            return false;
        }
        buffer() = std::move(copy);
        return true;
    }

    // A change made by a Yes/No question.
    template <class Change>
    Status onYes(const QString& question, Change&& change) const
    {
        if (!ask(question))
            return Status::success();
        // A refused change comes back as success here, because the user has already seen the
        // message. An action chained with then() therefore still runs its second part.
        Result<bool> done = tryChange(std::forward<Change>(change));
        return done.ok() ? Status::success() : done.status();
    }

    // A change made from an input box's answer; a refused value is asked
    // again (the default, which changes nothing of consequence, ends it).
    Status fromInput(const QString& prompt, const QString& defaultText, const num::Field& field,
                     const std::function<Status(EntryBuffer&, const QString&)>& change) const
    {
        for (;;) {
            const QString text = answer(prompt, defaultText, field);
            // Each turn starts from a fresh copy of the unchanged buffer, so increments from a
            // refused answer do not add up with those of the next one.
            Result<bool> done = tryChange([&](EntryBuffer& b) { return change(b, text); });
            if (!done.ok())
                return done.status();
            // Without the second test, Cancel after a refused default would loop forever, since
            // answer() would return the same default again. The comparison is by text: "200.0" is
            // not the default "200" and would be asked again if refused.
            if (*done || text == defaultText)
                return Status::success();
        }
    }

private:
    const entry::EntryContext& context_;
    ChapterDialogs dialogs_;
};

using Action = std::function<Status(const Run&)>;

// The action gets the Run only when it is called, so one row serves every entry and must keep no
// state of a single run.
struct Row {
    QuotaSet quotas;
    Action action;
};

// The rows are tested in order; their sets are disjoint, so the first that
// holds the number is the only one.
Status runRows(const std::vector<Row>& rows, const Run& run)
{
    for (const Row& row : rows) {
        if (row.quotas.contains(run.quota()))
            return row.action(run);
    }
    // A number found in no row is an ordinary case, not a failure: the quota simply has nothing to
    // adjust.
    return Status::success();
}

Action dialog(CoefficientDialog which)
{
    // The type of the enum value picks the Run::show() overload, and with it the coefficient or
    // the haul dialogs.
    return [which](const Run& run) { return run.show(which); };
}

Action haul(HaulDialog which = HaulDialog::yjsr)
{
    return [which](const Run& run) { return run.show(which); };
}

// The first action, then the second whatever the first's question was answered.
Action then(Action first, Action second)
{
    // Only a failed status stops the chain; a No or a refused change counts as success. What the
    // first action committed stays in the buffer even if the second one fails.
    return [first, second](const Run& run) {
        Status status = first(run);
        return status.ok() ? second(run) : status;
    };
}

// ---- chapter 1 ----

struct Increment {
    int line;
    // Amount per step in StepInput rules and per km in longHaul(); sheetPileBarge() adds it once
    // as it is.
    double k;
};

// An input with steps: diff = (v - base) / step, each listed line grows by
// k x diff (three decimals, also when diff is 0); a value below the bound
// counts as the bound.
struct StepInput {
    const char* what; // the value as the refusals name it
    const char* prompt;
    const char* defaultText;
    std::optional<double> bound;
    double base;
    // The divisor of the difference, so it must not be 0.
    double step;
    std::vector<Increment> lines;
    const char* noteHead;
    const char* noteTail;
};

Action stepInput(StepInput rule)
{
    // The rule is captured by value because the action stays in a static table long after this
    // call. Its text pointers are copied as pointers and so must point to string literals. The
    // inner lambda may use a reference, as fromInput() calls it before returning.
    return [rule](const Run& run) {
        return run.fromInput(QString::fromUtf8(rule.prompt), QString::fromLatin1(rule.defaultText),
                             num::Field::amount(QString::fromUtf8(rule.what)), [&rule](EntryBuffer& b, const QString& text) {
                                 double v = num::val(text);
                                 // The bound replaces the value before the note is written, so a
                                 // scraper haul of 150 m is calculated and noted as 200 m.
                                 if (rule.bound && v < *rule.bound)
                                     v = *rule.bound;
                                 const double diff = (v - rule.base) / rule.step;
                                 for (const Increment& inc : rule.lines)
                                     b.setCoef(inc.line, rounding::mills(b.coef(inc.line) + inc.k * diff));
                                 b.appendNote(QString::fromUtf8(rule.noteHead) + num::numberText(v)
                                              + QString::fromUtf8(rule.noteTail));
                                 return Status::success();
                             });
    };
}

StepInput scraper(std::vector<Increment> lines)
{
    return {"铲运距离", "请输入铲运距离(m)：", "200", 200, 200, 50, std::move(lines), ",铲运距离:", "m"};
}

StepInput rolling(std::vector<Increment> lines)
{
    return {"碾压遍数", "请输入碾压遍数：", "8", std::nullopt, 8, 1, std::move(lines), ",碾压遍数:", ""};
}

StepInput compaction(std::vector<Increment> lines)
{
    return {"压实厚度", "请输入压实厚度（CM）：", "15", std::nullopt, 15, 1, std::move(lines), ",压实厚度:", "cm"};
}

StepInput tamping(std::vector<Increment> lines)
{
    return {"每点夯次数", "请输入每点夯次数（次）：", "8", 8, 8, 2, std::move(lines), ",每点夯:", "次"};
}

struct Factor {
    int line;
    double f;
};

// Water depth beyond 15 m: the proportional line grows by 8 % per metre, the
// listed lines take their flat factors; below 15 m nothing changes.
Action depthInput(const char* prompt, int proportionalLine, std::vector<Factor> flat)
{
    return [prompt, proportionalLine, flat](const Run& run) {
        return run.fromInput(QString::fromUtf8(prompt), QStringLiteral("15"), num::Field::amount(QStringLiteral("水深")),
                             [&](EntryBuffer& b, const QString& text) {
            // Shallower answers count as 15, in the note as well: 12 is noted as 15 m.
            const double v = std::max(num::val(text), 15.0);
            const double diff = v - 15;
            if (diff > 0) {
                const double c = b.coef(proportionalLine);
                b.setCoef(proportionalLine, rounding::mills(c + 0.08 * diff * c));
                for (const Factor& factor : flat)
                    b.setCoef(factor.line, rounding::mills(b.coef(factor.line) * factor.f));
            }
            b.appendNote(QStringLiteral(",水深") + num::numberText(v) + QStringLiteral("m"));
            return Status::success();
        });
    };
}

Action multiplyOnYes(const char* question, std::vector<int> lines, double f, const char* note)
{
    // Captures by value for the static tables; `question` and `note` are bare pointers and must be
    // literals. With factor 0.8 a line of 1.5 becomes 1.2, and lines not listed keep their value.
    return [=](const Run& run) {
        return run.onYes(QString::fromUtf8(question), [&](EntryBuffer& b) {
            for (int line : lines)
                b.setCoef(line, rounding::mills(b.coef(line) * f));
            b.appendNote(QString::fromUtf8(note));
            return Status::success();
        });
    };
}

// Dredged material dumped offshore is carried by the 441 kW tug.
Action offshoreDumping()
{
    return [](const Run& run) {
        return run.onYes(QStringLiteral("是否为外海抛泥？"), [](EntryBuffer& b) {
            b.setCode(4, codes::largeTug);
            b.appendNote(QStringLiteral(",外海抛泥"));
            return Status::success();
        });
    };
}

// A layer thicker than 2 cm appends its extra lines (always three).
Action thicknessInput()
{
    return [](const Run& run) {
        const QString text =
            run.answer(QStringLiteral("请输入厚度（cm）："), QStringLiteral("2"), num::Field::amount(QStringLiteral("厚度")));
        // The box is shown once, without the retry of fromInput(): the change only appends lines
        // and leaves the quota's own consumptions alone.
        Result<bool> done = run.tryChange([&](EntryBuffer& b) {
            const double e = std::max(num::val(text) - 2, 0.0);
            Status status = b.appendLine(b.code(1), rounding::mills(3.24 * e));
            if (status.ok())
                status = b.appendLine(b.code(2), rounding::mills(1.05 * e));
            if (status.ok())
                status = b.appendLine(b.code(3), e > 0 ? 6.36 : 0);
            if (status.ok())
                b.appendNote(QStringLiteral(",厚度") + text + QStringLiteral("cm"));
            return status;
        });
        return done.ok() ? Status::success() : done.status();
    };
}

const std::vector<Row>& chapter1Rows()
{
    // The braces of a row nest as Row, QuotaSet, vector of spans, then one pair per span. The
    // table is built at the first call and shared afterwards. A new range must not overlap an
    // existing one, or the later row would never be reached for the shared numbers.
    static const std::vector<Row> rows = {
        {{{{1007, 1009}}}, haul()},
        {{{{1012, 1015}}}, dialog(CoefficientDialog::XSXZ1)},
        {{{{1026, 1028}}}, haul()},
        {{{{1117, 1128}}}, multiplyOnYes("是否挖松土(Y/N)？", {1, 2}, 0.8, ",松土")},
        {{{{1129, 1209}}}, haul()},
        {{{{1210, 1212}}}, stepInput(scraper({{2, 0.14}, {3, 0.15}, {5, 0.01}, {7, 0.01}}))},
        {{{{1214, 1216}}}, stepInput(scraper({{2, 0.1}, {4, 0.11}, {6, 0.01}, {7, 0.01}}))},
        {{{{1218, 1220}}}, stepInput(scraper({{2, 0.06}, {5, 0.01}, {7, 0.01}}))},
        {{{{1222, 1223}, {1225, 1226}, {1228, 1229}, {1231, 1232}}}, dialog(CoefficientDialog::xsxz102)},
        {{{{1235, 1247}}}, haul()},
        {singles({1251, 1253}), stepInput(rolling({{1, 0.06}, {8, 0.04}}))},
        {singles({1255, 1257}), stepInput(rolling({{1, 0.06}, {8, 0.05}}))},
        {singles({1259}), stepInput(compaction({{1, 1.62}, {2, 1.41}, {3, 14.24}, {7, 1.75}, {11, 0.02}}))},
        {singles({1261}), stepInput(compaction({{1, 1.62}, {2, 1.65}, {4, 13.41}, {7, 1.75}, {11, 0.02}}))},
        {singles({1263}),
         stepInput(compaction({{1, 2.43}, {3, 7.36}, {5, 2.29}, {6, 5.66}, {7, 3.5}, {11, 0.02}}))},
        {{{{1272, 1273}}}, haul()},
        {singles({1280}), dialog(CoefficientDialog::xsxz103)},
        {{{{1284, 1285}}}, dialog(CoefficientDialog::xsxz104)},
        {{{{1287, 1289}}}, haul()},
        {singles({1290}), then(multiplyOnYes("工程量是否小于500方？（*1.3）", {2, 3, 4}, 1.3, ",工程量小于500方"), haul())},
        {{{{1292, 1303}}}, then(offshoreDumping(), haul())},
        {singles({1304, 1317}), offshoreDumping()},
        {{{{1305, 1316}}}, then(offshoreDumping(), haul())},
        {singles({1319, 1321, 1324, 1327, 1331, 1335, 1337, 1339, 1342, 1344, 1346, 1349, 1351, 1353, 1356, 1358}),
         haul()},
        {singles({1360}), stepInput(tamping({{1, 0.81}, {2, 0.218}}))},
        {singles({1372, 1374, 1377, 1379}), haul()},
        {singles({1382}), stepInput(tamping({{1, 0.81}, {2, 0.266}}))},
        {{{{1387, 1389}, {1395, 1396}, {1399, 1400}, {1403, 1403}, {1412, 1412}}}, haul()},
        {singles({1417}), dialog(CoefficientDialog::xsxz105)},
        {{{{1419, 1421}}}, depthInput("请输入水深（15-20m）：", 4, {})},
        {{{{1422, 1427}}}, depthInput("请输入水深（m）：", 4, {{20, 1.5}})},
        {{{{1428, 1433}}},
         depthInput("请输入水深（15-25m）：", 3, {{1, 1.2}, {8, 1.2}, {9, 1.2}, {10, 1.2}, {11, 1.2}, {12, 1.2}})},
        {{{{1458, 1459}}}, thicknessInput()},
    };
    return rows;
}

// ---- chapter 2 ----

const num::Field kRebarContent = num::Field::amount(QStringLiteral("钢筋含量"));

// Pulling sheet piles: a flat pontoon carries them away.
Action sheetPileBarge()
{
    return [](const Run& run) {
        return run.onYes(QStringLiteral("拔桩时，是否需要方驳装运钢板桩？"), [](EntryBuffer& b) {
            // Here k is the whole addition, not a rate, and the sums are not rounded. Only the
            // first element names Increment; the type of the list is deduced from it.
            for (const Increment& inc : {Increment{1, 2}, {3, 0.025}, {6, 0.222}, {8, 0.248}, {9, 0.034}})
                b.setCoef(inc.line, b.coef(inc.line) + inc.k);
            b.appendNote(QStringLiteral(",装运钢板桩"));
            return Status::success();
        });
    };
}

Action drillBitCost()
{
    return [](const Run& run) {
        const double v = num::val(run.answer(QStringLiteral("请输入牙轮钻头摊销费用："), QStringLiteral("0"),
                                             num::Field::amount(QStringLiteral("牙轮钻头摊销费用"))));
        // Cancel returns the default 0 and ends here with nothing appended. Writing the test as
        // !(v > 0) would also stop a value that is not a number.
        if (!(v > 0))
            return Status::success();
        Result<bool> done = run.tryChange([v](EntryBuffer& b) { return b.appendLine(QStringLiteral("27- 55- 1"), v); });
        return done.ok() ? Status::success() : done.status();
    };
}

Action pileRebarContent()
{
    return [](const Run& run) {
        const double c = num::val(run.answer(QStringLiteral("请输入钢筋含量（kg）："), QStringLiteral("0"), kRebarContent));
        if (!(c > 0))
            return Status::success();
        // The answer is in kg and the helper receives a thousandth of it: 85 kg is passed as
        // 0.085.
        Result<bool> done = run.tryChange([c](EntryBuffer& b) { return appendUnitRebarLines(b, c / 1000, false); });
        return done.ok() ? Status::success() : done.status();
    };
}

const std::vector<Row>& chapter2Rows()
{
    // Numbers in the gaps, such as 2314 to 2317 and the even ones between 2616 and 2642, have no
    // rule and pass unchanged.
    static const std::vector<Row> rows = {
        {{{{2001, 2313}}}, dialog(CoefficientDialog::xsxz201)},
        {{{{2318, 2467}}}, dialog(CoefficientDialog::xsxz202)},
        {{{{2488, 2489}}}, sheetPileBarge()},
        {singles({2495}), dialog(CoefficientDialog::xsxz203)},
        {{{{2498, 2587}}}, drillBitCost()},
        {singles({2588}), pileRebarContent()},
        {{{{2589, 2590}}}, dialog(CoefficientDialog::xsxz204)},
        {{{{2596, 2600}}}, dialog(CoefficientDialog::xsxz205)},
        {{{{2603, 2610}}}, dialog(CoefficientDialog::xsxz206)},
        {singles({2611}), dialog(CoefficientDialog::xsxz207)},
        {oddNumbers(2615, 2643), dialog(CoefficientDialog::xsxz208)},
        {singles({2645}), dialog(CoefficientDialog::xsxz209)},
    };
    return rows;
}

// ---- chapter 3 ----

struct FixedLine {
    // The blanks inside a code are part of the text and are handed to the buffer as they stand.
    const char* code;
    // Consumption per 1000 kg of rebar content.
    double factor;
};

// Rebar of quota 3017 by its content in kg; the content is kept as the
// table's second note value whatever it is.
Action slabRebarContent()
{
    return [](const Run& run) {
        const double c = num::val(run.answer(QStringLiteral("请输入钢筋含量(kg):"), QStringLiteral("0"), kRebarContent));
        Result<bool> done = run.tryChange([c](EntryBuffer& b) {
            // Set before the test for 0, and the early return below is a success, so tryChange()
            // commits it: an answer of 0 replaces a value left from before even though no line is
            // added.
            b.landHaulDistance = c;
            if (!(c > 0))
                return Status::success();
            for (const FixedLine& line : {FixedLine{"50-  1- 1", 8.91}, {" 1-  5- 1", 1.046}, {"27- 46- 1", 5.08},
                                          {"70- 11- 1", 313}}) {
                // For 120 kg the factor is multiplied by 0.12, giving 1.069, 0.126, 0.61 and 37.56
                // for the four lines.
                Status status = b.appendLine(QString::fromLatin1(line.code), rounding::mills(c / 1000 * line.factor));
                if (!status.ok())
                    return status;
            }
            return Status::success();
        });
        return done.ok() ? Status::success() : done.status();
    };
}

// Quota 3532 includes 30 km of haul; each km beyond adds to eight lines.
Action longHaul()
{
    return [](const Run& run) {
        const double d = num::val(run.answer(QStringLiteral("请输运距(公里):"), QStringLiteral("30"),
                                             num::Field::distance(QStringLiteral("运距"))));
        // At 30 km or less neither lines nor a note are added.
        if (!(d > 30))
            return Status::success();
        Result<bool> done = run.tryChange([d](EntryBuffer& b) {
            for (const Increment& inc : {Increment{1, 0.03}, {22, 0.047}, {23, 0.047}, {26, 0.03}, {29, 0.06},
                                         {33, 0.007}, {38, 0.006}, {41, 0.002}}) {
                Status status = b.appendLine(b.code(inc.line), rounding::mills((d - 30) * inc.k), entry::kKindHaul);
                if (!status.ok())
                    return status;
            }
            b.appendNote(QStringLiteral(",运距:") + num::numberText(d) + QStringLiteral("km"));
            return Status::success();
        });
        return done.ok() ? Status::success() : done.status();
    };
}

const std::vector<Row>& chapter3Rows()
{
    // Ranges are split around quotas with a rule of their own: 3017 is left out of the first row,
    // and 3528 lies between the spans 3524-3527 and 3529-3531 but takes the plain haul dialog.
    // Widening a span across such a number would break the rule that sets are disjoint.
    static const std::vector<Row> rows = {
        {{{{3001, 3016}, {3021, 3130}, {3170, 3176}, {3365, 3367}, {3370, 3375}, {3382, 3395}, {3425, 3432},
           {3459, 3464}, {3471, 3476}, {3486, 3490}, {3502, 3505}, {3510, 3516}}},
         dialog(CoefficientDialog::xsxz301)},
        {singles({3017}), slabRebarContent()},
        {{{{3131, 3169}}}, dialog(CoefficientDialog::xsxz302)},
        {{{{3177, 3284}, {3321, 3335}, {3348, 3352}, {3401, 3402}}}, haul(HaulDialog::xsxz303)},
        {{{{3285, 3313}, {3528, 3528}}}, haul()},
        {{{{3336, 3342}}}, dialog(CoefficientDialog::xsxz304)},
        {{{{3361, 3364}, {3368, 3369}, {3376, 3378}, {3403, 3405}, {3408, 3409}, {3411, 3421}, {3424, 3424},
           {3439, 3444}, {3451, 3458}, {3470, 3470}, {3480, 3485}, {3495, 3501}, {3508, 3509}}},
         haul(HaulDialog::xsxz305)},
        {{{{3465, 3469}}}, haul(HaulDialog::xsxz3051)},
        {{{{3524, 3527}, {3529, 3531}}}, haul(HaulDialog::xsxz306)},
        {singles({3532}), longHaul()},
        {{{{3534, 3542}}}, dialog(CoefficientDialog::xsxz307)},
    };
    return rows;
}

// ---- chapter 4 ----

const std::vector<Row>& chapter4Rows()
{
    // The three rows cover 4001 to 4180 without a gap; the last three numbers return to the dialog
    // of the first row.
    static const std::vector<Row> rows = {
        {{{{4001, 4079}}}, dialog(CoefficientDialog::xsxz401)},
        {{{{4080, 4177}}}, dialog(CoefficientDialog::xsxz402)},
        {{{{4178, 4180}}}, dialog(CoefficientDialog::xsxz401)},
    };
    return rows;
}

// ---- chapter 5 ----

// Members made on site: line 1 and lines a..b grow by 15 %, line k (the line
// just before a) loses 38.
Action siteFabrication(int a, int b, int k)
{
    return [=](const Run& run) {
        return run.onYes(QStringLiteral("是否现场制作？"), [=](EntryBuffer& buffer) {
            buffer.setCoef(1, rounding::mills(buffer.coef(1) * 1.15));
            multiplyLines(buffer, a, b, 1.15, Rounding::Format);
            buffer.setCoef(k, rounding::mills(buffer.coef(k) - 38));
            buffer.appendNote(QStringLiteral(",现场制作"));
            return Status::success();
        });
    };
}

Action carbonSteelPlate()
{
    return [](const Run& run) {
        return run.onYes(QStringLiteral("是否采用普通碳钢板材？"), [](EntryBuffer& b) {
            b.setCoef(1, rounding::mills(b.coef(1) * 0.9));
            b.appendNote(QStringLiteral(",普通碳钢板材"));
            return Status::success();
        });
    };
}

// Haul beyond the first km: whole km x 0.029 on copies of the listed lines.
Action haulBeyondFirstKm(std::vector<int> lines)
{
    return [lines](const Run& run) {
        QString t = run.answer(QStringLiteral("请输入运距(km)："), QStringLiteral("1"),
                               num::Field::distance(QStringLiteral("运距")));
        // The text itself is replaced, not just the number, because the note below prints it; an
        // answer of 0.5 is noted as 1 km.
        if (num::val(t) < 1)
            t = QStringLiteral("1");
        const double s = rounding::whole(num::val(t) - 1);
        Result<bool> done = run.tryChange([&](EntryBuffer& b) {
            for (int line : lines) {
                // For 5 km, s = 4 and each listed line gets a copy with 4 x 0.029 = 0.116. At 1 km
                // the copies and the note are still added, with amounts of 0.
                Status status = b.appendLine(b.code(line), rounding::mills(s * 0.029), entry::kKindHaul);
                if (!status.ok())
                    return status;
            }
            b.appendNote(QStringLiteral(",运距:") + t + QStringLiteral("km"));
            return Status::success();
        });
        return done.ok() ? Status::success() : done.status();
    };
}

const std::vector<Row>& chapter5Rows()
{
    // The arguments differ from row to row because they are line positions within those particular
    // quotas; they must be revised together with the book's lines. In the chained rows the site
    // question comes before the next question or dialog.
    static const std::vector<Row> rows = {
        {{{{5001, 5003}}}, siteFabrication(17, 32, 16)},
        {{{{5004, 5007}}}, then(siteFabrication(17, 32, 16), carbonSteelPlate())},
        {{{{5008, 5010}}}, haul()},
        {singles({5011}), haulBeyondFirstKm({10, 11, 13, 15, 17})},
        {singles({5012}), haulBeyondFirstKm({10, 11, 12, 13, 14, 15, 16, 17, 18})},
        {{{{5018, 5021}}}, siteFabrication(18, 33, 17)},
        {{{{5022, 5025}}}, haul()},
        {{{{5026, 5028}}}, siteFabrication(16, 26, 15)},
        {singles({5030}), siteFabrication(13, 20, 12)},
        {singles({5031}), then(siteFabrication(13, 20, 12), haul())},
        {singles({5033}), siteFabrication(17, 27, 16)},
        {{{{5035, 5037}}}, siteFabrication(16, 26, 15)},
        {singles({5038}), haul()},
        {{{{5040, 5041}}}, siteFabrication(17, 22, 16)},
        {{{{5042, 5043}}}, haul()},
        {{{{5045, 5050}}}, haul()},
        {singles({5054}), siteFabrication(13, 22, 12)},
    };
    return rows;
}

// ---- chapter 6 ----

// The number of iron parts replaces line 5.
Action ironParts()
{
    return [](const Run& run) {
        return run.fromInput(QStringLiteral("请输入铁件数量："), num::numberText(run.buffer().coef(5)),
                             num::Field::amount(QStringLiteral("铁件数量")), [](EntryBuffer& b, const QString& text) {
                                 b.setCoef(5, num::val(text));
                                 return Status::success();
                             });
    };
}

// A compacted layer of another thickness than the quota's appends one line
// per pair: the code of line k with factor x (t - base), or a fixed amount.
struct ThicknessPair {
    int line;
    // Change per cm of difference from the base, or the amount itself when `fixed` is set.
    double factor;
    bool fixed = false;
};

Action compactedThickness(double base, const char* defaultText, std::vector<ThicknessPair> pairs)
{
    return [=](const Run& run) {
        const double t = num::val(run.answer(QStringLiteral("请输入压实厚度(cm)："), QString::fromLatin1(defaultText),
                                             num::Field::amount(QStringLiteral("压实厚度"))));
        Result<bool> done = run.tryChange([&](EntryBuffer& b) {
            // For quota 6124 with base 20, an answer of 23 cm gives d = 3 and appends 1.35, 4.02,
            // 1.17 and the fixed 1.89. A thinner layer makes d negative, and the appended amounts
            // that follow it turn negative too, lowering the total while the quota's own lines
            // stay.
            const double d = t - base;
            for (const ThicknessPair& pair : pairs) {
                Status status =
                    b.appendLine(b.code(pair.line), pair.fixed ? pair.factor : rounding::mills(pair.factor * d));
                if (!status.ok())
                    return status;
            }
            b.appendNote(QStringLiteral(",压实厚度:") + num::numberText(t) + QStringLiteral("cm"));
            return Status::success();
        });
        return done.ok() ? Status::success() : done.status();
    };
}

// Sulphur or epoxy mortar in place of the quota's cement mortar.
Action mortarChange()
{
    return [](const Run& run) {
        if (!run.ask(QStringLiteral("是否更换为硫磺砂浆或环氧砂浆？")))
            return Status::success();
        // No to this second question selects epoxy mortar rather than leaving the rule; only the
        // first question can do that.
        const bool sulphur = run.ask(QStringLiteral("是否换为硫磺砂浆？"));
        Result<bool> done = run.tryChange([sulphur](EntryBuffer& b) {
            b.setCoef(1, rounding::mills(b.coef(1) * 1.3));
            const QString mortar = sulphur ? QStringLiteral("26- 40- 1") : QStringLiteral("26- 39- 1");
            b.setCode(2, mortar);
            b.setCode(3, mortar);
            b.appendNote(sulphur ? QStringLiteral(", 硫磺砂浆") : QStringLiteral(", 环氧砂浆"));
            return Status::success();
        });
        return done.ok() ? Status::success() : done.status();
    };
}

// The design quantity of anchor rods, taken at 1.05 times; 0 or nothing keeps
// line 4.
Action anchorRods()
{
    return [](const Run& run) {
        if (!run.ask(QStringLiteral("是否输入锚杆的设计图纸用量？")))
            return Status::success();
        EntryBuffer& buffer = run.buffer();
        const QString prompt = QStringLiteral("请输入锚杆用量（图纸用量*1.05）：");
        for (;;) {
            // The box shows line 4 itself; an answer of 0, nothing or Cancel keeps it.
            double v = num::val(run.input(prompt, num::numberText(buffer.coef(4)),
                                          num::Field::amount(QStringLiteral("锚杆用量"))));
            if (v == 0)
                v = num::val(num::numberText(buffer.coef(4) / 1.05));
            Result<bool> done = run.tryChange([v](EntryBuffer& b) {
                b.setCoef(4, rounding::mills(v * 1.05));
                return Status::success();
            });
            if (!done.ok())
                return done.status();
            if (*done)
                return Status::success();
        }
    };
}

Action secondCoat()
{
    return [](const Run& run) {
        return run.onYes(QStringLiteral("是否涂刷两遍："), [](EntryBuffer& b) {
            // Doubling adds no decimals, so the results need no rounding: 1.234 becomes 2.468.
            for (int line : {1, 2, 3})
                b.setCoef(line, b.coef(line) * 2);
            b.appendNote(QStringLiteral(",涂刷两遍"));
            return Status::success();
        });
    };
}

const std::vector<Row>& chapter6Rows()
{
    static const std::vector<Row> rows = {
        {{{{6021, 6024}}}, ironParts()},
        {{{{6025, 6029}}}, then(ironParts(), haul())},
        {{{{6030, 6038}}}, ironParts()},
        {singles({6102}), haul()},
        {singles({6124}), compactedThickness(20, "20", {{1, 0.45}, {2, 1.34}, {6, 0.39}, {7, 1.89, true}})},
        {singles({6126}), compactedThickness(10, "10", {{1, 0.26}, {2, 1.32}, {7, 0.51, true}})},
        {singles({6128}), compactedThickness(10, "10", {{1, 0.23}, {2, 1.32}, {7, 0.51, true}})},
        {{{{6144, 6145}}}, then(mortarChange(), anchorRods())},
        {{{{6148, 6149}}}, secondCoat()},
        {{{{6165, 6166}}}, haul()},
    };
    return rows;
}

} // namespace

Status AdjustQuotaChapter1(const entry::EntryContext& context, ChapterDialogs dialogs)
{
    // Only this chapter's table is searched, so a quota number of another chapter finds no row and
    // nothing happens.
    return runRows(chapter1Rows(), Run(context, dialogs));
}

Status AdjustQuotaChapter2(const entry::EntryContext& context, ChapterDialogs dialogs)
{
    return runRows(chapter2Rows(), Run(context, dialogs));
}

Status AdjustQuotaChapter3(const entry::EntryContext& context, ChapterDialogs dialogs)
{
    return runRows(chapter3Rows(), Run(context, dialogs));
}

Status AdjustQuotaChapter4(const entry::EntryContext& context, ChapterDialogs dialogs)
{
    return runRows(chapter4Rows(), Run(context, dialogs));
}

Status AdjustQuotaChapter5(const entry::EntryContext& context, ChapterDialogs dialogs)
{
    return runRows(chapter5Rows(), Run(context, dialogs));
}

Status AdjustQuotaChapter6(const entry::EntryContext& context, ChapterDialogs dialogs)
{
    return runRows(chapter6Rows(), Run(context, dialogs));
}

Status AdjustQuotaChapter(int chapter, const entry::EntryContext& context, ChapterDialogs dialogs)
{
    // The chapter is taken as given and not compared with the quota number; the caller must pass
    // the one that matches.
    switch (chapter) {
    case 1: return AdjustQuotaChapter1(context, dialogs);
    case 2: return AdjustQuotaChapter2(context, dialogs);
    case 3: return AdjustQuotaChapter3(context, dialogs);
    case 4: return AdjustQuotaChapter4(context, dialogs);
    case 5: return AdjustQuotaChapter5(context, dialogs);
    case 6: return AdjustQuotaChapter6(context, dialogs);
    default: return Status::success();
    }
}

Status AdjustQuotaChapterWithoutWindows(int chapter, const entry::EntryContext& context)
{
    // ChapterDialogs holds references, so both objects must live until the call below returns.
    // Yes/No questions and input boxes still go through the context's prompter; only the dialogs
    // are replaced.
    NotAvailableCoefficientDialogs coefficient;
    NotAvailableHaulDialogs haul;
    return AdjustQuotaChapter(chapter, context, {coefficient, haul});
}

} // namespace adjust
