#pragma once

#include <QDialog>
#include <QSqlDatabase>

#include <vector>

struct OpenProject;
class Prompter;
class QListWidget;
class TableSession;

// "估价表删除": deletes any number of estimate tables at once and numbers the
// rest 1..n again, with their lines, the bill items' table lists and the
// works-category range lists; the fee result and the analysis go stale. The
// dialog is accepted once it has deleted (or the user chose to delete none),
// and the window that opened it lists the tables from the file again.
class gjbdel : public QDialog {
    Q_OBJECT
public:
    // `tables`: the project's tables as the compilation window lists them.
    gjbdel(OpenProject& open, Prompter& prompter, QSqlDatabase project, const TableSession& tables,
           QWidget* parent = nullptr);

    // Command1 "&D.删除": asks "是否删除估价表?" and deletes the selected tables.
    // A failure is reported and the dialog stays open; otherwise it closes.
    void deleteSelected();
    // The numbers the deleted tables had (before the rest were numbered again).
    const std::vector<int>& deleted() const { return deleted_; }

private:
    OpenProject& open_;
    Prompter& prompter_;
    QSqlDatabase project_;
    QListWidget* list_;
    std::vector<int> deleted_;
};
