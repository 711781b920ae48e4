/*
 * Shows one concrete mix in a window of fixed size and hands the user's actions to a MixForm,
 * which holds the texts, locks and calculations. The constructor only builds the controls; form_
 * exists once load() has succeeded, and until then the handlers return at once. Typing then goes
 * through typed(), Enter through eventFilter() to pressEnter(), a list choice through selectList()
 * and a slot button through chooseSlot(); each changes the form first and then brings the affected
 * controls into line with it. save() has a MixSave made from the form, writes it and closes the
 * window with saved_ set.
 */
#include "libraries/ui/hntbj.h"

#include "common/appsettings.h"
#include "common/database.h"
#include "common/errorreport.h"
#include "common/prompter.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "libraries/mixeditor.h"
#include "libraries/ui/gljcxbh2.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>

using mixlib::MixForm;

namespace {

// Stands both for a library file that does not open and for a mix that cannot be read from the
// opened files.
const QString kNotRead = QStringLiteral("混凝土没有读出来，无法编辑。");
// The longest name the name box takes (a Chinese character counting 2); a
// number box holds a short decimal.
constexpr int kNameWidth = 60;
// Set on the slump and frost boxes only.
constexpr int kNumberLength = 12;

// The left column: the caption label of each box, its row top and, for the
// quantities, the unit label (label number, unit).
struct LeftRow {
    // The box number of MixForm, which is also the index in boxes_ and the number in the object
    // name.
    int box;
    int label; // 0: a list stands in the label's place
    const char* caption;
    // In twips, 480 from row to row. The admixture rows on the right start at 600 with the same
    // step, so the two columns line up.
    int top;
    // 0 for a row without a unit; the unit text is not read then.
    int unitLabel;
    const char* unit;
};
// The three rows with label 0 leave their left side free for the lists, so their tops and the list
// positions in buildControls() must be changed together.
constexpr LeftRow kLeftRows[] = {
    {MixForm::Strength, 2, "强度等级：", 600, 0, ""},
    {MixForm::Frost, 3, "抗冻等级：", 1080, 0, ""},
    {MixForm::Ratio, 4, "水灰比：", 1560, 0, ""},
    {MixForm::Slump, 6, "塌落度：（mm）", 2040, 0, ""},
    {MixForm::Cement, 0, "", 2520, 25, "t"},
    {MixForm::Stone, 0, "", 3000, 24, "方"},
    {MixForm::Sand, 0, "", 3480, 23, "方"},
    {MixForm::Water, 8, "水：", 3960, 22, "t"},
    {MixForm::Naphtha, 9, "萘系：", 4440, 21, "kg"},
    {MixForm::Air, 10, "引气剂：", 4920, 7, "kg"},
};

// All four numbers are twips, like the other coordinates in buildControls().
void place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

// The type is tested first because the cast to QKeyEvent holds for key events only. Key_Return is
// the main key and Key_Enter the one on the number pad.
bool isEnter(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A locked list shows its entry and takes the focus, but neither the mouse
// nor a key other than Tab and Enter changes it.
bool changesList(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Tab and Backtab stay free so that the focus can leave the list; Enter is let through
        // because eventFilter() deals with it afterwards.
        return key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Return && key != Qt::Key_Enter;
    }
    default:
        return false;
    }
}

} // namespace

HNTBJ::HNTBJ(AppSettings& state, Prompter& prompter, int mode, const QString& code, QWidget* parent)
    : QDialog(parent), state_(state), prompter_(prompter), mode_(mode), code_(code)
{
    setObjectName(QStringLiteral("HNTBJ"));
    setWindowTitle(QStringLiteral("混凝土编辑"));
    setModal(true);
    setFont(songtiFont(10.5));
    buildControls();
}

HNTBJ::~HNTBJ() = default;

