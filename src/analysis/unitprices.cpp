/*
 * Builds the in-memory price sheet of a project and answers the window's questions about it.
 * Loading runs the resource analysis, gathers the analysed codes, groups the project's lines by
 * code and price triple, joins both into rows and then adds the library prices of the source file.
 * The remaining functions take that loaded sheet: they ask for missing base prices, find rows by
 * zero price or type, copy library prices in, or switch the source file. Edits stay in the rows'
 * `prices` beside the untouched `listed`, and the save relies on that pair to find and change the
 * right lines.
 */
#include "analysis/unitprices.h"

#include "analysis/analysissources.h"
#include "analysis/resourceanalysis.h"
#include "analysis/selection.h"
#include "common/appsettings.h"
#include "common/openproject.h"
#include "common/database.h"
#include "common/inputfilters.h"
#include "common/numtext.h"
#include "common/progress.h"
#include "common/prompter.h"
#include "common/rangelist.h"
#include "common/resourcecodes.h"
#include "common/rounding.h"
#include "estimate/basepricestore.h"
#include "estimate/entrysources.h"
#include "estimate/offshorefactors.h"
#include "estimate/shiftprice.h"
#include "estimate/unitpricestore.h"
#include "project/estimaterows.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <algorithm>
#include <map>
#include <set>

