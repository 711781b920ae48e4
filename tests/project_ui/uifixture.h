/*
 * Each test gets its own folder, state and prompter; SetUp points the state at the folder before
 * the test body runs. The body writes its files with make, setPassword and priceFile, opens a
 * window on the state, and works its widgets by object name through child, click, type and the
 * event helpers. TearDown closes the database connections while the folder still exists, since the
 * members are destroyed only after it.
 */
#pragma once

// A working folder with result files and the program's state, for the tests
// of the project-file windows.

#include "common/database.h"
#include "project/password.h"
#include "project/resultfile.h"
#include "support/fixtures.h"
#include "support/scriptedprompter.h"
#include "support/teststate.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using fixtures::column;
using fixtures::value;
using fixtures::withFile;

class ProjectWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.programDir = fixtures::programDir();
        state.workDir = work.path();
        state.estimateKind = 1;
    }
    void TearDown() override { db::closeAll(); }

    // A result file of the working folder (or `folder`) with tables 1..tables.
    QString make(const QString& code, int tables = 0, std::function<void(ProjectHeader&)> edit = {},
                 const QString& folder = QString())
    {
        // The edit runs on the finished default header, so a test states only the fields that
        // matter to it. The returned path is built from `code`, not from the edited header.
        ProjectHeader h = fixtures::header(code);
        if (edit)
            edit(h);
        const QString where = folder.isEmpty() ? work.path() : folder;
        Status created = resultfile::create(fixtures::programDir(), where, h);
        EXPECT_TRUE(created.ok()) << created.text().toStdString();
        const QString path = resultfile::path(where, code);
        // The tables are named by code and number, so make("A", 2) writes A1 and A2; with the
        // default of 0 no row is added.
        for (int n = 1; n <= tables; ++n)
            run(path, "insert into dejg (gjbxh, demc, degcl, degclsl, tzxs, dejj, descj, debxj) "
                      "values (?, ?, 1, 1, 1, 10.4, 11, 12)",
                {n, code + QString::number(n)});
        return path;
    }
    void setPassword(const QString& path, const QString& password)
    {
        withFile(path, [&](const QSqlDatabase& file) { ASSERT_TRUE(password::set(file, password).ok()); });
    }
    void priceFile(int region)
    {
        // QFile::copy does not overwrite, so a region can be given its file once per folder;
        // region 0 becomes dj0.djk.
        ASSERT_TRUE(QFile::copy(fixtures::programDir() + "zqjgk.mdb", work.file(QStringLiteral("dj%1.djk").arg(region))));
    }

    static void run(const QString& path, const QString& sql, const QVariantList& values = {})
    {
        withFile(path, [&](const QSqlDatabase& file) {
            Status status = db::run(file, sql, values);
            // An assertion inside the lambda leaves only the lambda: the test is marked as failed,
            // but the caller goes on.
            ASSERT_TRUE(status.ok()) << status.text().toStdString();
        });
    }

    // Finds a widget at any depth by object name and type. A name that is missing or has another
    // type fails the test and returns null.
    template <class T = QWidget>
    static T* child(QWidget* window, const char* name)
    {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void click(QWidget* window, const char* button) { child<QPushButton>(window, button)->click(); }
    static void type(QWidget* window, const char* box, const QString& text)
    {
        // setText replaces the whole text and does not send textEdited; a test that needs the
        // effect of real typing sends keys instead.
        child<QLineEdit>(window, box)->setText(text);
    }

    // Types the characters one key at a time, as the keyboard would.
    static void keyClicks(QWidget* widget, const QString& text)
    {
        for (QChar c : text) {
            // A line edit inserts the text carried by the event, so characters without a key code
            // of their own, such as Chinese ones, pass as Key_unknown.
            QKeyEvent press(QEvent::KeyPress, c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_unknown,
                            Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &press);
            QKeyEvent release(QEvent::KeyRelease, c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_unknown,
                              Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &release);
        }
    }
    static void leftClick(QWidget* widget)
    {
        const QPointF at(2, 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        // On release the left button is the cause of the event but no longer held, hence NoButton
        // for the buttons still down.
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
    }

    // Runs `body` on the next modal window once it is shown; its objectName
    // goes to `name`.
    static void onNextModal(QString& name, std::function<void(QDialog*)> body)
    {
        // Call this before the action that opens the window: the timer fires once the modal window
        // runs its event loop. `name` is held by reference and must live until then, while `body`
        // is copied. If no modal dialog is active at that moment, `name` stays unchanged and
        // `body` is not run.
        QTimer::singleShot(0, [&name, body] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                name = dialog->objectName();
                body(dialog);
            }
        });
    }

    // Declared first and therefore destroyed last, after the state and the prompter.
    fixtures::WorkDir work;
    TestState state;
    ScriptedPrompter prompter;
};
