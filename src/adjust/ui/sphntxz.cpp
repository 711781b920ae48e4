/*
 * Lets the user pick a ready-mixed concrete in two steps, family and then mix, and returns its
 * code. Selecting a family fills the mix list, and selecting a mix builds picked_ and enables OK.
 * The constructor drives the same two handlers to preselect a proposal for the current code, and
 * remembers whether that proposal changes the grade. confirm() uses this to ask before such a
 * proposal is accepted.
 */
#include "adjust/ui/sphntxz.h"

#include "adjust/readymixed.h"
#include "common/errorreport.h"
#include "common/prompter.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formbuttons.h"
#include "common/ui/formhelpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

sphntxz::sphntxz(const QSqlDatabase& basePrices, const QString& currentCode, Prompter& prompter, QWidget* parent)
    : FocusButtonDialog(parent), basePrices_(basePrices), prompter_(prompter)
{
    setObjectName(QStringLiteral("sphntxz"));
    setWindowTitle(QStringLiteral("商品混凝土选择"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(songtiFont(10.5));

    families_ = new QListWidget(this);
    families_->setObjectName(QStringLiteral("List1"));
    mixes_ = new QListWidget(this);
    mixes_->setObjectName(QStringLiteral("List2"));
    for (QListWidget* list : {families_, mixes_}) {
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setMinimumSize(twipsToPixels(3600), twipsToPixels(3600));
    }
    for (const readymix::Family& family : readymix::families())
        families_->addItem(family.name);
    ok_ = focusButton("Command1", QStringLiteral("&O.确定"), this);
    // Stays disabled until mixChosen() has set a code.
    ok_->setEnabled(false);

    auto* lists = new QHBoxLayout;
    lists->addWidget(families_, 1);
    lists->addWidget(mixes_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    QLabel* note = formhelpers::label("Label2", QString(), this);
    note->setStyleSheet(QStringLiteral("color: red;"));
    note->setWordWrap(true);
    note->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(formhelpers::label("Label1", QStringLiteral("选择混凝土"), this));
    layout->addLayout(lists, 1);
    layout->addWidget(note);
    layout->addLayout(buttons);

    // Connected before the proposal is applied, because the preselection below works through these
    // slots.
    connect(families_, &QListWidget::currentRowChanged, this, &sphntxz::familyChosen);
    connect(mixes_, &QListWidget::currentRowChanged, this, &sphntxz::mixChosen);
    connect(ok_, &QPushButton::clicked, this, &sphntxz::confirm);

    // The ready-mixed family and mix of the line's concrete, so that OK alone replaces it.
    const readymix::Proposal proposal = readymix::proposalFor(currentCode);
    if (proposal.family >= 1) {
        // Proposals count from 1 and list rows from 0: family 2, mix 3 selects rows 1 and 2.
        // Setting the family row runs familyChosen() at once, so the mix count tested next is that
        // of the new family. If it could not be read or has fewer mixes, no mix is preselected.
        families_->setCurrentRow(proposal.family - 1);
        if (proposal.mix >= 1 && proposal.mix <= mixes_->count()) {
            mixes_->setCurrentRow(proposal.mix - 1);
            // mixChosen() has just run for the preset row, so picked_ already holds the proposed
            // code.
            proposed_ = picked_;
            // If the grade of the present concrete cannot be read, there is no comparison, no note
            // and no later question; the proposal itself stays.
            Result<QString> current = readymix::describedGrade(basePrices_, currentCode);
            if (current.ok())
                proposedChange_ = readymix::gradeChange(*current, mixes_->item(proposal.mix - 1)->text());
            if (proposedChange_) {
                note->setText(QStringLiteral("按编号提议的商品混凝土为%1，与原混凝土标号%2不同，请核对。")
                                  .arg(proposedChange_->to, proposedChange_->from));
                note->show();
            }
        }
    }
    adjustSize();
    formhelpers::centre(this);
}

std::optional<QString> sphntxz::choose(const QSqlDatabase& basePrices, const QString& currentCode,
                                       Prompter& prompter, QWidget* parent)
{
    sphntxz dialog(basePrices, currentCode, prompter, parent);
    // Both conditions are needed for a result; closing the dialog yields nullopt, which means no
    // replacement.
    if (dialog.exec() != QDialog::Accepted || dialog.pickedCode().isEmpty())
        return std::nullopt;
    return dialog.pickedCode();
}

// Another family lists its mixes; the code chosen before stays until one of
// them is picked.
void sphntxz::familyChosen(int row)
{
    // Clearing the list can report row -1 to mixChosen(), which ignores it. That is how the
    // earlier code survives and OK stays enabled.
    mixes_->clear();
    if (row < 0)
        return;
    // The row indexes families() directly, so families_ must keep that order.
    Result<QStringList> mixes = readymix::familyMixes(basePrices_, readymix::families()[size_t(row)].prefix);
    if (!mixes.ok()) {
        showErrorMessage(prompter_, mixes.status(), QStringLiteral("基价库中的商品混凝土未能读取。"));
        return;
    }
    mixes_->addItems(*mixes);
}

// OK on a proposal of another grade, never clicked: the user confirms the
// change of grade, or stays to choose.
void sphntxz::confirm()
{
    // The codes are compared, not the clicks: returning to the proposed mix after trying another
    // asks again, while a different mix is accepted without a question. The default answer is No,
    // which keeps the dialog open.
    if (proposedChange_ && picked_ == proposed_
        && prompter_.ask(QStringLiteral("提议的商品混凝土标号%1与原混凝土标号%2不同，是否仍按%1替换？")
                             .arg(proposedChange_->to, proposedChange_->from),
                         Prompter::Buttons::YesNo, Prompter::Answer::No, Prompter::Icon::Question)
            != Prompter::Answer::Yes)
        return;
    accept();
}

void sphntxz::mixChosen(int row)
{
    const int family = families_->currentRow();
    if (row < 0 || family < 0)
        return;
    // Mix numbers count from 1, so row 2 gives mix 3 of the family. The code comes from the
    // position and not from the text, so mixes_ must stay in the order familyMixes() returned.
    picked_ = readymix::mixCode(readymix::families()[size_t(family)].prefix, row + 1);
    ok_->setEnabled(true);
}
