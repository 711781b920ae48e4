#include "libraries/supppricefiles.h"

#include "common/database.h"
#include "libraries/regionfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

namespace supplib {

namespace {

const QString kOperation = QStringLiteral("write the market price into the unit-price files");

const QString kUserText = QStringLiteral("补充材料的市场价未能写入单价文件%1，补充料机库和各单价文件都未作改动。");

// The price into one file, in a transaction of its own; what the file held
// for the code before is returned.
Result<MarketPricePass::Before> writeFile(const QString& path, const QString& code, double market)
{
    MarketPricePass::Before before{path, false, QVariant()};
    db::ScopedFile file(path, db::Access::ReadWrite);
    if (!file.ok())
        return file.status();
    db::Transaction transaction(file.database(), kOperation);
    {
        Result<QSqlQuery> row = db::exec(file.database(),
                                         QStringLiteral("select clscj from cljg where clbh=? order by rowid limit 1"),
                                         {code}, kOperation);
        if (!row.ok())
            return row.status();
        if (row->next()) {
            before.hadRow = true;
            before.market = row->value(0);
        }
    }
    const Status written = before.hadRow
        ? db::run(file.database(), QStringLiteral("update cljg set clscj=? where clbh=?"), {market, code}, kOperation)
        : db::run(file.database(), QStringLiteral("insert into cljg (clbh, clscj, clbxj) values (?, ?, 0)"),
                  {code, market}, kOperation);
    if (!written.ok())
        return written;
    if (Status committed = transaction.commit(); !committed.ok())
        return committed;
    return before;
}

} // namespace

Status MarketPricePass::write(const QString& workDir, const QString& code, double market)
{
    code_ = code;
    written_.clear();
    const QStringList files = QDir(workDir).entryList({QStringLiteral("*.djk")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        // Only the region files dj<N>.djk of the folder itself are price files.
        if (!regionfiles::isRegionFileName(name) || QFileInfo(workDir + name).isSymLink())
            continue;
        Result<Before> before = writeFile(workDir + name, code, market);
        if (before.ok()) {
            written_.push_back(*before);
            continue;
        }
        Status failure = before.status();
        failure.withUserText(kUserText.arg(name));
        if (Status undone = undo(); !undone.ok())
            return Status::failure(failure.operation(), failure.message() + QStringLiteral("; ") + undone.message(),
                                   failure.code())
                .withUserText(undone.userText());
        return failure;
    }
    return Status::success();
}

Status MarketPricePass::undo()
{
    const QString operation = QStringLiteral("put back the prices of ") + code_;
    QStringList notRestored;
    QStringList messages;
    for (auto it = written_.rbegin(); it != written_.rend(); ++it) {
        db::ScopedFile file(it->path, db::Access::ReadWrite);
        Status status = file.status();
        if (status.ok())
            status = it->hadRow ? db::run(file.database(), QStringLiteral("update cljg set clscj=? where clbh=?"),
                                          {it->market, code_}, operation)
                                : db::run(file.database(), QStringLiteral("delete from cljg where clbh=?"), {code_},
                                          operation);
        if (!status.ok()) {
            notRestored.prepend(QFileInfo(it->path).fileName());
            messages.prepend(status.text());
        }
    }
    written_.clear();
    if (notRestored.isEmpty())
        return Status::success();
    return Status::failure(operation, messages.join(QStringLiteral("; ")))
        .withUserText(QStringLiteral("补充材料的市场价未能写完，而且以下单价文件中“%1”的市场价未能恢复：%2。请在单价库中核对这些文件。")
                          .arg(code_, notRestored.join(QStringLiteral("、"))));
}

Result<int> commitWithMarketPrice(db::Transaction& library, const QString& workDir, const QString& code, double market)
{
    MarketPricePass pass;
    if (Status written = pass.write(workDir, code, market); !written.ok())
        return written; // the caller's guard rolls the library back
    Status committed = library.commit();
    if (!committed.ok()) {
        if (Status undone = pass.undo(); !undone.ok())
            return Status::failure(committed.operation(), committed.message() + QStringLiteral("; ") + undone.message(),
                                   committed.code())
                .withUserText(undone.userText());
        return committed;
    }
    return pass.filesWritten();
}

} // namespace supplib
