#include "common/filelayout.h"

#include "common/database.h"

namespace filelayout {

Result<int> versionOf(const QSqlDatabase& file)
{
    Result<QVariant> version = db::scalar(file, QStringLiteral("pragma user_version"), {},
                                          QStringLiteral("read the layout version of ") + file.databaseName());
    if (!version.ok())
        return version.status();
    return version->toInt();
}

namespace {

Status newer(const QSqlDatabase& file, const Kind& kind, int found)
{
    return Status::failure(QStringLiteral("check the layout of ") + file.databaseName(),
                           QStringLiteral("layout version %1, newer than %2").arg(found).arg(kind.version),
                           kNewerLayout)
        .withUserText(QStringLiteral("%1是更新版本的本程序写的（文件格式版本%2，本程序的为%3），本程序不能使用它，"
                                     "文件未作改动。请用新版本的程序打开。")
                          .arg(kind.userName)
                          .arg(found)
                          .arg(kind.version));
}

} // namespace

Status checkNotNewer(const QSqlDatabase& file, const Kind& kind)
{
    Result<int> found = versionOf(file);
    if (!found.ok())
        return found.status();
    return *found > kind.version ? newer(file, kind, *found) : Status::success();
}

Status bringUpToDate(const QSqlDatabase& file, const Kind& kind)
{
    Result<int> found = versionOf(file);
    if (!found.ok())
        return found.status();
    if (*found > kind.version)
        return newer(file, kind, *found);
    if (*found == kind.version)
        return Status::success();
    const QString operation = QStringLiteral("upgrade the layout of ") + file.databaseName();
    db::Transaction transaction(file, operation);
    if (kind.upgrade) {
        if (Status upgraded = kind.upgrade(file, *found, operation); !upgraded.ok())
            return upgraded;
    }
    // A validated integer: the pragma takes no bound value.
    if (Status stamped = db::run(file, QStringLiteral("pragma user_version = %1").arg(kind.version), {}, operation);
        !stamped.ok())
        return stamped;
    return transaction.commit();
}

} // namespace filelayout
