#pragma once

#include "common/feeresultstore.h"
#include "common/rounding.h"
#include "fees/feecategories.h"
#include "reports/feereport.h"

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>

// Fee results written straight into memory, as readFeeResult() hands them to
// the reports: the header, a fee run of works class 2 offshore, and rows
// that hold what each test sets (every other field reads Null, that is 0).
namespace feefixture {

using Fields = std::initializer_list<std::pair<const char*, QVariant>>;

inline void set(reports::FeeRow& row, Fields fields)
{
    row.present = true;
    for (const auto& [name, value] : fields)
        row.fields.insert(QString::fromLatin1(name), value);
}

// Columns of the fee result gystableres by name, the row added if need be.
inline void setRun(reports::FeeResult& r, Fields fields)
{
    if (!r.totals)
        r.totals.emplace();
    for (const auto& [name, value] : fields)
        for (int c = 0; c < feeresult::kRunColumns; ++c)
            if (feeresult::columnName(static_cast<feeresult::RunColumn>(c)) == QLatin1String(name))
                feeresult::setColumn(*r.totals, static_cast<feeresult::RunColumn>(c), value);
}

// Fields of the fee summary qfhzb1, both as the reports read them by name
// and as the fee run stored them (the taxes, the fees, the kind totals and
// the mark).
inline void setSummary(reports::FeeResult& r, Fields fields)
{
    set(r.summary, fields);
    const char* const taxStems[3] = {"jjsj", "scjsj", "bxjsj"};
    for (const auto& [name, value] : fields) {
        const QString field = QString::fromLatin1(name);
        if (field == QLatin1String("qfid"))
            r.mark = feeresult::markOf(value);
        for (int n = 1; n <= fees::kTaxCategories; ++n) {
            for (int p = 0; p < 3; ++p)
                if (field == QString::fromLatin1(taxStems[p]) + QString::number(n))
                    r.stored.taxes[static_cast<size_t>(p)][static_cast<size_t>(n - 1)] = value.toDouble();
            if (field == QStringLiteral("sgqfjj%1").arg(n))
                r.stored.fees[static_cast<size_t>(n - 1)] = value.toDouble();
        }
        for (int i = 1; i <= fees::kFeeItems; ++i)
            if (field == QLatin1String(fees::feeItem(i).totalField))
                r.stored.itemTotals[static_cast<size_t>(i - 1)] = value.toDouble();
    }
}

// Fields of the rate summary flhz, with the fee summary's kind totals the
// fee run stores beside them (each kind summed over the categories, to the
// cent).
inline void setRates(reports::FeeResult& r, Fields fields)
{
    set(r.rates, fields);
    for (int i = 1; i <= fees::kFeeItems; ++i) {
        double sum = 0;
        for (int n = 1; n <= fees::kRatedCategories; ++n)
            sum += r.rates.number(fees::feeItem(i).amountField, n);
        r.stored.itemTotals[static_cast<size_t>(i - 1)] = rounding::cents(sum);
    }
}

inline reports::FeeResult result()
{
    reports::FeeResult r;
    r.info.gcmc = QStringLiteral("某港区散货码头");
    r.info.gcdh = QStringLiteral("P1");
    setRun(r, {{"jjzjf", 1000.5},    {"dezjf", 1200.49}, {"bxjzjf", 1100.5},  {"zxf", 300.5},
                   {"xxgcf2", 20.4},     {"xxgcf3", 30.6},   {"gcfhj", 5000.5},   {"bxjgcfhj", 4800.4},
                   {"gclb", QStringLiteral("二类工程")},    {"gd", QStringLiteral("外海，孤岛")},
                   {"dq", QStringLiteral("华北")},          {"sgjl", QStringLiteral("25公里以内")},
                   {"tax", 3.41}});
    setSummary(r, {{"qfid", 1}}); // current
    r.rates.present = true;
    return r;
}

// Range lists for the categories named, "1" each.
inline void use(reports::FeeResult& r, std::initializer_list<int> categories)
{
    for (int k : categories)
        r.summary.fields.insert(QStringLiteral("gjbh%1").arg(k), QString::number(k));
}

} // namespace feefixture
