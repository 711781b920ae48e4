#include "libraries/userlibraries.h"

#include "common/database.h"
#include "common/filedurability.h"
#include "common/numtext.h"
#include "common/prompter.h"
#include "estimate/suppstore.h"
#include "libraries/selfquotastore.h"
#include "libraries/supplibrary.h"

#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>
#include <QUrl>

#include <memory>

// The merges of a restore: the supplementary items and the self-compiled
// quotas of a backup brought into the libraries the target holds.
namespace userlibs {

namespace {

const QString kBackupSchema = QStringLiteral("bk");

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

bool ask(Prompter& prompter, const QString& question)
{
    return prompter.ask(question, Prompter::Buttons::YesNo, Prompter::Answer::No) == Prompter::Answer::Yes;
}

} // namespace

// ----- Merges ----------------------------------------------------------------

namespace {

// The target library opened read-write (its hot journal rolled back) with
// the backup, its own journal rolled back first, attached read only.
class MergeFiles {
public:
    MergeFiles(const QString& backupPath, const QString& targetPath)
    {
        status_ = db::recoverJournal(backupPath);
        if (status_.ok())
            status_ = db::recoverJournal(targetPath);
        if (!status_.ok())
            return;
        target_ = std::make_unique<db::ScopedFile>(targetPath, db::Access::ReadWrite);
        if (!target_->ok()) {
            status_ = target_->status();
            return;
        }
        const QString uri = QUrl::fromLocalFile(QFileInfo(backupPath).absoluteFilePath()).toString(QUrl::FullyEncoded)
                            + QStringLiteral("?mode=ro");
        status_ = db::run(target_->database(), QStringLiteral("attach database ? as ") + kBackupSchema, {uri},
                          QStringLiteral("attach ") + backupPath);
        attached_ = status_.ok();
    }
    ~MergeFiles()
    {
        if (attached_)
            db::run(target_->database(), QStringLiteral("detach database ") + kBackupSchema);
    }
    const Status& status() const { return status_; }
    const QSqlDatabase& database() const { return target_->database(); }

