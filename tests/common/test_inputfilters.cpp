/*
 * Checks the text filters, price prompts, form centring and error texts of inputfilters. Most
 * tests compare plain results with expected ones, but the price prompts run against a
 * ScriptedPrompter loaded with replies before the first ask. It serves the replies in order and
 * records prompts and messages. Each ask therefore starts where the previous one stopped, and the
 * order of the expectations matters.
 */
#include "common/inputfilters.h"
#include "common/numtext.h"
#include "support/scriptedprompter.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

using namespace inputfilters;

namespace {

struct FilterCase {
    const char16_t* in;
    const char16_t* out;
};

// A quota number keeps its digits, full-width ones as ASCII, and nothing else.
TEST(InputFilters, DigitTextKeepsDigitsOnly)
{
    const FilterCase cases[] = {{u"１００１", u"1001"}, {u"10a0.5", u"1005"}, {u"-3", u"3"}, {u"", u""}};
    for (const auto& c : cases)
        EXPECT_EQ(inputfilters::filterDigitText(QString::fromUtf16(c.in)), QString::fromUtf16(c.out))
            << QString::fromUtf16(c.in).toStdString();
}

// The filter works character by character and does not check that a number results: "--3" stays as
// it is, and "1.5" becomes "15" because the point is dropped and the digits close up.
TEST(InputFilters, IntegerTextKeepsDigitsCommasMinusSigns)
{
    const FilterCase cases[] = {
        {u"1-5,8", u"1-5,8"}, {u"--3", u"--3"}, {u"1.5", u"15"}, {u"1 - 5", u"1-5"},
        {u"a,b", u","},       {u"１", u"1"},
    };
    for (const auto& c : cases) {
        const QString in = QString::fromUtf16(c.in);
        SCOPED_TRACE(in.toStdString());
        EXPECT_EQ(filterIntegerText(in), QString::fromUtf16(c.out));
    }
}

// A price asked for is asked again, with the refusal naming it, until the
// reply is a price; Cancel gives 0 (askNumber) or nothing (askNumberOrCancel).
TEST(InputFilters, AskedPricesAreReadAsTypedOrAskedAgain)
{
    ScriptedPrompter prompter;
    for (const char* reply : {"99999999999999999", "1e-310", "12.5元", "abc", "-5", "1e20", "12.5"})
        prompter.inputText(QString::fromLatin1(reply));
    // Queued apart from the loop because fromLatin1() cannot carry full-width digits.
    prompter.inputText(QStringLiteral("７.５"));
    const auto ask = [&prompter] {
        return inputfilters::askNumber(prompter, QStringLiteral("请输入市场价？"), QString(), QStringLiteral("0"),
                                       QStringLiteral("市场价"));
    };
    // The first ask uses up seven replies: six are refused, each with one message, and 12.5 ends
    // it.
    EXPECT_EQ(ask(), 12.5);
    EXPECT_EQ(prompter.prompts.size(), 7);
    const QString tooLarge = QStringLiteral("市场价超出范围（绝对值须小于10000000000000），请重新输入！");
    const QString notNumber = QStringLiteral("市场价不是数字，请重新输入！");
    EXPECT_EQ(prompter.messages, (QStringList{tooLarge, tooLarge, notNumber, notNumber,
                                              QStringLiteral("市场价不能小于零，请重新输入！"), tooLarge}));
    EXPECT_EQ(ask(), 7.5) << "full-width digits read as typed";
    // All eight replies are used by now, and a script that has run out counts as Cancel.
    EXPECT_EQ(ask(), 0) << "Cancel gives 0";
}

// A price that must not be taken as 0: Cancel is told apart from a typed 0.
TEST(InputFilters, AskedNumbersCanBeCancelled)
{
    ScriptedPrompter prompter;
    for (const char* reply : {"1e20", "0", "", "  "})
        prompter.inputText(QString::fromLatin1(reply));
    const auto ask = [&prompter] {
        return inputfilters::askNumberOrCancel(prompter, QStringLiteral("请输入市场价？"), QString(),
                                               QStringLiteral("0"), QStringLiteral("市场价"));
    };
    // This ask takes two replies, so the next two asks meet the empty reply and the blank one.
    EXPECT_EQ(ask(), std::optional<double>(0)) << "too large, asked again, then a typed 0";
    EXPECT_EQ(prompter.messages, QStringList{num::outOfRangeText(QStringLiteral("市场价"))});
    EXPECT_EQ(ask(), std::nullopt) << "Cancel";
    EXPECT_EQ(ask(), std::nullopt) << "blanks only";
}

TEST(InputFilters, CenterFormUsesIntegerHalves)
{
    // Each half is cut to a whole number before the subtraction. Halving the difference instead
    // would give (11520 - 4875) / 2 = 3322 for top, one less than expected.
    const FormPos pos = centerFormPos(15360, 11520, 6001, 4875);
    EXPECT_EQ(pos.top, 3323); // 5,760 - 2,437
    EXPECT_EQ(pos.left, 4680); // 7,680 - 3,000
    // A form larger than its area gets negative positions, 500 - 750 = -250, and is not held at 0.
    const FormPos big = centerFormPos(1000, 800, 1501, 1201);
    EXPECT_EQ(big.left, -250);
    EXPECT_EQ(big.top, -200);
}

TEST(InputFilters, ErrorTexts)
{
    EXPECT_EQ(errorMessageText(3021, QStringLiteral("无当前记录。")), QStringLiteral("3021 无当前记录。"));

    // 75 and 0 share one text, so only the number in front tells them apart.
    const std::pair<int, const char16_t*> cases[] = {
        {53, u"53 文件没有发现！"},
        {61, u"61 驱动器中没有足够空间！"},
        {68, u"68 设备不可用!"},
        {71, u"71 驱动器中没有磁盘！"},
        {3024, u"3024 文件没发现！"},
        {75, u"75 用户文件恢复过程中出错！"},
        {0, u"0 用户文件恢复过程中出错！"},
    };
    for (const auto& [number, text] : cases) {
        SCOPED_TRACE(number);
        EXPECT_EQ(fileErrorText(number), QString::fromUtf16(text));
    }
}

TEST(InputFilters, SystemErrorsMapOntoFileErrorNumbers)
{
    EXPECT_EQ(fileErrorNumberFromErrno(ENOENT), 53);
    EXPECT_EQ(fileErrorNumberFromErrno(ENOSPC), 61);
    EXPECT_EQ(fileErrorNumberFromErrno(ENODEV), 68);
    EXPECT_EQ(fileErrorNumberFromErrno(EACCES), 75);
    EXPECT_EQ(fileErrorText(fileErrorNumberFromErrno(EACCES)), QStringLiteral("75 用户文件恢复过程中出错！"));
}

} // namespace
