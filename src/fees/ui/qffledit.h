#pragma once

#include <QDialog>
#include <QStringList>

#include <vector>

class Prompter;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fees {
class FeeRun;
}

// One page of the rate editor: the eight fee rates of a run of categories in
// per cent ("#0.000"), grouped as other direct costs (with their column total
// qt<k>) and indirect costs (total jj<k>). Enter walks down a column, a box
// that loses the focus refreshes its column's totals. For a preliminary
// estimate every box is read-only. The confirm button stores every box back
// into the run's rate table as its per cent / 100 rounded to five decimals;
// a box that does not hold a number is refused, with the focus on it, and
// nothing is stored. Cancel (and Esc) clears categories 1..6 and both rate
// flags, as the original editor did.
class RatePage : public QDialog {
    Q_OBJECT
public:
    // The box of fee item `key` (dyy, clby, ...) in column 1..n; null where the page has none.
    QLineEdit* rateBox(const QString& key, int column) const;
    // Stores every box back; false (with a message) when one holds no number.
    bool storeBack();

protected:
    struct Layout {
        const char* name;
        QString title;
        int firstCategory;
        QStringList headers;
        QString commonHeader; // over the last two columns ("" for none)
        int disabledColumn;   // 0 for none
        bool clbyInLastTwo;   // false: the last two columns have no clby box
        bool profitBoxes;
        QString confirmCaption;
    };
    RatePage(fees::FeeRun& run, int estimateKind, Prompter& prompter, const Layout& layout, QWidget* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    struct Box {
        QLineEdit* edit;
        int item;   // 1..8, or 0 for a profit box
        int column; // 1..n
        QString what; // the box as its refusal names it: "一般水工工程的冬、雨、夜施工费率"
    };
    void refreshTotals(int column);
    const Box* find(const QObject* watched) const;

    fees::FeeRun& run_;
    Prompter& prompter_;
    int firstCategory_;
    int columns_;
    std::vector<Box> boxes_; // in the order of the screen, row by row
    std::vector<QLabel*> otherTotals_;
    std::vector<QLabel*> indirectTotals_;
    QLineEdit* profit_ = nullptr;
    QLineEdit* fillProfit_ = nullptr;
};

// "费率修改(%)-1": categories A..F (D shown but not editable) and the two
// profit rates; "&N.下一页" stores them and the caller opens the second page.
class qfFLEdit : public RatePage {
    Q_OBJECT
public:
    qfFLEdit(fees::FeeRun& run, int estimateKind, Prompter& prompter, QWidget* parent = nullptr);
};

// "费率修改(%)-2": categories G..K (no secondary handling for J and K);
// "&O.确定" stores them and returns to page 2 of the fee dialog.
class qfFLEdit1 : public RatePage {
    Q_OBJECT
public:
    qfFLEdit1(fees::FeeRun& run, int estimateKind, Prompter& prompter, QWidget* parent = nullptr);
};
