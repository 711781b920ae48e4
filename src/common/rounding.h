#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

// The rounding module: every rule a figure is rounded by has its name here
// (first section), so whoever needs to know how an amount is rounded looks
// here and nowhere else. Then the rounding and alignment helpers of printed and
// exported estimates: fixing a value before it is rounded to cents, unit
// prices, spreading a rounding difference over two cost parts, step counts,
// number padding and fixed-width fields. All rounding goes through num::
// (numtext.h): num::roundFmt(x, k) is format rounding at k places, the
// primitive the named rules below are made of. A figure is rounded by its
// named rule; roundFmt itself (and roundEven) is called only here and where
// the places are chosen while the program runs (a sheet's column format). A
// figure that needs a rule without a name gets one here, with its reason.
namespace rounding {

// ----- The rules ---------------------------------------------------------------
// "Format" rounding is a "#0", "#0.00" or "#0.000" format read back: halves
// away from zero on the value's 15-digit decimal form (2.675 -> 2.68,
// -0.0005 -> -0.001). "Even" rounding sends halves to the even digit
// (2.665 -> 2.66). The two differ only on exact halves, which products of
// two-decimal prices and the books' factors do produce: where a rule rounds
// with halves to even it says so in its name, and a figure keeps its rule.

// Whole units ("#0" read back): whole yuan of the printed totals.
double whole(double x);
// Cents ("#0.00" read back): every price and amount stored or priced.
double cents(double x);
// Cents with halves to the even cent: the running sum of a shift price in the
// resource analysis, and the direct cost the brief query reads from a fee
// result.
double centsEven(double x);
// Whole yuan or cents as the caller asks (`decimals` 0 or 2): a figure a
// document shows either way, the direct cost of a table times a factor.
double wholeOrCents(double x, int decimals);
// Whole units with halves to the even number: a typed unit quantity of an
// estimate table, as the editor stores it.
double wholeEven(double x);
// Mills ("#0.000" read back): consumptions, quantities and factors.
double mills(double x);
// Mills with halves to the even digit: the consumption steps the rules mark so.
double millsEven(double x);

// Rates (five places, "#0.00000" read back): a fee rate as the fraction the
// fee chain multiplies by. A percentage is typed to three decimals, so its
// fraction has five; the division by 100 would otherwise leave binary noise
// that a product of large amounts carries into the cents.
double rateFraction(double x);
// Composite rates: the composite rate of a works category in per cent
// (its fees and profit over its direct cost), as the fee summary stores it
// (fl1..fl12) and the fee documents print it. Each fee rule stores its rates
// to places of its own, and the result files of earlier runs hold them so:
// the built-in rule to eleven ("#0.00000000000" read back), the fill
// value's included; the supplementary rule to nine, its fill-value rate to
// five. A rate is rounded once, when the run works it out, so that the rate
// the summary holds is the one the run took.
double compositeRate(double x);
double compositeRateSupplementary(double x);
double fillValueRateSupplementary(double x);
// Nine places: the fees of the fill value of large earthworks (category 12)
// in the unit cost analysis, which its report shows to nine decimals.
double fillValueFee(double x);
// Six places, far below any shown decimal: a quantity converted from the
// unit the file holds (a cement in tonnes to kg) loses the binary noise of the
// conversion and keeps every decimal the file has.
double converted(double x);

// The rounding a step of a coefficient rule takes to mills, when the rule's
// table says which one per step.
enum class MillsRule { Format, Even };
// mills(x) for Format, millsEven(x) for Even.
double mills(double x, MillsRule rule);

// Whole cents: an amount as a number of cents, llround(x × 100) (halves
// away from zero on the binary product). For working in cents, where an
// amount already to the cent must count as exactly so many cents whatever
// binary tail it carries: stepping a total cent by cent, comparing two
// amounts. A cent count rather than a rounded double, so that equal counts
// are equal amounts.
long long wholeCents(double x);
// Whether two amounts come to the same whole cents: a figure worked out again
// against the one a file stored (the fee basis of the last run against the
// tables now).
bool sameCents(double a, double b);

// cents(x), and `overflow` set (never cleared) when x itself is no longer a
// finite number: reading a formatted text back would turn such an amount
// into 0. A finite amount past num::kLimit is rounded as it is and left to
// the caller's own check of the results.
double centsFlagNonFinite(double x, bool& overflow);
// cents(x), and `overflow` set (never cleared) when x does not keep its cents
// (!num::fitsCents(x): not finite, subnormal, or past num::kLimit).
double centsFlagUnfit(double x, bool& overflow);

// The price of one unit of an estimate table's quantity as the fee basis
// holds it: the price of a quota unit times the table's adjustment
// coefficient (adjustFactor), over the quota unit quantity, to the cent
// (cents). The fee run prices its basis so, and every figure that must agree
// with the fee run's direct cost (the documents' rows, the brief query of a
// file without fees) takes a table's amount as whole(quantity x this).
// unitQuantity must not be 0.
double basisUnitPrice(double quotaUnitPrice, double tzxs, int unitQuantity);

// A table's amount at one price in whole yuan and its labour, material and
// ship/machine parts, as the fee run sums them and the table's printed row
// shows them: the quantity times the unit price of basisUnitPrice(), and
// each part the table's own (ownParts: the quota unit's part times the
// quantity and the coefficient, over the quota unit quantity, rounded
// once), so that a small part of a large quantity is not lost to a unit
// price rounded to the cent. unitQuantity must not be 0.
struct TableAmounts {
    double amount = 0;
    std::array<double, 3> parts{};
};
TableAmounts tableAmounts(double quantity, double quotaUnitPrice, const std::array<double, 3>& quotaUnitParts,
                          double tzxs, int unitQuantity);

// The labour, material and ship/machine parts of an amount as every document
// shows them beside it: each part as it is (`exact`, the table's own part
// before any rounding) rounded once to `decimals` places, and what the
// amount leaves to the largest of them (the first of equals). A part the
// table holds is never shown 0: one that rounds to 0 shows one unit, taken
// from the largest, while the largest keeps a unit.
std::array<double, 3> ownParts(double amount, const std::array<double, 3>& exact, int decimals = 0);

// ----- Helpers of printed and exported estimates -------------------------------

// x rounded to n + 1 decimals (ties to even), plus 10^-(n+2) when the first
// decimal of x's number text is 5 (for n = 2): 12.555 -> 12.5551,
// 12.345 -> 12.345, 5 -> 5.0001, -1.5 -> -1.4999. Used before a "#0.00" format
// so that such values round up.
double roundHalfUpFix(double x, int n = 2);

// The adjustment coefficient of an estimate table: tzxs, with 0 meaning 1.
double adjustFactor(double tzxs);

// Price of one unit of quantity: roundHalfUpFix(amount / unitQty, 2) times
// adjustFactor(tzxs), formatted "#0.00" and read back. nullopt when unitQty is
// 0 (callers skip the value).
std::optional<double> roundedUnitPrice(double amount, int unitQty, double tzxs);

struct SplitResult {
    double second = 0; // the adjusted b (RoundSplitA1 / RoundSplitB1)
    double third = 0;  // the adjusted c (RoundSplitA2 / RoundSplitB2)
};

// Makes the parts a + b + c (each already formatted "#0") add up to the total
// formatted "#0", by adjusting b and c only; the larger half of an odd
// difference goes to b. When they already agree, b and c come back unchanged.
// With `decimals` the same to that many places (amounts kept to the cent).
SplitResult splitRounding(double total, double a, double b, double c, int decimals = 0);

// Cent amounts near `preferred` that add up to `total` (to the cent) and that
// each round to the whole yuan `shown` of a document printing the same
// figures in whole yuan, so that the two agree to the yuan: each preferred
// amount is moved into its yuan, then the rest of the total goes to the
// second, the third and last the first amount, as far as each stays in its
// yuan. No amount is moved across 0: one of 0 stays 0 and a positive one
// never turns negative. When whole(total) is not the sum of `shown` the
// first of the second, the third and the first that is not 0 takes what
// cannot be placed, so that the amounts still add up.
std::array<double, 3> centsWithinYuan(double total, const std::array<double, 3>& shown,
                                      const std::array<double, 3>& preferred);

// Amounts rounded to `decimals` places one by one and made to add up to
// `shown`, their total as the document prints it: the largest of them (the
// first of equals) takes up the difference, so that a printed table never
// leaves a rounding difference between its rows and its total. Amounts that
// do not add up to `total`, the total before rounding, by half a unit or
// more are not forced to it: each is rounded on its own.
std::vector<double> carried(const std::vector<double>& amounts, double total, double shown, int decimals = 0);

// A table of amounts (rows of cells, one per column) in whole units, made to
// add up both ways: each row to its shown total and each column to its
// shown total, as two documents print the same figures summed the two ways.
// Each cell is rounded on its own, then moved by a unit at a time where its
// row and its column still miss theirs, the cell that rounded furthest the
// other way first and never a cell whose amount is 0 while another can take
// the unit; a cell is moved only within a unit of its amount and never
// across 0 while another move can place the unit. nullopt when the shown totals do not add up to the same sum, or
// miss the rounded cells by more than roundings could (the rows and the
// columns are then not the same figures).
std::optional<std::vector<std::vector<double>>> carriedTable(const std::vector<std::vector<double>>& amounts,
                                                             const std::vector<double>& rowShown,
                                                             const std::vector<double>& columnShown);

// The closing figures of a fee result at one price in whole yuan, as every
// document that shows them prints them: the direct cost, the special fees,
// the small-works surcharge and the construction cost total each as it
// rounds, and the fees with their tax as what the total leaves after the
// other three, so that the four add up to the total wherever they stand
// together. `beforeTax` (the fees without their tax) rounds as it is and
// the tax is the rest of the fees. Figures that do not add up before
// rounding are each rounded on their own.
struct ClosingFigures {
    double direct = 0;
    double fees = 0; // with their tax
    double beforeTax = 0;
    double tax = 0;
    double special = 0;
    double smallWorks = 0;
    double total = 0;
};
ClosingFigures closingFigures(double direct, double fees, double special, double smallWorks, double total,
                              double beforeTax = 0);

// Number of steps of a haul distance or coefficient rule; nullopt when step is 0.
std::optional<double> stepCount(double value, int start, int step, double rule);

// A number text with at least two decimals ("12" -> "12.00", ".5" -> "0.50");
// texts with more decimals stay as they are.
QString padTwoDecimals(const QString& text);

// 1-based position of the first character at which the running width
// (num::textWidth rules) reaches limit; the count of characters of the text
// without its outer blanks plus 1 when it never does.
int charsWithinWidth(const QString& text, int limit);

// The text right-aligned in a field of 11 characters (cut to its first 11).
QString rightAlign11(const QString& text);
// The same in a field of 9 characters (cut to its first 9).
QString rightAlign9(const QString& text);

} // namespace rounding
