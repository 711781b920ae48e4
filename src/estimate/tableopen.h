#pragma once

#include "common/status.h"
#include "estimate/editorline.h"
#include "estimate/editorsources.h"
#include "estimate/esttables.h"
#include "project/estimaterows.h"

#include <QSqlDatabase>
#include <QString>

#include <vector>

struct AppSettings;
struct OpenProject;

namespace pricing {
struct PricingState;
}

// The open step the two editors of one estimate table share (the table
// editor, tableeditor.h, and the ready-mixed concrete editor of adjust): the
// table read with its lines named, and the header boxes it starts with.
namespace editor {

// A table as an editor opens it: the files its lines are named from, its
// `dejg` row (a coefficient below 0.00001 is written as 1 at once: a stored 0
// means "no adjustment"), the coefficient as the box shows it, and its lines
// in `ljsx` order, named from the libraries, with the rows as stored beside
// them (for what the lines round away).
struct OpenedTable {
    EditorSources sources;
    esttables::LoadedTable table;
    QString coefficientText;
    EditorLines lines;
    std::vector<estrows::LineRow> rows;
};
Result<OpenedTable> openTable(const AppSettings& settings, OpenProject& open, const QSqlDatabase& project, int number);

// The header boxes of an editor of one table, as the table's `dejg` row gives
// them at loading: the table editor and the ready-mixed editor show the same
// header and start it the same way.
struct HeaderFields {
    QString nameText, quantityText, unitText, unitQuantityText, coefficientText;
    double quantity = 0;    // the stored quantity (gcl)
    qint16 unitQuantity = 0; // degclsl
    QString kindLetter;     // QuotaKindLetter: what the save stores as delx

    static HeaderFields of(const OpenedTable& opened);
};

// `text` becomes the unit price of table `tableIndex` (unitPriceText); where
// none can be computed (a unit quantity of 0) it keeps what it showed.
void updateUnitPriceText(QString& text, const pricing::PricingState& state, int tableIndex, int priceBasis,
                         const QString& unitQuantity, const QString& coefficient);

} // namespace editor
