#pragma once

#include "common/status.h"
#include "fees/feecategories.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

// The fee result views, a chain of four windows over the stored result of
// the last fee run (gystableres, qfhzb1, flhz): the overview of the
// project's costs, the construction cost of each works category, the fee
// kinds totalled over the categories, and the fee build-up of one category.
// Each reads the tables when it opens; none writes.
namespace reports {

// ----- Fee overview ("各类取费一览表") ----------------------------------------

struct FeeOverview {
    QString codeLabel;   // "工程代号：" + gcdh
    QString nameLabel;   // "工程名称：" + gcmc
    QString regionLabel; // "单价地区：" + djdq
    // Grid rows 1..6 by base, market, comparison price, in whole yuan as
    // every document shows them (rounding::closingFigures); row 5 stays empty.
    std::array<std::array<QString, 3>, 6> amounts;
    QStringList remarks; // three lines, a fourth with the expansion factor for 概算
};

// nullopt when the project has no fee result.
Result<std::optional<FeeOverview>> readFeeOverview(const QSqlDatabase& project, int estimateKind);

// ----- Construction cost by works category ("各类工程建安工程费用表") --------

struct CategoryCostRow {
    QString caption;
    QString rate;   // fl<n>, "#0.00"
    QString ranges; // gjbh<n> as stored
    std::array<QString, 3> amounts; // direct cost + tax (+ fees for 1..12), "#0"
};

// Rows 1..14 = categories 1..14. A fee category (1..12) whose rate is 0
// shows its caption alone; so does every row when there is no fee summary.
// The amounts at the base, market and comparison price add up the
// category's direct cost, fees and tax as the fee summary and the fee
// detail show them in whole yuan (feeSummaryFiguresAtPrice), so that the
// rows add up to the fee overview's direct cost and fees at each price.
Result<std::array<CategoryCostRow, fees::kCategories>> readCategoryCosts(const QSqlDatabase& project);

// ----- Fee kind totals ("取费汇总明细") ---------------------------------------

// Rows 1..13 of the grid: the caption and the total, "#0". Each total is
// the figure the fee summary's sheet 2 shows for it, in whole yuan: the six
// other direct fees and the two indirect fees summed over categories 1..11
// before rounding and made to add up to their group rows, the groups and
// the profit to the fees without tax (feeSummaryFigures); the tax at the
// market and at the comparison price what each price's fees leave after
// the fees without tax.
Result<std::array<std::array<QString, 2>, 13>> readFeeKindTotals(const QSqlDatabase& project);

// ----- Fee build-up of one category ("分类取费明细") --------------------------

// The amounts are the fee detail's figures in whole yuan (feeSummaryFigures,
// categoryKindFigures): a category's kinds add up to its group rows and
// these with the profit to its fees as the fee summary shows them, and each
// kind summed over the categories is the kind total of the view before. The
// rates are as stored.
struct CategoryFeeDetail {
    double otherDirectFee = 0;
    double winterRainNightFee = 0;
    double materialRehandlingFee = 0;
    double constructionAuxFee = 0;
    double mobilisationFee = 0;
    double tempFacilitiesFee = 0;
    double offshoreTugFee = 0;
    double managementFee = 0;
    double financialFee = 0;
    double indirectFee = 0;
    double profit = 0;
    double taxMarket = 0;
    double taxComparison = 0;
    double otherDirectPct = 0;
    double winterRainNightPct = 0;
    double materialRehandlingPct = 0;
    double constructionAuxPct = 0;
    double mobilisationPct = 0;
    double tempFacilitiesPct = 0;
    double offshoreTugPct = 0;
    double managementPct = 0;
    double financialPct = 0;
    double indirectPct = 0;
    double profitPct = 0;
};

struct FeeDetails {
    std::array<CategoryFeeDetail, fees::kCategories> records; // by category - 1; 12 profit and tax only, 13 tax only, 14 nothing
    double taxPct = 0;          // gystableres.tax to two decimals
    std::vector<int> offered;   // the categories the choice lists, in order
};

// Every category's build-up. A category is offered when its market-price
// tax as stored is not 0; 14 never.
Result<FeeDetails> readFeeDetails(const QSqlDatabase& project);

// The category's caption in the choice list (1..13).
QString feeDetailCaption(int category);

// Rows 1..13 of the grid for one category: caption, rate, amount; the
// amounts in whole yuan ("#0"), as they are carried.
std::array<std::array<QString, 3>, 13> feeDetailRows(const CategoryFeeDetail& detail, double taxPct);

} // namespace reports
