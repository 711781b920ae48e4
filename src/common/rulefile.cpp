/*
 * Resolves the rule's path against the disk on each call and keeps no state, so a user copy
 * deleted between two calls is stocked again by the next.
 */
#include "common/rulefile.h"

#include "common/appsettings.h"
#include "common/database.h"
#include "common/filedurability.h"

#include <QDir>
#include <QFileInfo>

namespace rulefile {

namespace {

// "D:/data" and "D:/data/" both give "D:/data/"; an empty folder would give "/", the root, so
// locate() tests userDir for empty first.
QString withSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

Result<QString> locate(const QString& programDir, const QString& userDir)
{
    const QString source = withSlash(programDir) + kFileName;
    if (userDir.isEmpty())
        return source;
    const QString folder = withSlash(userDir);
    const QString target = folder + kFileName;
    // With neither file there, this returns success before any folder is made.
    if (QFileInfo::exists(target) || !QFileInfo::exists(source))
        return target;
    // mkpath also returns true for a folder that already exists, so a user folder merely lacking
    // the rule goes on to the copy.
    if (!QDir().mkpath(folder))
        return Status::failure(QStringLiteral("create ") + folder, QStringLiteral("the folder cannot be created"), 75)
            .withUserText(QStringLiteral("无法建立用户数据目录，补充规定库未能复制到其中：") + folder);
    // The program folder's copy is never written, so it is copied as the template it is.
    if (Status copied = db::copyFile(source, target); !copied.ok())
        return copied.withUserText(QStringLiteral("无法把补充规定库复制到用户数据目录：") + folder);
    return target;
}

Result<QString> path(const AppSettings& state)
{
    return locate(state.programDir, state.userDir);
}

} // namespace rulefile
