/*
 * Exercises the bill item functions of fees against a project database that the fixture fills with
 * estimate tables. The tests add, edit and delete items, then read them back through the list
 * function or the stored amounts, so what is checked is what was saved. The tables must exist
 * before an item can take them, and a table held by one item is refused to another, which is why
 * each test sets up its tables first and shares them out among its items.
 */
#include "common/database.h"
#include "estimate/projectfixture.h"
#include "estimate/subworks.h"
#include "fees/billitems.h"

#include <gtest/gtest.h>

using namespace fees;

namespace {

using Amounts = std::array<double, 12>;

// Inside this class the unqualified addBillItem(xh, tables) is the fixture's helper, which writes
// an item under a given number. The tests spell out fees::addBillItem to reach the function under
// test, which picks the number itself and returns it.
class BillItems : public ProjectFixture {
protected:
    // Tables 1..n with a base price of 10 n per unit, quantity 1.
    void addTables(int n)
    {
        for (int k = 1; k <= n; ++k)
            addTable({k, 1, 1, 1, 0, {10.0 * k}});
    }

    void addNamedItem(int xh, const char* name, std::initializer_list<int> tables)
    {
        // The helper takes no name, so the name is written by a separate update once the row
        // exists.
        addBillItem(xh, tables);
        run("update fbgc set mc=? where xh=?", {QString::fromUtf8(name), xh});
    }

    std::vector<BillItem> items()
    {
        Result<std::vector<BillItem>> list = listBillItems(project);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void.
        // A failed listing is recorded and the test goes on with an empty list.
        EXPECT_TRUE(list.ok()) << list.status().text().toStdString();
        return list.ok() ? *list : std::vector<BillItem>{};
    }

    QStringList entries()
    {
        QStringList out;
        for (const BillItem& i : items())
            out.append(billItemEntry(i));
        return out;
    }

    // Positions 20..39 of item xh.
    std::vector<int> tableSlots(int xh)
    {
        for (const BillItem& i : items()) {
            if (i.xh == xh)
                return i.tables;
        }
        ADD_FAILURE() << "no bill item " << xh;
        return {};
    }

    // Pads with zeros to the full slot count, 0 being an empty slot: {3} becomes 3 followed by
    // zeros. Comparing with this also proves that the slots after the last table were cleared.
    static std::vector<int> slotsOf(std::initializer_list<int> tables)
    {
        std::vector<int> s(tables);
        s.resize(kBillItemTables, 0);
        return s;
    }

