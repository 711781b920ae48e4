#pragma once

#include "common/status.h"
#include "estimate/basepricestore.h"
#include "estimate/statementcache.h"
#include "estimate/suppstore.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

// The concrete families of the mix library and what every mix form needs of
// them, as one table of data: the library window's list, the creation window
// HNTCR and the editor HNTBJ read the same rows.
//
// A concrete family is named by the first six characters of its mix codes
// ("26-  1" .. "26- 20"); eleven tables hold the twenty families, two to a
// table except the high-strength ones. A family row stores its components in
// slots: slot k has its code in column 6 + 2k and its quantity in column
// 7 + 2k. Slots 0..3 are cement, stone, sand and water everywhere; then come
// the agents the table has (naphthalene-based reducer, air-entraining agent)
// and ten admixture slots, shown as admixture rows 1..10.
namespace mixlib {

enum class StoneKind { None, Crushed, Pebble };
enum class SlumpRule { None, SemiDry, Pumped, Underwater };

// One entry of the library window's list. Entries 0..19 are the concrete
// families in the list's order; 20 the cement mortars, 21 the special
// mortars (a fixed list of four), 22 the C60 grout. The fields after
// `baseSlump` hold for the concrete families only.
struct ListEntry {
    const char* caption;
    const char* prefix; // six characters; "" for the special mortars and the grout
    const char* table;  // "" for the special mortars
    int type;           // CurHntType: the pumped families are 7..10, the underwater ones 5 and 6
    int baseSlump;      // mm; the slump printed for a mix without a changed record
    SlumpRule slumpRule = SlumpRule::None;
    StoneKind stone = StoneKind::None;
    int naphthaSlot = -1;        // slot of the naphthalene-based reducer (box Text8); -1: none
    int airSlot = -1;            // slot of the air-entraining agent (box Text9); -1: none
    int firstAdmixtureSlot = -1; // slot of admixture row 1; rows 1..10 follow one slot each
    const char* defaultSlump = ""; // the slump box of a mix without a changed record
    int saveGroup = 0;           // 1..5, see SaveGroup
};

inline constexpr int kConcreteFamilies = 20;
inline constexpr int kCementMortarEntry = 20;
inline constexpr int kSpecialMortarEntry = 21;
inline constexpr int kGroutEntry = 22;
inline constexpr int kAdmixtureRows = 10;
// Slots 0..kSlotCount-1 cover the widest family table (last admixture slot 15).
inline constexpr int kSlotCount = 16;

// The 23 entries.
const std::vector<ListEntry>& listEntries();
// The captions of the twenty concrete families (HntsjList).
QStringList familyCaptions();
// The captions of the three mortar entries.
QStringList mortarCaptions();
// The concrete family of a mix code, by its six-character prefix; nullptr
// for any other code.
const ListEntry* familyOfCode(const QString& code);
// The list index (0..19) of a concrete family.
int entryOf(const ListEntry& family);

// The last admixture slot of a family: its first + 9.
int lastAdmixtureSlot(const ListEntry& family);

// The fixed component codes of a mix, besides its water (codes::water).
inline const QString kNaphthaCode = QStringLiteral("13-107- 1");
inline const QString kAirCode = QStringLiteral("13- 50- 1");
inline const QString kFineSandCode = QStringLiteral(" 5- 10- 1");
// Whether a slot's code names no resource: an empty slot, or "0" for a Null
// code field.
bool noResource(const QString& code);
// The sands of the sand list, in its order; the last one is the fine sand.
const std::array<QString, 3>& sandCodes();

// How a save writes a family row. The twenty families fall in five groups:
// 1 ordinary semi-dry (pt, pt2), 2 frost-resistant semi-dry (kd, kd2),
// 3 underwater (sxhnt), 4 frost-resistant pumped (kdhnt, kdhnt2), 5 ordinary
// pumped and high-strength (ptbshnt, ptbshnt2, gjhnt, gjhnt2).
struct SaveGroup {
    int number;
    bool frostInGrade;  // the grade text carries ",F" and the frost grade
    bool frostAsText;  // column 4 keeps the frost box's text; else the number it reads as
    bool waterAsText;  // column 13 was the water box's text; quantities are stored as numbers all the same
    bool marksNewMix;  // a new mix gets xg 1
};
const SaveGroup& saveGroup(const ListEntry& family);

// ----- Reading and writing a family row by slot -----------------------------

// One row of a family table. Values are as stored: Null stays Null.
struct MixRow {
    QString code;
    QVariant name;     // column 1
    QVariant size;     // column 2, the aggregate size
    QVariant strength; // column 3
    QVariant frost;    // column 4
    QVariant ratio;    // column 5, shb
    std::array<QVariant, kSlotCount> codes;      // Null also for slots the table lacks
    std::array<QVariant, kSlotCount> quantities;
    int usedSlots = 0; // slots the table has
    bool selfCompiled = false; // lx
    bool changedMark = false;  // xg

