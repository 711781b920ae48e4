/*
 * Lets the user give one mix a new water-cement ratio. load() fills the labels from the library
 * and should succeed before the dialog is shown; confirm() then takes the typed text through
 * parsing, the library's own check and a save question before it writes. Both open hntsj.mdb for
 * the length of the call, load() to read and confirm() to write. The dialog also accepts when
 * nothing had to change, so adjusted_ is what tells a caller that the mix was written.
 */
#include "libraries/ui/shbtz.h"

#include "common/appsettings.h"
#include "common/database.h"
#include "common/errorreport.h"
#include "common/numtext.h"
#include "common/prompter.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "common/ui/savequestion.h"
#include "libraries/mixlibrary.h"
#include "libraries/mixratio.h"
#include "libraries/ui/librarydialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kQuotaCaption = QStringLiteral("    定额：");
const QString kOldCaption = QStringLiteral("原水灰比：");
// A ratio is typed as a short decimal ("0.455").
constexpr int kRatioWidth = 10;

} // namespace

shbTZ::shbTZ(AppSettings& state, Prompter& prompter, const QString& mixCode, QWidget* parent)
    : QDialog(parent), state_(state), prompter_(prompter), code_(mixCode)
{
    librarydialog::setUp(this, "shbTZ", QStringLiteral("水灰比调整"));
    label1_ = formhelpers::named<QLabel>("Label1", kQuotaCaption, this);
    label3_ = formhelpers::named<QLabel>("Label3", kOldCaption, this);
    label4_ = formhelpers::named<QLabel>("Label4", QString(), this);
    auto* label2 = formhelpers::named<QLabel>("Label2", QStringLiteral("现水灰比："), this);
    shb_ = new QLineEdit(this);
    shb_->setObjectName(QStringLiteral("shb"));
    shb_->setMaxLength(kRatioWidth);
    connect(shb_, &QLineEdit::returnPressed, this, &shbTZ::confirm);
    auto* ok = formhelpers::named<QPushButton>("Command1", QStringLiteral("&O.确定"), this);
    // Enter in a line edit also presses a dialog's auto-default button. With that off, Enter
    // reaches confirm() through returnPressed alone and the questions are not asked twice.
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &shbTZ::confirm);
    auto* cancel = formhelpers::named<QPushButton>("Command2", QStringLiteral("&X.取消"), this);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout;
    grid->addWidget(label1_, 0, 0, 1, 2);
    grid->addWidget(label3_, 1, 0);
    grid->addWidget(label4_, 1, 1);
    grid->addWidget(label2, 2, 0);
    grid->addWidget(shb_, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(librarydialog::buttonRow(ok, cancel));
    setFixedSize(std::max(sizeHint().width(), twipsToPixels(3030)), sizeHint().height());
    shb_->setFocus();
}

bool shbTZ::load()
{
    db::ScopedFile library(state_.workDir + QStringLiteral("hntsj.mdb"), db::Access::ReadOnly);
    // A file that does not open hands its status to the ratio, so the one test below reports both
    // kinds of failure.
    Result<mixlib::MixRatio> ratio =
        library.ok() ? mixlib::mixRatio(library.database(), code_) : Result<mixlib::MixRatio>(library.status());
    if (!ratio.ok()) {
        showErrorMessage(prompter_, ratio.status(), QStringLiteral("配合比库 hntsj.mdb 读不出来。"));
        return false;
    }
    label1_->setText(kQuotaCaption + QStringLiteral("  ") + num::format(ratio->first, 2));
    label3_->setText(kOldCaption);
    // This text is more than display: confirm() reads it back as the current ratio.
    label4_->setText(num::format(ratio->current, 2));
    return true;
}

void shbTZ::confirm()
{
    // The ratio as typed (full-width digits as theirs); a text that is no
    // ratio above 0 is refused.
    const std::optional<double> typed =
        num::readTyped(shb_->text(), num::Field::amount(QStringLiteral("水灰比"))).value;
    if (!typed || *typed <= 0) {
        prompter_.message(QStringLiteral("请输入大于0的水灰比！"), Prompter::Buttons::Ok, Prompter::Icon::Warning);
        shb_->setFocus();
        shb_->selectAll();
        return;
    }
    // A positive number may still be refused here; the status carries the text for the user.
    if (const Status usable = mixlib::checkRatio(*typed); !usable) {
        prompter_.message(usable.userText(), Prompter::Buttons::Ok, Prompter::Icon::Warning);
        shb_->setFocus();
        shb_->selectAll();
        return;
    }
    if (!saveConfirmed(prompter_, this, QStringLiteral("是否保存数据？")))
        return;
    // The ratio as shown is the one it is compared with.
    if (*typed == num::val(label4_->text())) {
        // Accepted with adjusted_ still false. A mix stored as 0.451 is shown as 0.45, so typing
        // 0.45 ends here and the library is not opened for writing.
        accept();
        return;
    }
    db::ScopedFile library(state_.workDir + QStringLiteral("hntsj.mdb"), db::Access::ReadWrite);
    const Status done = library.ok() ? mixlib::adjustWaterCementRatio(library.database(), state_.workDir, code_, *typed) : library.status();
    // The dialog stays open with the typed ratio, so the user can try again or cancel.
    if (!done.ok()) {
        showErrorMessage(prompter_, done, QStringLiteral("水灰比没有调整，配合比保持原样。"));
        return;
    }
    adjusted_ = true;
    accept();
}
