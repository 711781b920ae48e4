#pragma once

#include <QString>

// The lines a document or a view carries about the fee result behind the
// figures it shows, so that a total is never taken for what it is not.
namespace feenotes {

// The fee result is older than the estimate tables (qfhzb1.qfid 0): the
// totals shown are the last fee run's.
inline QString stale()
{
    return QStringLiteral("注：估价表在上次取费后已修改，本表的取费合计仍为上次取费的结果，请重新取费！");
}

// The same on a document that lists the estimate tables as they are now
// above the stored totals: the rows no longer add up to the direct cost
// under them, and the line, printed right above that direct cost, says so.
inline QString staleUnderCurrentRows()
{
    return QStringLiteral("注：估价表在上次取费后已修改，以下定额直接费合计及其下各行均为上次取费的结果，"
                          "不是上列估价表的合计，请重新取费！");
}

// The same on a document that lists each estimate table the fee run
// charged at the run's quantity, direct cost, fees, unit price and amount
// (the bid quotation, the bill of quantities, the unit estimate analysis
// summaries, the bill-item fee table), the run's direct cost split as the
// table's parts are now (the run keeps no parts), and a table of no fees as
// it is now.
inline QString staleQuotedRows()
{
    return QStringLiteral("注：估价表在上次取费后已修改，本表计取费用的估价表仍按上次取费时的工程量、直接费、"
                          "各项取费、单价和金额列出（直接费按估价表现在的人工、材料、船机费比例分列），"
                          "不取费的估价表按现在的内容列出，请重新取费！");
}

// The same on the unit estimate analysis, whose lines are the tables as
// they are now above the direct cost and fees of the last fee run.
inline QString staleAnalysedFees()
{
    return QStringLiteral("注：估价表在上次取费后已修改，本表各定额直接费、各项取费、税金及单位单价均为上次取费的结果，"
                          "其上各行为估价表现在的内容，请重新取费！");
}

// A document that lists the estimate tables of a project whose fees were
// never calculated: it ends without any total, and says why.
inline QString notCalculated()
{
    return QStringLiteral("注：本工程未取费，本表没有定额直接费合计及各项取费，请先取费！");
}

} // namespace feenotes
