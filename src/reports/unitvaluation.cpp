/*
 * Loads the unit valuation tables of a project and writes the scratch tables the forms are printed
 * from. loadValuation reads the fee result, then the table heads, prices each head, and last deals
 * the lines of one query out to the tables taken, naming each resource on the way. The analysis
 * form also needs the fee rows of jagcf1, whose amounts give way to per-quota-unit figures where
 * these can be derived. writeValuationScratch takes the loaded valuation and stores at most one
 * table of it. Money is turned into text when a table is priced, so later steps work with the
 * figures as shown.
 */
#include "reports/unitvaluation.h"

#include "analysis/analysissources.h"
#include "common/appsettings.h"
#include "common/openproject.h"
#include "common/database.h"
#include "common/feeresultstore.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "estimate/pricing.h"
#include "project/estimaterows.h"
#include "reports/feereportdata.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <set>

namespace reports {

namespace {

// Amounts are kept as two-decimal text, and an empty text means that there is no figure; the cell
// helpers and the value getters below rely on that difference.
QString money(double x) { return num::format(x, 2); }

struct Names {
    QString name, spec, unit;
};

// The name chain of a line's resource; the libraries are read once per code.
class NameLookup {
public:
    // The lookup keeps a reference to the libraries, so they must outlive it. The analysed names
    // seed its cache and thereby take precedence over the libraries.
    NameLookup(analysis::Libraries& libs, QHash<QString, Names> analysed)
        : libs_(libs), analysed_(std::move(analysed))
    {
    }

