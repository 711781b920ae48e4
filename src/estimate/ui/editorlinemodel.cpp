/*
 * Supplies the parts that estimate table editor windows share: a table model over the editing
 * engine, the line grid that shows it, the header of boxes and labels, and the record of how a
 * window ended. The model stores no texts; it asks the engine for them whenever the view paints,
 * and remembers just the row count it last announced. A window therefore calls reload() after the
 * engine has changed, and widenToContents() after that, since it measures the texts then shown.
 * The header's controls are public, so the owning window connects them to its engine itself.
 */
#include "estimate/ui/editorlinemodel.h"

#include "common/textlimits.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "estimate/tableeditor.h"

#include <QDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {

// Columns run from 0 to 6, and the engine is asked for captions and cell texts by these numbers; 4
// to 6 are the right-aligned ones.
constexpr int kColumns = 7;

} // namespace

EditorLineModel::EditorLineModel(const editor::TableEditor& editor, QObject* parent)
    : QAbstractTableModel(parent), editor_(editor)
{
}

int EditorLineModel::rowCount(const QModelIndex& parent) const
{
    // Gives the count last announced to the view, not the engine's present one, because a view
    // must not meet a new count before the insert or remove signals. A valid parent is a cell, and
    // cells have no children.
    return parent.isValid() ? 0 : rows_;
}

int EditorLineModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant EditorLineModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= editor_.lineCount())
        return QVariant();
    if (role == Qt::DisplayRole)
        return editor_.cellText(index.row() + 1, index.column());
    // Consumption, price and amount stand right-aligned.
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignVCenter | (index.column() >= 4 ? Qt::AlignRight : Qt::AlignLeft));
    return QVariant();
}

QVariant EditorLineModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role == Qt::DisplayRole)
        return editor_.columnCaption(section);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignVCenter | (section >= 4 ? Qt::AlignRight : Qt::AlignLeft));
    return QVariant();
}

void EditorLineModel::reload()
{
    const int lines = editor_.lineCount();
    // The view is told of the difference in length alone, at the end. With 3 rows shown and 5
    // lines in the engine, rows 3 to 4 are inserted; with 5 shown and 2 left, rows 2 to 4 are
    // removed. rows_ has to change between the begin and end calls, as Qt requires.
    if (lines > rows_) {
        beginInsertRows(QModelIndex(), rows_, lines - 1);
        rows_ = lines;
        endInsertRows();
    } else if (lines < rows_) {
        beginRemoveRows(QModelIndex(), lines, rows_ - 1);
        rows_ = lines;
        endRemoveRows();
    }
    // A line inserted or deleted in the middle shifts the texts of the rows below it, so all
    // remaining cells are announced as changed. With no rows there is no valid corner index to
    // send.
    if (rows_ > 0)
        emit dataChanged(index(0, 0), index(rows_ - 1, kColumns - 1));
    // Captions come from the engine too and may differ after a step.
    emit headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
}

QTableView* makeLineGrid(QAbstractItemModel* model, std::initializer_list<int> columnTwips, int minHeightTwips,
                         QWidget* parent)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(QStringLiteral("Grid1"));
    // The model has to be set before the widths: a header without sections ignores a resize.
    // Setting it also creates the selection model that a window can connect to afterwards.
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(twipsToPixels(300));
    int width = 0;
    int c = 0;
    for (int twips : columnTwips) {
        grid->setColumnWidth(c++, twipsToPixels(twips));
        width += twipsToPixels(twips);
    }
    // The width is the sum of the already converted pixel widths, so it matches the columns
    // exactly, plus a margin of 24 pixels.
    grid->setMinimumSize(width + 24, twipsToPixels(minHeightTwips));
    return grid;
}

void widenToContents(QTableView* grid, std::initializer_list<int> columns)
{
    // The view's public hint: the widest cell of the column over all its rows.
    const QAbstractItemView* view = grid;
    // Collects the total growth so that the grid's minimum width rises by the same amount. A
    // column 80 pixels wide that needs 110 adds 30; a second call with the same texts adds
    // nothing.
    int grown = 0;
    for (int c : columns) {
        const int needed = view->sizeHintForColumn(c);
        if (needed > grid->columnWidth(c)) {
            grown += needed - grid->columnWidth(c);
            grid->setColumnWidth(c, needed);
        }
    }
    if (grown > 0)
        grid->setMinimumWidth(grid->minimumWidth() + grown);
}

namespace {

QLabel* colouredLabel(const char* name, const QString& text, const char* colour, QWidget* parent)
{
    QLabel* label = formhelpers::label(name, text, parent);
    if (colour)
        label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
    return label;
}

// A locked box in place of a typed one; a width in twips, 0 for none.
QLineEdit* headerBox(const char* name, bool locked, int widthTwips, QWidget* parent)
{
    QLineEdit* box = formhelpers::box(name, parent);
    box->setReadOnly(locked);
    if (widthTwips > 0)
        box->setFixedWidth(twipsToPixels(widthTwips));
    return box;
}

void setText(QLineEdit* box, const QString& text, bool always)
{
    // QLineEdit::setText moves the cursor to the end and drops the selection. Skipping an equal
    // text leaves both alone in a box the user is typing in.
    if (always || box->text() != text)
        box->setText(text);
}

} // namespace

