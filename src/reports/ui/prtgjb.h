#pragma once

#include "reports/estimatetableview.h"
#include "reports/ui/reportview.h"

#include <QSqlDatabase>

struct AppSettings;
struct OpenProject;
struct TaskState;
class Prompter;
class QLabel;
class QLineEdit;
class QPushButton;

namespace reports {
class ReportGrid;
}

// The estimate table view "估价表": one estimate table with its header and
// lines, at the price kind that `jgCMD` switches (base -> market ->
// comparison -> base). The kind shown is the program's PriceBasis, which the
// view sets to the base price when it opens and leaves at the last kind
// shown. "&F.返回", Esc and the close box close it; it writes nothing.
class prtGJB : public reports::ReportView {
    Q_OBJECT
public:
    prtGJB(TaskState& task, reports::EstimateTableView table, QWidget* parent = nullptr);

    // Shows table `number` of the open project modally: the libraries that
    // name its lines are read first (the base-price library of the works
    // class and the supplementary library bccl.mdb of the working folder);
    // a table or library that cannot be read is reported and nothing is shown.
    static void showTable(AppSettings& settings, const OpenProject& open, TaskState& task, Prompter& prompter,
                          const QSqlDatabase& project, int number, QWidget* parent = nullptr);

    // jgCMD: the next price kind.
    void switchPrice();

private:
    void showPriceKind(int kind);

    TaskState& task_;
    reports::EstimateTableView table_;
    QLineEdit* demctxt_;
    QLineEdit* dehtxt_;
    QLineEdit* dwsltxt_;
    QLineEdit* dedwtxt_;
    QLineEdit* gcltxt_;
    QLabel* ljsl_;
    QLabel* label5_;
    QLabel* djlbl_;
    QPushButton* jgCMD_;
    QPushButton* okCMD_;
    reports::ReportGrid* grid1_;
};
