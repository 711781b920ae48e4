#pragma once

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

inline reports::FeeResult result()
{
    reports::FeeResult r;
    r.info.gcmc = QStringLiteral("某港区散货码头");
    r.info.gcdh = QStringLiteral("P1");
    set(r.totals, {{"jjzjf", 1000.5},    {"dezjf", 1200.49}, {"bxjzjf", 1100.5},  {"zxf", 300.5},
                   {"xxgcf2", 20.4},     {"xxgcf3", 30.6},   {"gcfhj", 5000.5},   {"bxjgcfhj", 4800.4},
                   {"gclb", QStringLiteral("二类工程")},    {"gd", QStringLiteral("外海，孤岛")},
                   {"dq", QStringLiteral("华北")},          {"sgjl", QStringLiteral("25公里以内")},
                   {"tax", 3.41}});
    set(r.summary, {{"qfid", 1}}); // current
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