// Creates each control once, with neutral contents; values, locks and visibility come later from
// showForm(). The controls get the dialog as their parent, which deletes them, so the arrays hold
// plain pointers.
void HNTBJ::buildControls()
{
    auto newBox = [this](int box) {
        auto* edit = formhelpers::box(QStringLiteral("Text%1").arg(box).toLatin1().constData(), this);
        edit->setText(QStringLiteral("0"));
        edit->installEventFilter(this);
        // Box numbers start at 1, so entry 0 of the array stays null.
        boxes_[static_cast<size_t>(box)] = edit;
        // textEdited comes from the user's typing and not from setText(), so a text written by
        // showBox() does not run back into the form.
        connect(edit, &QLineEdit::textEdited, this, [this, box](const QString& text) { typed(box, text); });
        return edit;
    };
    auto newLabel = [this](int number, const QString& caption) {
        QLabel* label = formhelpers::label(QStringLiteral("Label%1").arg(number).toLatin1().constData(), caption, this);
        // A locked ingredient's caption greys out with its box.
        QPalette palette = label->palette();
        palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0xa0, 0xa0, 0xa0));
        label->setPalette(palette);
        labels_[static_cast<size_t>(number)] = label;
        return label;
    };

    place(newLabel(1, QStringLiteral("混凝土名称：")), 120, 120, 1575, 315);
    QLineEdit* name = newBox(MixForm::Name);
    name->clear();
    name->setEnabled(false);
    formhelpers::limitWidth(name, kNameWidth);
    place(name, 1680, 120, 6690, 315);

    for (const LeftRow& row : kLeftRows) {
        if (row.label)
            place(newLabel(row.label, QString::fromUtf8(row.caption)), 960, row.top, 1575, 315);
        QLineEdit* edit = newBox(row.box);
        // The slump and a frost grade may be texts, cut at the box; a
        // quantity is read whole, so one typed too long is refused, not cut.
        if (row.box == MixForm::Slump || row.box == MixForm::Frost)
            edit->setMaxLength(kNumberLength);
        place(edit, 2640, row.top, 900, 315);
        if (row.unitLabel)
            place(newLabel(row.unitLabel, QString::fromUtf8(row.unit)), 3570, row.top, 400, 315);
    }
    for (int list = 2; list <= 4; ++list) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("Combo%1").arg(list));
        combo->installEventFilter(this);
        // List 2 lands at 2520, list 3 at 3000 and list 4 at 3480, beside the cement, stone and
        // sand boxes.
        place(combo, 0, 2520 + 480 * (list - 2), 2535, 315);
        // activated is sent for a choice by the user, not for setCurrentIndex(), so showing the
        // form selects nothing in it.
        connect(combo, &QComboBox::activated, this, [this, list](int index) { selectList(list, index); });
        lists_[static_cast<size_t>(list)] = combo;
    }

    // One row number ties the controls of a slot together: row 3 has Label13, the box
    // FirstAdmixture + 2, Command3 and the top 1560.
    for (int row = 1; row <= mixlib::kAdmixtureRows; ++row) {
        const int top = 600 + 480 * (row - 1);
        place(newLabel(10 + row, mixlib::designCaption(row)), 4125, top, 3000, 315);
        QLineEdit* edit = newBox(MixForm::FirstAdmixture + row - 1);
        place(edit, 7185, top, 800, 315);
        auto* button = formhelpers::button(QStringLiteral("Command%1").arg(row).toLatin1().constData(),
                                           QStringLiteral("..."), this);
        button->setFont(songtiFont(7.5));
        place(button, 8025, top, 375, 350);
        connect(button, &QPushButton::clicked, this, [this, row] { chooseSlot(row); });
        buttons_[static_cast<size_t>(row)] = button;
        // The first five rows count as wjj1 to wjj5, then the count starts again: row 7 is chl2.
        const QString codeName = row <= 5 ? QStringLiteral("wjj%1").arg(row) : QStringLiteral("chl%1").arg(row - 5);
        auto* code = new QLabel(this);
        code->setObjectName(codeName);
        code->hide();
        codeLabels_[static_cast<size_t>(row)] = code;
    }

    msg_ = new QLabel(QStringLiteral("修改数据后按回车键确认"), this);
    msg_->setObjectName(QStringLiteral("msg"));
    msg_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    msg_->setAlignment(Qt::AlignCenter);
    place(msg_, 0, 5640, 5250, 495);
    auto* ok = formhelpers::button("Command11", QStringLiteral("&O.确定"), this);
    place(ok, 5880, 5640, 1095, 495);
    connect(ok, &QPushButton::clicked, this, &HNTBJ::save);
    auto* cancel = formhelpers::button("Command12", QStringLiteral("&X.取消"), this);
    place(cancel, 7200, 5640, 1095, 495);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Kept at the numbers of their object names; showForm() reaches both buttons through these
    // entries.
    buttons_[11] = ok;
    buttons_[12] = cancel;
    setFixedSize(twipsToPixels(8430), twipsToPixels(6200));
}

