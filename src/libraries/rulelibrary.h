#pragma once

#include "common/numtext.h"
#include "common/resourcecodes.h"
#include "common/status.h"
#include "common/worksclass.h"
#include "fees/feecategories.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class Progress;

// The supplementary fee rule of works classes 3 and 4 (qf_bc.mdb) as its
// editor holds it: the rule's name and date, the labour base prices, the tax
// and profit rates, the eight fee-item rates of the eleven works categories
// and the crew mobilisation and enterprise management rates by distance
// band, each once for class 3 and once for class 4. All rates are per cent
// as typed (1.5 means 1.5 %).
//
// What the editor changes is what the user typed, nothing else: showing a
// category, opening a band dialog or loading the rule store nothing, and a
// value keeps the full precision it was stored with until its box is typed
// into. Saving an untouched rule therefore writes back every value as it was.
//
// The rule's classes are works classes 3 and 4, taken by those numbers
// (works::kClass3, works::kClass4) as everywhere else: the value of class 4
// is `rule.labour[works::kClass4]`. The file names a class by its number
// too (3l, jtcfl3, qyglfl3, rg31, sj31, jhlr31 for class 3; the editor's
// boxes end in 1 and 2). The categories are A..K taken by their numbers
// 1..11 (fees::kFirstCategory .. fees::kRatedCategories) as in the fee run:
// the rates of B are `rule.rates[cls][2]`. The file names a category by its
// number too (dyyfl2, gch 2), and keeps the band rows in category order;
// only the editor's list counts its entries from 0.
namespace rulelibrary {

inline constexpr int kClasses = 2;
// The classes the rule holds, class 3 first.
inline constexpr std::array<int, kClasses> kRuleClasses = {works::kClass3, works::kClass4};

// What the rule holds once for each of its classes, taken by the works class
// (3 or 4). Another number is the caller's fault and throws std::out_of_range.
template <class T>
struct ByClass {
    std::array<T, kClasses> held{};
    T& operator[](int worksClass) { return held.at(slot(worksClass)); }
    const T& operator[](int worksClass) const { return held.at(slot(worksClass)); }
    static size_t slot(int worksClass) { return static_cast<size_t>(worksClass - works::kClass3); }
    bool operator==(const ByClass&) const = default;
};
inline constexpr int kCategories = fees::kRatedCategories;
// What the rule holds once for each category, taken by its number 1..11.
// Another number is the caller's fault and throws std::out_of_range.
template <class T>
struct ByCategory {
    std::array<T, kCategories> held{};
    T& operator[](int category) { return held.at(fees::categoryIndex(category)); }
    const T& operator[](int category) const { return held.at(fees::categoryIndex(category)); }
    auto begin() const { return held.begin(); }
    auto end() const { return held.end(); }
    bool operator==(const ByCategory&) const = default;
};
inline constexpr int kKinds = 8;
// Crew mobilisation bands: 0 up to 25 km, 1 beyond; bands 0..6 are stored
// (positions 1..7 of jtcfl3/4), the dialog edits 0 and 1.
inline constexpr int kJtcBands = 8;
inline constexpr int kJtcStoredBands = 7;
// Management bands: up to 25, 100, 300, 500, 1000 km and beyond; 0..5 are
// stored (fields "1".."6" of qyglfl3/4), a seventh is read where a row has one.
inline constexpr int kQyglBands = 7;
inline constexpr int kQyglStoredBands = 6;

// The rate kinds in the order of the fields of 3l/4l.
enum Kind : int { Dyy, Clby, Sgfz, Jtc, Lsssh, Xcgl, Qygl, Cw };
// "dyy", "clby", ...: the stem of the kind's fields ("dyyfl1") and boxes ("dyyf1").
QString kindStem(int kind);

// The shortest decimal that is the same single-precision number: what a
// rate of 3l/4l holds (0.7125f is 0.7125, not 0.71249997...). Rates are shown
// and stored through it.
double singleValue(float value);

// The entries of the editor's category list qfgcmc, A..K.
const QStringList& categoryNames();
// The name of category 1..11 ("一般水工工程" for A).
QString categoryName(int category);

// The categories a value typed under `category` goes to: the category
// itself, and for A ("一般水工工程") also B, C and F, for H ("陆域构筑物工程")
// also G, E and D. One way only. The one link rule of the rate boxes and of
// both band dialogs.
std::vector<int> linkedCategories(int category);

// A number of the rule: the value as stored until the user types into its
// box, then the number typed (refusal() reads the typed text by its box's
// field: a labour price, or a percentage).
struct Amount {
    double value = 0;
    bool edited = false;
    QString typed; // the text typed, once edited
};
struct Text {
    QString value;
    bool edited = false;
};

// The parts of the rule by table. A part that could not be read (a missing
// table or field, a field without a value) is not loaded: its boxes are not
// for editing and saving leaves its table as it is.
enum class Part : int { Info, Taxes, Profits, Rates3, Rates4, Jtc3, Jtc4, Qygl3, Qygl4 };
inline constexpr int kParts = 9;
// The parts of works class 3 or 4: its rates (3l/4l) and its bands.
constexpr Part ratesPart(int worksClass) { return worksClass == works::kClass3 ? Part::Rates3 : Part::Rates4; }
constexpr Part jtcPart(int worksClass) { return worksClass == works::kClass3 ? Part::Jtc3 : Part::Jtc4; }
constexpr Part qyglPart(int worksClass) { return worksClass == works::kClass3 ? Part::Qygl3 : Part::Qygl4; }

template <class T, int Bands>
using BandArray = ByCategory<std::array<T, Bands>>;

struct Rule {
    Text name; // info.mc
    Text date; // info.rg, as typed
    // info.rg31..rg33 / rg41..rg43: labour, ship crew, drivers and machine operators, yuan.
    ByClass<std::array<Amount, 3>> labour{};
    // sj.sj31..sj33 / sj41..sj43: in a city, in a county town, elsewhere.
    ByClass<std::array<Amount, 3>> taxes{};
    // jhlr.jhlr31, jhlr32 / jhlr41, jhlr42: profit, profit on the fill value.
    ByClass<std::array<Amount, 2>> profits{};
    // Rates3 / Rates4: 3l / 4l in single precision, by category and kind;
    // beside them the value as read, written back until the element is typed.
    ByClass<BandArray<float, kKinds>> rates{};
    ByClass<BandArray<double, kKinds>> storedRates{};
    ByClass<BandArray<bool, kKinds>> ratesEdited{};
    // JtcRates3 / JtcRates4 and QyglRates3 / QyglRates4, as stored or typed.
    ByClass<BandArray<double, kJtcBands>> jtcBands{};
    ByClass<BandArray<double, kQyglBands>> qyglBands{};

