#pragma once

#include "common/status.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

// One quota of the self-compiled library zbdek.mdb as every reader takes it:
// its `desm` row, its lines from `de` (consumption of line i in column i) and
// `xm` (code of line i in column 2i - 1, a second text in column 2i) up to
// the first code that is Null, blank or beyond the row, at most kSelfLines
// (126) of them, and the bracket marks of its `khk` rows. The library window
// (libraries/selfquotastore.h) keeps the file; quota entry reads it here, in
// the room below, so that both read one quota alike.
namespace entry {

struct SelfQuotaLine {
    QString code;
    double consumption = 0; // per unit quantity of the quota
    bool bracketed = false; // kept and shown in brackets, left out of totals and prices
    QString spare;          // the second text of the line in `xm`, which no reader uses
};

struct SelfQuota {
    int number = 0;
    QVariant name;           // desm.demc, Null when the quota has none
    double unitQuantity = 1; // desm.gcl: how many units of `unit` the consumptions cover
    QString unit;            // desm.gcldw
    std::vector<SelfQuotaLine> lines;

    QString nameText() const { return name.isNull() ? QString() : name.toString(); }
};

// The quota numbered `number`, or nothing when `desm` has no such row. A
// quota whose `de` or `xm` row is missing fails, naming it.
Result<std::optional<SelfQuota>> readSelfQuota(const QSqlDatabase& library, int number);

// The head row of quota `number` as `desm` holds it (zbdebh, demc, gcl,
// gcldw, as stored, Nulls kept), an empty record when there is none: for a
// reader that needs the quota's name and unit without its lines.
Result<QSqlRecord> readSelfQuotaHead(const QSqlDatabase& library, int number);

// Every quota of the library in stored order (the k-th is quota k), read in
// one pass over each table, for whoever lists or values the whole library.
Result<std::vector<SelfQuota>> readAllSelfQuotas(const QSqlDatabase& library);

// Adds a quota to the library as its next number and returns that number.
// The library store does it; a window below the library room is handed one.
using SelfQuotaWriter = std::function<Result<int>(const SelfQuota& quota)>;

} // namespace entry
