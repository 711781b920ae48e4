#pragma once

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

} // namespace works
