#include "estimate/classrepricing.h"

#include "common/database.h"
#include "common/numtext.h"
#include "common/resourcecodes.h"
#include "estimate/basepricestore.h"
#include "estimate/repricing.h"

#include <QHash>
#include <QUuid>

#include <optional>

namespace classrepricing {

namespace {

const QString kOperation = QStringLiteral("re-price the project for its works class");

const QString kOtherMachines = QStringLiteral("70- 11");

// The store's failure carries the driver's text; the pass names what it read.
Status readFailure(const QString& what, const Status& failure)
{
    return Status::failure(kOperation, what + QStringLiteral(": ") + failure.message());
}

// The base-price library, read-only, for the length of the pass.
class Library {
public:
    explicit Library(const QString& path)
        : name_(QStringLiteral("classrepricing-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        Result<QSqlDatabase> opened = db::open(name_, path, db::Access::ReadOnly);
        if (!opened.ok()) {
            status_ = opened.status();
            return;
        }
        store_.emplace(*opened, kOperation);
        // The lookup is prepared now, so a library without its table fails
        // before the project is touched.
        if (Result<std::optional<basepricestore::Row>> probe = store_->row(QString()); !probe.ok())
            status_ = readFailure(QStringLiteral("read nhcl of ") + path, probe.status());
    }
    ~Library()
    {
        store_.reset();
        db::close(name_);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    const Status& status() const { return status_; }

    // cljj of the code, or nothing when the library does not hold it (or holds
    // no price for it). Codes repeat from table to table: each is read once.
    Result<std::optional<double>> basePrice(const QString& code)
    {
        const auto found = cache_.constFind(code);
        if (found != cache_.constEnd())
            return found.value();
        Result<std::optional<basepricestore::Row>> row = store_->row(code);
        if (!row.ok())
            return readFailure(QStringLiteral("look up ") + code, row.status());
        const std::optional<double> price = *row ? (*row)->cljj : std::nullopt;
        cache_.insert(code, price);
        return price;
    }

private:
    QString name_;
    std::optional<basepricestore::Store> store_;
    Status status_;
    QHash<QString, std::optional<double>> cache_;
};

// The lines that take their base price from the library.
bool takesBasePrice(const QString& code)
{
    if (code == codes::labour)
        return true;
    const QStringView prefix = QStringView(code).left(2);
    return prefix == QLatin1String("60") || prefix == QLatin1String("70") || prefix == QLatin1String("BJ");
}

// Step 1 for one table's lines, before the table is re-priced.
Status setBasePrices(Library& library, PricedLines& lines, std::vector<bool>& changed)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        PricedLine& line = lines[i];
        if (!takesBasePrice(line.code))
            continue;
        Result<std::optional<double>> cljj = library.basePrice(line.code);
        if (!cljj.ok())
            return cljj.status();
        if (!cljj->has_value())
            continue;
        const double jj = newBasePrice(line.code, line.offshore, line.prices[PricedLine::Base], **cljj);
        if (jj != line.prices[PricedLine::Base]) {
            line.prices[PricedLine::Base] = jj;
            changed[i] = true;
        }
    }
    return Status::success();
}

} // namespace

double newBasePrice(const QString& code, bool offshoreLine, double storedJj, double cljj)
{
    if (!offshoreLine)
        return cljj;
    if (code == codes::labour)
        return num::roundFmt(cljj * 1.1, 2);
    if (code.left(6) == kOtherMachines)
        return storedJj;
    return num::roundFmt(cljj * 1.25, 2);
}

Status repriceProject(const QSqlDatabase& project, const QString& basePriceLibPath,
                      pricing::PricingState& working, Progress& progress, std::vector<int>* repriced)
{
    Library library(basePriceLibPath);
    if (!library.status().ok())
        return library.status();

    db::Transaction transaction(project, kOperation);
    if (!transaction.active())
        return transaction.commit();

    // Each table's base prices first, then its mixes summed from the new
    // component prices and the table re-priced; the bill items from the new
    // table amounts.
    Result<std::vector<int>> tables = pricing::RepriceProject(
        project, working, progress, pricing::MixPrices::AllPrices,
        [&library](pricing::TableTotals&, PricedLines& lines, std::vector<bool>& changed) {
            return setBasePrices(library, lines, changed);
        });
    if (!tables.ok())
        return tables.status();
    Status status = transaction.commit();
    if (status.ok() && repriced)
        *repriced = std::move(*tables);
    return status;
}

} // namespace classrepricing
