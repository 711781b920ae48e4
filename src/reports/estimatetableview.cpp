/*
 * Builds the display form of one stored estimate table: header texts, a unit price at a chosen
 * price kind, and numbered, named lines. A read takes the head row first, then collects the lines
 * and the codes that have no name yet, asks the libraries for those codes, and only then assembles
 * the view. The reader keeps the names it has found, so later tables read through it look up only
 * new codes. The view holds three prices per line and per table, and its text methods pick one by
 * a kind counted from 1.
 */
#include "reports/estimatetableview.h"

#include "common/database.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "estimate/editorsources.h"
#include "reports/pricekinds.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <map>

namespace reports {

namespace {

const QString kMissing = QStringLiteral("N/A");

// The library a line's code is named from: "BC" codes from `bccltab`, "BJ"
// codes from `bccj`, every other code from `nhcl`.
editor::Library namingLibrary(const QString& code)
{
    // The comparison is case-sensitive, so a code beginning "bc" is looked up in the base-price
    // library.
    const QStringView prefix = QStringView(code).left(2);
    if (prefix == QLatin1String("BC"))
        return editor::Library::SuppMaterial;
    if (prefix == QLatin1String("BJ"))
        return editor::Library::SuppMachine;
    return editor::Library::BasePrice;
}

} // namespace

QString tableLineNumber(int i, const QVariant& kind)
{
    const QString digits = QString::number(i);
    // Null is mapped to 0 before the switch, so such a line shows its bare number.
    switch (kind.isNull() ? 0 : kind.toInt()) {
    case 0: return digits;
    case 1: return digits + QStringLiteral(" 加");
    case 2: return digits + QStringLiteral(" 换");
    case 3: return digits + QStringLiteral(" 插");
    case 4: return digits + QStringLiteral(" 修");
    // A mix and the rebar line are marked as on the printed valuation and
    // in its workbook: their components are listed under them.
    case 10: return digits + QStringLiteral(" 砼");
    case 60: return digits + QStringLiteral(" 筋");
    default: return QString();
    }
}

QString EstimateTableView::coefficientText() const
{
    return QStringLiteral("调整系数：") + num::format(factor, 3);
}

QString EstimateTableView::lineCountText() const
{
    return QStringLiteral("工料机项数：") + QString::number(lines.size());
}

QString EstimateTableView::unitPriceText(int kind) const
{
    // The zero test comes before the division. A table price of 200 for a unit quantity of 10 with
    // factor 1.05 gives 1.05 * (200 / 10), shown as 21.00; rounding happens once, on the final
    // product.
    const QString price =
        degclsl == 0 ? QString() : num::format(factor * (tablePrice[static_cast<size_t>(kind - 1)] / degclsl), 2);
    return QStringLiteral("每") + unit + QStringLiteral(": ") + price + QStringLiteral("元");
}

// The table's factor is not applied to a line price, unlike in unitPriceText. `kind` must be 1 to
// 3, since it is turned into an index by subtracting 1.
QString EstimateTableView::linePrice(size_t line, int kind) const
{
    return num::format(lines.at(line).prices[static_cast<size_t>(kind - 1)], 2);
}

EstimateTableReader::EstimateTableReader(const QSqlDatabase& project, const QSqlDatabase& basePriceLib,
                                         const QSqlDatabase& suppLib)
    : rows_(project)
{
    libraries_.basePrice = basePriceLib;
    libraries_.basePriceFile = QFileInfo(basePriceLib.databaseName()).fileName();
    libraries_.suppLib = suppLib;
}

EstimateTableReader::~EstimateTableReader() = default;

// Adds an entry to names_ for each listed code, including those the library lacks, which get "N/A"
// and are not looked up again. When a library fails, the names stored from the libraries before it
// stay in names_.
Status EstimateTableReader::nameCodes(const std::map<editor::Library, QStringList>& codes)
{
    for (const auto& [library, listed] : codes) {
        Result<std::map<QString, editor::ResourceInfo>> found = libraries_.resources(library, listed);
        if (!found.ok())
            return found.status();
        for (const QString& code : listed) {
            const auto row = found->find(code);
            names_[code] = row == found->end()
                ? LineName{kMissing, kMissing, kMissing}
                : LineName{row->second.name, row->second.detail.toString(), row->second.unit};
        }
    }
    return Status::success();
}

Result<EstimateTableView> EstimateTableReader::read(int number)
{
    using estrows::TableCol;
    Result<std::optional<estrows::TableRow>> head = rows_.table(
        number, TableCol::debh | TableCol::demc | TableCol::dedw | TableCol::degcl | TableCol::degclsl | TableCol::tzxs
                    | TableCol::amounts,
        QStringLiteral("读估价表"));
    if (!head.ok())
        return head.status();
    // The query itself succeeded here; an empty optional means that no table has this number.
    if (!*head) {
        return Status::failure(QStringLiteral("读估价表"), QStringLiteral("no estimate table %1").arg(number))
            .withUserText(QStringLiteral("工程中没有第 %1 号估价表，请重新打开工程。").arg(number));
    }
    EstimateTableView view;
    const estrows::TableRow& table = **head;
    view.quotaNo = table.debhNull ? QString() : QString::number(table.debh);
    view.name = table.demc;
    view.unit = table.dedw;
    view.quantity = num::generalText(table.degcl);
    // A value that does not convert to an integer becomes 0, which unitPriceText shows as no
    // price.
    view.degclsl = QVariant(table.degclsl).toInt();
    view.unitQuantity = QString::number(view.degclsl);
    view.factor = rounding::adjustFactor(table.tzxs);
    // dejj, descj, debxj: the first three amounts.
    for (int k = 0; k < 3; ++k)
        view.tablePrice[static_cast<size_t>(k)] = table.amounts[static_cast<size_t>(k)];

    // The lines first, then the names of the codes not named yet: each
    // library read once for all of them.
    struct StoredLine {
        QString code;
        QVariant kind;
        double consumption;
        bool bracketed;
        Prices prices;
    };
    std::vector<StoredLine> stored;
    std::map<editor::Library, QStringList> unnamed;
    using estrows::LineCol;
    Status read = rows_.eachLineOf(
        number, LineCol::ljbh | LineCol::de | LineCol::kh | LineCol::delx | LineCol::prices,
        [&](const estrows::LineRow& row) {
            const QVariant kind = row.nulls & LineCol::delx ? QVariant() : QVariant(row.delx);
            StoredLine line{row.ljbh, kind, row.de, row.kh == 1, {}};
            for (int k = 0; k < 3; ++k)
                line.prices[static_cast<size_t>(k)] = row.prices[k];
            if (!names_.contains(line.code)) {
                QStringList& listed = unnamed[namingLibrary(line.code)];
                if (!listed.contains(line.code))
                    listed.append(line.code);
            }
            stored.push_back(std::move(line));
        },
        QStringLiteral("读估价表的工料机"));
    if (!read.ok())
        return read;
    if (Status named = nameCodes(unnamed); !named.ok())
        return named;

    view.lines.reserve(stored.size());
    int i = 1;
    for (const StoredLine& s : stored) {
        // The lookup cannot miss: each stored code was either in names_ already or was entered by
        // nameCodes, which has succeeded by now.
        const LineName& named = names_.at(s.code);
        TableViewLine line;
        line.number = tableLineNumber(i, s.kind);
        line.name = named.name;
        line.spec = named.spec;
        line.unit = named.unit;
        line.consumption = num::format(s.consumption, 3);
        // A consumption of 0.5 on a bracketed line reads "(0.500)".
        if (s.bracketed)
            line.consumption = QLatin1Char('(') + line.consumption + QLatin1Char(')');
        line.prices = s.prices;
        view.lines.push_back(std::move(line));
        ++i;
    }
    return view;
}

Result<EstimateTableView> readEstimateTableView(const QSqlDatabase& project, const QSqlDatabase& basePriceLib,
                                                const QSqlDatabase& suppLib, int number)
{
    // The reader lives for this call only, so its names are not kept; use one EstimateTableReader
    // to read several tables.
    return EstimateTableReader(project, basePriceLib, suppLib).read(number);
}

QString tableViewButtonText(int kind)
{
    // In a Qt button text the ampersand makes J the shortcut key and is not itself shown.
    return QStringLiteral("&J.") + priceKindName(kind);
}

} // namespace reports
