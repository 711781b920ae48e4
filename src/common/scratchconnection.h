#pragma once

#include "common/database.h"

#include <QSqlError>
#include <QString>

// What the two files of the database layer share: database.cpp (connections,
// transactions, statements) and filedurability.cpp (the files of databases).
// Code outside the layer uses common/database.h and common/filedurability.h.
namespace db {

// The driver's text of an error, never empty.
QString driverText(const QSqlError& error);
// A connection name no other connection has.
QString uniqueName(const QString& stem);
// A SQLite connection on `path` under `name`, not yet open: every connection
// of the layer waits up to five seconds for a lock another holds.
QSqlDatabase addConnection(const QString& name, const QString& path, Access access);

// A connection that lives for one function call and is removed afterwards.
class ScratchConnection {
public:
    ScratchConnection(const QString& path, Access access)
        : name_(uniqueName(QStringLiteral("scratch")))
    {
        QSqlDatabase database = addConnection(name_, path, access);
        opened_ = database.open();
        if (!opened_)
            error_ = driverText(database.lastError());
    }
    ~ScratchConnection()
    {
        {
            QSqlDatabase database = QSqlDatabase::database(name_, false);
            database.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    bool opened() const { return opened_; }
    const QString& error() const { return error_; }
    QSqlDatabase database() const { return QSqlDatabase::database(name_, false); }

private:
    QString name_;
    bool opened_ = false;
    QString error_;
};

// The first read of a connection: a file SQLite cannot read fails under
// "open <path>"; on a read-write connection it also plays a hot journal back.
Status checkReadable(const QSqlDatabase& database, const QString& path);

} // namespace db
