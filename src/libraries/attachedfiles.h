#pragma once

#include "common/database.h"
#include "common/status.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Library files attached to one connection for the length of one operation,
// so that what it writes to all of them commits in one transaction; detached
// again however the operation ends. An alias is the program's own schema
// name, never typed text.
class AttachedFiles {
public:
    explicit AttachedFiles(const QSqlDatabase& database) : database_(database) {}
    ~AttachedFiles()
    {
        for (const QString& alias : aliases_)
            db::run(database_, QStringLiteral("DETACH DATABASE %1").arg(alias));
    }
    AttachedFiles(const AttachedFiles&) = delete;
    AttachedFiles& operator=(const AttachedFiles&) = delete;

    // Fails naming `operation`.
    Status attach(const QString& path, const QString& alias, const QString& operation)
    {
        Status attached = db::run(database_, QStringLiteral("ATTACH DATABASE ? AS %1").arg(alias), {path}, operation);
        if (attached.ok())
            aliases_ << alias;
        return attached;
    }

private:
    QSqlDatabase database_;
    QStringList aliases_;
};
