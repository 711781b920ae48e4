#include "project/resultfile.h"

#include "common/database.h"
#include "common/filelayout.h"
#include "common/filedurability.h"
#include "common/feeresultstore.h"
#include "common/errorreport.h"
#include "common/numtext.h"
#include "common/rowsended.h"
#include "common/tasklock.h"
#include "project/estimaterows.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace resultfile {

bool isValidCode(const QString& code)
{
    if (code.isEmpty() || code.size() > 10 || code.contains(QStringLiteral("..")) || code.startsWith(QLatin1Char('.')))
        return false;
    static const QString forbidden = QStringLiteral(" ?*/\\:;<>");
    for (QChar c : code)
        if (forbidden.contains(c) || c.unicode() < 0x20)
            return false;
    return true;
}

QString path(const QString& workDir, const QString& code)
{
    return workDir + code + QStringLiteral(".zq");
}

num::Field worksQuantityField()
{
    return num::Field::amount(QStringLiteral("工程计量数量")).orEmpty(1).nonZero();
}

double worksQuantityFromText(const QString& text)
{
    return num::readTyped(text, worksQuantityField()).value.value_or(1);
}

std::optional<int> regionFromText(const QString& text)
{
    // An entry of the region list reads "7:上海": its number is before the colon.
    const QString number = num::asciiNumberText(text).section(QLatin1Char(':'), 0, 0);
    const num::Typed read = num::readTyped(number, num::Field::wholeBetween(QStringLiteral("单价地区号"), 0, 255));
    if (!read)
        return std::nullopt;
    return static_cast<int>(*read.value);
}

namespace {

// The reason of a file whose header or table numbers lie outside what the
// program holds, as the open and the lists say it.
const QString kOutOfRange = QStringLiteral("内容超出范围");

} // namespace

QString unreadableRowText(const QString& path, const Status& failure)
{
    QString text = QStringLiteral("概预算文件") + path + QStringLiteral("内部出错！");
    if (failure.userText().contains(kOutOfRange))
        text += QStringLiteral("（文件已损坏，内容超出范围）");
    else if (saysDamaged(failure))
        text += QStringLiteral("（文件已损坏）");
    return text;
}

Status create(const QString& programDir, const QString& workDir, const ProjectHeader& header)
{
    const QString operation = QStringLiteral("create result file ") + header.gcdh;
    if (!isValidCode(header.gcdh))
        return Status::failure(operation, QStringLiteral("invalid project code"));
    const QString target = path(workDir, header.gcdh);
    const QString building = workDir + QStringLiteral("~") + header.gcdh + QStringLiteral(".zq.new");
    // Held while the file is built: another running copy's cleanup leaves it
    // alone, and a copy building the same code meanwhile is refused.
    Result<tasklock::Lock> lock = tasklock::hold(building);
    if (!lock.ok())
        return lock.status();
    // Leftovers of interrupted creations go, with their journals; the name
    // is then claimed afresh, so a link planted there is never followed.
    if (Status cleaned = db::removeLeftovers(workDir, {kBuildingPattern}); !cleaned.ok())
        return cleaned;
    if (Status claimed = db::claimTemporary(building); !claimed.ok())
        return claimed;

    Status copied = db::copyFile(programDir + QStringLiteral("user.dat"), building);
    if (!copied.ok()) {
        db::removeDatabase(building);
        return copied;
    }

    Status written;
    {
        const QString name = QStringLiteral("create-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        {
            Result<QSqlDatabase> project = db::open(name, building);
            if (!project.ok()) {
                written = project.status();
            } else {
                db::Transaction transaction(*project, operation);
                written = headerstore::Store(*project).insert(header, operation);
                if (written.ok())
                    written = transaction.commit();
            }
        }
        db::close(name);
    }
    if (written.ok())
        written = db::replaceDatabase(building, target);
    if (!written.ok())
        db::removeDatabase(building);
    return written;
}

Result<ProjectHeader> readHeader(const QSqlDatabase& project)
{
    return headerstore::Store(project).read(HeaderCol::all, QStringLiteral("read info"));
}

