#pragma once

#include <QString>

// The connection name of the open project, apart from the file tasks so that
// creating a project (newproject.cpp) and opening one (filetasks.cpp) share it
// without the one including the other.
namespace filetasks {

// The open project: opened by the open and new-project tasks, closed with it.
inline const QString kProjectDb = QStringLiteral("ProjectDb");

} // namespace filetasks
