#include "analysis/unitprices.h"

#include "common/appsettings.h"
#include "common/openproject.h"
#include "common/database.h"
#include "common/errorreport.h"
#include "common/numtext.h"
#include "common/progress.h"
#include "common/rounding.h"
#include "common/staleflags.h"
#include "estimate/basepricestore.h"
#include "estimate/entrysources.h"
#include "estimate/offshorefactors.h"
#include "estimate/pricing.h"
#include "estimate/repricing.h"
#include "estimate/suppstore.h"
#include "estimate/tablesave.h"
#include "estimate/unitpricestore.h"
#include "project/estimaterows.h"

#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <memory>
#include <optional>

namespace unitprices {

namespace {

const QString kOperation = QStringLiteral("save the unit prices");

Status queryFailure(const QString& what, const QSqlQuery& query)
{
    return Status::failure(kOperation, what + QStringLiteral(": ") + query.lastError().text());
}

struct LineWrite {
    qint64 rowId = 0;
    Prices prices{};
};

// The prices a line takes from its row. A price the user left as listed keeps
// the line's stored value; a changed one is written: offshore lines carry the
// factor again, rounded to cents; other lines take the base price rounded to
// cents and the market and comparison prices as typed.
Prices newLinePrices(const PriceRow& row, const Prices& stored, bool offshore)
{
    Prices prices = stored;
    const double factor = offshore::factorOf(row.code);
    for (size_t p = 0; p < 3; ++p) {
        if (row.prices[p] == row.listed[p])
            continue;
        if (offshore)
            prices[p] = rounding::cents(row.prices[p] * factor);
        else
            prices[p] = p == Base ? rounding::cents(row.prices[p]) : row.prices[p];
    }
    return prices;
}

// The lines are read again here, not taken from what the window listed: each
// line goes with the row of its code and listed prices, so a code held at two
// triples writes each row into its own lines only.
Status writeLines(const QSqlDatabase& project, const PriceSheet& sheet)
{
    QHash<QString, std::vector<const PriceRow*>> changed;
    for (const PriceRow& row : sheet.rows) {
        if (row.changed())
            changed[row.code].push_back(&row);
    }
    if (changed.isEmpty())
        return Status::success();

    using estrows::LineCol;
    std::vector<LineWrite> writes;
    estrows::Store rows(project);
    for (auto code = changed.constBegin(); code != changed.constEnd(); ++code) {
        Status read = rows.eachLineWithCode(code.key(), LineCol::rowid | LineCol::prices | LineCol::wh,
                                            [&](const estrows::LineRow& line) {
            const Prices stored = line.prices;
            const bool offshore = line.wh == 1;
            const Prices listed = listedPrices(code.key(), stored, offshore);
            for (const PriceRow* row : code.value()) {
                if (row->listed != listed)
                    continue;
                const Prices prices = newLinePrices(*row, stored, offshore);
                if (prices != stored)
                    writes.push_back(LineWrite{line.rowId, prices});
                break;
            }
            }, kOperation + QStringLiteral(": read data"));
        if (!read.ok())
            return read;
    }

    estrows::LineRow values;
    for (const LineWrite& w : writes) {
        for (int p = 0; p < 3; ++p)
            values.prices[p] = w.prices[static_cast<size_t>(p)];
        Status written =
            rows.updateLineAt(w.rowId, values, LineCol::prices, kOperation + QStringLiteral(": write the prices of a line"));
        if (!written.ok())
            return written;
    }
    return Status::success();
}

// The analysis list takes the rows' prices in cents; a code listed in several
// rows keeps the last row's. The analysis is marked stale by the same save.
Status writeAnalysisPrices(const QSqlDatabase& project, const PriceSheet& sheet)
{
    QSqlQuery update(project);
    if (!update.prepare(QStringLiteral("update gllist set jjdj=?, jjscj=?, jjbxj=? where cldh=?")))
        return queryFailure(QStringLiteral("prepare"), update);
    for (const PriceRow& row : sheet.rows) {
        for (int p = 0; p < 3; ++p)
            update.bindValue(p, rounding::cents(row.prices[static_cast<size_t>(p)]));
        update.bindValue(3, row.code);
        if (!update.exec())
            return queryFailure(QStringLiteral("write gllist"), update);
    }
    return Status::success();
}

Status repriceTables(const QSqlDatabase& project, pricing::PricingState& working, Progress& progress,
                     std::vector<int>& tables)
{
    Result<std::vector<int>> repriced =
        pricing::RepriceProject(project, working, progress, pricing::MixPrices::AllPrices);
    if (!repriced.ok())
        return repriced.status();
    tables = std::move(*repriced);
    return Status::success();
}

// The library files a save writes, each in a transaction of its own that is
// committed only once the project's work has succeeded.
class LibraryWrites {
public:
    Status open(const char* connection, const QString& path, const QString& what)
    {
        Result<QSqlDatabase> file = db::open(QString::fromLatin1(connection), path);
        if (!file.ok()) {
            Status failed = file.status();
            // A file whose folder is gone: the folder is named, not the file.
            const QString folder = QFileInfo(path).absolutePath() + QLatin1Char('/');
            return failed.withUserText(what + QStringLiteral("打不开，单价没有保存。")
                                       + (QFileInfo(folder).isDir() ? QString() : workFolderGoneText(folder)));
        }
        files_.push_back(*file);
        transactions_.push_back(std::make_unique<db::Transaction>(*file, kOperation));
        return Status::success();
    }
    QSqlDatabase file(size_t i) const { return files_[i]; }
    // A failure after the first file's commit leaves that file written.
    Status commit()
    {
        for (auto& transaction : transactions_) {
            Status status = transaction->commit();
            if (!status.ok())
                return wrote_ ? editor::librariesAhead(status) : status;
            wrote_ = true;
        }
        return Status::success();
    }
    bool wrote() const { return wrote_; }

private:
    std::vector<QSqlDatabase> files_;
    std::vector<std::unique_ptr<db::Transaction>> transactions_;
    bool wrote_ = false;
};

// The marked rows into the libraries: market and comparison prices into the
// source unit-price file, a user-kept base price into the base-price library
// ("B" items other than "BJ" into bccl.mdb).
Status writeLibraries(const AppSettings& state, const OpenProject& open, const PriceSheet& sheet, LibraryWrites& libraries)
{
    bool anyMarked = false, anyBase = false, anySupp = false;
    for (const PriceRow& row : sheet.rows) {
        if (!row.libWrite)
            continue;
        anyMarked = true;
        if (!row.baseEditable)
            continue;
        if (!row.code.startsWith(QLatin1Char('B')))
            anyBase = true;
        else if (!row.code.startsWith(QLatin1String("BJ")))
            anySupp = true;
    }
    if (!anyMarked)
        return Status::success();

    size_t index = 0;
    std::optional<size_t> source, base, supp;
    Status status = libraries.open(kPriceSourceDb, sheet.sourcePath, QStringLiteral("单价文件 ") + sheet.sourcePath);
    source = index++;
    if (status.ok() && anyBase) {
        status = libraries.open(entry::kBasePriceDb, state.workDir + open.basePriceLibName(),
                                QStringLiteral("基价库 ") + open.basePriceLibName());
        base = index++;
    }
    if (status.ok() && anySupp) {
        status = libraries.open(entry::kSuppLibDb, state.workDir + QStringLiteral("bccl.mdb"),
                                QStringLiteral("补充材料库 bccl.mdb "));
        supp = index++;
    }
    // One store per file, its statements prepared once for all the rows.
    std::optional<unitpricestore::Store> unitPrices;
    std::optional<basepricestore::Store> basePrices;
    std::optional<supp::Store> suppStore;
    if (status.ok())
        unitPrices.emplace(libraries.file(*source), kOperation);
    if (status.ok() && base)
        basePrices.emplace(libraries.file(*base), kOperation);
    if (supp)
        suppStore.emplace(libraries.file(*supp), kOperation);
    for (const PriceRow& row : sheet.rows) {
        if (!status.ok())
            break;
        if (!row.libWrite)
            continue;
        const double jj = rounding::cents(row.prices[Base]);
        if (row.baseEditable && !row.code.startsWith(QLatin1Char('B'))) {
            Result<int> written = basePrices->setPrice(row.code, jj);
            status = written.ok() ? Status::success() : written.status();
        } else if (row.baseEditable && !row.code.startsWith(QLatin1String("BJ")))
            status = suppStore->writeMaterialBasePrice(row.code, jj).status();
        if (status.ok())
            status = unitPrices->put(row.code, rounding::cents(row.prices[Market]),
                                     rounding::cents(row.prices[Comparison]));
    }
    return status;
}

// Whether a re-priced table's amounts differ from those the project held.
bool amountsMoved(const pricing::PricingState& before, const pricing::PricingState& after, const std::vector<int>& tables)
{
    for (int gjbxh : tables) {
        const size_t index = static_cast<size_t>(gjbxh - 1);
        if (index >= before.tables.size() || index >= after.tables.size()
            || before.tables[index].amounts() != after.tables[index].amounts())
            return true;
    }
    return false;
}

} // namespace

Status SavePriceSheet(const QSqlDatabase& project, const AppSettings& state, OpenProject& open, pricing::PricingState& pricing,
                      const PriceSheet& sheet, Progress& progress)
{
    // A price the file cannot hold to the cent (NaN, an infinity, a
    // subnormal, past num::kLimit) is never written.
    for (const PriceRow& row : sheet.rows) {
        if (!std::all_of(row.prices.begin(), row.prices.end(), [](double p) { return num::fitsCents(p); }))
            return Status::failure(kOperation, QStringLiteral("a price of %1 does not fit").arg(row.code), 6)
                .withUserText(QStringLiteral("“%1”的单价超出可以计算的范围（须小于%2），单价没有保存。")
                                  .arg(row.name.trimmed().isEmpty() ? row.code.trimmed() : row.name.trimmed(),
                                       num::numberText(num::kLimit)));
    }
    const bool edited =
        std::any_of(sheet.rows.begin(), sheet.rows.end(), [](const PriceRow& row) { return row.changed(); });
    const staleflags::Snapshot flagsBefore(open);
    // The tables are summed into a store of their own, taken over once the
    // file has committed: a failed save leaves memory as it leaves the file.
    auto working = std::make_unique<pricing::PricingState>();
    std::vector<int> tables;
    Status status;
    {
        LibraryWrites libraries;
        db::Transaction transaction(project, kOperation);
        status = transaction.active() ? writeLines(project, sheet) : transaction.commit();
        if (status.ok())
            status = writeAnalysisPrices(project, sheet);
        if (status.ok())
            status = writeLibraries(state, open, sheet, libraries);
        if (status.ok())
            status = repriceTables(project, *working, progress, tables);
        // The fee result and the analysis go stale only when a price the
        // user left differs from the one listed or a table's amounts moved:
        // an untouched OK leaves both current.
        const bool changed = status.ok() && (edited || amountsMoved(pricing, *working, tables));
        if (changed)
            status = staleflags::resetFeeCalculated(project, open);
        if (status.ok() && changed)
            status = staleflags::resetAnalysisCurrent(project, open);
        bool librariesCommitted = false;
        if (status.ok()) {
            status = libraries.commit();
            librariesCommitted = libraries.wrote();
        }
        if (status.ok())
            status = transaction.commit();
        // The libraries commit first: a project that fails after them is
        // saved again with the same library values, and the user reads so.
        if (!status.ok() && librariesCommitted)
            status = editor::librariesAhead(status);
    }
    if (!status.ok()) {
        flagsBefore.restore(open);
        return status;
    }
    for (int gjbxh : tables) {
        const size_t index = static_cast<size_t>(gjbxh - 1);
        if (index < pricing.tables.size())
            pricing.tables[index].setAmounts(working->tables[index].amounts());
    }
    return Status::success();
}

} // namespace unitprices
