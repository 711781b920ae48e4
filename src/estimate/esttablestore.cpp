#include "estimate/esttablestore.h"

#include "common/database.h"

#include <QSqlError>
#include <QVariant>

namespace {

const QString kTableColumns = QStringLiteral(
    "select debh, demc, gjbxh, degcl, degclsl, delx, dedw, dejj, descj, debxj, jjrgf, jjclf, jjcjf, "
    "scjrgf, scjclf, scjcjf, bxjrgf, bxjclf, bxjcjf, tzxs, wh from dejg ");
const QString kSelectTable = kTableColumns + QStringLiteral("where gjbxh=? order by rowid limit 1");
const QString kSelectAllTables = kTableColumns + QStringLiteral("order by gjbxh, rowid");

// Stored order: the running number, then insertion order for equal numbers.
const QString kLineColumns = QStringLiteral("select rowid, ljbh, de, jj, scj, bxj, kh, delx, wh, gjbxh from data ");
const QString kSelectLines = kLineColumns + QStringLiteral("where gjbxh=? order by ljsx, rowid");
const QString kSelectAllLines = kLineColumns + QStringLiteral("order by gjbxh, ljsx, rowid");
// Run once per changed line and per table: their values are named (db::param).
const QString kUpdatePrices = QStringLiteral("update data set jj=:v0, scj=:v1, bxj=:v2 where rowid=:v3");
const QString kUpdateAmounts = QStringLiteral(
    "update dejg set dejj=:v0, descj=:v1, debxj=:v2, jjrgf=:v3, jjclf=:v4, jjcjf=:v5, scjrgf=:v6, scjclf=:v7, "
    "scjcjf=:v8, bxjrgf=:v9, bxjclf=:v10, bxjcjf=:v11, wh=:v12 where gjbxh=:v13");

QString driverText(const QSqlError& error)
{
    const QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("unknown database error") : text;
}

pricing::TableTotals tableOf(const QSqlQuery& q)
{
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
    return t;
}

PricedLine lineOf(const QSqlQuery& q)
{
    PricedLine line;
    line.rowId = q.value(0).toLongLong();
    line.code = q.value(1).toString();
    line.consumption = q.value(2).toDouble();
    line.prices = {q.value(3).toDouble(), q.value(4).toDouble(), q.value(5).toDouble()};
    line.bracketed = q.value(6).toInt() == 1;
    line.kind = q.value(7).toInt();
    line.offshore = q.value(8).toInt() == 1;
    return line;
}

} // namespace

EstTableStore::EstTableStore(QSqlDatabase project)
    : project_(std::move(project)), selectTable_(project_), selectLines_(project_),
      updatePrices_(project_), updateAmounts_(project_)
{
    selectTable_.setForwardOnly(true);
    selectLines_.setForwardOnly(true);
    for (auto [query, sql] : {std::pair{&selectTable_, &kSelectTable}, std::pair{&selectLines_, &kSelectLines},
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

Status EstTableStore::execute(QSqlQuery& query, const char* what, int gjbxh)
{
    if (!prepared_.ok())
        return prepared_;
    if (!query.exec()) {
        QString operation = QString::fromLatin1(what);
        if (gjbxh != 0)
            operation += QStringLiteral(" %1").arg(gjbxh);
        return Status::failure(operation, driverText(query.lastError()));
    }
    return Status::success();
}

Result<pricing::TableTotals> EstTableStore::readTable(int gjbxh)
{
    selectTable_.bindValue(0, gjbxh);
    Status status = execute(selectTable_, "read estimate table", gjbxh);
    if (!status.ok())
        return status;
    if (!selectTable_.next()) {
        selectTable_.finish();
        return Status::failure(QStringLiteral("read estimate table %1").arg(gjbxh),
                               QStringLiteral("the project has no estimate table %1").arg(gjbxh));
    }
    const pricing::TableTotals t = tableOf(selectTable_);
    selectTable_.finish();
    return t;
}

Status EstTableStore::readLines(int gjbxh, PricedLines& lines)
{
    lines.clear();
    selectLines_.bindValue(0, gjbxh);
    Status status = execute(selectLines_, "read the lines of estimate table", gjbxh);
    if (!status.ok())
        return status;
    while (selectLines_.next())
        lines.push_back(lineOf(selectLines_));
    if (selectLines_.lastError().isValid())
        return Status::failure(QStringLiteral("read the lines of estimate table %1").arg(gjbxh),
                               driverText(selectLines_.lastError()));
    selectLines_.finish();
    return Status::success();
}

Status EstTableStore::readAllTables(std::vector<pricing::TableTotals>& tables, pricing::SubWorksSources* sources)
{
    const QString operation = QStringLiteral("read the estimate tables");
    tables.clear();
    if (sources)
        sources->clear();
    QSqlQuery q(project_);
    q.setForwardOnly(true);
    if (!q.exec(kSelectAllTables))
        return Status::failure(operation, driverText(q.lastError()));
    while (q.next()) {
        tables.push_back(tableOf(q));
        const int gjbxh = q.value(2).toInt();
        if (!sources || gjbxh < 0)
            continue;
        if (static_cast<size_t>(gjbxh) >= sources->size())
            sources->resize(static_cast<size_t>(gjbxh) + 1);
        std::optional<pricing::SubWorksSource>& source = (*sources)[static_cast<size_t>(gjbxh)];
        if (source)
            continue; // the first row of a number is the table
        source.emplace();
        source->quantity = q.value(3).toDouble();
        source->unitQuantity = q.value(4).toDouble();
        if (const QVariant tzxs = q.value(19); !tzxs.isNull())
            source->tzxs = tzxs.toDouble();
        source->amounts = tables.back().amounts();
    }
    if (q.lastError().isValid())
        return Status::failure(operation, driverText(q.lastError()));
    return Status::success();
}

Status EstTableStore::readAllLines(std::vector<PricedLines>& lines)
{
    const QString operation = QStringLiteral("read the lines of the estimate tables");
    lines.clear();
    QSqlQuery q(project_);
    q.setForwardOnly(true);
    if (!q.exec(kSelectAllLines))
        return Status::failure(operation, driverText(q.lastError()));
    while (q.next()) {
        const int gjbxh = q.value(9).toInt();
        // Lines of no table (a number below 1) are not read.
        if (gjbxh < 1)
            continue;
        if (static_cast<size_t>(gjbxh) >= lines.size())
            lines.resize(static_cast<size_t>(gjbxh) + 1);
        lines[static_cast<size_t>(gjbxh)].push_back(lineOf(q));
    }
    if (q.lastError().isValid())
        return Status::failure(operation, driverText(q.lastError()));
    return Status::success();
}

Status EstTableStore::writePrices(qint64 rowId, const Prices& prices)
{
    for (int i = 0; i < 3; ++i)
        updatePrices_.bindValue(db::param(i), prices[static_cast<size_t>(i)]);
    updatePrices_.bindValue(db::param(3), rowId);
    return execute(updatePrices_, "write the prices of a line");
}

Status EstTableStore::writeAmounts(int gjbxh, const std::array<double, 12>& amounts, int wh)
{
    for (int i = 0; i < 12; ++i)
        updateAmounts_.bindValue(db::param(i), amounts[static_cast<size_t>(i)]);
    updateAmounts_.bindValue(db::param(12), wh);
    updateAmounts_.bindValue(db::param(13), gjbxh);
    return execute(updateAmounts_, "write the totals of estimate table", gjbxh);
}
