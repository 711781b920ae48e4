#include "common/database.h"
#include "common/tasklock.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlRecord>
#include <QUuid>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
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

QString driverText(const QSqlError& error)
{
    QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("unknown database error") : text;
}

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
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000");
    if (access == Access::ReadOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    database.setConnectOptions(options);
    return database;
}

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

Status checkReadable(const QSqlDatabase& database, const QString& path)
{
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("select count(*) from sqlite_master")))
        return Status::failure(QStringLiteral("open ") + path, driverText(query.lastError()));
    return Status::success();
}

void syncFile(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadWrite))
        ::fsync(file.handle());
}

} // namespace

namespace {

// A file as it stood when it passed the readability check: its identity,
// size and times, and its header, whose change counter every commit raises.
// A file that still shows all of these is the file that was checked: it is
// not read again on the next open (reading the schema of a library costs
// more than the rest of its open), and a file changed or replaced meanwhile,
// by this program or any other, is checked again.
struct FileSignature {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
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
                if (signature)
                    checkedFiles().insert(path, *signature);
                registry().append(name);
                return database;
            }
            checkedFiles().remove(path);
            database.close();
            database = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            return readable;
        }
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
            if (existing.isOpen() && existing.databaseName() == path)
                return existing;
        }
        close(name);
    }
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
    return QSqlDatabase::database(name, false);
}

bool isOpen(const QString& name)
{
    return QSqlDatabase::contains(name) && QSqlDatabase::database(name, false).isOpen();
}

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
    query.setForwardOnly(true);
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
    if (active_)
        ++depth;
}

Transaction::~Transaction()
{
    if (active_)
        rollback();
}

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
    if (!committed) {
        rollback();
        return Status::failure(operation_, QStringLiteral("commit failed: ") + error);
    }
    end();
    return Status::success();
}

void Transaction::rollback()
{
    if (!active_)
        return;
    if (level_ == 0) {
        database_.rollback();
    } else {
        QSqlQuery query(database_);
        query.exec(QStringLiteral("rollback to ") + savepointName(level_));
        query.exec(QStringLiteral("release ") + savepointName(level_));
    }
    end();
}

QString ident(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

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

bool hasTable(const QSqlDatabase& database, const QString& table)
{
    Result<QVariant> found = scalar(
        database, QStringLiteral("select count(*) from sqlite_master where type='table' and name=?"),
        {table});
    return found.ok() && found->toInt() > 0;
}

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
    const QStringList from = columns(source, sourceTable);
    const QStringList to = columns(target, targetTable);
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
    for (const QVariantList& row : rows) {
        for (qsizetype i = 0; i < count; ++i)
            insert.bindValue(int(i), row.at(i));
        if (!insert.exec())
            return Status::failure(operation, driverText(insert.lastError()));
    }
    return Status::success();
}

Status copyFile(const QString& source, const QString& target)
{
    const QString operation = QStringLiteral("copy %1 to %2").arg(source, target);
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return Status::failure(operation, in.errorString(), in.exists() ? 68 : 53);
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return Status::failure(operation, out.errorString(), 68);
    char buffer[1 << 16];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0) {
            out.cancelWriting();
            return Status::failure(operation, in.errorString(), 68);
        }
        if (n == 0)
            break;
        if (out.write(buffer, n) != n) {
            const QString error = out.errorString();
            out.cancelWriting();
            return Status::failure(operation, error, 61);
        }
    }
    if (!out.commit())
        return Status::failure(operation, out.errorString(), 61);
    return Status::success();
}

