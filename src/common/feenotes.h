#pragma once

#include "common/feeresultstore.h"

#include <QString>
#include <QStringList>

// The lines a document or a view carries about the fee result behind the
// figures it shows, so that a total is never taken for what it is not. Each
// line says first what changed since the last fee run (feeresult::Changes),
// then which figures of the document are still the run's and which are
// shown as they are now.
namespace feenotes {

// What the documents say of the estimate tables when nothing else is known
// of the change: the tables changed.
inline feeresult::Changes tablesChanged()
{
    feeresult::Changes changes;
    changes.tables = true;
    return changes;
}

// "注：估价表、专项费用在上次取费后已修改，": what changed since the run;
// a re-pricing to another region names both regions ("估价表、单价地区（取费
// 时为0，现为5）在上次取费后已修改，").
inline QString changedSinceRun(const feeresult::Changes& changes)
{
    QStringList what;
    if (changes.tables)
        what << QStringLiteral("估价表");
    if (changes.region)
        what << QStringLiteral("单价地区（取费时为%1，现为%2）").arg(changes.runRegion).arg(changes.nowRegion);
    if (changes.specialFees)
        what << QStringLiteral("专项费用");
    if (changes.worksClass)
        what << QStringLiteral("工程类别（取费时为%1，现为%2）").arg(changes.runClass, changes.nowClass);
    if (what.isEmpty())
        what << QStringLiteral("估价表");
    return QStringLiteral("注：") + what.join(QStringLiteral("、")) + QStringLiteral("在上次取费后已修改，");
}

// A document of the run's totals alone (the fee summary, the fee detail, the
// main results): every direct cost, the class, each fee and the totals on it
// are the run's; `specialFees` where it shows the run's special fees too.
inline QString staleTotals(const feeresult::Changes& changes, bool specialFees)
{
    return changedSinceRun(changes)
           + (specialFees ? QStringLiteral("本表的工程类别、定额直接费、各项取费、专项费用及合计均为上次取费的结果，请重新取费！")
                          : QStringLiteral("本表的工程类别、定额直接费、各项取费及合计均为上次取费的结果，请重新取费！"));
}
inline QString stale()
{
    return staleTotals(tablesChanged(), true);
}

// The same on a document that lists the estimate tables as they are now
// above the stored totals: the line, printed right above that direct cost,
// says that it and every line under it are the run's, and, where the tables
// changed, that the rows above no longer add up to it.
inline QString staleUnderCurrentRows(const feeresult::Changes& changes)
{
    return changedSinceRun(changes) + QStringLiteral("以下定额直接费合计及其下各行均为上次取费的结果")
           + (changes.tables ? QStringLiteral("，不是上列估价表的合计") : QString())
           + QStringLiteral("，请重新取费！");
}
inline QString staleUnderCurrentRows()
{
    return staleUnderCurrentRows(tablesChanged());
}

// What a document quoting tables at the run's figures shows besides them.
enum class Quoted {
    Tables,       // the tables alone (the unit estimate analysis summaries)
    SpecialFees,  // the run's special fees under them (the bid quotation, the bill of quantities)
    BillItems,    // bill items headed by their quantity and direct cost as they are now (the bill-item fee table)
};

// The same on a document that lists each estimate table the fee run
// charged fees or tax (categories A to M) at the run's quantity, direct
// cost, fees, unit price and amount, the run's direct cost split as the
// table's parts are now (the run keeps no parts), and the tables of no fee
// and no tax (category N, or in no category) as they are now.
inline QString staleQuotedRows(const feeresult::Changes& changes, Quoted quoted = Quoted::Tables)
{
    QString text = changedSinceRun(changes)
                   + QStringLiteral("本表计取费用或税金的估价表（A～M类）仍按上次取费时的工程量、直接费、各项取费、单价和金额列出"
                                    "（直接费按估价表现在的人工、材料、船机费比例分列），"
                                    "N类及未列入取费类别的估价表按现在的内容列出");
    if (quoted == Quoted::SpecialFees)
        text += QStringLiteral("，专项费用为上次取费的结果");
    if (quoted == Quoted::BillItems)
        text += QStringLiteral("，清单项目一行的工程量、直接费及人工、材料、船机费按现在的内容列出");
    return text + QStringLiteral("，请重新取费！");
}
inline QString staleQuotedRows()
{
    return staleQuotedRows(tablesChanged());
}

// The same on the unit estimate analysis, whose lines are the tables as
// they are now above the direct cost and fees of the last fee run; a table
// of no fee and no tax is shown as it is now throughout.
inline QString staleAnalysedFees(const feeresult::Changes& changes)
{
    return changedSinceRun(changes)
           + QStringLiteral("本表A～M类估价表的定额直接费、各项取费、税金及单位单价均为上次取费的结果，"
                            "其上各行为估价表现在的内容；N类及未列入取费类别的估价表全部按现在的内容列出，请重新取费！");
}
inline QString staleAnalysedFees()
{
    return staleAnalysedFees(tablesChanged());
}

// The special fees as they are now, their tax at the run's rate: where they
// changed, the fee documents still hold the run's sum.
inline QString staleSpecialFees(const feeresult::Changes& changes, const QString& runSum)
{
    if (changes.specialFees)
        return changedSinceRun(changes)
               + QStringLiteral("本表为现在的专项费用，税金按上次取费的税率计算，各取费表仍为上次取费的专项费用合计%1元，请重新取费！")
                     .arg(runSum);
    return changedSinceRun(changes) + QStringLiteral("本表的税金按上次取费的税率计算，请重新取费！");
}

// The cover's project cost, the run's.
inline QString staleCover(const feeresult::Changes& changes)
{
    return changedSinceRun(changes) + QStringLiteral("封面的工程造价为上次取费的结果，请重新取费！");
}

// The brief query's totals, the run's.
inline QString staleBrief(const feeresult::Changes& changes)
{
    return changedSinceRun(changes) + QStringLiteral("以下定额直接费、专项费用及各项合计均为上次取费的结果，请重新取费！");
}

// A document that lists the estimate tables of a project whose fees were
// never calculated: it ends without any total, and says why.
inline QString notCalculated()
{
    return QStringLiteral("注：本工程未取费，本表没有定额直接费合计及各项取费，请先取费！");
}

} // namespace feenotes
