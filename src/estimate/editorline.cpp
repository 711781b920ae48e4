/*
 * Builds the texts a table window shows for its lines and unit price, and reruns the pricing of a
 * whole table. The text functions only read what they are given, while priceEditorLines changes
 * both the pricing state and the lines. The two meet in a line's prices: for a percentage line the
 * run stores there the amounts it added, and lineCellText later shows them in the price column.
 */
#include "estimate/editorline.h"

#include "common/numtext.h"
#include "common/resourcecodes.h"
#include "estimate/pricing.h"

#include <cmath>

namespace editor {

QString kindSuffix(int kind)
{
    switch (kind) {
    case kKindAdded: return QStringLiteral(" 加");
    case kKindReplaced: return QStringLiteral(" 换");
    case kKindInserted: return QStringLiteral(" 插");
    case kKindChanged: return QStringLiteral(" 改");
    // Starred kinds are the plain kind plus 20, so a replaced line, 2, becomes 22.
    case kKindAdded + kStarred: return QStringLiteral(" 加*");
    case kKindReplaced + kStarred: return QStringLiteral(" 换*");
    case kKindInserted + kStarred: return QStringLiteral(" 插*");
    case kKindChanged + kStarred: return QStringLiteral(" 改*");
    case kKindMixComponent: return QStringLiteral(" 砼");
    case kKindHaul: return QStringLiteral(" 距");
    case kKindRebar: return QStringLiteral(" 钢");
    default: return QString();
    }
}

bool isAmountPriced(const QString& code)
{
    return pricing::isPercentageLine(code);
}

QString lineCellText(const EditorLine& l, int n, int column, int priceBasis)
{
    if (column == 0)
        return QString::number(n) + kindSuffix(l.kind);
    // A line opened for its code shows nothing yet.
    if (l.code.isEmpty())
        return QString();
    switch (column) {
    case 1: return l.info.found ? l.info.name : codes::nameOrCode(l.code, codes::notAvailable);
    case 2: return l.info.found ? l.info.detail.toString() : codes::notAvailable;
    case 3: return l.info.found ? l.info.unit : codes::notAvailable;
    case 4: {
        const QString text = num::format(l.consumption, 3);
        return l.bracketed ? QLatin1Char('(') + text + QLatin1Char(')') : text;
    }
    // The basis indexes the array directly, so callers must pass 1 to 3; 2 reads element 1, the
    // market price.
    case 5: return num::format(l.prices[size_t(priceBasis - 1)], 2);
    default: return QString();
    }
}

QString priceCaption(int priceBasis)
{
    return priceBasis == 2 ? QStringLiteral("市场价") : priceBasis == 3 ? QStringLiteral("比选价") : QStringLiteral("基价");
}

QString unitPriceCaption(const QString& unit)
{
    return QStringLiteral("每") + unit.trimmed() + QStringLiteral("单价(元)：");
}

std::optional<QString> unitPriceText(const pricing::TableTotals& t, int priceBasis, const QString& unitQuantity,
                                     const QString& coefficient)
{
    if (priceBasis < 1 || priceBasis > 3)
        return std::nullopt;
    const double u = priceBasis == 1 ? t.dejj : priceBasis == 2 ? t.descj : t.debxj;
    // A total of 250 over a quantity of 10 with a coefficient of 1.1 gives 27.50.
    const double price = u / num::val(unitQuantity) * num::val(coefficient);
    // Dividing by 0 yields infinity, or NaN when the total is 0 too; both end here.
    if (!std::isfinite(price))
        return std::nullopt;
    return num::format(price, 2);
}

Status priceEditorLines(pricing::PricingState& state, int tableIndex, EditorLines& lines,
                        const pricing::CostOptions& options, const std::function<void(EditorLine&)>& prepare)
{
    // A failed start is kept as the first failure, yet the lines are still priced.
    Status first = state.startTable(tableIndex);
    for (EditorLine& l : lines) {
        if (l.bracketed || l.isMixComponent())
            continue;
        // Must come before the pricing call, which reads whatever this changes in the line.
        if (prepare)
            prepare(l);
        Result<pricing::LineCost> cost = pricing::AddResourceCost(state, tableIndex, l, options);
        if (!cost.ok()) {
            // A later failure never replaces an earlier one.
            if (first.ok())
                first = cost.status();
            continue;
        }
        // A percentage line's prices are the amounts its pricing added.
        if (isAmountPriced(l.code))
            l.prices = cost->amounts;
    }
    return first;
}

} // namespace editor
