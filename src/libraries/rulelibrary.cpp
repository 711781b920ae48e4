/*
 * Loads a supplementary fee rule from its database file into a Rule, takes typed values into it,
 * and saves it back together with the prices it sets in two base-price libraries. Loading goes
 * part by part: a part that cannot be read adds its problem lines and stays marked as not loaded,
 * and saving then leaves that part of the file alone. Saving checks every value first, attaches
 * the libraries to the rule's connection, works out the new prices in memory, and only then
 * writes. The in-memory prices are shared by the steps: labour prices go in first, and each
 * re-priced machine is visible to the ones after it. All writing happens in one transaction at the
 * end.
 */
#include "libraries/rulelibrary.h"

#include "common/database.h"
#include "common/numtext.h"
#include "common/progress.h"
#include "common/rounding.h"
#include "estimate/basepricestore.h"
#include "estimate/shiftprice.h"
#include "libraries/attachedfiles.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <charconv>
#include <cmath>
#include <limits>

namespace rulelibrary {

namespace {

// The position in this array is the kind number k used for rates throughout. The order matters
// twice: fieldName() builds the names for loading from it, while writeRule() addresses the rate
// columns by position, k being the offset within a category's run of columns.
const QString kStems[kKinds] = {QStringLiteral("dyy"), QStringLiteral("clby"), QStringLiteral("sgfz"),
                                QStringLiteral("jtc"), QStringLiteral("lsssh"), QStringLiteral("xcgl"),
                                QStringLiteral("qygl"), QStringLiteral("cw")};

// The file's names of a class's tables and fields, which carry the class's
// number: 3l, jtcfl3, qyglfl3 and 4l, jtcfl4, qyglfl4.
QString rateTable(int worksClass)
{
    static const ByClass<QString> names{{QStringLiteral("3l"), QStringLiteral("4l")}};
    return names[worksClass];
}
QString jtcTable(int worksClass)
{
    static const ByClass<QString> names{{QStringLiteral("jtcfl3"), QStringLiteral("jtcfl4")}};
    return names[worksClass];
}
QString qyglTable(int worksClass)
{
    static const ByClass<QString> names{{QStringLiteral("qyglfl3"), QStringLiteral("qyglfl4")}};
    return names[worksClass];
}
// The fields of the one-row tables: the stem, the class, the position from 1
// (info.rg31..rg33, sj.sj41..sj43, jhlr.jhlr31, jhlr32).
const char kLabourStem[] = "rg";
const char kTaxStem[] = "sj";
const char kProfitStem[] = "jhlr";
// i counts from 0 while the field names count from 1, so the stem "jhlr" with class 4 and i 1
// gives jhlr42.
QString classField(const char* stem, int worksClass, size_t i)
{
    return QString::fromLatin1(stem) + QString::number(worksClass) + QString::number(i + 1);
}

const QString kLoadOperation = QStringLiteral("load the supplementary fee rule");
const QString kSaveOperation = QStringLiteral("save the supplementary fee rule");

// The flag decides later whether a part takes part in a save: refusal() and writeRule() pass over
// a part that is not loaded. Without it, a table that could not be read would be overwritten with
// the default values left in the Rule.
void setLoaded(Rule& rule, Part part, bool loaded)
{
    rule.loaded[static_cast<size_t>(part)] = loaded;
}

// Kind 1 and category 3 give "clbyfl3".
QString fieldName(int kind, int category)
{
    return kStems[kind] + QStringLiteral("fl") + QString::number(category);
}

// The rows of a table in stored order, every field; a table that cannot be
// read gives its problem line.
struct TableRows {
    std::vector<QSqlRecord> rows;
    QString problem;
};

// A read that breaks off half-way returns the rows so far together with a problem, so callers must
// look at `problem` before using `rows`. The order by rowid is needed because the band tables are
// matched to categories by row order alone. The table name goes through db::ident since SQL cannot
// bind a name as a value.
TableRows readRows(const QSqlDatabase& file, const QString& table, int limit)
{
    TableRows result;
    if (!db::hasTable(file, table)) {
        result.problem = QStringLiteral("缺少表 %1").arg(table);
        return result;
    }
    QSqlQuery query(file);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("select * from %1 order by rowid limit %2").arg(db::ident(table)).arg(limit))) {
        result.problem = QStringLiteral("表 %1 无法读取：%2").arg(table, query.lastError().text());
        return result;
    }
    while (query.next())
        result.rows.push_back(query.record());
    // next() also ends on a read error (a damaged page).
    if (query.lastError().isValid())
        result.problem = QStringLiteral("表 %1 无法读完，文件可能已损坏：%2").arg(table, query.lastError().text());
    return result;
}

QString nullField(const QString& table, const QString& field)
{
    return QStringLiteral("表 %1 的字段 %2 没有数值").arg(table, field);
}

QString missingField(const QString& table, const QString& field)
{
    return QStringLiteral("表 %1 缺少字段 %2").arg(table, field);
}

