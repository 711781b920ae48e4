#pragma once

#include "libraries/mixform.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

struct AppSettings;
class Prompter;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "添加混凝土": adds a self-compiled concrete to a family of the mix library
// hntsj.mdb of the working folder, starting from the family's template row
// (mode 61, the code a family prefix) or from a chosen mix (mode 62). The
// boxes Text1..Text21, the lists Combo2..Combo4 (cement, stone, sand), the
// admixture rows (captions Label11..Label20, boxes Text10..Text19, "..."
// buttons Command1..Command10) show a mixlib::MixForm; Enter moves down the
// form and, in the ratio and slump boxes, recalculates the cement first.
// "&O.确定" (Command11) checks the inputs and saves the mix into its family
// table and the three base-price libraries in one transaction, then closes;
// "&X.取消" (Command12), Esc and the close box write nothing.
class HNTCR : public QDialog {
    Q_OBJECT
public:
    // What an admixture button opens: the resource chosen for admixture row
    // 1..10, nullopt when the user chose none.
    using Lookup = std::function<std::optional<mixlib::SlotPick>(int row)>;

    HNTCR(AppSettings& state, Prompter& prompter, int mode, const QString& code, QWidget* parent = nullptr);
    ~HNTCR() override;

    // Opens the form on the files; false (reported) when they cannot give it.
    bool load();
    void setLookup(Lookup lookup) { lookup_ = std::move(lookup); }

    // "&O.确定".
    void save();
    // The code the mix was saved under ("" until saved).
    const QString& savedCode() const { return savedCode_; }
    const mixlib::MixForm& form() const { return *form_; }

private:
    void buildControls();
    void refresh();
    void edited(int box, const QString& text);
    void enterPressed(int box);
    void chooseAdmixture(int row);
    QLineEdit* box(int n) const { return boxes_[static_cast<size_t>(n)]; }

    AppSettings& state_;
    Prompter& prompter_;
    const int mode_;
    const QString code_;
    std::optional<mixlib::MixForm> form_;
    Lookup lookup_;
    QString savedCode_;
    std::array<QLineEdit*, mixlib::MixForm::kBoxes + 1> boxes_{};
    std::array<QLabel*, mixlib::kAdmixtureRows + 1> captions_{};
    QComboBox* cement_ = nullptr;
    QComboBox* stone_ = nullptr;
    QComboBox* sand_ = nullptr;
    QLabel* naphthaLabel_ = nullptr;
    QLabel* airLabel_ = nullptr;
    QLabel* naphthaUnit_ = nullptr;
    QLabel* airUnit_ = nullptr;
};