namespace {

QString journalOf(const QString& path)
{
    return path + QStringLiteral("-journal");
}

// Removes a file or a symbolic link itself (never what a link points to).
bool removeEntry(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    return ::unlink(name.constData()) == 0 || errno == ENOENT;
}

bool entryExists(const QString& path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// VACUUM INTO an empty temporary file, then the copy on the disk. SQLite
// writes the copy with the source connection's sync level, a journal and four
// flushes under the default; nobody uses the copy before it is complete, so it
// is written unsynced and flushed once here. The connection's level is put
// back for its own writes.
Status vacuumIntoClaimed(const QSqlDatabase& source, const QString& temp, const QString& operation, Flush flush)
{
    Result<QVariant> level = scalar(source, QStringLiteral("pragma synchronous"), {}, operation);
    if (!level.ok())
        return level.status();
    Status vacuum = run(source, QStringLiteral("pragma synchronous = off"), {}, operation);
    if (vacuum.ok())
        vacuum = run(source, QStringLiteral("vacuum into ?"), {temp}, operation);
    const Status restored =
        run(source, QStringLiteral("pragma synchronous = %1").arg(level->toInt()), {}, operation);
    if (!vacuum.ok())
        return vacuum;
    if (!restored.ok())
        return restored;
    if (flush == Flush::ToDisk)
        syncFile(temp);
    return Status::success();
}

Status vacuumIntoClaimed(const QString& source, const QString& temp, const QString& operation)
{
    ScratchConnection scratch(source, Access::ReadWrite);
    if (!scratch.opened())
        return Status::failure(operation, scratch.error(), 75);
    return vacuumIntoClaimed(scratch.database(), temp, operation, Flush::ToDisk);
}

} // namespace

bool hasJournal(const QString& path)
{
    return entryExists(journalOf(path)) || entryExists(path + QStringLiteral("-wal"));
}

Status recoverJournal(const QString& path)
{
    if (!hasJournal(path) || !QFileInfo(path).isFile())
        return Status::success();
    const QString operation = QStringLiteral("recover the journal of ") + path;
    ScratchConnection scratch(path, Access::ReadWrite);
    if (!scratch.opened())
        return Status::failure(operation, scratch.error(), 75);
    // The first read of a read-write connection plays a hot journal back.
    Status readable = checkReadable(scratch.database(), path);
    return readable.ok() ? readable : Status::failure(operation, readable.message(), 75);
}

Status replaceDatabase(const QString& from, const QString& to)
{
    const QString operation = QStringLiteral("replace ") + to;
    if (entryExists(to) && !QFileInfo(to).isSymLink()) {
        if (Status recovered = recoverJournal(to); !recovered.ok())
            return recovered;
    }
    // What is left now belongs to no transaction of any file that keeps the name.
    for (const QString& companion : {journalOf(to), to + QStringLiteral("-wal"), to + QStringLiteral("-shm")}) {
        if (!removeEntry(companion))
            return Status::failure(operation, QString::fromLocal8Bit(std::strerror(errno)), 75);
    }
    return renameOver(from, to);
}

Status removeDatabase(const QString& path)
{
    const QString operation = QStringLiteral("delete ") + path;
    // The file and its journal go together, so a journal that cannot be
    // played back (a damaged file) does not keep them.
    if (!QFileInfo(path).isSymLink())
        recoverJournal(path);
    if (!removeEntry(path))
        return Status::failure(operation, QString::fromLocal8Bit(std::strerror(errno)), 75);
    for (const QString& companion : {journalOf(path), path + QStringLiteral("-wal"), path + QStringLiteral("-shm")}) {
        if (!removeEntry(companion))
            return Status::failure(operation, QString::fromLocal8Bit(std::strerror(errno)), 75);
    }
    return Status::success();
}

namespace {

// The claim itself: the descriptor of the new, empty file, or -1 with errno.
int claimDescriptor(const QString& path, Status& status)
{
    if (entryExists(path) || hasJournal(path)) {
        if (Status removed = removeDatabase(path); !removed.ok()) {
            status = removed;
            return -1;
        }
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0644);
    if (fd < 0)
        status = Status::failure(QStringLiteral("create the temporary file ") + path,
                                 QString::fromLocal8Bit(std::strerror(errno)), 75);
    return fd;
}

} // namespace

Status claimTemporary(const QString& path)
{
    Status status;
    const int fd = claimDescriptor(path, status);
    if (fd < 0)
        return status;
    ::close(fd);
    return Status::success();
}

Status writeTemporary(const QString& path, const QByteArray& data)
{
    Status status;
    const int fd = claimDescriptor(path, status);
    if (fd < 0)
        return status;
    const char* next = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            const int error = written < 0 ? errno : ENOSPC;
            ::close(fd);
            removeEntry(path);
            return Status::failure(QStringLiteral("write ") + path, QString::fromLocal8Bit(std::strerror(error)),
                                   error == ENOSPC ? 61 : 75);
        }
        next += written;
        left -= written;
    }
    const bool synced = ::fsync(fd) == 0;
    const int syncError = errno;
    if (::close(fd) != 0 || !synced) {
        removeEntry(path);
        return Status::failure(QStringLiteral("write ") + path,
                               QString::fromLocal8Bit(std::strerror(synced ? errno : syncError)), 75);
    }
    return Status::success();
}