namespace unitprices {

namespace {

const QString kLoadOperation = QStringLiteral("list the unit prices of the project");

// Mixes (families 1 to 20, mortars 38 to 42 and "26- 43- 2") are priced from
// their components, percentage and money lines ("27") from other lines, and
// the group "70- 11" holds the machine percentage lines: none has a price of
// its own to edit. The labour row is listed apart, first.
bool listedAfterLabour(const QString& code)
{
    // Labour is refused here although it has a row, because LoadPriceSheet adds that row itself
    // before the others.
    if (code == codes::labour || code.left(2) == QLatin1String("27") || code.left(6) == QLatin1String("70- 11")
        || code == QLatin1String("26- 43- 2"))
        return false;
    if (code.left(3) != QLatin1String("26-"))
        return true;
    // The family is the three characters after "26-", padded on the left with blanks: "26-  5- 1"
    // gives "  5", which equals n = 5 right-justified to three. Comparing with a bare "5" would
    // never match.
    const QString family = code.mid(3, 3);
    for (int n = 1; n <= 42; ++n) {
        // Numbers 21 to 37 pass through the loop without a match, so those families are listed
        // like ordinary materials.
        if ((n <= 20 || n >= 38) && family == QString::number(n).rightJustified(3, QLatin1Char(' ')))
            return false;
    }
    return true;
}

// What is known of a code apart from its prices. The specification stays a QVariant so that Null
// can still be told from an empty text when makeRow sets `specNull`.
struct CodeInfo {
    QString name;
    QVariant spec;
    QString unit;
    int cllx = 0;
};

// The lines of one code at one listed price triple.
struct Group {
    Prices prices{};
    std::vector<int> tables; // ascending: the lines come in table order
};

// Adds the general message only where the failure carries none, so a more precise text set deeper
// down reaches the user unchanged.
Status loadFailure(const Status& status, const QString& userText)
{
    Status failed = status;
    if (failed.userText().isEmpty())
        failed.withUserText(userText);
    return failed;
}

// The codes of the analysis in code order, with what it learnt of each.
Status readCodes(const QSqlDatabase& project, std::vector<QString>& codes, QHash<QString, CodeInfo>& infos)
{
    Result<QSqlQuery> query = db::exec(project,
                                       QStringLiteral("select cldh, clmc, clgg, cldw, cllx from gllist1 "
                                                      "order by cldh, seq"),
                                       {}, QStringLiteral("read gllist1"));
    if (!query.ok())
        return query.status();
    while (query->next()) {
        const QString code = query->value(0).toString();
        // With the rows ordered by `seq` within a code, the first one met supplies the description
        // and later ones are ignored. `codes` and `infos` are filled together, so each code listed
        // has its description.
        if (code.isEmpty() || infos.contains(code))
            continue;
        codes.push_back(code);
        infos.insert(code, CodeInfo{query->value(1).toString(), query->value(2), query->value(3).toString(),
                                    query->value(4).toInt()});
    }
    return Status::success();
}

// Every line, grouped by code and listed price triple in the order the
// triples are first met.
Status readGroups(const QSqlDatabase& project, QHash<QString, std::vector<Group>>& groups)
{
    using estrows::LineCol;
    return estrows::Store(project).eachLine(
        LineCol::gjbxh | LineCol::ljbh | LineCol::prices | LineCol::wh, estrows::LineOrder::Stored,
        [&](const estrows::LineRow& line) {
        const QString& code = line.ljbh;
        if (code.isEmpty())
            return;
        const int gjbxh = line.gjbxh;
        // Grouping uses the price without the offshore factor, so an offshore line stored at 125
        // (factor 1.25) falls into the same group as an ordinary line stored at 100.
        const Prices prices = listedPrices(code, line.prices, line.wh == 1);
        std::vector<Group>& list = groups[code];
        // The three prices must be exactly equal. A difference in any one of them, even below a
        // cent on an ordinary line, makes a separate group and so a separate row.
        auto found = std::find_if(list.begin(), list.end(), [&](const Group& g) { return g.prices == prices; });
        if (found == list.end()) {
            list.push_back(Group{prices, {}});
            // The iterator is taken again because push_back may have moved the vector's storage.
            found = list.end() - 1;
        }
        // Looking at the last table alone is enough to avoid duplicates, since lines of one table
        // arrive one after another.
        if (found->tables.empty() || found->tables.back() != gjbxh)
            found->tables.push_back(gjbxh);
        },
        QStringLiteral("read data"));
}

// The analysis has no row for a material found only on bracketed lines or
// lines of zero consumption, but those lines are priced like any other: the
// sheet lists them too, described as the analysis describes a material, so a
// change of region reaches every line. `listed` stays in code order.
Status addUnanalysedMaterials(const AppSettings& state, const OpenProject& open,
                              const QHash<QString, std::vector<Group>>& groups, std::vector<QString>& listed,
                              QHash<QString, CodeInfo>& infos)
{
    // Created on the first code that needs describing, so a project whose materials were all
    // analysed does not construct it.
    std::optional<analysis::Libraries> libs;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        const QString& code = it.key();
        const QString prefix = code.left(2);
        // Codes beginning "60", "70" or "BJ" are not described here; they get a row only when the
        // analysis itself lists them.
        if (infos.contains(code) || !listedAfterLabour(code) || prefix == QLatin1String("60")
            || prefix == QLatin1String("70") || prefix == QLatin1String("BJ"))
            continue;
        if (!libs)
            libs.emplace(state, open);
        Result<analysis::MaterialDescription> material = analysis::DescribeMaterial(*libs, code);
        if (!material.ok())
            return material.status();
        listed.push_back(code);
        infos.insert(code, CodeInfo{material->name, material->spec, material->unit, material->cllx});
    }
    // The hash is walked in no particular order and its codes were appended at the end, so the
    // whole list is sorted again.
    std::sort(listed.begin(), listed.end());
    return Status::success();
}

// The market and comparison price of every row's code in the unit-price file.
Status readLibraryPrices(const QString& path, std::vector<PriceRow>& rows)
{
    Result<QSqlDatabase> file = db::open(QString::fromLatin1(kPriceSourceDb), path);
    if (!file.ok())
        return loadFailure(file.status(), QStringLiteral("单价文件 %1 打不开，无法读出库内单价。").arg(path));
    unitpricestore::Store prices(*file, QStringLiteral("read cljg of ") + path);
    for (PriceRow& row : rows) {
        Result<std::optional<unitpricestore::Row>> stored = prices.row(row.code);
        if (!stored.ok())
            return stored.status();
        row.libFound = stored->has_value();
        // A code the file lacks gets zeros, the same as a code stored at zero. `libFound` is what
        // tells the two apart, and FillFromSource depends on it.
        row.libMarket = row.libFound ? (*stored)->market() : 0;
        row.libComparison = row.libFound ? (*stored)->comparison() : 0;
    }
    return Status::success();
}

// The name the base-price library gives labour; the analysis's own when the
// library lacks the row.
Result<QString> labourName(const AppSettings& state, const OpenProject& open, const QString& fallback)
{
    const QString path = state.workDir + open.basePriceLibName();
    Result<QSqlDatabase> library = db::open(QString::fromLatin1(entry::kBasePriceDb), path);
    if (!library.ok())
        return loadFailure(library.status(), QStringLiteral("基价库 %1 打不开。").arg(open.basePriceLibName()));
    Result<std::optional<basepricestore::Row>> row =
        basepricestore::Store(*library, QStringLiteral("read nhcl")).row(codes::labour);
    if (!row.ok())
        return row.status();
    // The fallback covers a missing row and a Null name; a name that is empty but not Null is
    // taken as it is.
    return *row && !(*row)->clmc.isNull() ? (*row)->clmc.toString() : fallback;
}

// `listed` and `prices` start out equal, so a new row reports no change until a price is edited.
PriceRow makeRow(const QString& code, const CodeInfo& info, const Group& group)
{
    PriceRow row;
    row.code = code;
    row.name = info.name;
    row.specNull = info.spec.isNull();
    row.spec = info.spec.toString();
    row.unit = info.unit;
    row.cllx = info.cllx;
    row.listed = group.prices;
    row.prices = group.prices;
    row.tables = rangelist::compress({group.tables.begin(), group.tables.end()});
    return row;
}

} // namespace

