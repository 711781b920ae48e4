/*
 * Finds quotas in a quota library by several routes: a stateful walk from chapter through section
 * and heading to quota, a tree of conditions with number ranges, and flat lists cut by number
 * bounds. The routes that end in quotas share one reader, which selects the same four `degg`
 * columns and differs only in its filter and order. The page walk needs a chapter first, because
 * sections, headings and the quota range are all worked out from it. The section name lists also
 * set how many sections a chapter has, which decides the walk's branch and the valid note pages
 * and captions.
 */
#include "estimate/quotafinders.h"

#include "common/database.h"
#include "common/numtext.h"

#include <QSqlRecord>

#include <climits>

namespace finders {

namespace {

const QString kReadBook = QStringLiteral("读定额库");

// The chapter a quota number belongs to: chapter 1 below 2000, chapter k
// from k×1000 to k×1000 + 999.
std::pair<int, int> chapterQuotaRange(int chapter)
{
    // Chapter 1 has no lower bound, so numbers below 1000 belong to it as well; chapter 3 gives
    // 3000 to 3999.
    if (chapter <= 1)
        return {INT_MIN, 1999};
    return {chapter * 1000, chapter * 1000 + 999};
}

// Slot 0 is a filler, so that digit k sits at index k.
const char* const kChineseDigits[] = {"", "一", "二", "三", "四", "五", "六"};

QString chineseDigit(int k)
{
    return k >= 1 && k <= 6 ? QString::fromUtf8(kChineseDigits[k]) : QString();
}

// Sections per chapter of the hydraulic-works book.
int sectionCount(int chapter)
{
    // Counted from the name list, so a section added there is at once accepted by the page query
    // and the note pages. A count of 0 means the chapter has no section choice.
    return int(sectionNames(chapter).size());
}

Result<std::vector<ListedQuota>> readQuotas(const QSqlDatabase& book, const QString& where,
                                            const QVariantList& values, const QString& order)
{
    // `where` and `order` are appended as they come, so each must start with a blank, and `values`
    // must hold one entry per placeholder in `where`. The column order here fixes the indexes read
    // below.
    Result<QSqlQuery> query =
        db::exec(book, QStringLiteral("select de, demc, gclsl, dedw from degg") + where + order, values, kReadBook);
    if (!query.ok())
        return query.status();
    std::vector<ListedQuota> result;
    while (query->next()) {
        ListedQuota quota;
        quota.number = query->value(0).toInt();
        quota.name = query->value(1).toString();
        // Kept as a variant so that a Null quantity stays distinguishable until the label is made.
        quota.unitQty = query->value(2);
        quota.unit = query->value(3).toString().trimmed();
        result.push_back(quota);
    }
    return result;
}

// The number of a text read as the original reads it (leading number, 0 otherwise).
int textNumber(const QString& text)
{
    return num::toInt(num::val(text));
}

} // namespace

QString numberedText(const ListedQuota& quota)
{
    return QString::number(quota.number) + QLatin1Char('.') + quota.name;
}

QString unitText(const ListedQuota& quota)
{
    // A Null quantity is shown as zero rather than left out of the label.
    const double qty = quota.unitQty.isNull() ? 0 : quota.unitQty.toDouble();
    return num::numberText(qty) + quota.unit;
}

// ----- Page query ---------------------------------------------------------------

QStringList sectionNames(int chapter)
{
    switch (chapter) {
    case 1:
        return {QStringLiteral("1.陆上开挖工程"), QStringLiteral("2.陆上铺填工程"), QStringLiteral("3.水下挖泥工程"),
                QStringLiteral("4.水上抛填工程"), QStringLiteral("5.水下炸礁工程"), QStringLiteral("6.砌筑工程")};
    case 2:
        return {QStringLiteral("1.基础打入桩工程"), QStringLiteral("2.基础灌注桩工程"),
                QStringLiteral("3.地下连续墙工程"), QStringLiteral("4.软土地基加固工程")};
    case 3:
        return {QStringLiteral("1.桩梁板构件（构件预制）"), QStringLiteral("2.桩梁板构件（构件安装）"),
                QStringLiteral("3.重力式构件"), QStringLiteral("4.钢筋加工")};
    case 4:
        return {QStringLiteral("1.陆上现浇混凝土工程"), QStringLiteral("2.水上现浇混凝土工程"),
                QStringLiteral("3.水下混凝土工程及其他")};
    default:
        return {};
    }
}

Status PageQuery::chooseChapter(int chapter)
{
    // An unknown chapter is ignored: it reports success and leaves the current list and pick as
    // they were.
    if (chapter < 1 || chapter > 6)
        return Status::success();
    // Must be set before chooseSection, which checks its index against this chapter's sections.
    chapter_ = chapter;
    headings_.clear();
    quotas_.clear();
    level_ = Level::Headings;
    if (sectionCount(chapter) > 0)
        return chooseSection(0);
    // Chapters 5 and 6 have no section choice; the picked number stays.
    section_ = -1;
    return listHeadings(chapter, 0);
}

Status PageQuery::chooseSection(int index)
{
    if (chapter_ == 0 || index < 0 || index >= sectionCount(chapter_))
        return Status::success();
    // Set only after the index check, so a refused index keeps the previous section and pick.
    section_ = index;
    picked_.clear();
    pickedUnit_.clear();
    // The index counts from 0 but the book's sections from 1; passing 0 here would mean the whole
    // chapter.
    return listHeadings(chapter_, index + 1);
}

// Headings of section `section` of the chapter, or of the whole chapter when
// `section` is 0, in the order the book keeps them.
Status PageQuery::listHeadings(int chapter, int section)
{
    // Emptied before the query, so a failed read leaves an empty heading list, not the rows of the
    // previous section.
    headings_.clear();
    quotas_.clear();
    level_ = Level::Headings;
    Result<QSqlQuery> query =
        db::exec(book_, QStringLiteral("select zjh, debh, demc from desm order by rowid"), {}, kReadBook);
    if (!query.ok())
        return query.status();
    while (query->next()) {
        const QString zjh = query->value(0).toString().trimmed();
        bool match = false;
        if (section == 0) {
            const int code = textNumber(zjh);
            // For the whole chapter the key is compared as one number: chapter 5 takes 500 to 599,
            // so "0512" matches as 512.
            match = code >= chapter * 100 && code <= chapter * 100 + 99;
        } else {
            // The key is two digits of chapter, then two of section: "0203" matches chapter 2,
            // section 3.
            match = textNumber(zjh.left(2)) == chapter && textNumber(zjh.mid(2, 2)) == section;
        }
        if (match)
            headings_.push_back({zjh, query->value(1).toString(), query->value(2).toString().trimmed()});
    }
    return Status::success();
}

Status PageQuery::openRow(int row)
{
    if (level_ != Level::Headings || row < 0 || row >= int(headings_.size()))
        return Status::success();
    const Heading heading = headings_[size_t(row)];
    // The sub-item number is written without leading zeros in `degg.bh`.
    const QString subItem = QString::number(textNumber(heading.debh.trimmed().right(2)));
    // The last two characters of the heading's number, read as a number, give the sub-item: "0107"
    // becomes "7". The chapter's range narrows the match further.
    const auto [first, last] = chapterQuotaRange(chapter_);
    Result<std::vector<ListedQuota>> quotas =
        readQuotas(book_, QStringLiteral(" where de>=? and de<=? and trim(bh)=? and zjh=?"),
                   {first, last, subItem, heading.zjh}, QStringLiteral(" order by de"));
    // On failure the headings stay listed and the level is unchanged, so the row can be opened
    // again.
    if (!quotas.ok())
        return quotas.status();
    quotas_ = *quotas;
    level_ = Level::Quotas;
    return Status::success();
}

void PageQuery::clickRow(int row)
{
    if (level_ != Level::Quotas || row < 0 || row >= int(quotas_.size()))
        return;
    const ListedQuota& quota = quotas_[size_t(row)];
    // Number and label are copied out of the list, so the pick outlasts the list it came from.
    picked_ = QString::number(quota.number);
    pickedUnit_ = unitText(quota);
}

QStringList PageQuery::listTexts() const
{
    // Text i stands for element i of the list behind it; openRow and clickRow rely on that when
    // they take a row number.
    QStringList texts;
    if (level_ == Level::Headings)
        for (const Heading& h : headings_)
            texts << h.title;
    else if (level_ == Level::Quotas)
        for (const ListedQuota& q : quotas_)
            texts << q.name;
    return texts;
}

// ----- Note pages -----------------------------------------------------------------

int chapterNotePage(int chapter)
{
    return chapter >= 1 && chapter <= 6 ? chapter * 1000 : 0;
}

int sectionNotePage(int chapter, int sectionIndex)
{
    if (chapter != 1 && chapter != 2)
        return 0;
    if (sectionIndex < 0 || sectionIndex >= sectionCount(chapter))
        return 0;
    // Chapter 2 with index 2 gives 2 × 1000 + 3 × 100 = 2300.
    return chapter * 1000 + (sectionIndex + 1) * 100;
}

QString notePageCaption(int page)
{
    // Tested first, because page 100 would give chapter 0 below and so an empty caption.
    if (page == kGeneralNotePage)
        return QStringLiteral("水工定额总说明");
    // Page 2300 splits into chapter 2 and section 3; 2310 is refused because it is no multiple of
    // 100, and 2500 because chapter 2 has only four sections.
    const int chapter = page / 1000;
    const int section = (page % 1000) / 100;
    if (page % 100 != 0 || chapter < 1 || chapter > 6)
        return QString();
    const QString chapterText = QStringLiteral("第") + chineseDigit(chapter) + QStringLiteral("章");
    if (section == 0)
        return chapterText + QStringLiteral("说明");
    if ((chapter == 1 || chapter == 2) && section <= sectionCount(chapter))
        return chapterText + QStringLiteral("第") + chineseDigit(section) + QStringLiteral("节说明");
    return QString();
}

QString notePagePath(const QString& programDir, int page)
{
    // An empty folder gets no slash, since that would turn the relative file name into a path from
    // the root.
    QString dir = programDir;
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir + QString::number(page) + QStringLiteral(".htm");
}

// ----- Condition query --------------------------------------------------------------

Result<ConditionTree> conditionTree(const QSqlDatabase& book)
{
    if (!db::hasTable(book, QStringLiteral("tjcx")))
        return Status::failure(kReadBook, QStringLiteral("no table tjcx"))
            .withUserText(QStringLiteral("当前定额库中没有施工条件数据，不能按条件查询。"));
    // Parents must be read before their children, so the order shapes the tree; rowid settles rows
    // with equal `xh`. All columns are selected because the code is taken by position, as the
    // first one.
    Result<QSqlQuery> query = db::exec(book, QStringLiteral("select * from tjcx order by xh, rowid"), {}, kReadBook);
    if (!query.ok())
        return query.status();
    constexpr int kLevels = 8;
    ConditionTree tree;
    // The latest node of each level, so that a deeper row finds its parent.
    int latest[kLevels + 1];
    // Levels index the array directly, leaving slot 0 unused; -1 means no node of that level has
    // been read yet.
    std::fill(std::begin(latest), std::end(latest), -1);
    while (query->next()) {
        const QSqlRecord row = query->record();
        ConditionNode node;
        node.xh = row.value(QStringLiteral("xh")).toInt();
        node.level = row.value(QStringLiteral("level")).toInt();
        node.caption = row.value(QStringLiteral("mc")).toString();
        node.firstQuota = row.value(QStringLiteral("deh1")).toInt();
        node.lastQuota = row.value(QStringLiteral("deh2")).toInt();
        // The row's code is its first column, written without blanks.
        const QString code = row.value(0).toString().trimmed();
        // The range test comes first, as it keeps the index into `latest` within bounds. A skipped
        // row does not become a parent.
        if (node.level < 1 || node.level > kLevels || (node.level > 1 && latest[node.level - 1] < 0)) {
            tree.skippedRows.push_back(node.xh);
            continue;
        }
        // A top row with code "3" gets key "a13b"; a child with code "12" then gets "a13b12".
        if (node.level == 1) {
            node.key = QStringLiteral("a1") + code + QLatin1Char('b');
        } else {
            node.parent = latest[node.level - 1];
            node.key = tree.nodes[size_t(node.parent)].key + code;
        }
        // Taken before the push, when the size is the index the node is about to get. Parents are
        // held as indexes because growing the vector may move its nodes.
        latest[node.level] = int(tree.nodes.size());
        tree.nodes.push_back(node);
    }
    return tree;
}

Result<std::vector<ListedQuota>> conditionQuotas(const QSqlDatabase& book, const ConditionNode& node)
{
    // Without this test a grouping node would query the range from 0 to its last number.
    if (node.firstQuota == 0)
        return std::vector<ListedQuota>();
    return readQuotas(book, QStringLiteral(" where de>=? and de<=?"), {node.firstQuota, node.lastQuota},
                      QStringLiteral(" order by rowid"));
}

// ----- Related and reference queries ------------------------------------------------

QStringList relatedCategories()
{
    // The order must match kBounds in relatedQuotas, since the position in this list is the index
    // passed there.
    return {QStringLiteral("市政工程"), QStringLiteral("给排水工程"), QStringLiteral("土建工程"),
            QStringLiteral("公路工程")};
}

Result<std::vector<ListedQuota>> relatedQuotas(const QSqlDatabase& book, int index)
{
    // Upper bounds of the categories; each starts above the previous one.
    constexpr int kBounds[] = {93, 102, 141, 440};
    if (index < 0 || index >= int(std::size(kBounds)))
        return std::vector<ListedQuota>();
    // The lower bound is exclusive: index 1 lists numbers 94 to 102, and index 0 everything up to
    // 93.
    const int above = index == 0 ? INT_MIN : kBounds[index - 1];
    return readQuotas(book, QStringLiteral(" where de>? and de<=?"), {above, kBounds[index]},
                      QStringLiteral(" order by de"));
}

Result<std::vector<ListedQuota>> referenceQuotas(const QSqlDatabase& book)
{
    return readQuotas(book, QString(), {}, QStringLiteral(" order by de"));
}

QString referenceListText(int position, const ListedQuota& quota)
{
    return QString::number(position + 1) + QLatin1Char('.') + quota.name;
}

} // namespace finders
