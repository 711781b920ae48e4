/*
 * Lets the user put together a new concrete mix: a MixForm holds the values and rules, and the
 * dialog lays them out in a grid. load() must succeed before the window is used, because it
 * creates form_, which the list handlers use directly. A list choice, Enter or a picked admixture
 * changes the form first, and refresh() then copies the form into the controls; edited() corrects
 * only the box being typed in. save() has the form prepare a MixSave, writes it with saveMix() and
 * keeps the resulting code in savedCode_.
 */
#include "libraries/ui/hntcr.h"

#include "common/appsettings.h"
#include "common/database.h"
#include "common/errorreport.h"
#include "common/numtext.h"
#include "common/prompter.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "libraries/ui/gljcxbh2.h"
#include "libraries/ui/librarydialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

using mixlib::MixForm;

// The name's width in the library (a Chinese character counts two).
constexpr int kNameWidth = 60;
// Limits the slump and frost boxes only.
constexpr int kNumberLength = 12;

} // namespace

HNTCR::HNTCR(AppSettings& state, Prompter& prompter, int mode, const QString& code, QWidget* parent)
    : QDialog(parent), state_(state), prompter_(prompter), mode_(mode), code_(code)
{
    librarydialog::setUp(this, "HNTCR", QStringLiteral("添加混凝土"));
    // The row is ignored here, since each slot opens the same lookup; chooseAdmixture() knows
    // which row the pick is for.
    lookup_ = [this](int) { return mixlookup::pick(state_, prompter_, this); };
    buildControls();
}

HNTCR::~HNTCR() = default;

