/*
 * Turns sets of HeaderCol flags into SQL on the table `info` and carries values between its first
 * row and a ProjectHeader. One column table drives both directions: names() and values() walk it
 * to build a statement and its bound values, decode() walks it to take a record apart. The reads
 * first(), read() and readOrBlank() go through stored() and differ only in what they make of a
 * file without a row. On the write side, write() is update() with the row count checked.
 */
#include "common/headerstore.h"

#include "common/database.h"
#include "common/numtext.h"
#include "common/textlimits.h"

#include <QSqlQuery>

#include <vector>

namespace headerstore {

namespace {

// Picks the row an update changes. On an empty table the subquery gives Null, `rowid=Null` matches
// nothing, and the update changes 0 rows.
const QString kFirstRow = QStringLiteral(" where rowid=(select rowid from info order by rowid limit 1)");

// One column of `info`: its name, how a write binds the header's field and
// how a read fills it from the stored value. The columns stand in flag
// order, which is the order of every select list and value list, so this is
// the only place a column meets its field.
struct Column {
    unsigned flag;
    const char* name;
    QVariant (*bind)(const ProjectHeader&);
    // Also called with Null values: the conversions then give an empty text, 0 or false, replacing
    // the member's default.
    void (*read)(ProjectHeader&, const QVariant&);
};

// The header's typed texts are stored cut to the widths they are printed in.
QVariant cut(const QString& text, int width)
{
    return num::cutToWidth(text, width);
}

// Built on the first call and shared by later ones. The lambdas capture nothing, which is what
// lets them convert to the plain function pointers of Column.
const std::vector<Column>& columns()
{
    using C = HeaderCol;
    using H = ProjectHeader;
    using V = QVariant;
    static const std::vector<Column> table = {
        {C::gcdh, "gcdh", [](const H& h) { return V(h.gcdh); }, [](H& h, const V& v) { h.gcdh = v.toString(); }},
        {C::gcmc, "gcmc", [](const H& h) { return cut(h.gcmc, textlimits::kProjectName); },
         [](H& h, const V& v) { h.gcmc = v.toString(); }},
        {C::gcsl, "gcsl", [](const H& h) { return V(h.gcsl); }, [](H& h, const V& v) { h.gcsl = v.toDouble(); }},
        {C::gcjldw, "gcjldw", [](const H& h) { return cut(h.gcjldw, textlimits::kUnit); },
         [](H& h, const V& v) { h.gcjldw = v.toString(); }},
        {C::bzr, "bzr", [](const H& h) { return cut(h.bzr, textlimits::kPersonName); },
         [](H& h, const V& v) { h.bzr = v.toString(); }},
        {C::jhr, "jhr", [](const H& h) { return cut(h.jhr, textlimits::kPersonName); },
         [](H& h, const V& v) { h.jhr = v.toString(); }},
        {C::bzrq, "bzrq", [](const H& h) { return cut(h.bzrq, textlimits::kDate); },
         [](H& h, const V& v) { h.bzrq = v.toString(); }},
        {C::gys, "gys", [](const H& h) { return V(h.gys); }, [](H& h, const V& v) { h.gys = v.toInt(); }},
        {C::djdq, "djdq", [](const H& h) { return V(h.djdq); }, [](H& h, const V& v) { h.djdq = v.toInt(); }},
        {C::gclb, "gclb", [](const H& h) { return V(h.gclb); }, [](H& h, const V& v) { h.gclb = v.toInt(); }},
        // A Yes/No column: true is stored as -1; files of other writers hold 1 or "True".
        {C::wh, "wh", [](const H& h) { return V(h.wh ? -1 : 0); }, [](H& h, const V& v) { h.wh = v.toBool(); }},
        {C::gljfxId, "gljfx_id", [](const H& h) { return V(h.gljfxId); },
         [](H& h, const V& v) { h.gljfxId = v.toInt(); }},
    };
    return table;
}

// The order comes from the table, not from the caller: djdq | gys gives gys, djdq. `cols` must
// hold at least one known flag, or the statement made from the list has no columns.
QStringList names(unsigned cols)
{
    QStringList list;
    for (const Column& c : columns())
        if (cols & c.flag)
            list.append(QString::fromLatin1(c.name));
    return list;
}

// The partner of names(): for the same `cols` the n-th value belongs to the n-th name, which the
// positional "?" marks rely on.
QVariantList values(unsigned cols, const ProjectHeader& header)
{
    QVariantList list;
    for (const Column& c : columns())
        if (cols & c.flag)
            list.append(c.bind(header));
    return list;
}

// A header read from a select of names(cols).
ProjectHeader decode(unsigned cols, const QSqlRecord& record)
{
    // Columns not in `cols` keep the member defaults (gcsl 1, gys 1), so a caller must use only
    // the fields it asked for.
    ProjectHeader h;
    int i = 0;
    for (const Column& c : columns()) {
        if (!(cols & c.flag))
            continue;
        // `i` advances for requested columns only: with gcmc | gys, gcmc is field 0 and gys field
        // 1.
        const QVariant v = record.value(i++);
        // Noted here because after the conversion a Null can no longer be told from a stored 0 or
        // empty text.
        if (v.isNull())
            h.nulls |= c.flag;
        c.read(h, v);
    }
    return h;
}

} // namespace

void setBasis(ProjectHeader& header, int estimateKind, int worksClass, bool offshore)
{
    header.gys = estimateKind;
    header.gclb = worksClass;
    header.wh = offshore;
}

// `col` must be a single flag: two would put two columns into what has to be a scalar subquery. An
// empty `info` makes its value Null.
QString firstValueSql(unsigned col)
{
    return QStringLiteral("(select %1 from info order by rowid limit 1)").arg(names(col).join(QStringLiteral(", ")));
}

// A QSqlDatabase is a handle, so the copy works on the caller's connection and inside whatever
// transaction is open there.
Store::Store(QSqlDatabase project) : project_(std::move(project)) {}

// Keeps two outcomes apart: a failed Result when the statement fails, a successful one holding
// nullopt when the table has no row.
Result<std::optional<QSqlRecord>> Store::stored(unsigned cols, const QString& operation)
{
    Result<QSqlQuery> query = db::exec(
        project_, QStringLiteral("select %1 from info order by rowid limit 1").arg(names(cols).join(QStringLiteral(", "))),
        {}, operation);
    if (!query.ok())
        return query.status();
    if (!query->next())
        return std::optional<QSqlRecord>();
    return std::optional<QSqlRecord>(query->record());
}

Result<std::optional<QString>> Store::byteRangeFault(const QString& operation)
{
    // The region first: it names a file.
    const unsigned checked[] = {HeaderCol::djdq, HeaderCol::gys, HeaderCol::gclb};
    Result<std::optional<QSqlRecord>> record = stored(HeaderCol::gys | HeaderCol::djdq | HeaderCol::gclb, operation);
    if (!record.ok())
        return record.status();
    if (!record->has_value())
        return std::optional<QString>(QStringLiteral("the file has no header row"));
    for (const unsigned col : checked) {
        const QString name = names(col).constFirst();
        // Looked up by name, since the record stands in table order (gys, djdq, gclb) while the
        // check starts with djdq.
        const QVariant value = (*record)->value(name);
        bool whole = false;
        const double number = value.toDouble(&whole);
        // The range tests come before the cast, so a number too large for an int, such as 1e12, is
        // rejected without being converted. 2.5 passes the range but differs from its cast, 2, and
        // is rejected too.
        if (!value.isNull() && (!whole || number < 0 || number > 255 || number != static_cast<int>(number)))
            return std::optional<QString>(
                QStringLiteral("info.%1 = %2 lies outside 0..255").arg(name, value.toString()));
    }
    return std::optional<QString>();
}

Result<std::optional<ProjectHeader>> Store::first(unsigned cols, const QString& operation)
{
    Result<std::optional<QSqlRecord>> record = stored(cols, operation);
    if (!record.ok())
        return record.status();
    if (!record->has_value())
        return std::optional<ProjectHeader>();
    return std::optional<ProjectHeader>(decode(cols, **record));
}

Result<ProjectHeader> Store::read(unsigned cols, const QString& operation)
{
    Result<std::optional<ProjectHeader>> header = first(cols, operation);
    if (!header.ok())
        return header.status();
    if (!header->has_value())
        return Status::failure(operation, QStringLiteral("the file has no header row"));
    return **header;
}

Result<ProjectHeader> Store::readOrBlank(unsigned cols, const QString& operation)
{
    Result<std::optional<ProjectHeader>> header = first(cols, operation);
    if (!header.ok())
        return header.status();
    if (header->has_value())
        return **header;
    ProjectHeader blank;
    // Reading a Null into each named column clears the defaults a new ProjectHeader carries: gys
    // becomes 0, not 1.
    for (const Column& c : columns())
        if (cols & c.flag)
            c.read(blank, QVariant());
    blank.nulls = cols;
    return blank;
}

// Names, marks and values all come from the same flag set, so their counts agree. It does not look
// for an existing row, so it must run once for a file.
Status Store::insert(const ProjectHeader& header, const QString& operation)
{
    const QStringList list = names(HeaderCol::edited);
    QStringList marks;
    for (qsizetype i = 0; i < list.size(); ++i)
        marks.append(QStringLiteral("?"));
    return db::run(project_,
                   QStringLiteral("insert into info (%1) values (%2)")
                       .arg(list.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                   values(HeaderCol::edited, header), operation);
}

// For gys | wh the statement begins "update info set gys=?, wh=?", with the values bound in that
// order.
Result<int> Store::update(unsigned cols, const ProjectHeader& header, const QString& operation)
{
    QStringList assignments;
    for (const QString& name : names(cols))
        assignments.append(name + QStringLiteral("=?"));
    Result<QSqlQuery> query =
        db::exec(project_, QStringLiteral("update info set ") + assignments.join(QStringLiteral(", ")) + kFirstRow,
                 values(cols, header), operation);
    if (!query.ok())
        return query.status();
    // SQLite counts a matched row even when the new values equal the old ones, so 0 means that no
    // row was there.
    return query->numRowsAffected();
}

Status Store::write(unsigned cols, const ProjectHeader& header, const QString& operation)
{
    Result<int> changed = update(cols, header, operation);
    if (!changed.ok())
        return changed.status();
    if (*changed != 1)
        return Status::failure(operation, QStringLiteral("the file has no header row"));
    return Status::success();
}

} // namespace headerstore
