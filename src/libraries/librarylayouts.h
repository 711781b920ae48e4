#pragma once

#include "common/filelayout.h"
#include "common/status.h"

#include <QString>

// The layout of each user library the program writes, by its file name: the
// version its master carries and the steps that bring an older file to it
// (filelayout). Start-up brings the working folder's libraries up to date,
// and a restore every library it copies in, through the same steps as the
// library's own writers.
namespace librarylayouts {

// The kind of a library file ("bccl.mdb", "dj12.djk"); nullptr for a file
// whose layout is not registered here.
const filelayout::Kind* kindOf(const QString& fileName);

// Brings the library `path` up to date when its kind is known; a library of
// a newer layout is refused by name and left as it is.
Status bringUpToDate(const QString& path);
// The same for a copy that is to take the name `name` (a staged copy of a
// restore, brought up to date before it replaces the library).
Status bringUpToDate(const QString& path, const QString& name);

// Every registered library of `folder` that is there, up to date: the first
// failure is returned, the others are still upgraded.
Status bringFolderUpToDate(const QString& folder);

} // namespace librarylayouts
