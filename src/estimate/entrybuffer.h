#pragma once

#include "common/prices.h"
#include "common/status.h"

#include <QString>

#include <array>
#include <map>
#include <utility>
#include <vector>

// The entry buffer: the one in-memory description of the estimate table that
// is being made from a quota. The quota input window fills it, the entry
// driver and the chapter rules adjust it, the coefficient and haul dialogs edit
// it in place while they are shown modally, the writer prices and stores it,
// and the estimate-table editor keeps the lines of the table it edits in the
// same storage. It lives as long as the program; one object, owned by the main
// window and handed to every part that reads or writes it.
//
// Line i (1..count) is the i-th resource line in the order of the quota's
// resource list; lines appended by rules follow the loaded ones. The storage
// keeps the slot layout the dialogs and the editor share: the code and the
// consumption of line i sit at slot i (slot 0 holds no line), its prices,
// bracket flags and line record at slot i - 1. The accessors take line
// numbers and hide the offsets.
namespace entry {

// Lines read from one row of the hydraulic-works, reference or related book.
inline constexpr int kBookLines = 43;
// Lines read from one row of the self-compiled library.
inline constexpr int kSelfLines = 126;
// Lines the buffer holds; prices and line records are cleared for these.
inline constexpr int kMaxLines = 127;
// Slots of the code, consumption, price and bracket arrays (0..256).
inline constexpr int kLineSlots = 257;
// Slots of the forced-bracket flags and the line records (0..512).
inline constexpr int kRecordSlots = 513;

// Line kinds (data.delx) that entry writes.
inline constexpr int kKindQuota = 0;
inline constexpr int kKindMixComponent = 10;
inline constexpr int kKindHaul = 50;
inline constexpr int kKindRebar = 60;

// The library a quota number is looked up in.
enum class QuotaSource {
    Standard,     // 水工定额, wobrinde1.mdb
    Reference,    // 参考定额, ckdek.mdb
    Related,      // 相关定额, xgdek.mdb
    SelfCompiled, // 自编定额, zbdek.mdb
};

// The source letter a table of `source` is stored with (dejg.delx).
QString sourceLetter(QuotaSource source);

// The record of one line (EntryLines), fields in the order of a `data` row.
// During entry only delx is used; the estimate-table editor and the table copy
// fill whole records.
struct EntryLineRecord {
    qint16 gjbxh = 0;
    quint8 delx = 0;
    QString ljbh;
    double de = 0;
    quint8 kh = 0;
    double jj = 0;
    double scj = 0;
    double bxj = 0;
    quint8 ljsx = 0;
    quint8 wh = 0;
};

class EntryBuffer {
public:
    // Header of the table in the making.
    qint16 curQuotaNo = 0;        // CurQuotaNo: quota number in its library; 0 for a temporary table
    QString curItemName;          // CurItemName: the table's name with the rules' notes
    QString curItemUnit;          // CurItemUnit
    qint16 curTableUnitQty = 0;   // CurTableUnitQty: units of quantity one quota item covers
    double curItemQty = 0;        // CurItemQty
    qint16 curItemNo = 1;         // CurItemNo: gjbxh the new table gets
    QString quotaKindLetter = QStringLiteral(" "); // QuotaKindLetter: one character
    double waterHaulDistance = 0; // WaterHaulDistance (km), written into dejg.yl1
    double landHaulDistance = 0;  // LandHaulDistance (km, or a rebar content)
    double haulDistance = 0;      // HaulDistance: the distance of the last haul box (km or m)

    // Entry state that belongs with the buffer.
    QuotaSource source = QuotaSource::Standard; // SrcStdQuota / SrcRefQuota / SrcRelQuota / SrcSelfQuota
    int tempItemMode = 0; // TempItemMode: not 0 while a temporary table is written
    // The market and comparison prices asked while the table in the making is
    // written, by code: a resource priced once (a shift's consumable, then
    // its own line) is not asked again in the same table, so it has one price.
    std::map<QString, std::pair<double, double>> pricesAsked;

