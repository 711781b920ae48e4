// 主材综合分析表: the main-material analysis printout (print item 54).

#include "analysis/analysissources.h"
#include "analysis/tableuse.h"
#include "common/database.h"
#include "common/headerstore.h"
#include "common/numtext.h"
#include "reports/analysisprintouts.h"
#include "reports/analysistables.h"
#include "reports/pagesurface.h"

#include <QSqlQuery>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace reports {

namespace {

using namespace analysistables;

const QString kOperation = QStringLiteral("主材综合分析表");
const QString kSong = QStringLiteral("宋体");
const QString kHei = QStringLiteral("黑体");
constexpr int kNameCut = 30;

// The printout's grid: rows of 7 mm from 65 mm, 18 to a page.
const AnalysisGrid kGrid{};
// Left edges of the printed columns. kNameX also sets how wide a name may be, since the load
// measures from it to kGrid.afterName.
constexpr double kQuotaNoX = 7;
constexpr double kNameX = 23;
constexpr double kCellX = 120; // + 40 per column, the captions too

// Ties the failures raised here to this printout; detail is the technical text, userText the
// Chinese sentence.
Status failure(const QString& detail, const QString& userText)
{
    return analysis::failure(kOperation, detail, userText);
}

// The components of the ships and machines the listed tables hold, looked up
// once per code; a code whose shift costs are missing fails.
class Burners {
public:
    // Keeps a reference, so the libraries must outlive this object.
    explicit Burners(analysis::Libraries& libs) : libs_(libs) {}

    // Loads the components of one code. Nothing is stored for a code that fails, so whatever the
    // map holds is complete.
    Status add(const QString& code)
    {
        if (components_.count(code))
            return Status::success();
        Result<analysis::ComponentList> list = libs_.components(code);
        if (!list.ok())
            return list.status();
        // An unknown code and a known one without shift costs are told apart, because the user has
        // to mend different things.
        if (!list->known)
            return failure(QStringLiteral("bccj has no row for %1").arg(code),
                           QStringLiteral("补充材料库 bccl.mdb 中没有补充船机“%1”，无法计算它的燃料动力消耗。").arg(code));
        if (!list->hasAmounts)
            return analysis::missingShiftCosts(code, QLatin1String("elfy"));
        components_.emplace(code, std::move(list->components));
        return Status::success();
    }

    // Looks up without loading: a bare pointer can't carry a read error, so add() must have run
    // for the code, else the result is nullptr. Later additions leave the pointer valid, as an
    // unordered_map doesn't move its elements.
    const std::vector<analysis::Component>* operator()(const QString& code) const
    {
        const auto found = components_.find(code);
        return found == components_.end() ? nullptr : &found->second;
    }

private:
    analysis::Libraries& libs_;
    std::unordered_map<QString, std::vector<analysis::Component>> components_;
};

// Runs with the column group being printed, so the captions match the cells under them. Both start
// from kCellX: the group's columns stand at 120, 160, 200 and so on.
void drawHeader(BandedPage& page, const MainMaterialAnalysis& doc, const ColumnGroup& group)
{
    PageSurface& s = page.surface();
    s.setFont(kHei, 12, false);
    s.drawText(120, 20, QStringLiteral("主  材  综  合  分  析  表 "));
    s.setFont(kHei, 10, false);
    s.drawText(5, 35, QStringLiteral("工程名称：") + doc.project.name);
    s.drawText(115, 35, QStringLiteral("工程代号：") + doc.project.code);
    s.drawText(255, 35, page.pageLabel(QStringLiteral("页号：")));
    s.setFont(kSong, 10, true);
    s.drawText(6, 52, QStringLiteral("定额编号"));
    s.drawText(38, 52, QStringLiteral(" 分  部  分  项  工  程  名  称"));
    const QString gap(10, QLatin1Char(' '));
    s.drawText(140, 43, QStringLiteral("       材") + gap + QStringLiteral("料") + gap + QStringLiteral("用") + gap
                            + QStringLiteral("量"));
    drawHeaderFrame(s, kGrid, group, doc.columns, kCellX);
}

} // namespace

// The mask names the four fields that are used below; a field read from the header but left out of
// the mask would not have been asked for.
Result<PrintedProject> readPrintedProject(const QSqlDatabase& project)
{
    using C = HeaderCol;
    Result<ProjectHeader> h =
        headerstore::Store(project).readOrBlank(C::gcmc | C::gcdh | C::bzr | C::jhr, QStringLiteral("读取工程信息"));
    if (!h.ok())
        return h.status();
    return PrintedProject{h->gcmc, h->gcdh, h->bzr, h->jhr};
}

// Goes by the used flag and not by the text, because a consumable's cell reads "0.000" even in a
// table that uses none of it.
bool MainMaterialAnalysis::anyRow() const
{
    for (const Row& r : rows)
        for (const Cell& c : r.cells)
            if (c.used)
                return true;
    return false;
}