Status vacuumInto(const QString& source, const QString& temp)
{
    const QString operation = QStringLiteral("copy %1 to %2").arg(source, temp);
    if (!QFileInfo(source).isFile())
        return Status::failure(operation, QStringLiteral("file not found"), 53);
    if (Status claimed = claimTemporary(temp); !claimed.ok())
        return claimed;
    Status status = vacuumIntoClaimed(source, temp, operation);
    if (!status.ok())
        removeDatabase(temp);
    return status;
}

Status vacuumInto(const QSqlDatabase& source, const QString& temp, Flush flush)
{
    const QString operation = QStringLiteral("copy %1 to %2").arg(source.databaseName(), temp);
    if (Status claimed = claimTemporary(temp); !claimed.ok())
        return claimed;
    Status status = vacuumIntoClaimed(source, temp, operation, flush);
    if (!status.ok())
        removeDatabase(temp);
    return status;
}

Status copyDatabase(const QString& source, const QString& target)
{
    const QFileInfo targetInfo(target);
    // Copies an earlier run left half made in that folder go first.
    if (Status cleaned = removeLeftovers(targetInfo.absolutePath(), {QStringLiteral("~*.new")}); !cleaned.ok())
        return cleaned;
    const QString temp = targetInfo.absolutePath() + QStringLiteral("/~") + targetInfo.fileName()
                         + QStringLiteral(".new");
    Status status = vacuumInto(source, temp);
    if (status.ok())
        status = replaceDatabase(temp, target);
    if (!status.ok())
        removeDatabase(temp);
    return status;
}

namespace {

bool leftAlone(const QFileInfo& entry)
{
    const QDateTime touched = entry.isSymLink() ? QFileInfo(entry.absoluteFilePath()).lastModified()
                                                : entry.lastModified();
    return !touched.isValid() || touched.secsTo(QDateTime::currentDateTime()) >= kLeftoverAgeSeconds;
}

} // namespace

