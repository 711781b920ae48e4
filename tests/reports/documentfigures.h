#pragma once

#include <QSqlDatabase>
#include <QString>

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

// The figures of a project's documents as the test of every document reads
// them (test_documentfigures.cpp). The fee summary and the fee detail read
// the fee result through a header of their own, so they are read in a file
// of their own (documentfigures.cpp).
namespace docfigures {

// A figure of a document in its base and its extra price column; a column
// the document does not print is empty.
using Pair = std::array<std::optional<double>, 2>;

// What one document shows: each table's unit prices and amounts, the parts of
// a budget table's extra amount, the subtotal rows, and the summary figures
// by name ("direct", "labour", "material", "machine", "cat1".."cat14",
// "beforeTax", "tax", "fees", "smallWorks", "special", "total").
struct Figures {
    QString name;
    std::map<int, Pair> unitPrice;
    std::map<int, Pair> amount;
    std::map<int, std::array<double, 3>> parts;
    std::vector<std::vector<int>> subtotalled; // the tables each subtotal row covers
    std::vector<Pair> subtotals;
    std::vector<std::array<double, 3>> subtotalParts;
    std::map<QString, Pair> summary;
};

inline double value(const std::optional<double>& v)
{
    return v.value_or(0);
}

// Two amounts are equal to the cent (and print so when they are not).
inline long long inCents(double v)
{
    return std::llround(v * 100);
}
#define EXPECT_CENTS(a, b) EXPECT_EQ(docfigures::inCents(a), docfigures::inCents(b))

// The fee summary (62) of the open project at the price of the run, sheet 1
// and sheet 2; the test fails where their rows do not add up to their totals.
std::array<Figures, 2> feeSummaryFigures(const QSqlDatabase& project, bool market);

// The fee detail (63) of the open project at the base price and the market
// or the comparison price: each category's direct cost ("cat1".."cat13"),
// its fees ("catFees"), their tax ("catTax") and the two ("catTaxed"), as
// the fee summary's sheet 1 names them too, and its fee rows summed over
// the categories ("kind12".."kind34", by the row of sheet 2 that shows the
// same kind); the test fails where a
// category's fees do not add up to their subtotals.
Figures feeDetailFigures(const QSqlDatabase& project, bool market);

} // namespace docfigures