    // Valid in everything but the tables, so a refusal of such an input can only come from the
    // tables or from the item being edited.
    static BillItemInput input(std::vector<int> tables, const char* name = "项目")
    {
        return {QString::fromUtf8(name), QStringLiteral("m3"), QString(), 1, std::move(tables)};
    }
};

TEST_F(BillItems, DeletingRenumbersTheRest)
{
    addTables(3);
    addNamedItem(1, "A", {1});
    addNamedItem(2, "B", {2});
    addNamedItem(3, "C", {3});
    ASSERT_TRUE(deleteBillItem(project, 2).ok());
    EXPECT_EQ(entries(), QStringList({"1.A", "2.C"}));
    EXPECT_EQ(tableSlots(2), slotsOf({3})) << "the item keeps its tables under its new number";

    run("update fbgc set mc=null where xh=2");
    EXPECT_EQ(entries(), QStringList({"1.A", "2"})) << "an item without a name is listed by its number";
}

TEST_F(BillItems, OwnerMarksNameTheItemAndTheSlot)
{
    // The owners are indexed by table number, and a mark reads item number, dash, slot counted
    // from 1. Table 5 is third in item 2, hence "2-3". Table 7 gets "3-3" and not "3-2" because
    // the empty slot before it counts.
    addTables(9);
    addNamedItem(1, "A", {1, 2});
    addNamedItem(2, "B", {3, 4, 5});
    addNamedItem(3, "C", {6, 0, 7}); // a table after a 0 is still held
    const std::vector<QString> owners = tableOwners(items());
    EXPECT_EQ(owners[5], "2-3");
    EXPECT_EQ(owners[7], "3-3");
    EXPECT_EQ(owners[8], "");
    EXPECT_EQ(tableChoiceText({5, QStringLiteral("表5")}, owners[5]), QStringLiteral("5.(2-3)表5"));
    EXPECT_EQ(tableChoiceText({8, QStringLiteral("表8")}, owners[8]), QStringLiteral("8.表8"));

    // Editing item 2: its own tables are free, the later item keeps its ordinal.
    const std::vector<QString> editing = tableOwners(items(), 2);
    EXPECT_EQ(editing[5], "");
    EXPECT_EQ(editing[1], "1-1");
    EXPECT_EQ(editing[6], "3-1");
}

TEST_F(BillItems, SavedAmountsUseTheUnitPriceRoundedToCents)
{
    const struct {
        const char* name;
        ProjectFixture::Table table;
        double expected;
    } cases[] = {
        {"1234.567 per 100, 250 units", {1, 250, 100, 0, 0, {1234.567}}, 3087.5}, // 12.35 x 250
        {"0.333 a unit, 3 units", {2, 3, 1, 1, 0, {0.333}}, 0.99},                // not 0.999
        {"coefficient 0 counts as 1", {3, 2, 1, 0, 0, {5}}, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Tables and items pile up over the cases, so each case brings its own table number; a
        // table already held could not be taken again.
        addTable(c.table);
        Result<int> xh = fees::addBillItem(project, input({c.table.gjbxh}));
        ASSERT_TRUE(xh.ok()) << xh.status().text().toStdString();
        EXPECT_DOUBLE_EQ(billAmounts(*xh)[0], c.expected);
    }
    // The recalculation after a change of estimate tables gives the same sums.
    const Amounts first = billAmounts(1);
    // Item 1 is the 1234.567 case: 12.34567 a unit is rounded to 12.35 before multiplying, while
    // the unrounded price would give 3086.42. All twelve amounts must match exactly, so saving and
    // recalculating have to round at the same step.
    ASSERT_TRUE(pricing::RecalcSubWorksTotals(project).ok());
    EXPECT_EQ(billAmounts(1), first);
}

TEST_F(BillItems, AddedItemStoresTicksAscendingAndTrimmedTexts)
{
    addTables(9);
    addNamedItem(1, "A", {1});
    Result<int> xh = fees::addBillItem(project, {"  码头  ", " m ", " 内容 ", 2.5, {7, 3, 9}});
    ASSERT_TRUE(xh.ok()) << xh.status().text().toStdString();
    EXPECT_EQ(*xh, 2);
    EXPECT_EQ(tableSlots(2), slotsOf({3, 7, 9}));
    const BillItem item = items()[1];
    EXPECT_EQ(item.mc.toString(), QStringLiteral("码头"));
    EXPECT_EQ(item.dw.toString(), "m");
    EXPECT_EQ(item.gcnr.toString(), QStringLiteral("内容"));
    EXPECT_EQ(item.gclsl.toDouble(), 2.5);
    EXPECT_EQ(item.gcl.toDouble(), 1);
    // The sum of the three tables, 190. The unit quantity of 2.5 does not enter into it.
    EXPECT_EQ(billAmounts(2)[0], 30 + 70 + 90);

    // No table ticked: an item with nothing in it.
    Result<int> empty = fees::addBillItem(project, input({}));
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(billAmounts(*empty), Amounts{});
    EXPECT_EQ(tableSlots(*empty), slotsOf({}));
}

// Names, units and contents are stored at the widths their fields and the
// bill of quantities hold, however long the typed text; the same on an edit.
TEST_F(BillItems, TypedTextsAreCutToTheirWidths)
{
    addTables(2);
    const QString name = QStringLiteral(" ") + QString(40, QChar(u'码')) + QStringLiteral(" ");
    const QString unit = QStringLiteral(" 立方米立方米立方米 ");
    const QString content = QString(300, QChar(u'内'));
    // Trimming has to come before cutting. The name has 42 characters, 40 once trimmed, and 35 are
    // kept; cutting first would spend one of the 35 on the leading blank. The unit likewise goes
    // from 9 characters to 8.
    Result<int> xh = fees::addBillItem(project, {name, unit, content, 1, {1}});
    ASSERT_TRUE(xh.ok()) << xh.status().text().toStdString();
    ASSERT_TRUE(fees::editBillItem(project, *xh, {name, unit, content, 1, {2}}).ok());
    // Item 1 has been edited by the time the texts are read, so this second item is the one that
    // shows the widths applied on adding.
    Result<int> second = fees::addBillItem(project, {name, unit, content, 1, {}});
    ASSERT_TRUE(second.ok());
    for (const BillItem& item : items()) {
        SCOPED_TRACE(item.xh);
        EXPECT_EQ(item.mc.toString(), QString(35, QChar(u'码')));
        EXPECT_EQ(item.dw.toString(), QStringLiteral("立方米立方米立方"));
        EXPECT_EQ(item.gcnr.toString(), QString(255, QChar(u'内')));
    }
}

TEST_F(BillItems, RefusedInputLeavesTheTableAsItWas)
{
    addTables(22);
    addNamedItem(1, "A", {5});
    // Table 5 is left out because item 1 holds it; otherwise the refusal could be due to that
    // instead of the count.
    std::vector<int> tooMany = {1, 2, 3, 4}; // with 6..22: 21 tables, none held
    for (int n = 6; n <= 22; ++n)
        tooMany.push_back(n);

    const struct {
        const char* name;
        BillItemInput input;
        BillItemField field;
        QString message;
    } cases[] = {
        {"name of blanks", {"   ", "m", "", 1, {1}}, BillItemField::Name, "请输入名称！"},
        {"unit of blanks", {"A", " ", "", 1, {1}}, BillItemField::Unit, "请输入单位名称！"},
        {"unit quantity 0", {"A", "m", "", 0, {1}}, BillItemField::UnitQuantity, "数量必须大于0！"},
        {"21 tables", input(tooMany), BillItemField::Tables, ""},
        {"a table item 1 holds", input({2, 5}), BillItemField::None, ""},
        {"no such table", input({30}), BillItemField::None, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This check sees only the input, not the project. A held or unknown table therefore
        // passes it with field None, and only the add below refuses it.
        const BillItemRefusal refusal = billItemRefusal(c.input);
        EXPECT_EQ(refusal.field, c.field);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(refusal.message, c.message);
        }
        const Result<int> added = fees::addBillItem(project, c.input);
        EXPECT_FALSE(added.ok());
        EXPECT_FALSE(added.status().userText().isEmpty());
        EXPECT_EQ(items().size(), 1u);
    }
    EXPECT_FALSE(fees::editBillItem(project, 1, input(tooMany)).ok());
    EXPECT_EQ(tableSlots(1), slotsOf({5}));
}

TEST_F(BillItems, EditingRewritesTablesAndAmountsButKeepsNumberAndWorksQuantity)
{
    addTables(6);
    addNamedItem(1, "A", {1});
    addNamedItem(2, "B", {2, 3, 4});
    // Moves the works quantity away from the 1 that a new item starts with, so that an edit
    // resetting it would show.
    run("update fbgc set gcl=7 where xh=2");
    // Table 4 is already the item's own and may be ticked again, 6 is newly taken, and 2 and 3 are
    // dropped.
    ASSERT_TRUE(fees::editBillItem(project, 2, {"乙", "t", "新内容", 3, {4, 6}}).ok());
    EXPECT_EQ(entries(), QStringList({"1.A", QStringLiteral("2.乙")}));
    EXPECT_EQ(tableSlots(2), slotsOf({4, 6}));
    EXPECT_EQ(billAmounts(2)[0], 40 + 60);
    const BillItem item = items()[1];
    EXPECT_EQ(item.gcl.toDouble(), 7);
    EXPECT_EQ(item.gclsl.toDouble(), 3);

    EXPECT_FALSE(fees::editBillItem(project, 2, input({1})).ok()) << "table 1 belongs to item 1";
    // Table 5 is held by no item here, so only the missing item can cause the refusal.
    EXPECT_FALSE(fees::editBillItem(project, 5, input({5})).ok()) << "there is no item 5";
}

} // namespace
