#pragma once

#include "common/status.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

// The list fill (FillListSheet) of the list-type reports: a report table of
// the result file written into a sheet laid out on its form, one inserted
// row per record. Every list sheet and every list export fills through it,
// each told by a ListSpec:
//
//   1. Row 2, the project line (lists of a result file only): cell (2, 1) := "工程名称：" + info.gcmc and
//      cell (2, codeColumn) := "工程代号：" + info.gcdh; both overwrite the
//      form's labels. A list of a library (no info table) has none.
//   2. r := firstDataRow. For each record of the table, in stored order: a
//      whole row is inserted at r (the form's rows from r down move down;
//      the new row takes the formats of the row above it), the columns are
//      written into row r, the row's height is made automatic when
//      `autoRowHeight` is set, r := r + 1.
//   3. r is now the first row below the data. The row builder, if any,
//      writes its cells below the data (a total), then the form's
//      placeholder rows are deleted in the order given, each row named
//      either absolutely or relative to r as it stands after step 2.
//
// The sheet's last row moves with the insertions and deletions, so it ends
// right after what the form keeps below the data. Cells are written as
// typed (Sheet::setEntry): a text that reads as a number becomes a number
// under the cell's own format, anything else stays text; a formatted value
// ("#0.00") is rounded as the format rounds it and shown with its decimals.
//
// Null: in a sheet window a Null field is written as empty text; in an Excel
// export (nulls = Propagates) a text joined from parts is Null when a part is
// Null, so its cell stays empty, except the project name, which counts as
// empty text in both.
//
// Adding a list: a layout in layouts/, a ListSpec (its table, columns, code
// cell, first data row and placeholder rows), and a row in the member table
// of its window (sheetreports.h) or export (listexports.h).
namespace reports {

class Sheet;

// How the text of one cell of a data row is made from the record.
struct ListColumn {
    enum class Kind {
        AsStored, // the field as the table holds it
        Fixed,    // the field formatted "#0", "#0.00", ... (decimals)
        Joined,   // the field, then `text` and `second` when `second` is not Null
        Prefixed, // `text`, then the field
        Product,  // field × second, formatted with `decimals`
        Shown,    // a text column: formatted like Fixed when its text is a number, else as it stands
        NonZero,  // the field as stored, the cell empty when it is 0
        Sum,      // the sum of `parts`, formatted with `decimals`; Null when a part is
        Built,    // left to the list's row builder
    };
    Kind kind = Kind::AsStored;
    QString field;
    QString second;
    QStringList parts;
    int decimals = 0;
    QString text;
    // The number format of the column's data cells when the list wants
    // another than the form's ("" keeps the form's).
    QString numberFormat;
};

ListColumn asStored(const char* field);
ListColumn fixed(const char* field, int decimals, const char* numberFormat = "");
ListColumn joined(const char* field, const char* separator, const char* second);
ListColumn prefixed(const char* prefix, const char* field);
ListColumn product(const char* field, const char* second, int decimals);
ListColumn shown(const char* field, int decimals);
ListColumn nonZero(const char* field);
ListColumn sumOf(std::initializer_list<const char*> fields, int decimals);
ListColumn built();

// A row of the form named in a ListSpec: an absolute row, or a row relative
// to the first row below the data (r + offset).
struct ListRow {
    bool belowData = false;
    int offset = 0;

    int at(int r) const { return belowData ? r + offset : offset; }
};
constexpr ListRow formRow(int row)
{
    return ListRow{false, row};
}
constexpr ListRow belowData(int offset)
{
    return ListRow{true, offset};
}

enum class NullText { Empty, Propagates };

struct ListSpec {
    QString table;                   // the report table, read in stored order
    std::vector<ListColumn> columns; // the cells 1..n of each data row
    bool projectLine = true;         // row 2 names the project
    int codeColumn = 3;              // "工程代号：" in row 2
    int firstDataRow = 5;            // where the first record's row goes in
    std::vector<ListRow> removed;    // the form's placeholder rows, deleted in this order
    bool autoRowHeight = false;      // data rows as high as their wrapped texts need
    NullText nulls = NullText::Empty;
};

// What a list adds to the column map: the Built cells of each record, and
// cells of the form's rows below the data (totals), written before the
// placeholder rows go.
class ListRowBuilder {
public:
    virtual ~ListRowBuilder() = default;
    // cells[c - 1] is column c; Built columns come in as nullopt.
    virtual void build(const QSqlRecord& record, std::vector<std::optional<QString>>& cells) = 0;
    // r: the first row below the data.
    virtual void close(Sheet& sheet, int r) = 0;
};

// Fills `sheet` (the form, as loaded) from the project's table. A failed
// read of the table or of info is returned with a Chinese sentence; so is a
// cell outside the sheet.
Status FillListSheet(Sheet& sheet, const QSqlDatabase& project, const ListSpec& spec,
                     ListRowBuilder* builder = nullptr);

// The special fees (zxfdata) with the tax of the taxable ones at `taxRate`
// per cent, for the special fee sheet and its export alike: column 6 the
// row's tax, Format(t × dj × sl / 100, "#0") when js is true, else 0;
// column 7 the row's amount with its tax in whole yuan. The total, in
// column 3 two rows below the data (the form's total row), is the special
// fees as the fee run sums them (each fee with its tax to the cent, the sum
// to the cent) in whole yuan, the figure the fee result's documents show;
// the rows' column 7 is made to add up to it (rounding::carried).
class SpecialFeeRows final : public ListRowBuilder {
public:
    // `total`: the special fees as the fee run sums them (fees::specialFeeTotal).
    SpecialFeeRows(double taxRate, double total) : taxRate_(taxRate), total_(total) {}
    void build(const QSqlRecord& record, std::vector<std::optional<QString>>& cells) override;
    void close(Sheet& sheet, int r) override;
    double total() const { return total_; }

private:
    double taxRate_;
    double total_;
    // Each row's amount with its tax to the cent, nullopt for a row without one.
    std::vector<std::optional<double>> rows_;
};

// The tax rate of the last fee run (gystableres.tax), 0 without one.
Result<double> lastTaxRate(const QSqlDatabase& project);

// The rows of the special fees at the last run's tax rate and their total
// as the fee run sums them; a fee whose amount cannot be worked out is
// refused by its number and name, as the fee run refuses it.
Result<std::unique_ptr<SpecialFeeRows>> specialFeeRows(const QSqlDatabase& project);

} // namespace reports