Status checkIntact(const QSqlDatabase& project)
{
    const QString operation = QStringLiteral("check ") + project.databaseName();
    const auto damaged = [&](const QString& what) {
        return Status::failure(operation, what, 3049)
            .withUserText(QStringLiteral("概预算文件%1已损坏（%2），不能使用。请用它的备份代替。")
                              .arg(project.databaseName(), kOutOfRange));
    };
    Result<std::optional<QString>> fault = headerstore::Store(project).byteRangeFault(operation);
    if (!fault.ok())
        return fault.status();
    if (fault->has_value())
        return damaged(**fault);
    // A table number that is no whole number would be read as 0 or cut off,
    // and its lines would join another table. (A line of number 0 belongs to
    // no table and is dropped when the tables are numbered.)
    estrows::Store rows(project);
    const struct {
        const char* table;
        int lowest;
    } numbered[] = {{"dejg", 1}, {"data", 0}};
    for (const auto& [table, lowest] : numbered) {
        Result<int> bad = rows.badNumberCount(QLatin1String(table) == QLatin1String("dejg"), lowest, operation);
        if (!bad.ok())
            return bad.status();
        if (*bad > 0)
            return damaged(QStringLiteral("%1 holds %2 rows whose table number is no whole number %3..32767")
                               .arg(QLatin1String(table))
                               .arg(*bad)
                               .arg(lowest));
    }
    Result<int> tables = rows.tableCount(operation);
    if (!tables.ok())
        return tables.status();
    if (*tables > kMaxTables)
        return damaged(QStringLiteral("the file holds %1 estimate tables, more than %2")
                           .arg(*tables)
                           .arg(kMaxTables));
    return Status::success();
}

namespace {

using DeclaredTables = std::vector<std::pair<QString, QString>>;

// Each table of the template as it declares it: name and create statement.
Result<DeclaredTables> declaredTables(const QSqlDatabase& file, const QString& operation)
{
    Result<QSqlQuery> declared =
        db::exec(file, QStringLiteral("select name, sql from sqlite_master where type='table' "
                                      "and name not like 'sqlite_%' order by name"),
                 {}, operation);
    if (!declared.ok())
        return declared.status();
    DeclaredTables tables;
    while (declared->next())
        tables.emplace_back(declared->value(0).toString(), declared->value(1).toString());
    declared->finish();
    return tables;
}

// Each table and view of the project by its name in lower case (a name is the
// same whatever its case), with its create statement in the file's own UTF-8
// bytes: the statements are long, and read as bytes they are compared without
// being converted first.
Result<std::map<QString, QByteArray>> heldTables(const QSqlDatabase& project, const QString& operation)
{
    Result<QSqlQuery> query = db::exec(project,
                                       QStringLiteral("select name, cast(sql as blob) from sqlite_master "
                                                      "where type in ('table', 'view') and name not like 'sqlite_%'"),
                                       {}, operation);
    if (!query.ok())
        return query.status();
    std::map<QString, QByteArray> tables;
    while (query->next())
        tables.emplace(query->value(0).toString().toLower(), query->value(1).toByteArray());
    Status ended = db::rowsEnded(*query, project.databaseName(), operation);
    query->finish();
    if (!ended.ok())
        return ended;
    return tables;
}

// The template's tables, read once for each state of the file (db::stamp):
// reading its schema costs more than the rest of the comparison, on every open.
struct TemplateLayout {
    QByteArray stamp;
    DeclaredTables tables;
    std::vector<QByteArray> statements; // each table's statement as UTF-8
};

std::mutex& templateMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::map<QString, TemplateLayout>& templateLayouts()
{
    static std::map<QString, TemplateLayout> layouts;
    return layouts;
}

} // namespace

const filelayout::Kind& layout()
{
    // Version 1 is the first that carries its number; an older file is
    // brought to it by the tables completeLayout() adds. Version 2: the fee
    // result keeps the unit-price region its tables were priced with
    // (gystableres.djdq, Null for a run made before).
    static const filelayout::Kind kind{
        QStringLiteral("工程文件"), 2, [](const QSqlDatabase& project, int from, const QString& operation) {
            if (from < 2)
                return feeresult::addRunRegionColumn(project, operation);
            return Status::success();
        }, {}, {}};
    return kind;
}

