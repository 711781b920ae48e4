#pragma once

#include "common/status.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

// The quota finders: ways to find a quota number when the estimator does not
// know it. Each returns plain values (list texts, the quotas behind them, the
// number picked); the windows only lay them out and hand the number back to
// whoever opened them.
//   - the page query walks the hydraulic-works book as it is printed: chapter,
//     section, sub-item heading (`desm`), the quotas under it (`degg`);
//   - the note pages of the book (<n>.htm in the program folder);
//   - the condition query walks the book's tree of construction conditions
//     (`tjcx`) to a range of quota numbers;
//   - the related and reference queries list the quotas of those two books.
// Every value from outside enters the queries as a bound value.
namespace finders {

// One quota as a finder lists it (a `degg` row).
struct ListedQuota {
    int number = 0;   // de
    QString name;     // demc, untrimmed
    QVariant unitQty; // gclsl
    QString unit;     // dedw
};

// "3051.name": the quota number, a point and the name.
QString numberedText(const ListedQuota& quota);
// The picked quota's unit label: the unit quantity as a plain number followed
// directly by the unit ("10m3").
QString unitText(const ListedQuota& quota);

// ----- Page query -------------------------------------------------------------

// The sections offered for chapters 1 to 4 ("1.陆上开挖工程", ...); empty for
// chapters 5 and 6, whose headings are listed for the whole chapter.
QStringList sectionNames(int chapter);

// One sub-item heading of a section (a `desm` row).
struct Heading {
    QString zjh;   // chapter and section, "0101"
    QString debh;  // sub-item number within the section
    QString title; // demc, trimmed
};

// The state of the page query window: what its list shows and what was
// picked. The list is built from the book's rows in the order the book keeps
// headings (stored order) and quotas (ascending number).
class PageQuery {
public:
    enum class Level { Nothing = 0, Headings = 2, Quotas = 3 };

    explicit PageQuery(QSqlDatabase book) : book_(std::move(book)) {}

    // A chapter button (1..6): chapters 1 to 4 go on to their first section;
    // chapters 5 and 6 list the headings of the whole chapter.
    Status chooseChapter(int chapter);
    // A section of the chosen chapter (index from 0): its headings; the
    // picked number is emptied.
    Status chooseSection(int index);
    // Double-click on list row `row`: a heading opens into its quotas; on a
    // quota nothing changes.
    Status openRow(int row);
    // Click on list row `row`: a quota is picked; on a heading nothing happens.
    void clickRow(int row);

    Level level() const { return level_; }
    int chapter() const { return chapter_; }
    int sectionIndex() const { return section_; }
    QStringList listTexts() const;
    const std::vector<Heading>& headings() const { return headings_; }
    const std::vector<ListedQuota>& quotas() const { return quotas_; }
    // The number shown as picked ("" when none) and its unit label.
    const QString& pickedNumber() const { return picked_; }
    const QString& pickedUnit() const { return pickedUnit_; }

private:
    Status listHeadings(int chapter, int section);

    QSqlDatabase book_;
    Level level_ = Level::Nothing;
    int chapter_ = 0;
    int section_ = -1;
    std::vector<Heading> headings_;
    std::vector<ListedQuota> quotas_;
    QString picked_;
    QString pickedUnit_;
};

// ----- Note pages -------------------------------------------------------------

inline constexpr int kGeneralNotePage = 100;
// The chapter's note page (chapter × 1000), 0 when no chapter was chosen.
int chapterNotePage(int chapter);
// The section's note page: chapters 1 and 2 only, chapter × 1000 + section ×
// 100 (index from 0); 0 for the other chapters or no section.
int sectionNotePage(int chapter, int sectionIndex);
// The viewer's caption of a page ("第二章第三节说明"), "" for a number that is
// no page of the book.
QString notePageCaption(int page);
// The file of a page: <programDir><n>.htm.
QString notePagePath(const QString& programDir, int page);

// ----- Condition query --------------------------------------------------------

// One node of the condition tree (a `tjcx` row).
struct ConditionNode {
    int xh = 0;
    int level = 0;       // 1..8
    QString caption;     // mc
    QString key;         // "a1" + code + "b" for a top node, the parent's key + code below
    int parent = -1;     // index of the parent node, -1 for a top node
    int firstQuota = 0;  // deh1; 0 for a node that only groups others
    int lastQuota = 0;   // deh2
};

struct ConditionTree {
    std::vector<ConditionNode> nodes; // in creation order (ascending xh)
    // Rows that made no node: a level outside 1..8, or a row of level k > 1
    // before any row of level k - 1 (xh of each).
    std::vector<int> skippedRows;
};

// Reads the book's `tjcx` rows in ascending xh and builds the tree: a row of
// level k > 1 is a child of the latest node of level k - 1. A book without
// the table fails with a Chinese sentence that says so.
Result<ConditionTree> conditionTree(const QSqlDatabase& book);
// The quotas of a node: every `degg` row with firstQuota <= de <= lastQuota,
// in stored order; none for a grouping node.
Result<std::vector<ListedQuota>> conditionQuotas(const QSqlDatabase& book, const ConditionNode& node);

// ----- Related and reference queries ------------------------------------------

// The works categories of the related book, in list order.
QStringList relatedCategories();
// The related book's quotas of category `index` (0..3), ascending by number;
// an index outside the list gives none.
Result<std::vector<ListedQuota>> relatedQuotas(const QSqlDatabase& book, int index);
// Every quota of the reference book, ascending by number.
Result<std::vector<ListedQuota>> referenceQuotas(const QSqlDatabase& book);
// A line of the reference list: the running number (position + 1), a point
// and the name. The quota it stands for is the listed row's own number.
QString referenceListText(int position, const ListedQuota& quota);

} // namespace finders
