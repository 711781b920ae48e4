#pragma once

#include "common/status.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace db {
class Transaction;
}

// Write2DJK: a supplementary material's market price written into `cljg` of
// every region file dj<N>.djk of the working folder, however many there
// are. The code's row is updated and keeps its comparison price, or is added
// with comparison price 0 (the table's default).
//
// The files are written one after another, each in a transaction of its own
// and closed again, so that any number of them costs one open file at a time.
// What each file held for the code is remembered: when a file fails, the
// files already written are put back as they were, and undo() does the same
// for a caller whose own commit fails after the pass.
namespace supplib {

class MarketPricePass {
public:
    // What a file held for the code before the pass wrote it.
    struct Before {
        QString path;
        bool hadRow = false;
        QVariant market; // clscj as it was, when the file had a row
    };

    Status write(const QString& workDir, const QString& code, double market);
    // How many files hold the price now.
    int filesWritten() const { return static_cast<int>(written_.size()); }
    // Puts every file written back as it was. A file that cannot be put back
    // is named in the failure; the others are restored all the same.
    Status undo();

private:
    QString code_;
    std::vector<Before> written_;
};

// The library's transaction and the pass, as one action: the pass runs, then
// the library commits; when either fails, the library rolls back and every
// unit-price file is put back, so both stay as they were. Returns how many
// unit-price files hold the price (0: the working folder has none).
Result<int> commitWithMarketPrice(db::Transaction& library, const QString& workDir, const QString& code,
                                  double market);

} // namespace supplib
