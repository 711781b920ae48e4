#include "project/merge.h"

#include "common/appstate.h"
#include "common/database.h"
#include "common/staleflags.h"
#include "project/projectlock.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QTemporaryDir>
#include <QUuid>

namespace merge {

namespace {

const QString kOperation = QStringLiteral("merge result files");

const QString kSelectHighest = QStringLiteral("select max(gjbxh) from dejg");
// The folders a new merged file is built in.
const QString kBuildingPattern = QStringLiteral("~merge-*");

// Where each copied table keeps its number: position 0 of `data`, 3 of `dejg`.
// Only lines of a table travel: a line of no table (number 0) would join the
// receiving file's last table once shifted.
struct CopiedTable {
    const char* name;
    int numberPosition;
    const char* filter;
    const char* order;
};
const CopiedTable kCopied[] = {
    {"data", 0, "where gjbxh in (select gjbxh from dejg)", "rowid"},
    {"dejg", 3, "", "gjbxh, rowid"},
};

// A connection opened for the length of one merge.
class File {
public:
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
    File(const File&) = delete;
    File& operator=(const File&) = delete;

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

Status queryFailure(const QString& what, const QSqlQuery& query)
{
    const QString text = query.lastError().text().trimmed();
    return Status::failure(kOperation, what + QStringLiteral(": ")
                                           + (text.isEmpty() ? QStringLiteral("unknown database error") : text));
}

Status copyShifted(const QSqlDatabase& source, const QSqlDatabase& target, const CopiedTable& table, int offset)
{
    const QString name = QString::fromLatin1(table.name);
    const QStringList from = db::columns(source, name);
    const QStringList to = db::columns(target, name);
    const int n = int(std::min(from.size(), to.size()));
    if (n <= table.numberPosition)
        return Status::failure(kOperation, QStringLiteral("the table %1 lacks its layout").arg(name));

    QStringList selected;
    QStringList inserted;
    QStringList marks;
    for (int i = 0; i < n; ++i) {
        selected << db::ident(from.at(i));
        inserted << db::ident(to.at(i));
        marks << QStringLiteral("?");
    }
    QSqlQuery select(source);
    select.setForwardOnly(true);
    if (!select.exec(QStringLiteral("select %1 from %2 %3 order by %4")
                         .arg(selected.join(QStringLiteral(", ")), db::ident(name), QString::fromLatin1(table.filter),
                              QString::fromLatin1(table.order))))
        return queryFailure(QStringLiteral("read ") + name, select);
    QSqlQuery insert(target);
    if (!insert.prepare(QStringLiteral("insert into %1 (%2) values (%3)")
                            .arg(db::ident(name), inserted.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))))
        return queryFailure(QStringLiteral("prepare ") + name, insert);
    while (select.next()) {
        for (int i = 0; i < n; ++i) {
            QVariant value = select.value(i);
            if (i == table.numberPosition)
                value = value.toInt() + offset;
            insert.bindValue(i, value);
        }
        if (!insert.exec())
            return queryFailure(QStringLiteral("write ") + name, insert);
    }
    if (select.lastError().isValid())
        return queryFailure(QStringLiteral("read ") + name, select);
    return Status::success();
}

// Both files intact and the merged file within the table limit.
Status checkCount(const QSqlDatabase& receiving, const QSqlDatabase& source)
{
    for (const QSqlDatabase* file : {&receiving, &source}) {
        if (Status intact = resultfile::checkIntact(*file); !intact.ok())
            return intact;
    }
    Result<int> highest = highestAfterMerge(receiving, source);
    if (!highest.ok())
        return highest.status();
    if (*highest > kMaxTables)
        return Status::failure(kOperation, QStringLiteral("the merged file would hold tables up to number %1, "
                                                          "more than the %2 a project holds")
                                               .arg(*highest)
                                               .arg(kMaxTables))
            .withUserText(QStringLiteral("合并后的文件将超过%1个估价表，不能合并。").arg(kMaxTables));
    return Status::success();
}

} // namespace

std::optional<QString> sourcePath(const QString& folder, const QString& boxText)
{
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
    if (!canonicalA.isEmpty() && !canonicalB.isEmpty())
        return canonicalA == canonicalB;
    return QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath());
}

Result<int> highestTable(const QSqlDatabase& file)
{
    Result<QVariant> highest = db::scalar(file, kSelectHighest, {}, kOperation);
    if (!highest.ok())
        return highest.status();
    return highest->isNull() ? 0 : highest->toInt();
}

Result<int> highestAfterMerge(const QSqlDatabase& receiving, const QSqlDatabase& source)
{
    Result<int> offset = highestTable(receiving);
    if (!offset.ok())
        return offset;
    Result<int> appended = highestTable(source);
    if (!appended.ok())
        return appended;
    return *appended == 0 ? *offset : *offset + *appended;
}

Status appendTables(const QSqlDatabase& source, const QSqlDatabase& target, int offset)
{
    for (const CopiedTable& table : kCopied) {
        Status status = copyShifted(source, target, table, offset);
        if (!status.ok())
            return status;
    }
    return Status::success();
}

Status mergeInto(const QString& receivingPath, const QString& sourcePath)
{
    if (sameFile(receivingPath, sourcePath))
        return Status::failure(kOperation, QStringLiteral("a file cannot be merged with itself"));
    if (Status free = projectlock::checkFree(receivingPath); !free.ok())
        return free;
    File receiving(receivingPath, db::Access::ReadWrite);
    if (!receiving.status().ok())
        return receiving.status();
    File source(sourcePath, db::Access::ReadOnly);
    if (!source.status().ok())
        return source.status();

    db::Transaction transaction(receiving.database(), kOperation);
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
    AppState notTheOpenProject;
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
    if (!resultfile::isValidCode(header.gcdh))
        return Status::failure(kOperation, QStringLiteral("invalid project code"));
    const QString target = resultfile::path(workDir, header.gcdh);
    if (sameFile(file1Path, file2Path))
        return Status::failure(kOperation, QStringLiteral("a file cannot be merged with itself"));
    if (sameFile(target, file1Path) || sameFile(target, file2Path))
        return Status::failure(kOperation, QStringLiteral("the new file cannot replace one of the merged files"));
    if (Status free = projectlock::checkFree(target); !free.ok())
        return free;
    // Folders an interrupted merge left behind go first.
    if (Status cleaned = db::removeLeftovers(workDir, {}, {kBuildingPattern}); !cleaned.ok())
        return cleaned;

    File file1(file1Path, db::Access::ReadOnly);
    if (!file1.status().ok())
        return file1.status();
    File file2(file2Path, db::Access::ReadOnly);
    if (!file2.status().ok())
        return file2.status();
    Status status = checkCount(file1.database(), file2.database());
    if (!status.ok())
        return status;
    Result<int> offset = highestTable(file1.database());
    if (!offset.ok())
        return offset.status();

    // Built in a folder of its own beside the target, so the rename stays on
    // one file system and never meets a file of the same name.
    QTemporaryDir building(workDir + QStringLiteral("~merge-XXXXXX"));
    if (!building.isValid())
        return Status::failure(kOperation, QStringLiteral("cannot create a temporary folder in ") + workDir, 75);
    const QString buildingDir = building.path() + QLatin1Char('/');
    status = resultfile::create(programDir, buildingDir, header);
    if (!status.ok())
        return status;
    const QString built = resultfile::path(buildingDir, header.gcdh);
    {
        File created(built, db::Access::ReadWrite);
        if (!created.status().ok())
            return created.status();
        db::Transaction transaction(created.database(), kOperation);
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
    return db::replaceDatabase(built, target);
}

} // namespace merge
