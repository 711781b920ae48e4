#pragma once

#include "common/status.h"

#include <QString>
#include <QStringList>

struct AppSettings;
struct OpenProject;
class Prompter;

// The working folder: where the result files, the unit-price files and the
// user libraries live. These are the rules the settings window applies when
// the user confirms a folder, kept free of widgets.
namespace workfolder {

// The user libraries a working folder holds, in the order a new folder is
// stocked with them from the program folder.
const QStringList& libraries();

// The library whose presence makes a folder count as a working folder.
inline const QString kMarkerLibrary = QStringLiteral("zbdek.mdb");

// The candidate folder from the text typed or chosen: trimmed of blanks; "~/"
// stands for the home folder; a relative path is taken from `base`; "." and
// ".." are resolved; ends with "/". An empty text gives "/" (and is refused
// with the root).
QString normalise(const QString& typed, const QString& base);

// A working folder at the root of the file system is refused.
bool isRoot(const QString& folder);

// Whether the folder holds the marker library.
bool isWorkingFolder(const QString& folder);

// Creates the folder (an existing one is simply used) and copies from the
// program folder the libraries that are MISSING there, in library order. A
// library the folder already has is never touched: it is the user's data.
// Returns the names copied.
Result<QStringList> stock(const QString& programDir, const QString& folder);

// Seeds the default working folder, the user's own folder, from the
// program folder's shipped files: the libraries missing there (as stock()
// does), and, when the folder was not yet a working folder, the shipped
// region files (dj<N>.djk) missing there too, so that a first start can make
// a project at once. A file the folder holds is the user's and is never
// touched, whatever the program folder's copy has become since; a region
// file the user removed later stays removed. Returns the names copied.
Result<QStringList> seed(const QString& programDir, const QString& folder);

// The settings window's choices at the moment of confirmation.
struct Choice {
    int estimateKind = 1;   // gys1 -> 1, gys2 -> 2
    int entryEditMode = 1;  // mod1 -> 1, mod2 -> 2
    int priceInputMode = 1; // djinp1 -> 1, djinp2 -> 2
    bool useFolderNextStart = false; // Check1
    QString typedFolder;    // the text of gzml
};

enum class Outcome {
    Refused,  // root folder, or the save question escaped: the window stays open, nothing changed
    Declined, // folder creation declined: WorkDir back to `rememberedWorkDir`, window stays open
    Failed,   // reported through the error report: WorkDir back, window stays open
    Done,     // the window closes and the list shows the working folder then in force
};

// Confirms the settings window:
//  1. every database is closed;
//  2. the typed folder is normalised (relative paths from `base`);
//  3. the root is refused ("工作目录不能为根目录！请选择或创建子目录！", with a beep);
//  4. EstimateKind takes the choice;
//  5. "是否保存当前配置" (title "状态设置"): No takes the folder for this run only
//     and writes nothing; Esc changes nothing and the window stays (Refused);
//  6. Yes takes the two modes and the folder; a folder that holds the marker
//     library gets zq.ini written, and PrevWorkDir becomes the folder;
//  7. any other folder is offered for creation: "该目录不存在！是否创建？", or
//     for an existing folder without the libraries "该目录不是工作目录，是否在
//     其中建立工作目录？"; No restores the remembered folder; Yes creates and stocks it (missing
//     libraries only) and writes zq.ini, PrevWorkDir staying as it was.
// A folder taken (5, 6 or 7) has its libraries and region files brought to
// this program's layouts first, as start-up does; one of a newer layout, or
// one that cannot be upgraded, is reported by name and the folder is not
// taken (Failed: zq.ini and the folder in force as they were).
Outcome confirm(AppSettings& state, const OpenProject& open, const Choice& choice, const QString& rememberedWorkDir,
                const QString& base, const QString& iniPath, Prompter& prompter);

// Removes what an interrupted task of the program left in the working
// folder: its files under construction ("~<name>.new": a result file being
// saved as or created, a region file, a restored library) and the folders of
// a merge or a pack being built, unless a running copy still holds them
// (tasklock); and the lock files that a copy killed mid-task left beside a
// file or folder that is no longer there (a project's lock too). Called at
// start-up.
Status removeLeftovers(const QString& workDir);

} // namespace workfolder
