/*
 * Reads four quota libraries through one interface, although the self-compiled one is laid out
 * differently. QuotaBooks::open() connects them all and gives each source its QuotaBook, and
 * book() picks one. For the self-compiled book, header() and lines() go through that library's own
 * reader functions; for the others they query the tables through a statement cache. The bracket
 * checks at the end answer 1 or 0 for a quota and a line number, from a table in the code for the
 * standard book and from the database for the other three.
 */
#include "estimate/quotabooks.h"

#include "common/appsettings.h"
#include "common/database.h"
#include "estimate/selfquotareader.h"
#include "estimate/statementcache.h"

#include <QSqlRecord>

namespace entry {

namespace {

QString operationFor(QuotaSource source)
{
    // The file name is part of the text so that an error tells which library could not be read.
    return QStringLiteral("读定额库 ") + quotaBookFile(source);
}

bool isSelf(QuotaSource source)
{
    return source == QuotaSource::SelfCompiled;
}

// The built-in bracket table of the hydraulic-works book: quotas first..last
// bracket `line`. A quota may appear in two rows.
struct BracketRow {
    // Both ends belong to the range; a single quota is a row with equal ends, such as 3167.
    int first;
    int last;
    int line;
};

// The lookup goes through every row, so the order of the rows carries no meaning.
constexpr BracketRow kStdBrackets[] = {
    {2001, 2313, 2}, {2318, 2467, 2}, {3049, 3052, 7}, {3063, 3064, 4}, {3073, 3104, 4},
    {3107, 3108, 4}, {3115, 3116, 4}, {3125, 3130, 4}, {3147, 3148, 7}, {3150, 3165, 4},
    {3167, 3167, 7}, {3177, 3320, 2}, {3539, 3542, 6}, {5042, 5051, 2}, {6039, 6092, 2},
    {6165, 6166, 2}, {6165, 6166, 4},
};

// Only the existence of a row counts, not its content. A query that fails comes back as a failure
// and not as 0, so callers can tell "not bracketed" from "could not be read".
Result<int> bookBracket(const QSqlDatabase& database, const QString& sql, const QVariantList& values,
                        const QString& operation)
{
    Result<QSqlQuery> query = db::exec(database, sql, values, operation);
    if (!query.ok())
        return query.status();
    return query->next() ? 1 : 0;
}

} // namespace

// The bare file name; open() puts the folder in front of it, and lines() uses it in its error
// text. A value outside the enum gives an empty string.
QString quotaBookFile(QuotaSource source)
{
    switch (source) {
    case QuotaSource::Standard:
        return QStringLiteral("wobrinde1.mdb");
    case QuotaSource::Reference:
        return QStringLiteral("ckdek.mdb");
    case QuotaSource::Related:
        return QStringLiteral("xgdek.mdb");
    case QuotaSource::SelfCompiled:
        return QStringLiteral("zbdek.mdb");
    }
    return QString();
}

QString quotaBookCaption(QuotaSource source)
{
    switch (source) {
    case QuotaSource::Standard:
        return QStringLiteral("水工定额");
    case QuotaSource::Reference:
        return QStringLiteral("参考定额");
    case QuotaSource::Related:
        return QStringLiteral("相关定额");
    case QuotaSource::SelfCompiled:
        return QStringLiteral("自编定额");
    }
    return QString();
}

// The cache is made at the first query, so open() can create and copy books without setting one
// up. Copies taken after that point share the same cache.
Result<QSqlRecord> QuotaBook::firstRecord(const QString& sql, const QVariantList& values) const
{
    if (!statements_)
        statements_ = std::make_shared<StatementCache>(database_, operationFor(source_));
    return statements_->firstRecord(sql, values);
}

// A missing quota shows as an empty record and gives false; a failure means the query itself did
// not run properly.
Result<bool> QuotaBook::exists(int number) const
{
    Result<QSqlRecord> found = firstRecord(QStringLiteral("select 1 from de where de=? limit 1"), {number});
    if (!found.ok())
        return found.status();
    return !found->isEmpty();
}

// An empty optional means that the quota has no head row, which is not an error here, whereas
// lines() fails for a missing quota.
Result<std::optional<QuotaHeader>> QuotaBook::header(int number) const
{
    // The self-compiled library's head row is read as its reader reads it.
    const bool self = isSelf(source_);
    Result<QSqlRecord> row = self ? readSelfQuotaHead(database_, number)
                                  : firstRecord(QStringLiteral("select de, demc, dedw, gclsl, zjh, bh from degg "
                                                               "where de=? order by rowid limit 1"),
                                                {number});
    if (!row.ok())
        return row.status();
    if (row->isEmpty())
        return std::optional<QuotaHeader>();
    QuotaHeader h;
    h.number = number;
    h.name = row->value(1).toString();
    // The name is column 1 in both layouts, but the next two are swapped: the self-compiled head
    // has the quantity at 2 and the unit at 3, the select above the unit at 2 and the quantity at
    // 3.
    h.unit = row->value(self ? 3 : 2).toString().trimmed();
    h.unitQty = row->value(self ? 2 : 3);
    // For a self-compiled quota these two keep their defaults. sectionText() uses them as its
    // search key.
    if (!self) {
        h.zjh = row->value(4).toString();
        h.bh = row->value(5).toString();
    }
    return std::optional<QuotaHeader>(h);
}

// Returns the lines in stored order and cuts the list at maxLines without reporting that more
// exist.
Result<std::vector<QuotaLine>> QuotaBook::lines(int number, int maxLines) const
{
    const QString operation = operationFor(source_);
    // The self-compiled library is read as its store reads it.
    if (isSelf(source_)) {
        Result<std::optional<SelfQuota>> quota = readSelfQuota(database_, number);
        if (!quota.ok())
            return quota.status();
        if (!quota->has_value())
            return Status::failure(operation, QStringLiteral("zbdek.mdb 中没有定额 %1").arg(number));
        std::vector<QuotaLine> result;
        for (const SelfQuotaLine& line : (*quota)->lines) {
            if (int(result.size()) == maxLines)
                break;
            result.push_back({line.code, line.consumption});
        }
        return result;
    }
    // The quota's rows of `de` (consumptions) and `xm` (codes), whose first
    // column is the quota number.
    Result<QSqlRecord> de = firstRecord(QStringLiteral("select * from de where de=? order by rowid limit 1"), {number});
    if (!de.ok())
        return de.status();
    Result<QSqlRecord> xm = firstRecord(QStringLiteral("select * from xm where de=? order by rowid limit 1"), {number});
    if (!xm.ok())
        return xm.status();
    // Codes and consumptions come from separate rows and both are required. When both are missing,
    // the text names `de`.
    if (de->isEmpty() || xm->isEmpty())
        return Status::failure(operation, QStringLiteral("%1 中没有定额 %2 的%3")
                                              .arg(quotaBookFile(source_))
                                              .arg(number)
                                              .arg(de->isEmpty() ? QStringLiteral("消耗量（de）")
                                                                 : QStringLiteral("工料机编号（xm）")));
    std::vector<QuotaLine> result;
    for (int k = 1; k <= maxLines; ++k) {
        const int codeColumn = 2 * k - 1;
        if (codeColumn >= xm->count())
            break;
        const QVariant code = xm->value(codeColumn);
        // The first NULL code ends the list, so anything in later columns is not read. An empty
        // string is not NULL and still makes a line.
        if (code.isNull())
            break;
        QuotaLine line;
        line.code = code.toString();
        // A line beyond the last column of `de` gets consumption 0, and so does one whose value is
        // NULL.
        line.consumption = k < de->count() ? de->value(k).toDouble() : 0;
        result.push_back(line);
    }
    return result;
}

// Blanks around `bh` are removed before the search, while `zjh` is compared as it was read.
Result<std::optional<QString>> QuotaBook::sectionText(const QuotaHeader& header) const
{
    Result<QSqlRecord> row = firstRecord(
        QStringLiteral("select * from desm where zjh=? and debh=? order by rowid limit 1"),
        {header.zjh, header.bh.trimmed()});
    if (!row.ok())
        return row.status();
    // An empty record has no columns, so this also covers the case of no matching row. A text that
    // is empty but not NULL is still returned as a value.
    if (row->count() < 2)
        return std::optional<QString>();
    const QVariant content = row->value(1);
    if (content.isNull())
        return std::optional<QString>();
    return std::optional<QString>(content.toString());
}

const QuotaBook& QuotaBooks::book(QuotaSource source) const
{
    switch (source) {
    case QuotaSource::Reference:
        return reference;
    case QuotaSource::Related:
        return related;
    case QuotaSource::SelfCompiled:
        return selfCompiled;
    // Shares the return below the switch, which also serves a value outside the enum.
    case QuotaSource::Standard:
        break;
    }
    return standard;
}

// Stops at the first library that cannot be opened, so the caller gets either all four books or a
// failure status.
Result<QuotaBooks> QuotaBooks::open(const AppSettings& state)
{
    struct File {
        QuotaSource source;
        const char* connection;
        QString folder;
        db::Access access;
    };
    // Only the self-compiled library lies in the work folder and is opened for writing; the other
    // three are read from the program folder.
    const File files[] = {
        {QuotaSource::Standard, kQuotaDb, state.programDir, db::Access::ReadOnly},
        {QuotaSource::SelfCompiled, kSelfQuotaDb, state.workDir, db::Access::ReadWrite},
        {QuotaSource::Reference, kRefQuotaDb, state.programDir, db::Access::ReadOnly},
        {QuotaSource::Related, kRelQuotaDb, state.programDir, db::Access::ReadOnly},
    };
    QuotaBooks books;
    for (const File& file : files) {
        Result<QSqlDatabase> opened =
            db::open(QString::fromLatin1(file.connection), file.folder + quotaBookFile(file.source), file.access);
        if (!opened.ok())
            return opened.status();
        QuotaBook book(file.source, *opened);
        switch (file.source) {
        case QuotaSource::Standard:
            books.standard = book;
            break;
        case QuotaSource::Reference:
            books.reference = book;
            break;
        case QuotaSource::Related:
            books.related = book;
            break;
        case QuotaSource::SelfCompiled:
            books.selfCompiled = book;
            break;
        }
    }
    return books;
}

int IsBracketedStd(int q, int i)
{
    int result = 0;
    for (const BracketRow& row : kStdBrackets) {
        if (q >= row.first && q <= row.last && i == row.line)
            result = 1;
    }
    return result;
}

// A row of `kh` covers the quotas s1 to s2, both included, for line xh. The placeholders are
// positional, so q is passed twice, once for each end of the range.
Result<int> IsBracketedRef(const QuotaBooks& books, int q, int i)
{
    return bookBracket(books.reference.database(),
                       QStringLiteral("select 1 from kh where s1<=? and s2>=? and xh=? limit 1"), {q, q, i},
                       operationFor(QuotaSource::Reference));
}

// The same range search as for the reference book, run on the `kh` table of the related library.
Result<int> IsBracketedRelated(const QuotaBooks& books, int q, int i)
{
    return bookBracket(books.related.database(),
                       QStringLiteral("select 1 from kh where s1<=? and s2>=? and xh=? limit 1"), {q, q, i},
                       operationFor(QuotaSource::Related));
}

// Here `khk` is matched on the exact quota number and line, not on a range, so q is passed once.
Result<int> IsBracketedSelf(const QuotaBooks& books, int q, int i)
{
    return bookBracket(books.selfCompiled.database(),
                       QStringLiteral("select 1 from khk where debh=? and khxh=? limit 1"), {q, i},
                       operationFor(QuotaSource::SelfCompiled));
}

} // namespace entry
