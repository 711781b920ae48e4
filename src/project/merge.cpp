/*
 * Copies the estimate tables of one result file behind those of another, either in place or into a
 * newly built file. Both merges follow the same path: refuse identical files, open each database
 * under its own connection, run checkCount, take the first file's highest table number as the
 * offset and leave the copying to estrows::Store. The offset must be read before anything is
 * appended, because appending raises that number. Neither merge calls basisMismatch, so a caller
 * that wants the user asked about differing prices has to do it beforehand.
 */
#include "project/merge.h"

#include "common/database.h"
#include "common/filedurability.h"
#include "common/openproject.h"
#include "common/staleflags.h"
#include "common/tasklock.h"
#include "common/worksclass.h"
#include "project/estimaterows.h"
#include "project/projectlock.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

namespace merge {

namespace {

const QString kOperation = QStringLiteral("merge result files");

// The folders a new merged file is built in.
const QString kBuildingPattern = QStringLiteral("~merge-*");

// A connection opened for the length of one merge.
class File {
public:
    // The random name lets several Files be open at once without sharing a connection. A failed
    // open is kept in status_, so status() must be tested before database() is used; until an open
    // succeeds the handle is an invalid default one.
    File(const QString& path, db::Access access)
        : name_(QStringLiteral("merge-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        Result<QSqlDatabase> opened = db::open(name_, path, access);
        if (opened.ok())
            database_ = *opened;
        else
            status_ = opened.status();
    }
    ~File() { close(); }
    // A copy would carry the same connection name, and the first destructor to run would close it
    // under the other.
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Qt wants no QSqlDatabase handle left when a connection is removed, so the member is emptied
    // before the name is closed. A File closed by hand comes through here again from its
    // destructor.
    void close()
    {
        database_ = QSqlDatabase();
        db::close(name_);
    }
    const Status& status() const { return status_; }
    const QSqlDatabase& database() const { return database_; }

private:
    QString name_;
    QSqlDatabase database_;
    Status status_;
};

// Both files intact and the merged file within the table limit.
Status checkCount(const QSqlDatabase& receiving, const QSqlDatabase& source)
{
    // Damage is looked for in both files before any table number is read from them.
    for (const QSqlDatabase* file : {&receiving, &source}) {
        if (Status intact = resultfile::checkIntact(*file); !intact.ok())
            return intact;
    }
    Result<int> highest = highestAfterMerge(receiving, source);
    if (!highest.ok())
        return highest.status();
    // The limit applies to the highest number, not to how many tables there are. A receiving file
    // ending at 500 and a source holding only tables 3 and 13 would reach 513 and are refused,
    // because gaps are kept.
    if (*highest > kMaxTables)
        return Status::failure(kOperation, QStringLiteral("the merged file would hold tables up to number %1, "
                                                          "more than the %2 a project holds")
                                               .arg(*highest)
                                               .arg(kMaxTables))
            .withUserText(QStringLiteral("合并后的文件将超过%1个估价表，不能合并。").arg(kMaxTables));
    return Status::success();
}

bool samePricingBasis(const ProjectHeader& a, const ProjectHeader& b)
{
    // Only these four fields count; files that differ in code, name or date still agree here.
    return a.gclb == b.gclb && a.gys == b.gys && a.djdq == b.djdq && a.wh == b.wh;
}

QString pricingBasisText(const ProjectHeader& h)
{
    static const QString classes[] = {QStringLiteral("一类工程"), QStringLiteral("二类工程"),
                                      QStringLiteral("三类工程"), QStringLiteral("四类工程")};
    // The class is tested before it becomes an array index, so a header with an unknown class
    // shows its bare number instead of reading outside the array.
    const QString worksClass =
        works::isClass(h.gclb) ? classes[h.gclb - works::kClass1] : QStringLiteral("工程类别%1").arg(h.gclb);
    // The two-text arg fills %1 and %2 in one pass; each later arg takes the lowest marker left,
    // so the region lands in %3 and the offshore text in %4.
    return QStringLiteral("%1，%2，单价地区%3，%4")
        .arg(worksClass, h.gys == 1 ? QStringLiteral("工程概算") : QStringLiteral("工程预算"))
        .arg(h.djdq)
        .arg(h.wh ? QStringLiteral("外海") : QStringLiteral("内海"));
}

} // namespace

QString basisMismatch(const std::vector<std::pair<QString, ProjectHeader>>& sources, const QString& targetName,
                      const ProjectHeader& target)
{
    QStringList differing;
    for (const auto& [name, header] : sources) {
        if (!samePricingBasis(header, target))
            differing.append(name + QStringLiteral("：") + pricingBasisText(header));
    }
    if (differing.isEmpty())
        return QString();
    return QStringLiteral("下列文件的工程类别、概预算类别、单价地区或内外海与合并后的文件不同：\n")
           + differing.join(QLatin1Char('\n')) + QLatin1Char('\n') + targetName + QStringLiteral("：")
           + pricingBasisText(target)
           + QStringLiteral("\n合并后这些估价表仍是原文件的单价，不会按合并后的文件重新计价。是否继续合并？");
}

std::optional<QString> sourcePath(const QString& folder, const QString& boxText)
{
    // Blanks around the name are dropped before the tests, so " a1.zq " in "/work" gives
    // "/work/a1.zq". The suffix must be lower case, and the length test turns away a bare ".zq".
    // Whether the file exists is not looked at here.
    const QString name = boxText.trimmed();
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name == QLatin1String(".") || name == QLatin1String("..") || !name.endsWith(QLatin1String(".zq"))
        || name.size() <= 3)
        return std::nullopt;
    return (folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/')) + name;
}

bool sameFile(const QString& a, const QString& b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    const QString canonicalA = first.canonicalFilePath();
    const QString canonicalB = second.canonicalFilePath();
    // A canonical path is empty for a file that does not exist, as the target of a new merge often
    // does not. The comparison then falls back to cleaned absolute paths, which still match
    // "/w/x/../a.zq" with "/w/a.zq" but do not follow links.
    if (!canonicalA.isEmpty() && !canonicalB.isEmpty())
        return canonicalA == canonicalB;
    return QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath());
}

Result<int> highestTable(const QSqlDatabase& file)
{
    Result<std::optional<int>> highest = estrows::Store(file).highestNumber(kOperation);
    if (!highest.ok())
        return highest.status();
    return highest->value_or(0);
}

Result<int> highestAfterMerge(const QSqlDatabase& receiving, const QSqlDatabase& source)
{
    Result<int> offset = highestTable(receiving);
    if (!offset.ok())
        return offset;
    Result<int> appended = highestTable(source);
    if (!appended.ok())
        return appended;
    // The source's last table lands at the sum: 12 and 7 give 19. A source without tables leaves
    // 12.
    return *appended == 0 ? *offset : *offset + *appended;
}

Status appendTables(const QSqlDatabase& source, const QSqlDatabase& target, int offset)
{
    return estrows::Store(target).appendShiftedFrom(source, offset, kOperation);
}

Status mergeInto(const QString& receivingPath, const QString& sourcePath)
{
    if (sameFile(receivingPath, sourcePath))
        return Status::failure(kOperation, QStringLiteral("a file cannot be merged with itself"));
    // Only the receiving file is tested, since the source is opened read-only and never written.
    if (Status free = projectlock::checkFree(receivingPath); !free.ok())
        return free;
    File receiving(receivingPath, db::Access::ReadWrite);
    if (!receiving.status().ok())
        return receiving.status();
    File source(sourcePath, db::Access::ReadOnly);
    if (!source.status().ok())
        return source.status();

    // The limit check, the offset and the append share this transaction, so the offset comes from
    // the same state of the file that the append extends.
    db::Transaction transaction(receiving.database(), kOperation);
    // A transaction that did not start has its reason fetched through commit().
    if (!transaction.active())
        return transaction.commit();
    Status status = checkCount(receiving.database(), source.database());
    if (!status.ok())
        return status;
    Result<int> offset = highestTable(receiving.database());
    if (!offset.ok())
        return offset.status();
    status = appendTables(source.database(), receiving.database(), *offset);
    // The receiving file's stored results no longer cover all its tables.
    OpenProject notTheOpenProject;
    // Each step runs only while the status is still good, so the commit is reached only after the
    // append and both flag resets have succeeded.
    if (status.ok())
        status = staleflags::resetFeeCalculated(receiving.database(), notTheOpenProject);
    if (status.ok())
        status = staleflags::resetAnalysisCurrent(receiving.database(), notTheOpenProject);
    if (status.ok())
        status = transaction.commit();
    return status;
}

Status mergeIntoNewFile(const QString& programDir, const QString& workDir, const ProjectHeader& header,
                        const QString& file1Path, const QString& file2Path)
{
    // The code becomes a file name twice, in the working folder and in the building folder, so it
    // is checked before any path is made from it.
    if (!resultfile::isValidCode(header.gcdh))
        return Status::failure(kOperation, QStringLiteral("invalid project code"));
    const QString target = resultfile::path(workDir, header.gcdh);
    if (sameFile(file1Path, file2Path))
        return Status::failure(kOperation, QStringLiteral("a file cannot be merged with itself"));
    // The last step replaces whatever file bears the target name, which would destroy a source of
    // that name.
    if (sameFile(target, file1Path) || sameFile(target, file2Path))
        return Status::failure(kOperation, QStringLiteral("the new file cannot replace one of the merged files"));
    // The new file's own lock, held to the end: no other running copy opens,
    // replaces or deletes the file while it is merged into.
    Result<projectlock::Lock> targetLock = projectlock::acquire(target);
    if (!targetLock.ok())
        return targetLock.status();
    // Folders an interrupted merge left behind go first.
    if (Status cleaned = db::removeLeftovers(workDir, {}, {kBuildingPattern}); !cleaned.ok())
        return cleaned;

    File file1(file1Path, db::Access::ReadOnly);
    if (!file1.status().ok())
        return file1.status();
    File file2(file2Path, db::Access::ReadOnly);
    if (!file2.status().ok())
        return file2.status();
    // File 1 stands in for the receiving file here, although it is not written: its tables keep
    // their numbers and file 2's go behind them.
    Status status = checkCount(file1.database(), file2.database());
    if (!status.ok())
        return status;
    Result<int> offset = highestTable(file1.database());
    if (!offset.ok())
        return offset.status();

    // Built in a folder of its own beside the target, so the rename stays on
    // one file system and never meets a file of the same name.
    QTemporaryDir building(workDir + QStringLiteral("~merge-XXXXXX"));
    // QTemporaryDir deletes its folder when it goes out of scope, so each return below also
    // discards a half-built file. The folder name is joined to workDir without a separator, so
    // workDir must end in "/".
    if (!building.isValid())
        return Status::failure(kOperation, QStringLiteral("cannot create a temporary folder in ") + workDir, 75);
    // Another running copy's cleanup leaves the folder alone while it is held.
    Result<tasklock::Lock> buildingLock = tasklock::hold(building.path());
    if (!buildingLock.ok())
        return buildingLock.status();
    const QString buildingDir = building.path() + QLatin1Char('/');
    status = resultfile::create(programDir, buildingDir, header);
    if (!status.ok())
        return status;
    const QString built = resultfile::path(buildingDir, header.gcdh);
    {
        // This inner scope ends the transaction and then the connection, in reverse order of
        // declaration, before the built file is moved.
        File created(built, db::Access::ReadWrite);
        if (!created.status().ok())
            return created.status();
        db::Transaction transaction(created.database(), kOperation);
        // File 1 goes in unshifted and file 2 behind it under the same commit. With file 1 ending
        // at 8, tables 1 and 3 of file 2 become 9 and 11.
        status = appendTables(file1.database(), created.database(), 0);
        if (status.ok())
            status = appendTables(file2.database(), created.database(), *offset);
        if (status.ok())
            status = transaction.commit();
    }
    if (!status.ok())
        return status;
    file1.close();
    file2.close();
    // The target is first touched here; after any earlier failure, a file already bearing that
    // name is still the old one.
    return db::replaceDatabase(built, target);
}

} // namespace merge
