#pragma once

#include "adjust/piling.h"
#include "adjust/ui/coefficientwindow.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

// The pile-driving coefficient dialogs. Opening sets which choices the quota
// offers (piling.h); OK hands the choices to the rule.
namespace adjust::ui {

// Quotas 2001-2313.
class xsxz201 : public CoefficientWindow {
public:
    xsxz201(const entry::EntryContext& context, QWidget* parent = nullptr);

protected:
    Status applyRule(entry::EntryBuffer& copy) override;

private:
    QLineEdit* text1_;
    QRadioButton* option9_;
    QRadioButton* option7_;
    QRadioButton* option8_;
    QCheckBox* check1_;
    QCheckBox* check2_;
    QCheckBox* check3_;
    QCheckBox* check4_;
    QGroupBox* frame1_;
    QButtonGroup* soil_;
};

// Quotas 2318-2467.
class xsxz202 : public CoefficientWindow {
public:
    xsxz202(const entry::EntryContext& context, QWidget* parent = nullptr);

protected:
    Status applyRule(entry::EntryBuffer& copy) override;

private:
    QLineEdit* text1_;
    QRadioButton* option2_;
    QCheckBox* check4_;
    QGroupBox* frame2_;
    QButtonGroup* soil_;
};

} // namespace adjust::ui
