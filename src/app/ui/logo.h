#pragma once

#include <QWidget>

class QTimer;

// The start-up splash: borderless, without a task-bar entry, centred on the
// screen, 460 x 345 pixels, showing the product's start picture. Its timer
// Timer1 is set to 1,000 ms when the splash is created and closes it on its
// first tick, so the splash goes about a second after start-up began, or at
// once after it is shown when the main window's start-up took longer (also
// when the tick came while the splash was not shown yet, as under a start-up
// warning's message box).
class logo : public QWidget {
    Q_OBJECT
public:
    explicit logo(QWidget* parent = nullptr);

    QTimer* timer() const { return timer_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QTimer* timer_;
};
