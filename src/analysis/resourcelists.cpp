// The labour and material list (glqd) and the ship and machine list (cjqd):
// the rows of gllist1 copied by column name under a running number, and for
// glqd the consumables that ships and machines burn inside their shift costs.

#include "analysis/analysiscodes.h"
#include "analysis/analysisrows.h"
#include "analysis/analysissources.h"
#include "analysis/burntuse.h"
#include "analysis/reporttables.h"
#include "analysis/scratchtable.h"
#include "analysis/tableuse.h"
#include "common/appsettings.h"
#include "common/openproject.h"
#include "common/database.h"
#include "common/numtext.h"
#include "common/rounding.h"

#include <QHash>
#include <QVariantMap>

#include <map>
#include <set>
#include <vector>

namespace analysis {

namespace {

const QString kUsage = QStringLiteral("gllist1");
const QString kNotAvailable = QStringLiteral("N/A");
// A supplementary item's component that ends its list of consumables.
const QString kVesselTax = QStringLiteral("27- 49- 1");

// The values of `columns` of rows that one `select *` read, by name; the
// columns' positions are found in the first row and serve every other.
class RowCopier {
public:
    explicit RowCopier(const QStringList& columns) : columns_(columns) {}

    QVariantMap operator()(const QSqlRecord& row)
    {
        if (positions_.empty())
            for (const QString& column : columns_)
                positions_.push_back(row.indexOf(column));
        QVariantMap values;
        for (qsizetype i = 0; i < columns_.size(); ++i)
            values.insert(columns_[i], row.value(positions_[static_cast<size_t>(i)]));
        return values;
    }

private:
    QStringList columns_;
    std::vector<int> positions_;
};

struct ListEntry {
    QString xh;
    QVariantMap values;
};

// glqd as it grows: its entries and the first entry of each code.
class LabourMaterialList {
public:
    LabourMaterialList(Libraries& libs) : libs_(libs) {}

    void append(const QString& xh, const QVariantMap& values)
    {
        const QString code = values.value(QStringLiteral("cldh")).toString();
        if (!first_.contains(code))
            first_.insert(code, static_cast<int>(entries_.size()));
        entries_.push_back(ListEntry{xh, values});
    }

    void startConsumables() { next_ = static_cast<int>(entries_.size()) + 1; }

    // `amount` of a consumable that ships and machines burn: added to the
    // first row of its code, or listed under the next number.
    Status addConsumable(const QString& code, double amount)
    {
        if (auto it = first_.find(code); it != first_.end()) {
            QVariantMap& values = entries_[static_cast<size_t>(*it)].values;
            values.insert(QStringLiteral("clyl"), values.value(QStringLiteral("clyl")).toDouble() + amount);
            return Status::success();
        }
        Result<std::optional<BaseRow>> base = libs_.base(code);
        if (!base.ok())
            return base.status();
        Result<std::optional<UnitPriceRow>> price = libs_.unitPrice(code);
        if (!price.ok())
            return price.status();
        QVariantMap values;
        values.insert(QStringLiteral("cldh"), code);
        // A consumable the base-price library lacks is still listed, like
        // any material the analysis could not name.
        values.insert(QStringLiteral("clmc"), *base ? (*base)->name : kNotAvailable);
        values.insert(QStringLiteral("clgg"), *base ? ((*base)->spec.isNull() ? QStringLiteral("") : (*base)->spec.toString())
                                                    : kNotAvailable);
        values.insert(QStringLiteral("cldw"), *base ? (*base)->unit : kNotAvailable);
        values.insert(QStringLiteral("jjdj"), *base ? (*base)->price : 0.0);
        values.insert(QStringLiteral("jjscj"), *price ? (*price)->market.toDouble() : 0.0);
        values.insert(QStringLiteral("jjbxj"), *price ? (*price)->comparison.toDouble() : 0.0);
        values.insert(QStringLiteral("clyl"), amount);
        append(QString::number(next_++), values);
        return Status::success();
    }

