#pragma once

#include "common/prices.h"
#include "common/status.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The estimate tables of a result file and their lines: the only code that
// holds SQL on `dejg` and `data`. Every room reads and writes them here.
//
// A read names the columns it needs (a set of TableCol or LineCol flags), so a
// pass over the whole project reads what it read before in one query; the
// rows come back decoded into the row types below, whose fields carry the
// file's column names. A write names the columns it sets the same way.
// Statements are prepared once per Store and reused, so a caller that loops
// over rows keeps one Store for the loop. The store writes inside the
// caller's transaction and never opens one of its own.
namespace estrows {

// ----- dejg: one row per estimate table -------------------------------------

struct TableRow {
    qint64 rowId = 0;   // rowid: the stored order of the rows of one number
    int debh = 0;       // quota number the table was entered from; 0 for temporary tables
    bool debhNull = false; // debh is Null in the file
    QString demc;       // table name with the entry notes
    QString dedw;       // unit of the quota
    int gjbxh = 0;      // table number 1..n
    double degcl = 0;   // quantity, as stored
    double degclsl = 0; // unit quantity of the quota (an integer in every file the program writes)
    // dejj, descj, debxj (the unit price per quota item: base, market,
    // comparison), then the labour, material and ship/machine parts of each:
    // jjrgf, jjclf, jjcjf, scjrgf, scjclf, scjcjf, bxjrgf, bxjclf, bxjcjf.
    std::array<double, 12> amounts{};
    QString delx;       // source letter (' ', Z, X, C, L, B, *); Null reads as a null string
    double tzxs = 0;    // adjustment coefficient; 0 counts as 1
    bool tzxsNull = false; // tzxs is Null in the file
    int wh = 0;         // 1 offshore table, 0 sheltered
    QVariant yl1;       // haul note "Y<n>,F<n>"; Null (reads as Y0,F0) kept as Null
    // Of a read: the TableCol flags of the columns that were Null (a Null
    // reads as 0 or empty above), and which of the twelve amounts were.
    unsigned nulls = 0;
    unsigned amountNulls = 0; // bit k: amounts[k]
};

// Columns of dejg a read fetches or a write sets (combine with |).
struct TableCol {
    enum : unsigned {
        rowid = 1u << 0, // read only
        debh = 1u << 1,
        demc = 1u << 2,
        dedw = 1u << 3,
        gjbxh = 1u << 4,
        degcl = 1u << 5,
        degclsl = 1u << 6,
        amounts = 1u << 7, // the twelve, dejj..bxjcjf
        delx = 1u << 8,
        tzxs = 1u << 9,
        wh = 1u << 10,
        yl1 = 1u << 11,
        // The columns a table's record is made of (all but rowid and yl1).
        record = debh | demc | dedw | gjbxh | degcl | degclsl | amounts | delx | tzxs | wh,
    };
};

// The order of a read over all tables.
enum class TableOrder {
    Number, // gjbxh, then stored order
    Stored, // rowid alone
    NumberOnly, // gjbxh alone (the order of equal numbers left to the file)
};

// ----- data: the lines of the estimate tables --------------------------------

struct LineRow {
    qint64 rowId = 0; // rowid: the order in which lines were written
    int gjbxh = 0;    // number of the table the line belongs to
    QString ljbh;     // resource code (9 characters) or BC.../BJ...
    QVariant ljmc;    // the editor's name or factor text; Null when never written
    int ljsx = 0;     // running number within the table
    double de = 0;    // consumption; the percentage on a percentage line
    int kh = 0;       // 1 bracketed (not counted), 0 counted
    int delx = 0;     // line kind 0, 1-4, 10, 21-24, 50, 60
    int wh = 0;       // 1 the prices carry the offshore factor
    Prices prices;    // jj, scj, bxj: base (the amount on a percentage line), market, comparison
    unsigned nulls = 0; // of a read: the LineCol flags of the columns that were Null (read as 0 or empty)
};

struct LineCol {
    enum : unsigned {
        rowid = 1u << 0, // read only
        gjbxh = 1u << 1,
        ljbh = 1u << 2,
        ljmc = 1u << 3,
        ljsx = 1u << 4,
        de = 1u << 5,
        kh = 1u << 6,
        delx = 1u << 7,
        wh = 1u << 8,
        prices = 1u << 9, // jj, scj, bxj
        // Every named column, as an editor or a copy writes a line.
        all = gjbxh | ljbh | ljmc | ljsx | de | kh | delx | wh | prices,
    };
};

// The order of a read over all lines.
enum class LineOrder {
    Stored, // gjbxh, ljsx, then the order of writing: how the tables list them
    Written, // rowid alone
    None,   // as the file gives them
    NumberWritten, // gjbxh, then the order of writing (ljsx left aside)
};

using Cols = unsigned;

class Store {
public:
    explicit Store(QSqlDatabase project);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // ----- dejg reads -----

