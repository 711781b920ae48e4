/*
 * A small modal dialog with two radio buttons and one button that accepts; once it has run, the
 * caller asks upToTwoMetres() which height stands.
 */
#include "adjust/ui/sxfkgj.h"

#include "common/ui/cjkfont.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

sxfkGJ::sxfkGJ(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("sxfkGJ"));
    setWindowTitle(QStringLiteral("系数选择"));
    setFont(songtiFont(10.5));
    setModal(true);
    auto* frame = new QGroupBox(QStringLiteral("构件高度"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* column = new QVBoxLayout(frame);
    option1_ = new QRadioButton(QStringLiteral(" &1. 1－2米"), frame);
    option1_->setObjectName(QStringLiteral("Option1"));
    // Preselected, so upToTwoMetres() answers true until the user picks the other option. The two
    // buttons share one parent and therefore exclude each other.
    option1_->setChecked(true);
    auto* option2 = new QRadioButton(QStringLiteral(" &2. 3米以内"), frame);
    option2->setObjectName(QStringLiteral("Option2"));
    column->addWidget(option1_);
    column->addWidget(option2);
    auto* command1 = new QPushButton(QStringLiteral("&C.继 续"), this);
    command1->setObjectName(QStringLiteral("Command1"));
    // Accepting only closes the dialog; the choice is read from the button afterwards.
    connect(command1, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(command1, 0, Qt::AlignHCenter);
}

bool sxfkGJ::upToTwoMetres() const
{
    return option1_->isChecked();
}
