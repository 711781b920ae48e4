#pragma once

#include <QString>

// The price kinds the screen views switch between: 1 base (基价), 2 market
// (市场价), 3 comparison (比选价). Each press of a view's price button steps
// 1 -> 2 -> 3 -> 1 (esttables::nextPriceBasis).
namespace reports {

// "基价", "市场价", "比选价"; any other kind reads as the base price.
inline QString priceKindName(int kind)
{
    switch (kind) {
    case 2: return QStringLiteral("市场价");
    case 3: return QStringLiteral("比选价");
    default: return QStringLiteral("基价");
    }
}

} // namespace reports
