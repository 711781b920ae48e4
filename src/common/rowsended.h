#pragma once

#include "common/status.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

namespace db {

// QSqlQuery::next() returns false both after the last row and on a read
// error (a damaged page): a read loop asks this after it, so that rows read
// in part are never taken for the whole. The failure names the file (`path`,
// shown by its name) for the user.
inline Status rowsEnded(const QSqlQuery& query, const QString& path, const QString& operation = QString())
{
    const QSqlError error = query.lastError();
    if (!error.isValid())
        return Status::success();
    return Status::failure(operation.isEmpty() ? QStringLiteral("read ") + path : operation, error.text())
        .withUserText(QStringLiteral("文件 %1 无法读完，可能已损坏。").arg(QFileInfo(path).fileName()));
}

} // namespace db
