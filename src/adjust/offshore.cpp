/*
 * Converts estimate tables between sheltered-water and offshore prices within one re-pricing of
 * the whole project. convert() opens the project's transaction, loads the machine rules and gives
 * the re-pricing a hook, through which Conversion raises or lowers a table's lines and writes them
 * before the table is priced. On the way out forwardAction() picks the lines by code and rule; on
 * the way back the mark set on each raised line decides. Exchanged tugs take their prices from the
 * library files, and the unit-price file commits just before the project.
 */
#include "adjust/offshore.h"

#include "common/openproject.h"
#include "common/database.h"
#include "common/headerstore.h"
#include "common/numtext.h"
#include "common/prompter.h"
#include "common/resourcecodes.h"
#include "common/rounding.h"
#include "common/staleflags.h"
#include "estimate/basepricestore.h"
#include "estimate/pricing.h"
#include "estimate/repricing.h"
#include "estimate/shiftprice.h"
#include "estimate/unitpricestore.h"
#include "project/estimaterows.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <map>
#include <optional>

namespace offshore {

namespace {

const QString kOperation = QStringLiteral("外海工程调整");

// Compares as text, which follows the numbers because the parts of a code are padded with blanks
// and a blank sorts before a digit: "70-  3- 9" lies below "70-  3-12". A code without the padding
// would fall outside its band.
bool between(const QString& code, const char* first, const char* last)
{
    return code >= QLatin1String(first) && code <= QLatin1String(last);
}

// Machine groups 1 to 10 and 12: the codes a rule can list.
bool isBandCode(const QString& code)
{
    const QString group = code.left(6);
    return (code.left(2) >= QLatin1String("70") && group <= QLatin1String("70- 11"))
        || group == QLatin1String("70- 12");
}

// The cranes, floating machines and generators that offshore works always raise.
bool inFixedBands(const QString& code)
{
    return between(code, "70-  3- 1", "70-  3-12") || between(code, "70-  6- 1", "70-  6- 7")
        || between(code, "70-  7- 1", "70-  7-23");
}

// One conversion: the rows it writes through prepared statements, the
// library prices of the tugs it exchanges (worked out once per run), and the
// hook that converts each table before the re-pricing prices it.
class Conversion {
public:
    // Keeps references to the job, the selection and the prompter, so all three must outlive the
    // conversion.
    Conversion(haul::TableJob& job, Operation operation, const std::set<int>& selected, Prompter& prompter)
        : job_(job), operation_(operation), selected_(selected), prompter_(prompter),
          rows_(job.sources.project)
    {
    }

    // Must succeed before the first convertTable(): with no rules loaded, ruleFor() finds nothing
    // and machine lines would keep their sheltered prices without any error.
    Status prepare()
    {
        Result<MachineRules> rules = MachineRules::read(job_.sources.quotaBook);
        if (!rules.ok())
            return rules.status();
        rules_ = std::move(*rules);
        return Status::success();
    }

    Status convertTable(pricing::TableTotals& table, PricedLines& lines)
    {
        // A table the operation does not take passes through unchanged and counts as success, so
        // the re-pricing goes on to the next one.
        if (!takes(table))
            return Status::success();
        Status status = toOffshore() ? raise(table, lines) : lower(table, lines);
        if (!status.ok())
            return status;
        // Written with the table's amounts.
        table.wh = toOffshore() ? 1 : 0;
        return Status::success();
    }

private:
    bool toOffshore() const
    {
        return operation_ == Operation::AllToOffshore || operation_ == Operation::SelectedToOffshore;
    }

    // The operations for all tables go by the table's own mark, and the one to offshore leaves out
    // quotas 3532 and 3533, which can still be converted when chosen. Chosen tables going back are
    // taken whatever their mark says; lower() then passes over lines that were never raised.
    bool takes(const pricing::TableTotals& table) const
    {
        const bool chosen = selected_.count(table.gjbxh) > 0;
        switch (operation_) {
        case Operation::AllToOffshore: return table.wh != 1 && (table.debh < 3532 || table.debh > 3533);
        case Operation::SelectedToOffshore: return table.wh != 1 && chosen;
        case Operation::AllToSheltered: return table.wh == 1;
        case Operation::SelectedToSheltered: return chosen;
        }
        return false;
    }

