/*
 * Lets the user walk a tree of construction conditions, list the quotas of a node and take one
 * number back to the caller. pick() runs the whole query: load() fills the tree, then the modal
 * loop runs, in which a double click on a node lists its quotas and a click on a quota puts its
 * number in the label. The label's text is what returnNumber() hands back. The tree items and list
 * rows hold no quota data of their own; they lead by index into tree_ and quotas_, so each widget
 * must stay in step with its vector.
 */
#include "estimate/ui/tjcx.h"

#include "common/errorreport.h"
#include "common/prompter.h"
#include "common/taskstate.h"
#include "common/ui/cjkfont.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The node's index in the tree kept in the item.
constexpr int kNodeRole = Qt::UserRole;
constexpr int kKeyRole = Qt::UserRole + 1;

} // namespace

tjcx::tjcx(Prompter& prompter, QSqlDatabase book, QWidget* parent)
    : QDialog(parent), prompter_(prompter), book_(std::move(book))
{
    setObjectName(QStringLiteral("tjcx"));
    setWindowTitle(QStringLiteral("条件查询"));
    // No close box: the query is left by "&F.返回", which hands the number back.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(songtiFont(10.5));

    auto* caption = new QLabel(QStringLiteral("施工条件"), this);
    caption->setObjectName(QStringLiteral("Label1"));
    tree1_ = new QTreeWidget(this);
    tree1_->setObjectName(QStringLiteral("TreeView1"));
    tree1_->setHeaderHidden(true);
    tree1_->setColumnCount(1);
    check1_ = new QCheckBox(QStringLiteral("返回定额号"), this);
    check1_->setObjectName(QStringLiteral("Check1"));
    check1_->setChecked(true);
    auto* label2 = new QLabel(QStringLiteral("定额编号："), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label3_ = new QLabel(this);
    label3_->setObjectName(QStringLiteral("Label3"));
    label3_->setMinimumWidth(60);
    label3_->setStyleSheet(QStringLiteral("color: blue;"));
    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    auto* back = new QPushButton(QStringLiteral("&F.返回"), this);
    back->setObjectName(QStringLiteral("Command1"));
    // Push buttons in a dialog are auto-default, so without this an Enter pressed in the tree or
    // list could trigger the button and end the query.
    back->setAutoDefault(false);

    auto* pickedRow = new QHBoxLayout;
    pickedRow->addWidget(check1_);
    pickedRow->addSpacing(20);
    pickedRow->addWidget(label2);
    pickedRow->addWidget(label3_);
    pickedRow->addStretch();
    pickedRow->addWidget(back);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(tree1_, 3);
    layout->addLayout(pickedRow);
    layout->addWidget(list1_, 2);
    resize(640, 620);

    // A single click only empties the list, so quotas of one node are not left showing under
    // another. quotas_ keeps its entries until the next listNode(), but no row remains through
    // which they could be reached.
    connect(tree1_, &QTreeWidget::itemClicked, this, [this] { list1_->clear(); });
    connect(tree1_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { listNode(item); });
    connect(list1_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = list1_->row(item);
        if (row >= 0 && row < int(quotas_.size()))
            label3_->setText(QString::number(quotas_[size_t(row)].number));
    });
    // Sets the label itself before leaving, because returnNumber() reads the number from there and
    // not from the row.
    connect(list1_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const int row = list1_->row(item);
        if (row >= 0 && row < int(quotas_.size()))
            label3_->setText(QString::number(quotas_[size_t(row)].number));
        returnNumber();
    });
    connect(back, &QPushButton::clicked, this, &tjcx::returnNumber);
}

bool tjcx::load()
{
    Result<finders::ConditionTree> built = finders::conditionTree(book_);
    if (!built.ok()) {
        showErrorMessage(prompter_, built.status());
        return false;
    }
    tree_ = *built;
    std::vector<QTreeWidgetItem*> items;
    for (size_t k = 0; k < tree_.nodes.size(); ++k) {
        const finders::ConditionNode& node = tree_.nodes[k];
        // A negative parent marks a top-level node. Otherwise the parent must come earlier in the
        // vector, since items holds only the nodes before k: with parents -1, 0, 0, 1 the fourth
        // item goes under the second.
        auto* item = node.parent < 0 ? new QTreeWidgetItem(tree1_) : new QTreeWidgetItem(items[size_t(node.parent)]);
        item->setText(0, node.caption);
        item->setData(0, kNodeRole, int(k));
        item->setData(0, kKeyRole, node.key);
        items.push_back(item);
    }
    // Rows that found no place in the tree only cause a warning; the rest of the tree is usable
    // and load() still succeeds.
    if (!tree_.skippedRows.empty()) {
        QStringList rows;
        for (int xh : tree_.skippedRows)
            rows << QString::number(xh);
        prompter_.message(QStringLiteral("施工条件数据中有%1行无法放入条件树（序号 %2），已略过。")
                              .arg(tree_.skippedRows.size())
                              .arg(rows.join(QStringLiteral(", "))),
                          Prompter::Buttons::Ok, Prompter::Icon::Warning);
    }
    return true;
}

// The result of exec() is not needed: handedBack_ is set only by returnNumber(), so leaving with
// Escape yields nothing, just as a cleared check box does. The task's flag is reset on both paths,
// also when the tree could not be loaded.
std::optional<QString> tjcx::pick(TaskState& task, Prompter& prompter, const QSqlDatabase& book, QWidget* parent)
{
    tjcx window(prompter, book, parent);
    std::optional<QString> number;
    if (window.load()) {
        window.exec();
        number = window.handedBack();
    }
    task.allowDeactivate = false;
    return number;
}

void tjcx::listNode(QTreeWidgetItem* item)
{
    // Both are emptied before the query, so a failure leaves an empty list beside an empty vector.
    // Row i of list1_ must be quotas_[i], as the click handlers rely on it.
    list1_->clear();
    quotas_.clear();
    const int index = item->data(0, kNodeRole).toInt();
    if (index < 0 || index >= int(tree_.nodes.size()))
        return;
    Result<std::vector<finders::ListedQuota>> quotas = finders::conditionQuotas(book_, tree_.nodes[size_t(index)]);
    if (!quotas.ok()) {
        showErrorMessage(prompter_, quotas.status(), QStringLiteral("读定额库出错，不能列出该条件下的定额。"));
        return;
    }
    quotas_ = *quotas;
    for (const finders::ListedQuota& quota : quotas_)
        list1_->addItem(finders::numberedText(quota));
}

void tjcx::returnNumber()
{
    // With the box ticked and no quota clicked this stores an empty string, which differs from the
    // unset value left when the box is cleared. The label is not reset by listing another node, so
    // the last number clicked is the one returned.
    if (check1_->isChecked())
        handedBack_ = label3_->text();
    accept();
}
