/*
 * Runs one modal resource lookup for an admixture slot and turns the code it hands back into a
 * code with its caption. Both libraries are opened before the window exists and read again for the
 * caption after it has closed, so the two file objects have to outlive the lookup. A failure on
 * the way is told and ends, like a cancelled lookup, in an empty result.
 */
#include "libraries/ui/gljcxbh2.h"

#include "common/appsettings.h"
#include "common/database.h"
#include "common/errorreport.h"
#include "common/prompter.h"
#include "libraries/mixfamilies.h"
#include "libraries/ui/gljcxbh.h"

namespace mixlookup {

std::optional<mixlib::SlotPick> pick(AppSettings& state, Prompter& prompter, QWidget* parent)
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
    // No value means cancelled, an empty one that no item row was current.
    if (!code || code->isEmpty())
        return std::nullopt;
    Result<QString> caption = mixlib::componentCaption(basePrice.database(), suppLib.database(), *code);
    if (!caption.ok()) {
        showErrorMessage(prompter, caption.status(), QStringLiteral("所选工料的名称读不出来。"));
        return std::nullopt;
    }
    return mixlib::SlotPick{*code, *caption};
}

} // namespace mixlookup
