/*
 * Opens SQLite files as named Qt SQL connections and runs statements, nested transactions and
 * table copies on them. open() reuses or replaces the connection of a name and leaves the actual
 * opening to openOnce(), which tests the file with checkReadable() unless its signature shows it
 * unchanged since the last passed test. exec() is the base that run(), scalar(), allRows() and the
 * row copy build on, turning driver errors into Status. Three function-local statics carry state
 * between calls: the registered connection names, the signatures by path and the transaction depth
 * by connection name.
 */
#include "common/database.h"

#include "common/filedurability.h"
#include "common/rowsended.h"
#include "common/scratchconnection.h"

#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>
#include <QUuid>

#include <array>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

// The connections opened through this layer, so that closeAll() closes exactly
// those and leaves Qt's default connection alone.
QStringList& registry()
{
    static QStringList names;
    return names;
}

} // namespace

// A blank driver message is replaced by a fixed text, so a failure built from this never carries
// an empty reason.
QString driverText(const QSqlError& error)
{
    QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("unknown database error") : text;
}

// A random UUID after the stem keeps two users of one stem apart. Were a name shared, open() would
// hand back or close the other holder's connection.
QString uniqueName(const QString& stem)
{
    return stem + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// A SQLite connection on `path` under `name`, not yet open: every connection
// of the layer waits up to five seconds for a lock another holds.
QSqlDatabase addConnection(const QString& name, const QString& path, Access access)
{
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    database.setDatabaseName(path);
    // Qt takes the options as one list separated by semicolons and applies them when the
    // connection opens, so they are set here, before the caller's open().
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000");
    if (access == Access::ReadOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    database.setConnectOptions(options);
    return database;
}

// SQLite opens a file lazily: open() succeeds even on a file that is no database, and the error
// appears with the first statement that reads it. Counting the schema rows forces that read, and
// an empty schema still passes because the count is then simply 0.
Status checkReadable(const QSqlDatabase& database, const QString& path)
{
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("select count(*) from sqlite_master")))
        return Status::failure(QStringLiteral("open ") + path, driverText(query.lastError()));
    return Status::success();
}

namespace {

// A file as it stood when it passed the readability check: its identity,
// size and times, and its header, whose change counter every commit raises.
// A file that still shows all of these is the file that was checked: it is
// not read again on the next open (reading the schema of a library costs
// more than the rest of its open), and a file changed or replaced meanwhile,
// by this program or any other, is checked again.
struct FileSignature {
    // Device and inode tell a file renamed into place from the one it replaced, even though the
    // path is the same.
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    // The inode change time also moves when a program sets the modification time back by hand,
    // which `modified` alone would not show.
    timespec changed{};
    // 100 bytes is the length of the header at the start of an SQLite file.
    std::array<char, 100> header{};

    bool operator==(const FileSignature& other) const
    {
        return device == other.device && inode == other.inode && size == other.size
               && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec
               && changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec
               && header == other.header;
    }
};

// The signature of a database file; nullopt when it cannot be read, or when
// a journal lies beside it (the check plays a hot journal back, and is never
// skipped then).
std::optional<FileSignature> signatureOf(const QString& path)
{
    if (hasJournal(path))
        return std::nullopt;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    FileSignature signature;
    struct stat info {};
    // A short read counts as a failure: an empty file gives 0 bytes instead of 100, so it gets no
    // signature and is tested on each open.
    const bool read = ::fstat(fd, &info) == 0
                      && ::pread(fd, signature.header.data(), signature.header.size(), 0)
                             == static_cast<ssize_t>(signature.header.size());
    ::close(fd);
    if (!read)
        return std::nullopt;
    signature.device = info.st_dev;
    signature.inode = info.st_ino;
    signature.size = info.st_size;
    signature.modified = info.st_mtim;
    signature.changed = info.st_ctim;
    return signature;
}

} // namespace

std::optional<QByteArray> stamp(const QString& path)
{
    const std::optional<FileSignature> signature = signatureOf(path);
    if (!signature)
        return std::nullopt;
    QByteArray out;
    // The fields are appended one by one because copying the whole struct could take in padding
    // bytes, whose values are unspecified and could make equal files differ. The bytes are in the
    // machine's own layout, so a stamp is only good for comparing with another stamp.
    const auto append = [&out](const auto& field) {
        out.append(reinterpret_cast<const char*>(&field), sizeof field);
    };
    append(signature->device);
    append(signature->inode);
    append(signature->size);
    append(signature->modified.tv_sec);
    append(signature->modified.tv_nsec);
    append(signature->changed.tv_sec);
    append(signature->changed.tv_nsec);
    out.append(signature->header.data(), qsizetype(signature->header.size()));
    return out;
}

