/*
 * Deletes supplementary materials or ships, whichever kind it was constructed for, from a list
 * that shows names only. codes_ runs parallel to list_, so the row number leads from the chosen
 * name to the code that is deleted. load() fills the list and selects its first entry;
 * deleteChosen() then warns, asks, deletes and refills the list until the user stops.
 */
#include "libraries/ui/bccldel.h"

#include "common/errorreport.h"
#include "common/prompter.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "libraries/selfquotastore.h"
#include "libraries/ui/librarydialog.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

bcclDEL::bcclDEL(Prompter& prompter, const QSqlDatabase& library, supplib::SuppKind kind, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), prompter_(prompter),
      library_(library), kind_(kind)
{
    librarydialog::setUp(this, "bcclDEL",
                         kind == supplib::SuppKind::Ships ? QStringLiteral("补充船机删除") : QStringLiteral("补充材料删除"));

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    // The double-clicked entry is made current first, because deleteChosen() works on the current
    // row. Both ways in therefore pass through the same warning and question.
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        list_->setCurrentItem(item);
        deleteChosen();
    });
    auto* remove = formhelpers::named<QPushButton>("Command1", QStringLiteral("&D.删除"), this);
    auto* cancel = formhelpers::named<QPushButton>("Command2", QStringLiteral("&X.取消"), this);
    connect(remove, &QPushButton::clicked, this, &bcclDEL::deleteChosen);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(remove);
    buttons->addSpacing(twipsToPixels(600));
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(formhelpers::label("Label1", QStringLiteral("材料名称："), this));
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(twipsToPixels(4800), twipsToPixels(5400));
}

bcclDEL::~bcclDEL() = default;

// List and codes are cleared and refilled together so that their rows keep matching, even when two
// items share a name. After a failed read both are empty, and deleteChosen() then finds nothing to
// delete.
bool bcclDEL::fill()
{
    list_->clear();
    codes_.clear();
    Result<std::vector<supplib::ItemName>> items = supplib::itemNames(library_, kind_, supplib::ItemListing());
    if (!items.ok()) {
        showErrorMessage(prompter_, items.status(), QStringLiteral("补充料机库 bccl.mdb 读不出来。"));
        return false;
    }
    for (const supplib::ItemName& item : *items) {
        list_->addItem(item.name);
        codes_.append(item.code);
    }
    return true;
}

bool bcclDEL::load()
{
    if (!fill())
        return false;
    if (list_->count() > 0)
        list_->setCurrentRow(0);
    formhelpers::centre(this);
    return true;
}

void bcclDEL::deleteChosen()
{
    const int row = list_->currentRow();
    // An empty list, or no entry chosen since the last refill: nothing to delete.
    if (row < 0 || row >= codes_.size())
        return;
    // A project keeps the item's code and prices but names it from the
    // library each time it is shown: the warning says what it loses.
    const QString item = kind_ == supplib::SuppKind::Ships ? QStringLiteral("补充船机") : QStringLiteral("补充材料");
    // The three values go into one arg() call, which replaces the markers in a single pass. With
    // chained calls, a name containing "%1" would itself be taken for a marker.
    QString warning = QStringLiteral("警告！删除数据，会使使用该料机的概预算文件产生错误！！！\n\n"
                                     "删除%1“%2 %3”后，使用它的概预算文件仍保留它的编号和单价，但再也读不到它的"
                                     "名称、规格和单位：修改单价、工料机单价表、工料机分析表等处这三栏显示为“N/A”。")
                          .arg(item, codes_.at(row), list_->item(row)->text());
    // The self-compiled quotas of the same working folder that still name it.
    const QString named =
        selfquota::stillNamedText(QFileInfo(library_.databaseName()).absolutePath(), codes_.at(row));
    // Here arg() applies only to the last literal, not to the joined text, so a percent sign
    // inside named is left alone. The paragraph is dropped when no quota names the item.
    if (!named.isEmpty())
        warning += QStringLiteral("\n\n") + named
                   + QStringLiteral("这些定额中的该行同样显示为“N/A”，编号%1也不会再给别的料机。").arg(codes_.at(row));
    prompter_.message(warning, Prompter::Buttons::Ok, Prompter::Icon::Warning);
    if (prompter_.ask(QStringLiteral("是否删除数据？"), Prompter::Buttons::YesNo, Prompter::Answer::No)
        == Prompter::Answer::Yes) {
        // A failed deletion is reported, and the dialog still goes on to the question below.
        if (Status deleted = supplib::deleteItem(library_, kind_, codes_.at(row)); !deleted.ok())
            showErrorMessage(prompter_, deleted, QStringLiteral("补充料机没有删除。"));
    }
    // Asked after a No to deleting as well; accept() therefore only means that the user has
    // finished.
    if (prompter_.ask(QStringLiteral("是否继续？"), Prompter::Buttons::YesNo, Prompter::Answer::No)
        != Prompter::Answer::Yes) {
        accept();
        return;
    }
    if (!fill())
        return;
    // Unlike load(), a refill selects nothing. Pressing the delete button again then stops at the
    // row check above instead of offering the item that has moved up.
    list_->setCurrentRow(-1);
    list_->clearSelection();
}
