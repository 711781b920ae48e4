#pragma once

#include "common/outputcodes.h"
#include "reports/pagesurface.h"

#include <QString>

#include <vector>

// The report catalogue of the output window and the options each report
// uses, as the table of outputs (common/outputcodes.h) describes them: the
// entries, their numbered texts, the group headings, the entry offered for
// preliminary estimates (概算) only and the boxes each entry shows.
namespace reports {

using output::Catalogue;

struct CatalogueEntry {
    output::Code code = output::Code::None;
    int level = 1; // 2: a child of the level-1 entry above it
    QString text;  // " 1. 概、预算表": the number within its level, then the caption
    bool group = false;
};

// The entries in order; `estimateKind` 1 (概算) adds the entries offered for
// preliminary estimates only to the print tree.
std::vector<CatalogueEntry> catalogue(Catalogue which, int estimateKind);
using output::isGroupHeading;

// The options of one report run, as one value: the reports never read the
// window's boxes.
struct OutputOptions {
    // Market price (市场价) when true, else comparison price (比选价): the
    // two form one exclusive pair, one of them always chosen.
    bool market = true;
    // Check1: subtotal marks (51) or picked estimate tables only (60, 75):
    // the entry's pick (output::Pick).
    bool check1 = false;
    // Check2: an Excel workbook instead of the printer or the sheet window.
    bool excel = false;
    Paper paper = Paper::A4; // zh; A3 and wide continuous paper are never offered

    // The price basis of the report builders: 2 market, 3 comparison.
    int priceBasis() const { return market ? 2 : 3; }
};

// Which option boxes the window shows for the chosen entry.
struct OptionView {
    bool paperEnabled = false; // Frame1: paper and Excel, print catalogue only
    bool excelShown = false;   // Check2
    bool pricesShown = true;   // scj, bxj
    bool check1Shown = false;
    QString check1Caption = QStringLiteral(" 小计");
};

// The view right after switching to a catalogue (dylx click); the chosen
// code is kept.
void switchCatalogue(Catalogue which, OptionView& view);
// The view and values after selecting `code` (table click): the boxes a
// report uses are shown, the others hidden; an entry whose Check1 is
// Box::Ticked (75) ticks it. A group heading only hides the Excel box.
void selectEntry(Catalogue which, output::Code code, OptionView& view, OutputOptions& options);
// The options as the report sees them: a hidden box is not obeyed (Excel
// applies only where the Excel box is shown, which is never the case in the
// display catalogue).
OutputOptions effectiveOptions(const OptionView& view, const OutputOptions& options);

} // namespace reports
