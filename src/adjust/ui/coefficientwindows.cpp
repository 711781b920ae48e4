/*
 * Puts the rule dialogs on screen for the quota input window and ties them to the chapter rules.
 * chapterAdjustmentWithWindows() builds one CoefficientWindows and one HaulWindows over the same
 * task and parent and returns a callable that passes both to AdjustQuotaChapter() with the chapter
 * and the entry. A coefficient dialog is made by create(), opened by prepare() and then run; a
 * haul dialog goes to its function in hauldialogs. Both kinds are shown through showOwnWindow(),
 * which changes the shared TaskState only while the dialog runs.
 */
#include "adjust/ui/coefficientwindows.h"

#include "adjust/chapters.h"
#include "adjust/ui/concretewindows.h"
#include "adjust/ui/earthworkwindows.h"
#include "adjust/ui/groundwindows.h"
#include "adjust/ui/hauldialogs.h"
#include "adjust/ui/pilewindows.h"
#include "common/taskstate.h"
#include "estimate/entrysources.h"

namespace adjust::ui {

namespace {

// The quota input window keeps the focus unless one of its own windows is
// open: it lets a dialog of the rules have it while the dialog is shown.
template <class Show>
Status showOwnWindow(TaskState& task, Show&& show)
{
    // The former value is put back, not a plain false, so that a call made while the flag is
    // already true leaves it true for the outer window.
    const bool allowed = task.allowDeactivate;
    task.allowDeactivate = true;
    Status shown = std::forward<Show>(show)();
    task.allowDeactivate = allowed;
    return shown;
}

} // namespace

// Each dialog needs its own case here, as nothing else maps the enum to a class; a value without a
// case yields null. The window returned has not been prepared.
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

// prepare() runs before the focus flag is raised, so a dialog that cannot open returns its status
// with no window shown and the flag untouched. The result of exec() is not passed on: success here
// means that the dialog was shown and closed, not that the user confirmed it.
Status CoefficientWindows::show(CoefficientDialog dialog, const entry::EntryContext& context)
{
    std::unique_ptr<CoefficientWindow> window = create(dialog, context, parent_);
    Status opened = window->prepare();
    if (!opened.ok())
        return opened;
    return showOwnWindow(task_, [&window] {
        window->exec();
        return Status::success();
    });
}

// Unlike the coefficient windows, these functions both open and show their dialog, so a failure to
// open comes back from inside showOwnWindow(), after which the flag is restored as usual. xsxz306
// is the one dialog that gets no book.
Status HaulWindows::show(HaulDialog dialog, const entry::EntryContext& context)
{
    entry::EntryBuffer& buffer = context.buffer;
    const QSqlDatabase& book = context.sources.books.standard.database();
    Prompter& prompter = context.prompter;
    QWidget* parent = parent_;
    return showOwnWindow(task_, [&]() -> Status {
        switch (dialog) {
        case HaulDialog::yjsr: return hauldialogs::showYjsr(buffer, book, prompter, parent);
        case HaulDialog::xsxz303: return hauldialogs::showXsxz303(buffer, book, prompter, parent);
        case HaulDialog::xsxz305: return hauldialogs::showXsxz305(buffer, book, prompter, parent);
        case HaulDialog::xsxz3051: return hauldialogs::showXsxz3051(buffer, book, prompter, parent);
        case HaulDialog::xsxz306: return hauldialogs::showXsxz306(buffer, prompter, parent);
        }
        return Status::success();
    });
}

// The closure holds shared pointers, so its copies use the same two window objects and keep them
// alive. They hold the task by reference, so the task must outlive every copy.
entry::ChapterAdjustment chapterAdjustmentWithWindows(TaskState& task, QWidget* parent)
{
    auto coefficient = std::make_shared<CoefficientWindows>(task, parent);
    auto haul = std::make_shared<HaulWindows>(task, parent);
    return [coefficient, haul](int chapter, const entry::EntryContext& context) {
        return AdjustQuotaChapter(chapter, context, {*coefficient, *haul});
    };
}

} // namespace adjust::ui
