#include "libraries/selfquotastore.h"

#include "common/appsettings.h"
#include "common/database.h"
#include "common/numtext.h"
#include "common/rounding.h"

#include <QSqlError>

#include <cmath>

namespace selfquota {

namespace {

const QString kConnection = QStringLiteral("SelfQuotaDb");
const QString kWrite = QStringLiteral("写入自编定额库 zbdek.mdb");
const QString kDelete = QStringLiteral("删除自编定额");
const QString kRead = QStringLiteral("读自编定额库 zbdek.mdb");

Status refused(const QString& message, const QString& userText)
{
    return Status::failure(kWrite, message).withUserText(userText);
}

// What the library can keep of a quota, checked before anything is written.
Status checkQuota(const entry::SelfQuota& quota)
{
    if (const std::optional<QString> refusal = unitQuantityRefusal(quota.unitQuantity))
        return refused(QStringLiteral("unit quantity %1").arg(quota.unitQuantity), *refusal);
    if (int(quota.lines.size()) > kMaxLines)
        return refused(QStringLiteral("%1 lines").arg(quota.lines.size()),
                       QStringLiteral("自编定额最多容纳%1条工料机，本定额有%2条，不能保存到自编定额库！")
                           .arg(kMaxLines)
                           .arg(quota.lines.size()));
    for (size_t i = 0; i < quota.lines.size(); ++i) {
        const entry::SelfQuotaLine& line = quota.lines[i];
        if (line.code.trimmed().isEmpty())
            return refused(QStringLiteral("line %1 has no code").arg(i + 1),
                           QStringLiteral("第%1条工料机没有编号，自编定额没有保存！").arg(i + 1));
        if (!num::fitsCents(line.consumption))
            return refused(QStringLiteral("line %1 consumption %2").arg(i + 1).arg(line.consumption),
                           num::outOfRangeText(QStringLiteral("第%1条工料机的定额").arg(i + 1)));
    }
    return Status::success();
}

// The layout the writers rely on: `de` with the quota number and kMaxLines
// consumption columns, `xm` with two columns per line after the number.
struct Columns {
    QStringList de;
    QStringList xm;
};

Result<Columns> libraryColumns(const QSqlDatabase& library)
{
    Columns c{db::columns(library, QStringLiteral("de")), db::columns(library, QStringLiteral("xm"))};
    if (c.de.size() < kMaxLines + 1 || c.xm.size() < 2 * kMaxLines + 1)
        return Status::failure(kWrite, QStringLiteral("de has %1 columns, xm %2").arg(c.de.size()).arg(c.xm.size()))
            .withUserText(QStringLiteral("自编定额库 zbdek.mdb 的表结构不完整（de 或 xm 的列不够），不能写入。"));
    return c;
}

Status expectOneRow(const QSqlQuery& query, const QString& table, int number)
{
    if (query.numRowsAffected() == 1)
        return Status::success();
    return Status::failure(kWrite, QStringLiteral("%1 rows of %2 hold quota %3").arg(query.numRowsAffected()).arg(table).arg(number))
        .withUserText(QStringLiteral("自编定额库中定额 %1 的记录不完整，没有修改。").arg(number));
}

// A failed write is told in Chinese: the library stays as it was.
Status toldWriteFailure(Status status)
{
    if (!status.ok() && status.userText().isEmpty())
        return status.withUserText(QStringLiteral("自编定额没有保存，自编定额库保持原样。"));
    return status;
}

Result<QSqlQuery> execute(const QSqlDatabase& library, const QString& sql, const QVariantList& values,
                          const QString& operation = kWrite)
{
    return db::exec(library, sql, values, operation);
}

} // namespace

std::optional<QString> unitQuantityRefusal(double unitQuantity)
{
    if (unitQuantity >= 1 && unitQuantity <= kMaxUnitQuantity && std::floor(unitQuantity) == unitQuantity)
        return std::nullopt;
    return QStringLiteral("单位数量须为1至%1之间的整数！").arg(kMaxUnitQuantity);
}

QString listText(int number, const QVariant& name)
{
    return QString::number(number) + QStringLiteral(". ") + (name.isNull() ? QString() : name.toString());
}

QString unitText(const Heading& heading)
{
    QString quantity;
    if (!heading.unitQuantity.isNull()) {
        quantity = num::numberText(heading.unitQuantity.toDouble());
        if (quantity.startsWith(QLatin1String("0.")))
            quantity.remove(0, 1);
        else if (quantity.startsWith(QLatin1String("-0.")))
            quantity.remove(1, 1);
    }
    return quantity + (heading.unit.isNull() ? QString() : heading.unit.toString());
}

Result<Store> Store::open(const AppSettings& state)
{
    Result<QSqlDatabase> library = db::open(kConnection, state.workDir + QStringLiteral("zbdek.mdb"));
    if (!library.ok())
        return Status(library.status()).withUserText(QStringLiteral("自编定额库 zbdek.mdb 不能打开。"));
    return Store(*library);
}

Result<int> Store::nextNumber() const
{
    Result<QVariant> last = db::scalar(library_, QStringLiteral("select max(zbdebh) from desm"), {}, kRead);
    if (!last.ok())
        return last.status();
    return (last->isNull() ? 0 : last->toInt()) + 1;
}

Result<std::vector<Heading>> Store::headings() const
{
    Result<QSqlQuery> query =
        execute(library_, QStringLiteral("select zbdebh, demc, gcl, gcldw from desm order by rowid"), {}, kRead);
    if (!query.ok())
        return query.status();
    std::vector<Heading> rows;
    while (query->next())
        rows.push_back({query->value(0).toInt(), query->value(1), query->value(2), query->value(3)});
    if (query->lastError().isValid())
        return Status::failure(kRead, query->lastError().text());
    return rows;
}

Result<std::optional<entry::SelfQuota>> Store::read(int number) const
{
    return entry::readSelfQuota(library_, number);
}

Status Store::writeLines(int number, const entry::SelfQuota& quota, bool created)
{
    Result<Columns> columns = libraryColumns(library_);
    if (!columns.ok())
        return columns.status();
    const int count = int(quota.lines.size());
    QStringList deSet;
    QStringList xmSet;
    QVariantList deValues;
    QVariantList xmValues;
    for (int i = 1; i <= kMaxLines; ++i) {
        const bool used = i <= count;
        deSet.append(db::ident(columns->de.at(i)));
        deValues.append(used ? rounding::mills(quota.lines[size_t(i - 1)].consumption) : 0.0);
        if (created && !used)
            continue; // a new row keeps Null codes after the last line
        xmSet.append(db::ident(columns->xm.at(2 * i - 1)));
        xmValues.append(used ? quota.lines[size_t(i - 1)].code : QStringLiteral(""));
        if (created) {
            xmSet.append(db::ident(columns->xm.at(2 * i)));
            const QString& spare = quota.lines[size_t(i - 1)].spare;
            xmValues.append(spare.isNull() ? QStringLiteral("") : spare);
        }
    }
    if (created) {
        const auto insert = [&](const QString& table, const QString& key, const QStringList& names, QVariantList values) {
            values.prepend(number);
            QStringList marks;
            for (int k = 0; k < values.size(); ++k)
                marks.append(QStringLiteral("?"));
            return execute(library_, QStringLiteral("insert into %1 (%2) values (%3)")
                                         .arg(table, (QStringList{key} + names).join(QLatin1Char(',')),
                                              marks.join(QLatin1Char(','))),
                           values);
        };
        Result<QSqlQuery> de = insert(QStringLiteral("de"), db::ident(columns->de.at(0)), deSet, deValues);
        if (!de.ok())
            return de.status();
        Result<QSqlQuery> xm = insert(QStringLiteral("xm"), db::ident(columns->xm.at(0)), xmSet, xmValues);
        if (!xm.ok())
            return xm.status();
    } else {
        const auto update = [&](const QString& table, const QString& key, const QStringList& names,
                                QVariantList values) -> Status {
            values.append(number);
            Result<QSqlQuery> q = execute(library_, QStringLiteral("update %1 set %2=? where %3=?")
                                                        .arg(table, names.join(QStringLiteral("=?,")), key),
                                          values);
            return q.ok() ? expectOneRow(*q, table, number) : q.status();
        };
        if (Status s = update(QStringLiteral("de"), db::ident(columns->de.at(0)), deSet, deValues); !s)
            return s;
        if (Status s = update(QStringLiteral("xm"), db::ident(columns->xm.at(0)), xmSet, xmValues); !s)
            return s;
    }
    if (Status s = db::run(library_, QStringLiteral("delete from khk where debh=?"), {number}, kWrite); !s)
        return s;
    for (int i = 1; i <= count; ++i) {
        if (!quota.lines[size_t(i - 1)].bracketed)
            continue;
        if (Status s = db::run(library_, QStringLiteral("insert into khk (debh, khxh) values (?, ?)"), {number, i}, kWrite); !s)
            return s;
    }
    return Status::success();
}

Result<int> Store::create(const entry::SelfQuota& quota)
{
    if (Status checked = checkQuota(quota); !checked)
        return checked;
    db::Transaction transaction(library_, kWrite);
    Result<int> number = nextNumber();
    if (!number.ok())
        return number.status();
    Status status = db::run(library_,
                            QStringLiteral("insert into desm (zbdebh, demc, gcl, gcldw, zjh, debh) values (?, ?, ?, ?, 1, 1)"),
                            {*number, quota.nameText().trimmed(), quota.unitQuantity, quota.unit.trimmed()}, kWrite);
    if (status.ok())
        status = writeLines(*number, quota, true);
    if (status.ok())
        status = transaction.commit();
    if (!status.ok())
        return toldWriteFailure(status);
    return *number;
}

Status Store::rewrite(int number, const entry::SelfQuota& quota)
{
    if (Status checked = checkQuota(quota); !checked)
        return checked;
    db::Transaction transaction(library_, kWrite);
    Result<QSqlQuery> head = execute(library_,
                                     QStringLiteral("update desm set demc=?, gcl=?, gcldw=?, zjh=1, debh=1 where zbdebh=?"),
                                     {quota.nameText().trimmed(), quota.unitQuantity, quota.unit.trimmed(), number});
    Status status = head.ok() ? expectOneRow(*head, QStringLiteral("desm"), number) : head.status();
    if (status.ok())
        status = writeLines(number, quota, false);
    if (status.ok())
        status = transaction.commit();
    return toldWriteFailure(status);
}

Status Store::remove(int number)
{
    db::Transaction transaction(library_, kDelete);
    // Ascending stored order stays ascending: every later number falls by one
    // in place, so the k-th row still holds quota k.
    const struct {
        const char* table;
        const char* key;
    } tables[] = {{"desm", "zbdebh"}, {"de", "de"}, {"xm", "de"}, {"khk", "debh"}};
    for (const auto& t : tables) {
        const QString table = QString::fromLatin1(t.table);
        const QString key = QString::fromLatin1(t.key);
        Status status = db::run(library_, QStringLiteral("delete from %1 where %2=?").arg(table, key), {number}, kDelete);
        if (status.ok())
            status = db::run(library_, QStringLiteral("update %1 set %2=%2-1 where %2>?").arg(table, key), {number}, kDelete);
        if (!status.ok())
            return status.withUserText(QStringLiteral("自编定额没有删除，自编定额库保持原样。"));
    }
    Status committed = transaction.commit();
    if (!committed.ok())
        return committed.withUserText(QStringLiteral("自编定额没有删除，自编定额库保持原样。"));
    return committed;
}

} // namespace selfquota
