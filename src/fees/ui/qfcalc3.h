#pragma once

#include <QDialog>
#include <QSqlDatabase>

struct AppSettings;
struct OpenProject;
class Prompter;
class QPushButton;
class QTableWidget;

// The special fee list "专项费": the project's special fees in a grid, a
// selection by click, Add and Edit through the editor zxfyedit, Delete with
// renumbering, and the channel maintenance fee. The grid is filled from
// zxfdata when the window loads and after every change, so it always shows
// the table as stored. Return accepts the dialog (the fee run then goes on to
// its page 2); Esc and the close box reject it.
class qfcalc3 : public QDialog {
    Q_OBJECT
public:
    qfcalc3(AppSettings& settings, OpenProject& open, Prompter& prompter, QSqlDatabase project,
            QWidget* parent = nullptr);

    // Fills the grid; false when the fees cannot be read (reported).
    bool load();
    // SelectedSpecialFee: the number of the selected fee, 0 for none.
    int selected() const { return selected_; }
    QTableWidget* grid() const { return grid_; }

    // zxfGrid click on a grid row, or the arrow keys moving to it.
    void rowClicked(int row);
    void addClicked();     // Command3 "&A.添加"
    void editClicked();    // Command4 "&E.编辑"
    void deleteClicked();  // Command5 "&D.删除"
    void channelClicked(); // Command1 "&H.航养费"

private:
    bool reload();
    void fitColumns();
    void openEditor(int xh);

    AppSettings& settings_;
    OpenProject& open_;
    Prompter& prompter_;
    QSqlDatabase project_;
    QTableWidget* grid_;
    int selected_ = 0;
};
