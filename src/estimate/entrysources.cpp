/*
 * Opens the databases that quota entry works on and answers single-row lookups in them. open() has
 * to succeed first, because the accessors build their stores on the connections it fills. Each
 * store is built at its first use and then kept, so later lookups and writes run through the same
 * object. Prices leave the lookups as QVariants, with Null for a price the row does not hold.
 */
#include "estimate/entrysources.h"

#include "common/appsettings.h"
#include "common/openproject.h"
#include "common/database.h"
#include "common/staleflags.h"
#include "estimate/basepricestore.h"
#include "estimate/shiftprice.h"
#include "estimate/statementcache.h"
#include "estimate/unitpricestore.h"
#include "project/estimaterows.h"
#include "project/unitpricefile.h"

#include <QFileInfo>
#include <QSqlRecord>

namespace entry {

namespace {

const QString kPriceOperation = QStringLiteral("读写单价文件");

} // namespace

Result<EntrySources> EntrySources::open(const AppSettings& state, const OpenProject& open, const QSqlDatabase& project)
{
    EntrySources sources;
    sources.project = project;
    if (!project.isOpen())
        return Status::failure(QStringLiteral("打开结果文件"), QStringLiteral("结果文件没有打开"));

    // This has to come before the loop below, which expects the file to exist. A file already
    // there is opened as it stands and never made anew.
    if (!QFileInfo(open.priceLibPath).isFile()) {
        Status created = unitpricefile::create(state.programDir, state.workDir, open.regionNo,
                                               unitpricefile::IdentityRow::RegionRemade);
        if (!created.ok())
            return created;
    }
    struct File {
        QSqlDatabase* target;
        QString connection;
        QString path;
        db::Access access;
    };
    // Set before the table of files, which builds the library's path from it; basePrices() later
    // puts the same name into its error reports.
    sources.basePriceFile = open.basePriceLibName();
    // stb.mdb alone is read from the program folder and opened read-only; the working copies and
    // the unit-price file are opened for writing.
    const File files[] = {
        {&sources.priceLib, QString::fromLatin1(pricing::kPriceLibConnection), open.priceLibPath,
         db::Access::ReadWrite},
        {&sources.basePrice, QString::fromLatin1(kBasePriceDb), state.workDir + sources.basePriceFile,
         db::Access::ReadWrite},
        {&sources.suppLib, QString::fromLatin1(kSuppLibDb), state.workDir + QStringLiteral("bccl.mdb"),
         db::Access::ReadWrite},
        {&sources.shiftCost, QString::fromLatin1(pricing::kShiftCostConnection),
         state.programDir + QStringLiteral("stb.mdb"), db::Access::ReadOnly},
        {&sources.mixLib, QString::fromLatin1(kHntDb), state.workDir + QStringLiteral("hntsj.mdb"),
         db::Access::ReadWrite},
    };
    for (const File& file : files) {
        Result<QSqlDatabase> opened = db::open(file.connection, file.path, file.access);
        if (!opened.ok())
            return opened.status();
        *file.target = *opened;
    }
    Result<QuotaBooks> books = QuotaBooks::open(state);
    if (!books.ok())
        return books.status();
    sources.books = *books;
    return sources;
}

// Const callers can build the store because the pointer is mutable. A copy of the sources taken
// after the first call shares this store, while one taken earlier still holds a null pointer and
// builds its own.
basepricestore::Store& EntrySources::basePrices() const
{
    if (!basePrices_)
        basePrices_ = std::make_shared<basepricestore::Store>(basePrice, QStringLiteral("读基价库 ") + basePriceFile);
    return *basePrices_;
}

unitpricestore::Store& EntrySources::unitPrices() const
{
    if (!unitPrices_)
        unitPrices_ = std::make_shared<unitpricestore::Store>(priceLib, kPriceOperation);
    return *unitPrices_;
}

// Three outcomes are kept apart: a failed query gives a failure, an unknown code an empty
// optional, a known code its row.
Result<std::optional<BasePriceRow>> EntrySources::basePriceRow(const QString& code) const
{
    Result<std::optional<basepricestore::Row>> found = basePrices().row(code);
    if (!found.ok())
        return found.status();
    if (!*found)
        return std::optional<BasePriceRow>();
    const basepricestore::Row& stored = **found;
    BasePriceRow row;
    row.code = stored.clbh;
    row.name = stored.clmc.toString();
    row.detail = stored.clsm.toString();
    row.unit = stored.cldw.toString();
    // An absent price turns into a Null QVariant and not into 0; priceMissing() treats both as
    // missing.
    row.price = stored.cljj ? QVariant(*stored.cljj) : QVariant();
    return std::optional<BasePriceRow>(row);
}

Result<std::optional<UnitPriceRow>> EntrySources::unitPriceRow(const QString& code) const
{
    Result<std::optional<unitpricestore::Row>> found = unitPrices().row(code);
    if (!found.ok())
        return found.status();
    if (!*found)
        return std::optional<UnitPriceRow>();
    const unitpricestore::Row& stored = **found;
    UnitPriceRow row;
    // Carried along because setUnitMarket and setUnitComparison find their row by this id and not
    // by the code.
    row.rowId = stored.rowid;
    row.market = stored.clscj ? QVariant(*stored.clscj) : QVariant();
    row.comparison = stored.clbxj ? QVariant(*stored.clbxj) : QVariant();
    return std::optional<UnitPriceRow>(row);
}

// `key` is the only value bound, so `sql` needs exactly one placeholder.
Result<QSqlRecord> EntrySources::shiftCostRow(const QString& sql, const QVariant& key) const
{
    if (!shiftCosts_)
        shiftCosts_ = std::make_shared<StatementCache>(shiftCost, QStringLiteral("读船机台班费 stb.mdb"));
    return shiftCosts_->firstRecord(sql, {key});
}

Status EntrySources::markResultsStale(OpenProject& open) const
{
    if (!staleFlags_)
        staleFlags_ = std::make_shared<StatementCache>(project, QStringLiteral("read the stale flags"));
    Result<QSqlRecord> stored = staleFlags_->firstRecord(staleflags::readBothStatement(), {});
    // A failed read of the flags is not reported and does not stop the marking: resetBoth then
    // gets an empty record in place of the stored flags.
    return staleflags::resetBoth(project, open, stored.ok() ? *stored : QSqlRecord());
}

estrows::Store& EntrySources::estimateRows() const
{
    if (!estimateRows_)
        estimateRows_ = std::make_shared<estrows::Store>(project);
    return *estimateRows_;
}

Status EntrySources::addUnitPrice(const QString& code, double market, double comparison) const
{
    return unitPrices().add(code, market, comparison);
}

Status EntrySources::setUnitMarket(qint64 rowId, double market) const
{
    return unitPrices().setMarket(rowId, market);
}

Status EntrySources::setUnitComparison(qint64 rowId, double comparison) const
{
    return unitPrices().setComparison(rowId, comparison);
}

} // namespace entry
