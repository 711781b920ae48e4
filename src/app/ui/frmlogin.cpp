/*
 * Runs the dialog that sets, changes or clears one file's password. The constructor reads the
 * stored password just to decide whether the old-password box is enabled; judging a change is left
 * to password::change(), and cmdOKClick() turns its outcome into a message, a focus move or a
 * close. Length is checked in two places, when the focus leaves a box and when OK reports a text
 * as too long, and both go through checkLength().
 */
#include "app/ui/frmlogin.h"

#include "common/errorreport.h"
#include "common/prompter.h"
#include "project/password.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kTitle = QStringLiteral("密码设置");

QLabel* makeLabel(const QString& text, int index, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // The labels share one object name; the index property tells them apart.
    label->setObjectName(QStringLiteral("lblLabels"));
    label->setProperty("index", index);
    return label;
}

QLineEdit* makeBox(const QString& name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    return box;
}

} // namespace

frmLogin::frmLogin(const QSqlDatabase& file, Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint),
      file_(file), prompter_(prompter)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(kTitle);
    setModal(true);

    txtPassword_ = makeBox(QStringLiteral("txtPassword"), this);
    text1_ = makeBox(QStringLiteral("Text1"), this);
    text2_ = makeBox(QStringLiteral("Text2"), this);
    cmdOK_ = new QPushButton(QStringLiteral("确定"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));

    auto* grid = new QGridLayout;
    grid->addWidget(makeLabel(QStringLiteral("旧密码（少于16位）:"), 1, this), 0, 0);
    grid->addWidget(txtPassword_, 0, 1);
    grid->addWidget(makeLabel(QStringLiteral("新密码（少于16位）:"), 0, this), 1, 0);
    grid->addWidget(text1_, 1, 1);
    grid->addWidget(makeLabel(QStringLiteral("密码确认:"), 2, this), 2, 0);
    grid->addWidget(text2_, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    auto* layout = new QGridLayout(this);
    layout->addLayout(grid, 0, 0);
    layout->addLayout(buttons, 1, 0);
    // The layout dictates the window's size, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (QLineEdit* box : {txtPassword_, text1_, text2_})
        box->installEventFilter(this);
    connect(cmdOK_, &QPushButton::clicked, this, &frmLogin::cmdOKClick);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);

    // A file without a password asks for no old password. When the table
    // cannot be read the box stays open; OK then reports the failure.
    Result<std::optional<QString>> stored = password::stored(file_);
    // A failed read counts as protected: only a successful read that finds no password disables
    // the old box and starts the user in the new one.
    const bool protectedFile = !stored.ok() || stored->has_value();
    txtPassword_->setEnabled(protectedFile);
    (protectedFile ? txtPassword_ : text1_)->setFocus();
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Leaving for a message box or another window is not leaving the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            checkLength(qobject_cast<QLineEdit*>(watched));
    }
    return QDialog::eventFilter(watched, event);
}

bool frmLogin::checkLength(QLineEdit* box)
{
    // Null comes from the cast in eventFilter() when the watched object is no line edit. While
    // checking_ is set the answer is true without a look at the text: setFocus() below can take
    // the focus from another box, whose own focus-out would otherwise bring up a second message if
    // its text is too long as well.
    if (!box || checking_ || box->text().size() <= password::kMaxLength)
        return true;
    checking_ = true;
    prompter_.message(QStringLiteral("代码长度不能超过16"), Prompter::Buttons::Ok);
    box->setFocus();
    checking_ = false;
    return false;
}

void frmLogin::cmdOKClick()
{
    using password::ChangeOutcome;
    // A disabled old box hands over an empty string. All three texts go in together, so length,
    // old password and confirmation are judged in one call.
    const password::ChangeResult result =
        password::change(file_, txtPassword_->isEnabled() ? txtPassword_->text() : QString(), text1_->text(),
                         text2_->text());
    switch (result.outcome) {
    case ChangeOutcome::TooLong: {
        // tooLongBox indexes this array, so 0 leads to the old password, 1 to the new one and 2 to
        // the confirmation; reordering the boxes would send the focus to the wrong one.
        QLineEdit* boxes[3] = {txtPassword_, text1_, text2_};
        checkLength(boxes[result.tooLongBox]);
        break;
    }
    case ChangeOutcome::WrongOld:
        prompter_.message(QStringLiteral("密码错误，再试一次！"), Prompter::Buttons::Ok, Prompter::Icon::None, kTitle);
        txtPassword_->setFocus();
        txtPassword_->selectAll();
        break;
    case ChangeOutcome::NothingToClear:
        break;
    case ChangeOutcome::Mismatch:
        prompter_.message(QStringLiteral("密码设置不正确！"), Prompter::Buttons::Ok, Prompter::Icon::None, kTitle);
        break;
    case ChangeOutcome::Cleared:
    case ChangeOutcome::Set:
        prompter_.message(QStringLiteral("密码设置完毕！"), Prompter::Buttons::Ok, Prompter::Icon::None, kTitle);
        // Set before accept(), so changed() already holds when exec() returns.
        changed_ = true;
        accept();
        break;
    case ChangeOutcome::Failed:
        showErrorMessage(prompter_, result.status, QStringLiteral("密码未能保存，文件的密码未改变。"));
        break;
    }
}
