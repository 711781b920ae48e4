#pragma once

#include "libraries/mixlibrary.h"
#include "libraries/ui/phbprtbox.h"
#include "libraries/ui/supplists.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <vector>

struct AppSettings;
struct OpenProject;
class Prompter;
class QLabel;
class QListWidget;
class QMenuBar;
class QStatusBar;
class QTableWidget;

// The mix library window "配合比库管理系统" over hntsj.mdb of the working
// folder: the family list HntXZ (the twenty concrete families, and in view
// mode the three mortar entries), the grid Grid1 of the chosen family's
// mixes and the status bar ss1. It works by picking: a menu command sets the
// mode and a prompt, a click on the list lists a family, a double-click on a
// mix carries the mode out (delete a self-compiled concrete, reset a changed
// one, show a mortar's composition, adjust a water-cement ratio); the output
// menu ticks concretes for the concrete list (F6 all, F10 or the right
// button ends the choice) or outputs the mortar tables, all through the
// output dialog phbprtBOX. Esc ends the mode under way.
//
// The mode and the listed family live here. Every command opens the library
// for its own length and closes it, so nothing is held open and every write
// reads the file as it is at that moment.
//
// Menus: m1 "&A.调整定额库" (m41 "&1.新建" with m411, m412; m42, m43, ma5,
// ma4, ma6), m2 "&B.查看定额", m3 "&C.输出" (p1, p2, p3), mh, m5.
class phbkfrm : public QWidget {
    Q_OBJECT
public:
    // HntMode.
    enum Mode {
        ModeOutput = 0,     // concrete output selection
        ModeRatio = 12,     // water-cement ratio dialog
        ModeView = 20,      // view (after opening)
        ModeComposition = 201, // a mortar's composition is shown
        ModeEdit = 51,
        ModeNewByType = 61,
        ModeNewFromMix = 62,
        ModeDelete = 70,
        ModeResetOne = 80,
    };

    phbkfrm(AppSettings& settings, OpenProject& open, Prompter& prompter, QWidget* parent = nullptr);
    ~phbkfrm() override;

    // The window's load: the list with the mortar entries, the grid's
    // headings, view mode. A library that does not open is reported.
    void load();

    QMenuBar* menus() const { return menuBar_; }
    // The menu commands by their names, as a click runs them.
    void runCommand(const QString& name);

    // The list's click on an entry (0..22) and a double-click on it.
    void clickEntry(int entry);
    void doubleClickEntry();
    // A double-click on grid row `row` (1 = the first mix).
    void doubleClickRow(int row);
    // F6, F10 and the grid's right button.
    void tickAll();
    void endSelection();

    // Lists the family of `code` again from list entry `entry` (after a mix
    // was created or edited), under the heading row.
    void refreshFamily(const QString& code, int entry);

    int mode() const { return mode_; }
    reports::LibrarySheet printKind() const { return printKind_; }
    int currentType() const { return curType_; }
    const QStringList& rowCodes() const { return rowCodes_; }
    // The output dialog of the concrete selection while it is open.
    phbprtBOX* outputDialog() const { return outputBox_; }
    // What the output's Excel tables are opened with (the tests' hook).
    supplists::Host& outputHost() { return host_; }

    // FormResize: the list a third of the width, the grid beside it.
    struct Layout {
        int listWidth;
        int gridLeft;
        int gridWidth;
        int nameColumn;
    };
    static Layout layoutFor(int widthTwips);

signals:
    void closed();
    void helpRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void setPrompt(const QString& text);
    void listFamilies(bool withMortars);
    void setHeadings(const QString& first, const QString& second);
    void showMixes(int entry);
    void showComposition(const QString& heading, const std::vector<mixlib::CompositionRow>& rows);
    void clearTicks();
    void toggleTick(int row);
    void startMode(int mode, const QString& prompt, bool selectFirst);
    void endMode();
    void deleteMix(int row);
    void resetMix(int row);
    void resetAll();
    void showCementMortar(int row);
    void showComponents(int mortar, const QString& heading);
    void adjustRatio(int row);
    void showEditor(int row);
    void createMix(const QString& code);
    void outputMortars(reports::LibrarySheet kind);
    void output(reports::LibrarySheet kind, const LibraryOutputChoice& choice);
    void writeWorkbook(reports::LibrarySheet kind);
    void closeWindow();

    AppSettings& settings_;
    OpenProject& open_;
    Prompter& prompter_;
    supplists::Host host_;
    QListWidget* list_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    QLabel* panel_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QPointer<phbprtBOX> outputBox_;
    LibraryOutputChoice lastChoice_;

    int mode_ = ModeView;
    reports::LibrarySheet printKind_ = reports::LibrarySheet::None; // the sheet being output, None outside an output
    int curType_ = 0;   // CurHntType of the entry last listed
    int entry_ = -1;    // the list entry last listed
    QString pickedName_;
    // Per grid row (row i at index i - 1): the mix code, its self-compiled
    // flag and its tick for the concrete list.
    QStringList rowCodes_;
    std::vector<bool> rowSelf_;
    std::vector<bool> rowTicked_;
    bool closing_ = false;
};
