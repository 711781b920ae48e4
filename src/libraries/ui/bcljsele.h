#pragma once

#include "libraries/supplibrary.h"

#include <QDialog>
#include <QStringList>

#include <vector>

class QTableWidget;

// "选择补充料机": the items of one kind listed by code, to tick for an
// output. A double-click on a row ticks it (its number gets "√") or unticks
// it; every row can be ticked. "&O.确定" closes the chooser with the ticked
// codes in list order (tickedCodes()); "&Q.退出", Esc and the close box close
// it without output. Ticks start empty at every opening.
//
// Controls: Grid1 (序号, 名称, 规格, 单位), okcmd, quitcmd.
class bcljSele : public QDialog {
    Q_OBJECT
public:
    bcljSele(const std::vector<supplib::ItemName>& items, QWidget* parent = nullptr);
    ~bcljSele() override;

    // A double-click on grid row `row` (0 for the first item).
    void toggle(int row);
    QStringList tickedCodes() const;

private:
    std::vector<supplib::ItemName> items_;
    std::vector<bool> ticked_;
    QTableWidget* grid_ = nullptr;
};
