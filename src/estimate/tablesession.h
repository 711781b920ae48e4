#pragma once

#include "common/outputcodes.h"
#include "common/status.h"
#include "estimate/esttables.h"
#include "estimate/pricing.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <vector>

// The compilation window's memory of the open project's estimate tables: the
// list rows, the TableTotals records (entry k = list row k = table k + 1, kept
// in the program's PricingState), and what the rename, sort, quantity and
// report-pick tasks hold until they end. Nothing here writes the file; the
// window calls the writes of esttables.h when the user confirms.
class TableSession {
public:
    explicit TableSession(pricing::PricingState& pricing);

    // GjbLoad: every row and record from the file's `dejg` rows, in number
    // order. Ticks, the sort order and the quantity marks start afresh.
    Status load(const QSqlDatabase& project);

    int count() const { return int(rows_.size()); }
    // The tables' numbers (gjbxh) as read, in list order.
    std::vector<int> numbers() const;
    const pricing::TableTotals& table(int row) const;
    // The quantity as stored in the file (the record holds it rounded "#0.00").
    double storedQuantity(int row) const;
    // The row text without a tick.
    const QString& rowText(int row) const { return rows_.at(static_cast<size_t>(row)); }
    // The row text as listed during a report pick: "√" in front when ticked
    // in the pick's list (output::Pick: the subtotal marks, or the tables
    // output).
    QString displayText(int row, output::Code outputItem) const;

    // A table added at the end by an import: its record and the import's row form.
    Status appendImported(const esttables::LoadedTable& table);
    // A table that another window rewrote or added (number = row + 1): its
    // record and its row in the list form.
    Status setTable(int row, const esttables::LoadedTable& table);

    // ----- Rename, sort and quantity tasks share one backup ----------------

    // Taken when such a task begins: TableTotalsBackup := TableTotals; the sort
    // order is 1..n again and no first sort pick is pending.
    void beginTask();
    // TableTotals := TableTotalsBackup and every row rebuilt from its record;
    // no quantity is marked any more.
    void restoreBackup();

    // Rename: the new name, cut to the width of a table name, in the record
    // and the row. An empty name keeps the old one (returns false).
    bool rename(int row, const QString& name);
    QStringList names() const;
    // Whether a name differs from the backup the task began with.
    bool namesChanged() const;

    // Sort: moves the table at position `source` to position `target` (both
    // 1..n) in the records, the rows and the sort order (gjbPXProc).
    void move(int source, int target);
    // For each position, the number the table standing there had when the
    // sort began (SortOrder).
    const std::vector<int>& sortOrder() const { return sortOrder_; }
    // The two picks of a move: the first remembers the table, the second moves it.
    bool sortSecondPick() const { return sortSecondPick_; }
    void pickSortSource(int number);
    // Completes the move to `number`; returns whether a move was pending.
    bool pickSortTarget(int number);
    void clearSortPick() { sortSecondPick_ = false; }
    // Whether the moves made since the sort began have changed the order.
    bool orderChanged() const;

    // Quantities: QuantityTotals filled from the records with the quantities
    // as stored, each amount taken to the table's whole quantity as the
    // documents price it
    // (rounding::tableAmounts, the adjustment coefficient in; 0 when the unit
    // quantity is 0); no table marked.
    void beginQuantities();
    const pricing::TableTotals& quantityTotals(int row) const;
    // Whether quantity q keeps the table's amounts to the cent
    // (pricing::CheckQuantityAmounts); the failure says why.
    Status quantityFits(int row, double q) const;
    // Enter in the quantity box with the value q (to three decimals as the
    // table stores it): when q differs from the quantity the table has and
    // fits, the record and QuantityTotals take it, the
    // amounts follow and the table is marked. Returns whether it was taken.
    bool enterQuantity(int row, double q);
    std::vector<double> quantities() const;
    // The quantity the table has now: the one the quantity task took for it,
    // else the one stored in the file.
    double quantity(int row) const;
    const std::vector<bool>& quantityChanged() const { return quantityChanged_; }
    // Whether a table is marked: a quantity was taken and not yet saved or dropped.
    bool quantitiesChanged() const;
    void clearQuantityMarks();

    // ----- Report picks ----------------------------------------------------

    // Ticks a row in the list of the pick (output::Pick::Subtotals:
    // TablesToPrint, output::Pick::Tables: SelectedTables), or unticks it;
    // other picks tick nothing.
    void toggleTick(int row, output::Code outputItem);
    bool ticked(int row, output::Code outputItem) const;
    void clearTicks();
    // Index = table number - 1, entries 0..512, as the printouts read them.
    const std::vector<bool>& tablesToPrint() const { return tablesToPrint_; }
    const std::vector<bool>& selectedTables() const { return selectedTables_; }

private:
    pricing::TableTotals& record(int row);
    void rebuildRow(int row);
    std::vector<bool>* tickList(output::Code outputItem);
    const std::vector<bool>* tickList(output::Code outputItem) const;

    pricing::PricingState& pricing_;
    std::vector<QString> rows_;
    std::vector<double> storedQuantities_;
    std::vector<pricing::TableTotals> backup_;         // TableTotalsBackup
    std::vector<pricing::TableTotals> quantityTotals_; // QuantityTotals
    std::vector<bool> quantityChanged_;                // QuantityChanged
    std::vector<int> sortOrder_;                       // SortOrder / SortOrderWork
    bool sortSecondPick_ = false;
    int sortSourceNo_ = 0;
    std::vector<bool> tablesToPrint_;
    std::vector<bool> selectedTables_;
};