// All three files must open, or the window has no form. They belong to this call alone: save()
// opens the mix library again, for writing.
bool HNTBJ::load()
{
    db::ScopedFile hnt(state_.workDir + QStringLiteral("hntsj.mdb"), db::Access::ReadOnly);
    db::ScopedFile basePrice(state_.workDir + QStringLiteral("zqjjk.mdb"), db::Access::ReadOnly);
    db::ScopedFile suppLib(state_.workDir + QStringLiteral("bccl.mdb"), db::Access::ReadOnly);
    for (const db::ScopedFile* file : {&hnt, &basePrice, &suppLib}) {
        if (!file->ok()) {
            showErrorMessage(prompter_, file->status(), kNotRead);
            return false;
        }
    }
    Result<MixForm> form = mixlib::openEditor(hnt.database(), basePrice.database(), suppLib.database(), mode_, code_);
    if (!form.ok()) {
        showErrorMessage(prompter_, form.status(), kNotRead);
        return false;
    }
    // Must come before showForm(), which reads everything through form_.
    form_.emplace(std::move(*form));
    showForm();
    formhelpers::centre(this);
    return true;
}

// Copies the whole form into the controls. The order counts: lockIngredients() comes after the
// loop that enables the boxes, because it disables some of them again and an earlier call would be
// undone.
void HNTBJ::showForm()
{
    // While this is set, typed() passes nothing to the form.
    showing_ = true;
    const bool view = mode_ == MixForm::View;
    for (int box = 1; box <= MixForm::kBoxes; ++box) {
        showBox(box);
        QLineEdit* edit = boxes_[static_cast<size_t>(box)];
        edit->setEnabled(form_->boxEnabled(box));
        // Read-only is kept apart from disabled: a box that is locked but enabled still takes the
        // focus and its text can be copied, and Enter in it still reaches pressEnter().
        edit->setReadOnly(form_->locked(box));
    }
    const mixlib::ChoiceLists& choices = form_->lists();
    // Both arrays run cement, stone, sand, the order of Combo2 to Combo4, so list - 2 is the
    // index: the sand list, 4, reads entry 2.
    const std::vector<mixlib::Choice>* entries[] = {&choices.cements, &choices.stones, &choices.sands};
    const int selected[] = {choices.cement, choices.stone, choices.sand};
    for (int list = 2; list <= 4; ++list) {
        QComboBox* combo = lists_[static_cast<size_t>(list)];
        combo->clear();
        for (const mixlib::Choice& choice : *entries[list - 2])
            combo->addItem(choice.text);
        // Set once the entries are in, since the first entry added to an empty list becomes the
        // current one by itself.
        combo->setCurrentIndex(selected[list - 2]);
    }
    for (int row = 1; row <= mixlib::kAdmixtureRows; ++row) {
        labels_[static_cast<size_t>(10 + row)]->setText(form_->caption(row));
        // The caption is asked for by row but the code by slot, and admixtureSlot() translates
        // between the two.
        codeLabels_[static_cast<size_t>(row)]->setText(form_->slotCode(form_->admixtureSlot(row)));
    }
    // The agent rows the family lacks.
    labels_[9]->setEnabled(form_->boxEnabled(MixForm::Naphtha));
    labels_[10]->setEnabled(form_->boxEnabled(MixForm::Air));
    if (mixlib::ingredientsLocked(*form_))
        lockIngredients();
    // A viewed mix keeps Command12 as its only way out; the button rejects the dialog in both
    // modes and only its caption differs.
    buttons_[11]->setVisible(!view);
    buttons_[12]->setText(view ? QStringLiteral("&F.返回") : QStringLiteral("&X.取消"));
    msg_->setVisible(!view);
    showing_ = false;
}

