#pragma once

#include "common/status.h"

#include <QSqlDatabase>
#include <QString>

struct AppSettings;
struct OpenProject;

// The preparation passes of the resource-analysis reports. Each empties its
// scratch table of the result file and fills it again, in one transaction:
// on failure the table keeps its previous rows. The rows are added in the
// order the reports show them; readers take them in rowid order. The passes
// show nothing: the output window shows the messages below when a result is
// empty, and runs EnsureAnalysisCurrent (resourceanalysis.h) first for every
// report but the main results.
//
//   output item                     pass                             table
//   67 labour and material list     BuildLabourMaterialList          glqd
//   68 ship and machine list        BuildVesselList                  cjqd
//   56 labour and material prices   BuildLabourMaterialPriceTable    clsyk
//   58 ship and machine prices      BuildVesselPriceTable            clsyk
//   59, display 5: all prices       BuildAllUnitPriceTable           clsyk
//   54 main-material analysis       BuildMainMaterialAnalysis        clzhfx, gljfxb
//   57 composite material prices    BuildCompositeMaterialPrices     fhclb
//   71 main results (no analysis)   BuildMainResults                 cgb
//   52, display 2: main materials   BuildMainMaterialSummary         zcsyk
//   53, display 3: ships, machines  BuildVesselSummary               cjtotal
//
// A failure carries a Chinese sentence for showErrorMessage.
namespace analysis {

inline const QString kNoCompositeMaterial = QStringLiteral("本工程无复合材料！");
inline const QString kNoFeeResult = QStringLiteral("本工程未取费！");
inline const QString kNoMainMaterial = QStringLiteral("本工程无主要材料！");
inline const QString kNoVessel = QStringLiteral("本工程无船机！");

// glqd: labour "50-  1- 1" and the other wages of the quotas' lines (crew,
// operators), then the materials in code order ("n*" for "BC" and for base
// prices the user keeps), then the fuel, water, power and wages that the
// project's ships and machines consume per shift, a code already listed
// adding to its first row.
Status BuildLabourMaterialList(const QSqlDatabase& project, const AppSettings& state, const OpenProject& open);
// cjqd: ships, machines (not group 11) and "BJ" items ("n*") in code order.
Status BuildVesselList(const QSqlDatabase& project);

// clsyk, the three price tables: analysed resources, then the eleven
// resources of the shift costs that the unit-price file prices.
Status BuildLabourMaterialPriceTable(const QSqlDatabase& project, const AppSettings& state, const OpenProject& open);
Status BuildVesselPriceTable(const QSqlDatabase& project, const AppSettings& state, const OpenProject& open);
Status BuildAllUnitPriceTable(const QSqlDatabase& project, const AppSettings& state, const OpenProject& open);

// clzhfx (the material columns) and gljfxb (the tables using them).
Status BuildMainMaterialAnalysis(const QSqlDatabase& project, const AppSettings& state, const OpenProject& open);

// fhclb: the mixes of gllist1; the number of rows (0: kNoCompositeMaterial).
Result<int> BuildCompositeMaterialPrices(const QSqlDatabase& project);

// cgb from the fee result; false when there is none (kNoFeeResult), cgb then
// left as it was.
Result<bool> BuildMainResults(const QSqlDatabase& project);

// zcsyk; the number of rows (0: kNoMainMaterial).
Result<int> BuildMainMaterialSummary(const QSqlDatabase& project, const AppSettings& state, const OpenProject& open);

// cjtotal; the number of rows (0: kNoVessel).
Result<int> BuildVesselSummary(const QSqlDatabase& project);

} // namespace analysis