// Makes all the boxes first and then sets them into the grid: the name on row 0, ten rows with an
// ingredient on the left and an admixture on the right, and the buttons on row 11. The lists stay
// empty until load().
void HNTCR::buildControls()
{
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    for (int n = 1; n <= MixForm::kBoxes; ++n) {
        auto* edit = new QLineEdit(n == MixForm::Name ? QString() : QStringLiteral("0"), this);
        edit->setObjectName(QStringLiteral("Text%1").arg(n));
        if (n != MixForm::Name) {
            // The slump and a frost grade may be texts, cut at the box; a
            // quantity is read whole, so one typed too long is refused, not cut.
            if (n == MixForm::Slump || n == MixForm::Frost)
                edit->setMaxLength(kNumberLength);
            // In twips, narrower for the admixture quantities. The name box gets no fixed width,
            // as it spans five columns.
            edit->setFixedWidth(twipsToPixels(n >= MixForm::FirstAdmixture && n <= MixForm::LastAdmixture ? 800 : 900));
        }
        connect(edit, &QLineEdit::textEdited, this, [this, n](const QString& text) { edited(n, text); });
        connect(edit, &QLineEdit::returnPressed, this, [this, n] { enterPressed(n); });
        boxes_[static_cast<size_t>(n)] = edit;
    }

    grid->addWidget(formhelpers::named<QLabel>("Label7", QStringLiteral("混凝土名称："), this), 0, 0);
    grid->addWidget(box(MixForm::Name), 0, 1, 1, 5);

    auto combo = [this](const char* name) {
        auto* list = new QComboBox(this);
        list->setObjectName(QString::fromLatin1(name));
        list->setFixedWidth(twipsToPixels(2535));
        return list;
    };
    cement_ = combo("Combo2");
    stone_ = combo("Combo3");
    sand_ = combo("Combo4");
    // A choice is followed by a full refresh(), because texts, locks and list positions are all
    // shown from the form and more than the list itself may have changed.
    connect(cement_, &QComboBox::activated, this, [this](int i) {
        form_->selectCement(i);
        refresh();
    });
    connect(stone_, &QComboBox::activated, this, [this](int i) {
        form_->selectStone(i);
        refresh();
    });
    // The sand can be refused. refresh() runs before the message, so the list already stands on
    // the sand the form holds while the user reads why.
    connect(sand_, &QComboBox::activated, this, [this](int i) {
        const Status chosen = form_->selectSand(i);
        refresh();
        if (!chosen.ok()) {
            prompter_.message(chosen.userText(), Prompter::Buttons::Ok, Prompter::Icon::Warning);
            box(MixForm::Slump)->setFocus();
        }
    });
    naphthaLabel_ = formhelpers::named<QLabel>("Label9", QStringLiteral("萘系："), this);
    airLabel_ = formhelpers::named<QLabel>("Label10", QStringLiteral("引气剂："), this);
    naphthaUnit_ = formhelpers::named<QLabel>("Label21", QStringLiteral("kg"), this);
    airUnit_ = formhelpers::named<QLabel>("Label1", QStringLiteral("kg"), this);
    // One row of the left side: a caption or a list, the number of the box after it, and the unit
    // label, null where the value has none.
    struct Left {
        QWidget* head;
        int box;
        QWidget* unit;
    };
    // Entry r goes to grid row r + 1 beside admixture row r + 1, and the loop below counts on
    // exactly ten entries. With r = 2 the ratio stands on row 3 next to Label13, the box
    // FirstAdmixture + 2 and Command3.
    const Left left[] = {
        {formhelpers::named<QLabel>("Label2", QStringLiteral("强度等级："), this), MixForm::Strength, nullptr},
        {formhelpers::named<QLabel>("Label3", QStringLiteral("抗冻等级："), this), MixForm::Frost, nullptr},
        {formhelpers::named<QLabel>("Label4", QStringLiteral("水灰比："), this), MixForm::Ratio, nullptr},
        {formhelpers::named<QLabel>("Label6", QStringLiteral("塌落度：（mm）"), this), MixForm::Slump, nullptr},
        {cement_, MixForm::Cement, formhelpers::named<QLabel>("Label25", QStringLiteral("t"), this)},
        {stone_, MixForm::Stone, formhelpers::named<QLabel>("Label24", QStringLiteral("方"), this)},
        {sand_, MixForm::Sand, formhelpers::named<QLabel>("Label23", QStringLiteral("方"), this)},
        {formhelpers::named<QLabel>("Label8", QStringLiteral("水(t)："), this), MixForm::Water,
         formhelpers::named<QLabel>("Label22", QStringLiteral("t"), this)},
        {naphthaLabel_, MixForm::Naphtha, naphthaUnit_},
        {airLabel_, MixForm::Air, airUnit_},
    };
    for (int r = 0; r < 10; ++r) {
        const int row = r + 1;
        grid->addWidget(left[r].head, row, 0, Qt::AlignRight);
        grid->addWidget(box(left[r].box), row, 1);
        if (left[r].unit)
            grid->addWidget(left[r].unit, row, 2);
        auto* caption = formhelpers::named<QLabel>(QStringLiteral("Label%1").arg(11 + r).toLatin1().constData(),
                                                   mixlib::designCaption(row), this);
        caption->setFixedWidth(twipsToPixels(3000));
        captions_[static_cast<size_t>(row)] = caption;
        grid->addWidget(caption, row, 3);
        grid->addWidget(box(MixForm::FirstAdmixture + r), row, 4);
        auto* pickButton =
            formhelpers::named<QPushButton>(QStringLiteral("Command%1").arg(row).toLatin1().constData(), QStringLiteral("..."), this);
        pickButton->setFont(songtiFont(7.5));
        pickButton->setFixedSize(twipsToPixels(375), twipsToPixels(350));
        // An auto-default button can be pressed by Enter from elsewhere in a dialog. It is
        // switched off here and for OK and cancel, so that Enter in a box runs enterPressed() and
        // does not also open a lookup or save.
        pickButton->setAutoDefault(false);
        connect(pickButton, &QPushButton::clicked, this, [this, row] { chooseAdmixture(row); });
        grid->addWidget(pickButton, row, 5);
    }

    auto* panel = formhelpers::named<QLabel>("msg", QString(), this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* ok = formhelpers::named<QPushButton>("Command11", QStringLiteral("&O.确定"), this);
    auto* cancel = formhelpers::named<QPushButton>("Command12", QStringLiteral("&X.取消"), this);
    for (QPushButton* button : {ok, cancel}) {
        button->setAutoDefault(false);
        button->setFixedSize(twipsToPixels(1095), twipsToPixels(495));
    }
    connect(ok, &QPushButton::clicked, this, &HNTCR::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    grid->addWidget(panel, 11, 0, 1, 3);
    grid->addWidget(ok, 11, 3, Qt::AlignRight);
    grid->addWidget(cancel, 11, 4, 1, 2);
    // Takes the larger of what the layout asks for and 8280 by 6120 twips in each direction, so
    // that wider fonts are not squeezed once the size is fixed.
    setFixedSize(std::max(sizeHint().width(), twipsToPixels(8280)), std::max(sizeHint().height(), twipsToPixels(6120)));
}

// The mix library and the base-price library are required; the supplementary one may be absent.
bool HNTCR::load()
{
    db::ScopedFile library(state_.workDir + QStringLiteral("hntsj.mdb"), db::Access::ReadOnly);
    db::ScopedFile basePrice(state_.workDir + QStringLiteral("zqjjk.mdb"), db::Access::ReadOnly);
    if (!library.ok() || !basePrice.ok()) {
        // When both files failed, the status of the mix library is the one told.
        showErrorMessage(prompter_, library.ok() ? basePrice.status() : library.status(),
                         QStringLiteral("配合比库 hntsj.mdb 或基价库 zqjjk.mdb 打不开，不能增加混凝土。"));
        return false;
    }
    // Without the supplementary library its materials show as missing.
    db::ScopedFile supp(state_.workDir + QStringLiteral("bccl.mdb"), db::Access::ReadOnly);
    // A supplementary library that did not open is replaced by a default QSqlDatabase, which is
    // invalid, and loading goes on without a message.
    Result<MixForm> form = MixForm::openCreation(library.database(), basePrice.database(),
                                                 supp.ok() ? supp.database() : QSqlDatabase(), state_.workDir, mode_, code_);
    if (!form.ok()) {
        showErrorMessage(prompter_, form.status(), QStringLiteral("混凝土的配合比读不出来，不能增加混凝土。"));
        return false;
    }
    form_.emplace(std::move(*form));
    const mixlib::ChoiceLists& lists = form_->lists();
    // The entries are filled in only here; refresh() merely moves the current position. Signals
    // are held back because clearing and filling a list changes its current index.
    for (auto [combo, entries] : {std::pair{cement_, &lists.cements}, std::pair{stone_, &lists.stones},
                                  std::pair{sand_, &lists.sands}}) {
        const QSignalBlocker quiet(combo);
        combo->clear();
        for (const mixlib::Choice& entry : *entries)
            combo->addItem(entry.text);
    }
    for (int n = 1; n <= mixlib::kAdmixtureRows; ++n)
        captions_[static_cast<size_t>(n)]->setText(form_->caption(n));
    refresh();
    return true;
}

// The window shows the form.
void HNTCR::refresh()
{
    // Goes through all the boxes, since one action can change texts and locks in other boxes than
    // the one in use.
    for (int n = 1; n <= MixForm::kBoxes; ++n) {
        QLineEdit* edit = box(n);
        // A box that already agrees is left alone, so its cursor and undo history survive.
        if (edit->text() != form_->text(n)) {
            const QSignalBlocker quiet(edit);
            edit->setText(form_->text(n));
        }
        edit->setEnabled(form_->boxEnabled(n));
    }
    // Caption and unit follow the box, so that the whole row greys out together.
    naphthaLabel_->setEnabled(form_->boxEnabled(MixForm::Naphtha));
    naphthaUnit_->setEnabled(form_->boxEnabled(MixForm::Naphtha));
    airLabel_->setEnabled(form_->boxEnabled(MixForm::Air));
    airUnit_->setEnabled(form_->boxEnabled(MixForm::Air));
    const mixlib::ChoiceLists& lists = form_->lists();
    for (auto [combo, index] : {std::pair{cement_, lists.cement}, std::pair{stone_, lists.stone},
                                std::pair{sand_, lists.sand}}) {
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(index);
    }
    for (int n = 1; n <= mixlib::kAdmixtureRows; ++n)
        captions_[static_cast<size_t>(n)]->setText(form_->caption(n));
}

// Passes typed text to the form and writes back what is kept, so box and form hold the same text
// after each keystroke.
void HNTCR::edited(int n, const QString& text)
{
    if (!form_)
        return;
    QLineEdit* edit = box(n);
    // The name is cut by display width before the form sees it: 31 Chinese characters count 62 and
    // are cut to 30.
    const QString typed = n == MixForm::Name ? num::cutToWidth(text, kNameWidth) : text;
    const QString kept = form_->setText(n, typed);
    // Compared with the text in the box, not with typed, so that a cut made by cutToWidth() alone
    // is written back too.
    if (kept != edit->text()) {
        // The cursor moves left by the number of characters dropped, at most to 0: with 31 in the
        // box, 30 kept and the cursor at 31, it ends at 30.
        const int cursor = edit->cursorPosition() - static_cast<int>(edit->text().size() - kept.size());
        const QSignalBlocker quiet(edit);
        edit->setText(kept);
        edit->setCursorPosition(std::max(0, cursor));
    }
}

// The form decides what Enter means in box n. Only the Ratio and Slump actions run a calculation
// here; after another action the window is refreshed and the focus moves.
void HNTCR::enterPressed(int n)
{
    if (!form_)
        return;
    const MixForm::EnterStep step = form_->enter(n);
    Status confirmed;
    if (step.action == MixForm::EnterAction::Ratio)
        confirmed = form_->confirmRatio();
    else if (step.action == MixForm::EnterAction::Slump)
        confirmed = form_->confirmSlump();
    if (!confirmed.ok())
        prompter_.message(confirmed.userText(), Prompter::Buttons::Ok, Prompter::Icon::Warning);
    // Must precede the choice of focus, because it sets the enabled state that isEnabled() reads
    // below.
    refresh();
    // A refusal puts the focus in the box it names, for the user to mend it
    // (the focus stays where it is when that box is locked).
    int focus = step.focus;
    // 0 means that the focus stays. If the step leads to box 6 but the refusal names box 4, the
    // focus goes to 4 when that box is enabled and nowhere when it is not.
    if (!confirmed.ok() && form_->refusedBox() > 0)
        focus = box(form_->refusedBox())->isEnabled() ? form_->refusedBox() : 0;
    if (focus > 0) {
        box(focus)->setFocus();
        // Selected as a whole, so that the next typing replaces the old value.
        box(focus)->selectAll();
    }
}

void HNTCR::chooseAdmixture(int row)
{
    if (!form_)
        return;
    const std::optional<mixlib::SlotPick> chosen = lookup_(row);
    if (!chosen)
        return;
    // Code and caption enter the form together, and refresh() shows the new caption. A lookup that
    // gives nothing has returned above and leaves the row as it was.
    form_->pick(row, *chosen);
    refresh();
}

// The form prepares the mix before the library is opened for writing, so a refused mix never
// reaches the file. Each failure returns with the window still open and the entries kept.
void HNTCR::save()
{
    if (!form_)
        return;
    Result<mixlib::MixSave> prepared = form_->creationSave();
    if (!prepared.ok()) {
        prompter_.message(prepared.status().userText(), Prompter::Buttons::Ok, Prompter::Icon::Warning);
        return;
    }
    db::ScopedFile library(state_.workDir + QStringLiteral("hntsj.mdb"), db::Access::ReadWrite);
    // A library that did not open is turned into a failed result, so that opening and writing
    // share the one message below. saveMix() runs only on an opened file.
    Result<mixlib::SavedMix> saved =
        library.ok() ? mixlib::saveMix(library.database(), state_.workDir, *prepared) : Result<mixlib::SavedMix>(library.status());
    if (!saved.ok()) {
        showErrorMessage(prompter_, saved.status(), QStringLiteral("混凝土没有保存，配合比库和基价库保持原样。"));
        return;
    }
    // The code is the one saveMix() reports, not one read from the form, and it is stored before
    // accept() closes the window.
    savedCode_ = saved->code;
    accept();
}
