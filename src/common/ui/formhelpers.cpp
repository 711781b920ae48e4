#include "common/ui/formhelpers.h"

#include "common/inputfilters.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace formhelpers {

void centre(QWidget* window)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Before its first showing a window still has Qt's placeholder size
    // (100 x 30 for one with a parent): it takes the size showing would give
    // it, or its corner, not its middle, lands in the middle of the screen.
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    const QRect area = screen->geometry();
    const inputfilters::FormPos pos =
        inputfilters::centerFormPos(area.width(), area.height(), window->width(), window->height());
    window->move(area.left() + pos.left, area.top() + pos.top);
}

QLabel* label(const char* name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, QColor(0x40, 0x40, 0x40));
    l->setPalette(palette);
    return l;
}

QLineEdit* box(const char* name, QWidget* parent)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QPushButton* button(const char* name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QPushButton* enterButton(const char* name, const QString& caption, QWidget* parent)
{
    QPushButton* b = button(name, caption, parent);
    b->setAutoDefault(true);
    return b;
}

void selectAllLater(QLineEdit* box)
{
    QTimer::singleShot(0, box, &QLineEdit::selectAll);
}

} // namespace formhelpers
