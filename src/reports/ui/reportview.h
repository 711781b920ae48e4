#pragma once

#include <QDialog>

#include <initializer_list>

class QPushButton;

namespace reports {

// A screen report view: a modal window centred on the screen, sizable,
// whose return button accepts it (the output window comes back) while its
// close box and Esc reject it (the output window stays hidden).
class ReportView : public QDialog {
    Q_OBJECT
public:
    ReportView(const char* objectName, const QString& caption, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

    // A button pressed by its click, its Alt key, or Enter while it has the focus.
    QPushButton* button(const char* objectName, const QString& caption);
    // The return button, "&F.返回" unless told otherwise.
    QPushButton* returnButton(const char* objectName = "Command1", const QString& caption = QStringLiteral("&F.返回"));
    // The grid filling the window, the buttons in a row beneath it.
    void layOutGrid(QWidget* grid, std::initializer_list<QPushButton*> buttons);
    // The window at its design size (client area in twips), larger where
    // its content needs more, within the screen.
    void sizeToContent(int widthTwips, int heightTwips);
};

} // namespace reports