    // Every table row, `order`ed, handed to `row` one at a time.
    Status eachTable(Cols cols, TableOrder order, const std::function<void(const TableRow&)>& row,
                     const QString& operation);
    Result<std::vector<TableRow>> tables(Cols cols, TableOrder order, const QString& operation);
    // The first row (in stored order) of table gjbxh; nullopt when none.
    Result<std::optional<TableRow>> table(int gjbxh, Cols cols, const QString& operation);
    // The first row of table gjbxh of another file (an import's source).
    static Result<std::optional<TableRow>> tableOf(const QSqlDatabase& file, int gjbxh, Cols cols,
                                                   const QString& operation);
    // Whether the file holds a table at all (one row read, no count).
    Result<bool> hasTables(const QString& operation);
    // count(*) of the rows; of the rows numbered gjbxh; of the rows whose quantity is 0.
    Result<int> tableCount(const QString& operation);
    Result<int> tableCount(int gjbxh, const QString& operation);
    Result<int> zeroQuantityCount(const QString& operation);
    // count(*) and max(gjbxh) of the rows in one reading (max 0 without tables).
    Result<std::pair<int, int>> tableCountAndHighest(const QString& operation);
    // max(gjbxh); nullopt without tables.
    Result<std::optional<int>> highestNumber(const QString& operation);
    // The rows of dejg (`tables`) or of data whose number is no whole number
    // from `lowest` to 32767.
    Result<int> badNumberCount(bool tables, int lowest, const QString& operation);
    // max(abs(gjbxh)) over the tables and over the lines (0 when empty).
    Result<int> highestAbsoluteNumber(const QString& operation);

    // ----- dejg writes -----

    Status insertTable(const TableRow& row, Cols cols, const QString& operation);
    // Sets `cols` of every row numbered gjbxh.
    Status updateTables(int gjbxh, const TableRow& values, Cols cols, const QString& operation);
    // Sets `cols` of the first row (stored order) numbered gjbxh; the count
    // of rows written (0 when the file has no such table).
    Result<int> updateFirstTable(int gjbxh, const TableRow& values, Cols cols, const QString& operation);
    // Sets `cols` of the row rowId.
    Status updateTableAt(qint64 rowId, const TableRow& values, Cols cols, const QString& operation);
    // Sets `cols` of the row the last insert of the connection wrote.
    Status updateLastInsertedTable(const TableRow& values, Cols cols, const QString& operation);
    // Moves every table numbered at least `from` down by `by`.
    Status shiftTableNumbersDown(int by, int from, const QString& operation);
    Status deleteTables(int gjbxh, const QString& operation);
    Status deleteTableAt(qint64 rowId, const QString& operation);
    // Appends a copy of the row rowId, every column by position.
    Status copyTableAt(qint64 rowId, const QString& operation);
    // Appends a copy of another file's table: its row `rowId` and the lines
    // numbered `gjbxh` (in stored order), column by declared position, under
    // the number `newNumber`.
    Status copyTableFrom(const QSqlDatabase& source, qint64 rowId, int gjbxh, int newNumber, const QString& operation);
    // Appends every table of another file and the lines that belong to one,
    // column by declared position, their numbers moved up by `offset`.
    Status appendShiftedFrom(const QSqlDatabase& source, int offset, const QString& operation);

    // ----- data reads -----

    Status eachLine(Cols cols, LineOrder order, const std::function<void(const LineRow&)>& line,
                    const QString& operation);
    // The same, the walk stopping at the first line whose `line` fails, with
    // that failure.
    Status scanLines(Cols cols, LineOrder order, const std::function<Status(const LineRow&)>& line,
                     const QString& operation);
    // The lines of table gjbxh in stored order (ljsx, then the order of writing).
    Status eachLineOf(int gjbxh, Cols cols, const std::function<void(const LineRow&)>& line,
                      const QString& operation);
    Result<std::vector<LineRow>> linesOf(int gjbxh, Cols cols, const QString& operation);
    // The lines holding resource `ljbh`, in the file's order.
    Status eachLineWithCode(const QString& ljbh, Cols cols, const std::function<void(const LineRow&)>& line,
                            const QString& operation);
    // count(*) of all lines; min and max of gjbxh (nullopt without lines).
    Result<int> lineCount(const QString& operation);
    Result<std::optional<std::pair<int, int>>> lineNumberBounds(const QString& operation);

    // ----- data writes -----

    Status insertLine(const LineRow& line, Cols cols, const QString& operation);
    // Sets `cols` of the line rowId.
    Status updateLineAt(qint64 rowId, const LineRow& values, Cols cols, const QString& operation);
    // Moves every line numbered `from` to number `to`.
    Status renumberLines(int from, int to, const QString& operation);
    Status shiftLineNumbersDown(int by, int from, const QString& operation);
    Status deleteLines(int gjbxh, const QString& operation);
    Status deleteLinesOfKind(int gjbxh, int delx, const QString& operation);
    // Lines numbered above `gjbxh`; lines whose number names no table.
    Status deleteLinesAbove(int gjbxh, const QString& operation);
    Result<int> deleteOrphanLines(const QString& operation);
    // The lines of table gjbxh in stored order with the spare columns too, for
    // a copy by position: each line as its values in declared column order.
    Status eachFullLineOf(int gjbxh, const std::function<void(const QVariantList&)>& row, const QString& operation);
    Status insertFullLine(const QVariantList& row, const QString& operation);

private:
    Result<QSqlQuery*> run(const QString& sql, const QVariantList& values, const QString& operation);
    // The text of a statement built from a column set, built once per key
    // (the kind of statement and its columns), so a loop over rows does not
    // build it again.
    const QString& sqlFor(quint64 key, const std::function<QString()>& build);

    const QStringList& dataColumns();

    QSqlDatabase project_;
    QStringList dataColumns_;
    QHash<QString, std::shared_ptr<QSqlQuery>> statements_;
    QHash<quint64, QString> texts_;
};

// The selection of the lines of the tables a range list names ("1-5,8"),
// every column: "select * from data where (<terms on gjbxh>)"; nullopt when
// the list is refused (rangelist::parseRangeList).
std::optional<QString> tableRangeSql(const QString& rangeList);
// The same for the lines of resource `resourceCode` alone
// ("... where ljbh='<code>' and (...)", the code's apostrophes doubled); a
// code holding a NUL character is refused.
std::optional<QString> componentRangeSql(const QString& rangeList, const QString& resourceCode);

} // namespace estrows
