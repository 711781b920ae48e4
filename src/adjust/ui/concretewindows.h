#pragma once

#include "adjust/bookrows.h"
#include "adjust/rebarrule.h"
#include "adjust/ui/coefficientwindow.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;

// The concrete and rebar coefficient dialogs (concretedialogs.h). Each opens
// on a concrete - the quota's own line 2, or a fixed mix - and refuses to
// open when that concrete or the book's rebar rule is missing.
namespace adjust::ui {

// A dialog with the concrete block on top; its own controls go into grid().
class ConcreteWindow : public CoefficientWindow {
protected:
    ConcreteWindow(const QString& name, const entry::EntryContext& context, QWidget* parent,
                   std::vector<ConcreteFamily> families, const QString& caption);

    // The rows under the block (column 0 labels, 1 boxes, 2 the rest); the
    // button stands at the right of the last row.
    QGridLayout* grid() const { return grid_; }
    void placeButton(int row);
    // The row "输入钢筋含量：" with its box Text1 and the unit, Enter going to the button.
    QLineEdit* contentRow(const QString& unit);

    // Opens the rebar dialogs: brackets cleared, the mix of line 2 chosen.
    Status openOnLine2();
    // The rebar rule of the quota, required by the dialogs that read it at opening.
    Status readRule();
    // The concrete of line 2 must be one the mix library holds: its price is
    // computed from the mix's components. Otherwise the user is told and
    // chooses another grade (or closes the dialog).
    Status checkResult(const entry::EntryBuffer& copy) const override;

    ConcreteBlock block_;
    rebar::RebarRule rule_;

private:
    QGridLayout* grid_;
};

// Concrete of quota 2495.
class xsxz203 : public ConcreteWindow {
public:
    xsxz203(const entry::EntryContext& context, QWidget* parent = nullptr);
    Status prepare() override;

protected:
    Status applyRule(entry::EntryBuffer& copy) override;
};

// Underwater concrete and rebar in t, 2589-2590.
class xsxz204 : public ConcreteWindow {
public:
    xsxz204(const entry::EntryContext& context, QWidget* parent = nullptr);
    Status prepare() override;

protected:
    Status applyRule(entry::EntryBuffer& copy) override;

private:
    QLineEdit* text1_;
};

// Concrete, rebar cage and crane, 2596-2600.
class xsxz205 : public ConcreteWindow {
public:
    xsxz205(const entry::EntryContext& context, QWidget* parent = nullptr);
    Status prepare() override;

protected:
    Status applyRule(entry::EntryBuffer& copy) override;

private:
    QLineEdit* text1_;
    QCheckBox* check1_;
    QCheckBox* check2_;
    QComboBox* combo1_;
};

// Chapter 3 members (xsxz301) and concrete members with transfer haul, 3131-3169 (xsxz302).
class MemberRebarWindow : public ConcreteWindow {
public:
    MemberRebarWindow(bool transferHaul, const entry::EntryContext& context, QWidget* parent);
    Status prepare() override;

protected:
    Status applyRule(entry::EntryBuffer& copy) override;

private:
    bool transferHaul_;
    QLabel* label2_;
    QLineEdit* text1_;
    QLineEdit* text2_;
    QCheckBox* check1_;
    QRadioButton* option2_;
    QCheckBox* check3_ = nullptr;
    QLabel* label4_ = nullptr;
    QLineEdit* text3_ = nullptr;
};

class xsxz301 : public MemberRebarWindow {
public:
    xsxz301(const entry::EntryContext& context, QWidget* parent = nullptr) : MemberRebarWindow(false, context, parent) {}
};

class xsxz302 : public MemberRebarWindow {
public:
    xsxz302(const entry::EntryContext& context, QWidget* parent = nullptr) : MemberRebarWindow(true, context, parent) {}
};

// Caissons, 3336-3342.
class xsxz304 : public ConcreteWindow {
public:
    xsxz304(const entry::EntryContext& context, QWidget* parent = nullptr);
    Status prepare() override;

protected:
    Status applyRule(entry::EntryBuffer& copy) override;

private:
    QLineEdit* text2_;
    QCheckBox* check1_;
    QCheckBox* check2_;
    QCheckBox* check3_;
};

// Rebar quotas 3534-3542: lifting rings and segment precasting.
class xsxz307 : public CoefficientWindow {
public:
    xsxz307(const entry::EntryContext& context, QWidget* parent = nullptr);

protected:
    Status applyRule(entry::EntryBuffer& copy) override;

private:
    QCheckBox* check1_;
    QCheckBox* check2_;
};

// Chapter 4 concrete and rebar (xsxz401), with a haul distance (xsxz402).
class Chapter4Window : public ConcreteWindow {
public:
    Chapter4Window(bool haul, const entry::EntryContext& context, QWidget* parent);
    Status prepare() override;

protected:
    Status applyRule(entry::EntryBuffer& copy) override;

private:
    bool haul_;
    QLineEdit* text2_;
    QLineEdit* text1_ = nullptr;
};

class xsxz401 : public Chapter4Window {
public:
    xsxz401(const entry::EntryContext& context, QWidget* parent = nullptr) : Chapter4Window(false, context, parent) {}
};

class xsxz402 : public Chapter4Window {
public:
    xsxz402(const entry::EntryContext& context, QWidget* parent = nullptr) : Chapter4Window(true, context, parent) {}
};

// Underwater concrete with one rebar content; no chapter rule shows it.
class xsxz403 : public ConcreteWindow {
public:
    xsxz403(const entry::EntryContext& context, QWidget* parent = nullptr);
    Status prepare() override;

protected:
    Status applyRule(entry::EntryBuffer& copy) override;

private:
    QLineEdit* text1_;
};

} // namespace adjust::ui
