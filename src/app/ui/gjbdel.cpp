/*
 * Lists the project's estimate tables and deletes the selected ones with one call to
 * esttables::deleteTables(). The list is filled once, in the constructor, and a table is known
 * here only by its place in it, so the rows must stand in table order. Every path except a failed
 * deletion ends in accept(), so the caller looks at deleted() to learn whether anything was
 * removed.
 */
#include "app/ui/gjbdel.h"

#include "common/errorreport.h"
#include "common/openproject.h"
#include "common/prompter.h"
#include "estimate/esttables.h"
#include "estimate/tablesession.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

gjbdel::gjbdel(OpenProject& open, Prompter& prompter, QSqlDatabase project, const TableSession& tables,
               QWidget* parent)
    : QDialog(parent), open_(open), prompter_(prompter), project_(std::move(project))
{
    setObjectName(QStringLiteral("gjbdel"));
    setWindowTitle(QStringLiteral("估价表删除"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(QStringLiteral("选择估价表:"), this);
    caption->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(caption);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (int k = 0; k < tables.count(); ++k)
        list_->addItem(tables.rowText(k));
    layout->addWidget(list_, 1);

    auto* buttons = new QHBoxLayout;
    auto* remove = new QPushButton(QStringLiteral("&D.删除"), this);
    remove->setObjectName(QStringLiteral("Command1"));
    auto* cancel = new QPushButton(QStringLiteral("&X.取消"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    buttons->addStretch();
    buttons->addWidget(remove);
    buttons->addWidget(cancel);
    buttons->addStretch();
    layout->addLayout(buttons);
    auto* panel = new QLabel(this);
    panel->setObjectName(QStringLiteral("SSPanel1"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setMinimumHeight(20);
    layout->addWidget(panel);

    connect(remove, &QPushButton::clicked, this, &gjbdel::deleteSelected);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 460);
}

void gjbdel::deleteSelected()
{
    // Row k stands for table k + 1: with rows 0 and 2 selected, numbers becomes {1, 3}, in rising
    // order.
    std::vector<int> numbers;
    for (int k = 0; k < list_->count(); ++k)
        if (list_->item(k)->isSelected())
            numbers.push_back(k + 1);
    // With nothing selected the question is skipped; like the answer No, that goes straight to
    // accept() with deleted_ still empty.
    if (!numbers.empty()
        && prompter_.ask(QStringLiteral("是否删除估价表?"), Prompter::Buttons::YesNo, Prompter::Answer::No)
               == Prompter::Answer::Yes) {
        Status deleted = esttables::deleteTables(project_, open_, numbers);
        if (!deleted.ok()) {
            showErrorMessage(prompter_, deleted, QStringLiteral("估价表未能删除，工程文件未作改动。"));
            return;
        }
        // Filled only after a successful deletion, so a failed attempt leaves nothing behind for
        // the caller to misread.
        deleted_ = numbers;
    }
    accept();
}
