/*
 * Carries the shared behaviour of the coefficient dialogs and the paired concrete lists some of
 * them show. CoefficientWindow's helper methods create the controls and record number boxes, Enter
 * targets and select-on-focus boxes; confirm and eventFilter later work from those records. OK
 * first reads the boxes, then runs the derived dialog's rule and check on a copy of the entry
 * buffer, and closes the dialog only when both succeed. ConcreteBlock mirrors a ConcreteChoice in
 * two list widgets, with filling_ separating its own list updates from the user's selections.
 */
#include "adjust/ui/coefficientwindow.h"

#include "adjust/concrete.h"
#include "adjust/lineops.h"
#include "common/errorreport.h"
#include "common/prompter.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "common/ui/numberbox.h"
#include "estimate/entrysources.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLayout>
#include <QRadioButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace adjust::ui {

CoefficientWindow::CoefficientWindow(const QString& name, const entry::EntryContext& context, QWidget* parent)
    : QDialog(parent), context_(context)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("系数选择"));
    setFont(songtiFont(10.5));
    // The quota input window colours its own labels; the dialogs over it do not take that on.
    setStyleSheet(QStringLiteral("QLabel { color: palette(window-text); }"));
    setModal(true);
    ok_ = new QPushButton(QStringLiteral("&O.确定"), this);
    ok_->setObjectName(QStringLiteral("Command1"));
    ok_->setAutoDefault(true);
    ok_->setFixedSize(twipsToPixels(1095), twipsToPixels(495));
    // The click goes to confirm, not to accept, so a refused box or a failed rule leaves the
    // dialog open.
    connect(ok_, &QPushButton::clicked, this, &CoefficientWindow::confirm);
}

const QSqlDatabase& CoefficientWindow::book() const
{
    return context_.sources.books.standard.database();
}

void CoefficientWindow::confirm()
{
    // The boxes are read before any copy is made, so a refused number ends OK without running the
    // rule.
    if (!numberbox::takeShown(context_.prompter, this, fields_))
        return;
    // checkResult sees the copy only after applyRule succeeded; a failure of either becomes the
    // status handled below.
    Status status = applyOnCopy(context_.buffer, [this](entry::EntryBuffer& copy) {
        Status applied = applyRule(copy);
        return applied.ok() ? checkResult(copy) : applied;
    });
    // A missing grade is something the user can put right, so it gets a plain warning. This test
    // must stay ahead of the general failure branch, which would otherwise report it as an error.
    if (adjust::isNoGradeChosen(status)) {
        context_.prompter.message(status.userText(), Prompter::Buttons::Ok, Prompter::Icon::Warning);
        return;
    }
    if (!status.ok()) {
        // The general sentence is passed only when the status brings no user text of its own.
        showErrorMessage(context_.prompter, status, status.userText().isEmpty() ? QStringLiteral("系数调整未能完成，定额未作改动。") : QString());
        return;
    }
    accept();
}

// The default accepts whatever the rule produced; a dialog with a condition on the result
// overrides it.
Status CoefficientWindow::checkResult(const entry::EntryBuffer&) const
{
    return Status::success();
}

QLineEdit* CoefficientWindow::numberBox(const char* name, const QString& text, const num::Field& field, bool selectOnFocus)
{
    auto* box = new QLineEdit(text, this);
    box->setObjectName(QString::fromLatin1(name));
    // This pairing is what confirm and the Enter handling read by, so a line edit created without
    // numberBox is checked by neither.
    fields_.emplace_back(box, field);
    box->setFixedWidth(twipsToPixels(1335));
    // The box keeps what is typed, letters too: OK reads it whole or refuses
    // it naming the box, so "a8b" is never taken for 8.
    if (selectOnFocus) {
        selectOnFocus_.insert(box);
        box->installEventFilter(this);
    }
    return box;
}

QLabel* CoefficientWindow::label(const char* name, const QString& text)
{
    return formhelpers::named<QLabel>(name, text, this);
}

QCheckBox* CoefficientWindow::checkBox(const char* name, const QString& caption)
{
    return formhelpers::named<QCheckBox>(name, caption, this);
}

QCheckBox* CoefficientWindow::checkBox(QGroupBox* frame, QLayout* layout, const char* name, const QString& caption)
{
    auto* box = formhelpers::named<QCheckBox>(name, caption, frame);
    layout->addWidget(box);
    return box;
}

QGroupBox* CoefficientWindow::frame(const char* name, const QString& caption)
{
    return formhelpers::named<QGroupBox>(name, caption, this);
}

// Radio buttons with the same parent exclude each other, so making the frame the parent keeps each
// frame's choice separate from the others.
QRadioButton* CoefficientWindow::option(QGroupBox* frame, QLayout* layout, const char* name, const QString& caption,
                                        bool checked)
{
    auto* button = formhelpers::named<QRadioButton>(name, caption, frame);
    button->setChecked(checked);
    layout->addWidget(button);
    return button;
}

void CoefficientWindow::enterMovesTo(QLineEdit* box, QWidget* next)
{
    // A second call for the same box replaces its earlier target.
    enterTargets_[box] = next;
    // The box may already have this filter from numberBox. Qt moves a filter that is installed
    // again instead of adding it twice, so each event still arrives once.
    box->installEventFilter(this);
}

