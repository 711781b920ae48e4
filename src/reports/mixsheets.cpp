#include "reports/mixsheets.h"

#include "common/numtext.h"
#include "estimate/mixrows.h"
#include "reports/jobseries.h"
#include "reports/sheet.h"
#include "reports/sheetrenderer.h"

#include <QSqlRecord>

#include <algorithm>
#include <functional>

namespace reports {

namespace {

constexpr int kBlockSheet = 0; // "补": self-compiled mixes
constexpr int kLineSheet = 1;  // "1": standard mixes
constexpr int kFirstModelRow = 4;
constexpr int kLineModelRows = 4;  // three bordered rows and an empty one
constexpr int kBlockModelRows = 4;

const QString kSelfCompiled = QStringLiteral("(补)");

// hntprt by position.
enum Column {
    Name = 0, Slump = 1, Ratio = 2, Aggregate = 3, Grade = 4, Cement = 5, Stone = 6, Sand = 7, Water = 8,
    AirAgent = 9, Reducer = 11, FirstQuantity = 14, FirstSlotName = 24,
};

QString textOf(const QSqlRecord& row, int column)
{
    const QVariant value = row.value(column);
    return value.isNull() ? QString() : value.toString();
}

double numberOf(const QSqlRecord& row, int column)
{
    const QVariant value = row.value(column);
    return value.isNull() ? 0 : value.toDouble();
}

// Inserts a row before `at` shaped like the model row standing there, which
// moves down with the rows under it.
void insertModelRow(Sheet& sheet, int at)
{
    sheet.insertRows(at);
    for (int col = 1; col <= sheet.lastCol(); ++col)
        sheet.setFormat(at, col, sheet.format(at + 1, col));
    sheet.setRowHeight(at, sheet.rowHeight(at + 1));
}

// Columns 2 to 10 of a mix: ratio, slump, aggregate, cement, stone, sand,
// water, naphthalene reducer, air-entraining agent. The slump is written as
// the table holds it; a cement without grade label shows its kg alone.
void writeMixLine(Sheet& sheet, int row, const QSqlRecord& mix)
{
    sheet.setFixed(row, 2, numberOf(mix, Ratio), 2);
    sheet.setText(row, 3, textOf(mix, Slump));
    sheet.setText(row, 4, textOf(mix, Aggregate));
    sheet.setText(row, 5, textOf(mix, Grade) + num::numberText(numberOf(mix, Cement)));
    sheet.setFixed(row, 6, numberOf(mix, Stone), 3);
    sheet.setFixed(row, 7, numberOf(mix, Sand), 3);
    sheet.setFixed(row, 8, numberOf(mix, Water), 3);
    sheet.setFixed(row, 9, numberOf(mix, Reducer), 3);
    sheet.setFixed(row, 10, numberOf(mix, AirAgent), 3);
}

void writeBlock(Sheet& sheet, int row, const QSqlRecord& mix)
{
    static const char* const labels[] = {"水灰比", "塌落度(mm)", "骨 料",   "水 泥(kg)", "石料(方)",
                                         "砂(方)", "水(方)",     "萘系", "引气剂"};
    for (int i = 0; i < 4; ++i)
        insertModelRow(sheet, row + i);
    sheet.setAutoRowHeight(row);
    sheet.setText(row, 1, textOf(mix, Name));
    for (int i = 0; i < 9; ++i)
        sheet.setText(row, 2 + i, QString::fromUtf8(labels[i]));
    writeMixLine(sheet, row + 1, mix);
    for (int slot = 0; slot < 10; ++slot) {
        sheet.setText(row + 2, 2 + slot, textOf(mix, FirstSlotName + slot));
        const double quantity = numberOf(mix, FirstQuantity + slot);
        if (quantity != 0)
            sheet.setFixed(row + 3, 2 + slot, quantity, 3);
    }
}

// The title's printed width, a Chinese character one em of its font.
double titleOffset(const Sheet& sheet)
{
    double width = 0;
    for (int col = 1; col <= sheet.lastCol(); ++col)
        width += sheet.colWidth(col) / 143.135;
    const CellFormat& title = sheet.format(1, 1);
    double characters = 0;
    for (QChar c : sheet.text(1, 1))
        characters += c.unicode() < 128 ? 0.5 : 1;
    const double titleWidth = characters * title.fontSize * 25.4 / 72;
    return std::max(0.0, (width - titleWidth) / 2);
}

// `blocks`: the rows where the sheet's blocks start, each printed whole on
// one page (none for a sheet of lines). The sheets are one document, its
// pages numbered on from one sheet to the next.
Status printEverySheet(const SheetBook& book, PageSurface& surface, Prompter& prompter,
                       const std::function<int(const Sheet&)>& headingRows,
                       const std::function<std::vector<int>(const Sheet&)>& blocks = {})
{
    return printSeriesNumberedOn(surface, static_cast<int>(book.sheets.size()), [&](PageSurface& job, int i,
                                                                                    int pagesBefore) {
        const Sheet& sheet = book.sheets[static_cast<size_t>(i)];
        return printSheet(SheetPrintStyle::Book, sheet, job, prompter, static_cast<int>(titleOffset(sheet)),
                          headingRows(sheet), pagesBefore, true, blocks ? blocks(sheet) : std::vector<int>());
    });
}

} // namespace

Status fillConcreteMixSheets(SheetBook& book, const QSqlDatabase& mixLibrary, const OutputOptions&)
{
    if (book.sheets.size() != 2)
        return Status::failure(QStringLiteral("fill the concrete list"), QStringLiteral("the form needs two sheets"));
    Result<std::vector<QSqlRecord>> mixes = mixrows::printRows(mixLibrary);
    if (!mixes.ok())
        return mixes.status();
    Sheet& blocks = book.sheets[kBlockSheet];
    Sheet& lines = book.sheets[kLineSheet];
    int blockRow = kFirstModelRow;
    int lineRow = kFirstModelRow;
    for (const QSqlRecord& mix : *mixes) {
        if (textOf(mix, Name).startsWith(kSelfCompiled)) {
            writeBlock(blocks, blockRow, mix);
            blockRow += 4;
        } else {
            insertModelRow(lines, lineRow);
            lines.setText(lineRow, 1, textOf(mix, Name));
            writeMixLine(lines, lineRow, mix);
            ++lineRow;
        }
    }
    // The model rows go, and the block sheet's open row 3 above the blocks.
    blocks.deleteRows(blockRow, kBlockModelRows);
    blocks.deleteRows(3);
    blocks.setLastRow(std::max(2, blockRow - 2));
    lines.deleteRows(lineRow, kLineModelRows);
    lines.setLastRow(lineRow - 1);

    for (const Sheet* sheet : {&blocks, &lines})
        if (Status checked = sheet->check(QStringLiteral("fill the concrete list")); !checked)
            return checked;

    const bool anyBlock = blockRow > kFirstModelRow;
    const bool anyLine = lineRow > kFirstModelRow;
    if (anyBlock && !anyLine)
        book.sheets.erase(book.sheets.begin() + kLineSheet);
    if (!anyBlock)
        book.sheets.erase(book.sheets.begin() + kBlockSheet);
    // The standard mixes show first when there are both.
    book.current = static_cast<int>(book.sheets.size()) - 1;
    return Status::success();
}

Status fillFixedTable(SheetBook&, const QSqlDatabase&, const OutputOptions&)
{
    return Status::success();
}

Status printConcreteMixSheets(const SheetBook& book, PageSurface& surface, Prompter& prompter)
{
    // The list heads every page with its title, the empty row and the
    // headings; the blocks bring their own headings, so a block (four rows
    // from row 3, its captions first) prints whole on one page.
    const auto lines = [](const Sheet& sheet) { return sheet.name == QLatin1String("1"); };
    return printEverySheet(
        book, surface, prompter, [&](const Sheet& sheet) { return lines(sheet) ? 3 : 2; },
        [&](const Sheet& sheet) {
            std::vector<int> starts;
            if (!lines(sheet))
                for (int row = kFirstModelRow - 1; row <= sheet.lastRow(); row += kBlockModelRows)
                    starts.push_back(row);
            return starts;
        });
}

Status printMortarTable(const SheetBook& book, PageSurface& surface, Prompter& prompter)
{
    return printEverySheet(book, surface, prompter, [](const Sheet&) { return 2; });
}

Result<SheetBook> bookAsWorkbook(const SheetBook& book)
{
    return book;
}

} // namespace reports
