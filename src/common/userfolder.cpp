/*
 * Works out the user's data folder as an absolute path.
 */
#include "common/userfolder.h"

#include <QDir>
#include <QStandardPaths>

namespace userfolder {

QString path()
{
    QString folder = qEnvironmentVariable(kOverrideVariable).trimmed();
    // A variable holding only blanks counts as unset.
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    folder = QDir::cleanPath(QDir(folder).absolutePath());
    // Only a root still ends in "/" after cleanPath().
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace userfolder
