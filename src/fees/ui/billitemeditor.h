#pragma once

#include <QDialog>
#include <QSqlDatabase>

#include <vector>

class Prompter;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The two bill-item dialogs: name, works content, unit and unit quantity of
// one item and the estimate tables it is made of, picked from the project's
// list. A table another item holds is listed with that item's mark "(k-s)"
// and cannot be ticked. Saving asks first, checks the input, and stores the
// item with its amounts in one transaction; a refusal or a failed save keeps
// the dialog open as it was.
class BillItemEditor : public QDialog {
    Q_OBJECT
public:
    // Reads the items and tables; false when they cannot be read (reported)
    // or the edited item is gone.
    bool load();

    QListWidget* tableList() const { return list_; }
    // The ticked tables, ascending.
    std::vector<int> tickedTables() const;

    void saveClicked(); // Command2

protected:
    // `xh` 0: a new item (fbgcgl2); otherwise the item to edit (fbgcgl3).
    BillItemEditor(Prompter& prompter, QSqlDatabase project, int xh, QWidget* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tableSelectionChanged();

    Prompter& prompter_;
    QSqlDatabase project_;
    int xh_;
    std::vector<bool> taken_; // per list entry: another item holds the table
    bool loading_ = false;
    QLineEdit* text1_; // name
    QLineEdit* text5_; // works content
    QLineEdit* text2_; // unit
    QLineEdit* text3_; // unit quantity
    QLineEdit* text4_; // works quantity, never shown
    QListWidget* list_;
    QPushButton* command2_;
};

// "清单项目添加": a new bill item.
class fbgcgl2 : public BillItemEditor {
    Q_OBJECT
public:
    fbgcgl2(Prompter& prompter, QSqlDatabase project, QWidget* parent = nullptr);
};

// "清单项目编辑": the bill item numbered `xh`.
class fbgcgl3 : public BillItemEditor {
    Q_OBJECT
public:
    fbgcgl3(Prompter& prompter, QSqlDatabase project, int xh, QWidget* parent = nullptr);
};
