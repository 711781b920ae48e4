/*
 * Makes, upgrades and lists the price databases of a working folder, one SQLite file for each
 * region number. Creation builds a copy of the template under a temporary name, writes the
 * identity row and the caller's content in one transaction, closes the connection and then renames
 * the file into place, so the final name never shows a half-written file. Listing opens each file
 * read-only for its description. Both open their files under one-off connection names, and the
 * upgrade works from a layout description that is built once and shared.
 */
#include "project/unitpricefile.h"

#include "common/database.h"
#include "common/filedurability.h"

#include "regionlayoutsql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUuid>

namespace unitpricefile {

namespace {

// Qt keeps connections in one process-wide table by name, and a second one of the same name
// replaces the first; a fresh UUID keeps these short-lived connections apart from each other and
// from the project's.
QString scratchName()
{
    return QStringLiteral("upf-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

Status writeIdentity(const QSqlDatabase& file, int region, IdentityRow row)
{
    const QString operation = QStringLiteral("write dqsm");
    switch (row) {
    case IdentityRow::RegionOnly:
        return db::run(file, QStringLiteral("insert into dqsm (djbh) values (?)"), {region}, operation);
    case IdentityRow::RegionRemade:
        return db::run(file, QStringLiteral("insert into dqsm (djbh, dqsm) values (?, ?)"),
                       {region, kRemadeDescription}, operation);
    case IdentityRow::RegionAddOrEdit: {
        Result<QVariant> count = db::scalar(file, QStringLiteral("select count(*) from dqsm"), {}, operation);
        if (!count.ok())
            return count.status();
        if (count->toInt() == 0)
            return db::run(file, QStringLiteral("insert into dqsm (djbh) values (?)"), {region}, operation);
        // The inner select confines the update to the row of lowest rowid, the same row
        // listRegions reads the description from; other rows and the description stay as they are.
        return db::run(file,
                       QStringLiteral("update dqsm set djbh=? where rowid="
                                      "(select rowid from dqsm order by rowid limit 1)"),
                       {region}, operation);
    }
    }
    return Status::success();
}

} // namespace

const filelayout::Kind& layout()
{
    // Stands before kind, whose initializer loops over it; being static, it is read by the lambdas
    // without a capture and is still there when the step runs later.
    static const std::vector<filelayout::DeclaredTable> tables =
        filelayout::declaredTables(QString::fromUtf8(kRegionTablesSql));
    static const filelayout::Kind kind = [] {
        filelayout::Kind made{QStringLiteral("单价库"), 1,
                              [](const QSqlDatabase& file, int, const QString& operation) {
                                  return filelayout::addDeclared(
                                      file, tables, QStringLiteral("单价库") + QFileInfo(file.databaseName()).fileName(),
                                      operation);
                              },
                              {QStringLiteral("dqsm")},
                              {}};
        for (const filelayout::DeclaredTable& table : tables)
            made.widenedTables << table.name;
        return made;
    }();
    return kind;
}

Status upToDate(const QSqlDatabase& file)
{
    // A copy, since layout() is shared by all files and must not take on the name of one of them.
    filelayout::Kind named = layout();
    named.userName += QFileInfo(file.databaseName()).fileName();
    return filelayout::bringUpToDate(file, named);
}

QString fileName(int region)
{
    return QStringLiteral("dj%1.djk").arg(region);
}

QString path(const QString& workDir, int region)
{
    // No separator is added, so workDir must end in one: "D:/w/" and region 5 give "D:/w/dj5.djk".
    return workDir + fileName(region);
}

int regionOfFileName(const QString& name)
{
    int region = 0;
    // For "dj12.djk" the three characters are "12." and the loop stops at the dot with 12. Three
    // digits at most keep the result within 999, and a name of two characters or fewer gives 0.
    for (const QChar c : name.mid(2, 3)) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        region = region * 10 + (c.unicode() - '0');
    }
    return region;
}

Status create(const QString& programDir, const QString& workDir, int region, IdentityRow row,
              const std::function<Status(const QSqlDatabase&)>& fill)
{
    const QString target = path(workDir, region);
    const QString operation = QStringLiteral("create unit-price file ") + target;
    if (region < 0 || region > 255)
        return Status::failure(operation, QStringLiteral("region outside 0..255"));
    if (QFileInfo::exists(target))
        return Status::failure(operation, QStringLiteral("the file already exists"));

    // In the same folder as the target, so that the last step is a rename there; the ending ".new"
    // keeps an unfinished file out of the "*.djk" list of listRegions.
    const QString building = workDir + QStringLiteral("~") + fileName(region) + QStringLiteral(".new");
    // Leftovers of interrupted creations go, with their journals; the name
    // is then claimed afresh, so a link planted there is never followed.
    if (Status cleaned = db::removeLeftovers(workDir, {QStringLiteral("~dj*.djk.new")}); !cleaned.ok())
        return cleaned;
    if (Status claimed = db::claimTemporary(building); !claimed.ok())
        return claimed;
    Status status = db::copyFile(programDir + QStringLiteral("zqjgk.mdb"), building);
    if (!status.ok()) {
        db::removeDatabase(building);
        return status;
    }
    {
        // The inner block ends the transaction first and the database handle after it, both before
        // db::close: Qt wants no handle left on a connection when it is removed.
        const QString name = scratchName();
        {
            Result<QSqlDatabase> file = db::open(name, building);
            if (!file.ok()) {
                status = file.status();
            } else {
                db::Transaction transaction(*file, operation);
                status = writeIdentity(*file, region, row);
                // Runs after the identity row is written, so fill finds dqsm already holding its
                // region.
                if (status.ok() && fill)
                    status = fill(*file);
                if (status.ok())
                    status = transaction.commit();
            }
        }
        db::close(name);
    }
    // Comes after the connection is closed, so the finished file is moved with nothing holding it
    // open.
    if (status.ok())
        status = db::replaceDatabase(building, target);
    if (!status.ok())
        db::removeDatabase(building);
    return status;
}

QString RegionEntry::listText() const
{
    QString text = QString::number(region);
    // Null and empty differ: region 5 without a description reads "5", with an empty one "5:".
    if (!description.isNull())
        text += QLatin1Char(':') + description.toString();
    return text;
}

std::vector<RegionEntry> listRegions(const QString& workDir)
{
    // Names that differ only in letter case are one file to the program (it
    // opens dj<N>.djk): one row, under the lower-case name where the folder
    // holds it, in the folder's order.
    const QStringList names = QDir(workDir).entryList({QStringLiteral("*.djk")}, QDir::Files, QDir::Name);
    QHash<QString, QString> chosen; // lower-case name -> the name listed
    for (const QString& name : names) {
        const QString key = name.toLower();
        // The first spelling met is kept unless the all-lower-case one turns up: "DJ5.djk" gives
        // way to "dj5.djk" in whichever order the two come.
        if (!chosen.contains(key) || name == key)
            chosen.insert(key, name);
    }
    QStringList files;
    // A second pass over the names, because the hash has no order of its own.
    for (const QString& name : names) {
        if (chosen.value(name.toLower()) == name)
            files.append(name);
    }
    std::vector<RegionEntry> entries;
    for (const QString& name : files) {
        RegionEntry entry;
        entry.fileName = name;
        entry.region = regionOfFileName(name);
        const QString connection = scratchName();
        {
            Result<QSqlDatabase> file = db::open(connection, workDir + name, db::Access::ReadOnly);
            // A file that does not open or yields no description still gets its row, with the
            // region number alone.
            if (file.ok()) {
                Result<QVariant> description = db::scalar(
                    *file, QStringLiteral("select dqsm from dqsm order by rowid limit 1"));
                if (description.ok())
                    entry.description = *description;
            }
        }
        db::close(connection);
        entries.push_back(entry);
    }
    return entries;
}

} // namespace unitpricefile
