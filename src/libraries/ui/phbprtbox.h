#pragma once

#include "reports/reportactions.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QPushButton;
class QRadioButton;

// The choices of the library output dialog, handed to the output as one
// value (the windows it opens read nothing of the dialog itself).
struct LibraryOutputChoice {
    bool printer = true; // " &P.打印机": the sheet's button prints; otherwise " &W.屏幕", it only closes
    bool excel = false;  // "输出至Excel": the Excel list instead of the sheet
    bool all = true;     // "&A.全部" (supplementary library only); otherwise the user picks the items
};

// "输出": the one output dialog of the library windows. The caller says what
// it outputs (the mix library's concrete list or a mortar table, or the
// supplementary library's lists) and what "&P.输出" does with the choices;
// "&A.全部" is shown for the supplementary library only.
//
// After an output the dialog stays open, so the user can output again with
// other choices, until "&X.取消", Esc or the close box. An output may instead
// hand over (the supplementary library's pick of items): the dialog then
// closes at once with handedOver() true, and the caller carries on with
// choice(), which it gives back to the next opening so the user finds the
// choices as left.
//
// Controls: prtsele, scrsele (printer or screen), Check2 ("输出至Excel"),
// Check1 ("&A.全部"), ZH ("&Z.A4", the only paper), Command1 (printer
// setup), okcmd ("&P.输出"), CANCELCMD ("&X.取消").
class phbprtBOX : public QDialog {
    Q_OBJECT
public:
    enum class After { Stay, HandOver };
    using Output = std::function<After(const LibraryOutputChoice&)>;

    phbprtBOX(reports::LibrarySheet sheet, Output output, const LibraryOutputChoice& start = LibraryOutputChoice(),
              QWidget* parent = nullptr);
    ~phbprtBOX() override;

    reports::LibrarySheet kind() const { return kind_; }
    LibraryOutputChoice choice() const;
    bool handedOver() const { return handedOver_; }

    // "&P.输出".
    void output();

private:
    void buildControls(const LibraryOutputChoice& start);
    void printerSetup();

    const reports::LibrarySheet kind_;
    Output output_;
    bool handedOver_ = false;
    QRadioButton* printer_ = nullptr;
    QRadioButton* screen_ = nullptr;
    QCheckBox* excel_ = nullptr;
    QCheckBox* all_ = nullptr;
    QPushButton* ok_ = nullptr;
};
