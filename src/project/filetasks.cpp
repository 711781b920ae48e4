#include "project/filetasks.h"

#include "common/appsettings.h"
#include "common/database.h"
#include "common/errorreport.h"
#include "common/feeresultstore.h"
#include "common/filedurability.h"
#include "common/headerstore.h"
#include "common/openproject.h"
#include "common/prompter.h"
#include "common/tasklock.h"
#include "common/taskstate.h"
#include "common/worksclass.h"
#include "project/newproject.h"
#include "project/password.h"
#include "project/projectlock.h"
#include "project/resultfile.h"
#include "project/unitpricefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QLockFile>
#include <QThread>
#include <QUuid>

#include <algorithm>
#include <memory>
#include <optional>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace filetasks {

namespace {

const QString kCountPassword = QStringLiteral("select count(*) from upass");
const QString kCountRegionRows = QStringLiteral("select count(*) from dqsm");
const QString kInsertRegionRow = QStringLiteral("insert into dqsm (djbh) values (?)");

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
const QString kDumpNotDone = QStringLiteral("文件没有转储。");
const QString kDumpIntoWorkDir =
    QStringLiteral("目的目录是工作目录，文件不能转储到它自己所在的目录。请选择另一个目录。");
const QString kNoLoadFolder = QStringLiteral("请在“目录：”中输入或在目录列表中选择装入文件所在的目录。");
const QString kLoadFromWorkDir =
    QStringLiteral("源目录是工作目录，不能从工作目录装入文件。请选择存放备份文件的目录。");

QString scratchName(const QString& stem)
{
    return stem + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// A connection that is closed when the scope ends, whatever the path taken.
class ScopedConnection {
public:
    ScopedConnection(QString name, const QString& path, db::Access access = db::Access::ReadWrite)
        : name_(std::move(name))
    {
        Result<QSqlDatabase> opened = db::open(name_, path, access);
        if (opened.ok())
            database_ = *opened;
        else
            status_ = opened.status();
    }
    ~ScopedConnection() { close(); }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;

    bool ok() const { return status_.ok(); }
    const Status& status() const { return status_; }
    const QSqlDatabase& database() const { return database_; }
    // The handle is dropped before the connection is removed.
    void close()
    {
        database_ = QSqlDatabase();
        db::close(name_);
    }

private:
    QString name_;
    QSqlDatabase database_;
    Status status_;
};

Outcome reportFailure(Prompter& prompter, const Status& failure, const QString& userText)
{
    showErrorMessage(prompter, failure, userText);
    return Outcome::Failed;
}

// What the user reads when a task fails; the failure's own sentence (a
// damaged file, a project open elsewhere) takes precedence.
const QString kOpenFailed = QStringLiteral("工程文件未能打开，文件未作改动。");
const QString kFeeLibraryMissing =
    QStringLiteral("程序目录中的取费库qfk.mdb不存在或已损坏，不能进行此项操作。请重新安装本程序。");
const QString kSaveAsFailed = QStringLiteral("另存未能完成，没有生成新文件。");
const QString kDeleteFailed = QStringLiteral("文件未能删除。");
const QString kCopyFailed = QStringLiteral("文件未能拷贝，目标文件未作改动。");
const QString kFolderNotCreated = QStringLiteral("目录未能建立，文件没有拷贝。请检查目录名和写入权限。");
const QString kPriceFileFailed = QStringLiteral("工程的单价文件未能建立或读取，工程未打开。");

// An existing unit-price file keeps its content; one of an older layout is
// brought up to date (what it lacks added), and only an empty identity table
// gets its one row, which names the file's region, in the same transaction.
Status ensureRegionRow(const QString& path, int region)
{
    const QString operation = QStringLiteral("write dqsm of ") + path;
    ScopedConnection file(scratchName(QStringLiteral("PriceLibConn")), path);
    if (!file.ok())
        return file.status();
    db::Transaction transaction(file.database(), operation);
    if (Status current = unitpricefile::upToDate(file.database()); !current.ok())
        return current;
    Result<QVariant> count = db::scalar(file.database(), kCountRegionRows, {}, operation);
    if (!count.ok())
        return count.status();
    if (count->toInt() > 0)
        return transaction.commit();
    Status status = db::run(file.database(), kInsertRegionRow, {region}, operation);
    if (status.ok())
        status = transaction.commit();
    return status;
}

// The working folder's lock while a file of it is compacted: flock(2) on the
// folder itself. Taking it writes nothing to the disk (a lock file would be
// created, written, synced and removed on every open), and the kernel lets it
// go when its process ends, however it ends. A file system without such locks
// falls back on a lock file.
class FolderLock {
public:
    explicit FolderLock(const QString& folder)
        : folder_(folder), fd_(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
    }
    ~FolderLock()
    {
        if (fd_ >= 0)
            ::close(fd_); // closing the descriptor releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Waits up to `timeoutMs` for the lock; false when another process holds
    // it that long.
    bool tryLock(int timeoutMs)
    {
        QElapsedTimer waited;
        waited.start();
        while (fd_ >= 0) {
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0)
                return true;
            if (errno == EINTR)
                continue;
            if (errno != EWOULDBLOCK)
                break;
            if (waited.elapsed() >= timeoutMs)
                return false;
            QThread::msleep(20);
        }
        fallback_ = std::make_unique<QLockFile>(folder_ + kCompactTemp + QStringLiteral(".lock"));
        fallback_->setStaleLockTime(0);
        return fallback_->tryLock(std::max(0, timeoutMs - int(waited.elapsed())));
    }

private:
    QString folder_;
    int fd_ = -1;
    std::unique_ptr<QLockFile> fallback_;
};

// Every open compacts its file through user.new in the working folder; the
// folder's lock keeps two running instances from sharing that name at once.
// A user.new found under the lock is a leftover of an interrupted compaction,
// never the only copy of a project (the compacted copy takes the project's
// name in one atomic rename), so it is removed with its journal.
// The caller has read the header through `project` (SQLite takes an empty or
// foreign file for an empty database, and its copy would otherwise take the
// place of what the user asked to open); the copy is made through that
// connection, which is closed before the copy takes the file's name.
Status compactUnderFolderLock(const QString& workDir, ScopedConnection& project, const QString& path)
{
    FolderLock folderLock(workDir);
    if (!folderLock.tryLock(10000))
        return Status::failure(QStringLiteral("compact ") + path,
                               QStringLiteral("another instance is compacting a file of this folder"), 70)
            .withUserText(QStringLiteral("另一个运行中的本程序正在整理工作目录中的文件，请稍后再打开。"));
    const QString compacted = workDir + kCompactTemp;
    Status status = db::vacuumInto(project.database(), compacted);
    project.close();
    if (!status.ok())
        return status;
    // A hot journal was played back by the copy's first read; whatever
    // journal is left beside the file (a header a kill left zeroed) belongs
    // to no transaction of the copy and goes with the old file.
    status = db::replaceDatabase(compacted, path);
    if (!status.ok())
        db::removeDatabase(compacted);
    return status;
}

// Every task of an open project writes its file, and the open itself
// compacts it beside the file: a file or folder that cannot be written
// (read only, or marked unchangeable) is refused before anything is taken or
// touched, in words the user can act on.
Status checkWritable(const QString& path)
{
    const QString operation = QStringLiteral("open ") + path;
    const QString folder = QFileInfo(path).absolutePath();
    const auto writable = [](const QString& p) { return ::access(QFile::encodeName(p).constData(), W_OK) == 0; };
    if (!writable(folder)) {
        return Status::failure(operation,
                               QStringLiteral("the folder %1 cannot be written: %2")
                                   .arg(folder, QString::fromLocal8Bit(std::strerror(errno))),
                               75)
            .withUserText(QStringLiteral("工程文件所在的目录%1不能写入，工程未打开。请检查该目录的写入权限。").arg(folder));
    }
    if (QFileInfo::exists(path) && !writable(path)) {
        return Status::failure(operation,
                               QStringLiteral("the file cannot be written: %1")
                                   .arg(QString::fromLocal8Bit(std::strerror(errno))),
                               75)
            .withUserText(QStringLiteral("工程文件%1不能写入（只读文件），工程未打开。请去掉该文件的只读属性后再打开。")
                              .arg(QFileInfo(path).fileName()));
    }
    return Status::success();
}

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

QStringList resultFileNames(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.zq")}, QDir::Files | QDir::CaseSensitive, QDir::Name);
}

QString feeStateText(bool hasFeeResult, const QString& feeRunClass, int worksClass, bool feesCurrent)
{
    const QString notCalculated = QStringLiteral("/没取费");
    if (!hasFeeResult || !feesCurrent || !feeresult::runFitsClass(feeRunClass, worksClass))
        return notCalculated;
    return QLatin1Char('/') + feeRunClass.left(2);
}

namespace {

// The name cell of a row whose file cannot be read; a file the database finds
// damaged is called so.
void markDamaged(ListRow& row, const Status& failure)
{
    row.cells[1] = resultfile::unreadableRowText(row.path(), failure);
}

// The cells of a list row from its file's connection; a file whose header
// cannot be read is named as damaged.
void fillListRow(ListRow& row, const QSqlDatabase& database)
{
    Result<ProjectHeader> header = resultfile::readHeader(database);
    if (!header.ok()) {
        markDamaged(row, header.status());
        return;
    }
    row.readable = true;

    // A table that cannot be read leaves its part of the row as if empty.
    Result<QVariant> passwords = db::scalar(database, kCountPassword);
    const bool hasPassword = passwords.ok() && passwords->toInt() > 0;

    bool hasFeeResult = false;
    QString feeRunClass;
    feeresult::Store fees(database);
    if (Result<std::optional<QString>> fee = fees.feeRunClass(); fee.ok() && fee->has_value()) {
        hasFeeResult = true;
        feeRunClass = **fee;
    }
    bool feesCurrent = false;
    if (Result<feeresult::Mark> mark = fees.mark(QString()); mark.ok())
        feesCurrent = *mark == feeresult::Mark::Current;

    const ProjectHeader& h = *header;
    QString name = h.gcmc.trimmed();
    if (h.wh)
        name.prepend(QStringLiteral("（外海）"));
    if (hasPassword)
        name += QStringLiteral("(有密码)");
    row.cells[1] = name;
    row.cells[2] = h.gcdh.trimmed();
    row.cells[3] = QString::number(h.djdq);
    row.cells[4] = (h.gys == 1 ? QStringLiteral("概算") : QStringLiteral("预算"))
                   + feeStateText(hasFeeResult, feeRunClass, h.gclb, feesCurrent);
    row.cells[5] = h.bzrq.trimmed();
}

} // namespace

ListRow readListRow(const QString& folder, const QString& fileName, int number)
{
    ListRow row;
    row.folder = ensureTrailingSlash(folder);
    row.fileName = fileName;
    row.cells = QStringList(kColumnHeads.size());
    row.cells[0] = QString::number(number);

    // The open project is read through its own connection: a second one would
    // read the file's schema again for the same few values.
    if (const QSqlDatabase own = db::connection(kProjectDb); own.isOpen() && own.databaseName() == row.path()) {
        fillListRow(row, own);
        return row;
    }
    ScopedConnection file(scratchName(QStringLiteral("list")), row.path(), db::Access::ReadOnly);
    if (file.ok())
        fillListRow(row, file.database());
    else
        markDamaged(row, file.status());
    return row;
}

std::vector<ListRow> readList(const QString& folder)
{
    std::vector<ListRow> rows;
    const QStringList names = resultFileNames(folder);
    rows.reserve(names.size());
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

Outcome openProject(AppSettings& state, OpenProject& open, Prompter& prompter, const QString& fileName)
{
    const QString path = state.workDir + fileName;

    if (Status probe = probeFeeLibrary(state.programDir); !probe.ok())
        return reportFailure(prompter, probe, kFeeLibraryMissing);
    db::closeAll();
    open = OpenProject(); // whatever was open is closed now

    if (Status writable = checkWritable(path); !writable.ok())
        return reportFailure(prompter, writable, kOpenFailed);

    // Held from here to the project's close; released on every way out below.
    Result<projectlock::Lock> lock = projectlock::acquire(path);
    if (!lock.ok() && lock.status().code() == projectlock::kHeldOnOtherHost) {
        // Only the user can tell whether the instance on that computer still
        // runs; taking its lock over while it does would let two write one file.
        const QString question = lock.status().userText() + QStringLiteral("\n是否强行打开？");
        if (prompter.ask(question, Prompter::Buttons::YesNo, Prompter::Answer::No, Prompter::Icon::Warning)
            != Prompter::Answer::Yes)
            return Outcome::Cancelled;
        lock = projectlock::acquire(path, projectlock::TakeOver::OtherHost);
    }
    if (!lock.ok())
        return reportFailure(prompter, lock.status(), kOpenFailed);
    // A refused open lets the project go before it tells why: while the
    // message waits, another instance may already open the file.
    const auto fail = [&](const Status& failure, const QString& userText) {
        (*lock)->unlock();
        return reportFailure(prompter, failure,
                             userText == kOpenFailed && saysDamaged(failure)
                                 ? QStringLiteral("工程文件%1已损坏，不能打开，文件未作改动。请用它的备份代替。")
                                       .arg(fileName)
                                 : userText);
    };

    // The password is asked before the compaction, so that the key derivation
    // of a protected file runs on a worker thread beside it and beside the
    // checks of the compacted file; the project's lock keeps the file as it
    // was read until it is compacted. Nothing outside the project file is
    // touched before the verdict is in. A worker not yet running by then
    // leaves the derivation to this thread (password::BackgroundCheck), so the
    // open never waits for a thread to be scheduled.
    std::optional<password::BackgroundCheck> passwordCheck;
    std::optional<bool> verdict;
    const auto accepted = [&] {
        if (!verdict)
            verdict = !passwordCheck || passwordCheck->verdict();
        return *verdict;
    };
    const auto wrongPassword = [&prompter, &lock] {
        (*lock)->unlock();
        prompter.message(kWrongPassword, Prompter::Buttons::Ok);
        return Outcome::WrongPassword;
    };
    // A refused file closes the project's connection (once it is opened
    // below); a wrong password is told before any fault of the file, as the
    // one refusal its user can mend.
    const auto refuse = [&](const Status& failure, const QString& userText) {
        db::close(kProjectDb);
        if (!accepted())
            return wrongPassword();
        return fail(failure, userText);
    };
    {
        ScopedConnection original(kProjectConn, path);
        if (!original.ok())
            return fail(original.status(), kOpenFailed);
        if (Status header = resultfile::readHeader(original.database()).status(); !header.ok())
            return fail(header, kOpenFailed);
        Result<std::optional<QString>> stored = password::stored(original.database());
        if (!stored.ok())
            return fail(stored.status(), kOpenFailed);
        if (stored->has_value()) {
            const QString typed = prompter.secret(kPasswordPrompt).trimmed();
            passwordCheck.emplace(**stored, typed);
        }
        // Every open compacts the file first: VACUUM INTO user.new, then an
        // atomic rename over the file, so at no moment is the project missing.
        if (Status compacted = compactUnderFolderLock(state.workDir, original, path); !compacted.ok())
            return refuse(compacted, kOpenFailed);
    }

    // The one connection of the open project; the checks run on it.
    Result<QSqlDatabase> projectDb = db::open(kProjectDb, path);
    if (!projectDb.ok())
        return refuse(projectDb.status(), kOpenFailed);
    Result<ProjectHeader> header = resultfile::readHeader(*projectDb);
    if (!header.ok())
        return refuse(header.status(), kOpenFailed);
    // The region names a file, so the damage check comes before any path is built.
    if (Status intact = resultfile::checkIntact(*projectDb); !intact.ok())
        return refuse(intact, kOpenFailed);
    if (Status layout = resultfile::completeLayout(*projectDb, state.programDir); !layout.ok())
        return refuse(layout, kOpenFailed);
    // Only classes 1 to 4 have fee rules: another number is a damaged header,
    // never read as some class it is not.
    if (!works::isClass(header->gclb))
        return refuse(Status::failure(QStringLiteral("read info.gclb"),
                                      QStringLiteral("works class %1 outside 1..4").arg(header->gclb), 6),
                      QStringLiteral("工程文件的工程类别为%1，不在一类至四类工程之中，文件已损坏，不能打开。")
                          .arg(header->gclb));
    if (!accepted()) {
        db::close(kProjectDb);
        return wrongPassword();
    }

    const QString priceLibPath = unitpricefile::path(state.workDir, header->djdq);
    Status priceFile;
    if (!QFileInfo::exists(priceLibPath)) {
        // A new file from the template holds the template's prices, not the
        // ones the region had: the user may rather fetch the region's file.
        const QString question = kNoPriceFile
            + QStringLiteral("\n单价库 %1 的单价文件 %2 将由模板 zqjgk.mdb 生成；按“取消”则不生成，工程也不打开。")
                  .arg(QString::number(header->djdq), unitpricefile::fileName(header->djdq));
        if (prompter.ask(question, Prompter::Buttons::OkCancel, Prompter::Answer::Ok, Prompter::Icon::Warning)
            != Prompter::Answer::Ok) {
            db::close(kProjectDb);
            return Outcome::Cancelled;
        }
        // The new file says which region it is, as a file made for a new
        // project does, and that it was made again from the template.
        priceFile = unitpricefile::create(state.programDir, state.workDir, header->djdq,
                                          unitpricefile::IdentityRow::RegionRemade);
    } else {
        priceFile = ensureRegionRow(priceLibPath, header->djdq);
    }
    if (!priceFile.ok())
        return refuse(priceFile, kPriceFileFailed);

    OpenProject opened;
    opened.path = path;
    opened.lock = *lock;
    opened.priceLibPath = priceLibPath;
    opened.regionNo = header->djdq;
    opened.worksClass = header->gclb;
    open = opened;
    state.lastRegionNo = header->djdq;
    state.estimateKind = header->gys;
    return Outcome::Done;
}

namespace {

// A question on one result file: its file's name beneath and, when the file
// can be read, its project's name; the user sees which file it is about, not
// only which project (save-as copies share a name).
QString fileQuestion(const QString& question, const QString& folder, const QString& fileName)
{
    QString name;
    {
        ScopedConnection file(scratchName(QStringLiteral("question")), folder + fileName, db::Access::ReadOnly);
        if (file.ok()) {
            if (Result<ProjectHeader> header = resultfile::readHeader(file.database()); header.ok())
                name = header->gcmc.trimmed();
        }
    }
    QString text = question + QStringLiteral("\n文件：") + fileName;
    if (!name.isEmpty())
        text += QStringLiteral("（") + name + QStringLiteral("）");
    return text;
}

} // namespace

Outcome saveAs(const AppSettings& state, Prompter& prompter, const QString& fileName)
{
    if (prompter.ask(fileQuestion(kAskSaveAs, state.workDir, fileName), Prompter::Buttons::YesNo,
                     Prompter::Answer::Yes)
        != Prompter::Answer::Yes)
        return Outcome::Cancelled;

    const QString source = state.workDir + fileName;
    if (Status probe = probeFeeLibrary(state.programDir); !probe.ok())
        return reportFailure(prompter, probe, kFeeLibraryMissing);
    db::closeAll();

    QString code;
    {
        // A source that does not open ends the task before anything is asked.
        ScopedConnection project(kProjectConn, source);
        if (!project.ok())
            return reportFailure(prompter, project.status(), kSaveAsFailed);
        if (Result<ProjectHeader> header = resultfile::readHeader(project.database()); !header.ok())
            return reportFailure(prompter, header.status(), kSaveAsFailed);

        for (;;) {
            code = prompter.input(kAskNewCode).trimmed();
            if (code.isEmpty())
                return Outcome::Cancelled;
            if (code.size() > 10) {
                prompter.message(kCodeTooLong, Prompter::Buttons::Ok);
                continue;
            }
            if (!resultfile::isValidCode(code)) {
                prompter.message(newproject::badCodeText(code), Prompter::Buttons::Ok);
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

    // The copy is completed under a temporary name of its own; a leftover of
    // an interrupted save as to the same code is cleaned up first.
    const QString target = resultfile::path(state.workDir, code);
    const QString building = state.workDir + QStringLiteral("~") + code + QStringLiteral(".zq.new");
    const QString operation = QStringLiteral("save %1 as %2").arg(source, target);
    // Held while the copy is built: another running copy's cleanup leaves it alone.
    Result<tasklock::Lock> lock = tasklock::hold(building);
    Status status = lock.ok() ? db::removeLeftovers(state.workDir, {resultfile::kBuildingPattern}) : lock.status();
    if (status.ok())
        status = db::vacuumInto(source, building);
    if (status.ok()) {
        ScopedConnection copy(scratchName(QStringLiteral("saveas")), building);
        if (!copy.ok()) {
            status = copy.status();
        } else {
            db::Transaction transaction(copy.database(), operation);
            ProjectHeader renamed;
            renamed.gcdh = code;
            Result<int> updated = headerstore::Store(copy.database()).update(HeaderCol::gcdh, renamed, operation);
            if (!updated.ok())
                status = updated.status();
            else if (*updated != 1)
                status = Status::failure(operation, QStringLiteral("the file has no header row"), 3049);
            if (status.ok())
                status = transaction.commit();
        }
    }
    // A file of that name made meanwhile by someone else is not overwritten.
    if (status.ok() && QFileInfo::exists(target))
        status = Status::failure(operation, QStringLiteral("the copy cannot take the name ") + target, 58)
                     .withUserText(QStringLiteral("另存期间工作目录中已建立了工程文件%1（另一个程序或用户建立），"
                                                  "没有覆盖它，也没有生成新文件。")
                                       .arg(QFileInfo(target).fileName()));
    if (status.ok())
        status = db::replaceDatabase(building, target);
    if (!status.ok()) {
        // Only this copy's own temporary file goes: a refused lock means
        // another running copy is building under the name.
        if (lock.ok())
            db::removeDatabase(building);
        return reportFailure(prompter, status, kSaveAsFailed);
    }
    return Outcome::Done;
}

QString deleteQuestion(const QString& folder, const QString& fileName)
{
    return fileQuestion(kAskDelete, folder, fileName);
}

Outcome deleteFile(const AppSettings& state, Prompter& prompter, const QString& fileName)
{
    const QString path = state.workDir + fileName;
    if (prompter.ask(deleteQuestion(state.workDir, fileName), Prompter::Buttons::YesNo, Prompter::Answer::No)
        != Prompter::Answer::Yes)
        return Outcome::Cancelled;
    db::closeAll();
    if (Status free = projectlock::checkFree(path); !free.ok())
        return reportFailure(prompter, free, kDeleteFailed);
    // The file's own journal goes with it, after it has been played back.
    if (Status removed = db::removeDatabase(path); !removed.ok())
        return reportFailure(prompter, removed, kDeleteFailed);
    QFile::remove(projectlock::lockPath(path));
    return Outcome::Done;
}

Result<QSqlDatabase> openForListTask(const AppSettings& state, Prompter& prompter, const QString& fileName)
{
    const QString path = state.workDir + fileName;
    Status status = probeFeeLibrary(state.programDir);
    QString userText = kFeeLibraryMissing;
    if (status.ok()) {
        userText = kOpenFailed;
        Result<QSqlDatabase> file = db::open(kProjectConn, path);
        status = file.ok() ? resultfile::readHeader(*file).status() : file.status();
        // A file the open would refuse is refused alike; one of an older
        // layout is taken whole, what it lacks (the password table) added.
        if (status.ok())
            status = resultfile::checkIntact(*file);
        if (status.ok())
            status = resultfile::completeLayout(*file, state.programDir);
    }
    if (status.ok())
        return db::connection(kProjectConn);
    db::close(kProjectConn);
    showErrorMessage(prompter, status, userText);
    return status;
}

namespace {

// Whether a folder (typed, perhaps through a link or with "..") is the
// working folder itself.
bool isWorkingFolder(const QString& folder, const QString& workDir)
{
    const QFileInfo a(folder);
    const QFileInfo b(workDir);
    const QString canonicalA = a.canonicalFilePath();
    const QString canonicalB = b.canonicalFilePath();
    if (!canonicalA.isEmpty() && !canonicalB.isEmpty())
        return canonicalA == canonicalB;
    return QDir::cleanPath(a.absoluteFilePath()) == QDir::cleanPath(b.absoluteFilePath());
}

} // namespace

Outcome dumpFile(const AppSettings& state, Prompter& prompter, const QString& fileName,
                 const QString& targetFolderText)
{
    db::closeAll();
    const QString folder = ensureTrailingSlash(targetFolderText.trimmed());
    // The file would be copied onto itself.
    if (isWorkingFolder(folder, state.workDir))
        return reportFailure(prompter,
                             Status::failure(QStringLiteral("dump to ") + folder,
                                             QStringLiteral("the target folder is the working folder"))
                                 .withUserText(kDumpIntoWorkDir),
                             kDumpNotDone);
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
        return reportFailure(prompter, Status::failure(QStringLiteral("create folder ") + folder,
                                                       QStringLiteral("the folder cannot be created"), 76),
                             kFolderNotCreated);
    const QString source = state.workDir + fileName;
    const QString target = folder + fileName;
    if (QFileInfo::exists(target)) {
        const QString question = QStringLiteral("文件:") + folder + fileName + QStringLiteral("已存在！是否覆盖？");
        if (prompter.ask(question, Prompter::Buttons::YesNo, Prompter::Answer::No) != Prompter::Answer::Yes)
            return Outcome::Cancelled;
    }
    if (Status copied = db::copyDatabase(source, target); !copied.ok())
        return reportFailure(prompter, copied, kCopyFailed);
    prompter.message(kCopyDone, Prompter::Buttons::Ok, Prompter::Icon::Information);
    return Outcome::Done;
}

Result<QString> loadSourceFolder(const QString& typed, const QString& workDir)
{
    const QString folder = typed.trimmed();
    if (folder.isEmpty())
        return Status::failure(QStringLiteral("load"), QStringLiteral("no source folder given"), 76)
            .withUserText(kNoLoadFolder);
    const QFileInfo info(folder);
    if (!info.isDir())
        return Status::failure(QStringLiteral("load from ") + folder, QStringLiteral("path not found"), 76)
            .withUserText(QStringLiteral("目录%1不存在，请重新输入装入文件所在的目录。").arg(folder));
    // Its files are the working folder's own: a load would copy each onto itself.
    if (isWorkingFolder(folder, workDir))
        return Status::failure(QStringLiteral("load from ") + folder,
                               QStringLiteral("the source folder is the working folder"), 76)
            .withUserText(kLoadFromWorkDir);
    return ensureTrailingSlash(QDir::cleanPath(info.absoluteFilePath()));
}

Outcome loadFile(const AppSettings& settings, TaskState& task, Prompter& prompter, const QString& sourceDir,
                 const QString& fileName)
{
    // Whatever happens below, the list goes back to the working folder and the
    // load ends: the source folder is never the target of a later task.
    task.loadSourceDir.clear();
    task.curTask = TaskNone;

    db::closeAll();
    const QString source = ensureTrailingSlash(sourceDir) + fileName;
    const QString target = settings.workDir + fileName;
    Outcome outcome = Outcome::Done;
    if (QFileInfo::exists(target)) {
        const QString question = QStringLiteral("文件:") + fileName + QStringLiteral("已存在！是否覆盖？");
        if (prompter.ask(question, Prompter::Buttons::YesNo, Prompter::Answer::No) != Prompter::Answer::Yes)
            outcome = Outcome::Cancelled;
    }
    if (outcome == Outcome::Done) {
        Status copied = projectlock::checkFree(target);
        if (copied.ok())
            copied = db::copyDatabase(source, target);
        if (!copied.ok())
            return reportFailure(prompter, copied, kCopyFailed);
    }
    prompter.message(kCopyDone, Prompter::Buttons::Ok, Prompter::Icon::Information);
    return outcome;
}

} // namespace filetasks
