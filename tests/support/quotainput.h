#pragma once

// The quota input window of the window tests (GUI test programs only).

#include "adjust/ui/coefficientwindows.h"
#include "estimate/ui/newfile.h"

#include <QApplication>
#include <QSqlDatabase>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace guitest {

// Opens the quota input window on `project` as the compilation window opens
// it: the adjustments' windows answer its chapter rules, it is shown and
// active, and the number of each table it writes is added to `written`. A
// project that does not load fails the test.
inline void openQuotaInput(std::unique_ptr<newfile>& window, TestState& state, pricing::PricingState& pricing,
                           entry::EntryBuffer& buffer, Prompter& prompter, const QSqlDatabase& project,
                           std::vector<int>& written)
{
    window = std::make_unique<newfile>(state, state.project, state, pricing, buffer, prompter);
    window->entry().setChapterAdjustment(adjust::ui::chapterAdjustmentWithWindows(state, window.get()));
    ASSERT_TRUE(window->load(project));
    window->show();
    window->activateWindow();
    QApplication::processEvents();
    QObject::connect(window.get(), &newfile::tableWritten, [&written](int number) { written.push_back(number); });
}

} // namespace guitest
