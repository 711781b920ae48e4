#pragma once

#include "common/numtext.h"
#include "common/status.h"
#include "estimate/editorsources.h"
#include "estimate/quotabooks.h"
#include "estimate/selfquotareader.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <vector>

struct AppSettings;

// The quota the self-compiled quota editor composes: its header boxes and its
// resource lines, each a code with a consumption per unit quantity and a
// bracket mark, named and priced at base price from zqjjk.mdb of the working
// folder (whatever the project's works class) and from bccl.mdb. The window
// zbdesr2 only shows it; every line operation and every total is here.
namespace selfquota {

// Why the library window opens its next window; one value in place of the
// mode and edit-mode flags of old.
enum class Purpose {
    New,           // 新定额
    CopyHydraulic, // 选自水工定额
    CopyReference, // 选自参考定额
    CopyRelated,   // 选自相关定额
    CopyLibrary,   // 选自自编定额
    Edit,          // 编辑
    Delete,        // 删除
    Output,        // 输出
};

// The editor's caption for a purpose.
QString editorCaption(Purpose purpose);
// Whether the purpose writes a new quota (everything but Edit).
inline bool appends(Purpose purpose)
{
    return purpose != Purpose::Edit;
}

// The libraries the lines are named and priced from, each under a connection
// of the editor's own: zqjjk.mdb and bccl.mdb of the working folder.
struct PriceSources {
    QSqlDatabase basePrice;
    QSqlDatabase suppLib;

    static Result<PriceSources> open(const AppSettings& state);
    // The rows of the codes: not beginning "B" from `nhcl`, "BC" from
    // `bccltab`, any other "B" from `bccj`; a code none holds is not found.
    Result<std::map<QString, editor::ResourceInfo>> find(const QStringList& codes) const;
};

// The code the editor seeks for what was typed: in capitals, without outer
// blanks; a code beginning "J" with its second and third parts right-aligned
// (3 and 2 characters), "BC" and "BJ" codes as typed, any other with all
// three parts right-aligned ("50-1-1" is sought as "50-  1- 1"). Nothing for
// a code that cannot be sought: a "J" code with one dash, a "B" code that is
// neither "BC" nor "BJ", a blank text.
std::optional<QString> soughtCode(const QString& typed);
// What the editor says for a code it cannot find.
inline const QString kCodeNotFound = QStringLiteral("料机编号输入错误！请重新输入或按“查询”键");
// What it says for a 127th line.
QString fullText();

struct DraftLine {
    QString code;
    double consumption = 0;
    bool bracketed = false;
    QString spare;
    editor::ResourceInfo info; // found = false: "N/A"
    double price = 0;          // the base price shown: the library's, a percentage line's amount
};

// The base price a line of a self-compiled quota is priced at, in the editor
// and in the valuation table as quota entry prices the same quota: a price of
// the base-price library to the cent (a mix's price is stored with all its
// decimals), a supplementary item's as stored; 0 for a code no library holds.
double lineBasePrice(const QString& code, const editor::ResourceInfo& info);

// The base-price totals by cost class of the lines on screen.
struct BaseTotals {
    double labour = 0;
    double material = 0;
    double machine = 0;
    double sum() const { return labour + material + machine; }
};

// The editor's class accumulation over the lines in order, bracketed lines
// left out: labour ("50") adds q × p "#0.000"; material ("BC", or below "60"
// and neither "BJ" nor "50") q × p "#0.00"; "27- 46- 1" adds the material
// total above it × q / 100 "#0.00"; ship/machine ("BJ", or from "60" to
// "70- 12") q × p "#0.00"; "70- 11-35" and "70- 11-36" the ship/machine total
// above them × q / 100. Any other code (the group 70-13, the prefixes 71 to
// 99) adds nothing. Each line's shown price is set: a percentage line's is
// its amount, every other line's is its lineBasePrice.
BaseTotals accumulate(std::vector<DraftLine>& lines);

// Grid cell (line n, column 0..5): number, name, size text, unit ("N/A" for a
// code its library lacks), consumption "#0.000" (in brackets when bracketed),
// base price "#0.00". A line without a code shows its number alone.
QString cellText(const DraftLine& line, int n, int column);

class QuotaDraft {
public:
    QString name;
    QString unit;
    QString unitQuantityText = QStringLiteral("1");

