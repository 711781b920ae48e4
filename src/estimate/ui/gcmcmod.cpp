/*
 * Lets the user change the header data of the open project in a modeless dialog. load() fills the
 * controls from the project database and the working folder and keeps a snapshot of them; its
 * caller shows the window only if it returns true. entries() gathers the controls into one value,
 * which ok() checks and stores and projectClosing() compares with the snapshot. Until ok()
 * succeeds, the changes live in the controls and kind_ alone. Closing by any button passes through
 * done(), which releases the header task.
 */
#include "estimate/ui/gcmcmod.h"

#include "common/appsettings.h"
#include "common/errorreport.h"
#include "common/numtext.h"
#include "common/openproject.h"
#include "common/progress.h"
#include "common/prompter.h"
#include "common/taskstate.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "common/ui/notavailable.h"
#include "common/worksclass.h"
#include "estimate/classrepricing.h"
#include "estimate/pricing.h"
#include "project/resultfile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Upper limit on the entries of the region list; further files are left out.
constexpr int kMaxRegionFiles = 256;
// The value of TaskState::curTask that done() recognises as this window's own task.
constexpr int kHeaderTask = 18;
const QString kQuotaEntryOpen = QStringLiteral("请先关闭定额输入窗口");

} // namespace

// The settings, project, task, prompter, session and progress objects are held by reference and
// must outlive the window. The controls stay without project data until load().
GcmcMod::GcmcMod(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter, QSqlDatabase project,
                 pricing::PricingState& session, Progress& progress, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      settings_(settings), open_(open), task_(task), prompter_(prompter), project_(std::move(project)),
      session_(session), progress_(progress), info_(this, prompter)
{
    using namespace formhelpers;
    setObjectName(QStringLiteral("GcmcMod"));
    setWindowTitle(QStringLiteral("工程名称修改"));
    setModal(false);
    setFont(songtiFont(10.5));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(grey);
    setAutoFillBackground(true);

    info_.dm->setReadOnly(true);
    check1_ = new QCheckBox(QStringLiteral("&B.执行补充规定"), this);
    check1_->setObjectName(QStringLiteral("Check1"));
    bcCmd_ = button("bc_cmd", QStringLiteral("&M.修改人工单价及费率"), this);
    label9_ = label("Label9", QStringLiteral("工程类别"), this);
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    gyscmd_ = button("gyscmd", QStringLiteral("工程概算"), this);
    okCmd_ = button("OK_cmd", QStringLiteral("&O.确 认"), this);
    command1_ = button("Command1", QStringLiteral("&X.取消"), this);
    bcCmd_->setVisible(false);

    auto* grid = new QGridLayout;
    int row = info_.addRows(grid, 0, 2);
    grid->addWidget(check1_, row, 0, 1, 2);
    grid->addWidget(bcCmd_, row++, 2);
    grid->addWidget(label9_, row, 0, Qt::AlignRight);
    grid->addWidget(combo1_, row++, 1, 1, 2);
    grid->addWidget(gyscmd_, row++, 1, 1, 2);
    grid->setColumnMinimumWidth(1, 120);
    grid->setColumnMinimumWidth(2, 80);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(okCmd_);
    buttons->addStretch();
    buttons->addWidget(command1_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // Ties the dialog to its layout's size hint: the user cannot resize it, and it adapts when
    // ruleToggled() shows or hides the rule editor button.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    info_.watch(this);
    check1_->installEventFilter(this);
    enterChain_ = info_.enterChain();
    // Adds two links to the chain of the shared boxes: from the region box to the tick, and from
    // the tick to OK. eventFilter() hands the whole chain to info_, and check1_ needs the event
    // filter installed above to take part.
    enterChain_.insert(enterChain_.end(), {{info_.djdq, check1_}, {check1_, okCmd_}});

    connect(check1_, &QCheckBox::toggled, this, &GcmcMod::ruleToggled);
    connect(gyscmd_, &QPushButton::clicked, this, &GcmcMod::toggleKind);
    // The opener is looked up at the click, so setRuleEditor() may be called at any time after
    // construction. Without one, the user is told the editor is not available.
    connect(bcCmd_, &QPushButton::clicked, this, [this] {
        if (ruleEditor_)
            ruleEditor_(this);
        else
            showNotAvailable(prompter_, "QF_bcEdit");
    });
    connect(okCmd_, &QPushButton::clicked, this, &GcmcMod::ok);
    connect(command1_, &QPushButton::clicked, this, &QDialog::reject);
}

bool GcmcMod::load()
{
    // Both conditions for opening, a readable header and at least one unit-price file, are tested
    // before a control is filled, so a refusal leaves the window untouched.
    Result<ProjectHeader> header = resultfile::readHeader(project_);
    if (!header.ok()) {
        showErrorMessage(prompter_, header.status(), QStringLiteral("工程信息未能读取。"));
        return false;
    }
    const QStringList files =
        QDir(settings_.workDir).entryList({QStringLiteral("*.djk")}, QDir::Files | QDir::CaseSensitive, QDir::Name);
    if (files.isEmpty()) {
        prompter_.beep();
        // An empty list can also mean that the folder itself is gone; in that case the message
        // adds a text about the folder.
        prompter_.message(QFileInfo(settings_.workDir).isDir()
                              ? QStringLiteral("工作目录中无单价文件！")
                              : QStringLiteral("工作目录中无单价文件！\n") + workFolderGoneText(settings_.workDir),
                          Prompter::Buttons::Ok);
        return false;
    }

    info_.dm->setText(header->gcdh);
    info_.mc->setText(header->gcmc);
    info_.gcjlsl->setText(num::numberText(header->gcsl));
    info_.jldw->setText(header->gcjldw);
    info_.bzr->setText(header->bzr);
    info_.jhr->setText(header->jhr);
    info_.bzrqtxt->setText(header->bzrq);
    // Any stored value other than 1 counts as 2, so kind_ holds one of the two values that
    // toggleKind() switches between.
    kind_ = header->gys == 1 ? 1 : 2;
    showKind();

    // The tick fills the class list of its rule at the project's class.
    check1_->setChecked(works::supplementaryRule(open_.worksClass));
    // setChecked() signals only a change. On a box that is already unticked it stays silent and
    // the class list would remain empty, hence the direct call. After a tick that did signal, the
    // list is simply cleared and filled again.
    ruleToggled(check1_->isChecked());
    info_.djdq->clear();
    // The first two characters of the file name are skipped and the number is read from the rest.
    for (int i = 0; i < files.size() && i < kMaxRegionFiles; ++i)
        info_.djdq->addItem(num::numberText(num::val(files.at(i).mid(2))));
    // Adding to an empty combo box makes its first entry current, so the project's own region is
    // written after the list is filled.
    info_.djdq->setEditText(QString::number(open_.regionNo));
    // Has to come last: anything set after the snapshot would look like a user's edit to
    // projectClosing().
    loaded_ = entries();
    return true;
}

void GcmcMod::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    formhelpers::centre(this);
}

projectheader::Entries GcmcMod::entries() const
{
    projectheader::Entries e;
    info_.fill(e);
    e.supplementary = check1_->isChecked();
    // The position in the two-entry list, 0 or 1. It identifies a class only together with the
    // supplementary tick, which decides which two classes are listed.
    e.classIndex = combo1_->currentIndex();
    e.estimateKind = kind_;
    return e;
}

void GcmcMod::ok()
{
    // The steps run from cheap to final: the entries are checked, an open quota entry is refused,
    // then the header is stored. Each refusal returns with the window open and the boxes as typed;
    // a failed check also moves the focus to the box concerned.
    const projectheader::Entries e = entries();
    const projectheader::Refusal refusal = projectheader::check(e);
    if (refusal != projectheader::Refusal::None) {
        prompter_.message(projectheader::refusalText(refusal, e), Prompter::Buttons::Ok);
        info_.named(projectheader::refusalFocus(refusal))->setFocus();
        return;
    }
    // The quota entry holds a table of this project: re-pricing beneath it
    // would be overwritten by its next save.
    if (task_.entryFormOpen) {
        prompter_.message(kQuotaEntryOpen, Prompter::Buttons::Ok);
        return;
    }
    Result<projectheader::SaveResult> stored = projectheader::save(settings_, open_, project_, e, session_, progress_);
    if (!stored.ok()) {
        showErrorMessage(prompter_, stored.status(), QStringLiteral("工程信息未能保存，工程文件未作改动。"));
        return;
    }
    // The header is already stored here, so a failed reopening is reported but does not stop the
    // window from closing as accepted.
    if (!stored->reopened.ok())
        showErrorMessage(prompter_, stored->reopened, QStringLiteral("工程信息已保存，但新的单价文件或基价库未能打开。请返回主菜单后重新打开工程。"));
    const bool repriced = stored->classChanged;
    if (const QString kept = classrepricing::keptOldPricesText(stored->keptOldPrices); !kept.isEmpty())
        prompter_.message(kept, Prompter::Buttons::Ok, Prompter::Icon::Information);
    // The window ends before the signal goes out, so done() has already released the header task
    // when the receivers redraw.
    accept();
    emit saved(repriced);
}

bool GcmcMod::projectClosing()
{
    // Nothing differs from the snapshot, so the window closes without a question.
    if (entries() == loaded_) {
        reject();
        return true;
    }
    const Prompter::Answer answer =
        prompter_.ask(QStringLiteral("工程信息已修改，是否保存？"), Prompter::Buttons::LeaveYesNo, Prompter::Answer::Yes);
    // Esc: the project stays open, the edits in their boxes.
    if (answer == Prompter::Answer::Cancel)
        return false;
    if (answer != Prompter::Answer::Yes) {
        reject();
        return true;
    }
    ok();
    // ok() returns nothing; whether it stored the header is read from the dialog result that
    // accept() sets.
    return result() == QDialog::Accepted;
}

// The header task ends with the window; a task started meanwhile in the
// compilation window keeps running.
void GcmcMod::done(int result)
{
    // accept(), reject() and the close box all end in done(), so this one place covers them. Only
    // this window's own number is cleared.
    if (task_.curTask == kHeaderTask)
        task_.curTask = 0;
    QDialog::done(result);
}

// The class list offers the two classes of the rule ticked, at the project's
// class when it is one of them: a class is changed only by choosing another.
void GcmcMod::ruleToggled(bool ticked)
{
    bcCmd_->setVisible(ticked);
    // A list holds the class in first and the one after it. For a project in kClass1, ticking
    // offers kClass3 and its successor with the first selected; unticking brings the old pair back
    // with the project's class selected.
    const int first = ticked ? works::kClass3 : works::kClass1;
    combo1_->clear();
    combo1_->addItems({works::className(first), works::className(first + 1)});
    const bool sameRule = works::isClass(open_.worksClass) && works::supplementaryRule(open_.worksClass) == ticked;
    combo1_->setCurrentIndex(sameRule ? works::entryOfClass(open_.worksClass) : 0);
}

// The kind button changes what the window will store; the project's kind
// changes with OK alone.
void GcmcMod::toggleKind()
{
    kind_ = kind_ == 1 ? 2 : 1;
    showKind();
}

void GcmcMod::showKind()
{
    // The caption names the kind now chosen, not the one a click would switch to.
    gyscmd_->setText(kind_ == 1 ? QStringLiteral("工程概算") : QStringLiteral("工程预算"));
}

// Esc is Cancel; no default button here.
void GcmcMod::keyPressEvent(QKeyEvent* event)
{
    // Keys the helper does not take go on to QDialog, which would otherwise reject on Esc and
    // press a default button on Enter.
    if (!swallowEscAndEnter(this, event))
        QDialog::keyPressEvent(event);
}

bool GcmcMod::eventFilter(QObject* watched, QEvent* event)
{
    // The shared boxes see the event first; true means it was dealt with and must not reach the
    // watched control.
    if (info_.handle(watched, event, enterChain_))
        return true;
    return QDialog::eventFilter(watched, event);
}
