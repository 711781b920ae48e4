#include "libraries/ui/gljcxbh2.h"

#include "common/appstate.h"
#include "common/database.h"
#include "common/errorreport.h"
#include "common/prompter.h"
#include "libraries/ui/gljcxbh.h"

#include <QSqlQuery>

namespace mixlookup {

namespace {

// Interim: the slot caption of a code, until the shared caption rule lands.
Result<QString> captionOf(const QSqlDatabase& basePrice, const QSqlDatabase& suppLib, const QString& code)
{
    const bool supp = code.startsWith(QLatin1Char('B'));
    Result<QSqlQuery> row = db::exec(supp ? suppLib : basePrice,
                                     supp ? QStringLiteral("select clmc, clgg, cldw from bccltab where clbh=? limit 1")
                                          : QStringLiteral("select clmc, clsm, cldw from nhcl where clbh=? limit 1"),
                                     {code});
    if (!row.ok())
        return row.status();
    if (!row->next())
        return QString();
    const QVariant detail = row->value(1);
    return row->value(0).toString() + (detail.isNull() ? QString() : QLatin1Char(' ') + detail.toString())
           + QLatin1Char('(') + row->value(2).toString() + QLatin1Char(')');
}

} // namespace

std::optional<Pick> pick(AppState& state, Prompter& prompter, QWidget* parent)
{
    db::ScopedFile basePrice(state.workDir + QStringLiteral("zqjjk.mdb"), db::Access::ReadOnly);
    db::ScopedFile suppLib(state.workDir + QStringLiteral("bccl.mdb"), db::Access::ReadOnly);
    for (const db::ScopedFile* file : {&basePrice, &suppLib}) {
        if (!file->ok()) {
            showErrorMessage(prompter, file->status(), QStringLiteral("基价库 zqjjk.mdb 或补充料机库 bccl.mdb 打不开，无法查询。"));
            return std::nullopt;
        }
    }
    gljcxbh lookup(state, prompter, basePrice.database(), suppLib.database(), parent, gljcxbh::Profile::MixForm);
    if (!lookup.load())
        return std::nullopt;
    lookup.exec();
    const std::optional<QString> code = lookup.chosenCode();
    if (!code || code->isEmpty())
        return std::nullopt;
    Result<QString> caption = captionOf(basePrice.database(), suppLib.database(), *code);
    if (!caption.ok()) {
        showErrorMessage(prompter, caption.status(), QStringLiteral("所选工料的名称读不出来。"));
        return std::nullopt;
    }
    return Pick{*code, *caption};
}

} // namespace mixlookup
