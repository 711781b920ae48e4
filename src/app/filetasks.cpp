/*
 * Carries out the tasks a user picks for project files: listing them, opening one, copying it
 * under a new code, deleting it, and dumping it to or loading it from another folder. The list
 * side reads every *.zq file through its own short-lived read-only connection and turns it into a
 * row of cells. The task side records the chosen file in state.projectPath, asks through the
 * Prompter and answers with an Outcome; a failure has already been shown to the user when Failed
 * comes back. Tasks that copy, replace or delete a file call db::closeAll first. openProject alone
 * fills in the region, kind and class in the state.
 */
#include "app/filetasks.h"

#include "app/password.h"
#include "common/appstate.h"
#include "common/database.h"
#include "common/errorreport.h"
#include "common/prompter.h"
#include "project/resultfile.h"
#include "project/unitpricefile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace filetasks {

namespace {

// Ordering by rowid pins "the first row"; without it, limit 1 could return whichever row the query
// plan reached first.
const QString kSelectFeeRunClass = QStringLiteral("select gclb from gystableres order by rowid limit 1");
const QString kSelectQfid = QStringLiteral("select qfid from qfhzb1 order by rowid limit 1");
const QString kCountPassword = QStringLiteral("select count(*) from upass");
// The subselect limits the update to the first row of info. On an empty table it yields null,
// which matches no rowid, so zero rows change; saveAs relies on that count.
const QString kUpdateCode = QStringLiteral(
    "update info set gcdh=? where rowid=(select rowid from info order by rowid limit 1)");
const QString kCountRegionRows = QStringLiteral("select count(*) from dqsm");
const QString kInsertEmptyRegionRow = QStringLiteral("insert into dqsm default values");

const QString kWrongPassword = QStringLiteral("密码错误！");
const QString kPasswordPrompt = QStringLiteral("请输入密码：");
const QString kNoPriceFile = QStringLiteral("单价文件不存在！按OK键生成新单价文件？");
const QString kAskSaveAs = QStringLiteral("是否另存此文件？");
const QString kAskNewCode = QStringLiteral("请输入新文件的工程代号！");
const QString kBadCodeChars = QStringLiteral("工程代号中不能包括空格、?、*、/、\\、:、;、<和>字符！");
const QString kCodeTooLong = QStringLiteral("代码长度不能超过10");
const QString kDuplicateName = QStringLiteral("文件名重复！请重新输入！");
const QString kAskDelete = QStringLiteral("是否删除此文件？");
const QString kCopyDone = QStringLiteral("拷贝完毕按OK返回");

// Qt registers connections by name, and adding a name again replaces the earlier connection. A
// fresh UUID after the stem keeps a short-lived connection from displacing one that is still in
// use.
QString scratchName(const QString& stem)
{
    return stem + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// A connection that is closed when the scope ends, whatever the path taken.
class ScopedConnection {
public:
    // A failed open does not throw: the handle stays invalid and the reason goes to status_. Test
    // ok() before using database().
    ScopedConnection(QString name, const QString& path, db::Access access = db::Access::ReadWrite)
        : name_(std::move(name))
    {
        Result<QSqlDatabase> opened = db::open(name_, path, access);
        if (opened.ok())
            database_ = *opened;
        else
            status_ = opened.status();
    }
    // Runs after a failed open too, and again after an explicit close(), so close() has to bear
    // being called more than once for one name.
    ~ScopedConnection() { close(); }
    // The object owns its connection name. A copy would hold a second handle, and the first of the
    // two to die would close the connection under the other.
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;

    bool ok() const { return status_.ok(); }
    const Status& status() const { return status_; }
    const QSqlDatabase& database() const { return database_; }
    // The handle is dropped before the connection is removed.
    void close()
    {
        // Qt complains that a connection is still in use when it is removed while a QSqlDatabase
        // handle to it lives, hence the assignment of an empty handle first.
        database_ = QSqlDatabase();
        db::close(name_);
    }

private:
    QString name_;
    QSqlDatabase database_;
    Status status_;
};

// Shows the failure and yields Failed, so a task can report and leave in one return statement.
// Callers must not show the same status again.
Outcome reportFailure(Prompter& prompter, const Status& failure)
{
    showErrorMessage(prompter, failure);
    return Outcome::Failed;
}

// Both ends are allowed: 0 and 255 pass, -1 and 256 fail. The field name goes into the failure's
// operation text, so the user sees which column of info is at fault.
Status checkByte(const QString& field, int value)
{
    if (value < 0 || value > 255)
        return Status::failure(QStringLiteral("read info.") + field,
                               QStringLiteral("value %1 outside 0..255").arg(value), 6);
    return Status::success();
}

// An existing unit-price file keeps its content; only an empty identity table
// gets its one empty row.
Status ensureRegionRow(const QString& path)
{
    const QString operation = QStringLiteral("write dqsm of ") + path;
    ScopedConnection file(scratchName(QStringLiteral("PriceLibConn")), path);
    if (!file.ok())
        return file.status();
    // Declared after the connection, so it is destroyed before the connection closes. The count is
    // taken inside the transaction as well, which ties the test for an empty table to the insert
    // that depends on it.
    db::Transaction transaction(file.database(), operation);
    Result<QVariant> count = db::scalar(file.database(), kCountRegionRows, {}, operation);
    if (!count.ok())
        return count.status();
    // One row or more means there is nothing to write, so the function leaves without a commit.
    if (count->toInt() > 0)
        return Status::success();
    Status status = db::run(file.database(), kInsertEmptyRegionRow, {}, operation);
    if (status.ok())
        status = transaction.commit();
    return status;
}

// A user.new found before a compaction was not made by this open. It may be
// the only copy of a project whose replacement was interrupted, so it is never
// removed without the user's word: Yes keeps it under a new name, No deletes
// it, Cancel ends the open with every file as it was.
Outcome settleLeftoverCopy(const AppState& state, Prompter& prompter)
{
    // The new name is settled before the question is put, because the question shows it. The first
    // try looks like user-20300102-030405.new; if that exists, the next adds -1, then -2, with the
    // clock read afresh on each pass.
    const QString leftover = state.workDir + kCompactTemp;
    QString kept;
    for (int n = 0;; ++n) {
        kept = state.workDir + QStringLiteral("user-")
               + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"))
               + (n > 0 ? QStringLiteral("-%1").arg(n) : QString()) + QStringLiteral(".new");
        if (!QFileInfo::exists(kept))
            break;
    }
    const QString question =
        QStringLiteral("工作目录中有遗留的临时文件%1，它可能是上次打开工程时中断留下的工程文件副本。\n"
                       "是：将它改名为%2保留，然后打开文件；\n"
                       "否：删除它，然后打开文件；\n"
                       "取消：不打开文件。")
            .arg(kCompactTemp, QFileInfo(kept).fileName());
    switch (prompter.message(question, Prompter::Buttons::YesNoCancel, Prompter::Icon::Warning)) {
    case Prompter::Answer::Yes:
        // QFile::rename refuses to replace an existing file, so a name taken while the question
        // was on screen ends in a failure and overwrites nothing.
        if (!QFile::rename(leftover, kept))
            return reportFailure(prompter, Status::failure(QStringLiteral("rename %1 to %2").arg(leftover, kept),
                                                           QStringLiteral("the file cannot be renamed"), 75));
        return Outcome::Done;
    case Prompter::Answer::No: {
        QFile file(leftover);
        if (!file.remove())
            return reportFailure(prompter, Status::failure(QStringLiteral("delete ") + leftover,
                                                           file.errorString(), 75));
        return Outcome::Done;
    }
    // Any answer other than Yes or No counts as Cancel, and neither file is touched.
    default:
        return Outcome::Cancelled;
    }
}

// Folders are joined to file names by plain concatenation here, so they need the slash. One
// already present is not doubled, and empty text becomes "/".
QString ensureTrailingSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

// ----- The list -----------------------------------------------------------

QString modePrompt(int task)
{
    switch (task) {
    case TaskOpen: return QStringLiteral("双击鼠标选择需调入的概预算文件,按ESC键结束");
    case TaskDump: return QStringLiteral("双击鼠标选择需备份的概预算文件,按ESC键结束");
    case TaskDelete: return QStringLiteral("双击鼠标选择需删除的概预算文件,按ESC键结束");
    case TaskSaveAs: return QStringLiteral("双击鼠标选择需另存的概预算文件,按ESC键结束");
    case TaskPassword: return QStringLiteral("双击鼠标选择需加/解密的概预算文件,按ESC键结束");
    case TaskBriefQuery: return QStringLiteral("双击鼠标选择概预算文件,按ESC键结束");
    default: return QString();
    }
}

bool modeNeedsFiles(int task)
{
    return task == TaskOpen || task == TaskDelete || task == TaskBriefQuery;
}

// Returns bare names sorted by name. The match respects case, so a.zq is listed and a.ZQ is not.
// The pattern also leaves out the unfinished copies of saveAs, whose names end in .new.
QStringList resultFileNames(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.zq")}, QDir::Files | QDir::CaseSensitive, QDir::Name);
}

// A fee result counts only if it exists, is current and was run for a class that fits the file.
// With worksClass 3, a run class beginning 三类 gives "/三类", while one beginning 二类 gives "/没取费".
QString feeStateText(bool hasFeeResult, const QString& feeRunClass, int worksClass, bool feesCurrent)
{
    const QString notCalculated = QStringLiteral("/没取费");
    if (!hasFeeResult)
        return notCalculated;
    const auto beginsWith = [&](const char16_t* prefix) {
        return feeRunClass.startsWith(QString::fromUtf16(prefix));
    };
    bool otherClass = false;
    switch (worksClass) {
    // Class 1 accepts two prefixes, so only a run class that begins with neither of them is taken
    // as belonging to another class.
    case 1: otherClass = !beginsWith(u"一") && !beginsWith(u"二"); break;
    case 3: otherClass = !beginsWith(u"三"); break;
    case 4: otherClass = !beginsWith(u"四"); break;
    default: break; // class 2 (and anything else) gets no class test
    }
    if (otherClass || !feesCurrent)
        return notCalculated;
    return QLatin1Char('/') + feeRunClass.left(2);
}

// Yields a row even for a file that cannot be read: the number stays in cell 0, an error text
// replaces the name in cell 1, and readable is not set.
ListRow readListRow(const QString& folder, const QString& fileName, int number)
{
    ListRow row;
    row.folder = ensureTrailingSlash(folder);
    row.fileName = fileName;
    // All cells exist from the start, so they can be set by index and those left unset stay empty.
    // kColumnHeads must hold at least six heads, since index 5 is written below.
    row.cells = QStringList(kColumnHeads.size());
    row.cells[0] = QString::number(number);

    ScopedConnection file(scratchName(QStringLiteral("list")), row.path(), db::Access::ReadOnly);
    Result<ProjectHeader> header = file.ok() ? resultfile::readHeader(file.database())
                                             : Result<ProjectHeader>(file.status());
    if (!header.ok()) {
        row.cells[1] = QStringLiteral("概预算文件") + row.path() + QStringLiteral("内部出错！");
        return row;
    }
    row.readable = true;
    const QSqlDatabase& database = file.database();

    // A table that cannot be read leaves its part of the row as if empty.
    Result<QVariant> passwords = db::scalar(database, kCountPassword);
    const bool hasPassword = passwords.ok() && passwords->toInt() > 0;

    bool hasFeeResult = false;
    QString feeRunClass;
    // The query lives only inside this if statement, so it is finished before the connection
    // closes at the end of the function. No row, or a failed query, leaves hasFeeResult false.
    if (Result<QSqlQuery> fee = db::exec(database, kSelectFeeRunClass); fee.ok() && fee->next()) {
        hasFeeResult = true;
        feeRunClass = fee->value(0).toString();
    }
    bool feesCurrent = false;
    if (Result<QSqlQuery> qfid = db::exec(database, kSelectQfid); qfid.ok() && qfid->next())
        feesCurrent = qfid->value(0).toInt() != 0;

    const ProjectHeader& h = *header;
    QString name = h.gcmc.trimmed();
    if (h.wh)
        name.prepend(QStringLiteral("（外海）"));
    if (hasPassword)
        name += QStringLiteral("(有密码)");
    row.cells[1] = name;
    row.cells[2] = h.gcdh.trimmed();
    row.cells[3] = QString::number(h.djdq);
    // Only gys 1 reads as 概算; any other value reads as 预算, since the list makes no range check.
    // For example, gys 1, gclb 3, a current fee result and run class 三类 give "概算/三类".
    row.cells[4] = (h.gys == 1 ? QStringLiteral("概算") : QStringLiteral("预算"))
                   + feeStateText(hasFeeResult, feeRunClass, h.gclb, feesCurrent);
    row.cells[5] = h.bzrq.trimmed();
    return row;
}

std::vector<ListRow> readList(const QString& folder)
{
    std::vector<ListRow> rows;
    const QStringList names = resultFileNames(folder);
    rows.reserve(names.size());
    // The number is the position in the sorted names plus one. Unreadable files keep their place,
    // so row i belongs to names.at(i).
    for (int i = 0; i < names.size(); ++i)
        rows.push_back(readListRow(folder, names.at(i), i + 1));
    return rows;
}

// ----- The tasks ----------------------------------------------------------

Status probeFeeLibrary(const QString& programDir)
{
    ScopedConnection probe(scratchName(QStringLiteral("qfk")), programDir + kFeeLibrary,
                           db::Access::ReadOnly);
    return probe.ok() ? Status::success() : probe.status();
}

// The order matters: the leftover user.new is settled before the compaction reuses that name, the
// password is checked before the header is read, and the header is checked before the price file
// name is built from it. Except for projectPath, which is set at once, the state changes only when
// every step has succeeded.
Outcome openProject(AppState& state, Prompter& prompter, const QString& fileName)
{
    const QString path = state.workDir + fileName;
    state.projectPath = path;

    if (Status probe = probeFeeLibrary(state.programDir); !probe.ok())
        return reportFailure(prompter, probe);
    db::closeAll();

    // Every open compacts the file first: VACUUM INTO user.new, then an atomic
    // rename over the file, so at no moment is the project missing.
    const QString temp = state.workDir + kCompactTemp;
    if (QFileInfo::exists(temp)) {
        const Outcome settled = settleLeftoverCopy(state, prompter);
        if (settled != Outcome::Done)
            return settled;
    }
    if (Status compacted = db::compact(path, temp); !compacted.ok())
        return reportFailure(prompter, compacted);

    // Declared outside the block because both values are needed after the checking connection has
    // closed.
    ProjectHeader header;
    QString priceLibPath;
    {
        ScopedConnection project(kProjectConn, path);
        if (!project.ok())
            return reportFailure(prompter, project.status());

        Result<std::optional<QString>> stored = password::stored(project.database());
        if (!stored.ok())
            return reportFailure(prompter, stored.status());
        // No stored password means no prompt. Otherwise there is a single try: the typed text is
        // trimmed and verified, and a mismatch ends the open with WrongPassword.
        if (stored->has_value()) {
            const QString typed = prompter.secret(kPasswordPrompt).trimmed();
            if (!password::verifyFilePassword(**stored, typed)) {
                // Closed by hand so that the file is not held open while the message waits for the
                // user.
                project.close();
                prompter.message(kWrongPassword, Prompter::Buttons::Ok);
                return Outcome::WrongPassword;
            }
        }

        Result<ProjectHeader> read = resultfile::readHeader(project.database());
        if (!read.ok())
            return reportFailure(prompter, read.status());
        header = *read;
        // The region names a file, so it is checked before any path is built.
        for (auto [field, value] : {std::pair{"djdq", header.djdq}, std::pair{"gys", header.gys},
                                    std::pair{"gclb", header.gclb}}) {
            // The first value out of range ends the open. A djdq of 300, for instance, reports
            // "read info.djdq" with "value 300 outside 0..255", and no price file is looked up or
            // created.
            if (Status inRange = checkByte(QString::fromLatin1(field), value); !inRange.ok())
                return reportFailure(prompter, inRange);
        }

        priceLibPath = unitpricefile::path(state.workDir, header.djdq);
        Status priceFile;
        if (!QFileInfo::exists(priceLibPath)) {
            // Only an OK button is offered and the answer is not used, so creating the file
            // follows whichever way the message is closed.
            prompter.message(kNoPriceFile, Prompter::Buttons::Ok, Prompter::Icon::Warning);
            priceFile = unitpricefile::create(state.programDir, state.workDir, header.djdq,
                                              unitpricefile::IdentityRow::EmptyIfMissing);
        } else {
            priceFile = ensureRegionRow(priceLibPath);
        }
        if (!priceFile.ok())
            return reportFailure(prompter, priceFile);
    }

    // Opened only after the block above has closed kProjectConn. This connection is not scoped: it
    // stays registered under kProjectDb after the return, for the rest of the program to use.
    Result<QSqlDatabase> projectDb = db::open(kProjectDb, path);
    if (!projectDb.ok())
        return reportFailure(prompter, projectDb.status());

    state.priceLibPath = priceLibPath;
    state.regionNo = header.djdq;
    state.estimateKind = header.gys;
    state.worksClass = header.gclb;
    return Outcome::Done;
}

// Builds the copy under a temporary name, writes the new code into it and renames it last, so the
// target name appears only once the file is complete. The source is read but not changed.
Outcome saveAs(AppState& state, Prompter& prompter, const QString& fileName)
{
    if (prompter.message(kAskSaveAs, Prompter::Buttons::YesNo, Prompter::Icon::Question)
        != Prompter::Answer::Yes)
        return Outcome::Cancelled;

    const QString source = state.workDir + fileName;
    state.projectPath = source;
    if (Status probe = probeFeeLibrary(state.programDir); !probe.ok())
        return reportFailure(prompter, probe);
    db::closeAll();

    QString code;
    {
        // A source that does not open ends the task before anything is asked.
        ScopedConnection project(kProjectConn, source);
        if (!project.ok())
            return reportFailure(prompter, project.status());
        if (Result<ProjectHeader> header = resultfile::readHeader(project.database()); !header.ok())
            return reportFailure(prompter, header.status());

        // Asks again until the code passes or the user enters nothing, which cancels. The
        // character check comes before the code is used in a path, and the length check allows
        // exactly 10 characters but not 11.
        for (;;) {
            code = prompter.input(kAskNewCode).trimmed();
            if (code.isEmpty())
                return Outcome::Cancelled;
            if (code.size() > 10) {
                prompter.message(kCodeTooLong, Prompter::Buttons::Ok);
                continue;
            }
            if (!resultfile::isValidCode(code)) {
                prompter.message(kBadCodeChars, Prompter::Buttons::Ok);
                continue;
            }
            if (QFileInfo::exists(resultfile::path(state.workDir, code))) {
                prompter.beep();
                prompter.message(kDuplicateName, Prompter::Buttons::Ok);
                continue;
            }
            break;
        }
    }

    const QString target = resultfile::path(state.workDir, code);
    // Code A1 is built as ~A1.zq.new. Keeping it in the working folder makes the final step a
    // rename within one folder instead of another copy.
    const QString building = state.workDir + QStringLiteral("~") + code + QStringLiteral(".zq.new");
    const QString operation = QStringLiteral("save %1 as %2").arg(source, target);
    // Clears what an interrupted save with the same code may have left. The result is ignored
    // because usually there is nothing to remove.
    QFile::remove(building);
    Status status = db::copyFile(source, building);
    if (status.ok()) {
        // This scope must end before the rename below, so that the database connection to the file
        // is closed by then.
        ScopedConnection copy(scratchName(QStringLiteral("saveas")), building);
        if (!copy.ok()) {
            status = copy.status();
        } else {
            db::Transaction transaction(copy.database(), operation);
            Result<QSqlQuery> updated = db::exec(copy.database(), kUpdateCode, {code}, operation);
            if (!updated.ok())
                status = updated.status();
            else if (updated->numRowsAffected() != 1)
                status = Status::failure(operation, QStringLiteral("the file has no header row"));
            if (status.ok())
                status = transaction.commit();
        }
    }
    // QFile::rename never replaces an existing file: a file of that name made
    // meanwhile by someone else is not overwritten.
    if (status.ok() && !QFile::rename(building, target))
        status = Status::failure(operation, QStringLiteral("the copy cannot take the name ") + target, 58);
    // Every failure since the copy began arrives here, so the temporary file is removed in one
    // place and the error shown once.
    if (!status.ok()) {
        QFile::remove(building);
        return reportFailure(prompter, status);
    }
    return Outcome::Done;
}

Outcome deleteFile(AppState& state, Prompter& prompter, const QString& fileName)
{
    const QString path = state.workDir + fileName;
    state.projectPath = path;
    if (prompter.message(kAskDelete, Prompter::Buttons::YesNo, Prompter::Icon::Question)
        != Prompter::Answer::Yes)
        return Outcome::Cancelled;
    // Comes after the confirmation, so answering No leaves the open connections alone. It must
    // precede the removal, because some platforms refuse to delete a file that is held open.
    db::closeAll();
    QFile file(path);
    // The code depends on what is found after the failed removal: 75 if the file is still there,
    // 53 if it does not exist.
    if (!file.remove())
        return reportFailure(prompter, Status::failure(QStringLiteral("delete ") + path, file.errorString(),
                                                       file.exists() ? 75 : 53));
    return Outcome::Done;
}

// On success kProjectConn stays open and closing it falls to the caller. On failure the connection
// is closed and the message already shown, so the returned status is for control flow only.
Result<QSqlDatabase> openForListTask(AppState& state, Prompter& prompter, const QString& fileName)
{
    const QString path = state.workDir + fileName;
    state.projectPath = path;
    Status status = probeFeeLibrary(state.programDir);
    if (status.ok()) {
        // Reading the header shows that the file really is a project, not merely a database that
        // opens. The handle lives only in this block, so it is gone before db::close below.
        Result<QSqlDatabase> file = db::open(kProjectConn, path);
        status = file.ok() ? resultfile::readHeader(*file).status() : file.status();
    }
    if (status.ok())
        return db::connection(kProjectConn);
    db::close(kProjectConn);
    showErrorMessage(prompter, status);
    return status;
}

Outcome dumpFile(AppState& state, Prompter& prompter, const QString& fileName,
                 const QString& targetFolderText)
{
    db::closeAll();
    const QString folder = ensureTrailingSlash(targetFolderText.trimmed());
    // mkdir creates one level only: /a/b/ works if /a exists and fails otherwise. The folder is
    // made before the overwrite question, which can arise only in a folder that already existed.
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
        return reportFailure(prompter, Status::failure(QStringLiteral("create folder ") + folder,
                                                       QStringLiteral("the folder cannot be created"), 76));
    const QString source = state.workDir + fileName;
    const QString target = folder + fileName;
    if (QFileInfo::exists(target)) {
        const QString question = QStringLiteral("文件:") + folder + fileName + QStringLiteral("已存在！是否覆盖？");
        if (prompter.message(question, Prompter::Buttons::YesNo, Prompter::Icon::Question)
            != Prompter::Answer::Yes)
            return Outcome::Cancelled;
    }
    // Reached only when the target is absent or the user agreed to overwrite it. A failed copy
    // returns before the completion message.
    if (Status copied = db::copyFile(source, target); !copied.ok())
        return reportFailure(prompter, copied);
    prompter.message(kCopyDone, Prompter::Buttons::Ok, Prompter::Icon::Information);
    return Outcome::Done;
}

Result<QString> loadSourceFolder(const QString& typed)
{
    QString folder = typed.trimmed();
    // Blank input means the root folder, which also keeps QFileInfo from being given an empty
    // path.
    if (folder.isEmpty())
        folder = QStringLiteral("/");
    const QFileInfo info(folder);
    if (!info.isDir())
        return Status::failure(QStringLiteral("load from ") + folder, QStringLiteral("path not found"), 76);
    // Made absolute so that a later change of the current directory cannot redirect it, then
    // cleaned: /data/old/../new becomes /data/new/. The root stays "/", as it already ends in a
    // slash.
    return ensureTrailingSlash(QDir::cleanPath(info.absoluteFilePath()));
}

Outcome loadFile(AppState& state, Prompter& prompter, const QString& sourceDir, const QString& fileName)
{
    // Whatever happens below, the list goes back to the working folder and the
    // load ends: the source folder is never the target of a later task.
    state.loadSourceDir.clear();
    state.curTask = TaskNone;
    state.projectPath = fileName;

    db::closeAll();
    const QString source = ensureTrailingSlash(sourceDir) + fileName;
    const QString target = state.workDir + fileName;
    Outcome outcome = Outcome::Done;
    // The question arises only when the working folder already has a file of that name. Any answer
    // but Yes skips the copy, keeps that file as it is and makes the outcome Cancelled.
    if (QFileInfo::exists(target)) {
        const QString question = QStringLiteral("文件:") + fileName + QStringLiteral("已存在！是否覆盖？");
        if (prompter.message(question, Prompter::Buttons::YesNo, Prompter::Icon::Question)
            != Prompter::Answer::Yes)
            outcome = Outcome::Cancelled;
    }
    if (outcome == Outcome::Done) {
        if (Status copied = db::copyFile(source, target); !copied.ok())
            return reportFailure(prompter, copied);
    }
    prompter.message(kCopyDone, Prompter::Buttons::Ok, Prompter::Icon::Information);
    return outcome;
}

} // namespace filetasks
