#include "adjust/ui/coefficientwindows.h"

#include "adjust/chapters.h"
#include "adjust/ui/concretewindows.h"
#include "adjust/ui/earthworkwindows.h"
#include "adjust/ui/groundwindows.h"
#include "adjust/ui/pilewindows.h"
#include "common/appstate.h"

namespace adjust::ui {

std::unique_ptr<CoefficientWindow> CoefficientWindows::create(CoefficientDialog dialog,
                                                             const entry::EntryContext& context, QWidget* parent)
{
    switch (dialog) {
    case CoefficientDialog::XSXZ1: return std::make_unique<XSXZ1>(context, parent);
    case CoefficientDialog::xsxz102: return std::make_unique<xsxz102>(context, parent);
    case CoefficientDialog::xsxz103: return std::make_unique<xsxz103>(context, parent);
    case CoefficientDialog::xsxz104: return std::make_unique<xsxz104>(context, parent);
    case CoefficientDialog::xsxz105: return std::make_unique<xsxz105>(context, parent);
    case CoefficientDialog::xsxz201: return std::make_unique<xsxz201>(context, parent);
    case CoefficientDialog::xsxz202: return std::make_unique<xsxz202>(context, parent);
    case CoefficientDialog::xsxz203: return std::make_unique<xsxz203>(context, parent);
    case CoefficientDialog::xsxz204: return std::make_unique<xsxz204>(context, parent);
    case CoefficientDialog::xsxz205: return std::make_unique<xsxz205>(context, parent);
    case CoefficientDialog::xsxz206: return std::make_unique<xsxz206>(context, parent);
    case CoefficientDialog::xsxz207: return std::make_unique<xsxz207>(context, parent);
    case CoefficientDialog::xsxz208: return std::make_unique<xsxz208>(context, parent);
    case CoefficientDialog::xsxz209: return std::make_unique<xsxz209>(context, parent);
    case CoefficientDialog::xsxz301: return std::make_unique<xsxz301>(context, parent);
    case CoefficientDialog::xsxz302: return std::make_unique<xsxz302>(context, parent);
    case CoefficientDialog::xsxz304: return std::make_unique<xsxz304>(context, parent);
    case CoefficientDialog::xsxz307: return std::make_unique<xsxz307>(context, parent);
    case CoefficientDialog::xsxz401: return std::make_unique<xsxz401>(context, parent);
    case CoefficientDialog::xsxz402: return std::make_unique<xsxz402>(context, parent);
    }
    return nullptr;
}

Status CoefficientWindows::show(CoefficientDialog dialog, const entry::EntryContext& context)
{
    std::unique_ptr<CoefficientWindow> window = create(dialog, context, parent_);
    Status opened = window->prepare();
    if (!opened.ok())
        return opened;
    // The quota input window keeps the focus unless one of its own windows is open.
    const bool allowed = context.state.allowDeactivate;
    context.state.allowDeactivate = true;
    window->exec();
    context.state.allowDeactivate = allowed;
    return Status::success();
}

entry::ChapterAdjustment chapterAdjustmentWithWindows(QWidget* parent, std::shared_ptr<HaulDialogs> haul)
{
    auto coefficient = std::make_shared<CoefficientWindows>(parent);
    if (!haul)
        haul = std::make_shared<NotAvailableHaulDialogs>();
    return [coefficient, haul](int chapter, const entry::EntryContext& context) {
        return AdjustQuotaChapter(chapter, context, {*coefficient, *haul});
    };
}

} // namespace adjust::ui
