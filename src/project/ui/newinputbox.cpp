#include "project/ui/newinputbox.h"

#include "common/appstate.h"
#include "common/errorreport.h"
#include "common/numtext.h"
#include "common/prompter.h"
#include "common/textlimits.h"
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

constexpr int kMaxRegionFiles = 256;

} // namespace

newinputbox::newinputbox(AppState& state, Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      state_(state), prompter_(prompter)
{
    using namespace formhelpers;
    setObjectName(QStringLiteral("newinputbox"));
    setWindowTitle(QStringLiteral("工程信息输入"));
    setModal(true);
    setFont(songtiFont(10.5));

    dm_ = box("dm", this);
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
    int row = 0;
    auto addRow = [&](const char* name, const QString& caption, QWidget* field, QWidget* extra = nullptr) {
        grid->addWidget(label(name, caption, this), row, 0, Qt::AlignRight);
        grid->addWidget(field, row, 1);
        if (extra)
            grid->addWidget(extra, row, 2);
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

    setTabOrder(dm_, mc_);
    setTabOrder(mc_, jldw_);
    setTabOrder(jldw_, gcjlsl_);
    setTabOrder(gcjlsl_, bzr_);
    setTabOrder(bzr_, jhr_);
    setTabOrder(jhr_, bzrqtxt_);
    setTabOrder(bzrqtxt_, djdq_);
    setTabOrder(djdq_, bcCmd_);
    setTabOrder(bcCmd_, combo1_);
    setTabOrder(combo1_, okCmd_);
    setTabOrder(okCmd_, command1_);
    setTabOrder(command1_, gyscombo_);
    setTabOrder(gyscombo_, combo2_);

    for (QWidget* w : std::initializer_list<QWidget*>{dm_, mc_, jldw_, gcjlsl_, bzr_, jhr_, bzrqtxt_, djdq_,
                                                      combo1_, combo2_, gyscombo_})
        w->installEventFilter(this);
    if (djdq_->lineEdit())
        djdq_->lineEdit()->installEventFilter(this);

    connect(gcjlsl_, &QLineEdit::textChanged, this, &newinputbox::quantityChanged);
    connect(djdq_, &QComboBox::activated, this, &newinputbox::regionChosen);
    connect(combo1_, &QComboBox::currentIndexChanged, this, &newinputbox::classChosen);
    connect(bcCmd_, &QPushButton::clicked, this, [this] {
        state_.allowDeactivate = true;
        showNotAvailable(prompter_, "QF_bcEdit");
    });
    connect(okCmd_, &QPushButton::clicked, this, &newinputbox::ok);
    connect(command1_, &QPushButton::clicked, this, &QDialog::reject);
    dm_->setFocus();
}

void newinputbox::load()
{
    loaded_ = true;
    bzrqtxt_->setText(num::todayText());
    gyscombo_->setCurrentIndex(state_.estimateKind == 1 ? 0 : 1);
    combo1_->clear();
    combo1_->addItems({QStringLiteral("一类工程"), QStringLiteral("二类工程"), QStringLiteral("三类工程"),
                       QStringLiteral("四类工程")});
    combo1_->setCurrentIndex(0);
    combo2_->setCurrentIndex(0);

    djdq_->clear();
    regions_.clear();
    const std::vector<unitpricefile::RegionEntry> files = unitpricefile::listRegions(state_.workDir);
    for (size_t i = 0; i < files.size() && i < size_t(kMaxRegionFiles); ++i) {
        djdq_->addItem(files[i].listText());
        regions_.append(files[i].region);
    }
    if (files.empty()) {
        prompter_.beep();
        prompter_.message(newproject::kNoPriceFiles, Prompter::Buttons::Ok);
    }
    djdq_->setEditText(QString::number(state_.regionNo));
}

bool newinputbox::activate()
{
    const QString folder = state_.workDir;
    if (folder == QLatin1String("/") || !QFileInfo(folder).isDir()) {
        prompter_.beep();
        prompter_.message(folder == QLatin1String("/") ? newproject::kRootFolder
                                                       : QStringLiteral("工作目录不存在：") + folder,
                          Prompter::Buttons::Ok);
        QTimer::singleShot(0, this, &QDialog::reject);
        return false;
    }
    state_.curTask = 3;
    return true;
}

void newinputbox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    formhelpers::centre(this);
    if (!activate())
        return;
    if (!loaded_)
        load();
    dm_->setFocus();
}

newproject::Entries newinputbox::entries() const
{
    newproject::Entries e;
    e.code = dm_->text();
    e.name = mc_->text();
    e.unit = jldw_->text();
    e.quantity = gcjlsl_->text();
    e.compiledBy = bzr_->text();
    e.reviewer = jhr_->text();
    e.date = bzrqtxt_->text();
    e.region = djdq_->currentText();
    e.worksClassIndex = std::max(0, combo1_->currentIndex());
    e.offshore = combo2_->currentIndex() == 1;
    e.kindIndex = std::max(0, gyscombo_->currentIndex());
    return e;
}

void newinputbox::ok()
{
    const newproject::Entries e = entries();
    const newproject::Refusal refusal = newproject::check(e);
    if (refusal != newproject::Refusal::None) {
        prompter_.message(newproject::refusalText(refusal), Prompter::Buttons::Ok);
        (QLatin1String(newproject::refusalFocus(refusal)) == QLatin1String("djdq") ? static_cast<QWidget*>(djdq_)
                                                                                  : dm_)
            ->setFocus();
        return;
    }
    if (newproject::resultFileExists(state_.workDir, e.code)) {
        prompter_.beep();
        if (prompter_.ask(newproject::kAskOverwrite, Prompter::Buttons::YesNo, Prompter::Answer::No)
            != Prompter::Answer::Yes) {
            dm_->setFocus();
            return;
        }
    }
    Status created = newproject::create(state_, e);
    if (!created.ok()) {
        showErrorMessage(prompter_, created, QStringLiteral("工程文件未能建立，工作目录中的文件未作改动。"));
        return;
    }
    accept();
    emit projectCreated();
}

void newinputbox::done(int result)
{
    state_.curTask = 0;
    QDialog::done(result);
}

// The quantity never stays at 0: anything not above 0 brings "1" back.
void newinputbox::quantityChanged(const QString& text)
{
    if (num::val(text) > 0)
        return;
    prompter_.message(newproject::kQuantityZero, Prompter::Buttons::Ok);
    gcjlsl_->setText(QStringLiteral("1"));
}

void newinputbox::regionChosen(int index)
{
    if (index >= 0 && index < regions_.size())
        djdq_->setEditText(QString::number(regions_.at(index)));
}

void newinputbox::classChosen(int index)
{
    bcCmd_->setVisible(index > 1);
}

// Esc does nothing here; the buttons and the close box end the window.
void newinputbox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool newinputbox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && (watched == dm_ || watched == gcjlsl_)) {
        formhelpers::selectAllLater(static_cast<QLineEdit*>(watched));
    } else if (event->type() == QEvent::FocusOut && watched == dm_) {
        if (dm_->text().size() > 10)
            prompter_.message(newproject::kCodeTooLong, Prompter::Buttons::Ok);
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter moves the focus down the boxes and on to OK.
            const std::pair<QObject*, QWidget*> next[] = {
                {dm_, mc_},         {mc_, jldw_},         {jldw_, gcjlsl_},     {gcjlsl_, bzr_},
                {bzr_, jhr_},       {jhr_, bzrqtxt_},     {bzrqtxt_, djdq_},    {djdq_, combo1_},
                {combo1_, combo2_}, {combo2_, gyscombo_}, {gyscombo_, okCmd_},
            };
            QObject* from = (djdq_->lineEdit() && watched == djdq_->lineEdit()) ? djdq_ : watched;
            for (const auto& [source, target] : next) {
                if (source == from) {
                    target->setFocus();
                    return true;
                }
            }
        } else if (watched == dm_) {
            const QString text = key->text();
            for (QChar c : text) {
                if (newproject::isForbiddenCodeChar(c)) {
                    prompter_.beep();
                    prompter_.message(newproject::kBadCodeChars, Prompter::Buttons::Ok);
                    return true;
                }
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
