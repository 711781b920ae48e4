/*
 * Implements the common part of the dialogs that write a region price file: controls, input checks
 * and the assembly of the content to write. A derived confirm() can draw on the helpers here,
 * which report a refusal themselves and put the focus on the control to correct. The source lists
 * and files_ share one order, offset by the base library entry, and the choice of a source rests
 * on that. closeWritten() ends a successful run and leaves the flag that the library window asks
 * for.
 */
#include "libraries/ui/regionfiledialog.h"

#include "common/appsettings.h"
#include "common/numtext.h"
#include "common/openproject.h"
#include "common/prompter.h"
#include "common/textlimits.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "libraries/regionfiles.h"
#include "libraries/ui/librarydialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kOutOfRange = QStringLiteral("超出最大范围！");
const QString kBaseLibrary = QStringLiteral("基价库");

} // namespace

RegionFileDialog::RegionFileDialog(AppSettings& settings, OpenProject& open, Prompter& prompter,
                                   std::vector<unitpricefile::RegionEntry> files,
                                   const Captions& captions, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), settings_(settings), open_(open),
      prompter_(prompter), files_(std::move(files))
{
    librarydialog::setUp(this, captions.name, captions.window);

    number_ = formhelpers::box("dqhTXT", this);
    description_ = formhelpers::box("dqsmTXT", this);
    formhelpers::limitWidth(description_, textlimits::kRegionDescription);
    labourCheck_ = new QCheckBox(QStringLiteral("选择工料单价"), this);
    labourCheck_->setObjectName(QStringLiteral("Check2"));
    shiftCheck_ = new QCheckBox(QStringLiteral("选择船机单价"), this);
    shiftCheck_->setObjectName(QStringLiteral("Check1"));
    labourSource_ = new QComboBox(this);
    labourSource_->setObjectName(QStringLiteral("glsele"));
    shiftSource_ = new QComboBox(this);
    shiftSource_->setObjectName(QStringLiteral("cjsele"));
    // Both lists get the same entries: 0 is the base library and entry i + 1 is files_[i], so
    // three files give entries 0 to 3. chosen() and sourcesAccepted() subtract that 1 again;
    // sorting or filtering a list would break them. The lists stay hidden until their option is
    // ticked.
    for (QComboBox* list : {labourSource_, shiftSource_}) {
        list->addItem(kBaseLibrary);
        for (const unitpricefile::RegionEntry& file : files_)
            list->addItem(QString::number(file.region));
        list->hide();
    }
    ok_ = formhelpers::button("Command1", QStringLiteral("&O.确定"), this);
    cancel_ = formhelpers::button("Command2", QStringLiteral("&X.取消"), this);

    auto* fields = new QGridLayout;
    fields->addWidget(formhelpers::label("Label1", captions.number, this), 0, 0, Qt::AlignRight);
    fields->addWidget(number_, 0, 1);
    fields->addWidget(formhelpers::label("Label2", captions.description, this), 1, 0, Qt::AlignRight);
    fields->addWidget(description_, 1, 1);
    auto* options = new QGridLayout;
    options->addWidget(formhelpers::label("Label3", captions.options, this), 0, 0, 1, 2);
    options->addWidget(labourCheck_, 1, 0);
    options->addWidget(labourSource_, 1, 1);
    options->addWidget(shiftCheck_, 2, 0);
    options->addWidget(shiftSource_, 2, 1);
    options->setColumnMinimumWidth(1, 110);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addStretch();
    auto* lower = new QHBoxLayout;
    lower->addLayout(options, 1);
    lower->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(lower);

    for (auto [check, list] : {std::pair{labourCheck_, labourSource_}, std::pair{shiftCheck_, shiftSource_}}) {
        // Ticking starts again from the base library, so an earlier pick does not return
        // unnoticed. Unticking leaves the index as it is, which does no harm because chosen()
        // looks at the check box first.
        connect(check, &QCheckBox::toggled, this, [list](bool on) {
            if (on)
                list->setCurrentIndex(0);
            list->setVisible(on);
        });
    }
    // textEdited comes from the user's typing only, so a number set by code raises no message.
    connect(number_, &QLineEdit::textEdited, this, &RegionFileDialog::numberChanged);
    connect(ok_, &QPushButton::clicked, this, [this] { confirm(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    number_->installEventFilter(this);
    description_->installEventFilter(this);
    resize(twipsToPixels(6390), twipsToPixels(2535));
    formhelpers::centre(this);
}

bool RegionFileDialog::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    // The selection is made later because a mouse click that brings the focus would otherwise
    // place the cursor and clear it again.
    if (box && event->type() == QEvent::FocusIn)
        formhelpers::selectAllLater(box);
    // Where the derived dialog sets the flag, Enter in the number box moves on to the description.
    // Returning true swallows the key, which would otherwise press the default button and confirm
    // a half-filled dialog.
    if (box == number_ && enterMovesToDescription_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            description_->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void RegionFileDialog::numberChanged()
{
    // An early warning while typing: 25 passes, 256 is reported at its last digit. The text is
    // left in the box, so confirmedRegion() has to check it again.
    if (numberValue() > 255) {
        prompter_.beep();
        prompter_.message(kOutOfRange);
        number_->setFocus();
    }
}

num::Field RegionFileDialog::regionNumberField()
{
    return num::Field::wholeBetween(QStringLiteral("单价库号"), 0, regionfiles::kMaxRegion).orEmpty(0);
}

double RegionFileDialog::numberValue() const
{
    return num::val(num::asciiNumberText(number_->text()));
}

std::optional<int> RegionFileDialog::confirmedRegion()
{
    // The number as typed, in plain digits: letters would read as region 0
    // (or as the number before them) and "1e2" as region 100, and ask to
    // overwrite a file the user never named. An empty box stays region 0.
    const QString text = number_->text();
    const num::Typed typed = num::readTyped(text, regionNumberField());
    if (typed)
        return static_cast<int>(*typed.value);
    // A second, wider reading only picks the message: a number such as 300 or -1 is out of range,
    // while text that is no number gets the refusal of the first reading. The range tests stand
    // before the cast to int, so a huge value is never converted.
    const num::Typed any = num::readTyped(text, num::Field::signedAmount(QStringLiteral("单价库号")));
    const bool outOfRange = any && (*any.value < 0 || *any.value > regionfiles::kMaxRegion || *any.value != static_cast<int>(*any.value));
    prompter_.beep();
    prompter_.message(outOfRange ? kOutOfRange : typed.refusal, Prompter::Buttons::Ok, Prompter::Icon::Warning);
    number_->setFocus();
    return std::nullopt;
}

QString RegionFileDialog::confirmedDescription()
{
    // An empty result means that the refusal was already shown, so a caller just stops on it.
    const QString text = description_->text().trimmed();
    if (text.isEmpty()) {
        prompter_.beep();
        prompter_.message(QStringLiteral("请输入单价地区说明！"));
        description_->setFocus();
    }
    return text;
}

// Returns indexes into files_, in list order. The result is empty for a free number and can hold
// several rows when files share a region.
std::vector<int> RegionFileDialog::rowsOf(int region) const
{
    std::vector<int> rows;
    for (size_t i = 0; i < files_.size(); ++i) {
        if (files_[i].region == region)
            rows.push_back(static_cast<int>(i));
    }
    return rows;
}

bool RegionFileDialog::overwriteConfirmed()
{
    prompter_.beep();
    if (prompter_.ask(QStringLiteral("单价库号重复！是否覆盖原单价库？"), Prompter::Buttons::YesNo,
                      Prompter::Answer::No, Prompter::Icon::Question)
        == Prompter::Answer::Yes)
        return true;
    number_->setFocus();
    return false;
}

// Three outcomes: nullopt for a clear option, a default PriceSource for entry 0 or an index
// outside the list, and otherwise the file one place before the entry. With entry 2 chosen that is
// files_[1].
std::optional<regionfiles::PriceSource> RegionFileDialog::chosen(const QCheckBox* check, const QComboBox* list) const
{
    if (!check->isChecked())
        return std::nullopt;
    const int index = list->currentIndex();
    if (index <= 0 || index > static_cast<int>(files_.size()))
        return regionfiles::PriceSource{};
    return regionfiles::PriceSource{files_[static_cast<size_t>(index - 1)].fileName};
}

bool RegionFileDialog::sourcesAccepted(int region, const QString& leaving)
{
    const std::pair<QComboBox*, QString> options[] = {
        {shiftSource_, QStringLiteral("船机单价选择重复，请重新选择！")},
        {labourSource_, QStringLiteral("工料单价选择重复，请重新选择！")},
    };
    // The shift option is checked first, so when both sources clash only its message appears and
    // the labour one follows at the next confirmation.
    for (const auto& [list, refusal] : options) {
        const std::optional<regionfiles::PriceSource> source =
            chosen(list == shiftSource_ ? shiftCheck_ : labourCheck_, list);
        if (!source || source->isBaseLibrary())
            continue;
        // Entry 0 has been skipped as the base library, so the index less 1 cannot be negative
        // here.
        const unitpricefile::RegionEntry& file = files_[static_cast<size_t>(list->currentIndex() - 1)];
        // Writing region 12 with region 12 as its own source is refused. The file name is compared
        // as well because a file that is going away may carry another region number; an empty name
        // means that no file leaves.
        if (file.region == region || (!leaving.isEmpty() && file.fileName == leaving)) {
            prompter_.beep();
            prompter_.message(refusal);
            list->setFocus();
            return false;
        }
    }
    return true;
}

regionfiles::RegionContent RegionFileDialog::content(int region, const QString& description) const
{
    regionfiles::RegionContent c;
    c.region = region;
    c.description = description;
    c.shiftInputs = chosen(shiftCheck_, shiftSource_);
    c.labourMaterial = chosen(labourCheck_, labourSource_);
    return c;
}

void RegionFileDialog::closeWritten()
{
    // Set before accept(), so whoever reacts to the closing already reads written() as true.
    written_ = true;
    accept();
}