// The public control pointers are const and so must be made in the initialiser list. locked_ is
// declared after them and gets its value last, which is why the list compares the arrangement
// parameter and does not read locked_. A width of 0 leaves the name box free to stretch.
TableHeader::TableHeader(Arrangement arrangement, QWidget* parent)
    : QWidget(parent),
      name(headerBox("demctxt", arrangement == Arrangement::ReadyMixed, 0, this)),
      quantity(headerBox("gcltxt", arrangement == Arrangement::ReadyMixed,
                         arrangement == Arrangement::ReadyMixed ? 1335 : 1200, this)),
      unit(headerBox("dedwtxt", arrangement == Arrangement::ReadyMixed,
                     arrangement == Arrangement::ReadyMixed ? 1215 : 1200, this)),
      unitQuantity(headerBox("dwsltxt", arrangement == Arrangement::ReadyMixed,
                             arrangement == Arrangement::ReadyMixed ? 855 : 1200, this)),
      coefficient(headerBox("tzxstxt", arrangement == Arrangement::ReadyMixed,
                            arrangement == Arrangement::ReadyMixed ? 1095 : 1200, this)),
      operation(colouredLabel("Label4", QStringLiteral("操作方式"), "blue", this)),
      unitPriceCaption(colouredLabel("Label8", QString(), nullptr, this)),
      unitPrice(colouredLabel("Label10", QString(), "red", this)),
      count(colouredLabel("ljxs", QString(), nullptr, this)),
      locked_(arrangement == Arrangement::ReadyMixed)
{
    setObjectName(QStringLiteral("tableHeader"));
    // Length limits matter just for boxes that can be typed in; locked ones are filled by
    // showTexts() alone.
    if (!locked_) {
        formhelpers::limitWidth(name, textlimits::kTableName);
        formhelpers::limitWidth(unit, textlimits::kUnit);
    }
    layOut(arrangement);
}

void TableHeader::layOut(Arrangement arrangement)
{
    using formhelpers::label;
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    // Six grid columns in three rows, with the name across columns 1 to 3. Spare width goes to
    // column 1, under the name. The ready-mixed layout below uses eight columns and gives the
    // spare width to the last.
    if (arrangement == Arrangement::Editor) {
        grid->addWidget(label("Label7", QStringLiteral("估价表名称："), this), 0, 0, Qt::AlignRight);
        grid->addWidget(name, 0, 1, 1, 3);
        grid->addWidget(label("Label11", QStringLiteral("工程量："), this), 0, 4, Qt::AlignRight);
        grid->addWidget(quantity, 0, 5);
        grid->addWidget(label("Label2", QStringLiteral("定额单位："), this), 1, 0, Qt::AlignRight);
        grid->addWidget(unit, 1, 1);
        grid->addWidget(label("Label3", QStringLiteral("单位数量："), this), 1, 2, Qt::AlignRight);
        grid->addWidget(unitQuantity, 1, 3);
        grid->addWidget(label("Label6", QStringLiteral("调整系数："), this), 1, 4, Qt::AlignRight);
        grid->addWidget(coefficient, 1, 5);
        grid->addWidget(unitPriceCaption, 2, 0, Qt::AlignRight);
        grid->addWidget(unitPrice, 2, 1);
        grid->addWidget(label("Label5", QStringLiteral("料机项数："), this), 2, 2, Qt::AlignRight);
        grid->addWidget(count, 2, 3);
        grid->addWidget(operation, 2, 4, 1, 2);
        grid->setColumnStretch(1, 1);
        return;
    }
    grid->addWidget(label("Label7", QStringLiteral("估价表名称："), this), 0, 0, Qt::AlignRight);
    grid->addWidget(name, 0, 1, 1, 7);
    grid->addWidget(label("Label11", QStringLiteral("工程量："), this), 1, 0, Qt::AlignRight);
    grid->addWidget(quantity, 1, 1);
    grid->addWidget(label("Label2", QStringLiteral("定额单位："), this), 1, 2, Qt::AlignRight);
    grid->addWidget(unit, 1, 3);
    grid->addWidget(label("Label3", QStringLiteral("单位数量："), this), 1, 4, Qt::AlignRight);
    grid->addWidget(unitQuantity, 1, 5);
    grid->addWidget(operation, 1, 6, 1, 2);
    grid->addWidget(label("Label6", QStringLiteral("调整系数："), this), 2, 0, Qt::AlignRight);
    grid->addWidget(coefficient, 2, 1);
    grid->addWidget(unitPriceCaption, 2, 2, 1, 2, Qt::AlignRight);
    grid->addWidget(unitPrice, 2, 4, 1, 2);
    grid->addWidget(label("Label5", QStringLiteral("料机项数："), this), 2, 6, Qt::AlignRight);
    grid->addWidget(count, 2, 7);
    grid->setColumnStretch(7, 1);
}

void TableHeader::showTexts(const Texts& texts)
{
    // A locked box is written anew every time, which puts its cursor at the end.
    setText(name, texts.name, locked_);
    setText(quantity, texts.quantity, locked_);
    setText(unit, texts.unit, locked_);
    setText(unitQuantity, texts.unitQuantity, locked_);
    setText(coefficient, texts.coefficient, locked_);
    unitPriceCaption->setText(texts.unitPriceCaption);
    unitPrice->setText(texts.unitPrice);
    count->setText(texts.count);
}

void EditorWindowEnd::acceptSaved(QDialog* window)
{
    // Both flags are set before the dialog ends, so a cancel() reached while it closes finds
    // closing set and leaves the saved table alone. The qualified call goes straight to
    // QDialog::done, past any override in the window's class.
    saved = true;
    closing = true;
    window->QDialog::done(QDialog::Accepted);
}
