#pragma once

#include "adjust/concrete.h"
#include "adjust/concretedialogs.h"
#include "common/numtext.h"
#include "common/status.h"
#include "estimate/entrypricing.h"

#include <QDialog>

#include <map>

#include <set>
#include <utility>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace adjust::ui {

// The frame every 系数选择 dialog shares: caption, font, the one button
// Command1 "&O.确定", number boxes, and the OK that applies the dialog's rule to
// a copy of the entry buffer and keeps the copy only when the whole rule
// succeeded. A failed OK shows why and leaves the dialog open with the buffer
// untouched; closing the dialog in any other way changes nothing.
class CoefficientWindow : public QDialog {
public:
    CoefficientWindow(const QString& name, const entry::EntryContext& context, QWidget* parent);

    // Reads what the dialog needs before it shows; a failure means it cannot
    // open (the chapter rule reports it).
    virtual Status prepare() { return Status::success(); }

    // OK: Command1's click.
    void confirm();

protected:
    // The dialog's rule on the copy of the buffer.
    virtual Status applyRule(entry::EntryBuffer& copy) = 0;
    // What the rule made of the copy, checked before the buffer takes it.
    virtual Status checkResult(const entry::EntryBuffer& copy) const;

    entry::EntryBuffer& buffer() const { return context_.buffer; }
    const QSqlDatabase& book() const;
    QPushButton* okButton() const { return ok_; }

    // A number box of the field `field`, keeping the text as typed, its whole
    // text selected when it takes the focus (unless `selectOnFocus` is
    // false). OK reads every shown and enabled number box by its field first:
    // one refused is named and keeps the dialog open, the buffer untouched.
    QLineEdit* numberBox(const char* name, const QString& text, const num::Field& field, bool selectOnFocus = true);
    QLabel* label(const char* name, const QString& text);
    QCheckBox* checkBox(const char* name, const QString& caption);
    // A check box of `frame`, added to `layout`.
    QCheckBox* checkBox(QGroupBox* frame, QLayout* layout, const char* name, const QString& caption);
    QGroupBox* frame(const char* name, const QString& caption);
    // An option button of `frame`, added to `layout`.
    QRadioButton* option(QGroupBox* frame, QLayout* layout, const char* name, const QString& caption,
                         bool checked = false);
    // Enter in the box moves the focus to `next` (the button unless another box follows).
    void enterMovesTo(QLineEdit* box, QWidget* next);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // The entry, held by value: its members are references to what outlives the dialog.
    const entry::EntryContext context_;

private:
    QPushButton* ok_ = nullptr;
    std::vector<std::pair<QLineEdit*, num::Field>> fields_;
    std::map<QObject*, QWidget*> enterTargets_;
    std::set<QObject*> selectOnFocus_;
};

// The concrete choice of the concrete dialogs: Label1, the families List1 and
// the grades List2 of the family clicked.
class ConcreteBlock {
public:
    ConcreteBlock(QWidget* parent, const entry::EntryContext& context, std::vector<ConcreteFamily> families,
                  const QString& caption);

    // Selects the mix in both lists; fails when it is not there.
    Status preselect(const QString& code);
    ConcreteSelection selection() const { return {choice_.chosenCode(), choice_.gradeText()}; }
    void setEnabled(bool enabled);

    QLabel* label = nullptr;
    QListWidget* families = nullptr;
    QListWidget* grades = nullptr;

private:
    void showGrades();

    // The entry, held by value: its members are references to what outlives the dialog.
    const entry::EntryContext context_;
    ConcreteChoice choice_;
    bool filling_ = false;
};

} // namespace adjust::ui
