#pragma once

#include "libraries/mixform.h"

#include <QDialog>
#include <QString>

#include <array>
#include <optional>

struct AppSettings;
class Prompter;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The concrete mix editor "混凝土编辑": one mix of the mix library shown for
// viewing (HntMode 20: boxes and lists locked, "&F.返回") or editing (51):
// grades, ratio, slump, sand and admixtures of a library mix, every
// ingredient of a self-compiled one. Enter runs through the boxes and
// recalculates the cement; "&O.确定" saves the mix into its family table,
// the three base-price libraries and hntxgk in one go. The window only shows
// the mix form and hands it what the user does.
//
// Controls: Label1..Label25, Text1..Text21, Combo2..Combo4, Command1..
// Command10 (the slots' "..."), Command11 (OK), Command12 (cancel/return),
// the hidden code labels wjj1..wjj5 and chl1..chl5, the hint panel msg.
class HNTBJ : public QDialog {
    Q_OBJECT
public:
    HNTBJ(AppSettings& state, Prompter& prompter, int mode, const QString& code, QWidget* parent = nullptr);
    ~HNTBJ() override;

    // Reads the mix; a failure is reported and false returned.
    bool load();

    // The mix was saved (the library window lists its family again).
    bool saved() const { return saved_; }
    const mixlib::MixForm* form() const { return form_ ? &*form_ : nullptr; }

    // What the user's actions run (tests call these).
    void pressEnter(int box);
    void chooseSlot(int row);
    void save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void showForm();
    void showBox(int box);
    void lockIngredients();
    void typed(int box, const QString& text);
    void selectList(int list, int index);

    AppSettings& state_;
    Prompter& prompter_;
    int mode_;
    QString code_;
    std::optional<mixlib::MixForm> form_;
    bool saved_ = false;
    bool showing_ = false;

    std::array<QLineEdit*, mixlib::MixForm::kBoxes + 1> boxes_{};
    std::array<QLabel*, 26> labels_{};
    std::array<QComboBox*, 5> lists_{}; // Combo2..Combo4 at 2..4
    std::array<QLabel*, mixlib::kAdmixtureRows + 1> codeLabels_{};
    std::array<QPushButton*, 13> buttons_{};
    QLabel* msg_ = nullptr;
};
