/*
 * Asks for a quota number, typed or picked from a list, and accepts it only after checking it.
 * QuotaNumberDialog owns the box and the common checks; the derived dialogs supply choose, which
 * opens a pick window and returns text for the box, and can refuse a number in acceptable. A
 * picked number only lands in the box and still goes through confirm like a typed one. number_ is
 * set as the last step before the dialog accepts.
 */
#include "estimate/ui/dehinp.h"

#include "common/appsettings.h"
#include "common/errorreport.h"
#include "common/inputfilters.h"
#include "common/numtext.h"
#include "common/prompter.h"
#include "common/taskstate.h"
#include "common/ui/cjkfont.h"
#include "estimate/temptables.h"
#include "estimate/ui/bookqueries.h"
#include "estimate/ui/pagereg.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

// Quota numbers of the books stay below this; a larger one is a typing error.
constexpr int kLargestNumber = 12000;


} // namespace

QuotaNumberDialog::QuotaNumberDialog(AppSettings& settings, TaskState& task, Prompter& prompter, QWidget* parent)
    : QDialog(parent), settings_(settings), task_(task), prompter_(prompter)
{
    setWindowTitle(QStringLiteral("定额号输入"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(songtiFont(10.5));

    auto* label1 = new QLabel(QStringLiteral("请输入定额号："), this);
    label1->setObjectName(QStringLiteral("Label1"));
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setFixedWidth(twipsToPixels(1095));
    auto* choose = new QPushButton(QStringLiteral("&S.选择"), this);
    choose->setObjectName(QStringLiteral("Command3"));
    // None of the three buttons may become the default one: Enter in the box is handled by
    // eventFilter, which calls confirm itself.
    choose->setAutoDefault(false);
    auto* ok = new QPushButton(QStringLiteral("&O.确定"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("&C.取消"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    cancel->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label1, 0, 0);
    grid->addWidget(text1_, 0, 1);
    grid->addWidget(choose, 0, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    grid->addLayout(buttons, 1, 0, 1, 3);

    // The box keeps what is typed; OK reads it as a quota number or refuses
    // it naming the box.
    text1_->installEventFilter(this);
    connect(choose, &QPushButton::clicked, this, [this] {
        // The local button pointer named choose hides the method, so the call needs this->. It is
        // virtual and opens the pick window of the derived dialog.
        const std::optional<QString> picked = this->choose();
        task_.allowDeactivate = true;
        if (picked)
            setNumberText(*picked);
        // Runs whether or not something was picked. Regaining the focus also triggers the range
        // check and the select-all in eventFilter.
        text1_->setFocus(Qt::OtherFocusReason);
    });
    connect(ok, &QPushButton::clicked, this, &QuotaNumberDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    task_.allowDeactivate = true;
}

void QuotaNumberDialog::setNumberText(const QString& text)
{
    text1_->setText(inputfilters::filterDigitText(text));
}

bool QuotaNumberDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != text1_)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // The limit itself passes: 12000 stays and 12001 is cleared. Text that is no number
        // converts to 0 and stays in the box for confirm to judge.
        if (num::asciiNumberText(text1_->text()).trimmed().toLongLong() > kLargestNumber) {
            prompter_.beep();
            prompter_.message(QStringLiteral("定额号出错！"));
            text1_->clear();
        }
        // Selecting is put off until the event loop runs again, because the box has yet to handle
        // this focus event, and a mouse click that gave the focus would place the cursor and drop
        // the selection.
        QTimer::singleShot(0, text1_, &QLineEdit::selectAll);
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            confirm();
            // Returning true consumes the key, so neither the box nor the dialog acts on the same
            // Enter again.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void QuotaNumberDialog::confirm()
{
    // Full-width digits are the digits they show; anything else is no quota
    // number, and the box keeps it for the user to mend.
    const QString text = num::asciiNumberText(text1_->text()).trimmed();
    // all_of is true for an empty text, so an empty box passes this test and is caught by the zero
    // test below. A sign or a decimal point fails here: "-5" and "1.5" are refused as not numeric.
    const bool digits =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    if (!digits) {
        prompter_.beep();
        prompter_.message(QStringLiteral("定额号不是数字，请重新输入！"));
        text1_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Digits past what a number holds are a number too large, not none.
    bool fits = false;
    const qlonglong typed = text.toLongLong(&fits);
    // The empty text also fails to convert, so it is left out here to get the request for a number
    // instead of the range message. Twenty nines do not fit a qlonglong and are refused as too
    // large, just like 12001.
    if (!text.isEmpty() && (!fits || typed > kLargestNumber)) {
        prompter_.beep();
        prompter_.message(QStringLiteral("定额号出错！"));
        // Emptied now, as the box's own check would empty it when the focus
        // comes back from the message: said once, not again on that return.
        text1_->clear();
        text1_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Reached by an empty box as well as by "0" or "000". Past this point the number lies between
    // 1 and kLargestNumber, so the casts to int lose nothing.
    if (typed == 0) {
        prompter_.message(QStringLiteral("请输入正确的定额号！"));
        text1_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Only the focus is handled here: an override that refuses a number has to tell the user why,
    // as dehinp::acceptable does.
    if (!acceptable(int(typed))) {
        text1_->setFocus(Qt::OtherFocusReason);
        return;
    }
    number_ = int(typed);
    accept();
}

dehinp::dehinp(AppSettings& settings, TaskState& task, Prompter& prompter, entry::QuotaBook book, QWidget* parent)
    : QuotaNumberDialog(settings, task, prompter, parent), book_(std::move(book))
{
    setObjectName(QStringLiteral("dehinp"));
}

std::optional<QString> dehinp::choose()
{
    return pagereg::pick(settings_, task_, prompter_, book_.database(), this);
}

bool dehinp::acceptable(int number)
{
    // A failed read and a missing quota get different messages, but both return false, which keeps
    // the dialog open with the number still in the box.
    Result<bool> found = entry::quotaHasCodes(book_, number);
    if (!found.ok()) {
        showErrorMessage(prompter_, found.status(), QStringLiteral("读水工定额库出错，不能取用该定额。"));
        return false;
    }
    if (!*found) {
        prompter_.message(QStringLiteral("没有定额号！"));
        return false;
    }
    return true;
}

dehinp1::dehinp1(AppSettings& settings, TaskState& task, Prompter& prompter, const entry::QuotaBooks& books,
                 int selfQuotaMode, QWidget* parent)
    : QuotaNumberDialog(settings, task, prompter, parent), books_(books), mode_(selfQuotaMode)
{
    setObjectName(QStringLiteral("dehinp1"));
}

entry::QuotaSource dehinp1::sourceFor(int selfQuotaMode)
{
    // These mode numbers are not those of TempItemMode: 3 means the reference book here but
    // kTempStandard there, and 4 means the related book here but kTempReference there. Passing one
    // for the other would open the wrong book.
    switch (selfQuotaMode) {
    case 3:
        return entry::QuotaSource::Reference;
    case 4:
        return entry::QuotaSource::Related;
    default:
        return entry::QuotaSource::Standard;
    }
}

std::optional<QString> dehinp1::choose()
{
    const QSqlDatabase& book = books_.book(sourceFor(mode_)).database();
    switch (mode_) {
    case 1:
        return pagereg::pick(settings_, task_, prompter_, book, this);
    case 3:
    case 4: {
        // Both queries return the quota's number, which is turned into text because the caller
        // puts it into the box. A cancelled query returns nothing, and the box keeps what it had.
        const std::optional<int> chosen =
            mode_ == 3 ? ckdereg::pick(prompter_, book, this) : xgdereg::pick(prompter_, book, this);
        if (chosen)
            return QString::number(*chosen);
        return std::nullopt;
    }
    // Other modes have no pick window, so the button leaves the box unchanged even though
    // sourceFor maps them to the standard book.
    default:
        return std::nullopt;
    }
}