    Status raise(const pricing::TableTotals& table, PricedLines& lines)
    {
        const MachineRule* rule = rules_.ruleFor(table.debh);
        // When chosen tables are converted, those of quota 1000 or below keep their small tug:
        // forwardAction() then answers Vessel and the line's own prices are raised under the old
        // code.
        const bool exchangeTug = operation_ == Operation::AllToOffshore || table.debh > 1000;
        for (PricedLine& line : lines) {
            // A line that already carries its factor keeps it: raising it
            // again would leave it above the offshore price for good.
            if (line.offshore || line.code.left(6) == QLatin1String("70- 11"))
                continue;
            const ForwardAction action = forwardAction(line.code, rule, exchangeTug);
            if (action == ForwardAction::None)
                continue;
            double factor = kVesselFactor;
            Prices prices = line.prices;
            // The code before an exchange is kept so that the write below can tell whether the
            // code column has changed.
            const QString code = line.code;
            if (action == ForwardAction::Labour) {
                factor = kLabourFactor;
            } else if (action == ForwardAction::ExchangeTug) {
                // An exchanged line drops its own prices. It starts from the large tug's library
                // prices, which then take the vessel factor like any other vessel line.
                Result<Prices> library = libraryPrices(codes::largeTug);
                if (!library.ok())
                    return library.status();
                prices = *library;
                line.code = codes::largeTug;
            }
            for (double& price : prices)
                price = rounding::cents(price * factor);
            line.prices = prices;
            // This mark is what lower() looks for later, and what stops a second conversion from
            // raising the line again.
            line.offshore = true;
            Status status = write(line, line.code != code, factorText(factor));
            if (!status.ok())
                return status;
        }
        return Status::success();
    }

    // Undoes raise() line by line. Ordinary lines are divided by their factor and rounded to cents
    // again, while a large tug outside the ranges of keepsLargeTug() is priced anew from the
    // library, because the small tug's earlier prices were not kept.
    Status lower(const pricing::TableTotals& table, PricedLines& lines)
    {
        for (PricedLine& line : lines) {
            if (!line.offshore)
                continue;
            bool exchanged = false;
            if (line.code != codes::largeTug || keepsLargeTug(table.debh)) {
                const double factor = factorOf(line.code);
                for (double& price : line.prices)
                    price = rounding::cents(price / factor);
            } else {
                // The small tug comes back unless the quota is one that asks and the answer is
                // anything but Yes. The large tug then stays, but its prices still come from the
                // library and not from a division.
                QString code = codes::smallTug;
                if (asksAboutTug(table.debh)
                    && prompter_.ask(tugQuestion(table.debh), Prompter::Buttons::YesNo, Prompter::Answer::No,
                                     Prompter::Icon::Question)
                        != Prompter::Answer::Yes)
                    code = codes::largeTug;
                Result<Prices> library = libraryPrices(code);
                if (!library.ok())
                    return library.status();
                // False when the large tug stays, so write() leaves the code column alone.
                exchanged = line.code != code;
                line.code = code;
                // The base price is taken as the library has it; the market and comparison prices
                // are rounded to cents.
                line.prices = {(*library)[0], rounding::cents((*library)[1]), rounding::cents((*library)[2])};
            }
            line.offshore = false;
            Status status = write(line, exchanged, std::nullopt);
            if (!status.ok())
                return status;
        }
        return Status::success();
    }

