#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Helpers shared by the windows of every area.
namespace formhelpers {

// A control of kind W (a label, box, button, frame) with its text and
// objectName, the name tests and the design find it by.
template <class W>
W* named(const char* name, const QString& text, QWidget* parent)
{
    auto* w = new W(text, parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// CenterForm: the window in the middle of its screen.
void centre(QWidget* window);
// The width a window needs for its whole title beside the frame's icon and
// buttons.
int titleWidth(const QWidget* window);
// A small dialog opens at least titleWidth() wide, so its title is never cut
// short ("系…择"). Called when the window is about to show, once its layout
// has sized it.
void fitTitle(QWidget* window);
// A label with its objectName, in the windows' dark grey unless told otherwise.
QLabel* label(const char* name, const QString& text, QWidget* parent);
QLineEdit* box(const char* name, QWidget* parent);
// A button that only its own click (or its Alt key) presses: Enter in another
// control never reaches it.
QPushButton* button(const char* name, const QString& caption, QWidget* parent);
// A button of a dialog whose boxes use Enter themselves: Enter presses it
// while it has the focus, as a click does.
QPushButton* enterButton(const char* name, const QString& caption, QWidget* parent);
// Closes a window through its MDI frame when it sits in one (so the frame goes
// with it), else the window itself.
void closeWindow(QWidget* window);
// SelectAllText, once the focus has arrived.
void selectAllLater(QLineEdit* box);
// The box holds what the user types up to `width` (num::textWidth, a Chinese
// character counting 2), the width its field is stored in: a typed or pasted
// text is cut there, and the box says so (widthText) in its tool tip and,
// at the cut, in a tip shown below it.
void limitWidth(QLineEdit* box, int width);
// "此栏最多15个汉字或30个字母、数字" for a width of 30.
QString widthText(int width);

} // namespace formhelpers
