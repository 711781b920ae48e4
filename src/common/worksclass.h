#pragma once

#include <QString>

// The works classes of a project (info.gclb, OpenProject::worksClass), by
// name. Classes 1 and 2 take the built-in fee rule and share the base-price
// library zqjjk.mdb; classes 3 and 4 take the supplementary rule (qf_bc.mdb)
// and each its own base-price library.
namespace works {

inline constexpr int kClass1 = 1; // 一类工程
inline constexpr int kClass2 = 2; // 二类工程
inline constexpr int kClass3 = 3; // 三类工程
inline constexpr int kClass4 = 4; // 四类工程

// Only these have fee rules: another number is a damaged header.
constexpr bool isClass(int worksClass) { return worksClass >= kClass1 && worksClass <= kClass4; }
// Classes 3 and 4: rates from the supplementary fee rule.
constexpr bool supplementaryRule(int worksClass) { return worksClass >= kClass3; }

// The fee run's class list offers the two classes of the project's rule:
// the first (1 or 3) at entry 0, the second (2 or 4) at entry 1. The class at
// `entry` of the list of the rule of `worksClass`; any entry but 0 is the
// second class.
constexpr int classAtEntry(int worksClass, int entry)
{
    return (supplementaryRule(worksClass) ? kClass3 : kClass1) + (entry == 0 ? 0 : 1);
}
// The entry of `worksClass` in its rule's list: 0 or 1.
constexpr int entryOfClass(int worksClass) { return worksClass == kClass1 || worksClass == kClass3 ? 0 : 1; }

// "一类工程" .. "四类工程": the name of class 1..4 as the windows list it and
// the fee result stores it; empty for another number.
inline QString className(int worksClass)
{
    static const QString names[] = {QStringLiteral("一类工程"), QStringLiteral("二类工程"), QStringLiteral("三类工程"),
                                    QStringLiteral("四类工程")};
    return isClass(worksClass) ? names[worksClass - 1] : QString();
}

} // namespace works
