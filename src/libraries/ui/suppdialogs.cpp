/*
 * Builds the shared widgets of the supplementary dialogs and handles their input: required texts,
 * code prefixes and Enter moves. Nothing is kept here between calls; widgets, focus chain and
 * prompter all come from the caller. The checks stop at the first fault and return false with the
 * focus in the box concerned. The two event helpers look at the event's type before casting it, so
 * they can be given every event of a watched box.
 */
#include "libraries/ui/suppdialogs.h"

#include "common/errorreport.h"
#include "common/prompter.h"
#include "common/ui/formhelpers.h"
#include "libraries/supplibrary.h"
#include "libraries/supppricefiles.h"

#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace suppdialogs {

QTableWidget* makeListSheet(const QStringList& headers, QWidget* parent)
{
    auto* sheet = new QTableWidget(0, int(headers.size()), parent);
    sheet->setObjectName(QStringLiteral("F1"));
    sheet->setHorizontalHeaderLabels(headers);
    sheet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sheet->setSelectionBehavior(QAbstractItemView::SelectRows);
    sheet->horizontalHeader()->setStretchLastSection(true);
    sheet->setMinimumWidth(420);
    return sheet;
}

void appendSheetRow(QTableWidget* sheet, const QStringList& cells, bool lastRightAligned)
{
    const int row = sheet->rowCount();
    sheet->insertRow(row);
    // Cells beyond the sheet's columns are dropped, and columns beyond the cells get no item.
    for (int c = 0; c < cells.size() && c < sheet->columnCount(); ++c) {
        auto* item = new QTableWidgetItem(cells.at(c));
        if (lastRightAligned && c == cells.size() - 1)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sheet->setItem(row, c, item);
    }
}

int addCaptionedFields(QGridLayout* grid, const std::vector<std::pair<const char*, QWidget*>>& rows, QWidget* parent)
{
    int row = 0;
    for (const auto& [caption, field] : rows) {
        grid->addWidget(formhelpers::label("Label", QString::fromUtf8(caption), parent), row, 0, Qt::AlignRight);
        // The row moves on only after both widgets are placed, so it ends as the count: six fields
        // fill rows 0 to 5 and return 6.
        grid->addWidget(field, row++, 1);
    }
    return row;
}

// The caller's array must hold one pointer per design, as no length is passed: three for ships,
// five for machinery in ShipForm.
QFrame* slotFrame(QLineEdit** boxes, const std::vector<std::pair<const char*, const char*>>& slotDesigns, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::Box);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(formhelpers::label("Label", QStringLiteral("二类费用"), frame), 0, 0, 1, 2);
    int row = 1;
    for (const auto& [name, caption] : slotDesigns) {
        QLineEdit* box = formhelpers::box(name, frame);
        grid->addWidget(formhelpers::label("Label", QString::fromUtf8(caption), frame), row, 0, Qt::AlignRight);
        grid->addWidget(box, row, 1);
        // Row 0 holds the title, so the box in grid row 1 is slot 0.
        boxes[row - 1] = box;
        ++row;
    }
    return frame;
}

namespace {

// The first of the boxes left empty is named by its message and gets the focus.
bool checkFilled(Prompter& prompter, std::initializer_list<std::pair<QLineEdit*, const char*>> boxes)
{
    // The order of the pairs decides which message comes first; blanks alone count as empty.
    for (const auto& [box, message] : boxes) {
        if (box->text().trimmed().isEmpty()) {
            prompter.message(QString::fromUtf8(message));
            box->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

} // namespace

bool checkNameAndUnit(Prompter& prompter, QLineEdit* name, QLineEdit* unit)
{
    return checkFilled(prompter, {{name, "请输入名称！"}, {unit, "请输入单位！"}});
}

bool checkShipCodeAndName(Prompter& prompter, QLineEdit* code, QLineEdit* name)
{
    // A code with nothing after "BJ" names no item: as good as none.
    if (!supplib::namesAnItem(supplib::normalizedCode(code->text(), QStringLiteral("BJ"))))
        code->clear();
    return checkFilled(prompter, {{code, "请输入补充船机编号！"}, {name, "请输入补充船机名称！"}});
}

void recoverMarketPrices(Prompter& prompter, const QString& workDir)
{
    // Only a message comes of a failure: the caller gets no result and carries on.
    if (Status recovered = supplib::recoverMarketPrices(workDir); !recovered.ok())
        showErrorMessage(prompter, recovered, QStringLiteral("上次中断的补充材料保存未能复原。"));
}

void normalizeOnLeave(QLineEdit* code, QEvent* event, const QString& prefix)
{
    if (event->type() != QEvent::FocusOut)
        return;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // When another window or a popup such as the context menu takes the focus, the user is still
    // editing, so the text stays as typed.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        code->setText(supplib::normalizedCode(code->text(), prefix));
}

bool moveOnEnter(QObject* watched, QEvent* event, const QHash<QObject*, QWidget*>& chain, QWidget* fallback)
{
    if (event->type() != QEvent::KeyPress || !chain.contains(watched))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // A null entry differs from a missing one: ShipForm maps its first-class cost box to null, so
    // Enter there goes to the fallback, which must then not be null.
    QWidget* next = chain.value(watched);
    (next ? next : fallback)->setFocus(Qt::TabFocusReason);
    // An event filter that passes this true on stops the key here, before the dialog can press its
    // default button.
    return true;
}

} // namespace suppdialogs
