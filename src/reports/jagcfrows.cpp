/*
 * Refills the two fee build-up tables with one prepared insert per layout. The constructor empties
 * the table, turns the layout's column names into member pointers and prepares the statement; each
 * added row is then bound by position. Names and pointers are collected in the same pass, so the
 * column list and the bound values keep one order. A failure in the constructor is stored and
 * returned by later attempts to add a row. Copies between the tables are done inside SQL and never
 * pass through a JagcfRow.
 */
#include "reports/jagcfrows.h"

#include "common/database.h"

#include <QSqlError>

namespace reports {

namespace {

// Ties a column name to the field that fills it. A number column a layout asks for must be listed
// here, or it gets neither a place in the insert nor a value.
struct NumberColumn {
    const char* name;
    double JagcfRow::*member;
};

// Positions 4..19 of both tables.
const NumberColumn kNumberColumns[] = {
    {"gcl", &JagcfRow::gcl},     {"jjzjf", &JagcfRow::jjzjf}, {"rgf", &JagcfRow::rgf},   {"clf", &JagcfRow::clf},
    {"cjf", &JagcfRow::cjf},     {"qtzjf", &JagcfRow::qtzjf}, {"qtfl", &JagcfRow::qtfl}, {"jjfl", &JagcfRow::jjfl},
    {"lrfl", &JagcfRow::lrfl},   {"hj", &JagcfRow::hj},       {"jjqt", &JagcfRow::jjqt}, {"jjf", &JagcfRow::jjf},
    {"lr", &JagcfRow::lr},       {"sj", &JagcfRow::sj},       {"jahj", &JagcfRow::jahj}, {"jadj", &JagcfRow::jadj},
};

const QString kTextColumns = QStringLiteral("xh, debh, mc, dw");
// Positions 1..17: what a table's row carries into the bill-item layout.
const QString kCopiedColumns =
    QStringLiteral("debh, mc, dw, gcl, jjzjf, rgf, clf, cjf, qtzjf, qtfl, jjfl, lrfl, hj, jjqt, jjf, lr, sj");

// A text column takes the empty text, never Null: the sheets show every
// column as text.
QVariant text(const QVariant& value)
{
    // In Qt 6 a QVariant that holds a null QString is not itself null, yet it is bound as SQL
    // NULL, so the string inside is tested as well.
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isNull())
        ? QVariant(QString(QLatin1String("")))
        : value;
}

} // namespace

// The columns follow the order of numberColumns. For {"gcl", "hj"} the insert names xh, debh, mc,
// dw, gcl, hj and has 2 + 4 = 6 marks.
JagcfWriter::JagcfWriter(const QSqlDatabase& project, const QString& table, const QStringList& numberColumns)
    : project_(project), table_(table), operation_(QStringLiteral("rebuild ") + table), insert_(project),
      copy_(project)
{
    QStringList names = {kTextColumns};
    for (const QString& name : numberColumns) {
        for (const NumberColumn& column : kNumberColumns) {
            if (name == QLatin1String(column.name)) {
                members_.push_back(column.member);
                names.append(name);
            }
        }
    }
    Q_ASSERT(members_.size() == static_cast<size_t>(numberColumns.size()));
    status_ = db::run(project, QStringLiteral("delete from ") + table, {}, operation_);
    if (!status_.ok())
        return;
    // The 4 counts the text columns, which are a single entry in names; it has to change together
    // with kTextColumns and the bindings in add().
    const QString marks = QStringList(static_cast<qsizetype>(members_.size() + 4), QStringLiteral("?")).join(QLatin1Char(','));
    if (!insert_.prepare(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, names.join(QLatin1Char(',')), marks)))
        status_ = Status::failure(operation_, insert_.lastError().text());
}

Status JagcfWriter::add(const JagcfRow& row)
{
    if (!status_.ok())
        return status_;
    insert_.bindValue(0, row.xh);
    insert_.bindValue(1, text(row.debh));
    insert_.bindValue(2, text(row.mc));
    insert_.bindValue(3, text(row.dw));
    int position = 4;
    // Comparing the member pointer finds jadj at whatever position the layout gave it.
    for (double JagcfRow::*member : members_)
        insert_.bindValue(position++, member == &JagcfRow::jadj && row.jadjNull ? QVariant() : QVariant(row.*member));
    if (!insert_.exec())
        return Status::failure(operation_, insert_.lastError().text());
    return Status::success();
}

Status JagcfWriter::add(const std::vector<JagcfRow>& rows)
{
    for (const JagcfRow& row : rows) {
        if (Status s = add(row); !s.ok())
            return s;
    }
    return Status::success();
}

// If jagcf1 holds several rows with this number, the first by rowid is copied; if it holds none,
// no row is added and the call still succeeds.
Status JagcfWriter::addCopyOfTable(int table, int xh)
{
    if (!status_.ok())
        return status_;
    if (!copyPrepared_) {
        copyPrepared_ = true;
        // The copy has no unit price or amount of its own: Null, shown
        // blank, not the column's default 0, which would read as an amount.
        if (!copy_.prepare(QStringLiteral("insert into %1 (xh, %2, jahj, jadj) select ?, %2, null, null from jagcf1 "
                                          "where xh=? order by rowid limit 1")
                               .arg(table_, kCopiedColumns)))
            return Status::failure(operation_, copy_.lastError().text());
    }
    // The first mark is the new row's number, the second the number looked up in jagcf1.
    copy_.bindValue(0, xh);
    copy_.bindValue(1, table);
    if (!copy_.exec())
        return Status::failure(operation_, copy_.lastError().text());
    return Status::success();
}

// Both sides name the columns, so the copy does not depend on the column order of either table.
Status copyJagcfIntoJagcf1(const QSqlDatabase& project)
{
    const QString operation = QStringLiteral("copy jagcf into jagcf1");
    QStringList columns = {kTextColumns};
    for (const NumberColumn& column : kNumberColumns)
        columns.append(QLatin1String(column.name));
    const QString list = columns.join(QLatin1Char(','));
    if (Status s = db::run(project, QStringLiteral("delete from jagcf1"), {}, operation); !s.ok())
        return s;
    return db::run(project, QStringLiteral("insert into jagcf1 (%1) select %1 from jagcf order by rowid").arg(list), {},
                   operation);
}

} // namespace reports
