#pragma once

#include "adjust/dialogrequests.h"
#include "estimate/chapterrules.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace adjust::ui {

class CoefficientWindow;

// The coefficient dialogs of the chapter rules as modal Qt windows over the
// quota input window.
class CoefficientWindows final : public CoefficientDialogs {
public:
    explicit CoefficientWindows(QWidget* parent) : parent_(parent) {}

    // Opens the dialog on the entry (a failure to open is returned), shows it
    // modally and returns when it has closed.
    Status show(CoefficientDialog dialog, const entry::EntryContext& context) override;

    // The window of a dialog, made but not opened.
    static std::unique_ptr<CoefficientWindow> create(CoefficientDialog dialog, const entry::EntryContext& context,
                                                     QWidget* parent);

private:
    QPointer<QWidget> parent_;
};

// The chapter rules as the quota input window runs them: coefficient dialogs
// as windows over `parent`, haul dialogs through `haul` (by default the
// stand-in that says they are not available yet).
entry::ChapterAdjustment chapterAdjustmentWithWindows(QWidget* parent,
                                                      std::shared_ptr<HaulDialogs> haul = nullptr);

} // namespace adjust::ui
