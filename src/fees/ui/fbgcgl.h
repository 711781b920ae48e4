#pragma once

#include <QDialog>
#include <QSqlDatabase>

class Prompter;
class QListWidget;

// The bill-item window "清单项目管理": the project's bill items as "n.name",
// Add and Edit through the bill-item dialogs, Delete with renumbering. The
// list is filled from fbgc when the window loads and after every change, and
// the first entry is selected whenever the window becomes active again.
class fbgcgl : public QDialog {
    Q_OBJECT
public:
    fbgcgl(Prompter& prompter, QSqlDatabase project, QWidget* parent = nullptr);

    // Fills the list; false when the items cannot be read (reported).
    bool load();
    QListWidget* list() const { return list_; }

    void addClicked();    // Command1 "&A.添加"
    void editClicked();   // Command2 "&B.编辑"
    void deleteClicked(); // Command3 "&D.删除"

private:
    bool reload();
    // The number of the selected item, 0 for none.
    int selectedItem() const;

    Prompter& prompter_;
    QSqlDatabase project_;
    QListWidget* list_;
};
