/*
 * Gives the report dialogs their common frame: window buttons, font, centring, push buttons and
 * size. A derived constructor creates its widgets, installs one layout, through layOutGrid or its
 * own, and calls sizeToContent last, as the size hint depends on what the layout holds.
 */
#include "reports/ui/reportview.h"

#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace reports {

ReportView::ReportView(const char* objectName, const QString& caption, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)
{
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(caption);
    setFont(songtiFont(10.5));
}

void ReportView::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Done on showing, when the derived constructor has already set the size.
    formhelpers::centre(this);
}

QPushButton* ReportView::button(const char* objectName, const QString& caption)
{
    QPushButton* b = formhelpers::button(objectName, caption, this);
    // Enter presses the button that has the focus, and no other.
    b->setAutoDefault(true);
    return b;
}

QPushButton* ReportView::returnButton(const char* objectName, const QString& caption)
{
    QPushButton* back = button(objectName, caption);
    // accept makes exec return Accepted, which sets this button apart from the close box and Esc,
    // which reject.
    connect(back, &QPushButton::clicked, this, &QDialog::accept);
    return back;
}

void ReportView::layOutGrid(QWidget* grid, std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* b : buttons) {
        b->setMinimumWidth(110);
        row->addWidget(b);
        row->addStretch();
    }
    // This becomes the dialog's layout; a view that sets its own must not call layOutGrid.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 8);
    layout->addWidget(grid, 1);
    layout->addLayout(row);
}

void ReportView::sizeToContent(int widthTwips, int heightTwips)
{
    QSize size = QSize(twipsToPixels(widthTwips), twipsToPixels(heightTwips)).expandedTo(sizeHint());
    // Applied last, so the screen wins: a design of 900 x 600 and a hint of 1000 x 500 give 1000 x
    // 600, which an available area of 1000 x 700 cuts to 900 x 600.
    if (const QScreen* shown = screen())
        size = size.boundedTo(shown->availableGeometry().size() * 0.9);
    resize(size);
}

} // namespace reports