Status completeLayout(const QSqlDatabase& project, const QString& programDir)
{
    const QString operation = QStringLiteral("complete the layout of ") + project.databaseName();
    // Named by the file: "工程文件A1.zq".
    filelayout::Kind kind = resultfile::layout();
    kind.userName += QFileInfo(project.databaseName()).fileName();
    if (Status newer = filelayout::checkNotNewer(project, kind); !newer.ok())
        return newer;
    // Without its template the program folder cannot tell: the file is taken as it is.
    const QString templatePath = programDir + QStringLiteral("user.dat");
    if (!QFileInfo::exists(templatePath))
        return Status::success();
    // The columns the version steps add, the tables added and the version
    // the file then has, together; the steps first, so that the columns
    // they add are not taken for columns the file lacks.
    db::Transaction transaction(project, operation);
    if (Status stamped = filelayout::bringUpToDate(project, kind); !stamped.ok())
        return stamped;
    // The template is opened only when its tables are not known as it stands,
    // or when a table of the file must be compared column by column.
    std::optional<db::ScopedFile> layout;
    const auto openLayout = [&]() -> Status {
        if (!layout)
            layout.emplace(templatePath, db::Access::ReadOnly);
        return layout->ok() ? Status::success() : layout->status();
    };
    const std::optional<QByteArray> stamp = db::stamp(templatePath);
    TemplateLayout known;
    bool isKnown = false;
    if (stamp) {
        const std::lock_guard<std::mutex> lock(templateMutex());
        const auto cached = templateLayouts().find(templatePath);
        if (cached != templateLayouts().end() && cached->second.stamp == *stamp) {
            known = cached->second;
            isKnown = true;
        }
    }
    if (!isKnown) {
        if (Status opened = openLayout(); !opened.ok())
            return opened;
        Result<DeclaredTables> read = declaredTables(layout->database(), operation);
        if (!read.ok())
            return read.status();
        known.tables = *read;
        for (const auto& table : known.tables)
            known.statements.push_back(table.second.toUtf8());
        if (stamp) {
            known.stamp = *stamp;
            const std::lock_guard<std::mutex> lock(templateMutex());
            templateLayouts()[templatePath] = known;
        }
    }
    Result<std::map<QString, QByteArray>> held = heldTables(project, operation);
    if (!held.ok())
        return held.status();

    std::vector<std::pair<QString, QString>> missingTables;
    std::vector<std::pair<QString, QString>> emptyOlderTables;
    QStringList missingColumns;
    for (size_t i = 0; i < known.tables.size(); ++i) {
        const auto& [table, sql] = known.tables[i];
        const auto found = held->find(table.toLower());
        if (found == held->end()) {
            missingTables.emplace_back(table, sql);
            continue;
        }
        // A table the file declares in the template's own words has its
        // columns (a file made from the template, or compacted, keeps the
        // statement as written); only another declaration is read column by
        // column.
        if (found->second == known.statements[i])
            continue;
        if (Status opened = openLayout(); !opened.ok())
            return opened;
        const QStringList columns = db::columns(project, table);
        QStringList lacking;
        for (const QString& column : db::columns(layout->database(), table)) {
            if (!columns.contains(column, Qt::CaseInsensitive))
                lacking.append(table + QLatin1Char('.') + column);
        }
        if (lacking.isEmpty())
            continue;
        // An empty table (a scratch table, say) is made again as the
        // template declares it; one that holds rows cannot take a column in
        // its place and the file is refused.
        Result<QVariant> row = db::scalar(project, QStringLiteral("select 1 from %1 limit 1").arg(db::ident(table)), {},
                                          operation);
        if (!row.ok())
            return row.status();
        if (row->isValid())
            missingColumns.append(lacking);
        else
            emptyOlderTables.emplace_back(table, sql);
    }
    if (!missingColumns.isEmpty())
        return Status::failure(operation, QStringLiteral("the file lacks the columns ") + missingColumns.join(", "), 3049)
            .withUserText(db::missingFieldsText(QFileInfo(project.databaseName()).fileName(), missingColumns));
    for (const auto& [table, sql] : emptyOlderTables) {
        if (Status dropped = db::run(project, QStringLiteral("drop table ") + db::ident(table), {}, operation);
            !dropped.ok())
            return dropped;
    }
    for (const auto& tables : {missingTables, emptyOlderTables}) {
        for (const auto& [table, sql] : tables) {
            if (Status created = db::run(project, sql, {}, operation); !created.ok())
                return created;
            // With the template's indexes of the table.
            if (Status opened = openLayout(); !opened.ok())
                return opened;
            Result<QSqlQuery> indexes = db::exec(layout->database(),
                                                 QStringLiteral("select sql from sqlite_master where type='index' "
                                                                "and tbl_name=? and sql is not null order by name"),
                                                 {table}, operation);
            if (!indexes.ok())
                return indexes.status();
            QStringList statements;
            while (indexes->next())
                statements.append(indexes->value(0).toString());
            indexes->finish();
            for (const QString& index : statements) {
                if (Status made = db::run(project, index, {}, operation); !made.ok())
                    return made;
            }
        }
    }
    return transaction.commit();
}

Status writeHeader(const QSqlDatabase& project, const ProjectHeader& header)
{
    return headerstore::Store(project).write(HeaderCol::edited, header, QStringLiteral("write info"));
}

} // namespace resultfile
