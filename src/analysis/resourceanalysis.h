#pragma once

#include "common/status.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

struct AppSettings;
struct OpenProject;
class Progress;

// The labour, material and ship/machine analysis (工料机分析) of the open
// project. It rebuilds two tables of the result file from the lines of every
// estimate table:
//
//   gllist   one row per resource code: the project's consumption and the
//            prices of the first line met. Rows come labour "50-  1- 1"
//            first, then the materials (everything but ships, machines and
//            "BJ" items, on lines that are not bracketed and not of zero
//            consumption), then the ships and machines of groups 1-10 and
//            12, then the supplementary ships and machines, each in the
//            order their first line is met.
//   gllist1  one row per code of gllist and price triple of its lines, with
//            the range list of the tables holding the code at those prices
//            and the consumption of those lines.
//
// A line's quantity is de x factor x degcl / degclsl (factor: tzxs, 0 read as
// 1), times the de of the mix line above it for a component line (kind 10),
// rounded to three decimals before it is summed. The lines are read once, in
// table and line order, so a mix line always comes before its components.
//
// Ships and machines take their names and base price from the base-price
// library; supplementary ones from bccl.mdb ("N/A" and 0 when it lacks the
// item). The region's unit-price file gains the shift price of a ship or
// machine it does not price, and the shift price of a supplementary item is
// written afresh on every run; an item bccl.mdb does not know leaves the
// file alone.
//
// The whole run is one transaction on the result file: on success the tables
// are replaced and the analysis is marked current (info.gljfx_id = 1 and
// LabourAnalysisDone); on failure nothing is changed, the flag included. The
// unit-price file's rows are committed just before the result file, so a
// failure of that last commit leaves only prices the next run writes again.
namespace analysis {

// The status text while the analysis runs.
inline const QString kAnalysingText = QStringLiteral("正在进行料机分析！请稍候！");

class Libraries;

// How the analysis describes a material (a code that is neither labour nor a
// ship or machine): name, size text and unit from the base-price library or,
// for a "BC" code, from bccl.mdb ("N/A" where the library lacks it); its
// class cllx is 10 for a base price the user keeps, the main-material class
// of bccl's clfx where it has one, and 20 (plus that class) for a
// supplementary material.
struct MaterialDescription {
    QString name;
    QVariant spec;
    QString unit;
    int cllx = 0;
};
Result<MaterialDescription> DescribeMaterial(Libraries& libs, const QString& code);

// Row number text of gllist: "007", "042", "123".
QString ZeroPad3(int n);

// AnalyseResources. `progress` (may be null) shows kAnalysingText while the
// run works and an empty text when it ends, also after a failure.
Status AnalyseResources(const QSqlDatabase& project, const AppSettings& state, OpenProject& open, Progress* progress = nullptr);

// Runs the analysis when LabourAnalysisDone is false, as every report that
// needs it does before its build.
Status EnsureAnalysisCurrent(const QSqlDatabase& project, const AppSettings& state, OpenProject& open, Progress* progress = nullptr);

} // namespace analysis
