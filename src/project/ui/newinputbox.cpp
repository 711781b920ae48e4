/*
 * Collects the data of a new project in a modal window and has the project created from it. Each
 * showing passes through activate(), which refuses an unusable working folder; the first accepted
 * one also runs load(), so later showings keep what was typed. ok() gathers the boxes with
 * entries(), has them checked, asks before overwriting and creates the project, then closes the
 * window and emits projectCreated(). The caller's task_ is shared state: curTask becomes 3 when
 * the window is accepted for use, and done() sets it back to 0.
 */
#include "project/ui/newinputbox.h"

#include "common/appsettings.h"
#include "common/errorreport.h"
#include "common/numtext.h"
#include "common/prompter.h"
#include "common/taskstate.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "common/ui/notavailable.h"
#include "project/unitpricefile.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Upper limit for the region list; load() leaves out files beyond it.
constexpr int kMaxRegionFiles = 256;

} // namespace

newinputbox::newinputbox(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      settings_(settings), open_(open), task_(task), prompter_(prompter), info_(this, prompter)
{
    using namespace formhelpers;
    setObjectName(QStringLiteral("newinputbox"));
    setWindowTitle(QStringLiteral("工程信息输入"));
    setModal(true);
    setFont(songtiFont(10.5));

    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    bcCmd_ = button("bc_cmd", QStringLiteral("&M.自编费率"), this);
    bcCmd_->setVisible(false);
    combo2_ = new QComboBox(this);
    combo2_->setObjectName(QStringLiteral("Combo2"));
    combo2_->addItems({QStringLiteral("1.内海"), QStringLiteral("2.外海")});
    gyscombo_ = new QComboBox(this);
    gyscombo_->setObjectName(QStringLiteral("gyscombo"));
    gyscombo_->addItems({QStringLiteral("概算"), QStringLiteral("预算")});
    okCmd_ = button("OK_cmd", QStringLiteral("&O.确 认"), this);
    command1_ = button("Command1", QStringLiteral("&X.取消"), this);

    auto* grid = new QGridLayout;
    int row = info_.addRows(grid, 0, 1);
    // row is captured by reference and starts at the value addRows() returned, so these rows
    // continue below the shared boxes in the same grid.
    auto addRow = [&](const char* name, const QString& caption, QWidget* field, QWidget* extra = nullptr) {
        grid->addWidget(label(name, caption, this), row, 0, Qt::AlignRight);
        grid->addWidget(field, row, 1);
        if (extra)
            grid->addWidget(extra, row, 2);
        ++row;
    };
    addRow("Label9", QStringLiteral("取费类别："), combo1_, bcCmd_);
    addRow("Label10", QStringLiteral("内外海工程："), combo2_);
    addRow("Label11", QStringLiteral("概预算类别："), gyscombo_);
    grid->setColumnMinimumWidth(1, 190);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(okCmd_);
    buttons->addStretch();
    buttons->addWidget(command1_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab runs differently from Enter: after the class box it goes to OK and Cancel, then to
    // gyscombo_ and combo2_, whereas the Enter chain visits combo2_ and gyscombo_ before OK.
    setTabOrder(info_.dm, info_.mc);
    setTabOrder(info_.mc, info_.jldw);
    setTabOrder(info_.jldw, info_.gcjlsl);
    setTabOrder(info_.gcjlsl, info_.bzr);
    setTabOrder(info_.bzr, info_.jhr);
    setTabOrder(info_.jhr, info_.bzrqtxt);
    setTabOrder(info_.bzrqtxt, info_.djdq);
    setTabOrder(info_.djdq, bcCmd_);
    setTabOrder(bcCmd_, combo1_);
    setTabOrder(combo1_, okCmd_);
    setTabOrder(okCmd_, command1_);
    setTabOrder(command1_, gyscombo_);
    setTabOrder(gyscombo_, combo2_);

    info_.watch(this);
    // Enter moves the focus down the boxes and on to OK.
    enterChain_ = info_.enterChain();
    enterChain_.insert(enterChain_.end(),
                       {{info_.djdq, combo1_}, {combo1_, combo2_}, {combo2_, gyscombo_}, {gyscombo_, okCmd_}});
    // The Enter chain works through eventFilter(), which sees the keys of these boxes because the
    // filter is installed on them.
    for (QWidget* w : std::initializer_list<QWidget*>{combo1_, combo2_, gyscombo_})
        w->installEventFilter(this);

    // activated comes from a choice by the user, so filling the list in load() does not trigger
    // regionChosen(). currentIndexChanged also fires when code sets the index, which keeps bcCmd_
    // in step with combo1_.
    connect(info_.djdq, &QComboBox::activated, this, &newinputbox::regionChosen);
    connect(combo1_, &QComboBox::currentIndexChanged, this, &newinputbox::classChosen);
    connect(bcCmd_, &QPushButton::clicked, this, [this] {
        task_.allowDeactivate = true;
        // Without an opener from setRuleEditor() the button shows a notice in place of the editor.
        if (ruleEditor_)
            ruleEditor_(this);
        else
            showNotAvailable(prompter_, "QF_bcEdit");
    });
    connect(okCmd_, &QPushButton::clicked, this, &newinputbox::ok);
    connect(command1_, &QPushButton::clicked, this, &QDialog::reject);
    info_.dm->setFocus();
}

void newinputbox::load()
{
    loaded_ = true;
    info_.bzrqtxt->setText(num::todayText());
    // Kind 1 selects the first entry, any other value the second.
    gyscombo_->setCurrentIndex(settings_.estimateKind == 1 ? 0 : 1);
    combo1_->clear();
    combo1_->addItems({QStringLiteral("一类工程"), QStringLiteral("二类工程"), QStringLiteral("三类工程"),
                       QStringLiteral("四类工程")});
    combo1_->setCurrentIndex(0);
    combo2_->setCurrentIndex(0);

    // The list and regions_ are cleared and filled in step, since regionChosen() looks up the
    // number by list index.
    info_.djdq->clear();
    regions_.clear();
    const std::vector<unitpricefile::RegionEntry> files = unitpricefile::listRegions(settings_.workDir);
    for (size_t i = 0; i < files.size() && i < size_t(kMaxRegionFiles); ++i) {
        info_.djdq->addItem(files[i].listText());
        regions_.append(files[i].region);
    }
    // Comes after the items, because adding the first one to an empty combo box makes it current
    // and puts its text in the edit line.
    info_.djdq->setEditText(QString::number(settings_.lastRegionNo));
    // Told once the window stands whole on the screen, its boxes filled, the
    // region list empty; the keys then go to the code box, not blind into a
    // window not yet drawn.
    if (files.empty()) {
        QTimer::singleShot(0, this, [this] {
            prompter_.beep();
            prompter_.message(newproject::kNoPriceFiles, Prompter::Buttons::Ok);
            info_.dm->setFocus();
        });
    }
}

// Run at each showing and not just the first, since the working folder may change or vanish in
// between.
bool newinputbox::activate()
{
    const QString folder = settings_.workDir;
    if (folder == QLatin1String("/") || !QFileInfo(folder).isDir()) {
        prompter_.beep();
        prompter_.message(folder == QLatin1String("/") ? newproject::kRootFolder
                                                       : QStringLiteral("工作目录不存在：") + folder,
                          Prompter::Buttons::Ok);
        // Posted to the event loop because this runs inside showEvent(), where closing would cut
        // into a showing still in progress.
        QTimer::singleShot(0, this, &QDialog::reject);
        return false;
    }
    task_.curTask = 3;
    return true;
}

void newinputbox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    formhelpers::centre(this);
    if (!activate())
        return;
    // Placed after activate(), so a refused window neither lists regions nor counts as loaded.
    if (!loaded_)
        load();
    info_.dm->setFocus();
}

newproject::Entries newinputbox::entries() const
{
    newproject::Entries e;
    info_.fill(e);
    // currentIndex() is -1 when nothing is selected; max() turns that into 0, the first class. The
    // kind below is treated the same way.
    e.worksClassIndex = std::max(0, combo1_->currentIndex());
    e.offshore = combo2_->currentIndex() == 1;
    e.kindIndex = std::max(0, gyscombo_->currentIndex());
    return e;
}

void newinputbox::ok()
{
    const newproject::Entries e = entries();
    // One refusal value yields both the message and the box that gets the focus, so the user lands
    // where the correction is needed.
    const newproject::Refusal refusal = newproject::check(e);
    if (refusal != newproject::Refusal::None) {
        prompter_.message(newproject::refusalText(refusal, e), Prompter::Buttons::Ok);
        info_.named(newproject::refusalFocus(refusal))->setFocus();
        return;
    }
    // Asked after the checks, so the question concerns a code that passed them. Declining returns
    // to the code box with the other entries intact.
    if (newproject::resultFileExists(settings_.workDir, e.code)) {
        prompter_.beep();
        if (prompter_.ask(newproject::kAskOverwrite, Prompter::Buttons::YesNo, Prompter::Answer::No)
            != Prompter::Answer::Yes) {
            info_.dm->setFocus();
            return;
        }
    }
    Status created = newproject::create(settings_, open_, e);
    // The window stays open with its entries, so the user can try again.
    if (!created.ok()) {
        showErrorMessage(prompter_, created, QStringLiteral("工程文件未能建立，工作目录中的文件未作改动。"));
        return;
    }
    // The order matters: accept() goes through done(), so the window is hidden and curTask is 0
    // before a receiver of projectCreated() opens the next window. Reversed, done() could
    // overwrite a task number the receiver had set.
    accept();
    emit projectCreated();
}

// accept(), reject() and the window's close button end up here, so curTask is reset on each of
// these ways out, including the refusal in activate().
void newinputbox::done(int result)
{
    task_.curTask = 0;
    QDialog::done(result);
}

void newinputbox::regionChosen(int index)
{
    // Choosing from the list puts the entry's text in the edit line; this replaces it with the
    // bare region number. With regions_ holding 3 and 7, picking index 1 leaves "7".
    if (index >= 0 && index < regions_.size())
        info_.djdq->setEditText(QString::number(regions_.at(index)));
}

void newinputbox::classChosen(int index)
{
    // Indices 2 and 3 are the third and fourth class. Clearing combo1_ reports -1, which hides the
    // button too.
    bcCmd_->setVisible(index > 1);
}

// Esc is Cancel; no default button here.
void newinputbox::keyPressEvent(QKeyEvent* event)
{
    if (!swallowEscAndEnter(this, event))
        QDialog::keyPressEvent(event);
}

bool newinputbox::eventFilter(QObject* watched, QEvent* event)
{
    // Selecting the text does not consume the event, which goes on to the steps below.
    if (event->type() == QEvent::FocusIn && (watched == info_.dm || watched == info_.gcjlsl))
        formhelpers::selectAllLater(static_cast<QLineEdit*>(watched));
    // The shared boxes come first; when they report the event as handled, the code check below is
    // skipped.
    if (info_.handle(watched, event, enterChain_))
        return true;
    if (event->type() == QEvent::KeyPress && watched == info_.dm) {
        // Keys such as the arrows carry no text and pass. Returning true drops the key before the
        // box sees it, so a forbidden character is not typed in.
        const QString text = static_cast<QKeyEvent*>(event)->text();
        for (QChar c : text) {
            if (newproject::isForbiddenCodeChar(c)) {
                prompter_.beep();
                prompter_.message(newproject::kBadCodeChars, Prompter::Buttons::Ok);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
