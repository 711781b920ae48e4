#pragma once

#include "adjust/ui/coefficientwindow.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QRadioButton;

// The ground-treatment coefficient dialogs of chapter 2 (groundwork.h); the
// fill material of quota 2645 stands with the earthwork dialogs.
namespace adjust::ui {

// Surcharge preloading, 2603-2610.
class xsxz206 : public CoefficientWindow {
public:
    xsxz206(const entry::EntryContext& context, QWidget* parent = nullptr);

protected:
    Status applyRule(entry::EntryBuffer& copy) override;

private:
    QLineEdit* text1_;
    QLineEdit* text2_;
    std::array<QRadioButton*, 5> options_{};
};

// Vacuum preloading, 2611.
class xsxz207 : public CoefficientWindow {
public:
    xsxz207(const entry::EntryContext& context, QWidget* parent = nullptr);

protected:
    Status applyRule(entry::EntryBuffer& copy) override;

private:
    QLineEdit* text1_;
    QCheckBox* check1_;
};

// Dynamic compaction, the odd quotas 2615-2643.
class xsxz208 : public CoefficientWindow {
public:
    xsxz208(const entry::EntryContext& context, QWidget* parent = nullptr);

protected:
    Status applyRule(entry::EntryBuffer& copy) override;

private:
    QLineEdit* text1_;
    QLineEdit* text2_;
    QLineEdit* text3_;
    QCheckBox* check1_;
    QCheckBox* check2_;
};

} // namespace adjust::ui
