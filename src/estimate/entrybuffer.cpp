/*
 * Holds the lines of a table in the making and checks changes to them before they are accepted.
 * Accessors turn a line number into a slot: codes and consumptions use the number itself, the
 * other arrays go through lineSlot. appendLine writes just past the count, and the clearing
 * methods reset different parts of the same arrays, so the one that runs decides what a later line
 * finds in its slot. checkAdjustedLines stands outside the class and compares two whole buffers,
 * which lets a caller try a change on a copy.
 */
#include "estimate/entrybuffer.h"

#include "common/numtext.h"

#include <QtGlobal>

#include <algorithm>

namespace entry {

QString sourceLetter(QuotaSource source)
{
    switch (source) {
    case QuotaSource::Standard:
        return QStringLiteral(" ");
    case QuotaSource::Reference:
        return QStringLiteral("C");
    case QuotaSource::Related:
        return QStringLiteral("X");
    case QuotaSource::SelfCompiled:
        return QStringLiteral("Z");
    }
    // Reached only by a value outside the four enumerators; it is then treated as the standard
    // book, whose letter is one blank and not an empty string.
    return QStringLiteral(" ");
}

// Slot of line i in an array whose line i sits at slot i - 1 (prices, flags,
// records); codes and consumptions use slot i directly.
int EntryBuffer::lineSlot(int i, int slotCount)
{
    Q_ASSERT(i >= 1 && i <= slotCount);
    return std::clamp(i - 1, 0, slotCount - 1);
}

void EntryBuffer::setCount(int n)
{
    // Out-of-range counts are clamped silently and no slot is cleared. The limit is wider than
    // appendLine's: after setCount(200) an append is refused.
    count_ = std::clamp(n, 0, 255);
}

const QString& EntryBuffer::code(int i) const
{
    Q_ASSERT(i >= 1 && i < kLineSlots);
    return codes_[static_cast<size_t>(std::clamp(i, 0, kLineSlots - 1))];
}

void EntryBuffer::setCode(int i, const QString& code)
{
    Q_ASSERT(i >= 1 && i < kLineSlots);
    codes_[static_cast<size_t>(std::clamp(i, 0, kLineSlots - 1))] = code;
}

double EntryBuffer::coef(int i) const
{
    Q_ASSERT(i >= 1 && i < kLineSlots);
    return coefs_[static_cast<size_t>(std::clamp(i, 0, kLineSlots - 1))];
}

void EntryBuffer::setCoef(int i, double coef)
{
    Q_ASSERT(i >= 1 && i < kLineSlots);
    coefs_[static_cast<size_t>(std::clamp(i, 0, kLineSlots - 1))] = coef;
}

double EntryBuffer::price(int i, int k) const
{
    Q_ASSERT(k >= 0 && k < 3);
    return prices_[static_cast<size_t>(lineSlot(i, kLineSlots))][static_cast<size_t>(std::clamp(k, 0, 3))];
}

void EntryBuffer::setPrice(int i, int k, double value)
{
    Q_ASSERT(k >= 0 && k < 3);
    // Without asserts, a k above 2 ends in the unused fourth cell, so the comparison price is not
    // overwritten.
    prices_[static_cast<size_t>(lineSlot(i, kLineSlots))][static_cast<size_t>(std::clamp(k, 0, 3))] = value;
}

Prices EntryBuffer::prices(int i) const
{
    const auto& p = prices_[static_cast<size_t>(lineSlot(i, kLineSlots))];
    return {p[0], p[1], p[2]};
}

void EntryBuffer::setPrices(int i, const Prices& prices)
{
    auto& p = prices_[static_cast<size_t>(lineSlot(i, kLineSlots))];
    p[0] = prices[0];
    p[1] = prices[1];
    p[2] = prices[2];
}

bool EntryBuffer::bracketed(int i) const
{
    return bracketed_[static_cast<size_t>(lineSlot(i, kLineSlots))];
}

void EntryBuffer::setBracketed(int i, bool value)
{
    bracketed_[static_cast<size_t>(lineSlot(i, kLineSlots))] = value;
}

bool EntryBuffer::adjusted(int i) const
{
    return adjusted_[static_cast<size_t>(lineSlot(i, kRecordSlots))];
}

void EntryBuffer::setAdjusted(int i, bool value)
{
    adjusted_[static_cast<size_t>(lineSlot(i, kRecordSlots))] = value;
}

EntryLineRecord& EntryBuffer::record(int i)
{
    return records_[static_cast<size_t>(lineSlot(i, kRecordSlots))];
}

const EntryLineRecord& EntryBuffer::record(int i) const
{
    return records_[static_cast<size_t>(lineSlot(i, kRecordSlots))];
}

Status EntryBuffer::appendLine(const QString& code, double coef, int kind, bool forcedBracket)
{
    const int n = count_;
    if (n >= kMaxLines)
        return Status::failure(QStringLiteral("追加工料机"), QStringLiteral("第%1行超出缓冲区").arg(n + 1))
            .withUserText(QStringLiteral("超出范围，最多允许127条工料机！"));
    // The refusal comes before any write, so a failed append leaves the buffer as it was; with 126
    // lines one more fits, with 127 none. Prices, the bracket flag and the record's other fields
    // keep what the slot held.
    setCode(n + 1, code);
    setCoef(n + 1, coef);
    record(n + 1).delx = static_cast<quint8>(kind);
    setAdjusted(n + 1, forcedBracket);
    count_ = n + 1;
    return Status::success();
}

void EntryBuffer::openEntry()
{
    source = QuotaSource::Standard;
    for (int i = 1; i <= kMaxLines; ++i)
        record(i).delx = 0;
}

void EntryBuffer::clearForLookup()
{
    for (int slot = 0; slot < kMaxLines; ++slot) {
        codes_[static_cast<size_t>(slot)].clear();
        coefs_[static_cast<size_t>(slot)] = 0;
    }
    for (int i = 1; i <= kMaxLines; ++i)
        setPrices(i, {0, 0, 0});
    std::fill(adjusted_.begin(), adjusted_.end(), false);
    clearLines();
}

void EntryBuffer::clearLines()
{
    // Codes, consumptions and prices stay in their slots; a count of 0 merely hides them from
    // loops that run up to count().
    count_ = 0;
    // The haul distances or rebar contents of a rule run belong to that run:
    // an abandoned entry's answers must not reach the next table's note.
    waterHaulDistance = 0;
    landHaulDistance = 0;
    haulDistance = 0;
    for (int i = 1; i <= kMaxLines; ++i) {
        setAdjusted(i, false);
        record(i) = EntryLineRecord();
    }
}

void EntryBuffer::startNextEntry()
{
    for (int i = 1; i <= kMaxLines; ++i)
        record(i) = EntryLineRecord();
    quotaKindLetter = QStringLiteral(" ");
    // Call this once per finished table, since each call uses up a number. The sum is computed as
    // int, hence the cast back.
    curItemNo = static_cast<qint16>(curItemNo + 1);
}

namespace {

double codeTotal(const EntryBuffer& buffer, const QString& code)
{
    double total = 0;
    // Codes are compared as stored, without trimming, and a code the buffer lacks totals 0.
    for (int i = 1; i <= buffer.count(); ++i) {
        if (buffer.code(i) == code)
            total += buffer.coef(i);
    }
    return total;
}

Status refusedLine(const EntryBuffer& after, int i, const QString& userText)
{
    return Status::failure(QStringLiteral("调整消耗量"),
                           QStringLiteral("第%1行 %2: %3").arg(i).arg(after.code(i), num::numberText(after.coef(i))))
        .withUserText(userText);
}

} // namespace

// Own lines are compared by line number, so both buffers must hold them in the same order;
// appended lines are compared by code total, so their positions may differ. The first offending
// line ends the check.
Status checkAdjustedLines(const EntryBuffer& before, const EntryBuffer& after, int ownLines)
{
    for (int i = 1; i <= ownLines; ++i) {
        // Both conditions are needed: 3 lowered to -1 is refused, but -2 raised to -1 passes
        // because the change did not make it worse.
        if (after.coef(i) < 0 && after.coef(i) < before.coef(i))
            return refusedLine(after, i, QStringLiteral("调整后第%1行（%2）的消耗量小于零，请重新输入！")
                                             .arg(i)
                                             .arg(after.code(i).trimmed()));
    }
    for (int i = ownLines + 1; i <= after.count(); ++i) {
        if (after.coef(i) >= 0)
            continue;
        // With an own line of 5, an appended -3 leaves a total of 2 and passes, while -6 gives -1
        // against 5 before and is refused. A negative line of a code new to the table is refused,
        // as its earlier total is 0.
        const double total = codeTotal(after, after.code(i));
        if (total < 0 && total < codeTotal(before, after.code(i)))
            return refusedLine(after, i, QStringLiteral("调整后%1的消耗量合计小于零，请重新输入！")
                                             .arg(after.code(i).trimmed()));
    }
    // A typed value that makes any consumption too large to keep its cents.
    for (int i = 1; i <= after.count(); ++i) {
        if (!num::fitsCents(after.coef(i)))
            return refusedLine(after, i, QStringLiteral("调整后第%1行（%2）的%3")
                                             .arg(i)
                                             .arg(after.code(i).trimmed(), num::outOfRangeText(QStringLiteral("消耗量"))));
    }
    return Status::success();
}

} // namespace entry
