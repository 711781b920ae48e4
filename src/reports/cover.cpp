/*
 * Moves the thirteen cover entries between a table row, an input buffer and a printed sheet. One
 * slot number, 0 to 12, ties everything together: it indexes the buffer, the column names and the
 * widths, and the screens only translate their box numbers into it. readEntries() fills the
 * buffer, Screens edits it in memory, and save() writes it back together with figures it reads
 * from other tables. fillSheet() takes its texts from the stored row and not from the buffer, so
 * edits reach the sheet only after save() has succeeded.
 */
#include "reports/cover.h"

#include "common/database.h"
#include "common/feeresultstore.h"
#include "common/headerstore.h"
#include "common/numtext.h"
#include "common/textlimits.h"
#include "reports/resultrows.h"
#include "reports/sheet.h"

namespace reports::cover {

// The position is the slot number, so this order must match kSlotWidths and kFirstSlot; moving a
// name here alone would store entries in the wrong columns.
const std::array<const char*, kSlots> kSlotColumns = {
    "bzdw", "bzdwzg", "bzbzr", "zsh", "bzrq",          // screen 1
    "scdw", "scdwzg", "scscr", "scscrq",               // screen 2
    "jsdw", "jsdwzg", "jsscr", "jsscrq",               // screen 3
};

namespace {

const QString kUnreadable = QStringLiteral("结果文件中的封面数据无法读出。");
const QString kUnsaved = QStringLiteral("封面数据未能保存，请重新打印。");

constexpr int kFirstSlot[] = {0, 5, 9}; // of screens 1, 2, 3

// Screens 2 and 3 keep an empty fifth label, so label(5) stays within the array although boxes()
// is 4 there.
const char* const kLabels[3][5] = {
    {"编制单位：", "单位主管：", "编制人：", "证书号：", "编制日期："},
    {"审查单位：", "单位主管：", "审查人：", "审查日期：", ""},
    {"建设单位：", "单位主管：", "审查人：", "审查日期：", ""},
};

using namespace textlimits;
// One width for each slot, used both as the limit a box reports and as the cut made in save().
constexpr int kSlotWidths[kSlots] = {
    kOrganisation, kPersonName, kPersonName, kCertificate, kDate, // screen 1
    kOrganisation, kPersonName, kPersonName, kDate,               // screen 2
    kOrganisation, kPersonName, kPersonName, kDate,               // screen 3
};

QStringList slotColumns()
{
    QStringList columns;
    for (const char* column : kSlotColumns)
        columns.append(QString::fromLatin1(column));
    return columns;
}

// Where fmb shows the fields of fm: the title, the name, the total, then
// the thirteen entries in slot order.
struct CoverCell {
    const char* field;
    int row;
    int col;
};
constexpr CoverCell kCells[] = {
    {"bsmc", 8, 1},    {"gcmc", 13, 4},   {"gyszj", 16, 4},  {"bzdw", 26, 5},   {"bzdwzg", 28, 5},
    {"bzbzr", 30, 5},  {"zsh", 32, 5},    {"bzrq", 34, 5},   {"scdw", 38, 3},   {"scdwzg", 40, 3},
    {"scscr", 42, 3},  {"scscrq", 44, 3}, {"jsdw", 38, 7},   {"jsdwzg", 40, 7}, {"jsscr", 42, 7},
    {"jsscrq", 44, 7},
};

} // namespace

int Screens::slot(int box) const
{
    // Boxes count from 1: box 3 of screen 2 is slot 5 + 3 - 1 = 7, the column scscr. The box is
    // not checked here, so callers compare it with boxes() first.
    return kFirstSlot[screen_ - 1] + box - 1;
}

QString Screens::label(int box) const
{
    return QString::fromUtf8(kLabels[screen_ - 1][box - 1]);
}

int Screens::width(int box) const
{
    return box >= 1 && box <= boxes() ? slotWidth(slot(box)) : 0;
}

int slotWidth(int slot)
{
    return slot >= 0 && slot < kSlots ? kSlotWidths[slot] : 0;
}

const QString& Screens::text(int box) const
{
    // The result is a reference, so a box outside the screen needs an empty string that outlives
    // the call.
    static const QString none;
    return box >= 1 && box <= boxes() ? entries_[static_cast<size_t>(slot(box))] : none;
}

void Screens::setText(int box, const QString& text)
{
    // Without this check box 5 on screen 2 would give slot 5 + 5 - 1 = 9 and overwrite the first
    // entry of screen 3.
    if (box >= 1 && box <= boxes())
        entries_[static_cast<size_t>(slot(box))] = text;
}

void Screens::next()
{
    if (canGoNext())
        ++screen_;
}

void Screens::previous()
{
    if (canGoBack())
        --screen_;
}

Result<Entries> readEntries(const QSqlDatabase& project, const QDate& today)
{
    Result<std::optional<QSqlRecord>> row = readFirstRow(project, QStringLiteral("fm"), slotColumns());
    if (!row.ok())
        return Status(row.status()).withUserText(kUnreadable);
    Entries entries;
    // A missing row is no failure: it is a cover not yet stored, and only the date is filled in.
    if (!*row) {
        entries[kDateSlot] = num::todayText(today);
        return entries;
    }
    // The columns were requested in slot order, so field i of the record belongs to slot i.
    for (int i = 0; i < kSlots; ++i)
        entries[static_cast<size_t>(i)] = (*row)->value(i).toString();
    return entries;
}

QString bookTitle(int estimateKind)
{
    return estimateKind == 1 ? QStringLiteral(" 工 程 概 算 书") : QStringLiteral(" 工 程 预 算 书");
}

QString costCaption(int estimateKind)
{
    return estimateKind == 1 ? QStringLiteral("概算造价(元)：") : QStringLiteral("预算造价(元)：");
}

Status save(const QSqlDatabase& project, const Entries& entries, int estimateKind)
{
    const QString operation = QStringLiteral("save the cover fm");
    // Opened before the reads, so that the check for an existing row and the write that depends on
    // it belong to one transaction.
    db::Transaction transaction(project, operation);
    Result<std::optional<ProjectHeader>> info =
        headerstore::Store(project).first(HeaderCol::gcmc, QStringLiteral("read info"));
    if (!info.ok())
        return Status(info.status()).withUserText(kUnsaved);
    Result<std::optional<feeresult::RunResult>> fees =
        feeresult::Store(project).runResult(QStringLiteral("read gystableres"));
    if (!fees.ok())
        return Status(fees.status()).withUserText(kUnsaved);
    Result<bool> stored = hasRows(project, QStringLiteral("fm"));
    if (!stored.ok())
        return Status(stored.status()).withUserText(kUnsaved);

    // columns and values must grow in step, because the values are bound to the placeholders by
    // position.
    QStringList columns = {QStringLiteral("bsmc"), QStringLiteral("gys"), QStringLiteral("gyszj")};
    QVariantList values = {bookTitle(estimateKind), costCaption(estimateKind),
                           num::wholeOrBlank(*fees ? (*fees)->total.market : 0.0)};
    // Without an info row the stored name stays as it is.
    if (*info) {
        columns.append(QStringLiteral("gcmc"));
        values.append((*info)->gcmc);
    }
    columns += slotColumns();
    // Cut here as well, whatever the input boxes allowed, so that no stored entry is wider than
    // its slot.
    for (int i = 0; i < kSlots; ++i)
        values.append(num::cutToWidth(entries[static_cast<size_t>(i)], kSlotWidths[i]));

    QString sql;
    if (*stored) {
        QStringList assignments;
        for (const QString& column : columns)
            assignments.append(db::ident(column) + QStringLiteral(" = ?"));
        // The subquery confines the update to the row with the lowest rowid, should fm hold more
        // than one.
        sql = QStringLiteral("update fm set %1 where rowid = (select rowid from fm order by rowid limit 1)")
                  .arg(assignments.join(QStringLiteral(", ")));
    } else {
        QStringList quoted;
        for (const QString& column : columns)
            quoted.append(db::ident(column));
        // One placeholder for each column: 3 + 13 = 16 without a project name, 17 with it.
        sql = QStringLiteral("insert into fm (%1) values (%2)")
                  .arg(quoted.join(QStringLiteral(", ")), QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    }
    if (Status written = db::run(project, sql, values, operation); !written)
        return Status(written).withUserText(kUnsaved);
    if (Status committed = transaction.commit(); !committed)
        return Status(committed).withUserText(kUnsaved);
    return Status::success();
}

Status fillSheet(SheetBook& book, const QSqlDatabase& project, const OutputOptions&)
{
    QStringList fields;
    for (const CoverCell& cell : kCells)
        fields.append(QString::fromLatin1(cell.field));
    Result<std::optional<QSqlRecord>> row = readFirstRow(project, QStringLiteral("fm"), fields);
    if (!row.ok())
        return Status(row.status()).withUserText(kUnreadable);
    if (!*row)
        return Status::success();
    Sheet& sheet = book.currentSheet();
    // The fields were requested in the order of kCells, so index i names both the record's value
    // and its cell.
    for (int i = 0; i < fields.size(); ++i) {
        const QString text = (*row)->value(i).toString();
        const CoverCell& cell = kCells[i];
        // Texts stay texts: a total stored as "12345.60" shows its decimals.
        if (text.isEmpty())
            sheet.clearValue(cell.row, cell.col);
        else
            sheet.setText(cell.row, cell.col, text);
    }
    return sheet.check(QStringLiteral("封面"));
}

} // namespace reports::cover
