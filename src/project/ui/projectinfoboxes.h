#pragma once

#include <QComboBox>
#include <QLineEdit>

#include <utility>
#include <vector>

class Prompter;
class QEvent;
class QGridLayout;
class QDialog;
class QKeyEvent;

// The project's information boxes as the new-project window and the project
// header window both show them: code, name, unit and quantity of the works,
// compiler, reviewer, date and unit-price region (editable list), with their
// captions, their widths, the quantity that never stays at 0, the warning on
// a code over ten characters and Enter moving down the boxes.
class ProjectInfoBoxes {
public:
    // Where Enter in a box moves the focus.
    using EnterChain = std::vector<std::pair<QObject*, QWidget*>>;

    ProjectInfoBoxes(QWidget* parent, Prompter& prompter);

    // The captioned rows Label1 to Label8 from `row` on, each field spanning
    // `fieldColumns` columns from column 1; returns the next free row.
    int addRows(QGridLayout* grid, int row, int fieldColumns) const;
    // Every box and the region list's text box report to `filter`.
    void watch(QObject* filter) const;
    // Enter from each box to the next, from the code down to the region list.
    EnterChain enterChain() const;
    // The shared handling of a box's event: the code's length warned of as
    // the code box is left, Enter moving along `chain` (the region list's text
    // box counting as the list). True when the event was taken.
    bool handle(QObject* watched, QEvent* event, const EnterChain& chain) const;

    // The box of an object name a refusal gives the focus to ("dm",
    // "djdq", "gcjlsl"); the code box for any other.
    QWidget* named(const char* objectName) const;

    // The boxes' texts into the entries of either window.
    template <class Entries>
    void fill(Entries& e) const;

    QLineEdit* dm = nullptr;
    QLineEdit* mc = nullptr;
    QLineEdit* jldw = nullptr;
    QLineEdit* gcjlsl = nullptr;
    QLineEdit* bzr = nullptr;
    QLineEdit* jhr = nullptr;
    QLineEdit* bzrqtxt = nullptr;
    QComboBox* djdq = nullptr;

private:
    QWidget* parent_;
    Prompter& prompter_;
};

// Neither window has a default button: Enter is swallowed (the boxes'
// Enter chain moves the focus). Esc is the window's Cancel: the window closes
// storing nothing. True when `event` was one of the two keys.
bool swallowEscAndEnter(QDialog* window, QKeyEvent* event);

template <class Entries>
void ProjectInfoBoxes::fill(Entries& e) const
{
    e.code = dm->text();
    e.name = mc->text();
    e.unit = jldw->text();
    e.quantity = gcjlsl->text();
    e.compiledBy = bzr->text();
    e.reviewer = jhr->text();
    e.date = bzrqtxt->text();
    e.region = djdq->currentText();
}
