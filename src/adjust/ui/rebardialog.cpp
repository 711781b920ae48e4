/*
 * Opens a written table for a change of its rebar content and hands the new contents to the rebar
 * rule. showGjtz() gathers the sources, the table row and its lines, derives from them the form
 * the dialog opens on, and stops at the first step that fails. The dialog keeps that form as
 * opened_, so confirm() can tell a real change from none. confirm() then checks the boxes, asks,
 * and runs the adjustment behind the wait window; the dialog is accepted after a successful
 * adjustment, and that is what showGjtz() reports as true.
 */
#include "adjust/ui/rebardialog.h"

#include "common/appsettings.h"
#include "common/errorreport.h"
#include "common/prompter.h"
#include "common/ui/savequestion.h"
#include "estimate/entrypricing.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// wait_ has to be declared before job_, as members are initialised in declaration order and job_
// is built from it.
gjtz::gjtz(const haul::TableSources& sources, OpenProject& open, pricing::PricingState& pricing, int gjbxh,
           const rebar::RebarForm& form, Prompter& prompter, QWidget* parent)
    : HaulForm("gjtz", QStringLiteral("钢筋调整"), prompter, parent), wait_(this), job_{sources, open, pricing, wait_},
      gjbxh_(gjbxh), opened_(form)
{
    auto* grid = new QGridLayout;
    QLabel* prestressedLabel = label("Label2", QStringLiteral("预应力钢筋含量（kg/10方砼）"));
    grid->addWidget(prestressedLabel, 0, 0);
    prestressed_ = numberBox("Text1", form.prestressed, num::Field::amount(QStringLiteral("预应力钢筋含量")).orEmpty(0));
    grid->addWidget(prestressed_, 0, 1);
    grid->addWidget(label("Label3", QStringLiteral("非预应力钢筋含量（kg/10方砼）")), 1, 0);
    plain_ = numberBox("Text2", form.plain, num::Field::amount(QStringLiteral("非预应力钢筋含量")).orEmpty(0));
    grid->addWidget(plain_, 1, 1);
    // A rule without prestressed rebar takes no prestressed content.
    prestressedLabel->setEnabled(form.prestressedEnabled);
    // The disabled box keeps the text it opened with, and confirm() still compares it and passes
    // it on.
    prestressed_->setEnabled(form.prestressedEnabled);

    auto* frame1 = new QGroupBox(QStringLiteral("钢筋加工选项"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    liftingRings_ = checkBox("Check1", QStringLiteral("吊环"));
    liftingRings_->setChecked(form.liftingRings);
    auto* processing = new QVBoxLayout(frame1);
    processing->addWidget(liftingRings_);
    // A caisson offers what its entry offered: the segments, no volume choice.
    segments_ = checkBox("Check2", QStringLiteral("沉箱分段预制"));
    segments_->setChecked(form.segments);
    // Outside caissons the box is hidden but still carries form.segments, so it compares equal in
    // confirm() and reaches the rule unchanged.
    segments_->setVisible(form.caisson);
    processing->addWidget(segments_);
    auto* frame2 = new QGroupBox(QStringLiteral("非预应力构件体积选项"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    smallMembers_ = new QRadioButton(QStringLiteral("<=0.5方"), frame2);
    smallMembers_->setObjectName(QStringLiteral("Option1"));
    // The two radio buttons exclude each other because they share the parent frame2. Reading
    // smallMembers_ alone therefore gives the choice, and this one can stay a local.
    auto* largeMembers = new QRadioButton(QStringLiteral(">0.5方"), frame2);
    largeMembers->setObjectName(QStringLiteral("Option2"));
    (form.smallMembers ? smallMembers_ : largeMembers)->setChecked(true);
    auto* volume = new QHBoxLayout(frame2);
    volume->addWidget(smallMembers_);
    volume->addWidget(largeMembers);
    auto* options = new QHBoxLayout;
    options->addWidget(frame1);
    options->addWidget(frame2);
    // A caisson with options shows the processing frame without the volume frame; with
    // optionsShown false both are hidden. Hidden controls keep the values set above and still go
    // into the input.
    frame1->setVisible(form.optionsShown);
    frame2->setVisible(form.optionsShown && !form.caisson);
    // The options entered that the table's lines cannot show are said, not
    // taken silently for the defaults shown.
    QLabel* unread = label("Label4", rebar::unreadOptionsText(form.unreadOptions));
    unread->setWordWrap(true);
    unread->setVisible(!form.unreadOptions.isEmpty());

    QPushButton* ok = button("Command1", QStringLiteral("&O.确定"));
    QPushButton* cancel = button("Command2", QStringLiteral("&X.取消"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(options);
    layout->addWidget(unread);
    layout->addLayout(buttonRow({ok, cancel}));

    connect(ok, &QPushButton::clicked, this, &gjtz::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter leads from the prestressed box to the plain one and on to OK, without confirming by
    // itself. Where the prestressed box is disabled, the focus starts in the plain box.
    onEnter(prestressed_, [this] { plain_->setFocus(); });
    onEnter(plain_, [ok] { ok->setFocus(); });
    (form.prestressedEnabled ? prestressed_ : plain_)->setFocus();
}

void gjtz::confirm()
{
    // The boxes must be read successfully before their numbers are compared or used; otherwise the
    // dialog stays open.
    if (!boxesRead())
        return;
    // The table holds its contents, not the options: contents as opened
    // and options left as shown are the table as it stands.
    const bool unchanged = num::val(prestressed_->text()) == num::val(opened_.prestressed)
        && num::val(plain_->text()) == num::val(opened_.plain) && liftingRings_->isChecked() == opened_.liftingRings
        && segments_->isChecked() == opened_.segments && smallMembers_->isChecked() == opened_.smallMembers;
    // The contents are compared through num::val and not as text, the options by their ticks. An
    // unchanged dialog ends by reject(), so showGjtz() returns false and the caller does not take
    // the table for rewritten.
    if (unchanged) {
        reject();
        return;
    }
    // The default answer is No; anything short of a confirmed save leaves the dialog open with its
    // contents.
    if (!saveConfirmed(prompter_, this, QStringLiteral("是否保存已修改的钢筋含量？"), Prompter::Answer::No))
        return;
    // The contents are passed as typed text, not as the numbers used for the comparison. The order
    // of the fields is that of RebarInput: small members come before segments.
    const rebar::RebarInput input{prestressed_->text(), plain_->text(), liftingRings_->isChecked(),
                                  smallMembers_->isChecked(), segments_->isChecked()};
    wait_.show();
    Status adjusted = rebar::adjustTableRebar(job_, gjbxh_, input, prompter_);
    // Hidden before the outcome is looked at, so the wait window does not stand beside a message.
    wait_.hide();
    // This test has to come before the general one for failure, or a cancelled price input would
    // be shown as an error by report().
    if (entry::IsPriceInputCancelled(adjusted)) {
        // The user's own choice, not a fault: said plainly; the dialog stays
        // with its contents, to be confirmed again or cancelled.
        prompter_.message(adjusted.userText(), Prompter::Buttons::Ok, Prompter::Icon::Information);
        return;
    }
    if (!adjusted.ok()) {
        report(adjusted);
        return;
    }
    accept();
}

namespace rebardialog {

bool showGjtz(AppSettings& settings, OpenProject& open, Prompter& prompter, pricing::PricingState& pricing,
              const QSqlDatabase& project, int number, QWidget* parent)
{
    // The sources stay in this function's scope until exec() has returned, so they outlive the
    // dialog and the job it builds from them.
    Result<haul::TableSources> sources = haul::openTableSources(settings, open, project);
    if (!sources.ok()) {
        showErrorMessage(prompter, sources.status(), QStringLiteral("无法打开定额库或单价文件，不能调整钢筋含量。"));
        return false;
    }
    Result<haul::TableRow> table = haul::readTableRow(project, number);
    if (!table.ok()) {
        showErrorMessage(prompter, table.status());
        return false;
    }
    Result<std::vector<haul::StoredLine>> lines = haul::readLines(project, number);
    if (!lines.ok()) {
        showErrorMessage(prompter, lines.status());
        return false;
    }
    // The form depends on the quota book as well as on the stored row and lines, so the sources
    // and both reads must have succeeded before this call.
    Result<rebar::RebarForm> form = rebar::openRebarTable(sources->quotaBook, *table, *lines);
    if (!form.ok()) {
        showErrorMessage(prompter, form.status());
        return false;
    }
    gjtz dialog(*sources, open, pricing, number, *form, prompter, parent);
    // Closing, cancelling and confirming without a change all end as Rejected, hence false.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace rebardialog
