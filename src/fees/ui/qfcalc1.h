#pragma once

#include "fees/supplementaryrule.h"

#include <QDialog>
#include <QSqlDatabase>

#include <array>
#include <optional>

struct AppSettings;
struct OpenProject;
struct TaskState;
class Prompter;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fees {
class FeeRun;
struct FeeParameters;
struct EarlierChoices;
}

// Page 1 of the fee dialog, "取费计算-1": the fee class within the project's
// rule family, the region, the distance band, the expansion factor of a
// preliminary estimate, the tax place and rate, the island and offshore tug
// boxes. Continue hands the choices to the fee run; when the project has a
// fee result and the estimator keeps its choices, the page restores them and
// is never shown.
class qfcalc1 : public QDialog {
    Q_OBJECT
public:
    qfcalc1(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter, QSqlDatabase project,
            fees::FeeRun& run, QWidget* parent = nullptr);

    enum class Start {
        Show,        // the page shows with the defaults
        KeepChoices, // the earlier choices are restored: go straight on to page 2
        Closed,      // the supplementary rule has no tax rates: no fee run
    };
    // The loading: lists, defaults, the tax rate of the rule, and the question
    // whether to choose anew when the project has a fee result.
    Start load();

    // Command1 "&O.继 续": refuses a typed distance and a tax box without a
    // rate, else hands the choices to the run and closes the page (accepted).
    void continueClicked();
    // The choices as the controls hold them.
    fees::FeeParameters parameters() const;

protected:
    void done(int result) override;

private:
    void classChanged();
    void placeChanged();
    void setRuleTax();
    void restore(const fees::EarlierChoices& choices);

    AppSettings& settings_;
    OpenProject& open_;
    TaskState& task_;
    Prompter& prompter_;
    QSqlDatabase project_;
    fees::FeeRun& run_;
    std::optional<fees::SupplementaryTaxes> ruleTaxes_; // SuppTaxRs
    bool loading_ = false;
    bool closed_ = false;

    QComboBox* gclb_;
    QComboBox* gcdq_;
    QComboBox* gcjl_;
    QComboBox* kdxs_;
    QComboBox* slxz_;
    QCheckBox* check2_;
    QCheckBox* check3_;
    QLineEdit* taxtxt_;
    QLabel* label1_;
    QLabel* label4_;
    QPushButton* command1_;
    QPushButton* command2_;
};
