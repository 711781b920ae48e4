#pragma once

#include "common/status.h"
#include "project/resultfile.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

// Merging the estimate tables of two result files. Only estimate tables travel:
// their `dejg` rows and the `data` lines that belong to them, copied column by
// column by position, with the table numbers of the appended file shifted past
// the highest number of the receiving file (gaps kept: highest 5 + tables 1,
// 2, 4 gives 6, 7, 9). Each merge is one transaction; a failure leaves every
// file as it was.
namespace merge {

// A project holds at most this many estimate tables (numbers 1..512).
inline constexpr int kMaxTables = 512;

// The full path of the file a file box names in its folder, or nothing when
// the box does not hold the bare name of a result file (one path component
// ending in ".zq").
std::optional<QString> sourcePath(const QString& folder, const QString& boxText);

// Whether two paths name the same file (after resolving links and "..").
bool sameFile(const QString& a, const QString& b);

// The highest table number of an open result file, 0 without tables.
Result<int> highestTable(const QSqlDatabase& file);

// The highest table number after appending `source`'s tables to `receiving`.
Result<int> highestAfterMerge(const QSqlDatabase& receiving, const QSqlDatabase& source);

// Appends every table of `source` to `target` with numbers shifted by
// `offset`: first the `data` lines in stored order, then the `dejg` rows in
// table order. In the caller's transaction on `target`.
Status appendTables(const QSqlDatabase& source, const QSqlDatabase& target, int offset);

// A merge copies tables with the prices their own file gave them and
// re-prices nothing: a table keeps the works class, estimate kind, unit-price
// region and offshore state of the file it comes from. The question to ask
// before merging `sources` (each a file's name for the user and its header)
// into a file of the header `target`, naming what differs in these; empty
// when every source agrees with the target.
QString basisMismatch(const std::vector<std::pair<QString, ProjectHeader>>& sources, const QString& targetName,
                      const ProjectHeader& target);

// "合并到文件1" / "合并到文件2": the tables of `sourcePath` appended to
// `receivingPath`, whose fee result and resource analysis become stale (both
// flags written 0); nothing else of either file changes. Refused when the two
// are the same file or the merged file would pass kMaxTables.
Status mergeInto(const QString& receivingPath, const QString& sourcePath);

// "生成新文件": <workDir><header.gcdh>.zq from user.dat with `header` as its info
// row, holding file 1's tables unchanged and file 2's shifted past them. The
// new file is completed under a temporary name and only then takes its name,
// replacing a file of that name (the caller has asked); it is never one of the
// two sources.
Status mergeIntoNewFile(const QString& programDir, const QString& workDir, const ProjectHeader& header,
                        const QString& file1Path, const QString& file2Path);

} // namespace merge
