#pragma once

#include "common/status.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

#include <optional>
#include <vector>

class StatementCache;

// The rows of the mix library hntsj.mdb as the rooms read them: entry and
// the table editor (a mix's components), the mix library's own family rows
// and the printout. With the mix library's files (libraries/mix*), the only
// code holding SQL on hntsj.mdb; these read, the library writes.
namespace mixrows {

// The first row (in stored order) of family or mortar table `table` whose
// key bh is `code`; nothing when it has none. The code enters the query as a
// bound value. With `statements` (a cache on the same file) a pass over many
// mixes prepares the statement of each table once.
Result<std::optional<QSqlRecord>> rowOf(const QSqlDatabase& mixLib, const QString& table, const QString& code,
                                        const QString& operation, StatementCache* statements = nullptr);

// Every row of `table` in stored order.
Result<std::vector<QSqlRecord>> rowsOf(const QSqlDatabase& mixLib, const QString& table, const QString& operation);

// The printout table hntprt as the mix library last filled it, in its order.
Result<std::vector<QSqlRecord>> printRows(const QSqlDatabase& mixLib);

} // namespace mixrows
