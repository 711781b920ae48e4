#pragma once

#include <QWidget>

class QTabBar;
class QTableView;

namespace reports {

class Sheet;
struct SheetBook;
class SheetTableModel;

// Shows a report sheet book as the report windows present it: one sheet at a
// time with the sheet tabs below it (when the book shows tabs and has more
// than one sheet), the sheet's grid lines when it has them, no row or column
// headings; merged ranges, fonts, alignment, wrap and cell borders as the
// sheet holds them, widths and heights in proportion. The view reads the
// book; it does not own or change it.
class SheetView : public QWidget {
    Q_OBJECT
public:
    explicit SheetView(QWidget* parent = nullptr);
    ~SheetView() override;

    // Shows `book` (nullptr: nothing) at its current sheet.
    void setBook(const SheetBook* book);
    // Reads the book again after it has been filled or changed.
    void refresh();
    int currentSheet() const;
    void setCurrentSheet(int index);

    QTableView* grid() const { return grid_; }

signals:
    void currentSheetChanged(int index);

private:
    void showSheet(int index);
    void widenForTexts(const Sheet& sheet);
    void fitTexts(const Sheet& sheet);
    void shrinkToFit(const Sheet& sheet);

    const SheetBook* book_ = nullptr;
    int sheet_ = 0;
    SheetTableModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QTabBar* tabs_ = nullptr;
};

// Sizes on screen: 15 twips to the pixel; a column width unit is 1/143.135
// mm, shown at 96 pixels to the inch.
int rowPixels(int twips);
int columnPixels(int units);

} // namespace reports
