/*
 * Checks that lists of table numbers, one per category, become a single mark per table and are
 * written back as sorted, compressed ranges. The first test runs each case through the constructor
 * and back out of ranges, then reads two marks directly. The second changes marks one at a time
 * and checks the answer of toggle along with the mark it leaves.
 */
#include "fees/categorymarks.h"

#include <gtest/gtest.h>

using namespace fees;

namespace {

// Categories count from 1, so {14, "1-2"} fills index 13; categories not named keep an empty list.
std::array<QString, kCategories> lists(std::initializer_list<std::pair<int, const char*>> filled)
{
    std::array<QString, kCategories> out;
    for (const auto& [n, text] : filled)
        out[static_cast<size_t>(n - 1)] = QString::fromUtf8(text);
    return out;
}

// Reading the boxes and writing them back in the ascending compressed form.
TEST(CategoryMarks, ReadAndWriteBack)
{
    struct Case {
        const char* name;
        std::array<QString, kCategories> in;
        int lastTable;
        std::array<QString, kCategories> out;
    };
    const Case cases[] = {
        {"a later category wins a shared table", lists({{1, "1-3"}, {2, "3-4"}}), 9, lists({{1, "1-2"}, {2, "3-4"}})},
        {"out of order", lists({{1, "8,1-5"}}), 9, lists({{1, "1-5,8"}})},
        {"a run of single numbers", lists({{3, "3,4,5"}}), 9, lists({{3, "3-5"}})},
        {"a pair stays a range", lists({{5, "5-6"}}), 9, lists({{5, "5-6"}})},
        {"a reversed range marks nothing", lists({{1, "5-3"}, {2, "1"}}), 9, lists({{2, "1"}})},
        {"numbers beyond the last table vanish", lists({{1, "1,10-12,513"}}), 9, lists({{1, "1"}})},
        {"malformed elements are passed over", lists({{1, "1,,3,5-,7-8-9, 2"}}), 9, lists({{1, "1-3"}})},
        {"N keeps its tables", lists({{14, " 1-2 "}, {13, "9"}}), 9, lists({{13, "9"}, {14, "1-2"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CategoryMarks marks(c.in);
        EXPECT_EQ(marks.ranges(c.lastTable), c.out);
    }
    // Table 3 stands in both lists and reads as the later one, B; table 5 stands in neither.
    const CategoryMarks shared(lists({{1, "1-3"}, {2, "3-4"}}));
    EXPECT_EQ(shared.mark(3), QStringLiteral(".B."));
    EXPECT_EQ(shared.mark(5), QStringLiteral("N/A"));
}

TEST(CategoryMarks, Toggle)
{
    CategoryMarks marks(lists({{2, "3"}}));
    EXPECT_EQ(marks.toggle(1, 1), CategoryMarks::Toggle::Marked);
    EXPECT_EQ(marks.mark(1), QStringLiteral(".A."));
    EXPECT_EQ(marks.toggle(1, 1), CategoryMarks::Toggle::Unmarked);
    EXPECT_EQ(marks.mark(1), QStringLiteral("N/A"));
    // Table 3 belongs to B, so toggling it for A changes nothing and reports AskFirst; only
    // setCategory moves it.
    EXPECT_EQ(marks.toggle(3, 1), CategoryMarks::Toggle::AskFirst);
    EXPECT_EQ(marks.mark(3), QStringLiteral(".B."));
    marks.setCategory(3, 1);
    EXPECT_EQ(marks.ranges(3), lists({{1, "3"}}));
}

} // namespace
