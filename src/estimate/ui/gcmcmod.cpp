#include "estimate/ui/gcmcmod.h"

#include "common/appstate.h"
#include "common/errorreport.h"
#include "common/numtext.h"
#include "common/progress.h"
#include "common/prompter.h"
#include "common/staleflags.h"
#include "common/textlimits.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "common/ui/notavailable.h"
#include "estimate/pricing.h"
#include "project/resultfile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kMaxRegionFiles = 256;
constexpr int kHeaderTask = 18;
const QString kQuotaEntryOpen = QStringLiteral("请先关闭定额输入窗口");

} // namespace

GcmcMod::GcmcMod(AppState& state, Prompter& prompter, QSqlDatabase project, pricing::PricingState& session,
                 Progress& progress, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      state_(state), prompter_(prompter), project_(std::move(project)), session_(session), progress_(progress)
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

    dm_ = box("dm", this);
    dm_->setReadOnly(true);
    mc_ = box("mc", this);
    jldw_ = box("jldw", this);
    gcjlsl_ = box("gcjlsl", this);
    gcjlsl_->setText(QStringLiteral("1"));
    bzr_ = box("bzr", this);
    jhr_ = box("jhr", this);
    bzrqtxt_ = box("bzrqtxt", this);
    formhelpers::limitWidth(mc_, textlimits::kProjectName);
    formhelpers::limitWidth(jldw_, textlimits::kUnit);
    formhelpers::limitWidth(bzr_, textlimits::kPersonName);
    formhelpers::limitWidth(jhr_, textlimits::kPersonName);
    formhelpers::limitWidth(bzrqtxt_, textlimits::kDate);
    djdq_ = new QComboBox(this);
    djdq_->setObjectName(QStringLiteral("djdq"));
    djdq_->setEditable(true);
    djdq_->setInsertPolicy(QComboBox::NoInsert);
    check1_ = new QCheckBox(QStringLiteral("&B.执行补充规定"), this);
    check1_->setObjectName(QStringLiteral("Check1"));
    bcCmd_ = button("bc_cmd", QStringLiteral("&M.修改人工单价及费率"), this);
    label9_ = label("Label9", QStringLiteral("工程类别"), this);
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->addItems({QStringLiteral("三类工程"), QStringLiteral("四类工程")});
    combo1_->setCurrentIndex(-1);
    gyscmd_ = button("gyscmd", QStringLiteral("工程概算"), this);
    okCmd_ = button("OK_cmd", QStringLiteral("&O.确 认"), this);
    command1_ = button("Command1", QStringLiteral("&X.取消"), this);
    for (QWidget* w : std::initializer_list<QWidget*>{bcCmd_, label9_, combo1_})
        w->setVisible(false);

    auto* grid = new QGridLayout;
    int row = 0;
    auto addRow = [&](const char* name, const QString& caption, QWidget* field) {
        grid->addWidget(label(name, caption, this), row, 0, Qt::AlignRight);
        grid->addWidget(field, row, 1, 1, 2);
        ++row;
    };
    addRow("Label1", QStringLiteral(" 工程代号:"), dm_);
    addRow("Label2", QStringLiteral("工程名称："), mc_);
    addRow("Label3", QStringLiteral("工程计量单位："), jldw_);
    addRow("Label4", QStringLiteral("工程计量数量："), gcjlsl_);
    addRow("Label5", QStringLiteral(" 编制人："), bzr_);
    addRow("Label6", QStringLiteral("  校核人："), jhr_);
    addRow("Label7", QStringLiteral("编制日期："), bzrqtxt_);
    addRow("Label8", QStringLiteral("  单价库："), djdq_);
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
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (QWidget* w : std::initializer_list<QWidget*>{dm_, mc_, jldw_, gcjlsl_, bzr_, jhr_, bzrqtxt_, djdq_, check1_})
        w->installEventFilter(this);
    if (djdq_->lineEdit())
        djdq_->lineEdit()->installEventFilter(this);

    connect(gcjlsl_, &QLineEdit::textChanged, this, &GcmcMod::quantityChanged);
    connect(check1_, &QCheckBox::toggled, this, &GcmcMod::ruleToggled);
    connect(gyscmd_, &QPushButton::clicked, this, &GcmcMod::toggleKind);
    connect(bcCmd_, &QPushButton::clicked, this, [this] { showNotAvailable(prompter_, "QF_bcEdit"); });
    connect(okCmd_, &QPushButton::clicked, this, &GcmcMod::ok);
    connect(command1_, &QPushButton::clicked, this, &QDialog::reject);
}

