#pragma once

#include "adjust/ui/coefficientwindow.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

// The coefficient dialogs of chapter 1 (earthworks and fills). Each collects
// its boxes and hands them to its rule in earthwork.h.
namespace adjust::ui {

// Bank slope height and haul distance, quotas 1012-1015.
class XSXZ1 : public CoefficientWindow {
public:
    XSXZ1(const entry::EntryContext& context, QWidget* parent = nullptr);

protected:
    Status applyRule(entry::EntryBuffer& copy) override;

private:
    QLineEdit* text1_;
    QLineEdit* text2_;
};

// Bulldozing distance, loose fill and thin layers.
class xsxz102 : public CoefficientWindow {
public:
    xsxz102(const entry::EntryContext& context, QWidget* parent = nullptr);

protected:
    Status applyRule(entry::EntryBuffer& copy) override;

private:
    QLineEdit* text1_;
    QCheckBox* check1_;
    QCheckBox* check2_;
};

// Fill material of quota 1280.
class xsxz103 : public CoefficientWindow {
public:
    xsxz103(const entry::EntryContext& context, QWidget* parent = nullptr);

protected:
    Status applyRule(entry::EntryBuffer& copy) override;

private:
    QRadioButton* option2_;
    QRadioButton* option3_;
    QRadioButton* option4_;
};

// Haul distance in m, sand fill and woven bags (1284-1285), or in km with sand
// fill (xsxz105, quota 1417).
class FillHaulWindow : public CoefficientWindow {
public:
    FillHaulWindow(bool metres, const entry::EntryContext& context, QWidget* parent);

protected:
    Status applyRule(entry::EntryBuffer& copy) override;

private:
    bool metres_;
    QLineEdit* text1_;
    QCheckBox* check1_;
    QCheckBox* check2_ = nullptr;
};

class xsxz104 : public FillHaulWindow {
public:
    xsxz104(const entry::EntryContext& context, QWidget* parent = nullptr) : FillHaulWindow(true, context, parent) {}
};

class xsxz105 : public FillHaulWindow {
public:
    xsxz105(const entry::EntryContext& context, QWidget* parent = nullptr) : FillHaulWindow(false, context, parent) {}
};

} // namespace adjust::ui
