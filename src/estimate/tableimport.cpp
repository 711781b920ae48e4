#include "estimate/tableimport.h"

#include "common/appstate.h"
#include "common/database.h"
#include "common/prompter.h"
#include "common/staleflags.h"
#include "project/estimaterows.h"
#include "project/resultfile.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace tableimport {

namespace {

constexpr int kMaterialColumns = 8;    // bccltab: the first 8 columns make an item
constexpr int kShipColumns = 19;       // bccj: the first 19 columns

QStringList quoted(const QStringList& names)
{
    QStringList result;
    for (const QString& n : names)
        result.append(db::ident(n));
    return result;
}

QString marks(qsizetype count)
{
    QStringList m;
    for (qsizetype i = 0; i < count; ++i)
        m.append(QStringLiteral("?"));
    return m.join(QLatin1Char(','));
}

QString canonical(const QSqlDatabase& database)
{
    const QFileInfo info(database.databaseName());
    const QString path = info.canonicalFilePath();
    return path.isEmpty() ? info.absoluteFilePath() : path;
}

// One supplementary item: the first `width` columns of the row whose column 0
// is `code`.
Result<QVariantList> readItem(const QSqlDatabase& library, const QString& table, const QStringList& columns,
                              int width, const QString& code, const QString& operation)
{
    Result<QSqlQuery> query = db::exec(library,
                                       QStringLiteral("select ") + quoted(columns.mid(0, width)).join(QLatin1Char(','))
                                           + QStringLiteral(" from ") + db::ident(table) + QStringLiteral(" where ")
                                           + db::ident(columns.at(0)) + QStringLiteral("=? order by rowid limit 1"),
                                       {code}, operation);
    if (!query.ok())
        return query.status();
    QVariantList row;
    if (query->next())
        for (int i = 0; i < width; ++i)
            row.append(query->value(i));
    return row;
}

Status copyItem(const QSqlDatabase& work, const QSqlDatabase& source, const QString& table, int width,
                const QString& code, Prompter& prompter)
{
    const QString operation = QStringLiteral("copy the supplementary item %1").arg(code);
    const QStringList sourceColumns = db::columns(source, table);
    const QStringList workColumns = db::columns(work, table);
    if (sourceColumns.size() < width || workColumns.size() < width)
        return Status::failure(operation, QStringLiteral("the library table %1 lacks its columns").arg(table));
    Result<QVariantList> from = readItem(source, table, sourceColumns, width, code, operation);
    if (!from.ok())
        return from.status();
    if (from->isEmpty())
        return Status::success(); // the source does not hold it
    Result<QVariantList> existing = readItem(work, table, workColumns, width, code, operation);
    if (!existing.ok())
        return existing.status();
    const QStringList targets = quoted(workColumns.mid(0, width));
    if (existing->isEmpty()) {
        return db::run(work,
                       QStringLiteral("insert into ") + db::ident(table) + QStringLiteral(" (")
                           + targets.join(QLatin1Char(',')) + QStringLiteral(") values (") + marks(width)
                           + QLatin1Char(')'),
                       *from, operation);
    }
    // Name and model (clgg or cjgg) of the item already in the working library.
    QString question = existing->at(1).toString();
    const QString model = existing->at(2).toString();
    if (!model.isEmpty())
        question += QLatin1Char(',') + model;
    question += QStringLiteral("已存在是否替换？");
    if (prompter.ask(question, Prompter::Buttons::YesNo, Prompter::Answer::No) != Prompter::Answer::Yes)
        return Status::success();
    QStringList assignments;
    for (const QString& t : targets)
        assignments.append(t + QStringLiteral("=?"));
    QVariantList values = *from;
    values.append(code);
    return db::run(work,
                   QStringLiteral("update ") + db::ident(table) + QStringLiteral(" set ") + assignments.join(QLatin1Char(','))
                       + QStringLiteral(" where ") + targets.at(0) + QStringLiteral("=?"),
                   values, operation);
}

} // namespace

