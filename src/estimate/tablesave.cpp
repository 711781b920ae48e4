/*
 * Writes an edited estimate table back into the result file, and its prices into the libraries
 * when asked. SaveEditedTable checks the numbers, opens its transactions, and reads the table as
 * stored before and after rewriting lines and header; only a difference between the two readings
 * marks the fee result and the analysis stale. The commits come last, libraries before project.
 * The smaller public functions prepare that call: they find an empty header box, build the header
 * record, choose the kind letter and decide which lines are kept.
 */
#include "estimate/tablesave.h"

#include "common/openproject.h"
#include "common/database.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "common/staleflags.h"
#include "common/textlimits.h"
#include "estimate/basepricestore.h"
#include "estimate/entrybuffer.h"
#include "estimate/esttables.h"
#include "estimate/pricing.h"
#include "estimate/subworks.h"
#include "estimate/suppstore.h"
#include "estimate/unitpricestore.h"
#include "project/estimaterows.h"

#include <QSqlError>

#include <algorithm>
#include <optional>

namespace editor {

namespace {

const QString kSaveOperation = QStringLiteral("保存估价表");

// An empty note becomes a null value, so a note that was cleared and one that was never typed are
// stored alike.
QVariant noteValue(const QString& note)
{
    return note.isEmpty() ? QVariant() : QVariant(note);
}

// Replaces the table's lines by deleting them all and inserting the kept ones in editor order. It
// must run inside the caller's transaction, because a failure halfway leaves the table short of
// lines until that is rolled back.
Status writeLines(estrows::Store& rows, int number, const EditorLines& lines)
{
    Status removed = rows.deleteLines(number, kSaveOperation);
    if (!removed.ok())
        return removed;
    int ljsx = 0;
    // One row object serves every line. A field that the loop does not assign would carry over
    // from the line before, so a new column needs its assignment there.
    estrows::LineRow row;
    row.gjbxh = number;
    for (const EditorLine& line : lines) {
        if (!isWrittenLine(line))
            continue;
        row.delx = line.kind;
        row.kh = line.bracketed ? 1 : 0;
        row.wh = line.offshore ? 1 : 0;
        row.ljbh = line.code;
        // An untouched 0.12345 goes back as 0.12345, while a value edited to 0.45678 is stored as
        // 0.457.
        row.de = line.storedConsumption == line.consumption ? line.consumption : rounding::mills(line.consumption);
        row.prices = {line.prices[0], line.prices[1], line.prices[2]};
        // The number advances only for lines that are written: when the second of three lines is
        // skipped, the other two become 1 and 2.
        row.ljsx = ++ljsx;
        row.ljmc = noteValue(line.note);
        Status status = rows.insertLine(row, estrows::LineCol::all, kSaveOperation);
        if (!status.ok())
            return status;
    }
    return Status::success();
}

Status writeHeader(estrows::Store& rows, const SavedHeader& header)
{
    using estrows::TableCol;
    estrows::TableRow row;
    row.gjbxh = header.number;
    row.demc = header.name;
    row.dedw = header.unit;
    row.delx = header.letter;
    row.amounts = header.amounts;
    row.degclsl = header.unitQuantity;
    row.degcl = header.quantity;
    row.tzxs = header.coefficient;
    // Only the columns in the mask are rewritten; the rest of the table's record keeps what the
    // file holds.
    Result<int> written = rows.updateFirstTable(header.number, row,
                                                TableCol::gjbxh | TableCol::demc | TableCol::dedw | TableCol::delx
                                                    | TableCol::amounts | TableCol::degclsl | TableCol::degcl
                                                    | TableCol::tzxs,
                                                kSaveOperation);
    if (!written.ok())
        return written.status();
    // Without its record the table is gone. The failure makes SaveEditedTable return before any
    // commit, so the lines just inserted do not stay behind without a table.
    if (*written != 1)
        return Status::failure(kSaveOperation, QStringLiteral("the project has no estimate table %1").arg(header.number))
            .withUserText(QStringLiteral("估价表 %1 已不在结果文件中，无法保存。").arg(header.number));
    return Status::success();
}

// Updates first and adds a row only when the update touched none. The base price, prices[0], is
// not part of this file; writeBasePrice handles it.
Status writeUnitPrices(const EditorSources& sources, const EditorLine& line)
{
    const QString operation = QStringLiteral("写入单价文件");
    Result<int> updated =
        unitpricestore::Store(sources.priceLib, operation).update(line.code, line.prices[1], line.prices[2]);
    if (!updated.ok())
        return updated.status();
    if (*updated > 0)
        return Status::success();
    return sources.addUnitPrices(line.code, line.prices[1], line.prices[2]);
}

// A starred line's base price goes back to the library that holds it.
Status writeBasePrice(const EditorSources& sources, const EditorLine& line)
{
    const QString operation = QStringLiteral("写入基价");
    int changed = 0;
    // The code's beginning selects the library: without a leading "B" the base price library, with
    // "BC" the supplementary one. Any other "B" code returns success with nothing written.
    if (!line.code.startsWith(QLatin1Char('B'))) {
        Result<int> updated = basepricestore::Store(sources.basePrice, operation).setPrice(line.code, line.prices[0]);
        if (!updated.ok())
            return updated.status();
        changed = *updated;
    } else if (line.code.startsWith(QLatin1String("BC"))) {
        Result<int> updated = supp::Store(sources.suppLib, operation).writeMaterialBasePrice(line.code, line.prices[0]);
        if (!updated.ok())
            return updated.status();
        changed = *updated;
    } else {
        return Status::success();
    }
    // An update that ran but touched no row counts as a failure, since the price would otherwise
    // be lost without a word to the user.
    if (changed == 0)
        return Status::failure(operation, QStringLiteral("no library row for %1").arg(line.code))
            .withUserText(QStringLiteral("工料机“%1”已不在库中，无法保存其基价。").arg(line.code));
    return Status::success();
}

// Nothing is written that the file cannot hold to the cent: a line's
// consumption and prices, and the table's amounts for its quantity.
Status checkSavedNumbers(const SavedHeader& header, const EditorLines& lines)
{
    for (const EditorLine& line : lines) {
        if (!isWrittenLine(line))
            continue;
        const bool fits = num::fitsCents(line.consumption)
            && std::all_of(line.prices.begin(), line.prices.end(), [](double p) { return num::fitsCents(p); });
        if (!fits)
            return Status::failure(kSaveOperation, QStringLiteral("line %1 does not fit").arg(line.code), 6)
                .withUserText(QStringLiteral("工料机“%1”的消耗量或单价超出可以计算的范围（须小于%2），估价表没有保存。")
                                  .arg(line.code.trimmed(), num::numberText(num::kLimit)));
    }
    // A scratch record lets the check of the table's amounts run on the header about to be
    // written, before anything is stored.
    pricing::TableTotals table;
    table.gjbxh = qint16(header.number);
    table.degcl = header.quantity;
    table.degclsl = header.unitQuantity;
    table.tzxs = header.coefficient;
    table.setAmounts(header.amounts);
    return pricing::CheckQuantityAmounts(table);
}

// What the file holds of table `number`, its record and its lines in order,
// without the row ids a rewrite renews: a save that leaves it as it was
// changed nothing the fee run or the analysis read.
Result<QVariantList> storedTable(estrows::Store& rows, int number)
{
    // The values are compared by position, so both readings have to come from this one function. A
    // field left out here could change without marking anything stale.
    QVariantList held;
    Result<std::optional<estrows::TableRow>> table =
        rows.table(number, estrows::TableCol::record | estrows::TableCol::yl1, kSaveOperation);
    if (!table.ok())
        return table.status();
    // A table that does not exist adds no values and is not an error here; writeHeader is the one
    // to refuse it.
    if (*table) {
        // The null marks stand beside the values, so that a column going from NULL to 0 can count
        // as a change.
        const estrows::TableRow& t = **table;
        held << t.debh << t.debhNull << t.demc << t.dedw << t.gjbxh << t.degcl << t.degclsl << t.delx << t.tzxs
             << t.tzxsNull << t.wh << t.yl1 << t.nulls << t.amountNulls;
        for (double amount : t.amounts)
            held << amount;
    }
    Result<std::vector<estrows::LineRow>> lines = rows.linesOf(number, estrows::LineCol::all, kSaveOperation);
    if (!lines.ok())
        return lines.status();
    for (const estrows::LineRow& l : *lines)
        held << l.gjbxh << l.ljbh << l.ljmc << l.ljsx << l.de << l.kh << l.delx << l.wh << l.prices.base
             << l.prices.market << l.prices.comparison << l.nulls;
    return held;
}

} // namespace

QString changedLinesLetter(const QString& letter, bool linesModified)
{
    // With changed lines an empty letter becomes "*", while "Z" stays "Z"; with unchanged lines
    // the letter comes back as given.
    static const QStringList kKeptLetters = {QStringLiteral("*"), QStringLiteral("Z"), QStringLiteral("L"),
                                             QStringLiteral("C")};
    return linesModified && !kKeptLetters.contains(letter) ? QStringLiteral("*") : letter;
}

std::optional<EmptyHeaderBox> emptyHeaderBox(const HeaderFields& head, double unitQuantity)
{
    if (head.nameText.trimmed().isEmpty())
        return EmptyHeaderBox{HeaderBox::Name, QStringLiteral("请输入定额名称！")};
    if (unitQuantity == 0)
        return EmptyHeaderBox{HeaderBox::UnitQuantity, QStringLiteral("请输入单位数量！")};
    if (head.unitText.trimmed().isEmpty())
        return EmptyHeaderBox{HeaderBox::Unit, QStringLiteral("请输入定额单位！")};
    return std::nullopt;
}

SavedHeader savedHeader(int number, const HeaderFields& head, double coefficient, const QString& loadedQuantityText,
                        double loadedQuantity)
{
    SavedHeader header;
    header.number = number;
    header.name = num::cutToWidth(head.nameText, textlimits::kTableName);
    header.unit = num::cutToWidth(head.unitText.trimmed(), textlimits::kUnit);
    header.unitQuantity = head.unitQuantity;
    // The box text decides, not the number: the stored value survives even where its text shows
    // fewer digits, and retyping the very same text counts as untouched.
    header.quantity =
        head.quantityText == loadedQuantityText ? loadedQuantity : esttables::storedQuantity(head.quantity);
    header.coefficient = coefficient;
    // The coefficient outranks the kind letter: at 1.05 even a "Z" is written as "*", although
    // changedLinesLetter would keep it.
    header.letter = coefficient != 1 ? QStringLiteral("*") : head.kindLetter;
    return header;
}

bool isWrittenLine(const EditorLine& line)
{
    if (line.code.trimmed().isEmpty())
        return false;
    // A consumption of 0 drops a line coded "1001" but keeps one coded "2601". The beginning is
    // tested on the code as it stands, without trimming.
    return line.consumption != 0 || line.code.startsWith(QLatin1String("26"));
}

Status SaveEditedTable(const EditorSources& sources, OpenProject& open, const SavedHeader& header,
                       const EditorLines& lines, bool savePrices)
{
    // The check comes before any transaction is opened, so numbers that do not fit leave all files
    // untouched.
    Status checked = checkSavedNumbers(header, lines);
    if (!checked.ok())
        return checked;
    const QSqlDatabase& project = sources.project;
    db::Transaction transaction(project, kSaveOperation);
    // The guards are declared outside the `if` so that they live until the commits at the end. An
    // early return destroys them uncommitted.
    std::optional<db::Transaction> priceFile;
    std::optional<db::Transaction> baseLib;
    std::optional<db::Transaction> suppLib;
    if (savePrices) {
        priceFile.emplace(sources.priceLib, kSaveOperation);
        baseLib.emplace(sources.basePrice, kSaveOperation);
        suppLib.emplace(sources.suppLib, kSaveOperation);
        for (const EditorLine& line : lines) {
            // Prices follow the same rule as lines: what the table does not keep leaves no price
            // in the libraries either.
            if (!isWrittenLine(line))
                continue;
            Status status = writeUnitPrices(sources, line);
            if (status.ok() && isStarredKind(line.kind))
                status = writeBasePrice(sources, line);
            if (!status.ok())
                return status;
        }
    }
    estrows::Store rows(project);
    // This reading has to precede writeLines, which deletes the rows it looks at.
    Result<QVariantList> before = storedTable(rows, header.number);
    if (!before.ok())
        return before.status();
    Status status = writeLines(rows, header.number, lines);
    if (status.ok())
        status = writeHeader(rows, header);
    // The recalculation reads the project, so it has to follow the header that carries the new
    // amounts.
    if (status.ok())
        status = pricing::RecalcSubWorksTotals(project);
    if (!status.ok())
        return status;
    // The fee result and the analysis go stale with the write that changed
    // the table, and only then: an untouched OK leaves both current.
    Result<QVariantList> after = storedTable(rows, header.number);
    if (!after.ok())
        return after.status();
    // Both readings come from the file, so an edit that rounds away counts as no change: a stored
    // consumption of 0.5 retyped as 0.5001 is written as 0.5 again.
    if (*after != *before) {
        status = staleflags::resetFeeCalculated(project, open);
        if (status.ok())
            status = staleflags::resetAnalysisCurrent(project, open);
        if (!status.ok())
            return status;
    }
    // The price files first: should the project's commit fail after them,
    // OK writes the same prices again, and the user is told so.
    bool librariesCommitted = false;
    for (std::optional<db::Transaction>* guard : {&priceFile, &baseLib, &suppLib}) {
        if (*guard) {
            Status committed = (*guard)->commit();
            // If the first library to commit fails, nothing has been written and the plain failure
            // is returned. If a later one fails, an earlier library already holds its prices, and
            // the user text says so.
            if (!committed.ok())
                return librariesCommitted ? librariesAhead(committed) : committed;
            librariesCommitted = true;
        }
    }
    Status committed = transaction.commit();
    // Without saved prices no library has committed, so a failure here is passed on unchanged.
    return committed.ok() || !librariesCommitted ? committed : librariesAhead(committed);
}

} // namespace editor
