/*
 * Lists, adds, edits and deletes the special fees in zxfdata, and works out the channel
 * maintenance fee, which is kept as a row of the same table. A change reads the rows again inside
 * its own transaction, writes, and ends in commitStale, so the new rows and the stale mark are
 * committed together; an edit or channel price that alters nothing commits without the mark.
 * computeChannelFee settles the river, brings the resource analysis up to date, multiplies its
 * consumptions by the quota book's rates and passes the total to storeChannelFee.
 */
#include "fees/specialfees.h"

#include "analysis/resourceanalysis.h"
#include "common/appsettings.h"
#include "common/openproject.h"
#include "common/database.h"
#include "common/numtext.h"
#include "common/prompter.h"
#include "common/rounding.h"
#include "common/staleflags.h"

#include <algorithm>

namespace fees {

namespace {

const QString kListOperation = QStringLiteral("read the special fees");
const QString kChannelUnit = QStringLiteral("元");

// A Yes/No column: -1 true, 0 false (1 read as true too).
constexpr int kTrue = -1;

// Display text of a text column: Null shows as blank, and the blanks that storedFeeUnit pads with
// are trimmed off.
QString cellText(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

QString numberCell(const QVariant& v)
{
    return v.isNull() ? QString() : num::generalText(v.toDouble());
}

// Marks the fee result stale inside the caller's transaction and commits.
Status commitStale(db::Transaction& transaction, const QSqlDatabase& project, OpenProject& open)
{
    // Marking comes before the commit: if it fails, the function returns without committing, and
    // the caller's row changes are not committed either. This makes it the last step of a change.
    if (Status s = staleflags::resetFeeCalculated(project, open); !s.ok())
        return s;
    return transaction.commit();
}

// Writes name and unit as given; addSpecialFee brings them into stored form first. The column hj
// is not named, so it gets the table's default.
Status insertFee(const QSqlDatabase& project, int xh, const QString& name, const QString& unit, double quantity,
                 double unitPrice, bool taxable, const QString& operation)
{
    return db::run(project,
                   QStringLiteral("insert into zxfdata (xh, zxfmc, zxfdw, sl, dj, js) values (?, ?, ?, ?, ?, ?)"),
                   {xh, name, unit, quantity, unitPrice, taxable ? kTrue : 0}, operation);
}

// The fees as they are at the moment of writing, and the one numbered xh
// among them; a number that names no fee any more is a failure.
struct FeeToChange {
    // The whole list in rowid order, which deleteSpecialFee needs to renumber the remaining rows.
    std::vector<SpecialFee> fees;
    SpecialFee fee;
};
Result<FeeToChange> feeToChange(const QSqlDatabase& project, int xh, const QString& operation)
{
    // Has to run inside the caller's transaction, so that the row found here is still the one
    // written afterwards.
    Result<std::vector<SpecialFee>> fees = listSpecialFees(project);
    if (!fees.ok())
        return fees.status();
    const std::optional<SpecialFee> fee = findSpecialFee(*fees, xh);
    if (!fee)
        return Status::failure(operation, QStringLiteral("zxfdata has no row numbered %1").arg(xh))
            .withUserText(QStringLiteral("第%1号专项费已不存在，请重新选择。").arg(xh));
    // The fee is a copy and not a reference into the list, so moving the list out in the same
    // expression does not disturb it.
    return FeeToChange{std::move(*fees), *fee};
}

} // namespace

// The name alone marks a channel fee, compared exactly and without trimming. This is why
// editSpecialFee keeps the stored name of such a row: under another name storedChannelRiver would
// not find it, and the next calculation would add a second row.
bool SpecialFee::isChannelFee() const
{
    const QString name = zxfmc.toString();
    return name == kPearlRiverFee || name == kYangtzeFee;
}

// The columns other than the row id and number stay variants, so that Null can be told from 0 or
// an empty text when the fee is shown or compared.
Result<std::vector<SpecialFee>> listSpecialFees(const QSqlDatabase& project)
{
    Result<QSqlQuery> query =
        db::exec(project, QStringLiteral("select rowid, xh, zxfmc, zxfdw, sl, dj, js, hj from zxfdata order by rowid"),
                 {}, kListOperation);
    if (!query.ok())
        return query.status();
    std::vector<SpecialFee> fees;
    while (query->next()) {
        SpecialFee f;
        // Identifies the row for updates and deletes. The number xh cannot serve for this, since
        // deleting a fee renumbers the others.
        f.rowId = query->value(0).toLongLong();
        f.xh = query->value(1).toInt();
        f.zxfmc = query->value(2);
        f.zxfdw = query->value(3);
        f.sl = query->value(4);
        f.dj = query->value(5);
        f.js = query->value(6);
        f.hj = query->value(7);
        fees.push_back(std::move(f));
    }
    return fees;
}

// Takes the highest number plus one and does not fill gaps: 1, 2 and 5 give 6, and an empty list
// gives 1.
int nextSpecialFeeNumber(const std::vector<SpecialFee>& fees)
{
    int highest = 0;
    for (const SpecialFee& f : fees)
        highest = std::max(highest, f.xh);
    return highest + 1;
}

// Returns a copy of the first fee with the number; should a number occur twice, the later row is
// not reached.
std::optional<SpecialFee> findSpecialFee(const std::vector<SpecialFee>& fees, int xh)
{
    const auto it = std::find_if(fees.begin(), fees.end(), [xh](const SpecialFee& f) { return f.xh == xh; });
    if (it == fees.end())
        return std::nullopt;
    return *it;
}

std::array<QString, 7> specialFeeCells(const SpecialFee& fee)
{
    std::array<QString, 7> cells;
    cells[0] = QString::number(fee.xh);
    cells[1] = cellText(fee.zxfmc);
    cells[2] = cellText(fee.zxfdw);
    cells[3] = numberCell(fee.sl);
    cells[4] = numberCell(fee.dj);
    // hj only decides whether an amount is shown. The figure itself is quantity times unit price
    // without tax, so 3 x 2.5 shows 7.50 whatever hj holds.
    if (!fee.hj.isNull() && !fee.sl.isNull() && !fee.dj.isNull())
        cells[5] = num::format(fee.sl.toDouble() * fee.dj.toDouble(), 2);
    // A Null flag leaves the cell blank instead of showing N, and any value other than 0 counts as
    // Y.
    if (!fee.js.isNull())
        cells[6] = fee.js.toInt() != 0 ? QStringLiteral("Y") : QStringLiteral("N");
    return cells;
}

// The second trim is needed because the cut can fall just after a space inside the name, which
// would leave a trailing blank. Text made up of blanks comes out empty, which callers take as a
// missing name.
QString storedFeeName(const QString& typed)
{
    return typed.trimmed().left(kFeeNameLength).trimmed();
}

// The unit is cut or padded with spaces to a fixed width, so an empty unit is stored as blanks.
// Comparisons have to trim both sides, as editSpecialFee does.
QString storedFeeUnit(const QString& typed)
{
    return typed.trimmed().left(kFeeUnitLength).leftJustified(kFeeUnitLength, QLatin1Char(' '));
}

// Returns the text to show the user, or an empty string when the amounts are acceptable. The
// product is tested as well, because two numbers that each fit can multiply to one that does not;
// testing it last lets the message name the single value at fault where there is one.
QString specialFeeAmountRefusal(double quantity, double unitPrice)
{
    if (!num::fitsCents(quantity))
        return num::outOfRangeText(QStringLiteral("数量"));
    if (!num::fitsCents(unitPrice))
        return num::outOfRangeText(QStringLiteral("单价"));
    if (!num::fitsCents(quantity * unitPrice))
        return num::outOfRangeText(QStringLiteral("数量乘单价"));
    return QString();
}

// The name is judged in its stored form, so a name of blanks is refused like an empty one.
QString specialFeeRefusal(const SpecialFeeInput& input)
{
    if (storedFeeName(input.name).isEmpty())
        return QStringLiteral("请输入名称！");
    return specialFeeAmountRefusal(input.quantity, input.unitPrice);
}

Result<int> addSpecialFee(const QSqlDatabase& project, OpenProject& open, const SpecialFeeInput& input)
{
    const QString operation = QStringLiteral("add a special fee");
    // Input is refused before the transaction begins, as this check does not depend on stored
    // rows.
    if (const QString refusal = specialFeeRefusal(input); !refusal.isEmpty())
        return Status::failure(operation, QStringLiteral("refused input")).withUserText(refusal);
    db::Transaction transaction(project, operation);
    // The number is taken inside the transaction, from the rows as they are now.
    Result<std::vector<SpecialFee>> fees = listSpecialFees(project);
    if (!fees.ok())
        return fees.status();
    const int xh = nextSpecialFeeNumber(*fees);
    if (Status s = insertFee(project, xh, storedFeeName(input.name), storedFeeUnit(input.unit), input.quantity,
                             input.unitPrice, input.taxable, operation);
        !s.ok())
        return s;
    if (Status s = commitStale(transaction, project, open); !s.ok())
        return s;
    return xh;
}

// Unlike addSpecialFee, this checks the input after reading the row, because whether the typed
// name counts at all depends on the stored fee.
Status editSpecialFee(const QSqlDatabase& project, OpenProject& open, int xh, const SpecialFeeInput& input)
{
    const QString operation = QStringLiteral("edit special fee %1").arg(xh);
    db::Transaction transaction(project, operation);
    Result<FeeToChange> change = feeToChange(project, xh, operation);
    if (!change.ok())
        return change.status();
    const SpecialFee& fee = change->fee;
    // For a channel fee the typed name is ignored and the stored one written back untouched.
    const QString name = fee.isChannelFee() ? fee.zxfmc.toString() : storedFeeName(input.name);
    if (name.isEmpty())
        return Status::failure(operation, QStringLiteral("refused input")).withUserText(QStringLiteral("请输入名称！"));
    if (const QString refusal = specialFeeAmountRefusal(input.quantity, input.unitPrice); !refusal.isEmpty())
        return Status::failure(operation, QStringLiteral("refused input")).withUserText(refusal);
    // The fee as it stands: nothing to write, and the fee result stays current.
    const bool unchanged = fee.zxfmc.toString() == name
        && fee.zxfdw.toString().trimmed() == storedFeeUnit(input.unit).trimmed() && !fee.sl.isNull()
        && fee.sl.toDouble() == input.quantity && !fee.dj.isNull() && fee.dj.toDouble() == input.unitPrice
        && !fee.js.isNull() && (fee.js.toInt() != 0) == input.taxable;
    // A Null quantity, price or tax flag counts as a difference even when the input is 0 or false,
    // so saving such a fee replaces the Null with a real value and marks the result stale.
    if (unchanged)
        return transaction.commit();
    if (Status s = db::run(project,
                           QStringLiteral("update zxfdata set zxfmc=?, zxfdw=?, sl=?, dj=?, js=? where rowid=?"),
                           {name, storedFeeUnit(input.unit), input.quantity, input.unitPrice,
                            input.taxable ? kTrue : 0, fee.rowId},
                           operation);
        !s.ok())
        return s;
    return commitStale(transaction, project, open);
}

// Deletes the fee and numbers the rest from 1 in rowid order, which closes the gap: of the fees 1,
// 2, 3 and 4, deleting 2 turns 3 and 4 into 2 and 3. The rows keep their rowid.
Status deleteSpecialFee(const QSqlDatabase& project, OpenProject& open, int xh)
{
    const QString operation = QStringLiteral("delete special fee %1").arg(xh);
    // Renumbering writes the first column, whatever its name: the number is
    // the table's first column by the file's layout.
    const QStringList columns = db::columns(project, QStringLiteral("zxfdata"));
    // An empty column list means the table is missing; columns.first() further down needs at least
    // one entry.
    if (columns.isEmpty())
        return Status::failure(operation, QStringLiteral("the result file has no table zxfdata"));
    db::Transaction transaction(project, operation);
    Result<FeeToChange> change = feeToChange(project, xh, operation);
    if (!change.ok())
        return change.status();
    const qint64 deleted = change->fee.rowId;
    if (Status s = db::run(project, QStringLiteral("delete from zxfdata where rowid=?"), {deleted}, operation);
        !s.ok())
        return s;
    const QString renumber =
        QStringLiteral("update zxfdata set %1=? where rowid=?").arg(db::ident(columns.first()));
    int k = 0;
    for (const SpecialFee& f : change->fees) {
        // The list was read before the delete and still holds the deleted fee. Without this skip
        // it would use up a number and leave a gap.
        if (f.rowId == deleted)
            continue;
        // k is raised only for rows that remain, so they receive 1, 2, 3 and so on. One failed
        // update returns before the commit.
        if (Status s = db::run(project, renumber, {++k, f.rowId}, operation); !s.ok())
            return s;
    }
    return commitStale(transaction, project, open);
}

// ----- The channel maintenance fee -------------------------------------------

QString channelFeeName(River river)
{
    return river == River::Pearl ? kPearlRiverFee : kYangtzeFee;
}

// Reads the rates from the quota book, not from the project. A Null je or xs becomes 0, and with
// it the term it is multiplied into.
Result<std::vector<ChannelRate>> readChannelRates(const QSqlDatabase& quotaBook)
{
    Result<QSqlQuery> query = db::exec(quotaBook, QStringLiteral("select cjbh, je, xs from hyf order by rowid"), {},
                                       QStringLiteral("read the channel maintenance fee rates"));
    if (!query.ok())
        return query.status();
    std::vector<ChannelRate> rates;
    while (query->next())
        rates.push_back({query->value(0).toString(), query->value(1).toDouble(), query->value(2).toDouble()});
    return rates;
}

// Maps each resource code to its consumption for the lookup in channelFeeTotal.
Result<QHash<QString, double>> readConsumptions(const QSqlDatabase& project)
{
    Result<QSqlQuery> query = db::exec(project, QStringLiteral("select cldh, clyl from gllist order by rowid"), {},
                                       QStringLiteral("read the resource analysis"));
    if (!query.ok())
        return query.status();
    QHash<QString, double> consumptions;
    while (query->next()) {
        const QString code = query->value(0).toString();
        // The first row of a code counts. Without this test a later row with the same code would
        // overwrite it, since insert replaces an existing value.
        if (!consumptions.contains(code))
            consumptions.insert(code, query->value(1).toDouble());
    }
    return consumptions;
}

// Adds consumption times je over the rates, with the factor xs for the Pearl River only. A
// consumption of 10 with je 0.5 and xs 1.2 gives 6.00 for the Pearl River and 5.00 for the
// Yangtze. Each term is rounded to the cent before it is added, and a rate whose code the project
// does not use adds nothing.
double channelFeeTotal(const std::vector<ChannelRate>& rates, const QHash<QString, double>& consumptions,
                       River river)
{
    double total = 0;
    for (const ChannelRate& r : rates) {
        const auto it = consumptions.constFind(r.code);
        if (it == consumptions.constEnd())
            continue;
        double term = *it * r.je;
        if (river == River::Pearl)
            term *= r.xs;
        total += rounding::cents(term);
    }
    return total;
}

// The first channel fee in the list decides, the same row storeChannelFee updates. No result means
// that the river still has to be asked for.
std::optional<River> storedChannelRiver(const std::vector<SpecialFee>& fees)
{
    for (const SpecialFee& f : fees) {
        if (f.isChannelFee())
            return f.zxfmc.toString() == kPearlRiverFee ? River::Pearl : River::Yangtze;
    }
    return std::nullopt;
}

// Updates the price of the stored channel fee, or adds the fee with quantity 1 and no tax. The
// river matters only for a new row, whose name it gives; an existing row keeps its name, unit,
// quantity and tax flag.
Status storeChannelFee(const QSqlDatabase& project, OpenProject& open, River river, double total)
{
    const QString operation = QStringLiteral("store the channel maintenance fee");
    // Rounded before the comparison below, so that the price is compared in the form in which it
    // is stored.
    const double price = rounding::cents(total);
    db::Transaction transaction(project, operation);
    Result<std::vector<SpecialFee>> fees = listSpecialFees(project);
    if (!fees.ok())
        return fees.status();
    const auto found = std::find_if(fees->begin(), fees->end(), [](const SpecialFee& f) { return f.isChannelFee(); });
    // A fee worked out again to the price it holds: nothing gone stale.
    if (found != fees->end() && !found->dj.isNull() && found->dj.toDouble() == price)
        return transaction.commit();
    Status written = found != fees->end()
        ? db::run(project, QStringLiteral("update zxfdata set dj=? where rowid=?"), {price, found->rowId}, operation)
        : insertFee(project, nextSpecialFeeNumber(*fees), channelFeeName(river), kChannelUnit, 1, price, false,
                    operation);
    if (!written.ok())
        return written;
    return commitStale(transaction, project, open);
}

// Runs before any transaction of its own: the list read here only settles the river, and
// storeChannelFee reads the rows again before it writes.
Status computeChannelFee(const QSqlDatabase& project, const QSqlDatabase& quotaBook, const AppSettings& state, OpenProject& open,
                         Prompter& prompter, Progress* progress)
{
    Result<std::vector<SpecialFee>> fees = listSpecialFees(project);
    if (!fees.ok())
        return fees.status();
    // A river settled by an earlier calculation is used again without asking.
    std::optional<River> river = storedChannelRiver(*fees);
    if (!river) {
        // Esc chooses no river: no fee row is added.
        const Prompter::Answer answer = prompter.ask(QStringLiteral("是否为珠江？"), Prompter::Buttons::LeaveYesNo,
                                                     Prompter::Answer::No, Prompter::Icon::Question);
        // Backing out is not an error, so it returns success with nothing analysed or written.
        if (answer == Prompter::Answer::Cancel)
            return Status::success();
        river = answer == Prompter::Answer::Yes ? River::Pearl : River::Yangtze;
    }
    // Has to come before readConsumptions, which would otherwise take consumptions from an
    // outdated analysis.
    if (Status s = analysis::EnsureAnalysisCurrent(project, state, open, progress); !s.ok())
        return s;
    Result<std::vector<ChannelRate>> rates = readChannelRates(quotaBook);
    if (!rates.ok())
        return rates.status();
    Result<QHash<QString, double>> consumptions = readConsumptions(project);
    if (!consumptions.ok())
        return consumptions.status();
    return storeChannelFee(project, open, *river, channelFeeTotal(*rates, *consumptions, *river));
}

} // namespace fees
