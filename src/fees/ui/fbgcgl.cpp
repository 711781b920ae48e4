/*
 * Runs a modal list window over the project's bill items, with buttons to add, edit and delete.
 * The list is a copy of the table as last read: a handler does its work through a dialog or a
 * database call and then runs reload(), which empties the list and reads it anew. load() does the
 * first read, so it has to run before the window is shown. A row carries its item number as data,
 * and a number of 0 stands for no selection.
 */
#include "fees/ui/fbgcgl.h"

#include "common/prompter.h"
#include "common/ui/cjkfont.h"
#include "common/ui/failurereport.h"
#include "common/ui/formhelpers.h"
#include "fees/billitems.h"
#include "fees/ui/billitemeditor.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

fbgcgl::fbgcgl(Prompter& prompter, QSqlDatabase project, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      prompter_(prompter), project_(std::move(project))
{
    setObjectName(QStringLiteral("fbgcgl"));
    setWindowTitle(QStringLiteral("清单项目管理"));
    setFont(songtiFont(10.5));

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setMinimumSize(twipsToPixels(6600), twipsToPixels(4200));

    auto* buttons = new QHBoxLayout;
    const std::pair<const char*, const char*> captions[] = {
        {"Command1", "&A.添加"}, {"Command2", "&B.编辑"}, {"Command3", "&D.删除"}, {"Command4", "&F.返回"}};
    QPushButton* made[4];
    for (int i = 0; i < 4; ++i) {
        made[i] = formhelpers::button(captions[i].first, QString::fromUtf8(captions[i].second), this);
        made[i]->setAutoDefault(true); // Enter presses the focused button
        buttons->addWidget(made[i]);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(made[0], &QPushButton::clicked, this, &fbgcgl::addClicked);
    connect(made[1], &QPushButton::clicked, this, &fbgcgl::editClicked);
    connect(made[2], &QPushButton::clicked, this, &fbgcgl::deleteClicked);
    connect(made[3], &QPushButton::clicked, this, &QDialog::accept);
}

bool fbgcgl::load()
{
    const bool loaded = reload();
    formhelpers::centre(this);
    return loaded;
}

// The list as the table stands, the first entry selected.
bool fbgcgl::reload()
{
    // Emptied before the read, so after a failed read the list has no entries, selectedItem()
    // gives 0, and Edit and Delete do nothing.
    list_->clear();
    Result<std::vector<fees::BillItem>> items = fees::listBillItems(project_);
    if (!items.ok()) {
        reportFailure(prompter_, items.status(), QStringLiteral("读取清单项目时出错，列表可能不完整。"));
        return false;
    }
    for (const fees::BillItem& item : *items) {
        // Passing list_ to the constructor appends the entry and gives the list ownership; clear()
        // deletes it.
        auto* entry = new QListWidgetItem(fees::billItemEntry(item), list_);
        entry->setData(Qt::UserRole, item.xh);
    }
    if (list_->count() > 0)
        list_->setCurrentRow(0);
    return true;
}

int fbgcgl::selectedItem() const
{
    const QListWidgetItem* entry = list_->currentItem();
    return entry ? entry->data(Qt::UserRole).toInt() : 0;
}

void fbgcgl::addClicked()
{
    fbgcgl2 dialog(prompter_, project_, this);
    if (dialog.load())
        dialog.exec();
    // Runs even when the dialog was cancelled or failed to load; the selection goes back to the
    // first row.
    reload();
}

void fbgcgl::editClicked()
{
    const int xh = selectedItem();
    if (xh == 0)
        return;
    fbgcgl3 dialog(prompter_, project_, xh, this);
    if (dialog.load())
        dialog.exec();
    reload();
}

// No question is asked, as for the special fees: the item's tables become
// free for other items and nothing else changes.
void fbgcgl::deleteClicked()
{
    const int xh = selectedItem();
    if (xh == 0)
        return;
    // The list is read again after a failure too, so it shows what the table really holds.
    if (Status s = fees::deleteBillItem(project_, xh); !s.ok())
        reportFailure(prompter_, s, QStringLiteral("删除清单项目没有完成，清单项目保持不变。"));
    reload();
}