    // A line with its factor text goes offshore; the way back clears the
    // text with the factor. The code is written only where a tug was
    // exchanged: every other line keeps the one it has.
    Status write(const PricedLine& line, bool exchanged, const std::optional<QString>& note)
    {
        using estrows::LineCol;
        estrows::LineRow values;
        values.ljbh = line.code;
        for (int p = 0; p < 3; ++p)
            values.prices[p] = line.prices[size_t(p)];
        // The note decides the line's mark as well as its text: with a note the line is offshore,
        // without one the mark becomes 0 and the text is written empty.
        values.wh = note ? 1 : 0;
        if (note)
            values.ljmc = *note;
        // The mask names the columns to write. The code is filled into the row in either case, but
        // reaches the table only when its column is in the mask.
        return rows_.updateLineAt(line.rowId, values,
                                  (exchanged ? LineCol::ljbh : 0u) | LineCol::prices | LineCol::wh | LineCol::ljmc,
                                  kOperation + QStringLiteral(": write a line"));
    }

    // The prices a tug takes when it is exchanged: its base price from the
    // base-price library, its shift prices worked out anew and stored in the
    // unit-price file, then read from there.
    Result<Prices> libraryPrices(const QString& code)
    {
        // A project may hold many lines with the same tug; from the second one on, the prices
        // worked out earlier in this run are used.
        if (const auto known = tugPrices_.find(code); known != tugPrices_.end())
            return known->second;
        const haul::TableSources& sources = job_.sources;
        Result<std::optional<basepricestore::Row>> base =
            basepricestore::Store(sources.basePrices, kOperation).row(code);
        if (!base.ok())
            return base.status();
        // Two separate failures: the read itself can fail, or succeed without finding a row. A
        // missing tug stops the conversion, as there is no base price to put on the line.
        if (!*base)
            return Status::failure(kOperation, QStringLiteral("%1 has no nhcl row for %2").arg(sources.basePriceFile, code))
                .withUserText(QStringLiteral("基价库 %1 中没有拖轮“%2”，估价表没有转换。").arg(sources.basePriceFile, code));
        // Opened at the first tug that needs prices and shared by later ones, so a run without an
        // exchange starts no transaction on the unit-price file. It has to come before the
        // recalculation, which stores its result there.
        if (!priceLibTransaction_)
            priceLibTransaction_.emplace(sources.priceLib, kOperation);
        Status status = pricing::RecalcVesselShiftPrice({sources.shiftCosts, sources.priceLib}, code);
        if (!status.ok())
            return status;
        // Read after the recalculation, so the row holds the new shift prices and not those of an
        // earlier run.
        Result<std::optional<unitpricestore::Row>> row = unitpricestore::Store(sources.priceLib, kOperation).row(code);
        if (!row.ok())
            return row.status();
        if (!*row)
            return Status::failure(kOperation, QStringLiteral("the unit-price file has no row for %1").arg(code));
        // Base, market, comparison: the same order as the prices of a line, which lower() relies
        // on when it takes them by index.
        const Prices prices = {(*base)->price(), (*row)->market(), (*row)->comparison()};
        tugPrices_.emplace(code, prices);
        return prices;
    }

public:
    // The unit-price file's rows commit just before the result file.
    Status commitPriceLib() { return priceLibTransaction_ ? priceLibTransaction_->commit() : Status::success(); }

private:
    haul::TableJob& job_;
    Operation operation_;
    const std::set<int>& selected_;
    Prompter& prompter_;
    MachineRules rules_;
    // Library prices by tug code, before any factor. raise() multiplies a copy, so an entry can
    // serve further lines.
    std::map<QString, Prices> tugPrices_;
    // Empty until libraryPrices() first needs the unit-price file; commitPriceLib() then has
    // nothing to commit and reports success.
    std::optional<db::Transaction> priceLibTransaction_;
    estrows::Store rows_;
};

// What an operation makes of the project's flag (info.wh): the conversions
// to offshore works set it, the whole way back clears it, the way back of
// chosen tables leaves it while a table stays offshore (see convert).
std::optional<bool> projectFlag(Operation operation)
{
    switch (operation) {
    case Operation::AllToOffshore:
    case Operation::SelectedToOffshore: return true;
    case Operation::AllToSheltered: return false;
    case Operation::SelectedToSheltered: break;
    }
    // No value means the answer depends on the tables that remain, which convert() can count only
    // after the re-pricing.
    return std::nullopt;
}

Status writeProjectFlag(const QSqlDatabase& project, bool offshore)
{
    // The header row, as every write of it takes the first; a file without one has nothing to mark.
    ProjectHeader header;
    // Only this field is filled in; the column mask in the update keeps the header's other columns
    // out of the write.
    header.wh = offshore;
    return headerstore::Store(project).update(HeaderCol::wh, header, kOperation).status();
}

} // namespace

// Looks at the first cell alone and reads it as a number, so 1000 stored as a number, as text or
// with blanks around it all count. An empty cell or other text does not.
bool MachineRule::allMachines() const
{
    bool number = false;
    const double value = cells[0].isNull() ? 0 : cells[0].toString().trimmed().toDouble(&number);
    return number && value == 1000;
}

// The code must match a cell exactly, blanks included. A 1000 in any cell lists every code, but
// from a later cell it still leaves forwardAction() limited to the band codes, unlike
// allMachines().
bool MachineRule::lists(const QString& code) const
{
    for (const QVariant& cell : cells) {
        if (cell.isNull())
            continue;
        const QString text = cell.toString();
        if (text == QLatin1String("1000") || text == code)
            return true;
    }
    return false;
}

Result<MachineRules> MachineRules::read(const QSqlDatabase& quotaBook)
{
    // The row order is part of the rules: ruleFor() takes the first row whose range holds the
    // quota, so where ranges overlap the earlier row wins.
    Result<QSqlQuery> query = db::exec(quotaBook, QStringLiteral("select * from whjx order by rowid"), {},
                                       QStringLiteral("读外海机械表 whjx"));
    if (!query.ok())
        return query.status();
    MachineRules rules;
    while (query->next()) {
        const QSqlRecord row = query->record();
        MachineRule rule;
        rule.first = row.value(0).toInt();
        rule.last = row.value(1).toInt();
        for (int i = 0; i < 4; ++i) {
            // The four cells sit in every second column, at positions 2, 4, 6 and 8. A table with
            // fewer columns leaves the remaining cells null, and lists() skips those.
            const int position = 2 + 2 * i;
            if (position < row.count())
                rule.cells[size_t(i)] = row.value(position);
        }
        rules.add(std::move(rule));
    }
    return rules;
}

const MachineRule* MachineRules::ruleFor(int quota) const
{
    for (const MachineRule& rule : rules_) {
        if (rule.first <= quota && rule.last >= quota)
            return &rule;
    }
    return nullptr;
}

// The order of the tests matters. Labour (50) and vessels (60) are settled before the rule is
// looked at, so they are raised for quotas without one. Machines need a rule: without it even a
// code in the fixed bands stays as it is, and with it those bands are raised although no cell
// lists them.
ForwardAction forwardAction(const QString& code, const MachineRule* rule, bool exchangeTug)
{
    const QString prefix = code.left(2);
    if (prefix == QLatin1String("50"))
        return ForwardAction::Labour;
    if (prefix == QLatin1String("60"))
        return exchangeTug && code == codes::smallTug ? ForwardAction::ExchangeTug : ForwardAction::Vessel;
    if (!rule)
        return ForwardAction::None;
    if (rule->allMachines() && prefix >= QLatin1String("70"))
        return ForwardAction::Vessel;
    if (isBandCode(code) && (rule->lists(code) || inFixedBands(code)))
        return ForwardAction::Vessel;
    return ForwardAction::None;
}

// Both ends count, and the gaps are meant: 3352 and 3354 keep the large tug, while 3353 falls
// between two ranges and has it exchanged on the way back.
bool keepsLargeTug(int quota)
{
    static const std::pair<int, int> kRanges[] = {{0, 500}, {3343, 3352}, {3354, 3358}, {3361, 3362}, {3376, 3377}};
    for (const auto& [first, last] : kRanges) {
        if (quota >= first && quota <= last)
            return true;
    }
    return false;
}

bool asksAboutTug(int quota)
{
    return quota >= 1292 && quota <= 1317;
}

QString tugQuestion(int quota)
{
    return QStringLiteral("'%1'水下挖泥中的441Kw拖轮是否替换为294Kw拖轮?").arg(quota);
}

// The number in front is the position in the list, counted from 1, and not the table's own number.
// An offshore table in second place reads "2.(外海)" followed by its name.
Result<QStringList> tableListTexts(const QSqlDatabase& project)
{
    QStringList texts;
    Status status = estrows::Store(project).eachTable(
        estrows::TableCol::demc | estrows::TableCol::wh, estrows::TableOrder::Number,
        [&](const estrows::TableRow& row) {
            const QString mark = row.wh == 1 ? QStringLiteral("(外海)") : QString();
            texts.append(QString::number(texts.size() + 1) + QLatin1Char('.') + mark + row.demc);
        },
        QStringLiteral("读估价表"));
    if (!status.ok())
        return status;
    return texts;
}

Status convert(haul::TableJob& job, Operation operation, const std::set<int>& selected, Prompter& prompter)
{
    const QSqlDatabase& project = job.sources.project;
    // The hook and the re-pricing change the tables in memory as they go, so a copy is needed to
    // return to if a later step fails.
    const std::vector<pricing::TableTotals> before = job.pricing.tables;
    std::optional<bool> flag = projectFlag(operation);
    Status status;
    {
        // The inner block ends the transaction and the conversion before the outcome is dealt with
        // below. From here each step runs only while the status is good, so the first failure
        // skips everything up to and including both commits.
        db::Transaction transaction(project, kOperation);
        if (!transaction.active())
            return transaction.commit();
        Conversion conversion(job, operation, selected, prompter);
        status = conversion.prepare();
        // The results go stale first; memory stays stale even when the
        // conversion fails, which never claims too much.
        if (status.ok())
            status = staleflags::resetFeeCalculated(project, job.project);
        if (status.ok())
            status = staleflags::resetAnalysisCurrent(project, job.project);
        if (status.ok())
            status = pricing::RepriceProject(project, job.pricing, job.progress,
                                             pricing::MixPrices::MarketAndComparison,
                                             [&conversion](pricing::TableTotals& table, PricedLines& lines,
                                                           std::vector<bool>&) {
                                                 return conversion.convertTable(table, lines);
                                             })
                         .status();
        // The project is offshore works while one of its tables is: chosen
        // tables taken back to sheltered waters clear the mark with the last
        // of them, so new entries are not priced offshore for no table.
        if (status.ok() && operation == Operation::SelectedToSheltered) {
            // Has to follow the re-pricing, which writes the tables' new marks. It looks at all
            // tables and not just the chosen ones: with three offshore tables and two taken back,
            // the third keeps the project's flag set.
            bool offshoreLeft = false;
            status = estrows::Store(project).eachTable(
                estrows::TableCol::wh, estrows::TableOrder::Number,
                [&offshoreLeft](const estrows::TableRow& row) { offshoreLeft = offshoreLeft || row.wh == 1; },
                QStringLiteral("读估价表"));
            if (status.ok() && !offshoreLeft)
                flag = false;
        }
        if (status.ok() && flag)
            status = writeProjectFlag(project, *flag);
        if (status.ok())
            status = conversion.commitPriceLib();
        if (status.ok())
            status = transaction.commit();
    }
    // The transaction covers the file but not the memory, so the tables are put back by hand to
    // match what the project still holds.
    if (!status.ok()) {
        job.pricing.tables = before;
        return status;
    }
    // The flag in memory follows only after the commit. Without a value, when chosen tables went
    // back and others stay offshore, it keeps its present state.
    if (flag)
        job.project.offshoreWorks = *flag;
    return Status::success();
}

} // namespace offshore