// The number of `field` of `record`, or the problem it has.
std::optional<double> numberField(const QSqlRecord& record, const QString& table, const QString& field,
                                  QStringList& problems)
{
    const int at = record.indexOf(field);
    if (at < 0) {
        problems << missingField(table, field);
        return std::nullopt;
    }
    // Null is reported as a problem of its own; converted, it would pass for a stored 0.
    if (record.isNull(at)) {
        problems << nullField(table, field);
        return std::nullopt;
    }
    bool ok = false;
    const double value = record.value(at).toDouble(&ok);
    // Text such as "inf" or "nan" converts to a double without an error in Qt, so a successful
    // conversion alone is not enough.
    if (!ok || !std::isfinite(value)) {
        problems << QStringLiteral("表 %1 的字段 %2 不是数字").arg(table, field);
        return std::nullopt;
    }
    return value;
}

// Reads the fields of a one-row table into `amounts`; false with its
// problems when one cannot be read. A table without a row reads as zeros.
template <size_t N>
bool readAmounts(const QSqlDatabase& file, const QString& table, const char* stem, ByClass<std::array<Amount, N>>& amounts,
                 QStringList& problems)
{
    TableRows rows = readRows(file, table, 1);
    if (!rows.problem.isEmpty()) {
        problems << rows.problem;
        return false;
    }
    // An empty table still counts as loaded, so a later save goes through writeOneRow(), which
    // adds the missing row.
    if (rows.rows.empty())
        return true;
    // The values are gathered in a copy and handed over only when complete, so a partly readable
    // row leaves `amounts` untouched. The loop does not stop at the first bad field: each one adds
    // its own line to `problems`.
    ByClass<std::array<Amount, N>> read{};
    bool complete = true;
    for (int cls : kRuleClasses)
        for (size_t i = 0; i < N; ++i) {
            const std::optional<double> v = numberField(rows.rows.front(), table, classField(stem, cls, i), problems);
            if (v)
                read[cls][i].value = *v;
            else
                complete = false;
        }
    if (complete)
        amounts = read;
    return complete;
}

bool readInfo(const QSqlDatabase& file, Rule& rule, QStringList& problems)
{
    TableRows rows = readRows(file, QStringLiteral("info"), 1);
    if (!rows.problem.isEmpty()) {
        problems << rows.problem;
        return false;
    }
    if (rows.rows.empty())
        return true;
    const QSqlRecord& record = rows.rows.front();
    bool complete = true;
    // Only the presence of the two text columns is required here. A Null in them is accepted
    // further down, unlike a Null in the labour fields, which numberField() reports.
    for (const QString& field : {QStringLiteral("mc"), QStringLiteral("rg")})
        if (record.indexOf(field) < 0) {
            problems << missingField(QStringLiteral("info"), field);
            complete = false;
        }
    ByClass<std::array<Amount, 3>> labour{};
    for (int cls : kRuleClasses)
        for (size_t i = 0; i < 3; ++i) {
            const std::optional<double> v =
                numberField(record, QStringLiteral("info"), classField(kLabourStem, cls, i), problems);
            if (v)
                labour[cls][i].value = *v;
            else
                complete = false;
        }
    // Nothing is assigned to the rule before this point, so name, date and labour prices are
    // either all taken or all left as they were.
    if (!complete)
        return false;
    // A name or date never given reads as empty.
    rule.name.value = record.value(QStringLiteral("mc")).toString();
    rule.date.value = record.value(QStringLiteral("rg")).toString();
    rule.labour = labour;
    return true;
}

bool readRates(const QSqlDatabase& file, Rule& rule, int cls, QStringList& problems)
{
    const QString table = rateTable(cls);
    TableRows rows = readRows(file, table, 1);
    if (!rows.problem.isEmpty()) {
        problems << rows.problem;
        return false;
    }
    if (rows.rows.empty())
        return true;
    // Filled completely before the rule is touched: one unreadable field leaves both rate arrays
    // of the class unchanged.
    BandArray<double, kKinds> read{};
    for (int c = fees::kFirstCategory; c <= kCategories; ++c)
        for (int k = 0; k < kKinds; ++k) {
            const std::optional<double> v = numberField(rows.rows.front(), table, fieldName(k, c), problems);
            if (!v)
                return false; // the first field that cannot be read: the class is not loaded
            read[c][static_cast<size_t>(k)] = *v;
        }
    // The rates are kept twice: as the doubles read, and as the single-precision numbers that are
    // worked with. storedRate() writes the doubles back for rates nobody typed, so loading and
    // saving does not shift a stored number through the narrowing to float.
    rule.storedRates[cls] = read;
    for (int c = fees::kFirstCategory; c <= kCategories; ++c)
        for (int k = 0; k < kKinds; ++k)
            rule.rates[cls][c][static_cast<size_t>(k)] = static_cast<float>(read[c][static_cast<size_t>(k)]);
    return true;
}

