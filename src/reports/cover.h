#pragma once

#include "common/status.h"
#include "reports/catalogue.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <array>

// The cover (封面) of the estimate documents. The cover input fminpt takes
// thirteen names and dates on three screens into a buffer; its print button
// stores them, with the book's title, the cost caption, the total and the
// project name, in the one-row table fm of the result file, which the cover
// sheet fmb then shows and prints. Nothing is stored before that button:
// moving between the screens and cancelling change only the buffer.
namespace reports {

struct SheetBook;

namespace cover {

// The buffer: the slots of screen 1 (compiling unit, its head, compiler,
// certificate number, date of compilation), screen 2 (reviewing unit, its
// head, reviewer, review date) and screen 3 (owner, its head, the owner's
// reviewer, review date), in the order of their fm columns.
constexpr int kSlots = 13;
using Entries = std::array<QString, kSlots>;
extern const std::array<const char*, kSlots> kSlotColumns;

// The slot of the date of compilation, which a new cover proposes.
constexpr int kDateSlot = 4;

// The three screens over the buffer: five boxes on screen 1, four on screens
// 2 and 3 (box 5 and its label hidden there). A box shows the slot of its
// screen, and what is typed into it goes straight into that slot.
class Screens {
public:
    explicit Screens(Entries entries) : entries_(std::move(entries)) {}

    int screen() const { return screen_; } // 1 to 3
    int boxes() const { return screen_ == 1 ? 5 : 4; }
    // Box 1 to 5 of the current screen.
    QString label(int box) const;
    const QString& text(int box) const;
    void setText(int box, const QString& text);

    bool canGoBack() const { return screen_ > 1; }
    bool canGoNext() const { return screen_ < 3; }
    // Nothing on the last (first) screen.
    void next();
    void previous();

    const Entries& entries() const { return entries_; }

private:
    int slot(int box) const;

    Entries entries_;
    int screen_ = 1;
};

// The buffer a cover input opens with: the stored cover (a Null column an
// empty slot), or for a project without one empty slots and `today` as the
// date of compilation ("Y-M-D", no leading zeros).
Result<Entries> readEntries(const QSqlDatabase& project, const QDate& today = QDate::currentDate());

// The title and the cost caption of a book of the estimate kind (1 概算,
// otherwise 预算), as fm stores them.
QString bookTitle(int estimateKind);
QString costCaption(int estimateKind);

// Stores the cover in fm in one transaction, the row updated, or added to a
// project that has none: the title and caption of the estimate kind, the
// total gystableres.gcfhj in whole yuan ("" for 0 and for a project without
// a fee result), the project name from info (kept as it was when info has
// no row) and the thirteen entries. A failure leaves fm as it was.
Status save(const QSqlDatabase& project, const Entries& entries, int estimateKind);

// The cover sheet's fill (fmb): the sixteen cells from the first row of fm,
// written as texts; the title replaces the form's. An empty fm leaves the
// form as it is.
Status fillSheet(SheetBook& book, const QSqlDatabase& project, const OutputOptions& options);

} // namespace cover
} // namespace reports
