#pragma once

#include "project/unitpricefile.h"

#include <QWidget>

#include <optional>
#include <vector>

struct AppSettings;
struct OpenProject;
struct TaskState;
class Prompter;
class QLabel;
class QMenuBar;
class QStatusBar;
class QTableWidget;

// The unit-price library window "单价库管理系统": the region files dj<N>.djk of
// the working folder, one row each (region number and description). A menu
// command arms a task (CurTask) and writes its prompt into the status bar; a
// double-click on a file row carries the task out; Esc or the right mouse
// button ends it. Creating a file and the base prices open their dialogs at
// once. The window lives in the main window's MDI area, which shows its menus
// in place of its own and hides the toolbar while it is open.
class djkfrm : public QWidget {
    Q_OBJECT
public:
    enum Task : int {
        TaskNone = 0,
        TaskDelete = 210,
        TaskEdit = 211,
        TaskShiftInputs = 212,
        TaskLabourMaterial = 213,
        TaskBasePrices = 214,
        TaskCreate = 215,
    };

    djkfrm(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter, QWidget* parent = nullptr);
    ~djkfrm() override;

    // The window's load: the listing, with its message when the working
    // folder holds no region file (the window stays open so one can be made).
    void load();

    // The window's own menu bar; the main window shows it while this window is active.
    QMenuBar* menus() const { return menuBar_; }

    // ListPriceLibFiles: the region files of the working folder into the grid;
    // the row of `keep` (a file name) stays current when it is still listed.
    void listFiles(const QString& keep = QString());
    const std::vector<unitpricefile::RegionEntry>& files() const { return files_; }
    // The file of the grid's current row (0-based), -1 when none.
    int currentRow() const;
    void setCurrentRow(int row);

    // The menu commands by their names (m1..m7, mh), as a click runs them.
    void runCommand(const QString& name);
    // A double-click on the current row.
    void pick();
    // Esc and the right mouse button: the task ends, nothing is undone.
    void endTask();
    QString prompt() const;

signals:
    // The window has closed: the main window shows its toolbar and menus again.
    void closed();
    // "&H.帮助": the main window opens the help file.
    void helpRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void arm(int task, const QString& prompt);
    void deleteFile(int row);
    void editFile(int row);
    void editShiftInputs(int row);
    void editLabourMaterial(int row);
    void createFile();
    void editBasePrices();
    void closeWindow();
    bool hasFiles() const;
    // The region a price dialog names: the file's own identity row, else the
    // number in its name; nullopt (reported) when the file cannot be read.
    std::optional<int> regionOf(int row);

    AppSettings& settings_;
    OpenProject& open_;
    TaskState& task_;
    Prompter& prompter_;
    std::vector<unitpricefile::RegionEntry> files_;
    QMenuBar* menuBar_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    QLabel* panel_ = nullptr;
    bool closing_ = false;
};
