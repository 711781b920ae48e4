#include "estimate/classrepricing.h"

#include "common/database.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "estimate/basepricestore.h"
#include "estimate/offshorefactors.h"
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

// Every labour code ("50": labour, crew, drivers and operators): the class
// decides the wage of each, so none keeps the old class's.
bool isLabourCode(const QString& code)
{
    return code.left(2) == QLatin1String("50");
}

// The lines that take their base price from the library.
bool takesBasePrice(const QString& code)
{
    if (isLabourCode(code))
        return true;
    const QStringView prefix = QStringView(code).left(2);
    return prefix == QLatin1String("60") || prefix == QLatin1String("70") || prefix == QLatin1String("BJ");
}

// A material line that keeps the base price it was entered with: not a mix
// (summed from its components), money or percentage line, nor a
// supplementary item (its price is the supplementary library's).
bool keepsItsBasePrice(const QString& code)
{
    if (code.isEmpty() || code.startsWith(QLatin1Char('B')) || takesBasePrice(code))
        return false;
    const QString prefix = code.left(2);
    return prefix != QLatin1String("26") && prefix != QLatin1String("27");
}

// Step 1 for one table's lines, before the table is re-priced. A material
// line whose base price differs from the new library's is listed in `kept`.
Status setBasePrices(Library& library, int gjbxh, PricedLines& lines, std::vector<bool>& changed,
                     std::vector<KeptLine>* kept)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        PricedLine& line = lines[i];
        if (kept && keepsItsBasePrice(line.code)) {
            Result<std::optional<double>> cljj = library.basePrice(line.code);
            if (!cljj.ok())
                return cljj.status();
            if (cljj->has_value()
                && rounding::cents(**cljj) != rounding::cents(line.prices[PricedLine::Base]))
                kept->push_back({gjbxh, static_cast<int>(i) + 1, line.code});
            continue;
        }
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
    if (isLabourCode(code))
        return rounding::cents(cljj * offshore::kLabourFactor);
    if (code.left(6) == kOtherMachines)
        return storedJj;
    return rounding::cents(cljj * offshore::kVesselFactor);
}

Status repriceProject(const QSqlDatabase& project, const QString& basePriceLibPath,
                      pricing::PricingState& working, Progress& progress, std::vector<int>* repriced,
                      std::vector<KeptLine>* keptOldPrices)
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
        [&library, keptOldPrices](pricing::TableTotals& table, PricedLines& lines, std::vector<bool>& changed) {
            return setBasePrices(library, table.gjbxh, lines, changed, keptOldPrices);
        });
    if (!tables.ok())
        return tables.status();
    Status status = transaction.commit();
    if (status.ok() && repriced)
        *repriced = std::move(*tables);
    return status;
}

QString keptOldPricesText(const std::vector<KeptLine>& kept)
{
    if (kept.empty())
        return QString();
    constexpr size_t kListed = 20;
    QString list;
    int table = 0;
    for (size_t k = 0; k < kept.size() && k < kListed; ++k) {
        const KeptLine& line = kept[k];
        if (line.gjbxh != table) {
            if (table != 0)
                list += QLatin1Char('\n');
            table = line.gjbxh;
            list += QStringLiteral("估价表%1：").arg(table);
        } else {
            list += QStringLiteral("、");
        }
        list += QStringLiteral("第%1行“%2”").arg(line.line).arg(line.code.trimmed());
    }
    if (kept.size() > kListed)
        list += QStringLiteral("\n……共%1行").arg(kept.size());
    return QStringLiteral("人工、船舶和机械已按新的工程类别重新计价；下列材料行的基价仍是原工程类别的价格"
                          "（与新类别基价库的价格不同）。以后再调整这些估价表（如调整钢筋含量）时，"
                          "新加的行按新类别的基价计，同一估价表中将有两种类别的基价：\n")
        + list;
}

} // namespace classrepricing
