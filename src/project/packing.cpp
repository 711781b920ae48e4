#include "project/packing.h"

#include "common/database.h"
#include "common/filedurability.h"
#include "common/tasklock.h"
#include "project/resultfile.h"
#include "project/unitpricefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QUuid>

#include <archive.h>
#include <archive_entry.h>

#include <cstring>
#include <memory>

namespace packing {

namespace {

const QString kOperation = QStringLiteral("pack project files");
constexpr qint64 kChunk = 1 << 16;

struct ArchiveWriterDeleter {
    void operator()(archive* a) const { archive_write_free(a); }
};
struct ArchiveReaderDeleter {
    void operator()(archive* a) const { archive_read_free(a); }
};
struct EntryDeleter {
    void operator()(archive_entry* e) const { archive_entry_free(e); }
};
using Writer = std::unique_ptr<archive, ArchiveWriterDeleter>;
using Reader = std::unique_ptr<archive, ArchiveReaderDeleter>;
using Entry = std::unique_ptr<archive_entry, EntryDeleter>;

Status archiveFailure(archive* a, const QString& what)
{
    const char* text = a ? archive_error_string(a) : nullptr;
    return Status::failure(kOperation, what + QStringLiteral(": ")
                                           + (text ? QString::fromUtf8(text) : QStringLiteral("archive error")),
                           75);
}

// Every packed file is a database: copied through SQLite, so a journal a
// crash left beside the source is played back (the source is opened
// read-write and read once), never left behind. The copy goes straight to its
// name: the staging folder is the pack's own, new and empty, and takes the
// pack's name only once complete, so a temporary name and a rename for each
// file would add nothing. A copy that is kept is flushed to the disk once
// when complete; one that only feeds the archive is not.
Status copyInto(const QString& source, const QString& folder, const QString& name, Staging staging)
{
    if (!QFileInfo(source).isFile())
        return Status::failure(kOperation, QStringLiteral("copy %1: file not found").arg(source), 53);
    const QString target = folder + name;
    db::ScopedFile file(source, db::Access::ReadWrite);
    if (!file.ok())
        return Status::failure(QStringLiteral("copy %1 to %2").arg(source, target), file.status().message(), 75);
    return db::vacuumInto(file.database(), target,
                          staging == Staging::Kept ? db::Flush::ToDisk : db::Flush::None);
}

// The staging folder is filled under a name of its own and takes the pack's
// name once complete; what an interrupted pack left is cleaned first.
const QString kStagingPattern = QStringLiteral("~pack-*");
const QString kArchivePartPattern = QStringLiteral("*.zip.part-*");

// A staging folder that is gone while its files are copied or archived (removed
// by hand, or by a program that did not respect its lock) is named as such.
Status namingAGoneFolder(Status failure, const QString& stagingFolder)
{
    if (!failure.ok() && !QFileInfo(stagingFolder).isDir())
        failure.withUserText(QStringLiteral("打包用的临时目录%1在打包过程中已不存在（被删除），没有打包。")
                                 .arg(QDir::toNativeSeparators(QDir::cleanPath(stagingFolder))));
    return failure;
}

// What the archive must hold under one entry name: the staged file (empty for
// the folder entry) and its size.
struct Staged {
    QString path;
    qint64 size = 0;
};

// Writes the archive; `expected` receives every entry name with the staged
// file it was written from.
Status writeArchive(const QString& stagingFolder, const QString& name, const QString& path,
                    QHash<QString, Staged>& expected)
{
    Writer writer(archive_write_new());
    if (!writer)
        return Status::failure(kOperation, QStringLiteral("cannot start an archive"));
    archive* a = writer.get();
    if (archive_write_set_format_zip(a) != ARCHIVE_OK)
        return archiveFailure(a, QStringLiteral("zip format"));
    // Names are stored as UTF-8 and marked so, whatever the locale.
    archive_write_set_format_option(a, "zip", "hdrcharset", "UTF-8");
    if (archive_write_open_filename(a, QFile::encodeName(path).constData()) != ARCHIVE_OK)
        return archiveFailure(a, QStringLiteral("create ") + path);

    const QString folderEntry = name + QLatin1Char('/');
    {
        Entry entry(archive_entry_new());
        archive_entry_set_pathname_utf8(entry.get(), folderEntry.toUtf8().constData());
        archive_entry_set_filetype(entry.get(), AE_IFDIR);
        archive_entry_set_perm(entry.get(), 0755);
        archive_entry_set_mtime(entry.get(), QFileInfo(stagingFolder).lastModified().toSecsSinceEpoch(), 0);
        if (archive_write_header(a, entry.get()) != ARCHIVE_OK)
            return archiveFailure(a, QStringLiteral("write ") + folderEntry);
        expected.insert(folderEntry, Staged{});
    }

    QByteArray buffer(int(kChunk), Qt::Uninitialized);
    for (const QString& fileName : stagedFiles(stagingFolder)) {
        const QString source = stagingFolder + QLatin1Char('/') + fileName;
        QFile file(source);
        if (!file.open(QIODevice::ReadOnly))
            return Status::failure(kOperation, QStringLiteral("read %1: %2").arg(source, file.errorString()), 75);
        const QString entryName = name + QLatin1Char('/') + fileName;
        Entry entry(archive_entry_new());
        archive_entry_set_pathname_utf8(entry.get(), entryName.toUtf8().constData());
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        archive_entry_set_perm(entry.get(), 0644);
        archive_entry_set_size(entry.get(), file.size());
        archive_entry_set_mtime(entry.get(), QFileInfo(file).lastModified().toSecsSinceEpoch(), 0);
        if (archive_write_header(a, entry.get()) != ARCHIVE_OK)
            return archiveFailure(a, QStringLiteral("write ") + entryName);
        qint64 size = 0;
        for (;;) {
            const qint64 n = file.read(buffer.data(), buffer.size());
            if (n < 0)
                return Status::failure(kOperation, QStringLiteral("read %1: %2").arg(source, file.errorString()), 75);
            if (n == 0)
                break;
            if (archive_write_data(a, buffer.constData(), size_t(n)) != n)
                return archiveFailure(a, QStringLiteral("write ") + entryName);
            size += n;
        }
        expected.insert(entryName, Staged{source, size});
    }
    if (archive_write_close(a) != ARCHIVE_OK)
        return archiveFailure(a, QStringLiteral("finish ") + path);
    return Status::success();
}

// Compares the data of one archive entry, as it is read, with its staged file
// byte for byte.
class EntryComparison {
public:
    explicit EntryComparison(const Staged* staged) : staged_(staged)
    {
        if (staged_ && !staged_->path.isEmpty()) {
            file_.setFileName(staged_->path);
            same_ = file_.open(QIODevice::ReadOnly);
        }
    }
    void add(const char* data, qint64 n)
    {
        size_ += n;
        if (!same_ || !file_.isOpen())
            return;
        buffer_.resize(n);
        same_ = file_.read(buffer_.data(), n) == n && std::memcmp(buffer_.constData(), data, size_t(n)) == 0;
    }
    // Whether the entry held exactly the staged file (an entry not staged never does).
    bool matches(bool isFolder)
    {
        if (!staged_ || !same_ || size_ != staged_->size)
            return false;
        if (staged_->path.isEmpty())
            return isFolder;
        char extra;
        return !isFolder && file_.read(&extra, 1) == 0;
    }

private:
    const Staged* staged_;
    QFile file_;
    QByteArray buffer_;
    qint64 size_ = 0;
    bool same_ = true;
};

// Reads every entry of the archive in full. With `expected`, each entry is
// compared with its staged file as it is read and `found` receives every
// entry name with whether it held its staged file exactly.
Result<QStringList> readArchive(const QString& path, const QHash<QString, Staged>* expected = nullptr,
                                QHash<QString, bool>* found = nullptr)
{
    Reader reader(archive_read_new());
    if (!reader)
        return Status::failure(kOperation, QStringLiteral("cannot read an archive"));
    archive* a = reader.get();
    archive_read_support_format_zip(a);
    archive_read_support_filter_all(a);
    if (archive_read_open_filename(a, QFile::encodeName(path).constData(), size_t(kChunk)) != ARCHIVE_OK)
        return archiveFailure(a, QStringLiteral("open ") + path);
    QStringList names;
    QByteArray buffer(int(kChunk), Qt::Uninitialized);
    archive_entry* entry = nullptr;
    for (;;) {
        const int next = archive_read_next_header(a, &entry);
        if (next == ARCHIVE_EOF)
            break;
        if (next != ARCHIVE_OK)
            return archiveFailure(a, QStringLiteral("read ") + path);
        const char* utf8 = archive_entry_pathname_utf8(entry);
        const QString name = utf8 ? QString::fromUtf8(utf8) : QString::fromLocal8Bit(archive_entry_pathname(entry));
        const auto staged = expected ? expected->constFind(name) : QHash<QString, Staged>::const_iterator();
        EntryComparison comparison(expected && staged != expected->constEnd() ? &*staged : nullptr);
        for (;;) {
            const la_ssize_t n = archive_read_data(a, buffer.data(), size_t(buffer.size()));
            if (n < 0)
                return archiveFailure(a, QStringLiteral("read ") + name);
            if (n == 0)
                break;
            if (found)
                comparison.add(buffer.constData(), n);
        }
        names.append(name);
        if (found)
            found->insert(name, comparison.matches(archive_entry_filetype(entry) == AE_IFDIR));
    }
    return names;
}

} // namespace

std::vector<ProjectEntry> listProjects(const QString& workDir)
{
    std::vector<ProjectEntry> entries;
    const QStringList names =
        QDir(workDir).entryList({QStringLiteral("*.zq")}, QDir::Files | QDir::CaseSensitive, QDir::Name);
    for (int i = 0; i < names.size(); ++i) {
        ProjectEntry entry;
        entry.fileName = names.at(i);
        entry.path = workDir + entry.fileName;
        const QString connection = QStringLiteral("pack-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        {
            Result<QSqlDatabase> file = db::open(connection, entry.path, db::Access::ReadOnly);
            Result<ProjectHeader> header = file.ok() ? resultfile::readHeader(*file)
                                                     : Result<ProjectHeader>(file.status());
            // A file the open would refuse as damaged is listed with its reason.
            const Status intact = header.ok() ? resultfile::checkIntact(*file) : header.status();
            if (intact.ok() && header->djdq >= 0 && header->djdq <= 255) {
                entry.region = header->djdq;
                entry.listText = QStringLiteral("%1.%2(%3)").arg(i + 1).arg(header->gcmc, header->gcdh.trimmed());
            } else {
                entry.listText = QStringLiteral("%1.").arg(i + 1) + resultfile::unreadableRowText(entry.path, intact);
            }
        }
        db::close(connection);
        entries.push_back(entry);
    }
    return entries;
}

bool isValidPackName(const QString& name)
{
    if (name.isEmpty() || name != name.trimmed() || name.contains(QStringLiteral("..")))
        return false;
    static const QString forbidden = QStringLiteral(" ?*/\\:;<>");
    for (QChar c : name)
        if (forbidden.contains(c) || c.unicode() < 0x20)
            return false;
    return true;
}

Result<QString> stage(const QString& workDir, const QString& name, const std::vector<ProjectEntry>& selected,
                      Staging use, tasklock::Lock* held)
{
    if (!isValidPackName(name))
        return Status::failure(kOperation, QStringLiteral("invalid project name"));
    if (QFileInfo::exists(workDir + name))
        return Status::failure(kOperation, QStringLiteral("%1 exists already").arg(workDir + name), 58);
    if (Status cleaned = db::removeLeftovers(workDir, {}, {kStagingPattern}); !cleaned.ok())
        return cleaned;
    QTemporaryDir staging(workDir + QStringLiteral("~pack-XXXXXX"));
    if (!staging.isValid())
        return Status::failure(kOperation, QStringLiteral("cannot create a folder in ") + workDir, 75);
    const QString folder = staging.path() + QLatin1Char('/');
    // Held until the folder is named or removed: another running copy's
    // cleanup leaves it alone however long the copies take. Until the lock
    // is there, the folder's youth keeps it.
    Result<tasklock::Lock> lock = tasklock::hold(staging.path());
    if (!lock.ok())
        return lock.status();

    Status status;
    QSet<int> regions;
    for (const ProjectEntry& entry : selected) {
        status = copyInto(entry.path, folder, entry.fileName, use);
        if (!status.ok())
            break;
        if (!entry.readable() || regions.contains(entry.region))
            continue;
        const QString priceFile = unitpricefile::path(workDir, entry.region);
        if (QFileInfo::exists(priceFile)) {
            status = copyInto(priceFile, folder, unitpricefile::fileName(entry.region), use);
            if (!status.ok())
                break;
        }
        regions.insert(entry.region);
    }
    for (int i = 0; status.ok() && i < kLibraries.size(); ++i)
        status = copyInto(workDir + kLibraries.at(i), folder, kLibraries.at(i), use);
    if (!status.ok())
        return namingAGoneFolder(status, folder); // the temporary folder goes with its contents
    if (use == Staging::ArchivedAndRemoved) {
        // Only a finished pack takes the pack's name: until the archive is
        // verified the files stay under the staging name, which the next
        // pack cleans up if this one is interrupted.
        staging.setAutoRemove(false);
        if (held)
            *held = *lock;
        return folder;
    }
    Result<QString> kept = nameStaged(folder, workDir, name, /*flushFiles=*/ false); // flushed as copied
    if (kept.ok())
        staging.setAutoRemove(false);
    return kept;
}

Result<QString> nameStaged(const QString& stagingFolder, const QString& workDir, const QString& name,
                           bool flushFiles)
{
    if (!isValidPackName(name))
        return Status::failure(kOperation, QStringLiteral("invalid project name"));
    QString folder = stagingFolder;
    if (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    Status status;
    for (const QString& file : flushFiles ? stagedFiles(folder) : QStringList()) {
        status = db::flushFile(folder + QLatin1Char('/') + file);
        if (!status.ok())
            return status;
    }
    // A folder of its own name gets the permissions of any other folder.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                      | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    // Its entries reach the disk before it takes the pack's name, and the name
    // itself right after: a power cut never leaves a pack of empty files.
    status = db::flushFolder(folder);
    if (!status.ok())
        return status;
    // The rename never replaces a folder of that name made meanwhile.
    if (!QDir().rename(folder, workDir + name))
        return Status::failure(kOperation, QStringLiteral("the staged files cannot take the name ") + workDir + name,
                               58)
            .withUserText(QFileInfo::exists(workDir + name)
                              ? QStringLiteral("打包期间工作目录中已建立了同名的目录%1（另一个程序或用户建立），"
                                               "没有打包；请换一个项目名称再打包。")
                                    .arg(name)
                              : QStringLiteral("打包目录未能命名为%1，没有打包。").arg(name));
    status = db::flushFolder(workDir);
    if (!status.ok())
        return status;
    return workDir + name;
}

QStringList stagedFiles(const QString& stagingFolder)
{
    return QDir(stagingFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

Status writeZip(const QString& stagingFolder, const QString& name, const QString& archivePath)
{
    if (!isValidPackName(name))
        return Status::failure(kOperation, QStringLiteral("invalid project name"));
    // A folder that is gone would give an archive of nothing that reads back as such.
    if (!QFileInfo(stagingFolder).isDir())
        return namingAGoneFolder(
            Status::failure(kOperation, QStringLiteral("the staging folder %1 does not exist").arg(stagingFolder), 53),
            stagingFolder);
    if (Status cleaned = db::removeLeftovers(QFileInfo(archivePath).absolutePath(), {kArchivePartPattern});
        !cleaned.ok())
        return cleaned;
    const QString temp = archivePath + QStringLiteral(".part-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QHash<QString, Staged> expected;
    Status status = namingAGoneFolder(writeArchive(stagingFolder, name, temp, expected), stagingFolder);
    if (status.ok()) {
        QHash<QString, bool> found;
        Result<QStringList> read = readArchive(temp, &expected, &found);
        if (!read.ok()) {
            status = read.status();
        } else {
            for (auto it = expected.constBegin(); it != expected.constEnd() && status.ok(); ++it) {
                if (!found.value(it.key(), false))
                    status = Status::failure(kOperation, QStringLiteral("the archive does not hold %1 as it was "
                                                                        "staged").arg(it.key()));
            }
            if (status.ok() && found.size() != expected.size())
                status = Status::failure(kOperation, QStringLiteral("the archive holds entries that were not staged"));
        }
    }
    // Flushed before it takes its name and its folder after: a power cut
    // right after the pack leaves the old archive or the whole new one.
    if (status.ok())
        status = db::renameDurably(temp, archivePath);
    if (!status.ok())
        QFile::remove(temp);
    return status;
}

Result<QStringList> archiveEntries(const QString& archivePath)
{
    return readArchive(archivePath);
}

} // namespace packing
