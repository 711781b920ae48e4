#pragma once

#include "common/status.h"

#include <QString>
#include <QStringList>

struct AppSettings;

// zq.ini: the four choices that outlive a run (estimate kind, entry edit mode,
// price-input mode, working folder). The main window reads the file once at
// start-up; the settings window rewrites it whole.
//
// The file is read line by line. Each line is trimmed of blanks and recognised
// by its first characters, compared case-sensitively; the value is taken from
// the END of the line, not parsed after the equals sign:
//   "gys"   last three characters "001" give 1, anything else 2
//   "modi"  likewise
//   "djinp" likewise (so "djinp=001" and "djinp = 001" read alike)
//   "mlid"  last character "1" enables the folder line, anything else disables it
//   "gzml"  the text from the sixth character on is the working folder, taken
//           only while an earlier "mlid" line has enabled it
//   "gcszd" recognised, no effect
// Every other line ("azml=" included) is ignored; a later line of a key wins.
namespace zqini {

struct Settings {
    int estimateKind = 0;   // 1 or 2; 0 when the file has no "gys" line
    int entryEditMode = 0;  // 1 or 2; 0 when no "modi" line
    int priceInputMode = 0; // 1 or 2; 0 when no "djinp" line
    bool folderEnabled = false; // the "mlid" flag as the last such line left it
    QString workDir;        // the honoured "gzml" folder exactly as written; empty when none
};

Settings parse(const QStringList& lines);
// Splits on CR LF, LF or CR and parses.
Settings parseText(const QString& text);

// Reads the file. A missing file reads as an empty one (every key missing); a
// file that exists but cannot be read is a failure.
Result<Settings> read(const QString& path);

// What the settings window writes: always all six lines, in this order:
//   gys=00k / modi=00k / djinp = 00k / mlid=0|1 / gzml=<workDir> / azml=<prevWorkDir>
struct Written {
    int estimateKind = 1;
    int entryEditMode = 1;
    int priceInputMode = 1;
    bool useFolderNextStart = false; // mlid=1: the next start works in workDir
    QString workDir;
    QString prevWorkDir; // written, never read back
};

QStringList lines(const Written& values);
// Writes the file anew (UTF-8, CR LF line ends), completed under a temporary
// name and renamed into place, so a failure leaves the old file as it was.
Status write(const QString& path, const Written& values);

// Where zq.ini lives: the program folder when it is writable, else the user's
// configuration folder (an installed copy).
QString pathFor(const QString& programDir, bool programDirWritable, const QString& configDir);
QString path(const QString& programDir);

// Start-up, after the file has been read: the three modes from the file (0 for
// a missing key), PrevWorkDir := the current folder with a trailing "/", and
// WorkDir := the file's folder or, when it names none, `defaultWorkDir`. The
// folder is kept with a trailing "/": one is added to a hand-written "gzml"
// line that lacks it, since every path is built by appending a file name.
void applyAtStartup(const Settings& settings, AppSettings& state, const QString& currentDir,
                    const QString& defaultWorkDir);

} // namespace zqini
