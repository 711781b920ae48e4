/*
 * Builds the numbered entry list of a report catalogue and works out which option boxes go with
 * the chosen entry. The table of outputs drives both: one pass over it yields the entries, and a
 * lookup by code yields the box settings. The window's state lives in the caller's OptionView and
 * OutputOptions, which switching and selecting change in place. Hiding a box does not clear its
 * value, so a report should get its options through effectiveOptions, which masks the hidden ones.
 */
#include "reports/catalogue.h"

namespace reports {

namespace {

// Keep leaves the flag as the previous selection or switch set it; Ticked counts as shown.
void apply(output::Box box, bool& shown)
{
    if (box != output::Box::Keep)
        shown = box != output::Box::Hidden;
}

} // namespace

std::vector<CatalogueEntry> catalogue(Catalogue which, int estimateKind)
{
    std::vector<CatalogueEntry> entries;
    int top = 0;
    int child = 0;
    for (const output::Output& row : output::outputs()) {
        // Rows are skipped before they are counted, so the printed numbers have no gaps.
        if (row.catalogue != which || (row.preliminaryOnly && estimateKind != 1))
            continue;
        if (row.level == 1) {
            ++top;
            child = 0;
        } else {
            ++child;
        }
        const int position = row.level == 1 ? top : child;
        entries.push_back({row.code, row.level,
                           QStringLiteral(" %1. %2").arg(position).arg(QString::fromUtf8(row.caption)),
                           row.kind == output::Kind::Heading});
    }
    return entries;
}

void switchCatalogue(Catalogue which, OptionView& view)
{
    view.paperEnabled = which == Catalogue::Print;
    if (which == Catalogue::Print) {
        view.pricesShown = true;
        view.check1Shown = true;
    }
}

void selectEntry(Catalogue which, output::Code code, OptionView& view, OutputOptions& options)
{
    // Cleared before the lookup, so an unknown code or one of the other catalogue leaves Excel
    // hidden and the other boxes untouched.
    view.excelShown = false;
    const output::Output* row = output::find(code);
    if (!row || row->catalogue != which)
        return;
    apply(row->check1, view.check1Shown);
    view.excelShown = row->excel != output::Excel::None;
    apply(row->prices, view.pricesShown);
    // A Check1 the entry shows is named after its use: the tables picked,
    // or the subtotal marks.
    if (row->check1 == output::Box::Shown || row->check1 == output::Box::Ticked)
        view.check1Caption =
            row->pick == output::Pick::Tables ? QStringLiteral(" 选择估价表") : QStringLiteral(" 小计");
    // Only ever sets the tick: a later entry that hides Check1 leaves the value true, and
    // effectiveOptions drops it.
    if (row->check1 == output::Box::Ticked)
        options.check1 = true;
}

OutputOptions effectiveOptions(const OptionView& view, const OutputOptions& options)
{
    OutputOptions effective = options;
    // paperEnabled is tested too because switchCatalogue does not reset excelShown, which may
    // still be true from a print entry.
    effective.excel = options.excel && view.excelShown && view.paperEnabled;
    effective.check1 = options.check1 && view.check1Shown;
    return effective;
}

} // namespace reports
