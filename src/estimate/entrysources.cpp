#include "estimate/entrysources.h"

#include "common/appstate.h"
#include "common/database.h"
#include "estimate/shiftprice.h"
#include "project/unitpricefile.h"

#include <QFileInfo>

namespace entry {

namespace {

const QString kPriceOperation = QStringLiteral("读写单价文件");

} // namespace

Result<EntrySources> EntrySources::open(const AppState& state, const QSqlDatabase& project)
{
    EntrySources sources;
    sources.project = project;
    if (!project.isOpen())
        return Status::failure(QStringLiteral("打开结果文件"), QStringLiteral("结果文件没有打开"));

    if (!QFileInfo(state.priceLibPath).isFile()) {
        Status created = unitpricefile::create(state.programDir, state.workDir, state.regionNo,
                                               unitpricefile::IdentityRow::EmptyIfMissing);
        if (!created.ok())
            return created;
    }
    struct File {
        QSqlDatabase* target;
        QString connection;
        QString path;
        db::Access access;
    };
    sources.basePriceFile = state.basePriceLibName();
    const File files[] = {
        {&sources.priceLib, QString::fromLatin1(pricing::kPriceLibConnection), state.priceLibPath,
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

Result<std::optional<BasePriceRow>> EntrySources::basePriceRow(const QString& code) const
{
    Result<QSqlQuery> query =
        db::exec(basePrice, QStringLiteral("select clbh, clmc, clsm, cldw, cljj from nhcl where clbh=? "
                                           "order by rowid limit 1"),
                 {code}, QStringLiteral("读基价库 ") + basePriceFile);
    if (!query.ok())
        return query.status();
    if (!query->next())
        return std::optional<BasePriceRow>();
    BasePriceRow row;
    row.code = query->value(0).toString();
    row.name = query->value(1).toString();
    row.detail = query->value(2).toString();
    row.unit = query->value(3).toString();
    row.price = query->value(4);
    return std::optional<BasePriceRow>(row);
}

Result<std::optional<UnitPriceRow>> EntrySources::unitPriceRow(const QString& code) const
{
    Result<QSqlQuery> query = db::exec(
        priceLib, QStringLiteral("select rowid, clscj, clbxj from cljg where clbh=? order by rowid limit 1"),
        {code}, kPriceOperation);
    if (!query.ok())
        return query.status();
    if (!query->next())
        return std::optional<UnitPriceRow>();
    UnitPriceRow row;
    row.rowId = query->value(0).toLongLong();
    row.market = query->value(1);
    row.comparison = query->value(2);
    return std::optional<UnitPriceRow>(row);
}

Status EntrySources::addUnitPrice(const QString& code, double market, double comparison) const
{
    return db::run(priceLib, QStringLiteral("insert into cljg (clbh, clscj, clbxj) values (?, ?, ?)"),
                   {code, market, comparison}, kPriceOperation);
}

Status EntrySources::setUnitMarket(qint64 rowId, double market) const
{
    return db::run(priceLib, QStringLiteral("update cljg set clscj=? where rowid=?"), {market, rowId},
                   kPriceOperation);
}

Status EntrySources::setUnitComparison(qint64 rowId, double comparison) const
{
    return db::run(priceLib, QStringLiteral("update cljg set clbxj=? where rowid=?"), {comparison, rowId},
                   kPriceOperation);
}

} // namespace entry
