#pragma once

#include "common/status.h"
#include "common/ui/numberbox.h"
#include "libraries/regionprices.h"

#include <QDialog>
#include <QString>

#include <vector>

struct AppSettings;
class Prompter;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "工料单价维护   单价地区:N": the market and comparison prices of labour and
// materials in one region file. A type chosen in glLX lists its resources
// (names, units and base prices from the program folder's base-price
// library); the selected resource's prices as read and as now stand beside
// the list, the latter editable. OK asks "是否保存已修改的工料单价？" and writes
// the resources whose prices were changed, then asks "是否继续？". Choosing
// another type drops the changes not yet saved.
//
// Controls: gllist, Text1 (code), Label4 (base price), Label12 (unit), Label7
// and Label8 (prices as read), Text2 and Text3 (market and comparison price),
// glLX (type), Command1 (OK), Command2 (cancel).
class cldjEdit : public QDialog {
    Q_OBJECT
public:
    cldjEdit(AppSettings& state, Prompter& prompter, const QString& priceFile, int region, QWidget* parent = nullptr);

    // Fills the type choice; the list stays empty until a type is chosen.
    Status load();
    // A type chosen in glLX (its position).
    void chooseType(int index);
    // "&O.确定".
    void save();

    const std::vector<regionprices::ResourcePrice>& resources() const { return resources_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void showResource(int position);
    void priceEdited(QLineEdit* box, const QString& text);
    bool enterInBox(QLineEdit* box, QKeyEvent* event);

    AppSettings& state_;
    Prompter& prompter_;
    QString priceFile_;
    std::vector<regionprices::TypeChoice> types_;
    std::vector<regionprices::ResourcePrice> resources_;

    QListWidget* list_ = nullptr;   // gllist
    QLineEdit* code_ = nullptr;     // Text1
    QLabel* basePrice_ = nullptr;   // Label4
    QLabel* unit_ = nullptr;        // Label12
    QLabel* readMarket_ = nullptr;  // Label7
    QLabel* readComparison_ = nullptr; // Label8
    QLineEdit* market_ = nullptr;   // Text2
    QLineEdit* comparison_ = nullptr; // Text3
    QComboBox* typeBox_ = nullptr; // glLX
    // The resource shown and its prices as they were when it was shown: an
    // emptied box, or one whose text is no price, leaves the resource at them.
    int shownPosition_ = -1;
    regionprices::PricePair shownPrices_{};
    numberbox::Pending pending_; // a price box whose text is no price
};
