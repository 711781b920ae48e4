// 人工、材料分析表 and 船机分析表: the resource analysis printout of the
// resources chosen in the labour-material and ship/machine pickers.

#include "analysis/analysissources.h"
#include "analysis/tableuse.h"
#include "common/database.h"
#include "common/numtext.h"
#include "reports/analysisprintouts.h"
#include "reports/analysistables.h"
#include "reports/pagesurface.h"

#include <QSqlQuery>

#include <unordered_set>

namespace reports {

namespace {

using namespace analysistables;

// Passed to the database and check calls here as the operation name, so both modes share it.
const QString kOperation = QStringLiteral("工料机分析表");
const QString kSong = QStringLiteral("宋体");
const QString kHei = QStringLiteral("黑体");
constexpr int kNameCut = 26;

// Rows of 7 mm from 65 mm, 18 to a page, in the grid 10-27-110-...-270.
const AnalysisGrid kGrid{10, 27, 110, 40, 270, 7};
// The quota number and the name start 2 mm and 1 mm inside their left rules at 10 and 27. Between
// 110 and 270 there is room for four columns of 40 mm, and the cell text of the fourth starts at
// 115 + 3 * 40 = 235.
constexpr double kQuotaNoX = 12;
constexpr double kNameX = 28;
constexpr double kCellX = 115;    // + 40 per column
constexpr double kCaptionX = 112; // + 40 per column

// Compares the first six characters as text, which works because the group number is padded with
// blanks to three places. "26-  7" and "26- 20" lie in the range; "26- 21" does not, nor does
// "26-100", since "1" sorts after a blank. A code written without the padding, such as "26-7",
// falls outside too.
bool isConcreteMix(const QString& code)
{
    const QString group = code.left(6);
    return group >= QLatin1String("26-  1") && group <= QLatin1String("26- 20");
}

// Handed to drawAnalysisRows as its header callback. The column group it receives selects the
// captions drawn, so a wide analysis can be split over several groups. A mode other than
// LabourMaterial gets the ship/machine texts.
void drawHeader(BandedPage& page, const ResourceAnalysis& doc, const ColumnGroup& group)
{
    const bool labour = doc.mode == ResourceAnalysisMode::LabourMaterial;
    PageSurface& s = page.surface();
    s.setFont(kHei, 12, false);
    s.drawText(110, 20, labour ? QStringLiteral("  人  工、材  料  分  析  表 ") : QStringLiteral("      船  机  分  析  表 "));
    s.setFont(kSong, 10, true);
    s.drawText(10, 35, QStringLiteral("工程名称：") + doc.project.name);
    s.drawText(120, 35, QStringLiteral("工程代号：") + doc.project.code);
    s.drawText(250, 35, page.pageLabel(QStringLiteral("页号：")));
    s.drawText(11, 49, QStringLiteral("定额编号"));
    s.drawText(34, 49, QStringLiteral("分   部   分   项   工   程   名   称"));
    const QString gap(10, QLatin1Char(' '));
    // The four characters are spread over the columns by ten blanks each and read 工料用量 or 船机用量,
    // depending on the mode.
    s.drawText(140, 43, QStringLiteral("       ") + (labour ? QStringLiteral("工") : QStringLiteral("船")) + gap
                            + (labour ? QStringLiteral("料") : QStringLiteral("机")) + gap + QStringLiteral("用") + gap
                            + QStringLiteral("量"));
    drawHeaderFrame(s, kGrid, group, doc.columns, kCaptionX);
}

} // namespace

// Builds on resourceCaption and changes only the concrete mixes: these lose their name and carry
// the mark 砼 instead, while the rest of the caption stays as resourceCaption made it. A Null spec
// is replaced by a variant holding an empty text before the call.
ResourceCaption resourceAnalysisCaption(const QString& code, const QString& name, const QVariant& spec,
                                        const QString& unit)
{
    ResourceCaption c = resourceCaption(code, name, spec.isNull() ? QVariant(QString()) : spec, unit);
    if (isConcreteMix(code)) {
        c.name.clear();
        c.mark = QStringLiteral("砼");
    }
    return c;
}

// Works in two passes: one caption per chosen code, then one row per listed table. Both passes
// follow the order of the codes, so cell i of a row belongs to column i. The mode is only stored
// for the header and does not change what is read; the first failure ends the load with its
// status.
Result<ResourceAnalysis> loadResourceAnalysis(const QSqlDatabase& project, const AppSettings& state, const OpenProject& open,
                                              ResourceAnalysisMode mode)
{
    // The rowid order of gljxz1 becomes the order of the printed columns.
    Result<ListedAnalysis> listed =
        readListedAnalysis(project, QStringLiteral("select clbh from gljxz1 order by rowid"), kOperation);
    if (!listed.ok())
        return listed.status();
    ResourceAnalysis doc;
    doc.mode = mode;
    doc.project = listed->project;
    const QStringList& codes = listed->codes;

    // The captions: gllist, else the base-price library, else "N/A".
    analysis::Libraries libs(state, open);
    for (const QString& code : codes) {
        Result<QSqlQuery> q = db::exec(project, QStringLiteral("select clmc, clgg, cldw from gllist where cldh = ? limit 1"),
                                       {code}, kOperation);
        if (!q.ok())
            return q.status();
        // A row in the project's own gllist settles the caption, even where some of its fields are
        // Null; the library is asked only when there is no row at all.
        if (q->next()) {
            doc.columns.push_back(resourceAnalysisCaption(code, q->value(0).toString(), q->value(1), q->value(2).toString()));
            continue;
        }
        Result<std::optional<analysis::BaseRow>> base = libs.base(code);
        if (!base.ok())
            return base.status();
        // A failed lookup has already ended the load, so an empty result means the code is
        // unknown. It still gets a column, because leaving it out would shift the cells of the
        // later codes under the wrong captions.
        if (*base)
            doc.columns.push_back(resourceAnalysisCaption(code, (*base)->name, (*base)->spec, (*base)->unit));
        else
            doc.columns.push_back(resourceAnalysisCaption(code, QStringLiteral("N/A"), QStringLiteral("N/A"),
                                                          QStringLiteral("N/A")));
    }

    const std::unordered_set<QString> chosen(codes.begin(), codes.end());
    for (int gjbxh : listed->tables) {
        Result<ListedTable> table = listedTable(*listed, gjbxh, kOperation,
                                                QStringLiteral("估价表 %1 已不存在，请重新选择工料机后再打印。").arg(gjbxh));
        if (!table.ok())
            return table.status();
        const TableHead& h = *table->head;
        const std::vector<analysis::UseLine>& tableLines = *table->lines;
        bool computed = false;
        // Notes whether this table uses at least one chosen resource, that is, whether a use will
        // have to be worked out from its unit quantity.
        for (const analysis::UseLine& line : tableLines)
            computed = computed || chosen.count(line.code);
        // This must come before the cells are filled, since resourceUse works with the same
        // h.quantity that is checked here.
        if (Status s = checkUnitQuantity(h, computed, gjbxh, kOperation,
                                         QStringLiteral("估价表 %1 的定额单位数量为 0，无法计算它的工料机用量。").arg(gjbxh));
            !s.ok())
            return s;
        ResourceAnalysis::Row row;
        row.quotaNo = quotaNoText(h);
        row.name = nameText(h, kNameCut, unitsIn(kGrid.afterName - kNameX, 10));
        for (const QString& code : codes) {
            MainMaterialAnalysis::Cell cell;
            // The test is for a result, not for its size: a use of 0 would still mark the cell as
            // used, while a missing use leaves it unused and without text. The cell is appended in
            // both cases to keep the row as long as the column list.
            if (const std::optional<double> use = analysis::resourceUse(tableLines, code, h.quantity)) {
                cell.used = true;
                cell.text = num::format(*use, 3);
            }
            row.cells.push_back(cell);
        }
        doc.rows.push_back(std::move(row));
    }
    return doc;
}

// Needs only the loaded document, no database. The callback holds the document by reference, so it
// must outlive the drawing call.
Status drawResourceAnalysis(const ResourceAnalysis& doc, const OutputOptions& options, PageSurface& surface)
{
    return drawAnalysisRows(doc.rows, static_cast<int>(doc.columns.size()), kGrid, RowPlaces{kQuotaNoX, kNameX, kCellX},
                            options, surface, [&doc](BandedPage& p, const ColumnGroup& group) { drawHeader(p, doc, group); });
}

} // namespace reports
