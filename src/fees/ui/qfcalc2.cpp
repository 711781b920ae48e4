/*
 * Takes the table ranges of the fee categories and starts the calculation. The text boxes hold the
 * current ranges; run_.ranges is a copy that syncRanges() refreshes before a dialog or the run
 * uses it, and the assignment dialog's lists go back into the boxes. load() prepares the boxes
 * before the page is shown, and activate() settles focus and enabled state at the first show and
 * after the assignment dialog or rate editor. Only a completed run accepts the page; leaving by
 * reject() cancels the run's dialog and ends the task.
 */
#include "fees/ui/qfcalc2.h"

#include "common/appsettings.h"
#include "common/errorreport.h"
#include "common/inputfilters.h"
#include "common/openproject.h"
#include "common/prompter.h"
#include "common/taskstate.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "common/worksclass.h"
#include "fees/feecategories.h"
#include "fees/feerun.h"
#include "fees/ui/gcxz.h"
#include "fees/ui/qffledit.h"

#include <QFrame>
#include <algorithm>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Where Enter in each range box moves the focus (0: nowhere); D is disabled.
constexpr std::array<int, fees::kCategories> kEnterMovesTo = {2, 3, 5, 0, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0};
// The boxes that select their whole text when they get the focus: A, B, J, K.
constexpr std::array<bool, fees::kCategories> kSelectsAll = {true,  true,  false, false, false, false, false,
                                                              false, false, true,  true,  false, false, false};
// Category numbers start at 1 and array indexes at 0, so D is number 4 at index 3. kEnterMovesTo
// is indexed from 0 but holds numbers: the third box, index 2, moves to 5 and so passes over D.
constexpr int kCategoryD = 4;

} // namespace

