#pragma once

// The goals of the benchmarks, in one place: each is the most a pass may cost
// as a ratio to the bare I/O of the same rows measured in the same run (the
// median of the repetitions, on a quiet machine). A benchmark takes its goal
// from here and never states one of its own.
namespace goals {

// Re-pricing every table of the project from its lines.
inline constexpr double kRepricing = 2.0;
// The header's OK with the works class changed: base prices, every table, the bill items.
inline constexpr double kClassChange = 2.0;
// The result-file list's open, against a bare VACUUM INTO of the file.
inline constexpr double kOpen = 1.5;
// The same open of a file protected by a password.
inline constexpr double kOpenWithPassword = 1.6;
// The compilation window's list of tables, against a bare read of `dejg`.
inline constexpr double kCompilationList = 2.0;
// Entering one quota item.
inline constexpr double kEntry = 2.0;
// The table editor's save.
inline constexpr double kEditorSave = 2.0;
// Every other whole-project pass (analysis, fee run, report builders,
// printouts, exports, merge, pack, save as, conversions, library passes), at
// 64 tables as at 512.
inline constexpr double kWholeProjectPass = 2.0;

} // namespace goals
