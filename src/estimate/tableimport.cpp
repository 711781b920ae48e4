#include "estimate/tableimport.h"

#include "common/appstate.h"
#include "common/database.h"
#include "common/prompter.h"
#include "common/staleflags.h"
#include "estimate/suppstore.h"
#include "project/resultfile.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace tableimport {

namespace {

constexpr int kNumberPositionDejg = 3; // dejg.gjbxh
constexpr int kNumberPositionData = 0; // data.gjbxh
constexpr int kMaterialColumns = 8;    // bccltab: the first 8 columns make an item
constexpr int kShipColumns = 19;       // bccj: the first 19 columns

QString driverText(const QSqlQuery& query)
{
    const QString text = query.lastError().text().trimmed();
    return text.isEmpty() ? QStringLiteral("unknown database error") : text;
}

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

// Copies the rows of `table` selected by `where` from `source` into the same
// table of `target`, column by declared position, setting position
// `numberPosition` to `number`. Rows are taken in `order`.
Status copyRows(const QSqlDatabase& source, const QSqlDatabase& target, const QString& table, const QString& where,
                const QVariantList& values, const QString& order, int numberPosition, int number,
                const QString& operation)
{
    const QStringList from = db::columns(source, table);
    const QStringList to = db::columns(target, table);
    const qsizetype count = std::min(from.size(), to.size());
    if (count <= numberPosition)
        return Status::failure(operation, QStringLiteral("the table %1 lacks its columns").arg(table));
    std::vector<QVariantList> rows;
    {
        Result<QSqlQuery> query = db::exec(source,
                                           QStringLiteral("select ") + quoted(from.mid(0, count)).join(QLatin1Char(','))
                                               + QStringLiteral(" from ") + db::ident(table) + QStringLiteral(" where ")
                                               + where + QStringLiteral(" order by ") + order,
                                           values, operation);
        if (!query.ok())
            return query.status();
        while (query->next()) {
            QVariantList row;
            for (qsizetype i = 0; i < count; ++i)
                row.append(query->value(int(i)));
            row[numberPosition] = number;
            rows.push_back(std::move(row));
        }
    }
    QSqlQuery insert(target);
    if (!insert.prepare(QStringLiteral("insert into ") + db::ident(table) + QStringLiteral(" (")
                        + quoted(to.mid(0, count)).join(QLatin1Char(',')) + QStringLiteral(") values (") + marks(count)
                        + QLatin1Char(')')))
        return Status::failure(operation, driverText(insert));
    for (const QVariantList& row : rows) {
        for (qsizetype i = 0; i < count; ++i)
            insert.bindValue(int(i), row.at(i));
        if (!insert.exec())
            return Status::failure(operation, driverText(insert));
    }
    return Status::success();
}

QString canonical(const QSqlDatabase& database)
{
    const QFileInfo info(database.databaseName());
    const QString path = info.canonicalFilePath();
    return path.isEmpty() ? info.absoluteFilePath() : path;
}

Status copyItem(const QSqlDatabase& workLibrary, const QSqlDatabase& sourceLibrary, supp::Table table, int width,
                const QString& code, Prompter& prompter)
{
    const QString operation = QStringLiteral("copy the supplementary item %1").arg(code);
    supp::Store work(workLibrary, operation);
    supp::Store source(sourceLibrary, operation);
    Result<QVariantList> existing = work.fields(table, code, width);
    if (!existing.ok())
        return existing.status();
    Result<QVariantList> from = source.fields(table, code, width);
    if (!from.ok())
        return from.status();
    if (from->isEmpty())
        return Status::success(); // the source does not hold it
    if (existing->isEmpty())
        return work.addFields(table, *from);
    // Name and model (clgg or cjgg) of the item already in the working library.
    QString question = existing->at(1).toString();
    const QString model = existing->at(2).toString();
    if (!model.isEmpty())
        question += QLatin1Char(',') + model;
    question += QStringLiteral("已存在是否替换？");
    if (prompter.ask(question, Prompter::Buttons::YesNo, Prompter::Answer::No) != Prompter::Answer::Yes)
        return Status::success();
    return work.writeFields(table, code, *from);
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
    Result<QSqlQuery> query = db::exec(source, QStringLiteral("select gjbxh, demc, degcl from dejg order by gjbxh, rowid"),
                                       {}, QStringLiteral("read the estimate tables of the source file"));
    if (!query.ok())
        return query.status();
    std::vector<SourceTable> tables;
    while (query->next())
        tables.push_back({query->value(0).toInt(), query->value(1).toString().trimmed(), query->value(2).toDouble()});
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

    Result<QVariant> rowId = db::scalar(source, QStringLiteral("select rowid from dejg where gjbxh=? order by rowid limit 1"),
                                        {number}, operation);
    if (!rowId.ok())
        return rowId.status();
    if (!rowId->isValid())
        return Status::failure(operation, QStringLiteral("the source file has no estimate table %1").arg(number));

    Status copied = copyRows(source, project, QStringLiteral("dejg"), QStringLiteral("rowid=?"), {*rowId},
                             QStringLiteral("rowid"), kNumberPositionDejg, *next, operation);
    if (copied.ok())
        copied = copyRows(source, project, QStringLiteral("data"), QStringLiteral("gjbxh=?"), {number},
                          QStringLiteral("ljsx, rowid"), kNumberPositionData, *next, operation);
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
    Result<QSqlQuery> codes = db::exec(project, QStringLiteral("select ljbh from data where gjbxh=? order by ljsx, rowid"),
                                       {*next}, operation);
    if (!codes.ok())
        return codes.status();
    while (codes->next()) {
        const QString code = codes->value(0).toString();
        if (code.startsWith(QLatin1Char('B')))
            imported.supplementaryCodes.append(code);
    }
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
            copied = copyItem(workLibrary, sourceLibrary, supp::Table::Materials, kMaterialColumns, code, prompter);
        else if (code.startsWith(QLatin1String("BJ")))
            copied = copyItem(workLibrary, sourceLibrary, supp::Table::Vessels, kShipColumns, code, prompter);
        if (!copied.ok())
            return copied;
    }
    return transaction.commit();
}

} // namespace tableimport
