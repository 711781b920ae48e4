#pragma once

#include "common/status.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct AppSettings;

// The selection tables of the analysis pickers and lists, in the result file:
//   gljxz  one row per resource code of the project with its type number
//          (clh) and its tick (xzid 1 chosen, anything else not);
//   gljlx  the types present, with their names;
//   gljxz1 the chosen codes in print order (rowid order).
// They are scratch tables: every picker and list rebuilds gljxz and gljlx
// when it opens (every tick is then cleared), and a picker's finish turns the
// ticks into gljxz1 and the list of estimate tables gljfxb.
//
// One rebuild serves every window that keeps a selection; the windows differ
// only in where the codes come from, which codes they take, which types get a
// gljlx row, the name of type 202 and whether labour leads the type list
// (SelectionWriter).
namespace analysis {

// The type number of a resource code: "BC" 201, "BJ" 202, another "B" code
// none, ships "60" 99 + the class (characters 4 to 6), machines "70" 111 +
// the class, anything else the number its first two characters spell (labour
// "50-  1- 1" 50, " 3- 75- 1" 3, a code that begins with a letter 0).
std::optional<int> resourceTypeNumber(const QString& code);

enum class SelectionWriter {
    ResourcePicker,       // PRT_gljxz: every code of the lines
    VesselPicker,         // PRT_cjxz: ships, machines, supplementary ships and machines
    LabourMaterialPicker, // PRT_glxz: labour and materials, supplementary materials
    ResourceList,         // Prtgljqd: the analysed codes but mixes and "27"
    UnitPriceWindow,      // djmodi: the listed codes but mixes, "27" and "70- 11"
};

struct ResourceType {
    int number = 0;
    QString name;
};

// Empties gljxz and gljlx and fills them from the writer's source: the codes
// of the estimate lines (data.ljbh) for the pickers, of the analysis
// (gllist.cldh) for the resource list, `codes` for the unit-price window
// (which passes the codes of its rows). Type names below 200 come from
// gljcxk.mdb of the program folder; a number it does not name fails with a
// Chinese sentence and leaves both tables as they were (one transaction).
// Returns the types in the order the writer lists them: the labour-material
// picker labour first and then the order of the types' first codes, every
// other writer ascending type number.
Result<std::vector<ResourceType>> RebuildSelection(const QSqlDatabase& project, const AppSettings& state,
                                                  SelectionWriter writer, const QStringList& codes = {});

// One resource of a type as gljxz holds it.
struct SelectionRow {
    QString code;
    bool ticked = false;
};
// The resources of one type, in code order.
Result<std::vector<SelectionRow>> SelectionOfType(const QSqlDatabase& project, int type);

// Ticks or unticks one resource in gljxz.
Status SetTick(const QSqlDatabase& project, const QString& code, bool ticked);

// The groups of resources the picker boxes tick at once.
enum class TickGroup {
    All,            // 全选
    LabourMaterial, // 工、料: every code but those beginning "J", "27" or "BJ"
    VesselMachine,  // 船机: codes beginning "60", "70" or "BJ"
};
Status SetTicks(const QSqlDatabase& project, TickGroup group, bool ticked);

// Finishes a selection, in one transaction: the rows of gljxz that are not
// ticked are deleted, gljfxb is refilled with every estimate table that has
// a line of a chosen code (ascending, each once). The two printout pickers
// also refill gljxz1 with the chosen codes in print order: the
// labour-material picker labour first and then code order (gljxz is
// rewritten in that order), the vessel picker code order; the resource
// picker leaves gljxz1 alone. Returns the chosen codes in print order; every
// chosen code is kept, however many.
Result<QStringList> FinishSelection(const QSqlDatabase& project, SelectionWriter writer);

} // namespace analysis
