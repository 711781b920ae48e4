#include "estimate/esttablestore.h"

#include <QSqlError>
#include <QVariant>

namespace {

const QString kSelectTable = QStringLiteral(
    "select debh, demc, gjbxh, degcl, degclsl, delx, dedw, dejj, descj, debxj, jjrgf, jjclf, jjcjf, "
    "scjrgf, scjclf, scjcjf, bxjrgf, bxjclf, bxjcjf, tzxs, wh from dejg where gjbxh=? "
    "order by rowid limit 1");

// Stored order: the running number, then insertion order for equal numbers.
const QString kSelectLines = QStringLiteral(
    "select rowid, ljbh, de, jj, scj, bxj, kh, delx, wh from data where gjbxh=? "
    "order by ljsx, rowid");

const QString kUpdateMarket = QStringLiteral("update data set scj=?, bxj=? where rowid=?");
const QString kUpdatePrices = QStringLiteral("update data set jj=?, scj=?, bxj=? where rowid=?");
const QString kUpdateAmounts = QStringLiteral(
    "update dejg set dejj=?, descj=?, debxj=?, jjrgf=?, jjclf=?, jjcjf=?, scjrgf=?, scjclf=?, "
    "scjcjf=?, bxjrgf=?, bxjclf=?, bxjcjf=? where gjbxh=?");

QString driverText(const QSqlError& error)
{
    const QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("unknown database error") : text;
}

} // namespace

EstTableStore::EstTableStore(QSqlDatabase project)
    : project_(std::move(project)), selectTable_(project_), selectLines_(project_),
      updateMarket_(project_), updatePrices_(project_), updateAmounts_(project_)
{
    selectTable_.setForwardOnly(true);
    selectLines_.setForwardOnly(true);
    for (auto [query, sql] : {std::pair{&selectTable_, &kSelectTable}, std::pair{&selectLines_, &kSelectLines},
                              std::pair{&updateMarket_, &kUpdateMarket},
                              std::pair{&updatePrices_, &kUpdatePrices},
                              std::pair{&updateAmounts_, &kUpdateAmounts}}) {
        Status status = prepare(*query, *sql);
        if (!status.ok() && prepared_.ok())
            prepared_ = status;
    }
}

Status EstTableStore::prepare(QSqlQuery& query, const QString& sql)
{
    if (!query.prepare(sql))
        return Status::failure(QStringLiteral("prepare ") + sql, driverText(query.lastError()));
    return Status::success();
}

Status EstTableStore::execute(QSqlQuery& query, const QString& operation)
{
    if (!prepared_.ok())
        return prepared_;
    if (!query.exec())
        return Status::failure(operation, driverText(query.lastError()));
    return Status::success();
}

Result<pricing::TableTotals> EstTableStore::readTable(int gjbxh)
{
    const QString operation = QStringLiteral("read estimate table %1").arg(gjbxh);
    selectTable_.bindValue(0, gjbxh);
    Status status = execute(selectTable_, operation);
    if (!status.ok())
        return status;
    if (!selectTable_.next()) {
        selectTable_.finish();
        return Status::failure(operation, QStringLiteral("the project has no estimate table %1").arg(gjbxh));
    }
    const QSqlQuery& q = selectTable_;
    pricing::TableTotals t;
    t.debh = static_cast<qint16>(q.value(0).toInt());
    t.demc = q.value(1).toString();
    t.gjbxh = static_cast<qint16>(q.value(2).toInt());
    t.degcl = q.value(3).toDouble();
    t.degclsl = static_cast<qint16>(q.value(4).toInt());
    t.delx = q.value(5).toString();
    t.dedw = q.value(6).toString();
    std::array<double, 12> amounts{};
    for (int i = 0; i < 12; ++i)
        amounts[static_cast<size_t>(i)] = q.value(7 + i).toDouble();
    t.setAmounts(amounts);
    t.tzxs = q.value(19).toDouble();
    t.wh = static_cast<quint8>(q.value(20).toInt());
    selectTable_.finish();
    return t;
}

Status EstTableStore::readLines(int gjbxh, PricedLines& lines)
{
    lines.clear();
    selectLines_.bindValue(0, gjbxh);
    Status status = execute(selectLines_, QStringLiteral("read the lines of estimate table %1").arg(gjbxh));
    if (!status.ok())
        return status;
    while (selectLines_.next()) {
        const QSqlQuery& q = selectLines_;
        PricedLine line;
        line.rowId = q.value(0).toLongLong();
        line.code = q.value(1).toString();
        line.consumption = q.value(2).toDouble();
        line.prices = {q.value(3).toDouble(), q.value(4).toDouble(), q.value(5).toDouble()};
        line.bracketed = q.value(6).toInt() == 1;
        line.kind = q.value(7).toInt();
        line.offshore = q.value(8).toInt() == 1;
        lines.push_back(std::move(line));
    }
    if (selectLines_.lastError().isValid())
        return Status::failure(QStringLiteral("read the lines of estimate table %1").arg(gjbxh),
                               driverText(selectLines_.lastError()));
    selectLines_.finish();
    return Status::success();
}

Status EstTableStore::writeMarketPrices(qint64 rowId, double scj, double bxj)
{
    updateMarket_.bindValue(0, scj);
    updateMarket_.bindValue(1, bxj);
    updateMarket_.bindValue(2, rowId);
    return execute(updateMarket_, QStringLiteral("write the prices of a mix line"));
}

Status EstTableStore::writePrices(qint64 rowId, const std::array<double, 3>& prices)
{
    for (int i = 0; i < 3; ++i)
        updatePrices_.bindValue(i, prices[static_cast<size_t>(i)]);
    updatePrices_.bindValue(3, rowId);
    return execute(updatePrices_, QStringLiteral("write the prices of a percentage line"));
}

Status EstTableStore::writeAmounts(int gjbxh, const std::array<double, 12>& amounts)
{
    for (int i = 0; i < 12; ++i)
        updateAmounts_.bindValue(i, amounts[static_cast<size_t>(i)]);
    updateAmounts_.bindValue(12, gjbxh);
    return execute(updateAmounts_, QStringLiteral("write the totals of estimate table %1").arg(gjbxh));
}
