#pragma once

#include "libraries/mixfamilies.h"
#include "libraries/mixlibrary.h"

#include <QSqlDatabase>
#include <QString>

#include <array>
#include <optional>

// The model of the two concrete mix forms, the creation window HNTCR and the
// editor HNTBJ: the boxes Text1..Text21 as texts, the three lists, the code of
// every slot, the admixture captions, the Enter chain and the cement rule.
// The windows show it and hand it what the user does; it reads and writes no
// file itself, apart from readSource and openCreation.
//
// The cement rule, one for both forms: the cement box shows a base x the
// slump factor of the slump entered x 1.06 while the fine sand is chosen, each
// step rounded to three decimals. The base is water / ratio x 1.01 after a
// confirmed ratio; before that, the mix's first cement (clyl of its change
// record, else the cement as loaded, taken with the slump and sand it was
// loaded with); a cement the user types is taken as shown with the factors
// then in force. Loading applies no factor, and confirming the same slump or
// sand again changes nothing, so a mix loaded and saved keeps its cement.
namespace mixlib {

// What the resource lookup hands back for an admixture row.
struct SlotPick {
    QString code;
    QString caption; // slotCaption() of the library row
};

// The change record of a mix as the forms read it.
struct ChangeRecordRead {
    QVariant firstRatio;  // shb
    QVariant firstCement; // clyl
    QString slump;        // tld
    bool fineSand = false; // gl 1
};

class MixForm {
public:
    // HntMode.
    enum Mode { View = 20, Edit = 51, NewByFamily = 61, NewFromMix = 62 };
    enum class Kind { Creation, Editor };
    // The boxes by their numbers (Text1 .. Text21).
    enum Box {
        Strength = 1,
        Frost = 2,
        Ratio = 3,
        Cement = 4,
        Stone = 5,
        Sand = 6,
        Water = 7,
        Naphtha = 8,
        Air = 9,
        FirstAdmixture = 10, // admixture row n is box 9 + n
        LastAdmixture = 19,
        Slump = 20,
        Name = 21,
    };
    static constexpr int kBoxes = 21;

    // Everything a form loads from the files.
    struct Source {
        const ListEntry* family = nullptr;
        QString code;                         // the mix loaded (a bare prefix: the template row)
        std::optional<MixRow> row;            // nullopt: the table has no such row
        std::optional<ChangeRecordRead> record;
        ChoiceLists lists;
        std::array<QString, kAdmixtureRows> captions; // design or component captions of rows 1..10
    };
    // Reads the row of `code` (a mix code, or a family prefix for its
    // template row), its change record, the three lists (zqjjk.mdb's nhcl in
    // `basePrice`) and the captions of its admixtures.
    static Result<Source> readSource(const QSqlDatabase& hnt, const QSqlDatabase& basePrice,
                                     const QSqlDatabase& suppLib, const QString& code);

    // Loads the source: every box, slot code, list selection and caption,
    // the agent boxes the family lacks disabled, the slump box from the
    // change record or the family's default slump.
    MixForm(Kind kind, int mode, Source source);

    // HNTCR's opening in mode 61 (the family's template row, `code` its
    // prefix) or 62 (`code` the chosen mix): the source, the new code of the
    // family and the name box (61: the family's caption and a blank; 62: the
    // row's name without its grade text and "(补)" mark).
    static Result<MixForm> openCreation(const QSqlDatabase& hnt, const QSqlDatabase& basePrice,
                                        const QSqlDatabase& suppLib, const QString& workDir, int mode,
                                        const QString& code);

    Kind kind() const { return kind_; }
    int mode() const { return mode_; }
    const ListEntry& family() const { return *source_.family; }
    // CurHntType of the family.
    int type() const { return source_.family->type; }
    // The mix loaded (CurHntCode) and its row, when the table has it.
    const QString& code() const { return source_.code; }
    const std::optional<MixRow>& row() const { return source_.row; }
    const std::optional<ChangeRecordRead>& record() const { return source_.record; }
    // The code a new mix gets (the files are asked again when it is saved).
    const QString& newCode() const { return newCode_; }
    // False while the form loads.
    bool loaded() const { return loaded_; }