    // What the consumption box holds: a consumption of either sign that
    // keeps its cents, an empty box being 0.
    static num::Field consumptionField();
    // What the unit quantity box holds, read before unitQuantityRefusal()
    // judges the number: an amount as typed, an empty box being 0.
    static num::Field unitQuantityField();

    int count() const { return int(lines_.size()); }
    const std::vector<DraftLine>& lines() const { return lines_; }
    const DraftLine& line(int n) const { return lines_.at(size_t(n - 1)); }
    const BaseTotals& totals() const { return totals_; }
    bool full() const;
    // Label5: the totals over the unit quantity, "#0.00"; "" while the unit
    // quantity reads 0; "N/A" while a line that is not bracketed has a code
    // no library holds.
    QString unitPriceText() const;

    // The line operations; n counts from 1. Adding or inserting a 127th line
    // is refused with fullText(); every operation prices the lines again.
    Status append(const QString& code, const editor::ResourceInfo& info);
    void setCode(int n, const QString& code, const editor::ResourceInfo& info);
    void setConsumption(int n, double consumption);
    Status insertBlank(int n);
    void remove(int n);
    void move(int from, int to);
    void toggleBracket(int n);
    void setLines(std::vector<DraftLine> lines);

    // The quota OK stores: the header boxes trimmed, the unit quantity read
    // as a number, every line with a code (a line without one is dropped).
    entry::SelfQuota quota() const;
    // OK's checks in order: "请输入自编定额名称！", "请输入自编定额单位！",
    // "请输入自编定额单位数量！", then a unit quantity that is no number
    // (unitQuantityField) or one the library cannot keep (unitQuantityRefusal). The box to fix: 0 name, 1 unit, 2 unit quantity.
    struct Refusal {
        QString text;
        int box = 0;
    };
    std::optional<Refusal> checkHeader() const;

private:
    void reprice() { totals_ = accumulate(lines_); }

    std::vector<DraftLine> lines_;
    BaseTotals totals_;
};

// The lines of `source` named and priced, their brackets kept.
Result<std::vector<DraftLine>> nameLines(const std::vector<entry::SelfQuotaLine>& source, const PriceSources& prices);

// zbFromSGDEsr: quota `number` of a quota book as the start of a new quota:
// name, unit and unit quantity of its `degg` row, its lines (at most 43, to
// the first empty code) with the book's own brackets (`bracketed`, the
// hydraulic book's built-in table or the `kh` table of the reference or
// related book). Nothing when the book has no `xm` row for it ("没有定额号！").
Result<std::optional<QuotaDraft>> loadBookQuota(const entry::QuotaBook& book, int number,
                                                const std::function<Result<int>(int, int)>& bracketed,
                                                const PriceSources& prices);
// zbFromZBDEsr: quota `number` of the library (a copy, or the quota to edit):
// its name, unit, unit quantity, lines and brackets. Nothing when the library
// has no such quota.
Result<std::optional<QuotaDraft>> loadLibraryQuota(const QSqlDatabase& library, int number, const PriceSources& prices);

// The draft a purpose starts from: none for a new quota; quota `number` of
// the hydraulic, reference or related book (each with its own brackets: the
// hydraulic book's built-in table, the `kh` table of the other two) for their
// copies; quota `number` of the library for a copy or an edit. Nothing when
// the source has no such quota.
Result<std::optional<QuotaDraft>> loadForPurpose(Purpose purpose, const entry::QuotaBooks& books, int number,
                                                 const QSqlDatabase& library, const PriceSources& prices);

} // namespace selfquota
