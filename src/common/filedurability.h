#pragma once

#include "common/status.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The files of databases: copies, replacements, deletions, temporary files,
// compaction and flushes to the disk, so that a crash or a power cut leaves
// each file old or new, never partial, and no journal of one file is played
// into another. The connections and statements are common/database.h.
namespace db {

// Copies a file byte for byte: written under a temporary name in the target's
// folder, then renamed over the target. On failure the target is as it was.
// Only for templates of the program folder, which nothing writes: a database
// that may carry a journal is copied with copyDatabase().
Status copyFile(const QString& source, const QString& target);

// A journal that a crash leaves beside a database ("<file>-journal") belongs
// to that file alone: SQLite plays it into whatever file next has the name.
// So before a database file is copied, replaced, renamed or deleted it is
// opened read-write once, which rolls a hot journal back and removes it, and
// databases are copied through SQLite, never as bytes.

// Whether a journal (or write-ahead log) lies beside the file.
bool hasJournal(const QString& path);
// Opens the file read-write once so that SQLite rolls a hot journal back.
// Does nothing when no journal lies beside it. Fails (code 75) when the file
// cannot be opened for writing or its journal cannot be played back.
Status recoverJournal(const QString& path);
// Writes a copy of the database `source` into `temp` through SQLite (VACUUM
// INTO; the source opened read-write, so its hot journal is rolled back
// first). `temp` is claimed with claimTemporary; on failure it is removed.
Status vacuumInto(const QString& source, const QString& temp);
// Whether a copy is flushed to the disk when complete: always, unless it is
// only read and removed again (a staging copy that an archive holds).
enum class Flush { ToDisk, None };
// The same through a connection already open on the source (read-write, so
// any hot journal was rolled back when it first read).
Status vacuumInto(const QSqlDatabase& source, const QString& temp, Flush flush = Flush::ToDisk);
// Copies a database through SQLite: the source's journal recovered, VACUUM
// INTO a new temporary file beside the target, then renamed over the target
// (replaceDatabase). On failure the target is as it was and no temporary file
// is left.
Status copyDatabase(const QString& source, const QString& target);
// Renames the finished database `from` over `to`: `to`'s journal is recovered
// and what is left of it removed first (a journal without its file too), so
// no journal of an old file is ever played into the new one.
Status replaceDatabase(const QString& from, const QString& to);
// Deletes a database file together with its journal, after the journal has
// been recovered. A file that does not exist is no failure.
Status removeDatabase(const QString& path);
// Cleans up what an interrupted task of the program left in `folder`: every
// file whose name matches one of `filePatterns` (removeDatabase), and every
// folder matching `folderPatterns` with its contents (links are removed,
// never followed). Only for names that are the program's own temporaries;
// one whose task lock a running instance holds (tasklock) is its work in
// progress and stays, and so does one without a lock untouched for less than
// kLeftoverAge.
inline constexpr int kLeftoverAgeSeconds = 120;
Status removeLeftovers(const QString& folder, const QStringList& filePatterns,
                       const QStringList& folderPatterns = {});
// Claims the name of one of the program's temporary files: a leftover of an
// earlier run under that name is removed with its journal (a symbolic link is
// removed itself and never followed), then an empty file is created
// exclusively, so nothing planted under the name can redirect the write.
Status claimTemporary(const QString& path);
// Claims the name as claimTemporary does and writes `data` into the file
// through the descriptor of that claim, flushed to the disk: the bytes land
// in the new file and nowhere else. On failure the file is removed again.
Status writeTemporary(const QString& path, const QByteArray& data);

// Compacts a closed database file: VACUUM INTO `tempPath` (in the same folder,
// claimed with claimTemporary), then an atomic rename over the original. The
// original is never deleted first; on failure it is left as it was and the
// temporary copy is removed.
Status compact(const QString& path, const QString& tempPath);

// Renames `from` over `to` atomically (an existing `to` is replaced).
Status renameOver(const QString& from, const QString& to);
// Flushes a file's content to the disk (fsync). Fails (code 75) when the file
// cannot be opened or the disk reports an error.
Status flushFile(const QString& path);
// Flushes a folder's entries to the disk, so that names created, removed or
// renamed in it survive a power cut.
Status flushFolder(const QString& folder);
// Puts a finished file (or folder, already flushed by the caller) under its
// name so that a power cut leaves the old or the new one there, never an
// empty or partial file: `from` is flushed (files only), renamed over `to`,
// and `to`'s folder flushed.
Status renameDurably(const QString& from, const QString& to);

} // namespace db
