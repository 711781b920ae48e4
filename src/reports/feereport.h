#pragma once

#include "common/feeresultstore.h"
#include "common/headerstore.h"
#include "common/status.h"
#include "fees/feetables.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

// What the fee summary and the fee detail read: the result of the last fee
// run (gystableres, qfhzb1, flhz) and the project header (info), each the
// first row of its table. The reports never write the result file.
namespace reports {

class Sheet;
struct SheetBook;

// One row of a table by field name; a table without a row gives an empty
// row, whose fields read as Null.
class FeeRow {
public:
    bool present = false;
    QHash<QString, QVariant> fields;

    // A field as stored; Null when the row or the field is absent.
    QVariant value(const QString& field) const { return fields.value(field); }
    // A number field; Null reads 0.
    double number(const QString& field) const { return fields.value(field).toDouble(); }
    // A text field; Null reads "".
    QString text(const QString& field) const { return fields.value(field).toString(); }
    // The field of a works category: stem followed by the category number.
    double number(const char* stem, int category) const;
    QString text(const char* stem, int category) const;
};

struct FeeResult {
    ProjectHeader info; // gcmc, gcdh (empty when the file has no header row)
    std::optional<feeresult::RunResult> totals; // gystableres; none without a row
    FeeRow summary; // qfhzb1
    fees::FeeSummary stored; // qfhzb1 as the fee run wrote it: the project's tax and fee kind totals
    FeeRow rates;   // flhz
    // What changed since the run, the words of a stale note (fees::changesSinceRun).
    feeresult::Changes changes;

    // Whether works category n has estimate tables: its range list is
    // neither Null nor the empty text. A list of blanks counts, as stored.
    bool inUse(int category) const;
    // What the fee summary's mark says of the result (qfhzb1.qfid; every
    // change of the estimate tables marks the row stale).
    feeresult::Mark mark() const;
    // The profit of works category n (1..12) that its fees carry: its fees
    // (sgqfjj) less its eight fee kinds (flhz), for the fill value its fees,
    // which are its profit alone. This is the profit every document prints
    // beside the category's fee kinds, so that they add up to its fees under
    // either fee rule: the supplementary rule's planned profit in flhz
    // (jhlr) is worked out from the category's totals and is not the profit
    // summed table by table that the fees carry. 0 for a category without
    // tables.
    double carriedProfit(int category) const;
};

// Reads the four rows. A missing table or field is a failure (the result
// file is damaged or of another version); a table without a row is not.
Result<FeeResult> readFeeResult(const QSqlDatabase& project);

// The captions of works categories 1 to 14 on the fee summary and the fee
// detail, spelt as these two sheets spell them.
QString feeCategoryCaption(int category);

// The refusal when the project has no fee result.
inline QString noFeeResultText()
{
    return QStringLiteral("本工程未取费！");
}

// The export of a report sheet into its form: the texts (and numbers, with
// the number format they were written under) of `from` in the block
// replace those of `to`, empty cells included; everything else of `to`
// stays as the form has it.
void copyCells(const Sheet& from, Sheet& to, int row1, int col1, int row2, int col2);

} // namespace reports
