#pragma once

#include "estimate/quotafinders.h"

#include <QDialog>
#include <QSqlDatabase>

#include <optional>

struct TaskState;
class Prompter;
class QCheckBox;
class QLabel;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The condition query "条件查询": the book's tree of construction conditions
// leads to a range of quotas; the picked number is handed back as a value.
// Shown modally by the quota input window; it has no close box and is left
// by "&F.返回".
class tjcx : public QDialog {
    Q_OBJECT
public:
    tjcx(Prompter& prompter, QSqlDatabase book, QWidget* parent = nullptr);

    // Builds the tree; a book without condition data is reported (false).
    bool load();

    // The query as a whole: the number handed back ("" when none was
    // picked), or nothing when "返回定额号" was cleared or the book has no tree.
    static std::optional<QString> pick(TaskState& task, Prompter& prompter, const QSqlDatabase& book,
                                       QWidget* parent);

    const std::optional<QString>& handedBack() const { return handedBack_; }
    const finders::ConditionTree& tree() const { return tree_; }

private:
    void listNode(QTreeWidgetItem* item);
    void returnNumber();

    Prompter& prompter_;
    QSqlDatabase book_;
    finders::ConditionTree tree_;
    std::vector<finders::ListedQuota> quotas_;
    std::optional<QString> handedBack_;

    QTreeWidget* tree1_ = nullptr;
    QListWidget* list1_ = nullptr;
    QLabel* label3_ = nullptr;
    QCheckBox* check1_ = nullptr;
};
