#include "common/rulefile.h"

#include "common/appsettings.h"
#include "common/database.h"
#include "common/filedurability.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace rulefile {

namespace {

QString withSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

QString folderFor(const QString& programDir, bool programDirWritable, const QString& dataDir)
{
    return withSlash(programDirWritable ? programDir : dataDir);
}

Result<QString> locate(const QString& programDir, bool programDirWritable, const QString& dataDir)
{
    const QString folder = folderFor(programDir, programDirWritable, dataDir);
    const QString target = folder + kFileName;
    const QString source = withSlash(programDir) + kFileName;
    if (programDirWritable || QFileInfo::exists(target) || !QFileInfo::exists(source))
        return target;
    if (!QDir().mkpath(folder))
        return Status::failure(QStringLiteral("create ") + folder, QStringLiteral("the folder cannot be created"), 75)
            .withUserText(QStringLiteral("无法在用户数据目录中建立补充规定库：") + folder);
    // The installed copy is never written, so it is copied as the template it is.
    if (Status copied = db::copyFile(source, target); !copied.ok())
        return copied.withUserText(QStringLiteral("无法把补充规定库复制到用户数据目录：") + folder);
    return target;
}

Result<QString> path(const AppSettings& state)
{
    return locate(state.programDir, QFileInfo(state.programDir).isWritable(),
                  QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

} // namespace rulefile
