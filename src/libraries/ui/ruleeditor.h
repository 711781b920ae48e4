#pragma once

#include "common/ui/numberbox.h"
#include "libraries/rulelibrary.h"

#include <QDialog>

#include <array>
#include <functional>

struct AppSettings;
struct TaskState;
class Prompter;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The supplementary rule editor "补充规定编辑": the rule of qf_bc.mdb
// (rulelibrary.h) in boxes. The category list qfgcmc chooses whose rates
// the twelve rate boxes show; the buttons of the mobilisation and management
// rows open their band dialogs over it. What the user types goes into the
// rule at once (with the category links); showing a category, opening a
// dialog or loading fills boxes without storing anything. OK saves the rule,
// writes its labour prices into zqjjk3.mdb and zqjjk4.mdb and re-prices
// their ships and machines; cancel, Esc and the close box write nothing.
//
// Every opener shows it modally and passes who it is; that decides whether
// an untouched rule re-prices (the project header re-prices only after a
// labour price changed) and whether closing clears DataChanged.
class QF_bcEdit : public QDialog {
    Q_OBJECT
public:
    enum class Opener { Library, NewProject, ProjectHeader, Restore };

    QF_bcEdit(AppSettings& settings, TaskState& task, Prompter& prompter, Opener opener, QWidget* parent = nullptr);

    // The load: the rule read, the boxes filled, category A chosen. A rule
    // that cannot be read at all is reported and false returned (the window
    // is not to be shown); parts that cannot be read are reported, shown
    // disabled and left out of the save.
    bool load();
    // Load and exec, as every opener does.
    static int open(AppSettings& settings, TaskState& task, Prompter& prompter, Opener opener, QWidget* parent);

    const rulelibrary::Rule& rule() const { return rule_; }
    rulelibrary::Rule& rule() { return rule_; }
    // The category chosen in the list, by its number 1..11 (A..K).
    int category() const;
    void chooseCategory(int category);
    QString categoryText() const;

    // Command1 "&O.确定", Command2 "&X.取消", command3 and SSCommand1 "编辑".
    void ok();
    void cancel();
    void command3();
    void ssCommand1();

    // The dialogs of the two buttons run through this; tests drive them.
    void setDialogRunner(std::function<void(QDialog&)> runner) { runDialog_ = std::move(runner); }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* rateBox(int worksClass, int kind) const { return rateBoxes_[worksClass][static_cast<size_t>(kind)]; }
    void fillRateBoxes();

    AppSettings& settings_;
    TaskState& task_;
    Prompter& prompter_;
    const Opener opener_;
    rulelibrary::Rule rule_;
    std::function<void(QDialog&)> runDialog_;

    QLineEdit* mc_;
    QLineEdit* bbrq_;
    // By works class, 3 or 4.
    rulelibrary::ByClass<std::array<QLineEdit*, 3>> labour_{};
    rulelibrary::ByClass<std::array<QLineEdit*, 3>> taxes_{};
    rulelibrary::ByClass<std::array<QLineEdit*, 2>> profits_{};
    rulelibrary::ByClass<std::array<QLineEdit*, rulelibrary::kKinds>> rateBoxes_{}; // nullptr for jtc, qygl
    QComboBox* qfgcmc_;
    QPushButton* command3_;
    QPushButton* ssCommand1_;
    QPushButton* command1_;
    QPushButton* command2_;
    // Rate boxes whose text is no rate: the category and OK wait for them.
    numberbox::Pending pending_;
    int shownCategory_ = 0; // the list's entry shown, from 0
};

// The band dialogs: the chosen category's bands of both classes, shown with
// two decimals (the category by its number 1..11); a typed rate (0 to
// 100 %) goes to its band of that category and of its linked ones.
// "&F.返回", Esc and the close box return to the editor.
class RuleBandDialog : public QDialog {
    Q_OBJECT
public:
    RuleBandDialog(rulelibrary::Rule& rule, Prompter& prompter, int category, const QString& categoryText,
                   QWidget* parent);

    // "&F.返回", Esc and the close box: refused while a box holds no rate.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A box of works class `worksClass` (3 or 4).
    QLineEdit* addBox(const char* name, int worksClass, int band, bool editable);
    virtual void typed(QLineEdit* box, int worksClass, int band) = 0;
    // The box's text read as the rate of a band ("≤25") of works class
    // `worksClass` (rulelibrary::percentField): the rate, or nothing while it
    // is refused.
    std::optional<double> typedRate(QLineEdit* box, int worksClass, const QString& band, const QString& rate);

    rulelibrary::Rule& rule_;
    Prompter& prompter_;
    const int category_;
    numberbox::Pending pending_;
    QLabel* label2_;
};

// qf_bcqygl "企业管理费率": bands 0..5 of the management rates (qygl1..qygl6,
// qygl11..qygl61); typed text is cleaned to a decimal number.
class qf_bcqygl : public RuleBandDialog {
    Q_OBJECT
public:
    qf_bcqygl(rulelibrary::Rule& rule, Prompter& prompter, int category, const QString& categoryText,
              QWidget* parent = nullptr);

protected:
    void typed(QLineEdit* box, int worksClass, int band) override;
};

// qf_bcjtc "施工队伍进退场费率": bands 0 and 1 of the mobilisation rates
// (jtc1, jtc2 of class 3; jtc11, jtc21 of class 4).
class qf_bcjtc : public RuleBandDialog {
    Q_OBJECT
public:
    qf_bcjtc(rulelibrary::Rule& rule, Prompter& prompter, int category, const QString& categoryText,
             QWidget* parent = nullptr);

protected:
    void typed(QLineEdit* box, int worksClass, int band) override;
};
