#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QWidget>

#include <initializer_list>

class QDialog;
class QLabel;
class QLineEdit;
class QTableView;

namespace editor {
class TableEditor;
}

// The lines of the table open in the editor as a grid: one row per line, the
// seven columns of the editor's grid with their captions in the header. The
// texts come from the editor engine; the window reloads the model after each
// step.
class EditorLineModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit EditorLineModel(const editor::TableEditor& editor, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Everything shown anew: the lines, their texts and the captions. The
    // rows the view holds stay valid (rows are added or taken at the end, the
    // texts changed in place), so a redraw between the two presses of a
    // double-click, as a click on a row makes one, does not swallow it.
    void reload();

private:
    const editor::TableEditor& editor_;
    int rows_ = 0;
};

// The line grid "Grid1" of the table editors: whole rows, one chosen at a
// time, nothing edited in place, no row numbers, rows 300 twips high, the
// columns at their widths in twips; as wide as its columns and at least
// `minHeightTwips` high.
QTableView* makeLineGrid(QAbstractItemModel* model, std::initializer_list<int> columnTwips, int minHeightTwips,
                         QWidget* parent);

// Widens each of `columns` that is narrower than the widest text it holds
// (on every line, shown or scrolled away), and the grid with them; a column
// never gets narrower than it was. The grids call it after each redraw, so an
// amount is never shown cut short.
void widenToContents(QTableView* grid, std::initializer_list<int> columns);

// The header of an estimate table above an editor's lines: name, quantity,
// unit, unit quantity and coefficient in boxes, the operation under way
// (Label4, blue), the unit price with its caption (Label8, Label10 in red) and
// the number of lines (ljxs). Its controls keep the names the tests look for:
// demctxt, gcltxt, dedwtxt, dwsltxt, tzxstxt, Label4, Label8, Label10, ljxs.
// The window that owns it hands the boxes' keys and edits to its engine.
class TableHeader : public QWidget {
public:
    enum class Arrangement {
        // The table editor: the boxes typed in, the name cut at its width,
        // the unit price and the operation on the third line.
        Editor,
        // The ready-mixed editor: the boxes locked and written anew whenever
        // shown, the name across the whole line, the operation on the second.
        ReadyMixed,
    };

    TableHeader(Arrangement arrangement, QWidget* parent);

    // What an engine shows in the header (the operation is set on its own).
    struct Texts {
        QString name, quantity, unit, unitQuantity, coefficient, unitPriceCaption, unitPrice, count;
    };
    void showTexts(const Texts& texts);
    template <class Engine>
    void showTextsOf(const Engine& engine)
    {
        showTexts({engine.nameText(), engine.quantityText(), engine.unitText(), engine.unitQuantityText(),
              engine.coefficientText(), engine.unitPriceCaption(), engine.unitPriceText(), engine.countText()});
    }

    QLineEdit* const name;
    QLineEdit* const quantity;
    QLineEdit* const unit;
    QLineEdit* const unitQuantity;
    QLineEdit* const coefficient;
    QLabel* const operation;        // Label4
    QLabel* const unitPriceCaption; // Label8
    QLabel* const unitPrice;        // Label10
    QLabel* const count;            // ljxs

private:
    void layOut(Arrangement arrangement);

    const bool locked_;
};

// How a table editor window ends: accepted once its engine saved; otherwise
// the engine's cancel runs, once, however the window goes (its cancel button,
// the close box).
struct EditorWindowEnd {
    bool saved = false;
    bool closing = false;

    void acceptSaved(QDialog* window);
    // True when the engine's cancel ran now.
    template <class Engine>
    bool cancel(Engine& engine)
    {
        if (closing)
            return false;
        closing = true;
        engine.cancel();
        return true;
    }
};
