// The three price tables, one scratch table clsyk: the labour rows and the
// analysed resources of gllist1, then the resources of the shift costs that
// the region's unit-price file prices.

#include "analysis/analysiscodes.h"
#include "analysis/analysisrows.h"
#include "analysis/analysissources.h"
#include "analysis/reporttables.h"
#include "analysis/scratchtable.h"
#include "common/appsettings.h"
#include "common/openproject.h"
#include "common/database.h"
#include "estimate/shiftprice.h"

namespace analysis {

namespace {

enum class PriceTable { LabourMaterial, Vessel, All };

const QStringList kColumns = {QStringLiteral("xh"),   QStringLiteral("clmc"),  QStringLiteral("clgg"),
                              QStringLiteral("cldw"), QStringLiteral("cljj"),  QStringLiteral("clscj"),
                              QStringLiteral("clbxj")};

bool takes(PriceTable kind, const QString& code)
{
    const QStringView prefix = codes::prefix(code);
    const bool group11 = codes::group(code) == QLatin1String("70- 11");
    switch (kind) {
    case PriceTable::LabourMaterial:
        return prefix != QLatin1String("50") && prefix != QLatin1String("60") && prefix != QLatin1String("70")
            && prefix != QLatin1String("BJ") && prefix != QLatin1String("27");
    case PriceTable::Vessel:
        return prefix == QLatin1String("60") || prefix == QLatin1String("BJ")
            || (prefix == QLatin1String("70") && !group11);
    case PriceTable::All:
        return prefix != QLatin1String("50") && prefix != QLatin1String("27") && !group11;
    }
    return false;
}

Result<bool> marked(PriceTable kind, Libraries& libs, const QString& code)
{
    const QStringView prefix = codes::prefix(code);
    if (kind == PriceTable::Vessel)
        return prefix == QLatin1String("BJ");
    if (prefix == QLatin1String("BC") || (kind == PriceTable::All && prefix == QLatin1String("BJ")))
        return true;
    Result<std::optional<BaseRow>> base = libs.base(code);
    if (!base.ok())
        return base.status();
    return *base && (*base)->userPrice; // a code the library lacks is listed unmarked
}

// The table holds no code: a resource no library names any more (a deleted
// mix or supplementary item) is printed by its code before "N/A", never as a
// line nobody can tell.
QVariant shownName(const QString& code, const QVariant& name)
{
    if (name.toString() == codes::notAvailable)
        return codes::nameOrCode(code, name.toString());
    return name;
}

// Whether the code's library names it still: the analysis keeps the names it
// read when it ran, and an item deleted since (a self-compiled mix, a
// supplementary item) is named by no library any more.
Result<bool> stillNamed(Libraries& libs, const QString& code)
{
    const QStringView prefix = codes::prefix(code);
    if (prefix == QLatin1String("BC")) {
        Result<std::optional<SuppMaterialRow>> row = libs.suppMaterial(code);
        return row.ok() ? Result<bool>(row->has_value()) : Result<bool>(row.status());
    }
    if (prefix == QLatin1String("BJ")) {
        Result<std::optional<SuppVesselRow>> row = libs.suppVessel(code);
        return row.ok() ? Result<bool>(row->has_value()) : Result<bool>(row.status());
    }
    Result<std::optional<BaseRow>> row = libs.base(code);
    return row.ok() ? Result<bool>(row->has_value()) : Result<bool>(row.status());
}

QVariantList analysedRow(const QString& xh, const QSqlRecord& row, bool named = true)
{
    if (!named)
        return {xh,
                shownName(row.value(QStringLiteral("cldh")).toString(), codes::notAvailable),
                codes::notAvailable,
                codes::notAvailable,
                row.value(QStringLiteral("jjdj")),
                row.value(QStringLiteral("jjscj")),
                row.value(QStringLiteral("jjbxj"))};
    return {xh,
            shownName(row.value(QStringLiteral("cldh")).toString(), row.value(QStringLiteral("clmc"))),
            row.value(QStringLiteral("clgg")),
            row.value(QStringLiteral("cldw")),
            row.value(QStringLiteral("jjdj")),
            row.value(QStringLiteral("jjscj")),
            row.value(QStringLiteral("jjbxj"))};
}

Status buildPriceTable(const QSqlDatabase& project, const AppSettings& state, const OpenProject& open, PriceTable kind)
{
    Libraries libs(state, open);
    const bool withShiftCosts = kind != PriceTable::Vessel;
    if (withShiftCosts) {
        // A missing unit-price file stops the build before clsyk is touched.
        Result<QSqlDatabase> priceLib = libs.priceLib();
        if (!priceLib.ok())
            return priceLib.status();
    }
    Result<std::vector<QSqlRecord>> rows = readAnalysisRows(project, QStringLiteral("gllist1"));
    if (!rows.ok())
        return rows.status();

    std::vector<QVariantList> table;
    int n = 1;
    if (withShiftCosts) {
        for (const QSqlRecord& row : *rows) {
            if (row.value(QStringLiteral("cldh")).toString() == codes::labour)
                table.push_back(analysedRow(QString::number(n++), row));
        }
    }
    for (const QSqlRecord* row : inCodeOrder(*rows)) {
        const QString code = row->value(QStringLiteral("cldh")).toString();
        if (!takes(kind, code))
            continue;
        Result<bool> mark = marked(kind, libs, code);
        if (!mark.ok())
            return mark.status();
        Result<bool> named = stillNamed(libs, code);
        if (!named.ok())
            return named.status();
        table.push_back(analysedRow(QString::number(n++) + (*mark ? QStringLiteral("*") : QString()), *row, *named));
    }
    // A shift input's position takes part in its line number, so a code the
    // region does not price leaves a gap.
    const auto& shiftInputs = pricing::shiftInputCodes();
    for (size_t i = 0; withShiftCosts && i < shiftInputs.size(); ++i) {
        const QString& code = shiftInputs[i];
        Result<std::optional<UnitPriceRow>> price = libs.unitPrice(code);
        if (!price.ok())
            return price.status();
        if (!*price || (*price)->market.isNull() || (*price)->market.toDouble() == 0)
            continue;
        Result<std::optional<BaseRow>> base = libs.base(code);
        if (!base.ok())
            return base.status();
        const QString xh = QString::number(n + static_cast<int>(i));
        if (*base)
            table.push_back({xh, (*base)->name, (*base)->spec, (*base)->unit, (*base)->price, (*price)->market,
                             (*price)->comparison});
        else
            table.push_back({xh, shownName(code, QStringLiteral("N/A")), QStringLiteral("N/A"), QStringLiteral("N/A"), 0.0,
                             (*price)->market, (*price)->comparison});
    }

    db::Transaction transaction(project, QStringLiteral("build clsyk"));
    ScratchTable clsyk(project, QStringLiteral("clsyk"));
    if (!clsyk.status().ok())
        return clsyk.status();
    for (const QVariantList& values : table) {
        Status s = clsyk.add(kColumns, values);
        if (!s.ok())
            return s;
    }
    return transaction.commit();
}

} // namespace

Status BuildLabourMaterialPriceTable(const QSqlDatabase& project, const AppSettings& state, const OpenProject& open)
{
    return reportFailure(buildPriceTable(project, state, open, PriceTable::LabourMaterial), QStringLiteral("工料单价表"));
}

Status BuildVesselPriceTable(const QSqlDatabase& project, const AppSettings& state, const OpenProject& open)
{
    return reportFailure(buildPriceTable(project, state, open, PriceTable::Vessel), QStringLiteral("船机单价表"));
}

Status BuildAllUnitPriceTable(const QSqlDatabase& project, const AppSettings& state, const OpenProject& open)
{
    return reportFailure(buildPriceTable(project, state, open, PriceTable::All), QStringLiteral("工料机单价表"));
}

} // namespace analysis
