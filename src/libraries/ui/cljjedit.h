#pragma once

#include "common/status.h"
#include "libraries/regionprices.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <vector>

struct AppSettings;
class Prompter;
class QTableView;

// The rows of the base-price library that the user maintains, as the base
// price grid shows them: code, name, size text, unit and base price
// ("0.00"); only the base price is editable. Edits are held here until the
// dialog's OK saves them.
class BasePriceModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Code, Name, Detail, Unit, Price, ColumnCount };

    explicit BasePriceModel(QObject* parent = nullptr);

    void setRows(std::vector<regionprices::BasePriceRow> rows);
    // The codes and prices of the rows whose base price was changed.
    std::vector<std::pair<QString, double>> changes() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A base price takes the number typed (num::readTyped, a price of 0 or
    // more that keeps its cents); any other text is refused with
    // priceRefused() and the price stays.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // The refusal of a typed base price, naming the box and what is wrong.
    void priceRefused(const QString& refusal);

private:
    std::vector<regionprices::BasePriceRow> rows_;
    std::vector<double> read_; // the prices as read
};

// "工料基价维护": the base prices the user maintains (jj_id 1) in the working
// folder's base-price library zqjjk.mdb, edited in place in Grid1. OK asks
// "是否保存已修改的工料基价？" when a price was changed (with none, it
// closes): Yes stores every change in one transaction, No drops them all.
// Cancel and the close box drop them without a question. A typed price that
// is refused is told at once, naming the box.
//
// Controls: Grid1 (the grid), Command1 (OK), Command2 (cancel).
class cljjEdit : public QDialog {
    Q_OBJECT
public:
    cljjEdit(AppSettings& state, Prompter& prompter, QWidget* parent = nullptr);

    // Reads the rows; a library that cannot be read is reported and leaves
    // the grid empty.
    void load();
    // "&O.确定".
    void save();

    BasePriceModel* model() const { return model_; }

private:
    AppSettings& state_;
    Prompter& prompter_;
    BasePriceModel* model_ = nullptr;
    QTableView* view_ = nullptr;
};