// Band tables: the rows in stored order for categories A, B, ..., the fields
// from position 1 as bands 0.. up to `bands`.
template <int Bands>
bool readBands(const QSqlDatabase& file, const QString& table, BandArray<double, Bands>& target, QStringList& problems)
{
    // At most one row per category is read. With fewer rows, the categories after the last one
    // keep zeros in all bands.
    TableRows rows = readRows(file, table, kCategories);
    if (!rows.problem.isEmpty()) {
        problems << rows.problem;
        return false;
    }
    BandArray<double, Bands> read{};
    for (size_t r = 0; r < rows.rows.size(); ++r) {
        const QSqlRecord& record = rows.rows[r];
        // Field 0 is left out of the count and never read: the row's position, not a stored
        // number, decides the category. A table of five fields therefore fills at most bands 0 to
        // 3, and bands the table has no field for stay 0.
        const int count = std::min(record.count() - 1, Bands);
        for (int b = 0; b < count; ++b) {
            if (record.isNull(b + 1)) {
                problems << nullField(table, record.fieldName(b + 1)) + QStringLiteral("（第 %1 行）").arg(r + 1);
                return false;
            }
            read[static_cast<int>(r) + fees::kFirstCategory][static_cast<size_t>(b)] = record.value(b + 1).toDouble();
        }
    }
    target = read;
    return true;
}

} // namespace

QString kindStem(int kind)
{
    return kStems[kind];
}

// The shortest decimal that is the same single-precision number: what a
// single-precision field holds, without the binary tail a double would show.
double singleValue(float value)
{
    // to_chars without a precision gives the fewest digits that read back as the same float, and
    // it writes no terminator, so `end` has to bound the second conversion. A float holding 0.1
    // becomes the text "0.1" and then the double 0.1, where a plain cast would give
    // 0.10000000149011612.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double result = 0;
    std::from_chars(text, end, result);
    return result;
}


// The position in the list is fees::categoryIndex of the category, so the order has to follow the
// category order; a name inserted in the middle would shift all the names after it.
const QStringList& categoryNames()
{
    static const QStringList names = {
        QStringLiteral("一般水工工程"),
        QStringLiteral("外购橡胶护弦（水工）"),
        QStringLiteral("外购钢桩、大型钢结构、钢拉杆(水工)"),
        QStringLiteral("外购橡胶护弦（陆域）"),
        QStringLiteral("外购钢桩、大型钢结构、钢拉杆(陆域)"),
        QStringLiteral("自制钢桩、大型钢结构、钢拉杆(水工)"),
        QStringLiteral("自制钢桩、大型钢结构、钢拉杆(陆域)"),
        QStringLiteral("陆域构筑物工程"),
        QStringLiteral("堆场道路工程"),
        QStringLiteral("大型土石方工程（机械）"),
        QStringLiteral("大型土石方工程（人力）"),
    };
    return names;
}

QString categoryName(int category)
{
    return categoryNames().at(static_cast<qsizetype>(fees::categoryIndex(category)));
}

// The link works in one direction. A value typed for A also goes to B, C and F, and one typed for
// H to G, E and D, but a value typed for B stays with B. Typing A after B therefore replaces B's
// own value, while typing B after A keeps the two apart.
std::vector<int> linkedCategories(int category)
{
    using fees::categoryNumber;
    if (category == fees::kFirstCategory)
        return {category, categoryNumber('B'), categoryNumber('C'), categoryNumber('F')};
    if (category == categoryNumber('H'))
        return {category, categoryNumber('G'), categoryNumber('E'), categoryNumber('D')};
    return {category};
}

// Only a file that cannot be opened makes the call fail. Trouble with a table or field still
// yields a rule, with the reason in `problems` and that part's flag false. Each class's rates, fee
// bands and management bands are separate parts, so a damaged table of class 3 does not cost the
// class 4 data.
Result<LoadedRule> loadRule(const QString& rulePath)
{
    db::ScopedFile file(rulePath, db::Access::ReadOnly);
    if (!file.ok())
        return Status(file.status()).withUserText(QStringLiteral("补充规定库（%1）无法打开。").arg(rulePath));
    const QSqlDatabase& rule = file.database();
    LoadedRule loaded;
    Rule& r = loaded.rule;
    QStringList& problems = loaded.problems;
    setLoaded(r, Part::Info, readInfo(rule, r, problems));
    setLoaded(r, Part::Taxes, readAmounts(rule, QStringLiteral("sj"), kTaxStem, r.taxes, problems));
    setLoaded(r, Part::Profits, readAmounts(rule, QStringLiteral("jhlr"), kProfitStem, r.profits, problems));
    for (int cls : kRuleClasses)
        setLoaded(r, ratesPart(cls), readRates(rule, r, cls, problems));
    for (int cls : kRuleClasses)
        setLoaded(r, jtcPart(cls), readBands<kJtcBands>(rule, jtcTable(cls), r.jtcBands[cls], problems));
    for (int cls : kRuleClasses)
        setLoaded(r, qyglPart(cls), readBands<kQyglBands>(rule, qyglTable(cls), r.qyglBands[cls], problems));
    return loaded;
}

// ----- Typing -----------------------------------------------------------------

num::Field percentField(const QString& what)
{
    // An empty box counts as 0 percent. refusal() reads the profit boxes with this same field.
    return num::Field::percent(what).orEmpty(0);
}

// Every linked category is marked as edited along with the one typed; without the mark,
// storedRate() would write the old stored number for it and the typed rate would be lost on
// saving.
void typeRate(Rule& rule, int worksClass, int category, int kind, double rate)
{
    const auto v = static_cast<float>(rate);
    for (int c : linkedCategories(category)) {
        rule.rates[worksClass][c][static_cast<size_t>(kind)] = v;
        rule.ratesEdited[worksClass][c][static_cast<size_t>(kind)] = true;
    }
}