    QString text(int box) const;
    // The number of a box as a save and the ratio's cement take it: the
    // value it was loaded from while it holds the text it was shown with
    // (a quantity of four decimals shown with three), else the leading
    // number of its text.
    double number(int box) const;
    // Shows a stored value in `box` as `text` (the editor's ratio to three
    // decimals): number() keeps the value while the box holds that text.
    void showStored(int box, double value, const QString& text);
    // The user's text of a box, kept as typed (and returned as it is): a
    // number box is read when it is confirmed or saved, where a text that is
    // no number is refused naming the box. A cement typed becomes the new base.
    QString setText(int box, const QString& text);
    bool boxEnabled(int box) const;
    void setBoxEnabled(int box, bool enabled);
    // View mode: the name, grade, ratio and slump boxes and the lists are locked.
    bool locked(int box) const;

    // Enter in a box: the recalculation it runs and the box that then takes
    // the focus (0: the focus stays, also when that box is disabled).
    enum class EnterAction { None, Ratio, AskRatio, Slump };
    struct EnterStep {
        EnterAction action = EnterAction::None;
        int focus = 0;
    };
    EnterStep enter(int box) const;

    // The lists and their selections; a selection sets the slot's code, the
    // sand's also the cement. A sand that recomputes the cement reads the
    // slump as Enter does: a slump box holding no number is refused, and the
    // sand and the cement stay as they stand.
    const ChoiceLists& lists() const { return source_.lists; }
    void selectCement(int index);
    void selectStone(int index);
    Status selectSand(int index);
    QString stoneText() const;

    // A confirmed ratio: the base becomes water / ratio x 1.01 and the box
    // shows it with the slump and sand factors. A water of 0 or a ratio that
    // is not above 0 leaves the base and fails with the message to show; the
    // slump and sand still apply.
    Status confirmRatio();
    // The box the last refusal of confirmRatio(), confirmSlump() or
    // selectSand() names (the water, the ratio or the slump), or -1: the
    // window puts the focus there.
    int refusedBox() const { return refusedBox_; }
    // A confirmed slump: the box shows the base with the slump entered. A
    // slump box holding no number (empty, or letters only) is refused naming
    // the box, and the cement stays as it stands.
    Status confirmSlump();
    // The slump box is a number of millimetres or a range ("140-160"), read
    // by its leading number; a text without one is no slump.
    Status checkSlump() const;
    // Whether the cement box carries the fine sand's factor (HNTBJ.FineSand).
    bool fineSand() const { return appliedSand_ == kFineSandCode; }
    double cementBase() const { return base_; }
    // The editor's slump Enter: whether the ratio box differs from the
    // reference ratio (the change record's, else the box's own) as "#0.00"
    // shows it, in which case the slump Enter recalculates the ratio too.
    static bool ratioDiffers(const QString& ratioText, double reference);

    // The code of slot 0..15: the list entries for 0..2, the row's codes
    // ("0" for a Null code field, "" for a slot the family lacks), a pick
    // for an admixture row.
    QString slotCode(int slot) const;
    int admixtureSlot(int row) const { return source_.family->firstAdmixtureSlot + row - 1; }
    // The caption of admixture row 1..10.
    QString caption(int row) const;
    // The lookup's choice for admixture row 1..10: its code and caption.
    void pick(int row, const SlotPick& choice);
    // The admixture rows 1..10 in the order a save writes them into the
    // family's admixture slots: the rows that hold a code first, in their
    // order, then the others. A saved row thus never has a slot without a
    // code before a filled one, which a reader of the row could take for its
    // end.
    std::array<int, kAdmixtureRows> savedAdmixtureOrder() const;

    // HNTCR's save: the inputs checked (a name, a strength, a ratio above
    // 0, an aggregate size in the stone entry) and the new mix as saveMix
    // writes it. A refusal carries the message to show.
    Result<MixSave> creationSave() const;
    // The inputs both saves need: a name, a strength, a ratio above 0 and an
    // aggregate size in the stone entry; a refusal carries the message.
    Status checkSaveInputs() const;

private:
    void load();
    void recompute();
    double appliedFactors() const;
    QString prefix() const { return QString::fromLatin1(source_.family->prefix); }

    Kind kind_;
    int mode_;
    Source source_;
    QString newCode_;
    std::array<QString, kBoxes + 1> text_;
    int refusedBox_ = -1;
    // The values the number boxes were loaded from, and the texts they were
    // shown with.
    std::array<std::optional<double>, kBoxes + 1> stored_{};
    std::array<QString, kBoxes + 1> shown_;
    std::array<bool, kBoxes + 1> enabled_{};
    std::array<QString, kSlotCount> slotCodes_;
    bool loaded_ = false;
    // The cement rule's state: the base and the slump and sand the box shows.
    double base_ = 0;
    QString appliedSlump_;
    QString appliedSand_;
};

} // namespace mixlib
