#pragma once

#include "reports/estimatefixture.h"

#include <QStringList>

// A project for the screen views: rows of any result table written field by
// field, and the supplementary library and base-price library the estimate
// table view names its lines from.
class ViewFixture : public EstimateFixture {
protected:
    // Adds a row (insertRow replaces the table's rows).
    void addRow(const char* table, const Fields& fields)
    {
        QStringList names;
        QStringList marks;
        QVariantList values;
        for (const auto& [name, value] : fields) {
            names.append(QString::fromLatin1(name));
            marks.append(QStringLiteral("?"));
            values.append(value);
        }
        run(QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(QLatin1String(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
            values);
    }

    // A fee result row of every one-row table, each holding `fields` of its own.
    void feeRun(const Fields& result, const Fields& summary, const Fields& rates = {})
    {
        insertRow("gystableres", result);
        insertRow("qfhzb1", summary);
        if (!rates.empty())
            insertRow("flhz", rates);
    }
};