std::vector<SourceFile> listFolder(const QString& folder)
{
    std::vector<SourceFile> files;
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({QStringLiteral("*.zq")}, QDir::Files | QDir::CaseSensitive, QDir::Name);
    for (const QString& name : names) {
        SourceFile file;
        file.fileName = name;
        file.path = dir.absoluteFilePath(name);
        const QString connection = QStringLiteral("ImportList-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        {
            Result<QSqlDatabase> opened = db::open(connection, file.path, db::Access::ReadOnly);
            if (opened.ok()) {
                Result<QSqlQuery> info =
                    db::exec(*opened, QStringLiteral("select gcmc from info order by rowid limit 1"));
                if (info.ok() && info->next()) {
                    file.readable = true;
                    file.name = info->value(0).toString().trimmed();
                    Result<QVariant> passwords = db::scalar(*opened, QStringLiteral("select count(*) from upass"));
                    file.hasPassword = passwords.ok() && passwords->toInt() > 0;
                }
            }
        }
        db::close(connection);
        files.push_back(std::move(file));
    }
    return files;
}

QString sourceFileText(const SourceFile& file)
{
    return file.hasPassword ? file.name + QStringLiteral("(有密码)") : file.name;
}

QString openErrorText(const QString& path)
{
    return QStringLiteral("文件打开错误！(") + path + QLatin1Char(')');
}

Result<std::vector<SourceTable>> sourceTables(const QSqlDatabase& source)
{
    // Table numbers out of range would join lines to the wrong table.
    if (Status intact = resultfile::checkIntact(source); !intact.ok())
        return intact;
    using estrows::TableCol;
    std::vector<SourceTable> tables;
    Status status = estrows::Store(source).eachTable(
        TableCol::gjbxh | TableCol::demc | TableCol::degcl, estrows::TableOrder::Number,
        [&](const estrows::TableRow& row) { tables.push_back({row.gjbxh, row.demc.trimmed(), row.degcl}); },
        QStringLiteral("read the estimate tables of the source file"));
    if (!status.ok())
        return status;
    return tables;
}

Result<Imported> importTable(const QSqlDatabase& project, AppState& state, const QSqlDatabase& source, int number)
{
    const QString operation = QStringLiteral("import estimate table %1").arg(number);
    db::Transaction transaction(project, operation);
    if (!transaction.active())
        return transaction.commit();
    if (Status intact = resultfile::checkIntact(source); !intact.ok())
        return intact;
    Result<int> next = nextTableNumber(project);
    if (!next.ok())
        return next.status();
    if (*next == 0)
        return Status::failure(operation, kProjectFull).withUserText(kProjectFull);

    estrows::Store rows(project);
    Result<std::optional<estrows::TableRow>> original =
        estrows::Store::tableOf(source, number, estrows::TableCol::rowid, operation);
    if (!original.ok())
        return original.status();
    if (!*original)
        return Status::failure(operation, QStringLiteral("the source file has no estimate table %1").arg(number));

    Status copied = rows.copyTableFrom(source, (*original)->rowId, number, *next, operation);
    if (copied.ok())
        copied = staleflags::resetFeeCalculated(project, state);
    if (copied.ok())
        copied = staleflags::resetAnalysisCurrent(project, state);
    if (!copied.ok())
        return copied;

    Imported imported;
    Result<esttables::LoadedTable> table = esttables::readTable(project, *next);
    if (!table.ok())
        return table.status();
    imported.table = *table;
    Status codes = rows.eachLineOf(
        *next, estrows::LineCol::ljbh,
        [&](const estrows::LineRow& line) {
            if (line.ljbh.startsWith(QLatin1Char('B')))
                imported.supplementaryCodes.append(line.ljbh);
        },
        operation);
    if (!codes.ok())
        return codes;
    Status committed = transaction.commit();
    if (!committed.ok())
        return committed;
    return imported;
}

Status copySupplementaryItems(const QSqlDatabase& workLibrary, const QSqlDatabase& sourceLibrary,
                              const QStringList& codes, Prompter& prompter)
{
    if (codes.isEmpty() || canonical(workLibrary) == canonical(sourceLibrary))
        return Status::success();
    db::Transaction transaction(workLibrary, QStringLiteral("copy supplementary items"));
    if (!transaction.active())
        return transaction.commit();
    for (const QString& code : codes) {
        Status copied = Status::success();
        if (code.startsWith(QLatin1String("BC")))
            copied = copyItem(workLibrary, sourceLibrary, QStringLiteral("bccltab"), kMaterialColumns, code, prompter);
        else if (code.startsWith(QLatin1String("BJ")))
            copied = copyItem(workLibrary, sourceLibrary, QStringLiteral("bccj"), kShipColumns, code, prompter);
        if (!copied.ok())
            return copied;
    }
    return transaction.commit();
}

} // namespace tableimport
