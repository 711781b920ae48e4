#pragma once

#include "common/status.h"
#include "estimate/editorline.h"
#include "estimate/editorsources.h"
#include "estimate/esttables.h"
#include "estimate/selfquotareader.h"
#include "estimate/tableopen.h"

#include <QSqlDatabase>
#include <QString>

#include <array>
#include <optional>

struct AppSettings;
struct OpenProject;
struct TaskState;
class Prompter;

namespace pricing {
struct PricingState;
}

// The estimate-table editor's engine: one estimate table of the open project,
// its header and its lines, changed line by line and written back on OK. The
// window GjbModi only shows what this holds and hands each user action here;
// every question and message goes through the prompter, so the whole editor
// runs headless in tests.
//
// The table's totals are rebuilt after every change of its lines through the
// pricing engine: every line that is neither bracketed nor a mix component,
// in line order, through AddResourceCost; a percentage line takes as its
// three prices the amounts its pricing added. Nothing reaches the result file
// before save(); cancel() drops a table written for this opening and gives an
// existing table its loaded totals back.
//
// Lines are numbered 1..lineCount() in grid order. The three entry boxes of
// the window (code, consumption, price) are held here as texts, because their
// change handling stores into the lines: a consumption typed (or filled in by
// a click) is the current line's consumption at once.
namespace editor {

// The edit operation under way.
enum class EditOp { None = 0, Add = 1, Replace = 2, Delete = 3, Insert = 4, Bracket = 5 };

// How the table came to the editor.
enum class TableOrigin {
    Existing, // a table of the project (the compilation window's edit task)
    New,      // written for this opening (quota entry, a copy, a temporary table)
};

// Where the window puts the focus after a step.
enum class Focus { Keep, Grid, CodeBox, ConsumptionBox, PriceBox, NameBox, QuantityBox, UnitQuantityBox, UnitBox,
                   CoefficientBox };

struct EditorStep {
    Focus focus = Focus::Keep;
    bool openLookup = false; // the resource lookup is to be shown
};

struct SaveOutcome {
    enum class Kind {
        Refused, // a check failed (told); nothing written
        Failed,  // a write failed (reported); the editor stays open
        Saved,   // written; the editor closes
    };
    Kind kind = Kind::Refused;
    Focus focus = Focus::Keep;
    std::optional<int> libraryQuota; // the self-compiled quota the table became
};

class TableEditor {
public:
    TableEditor(AppSettings& settings, OpenProject& open, const TaskState& task, pricing::PricingState& pricing,
                Prompter& prompter);

    // Loading: the table's `dejg` row and its lines (in `ljsx` order), named
    // from the libraries; a coefficient below 0.00001 is written as 1 at once.
    // A failure is returned and nothing is open.
    Status load(const QSqlDatabase& project, int number, TableOrigin origin, int tempItemMode);

    // ----- What the window shows -------------------------------------------
    QString caption() const;
    int number() const { return number_; }
    TableOrigin origin() const { return origin_; }
    int lineCount() const { return int(lines_.size()); }
    const EditorLine& line(int n) const { return lines_.at(size_t(n - 1)); }
    const EditorLines& lines() const { return lines_; }
    // The text of grid cell (line n, column 0..6).
    QString cellText(int n, int column) const;
    // Column captions; column 5 names the price basis.
    QString columnCaption(int column) const;
    // 0 when no line is current.
    int currentLine() const { return currentLine_; }
    EditOp editOp() const { return editOp_; }
    int priceBasis() const { return priceBasis_; }
    QString priceButtonCaption() const;
    bool priceBoxEnabled() const { return priceBoxEnabled_; }
    bool unitBoxesReadOnly() const { return unitBoxesReadOnly_; }
    bool linesModified() const { return linesModified_; }
    QString operationText() const { return operationText_; } // Label4
    QString statusText() const { return statusText_; }        // msg
    QString unitPriceCaption() const;                         // Label8
    QString unitPriceText() const { return unitPriceText_; }  // Label10
    QString countText() const { return QString::number(lineCount()); } // ljxs

    // ----- Header boxes ----------------------------------------------------
    const QString& nameText() const { return head_.nameText; }
    const QString& quantityText() const { return head_.quantityText; }
    const QString& unitText() const { return head_.unitText; }
    const QString& unitQuantityText() const { return head_.unitQuantityText; }
    const QString& coefficientText() const { return head_.coefficientText; }
    void setNameText(const QString& text) { head_.nameText = text; }
    void setQuantityText(const QString& text);
    void setUnitText(const QString& text) { head_.unitText = text; }
    void setUnitQuantityText(const QString& text);
    void setCoefficientText(const QString& text) { head_.coefficientText = text; }
    double quantity() const { return head_.quantity; }
    qint16 unitQuantity() const { return head_.unitQuantity; }
    // Enter in the quantity or unit-quantity box: the totals recomputed, no
    // operation under way. A quantity whose amounts would not keep their
    // cents is refused (told) and typed again.
    EditorStep confirmHeader();
    // Enter in the coefficient box: the unit price shown anew; a coefficient
    // that would take the amounts past what they hold is refused (told).
    EditorStep confirmCoefficient();
    void coefficientFocus();

    // ----- Operations and the grid -----------------------------------------
    EditorStep chooseOperation(EditOp op);
    // Esc: the open line of an add or of a pending insertion is taken back;
    // no operation is under way afterwards.
    EditorStep escape();
    // A click on line n: it becomes current and fills the entry boxes.
    void clickLine(int n);
    // The grid's current line moved without a click (arrow keys).
    void setCurrentLine(int n);
    // A double-click on line n carries out the operation under way.
    EditorStep doubleClickLine(int n);

