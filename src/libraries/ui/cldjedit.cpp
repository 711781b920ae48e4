/*
 * Lets the user change the market and comparison prices of one region file, resource by resource,
 * and write them back. load() fills the type choice, chooseType() reads that type's resources into
 * resources_, and each move of the list's current row runs showResource(). Typing goes through
 * priceEdited() straight into resources_, so save() has no boxes to read. The list's rows and
 * resources_ share their positions, and chooseType() replaces both together. A text that is no
 * price waits in pending_, which holds up a change of row, Enter and OK until it is put right.
 */
#include "libraries/ui/cldjedit.h"

#include "common/appsettings.h"
#include "common/errorreport.h"
#include "common/numtext.h"
#include "common/prompter.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "common/ui/numberbox.h"
#include "libraries/ui/librarydialog.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* coloured(const char* name, const QColor& colour, QWidget* parent, bool bold = false)
{
    QLabel* label = formhelpers::label(name, QString(), parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

// Blue is for the list and the base price, red for the unit and the prices as read.
const QColor kBlue(0x00, 0x00, 0xC0);
const QColor kRed(0xC0, 0x00, 0x00);

} // namespace

// The region number goes only into the title; the file read and written is the one named by
// priceFile. The type choice stays empty until load() is called.
cldjEdit::cldjEdit(AppSettings& state, Prompter& prompter, const QString& priceFile, int region, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), state_(state),
      prompter_(prompter), priceFile_(priceFile)
{
    librarydialog::setUp(this, "cldjEdit", QStringLiteral("工料单价维护   单价地区:") + QString::number(region),
                         QColor(0xC0, 0xC0, 0xC0));
    buildControls();
    resize(twipsToPixels(7335), twipsToPixels(4650));
    formhelpers::centre(this);
}

void cldjEdit::buildControls()
{
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("gllist"));
    QPalette listPalette = list_->palette();
    listPalette.setColor(QPalette::Text, kBlue);
    list_->setPalette(listPalette);
    code_ = formhelpers::box("Text1", this);
    code_->setReadOnly(true);
    code_->setMinimumWidth(twipsToPixels(1500));
    basePrice_ = coloured("Label4", kBlue, this);
    unit_ = coloured("Label12", kRed, this, true);
    readMarket_ = coloured("Label7", kRed, this);
    readComparison_ = coloured("Label8", kRed, this);
    market_ = formhelpers::box("Text2", this);
    comparison_ = formhelpers::box("Text3", this);
    typeBox_ = new QComboBox(this);
    typeBox_->setObjectName(QStringLiteral("glLX"));
    auto* ok = formhelpers::button("Command1", QStringLiteral("&O.确定"), this);
    auto* cancel = formhelpers::button("Command2", QStringLiteral("&X.取消"), this);

    // The frames "原单价" and "现单价": a market and a comparison price each.
    auto pricePair = [this](const QString& title, QWidget* market, QWidget* comparison) {
        // The boxes and labels handed in were made as children of the dialog; adding them to the
        // frame's grid makes them children of the frame.
        auto* frame = new QGroupBox(title, this);
        auto* grid = new QGridLayout(frame);
        grid->addWidget(new QLabel(QStringLiteral("市场价"), frame), 0, 0);
        grid->addWidget(market, 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("比选价"), frame), 1, 0);
        grid->addWidget(comparison, 1, 1);
        return frame;
    };
    QGroupBox* read = pricePair(QStringLiteral("原单价"), readMarket_, readComparison_);
    QGroupBox* now = pricePair(QStringLiteral("现单价"), market_, comparison_);

    auto* left = new QVBoxLayout;
    auto* heading = new QHBoxLayout;
    heading->addWidget(new QLabel(QStringLiteral("工料名称："), this));
    heading->addStretch();
    heading->addWidget(new QLabel(QStringLiteral("工料编号："), this));
    heading->addWidget(code_);
    left->addLayout(heading);
    left->addWidget(list_, 1);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(QStringLiteral("材料类型选择："), this));
    typeRow->addWidget(typeBox_, 1);
    left->addLayout(typeRow);

    auto* facts = new QGridLayout;
    facts->addWidget(new QLabel(QStringLiteral("基价(元):"), this), 0, 0);
    facts->addWidget(basePrice_, 0, 1);
    facts->addWidget(new QLabel(QStringLiteral("单位:"), this), 1, 0);
    facts->addWidget(unit_, 1, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(facts);
    right->addWidget(read);
    right->addWidget(now);
    right->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    right->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addLayout(right, 2);

    // activated fires on a user's choice only, so filling the combo box in load() and setting its
    // index there list nothing.
    connect(typeBox_, &QComboBox::activated, this, &cldjEdit::chooseType);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int position) {
        // A price typed that is no price keeps its resource.
        if (shownPosition_ >= 0 && position != shownPosition_ && pending_.refuse(prompter_)) {
            // Without the blocker, putting the row back would run this same handler again and
            // showResource() would overwrite the text that was just refused.
            QSignalBlocker quiet(list_);
            list_->setCurrentRow(shownPosition_);
            return;
        }
        showResource(position);
    });
    for (QLineEdit* box : {market_, comparison_}) {
        box->installEventFilter(this);
        // textEdited, unlike textChanged, is silent on setText(). Were showResource() to set it
        // off, the rounded texts would be taken as typed prices and the further decimals lost: a
        // held 3.14159 would become 3.14.
        connect(box, &QLineEdit::textEdited, this, [this, box](const QString& text) { priceEdited(box, text); });
    }
    connect(ok, &QPushButton::clicked, this, &cldjEdit::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

Status cldjEdit::load()
{
    Result<std::vector<regionprices::TypeChoice>> types = regionprices::typeChoices(state_.programDir);
    if (!types.ok())
        return types.status();
    types_ = *types;
    for (const regionprices::TypeChoice& type : types_)
        typeBox_->addItem(type.name);
    // Adding the first item to an empty combo box makes it current; -1 takes that back, so no type
    // looks chosen while the list is empty.
    typeBox_->setCurrentIndex(-1);
    return Status::success();
}

void cldjEdit::chooseType(int index)
{
    if (index < 0 || index >= static_cast<int>(types_.size()))
        return;
    // The held refusal and the shown position go before list_->clear(), which reports a row change
    // to -1. With either left in place, that change could be refused and the old row asked for
    // again.
    pending_.clearAll();
    shownPosition_ = -1;
    list_->clear();
    resources_.clear();
    const regionprices::TypeChoice& type = types_[static_cast<size_t>(index)];
    Result<std::vector<regionprices::ResourcePrice>> listed =
        regionprices::listResources(state_.programDir, priceFile_, type.type);
    // From here a failure or an empty result leaves resources_ empty and no row current, so
    // priceEdited() ignores typing and save() asks nothing about saving.
    if (!listed.ok()) {
        showErrorMessage(prompter_, listed.status(), QStringLiteral("工料单价未能列出，请检查基价库和单价文件。"));
        return;
    }
    if (listed->empty()) {
        prompter_.beep();
        prompter_.message(QStringLiteral("数据库中没有此类型材料！"));
        return;
    }
    resources_ = std::move(*listed);
    for (const regionprices::ResourcePrice& resource : resources_)
        list_->addItem(resource.text);
    // Making the first row current is what fills the boxes, through the row-change handler and
    // showResource(); it has to come after resources_ is set.
    list_->setCurrentRow(0);
    // For type 0 the focus stays where it was.
    if (type.type)
        list_->setFocus();
}

// Showing a resource writes its prices into the boxes for display only: the
// held values keep every decimal they have.
void cldjEdit::showResource(int position)
{
    if (position < 0 || position >= static_cast<int>(resources_.size()))
        return;
    const regionprices::ResourcePrice& resource = resources_[static_cast<size_t>(position)];
    code_->setText(resource.code);
    readMarket_->setText(num::format(resource.read.market, 2));
    readComparison_->setText(num::format(resource.read.comparison, 2));
    basePrice_->setText(num::format(resource.basePrice, 2));
    unit_->setText(resource.unit);
    market_->setText(num::format(resource.current.market, 2));
    comparison_->setText(num::format(resource.current.comparison, 2));
    // The boxes now hold prices of this resource, so a refusal kept from the one before must not
    // block it.
    pending_.clearAll();
    shownPosition_ = position;
    // The fallback is the price at this showing, not the price as read. If 10 was changed to 12
    // and the user comes back to the resource later, emptying the box gives 12.
    shownPrices_ = resource.current;
}

void cldjEdit::priceEdited(QLineEdit* box, const QString& text)
{
    const int position = list_->currentRow();
    if (position < 0 || position >= static_cast<int>(resources_.size()))
        return;
    // Read as typed (full-width digits as theirs), the text left as it is. A
    // text the price cannot be is held with its refusal, told by Enter,
    // another resource or OK, and the resource keeps the price it was shown
    // with, as it does for an emptied box.
    const bool market = box == market_;
    const double shown = market ? shownPrices_.market : shownPrices_.comparison;
    std::optional<double> typed;
    if (text.trimmed().isEmpty())
        pending_.clear(box);
    else
        typed = pending_.typed(box, text, num::Field::amount(market ? QStringLiteral("市场价") : QStringLiteral("比选价")));
    // Each keystroke writes here. With 12.50 shown, typing 13 stores 13, and emptying the box or
    // typing a text that is no price puts 12.50 back.
    regionprices::PricePair& current = resources_[static_cast<size_t>(position)].current;
    (market ? current.market : current.comparison) = typed.value_or(shown);
}

// Enter in a price box: a refused text is told, the focus kept; else the
// market price goes on to the comparison price and that to the next resource.
bool cldjEdit::enterInBox(QLineEdit* box, QKeyEvent* event)
{
    // False hands the key on to the box. True swallows it, so Enter does not reach the dialog,
    // where it could press a default button.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if (pending_.refuse(prompter_))
        return true;
    if (box == market_) {
        comparison_->setFocus();
    } else if (list_->currentRow() + 1 < list_->count()) {
        // The row change rewrites both boxes while the focus stays in the comparison box. No
        // FocusIn follows to select the new text, so it is asked for here. On the last row Enter
        // does nothing, but is still swallowed.
        list_->setCurrentRow(list_->currentRow() + 1);
        formhelpers::selectAllLater(comparison_);
    }
    return true;
}

bool cldjEdit::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusIn)
        formhelpers::selectAllLater(box);
    // Only the two price boxes have this filter installed, so Enter in the list or the type choice
    // keeps its usual effect.
    if (box && event->type() == QEvent::KeyPress && enterInBox(box, static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void cldjEdit::save()
{
    // Checked before any question, since a refused text has left its resource at the price shown
    // and saving now would silently pass over what was typed.
    if (pending_.refuse(prompter_))
        return;
    // Without a resource chosen there is nothing to save, and nothing is asked.
    const bool chosen = list_->currentRow() >= 0 && list_->currentRow() < static_cast<int>(resources_.size());
    if (chosen && prompter_.ask(QStringLiteral("是否保存已修改的工料单价？"), Prompter::Buttons::YesNo, Prompter::Answer::Yes,
                      Prompter::Icon::Question)
        == Prompter::Answer::Yes) {
        // All resources of the type are handed over, not just the selected one. If the write
        // fails, the dialog stays open with the edits still in resources_.
        if (Status written = regionprices::writeResourcePrices(priceFile_, resources_); !written.ok()) {
            showErrorMessage(prompter_, written, QStringLiteral("工料单价未能保存，单价文件未作改动。"));
            return;
        }
    }
    // Asked after a No to saving as well; the edits are then still held, and going on lets them be
    // saved later. Any answer but Yes closes with accept(), so that result does not tell whether
    // something was written.
    if (prompter_.ask(QStringLiteral("是否继续？"), Prompter::Buttons::YesNo, Prompter::Answer::No,
                      Prompter::Icon::Question)
        != Prompter::Answer::Yes)
        accept();
}
