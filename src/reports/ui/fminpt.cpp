/*
 * Takes the cover's entries on several screens through one set of five boxes and saves them before
 * the cover sheet is shown. The entries live in screens_, not in the boxes: each edit is copied
 * there at once, and showScreen() refills the boxes after every move. load() must succeed before
 * the window is shown, since it creates screens_. At the end, coverInput() ties the window to the
 * report run, showing the sheet only if the window was accepted and then asking for the output
 * window again.
 */
#include "reports/ui/fminpt.h"

#include "common/appsettings.h"
#include "common/errorreport.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "reports/reportactions.h"
#include "reports/sheetreports.h"
#include "reports/ui/sheetreportwindow.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using reports::cover::Screens;

fminpt::fminpt(QSqlDatabase project, int estimateKind, Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      project_(std::move(project)), estimateKind_(estimateKind), prompter_(prompter)
{
    using namespace formhelpers;
    setObjectName(QStringLiteral("fminpt"));
    setWindowTitle(QStringLiteral("封面信息输入"));
    setFont(songtiFont(10.5));

    auto* grid = new QGridLayout;
    // Rows count from 0 in the arrays and the grid but from 1 in the object names, in box() and in
    // Screens: i = 0 is Label1, Text1 and entry 1.
    for (int i = 0; i < 5; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        labels_[static_cast<size_t>(i)] = label(QByteArray("Label" + n).constData(), QString(), this);
        QLineEdit* b = formhelpers::box(QByteArray("Text" + n).constData(), this);
        // The first box, for the names of units, is the wider one.
        b->setMinimumWidth(i == 0 ? twipsToPixels(3000) : twipsToPixels(2200));
        // Enter and focus are handled in eventFilter(), before the box itself sees them.
        b->installEventFilter(this);
        // Stores each edit as it is typed, so changing screens or printing needs no collecting
        // step. Nothing is stored before load() has made screens_ or while showScreen() is setting
        // the boxes.
        connect(b, &QLineEdit::textChanged, this, [this, i](const QString& text) {
            if (!showing_ && screens_)
                screens_->setText(i + 1, text);
        });
        boxes_[static_cast<size_t>(i)] = b;
        // Screens 2 and 3 hide the fifth row; the window keeps its size.
        for (QWidget* w : {static_cast<QWidget*>(labels_[static_cast<size_t>(i)]), static_cast<QWidget*>(b)}) {
            QSizePolicy policy = w->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            w->setSizePolicy(policy);
        }
        // The label fills its cell, the text at its right: a caption that
        // changes with the screen never waits for the layout to grow.
        labels_[static_cast<size_t>(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(labels_[static_cast<size_t>(i)], i, 0);
        grid->addWidget(b, i, 1, Qt::AlignLeft);
    }
    upcmd_ = button("upcmd", QStringLiteral("&B.上一屏"), this);
    nextcmd_ = button("nextcmd", QStringLiteral("&N.下一屏"), this);
    command3_ = button("Command3", QStringLiteral("&P.打印"), this);
    command4_ = button("Command4", QStringLiteral("&X.取消"), this);
    for (QPushButton* b : {upcmd_, nextcmd_, command3_, command4_})
        b->setFixedSize(twipsToPixels(1215), twipsToPixels(405));

    auto* screenButtons = new QVBoxLayout;
    screenButtons->addWidget(upcmd_);
    screenButtons->addWidget(nextcmd_);
    screenButtons->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(grid);
    top->addSpacing(twipsToPixels(240));
    top->addLayout(screenButtons);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(command3_);
    bottom->addSpacing(twipsToPixels(600));
    bottom->addWidget(command4_);
    bottom->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(twipsToPixels(120));
    layout->addLayout(bottom);
    // Holds the dialog at the size the layout asks for, so the user can't resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(boxes_[0], boxes_[1]);
    setTabOrder(boxes_[1], boxes_[2]);
    setTabOrder(boxes_[2], boxes_[3]);
    setTabOrder(boxes_[3], boxes_[4]);
    setTabOrder(boxes_[4], upcmd_);
    setTabOrder(upcmd_, nextcmd_);
    setTabOrder(nextcmd_, command3_);
    setTabOrder(command3_, command4_);

    connect(upcmd_, &QPushButton::clicked, this, &fminpt::previousScreen);
    connect(nextcmd_, &QPushButton::clicked, this, &fminpt::nextScreen);
    connect(command3_, &QPushButton::clicked, this, &fminpt::print);
    connect(command4_, &QPushButton::clicked, this, &QDialog::reject);
}

// Creates screens_ only after a successful read. On a failure it stays empty, and the buttons'
// methods then return at once.
Status fminpt::load()
{
    Result<reports::cover::Entries> entries = reports::cover::readEntries(project_);
    if (!entries.ok())
        return entries.status();
    screens_.emplace(std::move(*entries));
    // A box holds the same kind of entry on every screen, so one width each.
    for (int n = 1; n <= 5; ++n)
        formhelpers::limitWidth(box(n), screens_->width(n));
    showScreen();
    boxes_[0]->setFocus();
    return Status::success();
}

// Copies the current screen from screens_ into the controls. All five rows are set and only the
// first boxes() of them shown: with four boxes, n = 5 is filled but hidden.
void fminpt::showScreen()
{
    // setText() emits textChanged; the flag keeps these values from being written back as if the
    // user had typed them.
    showing_ = true;
    const int boxes = screens_->boxes();
    for (int n = 1; n <= 5; ++n) {
        labels_[static_cast<size_t>(n - 1)]->setText(screens_->label(n));
        box(n)->setText(screens_->text(n));
        labels_[static_cast<size_t>(n - 1)]->setVisible(n <= boxes);
        box(n)->setVisible(n <= boxes);
    }
    showing_ = false;
    // Must follow each move, because the ends of the sequence differ: a button is enabled only
    // when there is a screen on its side.
    upcmd_->setEnabled(screens_->canGoBack());
    nextcmd_->setEnabled(screens_->canGoNext());
}

void fminpt::previousScreen()
{
    // Tested again although the button is disabled at the first screen, since this public method
    // can also be called directly.
    if (!screens_ || !screens_->canGoBack())
        return;
    screens_->previous();
    showScreen();
    // Typing goes on at the top of the screen shown, never in the box that
    // happened to have the same number on the screen left.
    boxes_[0]->setFocus();
}

void fminpt::nextScreen()
{
    if (!screens_ || !screens_->canGoNext())
        return;
    screens_->next();
    showScreen();
    boxes_[0]->setFocus();
}

void fminpt::print()
{
    if (!screens_)
        return;
    // Saving comes before accept(), because the accepted result is what makes coverInput() show
    // the cover sheet. A failed save returns early and leaves both the window and screens_
    // untouched.
    if (Status saved = reports::cover::save(project_, screens_->entries(), estimateKind_); !saved) {
        showErrorMessage(prompter_, saved);
        return;
    }
    accept();
}

void fminpt::keyPressEvent(QKeyEvent* event)
{
    // QDialog would close on Esc and press a default button on Enter. Accepting these keys here
    // stops both; other keys get the normal handling.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool fminpt::eventFilter(QObject* watched, QEvent* event)
{
    const auto found = std::find(boxes_.begin(), boxes_.end(), watched);
    // Events of objects other than the five boxes go straight to the base class.
    if (found == boxes_.end())
        return QDialog::eventFilter(watched, event);
    const int n = static_cast<int>(found - boxes_.begin()) + 1;
    if (event->type() == QEvent::FocusIn) {
        // The event isn't consumed, so it falls through to the end and the box still does its own
        // focus handling.
        formhelpers::selectAllLater(*found);
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Text4 leads on only where Text5 is shown, on screen 1.
            if (n <= 3 || (n == 4 && screens_ && screens_->boxes() == 5))
                box(n + 1)->setFocus();
            // Consumes Enter even where there is no next box, as in Text5 or in Text4 on a
            // four-box screen; the focus then stays put.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

namespace reports {

namespace {

// Item 70: the cover input; after its print button the cover sheet. Either
// way the output window shows again at the end.
StepResult coverInput(ReportRun& run)
{
    // The output window is hidden at this point, so the application's active window, if there is
    // one, serves as parent.
    fminpt window(run.project, run.settings.estimateKind, run.prompter, QApplication::activeWindow());
    if (Status loaded = window.load(); !loaded) {
        // Needed on this early return too; without the request the output window would stay hidden
        // after the failure.
        run.host.showOutputWindowAgain();
        return StepResult(loaded);
    }
    formhelpers::centre(&window);
    // Stands when the user cancels: the run simply goes on, with no error and no sheet.
    StepResult result = StepResult::next();
    if (window.exec() == QDialog::Accepted)
        result = showSheetReport(run, *sheetReport(Action::fmb));
    // Asked for whatever the sheet returned, so a failed report also leads back to the output
    // window.
    run.host.showOutputWindowAgain();
    return result;
}

} // namespace

void installCoverInput(ReportActions& actions)
{
    actions.set(Action::fminpt, coverInput);
}

} // namespace reports