namespace {

// The files that passed the check, by path, as they stood then.
QHash<QString, FileSignature>& checkedFiles()
{
    static QHash<QString, FileSignature> files;
    return files;
}

// Expects `name` to be free, which open() sees to. It registers the connection only on success; on
// both failure paths it removes the connection from Qt again, so a failed attempt leaves nothing
// under the name and can be repeated.
Result<QSqlDatabase> openOnce(const QString& name, const QString& path, Access access)
{
    const QString operation = QStringLiteral("open ") + path;
    {
        QSqlDatabase database = addConnection(name, path, access);
        if (database.open()) {
            // Taken before the check: a change made while it reads shows next time.
            const std::optional<FileSignature> signature = signatureOf(path);
            const auto checked = checkedFiles().constFind(path);
            if (signature && checked != checkedFiles().cend() && *checked == *signature) {
                registry().append(name);
                return database;
            }
            Status readable = checkReadable(database, path);
            if (readable.ok()) {
                // Without a signature, as when a journal lies beside the file, nothing is
                // remembered and the next open tests the file again.
                if (signature)
                    checkedFiles().insert(path, *signature);
                registry().append(name);
                return database;
            }
            // An entry from an earlier successful test no longer holds for this path.
            checkedFiles().remove(path);
            database.close();
            // The local handle is emptied first, because Qt expects no live copy of a connection
            // when it is removed.
            database = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            return readable;
        }
        // The error text is copied out before the handle that holds it is reset.
        const QString error = driverText(database.lastError());
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        return Status::failure(operation, error);
    }
}

} // namespace

Result<QSqlDatabase> open(const QString& name, const QString& path, Access access)
{
    const QString operation = QStringLiteral("open ") + path;
    if (QSqlDatabase::contains(name)) {
        {
            // The handle is let go before close(): a live copy keeps the old
            // connection in use while it is removed.
            QSqlDatabase existing = QSqlDatabase::database(name, false);
            // Only the path is compared, not `access`: a connection already open on the file comes
            // back with the access it was first opened with.
            if (existing.isOpen() && existing.databaseName() == path)
                return existing;
        }
        close(name);
    }
    // By now a connection of this name on another file has been closed, so a failure from here on
    // leaves the name without any connection.
    if (!QFileInfo(path).isFile())
        return Status::failure(operation, QStringLiteral("file not found"), 3024);

    Result<QSqlDatabase> opened = openOnce(name, path, access);
    // A read-only connection cannot roll a hot journal back and refuses the
    // file; playing the journal back once makes it readable again.
    if (!opened.ok() && access == Access::ReadOnly && hasJournal(path) && recoverJournal(path).ok())
        opened = openOnce(name, path, access);
    return opened;
}

QSqlDatabase connection(const QString& name)
{
    if (!QSqlDatabase::contains(name))
        return QSqlDatabase();
    // The false argument stops Qt from opening a closed connection as a side effect of looking it
    // up.
    return QSqlDatabase::database(name, false);
}

bool isOpen(const QString& name)
{
    return QSqlDatabase::contains(name) && QSqlDatabase::database(name, false).isOpen();
}

