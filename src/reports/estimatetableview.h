#pragma once

#include "common/prices.h"
#include "common/status.h"

#include "estimate/editorsources.h"
#include "project/estimaterows.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <array>
#include <map>
#include <vector>

// The estimate table view "估价表": one estimate table of the project with
// its header and its labour, material and ship/machine lines, each line at
// one price kind (1 base, 2 market, 3 comparison) that the view switches.
// Every line's three prices are read once; a switch shows them from memory.
namespace reports {

struct TableViewLine {
    QString number;      // line number and kind mark ("2 加", "3 砼", "5 筋"); empty for starred and haul lines
    QString name;        // "N/A" when the library lacks the code
    QString spec;
    QString unit;
    QString consumption; // "#0.000", in parentheses for a bracketed line
    Prices prices{}; // jj, scj, bxj
};

struct EstimateTableView {
    QString name;         // demc
    QString quotaNo;      // debh
    QString unitQuantity; // degclsl
    QString unit;         // dedw
    QString quantity;     // degcl, its shortest decimal text
    double factor = 1;    // tzxs, 0 counting as 1
    int degclsl = 0;
    Prices tablePrice{}; // dejj, descj, debxj
    std::vector<TableViewLine> lines;

    // "调整系数：1.050"
    QString coefficientText() const;
    // "工料机项数：12"
    QString lineCountText() const;
    // "每m3: 21.00元": the table's price per unit quantity at `kind`, with the
    // factor; a table without a unit quantity shows no price ("每m3: 元").
    QString unitPriceText(int kind) const;
    // The price of a line at `kind`, "#0.00".
    QString linePrice(size_t line, int kind) const;
};

// Column 0 of line row i: i, followed by " 加", " 换", " 插" or " 修" for
// the kinds 1 to 4, a mix's (10) and the rebar line's (60) as the printed
// valuation marks them; empty for any other kind (Null counts as 0).
QString tableLineNumber(int i, const QVariant& kind);

// Reads estimate tables of one project one after another: the statements
// are prepared once, and each code is named from its library once, the first
// time a table holds it.
class EstimateTableReader {
public:
    EstimateTableReader(const QSqlDatabase& project, const QSqlDatabase& basePriceLib, const QSqlDatabase& suppLib);
    ~EstimateTableReader();
    EstimateTableReader(const EstimateTableReader&) = delete;
    EstimateTableReader& operator=(const EstimateTableReader&) = delete;

    // As readEstimateTableView.
    Result<EstimateTableView> read(int number);

private:
    struct LineName {
        QString name, spec, unit;
    };
    Status nameCodes(const std::map<editor::Library, QStringList>& codes);

    estrows::Store rows_;
    editor::EditorSources libraries_;
    std::map<QString, LineName> names_;
};

// Table `number` with its lines in stored order. Codes beginning "BC" are
// named from `bccltab` and "BJ" from `bccj` of the supplementary library,
// every other code from `nhcl` of the base-price library; the size text
// of a standard code is its `clsm`.
Result<EstimateTableView> readEstimateTableView(const QSqlDatabase& project, const QSqlDatabase& basePriceLib,
                                                const QSqlDatabase& suppLib, int number);

// The caption of the price button, naming the price shown: "&J.基价",
// "&J.市场价", "&J.比选价".
QString tableViewButtonText(int kind);

} // namespace reports
