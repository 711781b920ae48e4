#pragma once

#include "common/status.h"
#include "project/projectdb.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <vector>

struct AppSettings;
struct OpenProject;
struct TaskState;
class Prompter;

// The file tasks of the result-file list, without widgets: reading the list
// rows of a folder, opening a project (compaction, password, unit-price file),
// save as, delete, and the copies of the dump and load tasks. Questions and
// reports go through the Prompter; every failure is reported there with
// ShowErrorMessage and leaves the user's files as they were.
namespace filetasks {

// Connection name of a result file read by a list task (the open project's is
// kProjectDb, project/projectdb.h).
inline const QString kProjectConn = QStringLiteral("ProjectConn");

// The compacted copy of a file being opened, in the working folder.
inline const QString kCompactTemp = QStringLiteral("user.new");
// The database of the program folder that must exist and open before the open,
// save-as, password and brief-query tasks.
inline const QString kFeeLibrary = QStringLiteral("qfk.mdb");

// ----- The list -----------------------------------------------------------

// The list's modes (CurTask values).
enum Task : int {
    TaskNone = 0,
    TaskOpen = 1,
    TaskDump = 2,
    TaskDelete = 3,
    TaskSaveAs = 90,
    TaskPassword = 96,
    TaskBriefQuery = 200,
    TaskLoad = 255,
};

// The prompt of a mode for the status bar ("" for none; the load mode leaves
// the prompt as it was, which the list handles).
QString modePrompt(int task);
// Open, delete and brief query can be chosen only when files are listed.
bool modeNeedsFiles(int task);

inline const QStringList kColumnHeads = {
    QStringLiteral("序号"),     QStringLiteral("工程名称"), QStringLiteral("工程代号"),
    QStringLiteral("单价地区"), QStringLiteral("工程类型"), QStringLiteral("编制日期"),
};

// The names of the result files ("*.zq") of a folder, ascending by name.
QStringList resultFileNames(const QString& folder);

// One row of the list: the file and the texts of columns 0 to 5.
struct ListRow {
    QString folder;   // "/"-terminated
    QString fileName; // bare name
    bool readable = false; // false: the error row "概预算文件<path>内部出错！"
    QStringList cells;
    QString path() const { return folder + fileName; }
};

// The fee state behind "概算"/"预算" in column 4: "/没取费" without a fee
// result or when it is stale or of a class of the other fee rule
// (feeresult::runFitsClass), otherwise "/" and the first two characters of
// the class of the last fee run.
//   hasFeeResult: gystableres has a row; feeRunClass: its gclb;
//   worksClass: info.gclb; feesCurrent: qfhzb1 has a row whose qfid is not 0.
QString feeStateText(bool hasFeeResult, const QString& feeRunClass, int worksClass, bool feesCurrent);

// Reads one file's row (number = the 1-based row number). The file is opened
// read-only and closed again.
ListRow readListRow(const QString& folder, const QString& fileName, int number);
// FillEstimateFileGrid's rows for every result file of the folder, in order.
std::vector<ListRow> readList(const QString& folder);

// ----- The tasks ----------------------------------------------------------

enum class Outcome {
    Done,          // the task did its work
    Cancelled,     // the user declined (No, Cancel, an empty code, a refused overwrite)
    WrongPassword, // the open password was not accepted: "密码错误！" was shown
    Failed,        // an error was reported
};

// ProbeFeeLibrary: qfk.mdb of the program folder exists and opens. Failure
// code 3024 when it is missing.
Status probeFeeLibrary(const QString& programDir);

// Open (CurTask 1). The project's lock is taken first (a project another
// running instance holds open is refused and not even compacted), the file is
// compacted and checked for damage. On Done the project is open as
// kProjectDb, `open` holds its path, lock, PriceLibPath, RegionNo and
// WorksClass, and the settings take its EstimateKind. Any other outcome leaves
// no project open and `open` empty.
Outcome openProject(AppSettings& state, OpenProject& open, Prompter& prompter, const QString& fileName);

// Save as (CurTask 90): asks, checks the new code, copies the file through
// SQLite under the new code and writes the copy's info.gcdh. The copy is
// completed under a temporary name first, so a failure leaves no file behind.
Outcome saveAs(const AppSettings& state, Prompter& prompter, const QString& fileName);

// The delete question: "是否删除此文件？", then the file's name and, when the
// file can be read, its project's name.
QString deleteQuestion(const QString& folder, const QString& fileName);

// Delete (CurTask 3): asks the delete question (No the default) and deletes
// the result file with its own journal (a file another instance holds open
// is refused).
Outcome deleteFile(const AppSettings& state, Prompter& prompter, const QString& fileName);

// Opens a result file of the working folder as kProjectConn for the password
// and brief-query tasks, after ProbeFeeLibrary: a damaged file or one of a
// layout the open refuses is refused with the open's sentence, one of an
// older layout brought up to date (resultfile::completeLayout); failures are
// reported.
Result<QSqlDatabase> openForListTask(const AppSettings& state, Prompter& prompter, const QString& fileName);

// Dump: copies <WorkDir><fileName> through SQLite into the folder typed in the
// dump window (trimmed; created when missing, one level). The working folder
// itself (or no folder) is refused before anything is asked. An existing target is
// overwritten only after "文件:<folder><name>已存在！是否覆盖？" answered Yes;
// No returns Cancelled, with nothing copied. Ends with "拷贝完毕按OK返回".
Outcome dumpFile(const AppSettings& state, Prompter& prompter, const QString& fileName,
                 const QString& targetFolderText);

// The source folder of a load from the text of the load window: trimmed,
// "/"-terminated. An empty text, a folder that does not exist and the
// working folder itself are failures (code 76, each with its user text) and
// change nothing.
Result<QString> loadSourceFolder(const QString& typed, const QString& workDir);

// Load: copies <sourceDir><fileName> through SQLite into the working folder
// (never anywhere else), asking "文件:<name>已存在！是否覆盖？" before it
// overwrites (a file another instance holds open is refused); then
// "拷贝完毕按OK返回" whether or not a copy was made. Cancelled when the
// overwrite was refused. The list's load mode ends with it, whatever happens.
Outcome loadFile(const AppSettings& settings, TaskState& task, Prompter& prompter, const QString& sourceDir,
                 const QString& fileName);

} // namespace filetasks
