#include "reports/estimatetableview.h"

#include "common/database.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "reports/pricekinds.h"

#include <QSqlQuery>

namespace reports {

namespace {

const QString kMissing = QStringLiteral("N/A");

struct LibraryName {
    QString name, spec, unit;
};

// The library row of a code, or N/A three times.
Result<LibraryName> lookUp(const QSqlDatabase& basePriceLib, const QSqlDatabase& suppLib, const QString& code)
{
    const QStringView prefix = QStringView(code).left(2);
    QSqlDatabase library = suppLib;
    QString sql;
    QString operation;
    if (prefix == QLatin1String("BC")) {
        sql = QStringLiteral("select clmc, clgg, cldw from bccltab where clbh=? order by rowid limit 1");
        operation = QStringLiteral("读补充材料库 bccl.mdb");
    } else if (prefix == QLatin1String("BJ")) {
        sql = QStringLiteral("select cjmc, cjgg, cjdw from bccj where cjbh=? order by rowid limit 1");
        operation = QStringLiteral("读补充船机库 bccl.mdb");
    } else {
        library = basePriceLib;
        sql = QStringLiteral("select clmc, clsm, cldw from nhcl where clbh=? order by rowid limit 1");
        operation = QStringLiteral("读基价库");
    }
    Result<QSqlQuery> query = db::exec(library, sql, {code}, operation);
    if (!query.ok())
        return query.status();
    if (!query->next())
        return LibraryName{kMissing, kMissing, kMissing};
    return LibraryName{query->value(0).toString(), query->value(1).toString(), query->value(2).toString()};
}

} // namespace

QString tableLineNumber(int i, const QVariant& kind)
{
    const QString digits = QString::number(i);
    switch (kind.isNull() ? 0 : kind.toInt()) {
    case 0: return digits;
    case 1: return digits + QStringLiteral(" 加");
    case 2: return digits + QStringLiteral(" 换");
    case 3: return digits + QStringLiteral(" 插");
    case 4: return digits + QStringLiteral(" 修");
    default: return QString();
    }
}

QString EstimateTableView::coefficientText() const
{
    return QStringLiteral("调整系数：") + num::format(factor, 3);
}

QString EstimateTableView::lineCountText() const
{
    return QStringLiteral("工料机项数：") + QString::number(lines.size());
}

QString EstimateTableView::unitPriceText(int kind) const
{
    const QString price =
        degclsl == 0 ? QString() : num::format(factor * (tablePrice[static_cast<size_t>(kind - 1)] / degclsl), 2);
    return QStringLiteral("每") + unit + QStringLiteral(": ") + price + QStringLiteral("元");
}

QString EstimateTableView::linePrice(size_t line, int kind) const
{
    return num::format(lines.at(line).prices[static_cast<size_t>(kind - 1)], 2);
}

Result<EstimateTableView> readEstimateTableView(const QSqlDatabase& project, const QSqlDatabase& basePriceLib,
                                                const QSqlDatabase& suppLib, int number)
{
    Result<QSqlQuery> head = db::exec(project,
                                      QStringLiteral("select debh, demc, dedw, degcl, degclsl, tzxs, dejj, descj, debxj "
                                                     "from dejg where gjbxh=? order by rowid limit 1"),
                                      {number}, QStringLiteral("读估价表"));
    if (!head.ok())
        return head.status();
    if (!head->next())
        return Status::failure(QStringLiteral("读估价表"), QStringLiteral("no estimate table %1").arg(number))
            .withUserText(QStringLiteral("工程中没有第 %1 号估价表，请重新打开工程。").arg(number));
    EstimateTableView view;
    view.quotaNo = head->value(0).toString();
    view.name = head->value(1).toString();
    view.unit = head->value(2).toString();
    view.quantity = num::numberText(head->value(3).toDouble());
    view.degclsl = head->value(4).toInt();
    view.unitQuantity = QString::number(view.degclsl);
    view.factor = rounding::adjustFactor(head->value(5).toDouble());
    for (int k = 0; k < 3; ++k)
        view.tablePrice[static_cast<size_t>(k)] = head->value(6 + k).toDouble();

    Result<QSqlQuery> lines = db::exec(project,
                                       QStringLiteral("select ljbh, de, kh, delx, jj, scj, bxj from data where gjbxh=? "
                                                      "order by ljsx, rowid"),
                                       {number}, QStringLiteral("读估价表的工料机"));
    if (!lines.ok())
        return lines.status();
    int i = 1;
    while (lines->next()) {
        const QString code = lines->value(0).toString();
        Result<LibraryName> named = lookUp(basePriceLib, suppLib, code);
        if (!named.ok())
            return named.status();
        TableViewLine line;
        line.number = tableLineNumber(i, lines->value(3));
        line.name = named->name;
        line.spec = named->spec;
        line.unit = named->unit;
        line.consumption = num::format(lines->value(1).toDouble(), 3);
        if (lines->value(2).toInt() == 1)
            line.consumption = QLatin1Char('(') + line.consumption + QLatin1Char(')');
        for (int k = 0; k < 3; ++k)
            line.prices[static_cast<size_t>(k)] = lines->value(4 + k).toDouble();
        view.lines.push_back(std::move(line));
        ++i;
    }
    return view;
}

QString tableViewButtonText(int kind)
{
    return QStringLiteral("&J.") + priceKindName(kind);
}

} // namespace reports
