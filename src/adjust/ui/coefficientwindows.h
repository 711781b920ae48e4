#pragma once

#include "adjust/dialogrequests.h"
#include "estimate/chapterrules.h"

#include <QPointer>
#include <QWidget>

#include <memory>

struct TaskState;

namespace adjust::ui {

class CoefficientWindow;

// The coefficient dialogs of the chapter rules as modal Qt windows over the
// quota input window.
class CoefficientWindows final : public CoefficientDialogs {
public:
    CoefficientWindows(TaskState& task, QWidget* parent) : task_(task), parent_(parent) {}

    // Opens the dialog on the entry (a failure to open is returned), shows it
    // modally and returns when it has closed.
    Status show(CoefficientDialog dialog, const entry::EntryContext& context) override;

    // The window of a dialog, made but not opened.
    static std::unique_ptr<CoefficientWindow> create(CoefficientDialog dialog, const entry::EntryContext& context,
                                                     QWidget* parent);

private:
    TaskState& task_;
    QPointer<QWidget> parent_;
};

// The haul dialogs of the chapter rules as modal Qt windows over the quota
// input window. They read the haul rule of the quota being entered from the
// hydraulic-works book, the book every chapter rule belongs to.
class HaulWindows final : public HaulDialogs {
public:
    HaulWindows(TaskState& task, QWidget* parent) : task_(task), parent_(parent) {}

    // Opens the dialog on the entry (a failure to open is returned), shows it
    // modally and returns when it has closed.
    Status show(HaulDialog dialog, const entry::EntryContext& context) override;

private:
    TaskState& task_;
    QPointer<QWidget> parent_;
};

// The chapter rules as the quota input window runs them: coefficient and haul
// dialogs as windows over `parent`.
entry::ChapterAdjustment chapterAdjustmentWithWindows(TaskState& task, QWidget* parent);

} // namespace adjust::ui