    // Tries the cache first, then the supplementary library that the code's prefix points to, then
    // the base library, and at last falls back to the code itself. Only a failed read is an error;
    // a code found nowhere is not.
    Result<Names> find(const QString& code)
    {
        if (const auto found = analysed_.constFind(code); found != analysed_.cend())
            return *found;
        Names names;
        bool known = false;
        if (code.startsWith(QLatin1String("BC"))) {
            Result<std::optional<analysis::SuppMaterialRow>> row = libs_.suppMaterial(code);
            if (!row.ok())
                return row.status();
            if (*row) {
                names = {(*row)->name, (*row)->spec.toString(), (*row)->unit};
                known = true;
            }
        } else if (code.startsWith(QLatin1String("BJ"))) {
            Result<std::optional<analysis::SuppVesselRow>> row = libs_.suppVessel(code);
            if (!row.ok())
                return row.status();
            if (*row) {
                names = {(*row)->name, (*row)->spec.toString(), (*row)->unit};
                known = true;
            }
        }
        // Reached by ordinary codes and also by a BC or BJ code that its supplementary library
        // does not hold, so such a code still gets its chance in the base library.
        if (!known) {
            Result<std::optional<analysis::BaseRow>> row = libs_.base(code);
            if (!row.ok())
                return row.status();
            if (*row)
                names = {(*row)->name, (*row)->spec.toString(), (*row)->unit};
            else
                names = {code, QString(), QString()}; // found nowhere: the code names it
        }
        // The fallback name is stored too, so a code found nowhere costs its library reads only
        // once. A failed read has returned before this and leaves nothing in the cache.
        analysed_.insert(code, names);
        return names;
    }

private:
    analysis::Libraries& libs_;
    QHash<QString, Names> analysed_;
};

// Reads the resource names the analysis left in gllist, keyed by code. A code may stand in several
// rows; the one with the lowest seq gives the name.
Result<QHash<QString, Names>> readAnalysedNames(const QSqlDatabase& project)
{
    Result<QSqlQuery> q = db::exec(project, QStringLiteral("select cldh, clmc, clgg, cldw from gllist order by seq"),
                                   {}, QStringLiteral("读取工料机分析表gllist"));
    if (!q.ok())
        return q.status();
    QHash<QString, Names> names;
    while (q->next()) {
        const QString code = q->value(0).toString();
        if (!names.contains(code))
            names.insert(code, {q->value(1).toString(), q->value(2).toString(), q->value(3).toString()});
    }
    return names;
}

Status dataFailure(const QString& technical, const QString& user)
{
    return Status::failure(QStringLiteral("单位估价表"), technical).withUserText(user);
}

// Returns the fees of each jagcf1 row by table number and fills `direct` under the same numbers
// with jjzjf, rgf, clf and cjf in that order. A number found in the one map is therefore also in
// the other.
Result<QHash<int, ValuationFees>> readFeeRows(const QSqlDatabase& project, QHash<int, std::array<double, 4>>& direct)
{
    Result<QSqlQuery> q =
        db::exec(project,
                 QStringLiteral("select xh, jjzjf, rgf, clf, cjf, qtzjf, jjf, lr, sj, qtfl, jjfl, lrfl, jadj from jagcf1 "
                                "order by seq"),
                 {}, QStringLiteral("读取建安工程费jagcf1"));
    if (!q.ok())
        return q.status();
    QHash<int, ValuationFees> fees;
    while (q->next()) {
        const int xh = q->value(0).toInt();
        if (fees.contains(xh))
            continue; // the first row of a number, as a seek finds it
        std::array<double, 4> d{};
        for (int i = 0; i < 4; ++i)
            d[static_cast<size_t>(i)] = q->value(1 + i).toDouble();
        direct.insert(xh, d);
        ValuationFees f;
        f.qtzjf = q->value(5).toDouble();
        f.jjf = q->value(6).toDouble();
        f.lr = q->value(7).toDouble();
        f.sj = q->value(8).toDouble();
        f.qtfl = q->value(9).toDouble();
        f.jjfl = q->value(10).toDouble();
        f.lrfl = q->value(11).toDouble();
        if (!q->value(12).isNull())
            f.unitPrice = q->value(12).toDouble();
        fees.insert(xh, f);
    }
    return fees;
}

// The figures the analysis shows of each table per quota unit, by table
// number, of one derivation: what the fee run charged a table of works
// categories 1..13 (feedata::quotaUnitFigures), so that they are of one fee
// run even when the tables changed after it, and the direct cost of a table
// it charged nothing (feedata::directQuotaUnitFigures), each adding up to
// the total that quotes the table's one unit price. A table neither prices
// (no unit quantity, a quantity that rounds to 0) shows jagcf1's figures.
Result<QHash<int, feedata::QuotaUnitFigures>> readQuotaUnitFigures(const QSqlDatabase& project, int basis)
{
    // Without the summary row the fee result is not one a run completed:
    // jagcf1's figures stand.
    Result<bool> summarised =
        feeresult::Store(project).hasRow(feeresult::OneRow::Summary, QStringLiteral("读取取费汇总qfhzb1"));
    if (!summarised.ok())
        return summarised.status();
    if (!*summarised)
        return QHash<int, feedata::QuotaUnitFigures>();
    Result<feedata::PassInputs> inputs = feedata::readPassInputs(project);
    if (!inputs.ok())
        return inputs.status();
    QHash<int, feedata::QuotaUnitFigures> figures;
    // An empty map is no failure: loadValuation then finds no figures for a table and keeps the
    // amounts of jagcf1.
    if (!inputs->fee)
        return figures;
    const feedata::EstimateTables& tables = inputs->tables;
    std::set<int> charged;
    const Status read = feedata::forEachCategoryRow(
        *inputs->fee, tables,
        [&](int n, size_t index, const feedata::FeeRow& row) {
            const fees::EstimateTableRow& t = tables.rows[index];
            // Noted before the figures are tried: a table that the run charged but that yields no
            // figures must not get direct-cost figures in the loop below, which would show it
            // without its fees.
            charged.insert(t.gjbxh);
            if (const auto f = feedata::quotaUnitFigures(row, basis, n, *inputs->fee, t.degclsl))
                figures.insert(t.gjbxh, *f);
            return Status::success();
        },
        nullptr);
    if (!read.ok())
        return read;
    // What is left are the tables no category row reached. Their figures come from the estimate
    // table itself and the expansion factor of the fee run.
    for (const fees::EstimateTableRow& t : tables.rows) {
        if (charged.count(t.gjbxh))
            continue;
        if (const auto f = feedata::directQuotaUnitFigures(t, basis, inputs->fee->expansion()))
            figures.insert(t.gjbxh, *f);
    }
    return figures;
}

// Prices the head from the amounts and the factor already set in the table. It divides by degclsl,
// so the caller must have ruled out 0. With an amount of 1250, a factor of 1.1 and a degclsl of
// 100, the whole comes to 1375 and the unit price to 13.75.
void priceHead(ValuationTable& t, ValuationForm form)
{
    const double f = t.factor;
    t.unitBase = money(t.base[0] * f / t.degclsl);
    t.unitSecond = money(t.second[0] * f / t.degclsl);
    for (size_t i = 0; i < 4; ++i) {
        t.headBase[i] = money(t.base[i] * f);
        t.headSecond[i] = money(t.second[i] * f);
    }
    // The two forms treat the kind letter in opposite ways. A name A of kind X reads XA in the
    // analysis and A elsewhere; of kind * it reads A in the analysis and *A elsewhere.
    if (form == ValuationForm::AnalysisSheets)
        t.prefixedName = (t.delx == QLatin1String("*") ? QString() : t.delx) + t.demc;
    else
        t.prefixedName = (t.delx == QLatin1String("*") ? QStringLiteral("*") : QString()) + t.demc;
}

// A line of the query "gjbxh, ljsx, delx, ljbh, de, kh, jj, scj, bxj".
ValuationLine priceLine(const estrows::LineRow& row, ValuationForm form, bool market)
{
    ValuationLine line;
    line.ljsx = row.ljsx;
    // A Null kind must be told from kind 0, which is valid and shows the bare number. Null and
    // unknown kinds leave the number unset, while ljsx 3 with kind 2 gives 3换.
    const bool kindNull = row.nulls & estrows::LineCol::delx;
    if (const std::optional<QString> mark = valuationMark(row.delx, form); mark && !kindNull)
        line.number = QString::number(line.ljsx) + *mark;
    line.code = row.ljbh;
    line.consumption = row.de;
    line.quantity = num::format(line.consumption, 3);
    line.bracketed = row.kh == 1;
    // For a percentage line the price columns hold the amount itself. It therefore shows no unit
    // price, and its amount is not multiplied by the consumption.
    line.amountPriced = pricing::isPercentageLine(line.code);
    line.basePrice = row.prices.base;
    line.secondPrice = market ? row.prices.market : row.prices.comparison;
    if (!line.amountPriced) {
        line.baseUnitPrice = money(line.basePrice);
        line.secondUnitPrice = money(line.secondPrice);
    }
    // A bracketed line keeps its unit prices but gets no amounts, so it adds nothing to a sum.
    // Unbracketed, a consumption of 2.5 at a price of 40 gives 100, and a percentage line with 40
    // in the price column gives 40.
    if (!line.bracketed) {
        // The product takes the stored consumption, not the three-decimal text in `quantity`, so
        // the amount can differ slightly from what the shown quantity would give.
        line.baseAmount = money(line.amountPriced ? line.basePrice : line.consumption * line.basePrice);
        line.secondAmount = money(line.amountPriced ? line.secondPrice : line.consumption * line.secondPrice);
    }
    return line;
}

} // namespace

// Without picking every table is taken. With picking on, an empty list takes none.
bool ValuationRequest::takes(int gjbxh) const
{
    return !picking || std::find(picked.begin(), picked.end(), gjbxh) != picked.end();
}

QString ValuationLine::quantityCell() const
{
    // The text is aligned before the brackets are added, so they enclose the aligned text and are
    // not counted in its width.
    const QString aligned = rounding::rightAlign11(quantity);
    return bracketed ? QStringLiteral("(") + aligned + QStringLiteral(")") : aligned;
}

// Reads the amount back from its text, so that a sum of these values agrees with the rounded
// figures shown. The empty amount of a bracketed line counts as 0.
double ValuationLine::baseAmountValue() const { return baseAmount.isEmpty() ? 0 : num::val(baseAmount); }
double ValuationLine::secondAmountValue() const { return secondAmount.isEmpty() ? 0 : num::val(secondAmount); }

// Only Z, X and C, and L on request, are appended; other kinds, * among them, leave the number
// bare. Number 1023 of kind X gives 1023X. A Null debh counts as empty text.
QString ValuationTable::quotaNumber(bool withL) const
{
    const bool letter = delx == QLatin1String("Z") || delx == QLatin1String("X") || delx == QLatin1String("C")
                        || (withL && delx == QLatin1String("L"));
    return debh.toString().trimmed() + (letter ? delx : QString());
}

QString ValuationTable::quotaUnit() const { return num::numberText(degclsl) + dedw; }

std::optional<QString> valuationMark(int kind, ValuationForm form)
{
    // The printout and the valuation sheets set the starred marks, the mix
    // and rebar marks and the haul mark off by a blank; the analysis sets none.
    const QString blank = form == ValuationForm::AnalysisSheets ? QString() : QStringLiteral(" ");
    // An empty mark and no mark differ: kind 0 is known and has nothing to show, whereas an
    // unknown kind returns nullopt and makes priceLine leave out the line number as well.
    switch (kind) {
    case 0: return QString();
    case 1: return QStringLiteral("加");
    case 2: return QStringLiteral("换");
    case 3: return QStringLiteral("插");
    case 4: return QStringLiteral("改");
    // A mix (and the rebar line) is marked on paper as in the sheets: its
    // components are priced beside it and the total counts them once.
    case 10: return blank + QStringLiteral("砼");
    case 21: return blank + QStringLiteral("加*");
    case 22: return blank + QStringLiteral("换*");
    case 23: return blank + QStringLiteral("插*");
    case 24: return blank + QStringLiteral("改*");
    case 50: return blank + QStringLiteral("距");
    case 60: return blank + QStringLiteral("筋");
    default: return std::nullopt;
    }
}

// Fails as a whole on the first read that fails or the first taken table that cannot be priced; a
// partly filled valuation is never returned. Having no fee result or no table taken is a success
// that the caller recognises by hasFeeResult or an empty `tables`.
Result<Valuation> loadValuation(const QSqlDatabase& project, const AppSettings& state, const OpenProject& open, const ValuationRequest& request)
{
    Valuation valuation;
    valuation.market = request.market;
    const bool analysis = request.form == ValuationForm::AnalysisSheets;

    double taxRate = 0;
    Result<std::optional<feeresult::RunResult>> feeResult =
        feeresult::Store(project).runResult(QStringLiteral("读取取费结果gystableres"));
    if (!feeResult.ok())
        return feeResult.status();
    if (*feeResult) {
        valuation.gsfactor = (*feeResult)->gsfactor;
        taxRate = (*feeResult)->tax;
    } else if (analysis) {
        // The analysis cannot do without a fee result and stops here. The other forms go on with a
        // tax rate of 0 and gsfactor as it was initialised.
        valuation.hasFeeResult = false;
        return valuation;
    }

    QHash<int, std::array<double, 4>> direct;
    QHash<int, ValuationFees> feeRows;
    QHash<int, feedata::QuotaUnitFigures> perQuotaUnit;
    if (analysis) {
        Result<QHash<int, ValuationFees>> rows = readFeeRows(project, direct);
        if (!rows.ok())
            return rows.status();
        feeRows = std::move(*rows);
        // The basis follows the second price requested, 2 for the market price and 3 for the
        // comparison price, so that the figures belong to the same prices as the second column.
        Result<QHash<int, feedata::QuotaUnitFigures>> figures = readQuotaUnitFigures(project, request.market ? 2 : 3);
        if (!figures.ok())
            return figures.status();
        perQuotaUnit = std::move(*figures);
    }

    using estrows::TableCol;
    Result<std::vector<estrows::TableRow>> heads = estrows::Store(project).tables(
        TableCol::gjbxh | TableCol::debh | TableCol::demc | TableCol::dedw | TableCol::degclsl | TableCol::delx
            | TableCol::tzxs | TableCol::amounts,
        estrows::TableOrder::Number, QStringLiteral("读取估价表dejg"));
    if (!heads.ok())
        return heads.status();
    std::vector<int> taken;
    for (const estrows::TableRow& head : *heads) {
        ValuationTable t;
        t.gjbxh = head.gjbxh;
        // Recorded before the request is asked, so this list also holds the tables not taken.
        // writeValuationScratch compares the ends of both lists, which works because they are
        // filled in the same order.
        valuation.allTables.push_back(t.gjbxh);
        if (!request.takes(t.gjbxh))
            continue;
        t.debh = head.debhNull ? QVariant() : QVariant(head.debh);
        t.demc = head.demc;
        t.dedw = head.dedw;
        t.degclsl = head.degclsl;
        t.delx = head.delx;
        t.tzxs = head.tzxs;
        t.factor = rounding::adjustFactor(t.tzxs);
        // The amounts: dejj and its three parts (0, 3..5), the market price
        // and its parts (1, 6..8) or the comparison price and its (2, 9..11).
        const size_t second = request.market ? 1 : 2;
        // The total stands apart from its parts, hence the case for i = 0. For i = 2 the base part
        // is amounts[4], and the second part is amounts[7] with the market price (3 * 1 + 2 + 2)
        // or amounts[10] with the comparison price (3 * 2 + 2 + 2).
        for (size_t i = 0; i < 4; ++i) {
            t.base[i] = head.amounts[i == 0 ? 0 : 2 + i];
            t.second[i] = head.amounts[i == 0 ? second : 3 * second + 2 + i];
        }
        // Has to come before priceHead, which divides by this quantity. Tables not taken have been
        // skipped by now, so a 0 in one of them does not stop the output.
        if (t.degclsl == 0)
            return dataFailure(QStringLiteral("estimate table %1 has a quota unit quantity of 0").arg(t.gjbxh),
                               QStringLiteral("估价表%1的定额单位数量为0，无法计算单价，请修改后再输出。").arg(t.gjbxh));
        t.taxRate = taxRate;
        priceHead(t, request.form);
        // A name joined with a Null part is Null: a Null name, or in the
        // analysis a Null kind letter in front of it.
        if ((head.nulls & TableCol::demc) || (analysis && (head.nulls & TableCol::delx)))
            t.prefixedName = QVariant();
        if (analysis) {
            const auto fee = feeRows.constFind(t.gjbxh);
            if (fee == feeRows.cend())
                return dataFailure(QStringLiteral("jagcf1 has no row for estimate table %1").arg(t.gjbxh),
                                   QStringLiteral("估价表%1没有建安工程费的计算结果，请重新取费后再输出。").arg(t.gjbxh));
            t.fees = *fee;
            const std::array<double, 4>& d = direct.value(t.gjbxh);
            // First the direct costs by jagcf1: its jjzjf, and beside it the sum of its three
            // parts for the market price. For the comparison price the adjusted total is
            // multiplied by gsfactor: 200 with a factor of 1.1 and a gsfactor of 1.05 gives 231.
            t.baseDirect = d[0];
            if (request.market)
                t.secondDirect = d[1] + d[2] + d[3];
            else
                t.secondDirect = money(rounding::cents(valuation.gsfactor) * (t.second[0] * t.factor));
            // Both direct costs and the four fee amounts are replaced together, since mixing them
            // with jagcf1's would join two derivations. The rates and unitPrice stay as jagcf1 has
            // them.
            if (const auto figures = perQuotaUnit.constFind(t.gjbxh); figures != perQuotaUnit.cend()) {
                t.baseDirect = figures->baseDirect;
                t.secondDirect = figures->direct;
                t.fees->qtzjf = figures->other;
                t.fees->jjf = figures->indirect;
                t.fees->lr = figures->profit;
                t.fees->sj = figures->tax;
            }
        }
        valuation.tables.push_back(std::move(t));
    }
    // With no table taken the names and lines need not be read; allTables is already complete.
    if (valuation.tables.empty())
        return valuation;

    Result<QHash<QString, Names>> analysed = readAnalysedNames(project);
    if (!analysed.ok())
        return analysed.status();
    // Declared before the lookup that refers to it, so that it is destroyed after it.
    analysis::Libraries libs(state, open);
    NameLookup names(libs, std::move(*analysed));

    // The lines of every table in one query, in stored order.
    QHash<int, size_t> index;
    // Maps each table number to its position, so that the single scan below can hand every line to
    // its table. The positions hold because no table is added from here on.
    for (size_t i = 0; i < valuation.tables.size(); ++i)
        index.insert(valuation.tables[i].gjbxh, i);
    using estrows::LineCol;
    Status read = estrows::Store(project).scanLines(
        LineCol::gjbxh | LineCol::ljsx | LineCol::delx | LineCol::ljbh | LineCol::de | LineCol::kh | LineCol::prices,
        estrows::LineOrder::NumberWritten,
        [&](const estrows::LineRow& row) -> Status {
            const auto at = index.constFind(row.gjbxh);
            // Lines of tables not taken are dropped before their names are looked up, which spares
            // the library reads.
            if (at == index.cend())
                return Status::success();
            ValuationLine line = priceLine(row, request.form, request.market);
            Result<Names> found = names.find(line.code);
            if (!found.ok())
                return found.status();
            line.name = found->name;
            line.spec = found->spec;
            line.unit = found->unit;
            valuation.tables[*at].lines.push_back(std::move(line));
            return Status::success();
        },
        QStringLiteral("读取估价表明细data"));
    if (!read.ok())
        return read;
    return valuation;
}

namespace {

// A missing amount is written as 0, whereas a missing unit price is written as Null by
// unitPriceCell. A bracketed line thus stores 0 for its amounts, and a percentage line Null for
// its unit prices.
QVariant amountCell(const QString& amount) { return amount.isEmpty() ? QVariant(0) : QVariant(amount); }

QVariant unitPriceCell(const QString& price)
{
    return price.isEmpty() ? QVariant() : QVariant(rounding::rightAlign11(price));
}

} // namespace

Status writeValuationScratch(const QSqlDatabase& project, const Valuation& valuation, ValuationForm form)
{
    const bool analysis = form == ValuationForm::AnalysisSheets;
    const QString operation = QStringLiteral("写入单位估价表临时表");
    // Each table's pass empties the scratch tables and fills them with its
    // own rows, so after the last pass they hold the project's last table
    // when it was taken and nothing otherwise. Only that end state is
    // written: the passes before it, undone within the same transaction,
    // would leave nothing anyone can see.
    const ValuationTable* last = nullptr;
    // With tables 1 to 5 in the project, taking 2 and 5 writes table 5; taking 2 and 3 writes
    // none, as table 3 is not the project's last.
    if (!valuation.allTables.empty() && !valuation.tables.empty()
        && valuation.tables.back().gjbxh == valuation.allTables.back())
        last = &valuation.tables.back();

    db::Transaction transaction(project, operation);
    QStringList scratch{QStringLiteral("gjfxb1"), QStringLiteral("gjfxb2")};
    // Only the analysis empties and fills gjfxb3; the other forms leave its rows as they are.
    if (analysis)
        scratch << QStringLiteral("gjfxb3");
    // Binds by position, so a value list must follow the column order of its insert. An empty list
    // binds nothing, which lets the deletes use the same helper.
    const auto run = [&operation](QSqlQuery& q, const QVariantList& values) -> Status {
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        if (!q.exec())
            return Status::failure(operation, q.lastError().text());
        return Status::success();
    };
    for (const QString& table : scratch) {
        QSqlQuery q(project);
        if (!q.prepare(QStringLiteral("delete from ") + table))
            return Status::failure(operation, q.lastError().text());
        if (Status s = run(q, {}); !s)
            return s;
    }
    // The deletes are still committed, so the scratch tables end up empty instead of keeping the
    // rows of an earlier output.
    if (!last)
        return transaction.commit();

    QSqlQuery head(project), line(project), fee(project);
    const bool prepared =
        head.prepare(QStringLiteral("insert into gjfxb1 (debh, gcl, jjrgf, dedw, demc, jjdj, scjdj, jjhj, jjbxf, "
                                    "scjhj, scjbxf, jjrgfhj, scjrgfhj, jjclfhj, scjclfhj, jjcjfhj, scjcjfhj) "
                                    "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))
        && line.prepare(QStringLiteral("insert into gjfxb2 (xh, ljmc, ljgg, ljdw, de, jj, scj, jjhj, scjhj) "
                                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"))
        && fee.prepare(QStringLiteral("insert into gjfxb3 (qtzjf, jjf, lr, sj, qtfl, jjfl, lrfl) "
                                      "values (?, ?, ?, ?, ?, ?, ?)"));
    // The && chain stops at the first query that cannot be prepared, so the joined text carries
    // the error of that one.
    if (!prepared)
        return Status::failure(operation, head.lastError().text() + line.lastError().text() + fee.lastError().text());
    const ValuationTable& t = *last;
    const QVariant noValue;
    // The values follow the column list, not the column names: gcl receives the tax rate, jjrgf
    // the quota unit quantity and dedw the unit with that quantity in front. The direct costs in
    // jjbxf and scjbxf belong to the analysis and are Null otherwise.
    Status s = run(head, {t.debh, t.taxRate, t.degclsl, t.quotaUnit(), t.prefixedName, t.unitBase, t.unitSecond,
                          t.headBase[0], analysis ? QVariant(t.baseDirect) : noValue, t.headSecond[0],
                          analysis ? t.secondDirect : noValue, t.headBase[1], t.headSecond[1], t.headBase[2],
                          t.headSecond[2], t.headBase[3], t.headSecond[3]});
    if (!s)
        return s;
    for (const ValuationLine& l : t.lines) {
        s = run(line, {l.number, l.name, l.spec, l.unit, l.quantityCell(), unitPriceCell(l.baseUnitPrice),
                       unitPriceCell(l.secondUnitPrice), amountCell(l.baseAmount), amountCell(l.secondAmount)});
        if (!s)
            return s;
    }
    // The fees are tested as well as the form, because only a valuation loaded for the analysis
    // has them. unitPrice has no column in gjfxb3 and is not written.
    if (analysis && t.fees) {
        const ValuationFees& f = *t.fees;
        if (s = run(fee, {f.qtzjf, f.jjf, f.lr, f.sj, f.qtfl, f.jjfl, f.lrfl}); !s)
            return s;
    }
    return transaction.commit();
}

} // namespace reports
