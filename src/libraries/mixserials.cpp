/*
 * Reads serials out of mix codes and finds new codes that no existing or deleted mix has used. A
 * new code starts above the highest serial found in the family's rows and in the hntzdxh marks,
 * then moves on while a base-price library still holds it. givenOutSerials gathers the highest
 * serial of each family from those same three places. keepGivenOutSerials compares such a map with
 * what a library gives now and raises the marks that would otherwise fall behind.
 */
#include "libraries/mixlibrary.h"

#include "common/database.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "estimate/basepricestore.h"
#include "estimate/suppstore.h"
#include "libraries/attachedfiles.h"
#include "libraries/mixlayout.h"
#include "libraries/mixlibraryparts.h"

#include <QFileInfo>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>

namespace mixlib {

using namespace parts;

namespace parts {

// The highest serial each family has given to a mix since deleted, so that a
// code a project may still use is never given to another mix (its layout is
// in mixlayout); a library of an older layout without it has deleted nothing.
const QString kGivenOutTable = QStringLiteral("hntzdxh");

// The select returns a null maximum when the family has no mark, which is read as 0, the same
// answer as for a missing table.
Result<int> deletedSerial(const QSqlDatabase& hnt, const QString& prefix, const QString& operation)
{
    if (!db::hasTable(hnt, kGivenOutTable))
        return 0;
    Result<QVariant> highest = db::scalar(
        hnt, QStringLiteral("SELECT max(xh) FROM %1 WHERE qz = ?").arg(kGivenOutTable), {prefix}, operation);
    if (!highest.ok())
        return highest.status();
    return highest->isNull() ? 0 : highest->toInt();
}

// The codes a new mix of the family must pass over: those of its rows and,
// as one more code, the highest serial a deleted mix of it had.
Result<QStringList> takenCodes(const QSqlDatabase& hnt, const QString& table, const QString& prefix,
                               const QString& operation)
{
    // The filter compares six characters, so the prefix must be passed at its full width, blanks
    // included.
    Result<QSqlQuery> rows =
        db::exec(hnt, QStringLiteral("SELECT bh FROM %1 WHERE substr(bh, 1, 6) = ?").arg(table), {prefix}, operation);
    if (!rows.ok())
        return rows.status();
    QStringList codes;
    while (rows->next())
        codes << rows->value(0).toString();
    // The select is ended before deletedSerial queries the same connection.
    rows->finish();
    Result<int> deleted = deletedSerial(hnt, prefix, operation);
    if (!deleted.ok())
        return deleted.status();
    // The mark is added in the form of a code so that nextMixCode weighs it like a row. With rows
    // up to -4 and a mark of 7, the next code ends in -8.
    if (*deleted > 0)
        codes << prefix + QLatin1Char('-') + QString::number(*deleted);
    return codes;
}

// Raises the high-water mark of the family `prefix` to `serial`.
Status keepSerial(const QSqlDatabase& hnt, const QString& prefix, int serial, const QString& operation)
{
    // The layout is brought up to date first, because the delete and insert below need the table
    // and an older library may lack it.
    if (Status made = mixlayout::upToDate(hnt); !made)
        return made;
    Result<int> kept = deletedSerial(hnt, prefix, operation);
    if (!kept.ok())
        return kept.status();
    // The mark only rises: deleting mix 3 after mix 7 leaves it at 7.
    if (serial <= *kept)
        return Status::success();
    // Delete and insert together leave one row for each prefix. No transaction is opened here, so
    // the caller must supply one if a failed insert is not to lose the old mark.
    if (Status cleared = db::run(hnt, QStringLiteral("DELETE FROM main.%1 WHERE qz = ?").arg(kGivenOutTable), {prefix},
                                 operation);
        !cleared)
        return cleared;
    return db::run(hnt, QStringLiteral("INSERT INTO main.%1 (qz, xh) VALUES (?, ?)").arg(kGivenOutTable),
                   {prefix, serial}, operation);
}

// Keeps the serial of a mix being deleted as its family's high-water mark.
Status keepDeletedSerial(const QSqlDatabase& hnt, const QString& code, const QString& operation)
{
    // A code whose serial reads as 0 changes no mark, since 0 is never above the one kept.
    return keepSerial(hnt, prefixOf(code), mixSerial(code), operation);
}

} // namespace parts

// Returns the number behind the dash. The bare prefix counts as serial 1, and a code with anything
// but a dash after the prefix gives 0, so it never raises a maximum.
int mixSerial(const QString& code)
{
    const QString prefix = prefixOf(code);
    if (code.trimmed() == prefix.trimmed())
        return 1;
    // The length is tested first because at() must not be called past the end of the string.
    if (code.size() <= prefix.size() || code.at(prefix.size()) != QLatin1Char('-'))
        return 0;
    return num::toInt(num::val(code.mid(prefix.size() + 1)));
}

// Codes of other families in the list are ignored. An empty family starts at -1, while one that
// holds only the bare prefix goes on with -2, as that prefix already stands for serial 1.
QString nextMixCode(const QString& prefix, const QStringList& familyCodes)
{
    int highest = 0;
    for (const QString& code : familyCodes)
        if (prefixOf(code) == prefix)
            highest = std::max(highest, mixSerial(code));
    return prefix + QLatin1Char('-') + QString::number(highest + 1);
}

Result<QString> newMixCode(const QSqlDatabase& hnt, const QString& workDir, const QString& prefix)
{
    const QString operation = QStringLiteral("新混凝土编号");
    const ListEntry* family = familyOfCode(prefix);
    if (!family)
        return Status::failure(operation, QStringLiteral("%1 is no concrete family").arg(prefix));
    // The table name is quoted as an identifier because it is put into the SQL text and cannot be
    // bound as a value.
    const QString table = db::ident(QString::fromLatin1(family->table));
    Result<QStringList> codes = takenCodes(hnt, table, prefix, operation);
    if (!codes.ok())
        return codes.status();
    // Each library is opened once for the whole search.
    std::vector<std::unique_ptr<db::ScopedFile>> files;
    for (const BasePriceLibrary& library : kBasePriceLibraries) {
        const QString path = workDir + QString::fromLatin1(library.file);
        // A library that is not in the folder is passed over, whereas one that is there but cannot
        // be opened stops the search: its codes would be unknown.
        if (!QFileInfo(path).isFile())
            continue;
        files.push_back(std::make_unique<db::ScopedFile>(path, db::Access::ReadOnly));
        if (!files.back()->ok())
            return files.back()->status();
    }
    // The lambda refers to the local file list, which is sound because freeMixCode calls it only
    // before returning. The first library that holds the code, or fails to answer, settles the
    // question.
    return freeMixCode(prefix, *codes, [&](const QString& code) -> Result<bool> {
        for (const std::unique_ptr<db::ScopedFile>& file : files) {
            Result<bool> held = basepricestore::Store(file->database(), operation).holds(code);
            if (!held.ok() || *held)
                return held;
        }
        return false;
    });
}

// Gives the highest serial known for each prefix. Every concrete family gets an entry, 0 if
// nothing was found, because the loop over the marks creates the missing ones.
Result<std::map<QString, int>> givenOutSerials(const QSqlDatabase& hnt, const QString& workDir,
                                               const LibraryPath& basePricePath)
{
    const QString operation = QStringLiteral("读混凝土编号");
    std::map<QString, int> serials;
    QStringList prefixes;
    auto note = [&serials](const QString& code) {
        const QString prefix = prefixOf(code);
        const int serial = mixSerial(code);
        // The map starts a new prefix at 0, so the maximum also works for the first code seen.
        int& highest = serials[prefix];
        highest = std::max(highest, serial);
    };
    QStringList tables;
    for (int entry = 0; entry < kConcreteFamilies; ++entry) {
        const ListEntry& family = listEntries()[static_cast<size_t>(entry)];
        prefixes << QString::fromLatin1(family.prefix);
        const QString table = QString::fromLatin1(family.table);
        // Families can share a table. It is read once, and note sorts its codes by their own
        // prefix.
        if (tables.contains(table) || !db::hasTable(hnt, table))
            continue;
        tables << table;
        Result<QSqlQuery> codes =
            db::exec(hnt, QStringLiteral("SELECT bh FROM %1").arg(db::ident(table)), {}, operation);
        if (!codes.ok())
            return codes.status();
        while (codes->next())
            note(codes->value(0).toString());
        codes->finish();
    }
    // The marks are read for every family, including those whose table was missing or already read
    // above.
    for (const QString& prefix : prefixes) {
        Result<int> deleted = deletedSerial(hnt, prefix, operation);
        if (!deleted.ok())
            return deleted.status();
        int& highest = serials[prefix];
        highest = std::max(highest, *deleted);
    }
    for (const BasePriceLibrary& library : kBasePriceLibraries) {
        const QString fileName = QString::fromLatin1(library.file);
        // When the caller supplies basePricePath, it decides where each library is looked up;
        // otherwise the name is joined directly to workDir, which must end in a separator.
        const QString path = basePricePath ? basePricePath(fileName) : workDir + fileName;
        if (!QFileInfo(path).isFile())
            continue;
        db::ScopedFile file(path, db::Access::ReadOnly);
        if (!file.ok())
            return file.status();
        if (Status read = basepricestore::Store(file.database(), operation)
                              .inGroups(prefixes, basepricestore::Order::Code,
                                        [&note](const basepricestore::Row& row) {
                                            note(row.clbh);
                                            return true;
                                        });
            !read)
            return read;
    }
    return serials;
}

// Makes sure that this library will not give out a serial recorded in `serials`. If the map says 9
// and the library now reaches 7, the mark is raised to 9; if it already reaches 9 or more, nothing
// is written for that family.
Status keepGivenOutSerials(const QSqlDatabase& hnt, const QString& workDir, const std::map<QString, int>& serials,
                           const LibraryPath& basePricePath)
{
    const QString operation = QStringLiteral("保留混凝土编号");
    Result<std::map<QString, int>> now = givenOutSerials(hnt, workDir, basePricePath);
    if (!now.ok())
        return now.status();
    std::vector<std::pair<QString, int>> raised;
    for (const auto& [prefix, serial] : serials)
        if (const auto at = now->find(prefix); at == now->end() || serial > at->second)
            raised.emplace_back(prefix, serial);
    // A library that gives out no code already given leaves the file as copied.
    if (raised.empty())
        return Status::success();
    // All raised marks share one transaction, and the commit is reached only when each of them was
    // written.
    db::Transaction transaction(hnt, operation);
    for (const auto& [prefix, serial] : raised)
        if (Status kept = keepSerial(hnt, prefix, serial, operation); !kept)
            return kept;
    return transaction.commit();
}

Result<QString> freeMixCode(const QString& prefix, const QStringList& familyCodes,
                            const std::function<Result<bool>(const QString&)>& libraryHolds)
{
    // The start serial is read back from the code nextMixCode builds, so both follow one rule for
    // the highest serial.
    int serial = mixSerial(nextMixCode(prefix, familyCodes));
    // A library holds a few stray rows at most; the bound only keeps a damaged
    // library from holding the search for ever.
    for (int tries = 0; tries < 10000; ++tries, ++serial) {
        const QString code = prefix + QLatin1Char('-') + QString::number(serial);
        // The list in memory is asked first, which saves a library lookup for a code known to be
        // taken.
        if (familyCodes.contains(code))
            continue;
        Result<bool> held = libraryHolds(code);
        // A failed lookup ends the search, as the code could not be shown to be free.
        if (!held.ok())
            return held.status();
        if (!*held)
            return code;
    }
    const QString code = prefix + QLatin1Char('-') + QString::number(serial);
    return Status::failure(QStringLiteral("新混凝土编号"), QStringLiteral("%1 exists").arg(code))
        .withUserText(QStringLiteral("混凝土编号“%1”已经存在，不能再增加。").arg(code));
}

} // namespace mixlib
