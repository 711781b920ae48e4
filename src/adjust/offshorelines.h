#pragma once

#include "adjust/haulstore.h"
#include "common/status.h"

#include <QString>

#include <vector>

namespace editor {
struct EditorSources;
}

// The choice, line by line, of which lines of one estimate table carry the
// offshore factor ("外海选择"): a line newly chosen is raised (labour x 1.1,
// ships and machines x 1.25, all three prices rounded to cents, `wh` 1 and
// the factor text in `ljmc`), a line no longer chosen is lowered again (its
// factor text stays), the table is marked offshore when any line is, and it
// is re-priced, as one transaction that also marks the fee result and the
// resource analysis stale in the file.
namespace offshore {

struct ChoiceLine {
    QString code;
    QString text;          // "n." and the name, with its size text after two blanks
    bool offshore = false; // data.wh = 1 when the table was read
};

struct LineChoice {
    QString name; // demc, trimmed
    QString unit; // dedw, trimmed
    std::vector<ChoiceLine> lines; // in running-number order
};

// The table's lines as the choice lists them; a code its library lacks is
// named "N/A".
Result<LineChoice> readLineChoice(const editor::EditorSources& sources, int gjbxh);

// Only labour ("50") and ships and machines (a numeric prefix from 60 on, and
// the supplementary "BJ" items) can carry the factor: a material raised by
// 1.25 would be priced wrong.
bool choosable(const QString& code);

// OK of the choice: `chosen[i]` for line i + 1 in running-number order. The
// lines are read again at the moment of writing; when their number no longer
// matches the choice, nothing is written.
Status applyLineChoice(haul::TableJob& job, int gjbxh, const std::vector<bool>& chosen);

} // namespace offshore
