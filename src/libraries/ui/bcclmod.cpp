/*
 * Edits the record behind one list entry at a time, with codes_ running parallel to the list
 * widget so that a row number serves both. load() fills the two and picks the first entry;
 * choose() reads the record from the library into the form and remembers its code in current_.
 * save() works from current_ rather than from the highlighted row: it checks the boxes, asks,
 * writes, and only then updates the row in place. load() has to run before the dialog is shown.
 */
#include "libraries/ui/bcclmod.h"

#include "common/appstate.h"
#include "common/errorreport.h"
#include "common/numtext.h"
#include "common/prompter.h"
#include "common/textlimits.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "libraries/supplibrary.h"
#include "libraries/ui/librarydialog.h"
#include "libraries/ui/suppdialogs.h"
#include "libraries/ui/suppforms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kPrefix = QStringLiteral("BC");

} // namespace

bcclMOD::bcclMOD(AppState& state, Prompter& prompter, const QSqlDatabase& library, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), state_(state),
      prompter_(prompter), library_(library)
{
    librarydialog::setUp(this, "bcclMOD", QStringLiteral("补充材料修改"));
    buildControls();
}

// Defined here and not in the header because the unique_ptr member needs the complete MaterialForm
// to delete it.
bcclMOD::~bcclMOD() = default;

void bcclMOD::buildControls()
{
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { choose(list_->row(item)); });
    form_ = std::make_unique<suppforms::MaterialForm>(suppforms::Mode::Change, this);
    save_ = formhelpers::enterButton("Command1", QStringLiteral("&S.保存"), this);
    auto* back = formhelpers::button("Command3", QStringLiteral("&F.返回"), this);
    connect(save_, &QPushButton::clicked, this, &bcclMOD::save);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);

    enterMovesTo_ = form_->enterChain();
    // Extends the form's Enter chain so that the main-material check box leads to the save button.
    // Each key of this map gets the event filter, so a control left out of it keeps its ordinary
    // Enter behaviour.
    enterMovesTo_.insert(form_->mainMaterial, save_);
    for (QObject* watched : enterMovesTo_.keys())
        watched->installEventFilter(this);

    auto* fields = new QGridLayout;
    // The returned row number places the buttons below the form's fields, and the row after them
    // takes the spare height, keeping the fields together at the top.
    int row = form_->layOut(fields, this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save_);
    buttons->addWidget(back);
    fields->addLayout(buttons, row, 0, 1, 2);
    fields->setRowStretch(row + 1, 1);
    auto* names = new QVBoxLayout;
    names->addWidget(formhelpers::label("Label16", QStringLiteral("名称："), this));
    names->addWidget(list_, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(names, 1);
    layout->addLayout(fields, 1);
}

// Entries are appended without clearing, so it is meant to be called once per dialog. An empty
// library is not a failure: the dialog opens with no current entry, and save() then does nothing.
bool bcclMOD::load()
{
    suppdialogs::recoverMarketPrices(prompter_, state_.workDir);
    Result<std::vector<supplib::ItemName>> items =
        supplib::itemNames(library_, supplib::SuppKind::Materials, supplib::ItemListing{.codeOrder = true});
    if (!items.ok()) {
        showErrorMessage(prompter_, items.status(), QStringLiteral("补充料机库 bccl.mdb 读不出来。"));
        return false;
    }
    for (const supplib::ItemName& item : *items) {
        list_->addItem(item.name);
        codes_.append(item.code);
    }
    if (!codes_.isEmpty()) {
        // Setting the row only moves the highlight. itemClicked comes from the mouse alone, so the
        // first record has to be loaded by an explicit choose().
        list_->setCurrentRow(0);
        choose(0);
    }
    // Set after the first choose(), which therefore leaves the focus alone while the dialog is
    // still being set up. Later choices move it to the market price.
    loaded_ = true;
    resize(twipsToPixels(7200), sizeHint().height());
    formhelpers::centre(this);
    return true;
}

// If the record cannot be read or no longer exists, the form and current_ keep the previous entry,
// and a later save still applies to that one.
void bcclMOD::choose(int row)
{
    if (row < 0 || row >= codes_.size())
        return;
    Result<std::optional<supplib::MaterialRecord>> found = supplib::material(library_, codes_.at(row));
    if (!found.ok()) {
        showErrorMessage(prompter_, found.status(), QStringLiteral("补充材料读不出来。"));
        return;
    }
    if (!*found) {
        prompter_.message(QStringLiteral("该补充材料已不在补充料机库中（可能已被删除）。"));
        return;
    }
    current_ = (*found)->code;
    form_->fill(**found);
    if (loaded_)
        form_->marketPrice->setFocus(Qt::OtherFocusReason);
}

bool bcclMOD::eventFilter(QObject* watched, QEvent* event)
{
    // A handled Enter is swallowed here; otherwise QDialog would also see it and could press its
    // default button.
    if (suppdialogs::moveOnEnter(watched, event, enterMovesTo_, save_))
        return true;
    return QDialog::eventFilter(watched, event);
}

// The checks run before the question, and each one stops at the first fault, so the user is asked
// to confirm only an entry that has passed them all. Nothing is written before that.
void bcclMOD::save()
{
    if (!suppdialogs::checkNameAndUnit(prompter_, form_->name, form_->unit))
        return;
    const int row = codes_.indexOf(current_);
    if (current_.isEmpty() || row < 0)
        return; // nothing listed, nothing chosen
    // The typed code is normalised first, and this result, not the raw text, is what gets checked,
    // saved and listed.
    const QString code = supplib::normalizedCode(form_->code->text(), kPrefix);
    if (!supplib::namesAnItem(code)) {
        prompter_.message(QStringLiteral("请输入编号：“BC”后面不能为空！"));
        form_->code->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!suppdialogs::acceptsNumbers(prompter_, supplib::refusedPrice(form_->entry(code)),
                                     {form_->basePrice, form_->marketPrice}))
        return;
    // A class is required only while the main-material box is ticked; index -1 means that none is
    // selected.
    if (form_->mainMaterial->isChecked() && form_->classes->currentIndex() < 0) {
        prompter_.message(QStringLiteral("请选择主材类别！"));
        form_->classes->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (prompter_.ask(QStringLiteral("是否保存数据？"), Prompter::Buttons::YesNo, Prompter::Answer::Yes)
        != Prompter::Answer::Yes)
        return;
    const supplib::MaterialEntry entry = form_->entry(code);
    // Takes the old code to find the record and the entry with the possibly new code, so a changed
    // code renames the record.
    Result<int> files = supplib::changeMaterial(library_, state_.workDir, current_, entry);
    if (!files.ok()) {
        showErrorMessage(prompter_, files.status(), QStringLiteral("补充材料没有保存。"));
        return;
    }
    // Updated only after a successful write, and both together: the next save looks up current_ in
    // codes_, and a mismatch would make it return without saving.
    codes_[row] = code;
    current_ = code;
    list_->item(row)->setText(num::cutToWidth(entry.name, textlimits::kResourceName));
    // Zero price files is not an error: the save has succeeded and the list is already updated.
    // The message says only that there was no price file to take the price.
    if (*files == 0)
        prompter_.message(QStringLiteral("目录中无单价文件!无法保存料机单价!"));
}
