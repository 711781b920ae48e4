#pragma once

#include "project/briefquery.h"

#include <QDialog>
#include <QSqlDatabase>

#include <array>

class Prompter;
class QLabel;
class QPushButton;
class QTableWidget;

// The brief query "概预算文件简明查询" of one result file picked in the
// result-file list: its header in eight labels and its costs at base, market
// and comparison price in Grid1. Read-only; it fills itself again whenever it
// becomes active. Shown modally while the list holds the file open.
class jmcx : public QDialog {
    Q_OBJECT
public:
    jmcx(QSqlDatabase file, Prompter& prompter, QWidget* parent = nullptr, briefquery::StaleNote staleNote = {});

    // Filling: the labels and the grid from the file as it is now. A grid
    // without a fee result keeps its heading row and row 1 only; a fee
    // result older than the tables is said under the grid.
    void fill();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setUpGrid();

    QSqlDatabase file_;
    Prompter& prompter_;
    std::array<QLabel*, 8> labels_{}; // gcdhlbl .. djdqlbl, in the order of their texts
    QTableWidget* grid_;
    QLabel* staleNote_; // shown while the fee result is older than the tables
    briefquery::StaleNote staleWords_;
    QPushButton* command1_;
};
