#pragma once

#include "common/status.h"
#include "estimate/editorline.h"
#include "estimate/editorsources.h"
#include "estimate/tableopen.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

struct AppSettings;
struct OpenProject;
class Progress;
class Prompter;

namespace pricing {
struct PricingState;
}

// Ready-mixed concrete (商品混凝土) in place of concrete mixed on site. A
// table whose concrete is mixed on site carries the mix with its component
// lines, a mixing machine ("70-  5-21".."70-  5-24") and the mixing and
// transport money "27- 52- 1". Replacing the concrete by a ready-mixed one of
// the eleven families "26-116".."26-126" drops the components, and the
// recalculation of the table sets the mixing lines to nothing, so they leave
// the table when it is saved; their cost per unit of concrete moves into the
// ready-mixed concrete's base price instead.
namespace readymix {

struct Family {
    QString prefix; // "26-116"
    QString name;   // "普通半干硬性碎石砼（商品）"
};
// The eleven families in list order.
const std::array<Family, 11>& families();

// A ready-mixed code: its first six characters at or above "26-116".
bool isReadyMixedCode(const QString& code);
// The mixing machines of site-mixed concrete.
bool isMixer(const QString& code);
// The money for mixing and transport of site-mixed concrete, as the table
// prices it: 340, or 349.52 in an offshore table.
double splitLinePrice(bool offshoreTable);

// The family (1..11) and mix number a concrete code stands for in the
// chooser: site-mixed families 1-11 the family at the same position, precast
// families 12-20 the family of the number minus 11, a ready-mixed family
// itself; the mix number is the code's last part. 0 where nothing fits.
struct Proposal {
    int family = 0;
    int mix = 0;
};
Proposal proposalFor(const QString& code);

// Mix k of a family: the prefix, "-", k right-aligned in two characters.
QString mixCode(const QString& prefix, int k);

// The descriptions (`clsm`) of a family's mixes in code order; an empty
// description shows the code.
Result<QStringList> familyMixes(const QSqlDatabase& basePrices, const QString& prefix);

// The grade a description names: three characters from its first "C", and,
// when it holds an "F", the four characters from the fifth on ("C30,F250" ->
// "C30F250"). Empty without a "C".
QString gradeOf(const QString& description);

// The description (`clsm`) of a code in the base-price library; empty when
// the library lacks the code.
Result<QString> describedGrade(const QSqlDatabase& basePrices, const QString& code);

// The proposal goes by the mix number, and mix k of a ready-mixed family need
// not be the grade of mix k of the site-mixed family: when the grades the two
// descriptions name differ, the chooser says so. Nothing when they agree or
// either names no grade.
struct GradeChange {
    QString from; // the grade of the line's concrete
    QString to;   // the grade of the mix proposed
};
std::optional<GradeChange> gradeChange(const QString& currentDescription, const QString& proposedDescription);

// The base-price increment of a first replacement per unit of concrete: the
// mixer's amount M and the mixing money S (with the machine percentage Pc on
// the mixer) over the quantity Q of concrete, less the material percentage Pm
// of what leaves the material side:
//   I = round2((M + S + M x Pc / 100) / Q - (S + M) / Q x Pm / 100).
// 0 when Q is 0.
double increment(double mixerAmount, double splitLinePrice, double machinePct, double materialPct, double quantity);

// The ready-mixed concrete editor of one table ("商品混凝土编辑"): the table's
// lines, priced with the split line at the base price only and the mixing
// lines set to nothing, a concrete line replaced in place, and the table
// written back on OK. Questions and messages go through the prompter; the
// chooser is handed in as a function, so the whole editor runs headless.
class ReadyMixedEditor {
public:
    ReadyMixedEditor(AppSettings& settings, OpenProject& open, pricing::PricingState& pricing, Prompter& prompter);

    // The table's `dejg` row and its lines in running-number order, named from
    // the libraries; a coefficient below 0.00001 is written as 1 at once. A
    // failure is returned and nothing is open.
    Status load(const QSqlDatabase& project, int number, int tempItemMode = 0);

    // ----- What the window shows -------------------------------------------
    QString caption() const;
    int number() const { return number_; }
    int lineCount() const { return int(lines_.size()); }
    const editor::EditorLine& line(int n) const { return lines_.at(size_t(n - 1)); }
    // Grid cell (line n, column 0..5).
    QString cellText(int n, int column) const;
    QString columnCaption(int column) const;
    int priceBasis() const { return priceBasis_; }
    QString priceButtonCaption() const;
    const QString& nameText() const { return head_.nameText; }
    const QString& quantityText() const { return head_.quantityText; }
    const QString& unitText() const { return head_.unitText; }
    const QString& unitQuantityText() const { return head_.unitQuantityText; }
    const QString& coefficientText() const { return head_.coefficientText; }
    QString unitPriceCaption() const;                        // Label8
    const QString& unitPriceText() const { return unitPriceText_; } // Label10
    QString countText() const { return QString::number(lineCount()); } // ljxs
    // What loading took from the lines for the replacement.
    double mixerAmount() const { return mixerAmount_; }
    double splitLineAmount() const { return splitLinePrice_; }
    const std::array<double, 12>& amounts() const { return amounts_; }

    // "&J.基价": base, market, comparison, base; the unit price follows.
    void cyclePriceBasis();
    // Enter in the unit-quantity box (Gjb_Calc_Disp): the mixing lines set to
    // nothing, the table priced anew, the unit price shown.
    void recompute();
    // Enter in the coefficient box: the unit price shown anew.
    void showUnitPrice();

    // The double-click on line n: asks "是否在当前位置上替换商品混凝土？" (No by
    // default) for a concrete or mortar line ("请选择混凝土！" for any other),
    // then `choose` picks the ready-mixed code for the line's code; without a
    // choice nothing changes. Otherwise the components go, the line takes the
    // code, its base price (the library's plus the increment, or plus the
    // surcharge it carried when it was ready-mixed already) and the market and
    // comparison prices asked for, the name its mark "(商砼)" and the new
    // grade, and the table is priced anew. Cancel on either price abandons
    // the replacement (told): nothing changes. True when the line was replaced.
    using Chooser = std::function<std::optional<QString>(const QString& currentCode)>;
    bool replace(int n, const Chooser& choose);

    // The files the editor has open (the chooser reads the base-price library).
    const editor::EditorSources& sources() const { return *sources_; }

    // OK: the table written back (SaveEditedTable), its record renewed, then
    // the resource analysis rebuilt. Nothing is written for a table without
    // lines ("工料机项目为0！"). False when nothing was saved (told).
    bool save(Progress& progress);
    // Cancel: the table's record takes back the amounts it had at loading.
    void cancel();

private:
    int tableIndex() const { return number_ - 1; }
    QString kindLetterToSave() const;

    AppSettings& settings_;
    OpenProject& open_;
    pricing::PricingState& pricing_;
    Prompter& prompter_;
    std::optional<editor::EditorSources> sources_;

    int number_ = 0;
    int quotaNumber_ = 0;
    int tempItemMode_ = 0;
    bool offshoreTable_ = false;
    editor::EditorLines lines_;
    std::array<double, 12> savedTotals_{};
    std::array<double, 12> amounts_{};

    editor::HeaderFields head_;
    double coefficient_ = 1;
    bool linesAdjusted_ = false;
    int priceBasis_ = 1;
    QString unitPriceText_;

    double mixerAmount_ = 0;
    double splitLinePrice_ = 0;
    double materialPct_ = 0;
    double machinePct_ = 0;
};

} // namespace readymix
