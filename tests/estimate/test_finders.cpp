// The quota finders on the demo books: page query, note pages, condition
// tree, related and reference lists.
#include "entryfixture.h"

#include "estimate/quotafinders.h"

#include <QFileInfo>

using finders::PageQuery;

namespace {

class Finders : public EntryFixture {
protected:
    const QSqlDatabase& standardBook() { return entry.sources().books.standard.database(); }

    static std::vector<int> numbers(const std::vector<finders::ListedQuota>& quotas)
    {
        std::vector<int> result;
        for (const finders::ListedQuota& q : quotas)
            result.push_back(q.number);
        return result;
    }
};

TEST_F(Finders, PageQueryWalksChapterSectionHeadingQuota)
{
    openEntry();
    PageQuery query(standardBook());
    ASSERT_TRUE(query.chooseChapter(1).ok());
    EXPECT_EQ(query.level(), PageQuery::Level::Headings);
    EXPECT_EQ(query.sectionIndex(), 0) << "chapter 1 opens on its first section";
    EXPECT_EQ(query.listTexts(), QStringList({"人工挖运土方", "挖掘机挖土", "铲运机铲运土"}));

    ASSERT_TRUE(query.chooseSection(2).ok()); // 3.水下挖泥工程
    EXPECT_EQ(query.listTexts(), QStringList({"自航驳运泥"}));
    ASSERT_EQ(query.headings().size(), 1u);
    EXPECT_EQ(query.headings()[0].zjh, QStringLiteral("0103"));

    // Chapter 3, section 1, heading 2: the quotas ascending by number, not in
    // the stored order 3049, 3052, 3051.
    ASSERT_TRUE(query.chooseChapter(3).ok());
    ASSERT_EQ(query.listTexts().size(), 2);
    query.clickRow(1);
    EXPECT_EQ(query.pickedNumber(), QString()) << "a click on a heading picks nothing";
    ASSERT_TRUE(query.openRow(1).ok());
    EXPECT_EQ(query.level(), PageQuery::Level::Quotas);
    EXPECT_EQ(numbers(query.quotas()), (std::vector<int>{3049, 3051, 3052}));
    EXPECT_EQ(query.listTexts().at(1), QStringLiteral("钢筋混凝土梁预制 矩形梁"));
    query.clickRow(1);
    EXPECT_EQ(query.pickedNumber(), QStringLiteral("3051"));
    EXPECT_EQ(query.pickedUnit(), QStringLiteral("10m3"));
    ASSERT_TRUE(query.openRow(0).ok());
    EXPECT_EQ(query.level(), PageQuery::Level::Quotas) << "a double-click on a quota changes nothing";
    EXPECT_EQ(query.quotas().size(), 3u);

    // Chapters 5 and 6 list the whole chapter and keep the picked number;
    // a section choice empties it.
    ASSERT_TRUE(query.chooseChapter(6).ok());
    Result<QVariant> inChapter6 = db::scalar(standardBook(), "select count(*) from degg where de between 6001 and 6999");
    ASSERT_TRUE(inChapter6.ok());
    EXPECT_GT(inChapter6->toInt(), 1);
    EXPECT_EQ(query.listTexts().size(), inChapter6->toInt());
    EXPECT_EQ(query.sectionIndex(), -1);
    EXPECT_EQ(query.pickedNumber(), QStringLiteral("3051"));
    ASSERT_TRUE(query.chooseChapter(2).ok());
    EXPECT_EQ(query.pickedNumber(), QString());
}

TEST_F(Finders, PageQueryHeadingTwelveListsItsChapterQuotasOnly)
{
    // Same section and sub-item number, but a number outside chapter 4.
    addRows("wobrinde1.mdb", "insert into degg (de, bh, zjh, demc, dedw, gclsl) "
                             "values (1999, '12', '0401', '错章定额', 'm3', 10)");
    openEntry();
    PageQuery query(standardBook());
    ASSERT_TRUE(query.chooseChapter(4).ok());
    ASSERT_EQ(query.listTexts(), QStringList({"陆上现浇混凝土", "陆上现浇混凝土墩台"}));
    ASSERT_TRUE(query.openRow(1).ok());
    EXPECT_EQ(numbers(query.quotas()), (std::vector<int>{4012, 4013})) << "bh ' 12' is trimmed";
}

TEST_F(Finders, NotePagesByChapterAndSection)
{
    const struct {
        int chapter;
        int section;
        int chapterPage;
        int sectionPage;
        const char* sectionCaption;
    } cases[] = {
        {1, 0, 1000, 1100, "第一章第一节说明"}, {1, 5, 1000, 1600, "第一章第六节说明"},
        {2, 2, 2000, 2300, "第二章第三节说明"}, {3, 0, 3000, 0, ""},
        {6, -1, 6000, 0, ""},                {0, -1, 0, 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(finders::chapterNotePage(c.chapter), c.chapterPage) << c.chapter;
        const int page = finders::sectionNotePage(c.chapter, c.section);
        EXPECT_EQ(page, c.sectionPage) << c.chapter << "/" << c.section;
        EXPECT_EQ(finders::notePageCaption(page), QString::fromUtf8(c.sectionCaption));
    }
    EXPECT_EQ(finders::notePageCaption(100), QStringLiteral("水工定额总说明"));
    EXPECT_EQ(finders::notePageCaption(4000), QStringLiteral("第四章说明"));
    EXPECT_EQ(finders::notePageCaption(2500), QString()) << "chapter 2 has four sections";
    EXPECT_EQ(finders::notePageCaption(3100), QString());
    EXPECT_EQ(finders::notePagePath(QStringLiteral("/opt/zq"), 2300), QStringLiteral("/opt/zq/2300.htm"));
    // The demo pages the program folder carries.
    for (int page : {100, 1000, 2300, 4000})
        EXPECT_TRUE(QFileInfo(finders::notePagePath(fixtures::programDir(), page)).isFile()) << page;
}

TEST_F(Finders, ConditionTreeFollowsLevelsAndKeys)
{
    openEntry();
    Result<finders::ConditionTree> tree = finders::conditionTree(standardBook());
    ASSERT_TRUE(tree.ok()) << tree.status().text().toStdString();
    ASSERT_EQ(tree->nodes.size(), 14u);
    EXPECT_TRUE(tree->skippedRows.empty());
    // Rows xh 11..14 with levels 1, 2, 3, 2: one top node, two children, the
    // first of which has one child.
    const auto& n = tree->nodes;
    EXPECT_EQ(n[10].parent, -1);
    EXPECT_EQ(n[10].key, QStringLiteral("a15b"));
    EXPECT_EQ(n[11].parent, 10);
    EXPECT_EQ(n[12].parent, 11);
    EXPECT_EQ(n[12].key, QStringLiteral("a15b11"));
    EXPECT_EQ(n[13].parent, 10);
    EXPECT_EQ(n[13].key, QStringLiteral("a15b2"));

    Result<std::vector<finders::ListedQuota>> listed = finders::conditionQuotas(standardBook(), n[12]);
    ASSERT_TRUE(listed.ok());
    // Stored order: 3052 was stored before 3051.
    EXPECT_EQ(numbers(*listed), (std::vector<int>{3052, 3051}));
    EXPECT_EQ(finders::numberedText(listed->at(1)), QStringLiteral("3051.钢筋混凝土梁预制 矩形梁"));
    Result<std::vector<finders::ListedQuota>> grouping = finders::conditionQuotas(standardBook(), n[10]);
    ASSERT_TRUE(grouping.ok());
    EXPECT_TRUE(grouping->empty());
}

TEST_F(Finders, ConditionTreeSkipsRowsWithoutAPlace)
{
    addRows("wobrinde1.mdb", "delete from tjcx;\n"
                             "insert into tjcx (dm, xh, level, mc) values (7, 1, 2, 'orphan');\n"
                             "insert into tjcx (dm, xh, level, mc) values (3, 2, 1, 'top');\n"
                             "insert into tjcx (dm, xh, level, mc) values (4, 3, 9, 'too deep');\n"
                             "insert into tjcx (dm, xh, level, mc) values (12, 4, 2, 'child')");
    openEntry();
    Result<finders::ConditionTree> tree = finders::conditionTree(standardBook());
    ASSERT_TRUE(tree.ok());
    ASSERT_EQ(tree->nodes.size(), 2u);
    EXPECT_EQ(tree->nodes[1].key, QStringLiteral("a13b12"));
    EXPECT_EQ(tree->skippedRows, (std::vector<int>{1, 3}));

    // A book without the tree says so in Chinese.
    Result<finders::ConditionTree> none = finders::conditionTree(entry.sources().books.reference.database());
    ASSERT_FALSE(none.ok());
    EXPECT_FALSE(none.status().userText().isEmpty());
}

TEST_F(Finders, RelatedCategoriesAndReferenceList)
{
    openEntry();
    const QSqlDatabase& related = entry.sources().books.related.database();
    EXPECT_EQ(finders::relatedCategories().first(), QStringLiteral("市政工程"));
    const struct {
        int category;
        std::vector<int> quotas;
    } cases[] = {{0, {1}}, {1, {95}}, {2, {120}}, {3, {150}}, {4, {}}};
    for (const auto& c : cases) {
        Result<std::vector<finders::ListedQuota>> listed = finders::relatedQuotas(related, c.category);
        ASSERT_TRUE(listed.ok());
        EXPECT_EQ(numbers(*listed), c.quotas) << c.category << " (500 is in no category)";
    }

    // The reference list runs 1, 2, 3 ... but each line stands for its own
    // quota: the book's numbers have gaps.
    Result<std::vector<finders::ListedQuota>> reference =
        finders::referenceQuotas(entry.sources().books.reference.database());
    ASSERT_TRUE(reference.ok());
    EXPECT_EQ(numbers(*reference), (std::vector<int>{1, 4, 5, 9, 98, 99, 101, 102, 106}));
    EXPECT_EQ(finders::referenceListText(4, reference->at(4)), QStringLiteral("5.高压旋喷桩"));
}

} // namespace