// The save calls this function again on each stored line and compares the result with `listed` to
// find the line's row, so loading and saving must share the same rounding. Offshore lines stored
// at 10.02 and 10.03 both give 8.02 (8.016 and 8.024 before rounding) and belong to one row;
// unless that price is edited, each keeps its own stored value.
Prices listedPrices(const QString& code, const Prices& stored, bool offshore)
{
    if (!offshore)
        return stored;
    const double factor = offshore::factorOf(code);
    Prices listed{};
    for (size_t p = 0; p < 3; ++p)
        listed[p] = rounding::cents(stored[p] / factor);
    return listed;
}

std::optional<int> resourceTypeNumber(const QString& code)
{
    return analysis::resourceTypeNumber(code);
}

Result<PriceSheet> LoadPriceSheet(const QSqlDatabase& project, const AppSettings& state, OpenProject& open, Progress* progress)
{
    if (progress)
        progress->setText(kAnalysingText);
    // Comes before the reads below because they take the codes from the analysis's result.
    Status status = analysis::AnalyseResources(project, state, open, nullptr);
    if (!status.ok())
        return status;

    std::vector<QString> codes;
    QHash<QString, CodeInfo> infos;
    QHash<QString, std::vector<Group>> groups;
    status = readCodes(project, codes, infos);
    if (status.ok())
        status = readGroups(project, groups);
    // Needs both earlier results: the groups to find codes that have lines, and the descriptions
    // to see which of them the analysis already covered.
    if (status.ok())
        status = addUnanalysedMaterials(state, open, groups, codes, infos);
    if (!status.ok())
        return loadFailure(status, QStringLiteral("读不出项目的工料机及其单价，修改单价窗口没有打开。"));

    PriceSheet sheet;
    sheet.sourcePath = open.priceLibPath;
    sheet.sourceRegion = open.regionNo;
    // When the analysis has no labour entry the sheet has no labour row, since
    // addUnanalysedMaterials skips labour as well.
    if (infos.contains(codes::labour)) {
        Result<QString> name = labourName(state, open, infos.value(codes::labour).name);
        if (!name.ok())
            return name.status();
        CodeInfo info{*name, QVariant(), QString(), infos.value(codes::labour).cllx};
        for (const Group& group : groups.value(codes::labour)) {
            PriceRow row = makeRow(codes::labour, info, group);
            row.labour = true;
            row.specNull = false;
            sheet.rows.push_back(row);
        }
    }
    for (const QString& code : codes) {
        if (!listedAfterLabour(code))
            continue;
        const CodeInfo& info = infos[code];
        // One row per group: a code whose lines hold two price triples gives two rows, and an
        // analysed code without lines gives none.
        for (const Group& group : groups.value(code)) {
            PriceRow row = makeRow(code, info, group);
            row.baseEditable = info.cllx == 10;
            row.starred = info.cllx == 10 || (info.cllx >= 20 && info.cllx < 30);
            sheet.rows.push_back(row);
        }
    }
    // Done last, over the finished list, so the source file is opened once for all rows.
    status = readLibraryPrices(sheet.sourcePath, sheet.rows);
    if (!status.ok())
        return status;
    return sheet;
}

