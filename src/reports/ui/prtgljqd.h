#pragma once

#include "common/prices.h"
#include "reports/analysisforms.h"
#include "reports/ui/reportview.h"

#include <QSqlDatabase>

#include <vector>

class Prompter;
class QComboBox;

namespace reports {
class ReportGrid;
}

// The resource list "工料机清单" (display 9): every analysed resource under
// the heading of its type, with quantity, unit price and amount. The combo
// glj_lx shows all types ("全部", at base price) or one (at the price last
// chosen); "&J.换价" steps the price column through 市场价, 比选价 and 基  价,
// computing the amounts from the stored quantities and prices. The price
// selector is the view's own: the price-input setting of quota entry is left
// alone. "&F.返回" accepts the view.
class Prtgljqd : public reports::ReportView {
    Q_OBJECT
public:
    Prtgljqd(QSqlDatabase project, std::vector<analysis::ResourceType> types, Prompter& prompter,
             QWidget* parent = nullptr);

    // The price basis of the price column: 0 base, 1 market, 2 comparison.
    int priceBasis() const { return basis_; }
    void showAll();
    void showType(int entry); // 1-based combo entry
    void changePrice();

private:
    void fill(const std::vector<reports::ResourceListBlock>& blocks);
    void writePrices();

    QSqlDatabase project_;
    Prompter& prompter_;
    std::vector<analysis::ResourceType> types_;
    int basis_ = 0;
    QComboBox* combo_ = nullptr;
    reports::ReportGrid* grid_ = nullptr;
    // Per grid row: the resource line's stored quantity and prices.
    struct Line {
        int row = 0;
        double quantity = 0;
        Prices prices{};
    };
    std::vector<Line> lines_;
};