    std::array<bool, kParts> loaded{};
    bool isLoaded(Part part) const { return loaded[static_cast<size_t>(part)]; }
};

struct LoadedRule {
    Rule rule;
    // One Chinese line for every part not loaded, naming the table and the
    // field; empty when the whole rule was read.
    QStringList problems;
};

// Reads the rule. A missing or unreadable file fails; a part that cannot be
// read is left out and named in `problems`. A table without a row loads as
// zeros and empty texts (a rule not yet written), as does every band row
// the table lacks. Band rows are taken in stored order, the first for
// category A, as the save writes them.
Result<LoadedRule> loadRule(const QString& rulePath);

// ----- Typing -----------------------------------------------------------------

// What a rate, tax or profit box may hold: a percentage from 0 to 100, an
// empty box being 0. The editor reads the rate and band boxes by it before
// it hands their numbers over; refusal() reads the profit boxes by it, and
// the tax boxes as tax rates (below 100, an empty box being 0).
num::Field percentField(const QString& what);

// The rate boxes: a rate read by percentField(), in single precision, into
// kind `kind` of works class `worksClass` (3 or 4) for `category` and its
// linked categories.
void typeRate(Rule& rule, int worksClass, int category, int kind, double rate);
// The band dialogs' boxes: the same rule on the band arrays, in double precision.
void typeJtcBand(Rule& rule, int worksClass, int category, int band, double rate);
void typeQyglBand(Rule& rule, int worksClass, int category, int band, double rate);
// The other boxes: the text as typed, read as a number at once where it is
// one (refusal() tells what it is not).
void typeAmount(Amount& amount, const QString& text);
void typeText(Text& text, const QString& typed);

// ----- Saving -----------------------------------------------------------------

inline const QString kNameMissing = QStringLiteral("请输入补充规定名称！");
// The width of the rule's name and date in info (num::textWidth).
inline constexpr int kTextWidth = 50;
// The name check of OK: the typed name without blanks at either end is not
// empty. A rule whose info could not be loaded needs none (info is not saved).
bool hasName(const Rule& rule);

// A value of the rule that saving refuses, with the box it came from so the
// editor can put the focus there.
struct Refusal {
    enum class Box { None, Name, Date, Labour, Tax, Profit };
    Box box = Box::None;
    int cls = 0;   // Labour, Tax, Profit: the works class, 3 or 4
    int index = 0; // the box's position in its row of Rule (labour, taxes, profits)
    QString text;  // what the user reads
    explicit operator bool() const { return box != Box::None; }
};
// The checks of the typed values that saving makes before anything else: the
// name and date within their width, each typed labour price a price (a
// number, not negative, within the range prices are kept to the cent) and
// each typed tax and profit rate a percentage (percentField). Empty when all
// pass. The editor asks it to name the box; saveRule refuses on it too.
Refusal refusal(const Rule& rule);

// The base-price library codes that saving re-prices: those whose first two
// characters sort at or after "60" and whose first six sort before
// "70- 11", and those whose first six are "70- 12" (ships, and machine
// groups 1 to 10 and 12), compared character by character.
bool repricedByRule(const QString& code);

inline const QString kLabourCodes[3] = {codes::labour, codes::crew, codes::machineOperators};

struct SaveFiles {
    QString rule;        // qf_bc.mdb
    QString basePrices3; // zqjjk3.mdb of the working folder
    QString basePrices4; // zqjjk4.mdb
    QString shiftCosts;  // stb.mdb of the program folder
};

struct SaveOutcome {
    int repriced = 0; // ships and machines given new base prices in each library
    // "ship or machine: component" for every component a library had no
    // price for; it added nothing to that price.
    QStringList unpriced;
};

// OK of the editor. Everything is checked before anything is written: the
// name, every number within range, the three labour rows in both libraries,
// and, with `reprice`, every ship and machine of the class-3 library
// (repricedByRule) present in the class-4 library and in stb.mdb. Then, in
// one transaction over the three files (the libraries attached to the
// rule's connection), the rule's loaded parts are written to qf_bc.mdb (the
// band tables rebuilt as eleven rows, gch 1..11) and to each library the
// labour prices (when info was loaded: a typed one as typed; an untouched
// one where the library's price is not already the rule's to the cent) and,
// with `reprice`, every
// such ship and machine at its shift price from the library's own base
// prices after the new labour prices (the pricing engine's shift rule). A
// failure, or the program cut off at any point, leaves all three files as
// they were. A library that cannot be read to its end is named.
//
// Stored values: an untouched number as it was stored; a typed labour,
// tax or profit number rounded to cents in qf_bc.mdb ("#0.00") but written
// unrounded into the libraries; a typed rate in single precision; the band
// rates as held.
Result<SaveOutcome> saveRule(const SaveFiles& files, const Rule& rule, bool reprice, Progress& progress);

} // namespace rulelibrary
