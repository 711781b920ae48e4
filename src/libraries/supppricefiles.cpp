#include "libraries/supppricefiles.h"

#include "common/database.h"
#include "common/filedurability.h"
#include "estimate/unitpricestore.h"
#include "libraries/regionfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QUrl>

#include <vector>

namespace supplib {

namespace {

const QString kOperation = QStringLiteral("write the market price into the unit-price files");
const QString kRecoverOperation = QStringLiteral("put back the market prices of an interrupted save");

// The alias of the undo file on the library's connection.
const QString kUndoAlias = QStringLiteral("priceundo");

// Files attached to one connection at a time. SQLite's default limit is ten;
// a build with a lower one is met by ending a batch where an attach fails.
constexpr int kBatch = 10;


QString undoPath(const QString& workDir)
{
    return workDir + QString::fromLatin1(kPriceUndoFile);
}

// The region files dj<N>.djk of the folder itself (no links), by name.
QStringList regionFilesOf(const QString& workDir)
{
    QStringList names;
    const QStringList files = QDir(workDir).entryList({QStringLiteral("*.djk")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        if (regionfiles::isRegionFileName(name) && !QFileInfo(workDir + name).isSymLink())
            names.append(name);
    }
    return names;
}

// A file attached for writing only, so that one gone meanwhile is not made
// again as an empty database.
QString writableUri(const QString& path)
{
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
           + QStringLiteral("?mode=rw");
}

QString alias(int n)
{
    return QStringLiteral("r%1").arg(n);
}

// Region files attached to the undo file's connection for one batch, and
// detached again however the batch ends.
class Batch {
public:
    explicit Batch(const QSqlDatabase& undo) : undo_(undo) {}
    ~Batch()
    {
        for (int n = 0; n < attached_; ++n)
            db::run(undo_, QStringLiteral("detach database ") + alias(n));
    }
    // Attaches `path` as the next member; false (with `failure` set) when it
    // cannot be attached.
    bool attach(const QString& path, Status& failure)
    {
        failure = db::run(undo_, QStringLiteral("attach database ? as ") + alias(attached_), {writableUri(path)},
                          QStringLiteral("attach ") + path);
        if (!failure.ok())
            return false;
        ++attached_;
        return true;
    }
    int size() const { return attached_; }

private:
    QSqlDatabase undo_;
    int attached_ = 0;
};

// Attaches files from `names[from]` on, up to a batch; returns how many. A
// failure on the batch's first file is a failure; a later one ends the batch.
Result<int> attachBatch(Batch& batch, const QString& workDir, const QStringList& names, qsizetype from)
{
    while (batch.size() < kBatch && from + batch.size() < names.size()) {
        const QString name = names.at(from + batch.size());
        Status failure;
        if (!batch.attach(workDir + name, failure)) {
            if (batch.size() == 0)
                return failure.withUserText(
                    QStringLiteral("单价文件%1打不开，补充料机库和各单价文件都未作改动。").arg(name));
            break;
        }
    }
    return batch.size();
}

// One batch of the pass: each file's present price of the code recorded in
// the undo file, the new price written, all committed together.
Status writeBatch(const QSqlDatabase& undo, const QString& workDir, const QStringList& names, qsizetype& done,
                  const QString& code, double market)
{
    Batch batch(undo);
    Result<int> size = attachBatch(batch, workDir, names, done);
    if (!size.ok())
        return size.status();
    db::Transaction transaction(undo, kOperation);
    Status status = Status::success();
    for (int n = 0; n < *size && status.ok(); ++n) {
        const QString file = names.at(done + n);
        unitpricestore::Store prices(undo, kOperation, alias(n));
        Result<std::optional<unitpricestore::Row>> row = prices.row(code);
        if (!row.ok()) {
            status = row.status();
            status.withUserText(QStringLiteral("补充材料的市场价未能写入单价文件%1，补充料机库和各单价文件都未作改动。").arg(file));
            break;
        }
        const bool hadRow = row->has_value();
        const QVariant before = hadRow && (*row)->clscj ? QVariant(*(*row)->clscj) : QVariant();
        status = db::run(undo, QStringLiteral("insert into undo (file, clbh, hadrow, clscj) values (?, ?, ?, ?)"),
                         {file, code, hadRow ? 1 : 0, before}, kOperation);
        if (status.ok())
            status = hadRow ? prices.setMarketOfCode(code, market) : prices.add(code, market, 0.0);
        if (!status.ok())
            status.withUserText(QStringLiteral("补充材料的市场价未能写入单价文件%1，补充料机库和各单价文件都未作改动。").arg(file));
    }
    if (status.ok())
        status = transaction.commit();
    if (status.ok())
        done += *size;
    return status;
}

struct UndoRow {
    qint64 id;
    QString file;
    QString code;
    bool hadRow;
    QVariant market;
};

// Puts back the files the undo file names, a batch at a time, each batch's
// records removed in the same transaction as its files are put back. A
// file that is gone has nothing to put back.
Status undoRecorded(const QSqlDatabase& undo, const QString& workDir)
{
    if (!db::hasTable(undo, QStringLiteral("undo")))
        return Status::success();
    std::vector<UndoRow> rows;
    {
        Result<QSqlQuery> query = db::exec(undo, QStringLiteral("select rowid, file, clbh, hadrow, clscj from undo order by rowid"),
                                           {}, kRecoverOperation);
        if (!query.ok())
            return query.status();
        while (query->next())
            rows.push_back({query->value(0).toLongLong(), query->value(1).toString(), query->value(2).toString(),
                            query->value(3).toInt() != 0, query->value(4)});
    }
    QStringList files;
    for (const UndoRow& row : rows) {
        if (!files.contains(row.file))
            files.append(row.file);
    }
    QStringList notRestored;
    QStringList messages;
    qsizetype done = 0;
    while (done < files.size()) {
        // The files of this batch that are still there, attached.
        Batch batch(undo);
        QHash<QString, int> aliases;
        QStringList batchFiles;
        while (batchFiles.size() < kBatch && done + batchFiles.size() < files.size()) {
            const QString file = files.at(done + batchFiles.size());
            const QString path = workDir + file;
            if (QFileInfo(path).isFile() && !QFileInfo(path).isSymLink()) {
                Status failure;
                if (!batch.attach(path, failure)) {
                    if (batch.size() > 0)
                        break; // the next batch takes it
                    notRestored.append(file);
                    messages.append(failure.text());
                    batchFiles.append(file);
                    continue;
                }
                aliases.insert(file, batch.size() - 1);
            }
            batchFiles.append(file);
        }
        db::Transaction transaction(undo, kRecoverOperation);
        Status status = Status::success();
        for (const UndoRow& row : rows) {
            if (!batchFiles.contains(row.file) || notRestored.contains(row.file))
                continue;
            const auto found = aliases.constFind(row.file);
            if (found != aliases.cend()) {
                unitpricestore::Store prices(undo, kRecoverOperation, alias(*found));
                status = row.hadRow ? prices.setMarketOfCode(row.code, row.market) : prices.remove(row.code);
            }
            if (status.ok())
                status = db::run(undo, QStringLiteral("delete from undo where rowid=?"), {row.id}, kRecoverOperation);
            if (!status.ok())
                break;
        }
        if (status.ok())
            status = transaction.commit();
        if (!status.ok()) {
            transaction.rollback();
            for (const QString& file : batchFiles) {
                if (!notRestored.contains(file))
                    notRestored.append(file);
            }
            messages.append(status.text());
        }
        done += batchFiles.size();
    }
    if (notRestored.isEmpty())
        return Status::success();
    return Status::failure(kRecoverOperation, messages.join(QStringLiteral("; ")))
        .withUserText(QStringLiteral("补充材料的市场价未能写完，以下单价文件中的市场价未能恢复：%1。请关闭正在使用这些文件的程序后重新打开补充料机库。")
                          .arg(notRestored.join(QStringLiteral("、"))));
}

} // namespace

Status recoverMarketPrices(const QString& workDir)
{
    const QString path = undoPath(workDir);
    if (!QFileInfo::exists(path) && !QFileInfo::exists(path + QStringLiteral("-journal")))
        return Status::success();
    if (QFileInfo(path).isFile()) {
        // Opening it read-write plays back a journal that a crash left, as
        // the library's own is: the two agree on whether the library's
        // commit took place.
        db::ScopedFile undo(path, db::Access::ReadWrite);
        if (!undo.ok())
            return Status(undo.status()).withUserText(
                QStringLiteral("补充材料市场价的恢复记录%1打不开，单价文件中的市场价可能与补充料机库不符。").arg(path));
        if (Status undone = undoRecorded(undo.database(), workDir); !undone.ok())
            return undone;
    }
    return db::removeDatabase(path);
}

MarketPriceSave::MarketPriceSave(const QSqlDatabase& library, QString workDir)
    : library_(library), workDir_(std::move(workDir))
{
    status_ = recoverMarketPrices(workDir_);
    if (!status_.ok())
        return;
    files_ = regionFilesOf(workDir_);
    if (files_.isEmpty())
        return;
    const QString path = undoPath(workDir_);
    status_ = db::claimTemporary(path);
    if (status_.ok())
        status_ = db::run(library_, QStringLiteral("attach database ? as ") + kUndoAlias, {writableUri(path)},
                          QStringLiteral("attach ") + path);
    attached_ = status_.ok();
    // Made through the library's connection, so that it knows the table when
    // its commit empties it.
    if (status_.ok())
        status_ = db::run(library_,
                          QStringLiteral("create table %1.undo (file text, clbh text, hadrow integer, clscj)").arg(kUndoAlias),
                          {}, QStringLiteral("create ") + path);
    if (!status_.ok()) {
        if (attached_)
            db::run(library_, QStringLiteral("detach database ") + kUndoAlias);
        attached_ = false;
        db::removeDatabase(path);
        status_.withUserText(QStringLiteral("补充材料的市场价无法写入单价文件（工作目录中不能建立文件%1），没有保存。")
                                 .arg(QString::fromLatin1(kPriceUndoFile)));
    }
}

MarketPriceSave::~MarketPriceSave()
{
    if (!attached_)
        return;
    db::run(library_, QStringLiteral("detach database ") + kUndoAlias);
    // An undo file that still names files stays for the next attempt.
    recoverMarketPrices(workDir_);
}

Result<int> MarketPriceSave::commit(db::Transaction& libraryTransaction, const QString& code, double market)
{
    if (!status_.ok())
        return status_;
    if (files_.isEmpty()) {
        if (Status committed = libraryTransaction.commit(); !committed.ok())
            return committed;
        return 0;
    }
    Status status = Status::success();
    {
        db::ScopedFile undo(undoPath(workDir_), db::Access::ReadWrite);
        status = undo.status();
        qsizetype done = 0;
        while (status.ok() && done < files_.size())
            status = writeBatch(undo.database(), workDir_, files_, done, code, market);
        if (status.ok())
            status = db::run(library_, QStringLiteral("delete from %1.undo").arg(kUndoAlias), {}, kOperation);
        if (status.ok())
            status = libraryTransaction.commit();
        if (!status.ok()) {
            // The library rolls back: what the batches recorded goes back too.
            libraryTransaction.rollback();
            if (Status undone = undoRecorded(undo.database(), workDir_); !undone.ok())
                return Status::failure(status.operation(), status.message() + QStringLiteral("; ") + undone.message(),
                                       status.code())
                    .withUserText(undone.userText());
        }
    }
    if (!status.ok())
        return status;
    return static_cast<int>(files_.size());
}

} // namespace supplib
