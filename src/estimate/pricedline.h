#pragma once

#include "common/prices.h"

#include <QString>

#include <array>
#include <vector>

// One line of an estimate table as pricing sees it: the fields of its `data`
// row that the totals, the mix prices and the percentage lines read. The lines
// of the table being entered, edited or priced are a vector of these in table
// order, line n being element n - 1; a line carries its code, consumption,
// prices and flags together, so no reader or writer has to keep the code and
// the prices of one line at different indexes.
struct PricedLine {
    enum Price { Base = 0, Market = 1, Comparison = 2 };

    QString code;             // ljbh, a ResourceCode
    double consumption = 0;   // de; the percentage on a percentage line, money on "27- 52- 1"
    Prices prices{};          // jj, scj, bxj
    bool bracketed = false;   // kh = 1: shown, left out of the totals
    int kind = 0;             // delx: 10 mix component, 21..24 starred, 50 haul, 60 rebar
    bool offshore = false;    // wh = 1: the stored prices carry the offshore factor
    qint64 rowId = 0;         // the data row the line was read from; 0 when not stored yet

    static constexpr int kMixComponent = 10;
    bool isMixComponent() const { return kind == kMixComponent; }
};

using PricedLines = std::vector<PricedLine>;
