#include "libraries/mixlayout.h"

#include "common/database.h"

#include "mixlayoutsql.h"

#include <QRegularExpression>

#include <vector>

namespace mixlayout {

namespace {

struct LaterTable {
    QString name;
    QString create;           // CREATE TABLE IF NOT EXISTS ..., without the schema
    QStringList columns;      // names, in declared order
    QStringList declarations; // "name TYPE ..." as ALTER TABLE ADD COLUMN takes it
};

// The text of data/schema/hntsjlater.sql read into its tables: comments
// dropped, one statement per table, one column per line.
const std::vector<LaterTable>& later()
{
    static const std::vector<LaterTable> tables = [] {
        std::vector<LaterTable> read;
        QStringList lines;
        for (const QString& line : QString::fromUtf8(kMixLaterTablesSql).split(QLatin1Char('\n'))) {
            const qsizetype comment = line.indexOf(QLatin1String("--"));
            lines << (comment >= 0 ? line.left(comment) : line).trimmed();
        }
        static const QRegularExpression head(QStringLiteral("^CREATE TABLE IF NOT EXISTS (\\w+) \\((.*)\\)$"),
                                             QRegularExpression::CaseInsensitiveOption
                                                 | QRegularExpression::DotMatchesEverythingOption);
        for (const QString& statement : lines.join(QLatin1Char(' ')).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString text = statement.simplified();
            if (text.isEmpty())
                continue;
            const QRegularExpressionMatch match = head.match(text);
            if (!match.hasMatch())
                continue;
            LaterTable table;
            table.name = match.captured(1);
            table.create = text;
            for (const QString& column : match.captured(2).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const QString declaration = column.trimmed();
                table.declarations << declaration;
                table.columns << declaration.section(QLatin1Char(' '), 0, 0);
            }
            read.push_back(std::move(table));
        }
        return read;
    }();
    return tables;
}

} // namespace

const QStringList& laterTables()
{
    static const QStringList names = [] {
        QStringList list;
        for (const LaterTable& table : later())
            list << table.name;
        return list;
    }();
    return names;
}

Status bringUpToDate(const QSqlDatabase& hnt, const QString& schema)
{
    const QString operation = QStringLiteral("更新配合比库 hntsj.mdb 的表");
    QStringList steps;
    for (const LaterTable& table : later()) {
        const QStringList present = db::columns(hnt, table.name, schema);
        if (present.isEmpty()) {
            QString create = table.create;
            create.replace(QStringLiteral("IF NOT EXISTS ") + table.name,
                           QStringLiteral("IF NOT EXISTS %1.%2").arg(schema, table.name));
            steps << create;
            continue;
        }
        for (qsizetype i = 0; i < table.columns.size(); ++i)
            if (!present.contains(table.columns[i], Qt::CaseInsensitive))
                steps << QStringLiteral("ALTER TABLE %1.%2 ADD COLUMN %3").arg(schema, table.name, table.declarations[i]);
    }
    if (steps.isEmpty())
        return Status::success();
    db::Transaction transaction(hnt, operation);
    for (const QString& step : steps)
        if (Status done = db::run(hnt, step, {}, operation); !done)
            return done;
    return transaction.commit();
}

QString notUpgradable(const QSqlDatabase& hnt)
{
    for (const LaterTable& table : later()) {
        const QStringList present = db::columns(hnt, table.name);
        // The columns a file has come first, in the order the layout gives
        // them; only columns after them can be added.
        for (qsizetype i = 0; i < present.size() && i < table.columns.size(); ++i)
            if (present[i].compare(table.columns[i], Qt::CaseInsensitive) != 0)
                return table.name;
    }
    return QString();
}

} // namespace mixlayout
