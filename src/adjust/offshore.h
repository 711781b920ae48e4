#pragma once

#include "adjust/haulstore.h"
#include "common/status.h"
#include "estimate/offshorefactors.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <set>
#include <vector>

class Prompter;

// Converting estimate tables between sheltered waters (内海) and offshore
// works (外海). Offshore prices are the sheltered ones raised by a factor, on
// all three prices and rounded to cents: labour lines ("50") by 1.1, ships
// ("60") and the machines the hydraulic book's rule table `whjx` names by
// 1.25. A line that carries its factor is marked (`data.wh` = 1, the factor as
// text in `ljmc`), a converted table too (`dejg.wh` = 1), and the project
// (`info.wh`, held in memory as OffshoreWorks).
//
// Each conversion is one transaction on the result file: the lines, the marks
// of the tables and of the project, every table of the project re-priced from
// its lines (mix and percentage lines, the twelve amounts), the bill items,
// and both stale flags; OffshoreWorks follows info.wh once it is committed.
// The tugs' shift prices written into the region's unit-price file commit
// just before the result file. On failure nothing is changed.
namespace offshore {

// The offshore machine rule of a range of quotas: one `whjx` row. Its cells at
// positions 2, 4, 6 and 8 each hold a machine code, the marker 1000 or
// nothing; positions 3, 5 and 7 are not read.
struct MachineRule {
    int first = 0;
    int last = 0;
    std::array<QVariant, 4> cells;

    // 1000 at position 2 (as a number): every machine of the range.
    bool allMachines() const;
    // Whjx_ID: positions 2, 4, 6, 8 in turn; true at the first that holds
    // "1000" or the code itself (compared as texts).
    bool lists(const QString& code) const;
};

// The rows of `whjx` in stored order; the rule of quota N is the first row
// whose range holds N.
class MachineRules {
public:
    static Result<MachineRules> read(const QSqlDatabase& quotaBook);
    const MachineRule* ruleFor(int quota) const;
    void add(MachineRule rule) { rules_.push_back(std::move(rule)); }

private:
    std::vector<MachineRule> rules_;
};

// What the conversion to offshore works does to one line.
enum class ForwardAction {
    None,          // the line keeps its prices
    Labour,        // x 1.1
    Vessel,        // x 1.25 (a ship, or a machine the rule takes)
    ExchangeTug,   // becomes the 441 kW tug at its library prices x 1.25
};

// The rule of one line of a table being converted (the line not yet
// offshore, not "70- 11..."): labour; ships, the 294 kW tug exchanged when
// `exchangeTug`; machines by `rule` (none: no machine changes): with 1000 at
// position 2 every code from "70" on (supplementary codes included); else a
// machine of groups 1 to 10 and 12 that the rule lists, or that lies in the
// bands "70-  3- 1".."70-  3-12", "70-  6- 1".."70-  6- 7", "70-  7- 1".."70-  7-23".
ForwardAction forwardAction(const QString& code, const MachineRule* rule, bool exchangeTug);

// TL_CH: the quotas whose 441 kW tug stays when the table goes back to
// sheltered waters: 0-500, 3343-3352, 3354-3358, 3361-3362, 3376-3377.
bool keepsLargeTug(int quota);
// The dredging quotas whose 441 kW tug the user is asked about: 1292-1317.
bool asksAboutTug(int quota);
// The question of such a table (Yes: the 294 kW tug).
QString tugQuestion(int quota);

// The conversion window's list: one text per table in number order, "k."
// then "(外海)" for an offshore table, then its name (the mark is never part
// of the name itself).
Result<QStringList> tableListTexts(const QSqlDatabase& project);

// The four operations of the conversion window.
enum class Operation {
    AllToOffshore,       // Command3: every sheltered table but quotas 3532 and 3533; info.wh on
    SelectedToOffshore,  // Command5: the selected sheltered tables; info.wh on
    AllToSheltered,      // Command4: every offshore table; info.wh off
    SelectedToSheltered, // Command7: the selected tables; info.wh as it is
};

// Runs one operation on the project of `job`. `selected` holds the numbers
// (gjbxh) of the tables chosen in the list (read by the Selected operations).
// The back conversion asks `prompter` about the 441 kW tug of a dredging
// quota (No by default). Lines already offshore are not raised again; the
// consumption of no line changes.
Status convert(haul::TableJob& job, Operation operation, const std::set<int>& selected, Prompter& prompter);

} // namespace offshore
