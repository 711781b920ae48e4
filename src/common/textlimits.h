#pragma once

// The widths of the stored texts a user types, in the units of
// num::textWidth (every non-ASCII character counts 2). A typed text is cut to
// its width with num::cutToWidth where it is stored, and its box lets no more
// be typed, so a text never outgrows the place the printouts and lists give it.
namespace textlimits {

// dejg.demc, the name of an estimate table with its entry notes: the
// estimate and budget tables print it in two lines of 36 (the name split of
// the printout), so 72 is what they can show.
inline constexpr int kTableName = 72;

// Units (dejg.dedw, info.gcjldw, the supplementary library's units): the unit
// column of the printed tables is 12 mm wide, about 8 at the body font, the
// width the special fees keep their units in too.
inline constexpr int kUnit = 8;

// info.gcmc: printed after "工程名称：" at 10 mm in the page headers, with the
// project code at 110 mm: some 82 mm, 46 at 10 points.
inline constexpr int kProjectName = 46;

// info.bzr and info.jhr, the compiler and the checker: ten Chinese characters.
inline constexpr int kPersonName = 20;

// info.bzrq: a date as typed ("2009-7-5").
inline constexpr int kDate = 20;

// The units named on the cover (编制单位, 审查单位, 建设单位): the reviewing
// unit stands in C38 before the owner's label in F38, some 61 mm at 14
// points, twelve Chinese characters.
inline constexpr int kOrganisation = 24;

// A compiler's certificate number on the cover.
inline constexpr int kCertificate = 20;

// dqsm.dqsm, the description of a price region, shown after its number in
// the region lists.
inline constexpr int kRegionDescription = 40;

// Names and models of the supplementary materials, ships and
// machines, in the width the analysis printouts give the name and
// model columns.
inline constexpr int kResourceName = 30;
inline constexpr int kResourceSpec = 20;

// A number that is also kept as text (a haul distance in the table name and
// its note): longer numbers than this are no distances or contents.
inline constexpr int kNumberText = 12;

} // namespace textlimits