    const std::vector<ListEntry>& entries() const { return entries_; }

private:
    Libraries& libs_;
    std::vector<ListEntry> entries_;
    QHash<QString, int> first_;
    int next_ = 1;
};

// What the ships and machines burn, as the rows of gllist1 first name it.
struct Burnt {
    // The fuel and power, counted table by table (projectBurntUse): each
    // code's figure joins the list once, where the code is first met.
    std::map<QString, double> byTables;
    std::set<QString> listed;
};

// The consumables of one ship or machine of gllist1 with `shifts` shifts:
// its components but those of quantity 0, each `shifts` × its amount per
// shift rounded to three decimals, fuel and power as `burnt` counts them; a
// supplementary item's list ends at "27- 49- 1".
Status addConsumablesOf(LabourMaterialList& list, Libraries& libs, const QString& code, double shifts, Burnt& burnt)
{
    const bool supplementary = codes::prefix(code) == QLatin1String("BJ");
    if (!supplementary && !codes::burnsConsumables(code))
        return Status::success();
    Result<ComponentList> components = libs.components(code);
    if (!components.ok())
        return components.status();
    if (!components->hasAmounts)
        return missingShiftCosts(code, QLatin1String("elfy"));
    for (const Component& c : components->components) {
        if (c.quantity == 0)
            continue;
        if (supplementary && c.code == kVesselTax)
            break;
        if (isBurntConsumable(c.code)) {
            if (!burnt.listed.insert(c.code).second)
                continue;
            if (Status s = list.addConsumable(c.code, burnt.byTables[c.code]); !s.ok())
                return s;
            continue;
        }
        Status s = list.addConsumable(c.code, rounding::mills(c.quantity * shifts));
        if (!s.ok())
            return s;
    }
    return Status::success();
}

Status buildLabourMaterialList(const QSqlDatabase& project, const AppSettings& state, const OpenProject& open)
{
    Libraries libs(state, open);
    for (Result<QSqlDatabase> lib : {libs.priceLib(), libs.shiftCostLib(), libs.suppLib()}) {
        if (!lib.ok())
            return lib.status();
    }
    Result<std::vector<QSqlRecord>> rows = readAnalysisRows(project, kUsage);
    if (!rows.ok())
        return rows.status();
    Result<QStringList> columns = sharedColumns(project, kUsage, QStringLiteral("glqd"),
                                                {QStringLiteral("glxh"), QStringLiteral("xh"), QStringLiteral("seq")});
    if (!columns.ok())
        return columns.status();

    LabourMaterialList list(libs);
    RowCopier copied(*columns);
    // Every row comes from one `select *`: the code and quantity stand at the
    // same places in each, found once rather than by name for every row.
    const int codeAt = columnAt(*rows, QStringLiteral("cldh"));
    const int quantityAt = columnAt(*rows, QStringLiteral("clyl"));
    int counter = 1;
    for (const QSqlRecord& row : *rows) {
        if (row.value(codeAt).toString() == codes::labour)
            list.append(QString::number(counter++), copied(row));
    }
    // The other wages the quotas pay on lines of their own (the crew of
    // ships, the operators of machines) follow in code order: the wages that
    // ships and machines pay inside their shifts join these rows, so the one
    // crew row holds every crew day of the project.
    for (const QSqlRecord* row : inCodeOrder(*rows)) {
        const QString code = row->value(codeAt).toString();
        if (codes::prefix(code) == QLatin1String("50") && code != codes::labour)
            list.append(QString::number(counter++), copied(*row));
    }
    for (const QSqlRecord* row : inCodeOrder(*rows)) {
        const QString code = row->value(codeAt).toString();
        const QStringView prefix = codes::prefix(code);
        if (prefix == QLatin1String("60") || prefix == QLatin1String("70") || prefix == QLatin1String("BJ")
            || prefix == QLatin1String("27") || prefix == QLatin1String("50"))
            continue;
        bool marked = prefix == QLatin1String("BC");
        if (!marked) {
            Result<std::optional<BaseRow>> base = libs.base(code);
            if (!base.ok())
                return base.status();
            marked = *base && (*base)->userPrice; // a code the library lacks is listed unmarked
        }
        list.append(QString::number(counter++) + (marked ? QStringLiteral("*") : QString()), copied(*row));
    }
    list.startConsumables();
    Result<std::map<QString, double>> byTables = projectBurntUse(project, libs);
    if (!byTables.ok())
        return byTables.status();
    Burnt burnt{*byTables, {}};
    for (const QSqlRecord& row : *rows) {
        Status s = addConsumablesOf(list, libs, row.value(codeAt).toString(), numberOf(row.value(quantityAt)), burnt);
        if (!s.ok())
            return s;
    }

    db::Transaction transaction(project, QStringLiteral("build glqd"));
    ScratchTable glqd(project, QStringLiteral("glqd"));
    if (!glqd.status().ok())
        return glqd.status();
    for (const ListEntry& entry : list.entries()) {
        QVariantMap values = entry.values;
        values.insert(QStringLiteral("xh"), entry.xh);
        Status s = glqd.add(values);
        if (!s.ok())
            return s;
    }
    return transaction.commit();
}

Status buildVesselList(const QSqlDatabase& project)
{
    Result<std::vector<QSqlRecord>> rows = readAnalysisRows(project, kUsage);
    if (!rows.ok())
        return rows.status();
    Result<QStringList> columns = sharedColumns(project, kUsage, QStringLiteral("cjqd"),
                                                {QStringLiteral("glxh"), QStringLiteral("xh"), QStringLiteral("seq")});
    if (!columns.ok())
        return columns.status();
    db::Transaction transaction(project, QStringLiteral("build cjqd"));
    ScratchTable cjqd(project, QStringLiteral("cjqd"));
    if (!cjqd.status().ok())
        return cjqd.status();
    RowCopier copied(*columns);
    const int codeAt = columnAt(*rows, QStringLiteral("cldh"));
    int counter = 1;
    for (const QSqlRecord* row : inCodeOrder(*rows)) {
        const QString code = row->value(codeAt).toString();
        const QStringView prefix = codes::prefix(code);
        const bool supplementary = prefix == QLatin1String("BJ");
        if (!(prefix == QLatin1String("60") || supplementary
              || (prefix == QLatin1String("70") && codes::group(code) != QLatin1String("70- 11"))))
            continue;
        QVariantMap values = copied(*row);
        values.insert(QStringLiteral("xh"), QString::number(counter++) + (supplementary ? QStringLiteral("*") : QString()));
        Status s = cjqd.add(values);
        if (!s.ok())
            return s;
    }
    return transaction.commit();
}

} // namespace

Status BuildLabourMaterialList(const QSqlDatabase& project, const AppSettings& state, const OpenProject& open)
{
    return reportFailure(buildLabourMaterialList(project, state, open), QStringLiteral("工料清单"));
}

Status BuildVesselList(const QSqlDatabase& project)
{
    return reportFailure(buildVesselList(project), QStringLiteral("船机清单"));
}

} // namespace analysis
