#pragma once

#include "common/numtext.h"
#include "common/status.h"

#include <QDialog>

#include <functional>
#include <map>
#include <utility>
#include <vector>

class Prompter;
class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// What the haul and rebar dialogs share: the font of their design, the
// number boxes (the typed text kept as typed and read whole, the whole text
// selected on focus), Enter in a box moving
// the focus to the next box and from the last one to the confirming button,
// centring, and the error report that leaves the dialog open. Closing by the frame or Esc rejects:
// nothing is changed. Enter on a focused button presses it.
class HaulForm : public QDialog {
    Q_OBJECT
protected:
    HaulForm(const char* objectName, const QString& caption, Prompter& prompter, QWidget* parent);

    QLabel* label(const char* name, const QString& text);
    // A number box read by the field `field` (a distance or a content).
    QLineEdit* numberBox(const char* name, const QString& text, const num::Field& field, bool rightAligned = true);
    // Every shown and enabled number box read by its field, as the dialog's
    // OK does first: false after a refusal, which names the box and gives it
    // the focus. A number longer than textlimits::kNumberText characters is
    // refused too: it could not be kept as typed in the table's name. Each
    // box read then holds its number as read (numberbox::takeShown), so what
    // the dialog writes is what was read.
    bool boxesRead();
    QCheckBox* checkBox(const char* name, const QString& text);
    QPushButton* button(const char* name, const QString& caption);
    // The buttons side by side, centred on their own row.
    static QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons);
    // The water and the land distance (km) with "长江干线" beneath them, rows
    // 0 to 2 of `grid`, as the water-and-land haul dialogs show them.
    struct WaterLandBoxes {
        QLineEdit* water;     // Text1
        QLineEdit* land;      // Text2
        QCheckBox* trunkLine; // Check1
    };
    WaterLandBoxes waterLandRows(QGridLayout* grid, const QString& water, const QString& land);
    // Enter typed in `box` runs `action` instead of anything else.
    void onEnter(QLineEdit* box, std::function<void()> action);
    // Enter in the last number box of a dialog takes the focus to its
    // confirming button, which the next Enter presses.
    void onEnterFocus(QLineEdit* box, QPushButton* button);
    // The failure in an error box; the dialog stays open for another try,
    // unless no input can get past it (a haul line the quota lacks): then
    // the dialog is left as by Esc, with nothing changed.
    void report(const Status& failure);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    Prompter& prompter_;

private:
    std::vector<std::pair<QLineEdit*, num::Field>> fields_;
    std::map<QObject*, std::function<void()>> enterActions_;
};
