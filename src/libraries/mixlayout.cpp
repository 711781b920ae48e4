/*
 * Parses the embedded SQL of the later tables once, on first use, and hands that one list to the
 * upgrade step, the table names and the backup check, so the three cannot drift apart. A table
 * added to the SQL text reaches all of them without a change here.
 */
#include "libraries/mixlayout.h"

#include "mixlayoutsql.h"

#include <vector>

namespace mixlayout {

namespace {

// The text of data/schema/hntsjlater.sql read into its tables.
const std::vector<filelayout::DeclaredTable>& later()
{
    static const std::vector<filelayout::DeclaredTable> tables =
        filelayout::declaredTables(QString::fromUtf8(kMixLaterTablesSql));
    return tables;
}

} // namespace

const QStringList& laterTables()
{
    static const QStringList names = [] {
        QStringList list;
        for (const filelayout::DeclaredTable& table : later())
            list << table.name;
        return list;
    }();
    return names;
}

const filelayout::Kind& layout()
{
    // The step ignores its integer argument: what it adds follows from later() and the file
    // itself.
    static const filelayout::Kind kind{
        QStringLiteral("配合比库hntsj.mdb"), 1,
        [](const QSqlDatabase& hnt, int, const QString& operation) {
            return filelayout::addDeclared(hnt, later(), QStringLiteral("配合比库hntsj.mdb"), operation);
        },
        laterTables(), laterTables()};
    return kind;
}

Status upToDate(const QSqlDatabase& hnt)
{
    return filelayout::bringUpToDate(hnt, layout());
}

QString notUpgradable(const QSqlDatabase& hnt)
{
    return filelayout::notUpgradable(hnt, later());
}

} // namespace mixlayout
