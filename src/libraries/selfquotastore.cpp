/*
 * Keeps self-compiled quotas in four tables of zbdek.mdb, tied together by the quota number: a
 * heading row in `desm`, one wide row of consumptions in `de`, one wide row of codes in `xm`, and
 * a `khk` row for each bracketed line. Creating and rewriting a quota check it first and then
 * share one line writer, which finds the columns of the wide tables by position. Numbers are
 * handed out from the highest one up, deleting closes the gap it makes, and a merge appends behind
 * the highest number. Each of these changes runs in one transaction whose commit comes last, so a
 * failing step returns before anything is committed.
 */
#include "libraries/selfquotastore.h"

#include "common/appsettings.h"
#include "common/database.h"
#include "common/numtext.h"
#include "common/rounding.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>

#include <cmath>

namespace selfquota {

namespace {

const QString kConnection = QStringLiteral("SelfQuotaDb");
// These three name the operation in a failure's status; execute() falls back to the write label,
// so a reader has to pass its own.
const QString kWrite = QStringLiteral("写入自编定额库 zbdek.mdb");
const QString kDelete = QStringLiteral("删除自编定额");
const QString kRead = QStringLiteral("读自编定额库 zbdek.mdb");

// The columns as a select list, each under `alias` when one is given.
QString joined(const QStringList& names, const QString& alias = QString())
{
    // With names p and q and the alias b the result is "b.p, b.q", each name passed through
    // db::ident; without an alias the prefix and its dot are left out.
    QStringList parts;
    for (const QString& name : names)
        parts.append(alias.isEmpty() ? db::ident(name) : alias + QLatin1Char('.') + db::ident(name));
    return parts.join(QStringLiteral(", "));
}

// Carries two texts: `message` holds the technical detail with the offending value, `userText` is
// the sentence for the user. toldWriteFailure() leaves a status that already has a user text as it
// is.
Status refused(const QString& message, const QString& userText)
{
    return Status::failure(kWrite, message).withUserText(userText);
}

// What the library can keep of a quota, checked before anything is written.
Status checkQuota(const entry::SelfQuota& quota)
{
    // The same rule is open to callers outside this file, but it is applied again here so that no
    // path into create() or rewrite() can skip it.
    if (const std::optional<QString> refusal = unitQuantityRefusal(quota.unitQuantity))
        return refused(QStringLiteral("unit quantity %1").arg(quota.unitQuantity), *refusal);
    // The wide rows have a fixed number of line columns, so a longer quota is refused whole
    // instead of being cut off at the last column.
    if (int(quota.lines.size()) > kMaxLines)
        return refused(QStringLiteral("%1 lines").arg(quota.lines.size()),
                       QStringLiteral("自编定额最多容纳%1条工料机，本定额有%2条，不能保存到自编定额库！")
                           .arg(kMaxLines)
                           .arg(quota.lines.size()));
    for (size_t i = 0; i < quota.lines.size(); ++i) {
        const entry::SelfQuotaLine& line = quota.lines[i];
        // writeLines() marks unused places of a rewritten quota with an empty code, so a real line
        // without a code could not be told from an unused one.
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

// Run before the first wide row is written, because writeLines() indexes these lists without
// checking again.
Result<Columns> libraryColumns(const QSqlDatabase& library)
{
    Columns c{db::columns(library, QStringLiteral("de")), db::columns(library, QStringLiteral("xm"))};
    // The extra 1 is the number column. If the limit were 3 lines, `de` would need 4 columns and
    // `xm` 7. Additional columns at the end are accepted and left alone.
    if (c.de.size() < kMaxLines + 1 || c.xm.size() < 2 * kMaxLines + 1)
        return Status::failure(kWrite, QStringLiteral("de has %1 columns, xm %2").arg(c.de.size()).arg(c.xm.size()))
            .withUserText(QStringLiteral("自编定额库 zbdek.mdb 的表结构不完整（de 或 xm 的列不够），不能写入。"));
    return c;
}

// An update that matches nothing is no error to SQL, so the row count is what reveals a missing
// record (0) or a doubled one (2 or more). Both become failures, and the caller returns before its
// commit.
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
    // A more exact text given further down, such as the one about an incomplete record, is kept;
    // only a failure without any user text gets this general one.
    if (!status.ok() && status.userText().isEmpty())
        return status.withUserText(QStringLiteral("自编定额没有保存，自编定额库保持原样。"));
    return status;
}

// Hands back the query itself, for callers that walk its rows or ask how many rows it changed;
// where success alone matters the code calls db::run.
Result<QSqlQuery> execute(const QSqlDatabase& library, const QString& sql, const QVariantList& values,
                          const QString& operation = kWrite)
{
    return db::exec(library, sql, values, operation);
}

} // namespace

// Returns nothing when the quantity can be stored, otherwise the sentence to show.
std::optional<QString> unitQuantityRefusal(double unitQuantity)
{
    // Comparing with the floor lets whole numbers through only: 2.5 has the floor 2 and is
    // refused, 10 passes. NaN fails the first comparison and is refused as well.
    if (unitQuantity >= 1 && unitQuantity <= kMaxUnitQuantity && std::floor(unitQuantity) == unitQuantity)
        return std::nullopt;
    return QStringLiteral("单位数量须为1至%1之间的整数！").arg(kMaxUnitQuantity);
}

// Quota 7 with the name X reads "7. X"; with a Null name it is "7. " with nothing after the blank.
QString listText(int number, const QVariant& name)
{
    return QString::number(number) + QStringLiteral(". ") + (name.isNull() ? QString() : name.toString());
}

// Quantity and unit are joined without a blank, and a Null on either side adds nothing, so a
// heading with both Null gives an empty text.
QString unitText(const Heading& heading)
{
    QString quantity;
    if (!heading.unitQuantity.isNull()) {
        // The zero before the decimal point is dropped and the sign kept: "0.5" becomes ".5" and
        // "-0.5" becomes "-.5". The second branch removes at index 1 because the minus sign stands
        // at index 0.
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
    // The file name is appended directly to workDir, so workDir has to end with its separator.
    Result<QSqlDatabase> library = db::open(kConnection, state.workDir + QStringLiteral("zbdek.mdb"));
    if (!library.ok())
        return Status(library.status()).withUserText(QStringLiteral("自编定额库 zbdek.mdb 不能打开。"));
    return Store(*library);
}

// Finds the quotas with `code` in at least one line and returns them as "number name", in
// ascending order of number.
Result<QStringList> Store::quotasNaming(const QString& code) const
{
    const QString operation = QStringLiteral("find the self-compiled quotas naming ") + code;
    QStringList tests;
    QVariantList values;
    // The code columns are recognised by their prefix "bh" in either case, not by position. Each
    // one adds a test and a value together, which keeps the placeholders and the bound values
    // equal in number.
    for (const QString& column : db::columns(library_, QStringLiteral("xm"))) {
        if (column.startsWith(QLatin1String("bh"), Qt::CaseInsensitive)) {
            tests.append(db::ident(column) + QStringLiteral(" = ?"));
            values.append(code);
        }
    }
    // Without a code column the "where" below would have an empty condition and be invalid SQL, so
    // the answer is an empty list.
    if (tests.isEmpty())
        return QStringList();
    Result<QSqlQuery> query = db::exec(
        library_,
        QStringLiteral("select d.zbdebh, d.demc from desm d where d.zbdebh in (select de from xm where %1) "
                       "order by d.zbdebh")
            .arg(tests.join(QStringLiteral(" or "))),
        values, operation);
    if (!query.ok())
        return query.status();
    QStringList quotas;
    while (query->next())
        quotas.append(QStringLiteral("%1 %2").arg(query->value(0).toInt()).arg(query->value(1).toString().trimmed()));
    return quotas;
}

// An empty table gives a Null maximum and so the number 1; with 12 as the highest the result is
// 13. create() calls this inside its transaction, so the number is read in the same unit of work
// that uses it.
Result<int> Store::nextNumber() const
{
    Result<QVariant> last = db::scalar(library_, QStringLiteral("select max(zbdebh) from desm"), {}, kRead);
    if (!last.ok())
        return last.status();
    return (last->isNull() ? 0 : last->toInt()) + 1;
}

// Lists the quotas in stored order, by rowid and not by number. Name, quantity and unit stay
// variants so that a Null reaches listText() and unitText(), which handle it.
Result<std::vector<Heading>> Store::headings() const
{
    Result<QSqlQuery> query =
        execute(library_, QStringLiteral("select zbdebh, demc, gcl, gcldw from desm order by rowid"), {}, kRead);
    if (!query.ok())
        return query.status();
    std::vector<Heading> rows;
    while (query->next())
        rows.push_back({query->value(0).toInt(), query->value(1), query->value(2), query->value(3)});
    // next() returns false both at the end and on an error; without this test a list broken off
    // halfway would pass for a complete one.
    if (query->lastError().isValid())
        return Status::failure(kRead, query->lastError().text());
    return rows;
}

Result<std::optional<entry::SelfQuota>> Store::read(int number) const
{
    return entry::readSelfQuota(library_, number);
}

// Writes everything of a quota except its heading. `created` chooses between inserting the wide
// rows and updating existing ones. It opens no transaction, so the caller must hold one: a failure
// here may come after `de` has already been written.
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
    // Runs over all the places a row has, not just the lines in use, so that a quota rewritten
    // from 5 lines to 3 has its old places 4 and 5 overwritten.
    for (int i = 1; i <= kMaxLines; ++i) {
        const bool used = i <= count;
        deSet.append(db::ident(columns->de.at(i)));
        // Unused places get 0 in new and rewritten rows alike.
        deValues.append(used ? rounding::mills(quota.lines[size_t(i - 1)].consumption) : 0.0);
        if (created && !used)
            continue; // a new row keeps Null codes after the last line
        xmSet.append(db::ident(columns->xm.at(2 * i - 1)));
        xmValues.append(used ? quota.lines[size_t(i - 1)].code : QStringLiteral(""));
        // The spare text is written only for a new row; a rewrite sets the code column of each
        // pair and leaves the spare column as stored. Unused places were skipped above when
        // `created` is set, so the index is valid here.
        if (created) {
            xmSet.append(db::ident(columns->xm.at(2 * i)));
            const QString& spare = quota.lines[size_t(i - 1)].spare;
            // Qt binds a null QString as SQL Null, so it is replaced by an empty text.
            xmValues.append(spare.isNull() ? QStringLiteral("") : spare);
        }
    }
    if (created) {
        // Puts the number in front of the values to match the key, which leads the column list,
        // and makes one question mark per value. `values` is taken by copy, so the caller's list
        // stays unchanged.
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
        // The number goes last here because the key's placeholder stands in the "where" at the
        // end.
        const auto update = [&](const QString& table, const QString& key, const QStringList& names,
                                QVariantList values) -> Status {
            values.append(number);
            // Joining with "=?," leaves the last name bare and the pattern supplies its "=?": the
            // names p and q become "p=?,q=?".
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
    // Brackets are replaced as a whole: the old rows go first, so a bracket taken off a line
    // disappears and one that stays is not entered twice.
    if (Status s = db::run(library_, QStringLiteral("delete from khk where debh=?"), {number}, kWrite); !s)
        return s;
    for (int i = 1; i <= count; ++i) {
        if (!quota.lines[size_t(i - 1)].bracketed)
            continue;
        // The bracket is stored by the line's position counted from 1, so the lines must be
        // written in this same order or the brackets would point at other lines.
        if (Status s = db::run(library_, QStringLiteral("insert into khk (debh, khxh) values (?, ?)"), {number, i}, kWrite); !s)
            return s;
    }
    return Status::success();
}

// Stores a new quota and returns the number it was given. The checks come before the transaction,
// so a refused quota never opens one.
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
    // Reached with success only if the heading and all the lines were written; the status then
    // takes the result of the commit, so a failed commit is reported too.
    if (status.ok())
        status = transaction.commit();
    if (!status.ok())
        return toldWriteFailure(status);
    return *number;
}

// Replaces the content of quota `number` and keeps its number and its place in the stored order.
Status Store::rewrite(int number, const entry::SelfQuota& quota)
{
    if (Status checked = checkQuota(quota); !checked)
        return checked;
    db::Transaction transaction(library_, kWrite);
    Result<QSqlQuery> head = execute(library_,
                                     QStringLiteral("update desm set demc=?, gcl=?, gcldw=?, zjh=1, debh=1 where zbdebh=?"),
                                     {quota.nameText().trimmed(), quota.unitQuantity, quota.unit.trimmed(), number});
    // Checked before the lines are touched: a number without exactly one heading row ends here.
    Status status = head.ok() ? expectOneRow(*head, QStringLiteral("desm"), number) : head.status();
    if (status.ok())
        status = writeLines(number, quota, false);
    if (status.ok())
        status = transaction.commit();
    return toldWriteFailure(status);
}

// Deletes the quota from all four tables and closes the gap: with quotas 1 to 5, removing 3 turns
// 4 into 3 and 5 into 4. Numbers a caller has kept above the deleted one are out of date
// afterwards. Nothing here tests that the quota exists, so `number` must come from a current list.
Status Store::remove(int number)
{
    db::Transaction transaction(library_, kDelete);
    // Ascending stored order stays ascending: every later number falls by one
    // in place, so the k-th row still holds quota k.
    const struct {
        const char* table;
        const char* key;
    } tables[] = {{"desm", "zbdebh"}, {"de", "de"}, {"xm", "de"}, {"khk", "debh"}};
    // All four tables have to be shifted in the same transaction; if one were left out, its rows
    // would belong to the neighbouring quota.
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

// Appends the quotas of a library already attached to this connection under the schema name
// `backup`. First it finds the quotas both sides share, then maps the others to new numbers, then
// copies the four tables through that map. The schema name goes into the SQL unquoted, so it must
// be a plain identifier. The result counts the quotas appended and those skipped.
Result<MergeCount> Store::mergeAttached(const QString& backup)
{
    const QSqlDatabase& target = library_;
    const QString operation = QStringLiteral("merge the self-compiled quotas");
    const QString tables[] = {QStringLiteral("desm"), QStringLiteral("de"), QStringLiteral("xm"), QStringLiteral("khk")};
    // These values index both `tables` and `columns`, so their order must match the list above.
    enum { Desm, De, Xm, Khk };
    // Each table's columns on both sides, listed once: listing a table of 255
    // columns costs as much as copying a few hundred of its rows.
    struct TableColumns {
        QStringList ours;
        QStringList theirs;
    };
    TableColumns columns[4];
    for (int t = 0; t < 4; ++t)
        columns[t] = {db::columns(target, tables[t]), db::columns(target, tables[t], backup)};
    // The merge's scratch tables live in memory: the connection is the
    // merge's own and ends with it.
    db::run(target, QStringLiteral("pragma temp_store = memory"));

    db::Transaction transaction(target, operation);
    // The target's highest number, read inside the write.
    Result<QVariant> highest = db::scalar(target, QStringLiteral("select coalesce(max(zbdebh), 0) from main.desm"), {},
                                          operation);
    if (!highest.ok())
        return highest.status();
    const int offset = highest->toInt();
    // Rows above the highest quota belong to no quota; they would join the
    // appended quotas under their numbers.
    for (int t = De; t <= Khk; ++t) {
        if (columns[t].ours.isEmpty())
            return Status::failure(operation, QStringLiteral("table %1 missing").arg(tables[t]));
        if (Status cleared = db::run(target, QStringLiteral("delete from main.%1 where %2 > ?")
                                                 .arg(db::ident(tables[t]), db::ident(columns[t].ours.first())),
                                     {offset}, operation);
            !cleared.ok())
            return cleared;
    }
    // A backup quota the library already holds word for word (name, unit,
    // unit quantity, every line and bracket) is not appended a second time:
    // restoring a backup into the library it came from adds only what the
    // library lacks. Candidates are paired by name first, so only quotas of
    // the same name are compared line by line: their codes first, which tell
    // two quotas of one name apart at their first line, then the brackets,
    // and the consumptions only of quotas whose codes agree.
    auto sameColumns = [&](int table, const QString& ours, const QString& theirs) {
        // Columns are paired by position, not by name, and index 0 is left out because the quota
        // numbers may differ. "is" counts two Nulls as equal where "=" would not. With no column
        // left to compare, the condition is "1", which is true.
        const QStringList& o = columns[table].ours;
        const QStringList& b = columns[table].theirs;
        QStringList same;
        for (qsizetype i = 1; i < std::min(o.size(), b.size()); ++i)
            same << QStringLiteral("%1.%2 is %3.%4").arg(ours, db::ident(o[i]), theirs, db::ident(b[i]));
        return same.isEmpty() ? QStringLiteral("1") : same.join(QStringLiteral(" and "));
    };
    // Every row of the backup's table for quota `b` has its equal among the
    // library's rows for quota `t`, and the other way round. The way back
    // needs no second comparison when the library holds one row and the
    // backup at least one: each backup row equals that one row then. Most
    // quotas have one row per table, so their rows are compared once.
    auto sameRows = [&](int table) {
        const QString key = db::ident(columns[table].ours.value(0));
        const QString backupKey = db::ident(columns[table].theirs.value(0));
        const QString rowsMatch = sameColumns(table, QStringLiteral("x"), QStringLiteral("y"));
        return QStringLiteral("not exists (select 1 from %1.%2 y where y.%3 = b.zbdebh and not exists "
                              "(select 1 from main.%2 x where x.%4 = t.zbdebh and %5)) and "
                              "((select count(*) from main.%2 x where x.%4 = t.zbdebh) = 1 and "
                              "exists (select 1 from %1.%2 y where y.%3 = b.zbdebh) or not exists "
                              "(select 1 from main.%2 x where x.%4 = t.zbdebh and not exists "
                              "(select 1 from %1.%2 y where y.%3 = b.zbdebh and %5)))")
            .arg(backup, db::ident(tables[table]), backupKey, key, rowsMatch);
    };
    if (Status made = db::run(target, QStringLiteral("create temp table if not exists zq_quota_same (old integer primary key)"));
        !made.ok())
        return made;
    // Empties the table in case this connection already had one, which "if not exists" would have
    // kept with its rows.
    db::run(target, QStringLiteral("delete from temp.zq_quota_same"));
    {
        const QStringList& desmTarget = columns[Desm].ours;
        const QStringList& desmBackup = columns[Desm].theirs;
        // The join below takes the name from index 1 on each side, so both lists need at least two
        // columns.
        if (desmTarget.size() < 2 || desmBackup.size() < 2)
            return Status::failure(operation, QStringLiteral("desm has no name column"))
                .withUserText(QStringLiteral("自编定额库缺少表%1。").arg(QStringLiteral("desm")));
        // A backup quota may equal several quotas of the library; "or ignore" then records its
        // number once instead of failing on the primary key.
        if (Status same = db::run(
                target,
                QStringLiteral("insert or ignore into temp.zq_quota_same (old) select b.zbdebh from %1.desm b "
                               "join main.desm t on t.%2 = b.%3 where b.zbdebh is not null and %4 and %5 and %6 and %7")
                    .arg(backup, db::ident(desmTarget[1]), db::ident(desmBackup[1]),
                         sameColumns(Desm, QStringLiteral("t"), QStringLiteral("b")), sameRows(Xm), sameRows(Khk),
                         sameRows(De)),
                {}, operation);
            !same.ok())
            return same;
    }
    if (Status made = db::run(target, QStringLiteral("create temp table if not exists zq_quota_map "
                                                     "(old integer primary key, new integer)"));
        !made.ok())
        return made;
    db::run(target, QStringLiteral("delete from temp.zq_quota_map"));
    // With 12 as the highest number and 3, 5 and 9 left to append, the map is 3 to 13, 5 to 14 and
    // 9 to 15: gaps in the backup close and the order stays. "distinct" keeps a repeated heading
    // number from breaking the key. The "not in" relies on `old` never being Null, as one Null in
    // the list would let no quota through.
    if (Status mapped = db::run(target,
                                QStringLiteral("insert into temp.zq_quota_map (old, new) select zbdebh, ? + "
                                               "row_number() over (order by zbdebh) from (select distinct zbdebh "
                                               "from %1.desm where zbdebh is not null and zbdebh not in "
                                               "(select old from temp.zq_quota_same))")
                                    .arg(backup),
                                {offset}, operation);
        !mapped.ok())
        return mapped;
    Result<QVariant> appended = db::scalar(target, QStringLiteral("select count(*) from temp.zq_quota_map"), {}, operation);
    Result<QVariant> skipped = db::scalar(target, QStringLiteral("select count(*) from temp.zq_quota_same"), {}, operation);
    if (!appended.ok())
        return appended.status();
    if (!skipped.ok())
        return skipped.status();
    // Quota numbers are 16-bit wherever quota entry keeps them.
    if (offset + appended->toInt() > 32767)
        return Status::failure(operation, QStringLiteral("quota numbers beyond 32767"))
            .withUserText(QStringLiteral("装入后自编定额的编号将超过32767，自编定额库没有改动。"));
    // Taken now because the scratch tables are dropped before the function returns.
    const MergeCount merged{appended->toInt(), skipped->toInt()};
    // The inner join copies only rows whose quota is in the map, so skipped quotas and backup rows
    // without a heading stay behind.
    for (int t = Desm; t <= Khk; ++t) {
        const QString& table = tables[t];
        const QStringList& ours = columns[t].ours;
        const QStringList& theirs = columns[t].theirs;
        // When the two sides differ in width, only the leading columns they have in common are
        // copied.
        const qsizetype count = std::min(ours.size(), theirs.size());
        if (count == 0)
            return Status::failure(operation, QStringLiteral("table %1 missing").arg(table))
                .withUserText(QStringLiteral("自编定额库缺少表%1。").arg(table));
        // The first column is left out of the copy because the new number takes its place; a table
        // with just that column adds nothing here.
        const QString rest = count > 1 ? QStringLiteral(", ") + joined(theirs.mid(1, count - 1), QStringLiteral("b"))
                                       : QString();
        // The rows in the order of their new numbers: those grow with the old
        // ones, so the map's own key order gives it without a sort.
        Status copied = db::run(target,
                                QStringLiteral("insert into main.%1 (%2) select m.new%3 from %4.%1 b "
                                               "join temp.zq_quota_map m on m.old = b.%5 order by m.old, b.rowid")
                                    .arg(db::ident(table), joined(ours.mid(0, count)), rest, backup,
                                         db::ident(theirs.first())),
                                {}, operation);
        if (!copied.ok())
            return copied;
    }
    // The scratch tables are dropped whether or not the commit succeeded, and its result is looked
    // at only after that.
    Status committed = transaction.commit();
    db::run(target, QStringLiteral("drop table if exists temp.zq_quota_map"));
    db::run(target, QStringLiteral("drop table if exists temp.zq_quota_same"));
    if (!committed.ok())
        return committed;
    return merged;
}

// Asks the library of another folder, opened for reading only. The result is plain text, so it
// stays valid after the file is closed on return.
Result<QStringList> quotasNamingIn(const QString& folder, const QString& code)
{
    const QString path = QDir(folder).filePath(QStringLiteral("zbdek.mdb"));
    // A folder without the library has no quota that could name the code, so this is an empty
    // answer and not a failure.
    if (!QFileInfo::exists(path))
        return QStringList();
    db::ScopedFile library(path, db::Access::ReadOnly);
    if (!library.ok())
        return library.status();
    return Store(library.database()).quotasNaming(code);
}

// An empty text means that no quota uses the code. An unreadable library gets a sentence of its
// own, so that "unknown" is not mistaken for "unused".
QString stillNamedText(const QString& folder, const QString& code)
{
    Result<QStringList> naming = quotasNamingIn(folder, code);
    if (!naming.ok())
        return QStringLiteral("自编定额库 zbdek.mdb 读不出来，不知道是否有自编定额使用%1。").arg(code);
    if (naming->isEmpty())
        return QString();
    return QStringLiteral("自编定额库中仍使用%1的定额：%2。").arg(code, naming->join(QStringLiteral("、")));
}

} // namespace selfquota
