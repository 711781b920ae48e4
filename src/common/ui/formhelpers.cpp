#include "common/ui/formhelpers.h"

#include "common/inputfilters.h"
#include "common/numtext.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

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

int titleWidth(const QWidget* window)
{
    // Room the window frame takes beside the title: its icon and three buttons.
    constexpr int kFrameButtons = 160;
    return window->fontMetrics().horizontalAdvance(window->windowTitle()) + kFrameButtons;
}

void fitTitle(QWidget* window)
{
    const int need = titleWidth(window);
    if (window->width() < need)
        window->resize(need, window->height());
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

QString widthText(int width)
{
    return QStringLiteral("此栏最多%1个汉字或%2个字母、数字").arg(width / 2).arg(width);
}

void limitWidth(QLineEdit* box, int width)
{
    // The box tells its width before anything is typed, and again where a
    // typed or pasted text is cut, so a cut never goes unseen.
    if (box->toolTip().isEmpty())
        box->setToolTip(widthText(width));
    // Only what the user types or pastes is cut: a text the program puts in
    // stays as it is until it is edited (and is cut where it is stored).
    QObject::connect(box, &QLineEdit::textEdited, box, [box, width](const QString& text) {
        if (num::textWidth(text) <= width)
            return;
        const int cursor = box->cursorPosition();
        const QString cut = num::cutToWidth(text, width);
        box->setText(cut);
        box->setCursorPosition(std::min(cursor, int(cut.size())));
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())),
                           QStringLiteral("超出的部分没有输入：") + widthText(width), box);
    });
}

void closeWindow(QWidget* window)
{
    if (QWidget* frame = window->parentWidget(); frame && frame->inherits("QMdiSubWindow"))
        frame->close();
    else
        window->close();
}

} // namespace formhelpers
