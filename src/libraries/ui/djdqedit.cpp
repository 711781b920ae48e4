#include "libraries/ui/djdqedit.h"

#include "common/appsettings.h"
#include "common/errorreport.h"
#include "common/numtext.h"
#include "common/openproject.h"
#include "common/prompter.h"
#include "common/ui/savequestion.h"
#include "libraries/regionfiles.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>

djdqEdit::djdqEdit(AppSettings& settings, OpenProject& open, Prompter& prompter,
                   std::vector<unitpricefile::RegionEntry> files, int row, const QString& description, QWidget* parent)
    : RegionFileDialog(settings, open, prompter, std::move(files),
                       {"djdqEdit", QStringLiteral("单价文件编辑"), QStringLiteral("单价库(0-255)："),
                        QStringLiteral("单价库说明："), QStringLiteral("单价库选项")},
                       parent),
      row_(row)
{
    if (row_ >= 0 && row_ < static_cast<int>(files_.size()))
        number_->setText(QString::number(files_[static_cast<size_t>(row_)].region));
    description_->setText(description);
    loadedNumber_ = static_cast<int>(numberValue());
    if (files_.empty()) {
        labourCheck_->setEnabled(false);
        shiftCheck_->setEnabled(false);
    }
}

bool djdqEdit::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the box for another control of the dialog; a message box or
    // another window taking the focus is no leaving.
    if (watched == number_ && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            checkDuplicate();
    }
    return RegionFileDialog::eventFilter(watched, event);
}

void djdqEdit::checkDuplicate()
{
    // Only a text that is a region number names another file: "3e0" or
    // "3abc" is none (the confirmation refuses it, naming the box), and is
    // no reason to ask about replacing region 3.
    const num::Typed typed = num::readTyped(number_->text(), regionNumberField());
    if (!typed || *typed.value == loadedNumber_)
        return;
    const int region = static_cast<int>(*typed.value);
    bool agreed = true;
    for (size_t i = 0; i < rowsOf(region).size(); ++i)
        agreed = overwriteConfirmed() && agreed;
    if (!rowsOf(region).empty() && agreed)
        agreedOverwrite_ = region;
    else
        agreedOverwrite_.reset();
}

bool djdqEdit::replacingAgreed(int region)
{
    if (region == loadedNumber_ || rowsOf(region).empty() || agreedOverwrite_ == region)
        return true;
    return overwriteConfirmed();
}

void djdqEdit::confirm()
{
    const std::optional<int> region = confirmedRegion();
    if (!region)
        return;
    if (files_.empty() || row_ < 0 || row_ >= static_cast<int>(files_.size())) {
        reject(); // no file to edit
        return;
    }
    if (!saveConfirmed(prompter_, this, QStringLiteral("是否保存已修改的数据？")))
        return;
    const QString description = confirmedDescription();
    if (description.isEmpty())
        return;
    if (!replacingAgreed(*region))
        return;
    const QString fileName = files_[static_cast<size_t>(row_)].fileName;
    const bool renumbered = *region != unitpricefile::regionOfFileName(fileName);
    if (!sourcesAccepted(*region, renumbered ? fileName : QString()))
        return;
    if (Status edited = regionfiles::editRegion(settings_, open_, fileName, content(*region,
        description)); !edited.ok()) {
        showErrorMessage(prompter_, edited, QStringLiteral("单价库未能保存。"));
        // A renumbering that failed after its new file was in place has
        // changed the folder: the list is read again all the same.
        written_ = true;
        return;
    }
    closeWritten();
}
