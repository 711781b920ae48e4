#pragma once

#include "common/headerstore.h"
#include "common/numtext.h"
#include "common/filelayout.h"
#include "common/status.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

// A result file holds one project: <WorkDir><code>.zq, a copy of the template
// user.dat (every table, no rows) plus exactly one `info` row, the project
// header (ProjectHeader, common/headerstore.h), read and written by its store.

namespace resultfile {

// A project holds at most 512 estimate tables (numbers 1..512).
inline constexpr int kMaxTables = 512;

// Codes become file names: 1 to 10 characters, none of blank ? * / \ : ; < >,
// no "..", and no "." in front (such a file is hidden: the list would never
// show it, and a later one of the same code would replace it unseen).
bool isValidCode(const QString& code);

// The list row of a result file that cannot be read: "概预算文件<path>内部出错！",
// with "（文件已损坏）" after it when the database found the file damaged, and
// "（文件已损坏，内容超出范围）" when checkIntact() refused it.
QString unreadableRowText(const QString& path, const Status& failure);
QString path(const QString& workDir, const QString& code);
// A result file is built under "~<code>.zq.new" and renamed into place.
inline const QString kBuildingPattern = QStringLiteral("~*.zq.new");

// What the works quantity box holds: an amount as typed, above 0 and below
// num::kLimit (the unit prices per works unit divide by it), an empty box
// being 1; a 0 or a text that is no number is refused naming the box.
num::Field worksQuantityField();
// The works quantity a box gives, read by worksQuantityField() (1 for a text
// it refuses, which the windows' checks refuse first).
double worksQuantityFromText(const QString& text);
// A region number typed as text: plain digits 0..255 (before the ":" of a
// list entry "7:上海"), or nothing.
std::optional<int> regionFromText(const QString& text);

// Creates <workDir><header.gcdh>.zq from <programDir>user.dat with its info
// row. The file is completed under a temporary name and then renamed into
// place, so a failure leaves no partial file and an existing file of that name
// is replaced only by a complete one.
Status create(const QString& programDir, const QString& workDir, const ProjectHeader& header);

// Reads the first `info` row of an open result file.
Result<ProjectHeader> readHeader(const QSqlDatabase& project);
// A result file whose header or table numbers lie outside what the program
// holds is damaged and refused before anything is built on it: region, kind
// and class 0..255, every table number of `dejg` and `data` a whole number
// 1..32767, at most 512 tables. Code 3049, with the user's sentence.
Status checkIntact(const QSqlDatabase& project);
// A result file of an older layout is brought to the template's (`user.dat`
// of the program folder): a table the file lacks is created as the template
// declares it, empty. The version steps of layout() add their columns at
// the end of their tables, where the template declares them; any other
// column it lacks cannot be added in its place (rows are copied between
// files by column position), so such a file is refused,
// code 3049, the user told "工程文件版本不符，缺少…" with the columns by name.
// A program folder without its template checks nothing.
Status completeLayout(const QSqlDatabase& project, const QString& programDir);
// The layout of a result file: the version user.dat carries. completeLayout()
// refuses a file of a newer one by name and stamps an older one with it once
// its tables are complete, in the transaction that adds them.
const filelayout::Kind& layout();
// Edits the first `info` row (the header window and save as); gljfx_id is left alone.
Status writeHeader(const QSqlDatabase& project, const ProjectHeader& header);

} // namespace resultfile
