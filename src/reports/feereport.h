#pragma once

#include "common/feeresultstore.h"
#include "common/headerstore.h"
#include "common/status.h"
#include "fees/feetables.h"
#include "reports/feereportdata.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

// The one reading of the fee result (FeeResult, reports/feereportdata.h):
// the result of the last fee run (gystableres, qfhzb1, flhz, each the first
// row of its table, and the fee basis gystablenr) and the project header
// (info). The reports never write the result file.
namespace reports {

class Sheet;
struct SheetBook;

// Reads the fee result whole: the header, the four tables of the run and,
// where the result is stale, what changed since. A missing table or field
// is a failure (the result file is damaged or of another version); a table
// without a row is not. The report passes read it through
// feedata::feeResultOfRun.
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