// OK is made before every other control, so Qt would give it the first
// focus and the distance or content typed straight away would go nowhere:
// the dialog opens in its first control, as the layout reads.
void CoefficientWindow::showEvent(QShowEvent* event)
{
    formhelpers::fitTitle(this);
    QDialog::showEvent(event);
    // A focus already given to another control is kept; focus on OK counts as no choice made.
    if (focusWidget() && focusWidget() != ok_)
        return;
    // The focus chain is a ring, so the walk ends when it comes back to OK; if no control
    // qualifies, the focus stays as it was.
    for (QWidget* w = ok_->nextInFocusChain(); w && w != ok_; w = w->nextInFocusChain()) {
        // Skips the dialog itself, widgets of other windows, hidden or disabled controls, and
        // those Tab does not reach, such as plain labels.
        if (w->window() == this && w != this && w->isVisibleTo(this) && w->isEnabled()
            && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            // What is typed replaces the proposed value, as Tab into the box would.
            if (auto* box = qobject_cast<QLineEdit*>(w))
                box->selectAll();
            return;
        }
    }
}

bool CoefficientWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const auto target = enterTargets_.find(watched);
        // Key_Return is the main key and Key_Enter the one on the keypad; both count. A box
        // without a target falls through to the default handling.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && target != enterTargets_.end()) {
            // The box is read as Enter leaves it: a text that is no number is
            // refused there, naming the box, which keeps the focus.
            const auto field = std::find_if(fields_.begin(), fields_.end(),
                                            [watched](const auto& f) { return f.first == watched; });
            if (field != fields_.end() && !numberbox::read(context_.prompter, field->first, field->second))
                return true;
            target->second->setFocus(Qt::TabFocusReason);
            // Consuming the key keeps it from the dialog, which would otherwise press its default
            // button on the same Enter.
            return true;
        }
    } else if (event->type() == QEvent::FocusIn && selectOnFocus_.count(watched)) {
        // The filter runs before the box handles the event, and a mouse click would then clear a
        // selection made here. The zero timer selects once control is back in the event loop, and
        // with the box as context it is dropped if the box is gone. The cast holds because only
        // numberBox fills selectOnFocus_.
        QTimer::singleShot(0, static_cast<QLineEdit*>(watched), &QLineEdit::selectAll);
    }
    return QDialog::eventFilter(watched, event);
}

// The families parameter hides the member of the same name, hence this->families for the widget.
// The parameter is moved into choice_, so the list is filled from choice_.families(). Both
// handlers capture this, so the block must stay at its address while the lists can emit.
ConcreteBlock::ConcreteBlock(QWidget* parent, const entry::EntryContext& context, std::vector<ConcreteFamily> families,
                             const QString& caption)
    : context_(context), choice_(context.sources.basePrice, std::move(families))
{
    label = new QLabel(caption, parent);
    label->setObjectName(QStringLiteral("Label1"));
    this->families = new QListWidget(parent);
    this->families->setObjectName(QStringLiteral("List1"));
    this->families->setFixedSize(twipsToPixels(3135), twipsToPixels(2790));
    grades = new QListWidget(parent);
    grades->setObjectName(QStringLiteral("List2"));
    grades->setFixedSize(twipsToPixels(3975), twipsToPixels(2790));
    for (const ConcreteFamily& family : choice_.families())
        this->families->addItem(family.text);

    QObject::connect(this->families, &QListWidget::currentRowChanged, this->families, [this](int row) {
        if (filling_)
            return;
        Status status = choice_.selectFamily(row);
        if (!status.ok())
            showErrorMessage(context_.prompter, status, QStringLiteral("读不出这种混凝土的标号。"));
        // Runs after a failed selection too, so the grade list shows what choice_ then holds.
        showGrades();
    });
    QObject::connect(grades, &QListWidget::currentRowChanged, grades, [this](int row) {
        if (!filling_)
            choice_.selectGrade(row);
    });
}

void ConcreteBlock::showGrades()
{
    // Clearing and filling the list can emit currentRowChanged. Without the flag the handler would
    // pass such a row, -1 on clearing, to selectGrade before the chosen grade is read back below.
    filling_ = true;
    grades->clear();
    for (const GradeRow& row : choice_.grades())
        grades->addItem(row.text);
    grades->setCurrentRow(choice_.grade());
    filling_ = false;
}

// The status is returned only at the end, so both lists are brought in line with choice_ even when
// the code was not found.
Status ConcreteBlock::preselect(const QString& code)
{
    Status status = choice_.preselect(code);
    // Keeps the family handler from selecting the family again. The flag does not nest: showGrades
    // clears it on its way out, so it is called after this guarded stretch.
    filling_ = true;
    families->setCurrentRow(choice_.family());
    filling_ = false;
    showGrades();
    // With no grade chosen the index is negative and there is no item to scroll to.
    if (choice_.grade() >= 0)
        grades->scrollToItem(grades->item(choice_.grade()));
    return status;
}

// Only the widgets change; choice_ keeps its state, so selection() still returns the chosen mix
// while the lists are disabled.
void ConcreteBlock::setEnabled(bool enabled)
{
    label->setEnabled(enabled);
    families->setEnabled(enabled);
    grades->setEnabled(enabled);
}

} // namespace adjust::ui