    // ----- Entry boxes -----------------------------------------------------
    const QString& codeText() const { return codeText_; }
    const QString& consumptionText() const { return consumptionText_; }
    const QString& priceText() const { return priceText_; }
    void setCodeText(const QString& text) { codeText_ = text; }
    // The box's change handling: keeps the numeric characters and stores the
    // value as the consumption of the current line (in add mode, of the line
    // being added).
    void setConsumptionText(const QString& text);
    void setPriceText(const QString& text);

    void codeFocus();
    // Enter in the code box: the code is checked, normalised and becomes the
    // code of the line being added, replaced or inserted, with its kind and
    // prices. An empty box asks for the lookup.
    EditorStep enterCode();
    // The lookup closed: with a code chosen it stands in the code box; while
    // an operation is under way the box's Enter runs at once.
    EditorStep lookupClosed(const std::optional<QString>& chosen);
    // The consumption box got the focus: a table still as its quota gives it
    // asks "是否修改消耗量？".
    void consumptionFocus();
    // Enter in the consumption box: completes the line of an add, insert or
    // replace (expanding a mix), or records a changed consumption.
    EditorStep enterConsumption();
    void priceFocus();
    // Enter in the price box: the price of the current line at the current
    // basis; the next line becomes current.
    EditorStep enterPrice();
    // "&J.基价": base, market, comparison, base.
    void cyclePriceBasis();

    // ----- Closing ---------------------------------------------------------
    // OK: checks, the table written, and for a temporary table the question
    // whether to keep it in the self-compiled library.
    SaveOutcome save(bool savePrices);
    // Cancel: a new table is removed from the project; an existing one keeps
    // its rows and gets its loaded totals back.
    Status cancel();

    // Gjb_Calc_Disp: the totals rebuilt from the lines, the unit price shown.
    // A line whose amounts do not keep their cents is returned (the save
    // refuses the table while it stays).
    Status recompute();

    // The files the editor has open (for the resource lookup).
    const EditorSources& sources() const { return *sources_; }

    // What keeps a temporary table in the self-compiled library: the
    // library's store, in a room above this one, so whoever opens the editor
    // hands it in. Without one the table stays out of the library (told).
    void setLibraryWriter(entry::SelfQuotaWriter writer) { libraryWriter_ = std::move(writer); }

private:
    EditorLine& at(int n) { return lines_[size_t(n - 1)]; }
    int tableIndex() const { return number_ - 1; }
    void showUnitPrice();
    // The table's amounts for the quantity and coefficient typed keep their cents.
    Status quantityAmountsFit() const;
    // The first of the quantity, unit quantity and coefficient boxes whose
    // text is refused by its field: told, and the step to its box.
    std::optional<EditorStep> headerRefused();
    Status nameLine(EditorLine& line) const;
    void report(const Status& failure, const QString& userText = QString());
    void endOperation();
    void fillBoxesFrom(int n);
    // The boxes show line n as it stands, the line untouched.
    void showLine(int n);
    void removeLines(int first, int count);
    bool roomFor(int added);

    EditorStep deleteLine(int n);
    EditorStep insertAt(int n);
    EditorStep pickReplacement(int n);

    EditorStep abandonStarredLine(int line);

    // Mix expansions of the consumption box's Enter. Each reads the mix
    // before any line moves; false when it was refused or failed (told).
    bool expandMix(int mixLine, bool replacing);
    Result<int> writeToLibrary();

    AppSettings& settings_;
    OpenProject& open_;
    const TaskState& task_;
    pricing::PricingState& pricing_;
    Prompter& prompter_;
    std::optional<EditorSources> sources_;
    entry::SelfQuotaWriter libraryWriter_;

    int number_ = 0;
    int quotaNumber_ = 0;
    TableOrigin origin_ = TableOrigin::Existing;
    int tempItemMode_ = 0;
    bool offshoreTable_ = false;
    EditorLines lines_;
    std::array<double, 12> loadedTotals_{};

    HeaderFields head_;
    double loadedQuantity_ = 0;   // the quantity as stored when the table was loaded
    QString loadedQuantityText_;  // and as its box showed it
    QString sourceMark_;   // the table's mark in memory; "*" once a consumption was changed
    bool unitBoxesReadOnly_ = true;

    EditOp editOp_ = EditOp::None;
    bool linesModified_ = false;
    int currentLine_ = 0;
    int curLine_ = 0;          // the line the entry boxes were last loaded from
    int insertRow_ = 0;
    int replaceRow_ = 0;
    bool pickConfirmed_ = false;
    bool insertPending_ = false;
    bool targetLinePicked_ = false;
    bool lookupCancelled_ = false;
    bool tableSaved_ = false;  // OK wrote the table: closing keeps it
    QString replacedMixGrade_;
    int priceBasis_ = 1;
    bool priceBoxEnabled_ = false;

    QString codeText_, consumptionText_, priceText_;
    double consumptionBefore_ = 0; // the current line's consumption before the typing
    // The texts the editor last filled the consumption and price boxes with:
    // Enter on a box that still holds it changes no line.
    QString consumptionShown_, priceShown_;
    QString operationText_, statusText_, unitPriceText_;
};

} // namespace editor