// Bands need no edited mark, unlike rates: they are held as doubles from the start, and
// rebuildBands() writes all of them again on each save of a loaded part.
void typeJtcBand(Rule& rule, int worksClass, int category, int band, double rate)
{
    for (int c : linkedCategories(category))
        rule.jtcBands[worksClass][c][static_cast<size_t>(band)] = rate;
}

void typeQyglBand(Rule& rule, int worksClass, int category, int band, double rate)
{
    for (int c : linkedCategories(category))
        rule.qyglBands[worksClass][c][static_cast<size_t>(band)] = rate;
}

// Text that cannot be read gives the value 0 for the time being, but the text itself is kept.
// refusal() reads it again before a save with the narrower field of its box, so the user is told
// about the text and not left with the 0.
void typeAmount(Amount& amount, const QString& text)
{
    const num::Typed read = num::readTyped(text, num::Field::signedAmount(QString()).orEmpty(0));
    amount.value = read ? *read.value : 0;
    amount.typed = text;
    amount.edited = true;
}

// The edited mark makes writeRule() trim the text on saving; a text that was not typed goes back
// exactly as read.
void typeText(Text& text, const QString& typed)
{
    text.value = typed;
    text.edited = true;
}

// ----- Saving -----------------------------------------------------------------

bool hasName(const Rule& rule)
{
    return !rule.isLoaded(Part::Info) || !rule.name.value.trimmed().isEmpty();
}

// Returns the first refused box, with its class and position, in the order name, date, then
// labour, taxes and profits of one class before the next. The default result means nothing was
// refused; saveRule() tests it as a condition.
Refusal refusal(const Rule& rule)
{
    using Box = Refusal::Box;
    if (rule.isLoaded(Part::Info)) {
        if (num::textWidth(rule.name.value) > kTextWidth)
            return {Box::Name, 0, 0, QStringLiteral("补充规定名称太长（最多%1个字符，汉字算两个）。").arg(kTextWidth)};
        if (num::textWidth(rule.date.value) > kTextWidth)
            return {Box::Date, 0, 0, QStringLiteral("颁布日期太长（最多%1个字符，汉字算两个）。").arg(kTextWidth)};
    }
    static const QString kinds[3] = {QStringLiteral("人工"), QStringLiteral("船员"), QStringLiteral("司机、机械使用工")};
    static const QString places[3] = {QStringLiteral("市区"), QStringLiteral("县城镇"), QStringLiteral("市区、县城镇外")};
    static const QString profits[2] = {QStringLiteral("利润率"), QStringLiteral("大型土石方工程填料价值利润率")};
    // A typed box read again by its field; an untouched one keeps what was stored.
    const auto refused = [](const Amount& a, const num::Field& field) {
        return a.edited ? num::readTyped(a.typed, field).refusal : QString();
    };
    for (int cls : kRuleClasses) {
        const QString className = works::className(cls);
        // The isLoaded test sits in the loop condition, so the boxes of a part that was not loaded
        // are skipped as a whole. The tax and profit fields below take an empty box as 0; the
        // labour field is not given that allowance.
        for (int i = 0; rule.isLoaded(Part::Info) && i < 3; ++i) {
            const QString box = QStringLiteral("%1的%2基价").arg(className, kinds[i]);
            if (const QString text = refused(rule.labour[cls][static_cast<size_t>(i)], num::Field::amount(box));
                !text.isEmpty())
                return {Box::Labour, cls, i, text};
        }
        for (int i = 0; rule.isLoaded(Part::Taxes) && i < 3; ++i) {
            const QString box = QStringLiteral("%1的%2税率").arg(className, places[i]);
            if (const QString text = refused(rule.taxes[cls][static_cast<size_t>(i)], num::Field::taxRate(box).orEmpty(0));
                !text.isEmpty())
                return {Box::Tax, cls, i, text};
        }
        for (int i = 0; rule.isLoaded(Part::Profits) && i < 2; ++i) {
            const QString box = className + QStringLiteral("的") + profits[i];
            if (const QString text = refused(rule.profits[cls][static_cast<size_t>(i)], percentField(box));
                !text.isEmpty())
                return {Box::Profit, cls, i, text};
        }
    }
    return {};
}

// The comparison is by characters, so the blanks that pad the codes count. "60-  1" and "70-  8"
// are in, the latter because its blank sorts before the 1 of "70- 11". "70- 10" is in as well,
// "70- 11" is out, "70- 12" is let in by name, and "70- 13" is out again. A "BC" code passes the
// first test, since letters sort after digits, but fails the second.
bool repricedByRule(const QString& code)
{
    const QString six = code.left(6);
    return (code.left(2) >= QLatin1String("60") && six < QLatin1String("70- 11")) || six == QLatin1String("70- 12");
}

