#pragma once

#include "common/status.h"
#include "estimate/esttables.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <vector>

struct OpenProject;
class Prompter;

// Importing estimate tables from another result file: the chosen table of the
// source is appended to the open project as its new last table with all its
// lines, unchanged (no re-pricing), and the supplementary materials and
// ships/machines its lines use can be copied from the source folder's
// supplementary library into the working folder's.
namespace tableimport {

// Connection names: the source result file and the two supplementary libraries.
inline const QString kSourceConn = QStringLiteral("SourceConn");
inline const QString kSuppLibDb = QStringLiteral("SuppLibDb");
inline const QString kSourceSuppLibDb = QStringLiteral("SourceSuppLibDb");
inline const QString kSuppLibName = QStringLiteral("bccl.mdb");

// Messages of the import window.
inline const QString kOwnFile = QStringLiteral("不能导入本身的估价表！");
inline const QString kWrongPassword = QStringLiteral("密码不正确!");
inline const QString kNoTables = QStringLiteral("该工程没有估价表!");
inline const QString kAskImport = QStringLiteral("是否导入该估价表?");
inline const QString kAskContinue = QStringLiteral("是否继续？");
inline const QString kPasswordPrompt = QStringLiteral("请输入密码:");
// A project holds at most 512 estimate tables.
inline const QString kProjectFull = QStringLiteral("本工程已有512个估价表，不能再导入估价表！");

// One result file of a listed folder (Grid1).
struct SourceFile {
    QString fileName;
    QString path;
    bool readable = false; // false: "文件打开错误！(<path>)"
    QString name;          // info.gcmc trimmed
    bool hasPassword = false;
};

// The result files ("*.zq") of a folder in name order, each opened read-only
// for its name and password mark and closed again.
std::vector<SourceFile> listFolder(const QString& folder);
// The row text of a readable file: the name, "(有密码)" behind it when the file
// has a password.
QString sourceFileText(const SourceFile& file);
QString openErrorText(const QString& path);

// One estimate table of the source (Grid2).
struct SourceTable {
    int gjbxh = 0;
    QString demc; // trimmed
    double degcl = 0;
};
// The tables of a source file; a damaged file (resultfile::checkIntact) is
// refused.
Result<std::vector<SourceTable>> sourceTables(const QSqlDatabase& source);

// The number the next table of the project gets (esttables.h).
using esttables::nextTableNumber;

struct Imported {
    esttables::LoadedTable table; // the new table as the list loads it
    QStringList supplementaryCodes; // codes of its lines that begin with "B", in line order
};

// Appends table `number` of `source` to the project as its next table (the
// number read from the file at that moment): the `dejg` row copied by
// position with its new number, the lines in stored order copied by position
// under that number; then the fee result and the analysis are marked stale.
// A damaged source is refused. One transaction on the project.
Result<Imported> importTable(const QSqlDatabase& project, OpenProject& open, const QSqlDatabase& source, int number);

// Bccl_RE and Bccj_RE over the codes of an imported table: each "BC" code is
// copied from the source library's bccltab (first 8 columns), each "BJ" code
// from its bccj (first 19 columns), when the source holds it. A code the
// working library lacks is added; one it holds is replaced only after
// "<name>,<model>已存在是否替换？" is answered Yes. One transaction on the working
// library. Nothing is done when both are the same file.
Status copySupplementaryItems(const QSqlDatabase& workLibrary, const QSqlDatabase& sourceLibrary,
                              const QStringList& codes, Prompter& prompter);

} // namespace tableimport
