#pragma once

#include "common/prices.h"
#include "common/status.h"
#include "estimate/entrypricing.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

// Concrete and mortar mixes (codes "26-..."): the mix library hntsj.mdb gives
// each its components and their quantities per unit of the mix. When a mix
// line is written into an estimate table, one component line (kind 10) per
// component follows it directly, and the mix line is priced from them.
namespace entry {

enum class MixKind {
    Concrete,     // a concrete family row: slots of code and quantity
    CementMortar, // a `snsj` row: cement, sand and water with fixed codes
    WholeTable,   // every row of a table is one component
};

// Where the components of a mix code stand in hntsj.mdb.
struct MixSource {
    MixKind kind = MixKind::Concrete;
    QString table;
    // Concrete families: the first and the last column holding a component
    // code (6 and 32, 34 or 36); the quantity stands in the column after each.
    int firstCodeColumn = 6;
    int lastCodeColumn = 0;
};

// A slot of a concrete family table: its code column and its quantity column.
struct SlotColumns {
    QString code;
    QString quantity;
};
// The slots of a family table found by the names of its columns (given in
// declared order): each code column, a name holding "bh" after its stem
// (snbh, wjjbh1), whose quantity column, the same name without "bh" (sn,
// wjj1), the table has. The key bh and the frost grade kdbh are no slot; a
// column of any other name, wherever it stands, is no part of a slot and
// shifts none.
std::vector<SlotColumns> slotColumnsOf(const QStringList& columns);

// MixSourceFor: the mix source of a code, or nothing. The first rule that
// fits wins: families "26-  1".."26- 20"; prefix "26- 38" (cement mortars,
// `snsj`); prefixes "26- 39".."26- 42" (`hysj`, `lhsj`, `lqsj`, `gxsj`);
// "26- 43- 2" (`c60snsj`); "26-114- 1" (`njjphb`).
std::optional<MixSource> MixSourceFor(const QString& code);

// Which slots of a concrete family row give components. Quota entry passes
// over every slot without a code or without a quantity; the estimate-table
// editor takes every slot that holds a code, a quantity of 0 included. Both
// read the row to its last slot: a slot without a code between filled ones
// (a row a library was given by hand or restored from elsewhere) never cuts
// the mix short, so no component is priced away.
enum class SlotRule { SkipUnused, EveryCoded };

// One component of a mix as the mix library gives it.
struct MixComponent {
    QString code;
    double quantity = 0; // per unit of the mix, as the library holds it
};

// What the mix library holds for one mix code.
struct MixRows {
    bool found = false;     // the family or mortar row exists (a whole table always counts as found)
    QString name;           // a family row's mix name (column 1)
    QVariant frostGrade;    // a family row's `kdbh`
    std::vector<MixComponent> components; // in the order of the source
};

// Reads the components of `code` from its source in hntsj.mdb: a family row
// by its slots, a `snsj` row as cement (" 4-  1- 5" for "26- 38-11" alone,
// else " 4-  1- 4"), sand and water, a whole table row by row in stored
// order. The code enters the query as a bound value.
Result<MixRows> ReadMixRows(const QSqlDatabase& mixLib, const MixSource& source, const QString& code,
                            SlotRule rule);

// A concrete mix (families "26-  1".."26- 20") costs what its components
// cost: without its row in the mix library its price cannot be computed, and
// a table never takes it at 0. The sentence that names such a mix, with its
// grade when it is known ("C30"); each caller adds what it did about it.
QString missingConcreteMixText(const QString& code, const QString& gradeText = QString());
// Success unless `code` is a concrete mix that the mix library lacks; that
// failure carries missingConcreteMixText() and `consequence` after it.
Status RequireConcreteMix(const QSqlDatabase& mixLib, const QString& code, const QString& consequence,
                          const QString& gradeText = QString());

// A mix whose market and comparison price are the sum of its components: a
// concrete family always (a concrete without its row cannot be priced at
// all); a mortar or whole-table mix when its source gives it components (not
// the mortar "26- 38- 5", nor one whose row the library lacks). Such a mix has
// no market or comparison price of its own to ask for.
Result<bool> MixPricedFromComponents(const QSqlDatabase& mixLib, const QString& code);

// One component line of a mix as written into `data`.
struct MixComponentLine {
    QString code;
    double quantity = 0;         // per unit of the mix, as the library holds it
    Prices prices{}; // base, market, comparison, unrounded
    double storedQuantity() const; // `de`: the quantity to three decimals
};

// AddMixComponents: the components of mix line n (code `code`) in the order
// the mix source gives them, priced: base price from `nhcl` (a concrete slot
// whose code begins "B": from `bccltab`), market and comparison price from
// `cljg` with price input on, asked (and not stored) when `cljg` lacks them
// or holds them as 0; Cancel on a question fails with PriceInputCancelled().
// Their amounts (quantity x price) are added to the mix line's prices in the
// entry buffer: all three for a concrete, market and comparison only for a
// mortar or whole-table mix. The mortar "26- 38- 5" and codes without a
// source have no components. A concrete mix that the mix library lacks fails
// (its price would be 0); a mortar without its row keeps its own prices. A
// component that its library lacks takes base price 0, with a warning that
// names its code. The caller writes the mix row and the returned component
// rows.
Result<std::vector<MixComponentLine>> AddMixComponents(const EntryContext& context, const QString& code, int n);

} // namespace entry
