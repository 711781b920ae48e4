/*
 * Lists the project files of a folder, reads the estimate tables of a chosen source project, and
 * copies one table into the open project. A table arrives under the next free number, and its
 * stale-flag resets belong to the same transaction as the copied rows. The import also hands back
 * the line codes starting with B, in the form copySupplementaryItems takes. That second step works
 * on the libraries instead of the project and has its own transaction, so the two succeed or fail
 * separately. Failures travel back as Status or Result values, except in the folder listing, which
 * marks a file as unreadable instead.
 */
#include "estimate/tableimport.h"

#include "common/openproject.h"
#include "common/database.h"
#include "common/headerstore.h"
#include "common/prompter.h"
#include "common/staleflags.h"
#include "estimate/suppstore.h"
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

// Gives two spellings of one file, such as a link and its target, the same text so they can be
// compared. Qt returns an empty canonical path for a file that does not exist, hence the fallback
// to the absolute path.
QString canonical(const QSqlDatabase& database)
{
    const QFileInfo info(database.databaseName());
    const QString path = info.canonicalFilePath();
    return path.isEmpty() ? info.absoluteFilePath() : path;
}

// Reads both records before asking or writing. An item missing from the source is left alone, one
// missing from the working library is added, and one present in both is replaced after a yes.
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
    // With name "A" and model "B" the question begins "A,B"; without a model the comma is dropped
    // too.
    if (!model.isEmpty())
        question += QLatin1Char(',') + model;
    question += QStringLiteral("已存在是否替换？");
    // Keeping the existing item counts as success, so the caller goes on to its next code.
    if (prompter.ask(question, Prompter::Buttons::YesNo, Prompter::Answer::No) != Prompter::Answer::Yes)
        return Status::success();
    return work.writeFields(table, code, *from);
}

} // namespace

// A file that cannot be opened, or has no header row, stays in the list with its file name and
// path but is not marked readable.
std::vector<SourceFile> listFolder(const QString& folder)
{
    std::vector<SourceFile> files;
    const QDir dir(folder);
    // The pattern is matched case-sensitively, so "a.zq" is listed and "a.ZQ" is not.
    const QStringList names =
        dir.entryList({QStringLiteral("*.zq")}, QDir::Files | QDir::CaseSensitive, QDir::Name);
    for (const QString& name : names) {
        SourceFile file;
        file.fileName = name;
        file.path = dir.absoluteFilePath(name);
        // Qt connection names are shared by the whole process, so a fresh UUID keeps this one from
        // displacing a connection already in use.
        const QString connection = QStringLiteral("ImportList-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        {
            Result<QSqlDatabase> opened = db::open(connection, file.path, db::Access::ReadOnly);
            if (opened.ok()) {
                Result<std::optional<ProjectHeader>> header =
                    headerstore::Store(*opened).first(HeaderCol::gcmc, QString());
                if (header.ok() && header->has_value()) {
                    file.readable = true;
                    file.name = (*header)->gcmc.trimmed();
                    Result<QVariant> passwords = db::scalar(*opened, QStringLiteral("select count(*) from upass"));
                    file.hasPassword = passwords.ok() && passwords->toInt() > 0;
                }
            }
        }
        // The inner block has ended by now, destroying the database handle and the results read
        // through it. Qt wants no live handle on a connection when it is removed, so keep the
        // close outside that block.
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

// Commit comes last, after the copy, the flag resets and both read-backs; a failure in any of them
// returns before it.
Result<Imported> importTable(const QSqlDatabase& project, OpenProject& open, const QSqlDatabase& source, int number)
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
    // Zero is the answer for a project with no free table number, not a number to use.
    if (*next == 0)
        return Status::failure(operation, kProjectFull).withUserText(kProjectFull);

    // The lookup tells a failed read from a table that does not exist, and supplies the row id the
    // copy needs beside the table number.
    estrows::Store rows(project);
    Result<std::optional<estrows::TableRow>> original =
        estrows::Store::tableOf(source, number, estrows::TableCol::rowid, operation);
    if (!original.ok())
        return original.status();
    if (!*original)
        return Status::failure(operation, QStringLiteral("the source file has no estimate table %1").arg(number));

    // Each later step runs only while the status is still good, so the first failure is the one
    // returned.
    Status copied = rows.copyTableFrom(source, (*original)->rowId, number, *next, operation);
    if (copied.ok())
        copied = staleflags::resetFeeCalculated(project, open);
    if (copied.ok())
        copied = staleflags::resetAnalysisCurrent(project, open);
    if (!copied.ok())
        return copied;

    Imported imported;
    // Read back from the project under the new number, so the caller gets the table as stored
    // there, not as it was numbered in the source.
    Result<esttables::LoadedTable> table = esttables::readTable(project, *next);
    if (!table.ok())
        return table.status();
    imported.table = *table;
    Status codes = rows.eachLineOf(
        *next, estrows::LineCol::ljbh,
        [&](const estrows::LineRow& line) {
            // This test is wider than the copying step: "BC12" and "BJ3" are acted on there, while
            // a code such as "BX1" is collected here and passed over later.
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

// Does nothing when both libraries are the same file, since each item would then be found as its
// own duplicate and asked about. All codes share one transaction: if the third of five fails, the
// function returns without committing the first two.
Status copySupplementaryItems(const QSqlDatabase& workLibrary, const QSqlDatabase& sourceLibrary,
                              const QStringList& codes, Prompter& prompter)
{
    if (codes.isEmpty() || canonical(workLibrary) == canonical(sourceLibrary))
        return Status::success();
    db::Transaction transaction(workLibrary, QStringLiteral("copy supplementary items"));
    if (!transaction.active())
        return transaction.commit();
    for (const QString& code : codes) {
        // Starts as success so that a code with neither prefix is skipped without ending the loop.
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
