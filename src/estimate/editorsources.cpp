#include "estimate/editorsources.h"

#include "common/appstate.h"
#include "common/database.h"
#include "estimate/entrysources.h"
#include "estimate/shiftprice.h"

namespace editor {

namespace {

const QString kPriceOperation = QStringLiteral("读写单价文件");
double numberOf(const QVariant& value)
{
    return value.isNull() ? 0 : value.toDouble();
}

} // namespace

Library displayLibrary(const QString& code)
{
    if (!code.startsWith(QLatin1Char('B')))
        return Library::BasePrice;
    return code.startsWith(QLatin1String("BC")) ? Library::SuppMaterial : Library::SuppMachine;
}

Result<EditorSources> EditorSources::open(const AppState& state, const QSqlDatabase& project)
{
    EditorSources sources;
    sources.state = &state;
    sources.project = project;
    if (!project.isOpen())
        return Status::failure(QStringLiteral("打开结果文件"), QStringLiteral("结果文件没有打开"));
    sources.basePriceFile = state.basePriceLibName();
    struct File {
        QSqlDatabase* target;
        QString connection;
        QString path;
    };
    const File files[] = {
        {&sources.basePrice, QString::fromLatin1(entry::kBasePriceDb), state.workDir + sources.basePriceFile},
        {&sources.mixLib, QString::fromLatin1(entry::kHntDb), state.workDir + QStringLiteral("hntsj.mdb")},
        {&sources.suppLib, QString::fromLatin1(entry::kSuppLibDb), state.workDir + QStringLiteral("bccl.mdb")},
        {&sources.priceLib, QString::fromLatin1(pricing::kPriceLibConnection), state.priceLibPath},
    };
    for (const File& file : files) {
        Result<QSqlDatabase> opened = db::open(file.connection, file.path);
        if (!opened.ok())
            return opened.status();
        *file.target = *opened;
    }
    return sources;
}

Result<ResourceInfo> EditorSources::resource(Library library, const QString& code) const
{
    QString sql;
    const QSqlDatabase* database = &suppLib;
    QString operation = QStringLiteral("读补充料机库 bccl.mdb");
    switch (library) {
    case Library::BasePrice:
        sql = QStringLiteral("select clmc, clsm, cldw, cljj, jj_id from nhcl where clbh=? order by rowid limit 1");
        database = &basePrice;
        operation = QStringLiteral("读基价库 ") + basePriceFile;
        break;
    case Library::SuppMaterial:
        sql = QStringLiteral("select clmc, clgg, cldw, cljj, 0 from bccltab where clbh=? order by rowid limit 1");
        break;
    case Library::SuppMachine:
        sql = QStringLiteral("select cjmc, cjgg, cjdw, cjjj, 0 from bccj where cjbh=? order by rowid limit 1");
        break;
    }
    Result<QSqlQuery> query = db::exec(*database, sql, {code}, operation);
    if (!query.ok())
        return query.status();
    ResourceInfo info;
    if (!query->next())
        return info;
    info.found = true;
    info.name = query->value(0).toString();
    info.spec = query->value(1);
    info.unit = query->value(2).toString();
    info.basePrice = numberOf(query->value(3));
    info.userPriced = query->value(4).toInt() == 1;
    return info;
}

Result<std::optional<std::array<double, 2>>> EditorSources::unitPrices(const QString& code) const
{
    Result<QSqlQuery> query =
        db::exec(priceLib, QStringLiteral("select clscj, clbxj from cljg where clbh=? order by rowid limit 1"), {code},
                 kPriceOperation);
    if (!query.ok())
        return query.status();
    if (!query->next())
        return std::optional<std::array<double, 2>>();
    return std::optional<std::array<double, 2>>(
        std::array<double, 2>{numberOf(query->value(0)), numberOf(query->value(1))});
}

Status EditorSources::addUnitPrices(const QString& code, double market, double comparison) const
{
    return db::run(priceLib, QStringLiteral("insert into cljg (clbh, clscj, clbxj) values (?, ?, ?)"),
                   {code, market, comparison}, kPriceOperation);
}

Result<std::array<double, 2>> EditorSources::shiftPrices(const QString& code) const
{
    Result<pricing::ShiftPriceSources> shift = pricing::OpenShiftPriceSources(*state);
    if (!shift.ok())
        return shift.status();
    Result<QVariant> set = db::scalar(shift->shiftCosts, QStringLiteral("select cjclid from cjclid where cjbh=?"),
                                      {code}, QStringLiteral("读船机台班费 stb.mdb"));
    if (!set.ok())
        return set.status();
    if (!set->isValid()) {
        Result<std::optional<std::array<double, 2>>> unit = unitPrices(code);
        if (!unit.ok())
            return unit.status();
        return unit->value_or(std::array<double, 2>{0, 0});
    }
    Result<pricing::ShiftPrices> prices = pricing::ComputeShiftPrices(*shift, code);
    if (!prices.ok())
        return prices.status();
    return std::array<double, 2>{prices->market, prices->comparison};
}

} // namespace editor
