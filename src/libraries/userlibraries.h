#pragma once

#include "common/filelayout.h"
#include "common/status.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <vector>

struct AppSettings;
class Prompter;

// Backup and restore of the user libraries: the base-price libraries, the
// region unit-price files, the supplementary library, the self-compiled quota
// library, the mix library and the supplementary fee rule.
//
// No library is ever lost or left half-written. Every file travels through
// SQLite (db::copyDatabase): its journal is rolled back first, the copy is
// completed under a temporary name beside the destination and renamed over
// it, so the destination holds its old or its new content at every moment.
// A region file restored under another number gets that number in the
// temporary copy before the rename. The supplementary items and
// self-compiled quotas of a backup are merged into a library the target
// already holds in one transaction on that library, the backup attached read
// only. A file that is not the library its name promises is refused before
// anything is written.
namespace userlibs {

// The six groups, in the order of the check boxes Check1..Check6.
enum Group : int { BasePrices, RegionFiles, Supplementary, SelfQuotas, Mixes, FeeRule };
inline constexpr int kGroups = 6;

struct GroupSpec {
    QString caption;      // "&A.基价单价库"
    QString library;      // "基价库": how the messages name it
    QStringList files;    // in copy order; empty for the region files
    QString backupQuestion;
    QString backupStatus;
    QString restoreQuestion; // empty where the group merges or asks per file
    QString restoreStatus;
};
const std::array<GroupSpec, kGroups>& groups();

// The folder a group's files live in on the program's side: the fee rule in
// its own place (rulefile.h), every other library in `libraryFolder`.
// Folders are "/"-terminated.
struct Places {
    QString libraryFolder; // the working folder (or the folder chosen in its place)
    QString ruleFolder;    // where qf_bc.mdb is kept
    QString programDir;    // the masters every restored file is checked against
};
// The places for the running program with `libraryFolder` in place of the
// working folder; fails when the fee rule's place cannot be made.
Result<Places> placesFor(const AppSettings& state, const QString& libraryFolder);

// A folder text as the windows show it, "/"-terminated for building paths.
QString folderPath(const QString& folder);

// FindFileType: whether `folder` holds the group's first file (for the region
// files: any "*.djk").
bool holdsGroup(const QString& folder, Group group);

// One entry of the unit-price list: the file, its region number (the leading
// digits of the three characters after "dj") and its description.
struct RegionEntry {
    QString fileName;
    int region = 0;
    QVariant description; // null when the file has none
    // "N", or "N  description".
    QString listText() const;
};
// DJ_list: the "*.djk" files of `folder` by name. A file that cannot be read
// ends the listing: the entries before it are returned with the failure.
struct RegionListing {
    std::vector<RegionEntry> entries;
    Status failure;
};
RegionListing listRegionFiles(const QString& folder);

// The bytes of a group's files in `folder` (the region files are counted one
// by one by the window). A missing file fails with code 53.
Result<qint64> groupBytes(const QString& folder, Group group);
Result<qint64> fileBytes(const QString& path);

// "已选N个文件 共M字节".
QString totalsText(qint64 files, qint64 bytes);

// What the user chose in a window.
struct Choice {
    QString sourceDir; // backup: the source folder; restore: the backup folder
    QString targetDir; // backup: the backup folder as typed; restore: the target folder
    std::array<bool, kGroups> groups{};
    QStringList regionFiles; // the file names selected in the list, in list order
};

// What a run copied, and what it left as it was after a No to its question.
struct Summary {
    QStringList done;
    QStringList skipped;
};

struct Hooks {
    // The status panel's text ("" empties it).
    std::function<void(const QString&)> status;
    // The rule editor, shown modal after the fee rule was restored; the
    // restore goes on when it returns.
    std::function<void()> ruleEditor;
    // Filled with what the run copied and skipped, when given.
    Summary* summary = nullptr;
};

// The closing question of a run: "文件拷贝完毕，是否退出？" when everything
// ticked was copied, else what was copied and what was not.
QString closingQuestion(const Summary& summary);

enum class Outcome {
    Done,    // every ticked group was handled (the final question comes next)
    Refused, // a choice was refused with a message; nothing was written
    Failed,  // a failure was reported; what was finished before it stays
};

// UserFileBK's run: copies the ticked groups from the source folder (the fee
// rule from its own place) into the backup folder, creating that folder (one
// level) when it is missing, asking before an existing copy is replaced.
Outcome backup(const AppSettings& state, Prompter& prompter, const Choice& choice, const Hooks& hooks);

// UserFileRE's run: the ticked groups from the backup folder into the target
// folder (the fee rule into its own place): whole libraries after a question,
// region files replaced or restored under another number, the supplementary
// items and self-compiled quotas merged into the target's libraries.
Outcome restore(const AppSettings& state, Prompter& prompter, const Choice& choice, const Hooks& hooks);

// Whether `path` opens as a database and holds every table of `masterPath`
// with its column count, but for what the upgrade of its layout `kind` mends
// in a file of an older layout: a table it adds may be missing, a table it
// widens may hold only the first of its columns. The failure names the file
// in Chinese.
Status checkLibraryFile(const QString& path, const QString& masterPath, const filelayout::Kind* kind = nullptr);

// Bccl_RE and Bccj_RE: the materials (with their main-material rows) and the
// ships and machines of the backup's bccl.mdb merged into the target's. A
// code new to the target is added; for a code it holds the user replaces the
// item, appends the backup's under a new code, or skips it, the question
// showing both prices; an item the target holds as it is in the backup is
// skipped without a question. The questions come first; the changes are
// written in one transaction.
// What a merge brought: the items written (new, replaced or appended), those
// skipped for being in the target as they are in the backup, and the codes
// given to appended items ("BC12（备份中的BC5）").
struct SuppMergeCount {
    int loaded = 0;
    int same = 0;
    QStringList appended;
};
Status mergeSupplementary(Prompter& prompter, const QString& backupPath, const QString& targetPath,
                          SuppMergeCount* count = nullptr);

// ZBde_RE: the backup's quotas appended to the target's zbdek.mdb as N + 1,
// N + 2, ... in the backup's number order (N the target's highest number),
// their de, xm and khk rows following them; rows of no quota are left out.
// A backup quota equal to one the target holds (name, unit, unit quantity,
// every line and bracket, whatever its number) is skipped, so restoring into
// the library a backup came from adds only what it lacks; no quota of the
// target is renumbered. One transaction. `count`, when given, receives how
// many were appended and skipped.
struct QuotaMergeCount {
    int appended = 0;
    int skipped = 0;
};
Status mergeSelfQuotas(const QString& backupPath, const QString& targetPath, QuotaMergeCount* count = nullptr);

// Finishes what an interrupted backup or restore left in `folder` of a group
// whose files are replaced together (the base prices: zqjjk.mdb, zqjjk3.mdb,
// zqjjk4.mdb): when its record of the renames stands, every file it names is
// renamed into place; otherwise the staged copies are removed and the files
// stay as they were. Backup and restore run it on their folders first.
Status finishGroupReplacement(const QString& folder);

// Restores the region file `source` as `target` with region number `region`
// written into its identity row in the temporary copy before the rename.
Status restoreRegionAs(const QString& source, const QString& target, int region);

} // namespace userlibs
