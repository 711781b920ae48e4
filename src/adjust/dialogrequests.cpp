/*
 * Gives the dialog enumerators their window names and implements both dialog interfaces for an
 * entry that runs without windows. Each of those show() methods ignores which dialog was asked
 * for, sends one message through the context's prompter and reports success, so the calling rule
 * carries on with an untouched buffer.
 */
#include "adjust/dialogrequests.h"

#include "common/prompter.h"
#include "estimate/entrypricing.h"

namespace adjust {

namespace {

// Shared by both implementations so that they show the same text; it has an Ok button only, and no
// answer is read.
void notAvailable(Prompter& prompter)
{
    prompter.message(QStringLiteral("该功能尚未提供"), Prompter::Buttons::Ok, Prompter::Icon::Information);
}

} // namespace

QString dialogName(CoefficientDialog dialog)
{
    // There is no default label, so a compiler that checks switches over enums can point out an
    // enumerator added without a name.
    switch (dialog) {
    case CoefficientDialog::XSXZ1: return QStringLiteral("XSXZ1");
    case CoefficientDialog::xsxz102: return QStringLiteral("xsxz102");
    case CoefficientDialog::xsxz103: return QStringLiteral("xsxz103");
    case CoefficientDialog::xsxz104: return QStringLiteral("xsxz104");
    case CoefficientDialog::xsxz105: return QStringLiteral("xsxz105");
    case CoefficientDialog::xsxz201: return QStringLiteral("xsxz201");
    case CoefficientDialog::xsxz202: return QStringLiteral("xsxz202");
    case CoefficientDialog::xsxz203: return QStringLiteral("xsxz203");
    case CoefficientDialog::xsxz204: return QStringLiteral("xsxz204");
    case CoefficientDialog::xsxz205: return QStringLiteral("xsxz205");
    case CoefficientDialog::xsxz206: return QStringLiteral("xsxz206");
    case CoefficientDialog::xsxz207: return QStringLiteral("xsxz207");
    case CoefficientDialog::xsxz208: return QStringLiteral("xsxz208");
    case CoefficientDialog::xsxz209: return QStringLiteral("xsxz209");
    case CoefficientDialog::xsxz301: return QStringLiteral("xsxz301");
    case CoefficientDialog::xsxz302: return QStringLiteral("xsxz302");
    case CoefficientDialog::xsxz304: return QStringLiteral("xsxz304");
    case CoefficientDialog::xsxz307: return QStringLiteral("xsxz307");
    case CoefficientDialog::xsxz401: return QStringLiteral("xsxz401");
    case CoefficientDialog::xsxz402: return QStringLiteral("xsxz402");
    }
    // Reached only by a value that matches no case; the caller then gets a null string.
    return QString();
}

// A separate overload, chosen by the enum type, so a new haul dialog needs its name here and not
// above.
QString dialogName(HaulDialog dialog)
{
    switch (dialog) {
    case HaulDialog::yjsr: return QStringLiteral("yjsr");
    case HaulDialog::xsxz303: return QStringLiteral("xsxz303");
    case HaulDialog::xsxz305: return QStringLiteral("xsxz305");
    case HaulDialog::xsxz3051: return QStringLiteral("xsxz3051");
    case HaulDialog::xsxz306: return QStringLiteral("xsxz306");
    }
    return QString();
}

Status NotAvailableCoefficientDialogs::show(CoefficientDialog, const entry::EntryContext& context)
{
    // Only the prompter of the context is used.
    notAvailable(context.prompter);
    return Status::success();
}

Status NotAvailableHaulDialogs::show(HaulDialog, const entry::EntryContext& context)
{
    notAvailable(context.prompter);
    // Success, because a failure would make the chapter rule report an error and end early.
    return Status::success();
}

} // namespace adjust