void AskMissingBasePrices(PriceSheet& sheet, Prompter& prompter)
{
    for (PriceRow& row : sheet.rows) {
        // Tests the edited price, not the listed one. A number typed here makes the row count as
        // changed, so the save writes it to the row's lines. A code with two rows at base price 0
        // is asked twice.
        if (row.labour || row.prices[Base] != 0)
            continue;
        // The analysis names a code that no library holds any more (a
        // deleted supplementary material) "N/A": its code is then the only
        // thing that tells the user which price is asked.
        QString label = row.name;
        if (row.name == QLatin1String("N/A"))
            label = row.code + QLatin1Char(' ') + label;
        // For a material 水泥 with specification 42.5 and unit t the prompt reads "请输入(水泥
        // 42.5(t))基价：".
        if (!row.specNull)
            label += QLatin1Char(' ') + row.spec;
        label += QLatin1Char('(') + row.unit + QLatin1Char(')');
        row.prices[Base] = inputfilters::askNumber(prompter, QStringLiteral("请输入(") + label + QStringLiteral(")基价："),
                                                   QString(), QString(), QStringLiteral("基价"));
    }
}

Result<std::vector<TypeEntry>> BuildTypeList(const QSqlDatabase& project, const AppSettings& state,
                                             const PriceSheet& sheet)
{
    QStringList codes;
    for (const PriceRow& row : sheet.rows)
        codes.append(row.code);
    Result<std::vector<analysis::ResourceType>> types =
        analysis::RebuildSelection(project, state, analysis::SelectionWriter::UnitPriceWindow, codes);
    if (!types.ok())
        return loadFailure(types.status(), QStringLiteral("资源类型库 gljcxk.mdb 读不出，工料机类型列表没有建成。"));

    // "人工" first, then the others in type-number order.
    std::vector<TypeEntry> list;
    // Two passes move "人工" to the front while the other types keep the order in which the rebuild
    // returned them.
    for (const analysis::ResourceType& t : *types) {
        if (t.name == QStringLiteral("人工"))
            list.push_back(TypeEntry{t.number, t.name});
    }
    for (const analysis::ResourceType& t : *types) {
        if (t.name != QStringLiteral("人工"))
            list.push_back(TypeEntry{t.number, t.name});
    }
    return list;
}

bool hasZeroPrice(const PriceRow& row, bool ignoreComparison)
{
    return firstZeroPrice(row, ignoreComparison).has_value();
}

std::optional<PriceKind> firstZeroPrice(const PriceRow& row, bool ignoreComparison)
{
    if (row.prices[Base] == 0)
        return Base;
    if (row.prices[Market] == 0)
        return Market;
    if (!ignoreComparison && row.prices[Comparison] == 0)
        return Comparison;
    return std::nullopt;
}

std::optional<int> nextZeroRow(const PriceSheet& sheet, int from, bool ignoreComparison)
{
    // A negative start counts as row 0, and a start past the last row finds nothing.
    for (int i = std::max(from, 0); i < static_cast<int>(sheet.rows.size()); ++i) {
        if (hasZeroPrice(sheet.rows[static_cast<size_t>(i)], ignoreComparison))
            return i;
    }
    return std::nullopt;
}

