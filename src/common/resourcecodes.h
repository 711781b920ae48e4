#pragma once

#include <QString>

// The resource codes the program itself acts on, named by what they are. The
// libraries give every code its name and prices; these are the few whose
// lines a rule, an analysis or a form treats apart. A code is three parts
// right-aligned in blanks ("50-  1- 1") and compares as text.
namespace codes {

// 人工: the labour day; listed first by the analyses, re-priced by the fee rule.
inline const QString labour = QStringLiteral("50-  1- 1");
// 船员: the crew day, a wage in the shift cost of ships.
inline const QString crew = QStringLiteral("50-  1- 2");
// 司机及机械使用工: the drivers' and operators' day, a wage in the shift cost of machines.
inline const QString machineOperators = QStringLiteral("50-  1- 3");

// 柴油 (机械用): diesel that machines burn; a shift-cost input and a main material.
inline const QString diesel = QStringLiteral("13-167- 7");
// 柴油 (船舶用): diesel that ships burn; counted with the machines' diesel.
inline const QString shipDiesel = QStringLiteral("13-167- 8");
// 汽油: petrol that machines burn; a shift-cost input and a main material.
inline const QString petrol = QStringLiteral("13-  8- 1");
// 重油: heavy oil that ships burn; a shift-cost input.
inline const QString heavyOil = QStringLiteral("13- 12- 1");
// 电: electricity; a shift-cost input and a main material.
inline const QString power = QStringLiteral("24- 53- 1");
// 水: water; the water of every concrete and mortar, a shift-cost input and a main material.
inline const QString water = QStringLiteral("24- 41- 1");
// 淡水 (船舶用): the fresh water of ships; a shift-cost input.
inline const QString shipWater = QStringLiteral("24- 41- 4");
// 煤: coal; a shift-cost input.
inline const QString coal = QStringLiteral("24- 79- 1");
// 木柴: firewood; a shift-cost input.
inline const QString firewood = QStringLiteral(" 3- 75- 1");

// 拖轮 294kW: the tug of the quotas; offshore works tow with the larger one in its place.
inline const QString smallTug = QStringLiteral("60-  7- 3");
// 拖轮 441kW: the tug of offshore works.
inline const QString largeTug = QStringLiteral("60-  7- 5");

// 混凝土拌和及运输费: money, priced by splitting it over labour, material and ship/machine.
inline const QString mixingAndHaul = QStringLiteral("27- 52- 1");

// What name, size text and unit read for a code that no library names any
// more (a deleted mix or supplementary item): the item's place keeps its code
// and prices, and a list shows the code before the name's "N/A", so the user
// can tell which item it was.
inline const QString notAvailable = QStringLiteral("N/A");
inline QString nameOrCode(const QString& code, const QString& name)
{
    return name == notAvailable ? code.trimmed() + QLatin1Char(' ') + name : name;
}

} // namespace codes
