#include "libraries/userlibraries.h"

#include "common/appsettings.h"
#include "common/database.h"
#include "common/filelayout.h"
#include "common/filedurability.h"
#include "common/prompter.h"
#include "common/errorreport.h"
#include "common/numtext.h"
#include "common/rulefile.h"
#include "estimate/suppstore.h"
#include "libraries/librarylayouts.h"
#include "libraries/mixlayout.h"
#include "libraries/mixlibrary.h"
#include "libraries/regionfiles.h"
#include "project/unitpricefile.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

namespace userlibs {

namespace {

const QString kRegionMaster = QStringLiteral("zqjgk.mdb");

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

void say(const Hooks& hooks, const QString& text)
{
    if (hooks.status)
        hooks.status(text);
}


bool sameFolder(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    return !ca.isEmpty() && ca == cb;
}

// The failure box of a run that stopped: what failed, that it was left as it
// was, and which files were finished before it.
void reportStop(Prompter& prompter, const Status& failure, const QString& what, const QStringList& done)
{
    QString text = what;
    text += done.isEmpty() ? s("\n此前没有复制任何文件。")
                           : s("\n已完成：") + done.join(s("、")) + s("。");
    showErrorMessage(prompter, failure, text);
}

bool ask(Prompter& prompter, const QString& question)
{
    return prompter.ask(question, Prompter::Buttons::YesNo, Prompter::Answer::No) == Prompter::Answer::Yes;
}

} // namespace

const std::array<GroupSpec, kGroups>& groups()
{
    static const std::array<GroupSpec, kGroups> specs = {{
        {s("&A.基价单价库"), s("基价库"),
         {QStringLiteral("zqjjk.mdb"), QStringLiteral("zqjjk3.mdb"), QStringLiteral("zqjjk4.mdb")},
         s("备份目录中已有基价库！是否覆盖？"), s("正在备份基价库..."), s("目录中已有基价库！是否覆盖？"),
         s("正在恢复基价库...")},
        {s("&B.用户单价库"), s("单价库"), {}, s("备份目录中已有单价库！是否覆盖？"), s("正在备份单价库..."), QString(),
         s("正在恢复单价库...")},
        {s("&C.补充料机库"), s("补充料机库"), {QStringLiteral("bccl.mdb")}, s("备份目录中已有补充料机库！是否覆盖？"),
         s("正在备份补充料机库..."), QString(), s("正在恢复补充料机库...")},
        {s("&D.自编定额库"), s("自编定额库"), {QStringLiteral("zbdek.mdb")}, s("备份目录中已有自编定额库！是否覆盖？"),
         s("正在备份自编定额库..."), QString(), s("正在恢复自编定额库...")},
        {s("&E.配合比库"), s("配合比库"), {QStringLiteral("hntsj.mdb")}, s("备份目录中已有配合比库！是否覆盖？"),
         s("正在备份配合比库..."), s("目录中已有配合比库！是否覆盖？"), s("正在恢复配合比库...")},
        {s("&F.补充规定库"), s("补充规定库"), {rulefile::kFileName}, s("备份目录中已有补充规定库！是否覆盖？"),
         s("正在备份补充规定库..."), s("目录中已有补充规定库！是否覆盖？"), s("正在恢复补充规定库...")},
    }};
    return specs;
}

QString folderPath(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

Result<Places> placesFor(const AppSettings& state, const QString& libraryFolder)
{
    Result<QString> rule = rulefile::path(state);
    if (!rule.ok())
        return rule.status();
    Places places;
    places.libraryFolder = folderPath(libraryFolder);
    places.ruleFolder = folderPath(QFileInfo(*rule).absolutePath());
    places.programDir = folderPath(state.programDir);
    return places;
}

bool holdsGroup(const QString& folder, Group group)
{
    if (group < 0 || group >= kGroups)
        return false;
    const QDir dir(folder);
    if (group == RegionFiles)
        return !dir.entryList({QStringLiteral("*.djk")}, QDir::Files).isEmpty();
    return QFileInfo(dir.filePath(groups()[group].files.first())).isFile();
}

QString RegionEntry::listText() const
{
    QString text = QString::number(region);
    if (!description.isNull())
        text += QStringLiteral("  ") + description.toString();
    return text;
}

RegionListing listRegionFiles(const QString& folder)
{
    RegionListing listing;
    const QDir dir(folder);
    const QStringList names = dir.entryList({QStringLiteral("*.djk")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        RegionEntry entry;
        entry.fileName = name;
        entry.region = unitpricefile::regionOfFileName(name);
        const QString path = dir.filePath(name);
        db::ScopedFile file(path, db::Access::ReadOnly);
        Result<QVariant> row = file.ok() ? db::scalar(file.database(),
                                                      QStringLiteral("select count(*) from dqsm"))
                                         : Result<QVariant>(file.status());
        if (!row.ok() || row->toInt() == 0) {
            listing.failure = row.ok() ? Status::failure(QStringLiteral("read ") + path, QStringLiteral("dqsm has no row"))
                                       : row.status();
            listing.failure.withUserText(s("单价库%1无法读出地区说明。").arg(name));
            return listing;
        }
        Result<QVariant> description = db::scalar(file.database(),
                                                  QStringLiteral("select dqsm from dqsm order by rowid limit 1"));
        if (!description.ok()) {
            listing.failure = description.status();
            listing.failure.withUserText(s("单价库%1无法读出地区说明。").arg(name));
            return listing;
        }
        entry.description = description->isNull() ? QVariant() : *description;
        listing.entries.push_back(entry);
    }
    return listing;
}

Result<qint64> fileBytes(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return Status::failure(QStringLiteral("size of ") + path, QStringLiteral("file not found"), 53);
    return info.size();
}

Result<qint64> groupBytes(const QString& folder, Group group)
{
    qint64 total = 0;
    for (const QString& name : groups()[group].files) {
        Result<qint64> size = fileBytes(QDir(folder).filePath(name));
        if (!size.ok())
            return size.status();
        total += *size;
    }
    return total;
}

QString totalsText(qint64 files, qint64 bytes)
{
    return s("已选") + QString::number(files) + s("个文件 共") + QString::number(bytes) + s("字节");
}

// ----- Checking a file before it replaces or enters a library -----------------

Status checkLibraryFile(const QString& path, const QString& masterPath, const filelayout::Kind* kind)
{
    const QString name = QFileInfo(path).fileName();
    const QString operation = QStringLiteral("check ") + path;
    if (!QFileInfo(path).isFile())
        return Status::failure(operation, QStringLiteral("file not found"), 53)
            .withUserText(s("备份目录中没有%1。").arg(name));
    db::ScopedFile master(masterPath, db::Access::ReadOnly);
    if (!master.ok())
        return Status(master.status()).withUserText(s("程序目录中缺少%1，无法核对备份文件。").arg(QFileInfo(masterPath).fileName()));
    db::ScopedFile file(path, db::Access::ReadOnly);
    if (!file.ok())
        return Status(file.status()).withUserText(s("%1不是可用的数据库文件，没有装入。").arg(name));
    // The whole file is read: a damaged page anywhere fails here, before
    // anything of the run is written, and not halfway through it.
    {
        const Status damaged = Status::failure(operation, QStringLiteral("quick_check failed"))
                                   .withUserText(s("%1已损坏（数据库检查未通过），没有装入。").arg(name));
        Result<QSqlQuery> check = db::exec(file.database(), QStringLiteral("PRAGMA quick_check"), {}, operation);
        if (!check.ok())
            return Status(check.status()).withUserText(damaged.userText());
        QStringList problems;
        while (check->next())
            problems << check->value(0).toString();
        if (check->lastError().isValid())
            return Status::failure(operation, check->lastError().text()).withUserText(damaged.userText());
        if (problems != QStringList{QStringLiteral("ok")})
            return Status::failure(operation, problems.mid(0, 5).join(QStringLiteral("; ")))
                .withUserText(damaged.userText());
    }
    // A file of an older layout lacks the tables added since, which its
    // upgrade gives it; one of a newer layout is refused by name.
    Result<int> masterVersion = filelayout::versionOf(master.database());
    Result<int> fileVersion = filelayout::versionOf(file.database());
    if (!masterVersion.ok() || !fileVersion.ok())
        return (masterVersion.ok() ? fileVersion.status() : masterVersion.status());
    if (*fileVersion > *masterVersion)
        return filelayout::checkNotNewer(file.database(), {name, *masterVersion, {}, {}, {}});
    const bool older = *fileVersion < *masterVersion;
    for (const QString& table : db::tables(master.database())) {
        const QStringList wantedColumns = db::columns(master.database(), table);
        const QStringList foundColumns = db::columns(file.database(), table);
        const qsizetype wanted = wantedColumns.size();
        const qsizetype found = foundColumns.size();
        if (older && kind && found == 0 && kind->addedTables.contains(table))
            continue;
        if (older && kind && found > 0 && found < wanted && kind->widenedTables.contains(table)) {
            // Columns are only added after the last one the file has. The
            // library is named as its kind names it ("配合比库hntsj.mdb").
            QString library = kind->userName;
            if (library.endsWith(name))
                library.chop(name.size());
            for (qsizetype i = 0; i < found; ++i)
                if (foundColumns[i].compare(wantedColumns[i], Qt::CaseInsensitive) != 0)
                    return Status::failure(operation, QStringLiteral("table %1 of another layout").arg(table))
                        .withUserText(s("%1是较早版本的%2备份，它的表%3与这个版本的不同，无法更新，没有装入。"
                                        "请改用较新的%2备份。")
                                          .arg(name, library, table));
            continue;
        }
        if (found != wanted)
            return Status::failure(operation,
                                   QStringLiteral("table %1: %2 columns, %3 expected").arg(table).arg(found).arg(wanted))
                .withUserText(s("%1的表%2缺少或列数不符，它不是这个库的文件，没有装入。").arg(name, table));
    }
    return Status::success();
}


Status restoreRegionAs(const QString& source, const QString& target, int region)
{
    if (Status checked = regionfiles::checkRegion(region, QStringLiteral("renumber ") + target); !checked.ok())
        return checked;
    const QFileInfo targetInfo(target);
    const QString folder = targetInfo.absolutePath();
    if (Status cleaned = db::removeLeftovers(folder, {QStringLiteral("~*.new")}); !cleaned.ok())
        return cleaned;
    const QString temp = folder + QStringLiteral("/~") + targetInfo.fileName() + QStringLiteral(".new");
    Status status = db::vacuumInto(source, temp);
    if (status.ok()) {
        db::ScopedFile copy(temp, db::Access::ReadWrite);
        status = copy.status();
        // A backup of an older layout is brought up to date before its
        // identity row is read.
        if (status.ok())
            status = unitpricefile::upToDate(copy.database());
        if (status.ok()) {
            Result<QVariant> row = db::scalar(copy.database(), QStringLiteral("select min(rowid) from dqsm"));
            if (!row.ok())
                status = row.status();
            else if (row->isNull())
                status = Status::failure(QStringLiteral("renumber ") + target, QStringLiteral("dqsm has no row"))
                             .withUserText(s("单价库%1没有地区说明行，无法改变地区号。").arg(QFileInfo(source).fileName()));
            else
                status = db::run(copy.database(), QStringLiteral("update dqsm set djbh = ? where rowid = ?"),
                                 {region, *row}, QStringLiteral("renumber ") + target);
        }
        copy.close();
    }
    if (status.ok())
        status = db::replaceDatabase(temp, target);
    if (!status.ok())
        db::removeDatabase(temp);
    return status;
}

// ----- A group's files replaced together ---------------------------------------

namespace {

// The record of a group replacement under way, in the folder of its files:
// one line per file, "staged name<TAB>target name". While it stands, the
// group goes forward: every staged copy still there is renamed over its
// target. Without it nothing was renamed yet and a staged copy is undone.
const QString kGroupRecord = QStringLiteral("~zqgroup.rec");
const QString kGroupRecordDraft = QStringLiteral("~zqgroup.rec.tmp");
const QString kGroupStaged = QStringLiteral("~*.grp");

// A change made to the staged copies of a group (in `folder`, by name in the
// order of the group's files) before they replace anything.
using GroupAdjustment = std::function<Status(const QString& folder, const QStringList& staged)>;

// The files `sources` (paths) copied over the files `names` of `folder`
// together: each staged beside its target, `adjust` made to the staged
// copies, then the record written, then the renames. A failure before the
// record leaves every target as it was; one after it is finished by
// finishGroupReplacement.
Status replaceGroup(const QStringList& names, const QStringList& sources, const QString& folder,
                    const GroupAdjustment& adjust = nullptr)
{
    if (Status finished = finishGroupReplacement(folder); !finished.ok())
        return finished;
    QStringList staged;
    QStringList lines;
    auto undo = [&staged] {
        for (const QString& path : staged)
            db::removeDatabase(path);
    };
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString& name = names[i];
        const QString stagedName = QLatin1Char('~') + name + QStringLiteral(".grp");
        // vacuumInto flushes each copy to the disk before it returns.
        if (Status copied = db::vacuumInto(sources.value(i), folder + stagedName); !copied.ok()) {
            undo();
            return copied;
        }
        staged << folder + stagedName;
        lines << stagedName + QLatin1Char('\t') + name;
    }
    if (adjust) {
        QStringList stagedNames;
        for (const QString& path : staged)
            stagedNames << QFileInfo(path).fileName();
        if (Status adjusted = adjust(folder, stagedNames); !adjusted.ok()) {
            undo();
            return adjusted;
        }
    }
    Status recorded = db::flushFolder(folder);
    if (recorded.ok())
        recorded = db::writeTemporary(folder + kGroupRecordDraft, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    if (recorded.ok()) {
        recorded = db::renameDurably(folder + kGroupRecordDraft, folder + kGroupRecord);
        if (!recorded.ok())
            QFile::remove(folder + kGroupRecordDraft);
    }
    if (!recorded.ok()) {
        if (!QFileInfo::exists(folder + kGroupRecord))
            undo();
        return recorded;
    }
    return finishGroupReplacement(folder);
}

// The files `names` of one group copied from the folder `from` over their
// namesakes in `folder` together.
Status replaceGroup(const QStringList& names, const QString& from, const QString& folder,
                    const GroupAdjustment& adjust = nullptr)
{
    QStringList sources;
    for (const QString& name : names)
        sources << from + name;
    return replaceGroup(names, sources, folder, adjust);
}

// The mix library copied from `source` over `target`: staged beside it,
// brought up to the current layout, given the marks of the codes given out
// before the restore (`givenOut`) and, with `before`, the base prices of the
// mixes whose components it changes (priceRestoredMixes), and only then
// renamed over the target. A kill leaves the old library, or the whole new
// one with its marks. The base-price libraries it re-prices are staged with
// it and replace theirs as one group: a kill leaves the old library with the
// old prices, or the new one with the prices of its proportions, never the
// prices of one beside the proportions of the other.
Result<std::vector<mixlib::UnpricedMix>> restoreMixLibrary(const QString& source, const QString& target,
                                                           const QString& workDir,
                                                           const std::map<QString, int>& givenOut,
                                                           const mixlib::HeldMixes* before)
{
    const QFileInfo targetInfo(target);
    const QString folder = folderPath(targetInfo.absolutePath());
    auto prepare = [&](const QSqlDatabase& copy) {
        Status status = mixlayout::upToDate(copy);
        if (status.ok() && !givenOut.empty())
            status = mixlib::keepGivenOutSerials(copy, workDir, givenOut);
        return status;
    };
    const QStringList basePrices = groups()[BasePrices].files;
    const bool withPrices = before && sameFolder(folder, workDir)
                            && std::all_of(basePrices.begin(), basePrices.end(),
                                           [&](const QString& name) { return QFileInfo(folder + name).isFile(); });
    std::vector<mixlib::UnpricedMix> unpriced;
    if (withPrices) {
        const QStringList names = QStringList{targetInfo.fileName()} + basePrices;
        QStringList sources{source};
        for (const QString& name : basePrices)
            sources << folder + name;
        const Status replaced = replaceGroup(names, sources, folder, [&](const QString& in, const QStringList& staged) {
            db::ScopedFile copy(in + staged[0], db::Access::ReadWrite);
            Status status = copy.status();
            if (status.ok())
                status = prepare(copy.database());
            if (!status.ok())
                return status;
            const mixlib::LibraryPath stagedPath = [&](const QString& file) {
                return in + staged.value(names.indexOf(file));
            };
            Result<std::vector<mixlib::UnpricedMix>> priced =
                mixlib::priceRestoredMixes(copy.database(), workDir, *before, stagedPath);
            if (!priced.ok())
                return priced.status();
            unpriced = std::move(*priced);
            // The self-compiled mixes the staged prices lack are priced in
            // the group too; the pass after the restore then finds them
            // priced, and names only those it cannot price.
            return mixlib::priceUnpricedSelfMixes(copy.database(), workDir, stagedPath).status();
        });
        if (!replaced.ok())
            return replaced;
        return unpriced;
    }
    if (Status cleaned = db::removeLeftovers(targetInfo.absolutePath(), {QStringLiteral("~*.new")}); !cleaned.ok())
        return cleaned;
    const QString temp = targetInfo.absolutePath() + QStringLiteral("/~") + targetInfo.fileName() + QStringLiteral(".new");
    Status status = db::vacuumInto(source, temp);
    if (status.ok()) {
        db::ScopedFile copy(temp, db::Access::ReadWrite);
        status = copy.status();
        if (status.ok())
            status = prepare(copy.database());
        copy.close();
    }
    if (status.ok())
        status = db::replaceDatabase(temp, target);
    if (!status.ok()) {
        db::removeDatabase(temp);
        return status;
    }
    return unpriced;
}

// A mix library backup whose later tables cannot be brought up to date.
Status checkMixLayout(const QString& path)
{
    db::ScopedFile file(path, db::Access::ReadOnly);
    if (!file.ok())
        return file.status();
    const QString table = mixlayout::notUpgradable(file.database());
    if (table.isEmpty())
        return Status::success();
    const QString name = QFileInfo(path).fileName();
    return Status::failure(QStringLiteral("check ") + path, QStringLiteral("table %1 of another layout").arg(table))
        .withUserText(s("%1是较早版本的配合比库备份，它的表%2与这个版本的不同，无法更新，没有装入。请改用较新的配合比库备份。")
                          .arg(name, table));
}

} // namespace

QString closingQuestion(const Summary& summary)
{
    if (summary.skipped.isEmpty() && !summary.done.isEmpty())
        return s("文件拷贝完毕，是否退出？");
    QString text = summary.done.isEmpty() ? s("没有拷贝任何文件。") : s("已拷贝：") + summary.done.join(s("、")) + s("。");
    if (!summary.skipped.isEmpty())
        text += s("\n没有覆盖、保持原样：") + summary.skipped.join(s("、")) + s("。");
    return text + s("\n是否退出？");
}

Status finishGroupReplacement(const QString& folder)
{
    const QString dir = folderPath(folder);
    const QString record = dir + kGroupRecord;
    const QString operation = QStringLiteral("finish the replacement recorded in ") + record;
    if (QFileInfo::exists(record)) {
        QFile file(record);
        if (!file.open(QIODevice::ReadOnly))
            return Status::failure(operation, file.errorString(), 75);
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        file.close();
        for (const QString& line : lines) {
            const QStringList names = line.split(QLatin1Char('\t'));
            // Only plain names of this folder, as the record was written.
            if (names.size() != 2 || names[0].contains(QLatin1Char('/')) || names[1].contains(QLatin1Char('/'))
                || !names[0].startsWith(QLatin1Char('~')))
                return Status::failure(operation, QStringLiteral("damaged line: ") + line, 75);
            if (QFileInfo::exists(dir + names[0])) {
                if (Status renamed = db::replaceDatabase(dir + names[0], dir + names[1]); !renamed.ok())
                    return renamed;
            }
        }
        if (Status synced = db::flushFolder(dir); !synced.ok())
            return synced;
        if (!QFile::remove(record))
            return Status::failure(operation, QStringLiteral("the record cannot be removed"), 75);
        if (Status synced = db::flushFolder(dir); !synced.ok())
            return synced;
    }
    // Staged copies without a record were never renamed: they go.
    return db::removeLeftovers(dir, {kGroupStaged, kGroupRecordDraft});
}

// ----- The runs ----------------------------------------------------------------

namespace {

// A typed region number: plain digits 0..255 (full-width ones too), or nothing.
std::optional<int> regionNumber(const QString& typed)
{
    const num::Typed read = num::readTyped(typed, num::Field::wholeBetween(QStringLiteral("地区号"), 0, regionfiles::kMaxRegion));
    if (!read)
        return std::nullopt;
    return static_cast<int>(*read.value);
}

QString groupFolder(const Places& places, Group group)
{
    return group == FeeRule ? places.ruleFolder : places.libraryFolder;
}

} // namespace

Outcome backup(const AppSettings& state, Prompter& prompter, const Choice& choice, const Hooks& hooks)
{
    const QString typed = choice.targetDir.trimmed();
    if (typed.isEmpty()) {
        prompter.message(s("请输入备份目录！"), Prompter::Buttons::Ok, Prompter::Icon::Information);
        return Outcome::Refused;
    }
    const QFileInfo typedInfo(typed);
    if (typedInfo.exists() && !typedInfo.isDir()) {
        prompter.message(s("“%1”是一个文件，不能作为备份目录！").arg(typed), Prompter::Buttons::Ok,
                         Prompter::Icon::Information);
        return Outcome::Refused;
    }
    Result<Places> places = placesFor(state, choice.sourceDir);
    if (!places.ok()) {
        reportStop(prompter, places.status(), s("找不到补充规定库。"), {});
        return Outcome::Failed;
    }
    if (sameFolder(typed, choice.sourceDir)) {
        prompter.message(s("备份目录不能与源目录相同，请另选备份目录！"), Prompter::Buttons::Ok,
                         Prompter::Icon::Information);
        return Outcome::Refused;
    }
    if (choice.groups[FeeRule] && sameFolder(typed, places->ruleFolder)) {
        prompter.message(s("备份目录不能是补充规定库所在的目录，请另选备份目录！"), Prompter::Buttons::Ok,
                         Prompter::Icon::Information);
        return Outcome::Refused;
    }
    if (!typedInfo.exists() && !QDir().mkdir(typed)) {
        reportStop(prompter,
                   Status::failure(QStringLiteral("create the folder ") + typed, QStringLiteral("mkdir failed"), 76),
                   s("无法建立备份目录%1。").arg(typed), {});
        return Outcome::Failed;
    }
    const QString backupDir = folderPath(typed);
    // A group an earlier run left half-renamed there is finished first.
    if (Status finished = finishGroupReplacement(backupDir); !finished.ok()) {
        reportStop(prompter, finished, s("备份目录%1中上次未完成的备份无法整理，没有备份任何文件。").arg(typed), {});
        return Outcome::Failed;
    }
    Summary summary;
    QStringList& done = summary.done;
    for (int g = 0; g < kGroups; ++g) {
        if (!choice.groups[g])
            continue;
        const GroupSpec& spec = groups()[g];
        const QString from = groupFolder(*places, Group(g));
        auto copy = [&](const QString& name) {
            Status copied = db::copyDatabase(from + name, backupDir + name);
            if (!copied.ok()) {
                reportStop(prompter, copied, s("备份%1时出错，备份目录中的%1保持原样。").arg(name), done);
                return false;
            }
            done.append(name);
            return true;
        };
        if (g == RegionFiles) {
            for (const QString& name : choice.regionFiles) {
                if (QFileInfo::exists(backupDir + name) && !ask(prompter, spec.backupQuestion)) {
                    summary.skipped << name;
                    continue;
                }
                say(hooks, spec.backupStatus);
                if (!copy(name))
                    return Outcome::Failed;
            }
            say(hooks, QString());
            continue;
        }
        if (QFileInfo::exists(backupDir + spec.files.first()) && !ask(prompter, spec.backupQuestion)) {
            summary.skipped << spec.files;
            continue;
        }
        say(hooks, spec.backupStatus);
        if (spec.files.size() > 1) {
            // A group of several files is backed up whole or not at all.
            if (Status copied = replaceGroup(spec.files, from, backupDir); !copied.ok()) {
                reportStop(prompter, copied,
                           s("备份%1时出错，备份目录中的%1保持原样。").arg(spec.files.join(QStringLiteral("、"))), done);
                return Outcome::Failed;
            }
            done << spec.files;
        } else {
            for (const QString& name : spec.files)
                if (!copy(name))
                    return Outcome::Failed;
        }
        say(hooks, QString());
    }
    if (hooks.summary)
        *hooks.summary = summary;
    return Outcome::Done;
}

Outcome restore(const AppSettings& state, Prompter& prompter, const Choice& choice, const Hooks& hooks)
{
    Result<Places> placesOr = placesFor(state, choice.targetDir);
    if (!placesOr.ok()) {
        reportStop(prompter, placesOr.status(), s("找不到补充规定库。"), {});
        return Outcome::Failed;
    }
    const Places& places = *placesOr;
    const QString source = folderPath(choice.sourceDir);
    if (!QFileInfo(choice.sourceDir).isDir()) {
        prompter.message(s("备份目录“%1”不存在！").arg(choice.sourceDir), Prompter::Buttons::Ok,
                         Prompter::Icon::Information);
        return Outcome::Refused;
    }
    if (sameFolder(choice.sourceDir, choice.targetDir)) {
        prompter.message(s("源目录与目的目录相同，请另选备份文件所在的源目录！"), Prompter::Buttons::Ok,
                         Prompter::Icon::Information);
        return Outcome::Refused;
    }
    if (choice.groups[FeeRule] && sameFolder(choice.sourceDir, places.ruleFolder)) {
        prompter.message(s("源目录就是补充规定库所在的目录，请另选备份文件所在的源目录！"), Prompter::Buttons::Ok,
                         Prompter::Icon::Information);
        return Outcome::Refused;
    }

    // A group an earlier run left half-renamed in the target is finished first.
    if (Status finished = finishGroupReplacement(places.libraryFolder); !finished.ok()) {
        reportStop(prompter, finished, s("目的目录中上次未完成的恢复无法整理，没有恢复任何文件。"), {});
        return Outcome::Failed;
    }

    // Every file to be restored is checked before anything is written.
    const QString mixFile = groups()[Mixes].files.first();
    for (int g = 0; g < kGroups; ++g) {
        if (!choice.groups[g])
            continue;
        const bool regions = g == RegionFiles;
        const QStringList names = regions ? choice.regionFiles : groups()[g].files;
        for (const QString& name : names) {
            const QString master = places.programDir + (regions ? kRegionMaster : name);
            Status checked = checkLibraryFile(source + name, master,
                                              librarylayouts::kindOf(regions ? unitpricefile::fileName(0) : name));
            if (checked.ok() && g == Mixes)
                checked = checkMixLayout(source + name);
            if (!checked.ok()) {
                showErrorMessage(prompter, checked, s("没有恢复任何文件。"));
                return Outcome::Refused;
            }
        }
    }

    // What the libraries hold before anything is replaced. A mix library
    // brought back from an older backup lacks the mixes made since: the codes
    // they had are kept given out, so that no new mix takes a code a project
    // may still name. A mix library or base prices brought back alone are
    // kept in step with what the other holds.
    const QString mixLibrary = places.libraryFolder + mixFile;
    const bool mixesThere = QFileInfo::exists(mixLibrary);
    std::map<QString, int> givenOut;
    std::optional<mixlib::HeldMixes> heldMixes;
    std::optional<mixlib::HeldMixRows> heldRows;
    if (choice.groups[Mixes] && mixesThere) {
        db::ScopedFile mixes(mixLibrary, db::Access::ReadOnly);
        Result<std::map<QString, int>> serials =
            mixlib::givenOutSerials(mixes.ok() ? mixes.database() : QSqlDatabase(), places.libraryFolder);
        // A library that cannot be read is being replaced: the codes the
        // base-price libraries name are kept all the same.
        if (!serials.ok())
            serials = mixlib::givenOutSerials(QSqlDatabase(), places.libraryFolder);
        if (!serials.ok()) {
            reportStop(prompter, serials.status(), s("目的目录中的基价库读不出来，没有恢复任何文件。"), {});
            return Outcome::Failed;
        }
        givenOut = std::move(*serials);
        if (mixes.ok())
            if (Result<mixlib::HeldMixes> held = mixlib::heldMixes(mixes.database()); held.ok())
                heldMixes = std::move(*held);
    }
    if (choice.groups[BasePrices] && mixesThere) {
        // Libraries that cannot be read are what a restore mends: the backup
        // comes back as it is.
        db::ScopedFile mixes(mixLibrary, db::Access::ReadOnly);
        if (mixes.ok())
            if (Result<mixlib::HeldMixRows> rows = mixlib::heldMixRows(mixes.database(), places.libraryFolder); rows.ok())
                heldRows = std::move(*rows);
    }

    Summary summary;
    QStringList& done = summary.done;
    QString current;
    // A mix library and base prices restored apart may leave self-compiled
    // mixes without their base-price rows; they are priced afterwards.
    bool pricesToCheck = false;
    bool basePricesRestored = false;
    // The mix library's question, asked with the base prices' when both are
    // ticked: the base prices keep the mixes' rows only when the mix library
    // stays.
    std::optional<bool> mixesWanted;
    auto wantMixes = [&]() {
        if (!mixesWanted)
            mixesWanted = !QFileInfo::exists(groupFolder(places, Mixes) + mixFile)
                          || ask(prompter, groups()[Mixes].restoreQuestion);
        return *mixesWanted;
    };
    std::vector<mixlib::UnpricedMix> repriceFailed;
    // The mix library restored in one group with the base prices.
    bool mixesWithPrices = false;
    auto stop = [&](const Status& failure) {
        reportStop(prompter, failure, s("恢复%1时出错，目的目录中的%1保持原样。").arg(current), done);
        return Outcome::Failed;
    };
    for (int g = 0; g < kGroups; ++g) {
        if (!choice.groups[g])
            continue;
        const GroupSpec& spec = groups()[g];
        const QString into = groupFolder(places, Group(g));
        auto copyAll = [&]() {
            say(hooks, spec.restoreStatus);
            for (const QString& name : spec.files) {
                current = name;
                Status copied = db::copyDatabase(source + name, into + name);
                // A backup of an older layout takes the steps its library's writers take.
                if (copied.ok())
                    copied = librarylayouts::bringUpToDate(into + name);
                if (!copied.ok())
                    return copied;
                done.append(name);
            }
            say(hooks, QString());
            return Status::success();
        };
        switch (Group(g)) {
        case BasePrices: {
            if (QFileInfo::exists(into + spec.files.first()) && !ask(prompter, spec.restoreQuestion)) {
                summary.skipped << spec.files;
                break;
            }
            const bool mixesToo = choice.groups[Mixes] && wantMixes();
            say(hooks, spec.restoreStatus);
            // A group of several files is restored whole or not at all, the
            // mixes' rows kept in the staged copies where the mix library
            // stays. A mix library restored too joins the group: the prices
            // and the proportions they are for come back together.
            QStringList names = spec.files;
            if (mixesToo)
                names << mixFile;
            current = names.join(QStringLiteral("、"));
            // Each staged copy takes its library's upgrade steps before it
            // replaces anything, as a library copied alone does.
            const bool keepRows = !mixesToo && heldRows;
            GroupAdjustment adjust = [&](const QString& folder, const QStringList& staged) {
                for (qsizetype i = 0; i < staged.size(); ++i) {
                    if (Status upgraded = librarylayouts::bringUpToDate(folder + staged[i], spec.files[i]); !upgraded.ok())
                        return upgraded;
                    if (!keepRows || i >= qsizetype(heldRows->size()))
                        continue;
                    db::ScopedFile library(folder + staged[i], db::Access::ReadWrite);
                    const Status kept = library.ok() ? mixlib::keepMixRows(library.database(), (*heldRows)[size_t(i)])
                                                     : library.status();
                    if (!kept.ok())
                        return kept;
                }
                return Status::success();
            };
            GroupAdjustment adjustAll = [&](const QString& folder, const QStringList& staged) {
                if (Status adjusted = adjust(folder, staged.mid(0, spec.files.size())); !adjusted.ok())
                    return adjusted;
                if (!mixesToo)
                    return Status::success();
                db::ScopedFile copy(folder + staged.last(), db::Access::ReadWrite);
                Status status = copy.ok() ? mixlayout::upToDate(copy.database()) : copy.status();
                // The codes the restored base prices will name, not the ones
                // they replace; the self-compiled mixes they lack priced in
                // the group.
                const mixlib::LibraryPath stagedPath = [&](const QString& file) {
                    return folder + staged.value(names.indexOf(file));
                };
                if (status.ok() && !givenOut.empty())
                    status = mixlib::keepGivenOutSerials(copy.database(), places.libraryFolder, givenOut, stagedPath);
                if (status.ok())
                    status = mixlib::priceUnpricedSelfMixes(copy.database(), places.libraryFolder, stagedPath).status();
                return status;
            };
            if (Status copied = replaceGroup(names, source, into, adjustAll); !copied.ok())
                return stop(copied);
            done << names;
            say(hooks, QString());
            basePricesRestored = true;
            mixesWithPrices = mixesToo;
            pricesToCheck = true;
            break;
        }
        case Mixes: {
            if (mixesWithPrices)
                break;
            if (!wantMixes()) {
                summary.skipped << mixFile;
                break;
            }
            say(hooks, spec.restoreStatus);
            current = mixFile;
            Result<std::vector<mixlib::UnpricedMix>> restored =
                restoreMixLibrary(source + mixFile, into + mixFile, places.libraryFolder, givenOut,
                                  basePricesRestored || !heldMixes ? nullptr : &*heldMixes);
            if (!restored.ok())
                return stop(restored.status());
            repriceFailed = std::move(*restored);
            done << mixFile;
            say(hooks, QString());
            pricesToCheck = true;
            break;
        }
        case FeeRule: {
            if (QFileInfo::exists(into + spec.files.first()) && !ask(prompter, spec.restoreQuestion)) {
                summary.skipped << spec.files;
                break;
            }
            if (Status copied = copyAll(); !copied.ok())
                return stop(copied);
            say(hooks, spec.restoreStatus);
            if (hooks.ruleEditor)
                hooks.ruleEditor();
            say(hooks, QString());
            break;
        }
        case RegionFiles: {
            for (const QString& name : choice.regionFiles) {
                current = name;
                const int region = unitpricefile::regionOfFileName(name);
                QString targetName = name;
                int newRegion = -1;
                if (QFileInfo::exists(into + name)
                    && !ask(prompter, s("工作目录中已有单价库(") + name + s(")！是否覆盖？"))) {
                    if (!ask(prompter, s("是否改变单价库的单价地区号(原地区号:%1)？").arg(region))) {
                        summary.skipped << name;
                        continue;
                    }
                    for (;;) {
                        const QString typed =
                            prompter.input(s("请输入新的地区号(原地区号:%1)：").arg(region), QString(), QString());
                        if (typed.trimmed().isEmpty())
                            break; // Cancel: the file is skipped
                        const std::optional<int> number = regionNumber(typed);
                        if (!number) {
                            prompter.message(s("地区号须为0至255之间的整数！"));
                            continue;
                        }
                        if (!regionfiles::filesOf(into, *number).isEmpty()) {
                            prompter.message(s("已有该地区单价库"));
                            continue;
                        }
                        newRegion = *number;
                        break;
                    }
                    if (newRegion < 0) {
                        summary.skipped << name;
                        continue;
                    }
                    targetName = unitpricefile::fileName(newRegion);
                }
                say(hooks, spec.restoreStatus);
                Status copied = newRegion < 0 ? db::copyDatabase(source + name, into + targetName)
                                              : restoreRegionAs(source + name, into + targetName, newRegion);
                if (copied.ok())
                    copied = librarylayouts::bringUpToDate(into + targetName);
                if (!copied.ok())
                    return stop(copied);
                done.append(targetName);
            }
            say(hooks, QString());
            break;
        }
        case Supplementary:
        case SelfQuotas: {
            const QString name = spec.files.first();
            current = name;
            if (!QFileInfo::exists(into + name)) {
                if (Status copied = copyAll(); !copied.ok())
                    return stop(copied);
                break;
            }
            QuotaMergeCount quotas;
            SuppMergeCount items;
            const Status merged = g == Supplementary ? mergeSupplementary(prompter, source + name, into + name, &items)
                                                     : mergeSelfQuotas(source + name, into + name, &quotas);
            if (!merged.ok())
                return stop(merged);
            done.append(name);
            if (g == Supplementary) {
                // An appended item takes the name of the one it stands beside:
                // its new code is what tells the two apart.
                QString told = s("补充料机库：装入%1条料机，%2条与库中已有料机相同，没有重复装入。")
                                   .arg(items.loaded)
                                   .arg(items.same);
                if (!items.appended.isEmpty())
                    told += s("\n追加的料机：") + items.appended.join(s("，"));
                prompter.message(told, Prompter::Buttons::Ok, Prompter::Icon::Information);
            }
            if (g == SelfQuotas)
                prompter.message(s("自编定额库：装入%1条定额，%2条与库中已有定额相同，没有重复装入。")
                                     .arg(quotas.appended)
                                     .arg(quotas.skipped),
                                 Prompter::Buttons::Ok, Prompter::Icon::Information);
            break;
        }
        }
    }
    if (hooks.summary)
        *hooks.summary = summary;
    if (!repriceFailed.empty()) {
        QStringList lines;
        for (const mixlib::UnpricedMix& mix : repriceFailed)
            lines << mix.code.trimmed() + s("：") + mix.reason;
        prompter.message(s("以下混凝土恢复后的配合比算不出基价，基价库中仍是恢复前配合比的基价，请重置或重新保存这些配合比：\n")
                             + lines.join(QLatin1Char('\n')),
                         Prompter::Buttons::Ok, Prompter::Icon::Warning);
    }
    if (pricesToCheck && QFileInfo::exists(places.libraryFolder + QStringLiteral("hntsj.mdb"))) {
        current = QStringLiteral("hntsj.mdb");
        db::ScopedFile mixes(places.libraryFolder + QStringLiteral("hntsj.mdb"), db::Access::ReadWrite);
        Result<std::vector<mixlib::UnpricedMix>> priced =
            mixes.ok() ? mixlib::priceUnpricedSelfMixes(mixes.database(), places.libraryFolder)
                       : Result<std::vector<mixlib::UnpricedMix>>(mixes.status());
        if (!priced.ok()) {
            reportStop(prompter, priced.status(), s("自编混凝土的基价没有补入基价库，这些混凝土在定额录入中无法选用。"), done);
            return Outcome::Failed;
        }
        if (!priced->empty()) {
            QStringList lines;
            for (const mixlib::UnpricedMix& mix : *priced)
                lines << mix.code.trimmed() + s("：") + mix.reason;
            prompter.message(s("以下自编混凝土算不出基价，没有补入基价库，在定额录入中无法选用：\n") + lines.join(QLatin1Char('\n')),
                             Prompter::Buttons::Ok, Prompter::Icon::Warning);
        }
    }
    return Outcome::Done;
}

} // namespace userlibs