bool GcmcMod::load()
{
    Result<ProjectHeader> header = resultfile::readHeader(project_);
    if (!header.ok()) {
        showErrorMessage(prompter_, header.status(), QStringLiteral("工程信息未能读取。"));
        return false;
    }
    const QStringList files =
        QDir(state_.workDir).entryList({QStringLiteral("*.djk")}, QDir::Files | QDir::CaseSensitive, QDir::Name);
    if (files.isEmpty()) {
        prompter_.beep();
        prompter_.message(QStringLiteral("工作目录中无单价文件！"), Prompter::Buttons::Ok);
        return false;
    }

    dm_->setText(header->gcdh);
    mc_->setText(header->gcmc);
    gcjlsl_->setText(num::numberText(header->gcsl));
    jldw_->setText(header->gcjldw);
    bzr_->setText(header->bzr);
    jhr_->setText(header->jhr);
    bzrqtxt_->setText(header->bzrq);
    kind_ = header->gys == 1 ? 1 : 2;
    showKind();

    if (state_.worksClass > 2) {
        check1_->setChecked(true);
        combo1_->setCurrentIndex(state_.worksClass == 3 ? 0 : 1);
    }
    djdq_->clear();
    for (int i = 0; i < files.size() && i < kMaxRegionFiles; ++i)
        djdq_->addItem(num::numberText(num::val(files.at(i).mid(2))));
    djdq_->setEditText(QString::number(state_.regionNo));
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
    e.code = dm_->text();
    e.name = mc_->text();
    e.unit = jldw_->text();
    e.quantity = gcjlsl_->text();
    e.compiledBy = bzr_->text();
    e.reviewer = jhr_->text();
    e.date = bzrqtxt_->text();
    e.region = djdq_->currentText();
    e.supplementary = check1_->isChecked();
    e.classIndex = combo1_->currentIndex();
    e.estimateKind = kind_;
    return e;
}

void GcmcMod::ok()
{
    const projectheader::Entries e = entries();
    const projectheader::Refusal refusal = projectheader::check(e);
    if (refusal != projectheader::Refusal::None) {
        prompter_.message(projectheader::refusalText(refusal), Prompter::Buttons::Ok);
        (QLatin1String(projectheader::refusalFocus(refusal)) == QLatin1String("djdq") ? static_cast<QWidget*>(djdq_)
                                                                                     : dm_)
            ->setFocus();
        // Every press of OK marks the fee result stale, a refused one too.
        Status stale = staleflags::resetFeeCalculated(project_, state_);
        if (!stale.ok())
            showErrorMessage(prompter_, stale, QStringLiteral("取费状态未能写入工程文件，输出报表前请重新取费。"));
        return;
    }
    // The quota entry holds a table of this project: re-pricing beneath it
    // would be overwritten by its next save.
    if (state_.entryFormOpen) {
        prompter_.message(kQuotaEntryOpen, Prompter::Buttons::Ok);
        return;
    }
    Result<projectheader::SaveResult> stored = projectheader::save(state_, project_, e, session_, progress_);
    if (!stored.ok()) {
        showErrorMessage(prompter_, stored.status(), QStringLiteral("工程信息未能保存，工程文件未作改动。"));
        return;
    }
    if (!stored->reopened.ok())
        showErrorMessage(prompter_, stored->reopened, QStringLiteral("工程信息已保存，但新的单价文件或基价库未能打开。请返回主菜单后重新打开工程。"));
    const bool repriced = stored->classChanged;
    accept();
    emit saved(repriced);
}

// The header task ends with the window; a task started meanwhile in the
// compilation window keeps running.
void GcmcMod::done(int result)
{
    if (state_.curTask == kHeaderTask)
        state_.curTask = 0;
    QDialog::done(result);
}

void GcmcMod::quantityChanged(const QString& text)
{
    if (num::val(text) > 0)
        return;
    prompter_.message(QStringLiteral("不能为0！"), Prompter::Buttons::Ok);
    gcjlsl_->setText(QStringLiteral("1"));
}

void GcmcMod::ruleToggled(bool ticked)
{
    for (QWidget* w : std::initializer_list<QWidget*>{bcCmd_, label9_, combo1_})
        w->setVisible(ticked);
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
    gyscmd_->setText(kind_ == 1 ? QStringLiteral("工程概算") : QStringLiteral("工程预算"));
}

// No Esc and no default button here.
void GcmcMod::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool GcmcMod::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched == dm_) {
        if (dm_->text().size() > 10)
            prompter_.message(QStringLiteral("代码长度不能超过10"), Prompter::Buttons::Ok);
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const std::pair<QObject*, QWidget*> next[] = {
                {dm_, mc_},   {mc_, jldw_},      {jldw_, gcjlsl_}, {gcjlsl_, bzr_},   {bzr_, jhr_},
                {jhr_, bzrqtxt_}, {bzrqtxt_, djdq_}, {djdq_, check1_}, {check1_, okCmd_},
            };
            QObject* from = (djdq_->lineEdit() && watched == djdq_->lineEdit()) ? djdq_ : watched;
            for (const auto& [source, target] : next) {
                if (source == from) {
                    target->setFocus();
                    return true;
                }
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
