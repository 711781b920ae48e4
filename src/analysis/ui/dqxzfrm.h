#pragma once

#include "project/unitpricefile.h"

#include <QDialog>

#include <vector>

struct AppSettings;
struct TaskState;
class Prompter;
class QListWidget;
namespace unitprices {
struct PriceSheet;
}

// "单价库选择": picks the region unit-price file that the unit-price window
// takes its library prices from. Return ("&F.返 回", or a double-click) makes
// the file the window's price source: the shift prices of its ships and
// machines are worked out afresh in that file and the rows' library prices
// read from it. The project's own region and unit-price file stay; the choice
// lasts while the unit-price window is open. Cancel, Esc and the close box
// change nothing.
class dqXZfrm : public QDialog {
    Q_OBJECT
public:
    dqXZfrm(AppSettings& settings, TaskState& task, Prompter& prompter, unitprices::PriceSheet& sheet,
            QWidget* parent = nullptr);

    // The list of the working folder's unit-price files, in region order.
    // Without any: "工作目录中无单价文件！" and false (do not show the picker).
    bool load();
    // Command1: the selected file becomes the price source. A failure is
    // reported and the picker stays open.
    void returnPicked();

protected:
    void done(int result) override;

private:
    AppSettings& settings_;
    TaskState& task_;
    Prompter& prompter_;
    unitprices::PriceSheet& sheet_;
    std::vector<unitpricefile::RegionEntry> entries_;
    QListWidget* list_ = nullptr;
};
