/*
 * Compares the version number stored in a database file with the one its Kind expects and upgrades
 * older files inside a transaction. bringUpToDate() reads the number, refuses newer files, calls
 * the Kind's upgrade function and stamps the new number. For layouts written as SQL text,
 * declaredTables() parses the statements and addDeclared() creates the missing tables and appends
 * the missing columns, after notUpgradable() has found no conflict.
 */
#include "common/filelayout.h"

#include "common/database.h"

#include <QRegularExpression>

namespace filelayout {

Result<int> versionOf(const QSqlDatabase& file)
{
    // SQLite keeps user_version in the file header, and it is 0 until something sets it.
    Result<QVariant> version = db::scalar(file, QStringLiteral("pragma user_version"), {},
                                          QStringLiteral("read the layout version of ") + file.databaseName());
    if (!version.ok())
        return version.status();
    return version->toInt();
}

namespace {

Status newer(const QSqlDatabase& file, const Kind& kind, int found)
{
    return Status::failure(QStringLiteral("check the layout of ") + file.databaseName(),
                           QStringLiteral("layout version %1, newer than %2").arg(found).arg(kind.version),
                           kNewerLayout)
        .withUserText(QStringLiteral("%1是更新版本的本程序写的（文件格式版本%2，本程序的为%3），本程序不能使用它，"
                                     "文件未作改动。请用新版本的程序打开。")
                          .arg(kind.userName)
                          .arg(found)
                          .arg(kind.version));
}

} // namespace

Status checkNotNewer(const QSqlDatabase& file, const Kind& kind)
{
    Result<int> found = versionOf(file);
    if (!found.ok())
        return found.status();
    // Older files pass: for a kind at version 5, files at 4 and 5 are accepted and 6 is refused.
    return *found > kind.version ? newer(file, kind, *found) : Status::success();
}

Status bringUpToDate(const QSqlDatabase& file, const Kind& kind)
{
    Result<int> found = versionOf(file);
    if (!found.ok())
        return found.status();
    if (*found > kind.version)
        return newer(file, kind, *found);
    if (*found == kind.version)
        return Status::success();
    const QString operation = QStringLiteral("upgrade the layout of ") + file.databaseName();
    db::Transaction transaction(file, operation);
    // The upgrade function is called once with the version found, so it has to cover every step
    // itself, for example from 3 straight to 5. Without one, only the number is raised. It shares
    // the transaction with the stamp, and an early return leaves commit() uncalled.
    if (kind.upgrade) {
        if (Status upgraded = kind.upgrade(file, *found, operation); !upgraded.ok())
            return upgraded;
    }
    // A validated integer: the pragma takes no bound value.
    if (Status stamped = db::run(file, QStringLiteral("pragma user_version = %1").arg(kind.version), {}, operation);
        !stamped.ok())
        return stamped;
    return transaction.commit();
}

std::vector<DeclaredTable> declaredTables(const QString& sql)
{
    QStringList lines;
    for (const QString& line : sql.split(QLatin1Char('\n'))) {
        // Comments are cut line by line before the lines are joined, or the first one would
        // swallow everything after it. The layout text must not contain "--" or ";" inside a
        // literal.
        const qsizetype comment = line.indexOf(QLatin1String("--"));
        lines << (comment >= 0 ? line.left(comment) : line).trimmed();
    }
    static const QRegularExpression table(QStringLiteral("^CREATE TABLE IF NOT EXISTS (\\w+) \\((.*)\\)$"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression index(QStringLiteral("^CREATE (UNIQUE )?INDEX IF NOT EXISTS \\w+ ON (\\w+) "),
                                          QRegularExpression::CaseInsensitiveOption);
    std::vector<DeclaredTable> read;
    for (const QString& statement : lines.join(QLatin1Char(' ')).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Runs of blanks become single spaces, which the patterns above rely on.
        const QString text = statement.simplified();
        if (const QRegularExpressionMatch made = table.match(text); made.hasMatch()) {
            DeclaredTable declared;
            declared.name = made.captured(1);
            declared.create = text;
            // "id INTEGER PRIMARY KEY, body TEXT" gives the columns id and body. Every comma
            // separates, so a declaration must not contain one.
            for (const QString& column : made.captured(2).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const QString declaration = column.trimmed();
                declared.declarations << declaration;
                declared.columns << declaration.section(QLatin1Char(' '), 0, 0);
            }
            read.push_back(std::move(declared));
        } else if (const QRegularExpressionMatch indexed = index.match(text); indexed.hasMatch()) {
            // An index is attached only to a table already read, so it has to follow its table in
            // the text.
            for (DeclaredTable& declared : read)
                if (declared.name.compare(indexed.captured(2), Qt::CaseInsensitive) == 0)
                    declared.indexes << text;
        }
    }
    return read;
}

QString notUpgradable(const QSqlDatabase& file, const std::vector<DeclaredTable>& tables)
{
    for (const DeclaredTable& table : tables) {
        // With a layout of a, b, c, a file with a, b passes and one with a, c fails at the second
        // column. A table without columns passes, and extra ones at the end are ignored.
        const QStringList present = db::columns(file, table.name);
        // The columns a file has come first, in the order the layout gives
        // them; only columns after them can be added.
        for (qsizetype i = 0; i < present.size() && i < table.columns.size(); ++i)
            if (present[i].compare(table.columns[i], Qt::CaseInsensitive) != 0)
                return table.name;
    }
    return QString();
}

Status addDeclared(const QSqlDatabase& file, const std::vector<DeclaredTable>& tables, const QString& userName,
                   const QString& operation)
{
    // All tables are checked before the first change, so a mismatch in the last one leaves the
    // earlier ones untouched.
    if (const QString other = notUpgradable(file, tables); !other.isEmpty())
        return Status::failure(operation, QStringLiteral("table %1 of another layout").arg(other), 3049)
            .withUserText(QStringLiteral("%1的表%2与这个版本的不同，无法更新，文件未作改动。").arg(userName, other));
    QStringList steps;
    for (const DeclaredTable& table : tables) {
        const QStringList present = db::columns(file, table.name);
        if (present.isEmpty()) {
            steps << table.create << table.indexes;
            continue;
        }
        // ALTER TABLE appends at the end, so new columns must be declared last, and in a form
        // SQLite allows there: no PRIMARY KEY or UNIQUE.
        for (qsizetype i = 0; i < table.columns.size(); ++i)
            if (!present.contains(table.columns[i], Qt::CaseInsensitive))
                steps << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table.name, table.declarations[i]);
    }
    // No transaction is opened here; undoing the steps already run after a failure is up to the
    // caller's.
    for (const QString& step : steps)
        if (Status done = db::run(file, step, {}, operation); !done.ok())
            return done;
    return Status::success();
}

} // namespace filelayout
