#pragma once

// Helpers of the window tests (GUI test programs only).

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QInputMethodEvent>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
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

// The centre of a cell of an item view, in its viewport's coordinates,
// after scrolling the cell into sight; fails when the cell has no rectangle.
inline QPoint cellCentre(QAbstractItemView* view, int row, int column = 0)
{
    const QModelIndex index = view->model()->index(row, column);
    // Rows just filled in are laid out first, so that the scroll bars know
    // how far the view can be scrolled (the user clicks once they are).
    view->doItemsLayout();
    view->scrollTo(index);
    const QRect rect = view->visualRect(index);
    EXPECT_TRUE(rect.isValid()) << "row " << row << ", column " << column << " is not shown";
    return rect.center();
}

// A user's click and double-click on a cell of a shown view, through the
// window system (the tests are built with QTEST_QPA_MOUSE_HANDLING): the view
// sees press, release (and press, double-click, release) as from a mouse.
inline void clickCell(QAbstractItemView* view, int row, int column = 0, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(view->viewport(), button, Qt::NoModifier, cellCentre(view, row, column));
}

inline void doubleClickCell(QAbstractItemView* view, int row, int column = 0)
{
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(view, row, column));
}

// Text typed as a user types it: ASCII key by key, every other character as
// an input method commits it (a Chinese input method in full-width mode
// gives "７", which no key of the keyboard does).
inline void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClicks(widget, QString(c));
        } else {
            QInputMethodEvent committed;
            committed.setCommitString(QString(c));
            QApplication::sendEvent(widget, &committed);
        }
    }
}

// A box's text replaced as a user replaces it: the focus in the box, all of
// it selected (Ctrl+A) and deleted (Backspace), then `text` typed as
// typeText() types it. An empty `text` leaves the box emptied by the keys.
inline void retype(QWidget* box, const QString& text)
{
    box->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    typeText(box, text);
}

// A user's choice of entry `index` of a combo box: its list opened and the
// entry clicked, so that the box tells of the choice as it does for a user.
// The box then shows entry `shown` (by default the one chosen; a window
// that refuses the choice puts its own back).
inline void chooseInCombo(QComboBox* box, int index, int shown = -1)
{
    box->showPopup();
    QApplication::processEvents();
    clickCell(box->view(), index);
    EXPECT_EQ(box->currentIndex(), shown < 0 ? index : shown) << "the entry was not taken as the window says";
}

// The same on a node of a tree, its parents unfolded so that it is seen.
inline QPoint itemCentre(QTreeWidget* tree, QTreeWidgetItem* item)
{
    tree->scrollToItem(item);
    const QRect rect = tree->visualItemRect(item);
    EXPECT_TRUE(rect.isValid()) << item->text(0).toStdString() << " is not shown";
    return rect.center();
}

inline void clickItem(QTreeWidget* tree, QTreeWidgetItem* item)
{
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, itemCentre(tree, item));
}

inline void doubleClickItem(QTreeWidget* tree, QTreeWidgetItem* item)
{
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, itemCentre(tree, item));
}

} // namespace guitest