Status removeLeftovers(const QString& folder, const QStringList& filePatterns, const QStringList& folderPatterns)
{
    const QDir dir(folder);
    if (!filePatterns.isEmpty()) {
        const QFileInfoList files = dir.entryInfoList(filePatterns, QDir::Files | QDir::System | QDir::Hidden);
        for (const QFileInfo& file : files) {
            if (file.fileName().endsWith(QLatin1String("-journal")))
                continue; // a journal goes with its file
            // Held while it goes; a running copy's work in progress stays.
            const tasklock::Lock claim = tasklock::claimLeftover(file.absoluteFilePath(), leftAlone(file));
            if (!claim)
                continue;
            if (Status removed = removeDatabase(file.absoluteFilePath()); !removed.ok())
                return removed;
        }
    }
    if (!folderPatterns.isEmpty()) {
        const QFileInfoList folders = dir.entryInfoList(folderPatterns, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QFileInfo& leftover : folders) {
            const tasklock::Lock claim = tasklock::claimLeftover(leftover.absoluteFilePath(), leftAlone(leftover));
            if (!claim)
                continue;
            if (leftover.isSymLink()) {
                if (!removeEntry(leftover.absoluteFilePath()))
                    return Status::failure(QStringLiteral("delete ") + leftover.absoluteFilePath(),
                                           QString::fromLocal8Bit(std::strerror(errno)), 75);
                continue;
            }
            // Each database inside goes with its journal, whatever its age.
            const QFileInfoList inside =
                QDir(leftover.absoluteFilePath()).entryInfoList(QDir::Files | QDir::System | QDir::Hidden);
            for (const QFileInfo& file : inside) {
                if (file.fileName().endsWith(QLatin1String("-journal")))
                    continue;
                if (Status removed = removeDatabase(file.absoluteFilePath()); !removed.ok())
                    return removed;
            }
            if (!QDir(leftover.absoluteFilePath()).removeRecursively())
                return Status::failure(QStringLiteral("delete ") + leftover.absoluteFilePath(),
                                       QStringLiteral("the folder cannot be removed"), 75);
        }
    }
    return Status::success();
}

Status compact(const QString& path, const QString& tempPath)
{
    const QString operation = QStringLiteral("compact ") + path;
    if (!QFileInfo(path).isFile())
        return Status::failure(operation, QStringLiteral("file not found"), 3024);
    if (Status claimed = claimTemporary(tempPath); !claimed.ok())
        return claimed;
    // Opened read-write: a hot journal of the file is rolled back before the copy.
    Status status = vacuumIntoClaimed(path, tempPath, operation);
    if (status.ok())
        status = renameOver(tempPath, path);
    if (!status.ok())
        removeDatabase(tempPath);
    return status;
}

Status renameOver(const QString& from, const QString& to)
{
    // rename(2) replaces the target in one step: at every moment the file under
    // its own name is either the old or the new one.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return Status::failure(QStringLiteral("rename %1 to %2").arg(from, to),
                               QString::fromLocal8Bit(std::strerror(errno)), 68);
    return Status::success();
}

namespace {

Status flushDescriptorOf(const QString& path, int flags, const QString& operation)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return Status::failure(operation, QString::fromLocal8Bit(std::strerror(errno)), 75);
    int error = 0;
    while (::fsync(fd) != 0) {
        if (errno != EINTR) {
            error = errno;
            break;
        }
    }
    ::close(fd);
    if (error != 0)
        return Status::failure(operation, QString::fromLocal8Bit(std::strerror(error)), error == ENOSPC ? 61 : 75);
    return Status::success();
}

} // namespace

Status flushFile(const QString& path)
{
    return flushDescriptorOf(path, O_RDONLY, QStringLiteral("flush ") + path);
}

Status flushFolder(const QString& folder)
{
    return flushDescriptorOf(folder, O_RDONLY | O_DIRECTORY, QStringLiteral("flush the folder ") + folder);
}

Status renameDurably(const QString& from, const QString& to)
{
    if (QFileInfo(from).isFile()) {
        if (Status flushed = flushFile(from); !flushed.ok())
            return flushed;
    }
    if (Status renamed = renameOver(from, to); !renamed.ok())
        return renamed;
    return flushFolder(QFileInfo(to).absolutePath());
}

bool isDatabaseFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    ScratchConnection scratch(path, Access::ReadOnly);
    return scratch.opened() && checkReadable(scratch.database(), path).ok();
}

ScopedFile::ScopedFile(const QString& path, Access access) : name_(uniqueName(QStringLiteral("file")))
{
    Result<QSqlDatabase> opened = open(name_, path, access);
    if (opened.ok())
        database_ = *opened;
    else
        status_ = opened.status();
}

void ScopedFile::close()
{
    database_ = QSqlDatabase();
    db::close(name_);
}

} // namespace db
