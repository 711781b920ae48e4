#include "app/ui/appsetup.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTranslator>

namespace {

// Enter on a focused push button presses it, in every window: a button that
// is no default button would otherwise pass the key on to its window, and
// keyboard entry would stall at the window's last step.
class EnterPressesFocusedButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || !button->hasFocus() || !button->isEnabled() || !button->isVisible())
            return false;
        button->click();
        return true;
    }
};

void loadQtTranslation(QApplication& app)
{
    auto* translator = new QTranslator(&app);
    const QString name = QStringLiteral("qtbase_zh_CN");
    // An installed copy brings its own; otherwise Qt's translations folder.
    const bool loaded = translator->load(name, QApplication::applicationDirPath() + QStringLiteral("/translations"))
                        || translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (loaded)
        QApplication::installTranslator(translator);
    else
        delete translator;
}

QPixmap drawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);
    // A blue tile: sky above, water below.
    QPainterPath tile;
    tile.addRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    p.fillPath(tile, QColor(0x1d, 0x4e, 0x8e));
    p.setClipPath(tile);
    p.fillRect(QRectF(2, 42, 60, 20), QColor(0x12, 0x36, 0x66));
    // The quay and a harbour crane.
    p.fillRect(QRectF(30, 38, 32, 5), QColor(0xc8, 0xc8, 0xc8));
    p.setPen(QPen(QColor(0xf2, 0xa2, 0x2c), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(38, 38), QPointF(43, 12));
    p.drawLine(QPointF(52, 38), QPointF(47, 12));
    p.drawLine(QPointF(22, 14), QPointF(58, 14));
    p.setPen(QPen(Qt::white, 1.5));
    p.drawLine(QPointF(25, 14), QPointF(25, 30));
    p.fillRect(QRectF(21, 30, 8, 5), Qt::white);
    // Waves.
    p.setPen(QPen(QColor(255, 255, 255, 200), 2.5, Qt::SolidLine, Qt::RoundCap));
    for (int row = 0; row < 2; ++row) {
        QPainterPath wave;
        const qreal y = 49 + row * 7;
        wave.moveTo(6, y);
        for (qreal x = 6; x < 58; x += 8) {
            wave.quadTo(x + 2, y - 3, x + 4, y);
            wave.quadTo(x + 6, y + 3, x + 8, y);
        }
        p.drawPath(wave);
    }
    return pixmap;
}

} // namespace

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(drawIcon(size));
    return icon;
}

void setUpApplication(QApplication& app)
{
    if (app.property("zqSetUp").toBool())
        return;
    app.setProperty("zqSetUp", true);
    loadQtTranslation(app);
    QApplication::setWindowIcon(programIcon());
    app.installEventFilter(new EnterPressesFocusedButton(&app));
}
