/*
 * Tests how a typed resource code is brought to the fixed layout of the library, and how the
 * adjustment factor is read from a table row. The two padding functions get the same inputs, so
 * the table shows where they differ: the second also pads the first part and returns a text even
 * where the first returns no code.
 */
#include "estimate/resourcecode.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QVariant>

#include <gtest/gtest.h>

using namespace pricing;

TEST(ResourceCode, TypedCodesArePaddedToTheLibraryLayout)
{
    // The middle part is filled with blanks to three characters, and a last part shorter than two
    // gets one blank, so "50-1-1" becomes "50-  1- 1" and an empty last part becomes a single
    // blank. Without any dash all parts are empty. With one dash, as in "5-1", the second function
    // leaves the middle empty and puts the whole input last.
    const struct {
        const char* typed;
        const char* padded;  // PadResourceCode; nullptr: no code
        const char* padded2; // PadResourceCode2
    } cases[] = {
        {"50-1-1", "50-  1- 1", "50-  1- 1"},
        {"50-  1- 1", "50-  1- 1", "50-  1- 1"}, // already padded: unchanged
        {"5-1-1", "5-  1- 1", " 5-  1- 1"},
        {"4-1-4", "4-  1- 4", " 4-  1- 4"},
        {"60-7-3", "60-  7- 3", "60-  7- 3"},
        {"70-11-35", "70- 11-35", "70- 11-35"},
        {"26-123-12", "26-123-12", "26-123-12"},
        {"26-1234-123", "26-1234-123", "26-1234-123"}, // long parts are not shortened
        {"5011", "--", "--"},
        {"", "--", "--"},
        {"50-1-", "50-  1- ", "50-  1- "},
        {"50--1", "50-   - 1", "50-   - 1"},
        {"-1-1", "-  1- 1", " -  1- 1"},
        {"5-1", nullptr, " 5-   -5-1"},
        {"50-1-1-2", "50-  1-1-2", "50-  1-1-2"},
        {" 5-1-1", " 5-  1- 1", " 5-  1- 1"}, // blanks are not trimmed
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        const std::optional<QString> padded = PadResourceCode(typed);
        if (c.padded) {
            ASSERT_TRUE(padded.has_value()) << "'" << c.typed << "'";
            EXPECT_EQ(*padded, QString::fromUtf8(c.padded)) << "'" << c.typed << "'";
        } else {
            EXPECT_FALSE(padded.has_value()) << "'" << c.typed << "'";
        }
        EXPECT_EQ(PadResourceCode2(typed), QString::fromUtf8(c.padded2)) << "'" << c.typed << "'";
    }
}

TEST(ResourceCode, AdjustFactorReadsZeroAsOneAndFailsWithoutCoefficient)
{
    // Builds a row as a query would return it. An invalid QVariant stands for a null coefficient.
    const auto row = [](const QVariant& tzxs) {
        QSqlRecord record;
        record.append(QSqlField(QStringLiteral("debh"), QMetaType(QMetaType::Int)));
        record.append(QSqlField(QStringLiteral("tzxs"), QMetaType(QMetaType::Double)));
        record.setValue(QStringLiteral("tzxs"), tzxs);
        return record;
    };
    // Only zero is replaced by 1. A negative factor passes through unchanged.
    const struct {
        double tzxs;
        double factor;
    } cases[] = {{0, 1}, {0.8, 0.8}, {-1, -1}, {1.1, 1.1}, {1, 1}};
    for (const auto& c : cases) {
        Result<double> factor = RowAdjustFactor(row(c.tzxs));
        ASSERT_TRUE(factor.ok()) << c.tzxs;
        EXPECT_EQ(*factor, c.factor) << c.tzxs;
    }
    // A null coefficient is an error and does not count as zero. The next check does the same for
    // a row that lacks the column.
    EXPECT_FALSE(RowAdjustFactor(row(QVariant())).ok());
    EXPECT_FALSE(RowAdjustFactor(QSqlRecord()).ok());
}