namespace {

// What saving writes for a rate: the value as read until it was typed.
double storedRate(const Rule& rule, int cls, int c, int k)
{
    const auto ki = static_cast<size_t>(k);
    // The typed branch turns the float back into its short decimal, so a typed 0.1 is stored as
    // 0.1.
    return rule.ratesEdited[cls][c][ki] ? singleValue(rule.rates[cls][c][ki]) : rule.storedRates[cls][c][ki];
}

// A typed amount as qf_bc.mdb keeps it ("#0.00"); an untouched one as read.
double storedAmount(const Amount& amount)
{
    // The rounding applies to the rule's own file alone; saveRule() hands the unrounded value of a
    // labour price to the base-price libraries.
    return amount.edited ? rounding::cents(amount.value) : amount.value;
}

Status saveFailure(const QString& message, const QString& userText)
{
    return Status::failure(kSaveOperation, message).withUserText(userText);
}

// The first problem of a number out of range, or an empty text.
QString rangeProblem(const Rule& rule)
{
    // A second net behind refusal(), which looks only at typed amounts: here untouched amounts,
    // rates and bands are tested too, whatever their source. An amount of 1e15 still passes and
    // 2e15 does not, while a rate only has to be finite.
    auto bad = [](double v) { return !std::isfinite(v) || std::fabs(v) > 1e15; };
    for (int cl : kRuleClasses) {
        for (const Amount& a : rule.labour[cl])
            if (bad(a.value))
                return QStringLiteral("人工基价超出范围。");
        for (const Amount& a : rule.taxes[cl])
            if (bad(a.value))
                return QStringLiteral("税率超出范围。");
        for (const Amount& a : rule.profits[cl])
            if (bad(a.value))
                return QStringLiteral("利润率超出范围。");
        for (int c = fees::kFirstCategory; c <= kCategories; ++c)
            for (int k = 0; k < kKinds; ++k)
                if (!std::isfinite(rule.rates[cl][c][static_cast<size_t>(k)]))
                    return QStringLiteral("%1的费率超出范围。").arg(categoryName(c));
        for (const auto& row : rule.jtcBands[cl])
            for (double v : row)
                if (bad(v))
                    return QStringLiteral("进退场费率超出范围。");
        for (const auto& row : rule.qyglBands[cl])
            for (double v : row)
                if (bad(v))
                    return QStringLiteral("企业管理费率超出范围。");
    }
    return QString();
}

// The first row's rowid of a one-row table, or 0 when it has none.
Result<qlonglong> firstRowId(const QSqlDatabase& file, const QString& table)
{
    // SQLite numbers rows from 1 when it assigns the rowid itself, which leaves 0 free to mean
    // that there is no row.
    Result<QVariant> id = db::scalar(file, QStringLiteral("select rowid from %1 order by rowid limit 1").arg(db::ident(table)),
                                     {}, kSaveOperation);
    if (!id.ok())
        return id.status();
    return id->isValid() ? id->toLongLong() : 0;
}

// Sets `fields` of the one row of `table` (added when the table has none).
Status writeOneRow(const QSqlDatabase& file, const QString& table, const QStringList& fields, const QVariantList& values)
{
    // `fields` and `values` must have the same length and order, as the values are bound by
    // position. An update names only the given fields, so other columns of the row keep their
    // content.
    Result<qlonglong> id = firstRowId(file, table);
    if (!id.ok())
        return id.status();
    QStringList quoted;
    for (const QString& f : fields)
        quoted << db::ident(f);
    if (*id == 0) {
        QStringList marks;
        for (int i = 0; i < fields.size(); ++i)
            marks << QStringLiteral("?");
        return db::run(file,
                       QStringLiteral("insert into %1 (%2) values (%3)")
                           .arg(db::ident(table), quoted.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                       values, kSaveOperation);
    }
    QStringList sets;
    for (const QString& q : quoted)
        sets << q + QStringLiteral("=?");
    QVariantList bound = values;
    // The rowid goes last because its placeholder stands in the where clause, after all those of
    // the set list. For sj31 and sj32 the statement has three placeholders: two amounts, then the
    // rowid.
    bound << *id;
    return db::run(file, QStringLiteral("update %1 set %2 where rowid=?").arg(db::ident(table), sets.join(QLatin1Char(','))),
                   bound, kSaveOperation);
}

// Deletes every row of a band table and adds the eleven categories in order:
// position 0 the category number, then as many band positions as both the
// table and `bands` have.
template <int Bands>
Status rebuildBands(const QSqlDatabase& file, const QString& table, const BandArray<double, Bands>& bands, int stored)
{
    // The old rows are deleted before the new ones go in, so the call belongs inside a
    // transaction: a failed insert would otherwise leave the table short. `stored` must not exceed
    // `Bands`, since it limits the index into each category's bands.
    const QStringList columns = db::columns(file, table);
    if (columns.isEmpty())
        return saveFailure(QStringLiteral("no table ") + table, QStringLiteral("补充规定库缺少表 %1。").arg(table));
    if (Status s = db::run(file, QStringLiteral("delete from %1").arg(db::ident(table)), {}, kSaveOperation); !s)
        return s;
    const int count = std::min(static_cast<int>(columns.size()) - 1, stored);
    QStringList quoted;
    QStringList marks;
    // Runs up to and including `count`, because column 0 holds the category number and the bands
    // start at column 1. Two bands thus need three columns and three placeholders.
    for (int i = 0; i <= count; ++i) {
        quoted << db::ident(columns[i]);
        marks << QStringLiteral("?");
    }
    QSqlQuery insert(file);
    if (!insert.prepare(QStringLiteral("insert into %1 (%2) values (%3)")
                            .arg(db::ident(table), quoted.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))))
        return Status::failure(kSaveOperation, insert.lastError().text());
    // The insertion order is part of the data: readBands() assigns rows to categories by rowid
    // order and does not look at the number in column 0.
    for (int c = fees::kFirstCategory; c <= kCategories; ++c) {
        insert.bindValue(0, c);
        for (int b = 0; b < count; ++b)
            insert.bindValue(b + 1, bands[c][static_cast<size_t>(b)]);
        if (!insert.exec())
            return Status::failure(kSaveOperation, insert.lastError().text());
    }
    return Status::success();
}

// Appends the amounts of both classes with their fields, as stored.
template <size_t N>
void addAmounts(const char* stem, const ByClass<std::array<Amount, N>>& amounts, QStringList& names,
                QVariantList& values)
{
    // Names and values grow in step, which keeps them matched for writeOneRow(). Both lists may
    // already hold entries, as they do for the info row, where name and date come first.
    for (int cls : kRuleClasses)
        for (size_t i = 0; i < N; ++i) {
            names << classField(stem, cls, i);
            values << storedAmount(amounts[cls][i]);
        }
}

// Stops at the first failure with the earlier tables already changed, and relies on the caller's
// open transaction to undo them. Tables of parts that were not loaded are not touched.
Status writeRule(const QSqlDatabase& file, const Rule& rule)
{
    if (rule.isLoaded(Part::Taxes)) {
        QStringList fields;
        QVariantList values;
        addAmounts(kTaxStem, rule.taxes, fields, values);
        if (Status s = writeOneRow(file, QStringLiteral("sj"), fields, values); !s)
            return s;
    }
    if (rule.isLoaded(Part::Profits)) {
        QStringList fields;
        QVariantList values;
        addAmounts(kProfitStem, rule.profits, fields, values);
        if (Status s = writeOneRow(file, QStringLiteral("jhlr"), fields, values); !s)
            return s;
    }
    if (rule.isLoaded(Part::Info)) {
        QStringList fields = {QStringLiteral("mc"), QStringLiteral("rg")};
        QVariantList values = {rule.name.edited ? rule.name.value.trimmed() : rule.name.value,
                               rule.date.edited ? rule.date.value.trimmed() : rule.date.value};
        addAmounts(kLabourStem, rule.labour, fields, values);
        if (Status s = writeOneRow(file, QStringLiteral("info"), fields, values); !s)
            return s;
    }
    // 4l, then 3l, by position: the category's eight fields in turn.
    for (int cls : {works::kClass4, works::kClass3}) {
        if (!rule.isLoaded(ratesPart(cls)))
            continue;
        const QString table = rateTable(cls);
        const QStringList columns = db::columns(file, table);
        // The loop below reaches column 10 * 8 + 7 = 87, so the table needs at least 88 columns;
        // the check keeps the index inside the list.
        if (columns.size() < kCategories * kKinds)
            return saveFailure(QStringLiteral("short table ") + table,
                               QStringLiteral("补充规定库的表 %1 字段不全。").arg(table));
        QStringList fields;
        QVariantList values;
        for (int c = fees::kFirstCategory; c <= kCategories; ++c)
            for (int k = 0; k < kKinds; ++k) {
                // Here columns are taken by position, whereas readRates() finds them by name.
                // Category index 2 with kind 3 is column 2 * 8 + 3 = 19. The table therefore has
                // to keep its categories in order and, within each, the kinds in the order of
                // kStems.
                fields << columns[static_cast<qsizetype>(fees::categoryIndex(c)) * kKinds + k];
                values << storedRate(rule, cls, c, k);
            }
        if (Status s = writeOneRow(file, table, fields, values); !s)
            return s;
    }
    for (int cls : kRuleClasses)
        if (rule.isLoaded(jtcPart(cls)))
            if (Status s = rebuildBands<kJtcBands>(file, jtcTable(cls), rule.jtcBands[cls], kJtcStoredBands); !s)
                return s;
    for (int cls : kRuleClasses)
        if (rule.isLoaded(qyglPart(cls)))
            if (Status s = rebuildBands<kQyglBands>(file, qyglTable(cls), rule.qyglBands[cls], kQyglStoredBands); !s)
                return s;
    return Status::success();
}

// A base-price library's prices by code, as held: a Null price is no price.
struct Library {
    QString label; // "三类" / "四类"
    QHash<QString, std::optional<double>> prices;
    QStringList codes; // in code order
    QSet<QString> repeated; // codes held by more than one row, whose rows may differ

