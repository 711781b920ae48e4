/*
 * Shows a start-up picture for a limited time and draws it with QPainter calls instead of loading
 * an image. The constructor sizes and centres the window and starts a one-shot timer; showEvent
 * starts it again if it ran out while the window was hidden. paintEvent works from back to front,
 * so a later block covers an earlier one.
 */
#include "app/ui/logo.h"

#include "common/ui/cjkfont.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>

logo::logo(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      timer_(new QTimer(this))
{
    setObjectName(QStringLiteral("logo"));
    setFixedSize(twipsToPixels(6900), twipsToPixels(5175));
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // The screen's own offset is added because a primary screen need not start at 0,0. On 1920
        // x 1080 at the origin, a 460 x 345 window lands at 730, 368.
        move(area.left() + area.width() / 2 - width() / 2, area.top() + area.height() / 2 - height() / 2);
    }
    timer_->setObjectName(QStringLiteral("Timer1"));
    // After a one-shot tick isActive() turns false, which is how showEvent learns that the tick
    // has passed.
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &QWidget::close);
    timer_->start(1000);
}

void logo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A tick that came before the splash was shown closed nothing: it goes now.
    if (!timer_->isActive())
        timer_->start(0);
}

void logo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();

    // Sky over open water.
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0.0, QColor(0x0b, 0x2a, 0x5b));
    // The stops at 0.62 and 0.63 lie about 3 pixels apart, so the blend between them reads as a
    // sharp horizon.
    sky.setColorAt(0.62, QColor(0x2f, 0x6f, 0xb3));
    sky.setColorAt(0.63, QColor(0x1d, 0x4e, 0x7e));
    sky.setColorAt(1.0, QColor(0x0e, 0x2f, 0x4f));
    p.fillRect(r, sky);

    // Quay wall and a harbour crane on the right.
    const qreal waterline = r.height() * 0.63;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x5a, 0x5a, 0x5a));
    p.drawRect(QRectF(r.width() * 0.58, waterline - 14, r.width() * 0.42, 14));
    p.setPen(QPen(QColor(0xf0, 0xa0, 0x30), 4));
    const qreal cx = r.width() * 0.80;
    p.drawLine(QPointF(cx - 22, waterline - 14), QPointF(cx - 8, waterline - 110));
    p.drawLine(QPointF(cx + 22, waterline - 14), QPointF(cx + 8, waterline - 110));
    p.drawLine(QPointF(cx - 8, waterline - 110), QPointF(cx + 8, waterline - 110));
    p.drawLine(QPointF(cx - 40, waterline - 104), QPointF(cx + 60, waterline - 104));
    p.setPen(QPen(QColor(0xd0, 0xd0, 0xd0), 1.5));
    p.drawLine(QPointF(cx - 34, waterline - 104), QPointF(cx - 34, waterline - 60));

    // Waves.
    p.setPen(QPen(QColor(255, 255, 255, 110), 2));
    // The grey quay brush is still set; without NoBrush, drawPath would fill the open waves with
    // it.
    p.setBrush(Qt::NoBrush);
    for (int row = 0; row < 4; ++row) {
        QPainterPath wave;
        const qreal y = waterline + 18 + row * 26;
        wave.moveTo(0, y);
        // Each pass adds a 40-pixel crest and trough; at width 460 the last one runs from 440 to
        // 480 and is clipped at the edge.
        for (qreal x = 0; x < r.width(); x += 40)
            wave.quadTo(x + 10, y - 6, x + 20, y), wave.quadTo(x + 30, y + 6, x + 40, y);
        p.drawPath(wave);
    }

    // Title and subtitle.
    QFont title(QStringLiteral("DejaVu Serif"));
    title.setPixelSize(54);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRectF(28, 40, r.width() - 56, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Brelmot"));

    QFont subtitle = songtiFont(15);
    subtitle.setPixelSize(22);
    p.setFont(subtitle);
    p.setPen(QColor(0xe8, 0xf0, 0xff));
    p.drawText(QRectF(30, 112, r.width() - 60, 34), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("港口航道工程概预算编制系统"));

    QFont small = songtiFont(9);
    small.setPixelSize(13);
    p.setFont(small);
    p.setPen(QColor(0xc8, 0xd8, 0xf0));
    p.drawText(QRectF(30, 148, r.width() - 60, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("概算 · 预算 · 取费 · 料机分析"));
    p.drawText(QRectF(0, r.height() - 28, r.width() - 14, 20), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("正在启动…"));

    p.setPen(QPen(QColor(255, 255, 255, 160), 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel inset puts the 1-pixel pen on pixel centres, so the frame stays inside the
    // widget and unblurred.
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
}