// CustomizeWindowHint without the close button hint gives a title bar with no close box, so the
// page is left by its buttons or Esc.
qfcalc2::qfcalc2(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter, QSqlDatabase project,
                 fees::FeeRun& run, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      settings_(settings), open_(open), task_(task), prompter_(prompter), project_(std::move(project)), run_(run)
{
    using namespace formhelpers;
    setObjectName(QStringLiteral("qfcalc2"));
    setWindowTitle(QStringLiteral("取费计算-2"));
    auto* grid = new QGridLayout(this);
    grid->setVerticalSpacing(4);
    const QFont boxFont = songtiFont(10.5);
    QFont italic = songtiFont(9);
    italic.setItalic(true);
    for (int n = 1; n <= fees::kCategories; ++n) {
        const fees::CategoryInfo& info = fees::category(n);
        QPushButton* b = enterButton(info.button, QString::fromUtf8(info.caption), this);
        b->setFixedWidth(twipsToPixels(3600));
        b->setStyleSheet(QStringLiteral("text-align: left; padding-left: 4px;"));
        if (n >= fees::kTaxOnlyCategory)
            b->setFont(italic);
        QLabel* l = label("Label1", QStringLiteral("分部分项工程范围："), this);
        l->setObjectName(QStringLiteral("Label%1").arg(n));
        l->setFont(boxFont);
        QLineEdit* box = formhelpers::box(info.rangeBox, this);
        box->setFont(boxFont);
        box->setFixedWidth(twipsToPixels(3600));
        box->installEventFilter(this);
        grid->addWidget(b, n - 1, 0);
        grid->addWidget(l, n - 1, 1);
        grid->addWidget(box, n - 1, 2);
        buttons_[static_cast<size_t>(n - 1)] = b;
        boxes_[static_cast<size_t>(n - 1)] = box;
        connect(b, &QPushButton::clicked, this, [this, n] { categoryClicked(n); });
        connect(box, &QLineEdit::textChanged, this, [box](const QString& text) {
            const QString kept = inputfilters::filterIntegerText(text);
            if (kept != text)
                box->setText(kept);
        });
    }
    buttons_[kCategoryD - 1]->setEnabled(false);
    boxes_[kCategoryD - 1]->setEnabled(false);

    rateButton_ = enterButton("SSCommand1", QStringLiteral("&R.修改费率"), this);
    auto* msg = new QFrame(this);
    msg->setObjectName(QStringLiteral("msg"));
    msg->setFrameShape(QFrame::Panel);
    msg->setFrameShadow(QFrame::Sunken);
    msg->setFixedHeight(twipsToPixels(375));
    contcmd_ = enterButton("contcmd", QStringLiteral("&O.确定"), this);
    command2_ = enterButton("Command2", QStringLiteral("&X.取 消"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(rateButton_);
    bottom->addWidget(msg, 1);
    bottom->addWidget(contcmd_);
    bottom->addWidget(command2_);
    grid->addLayout(bottom, fees::kCategories, 0, 1, 3);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(rateButton_, &QPushButton::clicked, this, &qfcalc2::rateEditorClicked);
    connect(contcmd_, &QPushButton::clicked, this, &qfcalc2::runClicked);
    connect(command2_, &QPushButton::clicked, this, &qfcalc2::cancelClicked);
}

void qfcalc2::load()
{
    if (works::supplementaryRule(open_.worksClass))
        rateButton_->hide();
    // Sets where activate() puts the focus at the first show; later it is the category last
    // clicked.
    run_.feeCategory = fees::kFirstCategory;
    if (run_.choicesAnew)
        return;
    Result<std::array<std::optional<QString>, fees::kCategories>> stored = fees::readStoredRanges(project_);
    if (!stored.ok()) {
        showErrorMessage(prompter_, stored.status(), QStringLiteral("读取上次的取费范围时出错，请重新输入各类工程的范围。"));
        return;
    }
    for (int n = 1; n <= fees::kCategories; ++n) {
        // A category without a stored range is an empty optional; its box stays empty, and
        // activate() then disables it.
        if (const auto& text = (*stored)[static_cast<size_t>(n - 1)])
            rangeBox(n)->setText(*text); // the box's filter runs on it
    }
}

// The disabling is one-way: with the earlier choices kept, a category whose box has come back
// empty from the assignment dialog is disabled too, and nothing here enables it again.
void qfcalc2::activate()
{
    QPushButton* last = categoryButton(run_.feeCategory);
    if (last->isEnabled())
        last->setFocus();
    if (run_.choicesAnew)
        return;
    // With the earlier choices kept only the categories that hold tables can be edited.
    for (int n = 1; n <= fees::kCategories; ++n) {
        if (rangeBox(n)->text().isEmpty()) {
            rangeBox(n)->setEnabled(false);
            categoryButton(n)->setEnabled(false);
        }
    }
}

void qfcalc2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent() can arrive more than once; without the flag a later one would move the focus
    // away from the box in use.
    if (!activated_) {
        activated_ = true;
        activate();
    }
}

bool qfcalc2::eventFilter(QObject* watched, QEvent* event)
{
    const auto it = std::find(boxes_.begin(), boxes_.end(), watched);
    if (it != boxes_.end()) {
        const size_t i = static_cast<size_t>(it - boxes_.begin());
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // A target of 0 or a disabled box leaves the focus where it is; the key is
                // consumed either way, so Enter in a range box does not press a dialog button.
                if (const int next = kEnterMovesTo[i]; next > 0 && rangeBox(next)->isEnabled())
                    rangeBox(next)->setFocus();
                return true;
            }
        } else if (event->type() == QEvent::FocusIn && kSelectsAll[i]) {
            formhelpers::selectAllLater(boxes_[i]);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void qfcalc2::syncRanges()
{
    for (int n = 1; n <= fees::kCategories; ++n)
        run_.ranges[static_cast<size_t>(n - 1)] = rangeBox(n)->text();
}

void qfcalc2::categoryClicked(int category)
{
    task_.allowDeactivate = true;
    run_.feeCategory = category;
    // The dialog starts from run_.ranges, so text just typed has to be copied there first.
    syncRanges();
    Result<std::vector<fees::EstimateTableRow>> tables = fees::readEstimateTables(project_);
    if (!tables.ok()) {
        showErrorMessage(prompter_, tables.status(), QStringLiteral("读取估价表时出错，无法选择工程类型。"));
        return;
    }
    gcxz dialog(prompter_, *tables, run_.ranges, category, this);
    if (dialog.exec() == QDialog::Accepted) {
        const std::array<QString, fees::kCategories> ranges = dialog.ranges();
        // All lists are written back because moving a table changes two of them: table 5 taken
        // from category 2 into category 1 alters both boxes. run_.ranges follows at the next
        // syncRanges().
        for (int n = 1; n <= fees::kCategories; ++n)
            rangeBox(n)->setText(ranges[static_cast<size_t>(n - 1)]);
    }
    task_.allowDeactivate = false;
    activate();
}

void qfcalc2::rateEditorClicked()
{
    task_.allowDeactivate = true;
    syncRanges();
    // The second editor opens only after the first was accepted; how the second was closed is not
    // looked at.
    if (run_.prepareRatesForEditor(project_, prompter_)) {
        qfFLEdit first(run_, settings_.estimateKind, prompter_, this);
        if (first.exec() == QDialog::Accepted) {
            qfFLEdit1 second(run_, settings_.estimateKind, prompter_, this);
            second.exec();
        }
    }
    task_.allowDeactivate = false;
    activate();
}

void qfcalc2::runClicked()
{
    syncRanges();
    // The outcome decides whether the page closes: Completed accepts it, the other three leave it
    // open with its ranges for another try.
    const fees::RunOutcome outcome = run_.run(project_, settings_, open_, prompter_);
    switch (outcome.kind) {
    case fees::RunOutcome::Kind::Completed:
        accept();
        return;
    case fees::RunOutcome::Kind::Refused:
        if (outcome.focusCategory > 0 && rangeBox(outcome.focusCategory)->isEnabled())
            rangeBox(outcome.focusCategory)->setFocus();
        return;
    case fees::RunOutcome::Kind::Failed:
        // The general sentence is passed only when the failure has no text of its own for the
        // user.
        showErrorMessage(prompter_, outcome.failure,
                         outcome.failure.userText().isEmpty()
                             ? QStringLiteral("取费计算没有完成，原有的取费结果保持不变。")
                             : QString());
        return;
    case fees::RunOutcome::Kind::Abandoned: return;
    }
}

void qfcalc2::cancelClicked()
{
    reject();
}

// Cancel and Esc alike: the lists typed here are dropped and the stored fee
// result stays as it was.
void qfcalc2::reject()
{
    // Esc arrives here through QDialog, which calls the virtual reject(); cancelClicked() calls it
    // directly. A completed run leaves by accept() and skips this, so its result is not cancelled.
    run_.cancelDialog();
    task_.curTask = 0;
    QDialog::reject();
}
