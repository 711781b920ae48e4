#include "reports/jagcfrows.h"

#include "analysis/scratchtable.h"

namespace reports {

namespace {

// A text column takes the empty text, never Null: the sheets show every
// column as text.
QVariant text(const QVariant& value)
{
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isNull())
        ? QVariant(QString(QLatin1String("")))
        : value;
}

} // namespace

Status writeJagcfRows(const QSqlDatabase& project, const QString& table, const std::vector<JagcfRow>& rows)
{
    static const QStringList columns = {
        QStringLiteral("xh"),   QStringLiteral("debh"), QStringLiteral("mc"),   QStringLiteral("dw"),
        QStringLiteral("gcl"),  QStringLiteral("jjzjf"), QStringLiteral("rgf"), QStringLiteral("clf"),
        QStringLiteral("cjf"),  QStringLiteral("qtzjf"), QStringLiteral("qtfl"), QStringLiteral("jjfl"),
        QStringLiteral("lrfl"), QStringLiteral("hj"),   QStringLiteral("jjqt"), QStringLiteral("jjf"),
        QStringLiteral("lr"),   QStringLiteral("sj"),   QStringLiteral("jahj"), QStringLiteral("jadj")};
    analysis::ScratchTable scratch(project, table);
    if (!scratch.status().ok())
        return scratch.status();
    for (const JagcfRow& r : rows) {
        Status s = scratch.add(columns, {r.xh, text(r.debh), text(r.mc), text(r.dw), r.gcl, r.jjzjf, r.rgf, r.clf, r.cjf, r.qtzjf,
                                         r.qtfl, r.jjfl, r.lrfl, r.hj, r.jjqt, r.jjf, r.lr, r.sj, r.jahj, r.jadj});
        if (!s.ok())
            return s;
    }
    return Status::success();
}

} // namespace reports
