#pragma once

#include "common/status.h"
#include "estimate/entrybuffer.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

struct AppSettings;
class QSqlRecord;
class StatementCache;

// The four quota libraries as quota entry reads them. Each is a SQLite file
// with the tables `degg` (or, self-compiled, `desm`), `de` and `xm`:
//   - `de`: column 0 the quota number, column i the consumption of line i;
//   - `xm`: column 0 the quota number, column 2i - 1 the code of line i (its
//     name in column 2i); the lines end at the first code that is Null, in the
//     self-compiled library also at the first blank one.
// Quota numbers enter every query as bound integers.
namespace entry {

// Connection names of the libraries while the quota input window is loaded.
inline const char* const kQuotaDb = "QuotaDb";         // wobrinde1.mdb, program folder
inline const char* const kRefQuotaDb = "RefQuotaDb";   // ckdek.mdb, program folder
inline const char* const kRelQuotaDb = "RelQuotaDb";   // xgdek.mdb, program folder
inline const char* const kSelfQuotaDb = "SelfQuotaDb"; // zbdek.mdb, working folder

// The file name of a library.
QString quotaBookFile(QuotaSource source);
// The text of the library choice ("水工定额", "参考定额", "相关定额", "自编定额").
QString quotaBookCaption(QuotaSource source);

// The header of one quota as the lookup reads it.
struct QuotaHeader {
    int number = 0;
    QString name;      // degg.demc / desm.demc
    QString unit;      // degg.dedw / desm.gcldw, trimmed
    QVariant unitQty;  // degg.gclsl / desm.gcl
    QString zjh;       // section key (standard book)
    QString bh;        // number within the section (standard book)
};

struct QuotaLine {
    QString code;
    double consumption = 0;
};

class QuotaBook {
public:
    QuotaBook() = default;
    QuotaBook(QuotaSource source, QSqlDatabase database)
        : source_(source), database_(std::move(database)) {}

    QuotaSource source() const { return source_; }
    const QSqlDatabase& database() const { return database_; }

    // Whether the quota has a `de` row (the test the lookup decides by).
    Result<bool> exists(int number) const;
    // The quota's header row, or nothing when the library has none.
    Result<std::optional<QuotaHeader>> header(int number) const;
    // The quota's lines, at most `maxLines` (kBookLines, or kSelfLines for the
    // self-compiled library). A quota without `de` or `xm` row fails.
    Result<std::vector<QuotaLine>> lines(int number, int maxLines) const;
    // Work content of the quota's section (standard book): the second column
    // of the `desm` row with the quota's zjh and bh; nothing when the row is
    // missing or its content is Null.
    Result<std::optional<QString>> sectionText(const QuotaHeader& header) const;

private:
    // The first row `sql` selects for `values`, or an empty record.
    Result<QSqlRecord> firstRecord(const QString& sql, const QVariantList& values) const;

    QuotaSource source_ = QuotaSource::Standard;
    QSqlDatabase database_;
    // The book's statements, each prepared on first use and run again for
    // every quota entered; copies of the book share them.
    mutable std::shared_ptr<StatementCache> statements_;
};

// The four libraries, opened as the quota input window loads.
struct QuotaBooks {
    QuotaBook standard;
    QuotaBook reference;
    QuotaBook related;
    QuotaBook selfCompiled;

    const QuotaBook& book(QuotaSource source) const;

    // Opens wobrinde1.mdb, ckdek.mdb and xgdek.mdb of the program folder (read
    // only) and zbdek.mdb of the working folder. A file that cannot be opened
    // fails with its name.
    static Result<QuotaBooks> open(const AppSettings& state);
};

// Bracketed lines: 1 when line i of quota q is printed in brackets in its
// book, else 0.
// IsBracketedStd: the hydraulic-works book's built-in table.
int IsBracketedStd(int q, int i);
// IsBracketedRef / IsBracketedRelated: table `kh` (s1 <= q <= s2, xh = i) of
// the reference or related book.
Result<int> IsBracketedRef(const QuotaBooks& books, int q, int i);
Result<int> IsBracketedRelated(const QuotaBooks& books, int q, int i);
// IsBracketedSelf: table `khk` (debh = q, khxh = i) of the self-compiled library.
Result<int> IsBracketedSelf(const QuotaBooks& books, int q, int i);

} // namespace entry