    // Whether `price` for `code` changes what the library holds: a row that
    // already holds it is not written again.
    bool changes(const QString& code, double price) const
    {
        // For a code with several rows, `prices` holds only the last row's price, so an equal
        // price there says nothing about the other rows and the code is always written.
        if (repeated.contains(code))
            return true;
        // Compares with what `prices` holds at this moment, so it must be asked before the new
        // price is put into the hash; afterwards it would find the price already there and the
        // write would be dropped. A missing code or a Null price counts as a change.
        const auto it = prices.constFind(code);
        return it == prices.constEnd() || !*it || **it != price;
    }
};

Result<Library> readLibrary(const QSqlDatabase& file, const QString& schema, const QString& label, const QString& path)
{
    Library library;
    library.label = label;
    Status read = basepricestore::Store(file, kSaveOperation, schema)
                      .everyPrice(basepricestore::Order::Code, [&library](const basepricestore::Row& row) {
                          // The test has to come before the insert, which replaces the price of an
                          // earlier row with the same code. `codes` gets an entry for each row,
                          // repeated codes included.
                          if (library.prices.contains(row.clbh))
                              library.repeated.insert(row.clbh);
                          library.prices.insert(row.clbh, row.cljj);
                          library.codes << row.clbh;
                          return true;
                      });
    // A library read in part is no library: the store's failure after the
    // first rows is the one that carries a text for the user.
    if (!read.ok() && read.userText().isEmpty())
        return saveFailure(read.message(),
                           QStringLiteral("%1基价库（%2）的 nhcl 表无法读取，补充规定未保存。").arg(label, path));
    if (!read.ok())
        return saveFailure(read.message(),
                           QStringLiteral("%1基价库（%2）的 nhcl 表无法读完，文件可能已损坏，补充规定未保存。").arg(label, path));
    return library;
}

Status updatePrices(const QSqlDatabase& file, const QString& schema, const QList<std::pair<QString, double>>& prices)
{
    Result<int> updated = basepricestore::Store(file, kSaveOperation, schema).setPrices(prices);
    return updated.ok() ? Status::success() : updated.status();
}


} // namespace