// Settles the columns first, one per distinct code, then adds one row per listed table. The first
// failure ends the load, so a caller never gets a partly filled document.
Result<MainMaterialAnalysis> loadMainMaterialAnalysis(const QSqlDatabase& project, const AppSettings& state, const OpenProject& open)
{
    Result<ListedAnalysis> listed =
        readListedAnalysis(project, QStringLiteral("select clbh from clzhfx order by rowid"), kOperation);
    if (!listed.ok())
        return listed.status();
    MainMaterialAnalysis doc;
    doc.project = listed->project;
    // A consumable that the project also uses as a main material stands in
    // clzhfx twice (as the main material, and as what its ships and machines
    // burn); both columns would carry the same figures, so it prints once.
    QStringList codes;
    // The first occurrence keeps its place: A, B, A gives the columns A, B.
    for (const QString& code : listed->codes) {
        if (!codes.contains(code))
            codes.append(code);
    }

    analysis::Libraries libs(state, open);
    for (const QString& code : codes) {
        Result<std::optional<analysis::BaseRow>> base = libs.base(code);
        if (!base.ok())
            return base.status();
        // A successful read may still find no row; that is refused here, since the column would
        // have no name, specification or unit for its caption.
        if (!*base)
            return failure(QStringLiteral("nhcl has no row for %1").arg(code),
                           QStringLiteral("基价库中没有主材“%1”，无法打印主材综合分析表。").arg(code));
        doc.columns.push_back(resourceCaption(code, (*base)->name, (*base)->spec, (*base)->unit));
    }
    // Without a consumable among the columns no ship or machine is looked up, so missing shift
    // costs can't stop a printout that doesn't need them.
    const bool consumables = std::any_of(codes.begin(), codes.end(), analysis::isBurntConsumable);
    const std::unordered_set<QString> columnCodes(codes.begin(), codes.end());

    Burners burners(libs);
    // Refers to burners, which is still empty here; the loop below adds a table's codes before any
    // quantity of that table is worked out.
    const analysis::ComponentsOf componentsOf = [&burners](const QString& code) { return burners(code); };
    for (int gjbxh : listed->tables) {
        Result<ListedTable> table = listedTable(*listed, gjbxh, kOperation,
                                                QStringLiteral("估价表 %1 已不存在，请重新输出主材综合分析表。").arg(gjbxh));
        if (!table.ok())
            return table.status();
        const TableHead& h = *table->head;
        const std::vector<analysis::UseLine>& tableLines = *table->lines;

        // Only a quantity that is computed needs the quota unit quantity.
        bool computed = false;
        for (const analysis::UseLine& line : tableLines) {
            const bool burner = consumables && analysis::burnsShiftConsumables(line.code);
            // Set by a line whose code is itself a column, or by a ship or machine that burns a
            // printed consumable. Other lines leave the quota unit quantity unneeded.
            computed = computed || burner || columnCodes.count(line.code);
            if (burner) {
                if (Status s = burners.add(line.code); !s.ok())
                    return s;
            }
        }
        // Must come before the quantities below, which are worked out with h.quantity.
        if (Status s = checkUnitQuantity(h, computed, gjbxh, kOperation,
                                         QStringLiteral("估价表 %1 的定额单位数量为 0，无法计算它的主材用量。").arg(gjbxh));
            !s.ok())
            return s;

        MainMaterialAnalysis::Row row;
        row.quotaNo = quotaNoText(h);
        row.name = nameText(h, kNameCut, unitsIn(kGrid.afterName - kNameX, 10));
        for (const QString& code : codes) {
            MainMaterialAnalysis::Cell cell;
            // Empty is not the same as zero: a main material with a quantity of 0 prints "0.000"
            // and counts as used, one without a quantity leaves its cell blank.
            const std::optional<double> own = analysis::resourceUse(tableLines, code, h.quantity);
            if (analysis::isBurntConsumable(code)) {
                // Printed in every row, 0.000 included; counted as the
                // project's lists count it, so that the rows add up to them.
                const double use = analysis::consumableUse(tableLines, code, h.quantity, componentsOf);
                // A total of 0 still counts as used when the table has a quantity of the code
                // itself.
                cell.used = use != 0 || own.has_value();
                cell.text = num::format(use, 3);
            } else if (own) {
                cell.used = true;
                cell.text = num::format(*own, 3);
            }
            // Unused cells are added too, so that cell i of a row always belongs to
            // doc.columns[i].
            row.cells.push_back(cell);
        }
        doc.rows.push_back(std::move(row));
    }
    return doc;
}

Status drawMainMaterialAnalysis(const MainMaterialAnalysis& doc, const OutputOptions& options, PageSurface& surface)
{
    // The column count lets the drawing split wide tables into groups; drawHeader is called back
    // with the group in hand. The lambda holds doc by reference, which suffices as drawing is over
    // when this call returns.
    return drawAnalysisRows(doc.rows, static_cast<int>(doc.columns.size()), kGrid, RowPlaces{kQuotaNoX, kNameX, kCellX},
                            options, surface, [&doc](BandedPage& p, const ColumnGroup& group) { drawHeader(p, doc, group); });
}

} // namespace reports
