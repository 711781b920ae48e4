#include "estimate/editorpricing.h"

#include "common/appsettings.h"
#include "common/errorreport.h"
#include "common/numtext.h"
#include "common/prompter.h"
#include "common/rounding.h"
#include "estimate/editormix.h"
#include "estimate/entrypricing.h"
#include "estimate/offshorefactors.h"
#include "estimate/pricing.h"
#include "estimate/resourcecode.h"
#include "estimate/unitpricestore.h"

#include <array>

namespace editor {

namespace {

bool isVessel(const QString& code)
{
    const QString group = code.left(2);
    return group >= QLatin1String("60") && group <= QLatin1String("69");
}

// Ships and the machine groups 1 to 10 are priced per shift.
bool hasShiftPrice(const QString& code)
{
    return code.left(2) >= QLatin1String("60") && code.left(6) < QLatin1String("70- 11");
}

// The market and comparison price of a typed code from the unit-price file,
// a missing one asked (with price input on, as quota entry asks it); nullopt
// when the user cancelled.
Result<std::optional<std::array<double, 2>>> unitPricesOf(const TypedLineContext& context, const TypedCode& checked,
                                                          double shownBase)
{
    const QString& code = checked.code;
    Result<std::optional<std::array<double, 2>>> stored = context.sources.unitPrices(code);
    if (!stored.ok())
        return stored.status();
    const std::optional<std::array<double, 2>> asStored(stored->value_or(std::array<double, 2>{0, 0}));
    // Quota entry asks nothing for a money or percentage item, and a mix the
    // editor expands is priced from its components at the consumption's
    // Enter. A line the user prices (starred) is asked its prices there too,
    // the missing row included; only a price its row lacks is asked here.
    if (context.settings.priceInputMode != 1 || entry::isMoneyOrPercentItem(code))
        return asStored;
    const bool starred = checked.library != Library::BasePrice || checked.info.userPriced;
    if (starred && !stored->has_value())
        return asStored;
    if (isEditorMixCode(code)) {
        Result<bool> mix = entry::MixPricedFromComponents(context.sources.mixLib, code);
        if (!mix.ok())
            return mix.status();
        if (*mix)
            return asStored;
    }
    // A price the unit-price file lacks is asked and stored as quota entry
    // asks it, so the line never takes a 0 that nobody typed.
    unitpricestore::Store file = context.sources.unitPriceStore();
    Result<std::optional<entry::UnitPrices>> asked =
        entry::TakeUnitPrices(file, context.prompter, code, entry::PricePromptLabel(checked.info.name, shownBase));
    if (!asked.ok())
        return asked.status();
    if (!*asked)
        return std::optional<std::array<double, 2>>();
    return std::optional<std::array<double, 2>>(std::array<double, 2>{(*asked)->market, (*asked)->comparison});
}

} // namespace

std::optional<TypedCode> checkTypedCode(QString& codeText, const EditorSources& sources, Prompter& prompter)
{
    const QString refused = QStringLiteral("料机编号输入错误！请重新输入或按“查询”键");
    TypedCode checked;
    const QString group = codeText.left(2);
    if (group == QLatin1String("60") || group == QLatin1String("70")) {
        const std::optional<QString> padded = pricing::PadResourceCode(codeText);
        if (!padded) {
            prompter.message(refused);
            return std::nullopt;
        }
        codeText = *padded;
    } else if (group == QLatin1String("BJ")) {
        checked.library = Library::SuppMachine;
    } else if (codeText.startsWith(QLatin1Char('B'))) {
        checked.library = Library::SuppMaterial;
    } else {
        codeText = pricing::PadResourceCode2(codeText);
    }
    checked.code = codeText;
    Result<ResourceInfo> info = sources.resource(checked.library, checked.code);
    if (!info.ok()) {
        showErrorMessage(prompter, info.status());
        return std::nullopt;
    }
    if (!info->found) {
        prompter.message(refused);
        return std::nullopt;
    }
    checked.info = *info;
    return checked;
}

Status priceTypedLine(EditorLine& l, const TypedCode& checked, const TypedLineContext& context)
{
    const QString& code = checked.code;
    const double b = checked.info.basePrice;
    // The market and comparison price from the unit-price file, for a line
    // whose base price is shown as `shownBase`; Cancel abandons the line.
    std::array<double, 2> mc{};
    auto takeUnitPrices = [&](double shownBase) -> Status {
        Result<std::optional<std::array<double, 2>>> unit = unitPricesOf(context, checked, shownBase);
        if (!unit.ok())
            return unit.status();
        if (!*unit)
            return entry::PriceInputCancelled();
        mc = **unit;
        return Status::success();
    };
    if (checked.library != Library::BasePrice) {
        if (Status s = takeUnitPrices(b); !s.ok())
            return s;
        l.prices = {b, mc[0], mc[1]};
        return Status::success();
    }
    auto shift = [&]() -> Result<std::array<double, 2>> { return context.sources.shiftPrices(code); };
    if (context.replacing) {
        if (l.offshore) {
            const double f = offshore::factorOf(code);
            if (Status s = takeUnitPrices(f * b); !s.ok())
                return s;
            l.prices = {f * b, f * mc[0], f * mc[1]};
        } else if (hasShiftPrice(code)) {
            Result<std::array<double, 2>> s = shift();
            if (!s.ok())
                return s.status();
            l.prices = {b, (*s)[0], (*s)[1]};
        } else {
            if (Status s = takeUnitPrices(b); !s.ok())
                return s;
            l.prices = {b, mc[0], mc[1]};
        }
        return Status::success();
    }
    // An added or inserted line: ships and labour carry the offshore factor
    // of an offshore table, with the factor as the line's note.
    if (isVessel(code)) {
        Result<std::array<double, 2>> s = shift();
        if (!s.ok())
            return s.status();
        const double f = context.offshoreTable ? offshore::kVesselFactor : 1.0;
        l.prices = {f * b, f * (*s)[0], f * (*s)[1]};
        l.offshore = context.offshoreTable;
        if (context.offshoreTable)
            l.note = offshore::factorText(offshore::kVesselFactor);
    } else if (offshore::isLabour(code)) {
        const double f = context.offshoreTable ? offshore::kLabourFactor : 1.0;
        if (Status s = takeUnitPrices(f * b); !s.ok())
            return s;
        l.prices = {f * b, rounding::cents(f * mc[0]), rounding::cents(f * mc[1])};
        l.offshore = context.offshoreTable;
        if (context.offshoreTable)
            l.note = offshore::factorText(offshore::kLabourFactor);
    } else {
        if (Status s = takeUnitPrices(b); !s.ok())
            return s;
        l.prices = {b, mc[0], mc[1]};
    }
    return Status::success();
}

} // namespace editor
