#pragma once

#include "common/status.h"

#include <QSqlDatabase>
#include <QString>

class QSqlRecord;

struct OpenProject;

// Two stored results of a project can go stale: the fee calculation (flag
// qfhzb1.qfid, 1 current) and the resource analysis (flag info.gljfx_id, 1
// current). Each flag lives in the result file and in the open project; these
// procedures keep the two equal. Memory is marked stale even when the file
// write fails, so the program never claims a result is current that may not be.
namespace staleflags {

// FeesCalculated := false; qfhzb1.qfid := 0 (the table gains its row when it has none).
Status resetFeeCalculated(const QSqlDatabase& project, OpenProject& open);
// info.gljfx_id := 0; LabourAnalysisDone := false.
Status resetAnalysisCurrent(const QSqlDatabase& project, OpenProject& open);
// The statement that reads both flags in one row (qfid, gljfx_id), for a
// caller that keeps it prepared across the edits of a window.
const QString& readBothStatement();
// Both results marked stale as resetFeeCalculated and then
// resetAnalysisCurrent mark them, where `stored` is the row of
// readBothStatement() the caller has just read (an empty record when the read
// failed): when it shows both flags as 0 already, neither is read again.
Status resetBoth(const QSqlDatabase& project, OpenProject& open, const QSqlRecord& stored);
// info.gljfx_id := 1. The caller sets LabourAnalysisDone itself.
Status markAnalysisCurrent(const QSqlDatabase& project);
// The fee run's mark: qfhzb1.qfid := 1 (row added when missing); FeesCalculated := true.
Status markFeesCalculated(const QSqlDatabase& project, OpenProject& open);
// Loads both globals from the file, as the compilation window does on opening a project.
Status load(const QSqlDatabase& project, OpenProject& open);
// The same, for a caller that has just read info.gljfx_id with the rest of the
// header row: only the fee flag is read from the file.
Status load(const QSqlDatabase& project, OpenProject& open, int gljfxId);

// Both flags in memory as they stand before a transaction that resets them:
// when it rolls back, the file keeps its flags and memory takes them back.
class Snapshot {
public:
    explicit Snapshot(const OpenProject& open);
    void restore(OpenProject& open) const;

private:
    bool feesCalculated_;
    bool analysisDone_;
};

} // namespace staleflags