    // The code of a slot as the forms hold it: "0" for a Null code field,
    // "" for a slot the table does not have.
    QString slotCode(int slot) const;
    // A Null quantity counts as 0.
    double quantity(int slot) const;
};

// The row of `code` in its family table; nullopt when the table lacks it.
Result<std::optional<MixRow>> readMixRow(const QSqlDatabase& hnt, const QString& code,
                                         StatementCache* statements = nullptr);

// Column values of a family row to write, by column position (slot k: code
// 6 + 2k, quantity 7 + 2k) and by name (lx, xg).
class MixRowValues {
public:
    void set(int position, const QVariant& value);
    void setSlot(int slot, const QVariant& code, const QVariant& quantity);
    void setSlotQuantity(int slot, const QVariant& quantity);
    void setNamed(const QString& column, const QVariant& value);
    QVariant at(int position) const;

private:
    friend Status insertMixRow(const QSqlDatabase&, const ListEntry&, const QString&, const MixRowValues&);
    friend Status updateMixRow(const QSqlDatabase&, const ListEntry&, const QString&, const MixRowValues&);
    std::vector<std::pair<int, QVariant>> byPosition_;
    std::vector<std::pair<QString, QVariant>> byName_;
};

// Adds the row `code` to the family table, or rewrites the given columns of
// its row. Neither begins a transaction of its own.
Status insertMixRow(const QSqlDatabase& hnt, const ListEntry& family, const QString& code, const MixRowValues& values);
Status updateMixRow(const QSqlDatabase& hnt, const ListEntry& family, const QString& code, const MixRowValues& values);

// ----- The cement, stone and sand lists -------------------------------------

struct Choice {
    QString code;
    QString text; // clmc, a blank, clsm (the name alone without a model)
};

struct ChoiceLists {
    std::vector<Choice> cements; // " 4-  1- 7" .. " 4-  1-14"
    std::vector<Choice> stones;  // crushed " 5- 49-29" .. " 5- 49-36", pebble " 5-103- 5" .. " 5-103-12"
    std::vector<Choice> sands;   // the three sandCodes()
    // The selected entries.
    int cement = 0;
    int stone = 0;
    int sand = 0;
};

// The three lists from nhcl of `basePrice`, in code order, with the entries
// of `row` selected. A code of the row that its list lacks is added to that
// list and selected, so the row keeps its code; an empty or "0" code selects
// the first entry. Each list is matched on its own.
Result<ChoiceLists> readChoiceLists(const QSqlDatabase& basePrice, StoneKind stone, const MixRow* row);

// ----- Captions, names and prices --------------------------------------------

// The caption of an admixture row: "name model(unit)", "name(unit)" when the
// model (clsm or clgg) is Null; an empty model keeps its blank.
QString slotCaption(const QString& name, const QVariant& model, const QString& unit);
// The design caption of admixture row 1..10: "外加剂/掺和料n：".
QString designCaption(int row);
// The caption of a component code: codes beginning with "B" from bccltab of
// `suppLib` (model clgg), the others from nhcl of `basePrice` (clsm).
// A code neither library holds shows itself with "（库中无此材料）".
Result<QString> componentCaption(const QSqlDatabase& basePrice, const QSqlDatabase& suppLib, const QString& code);

// The grade text of a mix: "C" and the strength, ",F" and the frost grade
// where the group carries it, ",粒径:" and the aggregate size.
QString mixGrade(const SaveGroup& group, const QString& strength, const QString& frost, const QString& size);
// The aggregate size in a stone entry: the four characters that begin two
// before its first "mm" ("碎石 5-40mm" gives "40mm"); "" when there is none.
QString aggregateSize(const QString& stoneText);
// The name box of a stored name: the name without a trailing grade text
// (the part after the last blank, when it begins with "C"); with
// `dropSelfMark` also without a leading "(补)".
QString nameBoxText(const QString& storedName, bool dropSelfMark);

// A component of a mix's price.
struct PricedComponent {
    QString code;
    double quantity = 0;
};
// The price of one 方 of mix: the sum of quantity x base price (cljj of nhcl
// in `basePrice`, of bccltab in `suppLib` for codes beginning with "B").
// Empty and "0" codes and quantities of 0 add nothing; a component without a
// base price (no row, a Null or 0 price) fails naming its code.
Result<double> mixPrice(const QSqlDatabase& basePrice, const QSqlDatabase& suppLib,
                        const std::vector<PricedComponent>& components);

namespace detail {
// mixPrice on attached files: the base-price library by the name it is
// attached under ("jjk1") and the supplementary library attached as
// `suppSchema` (empty: `suppLib` is the library itself), for a save that
// reads the prices inside its own transaction. `libraryFile` names the
// base-price library in the message of a component it lacks.
Result<double> mixPriceFrom(const QSqlDatabase& basePrice, const QString& baseSchema, const QSqlDatabase& suppLib,
                            const QString& suppSchema, const std::vector<PricedComponent>& components,
                            const QString& libraryFile = QString());

// The same rule for a pass over many mixes: the two stores' statements are
// prepared once and reused from mix to mix. A component without a base price
// fails as mixPrice does and, with `lackingCode`, gives its code there, so a
// pass can tell a mix it cannot price from a file it cannot read. Destroyed
// before the files it reads are detached.
class MixPricer {
public:
    MixPricer(const QSqlDatabase& basePrice, const QString& baseSchema, const QSqlDatabase& suppLib,
              const QString& suppSchema, const QString& libraryFile = QString());
    Result<double> price(const std::vector<PricedComponent>& components, QString* lackingCode = nullptr);

private:
    basepricestore::Store base_;
    supp::Store supp_;
    QString libraryName_; // the base-price library as a message names it
};
} // namespace detail

} // namespace mixlib
