#pragma once

#include "common/outputcodes.h"
#include "reports/catalogue.h"
#include "reports/reportactions.h"

#include <QDialog>
#include <QSqlDatabase>

#include <functional>
#include <vector>

struct AppSettings;
struct OpenProject;
struct TaskState;
class Prompter;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

// The output window "输出": the report catalogue of the open project (the
// screen views "1. 显示" and the printed and exported reports "2. 打印"),
// the options each report uses, the printer set-up, and the run button that
// hands the chosen code (OutputItem) to the report dispatch.
//
// One instance per compilation window. It stays loaded while a report hides
// it (a screen view, a picker, the cover input, a pick of the compilation
// window) and keeps its catalogue, selection and options until it is closed:
// closing it in any way (the cancel button, Esc, the close box) unloads it,
// which sets CurTask and OutputItem to 0 and clears the compilation window's
// status text.
class FilePRTbox : public QDialog, private reports::DispatchHost {
    Q_OBJECT
public:
    // What the window asks of the compilation window.
    struct Link {
        // The open result file, asked for at each run: the window keeps no
        // connection of its own, so closing the project is never held up.
        std::function<QSqlDatabase()> project;
        std::function<void(const QString&)> setStatus; // SS1
        std::function<void(output::Code code, const QString& prompt)> startPick;
    };

    FilePRTbox(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter, Link link,
               const reports::ReportActions& actions, QWidget* parent = nullptr);
    ~FilePRTbox() override;

    // Shows the window modally; returns when it is closed or a report hides
    // it for good (a pick, a refusal), and shows it again in between when a
    // report that hid it asks for it.
    void runModal();
    bool unloaded() const { return unloaded_; }

    // F10 at the end of a pick of tables (output::picksTables): the picked tables output
    // with the options of the window.
    void outputPicked(std::vector<int> tables);

    // The options as the reports see them.
    reports::OutputOptions options() const;
    // Command1: runs the chosen report.
    void runReport();

    void reject() override;

private:
    void buildControls();
    void fillCatalogue();
    void entrySelected(QTreeWidgetItem* item);
    void showOptions();
    void printerSetup();
    void unload();
    QSqlDatabase project() const;

    // DispatchHost
    void setStatus(const QString& text) override;
    void hideOutputWindow() override;
    void showOutputWindowAgain() override;
    void unloadOutputWindow() override;
    void startPick(output::Code code, const QString& prompt) override;
    void notAvailable(const QString& step) override;
    Status openDocument(const QString& path) override;

    AppSettings& settings_;
    OpenProject& open_;
    TaskState& task_;
    Prompter& prompter_;
    Link link_;
    const reports::ReportActions& actions_;

    reports::OptionView view_;
    bool unloaded_ = false;
    bool showAgain_ = false;

    QComboBox* dylx_ = nullptr;
    QPushButton* pset_ = nullptr;
    QTreeWidget* table_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    QRadioButton* zh_ = nullptr;
    QRadioButton* a3_ = nullptr;
    QRadioButton* kh_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QGroupBox* frame2_ = nullptr;
    QCheckBox* scj_ = nullptr;
    QCheckBox* bxj_ = nullptr;
    QButtonGroup* prices_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
};

// The program's table of report steps: the engine's preparation passes and
// the report windows, connected once.
const reports::ReportActions& programReportActions();
