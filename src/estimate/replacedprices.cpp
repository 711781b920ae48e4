/*
 * Asks the user for a line's prices through the prompter and puts them into the line. The library
 * lookup supplies the label and the offered base price; the unit-price lookup then decides whether
 * the dialogue ends after the base price or goes on to two more questions. The line is assigned
 * only just before the two successful returns, so an early return leaves its prices untouched.
 */
#include "estimate/replacedprices.h"

#include "common/inputfilters.h"
#include "common/numtext.h"
#include "common/prompter.h"
#include "estimate/editorline.h"
#include "estimate/entrypricing.h"

namespace editor {

Status AskReplacedResPrices(const EditorSources& sources, Prompter& prompter, EditorLine& line)
{
    Result<ResourceInfo> info = sources.resource(displayLibrary(line.code), line.code);
    if (!info.ok())
        return info.status();
    QString label;
    double offered = 0;
    if (info->found) {
        label = QStringLiteral("请输入") + info->name;
        if (!info->detail.isNull())
            label += QLatin1Char(',') + info->detail.toString();
        label += QLatin1Char('(') + info->unit + QLatin1Char(')');
        offered = info->basePrice;
    } else {
        // The label stays empty in this case, so the questions that follow start directly with the
        // kind of price.
        prompter.message(QStringLiteral("该工料机不存在！基价替换为0"));
    }
    const std::optional<double> base = inputfilters::askNumberOrCancel(
        prompter, label + QStringLiteral("基价(原基价(元)：") + num::format(offered, 2) + QStringLiteral(")？"),
        QString(), num::numberText(offered), QStringLiteral("基价"));
    if (!base)
        return entry::PriceInputCancelled();

    Result<std::optional<std::array<double, 2>>> unit = sources.unitPrices(line.code);
    if (!unit.ok())
        return unit.status();
    // Only the base price is set here: the line's market and comparison price keep what the caller
    // put there.
    if (unit->has_value()) {
        line.prices[PricedLine::Base] = *base;
        return Status::success();
    }
    // Both answers are taken before the file is written, so a Cancel at the
    // second leaves the file as it was.
    const std::optional<double> market = inputfilters::askNumberOrCancel(
        prompter, label + QStringLiteral("市场价(原市场价(元)：0.00)？"), QString(), QStringLiteral("0"),
        QStringLiteral("市场价"));
    if (!market)
        return entry::PriceInputCancelled();
    const std::optional<double> comparison = inputfilters::askNumberOrCancel(
        prompter, label + QStringLiteral("比选价(原比选价(元)：0.00)？"), QString(), QStringLiteral("0"),
        QStringLiteral("比选价"));
    if (!comparison)
        return entry::PriceInputCancelled();
    Status added = sources.addUnitPrices(line.code, *market, *comparison);
    if (!added.ok())
        return added;
    // Assigned after the new row was accepted, so a failed write cannot leave the line with prices
    // that the file lacks.
    line.prices = {*base, *market, *comparison};
    return Status::success();
}

} // namespace editor
