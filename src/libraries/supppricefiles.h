#pragma once

#include "common/status.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace db {
class Transaction;
}

// Write2DJK: a supplementary material's market price written into `cljg` of
// every region file dj<N>.djk of the working folder, however many there
// are. The code's row is updated and keeps its comparison price, or is added
// with comparison price 0 (the table's default).
//
// The library and every region file change together or not at all, even when
// the program is killed half-way. SQLite commits several files as one when
// they are attached to one connection, but only ten or so at a time, and a
// folder may hold hundreds of region files. So the files are written in
// batches, each batch committed together with a record of what each of its
// files held for the code, kept in an undo file beside the library
// (kPriceUndoFile). The undo file is attached to the library's connection,
// and the library's commit empties it in the same transaction. At every
// moment, then, either the library is old and the undo file names each region
// file that holds the new price, or the library is new and the undo file
// holds nothing. recoverMarketPrices() puts back what the undo file names: a
// save that fails does it at once, and after a crash the next opening of the
// library's windows, or the next save, does.
namespace supplib {

inline constexpr char kPriceUndoFile[] = "bcclprice.undo";

// Puts back the region files that an interrupted save wrote without its
// library commit, then removes the undo file. Nothing to do (and no failure)
// when the working folder holds no undo file. A file that cannot be put back
// is named in the failure, and the undo file stays for the next attempt.
Status recoverMarketPrices(const QString& workDir);

// One save of a material with its market price. Made before the library's
// transaction begins, which it cannot attach the undo file inside.
class MarketPriceSave {
public:
    // Puts back what an interrupted save left (recoverMarketPrices), lists
    // the region files of `workDir` and, when there are any, creates the
    // undo file and attaches it to `library`.
    MarketPriceSave(const QSqlDatabase& library, QString workDir);
    // Detaches the undo file and removes it once it holds nothing.
    ~MarketPriceSave();
    MarketPriceSave(const MarketPriceSave&) = delete;
    MarketPriceSave& operator=(const MarketPriceSave&) = delete;

    const Status& status() const { return status_; }

    // The pass, then the library's commit (the undo records emptied in it).
    // When either fails, the region files written are put back and the
    // library's transaction is left to roll back, so both stay as they were.
    // Returns how many region files hold the price (0: the folder has none).
    Result<int> commit(db::Transaction& libraryTransaction, const QString& code, double market);

private:
    QSqlDatabase library_;
    QString workDir_;
    QStringList files_;
    Status status_;
    bool attached_ = false;
};

} // namespace supplib