// DEHNT: the thirty ingredient controls of a library mix, in this order.
void HNTBJ::lockIngredients()
{
    QWidget* const locked[] = {labels_[9], labels_[10], boxes_[MixForm::Naphtha], boxes_[MixForm::Air], lists_[2],
                               boxes_[MixForm::Cement], lists_[3], boxes_[MixForm::Stone], boxes_[MixForm::Sand],
                               boxes_[MixForm::Water]};
    for (QWidget* widget : locked)
        widget->setEnabled(false);
    // The slot buttons are not in the set, so the material of a slot can still be exchanged while
    // its quantity is closed.
    for (int row = 1; row <= mixlib::kAdmixtureRows; ++row) {
        labels_[static_cast<size_t>(10 + row)]->setEnabled(false);
        boxes_[static_cast<size_t>(MixForm::FirstAdmixture + row - 1)]->setEnabled(false);
    }
}

void HNTBJ::showBox(int box)
{
    QLineEdit* edit = boxes_[static_cast<size_t>(box)];
    // An equal text is not written again, because setText() moves the cursor to the end and drops
    // the undo history.
    if (edit && edit->text() != form_->text(box))
        edit->setText(form_->text(box));
}

// Gives the new text to the form and takes back what the form keeps of it; the box is rewritten
// only when the two differ.
void HNTBJ::typed(int box, const QString& text)
{
    if (!form_ || showing_)
        return;
    const QString kept = form_->setText(box, text);
    QLineEdit* edit = boxes_[static_cast<size_t>(box)];
    if (kept != text) {
        // Worked out before setText() moves the cursor. It goes left by the number of characters
        // dropped: with 6 typed, 5 kept and the cursor at 4, it ends at 3. The lower bound of 0
        // covers a text cut by more than the cursor stood in.
        const int cursor = edit->cursorPosition() - static_cast<int>(text.size() - kept.size());
        edit->setText(kept);
        edit->setCursorPosition(std::max(0, cursor));
    }
}

// Only the sand can be refused; for cement and stone outcome keeps its initial state, which counts
// as success.
void HNTBJ::selectList(int list, int index)
{
    if (!form_)
        return;
    Status outcome;
    if (list == 2)
        form_->selectCement(index);
    else if (list == 3)
        form_->selectStone(index);
    else
        outcome = form_->selectSand(index);
    // The cement box is brought up to date whichever of the three lists was used.
    showBox(MixForm::Cement);
    if (!outcome) {
        // The refused sand gives way to the one the cement stands for.
        const QSignalBlocker quiet(lists_[4]);
        lists_[4]->setCurrentIndex(form_->lists().sand);
        prompter_.message(outcome.userText(), Prompter::Buttons::Ok, Prompter::Icon::Warning);
        boxes_[static_cast<size_t>(MixForm::Slump)]->setFocus(Qt::OtherFocusReason);
    }
}

