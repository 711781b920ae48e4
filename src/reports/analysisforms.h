#pragma once

#include "analysis/selection.h"
#include "common/prices.h"
#include "common/status.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

struct AppSettings;
struct OpenProject;

namespace analysis {
class Libraries;
}

// What the analysis report forms show, read here, laid out by their windows:
// the material analysis view (prtclfxb) table by table, the resource list
// (Prtgljqd) with its types and prices, and the texts of the pickers' rows.
// The libraries are only read.
namespace reports {

// ----- The pickers' rows ---------------------------------------------------------

// The texts of a resource: "*" for a supplementary resource or a base price
// the user keeps, its name, unit and model; from nhcl (the
// description clsm), bccltab ("BC") or bccj (another "B" code). A code that
// its library lacks reads "N/A" in name, unit and model.
struct ResourceTexts {
    QString mark;
    QString name;
    QString unit;
    QString spec;
};
Result<ResourceTexts> readResourceTexts(analysis::Libraries& libs, const QString& code);

// ----- prtclfxb ----------------------------------------------------------------------

// One estimate table as the view shows it: the three labels and the rows of
// the grid (number, name, unit, quantity).
struct MaterialAnalysisPage {
    int table = 0;
    QString label1; // "估价表名称：" and the name
    QString label2; // "单位：" and the unit
    QString label3; // "工程量：" and the quantity
    std::vector<std::array<QString, 4>> rows;
};

class MaterialAnalysisBook {
public:
    enum class Mode {
        MainMaterial,  // display 4: every main material and the fuel of the ships and machines
        PickedResource, // display 8, after the resource picker: the lines of the picked resources
    };
    // In main-material mode gljfxb is refilled first with every table that
    // uses a main material, a ship, a machine of classes 1 to 10 or a
    // supplementary item (one transaction). An empty list reads as no book
    // (the view then says "工程中没有相应的材料！").
    static Result<std::unique_ptr<MaterialAnalysisBook>> open(const QSqlDatabase& project, const AppSettings& state, const OpenProject& open,
                                                              Mode mode);
    ~MaterialAnalysisBook();

    Mode mode() const { return mode_; }
    const std::vector<int>& tables() const { return tables_; }
    // The page of the table at `index`, read from the file now.
    Result<MaterialAnalysisPage> page(int index);

private:
    MaterialAnalysisBook(const QSqlDatabase& project, const AppSettings& state, const OpenProject& open, Mode mode);

    QSqlDatabase project_;
    Mode mode_;
    std::vector<int> tables_;
    std::unique_ptr<analysis::Libraries> libs_;
};

// ----- Prtgljqd ----------------------------------------------------------------------

// What the two resource lists count, said on each: the screen list the
// estimate tables' own lines, as their amounts take them; the printed list
// of labour and materials also what the ships and machines use inside their
// shifts, and the bracketed lines.
inline QString resourceListCountNote()
{
    return QStringLiteral("注：数量为各估价表所列的消耗，不含船舶、机械台班内的人工和燃料动力，括号内的材料消耗不计。");
}
inline QString labourMaterialListCountNote()
{
    return QStringLiteral("注：数量含船舶、机械台班内的人工和燃料动力，括号内的材料消耗亦计入。");
}

struct ResourceListLine {
    bool marked = false; // cllx 1: "*" behind its serial number
    QString name;
    QString spec;
    QString unit;
    QString quantity;            // "#0.000"
    double amountOf = 0;         // clyl as stored
    Prices prices{}; // jjdj, jjscj, jjbxj as stored
};
struct ResourceListBlock {
    int type = 0;
    QString name;
    std::vector<ResourceListLine> lines;
};

// The resource types of the project's analysis, rebuilding gljxz and gljlx
// (the resource list's writer): "人工" first, then the others in type-number
// order. A project without resources has none.
Result<std::vector<analysis::ResourceType>> readResourceListTypes(const QSqlDatabase& project, const AppSettings& state);
// The block of one type: the gllist rows whose code begins with the type's
// prefix ("BC", "BJ", "60-  g", "70-  g" or the two-character number), in
// stored order.
Result<ResourceListBlock> readResourceListBlock(const QSqlDatabase& project, const analysis::ResourceType& type);
// The code prefix of a type number; empty for a number outside the ranges.
QString resourceTypePrefix(int type);

} // namespace reports