// Nothing is written until all checks and price calculations are done, so a return before the
// transaction leaves the three files as they were. The checks that need no file come first.
Result<SaveOutcome> saveRule(const SaveFiles& files, const Rule& rule, bool reprice, Progress& progress)
{
    if (!hasName(rule))
        return saveFailure(QStringLiteral("no name"), kNameMissing);
    if (const Refusal refused = refusal(rule))
        return saveFailure(QStringLiteral("a value refused"), refused.text);
    if (const QString problem = rangeProblem(rule); !problem.isEmpty())
        return saveFailure(QStringLiteral("a number out of range"), problem);

    // Declared ahead of the attached files and the transaction, which both work on its connection:
    // locals are destroyed in reverse order, so the connection outlives them.
    db::ScopedFile ruleFile(files.rule, db::Access::ReadWrite);
    if (!ruleFile.ok())
        return Status(ruleFile.status()).withUserText(QStringLiteral("补充规定库（%1）无法打开。").arg(files.rule));
    // The labour prices belong to the info part. If that part was not loaded and no re-pricing is
    // asked for, the base-price libraries are neither opened nor needed.
    const bool writesLabour = rule.isLoaded(Part::Info);
    const bool touchesLibraries = writesLabour || reprice;

    // The two base-price libraries join the rule's connection, so that the
    // rule and both libraries are written in one transaction: a save cut off
    // half-way leaves all three as they were.
    AttachedFiles attached(ruleFile.database());
    ByClass<QString> schemas, libPaths, labels;
    for (int cls : kRuleClasses) {
        // Each attached library needs its own schema name on the shared connection, here lib3 and
        // lib4, because their tables have the same names.
        schemas[cls] = QStringLiteral("lib") + QString::number(cls);
        libPaths[cls] = cls == works::kClass3 ? files.basePrices3 : files.basePrices4;
        labels[cls] = works::className(cls);
    }
    ByClass<Library> libraries;
    ByClass<QList<std::pair<QString, double>>> writes;
    SaveOutcome outcome;

    if (touchesLibraries) {
        for (int cls : kRuleClasses) {
            // ATTACH would create a missing file as an empty database.
            if (!QFileInfo(libPaths[cls]).isFile())
                return Status::failure(kSaveOperation, QStringLiteral("no file ") + libPaths[cls], 3024);
            if (Status opened = attached.attach(libPaths[cls], schemas[cls], kSaveOperation); !opened.ok())
                return opened.withUserText(QStringLiteral("%1基价库（%2）无法打开。").arg(labels[cls], libPaths[cls]));
            Result<Library> read = readLibrary(ruleFile.database(), schemas[cls], labels[cls], libPaths[cls]);
            if (!read.ok())
                return read.status();
            libraries[cls] = std::move(*read);
        }
        // The labour prices first, as typed: the re-pricing takes them up. An
        // untouched box shows the rule's price to the cent; a library whose
        // price is that one to the cent keeps it as it was typed (47.125
        // stays, though the rule holds 47.13). A library holding another
        // price (the rule alone restored, a fresh library) takes the rule's.
        if (writesLabour)
            for (int cls : kRuleClasses)
                for (size_t i = 0; i < 3; ++i) {
                    const QString& code = kLabourCodes[i];
                    // A labour code without a row stops the save, since setting a price can only
                    // change a row that exists.
                    if (!libraries[cls].prices.contains(code))
                        return saveFailure(QStringLiteral("no labour row ") + code,
                                           QStringLiteral("%1基价库中没有人工“%2”，补充规定未保存。").arg(labels[cls], code));
                    const Amount& typed = rule.labour[cls][i];
                    const std::optional<double> held = libraries[cls].prices.value(code);
                    // Skipping also leaves the library's own finer price in `prices`, so the
                    // re-pricing works with 47.125 and not with 47.13. A Null price is never
                    // skipped and takes the rule's price.
                    if (!typed.edited && held && rounding::cents(*held) == rounding::cents(typed.value))
                        continue;
                    const double price = typed.value;
                    if (libraries[cls].changes(code, price))
                        writes[cls].append({code, price});
                    // Put into the hash after the question to changes(), and also when no write is
                    // needed, so that the machine prices below are built on this labour price.
                    libraries[cls].prices[code] = price;
                }
    }

    if (reprice) {
        db::ScopedFile shiftFile(files.shiftCosts, db::Access::ReadOnly);
        if (!shiftFile.ok())
            return Status(shiftFile.status()).withUserText(QStringLiteral("船机台班费用库（stb.mdb）无法打开。"));
        pricing::ShiftCostReader reader(shiftFile.database());
        if (Status read = reader.readWholeTables(); !read)
            return read.withUserText(QStringLiteral("船机台班费用库（stb.mdb）无法读取。"));
        progress.setText(QStringLiteral("替换人工和船机基价！"));
        // The class 3 library decides which ships and machines are priced. Each of them must also
        // exist in class 4; a code found only in class 4 is not re-priced.
        QStringList codes;
        for (const QString& code : libraries[works::kClass3].codes)
            if (repricedByRule(code))
                codes << code;
        // Every ship and machine is checked before anything is written.
        for (const QString& code : codes)
            if (!libraries[works::kClass4].prices.contains(code))
                return saveFailure(QStringLiteral("no row in zqjjk4.mdb for ") + code,
                                   QStringLiteral("四类工程基价库中没有船机“%1”，补充规定未保存。").arg(code));
        int n = 0;
        for (const QString& code : codes) {
            // The cost row is read once per code and used for both classes; only the component
            // prices differ, each class taking them from its own library.
            Result<pricing::ShiftCostRow> row = reader.read(code);
            if (!row.ok())
                return Status(row.status())
                    .withUserText(QStringLiteral("船机“%1”在台班费用库（stb.mdb）中没有完整的费用，补充规定未保存。").arg(code));
            // In code order, each price at once taking the place of the old one,
            // so a machine priced from another takes that one's new price.
            for (int cls : kRuleClasses) {
                QHash<QString, std::optional<double>>& prices = libraries[cls].prices;
                QStringList unpriced;
                const double price = pricing::ShiftPriceOf(
                    *row,
                    [&prices](const QString& component) -> std::optional<double> {
                        // A code that is absent and a code with a Null price give the same answer,
                        // no price, and the pricing reports such components through `unpriced`.
                        const auto it = prices.constFind(component);
                        return it == prices.constEnd() ? std::nullopt : *it;
                    },
                    &unpriced);
                // One machine without a valid price gives up the whole save, not just that
                // machine; at this point the changes exist only in memory.
                if (std::isnan(price))
                    return saveFailure(QStringLiteral("no price within range for ") + code,
                                       QStringLiteral("船机“%1”的台班费用、消耗量或%2基价库中组成的基价不是有效数字"
                                                      "（无穷大或超出范围），基价算不出，补充规定未保存。")
                                           .arg(code, labels[cls]));
                // Components without a price do not stop the save. They are collected with class
                // and machine code, and the caller gets them in the outcome.
                for (const QString& component : unpriced)
                    outcome.unpriced << QStringLiteral("%1 %2：%3").arg(labels[cls], code, component);
                if (libraries[cls].changes(code, price))
                    writes[cls].append({code, price});
                prices[code] = price;
            }
            ++n;
            // Reports every 64th code and the last one, so 150 codes give three reports: 64, 128
            // and 150.
            if (n % 64 == 0 || n == codes.size())
                progress.setValue(n, static_cast<int>(codes.size()));
        }
        // Counts the codes that were priced, including those whose price came out unchanged and is
        // not written.
        outcome.repriced = static_cast<int>(codes.size());
    }

    // Everything checked: the rule and both libraries in one transaction.
    db::Transaction transaction(ruleFile.database(), kSaveOperation);
    // A failure that already carries a text for the user, such as a missing table, keeps it; only
    // one without gets the general text. Returning here leaves the transaction without its commit.
    if (Status s = writeRule(ruleFile.database(), rule); !s)
        return s.userText().isEmpty() ? Status(s).withUserText(QStringLiteral("补充规定库写入失败，补充规定未保存。")) : s;
    // `writes` holds only the prices that differ from the library, gathered above; rows with an
    // equal price are left alone.
    if (touchesLibraries)
        for (int cls : kRuleClasses)
            if (Status s = updatePrices(ruleFile.database(), schemas[cls], writes[cls]); !s)
                return s.withUserText(QStringLiteral("%1基价库（%2）写入失败，补充规定未保存。").arg(labels[cls], libPaths[cls]));
    // The outcome is handed back only after the commit has succeeded, so a caller that receives it
    // knows that the rule and the prices are stored.
    if (Status s = transaction.commit(); !s)
        return s.withUserText(QStringLiteral("补充规定和基价库写入失败，补充规定未保存。"));
    return outcome;
}

} // namespace rulelibrary
