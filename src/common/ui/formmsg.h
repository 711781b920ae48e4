#pragma once

#include "common/progress.h"

#include <QWidget>

class QLabel;
class QProgressBar;

// The wait window: caption "提示信息", a fixed text "正在更新数据文件！请稍等...",
// the current step (Label2) and a solid blue bar whose width follows the work
// done (Label1). Long tasks write it through the Progress interface; it
// repaints at once, so it is current even while the task keeps the event loop
// busy. It does not take the focus: the tasks decide whether it is shown.
class Formmsg : public QWidget, public Progress {
    Q_OBJECT
public:
    explicit Formmsg(QWidget* parent = nullptr);

    void setText(const QString& text) override;
    void setValue(int value, int maximum) override;

private:
    QLabel* text1_;
    QLabel* label2_;
    QProgressBar* label1_;
};