std::optional<int> firstRowOfType(const PriceSheet& sheet, int typeNumber)
{
    for (int i = 0; i < static_cast<int>(sheet.rows.size()); ++i) {
        // A code without a resource type yields an empty optional, which equals no number, so such
        // rows are passed over.
        if (resourceTypeNumber(sheet.rows[static_cast<size_t>(i)].code) == typeNumber)
            return i;
    }
    return std::nullopt;
}

std::optional<int> FillFromSource(PriceSheet& sheet, int from)
{
    for (int i = std::max(from, 0); i < static_cast<int>(sheet.rows.size()); ++i) {
        PriceRow& row = sheet.rows[static_cast<size_t>(i)];
        // The rows before this one have already been filled and stay so. A caller that continues
        // must start after the returned row, or it gets the same row back. Base prices are not
        // touched.
        if (!row.libFound)
            return i;
        row.prices[Market] = row.libMarket;
        row.prices[Comparison] = row.libComparison;
    }
    return std::nullopt;
}

Status ChangePriceSource(const AppSettings& state, PriceSheet& sheet, const QString& path, int region)
{
    const QString operation = QStringLiteral("change the price source to ") + path;
    if (region < 0 || region > 255)
        return Status::failure(operation, QStringLiteral("region %1 outside 0..255").arg(region))
            .withUserText(QStringLiteral("单价文件的地区编号 %1 超出 0～255，不能选作单价库。").arg(region));
    Result<QSqlDatabase> shiftCosts = db::open(QString::fromLatin1(pricing::kShiftCostConnection),
                                               state.programDir + QStringLiteral("stb.mdb"), db::Access::ReadOnly);
    if (!shiftCosts.ok())
        return loadFailure(shiftCosts.status(), QStringLiteral("船机台班费用库 stb.mdb 打不开，单价库没有更换。"));
    Result<QSqlDatabase> source = db::open(QString::fromLatin1(kPriceSourceDb), path);
    if (!source.ok())
        return loadFailure(source.status(), QStringLiteral("单价文件 %1 打不开，单价库没有更换。").arg(path));

    // All work is done on a copy, so an error return leaves the sheet with its old rows, path and
    // region. The copy carries the user's edited prices along; only the library fields are
    // refreshed.
    std::vector<PriceRow> rows = sheet.rows;
    Status status;
    {
        // The ships and machines whose shift prices the file's own consumable
        // prices decide: codes from "60" up to the group "70- 11".
        db::Transaction transaction(*source, operation);
        std::set<QString> done;
        for (const PriceRow& row : rows) {
            const QString& code = row.code;
            // These are text comparisons. "26" and "50" codes sort below "60" and drop out; "70-
            // 5" passes because a blank sorts before "1"; "70- 12" and codes beginning with "B"
            // sort above "70- 11" and drop out. The set insertion stands last so that a code with
            // several rows is computed once.
            if (code.left(2) < QLatin1String("60") || code.left(6) > QLatin1String("70- 11") || !done.insert(code).second)
                continue;
            status = pricing::RecalcVesselShiftPrice(pricing::ShiftPriceSources{*shiftCosts, *source}, code);
            if (!status.ok()) {
                status.withUserText(QStringLiteral("船机“%1”的台班单价算不出，单价库没有更换。").arg(code));
                // Leaving the loop with a failed status skips the commit below, so the shift
                // prices already computed for earlier codes are not committed.
                break;
            }
        }
        if (status.ok())
            status = transaction.commit();
    }
    // Runs after the commit so that the rows pick up the newly computed shift prices rather than
    // the old ones.
    if (status.ok())
        status = readLibraryPrices(path, rows);
    if (!status.ok())
        return status;
    // Rows, path and region are replaced together, keeping the library prices shown and the file
    // that a later save writes to in step.
    sheet.rows = std::move(rows);
    sheet.sourcePath = path;
    sheet.sourceRegion = region;
    return Status::success();
}

} // namespace unitprices