// enter() tells what Enter means in this box: a calculation to run and the box to go to next. A
// refused calculation that names a box overrides that next box; one that names none leaves it in
// force.
void HNTBJ::pressEnter(int box)
{
    if (!form_)
        return;
    const MixForm::EnterStep step = form_->enter(box);
    Status outcome;
    switch (step.action) {
    case MixForm::EnterAction::AskRatio:
        // Only Yes recalculates. After another answer outcome stays a success and the focus moves
        // on as usual.
        if (prompter_.ask(QStringLiteral("是否修改水灰比？"), Prompter::Buttons::YesNo, Prompter::Answer::No,
                          Prompter::Icon::Question)
            == Prompter::Answer::Yes)
            outcome = form_->confirmRatio();
        break;
    case MixForm::EnterAction::Ratio:
        outcome = form_->confirmRatio();
        break;
    case MixForm::EnterAction::Slump:
        // The editor takes its own slump step here, where HNTCR calls confirmSlump() on the form.
        outcome = mixlib::editorSlumpEnter(*form_);
        break;
    case MixForm::EnterAction::None:
        break;
    }
    // Done after a refusal too, so that the box shows what the form now holds.
    showBox(MixForm::Cement);
    if (!outcome)
        prompter_.message(outcome.userText(), Prompter::Buttons::Ok, Prompter::Icon::Warning);
    // A refusal puts the focus in the box it names, for the user to mend it
    // (the focus stays where it is when that box is locked).
    if (!outcome && form_->refusedBox() > 0) {
        QLineEdit* named = boxes_[static_cast<size_t>(form_->refusedBox())];
        if (named->isEnabled())
            named->setFocus(Qt::OtherFocusReason);
    } else if (step.focus > 0)
        boxes_[static_cast<size_t>(step.focus)]->setFocus(Qt::OtherFocusReason);
}

void HNTBJ::chooseSlot(int row)
{
    if (!form_ || mode_ == MixForm::View)
        return;
    const std::optional<mixlib::SlotPick> pick = mixlookup::pick(state_, prompter_, this);
    if (!pick)
        return;
    // The form takes the pick first; caption and code are then read back from it, so the labels
    // show what it really holds. Without a pick the row stays untouched.
    form_->pick(row, *pick);
    labels_[static_cast<size_t>(10 + row)]->setText(form_->caption(row));
    codeLabels_[static_cast<size_t>(row)]->setText(form_->slotCode(form_->admixtureSlot(row)));
}

// Prepares first and writes second. Each failure returns with the window open and the entries in
// place, so the user can correct them and press OK again.
void HNTBJ::save()
{
    if (!form_ || mode_ == MixForm::View)
        return;
    Result<mixlib::MixSave> save = mixlib::editorSave(*form_);
    if (!save.ok()) {
        prompter_.message(save.status().userText(), Prompter::Buttons::Ok, Prompter::Icon::Warning);
        return;
    }
    // Opened for writing only after editorSave() has accepted the form, so a refused mix never
    // touches the file.
    db::ScopedFile hnt(state_.workDir + QStringLiteral("hntsj.mdb"), db::Access::ReadWrite);
    if (!hnt.ok()) {
        showErrorMessage(prompter_, hnt.status(), QStringLiteral("配合比库 hntsj.mdb 打不开，混凝土没有保存。"));
        return;
    }
    Result<mixlib::SavedMix> saved = mixlib::saveMix(hnt.database(), state_.workDir, *save);
    if (!saved.ok()) {
        showErrorMessage(prompter_, saved.status(), QStringLiteral("混凝土没有保存，库保持原样。"));
        return;
    }
    // Set before accept(), so that saved() is already true when the window closes.
    saved_ = true;
    accept();
}

// Sees the events of the boxes and lists before they do. For a viewed mix the events that would
// change a list are swallowed first; Enter is not among them and falls to the second part. What
// neither part takes goes on to QDialog.
bool HNTBJ::eventFilter(QObject* watched, QEvent* event)
{
    if (mode_ == MixForm::View) {
        for (int list = 2; list <= 4; ++list)
            if (watched == lists_[static_cast<size_t>(list)] && changesList(event))
                return true;
    }
    if (isEnter(event)) {
        for (int box = 1; box <= MixForm::kBoxes; ++box) {
            if (watched == boxes_[static_cast<size_t>(box)]) {
                pressEnter(box);
                // Ends the key here; passed on, it could make the dialog press its default button
                // as well.
                return true;
            }
        }
        // Enter in a list goes no further: it must not reach OK.
        for (int list = 2; list <= 4; ++list)
            if (watched == lists_[static_cast<size_t>(list)])
                return true;
    }
    return QDialog::eventFilter(watched, event);
}