    // The columns of a backup table in declared order.
    QStringList backupColumns(const QString& table) const
    {
        QStringList names;
        QSqlQuery query(database());
        if (query.exec(QStringLiteral("pragma %1.table_info(%2)").arg(kBackupSchema, db::ident(table))))
            while (query.next())
                names.append(query.value(1).toString());
        return names;
    }

private:
    std::unique_ptr<db::ScopedFile> target_;
    Status status_;
    bool attached_ = false;
};

// The two halves of bccl.mdb as the merge treats them.
struct SuppKindSpec {
    QString table;
    supp::Table store;
    QString prompt;
    supplib::SuppKind kind;
};

// Every code of the target's and the backup's half, in capitals: a code
// given to an appended item must be none of them.
Result<QSet<QString>> takenCodes(const MergeFiles& files, const SuppKindSpec& spec, const supp::MergeColumns& columns)
{
    Result<QSet<QString>> ours =
        supp::Store(files.database(), QString(), QStringLiteral("main")).upperCodes(spec.store, columns.ours.first());
    if (!ours.ok())
        return ours.status();
    Result<QSet<QString>> theirs =
        supp::Store(files.database(), QString(), kBackupSchema).upperCodes(spec.store, columns.theirs.first());
    if (!theirs.ok())
        return theirs.status();
    ours->unite(*theirs);
    return ours;
}

// The codes the target gave to items it no longer holds: they stay given out.
Result<QSet<QString>> retiredCodes(const MergeFiles& files, const QSet<QString>& taken)
{
    Result<QSet<QString>> given = supp::Store(files.database(), QString(), QStringLiteral("main")).givenUpperCodes();
    if (!given.ok())
        return given.status();
    given->subtract(taken);
    return given;
}

// The code the append's box offers: the first of the clashing code's form
// (its digits' width) that nothing takes, without the kind's two letters,
// which the box asks not to be typed.
QString freeCodeOffer(const QString& code, const QString& prefix, const QSet<QString>& taken)
{
    const int width = std::max<int>(1, int(code.size() - prefix.size()));
    for (int n = 1; n < 1000000; ++n) {
        const QString offer = QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
        if (!taken.contains(prefix + offer))
            return offer;
    }
    return QString();
}

// The prices of both sides under the question, so the user sees what
// replacing changes: "库中：基价85.00，市场价99.50" and the backup's line.
QString bothPrices(const supp::MergeClash& item, bool materials)
{
    const auto line = [&](const QString& side, const QVariant& base, const QVariant& market) {
        QString text = side + s("：基价") + num::format(base.toDouble(), 2);
        if (materials)
            text += s("，市场价") + num::format(market.toDouble(), 2);
        return text;
    };
    return QLatin1Char('\n') + line(s("库中"), item.basePrice, item.marketPrice) + QLatin1Char('\n')
        + line(s("备份"), item.backupBasePrice, item.backupMarketPrice);
}

// The item a question is about: "备份中的BC001 橡胶止水带 651型".
QString itemText(const supp::MergeClash& item)
{
    QString text = s("备份中的") + item.code + QLatin1Char(' ') + item.backupName.toString();
    if (!item.backupDetail.isNull() && !item.backupDetail.toString().trimmed().isEmpty())
        text += QLatin1Char(' ') + item.backupDetail.toString().trimmed();
    return text;
}

// The questions of one half: for every backup code the target holds, in code
// order, replace, append under a new code, or skip. An item the target holds
// exactly as the backup does is skipped without a question and counted in
// `same`. The codes taken are read only when a backup item clashes, and grow
// by the codes chosen here.
Result<std::vector<supp::MergeChoice>> askConflicts(Prompter& prompter, const MergeFiles& files,
                                                    const SuppKindSpec& spec, const supp::MergeColumns& columns,
                                                    int& same)
{
    Result<std::vector<supp::MergeClash>> found =
        supp::Store(files.database(), QStringLiteral("read the codes of ") + spec.table)
            .clashes(spec.store, kBackupSchema, columns);
    if (!found.ok())
        return found.status();
    QSet<QString> taken;
    QSet<QString> retired;
    if (!found->empty()) {
        Result<QSet<QString>> codes = takenCodes(files, spec, columns);
        if (!codes.ok())
            return codes.status();
        taken = std::move(*codes);
        Result<QSet<QString>> given = retiredCodes(files, taken);
        if (!given.ok())
            return given.status();
        retired = std::move(*given);
    }

    const QString prefix = supplib::prefixOf(spec.kind);
    std::vector<supp::MergeChoice> conflicts;
    for (const supp::MergeClash& item : *found) {
        supp::MergeChoice conflict;
        conflict.code = item.code;
        if (item.same) {
            ++same;
            conflicts.push_back(conflict); // skipped
            continue;
        }
        QString question = item.name.toString();
        if (!item.detail.isNull())
            question += QLatin1Char(',') + item.detail.toString();
        question += s("已存在是否替换？") + bothPrices(item, spec.kind == supplib::SuppKind::Materials);
        if (ask(prompter, question)) {
            conflict.decision = supp::MergeDecision::Replace;
        } else if (ask(prompter, s("是否追加%1（如追加需更改编号）？").arg(itemText(item)))) {
            for (;;) {
                const QString answer =
                    prompter.input(spec.prompt, QString(), freeCodeOffer(item.code, prefix, taken + retired));
                if (answer.trimmed().isEmpty())
                    break; // Cancel: the item is skipped
                const QString newCode = supplib::normalizedCode(answer, prefix);
                if (!supplib::namesAnItem(newCode)) {
                    prompter.message(s("请输入编号！"));
                    continue;
                }
                if (taken.contains(newCode)) {
                    prompter.message(s("编号%1已存在，请输入另一个编号！").arg(newCode));
                    continue;
                }
                // A self-compiled quota or a project may still name it.
                if (retired.contains(newCode)) {
                    prompter.message(s("编号%1曾给过库中已删除的料机，自编定额或工程可能仍在使用它，"
                                       "请输入另一个编号！")
                                         .arg(newCode));
                    continue;
                }
                taken.insert(newCode);
                conflict.decision = supp::MergeDecision::Append;
                conflict.newCode = newCode;
                break;
            }
        }
        conflicts.push_back(conflict);
    }
    return conflicts;
}

struct KindPlan {
    SuppKindSpec spec;
    supp::MergeColumns columns;
    std::vector<supp::MergeChoice> conflicts;
};

} // namespace

Status mergeSupplementary(Prompter& prompter, const QString& backupPath, const QString& targetPath,
                          SuppMergeCount* count)
{
    MergeFiles files(backupPath, targetPath);
    if (!files.status().ok())
        return files.status();
    const QSqlDatabase& target = files.database();
    if (Status current = supplib::upToDate(target); !current.ok())
        return current;
    const SuppKindSpec specs[] = {
        {QStringLiteral("bccltab"), supp::Table::Materials, s("请输入新的编号(请不要输入BC)："),
         supplib::SuppKind::Materials},
        {QStringLiteral("bccj"), supp::Table::Vessels, s("请输入新的编号："), supplib::SuppKind::Ships},
    };
    std::vector<KindPlan> plans;
    SuppMergeCount counted;
    for (const SuppKindSpec& spec : specs) {
        KindPlan plan;
        plan.spec = spec;
        plan.columns.ours = db::columns(target, spec.table);
        plan.columns.theirs = files.backupColumns(spec.table);
        if (plan.columns.ours.isEmpty() || plan.columns.theirs.isEmpty())
            return Status::failure(QStringLiteral("merge ") + spec.table, QStringLiteral("table missing"))
                .withUserText(s("补充料机库缺少表%1。").arg(spec.table));
        Result<std::vector<supp::MergeChoice>> conflicts =
            askConflicts(prompter, files, spec, plan.columns, counted.same);
        if (!conflicts.ok())
            return conflicts.status();
        plan.conflicts = std::move(*conflicts);
        // Every backup item is new to the library, or one of the clashes.
        Result<int> items = supp::Store(target, QStringLiteral("count the items of ") + spec.table, kBackupSchema)
                                .rowCount(spec.store);
        if (!items.ok())
            return items.status();
        counted.loaded += *items - static_cast<int>(plan.conflicts.size());
        for (const supp::MergeChoice& choice : plan.conflicts) {
            if (choice.decision == supp::MergeDecision::Replace)
                ++counted.loaded;
            else if (choice.decision == supp::MergeDecision::Append) {
                ++counted.loaded;
                counted.appended.append(choice.newCode + s("（备份中的") + choice.code + s("）"));
            }
        }
        plans.push_back(std::move(plan));
    }
    const supp::MergeColumns classes{db::columns(target, QStringLiteral("clfx")),
                                     files.backupColumns(QStringLiteral("clfx"))};

    db::Transaction transaction(target, QStringLiteral("merge the supplementary library"));
    for (const KindPlan& plan : plans) {
        supp::Store store(target, QStringLiteral("merge ") + plan.spec.table);
        if (Status written = store.merge(plan.spec.store, kBackupSchema, plan.columns, classes, plan.conflicts);
            !written.ok())
            return written;
    }
    if (Status kept = supp::Store(target, QStringLiteral("merge the supplementary library")).keepGivenCodes();
        !kept.ok())
        return kept;
    Status committed = transaction.commit();
    if (committed.ok() && count)
        *count = counted;
    return committed;
}

Status mergeSelfQuotas(const QString& backupPath, const QString& targetPath, QuotaMergeCount* count)
{
    MergeFiles files(backupPath, targetPath);
    if (!files.status().ok())
        return files.status();
    Result<selfquota::MergeCount> merged = selfquota::Store(files.database()).mergeAttached(kBackupSchema);
    if (!merged.ok())
        return merged.status();
    if (count)
        *count = {merged->appended, merged->skipped};
    return Status::success();
}

} // namespace userlibs
