/*
 * Offers the fixed mortar list for a quota and writes the chosen code straight into the caller's
 * entry buffer. The list is filled in the order of mortarlist::mortars(), and proceed() relies on
 * that order to turn the row back into a code.
 */
#include "adjust/ui/sjsele.h"

#include "adjust/mortarlist.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formbuttons.h"
#include "common/ui/formhelpers.h"
#include "estimate/entrybuffer.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

sjsele::sjsele(entry::EntryBuffer& buffer, int quota, QWidget* parent)
    : FocusButtonDialog(parent), buffer_(buffer), quota_(quota)
{
    setObjectName(QStringLiteral("sjsele"));
    setWindowTitle(QStringLiteral("砂浆选择"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(songtiFont(10.5));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("sjlist"));
    for (const mortarlist::Mortar& mortar : mortarlist::mortars())
        list_->addItem(mortar.text);
    const int proposed = mortarlist::proposedRow(quota);
    // A negative row means there is no proposal, and the list is left without a preset row.
    if (proposed >= 0)
        list_->setCurrentRow(proposed);
    QPushButton* proceed = focusButton("contcmd", QStringLiteral("&C.继续"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(formhelpers::label("Label1", QStringLiteral("请选择砂浆："), this));
    layout->addWidget(list_, 1);
    layout->addWidget(proceed, 0, Qt::AlignHCenter);
    connect(proceed, &QPushButton::clicked, this, &sjsele::proceed);
    connect(list_, &QListWidget::itemDoubleClicked, this, &sjsele::proceed);
    adjustSize();
    formhelpers::centre(this);
}

void sjsele::proceed()
{
    const int row = list_->currentRow();
    const int line = mortarlist::targetLine(quota_);
    // Both conditions matter: row is -1 without a current item, and a target line of 0 or less
    // names no buffer line. The dialog is accepted in either case, so Accepted does not prove that
    // a code was written. Row 2 writes the code of mortars()[2].
    if (row >= 0 && line > 0)
        buffer_.setCode(line, mortarlist::mortars()[size_t(row)].code);
    accept();
}
