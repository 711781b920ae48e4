/*
 * Opens the databases behind the table editor and answers its questions about resource codes and
 * prices. EditorSources::open fills one bundle of connections and the other methods work on those,
 * so it has to succeed first. The resource lookups all end in readResources, which picks the store
 * for a library and turns its rows into one common ResourceInfo shape. Prices take a separate path
 * through the unit-price store, and shiftPrices falls back to unitPrices. Failures travel up as a
 * Status, while a code without a row is an ordinary result.
 */
#include "estimate/editorsources.h"

#include "common/appsettings.h"
#include "common/openproject.h"
#include "common/database.h"
#include "estimate/basepricestore.h"
#include "estimate/entrysources.h"
#include "estimate/shiftprice.h"
#include "estimate/suppstore.h"
#include "estimate/unitpricestore.h"

#include <algorithm>

namespace editor {

namespace {

// Given to each unit-price store made below, for reading and for adding, so one operation name
// covers both directions.
const QString kPriceOperation = QStringLiteral("读写单价文件");

} // namespace

Library displayLibrary(const QString& code)
{
    // The test is case-sensitive and looks only at the start: "BC12" gives SuppMaterial, "BJ3" and
    // a bare "B" give SuppMachine, "60" and an empty code give BasePrice.
    if (!code.startsWith(QLatin1Char('B')))
        return Library::BasePrice;
    return code.startsWith(QLatin1String("BC")) ? Library::SuppMaterial : Library::SuppMachine;
}

Result<EditorSources> EditorSources::open(const AppSettings& state, const OpenProject& open, const QSqlDatabase& project)
{
    EditorSources sources;
    // Both addresses are kept without ownership. The settings and the open project must outlive
    // each copy of the result, because shiftPrices dereferences them later.
    sources.state = &state;
    sources.openProject = &open;
    sources.project = project;
    if (!project.isOpen())
        return Status::failure(QStringLiteral("打开结果文件"), QStringLiteral("结果文件没有打开"));
    sources.basePriceFile = open.basePriceLibName();
    struct File {
        QSqlDatabase* target;
        QString connection;
        QString path;
    };
    // Each target points into the local sources, so the table is of use only inside this function.
    // The fixed file names are joined straight to workDir, which therefore has to end with a path
    // separator.
    const File files[] = {
        {&sources.basePrice, QString::fromLatin1(entry::kBasePriceDb), state.workDir + sources.basePriceFile},
        {&sources.mixLib, QString::fromLatin1(entry::kHntDb), state.workDir + QStringLiteral("hntsj.mdb")},
        {&sources.suppLib, QString::fromLatin1(entry::kSuppLibDb), state.workDir + QStringLiteral("bccl.mdb")},
        {&sources.priceLib, QString::fromLatin1(pricing::kPriceLibConnection), open.priceLibPath},
    };
    for (const File& file : files) {
        Result<QSqlDatabase> opened = db::open(file.connection, file.path);
        // The first failure drops the partly filled bundle, so a caller gets either all four
        // connections or a status.
        if (!opened.ok())
            return opened.status();
        *file.target = *opened;
    }
    return sources;
}

namespace {

// The rows of `codes` in the supplementary library, first row of a code kept.
Status readSuppResources(const EditorSources& sources, Library library, const QStringList& codes,
                         std::map<QString, ResourceInfo>& found)
{
    supp::Store store(sources.suppLib, QStringLiteral("读补充料机库 bccl.mdb"));
    // Takes plain values instead of a row type, so both supplementary tables can share it.
    // userPriced keeps its default false, as only the base-price branch of readResources sets it.
    auto keep = [&found](const QString& code, const QVariant& name, const QVariant& detail, const QVariant& unit,
                         double basePrice) {
        ResourceInfo info;
        info.found = true;
        info.name = name.toString();
        info.detail = detail;
        info.unit = unit.toString();
        info.basePrice = basePrice;
        // emplace leaves an existing key alone, and that is what keeps the first row: with two
        // rows of "BC1" priced 5 and 7, 5 stays. Assigning through the key would let the last row
        // win.
        found.emplace(code, std::move(info));
    };
    if (library == Library::SuppMaterial)
        return store.materialsOf(codes, [&keep](const supp::MaterialRow& row) {
            keep(row.clbh, row.clmc, row.clgg, row.cldw, row.basePrice());
        });
    // Only SuppMachine gets here, since readResources deals with BasePrice before calling. A new
    // Library value would land here too unless it gets its own branch.
    return store.vesselsOf(codes, [&keep](const supp::VesselRow& row) {
        keep(row.cjbh, row.cjmc, row.cjgg, row.cjdw, row.basePrice());
    });
}

// The rows of `codes` in `library`, first row of a code kept; the stores read
// a long list in several statements, each within SQLite's bound-value limit.
Status readResources(const EditorSources& sources, Library library, const QStringList& codes,
                     std::map<QString, ResourceInfo>& found)
{
    if (library == Library::BasePrice) {
        basepricestore::Store store(sources.basePrice, QStringLiteral("读基价库 ") + sources.basePriceFile);
        Result<std::map<QString, basepricestore::Row>> rows = store.rows(codes);
        if (!rows.ok())
            return rows.status();
        for (const auto& [code, row] : *rows) {
            ResourceInfo info;
            info.found = true;
            info.name = row.clmc.toString();
            info.detail = row.clsm;
            info.unit = row.cldw.toString();
            info.basePrice = row.price();
            info.userPriced = row.jj_id == 1;
            found.emplace(code, std::move(info));
        }
        return Status::success();
    }
    return readSuppResources(sources, library, codes, found);
}

} // namespace

Result<ResourceInfo> EditorSources::resource(Library library, const QString& code) const
{
    std::map<QString, ResourceInfo> found;
    Status status = readResources(*this, library, {code}, found);
    if (!status.ok())
        return status;
    // The map is searched with the exact spelling asked for. A missing row gives a default
    // ResourceInfo with found = false, so callers test ok() first and found second.
    const auto row = found.find(code);
    return row == found.end() ? ResourceInfo() : row->second;
}

Result<std::map<QString, ResourceInfo>> EditorSources::resources(const QStringList& codes) const
{
    // Grouping lets each library be asked once for its whole list. {"60", "BC1", "60", ""} becomes
    // BasePrice ["60"] and SuppMaterial ["BC1"]; duplicates and empty codes are left out.
    std::map<Library, QStringList> byLibrary;
    for (const QString& code : codes) {
        QStringList& listed = byLibrary[displayLibrary(code)];
        if (!code.isEmpty() && !listed.contains(code))
            listed.append(code);
    }
    // One map serves the three libraries without clashes, because displayLibrary sends a code to
    // exactly one of them. A code without a row gets no entry, so find() can return end().
    std::map<QString, ResourceInfo> found;
    for (const auto& [library, listed] : byLibrary) {
        Status status = readResources(*this, library, listed, found);
        if (!status.ok())
            return status;
    }
    return found;
}

Result<std::map<QString, ResourceInfo>> EditorSources::resources(Library library, const QStringList& codes) const
{
    std::map<QString, ResourceInfo> found;
    // The caller's library is used even where displayLibrary would name another, and the list goes
    // on as it is, duplicates and empty codes included.
    Status status = readResources(*this, library, codes, found);
    if (!status.ok())
        return status;
    return found;
}

Result<std::optional<std::array<double, 2>>> EditorSources::unitPrices(const QString& code) const
{
    Result<std::optional<unitpricestore::Row>> row = unitpricestore::Store(priceLib, kPriceOperation).row(code);
    if (!row.ok())
        return row.status();
    // There are two levels to test: the Result for a failed read, then the optional inside it for
    // a missing row. Index 0 of the array is market and index 1 comparison, the order shiftPrices
    // returns too.
    if (!*row)
        return std::optional<std::array<double, 2>>();
    return std::optional<std::array<double, 2>>(std::array<double, 2>{(*row)->market(), (*row)->comparison()});
}

unitpricestore::Store EditorSources::unitPriceStore() const
{
    return unitpricestore::Store(priceLib, kPriceOperation);
}

Status EditorSources::addUnitPrices(const QString& code, double market, double comparison) const
{
    return unitpricestore::Store(priceLib, kPriceOperation).add(code, market, comparison);
}

Result<std::array<double, 2>> EditorSources::shiftPrices(const QString& code) const
{
    // Opened on each call, before it is known which file has the price, so a failure here also
    // stops a code that would have been priced from the unit-price file.
    Result<pricing::ShiftPriceSources> shift = pricing::OpenShiftPriceSources(*state, *openProject);
    if (!shift.ok())
        return shift.status();
    // Only the presence of a value counts, the id itself is not used. It decides between computing
    // the prices and taking those of the unit-price file.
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
