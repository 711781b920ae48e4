#pragma once

#include "adjust/ui/coefficientwindow.h"

#include <array>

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

// The fill material that replaces line 2: xsxz103 (quota 1280, no note) and
// xsxz209 (quota 2645, with the material's note). The two name their options
// differently but list them alike: sand, soil, hill-skin soil, sand and gravel.
class FillMaterialWindow : public CoefficientWindow {
public:
    FillMaterialWindow(bool withNote, const entry::EntryContext& context, QWidget* parent);

protected:
    Status applyRule(entry::EntryBuffer& copy) override;

private:
    bool withNote_;
    std::array<QRadioButton*, 4> options_{};
};

class xsxz103 : public FillMaterialWindow {
public:
    xsxz103(const entry::EntryContext& context, QWidget* parent = nullptr) : FillMaterialWindow(false, context, parent) {}
};

class xsxz209 : public FillMaterialWindow {
public:
    xsxz209(const entry::EntryContext& context, QWidget* parent = nullptr) : FillMaterialWindow(true, context, parent) {}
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