    bool srcStdQuota() const { return source == QuotaSource::Standard; }
    bool srcRefQuota() const { return source == QuotaSource::Reference; }
    bool srcRelQuota() const { return source == QuotaSource::Related; }
    bool srcSelfQuota() const { return source == QuotaSource::SelfCompiled; }

    // QuotaResCount: the number of lines, 0..255.
    int count() const { return count_; }
    void setCount(int n);

    // Line i, 1 <= i. Codes and consumptions exist for i <= 256, prices and
    // bracket flags for i <= 257, forced-bracket flags and records for i <= 513.
    const QString& code(int i) const;
    void setCode(int i, const QString& code);
    double coef(int i) const;
    void setCoef(int i, double coef);
    // Price kind k: 0 base, 1 market, 2 comparison.
    double price(int i, int k) const;
    void setPrice(int i, int k, double value);
    Prices prices(int i) const;
    void setPrices(int i, const Prices& prices);
    bool bracketed(int i) const;           // QuotaResBracketed
    void setBracketed(int i, bool value);
    bool adjusted(int i) const;            // QuotaResAdjusted: forced into brackets
    void setAdjusted(int i, bool value);
    EntryLineRecord& record(int i);        // EntryLines
    const EntryLineRecord& record(int i) const;

    // Appends a line as the rules do: the code and consumption of slot n + 1,
    // the kind of the new line's record, its forced-bracket flag, and last the
    // count. A 128th line is refused ("超出范围，最多允许127条工料机！").
    Status appendLine(const QString& code, double coef, int kind = kKindQuota, bool forcedBracket = false);

    // Appends a note to the name (",运距:5km").
    void appendNote(const QString& note) { curItemName += note; }

    // Opening the quota input window: the standard book is chosen and the
    // line kinds of lines 1..127 are 0.
    void openEntry();
    // Before a quota number is looked up: codes and consumptions of slots
    // 0..126 empty, the prices of lines 1..127 and every forced-bracket flag
    // cleared. The line count and the line records are cleared as well, so
    // that nothing of an abandoned entry can be written with the next quota.
    void clearForLookup();
    // Before a quota's lines are loaded (again): count 0, the forced-bracket
    // flags and the line records of lines 1..127 and the water and land haul
    // values cleared, so that a second confirmation of the quantity starts
    // from the book's lines alone.
    void clearLines();
    // NextItemEntry: every field of the line records of lines 1..127 cleared,
    // the source letter blank, the next table number.
    void startNextEntry();

private:
    static int lineSlot(int i, int slotCount);

    int count_ = 0;
    std::vector<QString> codes_ = std::vector<QString>(kLineSlots);      // slot i
    std::vector<double> coefs_ = std::vector<double>(kLineSlots);        // slot i
    std::vector<std::array<double, 4>> prices_ = std::vector<std::array<double, 4>>(kLineSlots); // slot i - 1; kind 3 unused
    std::vector<bool> bracketed_ = std::vector<bool>(kLineSlots);        // slot i - 1
    std::vector<bool> adjusted_ = std::vector<bool>(kRecordSlots);       // slot i - 1
    std::vector<EntryLineRecord> records_ = std::vector<EntryLineRecord>(kRecordSlots); // slot i - 1
};

// The check of a rule's change from a typed value (a chapter rule, a
// coefficient dialog, a reference quota), made before the buffer takes it.
// It refuses a change that leaves one of the quota's own lines (1..ownLines)
// with a negative consumption that it did not have before: a typed value may
// lower a line, never below nothing. Appended adjustment lines may be
// negative (a thinner layer than the quota's) as long as the lines of their
// code together stay at 0 or above. It refuses too a change that leaves any
// line with a consumption that does not keep its cents (num::fitsCents).
// The user text names the line and asks for the value again.
Status checkAdjustedLines(const EntryBuffer& before, const EntryBuffer& after, int ownLines);

} // namespace entry
