#pragma once

#include "common/status.h"
#include "estimate/selfquotareader.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

struct AppSettings;

// The self-compiled quota library zbdek.mdb: the one place that writes its
// quotas. A quota is four tables: its `desm` row (number, name, unit
// quantity, unit), its `de` row (consumption of line i in column i), its `xm`
// row (code of line i in column 2i - 1) and one `khk` row per bracketed line.
//
// The library keeps its quotas numbered 1..N without gaps, the k-th `desm`
// row holding quota k: the choosers hand a list position on as the quota
// number. Every writer keeps that: a new quota is appended under the highest
// number + 1 (read inside the write, whatever a window showed), an edit keeps
// its number, a deletion lowers the numbers of every later quota by one in
// all four tables. Each write is one transaction: a failure anywhere leaves
// the library exactly as it was and is returned with a Chinese sentence.
//
// A quota holds at most kMaxLines lines, each with a code; its unit quantity
// is a whole number from 1 (quota entry takes it as a whole number). Every
// writer writes all lines and all bracket marks of the quota; the positions
// after its last line hold 0 and an empty code, so every reader ends the
// quota there.
namespace selfquota {

inline constexpr int kMaxLines = 126;
// The largest unit quantity: quota entry keeps it in a 16-bit number.
inline constexpr int kMaxUnitQuantity = 32767;

// "单位数量须为1至32767之间的整数！" for a unit quantity the library cannot keep;
// nothing for one it can.
std::optional<QString> unitQuantityRefusal(double unitQuantity);

// One line of the chooser and the deletion window: a `desm` row as stored.
struct Heading {
    int number = 0;
    QVariant name;         // Null when the quota has none
    QVariant unitQuantity; // gcl
    QVariant unit;         // gcldw
};

// A line of the chooser and the deletion window: "k. " and the name ("k. "
// alone for a Null name).
QString listText(int number, const QVariant& name);
// The chooser's unit text: the unit quantity as decimal text, a value below 1
// without its leading zero (".5"), then the unit ("100m3"); a Null part is
// left out.
QString unitText(const Heading& heading);

// What the merge of a backed-up library did: the quotas appended, and those
// left out because the library held them already.
struct MergeCount {
    int appended = 0;
    int skipped = 0;
};

class Store {
public:
    explicit Store(QSqlDatabase library) : library_(std::move(library)) {}

    // zbdek.mdb of the working folder under the connection "SelfQuotaDb"; a
    // file that is missing fails (the program never makes it).
    static Result<Store> open(const AppSettings& state);

    const QSqlDatabase& database() const { return library_; }

    // The number a new quota gets: the highest number + 1, 1 in an empty library.
    Result<int> nextNumber() const;
    // Every `desm` row in stored order.
    Result<std::vector<Heading>> headings() const;
    // The quota numbered `number`, nothing when there is none.
    Result<std::optional<entry::SelfQuota>> read(int number) const;

    // Appends `quota` under the next number, which is returned.
    Result<int> create(const entry::SelfQuota& quota);
    // Writes `quota` over quota `number`, which keeps its number.
    Status rewrite(int number, const entry::SelfQuota& quota);
    // Deletes quota `number` and renumbers the later ones.
    Status remove(int number);
    // The quotas whose lines name `code` ("3 止水带安装"), in number order:
    // what a delete of that supplementary item leaves naming nothing.
    Result<QStringList> quotasNaming(const QString& code) const;

    // The restore's merge of a backed-up library attached to this connection
    // under the schema `backup`: the backup's quotas appended as N + 1, N + 2,
    // ... in their number order (N the highest number, read inside the
    // write), their de, xm and khk rows following them, and rows of no quota
    // left out on both sides; a backup quota the library holds word for word
    // (name, unit, unit quantity, every line and bracket, whatever its
    // number) is skipped, and no quota of the library is renumbered. One
    // transaction; numbers that would pass 32767 refuse the whole merge.
    Result<MergeCount> mergeAttached(const QString& backup);

private:
    Status writeLines(int number, const entry::SelfQuota& quota, bool created);

    QSqlDatabase library_;
};

// The quotas of `folder`'s zbdek.mdb that name `code` (Store::quotasNaming);
// none when the folder holds no such library.
Result<QStringList> quotasNamingIn(const QString& folder, const QString& code);
// The sentence a question or warning about the supplementary item `code`
// adds when self-compiled quotas of `folder` still name it ("" when none);
// a library that cannot be read is said so.
QString stillNamedText(const QString& folder, const QString& code);

} // namespace selfquota
