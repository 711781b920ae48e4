#pragma once

#include <QString>
#include <QStringList>

// The drive and folder lists of the settings and file windows. This platform
// has no drive letters: the "drives" are the root and the mounted volumes.
QStringList driveRoots();
// The path a folder list shows: no trailing "/" except at the root.
QString folderListPath(const QString& folder);
