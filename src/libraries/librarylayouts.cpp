/*
 * Finds the layout that belongs to a library file name and applies it to one file or to a whole
 * folder. kindOf() makes the choice, bringUpToDate() opens the file and hands it with its layout
 * to filelayout, and bringFolderUpToDate() repeats this for the registered names and the region
 * files it finds.
 */
#include "libraries/librarylayouts.h"

#include "common/database.h"
#include "libraries/mixlayout.h"
#include "libraries/supplibrary.h"
#include "project/unitpricefile.h"

#include <QDir>
#include <QFileInfo>

#include <map>

namespace librarylayouts {

namespace {

// A library whose layout has had one version: the number is all an
// upgrade writes.
filelayout::Kind stampOnly(const QString& userName)
{
    return {userName, 1, {}, {}, {}};
}

const std::map<QString, filelayout::Kind>& kinds()
{
    // Built on the first call and kept for the rest of the run, so the pointers kindOf() gives out
    // stay valid.
    static const std::map<QString, filelayout::Kind> registered = {
        {QStringLiteral("bccl.mdb"), supplib::layout()},
        {QStringLiteral("hntsj.mdb"), mixlayout::layout()},
        {QStringLiteral("zbdek.mdb"), stampOnly(QStringLiteral("自编定额库zbdek.mdb"))},
        {QStringLiteral("zqjjk.mdb"), stampOnly(QStringLiteral("基价库zqjjk.mdb"))},
        {QStringLiteral("zqjjk3.mdb"), stampOnly(QStringLiteral("基价库zqjjk3.mdb"))},
        {QStringLiteral("zqjjk4.mdb"), stampOnly(QStringLiteral("基价库zqjjk4.mdb"))},
        {QStringLiteral("qf_bc.mdb"), stampOnly(QStringLiteral("补充规定库qf_bc.mdb"))},
    };
    return registered;
}

bool isRegionFile(const QString& fileName)
{
    return fileName.startsWith(QLatin1String("dj")) && fileName.endsWith(QLatin1String(".djk"));
}

} // namespace

const filelayout::Kind* kindOf(const QString& fileName)
{
    // Region files share one layout and are recognised by pattern, as their names are not in the
    // map.
    if (isRegionFile(fileName))
        return &unitpricefile::layout();
    const auto found = kinds().find(fileName);
    return found == kinds().end() ? nullptr : &found->second;
}

Status bringUpToDate(const QString& path)
{
    return bringUpToDate(path, QFileInfo(path).fileName());
}

Status bringUpToDate(const QString& path, const QString& name)
{
    const filelayout::Kind* kind = kindOf(name);
    // An unknown name or an absent file counts as success, which lets the folder pass try each
    // registered name without looking first.
    if (!kind || !QFileInfo(path).isFile())
        return Status::success();
    // Works on a copy, because the region layout is shared and the file name added below belongs
    // to this call alone.
    filelayout::Kind named = *kind;
    if (isRegionFile(name))
        named.userName += name;
    db::ScopedFile file(path, db::Access::ReadWrite);
    if (!file.ok())
        return file.status();
    return filelayout::bringUpToDate(file.database(), named);
}

Status bringFolderUpToDate(const QString& folder)
{
    QStringList names;
    for (const auto& entry : kinds())
        names.append(entry.first);
    names += QDir(folder).entryList({QStringLiteral("dj*.djk")}, QDir::Files, QDir::Name);
    Status first = Status::success();
    for (const QString& name : names) {
        const Status upgraded = bringUpToDate(QDir(folder).filePath(name));
        // Keeps the first failure while the loop goes on to the remaining files.
        if (!upgraded.ok() && first.ok())
            first = upgraded;
    }
    return first;
}

} // namespace librarylayouts
