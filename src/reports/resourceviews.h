#pragma once

#include "common/prices.h"
#include "common/status.h"

#include <QSqlDatabase>
#include <QString>

#include <array>
#include <vector>

// The views over the report tables of the resource analysis: the unit
// prices of the resources (clsyk), the main-material summary by class
// (zcsyk, also as a workbook) and the ship/machine summary (cjtotal). Each
// reads a table that the output window has just rebuilt; none writes.
namespace reports {

struct SheetBook;

// ----- Resource unit prices ("工料机单价") ------------------------------------

struct UnitPriceRow {
    QString xh;   // as stored, a trailing "*" included
    QString name;
    QString spec; // "" for Null
    QString unit; // "" for Null
    Prices prices{}; // cljj, clscj, clbxj
};

// The rows of clsyk in code order, without those named exactly "其他材料" or
// "其他船机".
Result<std::vector<UnitPriceRow>> readUnitPriceRows(const QSqlDatabase& project);

// The heading of the price column: "基价" when the view opens; after a switch
// "市场价", "比选价" and, back at the base price, "基  价".
QString unitPriceHeading(int kind, bool switched);

// ----- Main-material summary ("主材汇总表") -----------------------------------

// A line of the summary: a class heading (its running number and caption)
// or a material under it.
struct MainMaterialLine {
    bool heading = false;
    QString number;   // heading: "1", "2", ...; material: ""
    QString name;     // heading: the class caption; material: two blanks and the name
    QString unit;
    QString quantity; // "#0.000"
};

// The caption of a main-material class 1..26; a number without a caption of
// its own takes that of the nearest lower number with one.
QString mainMaterialClassCaption(int classNo);

// The summary grouped by class 1 to 26, a heading for every class with rows,
// the rows in their order within the class. In a preliminary estimate
// (`estimateKind` 1) classes 1 to 3 are multiplied by the expansion factor of
// the fee result, rounded to two decimals (1 without a fee result).
Result<std::vector<MainMaterialLine>> readMainMaterialLines(const QSqlDatabase& project, int estimateKind);

// The summary as a workbook: the form's title, the project's name and code
// in row 2, the headings in row 3 and every line from row 4 on.
Result<SheetBook> mainMaterialWorkbook(const QSqlDatabase& project, const std::vector<MainMaterialLine>& lines);

// ----- Ship/machine summary ("船机汇总") --------------------------------------

struct VesselRow {
    QString xh;
    QString name;
    QString spec;
    QString unit;
    QString quantity; // "#0.000"
};

// The rows of cjtotal in code order.
Result<std::vector<VesselRow>> readVesselRows(const QSqlDatabase& project);

} // namespace reports
