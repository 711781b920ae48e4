#pragma once

#include <QDialog>
#include <QSqlDatabase>

#include <vector>

#include "estimate/esttables.h"
#include "estimate/tableimport.h"

struct AppSettings;
struct OpenProject;
struct TaskState;
class Prompter;
class QTableWidget;
class QTreeView;
class QFileSystemModel;

// "导入估价表": copies estimate tables of another result file into the open
// project. The user picks a folder (Dir1), a result file of it (Grid1), then
// a table of that file (Grid2); the table becomes the project's new last
// table, told at once (tableImported) so the window that opened this one
// lists it, and kept in imported(). When the folder of
// the last folder change has a supplementary library, the supplementary
// items the table's lines use are copied into the working folder's library.
class GJBDR : public QDialog {
    Q_OBJECT
public:
    GJBDR(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter, QSqlDatabase project,
          QWidget* parent = nullptr);
    ~GJBDR() override;

    // The folder list moved to `folder`: its result files are listed.
    void changeFolder(const QString& folder);
    // Double-click on row `row` of Grid1: that file becomes the source.
    void chooseFile(int row);
    // Double-click on row `row` of Grid2: that table is imported.
    void importRow(int row);
    // "&F.返回".
    void finish();

    // Whether supplementary items are copied (the last folder change found a
    // library); kept from one opening of the window to the next.
    static bool copySuppItems();

    // The tables imported while the window was open, in the order of their import.
    const std::vector<esttables::LoadedTable>& imported() const { return imported_; }

signals:
    // A table was imported into the project (as its new last table).
    void tableImported(const esttables::LoadedTable& table);

private:
    void listFiles(const std::vector<tableimport::SourceFile>& files);
    void clearTables();
    void closeSource();

    AppSettings& settings_;
    OpenProject& open_;
    TaskState& task_;
    Prompter& prompter_;
    QSqlDatabase project_;
    QFileSystemModel* folders_;
    QTreeView* dir_;
    QTableWidget* grid1_;
    QTableWidget* grid2_;
    std::vector<tableimport::SourceFile> files_;
    std::vector<tableimport::SourceTable> tables_;
    QSqlDatabase source_;
    std::vector<esttables::LoadedTable> imported_;
};
