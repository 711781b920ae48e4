/*
 * Reads the ingredients of a concrete or mortar mix, prices a mix line from them, and edits the
 * grades held in a table's name. ReadEditorMix only builds component lines; once they stand behind
 * their mix line, PriceMixLine or RepriceMixOf sums them into its prices. Line numbers count from
 * 1, so line n is element n - 1. The name functions work on text alone and expect a grade written
 * as C25 or C25F250, with no comma inside.
 */
#include "estimate/editormix.h"

#include "common/numtext.h"
#include "common/prices.h"
#include "common/rounding.h"

namespace editor {

namespace {

bool beginsWithMix(const QString& code)
{
    return code.startsWith(QLatin1String("26"));
}

// A `kdbh` that names a frost grade: not Null, not empty, not 0.
QString frostText(const QVariant& frostGrade)
{
    if (frostGrade.isNull())
        return QString();
    QString text = frostGrade.toString().trimmed();
    if (text.isEmpty() || num::val(text) == 0)
        return QString();
    return text.remove(QLatin1Char(' '));
}

} // namespace

// Text comparison works because a blank sorts before the digits: "26-  1" falls below "26- 20",
// while "26-114" sorts above every range and needs its full code listed. "26- 38- 5" passes none
// of the tests.
bool isEditorMixCode(const QString& code)
{
    const QString prefix = code.left(6);
    // The group is tested too, since codes of lower groups also sort below this bound.
    if (code.left(2) == QLatin1String("26") && prefix <= QLatin1String("26- 20"))
        return true;
    if (code == QLatin1String("26- 38- 3") || code == QLatin1String("26- 38- 4") || code == QLatin1String("26-114- 1"))
        return true;
    if (code >= QLatin1String("26- 38- 6") && code <= QLatin1String("26- 38-11"))
        return true;
    return prefix >= QLatin1String("26- 39") && code <= QLatin1String("26- 43- 2");
}

Result<EditorMix> ReadEditorMix(const EditorSources& sources, const QString& code)
{
    EditorMix mix;
    const std::optional<entry::MixSource> source = entry::MixSourceFor(code);
    // An unknown code is no error: the caller gets an empty mix with hasSource false.
    if (!source)
        return mix;
    mix.hasSource = true;
    mix.kind = source->kind;
    mix.table = source->table;
    Result<entry::MixRows> rows = entry::ReadMixRows(sources.mixLib, *source, code, entry::SlotRule::EveryCoded);
    if (!rows.ok())
        return rows.status();
    mix.found = rows->found;
    mix.mixName = rows->name;
    mix.frostGrade = rows->frostGrade;
    for (const entry::MixComponent& component : rows->components) {
        EditorLine line;
        line.code = component.code;
        line.consumption = component.quantity;
        line.kind = kKindMixComponent;
        // A leading "B" selects the supplementary library in a concrete only; in a mortar the code
        // is still looked up among the base prices.
        const bool supplementary = source->kind == entry::MixKind::Concrete && component.code.startsWith(QLatin1Char('B'));
        Result<ResourceInfo> base =
            sources.resource(supplementary ? Library::SuppMaterial : Library::BasePrice, component.code);
        if (!base.ok())
            return base.status();
        line.prices[PricedLine::Base] = base->basePrice;
        Result<std::optional<std::array<double, 2>>> unit = sources.unitPrices(component.code);
        if (!unit.ok())
            return unit.status();
        if (unit->has_value()) {
            line.prices[PricedLine::Market] = (**unit)[0];
            line.prices[PricedLine::Comparison] = (**unit)[1];
        }
        const Library named = displayLibrary(component.code);
        // The library that names a line can differ from the one that prices it; a second read is
        // needed only then.
        if (named == (supplementary ? Library::SuppMaterial : Library::BasePrice)) {
            line.info = *base;
        } else {
            Result<ResourceInfo> info = sources.resource(named, component.code);
            if (!info.ok())
                return info.status();
            line.info = *info;
        }
        mix.components.push_back(std::move(line));
    }
    return mix;
}

void PriceMixLine(EditorLines& lines, int first, int last, int mixLine)
{
    if (mixLine < 1 || mixLine > int(lines.size()))
        return;
    Prices sums{};
    for (int i = std::max(first, 1); i <= last && i <= int(lines.size()); ++i) {
        const EditorLine& component = lines[size_t(i - 1)];
        for (int k = 0; k < Prices::size(); ++k)
            sums[k] += component.prices[k] * component.consumption;
    }
    // Only the finished sum is rounded. Two components of 0.02 times 0.3 add up to 0.012 and give
    // 0.01, where rounding each product first would give 0.02.
    for (int k = 0; k < Prices::size(); ++k)
        lines[size_t(mixLine - 1)].prices[k] = rounding::cents(sums[k]);
}

int ComponentRunLength(const EditorLines& lines, int line)
{
    int run = 0;
    for (int i = line + 1; i <= int(lines.size()) && lines[size_t(i - 1)].isMixComponent(); ++i)
        ++run;
    return run;
}

int RepriceMixOf(EditorLines& lines, int line)
{
    // The search starts at the line itself, so a call on a mix line reprices that line.
    int mixLine = std::min(line, int(lines.size()));
    while (mixLine >= 1 && !beginsWithMix(lines[size_t(mixLine - 1)].code))
        --mixLine;
    if (mixLine < 1)
        return 0;
    // The run is counted from the line after the mix line on, as the mix
    // line's own components; a component elsewhere does not stretch it.
    int last = mixLine + 1;
    while (last < int(lines.size()) && lines[size_t(last)].isMixComponent())
        ++last;
    PriceMixLine(lines, mixLine + 1, last, mixLine);
    return mixLine;
}

QString ConcreteGrade(const QString& mixName, const QVariant& frostGrade, bool withFrost)
{
    const int c = mixName.indexOf(QLatin1Char('C'));
    if (c < 0)
        return QString();
    QString grade = mixName.mid(c, 3);
    const QString frost = withFrost ? frostText(frostGrade) : QString();
    if (!frost.isEmpty())
        grade += QLatin1Char('F') + frost;
    return grade;
}

QString NameWithGradeInFront(const QString& name, const QString& grade)
{
    if (grade.isEmpty())
        return name;
    const int p = name.indexOf(QLatin1String(",C"));
    if (p < 0)
        return name + QLatin1Char(',') + grade;
    // "梁,C30" with grade C25 becomes "梁,C25,C30"; the old comma stays with the old grade.
    return name.left(p) + QLatin1Char(',') + grade + name.mid(p);
}

QString NameWithGradeReplaced(const QString& name, const QString& replacedGrade, const QString& grade)
{
    if (grade.isEmpty())
        return name;
    // An empty text would be found at position 0, so it counts as not found.
    const int p = replacedGrade.isEmpty() ? -1 : name.indexOf(replacedGrade);
    if (p < 0)
        return name + QLatin1Char(',') + grade;
    return name.left(p) + grade + name.mid(p + replacedGrade.size());
}

QString NameWithoutGrade(const QString& name, const QString& grade)
{
    const int p = grade.isEmpty() ? -1 : name.indexOf(grade);
    // Position 0 is turned away as well, because the cut below also takes the character before the
    // grade.
    if (p < 1)
        return name;
    return name.left(p - 1) + name.mid(p + grade.size());
}

QString ReplacedGradeOf(const QString& detail)
{
    // Index 3 holds the separator; skipping it gives the form ConcreteGrade writes, which
    // NameWithGradeReplaced can then find in the name.
    if (detail.contains(QLatin1Char('F')))
        return detail.left(3) + detail.mid(4, 4);
    return detail.left(3);
}

QString NameWithoutDeletedGrade(const QString& name, const QString& detail)
{
    const QString key = detail.left(3);
    const int p = key.isEmpty() ? -1 : name.indexOf(key);
    if (p < 1)
        return name;
    // The name holds the grade without the size text's comma, so C30F250 is 7 characters:
    // "墩,C30F250,C25" with size text "C30,F250" becomes "墩,C25".
    const int length = detail.contains(QLatin1Char('F')) ? 7 : 3;
    return name.left(p - 1) + name.mid(p + length);
}

} // namespace editor
