#pragma once

#include "common/status.h"
#include "common/tasklock.h"

#include <QString>
#include <QStringList>

#include <vector>

// Packing the result files of one works project: a staging folder
// <WorkDir><name> with the chosen result files, the unit-price files of their
// regions and the user libraries, optionally written into a zip archive
// <archive folder><name>.zip. The archive is written under a temporary name,
// read back in full and compared with the staged files before it takes its
// name; only a verified archive lets the staging folder be removed.
namespace packing {

// The user libraries copied into every pack, in this order.
inline const QStringList kLibraries = {
    QStringLiteral("bccl.mdb"),  QStringLiteral("zbdek.mdb"),  QStringLiteral("zqjjk.mdb"),
    QStringLiteral("zqjjk3.mdb"), QStringLiteral("zqjjk4.mdb"), QStringLiteral("hntsj.mdb"),
};

// One result file of the working folder as the pack list shows it.
struct ProjectEntry {
    QString path;      // full path
    QString fileName;  // bare name
    QString listText;  // "<i>.<gcmc>(<gcdh>)"
    int region = -1;   // info.djdq; -1 when the header cannot be read
    bool readable() const { return region >= 0; }
};

// gysFileList1: every result file of the folder, in name order; a file whose
// header cannot be read is listed with a note and packed without a
// unit-price file.
std::vector<ProjectEntry> listProjects(const QString& workDir);

// A pack name becomes a folder and an archive name: one path component,
// trimmed, without blank ? * / \ : ; < > and without "..".
bool isValidPackName(const QString& name);

// What becomes of the staged folder: kept as the pack's result (its files are
// flushed to the disk), or only written into an archive and removed then
// (the archive holds them; the sources stay where they are).
enum class Staging { Kept, ArchivedAndRemoved };

// Copies the entries, their unit-price files (each region once; a missing one
// is passed over) and the libraries into a new staging folder of the working
// folder. Kept: the folder, flushed, takes the name <workDir><name>/ (which
// must not exist yet) and that path is returned. ArchivedAndRemoved: the
// folder keeps its staging name (returned, "/"-terminated) for writeZip and
// is removed by the caller, or named with nameStaged when the archive fails.
// On failure the folder is removed again. The staging folder is held under
// its task lock while it is filled; with ArchivedAndRemoved `held` receives
// that lock, to be kept until the folder is named or removed.
Result<QString> stage(const QString& workDir, const QString& name, const std::vector<ProjectEntry>& selected,
                      Staging use = Staging::Kept, tasklock::Lock* held = nullptr);

// Gives a staged folder the pack's name <workDir><name>: its files flushed
// first (unless they already were), then the folder, renamed, then the
// working folder. Fails when a folder of that name exists.
Result<QString> nameStaged(const QString& stagingFolder, const QString& workDir, const QString& name,
                           bool flushFiles = true);

// The names a staged folder holds, in the order they are archived (sorted).
QStringList stagedFiles(const QString& stagingFolder);

// Writes every file of `stagingFolder` into the zip archive `archivePath` as
// "<name>/<file>" (after a folder entry "<name>/"), then reads the archive back
// and compares every entry's name, size and content byte for byte with the staged
// file. Written under a temporary name in the archive's folder and renamed
// over `archivePath` only once verified; on failure no archive is left.
Status writeZip(const QString& stagingFolder, const QString& name, const QString& archivePath);

// The entry names of an archive, in archive order; every entry is read in
// full, so a damaged archive fails.
Result<QStringList> archiveEntries(const QString& archivePath);

} // namespace packing
