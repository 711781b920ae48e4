#pragma once

#include "common/status.h"
#include "project/filetasks.h"

#include <QWidget>

#include <vector>

struct AppSettings;
struct OpenProject;
struct TaskState;
class Prompter;
class QLabel;
class QStatusBar;
class QTableWidget;

// The result-file list: the resident MDI child of the main window that lists
// the result files of the working folder and carries out the file tasks
// (open, dump, delete, save as, password, brief query, load) on a double-click
// or Enter, by the mode in TaskState::curTask. Esc ends a mode; the right mouse
// button does nothing here.
//
// Every activation re-reads the folder, refills the grid and closes every
// database (CloseAllDatabases): while the list is active no file is open. Put
// inside a QMdiSubWindow, the list refreshes itself when that window is
// activated.
class gyswjyl : public QWidget {
    Q_OBJECT
public:
    gyswjyl(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter, QWidget* parent = nullptr);
    ~gyswjyl() override;

    // Activate: re-reads the listed folder, writes panels 1 and 2, fills the
    // grid (current row: the last file) and closes every database.
    void refresh();
    // Whether the working folder holds at least one result file.
    bool hasResultFiles() const;
    // Enters a list mode (CurTask 1 open, 2 dump, 3 delete, 90 save as, 96
    // password, 200 brief query, 255 load), with its prompt, and reads the
    // folder again. Open, delete and brief query do nothing at all when the
    // working folder holds no file.
    // Delete makes the first file row current, so call it once the list is
    // shown and active. Leaving the load mode brings the working folder back.
    void enterMode(int task);
    // Esc (and the Cancel of the dump and load windows): CurTask 0, empty
    // prompt; a pending load shows the working folder again.
    void endMode();
    // The prompt panel's text.
    void setPrompt(const QString& text);
    QString prompt() const;

    // The load window's OK: the list shows the result files of the source
    // folder typed there, in the load mode, until a double-click copies one of
    // them into the working folder or Esc ends the mode. No folder, a folder
    // that does not exist and the working folder itself are reported, by
    // name, and nothing changes.
    Status setLoadSource(const QString& typedFolder);

    // What a double-click or Enter does: the task of the current mode on the
    // current row's file.
    void activateCurrentRow();

    // The folder the list shows: the working folder, or the source of a load.
    QString listedFolder() const;
    const std::vector<filetasks::ListRow>& rows() const { return rows_; }
    QTableWidget* grid() const { return grid_; }
    // Panels 1 to 3 of the status bar.
    QString panelText(int panel) const;

signals:
    // A project was opened (the open project holds its paths and header values, the
    // project is open as filetasks::kProjectDb); the main window shows the
    // compilation window in place of the list.
    void projectOpened();
    // Dump mode: the dump window takes over with this bare file name
    // (TaskState::pickedFile holds it too).
    void dumpRequested(const QString& fileName);
    // Brief-query mode: the file has been checked and is open as
    // filetasks::kProjectConn while the brief-query window runs.
    void briefQueryRequested(const QString& projectPath);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void titlePos();
    void listSize();
    void fillEstimateFileGrid();
    void writeFolderPanels();
    void setCurrentRow(int row);
    void showCurrentRowWithoutFocus();
    void runPasswordTask(const filetasks::ListRow& row);
    void runBriefQuery(const filetasks::ListRow& row);

    AppSettings& settings_;
    OpenProject& open_;
    TaskState& task_;
    Prompter& prompter_;
    QTableWidget* grid_ = nullptr;
    QStatusBar* msg_ = nullptr;
    QLabel* panels_[3] = {};
    std::vector<filetasks::ListRow> rows_;
    bool hookedToSubWindow_ = false;
};
