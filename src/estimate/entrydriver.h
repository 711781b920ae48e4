#pragma once

#include "common/status.h"
#include "estimate/chapterrules.h"
#include "estimate/entrybuffer.h"
#include "estimate/entrysources.h"
#include "estimate/pricing.h"
#include "estimate/quotabooks.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct AppSettings;
struct OpenProject;
struct TaskState;
class Prompter;

// The entry driver: the road of one quota from its typed number to a written
// estimate table, as the quota input window walks it:
//   lookup (the number box loses the focus) -> DE_Proc (the quantity is
//   confirmed: a hydraulic-works quota's lines are loaded and its chapter rule
//   runs; a quota of the other libraries is written at once, a reference
//   quota after its own rules) -> confirmName (a hydraulic-works quota is
//   written) -> NextItemEntry (the next table number, a cleared buffer).
// Every message and question goes through the prompter; the window only shows
// what each step returns.
namespace entry {

// What a lookup leaves for the window.
struct LookupOutcome {
    enum class Kind {
        Cleared,  // empty box: the lines are cleared, nothing else
        Refused,  // a number that is not a quota number, or a 513th table (reported)
        NotFound, // "数据库中没有此定额号！" was shown
        Found,
        Failed,   // a database error (reported)
    };
    Kind kind = Kind::Cleared;
    QString name;          // the name box
    QString unitLabel;     // "工程量（m3）"
    QStringList infoLines; // the information list: work content and unit
    bool clearNumberBox = false; // a self-compiled number that was not found
};

// What confirming the quantity or the name did.
struct EntryStep {
    enum class Kind {
        Nothing,     // empty box: nothing to do
        Refused,     // no quota looked up, or the quantity not confirmed (reported)
        LinesLoaded, // hydraulic-works quota: the name box gets CurItemName and the focus
        Written,     // the table was written (and, in mode 1, listed: NextItemEntry ran)
        Failed,      // reported; nothing was written
    };
    Kind kind = Kind::Nothing;
    // LinesLoaded: the chapter rule failed (reported); the name box keeps its
    // text and does not take the focus.
    bool ruleFailed = false;
    int table = 0;              // the number of the written table
    bool editorWanted = false;  // mode 2: the caller opens the table in the editor
    QString listItem;           // mode 1: the compilation window's new list item
    QString tableCountText;     // mode 1: "分部分项工程数：" and the count
};

class QuotaEntry {
public:
    QuotaEntry(AppSettings& settings, OpenProject& open, TaskState& task, pricing::PricingState& pricing,
               EntryBuffer& buffer, Prompter& prompter);

    // Loading the quota input window: every file of the entry opened (a file
    // that cannot be opened is reported by name, and the window is not
    // opened), the standard book chosen, CurItemNo := the last table + 1.
    Status open(const QSqlDatabase& project);
    // Unloading: EntryFormOpen false, CurTask 0.
    void close();
    bool isOpen() const { return sources_.has_value(); }

    QuotaSource source() const { return buffer_.source; }
    // Choosing another library drops a lookup made in the old one: its lines
    // and bracket rules belong to that library, so the quantity is refused
    // until the number is looked up again.
    void setSource(QuotaSource source);

    // CurItemNo from the file as it is now: the window calls it after every
    // change of the table list made elsewhere (an import, a deletion, a copy).
    Status refreshTableNumber();

    // The lookup of the number box's text (whole quota numbers only).
    LookupOutcome lookup(const QString& numberText);
    bool lookedUp() const { return lookupOk_; }
    // A hydraulic-works quota whose quantity was confirmed (its chapter
    // dialog too) and that waits for Enter on its name: its number, else 0.
    int pendingQuota() const { return lookupOk_ && linesLoaded_ && buffer_.source == QuotaSource::Standard ? buffer_.curQuotaNo : 0; }

    // DE_Proc: the quantity is confirmed.
    EntryStep DE_Proc(const QString& quantityText);
    // Enter in the name box: writes a hydraulic-works quota whose lines are
    // loaded. `numberText` and `quantityText` are the boxes' texts.
    EntryStep confirmName(const QString& numberText, const QString& quantityText);

    // LoadQuotaResources: the hydraulic-works quota's lines (43 at most; in
    // offshore works the 294 kW tug becomes the 441 kW tug), then the chapter
    // adjustment of its number range.
    Status LoadQuotaResources(int quotaNo);

    // NextItemEntry after a written table: the list item of the table, the
    // count text, the cleared line records and the next table number.
    EntryStep NextItemEntry();
    // The cleared line records and the next table number, without a table of
    // this entry to list (the compilation window listed a copied table itself).
    void prepareNextEntry();
    // The editor's cancel of the table just written: the table is removed and
    // the next entry keeps its number.
    Status discardWrittenTable();

    // The chapter rules (see ChapterAdjustment); none until they are installed.
    void setChapterAdjustment(ChapterAdjustment adjustment) { chapterAdjustment_ = std::move(adjustment); }

    EntryContext context();
    const EntrySources& sources() const { return *sources_; }
    pricing::PricingState& pricing() { return pricing_; }
    QString baseName() const { return baseName_; }

private:
    EntryStep writeAndHandOver(const QString& quantityText);
    Status applyReferenceRules();
    void reportFailure(const Status& failure, const QString& userText);

    AppSettings& settings_;
    OpenProject& open_;
    TaskState& task_;
    pricing::PricingState& pricing_;
    EntryBuffer& buffer_;
    Prompter& prompter_;
    std::optional<EntrySources> sources_;
    ChapterAdjustment chapterAdjustment_;

    bool lookupOk_ = false;       // the last lookup found its quota
    bool linesLoaded_ = false;    // a hydraulic-works quota's lines loaded since that lookup
    bool ruleFailed_ = false;     // the chapter rule of the last loading failed
    QString baseName_;            // the quota's name as looked up
    std::vector<QuotaLine> lookedUpLines_; // lines of a quota loaded at lookup
};

} // namespace entry
