/*
 * Builds a fixed-size dialog for one special fee, fills it from the project database and stores it
 * back. The constructor only creates and wires the widgets; load() then decides what they show,
 * and its false result means there is nothing to edit. While the dialog is open, the event filter
 * turns Enter into a step to the next box. okClicked() checks the input from top to bottom and
 * closes the dialog only after the store succeeded. Both load() and okClicked() read xh_ to tell a
 * new fee (0) from an existing one.
 */
#include "fees/ui/zxfyedit.h"

#include "common/numtext.h"
#include "common/openproject.h"
#include "common/prompter.h"
#include "common/ui/cjkfont.h"
#include "common/ui/failurereport.h"
#include "common/ui/formhelpers.h"
#include "fees/specialfees.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Limits only the text shown in the number box; saving an existing fee passes xh_ and never reads
// that text back.
constexpr int kNumberLength = 6;

} // namespace

// open and prompter are kept as references, so both must outlive the dialog. The database handle
// is a copy that shares its connection with the caller's.
zxfyedit::zxfyedit(OpenProject& open, Prompter& prompter, QSqlDatabase project, int xh, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      open_(open), prompter_(prompter), project_(std::move(project)), xh_(xh)
{
    using namespace formhelpers;
    setObjectName(QStringLiteral("zxfyedit"));
    setWindowTitle(QStringLiteral("专项费用编辑"));
    setFont(songtiFont(10.5));

    xhTXT_ = box("xhTXT", this);
    xhTXT_->setMaxLength(kNumberLength);
    xhTXT_->setReadOnly(true);
    // Tab and mouse clicks pass over the box, so the focus goes to the boxes that can be typed in.
    xhTXT_->setFocusPolicy(Qt::NoFocus);
    QPalette assigned = xhTXT_->palette();
    assigned.setColor(QPalette::Base, assigned.color(QPalette::Window));
    xhTXT_->setPalette(assigned); // the program numbers the fees: nothing to type here
    mcTXT_ = box("mcTXT", this);
    mcTXT_->setMaxLength(fees::kFeeNameLength);
    dwTXT_ = box("dwTXT", this);
    dwTXT_->setMaxLength(fees::kFeeUnitLength);
    slTXT_ = numberBox("slTXT");
    djTXT_ = numberBox("djTXT");
    jschk_ = new QCheckBox(QStringLiteral("计税"), this);
    jschk_->setObjectName(QStringLiteral("jschk"));
    // A new fee starts as taxable; load() replaces the tick with the stored flag when a fee is
    // edited.
    jschk_->setChecked(true);
    okcmd_ = button("OKcmd", QStringLiteral("&O.确认"), this);
    okcmd_->setAutoDefault(true); // Enter presses the focused button
    QPushButton* cancel = button("CANcmd", QStringLiteral("&X.取消"), this);
    cancel->setAutoDefault(true);

    auto* grid = new QGridLayout(this);
    const std::pair<const char*, const char*> labels[] = {
        {"Label1", "序号："}, {"Label2", "名称："}, {"Label3", "单位："}, {"Label4", "数量："}, {"Label5", "单价："}};
    // Index i joins a label, a box and a grid row, so this order must match labels above, and the
    // loop count must change with both. The tick box and the buttons then take rows 5 and 6.
    QLineEdit* boxes[] = {xhTXT_, mcTXT_, dwTXT_, slTXT_, djTXT_};
    for (int i = 0; i < 5; ++i) {
        grid->addWidget(label(labels[i].first, QString::fromUtf8(labels[i].second), this), i, 0);
        grid->addWidget(boxes[i], i, 1);
        // The filter sees a box's key presses before the box does, which lets it take Enter away
        // from the dialog.
        boxes[i]->installEventFilter(this);
    }
    mcTXT_->setMinimumWidth(twipsToPixels(2400));
    grid->addWidget(jschk_, 5, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(okcmd_);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 6, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(okcmd_, &QPushButton::clicked, this, &zxfyedit::okClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QLineEdit* zxfyedit::numberBox(const char* name)
{
    // The number is read whole, as typed, on OK: a text that is no number
    // (or one too large) is refused there naming the box, never changed or
    // answered key by key.
    return formhelpers::box(name, this);
}

bool zxfyedit::load()
{
    // The whole list is read in both modes: a new number is worked out from the existing fees, and
    // an existing fee is looked up among them.
    Result<std::vector<fees::SpecialFee>> fees = fees::listSpecialFees(project_);
    if (!fees.ok()) {
        reportFailure(prompter_, fees.status(), QStringLiteral("读取专项费时出错，无法编辑。"));
        return false;
    }
    if (xh_ == 0) {
        xhTXT_->setText(QString::number(fees::nextSpecialFeeNumber(*fees)));
    } else {
        const std::optional<fees::SpecialFee> fee = fees::findSpecialFee(*fees, xh_);
        // The fee may have gone since the caller chose its number, so this is told to the user as
        // a plain message and not as a read failure.
        if (!fee) {
            prompter_.message(QStringLiteral("第%1号专项费已不存在，请重新选择。").arg(xh_));
            return false;
        }
        // The first five cells are in the order of the boxes. The tick comes from the fee itself,
        // where a js that is no number reads as 0 and leaves the box unticked.
        const std::array<QString, 7> cells = fees::specialFeeCells(*fee);
        xhTXT_->setText(cells[0]);
        mcTXT_->setText(cells[1]);
        dwTXT_->setText(cells[2]);
        slTXT_->setText(cells[3]);
        djTXT_->setText(cells[4]);
        jschk_->setChecked(fee->js.toInt() != 0);
        // A channel maintenance fee is found again by its name.
        mcTXT_->setEnabled(!fee->isChannelFee());
    }
    formhelpers::centre(this);
    return true;
}

void zxfyedit::showEvent(QShowEvent* event)
{
    // The focus is set once the base class has handled the event. A channel fee has its name box
    // disabled, so typing starts at the unit instead.
    QDialog::showEvent(event);
    (mcTXT_->isEnabled() ? mcTXT_ : dwTXT_)->setFocus();
}

bool zxfyedit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Enter walks name, unit, quantity, price and then the OK button, where the next Enter presses
    // it.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        QWidget* next = nullptr;
        if (watched == xhTXT_ || watched == slTXT_)
            next = djTXT_;
        else if (watched == mcTXT_)
            next = dwTXT_;
        else if (watched == dwTXT_)
            next = slTXT_;
        else if (watched == djTXT_)
            next = okcmd_;
        if (next)
            next->setFocus();
        // The key is swallowed here; passed on, it would reach the dialog and could press its
        // default button while the user is still filling the boxes.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void zxfyedit::okClicked()
{
    // The text stays in the box and is selected, so that typing replaces it at once.
    auto refuse = [this](const QString& text, QLineEdit* box) {
        prompter_.message(text);
        box->setFocus();
        box->selectAll();
    };
    fees::SpecialFeeInput input;
    input.name = mcTXT_->text();
    input.unit = dwTXT_->text();
    input.taxable = jschk_->isChecked();
    // With the name box disabled a refusal is passed over, because the user could not correct the
    // name here. Quantity and price are not yet filled in at this point.
    if (const QString refusal = fees::specialFeeRefusal(input); !refusal.isEmpty() && mcTXT_->isEnabled())
        return refuse(refusal, mcTXT_);
    // A deduction keeps its minus sign; what is no number, or past what the
    // fee keeps to the cent, is named.
    const num::Typed quantity = num::readTyped(slTXT_->text(), num::Field::signedAmount(QStringLiteral("数量")));
    if (!quantity)
        return refuse(quantity.refusal, slTXT_);
    const num::Typed price = num::readTyped(djTXT_->text(), num::Field::signedAmount(QStringLiteral("单价")));
    if (!price)
        return refuse(price.refusal, djTXT_);
    // Both values are present here, since a failed reading has already returned above.
    input.quantity = *quantity.value;
    input.unitPrice = *price.value;
    // Two numbers that are each acceptable can still be refused as a pair; the focus then goes to
    // the quantity.
    if (const QString refusal = fees::specialFeeAmountRefusal(input.quantity, input.unitPrice); !refusal.isEmpty())
        return refuse(refusal, slTXT_);

    // Adding takes no number: the one load() displayed is not handed over. Its result is reduced
    // to a status so that both branches share one failure path.
    const Status saved = xh_ == 0 ? fees::addSpecialFee(project_, open_, input).status()
                                  : fees::editSpecialFee(project_, open_, xh_, input);
    if (!saved.ok()) {
        reportFailure(prompter_, saved, QStringLiteral("专项费没有保存，请检查后重试。"));
        return;
    }
    accept();
}
