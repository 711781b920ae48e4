#pragma once

class QApplication;
class QIcon;

// What the program sets once for all its windows: Qt's own Chinese
// translation of its dialogs (the standard buttons read 确定, 取消, 是, 否),
// the program's window icon, and the key rule every window shares: Enter
// presses the button that has the focus. Safe to call more than once.
void setUpApplication(QApplication& app);

// The program's icon: a harbour crane over water, drawn in code.
QIcon programIcon();
