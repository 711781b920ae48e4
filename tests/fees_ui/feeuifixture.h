#pragma once

#include "estimate/projectfixture.h"
#include "fees/feerun.h"
#include "support/scriptedprompter.h"
#include "support/teststate.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>

#include <functional>

// Runs `step` on the dialog named `name` once it is shown (modal dialogs
// are shown from inside exec(), so the step waits in the event loop).
inline void onDialog(const QString& name, std::function<void(QDialog*)> step)
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [name, step, timer, poll] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QDialog*>(w);
            if (d && d->objectName() == name && d->isVisible()) {
                step(d);
                return;
            }
        }
        if (timer->elapsed() < 5000)
            QTimer::singleShot(10, *poll);
        else
            ADD_FAILURE() << "no dialog " << name.toStdString();
    };
    QTimer::singleShot(0, *poll);
}

// A result file with estimate tables, the program's state and a scripted
// prompter, for the windows of the fee run.
class FeeWindowTest : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        state.programDir = fixtures::programDir();
        state.workDir = dir.path();
        state.estimateKind = 1;
        state.project.worksClass = 1;
        run_.open(state, state.project);
    }

    // Tables 1..n named 表n, quantity 2, base prices 100 n (and market, comparison a little more).
    void addTables(int n)
    {
        for (int k = 1; k <= n; ++k) {
            addTable({k, 2, 1, 0, 0, {100.0 * k, 110.0 * k, 105.0 * k}});
            addLine(k, 1, {"50-  1- 1", 1});
        }
    }

    template <class T = QWidget>
    static T* child(QWidget* window, const QString& name)
    {
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    // Shown and active, so that focus moves as it does for the estimator.
    static void showActive(QWidget* window)
    {
        window->show();
        window->activateWindow();
        QApplication::processEvents();
    }

    static void press(QWidget* target, int key)
    {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &down);
    }

    TestState state;
    ScriptedPrompter prompter;
    fees::FeeRun run_;
};
