/*
 * Gives library dialogs a common look: setUp works on the dialog itself, and buttonRow builds a
 * row for the caller to place.
 */
#include "libraries/ui/librarydialog.h"

#include "common/ui/cjkfont.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace librarydialog {

void setUp(QDialog* dialog, const char* name, const QString& caption, const QColor& background)
{
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setWindowTitle(caption);
    dialog->setModal(true);
    dialog->setFont(songtiFont(10.5));
    if (background.isValid()) {
        QPalette palette = dialog->palette();
        palette.setColor(QPalette::Window, background);
        dialog->setPalette(palette);
        dialog->setAutoFillBackground(true);
    }
}

QHBoxLayout* buttonRow(QPushButton* ok, QPushButton* cancel)
{
    // Created without a parent, so the caller has to add it to a layout; the stretches at both
    // ends centre the pair.
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addSpacing(40);
    row->addWidget(cancel);
    row->addStretch();
    return row;
}

} // namespace librarydialog
