#pragma once

#include "common/status.h"
#include "reports/catalogue.h"
#include "reports/columngroups.h"

#include <QSqlDatabase>
#include <QString>

#include <vector>

struct AppSettings;
struct OpenProject;

// The printed reports of the resource analysis, each read from the report
// tables its preparation pass has just refilled, then drawn on a page
// surface as one document. Reading comes first and fails before anything is
// drawn, with a Chinese sentence naming what is missing (a table without its
// header row, a material without its base-price row, a ship without its shift
// costs, a quota unit quantity of 0); so no printer job or PDF file is left
// half made.
//
// 主材综合分析表 (print item 54), A4 landscape: the materials of clzhfx as
// columns, four to a page group (columngroups.h), the estimate tables of
// gljfxb in ascending number as rows, 18 rows of 7 mm a page from 65 mm.
// Every material is printed, however many there are. A cell holds the
// table's quantity of the material: for a consumable that ships and
// machines burn (diesel, petrol, electricity) EstTableMainMaterialUse times
// the table's adjustment factor (tzxs, 0 read as 1), printed also as 0.000;
// for any other material the sum over all the table's lines of it with the
// mix factor (analysis::resourceUse), empty when the table has none. A table
// has a row on a group's pages when it has a line of one of the group's
// materials or burns one of its consumables.
//
// 主材汇总表 (print item 52), A4 portrait, 10 mm further right than the
// vessel summary: the rows of zcsyk class by class (classes 1 to 26, in
// clxh order) under the heading of their class, numbered 1, 2, 3 ... over
// the classes that have rows; lines of 5 mm from 50 mm, a page ends after a
// material line that reaches 250 mm (a heading never ends a page, so it
// stays with its first row); in a 概算 project the classes 1 to 3 (黑色金属,
// 有色金属, 木材竹材及制品) are raised by 5 %. The signature line follows the
// last line, on the last page only.
//
// 船机汇总表 (print item 53), A4 portrait: the rows of cjtotal in code order,
// lines of 5 mm from 50 mm, a page ends after the line that reaches 250 mm;
// every page ends with the signature line one empty line below its last rule.
//
// 人工、材料分析表 and 船机分析表 (the pickers of print items 65 and 66), A4
// landscape: the chosen resources of gljxz1 as columns in its order, four to
// a page group, the estimate tables of gljfxb that use a resource of the
// group as rows, 18 rows of 7 mm a page from 65 mm. A cell holds the table's
// quantity of the resource (analysis::resourceUse, the factor through
// ItemAdjustFactor), empty when the table has no line of it. A resource's
// caption comes from gllist, else from nhcl, else "N/A"; a concrete mix
// (26-  1 to 26- 20) is captioned "砼". Every chosen resource is printed.
//
// Quantities are formatted "#0.000" and drawn right-aligned in a number box.
//
// Each draw takes the options of the report run (the paper the output window
// offers, A4) as the dispatch hands them over.
namespace reports {

class PageSurface;

// The project line and the signature line of the printouts (info).
struct PrintedProject {
    QString name;     // gcmc
    QString code;     // gcdh
    QString compiler; // bzr
    QString checker;  // jhr
};

// The first info row; each field as stored, Null as empty.
Result<PrintedProject> readPrintedProject(const QSqlDatabase& project);

// ----- 主材综合分析表 -------------------------------------------------------------

struct MainMaterialAnalysis {
    struct Cell {
        QString text;      // the quantity as printed; empty for an empty cell
        bool used = false; // the table has a line of the material or burns it
    };
    struct Row {
        QString quotaNo; // the quota number and the kind letter
        QString name;    // "*" for a changed table, then the first 30 characters
        std::vector<Cell> cells; // one per column
    };
    PrintedProject project;
    std::vector<ResourceCaption> columns;
    std::vector<Row> rows;

    // Whether any table has a row under some group: else nothing is printed.
    bool anyRow() const;
};

Result<MainMaterialAnalysis> loadMainMaterialAnalysis(const QSqlDatabase& project, const AppSettings& state, const OpenProject& open);
Status drawMainMaterialAnalysis(const MainMaterialAnalysis& analysis, const OutputOptions& options,
                                PageSurface& surface);

// ----- 人工、材料分析表, 船机分析表 -------------------------------------------------

enum class ResourceAnalysisMode { LabourMaterial = 1, VesselMachine = 2 };

struct ResourceAnalysis {
    using Row = MainMaterialAnalysis::Row;
    PrintedProject project;
    ResourceAnalysisMode mode = ResourceAnalysisMode::LabourMaterial;
    std::vector<ResourceCaption> columns;
    std::vector<Row> rows; // the listed tables in ascending number
};

// The caption of a chosen resource from its gllist or nhcl texts.
ResourceCaption resourceAnalysisCaption(const QString& code, const QString& name, const QVariant& spec,
                                        const QString& unit);

Result<ResourceAnalysis> loadResourceAnalysis(const QSqlDatabase& project, const AppSettings& state, const OpenProject& open,
                                              ResourceAnalysisMode mode);
Status drawResourceAnalysis(const ResourceAnalysis& analysis, const OutputOptions& options, PageSurface& surface);

// ----- 主材汇总表, 船机汇总表 ---------------------------------------------------

struct MainMatSummary {
    struct Material {
        QString name;     // clmc
        QString unit;     // cldw
        QString quantity; // "#0.000", raised for classes 1 to 3 of a 概算 project
    };
    struct Class {
        QString heading;
        std::vector<Material> materials;
    };
    PrintedProject project;
    std::vector<Class> classes; // the classes that have rows, in class order
};

// The heading of a class number; a number without a heading of its own
// (12, 19 to 23, 25) takes the heading of the nearest lower class that has
// one. Empty outside 1 to 26.
QString mainMaterialClassHeading(int zcxh);

// estimateKind: 1 概算, 2 预算.
Result<MainMatSummary> loadMainMatSummary(const QSqlDatabase& project, int estimateKind);
Status drawMainMatSummary(const MainMatSummary& summary, const OutputOptions& options, PageSurface& surface);

struct VesselSummary {
    struct Row {
        QString number; // xh, "5*" for a supplementary item
        QString name;
        QString spec;
        QString unit;
        QString quantity; // "#0.000"
    };
    PrintedProject project;
    std::vector<Row> rows; // in code order
};

Result<VesselSummary> loadVesselSummary(const QSqlDatabase& project);
Status drawVesselSummary(const VesselSummary& summary, const OutputOptions& options, PageSurface& surface);

} // namespace reports
