#pragma once

#include "common/status.h"
#include "estimate/basepricestore.h"
#include "libraries/mixfamilies.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class AttachedFiles;

// The mix proportion library hntsj.mdb as its library window uses it: the
// family list, a family's mixes, the mortar compositions, deleting a
// self-compiled concrete, resetting changed mixes and preparing the concrete
// printout table `hntprt`.
//
// A concrete family is named by the first six characters of its mix codes
// ("26-  1" .. "26- 20"); eleven tables hold the twenty families, two to a
// table except the high-strength ones. A mix is always found by its code,
// never by its position in its table, so a mix added to the first family of
// a shared table moves nothing.
//
// Every write is one transaction: it completes or leaves the files as they
// were, and the failure is returned.
namespace mixlib {

// The file to read or write in place of a base-price library of the working
// folder (a copy staged to replace it), by the library's file name.
using LibraryPath = std::function<QString(const QString& fileName)>;

// The sand code a reset writes back: " 5-  9- 5" for families 1 to 10,
// " 5-  9- 6" for 11 to 20.
QString resetSandCode(const QString& code);

// One row of a family listing.
struct ListedMix {
    QString code;
    QString name;
    bool selfCompiled = false; // lx non-zero (concrete families only)
    bool changed = false;      // has a row in hntxgk
};

// Column 0 of a grid row: its number, "*" after it for a changed mix.
QString rowNumberText(int row, bool changed);

// The mixes of a concrete family (entry 0..19) or the cement mortars (20),
// in stored order.
Result<std::vector<ListedMix>> listEntry(const QSqlDatabase& hnt, int entry);

// A composition shown in the grid: label in column 0, value in column 1.
struct CompositionRow {
    QString label;
    QString value;
};

// The four special mortars, as their entry lists them.
const QStringList& specialMortarNames();

// A cement mortar of snsj: cement in kg ("#"), sand and water ("#0.000").
Result<std::vector<CompositionRow>> cementMortarComposition(const QSqlDatabase& hnt, const QString& code);
// Special mortar 1..4 (hysj, lhsj, lqsj, gxsj) or, with 0, the C60 grout
// (c60snsj): one row per component, named from nhcl of `basePrice` (the code
// itself when nhcl lacks it); a cement (" 4-  1- ..") in kg ("#"), the rest
// "#0.000". The grout writes every quantity "#0.000".
Result<std::vector<CompositionRow>> componentComposition(const QSqlDatabase& hnt, const QSqlDatabase& basePrice,
                                                         int mortar);

// Deletes a self-compiled concrete: its family row and its nhcl row in
// zqjjk.mdb, zqjjk3.mdb and zqjjk4.mdb of `workDir`, all in one transaction
// over the attached files. A library without that row is no failure; a
// library that is missing or cannot be read fails before anything is
// deleted. The mix's serial is kept as its family's high-water mark (table
// hntzdxh, made by the first deletion), so no new mix takes the code that
// projects built from the deleted one still hold. The mix's hntxgk row stays
// (the full reset removes it). Only a
// self-compiled mix (lx non-zero) is deleted: a library mix, a family's
// template row or a code the family lacks is refused with nothing changed.
Status deleteSelfMix(const QSqlDatabase& hnt, const QString& workDir, const QString& code);

enum class ResetOutcome {
    NoChangedMixes, // hntxgk is empty: "没有已修改的配合比"
    NotChanged,     // the mix has no hntxgk row: "该配合比尚未修改"
    Reset,          // done, silently
    NoFamilyRow,    // the family table lacks the code: nothing changed
};

// Resets one mix to the ratio and cement it had before its first change:
// shb and sn from hntxgk, the reset sand code, xg 0; then its hntxgk row is
// deleted. Its other components stay as its last edit left them. The mix
// gets back the name it had before its first change (family row and nhcl
// name and grade, where that was kept) and in each base-price library of
// `workDir` the price of its reset proportions: the price kept from before
// its first change while its components are those it had then, else the
// library's price from its own component prices (bccl.mdb for "B" ones), as
// a save prices it. One transaction; a library missing, or a price that
// cannot be computed, fails naming it with nothing changed.
Result<ResetOutcome> resetMix(const QSqlDatabase& hnt, const QString& workDir, const QString& code);

// A self-compiled mix that could not be given its base-price rows, and why.
struct UnpricedMix {
    QString code;
    QString reason; // the message to show
};

struct ResetAllOutcome {
    int reset = 0; // hntxgk rows handled
    // Mixes reset whose price could not be computed: their base-price rows
    // stay as they were.
    std::vector<UnpricedMix> unpriced;
    bool nothingChanged() const { return reset == 0; }
};

// Resets every changed mix, from the first hntxgk row, as resetMix resets
// one, in one transaction: a failure leaves the library and the base-price
// libraries as they were. A mix whose price cannot be computed is reset all
// the same, its base-price rows left as they were, and named in `unpriced`.
// A row whose mix no longer exists is removed with nothing restored. An
// empty hntxgk gives nothingChanged().
Result<ResetAllOutcome> resetAll(const QSqlDatabase& hnt, const QString& workDir);

// What a mix was before its first change, kept beside its change record
// (hntxgyz) so that a reset gives back its name and base prices: the family
// row's name, its components ("code=quantity" by slot) and per base-price
// library the row's name, grade and price.
struct KeptEntry {
    QVariant name;  // clmc
    QVariant grade; // clsm
    QVariant price; // cljj; Null: the library had no row or no price
};
struct FirstState {
    QVariant mixName; // field 1 of the family row
    QString components;
    std::array<KeptEntry, 3> entries; // zqjjk.mdb, zqjjk3.mdb, zqjjk4.mdb
};

// A mix's first change (the writer adds its hntxgk row) keeps, in the
// writer's transaction, what the mix was: its family row's name and
// components and, with `withLibraries` (zqjjk.mdb, zqjjk3.mdb and
// zqjjk4.mdb attached by attachForFirstState), its name, grade and price in
// each. Nothing is kept over a state already kept. The resets give it back.
Status keepFirstState(const QSqlDatabase& hnt, const QString& code, bool withLibraries, const QString& operation);
// Attaches the three base-price libraries of `workDir` as keepFirstState
// reads them; false when one is missing or cannot be attached.
bool attachForFirstState(AttachedFiles& attached, const QString& workDir);

// The cement grade label of a cement code ("42.5:"), "" for other codes.
QString cementGradeLabel(const QString& cementCode);

// Refills hntprt with one row per code of `codes`, in that order, each
// taken from the family table of its code: the name (" *" after a changed
// mix), the slump (hntxgk's text, else the family's base slump), the ratio,
// "细" for a fine sand (hntxgk gl 1), the cement label and kg, stone, sand,
// water, the agents the table has, and for a self-compiled mix its ten
// component slots named from bccltab (codes beginning "B") or nhcl (by its
// code when the library has none). A code no longer in its table is left out.
Status preparePrint(const QSqlDatabase& hnt, const QSqlDatabase& suppLibrary, const QSqlDatabase& basePrice,
                    const QStringList& codes);

// ----- A new mix's code -----------------------------------------------------
//
// The serial of a mix code is the number after its family prefix and dash
// ("26-  5-8" is 8, "26-  1-105" 105); the family's template row, whose code
// is the bare prefix, counts as its first mix. A new mix takes the highest
// serial of its family + 1, written without blanks or zeros ("26- 12-1" in an
// empty family). A family's deleted mixes count by the high-water mark their
// deletion kept: the serial after the highest ever deleted, when that is
// higher than its rows'.
int mixSerial(const QString& code);
QString nextMixCode(const QString& prefix, const QStringList& familyCodes);
// The code of a new mix of the family `prefix`: the next serial, passing over
// every serial whose code a base-price library of `workDir` (zqjjk.mdb,
// zqjjk3.mdb, zqjjk4.mdb, where present) still holds. Such a row outlives its
// mix when the base prices are restored without the mix library; taking its
// code would price the new mix under an old row, refusing it would close the
// family to new mixes for good.
Result<QString> newMixCode(const QSqlDatabase& hnt, const QString& workDir, const QString& prefix);
// The highest serial each family (by prefix) has given to a mix: the codes of
// its rows, its high-water mark, and the mix codes the base-price libraries
// of `workDir` still name (where present). A restore that replaces the
// library reads them first and keeps them in the library it brings back
// (keepGivenOutSerials), so no code a project may still name is given out
// again. `basePricePath`, when given, names the files read in place of the
// base-price libraries.
Result<std::map<QString, int>> givenOutSerials(const QSqlDatabase& hnt, const QString& workDir,
                                               const LibraryPath& basePricePath = {});
// Raises each family's high-water mark to the serial given where the
// library (with the base-price libraries of `workDir`, or the files
// `basePricePath` names) gives out no code that high already, in one
// transaction; nothing is written where none is lower.
Status keepGivenOutSerials(const QSqlDatabase& hnt, const QString& workDir, const std::map<QString, int>& serials,
                           const LibraryPath& basePricePath = {});
// The first code from nextMixCode on that neither `familyCodes` nor
// `libraryHolds` holds; a failure of `libraryHolds` is returned as it is.
Result<QString> freeMixCode(const QString& prefix, const QStringList& familyCodes,
                            const std::function<Result<bool>(const QString&)>& libraryHolds);

// ----- Saving a mix from a form ----------------------------------------------

// The record of a changed mix (hntxgk), in the one form every writer uses:
// tld the slump text in mm, gl 1 for the fine sand and 0 otherwise, tldxg
// never set. A mix's first ratio and cement are written when its record is
// added and kept by every later save.
struct ChangeRecord {
    QVariant firstRatio;
    QVariant firstCement;
    QString cementCode;
    QString slump;
    bool fineSand = false;
};

// What a mix form saves.
struct MixSave {
    bool isNew = false;        // a self-compiled mix under the next code of the family
    QString code;              // the mix rewritten; a new mix's family prefix
    MixRowValues row;          // the family row's columns
    QString name;              // clmc of the mix's nhcl rows
    QString grade;             // clsm
    std::vector<PricedComponent> components;
    std::optional<ChangeRecord> record; // added, or its slump, sand and cement code replaced
};

struct SavedMix {
    QString code;
    std::array<double, 3> prices{}; // in zqjjk.mdb, zqjjk3.mdb, zqjjk4.mdb
};

// Saves a mix in one transaction over hntsj.mdb and zqjjk.mdb, zqjjk3.mdb,
// zqjjk4.mdb of `workDir` (bccl.mdb for "B" components): the family row
// (added, or its columns rewritten), the nhcl row of the mix in each of the
// three libraries (unit "方"; added where a library lacks it), priced from
// that library's own component prices and bccltab, and the change record. A new mix is numbered at the moment of
// writing; a code the family table or a library already holds is refused, and
// a change record left under that code by a deleted mix is dropped, so a new
// mix starts unchanged. Any
// failure, a missing library or price among them, leaves every file as it was.
Result<SavedMix> saveMix(const QSqlDatabase& hnt, const QString& workDir, const MixSave& save);

// ----- A mix's change record and a new water-cement ratio -------------------

// A mix's change record as stored: the first hntxgk row of its code.
struct StoredChangeRecord {
    qlonglong rowId = 0;
    QVariant firstRatio;   // shb
    QVariant firstCement;  // clyl
    QString slump;         // tld
    bool fineSand = false; // gl 1
};
// Nothing for a mix that was never changed.
Result<std::optional<StoredChangeRecord>> changeRecordOf(const QSqlDatabase& hnt, const QString& code,
                                                         const QString& operation);

// What a new water-cement ratio reads of a concrete's family row.
struct RatioRow {
    qlonglong rowId = 0;
    QVariant ratio;      // shb
    QVariant cementCode; // snbh
    QVariant cement;     // sn
    double water = 0;    // shui
    QString sandCode;    // zcsbh
};
// Nothing when its family table has no row of the code; a code of no
// concrete family fails.
Result<std::optional<RatioRow>> ratioRowOf(const QSqlDatabase& hnt, const QString& code, const QString& operation);

// A new ratio and its cement written in one transaction: the family row
// (`row`) takes them and xg 1, its sand code stays. A mix without a change
// record (`record`) keeps its first state (keepFirstState, with the
// base-price libraries of `workDir` when they attach) and gets its record:
// the row's ratio, cement and cement code, the slump text and sand flag;
// a changed mix has its record's slump and sand rewritten.
Status saveRatio(const QSqlDatabase& hnt, const QString& workDir, const QString& code, const RatioRow& row,
                 const std::optional<StoredChangeRecord>& record, double ratio, double cement, const QString& slump,
                 bool fineSand);

// ----- Self-compiled mixes without base prices ----------------------------------

// Gives every self-compiled mix of hntsj.mdb that lacks its nhcl row in
// zqjjk.mdb, zqjjk3.mdb or zqjjk4.mdb of `workDir` that row, priced as a save
// prices it (each library from its own component prices, bccl.mdb for "B"
// components; name and grade from its family row, unit "方"), so quota entry
// can offer every mix the library lists (a mix library restored without its
// base prices, for one). One transaction. Nothing is done when a base-price
// library is missing. A mix whose price cannot be computed in a library that
// lacks its row is left out of all three and returned with the reason.
// `basePricePath`, when given, names the files written in place of the
// base-price libraries (copies staged to replace them).
Result<std::vector<UnpricedMix>> priceUnpricedSelfMixes(const QSqlDatabase& hnt, const QString& workDir,
                                                        const LibraryPath& basePricePath = {});

// ----- The mix library or the base prices restored alone ---------------------
//
// A mix's proportions and its prices in the three base-price libraries go
// together: a restore that brings back one of them alone keeps the other in
// step with it.

// What the library holds of each concrete mix: its components and, where
// kept, its state from before its first change. Read before a restore
// replaces the library.
struct HeldMix {
    QString components;
    std::optional<FirstState> first;
};
using HeldMixes = std::map<QString, HeldMix>;
Result<HeldMixes> heldMixes(const QSqlDatabase& hnt);

// After the mix library was restored without the base prices: every mix the
// restore gave other components than `before` held gets in each base-price
// library of `workDir` the price of its restored components, with the name,
// grade and price its first state kept where `before` kept one for exactly
// those components (the backup then brings back the mix as it was before
// that change), else the library's price from its own component prices, as
// a save prices it. One transaction over the libraries attached to
// `restored`. A mix whose price cannot be computed keeps its rows and is
// returned with the reason. Nothing is done when a base-price library is
// missing. `basePricePath`, when given, names the file written in place of
// each base-price library of `workDir` (a copy staged to replace it).
Result<std::vector<UnpricedMix>> priceRestoredMixes(const QSqlDatabase& restored, const QString& workDir,
                                                    const HeldMixes& before, const LibraryPath& basePricePath = {});

// The base-price rows of every concrete mix of `hnt` in zqjjk.mdb,
// zqjjk3.mdb and zqjjk4.mdb of `workDir` (those present), by code: priced
// for the proportions the library holds.
using HeldMixRows = std::array<std::map<QString, basepricestore::Row>, 3>;
Result<HeldMixRows> heldMixRows(const QSqlDatabase& hnt, const QString& workDir);
// Writes each of `rows` into the base-price library `library` where it holds
// the code with another name, grade or price, or not at all: base prices
// restored without the mix library keep their mixes priced for the
// proportions the mix library still holds. One transaction.
Status keepMixRows(const QSqlDatabase& library, const std::map<QString, basepricestore::Row>& rows);

} // namespace mixlib
