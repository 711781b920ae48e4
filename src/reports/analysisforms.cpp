/*
 * Reads the content of two analysis views and hands it over as display texts. For the material
 * view, open settles the list of estimate tables through gljfxb, and page then reads one table at
 * a time, works out its lines with the analysis functions and looks up names in the libraries. For
 * the resource list, the types are rebuilt and ordered first, and each type's number then gives
 * the code prefix that selects its rows. Lookups made inside callbacks cannot return an error, so
 * page collects it in a shared status and checks that before handing out rows.
 */
#include "reports/analysisforms.h"

#include "analysis/analysiscodes.h"
#include "analysis/analysissources.h"
#include "analysis/tableuse.h"
#include "common/database.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "project/estimaterows.h"

#include <QSet>
#include <QSqlQuery>

#include <map>
#include <set>

namespace reports {

namespace {

const QString kViewOperation = QStringLiteral("工料机分析表");
const QString kNotAvailable = QStringLiteral("N/A");

QString orEmpty(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// A material listed by its name, its model in brackets after it.
void named(analysis::MaterialSlot& slot, const QString& name, const QVariant& spec, const QString& unit)
{
    // Name "A" with model "B" reads "A(B)"; a null model adds no brackets.
    slot.name = spec.isNull() ? name : name + QLatin1Char('(') + spec.toString() + QLatin1Char(')');
    slot.unit = unit;
}

} // namespace

Result<ResourceTexts> readResourceTexts(analysis::Libraries& libs, const QString& code)
{
    // A supplementary material or ship/machine: marked "*", "N/A" when its
    // library lacks it.
    const auto supplementary = [](const auto& row) -> Result<ResourceTexts> {
        // A failed read is passed on as an error, while a code the library lacks is a success with
        // "N/A" texts, so one unknown code does not stop a whole list.
        if (!row.ok())
            return row.status();
        const QString mark = QStringLiteral("*");
        if (*row)
            return ResourceTexts{mark, (*row)->name, (*row)->unit, orEmpty((*row)->spec)};
        return ResourceTexts{mark, kNotAvailable, kNotAvailable, kNotAvailable};
    };
    // Must be tested before the plain "B" below, which would also take every "BC" code and look it
    // up in the wrong library.
    if (code.startsWith(QLatin1String("BC")))
        return supplementary(libs.suppMaterial(code));
    if (code.startsWith(QLatin1Char('B')))
        return supplementary(libs.suppVessel(code));
    Result<std::optional<analysis::BaseRow>> row = libs.base(code);
    if (!row.ok())
        return row.status();
    if (!*row)
        return ResourceTexts{QString(), kNotAvailable, kNotAvailable, kNotAvailable};
    ResourceTexts t;
    t.mark = (*row)->userPrice ? QStringLiteral("*") : QString();
    t.name = (*row)->name;
    t.unit = (*row)->unit;
    t.spec = orEmpty((*row)->spec);
    return t;
}

// ----- prtclfxb ----------------------------------------------------------------------

MaterialAnalysisBook::MaterialAnalysisBook(const QSqlDatabase& project, const AppSettings& state, const OpenProject& open, Mode mode)
    : project_(project), mode_(mode), libs_(std::make_unique<analysis::Libraries>(state, open))
{
}

// Defined here because the header only forward-declares Libraries, and unique_ptr needs the
// complete type to delete it.
MaterialAnalysisBook::~MaterialAnalysisBook() = default;

Result<std::unique_ptr<MaterialAnalysisBook>> MaterialAnalysisBook::open(const QSqlDatabase& project,
                                                                        const AppSettings& state, const OpenProject& open, Mode mode)
{
    // The constructor is private, which make_unique cannot reach.
    std::unique_ptr<MaterialAnalysisBook> book(new MaterialAnalysisBook(project, state, open, mode));
    if (mode == Mode::MainMaterial) {
        // The tables that use a main material of the library, a ship or a
        // machine of classes 1 to 10, or a supplementary item.
        Result<QStringList> mainCodes = book->libs_->mainMaterialCodes();
        if (!mainCodes.ok())
            return mainCodes.status();
        const QSet<QString> main(mainCodes->begin(), mainCodes->end());
        // A set, so a table with several matching lines is written once, in ascending order
        // whatever order the lines arrive in.
        std::set<int> used;
        {
            Status read = estrows::Store(project).eachLine(
                estrows::LineCol::gjbxh | estrows::LineCol::ljbh, estrows::LineOrder::None,
                [&](const estrows::LineRow& line) {
                    const QString& code = line.ljbh;
                    const QStringView prefix = analysis::codes::prefix(code);
                    // These are text comparisons that rely on the codes' space padding: "70-  3"
                    // sorts before "70- 10" because a space sorts before "1", while "70- 11" sorts
                    // after it and counts only if the library lists the code as a main material.
                    // The last test takes in "BC" and what sorts after it, such as "BJ".
                    if (main.contains(code) || (prefix >= QLatin1String("60") && code.left(6) <= QLatin1String("70- 10"))
                        || prefix >= QLatin1String("BC"))
                        used.insert(line.gjbxh);
                },
                kViewOperation);
            if (!read.ok())
                return read;
        }
        // Emptying and refilling belong together: the commit is reached only when the delete and
        // every insert went through.
        db::Transaction transaction(project, kViewOperation);
        Status s = db::run(project, QStringLiteral("delete from gljfxb"), {}, kViewOperation);
        for (auto it = used.begin(); s.ok() && it != used.end(); ++it)
            s = db::run(project, QStringLiteral("insert into gljfxb (gjbxh) values (?)"), {*it}, kViewOperation);
        if (s.ok())
            s = transaction.commit();
        if (!s.ok())
            return s;
    }
    // In picked-resource mode nothing was written above, so gljfxb must already hold the picker's
    // tables. Distinct gives a table one page even if it is stored twice.
    Result<QSqlQuery> q =
        db::exec(project, QStringLiteral("select distinct gjbxh from gljfxb order by gjbxh"), {}, kViewOperation);
    if (!q.ok())
        return q.status();
    while (q->next())
        book->tables_.push_back(q->value(0).toInt());
    // The result is a success holding a null pointer, so callers must test the pointer as well as
    // the status.
    if (book->tables_.empty())
        return std::unique_ptr<MaterialAnalysisBook>();
    return book;
}

Result<MaterialAnalysisPage> MaterialAnalysisBook::page(int index)
{
    MaterialAnalysisPage page;
    // index must lie within tables(); at() throws for any other value, a negative one included.
    page.table = tables_.at(static_cast<size_t>(index));
    using estrows::TableCol;
    estrows::Store rows(project_);
    Result<std::optional<estrows::TableRow>> head = rows.table(
        page.table, TableCol::demc | TableCol::dedw | TableCol::degcl | TableCol::degclsl | TableCol::tzxs,
        kViewOperation);
    if (!head.ok())
        return head.status();
    // The table list dates from open, while the row is read now, so a table deleted in between
    // ends here.
    if (!*head)
        return analysis::failure(kViewOperation, QStringLiteral("dejg has no row %1").arg(page.table),
                                 QStringLiteral("估价表 %1 已不存在。").arg(page.table));
    const QString name = (*head)->demc;
    analysis::TableQuantity t{(*head)->degcl, (*head)->degclsl, rounding::adjustFactor((*head)->tzxs)};
    const bool first = index == 0;
    // In picked-resource mode the first page alone carries the serial-number heading; the later
    // pages and the whole main-material mode use the plain one.
    page.label1 = mode_ == Mode::PickedResource && first
        ? QStringLiteral("序号：1  分部分项工程名称：") + name
        : QStringLiteral("估价表名称：") + name;
    page.label2 = QStringLiteral("单位：") + (*head)->dedw;
    page.label3 = QStringLiteral("工程量：") + num::generalText(t.quantity);

    std::vector<analysis::PickedLine> lines;
    using estrows::LineCol;
    Status read = rows.eachLineOf(
        page.table, LineCol::ljbh | LineCol::de | LineCol::delx | LineCol::kh | LineCol::prices,
        [&](const estrows::LineRow& line) {
            lines.push_back(analysis::PickedLine{line.ljbh, line.de, line.delx, line.kh == 1, line.prices.base});
        },
        kViewOperation);
    if (!read.ok())
        return read;
    // Amounts cannot be worked out from a unit quantity of zero. A table without lines passes, as
    // it has nothing to work out, and gives a page with labels and no rows.
    if (t.unitQuantity == 0 && !lines.empty())
        return analysis::failure(kViewOperation, QStringLiteral("table %1 has degclsl 0").arg(page.table),
                                 QStringLiteral("估价表 %1 的定额单位数量为 0，无法计算它的用量。").arg(page.table));

    // Set by the lambdas below, which can only return a value; it has to be checked after each
    // analysis call that uses them, before the rows are handed out.
    Status failed;
    if (mode_ == Mode::PickedResource) {
        QSet<QString> picked;
        Result<QSqlQuery> p = db::exec(project_, QStringLiteral("select clbh from gljxz"), {}, kViewOperation);
        if (!p.ok())
            return p.status();
        while (p->next())
            picked.insert(p->value(0).toString());
        const auto texts = [&](const QString& code) {
            analysis::PickedTexts x;
            Result<ResourceTexts> r = readResourceTexts(*libs_, code);
            if (!r.ok()) {
                failed = r.status();
                return x;
            }
            x = analysis::PickedTexts{r->mark, r->name, r->unit, r->spec};
            // These two codes are shown in yuan, whatever unit the library gives them.
            if (code == QLatin1String("27- 46- 1") || code == QLatin1String("70- 11-35"))
                x.unit = QStringLiteral("元");
            return x;
        };
        for (const analysis::PickedRow& row :
             analysis::tablePickedLines(lines, t, [&picked](const QString& c) { return picked.contains(c); }, texts))
            page.rows.push_back({row.number, row.name, row.unit, row.quantity});
        // A failed lookup left empty texts in the rows, so the page is dropped and the error
        // returned instead.
        if (!failed.ok())
            return failed;
        return page;
    }

    // Main-material mode.
    std::vector<analysis::UseLine> uses;
    for (const analysis::PickedLine& l : lines)
        uses.push_back(analysis::UseLine{l.code, l.de, l.kind});
    // What the ships and machines burn counts as in the printed analysis:
    // those of the shift-cost library and the supplementary ones (a
    // supplementary item the library lacks burns nothing).
    std::map<QString, std::vector<analysis::Component>> burners;
    // Component lists are read before the calculation, once for each code however many lines use
    // it; a read error can thus return directly, without going through the shared status.
    for (const analysis::UseLine& l : uses) {
        if (analysis::burnsShiftConsumables(l.code) && !burners.count(l.code)) {
            Result<analysis::ComponentList> list = libs_->components(l.code);
            if (!list.ok())
                return list.status();
            burners.emplace(l.code, list->components);
        }
    }
    // Opened ahead of the lookups, but a failure counts only when a "B" code asks for this
    // library; a table without such codes still gets its page.
    Result<QSqlDatabase> supp = libs_->suppLib();
    // An empty result means either that the code is not listed as a main material or that a read
    // failed; the shared status tells the two apart.
    const auto slotOf = [&](const QString& code) -> std::optional<analysis::MaterialSlot> {
        // After the first failure further lookups do nothing, so the first error is the one
        // reported.
        if (!failed.ok())
            return std::nullopt;
        if (code.startsWith(QLatin1Char('B'))) {
            if (!supp.ok()) {
                failed = supp.status();
                return std::nullopt;
            }
            Result<QSqlQuery> c = db::exec(*supp, QStringLiteral("select zcxh, clxh from clfx where clbh = ? order by rowid limit 1"),
                                           {code}, kViewOperation);
            if (!c.ok()) {
                failed = c.status();
                return std::nullopt;
            }
            if (!c->next())
                return std::nullopt;
            // The supplementary item's clxh is shifted by 40, so 3 becomes 43; library materials
            // further down keep theirs unshifted.
            analysis::MaterialSlot slot{c->value(0).toInt(), 40 + c->value(1).toInt(), {}, {}, 0};
            Result<std::optional<analysis::SuppMaterialRow>> row = libs_->suppMaterial(code);
            if (!row.ok()) {
                failed = row.status();
                return std::nullopt;
            }
            if (*row)
                named(slot, (*row)->name, (*row)->spec, (*row)->unit);
            else
                slot.name = slot.unit = kNotAvailable;
            return slot;
        }
        // The view lists the materials of the library's class table, the
        // table its list of estimate tables is built from.
        Result<std::optional<analysis::MainMaterialRow>> main = libs_->mainMaterialSlot(code);
        if (!main.ok()) {
            failed = main.status();
            return std::nullopt;
        }
        if (!*main)
            return std::nullopt;
        analysis::MaterialSlot slot{(*main)->zcxh, (*main)->clxh, {}, {}, 0};
        // The rate that takes a fuel counted in kg to the tonnes its ships
        // and machines burn are shown in.
        Result<std::optional<analysis::MainMaterialRow>> rate = libs_->mainMaterial(code);
        if (!rate.ok()) {
            failed = rate.status();
            return std::nullopt;
        }
        if (*rate)
            slot.toTonnes = (*rate)->dwrate;
        Result<std::optional<analysis::BaseRow>> base = libs_->base(code);
        if (!base.ok()) {
            failed = base.status();
            return std::nullopt;
        }
        if (*base)
            named(slot, (*base)->name, (*base)->spec, (*base)->unit);
        else
            slot.name = slot.unit = kNotAvailable;
        return slot;
    };
    // Null stands for a code that was not read as a burner above. The pointers stay valid because
    // the map is no longer changed once the calculation starts.
    const auto componentsOf = [&burners](const QString& code) -> const std::vector<analysis::Component>* {
        const auto found = burners.find(code);
        return found == burners.end() ? nullptr : &found->second;
    };
    const std::vector<analysis::ListedMaterial> listed = analysis::tableMainMaterials(uses, t, slotOf, componentsOf);
    // Checked before any row is built: a material whose lookup failed would otherwise just be
    // absent from the page.
    if (!failed.ok())
        return failed;
    // The serial number follows the order in which the calculation returned the materials,
    // starting at 1.
    int n = 0;
    for (const analysis::ListedMaterial& m : listed)
        page.rows.push_back({QString::number(++n), QStringLiteral("  ") + m.name, m.unit, num::format(m.amount, 3)});
    return page;
}

// ----- Prtgljqd ----------------------------------------------------------------------

QString resourceTypePrefix(int type)
{
    // The number is padded on the left with spaces to match the stored codes: 7 gives " 7" and 27
    // gives "27".
    if (type >= 0 && type <= 99)
        return QStringLiteral("%1").arg(type, 2);
    // Types 100 to 111 are the classes 1 to 12 of "60", padded to three places: 100 gives "60-  1"
    // and 111 gives "60- 12". The next range does the same for "70", with 112 as class 1.
    if (type >= 100 && type <= 111)
        return QStringLiteral("60-%1").arg(type - 99, 3);
    if (type >= 112 && type <= 123)
        return QStringLiteral("70-%1").arg(type - 111, 3);
    if (type == 201)
        return QStringLiteral("BC");
    if (type == 202)
        return QStringLiteral("BJ");
    return QString();
}

Result<std::vector<analysis::ResourceType>> readResourceListTypes(const QSqlDatabase& project, const AppSettings& state)
{
    // Not a plain read: the call rewrites the project's selection tables before it returns the
    // types.
    Result<std::vector<analysis::ResourceType>> types =
        analysis::RebuildSelection(project, state, analysis::SelectionWriter::ResourceList);
    if (!types.ok())
        return types;
    // Two passes over the same list put labour in front and keep the order of the rest; names are
    // trimmed for the test alone and handed on as stored.
    std::vector<analysis::ResourceType> ordered;
    for (const analysis::ResourceType& t : *types)
        if (t.name.trimmed() == QStringLiteral("人工"))
            ordered.push_back(t);
    for (const analysis::ResourceType& t : *types)
        if (t.name.trimmed() != QStringLiteral("人工"))
            ordered.push_back(t);
    return ordered;
}

Result<ResourceListBlock> readResourceListBlock(const QSqlDatabase& project, const analysis::ResourceType& type)
{
    ResourceListBlock block;
    block.type = type.number;
    block.name = type.name;
    const QString prefix = resourceTypePrefix(type.number);
    // An unknown type gives a named block without lines. Going on would be wrong, since a prefix
    // of length 0 equals the empty start of every code and would select all of them.
    if (prefix.isEmpty())
        return block;
    // The compared length follows the prefix, two characters for "BC" and six for "60-  1"; the
    // padding keeps class 1 from also matching "60- 10".
    Result<QSqlQuery> q = db::exec(project,
                                   QStringLiteral("select clmc, clgg, cldw, clyl, cllx, jjdj, jjscj, jjbxj from gllist "
                                                  "where substr(cldh, 1, ?) = ? order by rowid"),
                                   {prefix.size(), prefix}, QStringLiteral("读取工料机清单"));
    if (!q.ok())
        return q.status();
    while (q->next()) {
        ResourceListLine line;
        // The column numbers follow the select list, not the order of the struct: cllx is the
        // fifth column.
        line.marked = q->value(4).toInt() == 1;
        line.name = q->value(0).toString();
        line.spec = orEmpty(q->value(1));
        line.unit = q->value(2).toString();
        line.amountOf = q->value(3).toDouble();
        // The text is rounded to three decimals, while amountOf keeps the stored value for further
        // calculation.
        line.quantity = num::format(line.amountOf, 3);
        line.prices = {q->value(5).toDouble(), q->value(6).toDouble(), q->value(7).toDouble()};
        block.lines.push_back(line);
    }
    return block;
}

} // namespace reports
