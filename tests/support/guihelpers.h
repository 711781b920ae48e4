#pragma once

// Helpers of the window tests (GUI test programs only).

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace guitest {

// Runs `act` on the modal window of type T once the event loop of its
// exec() runs; fails when no such window is shown.
template <class T>
void whenShown(std::function<void(T*)> act)
{
    QTimer::singleShot(0, [act] {
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr) << "no modal window of the expected kind";
        act(window);
    });
}

// Saves a picture of the window when ZQ_SHOTS_DIR names a folder.
inline void shoot(QWidget* window, const char* name)
{
    const QString folder = qEnvironmentVariable("ZQ_SHOTS_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window->grab().save(folder + QLatin1Char('/') + QString::fromLatin1(name));
}

} // namespace guitest
