#pragma once

#include "analysis/unitprices.h"
#include "common/ui/numberbox.h"

#include <QDialog>
#include <QSqlDatabase>

#include <vector>

struct AppSettings;
struct OpenProject;
struct TaskState;
class Progress;
class Prompter;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
namespace pricing {
struct PricingState;
}

// "修改单价": the base, market and comparison price of every resource of the
// open project, one grid row per code and price triple (unitprices.h). The
// prices of the current row stand in the boxes on the right, beside the prices
// the source unit-price file holds for the code. Three input methods move
// through the rows: sequential (Enter in the comparison box goes to the next
// row), zero prices (Enter goes to the next row with a zero price) and
// automatic (the file's prices fill the rows until a code it lacks).
//
// OK saves and re-prices the project in one transaction; cancel, Esc and the
// close box leave the project as it was. Opened modally by the compilation
// window with CurTask 70, which every way of closing sets back to 0.
class djmodi : public QDialog {
    Q_OBJECT
public:
    enum InputMethod { NoMethod = 0, Sequential = 1, ZeroPrices = 2, Automatic = 3 };

    djmodi(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter, QSqlDatabase project,
           pricing::PricingState& pricing, Progress& progress, QWidget* parent = nullptr);

    // The window's load: the analysis, the rows (asking missing base prices),
    // the type list. False when the rows cannot be listed (reported): do not
    // show the window then.
    bool load();

    // Command1 "&O.确定": the zero-price question, then the save. A failure is
    // reported and the window stays open.
    void save();
    // Command3 "&A.单价库": the price-source picker.
    void chooseSource();
    // srfscmd: the next input method; SSCommand1: starts it.
    void cycleInputMethod();
    void startInputMethod();
    // AUTOpriceINPUT: the source's prices from the current row down.
    void autoPriceInput();
    // ljcl2: the next row with a zero price from the current one, or "单价输入完毕！".
    void walkZeroPrices();
    // The click handling of a grid row: the marker, the selection and the
    // focus in the box the row needs first.
    void chooseRow(int row);
    // A choice in the type list: its first row.
    void jumpToType(int index);

    const unitprices::PriceSheet& sheet() const { return sheet_; }
    int inputMethod() const { return method_; }
    int currentRow() const;
    // The save committed: the compilation window shows the new amounts.
    bool saved() const { return saved_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void buildControls();
    void fillGrid();
    void showRow(int row);      // the row change: the boxes and labels of the row
    void showLibraryPrices(int row);
    void moveTo(int row);       // current row, scrolled into view, click handling
    void scrollToRow(int row);
    QString rowLabel(int row, bool marked) const;
    void storeBase(const QString& text);
    void storeMarket(const QString& text);
    void storeComparison(const QString& text);
    void storePrice(QLineEdit* box, const QString& text, unitprices::PriceKind kind);
    unitprices::PriceRow* current();
    bool keyInBox(QObject* watched, int key);
    void enterInMarket();
    void enterInComparison();
    void focusFirstZero(int row);
    void setMethod(int method);

    AppSettings& settings_;
    OpenProject& open_;
    TaskState& task_;
    Prompter& prompter_;
    QSqlDatabase project_;
    pricing::PricingState& pricing_;
    Progress& progress_;
    unitprices::PriceSheet sheet_;
    std::vector<int> typeNumbers_; // TypeListCodes, by entry of lx

    bool gridReady_ = false;   // GridReady
    bool loadComplete_ = false; // LoadComplete
    int method_ = NoMethod;
    int markedRow_ = -1;       // the row with ">", -1 for none
    bool saved_ = false;

    QTableWidget* grid_ = nullptr;  // gljgrid
    QLabel* code_ = nullptr;        // ljbmlbl
    QLineEdit* base_ = nullptr;     // jjlbl
    QLineEdit* market_ = nullptr;   // scjtxt
    QLineEdit* comparison_ = nullptr; // bxjtxt
    QLabel* libMarket_ = nullptr;   // yscjlbl
    QLabel* libComparison_ = nullptr; // ybxjlbl
    QGroupBox* sourceFrame_ = nullptr; // SSFrame1
    QPushButton* methodButton_ = nullptr; // srfscmd
    QPushButton* startButton_ = nullptr;  // SSCommand1
    QCheckBox* libWrite_ = nullptr;       // Check1
    QCheckBox* skipComparison_ = nullptr; // Check2
    QComboBox* types_ = nullptr;          // lx
    numberbox::Pending pending_; // a price box whose text is no price
    Prices shownPrices_{};       // the current row's prices as it was shown
};
