#pragma once

#include "common/prices.h"
#include "common/status.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <array>

class Prompter;

// The main results (成果表) of a project on one page, for the sheet window
// cgb and its Excel workbook alike, which are the same filled form
// (layouts/cgb.json): the project header, the cost lines at base, market and
// comparison price, and the technical-economic indices, the totals per unit
// of a quantity the user states when the report is made.
//
// What is read (the first row of each table; BuildMainResults has just
// refilled cgb from the fee result):
//   info         gcmc, wh, gcdh, djdq, bzr, jhr, bzrq
//   gystableres  jjgcfhj, gcfhj, bxjgcfhj (the totals), zxf, xxgcf1-3
//   cgb          the direct cost, labour, material, ship/machine cost and
//                construction fees at the three prices, in whole yuan
//
// The cells:
//   B5          "(外海)" followed by the name for offshore works, else the
//               name; a Null name counts as ""
//   B7 D7       project code, price region
//   B9 D9 F9    compiler, checker, date of compilation (Null: left empty)
//   D28 C29     the index unit, and "元/" followed by it
//   F28         the unit quantity, as a number
//   row 26      the totals (gystableres)
//   rows 12, 15, 17, 19, 21   the five lines of cgb
//   row 23      "专项费：" and the special fees in E and F, when they are not 0
//   row 24      "小型工程增加费：" and the small-works surcharge at market
//               price (xxgcf2) in E and at comparison price (xxgcf3) in F,
//               when xxgcf1 is not 0: each column agrees with its own total
//               in row 26, which includes the surcharge at its own price
//   row 30      ROUND(x26/F28,2) in D, E and F, with the value it computes
// Amounts are written as Format(x, "#0") gives them, whole yuan, under the
// form's "0.00" (3.4 is written 3 and shown 3.00); a Null amount leaves its
// cell empty, which row 30 reads as 0.
namespace reports {

class Sheet;
struct SheetBook;

// The index unit and the quantity of units the totals are divided by.
struct MainResultsIndex {
    QString unit;
    double quantity = 1;
};

// The two questions, asked until they have an answer: the unit ("请输入技术
// 经济指标单位：", no default) until it is not empty, so Cancel asks again;
// the quantity ("请输入指标的单位数量：", default "1") until the number it
// begins with (num::val: "1e3" 1000, "2,500" 2, "12abc" 12) is above 0. A
// quantity too large to compute with is named and asked again.
MainResultsIndex askMainResultsIndex(Prompter& prompter);

struct MainResultsData {
    QString name;   // B5 as written
    QString code;
    QVariant region;
    QString compiler;
    QString checker;
    QString date;
    std::array<QVariant, 3> totals; // base, market, comparison
    double specialFees = 0;
    Prices surcharge{}; // xxgcf1, xxgcf2, xxgcf3
    bool hasLines = false;             // cgb has a row
    std::array<std::array<QVariant, 3>, 5> lines; // rows 12, 15, 17, 19, 21
};

// Reads the three tables. A missing table or field is a failure (the result
// file is damaged or of another version); an empty table is not.
Result<MainResultsData> readMainResults(const QSqlDatabase& project);

// Writes the data and the index into the form as loaded.
Status fillMainResults(Sheet& sheet, const MainResultsData& data, const MainResultsIndex& index);

// The fill of the window and of the workbook: read, ask, write. A failed
// read is returned before anything is asked.
Status fillMainResultsBook(SheetBook& book, const QSqlDatabase& project, Prompter& prompter);

} // namespace reports