// An unknown name is harmless: nothing is removed from Qt and the registry stays as it is. The
// inner block ends the local handle before removeDatabase(), which must not meet a live copy.
void close(const QString& name)
{
    if (QSqlDatabase::contains(name)) {
        {
            QSqlDatabase database = QSqlDatabase::database(name, false);
            database.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    registry().removeAll(name);
}

void closeAll()
{
    // The list is copied because close() removes names from the registry while the loop runs.
    const QStringList names = registry();
    for (const QString& name : names)
        close(name);
}

QStringList openConnections()
{
    return registry();
}

Result<QSqlQuery> exec(const QSqlDatabase& database, const QString& sql,
                       const QVariantList& values, const QString& operation)
{
    QSqlQuery query(database);
    // Forward-only spares Qt from caching the rows already passed, so callers can step with next()
    // but not go back. It must be set before the statement is prepared and run.
    query.setForwardOnly(true);
    // With no operation named, the SQL text itself identifies the failure.
    const QString what = operation.isEmpty() ? sql : operation;
    if (!query.prepare(sql))
        return Status::failure(what, driverText(query.lastError()));
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (!query.exec())
        return Status::failure(what, driverText(query.lastError()));
    return query;
}

Status run(const QSqlDatabase& database, const QString& sql, const QVariantList& values,
           const QString& operation)
{
    Result<QSqlQuery> query = exec(database, sql, values, operation);
    return query.ok() ? Status::success() : query.status();
}

Result<QVariant> scalar(const QSqlDatabase& database, const QString& sql,
                        const QVariantList& values, const QString& operation)
{
    Result<QSqlQuery> query = exec(database, sql, values, operation);
    if (!query.ok())
        return query.status();
    if (!query->next())
        return QVariant();
    return query->value(0);
}

Result<std::vector<QSqlRecord>> allRows(const QSqlDatabase& database, const QString& table, const QString& operation)
{
    Result<QSqlQuery> query =
        exec(database, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(ident(table)), {}, operation);
    if (!query.ok())
        return query.status();
    std::vector<QSqlRecord> rows;
    while (query->next())
        rows.push_back(query->record());
    // next() returns false both at the end of the rows and on a read error, so leaving the loop
    // does not prove the table was read whole; the query is examined before the rows are handed
    // out.
    if (Status ended = rowsEnded(*query, database.databaseName(), operation); !ended.ok())
        return ended;
    return rows;
}

namespace {

// Open transaction depth per connection: the outermost guard owns BEGIN and
// COMMIT, inner guards work on savepoints, so an action that calls another
// action's code still commits or rolls back as one.
QHash<QString, int>& transactionDepth()
{
    static QHash<QString, int> depth;
    return depth;
}

QString savepointName(int level)
{
    return QStringLiteral("zq_sp%1").arg(level);
}

} // namespace

// The depth found on entry becomes this guard's level. For example, an outer guard finds 0, begins
// a transaction and leaves 1; a guard inside it finds 1, sets savepoint zq_sp1 and leaves 2. Depth
// is kept by connection name, so copies of one QSqlDatabase handle count together.
Transaction::Transaction(QSqlDatabase database, QString operation)
    : database_(std::move(database)), operation_(std::move(operation))
{
    int& depth = transactionDepth()[database_.connectionName()];
    level_ = depth;
    if (level_ == 0) {
        active_ = database_.transaction();
        if (!active_)
            beginStatus_ = Status::failure(operation_, QStringLiteral("cannot begin a transaction: ")
                                                           + driverText(database_.lastError()));
    } else {
        QSqlQuery query(database_);
        active_ = query.exec(QStringLiteral("savepoint ") + savepointName(level_));
        if (!active_)
            beginStatus_ = Status::failure(operation_, QStringLiteral("cannot begin a savepoint: ")
                                                           + driverText(query.lastError()));
    }
    // A guard that could not begin leaves the depth alone, so the next guard does not take a
    // missing transaction for an open one.
    if (active_)
        ++depth;
}

Transaction::~Transaction()
{
    if (active_)
        rollback();
}

// Puts the depth back to what the constructor found, 2 back to 1 for the inner guard of a pair.
// Guards on one connection must therefore end in reverse order of their construction, as nested
// scopes do. The entry is dropped at 0, and `depth` must not be used after that.
void Transaction::end()
{
    active_ = false;
    int& depth = transactionDepth()[database_.connectionName()];
    depth = level_;
    if (depth == 0)
        transactionDepth().remove(database_.connectionName());
}

Status Transaction::commit()
{
    // Two cases arrive here inactive: a guard that never began reports why, and one already
    // committed or rolled back reports that it has ended.
    if (!active_)
        return beginStatus_.ok()
            ? Status::failure(operation_, QStringLiteral("the transaction has already ended"))
            : beginStatus_;
    bool committed = false;
    QString error;
    if (level_ == 0) {
        committed = database_.commit();
        if (!committed)
            error = driverText(database_.lastError());
    } else {
        QSqlQuery query(database_);
        committed = query.exec(QStringLiteral("release ") + savepointName(level_));
        if (!committed)
            error = driverText(query.lastError());
    }
    // A failed COMMIT can leave the SQLite transaction open, so it is rolled back here and the
    // guard is finished either way. The error text was taken earlier because the rollback may
    // replace the driver's last error.
    if (!committed) {
        rollback();
        return Status::failure(operation_, QStringLiteral("commit failed: ") + error);
    }
    end();
    return Status::success();
}

// Does nothing once the guard has ended, so an explicit call followed by the destructor rolls back
// once.
void Transaction::rollback()
{
    if (!active_)
        return;
    if (level_ == 0) {
        database_.rollback();
    } else {
        QSqlQuery query(database_);
        // "rollback to" undoes the changes but keeps the savepoint on SQLite's stack; the release
        // after it takes the savepoint off. The enclosing transaction stays open.
        query.exec(QStringLiteral("rollback to ") + savepointName(level_));
        query.exec(QStringLiteral("release ") + savepointName(level_));
    }
    end();
}

// Doubles each inner quote and wraps the whole, so a"b becomes "a""b".
QString ident(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The names are built once and returned by reference, so binding in a loop creates no strings. `n`
// must lie between 0 and 63, the range the list is filled for.
const QString& param(int n)
{
    static const QStringList names = [] {
        QStringList all;
        for (int i = 0; i < 64; ++i)
            all.append(QStringLiteral(":v%1").arg(i));
        return all;
    }();
    return names.at(n);
}

QStringList columns(const QSqlDatabase& database, const QString& table, const QString& schema)
{
    QStringList names;
    QSqlQuery query(database);
    const QString pragma = schema.isEmpty() ? QStringLiteral("pragma ") : QStringLiteral("pragma %1.").arg(ident(schema));
    if (!query.exec(pragma + QStringLiteral("table_info(") + ident(table) + QLatin1Char(')')))
        return names;
    while (query.next())
        names.append(query.value(1).toString());
    return names;
}

// The comparison is case-sensitive, although SQLite itself resolves table names in any case. Views
// do not count, and a failed query reads as no table.
bool hasTable(const QSqlDatabase& database, const QString& table)
{
    Result<QVariant> found = scalar(
        database, QStringLiteral("select count(*) from sqlite_master where type='table' and name=?"),
        {table});
    return found.ok() && found->toInt() > 0;
}

// The filter hides SQLite's internal tables, such as sqlite_sequence. A failed query gives an
// empty list, the same as a file without tables.
QStringList tables(const QSqlDatabase& database)
{
    QStringList names;
    Result<QSqlQuery> query = exec(
        database,
        QStringLiteral("select name from sqlite_master where type='table' "
                       "and name not like 'sqlite_%' order by name"));
    if (query.ok())
        while (query->next())
            names.append(query->value(0).toString());
    return names;
}

Status copyRowsByPosition(const QSqlDatabase& source, const QString& sourceTable,
                          const QSqlDatabase& target, const QString& targetTable,
                          const QString& where, const QVariantList& values)
{
    return copyRowsByPosition(source, sourceTable, target, targetTable, where, values, CopyByPosition{});
}

Status copyRowsByPosition(const QSqlDatabase& source, const QString& sourceTable,
                          const QSqlDatabase& target, const QString& targetTable,
                          const QString& where, const QVariantList& values,
                          const CopyByPosition& how)
{
    const QString operation =
        how.operation.isEmpty() ? QStringLiteral("copy %1 into %2").arg(sourceTable, targetTable) : how.operation;
    QStringList from = columns(source, sourceTable);
    QStringList to = columns(target, targetTable);
    // Pairing by name waits until both tables are known to have columns; otherwise a missing
    // source table would be reported as a list of missing columns.
    if (how.byName && !from.isEmpty() && !to.isEmpty()) {
        Result<ColumnPairs> paired = columnsByName(source, sourceTable, target, targetTable, operation);
        if (!paired.ok())
            return paired.status();
        from = paired->source;
        to = paired->target;
    }
    // With 5 source and 7 target columns the first 5 are copied, and the last 2 take their
    // defaults because the insert does not name them. A numberPosition of 4 then just fits, while
    // 5 is refused.
    const qsizetype count = std::min(from.size(), to.size());
    if (how.numberPosition >= 0 && count <= how.numberPosition)
        return Status::failure(operation, QStringLiteral("the table %1 lacks its columns").arg(sourceTable));
    if (from.isEmpty())
        return Status::failure(operation, QStringLiteral("no table ") + sourceTable);
    if (to.isEmpty())
        return Status::failure(operation, QStringLiteral("no table ") + targetTable);

    QStringList selectList, insertList, marks;
    for (qsizetype i = 0; i < count; ++i) {
        selectList.append(ident(from.at(i)));
        insertList.append(ident(to.at(i)));
        marks.append(QStringLiteral("?"));
    }
    QString select = QStringLiteral("select ") + selectList.join(QLatin1Char(',')) + QStringLiteral(" from ")
                     + ident(sourceTable);
    // `where` and `how.order` enter the statement as written and only `values` is bound, so both
    // must be SQL fragments made by the program, with variable data passed through `values`.
    if (!where.isEmpty())
        select += QStringLiteral(" where ") + where;
    select += QStringLiteral(" order by ") + how.order;

    // Read everything first: source and target may be the same file.
    std::vector<QVariantList> rows;
    {
        Result<QSqlQuery> query = exec(source, select, values, operation);
        if (!query.ok())
            return query.status();
        while (query->next()) {
            QVariantList row;
            row.reserve(count);
            for (qsizetype i = 0; i < count; ++i)
                row.append(query->value(int(i)));
            // The number replaces the value read from the source, so the copied rows take the new
            // number and the source keeps its own.
            if (how.numberPosition >= 0)
                row[how.numberPosition] = how.number;
            rows.push_back(std::move(row));
        }
    }

    QSqlQuery insert(target);
    if (!insert.prepare(QStringLiteral("insert into ") + ident(targetTable) + QStringLiteral(" (")
                        + insertList.join(QLatin1Char(',')) + QStringLiteral(") values (")
                        + marks.join(QLatin1Char(',')) + QLatin1Char(')')))
        return Status::failure(operation, driverText(insert.lastError()));
    // One prepared insert is executed again for each row. The first failure stops the copy, and
    // rows already inserted stay unless the caller's transaction on `target` is rolled back.
    for (const QVariantList& row : rows) {
        for (qsizetype i = 0; i < count; ++i)
            insert.bindValue(int(i), row.at(i));
        if (!insert.exec())
            return Status::failure(operation, driverText(insert.lastError()));
    }
    return Status::success();
}

QString missingFieldsText(const QString& fileName, const QStringList& fields)
{
    return QStringLiteral("工程文件%1版本不符，缺少字段%2，不能打开，也不能从中导入或合并。")
        .arg(fileName, fields.join(QStringLiteral("、")));
}

// For target columns (a, b) and source columns (b, A, x) the pairs are A with a and b with b: the
// target gives the order, each side keeps its own spelling, and x is dropped. A target table that
// does not exist yields empty pairs and success, so callers check for it themselves.
Result<ColumnPairs> columnsByName(const QSqlDatabase& source, const QString& sourceTable, const QSqlDatabase& target,
                                  const QString& targetTable, const QString& operation)
{
    const QStringList from = columns(source, sourceTable);
    ColumnPairs pairs;
    QStringList missing;
    for (const QString& column : columns(target, targetTable)) {
        qsizetype at = -1;
        for (qsizetype i = 0; i < from.size() && at < 0; ++i) {
            if (from.at(i).compare(column, Qt::CaseInsensitive) == 0)
                at = i;
        }
        if (at < 0) {
            // The search goes on after a missing column, so the failure can name all of them at
            // once.
            missing.append(sourceTable + QLatin1Char('.') + column);
            continue;
        }
        pairs.source.append(from.at(at));
        pairs.target.append(column);
    }
    if (!missing.isEmpty())
        return Status::failure(operation, QStringLiteral("%1 lacks the columns %2")
                                              .arg(source.databaseName(), missing.join(QStringLiteral(", "))),
                               3049)
            .withUserText(missingFieldsText(QFileInfo(source.databaseName()).fileName(), missing));
    return pairs;
}

bool isDatabaseFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    // Opening alone would accept any file, so the schema read in checkReadable() decides.
    ScratchConnection scratch(path, Access::ReadOnly);
    return scratch.opened() && checkReadable(scratch.database(), path).ok();
}

// The name is unique, so open() cannot return a connection that another window holds. A failure is
// kept in `status_` and leaves `database_` invalid; callers test ok() before using it.
ScopedFile::ScopedFile(const QString& path, Access access) : name_(uniqueName(QStringLiteral("file")))
{
    Result<QSqlDatabase> opened = open(name_, path, access);
    if (opened.ok())
        database_ = *opened;
    else
        status_ = opened.status();
}

// The member handle is dropped first, since it is itself a live copy of the connection being
// removed. Queries and handles the caller took from database() must be gone by then too. The
// destructor's later call finds no such name and changes nothing.
void ScopedFile::close()
{
    database_ = QSqlDatabase();
    db::close(name_);
}

} // namespace db
