/*
 * Builds a small wait window and lets a running task update it without returning to the event
 * loop. The constructor lays out a fixed heading, a step line and a bar, then sizes and centres
 * the window. Afterwards setText() and setValue() change the step and the bar, each painting its
 * own label directly while the window is visible.
 */
#include "common/ui/formmsg.h"

#include "common/inputfilters.h"
#include "common/ui/cjkfont.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

Formmsg::Formmsg(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Formmsg"));
    setWindowTitle(QStringLiteral("提示信息"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);

    text1_ = new QLabel(QStringLiteral("正在更新数据文件！请稍等..."), this);
    text1_->setObjectName(QStringLiteral("text1"));
    text1_->setFont(songtiFont(15));
    text1_->setStyleSheet(QStringLiteral("color: #0000ff;"));
    text1_->setAlignment(Qt::AlignCenter);

    label2_ = new QLabel(this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setStyleSheet(QStringLiteral("color: #000000; background-color: #c0c0c0;"));
    label2_->setAutoFillBackground(true);

    label1_ = new QProgressBar(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setTextVisible(false);
    // A range of 0 to 0 would turn the bar into Qt's busy indicator, so the maximum starts at 1.
    label1_->setRange(0, 1);
    label1_->setValue(0);
    label1_->setFixedHeight(12);
    label1_->setStyleSheet(QStringLiteral(
        "QProgressBar { border: none; background: transparent; }"
        "QProgressBar::chunk { background-color: #0000ff; }"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setSpacing(4);
    layout->addWidget(text1_);
    layout->addWidget(label2_);
    layout->addWidget(label1_);

    // 4,170 x 1,305 twips, grown where the CJK face needs more room.
    resize(twipsToPixels(4170), twipsToPixels(1305));
    // This may shrink the window again; the minimum set next brings it back to the design size,
    // before width() and height() are used for centring.
    adjustSize();
    setMinimumSize(twipsToPixels(4170), twipsToPixels(1305));
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        const inputfilters::FormPos pos =
            inputfilters::centerFormPos(area.width(), area.height(), width(), height());
        move(area.left() + pos.left, area.top() + pos.top);
    }
}

void Formmsg::setText(const QString& text)
{
    label2_->setText(text);
    if (isVisible())
        label2_->repaint();
}

void Formmsg::setValue(int value, int maximum)
{
    label1_->setRange(0, maximum > 0 ? maximum : 1);
    // A maximum of 0 or less counts as 1: value 5 of 0 becomes 1 of 1, a full bar.
    label1_->setValue(qBound(0, value, maximum > 0 ? maximum : 1));
    if (isVisible())
        label1_->repaint();
}
