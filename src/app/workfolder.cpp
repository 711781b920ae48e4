/*
 * Chooses, prepares and switches the program's working folder. confirm() drives the rest: it
 * normalises the typed text, asks the user, stocks a new folder or upgrades an existing one, and
 * writes zq.ini. AppSettings is the shared state and is edited in place, so a path that gives up
 * after changing workDir must put the remembered folder back. The databases are closed before a
 * folder is examined, and zq.ini is written only after the folder has passed its upgrade.
 */
#include "app/workfolder.h"

#include "app/zqini.h"
#include "common/appsettings.h"
#include "common/filedurability.h"
#include "common/openproject.h"
#include "common/database.h"
#include "common/errorreport.h"
#include "common/prompter.h"
#include "common/tasklock.h"
#include "libraries/librarylayouts.h"

#include <QDir>
#include <QFileInfo>

namespace workfolder {

namespace {

QString withSlash(const QString& folder)
{
    // An empty string becomes "/", so an empty base makes the relative text "a" resolve to "/a/".
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

const QString kRootRefused = QStringLiteral("工作目录不能为根目录！请选择或创建子目录！");
const QString kSaveQuestion = QStringLiteral("是否保存当前配置");
const QString kSaveTitle = QStringLiteral("状态设置");
const QString kCreateQuestion = QStringLiteral("该目录不存在！是否创建？");
const QString kStockQuestion = QStringLiteral("该目录不是工作目录，是否在其中建立工作目录？");
const QString kProjectOpen = QStringLiteral("请先用“返回主菜单”关闭当前工程，再修改状态设置。");
const QString kNotSaved = QStringLiteral("配置文件zq.ini未能写入，设置未保存，工作目录未改变。");
const QString kNotCreated =
    QStringLiteral("工作目录未能建立，或用户库未能复制到新目录，设置未保存。请检查目录名和写入权限。");
const QString kNotUpToDate = QStringLiteral("工作目录%1中的用户库未能升级到本程序的格式，本程序不能在该目录中工作："
                                            "设置未保存，工作目录未改变。");

// A folder taken while the program runs has its libraries and region files
// brought to this program's layouts at once, as start-up does, before any
// window reads or writes them: one of a newer layout, or one that cannot be
// upgraded, keeps the folder from being taken.
bool bringUpToDate(const QString& folder, Prompter& prompter)
{
    const Status current = librarylayouts::bringFolderUpToDate(folder);
    if (current.ok())
        return true;
    showErrorMessage(prompter, current, kNotUpToDate.arg(folder));
    return false;
}

// Copies from state, so the caller must store the new choices and folder there first. prevWorkDir
// is still the earlier folder at that moment.
zqini::Written written(const AppSettings& state, bool useFolderNextStart)
{
    zqini::Written values;
    values.estimateKind = state.estimateKind;
    values.entryEditMode = state.entryEditMode;
    values.priceInputMode = state.priceInputMode;
    values.useFolderNextStart = useFolderNextStart;
    values.workDir = state.workDir;
    values.prevWorkDir = state.prevWorkDir;
    return values;
}

} // namespace

const QStringList& libraries()
{
    static const QStringList names = {
        QStringLiteral("zbdek.mdb"), QStringLiteral("bccl.mdb"),   QStringLiteral("hntsj.mdb"),
        QStringLiteral("zqjjk.mdb"), QStringLiteral("zqjjk3.mdb"), QStringLiteral("zqjjk4.mdb"),
    };
    return names;
}

QString normalise(const QString& typed, const QString& base)
{
    QString text = typed.trimmed();
    if (text.isEmpty())
        return QStringLiteral("/");
    // With home /home/u, "~/jobs" becomes "/home/u/jobs". A form such as "~bob" is not expanded
    // and is treated as a relative path.
    if (text == QLatin1String("~") || text.startsWith(QLatin1String("~/")))
        text = QDir::homePath() + text.mid(1);
    if (QDir::isRelativePath(text))
        text = withSlash(base) + text;
    // cleanPath drops a trailing slash except at the root, so exactly one is left: "/a/../b/"
    // gives "/b/", and "/" stays "/".
    return withSlash(QDir::cleanPath(text));
}

bool isRoot(const QString& folder)
{
    // Cleaning first lets "/a/.." count as the root too. An empty string does not; normalise() has
    // already turned it into "/".
    return QDir::cleanPath(folder) == QLatin1String("/");
}

bool isWorkingFolder(const QString& folder)
{
    return QFileInfo(withSlash(folder) + kMarkerLibrary).isFile();
}

Result<QStringList> stock(const QString& programDir, const QString& folder)
{
    const QString target = withSlash(folder);
    // mkpath also succeeds when the folder already exists, so only a real inability to create it
    // ends here.
    if (!QDir().mkpath(target))
        return Status::failure(QStringLiteral("创建目录 ") + target, QStringLiteral("无法创建目录"), 75);
    QStringList copied;
    for (const QString& name : libraries()) {
        if (QFileInfo::exists(target + name))
            continue;
        Status status = db::copyFile(withSlash(programDir) + name, target + name);
        // Libraries copied before the failure stay in place; a later call skips them and goes on
        // with the missing ones.
        if (!status.ok())
            return status;
        copied.append(name);
    }
    return copied;
}

Result<QStringList> seed(const QString& programDir, const QString& folder)
{
    // Must be read before stock() runs: stock() brings in the marker library, after which every
    // folder would look like an old one and the region files would never be copied.
    const bool fresh = !isWorkingFolder(folder);
    Result<QStringList> stocked = stock(programDir, folder);
    if (!stocked.ok() || !fresh)
        return stocked;
    QStringList copied = *stocked;
    const QString target = withSlash(folder);
    const QStringList shipped =
        QDir(programDir).entryList({QStringLiteral("dj*.djk")}, QDir::Files, QDir::Name);
    for (const QString& name : shipped) {
        if (QFileInfo::exists(target + name))
            continue;
        if (Status status = db::copyFile(withSlash(programDir) + name, target + name); !status.ok())
            return status;
        copied.append(name);
    }
    return copied;
}

Outcome confirm(AppSettings& state, const OpenProject& open, const Choice& choice, const QString& rememberedWorkDir,
                const QString& base, const QString& iniPath, Prompter& prompter)
{
    // The open project's database is never closed under its compilation
    // window: the settings wait until the project is closed.
    if (open.isOpen()) {
        prompter.message(kProjectOpen, Prompter::Buttons::Ok, Prompter::Icon::Information, kSaveTitle);
        return Outcome::Refused;
    }
    // Runs before the folder is checked, so the databases are closed even when the root is then
    // refused or the question is escaped.
    db::closeAll();

    const QString folder = normalise(choice.typedFolder, base);
    if (isRoot(folder)) {
        prompter.beep();
        prompter.message(kRootRefused, Prompter::Buttons::Ok);
        return Outcome::Refused;
    }

    // Kept because the kind is changed before the question is asked; Esc or a failed upgrade puts
    // it back.
    const int kindBefore = state.estimateKind;
    state.estimateKind = choice.estimateKind == 1 ? 1 : 2;

    // Enter keeps the choices just made: No would drop the two modes; Esc
    // leaves the window open with its choices, and nothing taken.
    const Prompter::Answer answer = prompter.ask(kSaveQuestion, Prompter::Buttons::LeaveYesNo, Prompter::Answer::Yes,
                                                 Prompter::Icon::Question, kSaveTitle);
    if (answer == Prompter::Answer::Cancel) {
        state.estimateKind = kindBefore;
        return Outcome::Refused;
    }
    // A folder taken as it is (for this run, or a working folder already)
    // is upgraded before anything of it is taken or zq.ini names it.
    if ((answer != Prompter::Answer::Yes || isWorkingFolder(folder)) && !bringUpToDate(folder, prompter)) {
        // Only the kind has been changed so far; the modes and workDir are assigned further down,
        // so nothing else needs restoring.
        state.estimateKind = kindBefore;
        return Outcome::Failed;
    }
    // The estimate kind and the folder hold for this run, while the modes, prevWorkDir and zq.ini
    // keep their values. The folder is taken even without the marker library, and is not stocked.
    if (answer != Prompter::Answer::Yes) {
        state.workDir = folder;
        return Outcome::Done;
    }

    state.entryEditMode = choice.entryEditMode == 1 ? 1 : 2;
    state.priceInputMode = choice.priceInputMode == 1 ? 1 : 2;
    // Set before written() is called, since that takes the gzml value from state. From here on,
    // each unsuccessful exit resets workDir; the kind and the modes keep the new choices.
    state.workDir = folder;

    if (isWorkingFolder(folder)) {
        Status status = zqini::write(iniPath, written(state, choice.useFolderNextStart));
        if (!status.ok()) {
            state.workDir = rememberedWorkDir;
            showErrorMessage(prompter, status, kNotSaved);
            return Outcome::Failed;
        }
        // Moved on only after the write, so the file records the earlier folder: going from /a/ to
        // /b/ writes gzml=/b/ and azml=/a/, and then prevWorkDir becomes /b/.
        state.prevWorkDir = state.workDir;
        return Outcome::Done;
    }

    // The default answer is No, so a mistyped path is not created by simply pressing Enter.
    if (prompter.ask(QFileInfo(folder).isDir() ? kStockQuestion : kCreateQuestion, Prompter::Buttons::YesNo,
                     Prompter::Answer::No)
        != Prompter::Answer::Yes) {
        state.workDir = rememberedWorkDir;
        return Outcome::Declined;
    }

    Result<QStringList> stocked = stock(state.programDir, folder);
    // bringUpToDate() has already shown its own message, so this returns without a second one.
    if (stocked.ok() && !bringUpToDate(folder, prompter)) {
        state.workDir = rememberedWorkDir;
        return Outcome::Failed;
    }
    // zq.ini is written last, so it never names a folder that could not be stocked or upgraded. A
    // stocking error takes the same reporting path as a write error.
    Status status = stocked.ok() ? zqini::write(iniPath, written(state, choice.useFolderNextStart))
                                 : stocked.status();
    if (!status.ok()) {
        state.workDir = rememberedWorkDir;
        showErrorMessage(prompter, status, kNotCreated);
        return Outcome::Failed;
    }
    return Outcome::Done;
}

Status removeLeftovers(const QString& workDir)
{
    // A folder that does not exist has nothing to clear and is not an error.
    if (!QFileInfo(workDir).isDir())
        return Status::success();
    Status status = db::removeLeftovers(workDir, {QStringLiteral("~*.new")},
                                        {QStringLiteral("~merge-*"), QStringLiteral("~pack-*")});
    // The locks come second because a lock counts as orphaned once its file or folder is gone,
    // which the step above may just have brought about.
    if (status.ok())
        tasklock::removeOrphanLocks(workDir, {QStringLiteral("*.zq.lock"), QStringLiteral("~*.new.lock"),
                                              QStringLiteral("~merge-*.lock"), QStringLiteral("~pack-*.lock")});
    return status;
}

} // namespace workfolder
