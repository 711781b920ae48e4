/*
 * Rebuilds the table zbgjb from the stored self-compiled quotas. BuildSelfQuotaTable reads the
 * quotas, asks the price sources once for all their distinct codes, and then, inside one
 * transaction, clears the table and writes head, line and blank rows quota by quota. addLine keeps
 * the running sums of a quota, so lines must reach it in their stored order: a percentage line is
 * priced from the subtotals gathered before it. A failing step returns before the commit.
 */
#include "libraries/selfquotatable.h"

#include "common/database.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "estimate/selfquotareader.h"
#include "libraries/selfquotadraft.h"

#include <QSqlError>

#include <set>

namespace selfquota {

namespace {

const QString kOperation = QStringLiteral("生成自编定额估价表 zbgjb");

// The comparison is exact, inner spaces included: the same code spelled with other spacing would
// be priced as an ordinary line, consumption times price.
bool isMaterialPercent(const QString& c)
{
    return c == QLatin1String("27- 46- 1") || c == QLatin1String("27- 23- 2") || c == QLatin1String("27- 47- 1");
}

bool isMachinePercent(const QString& c)
{
    return c == QLatin1String("70- 11-35") || c == QLatin1String("70- 11-36");
}

// Compares the prefix as text: "60", "65" and "70" pass, "59" and "71" do not. The machine
// percentage codes begin with "70" and pass too, which is why addLine excludes them separately.
bool isMachinePrefix(const QString& c2)
{
    return c2 >= QLatin1String("60") && c2 <= QLatin1String("70");
}

// The running sums of one quota.
struct Sums {
    double total = 0;
    double material = 0;
    double machine = 0;
};

// The amount of one line and the sums it adds to.
void addLine(Sums& sums, const QString& c, double d, double p)
{
    const bool supplementary = c.startsWith(QLatin1Char('B'));
    const QString c2 = c.left(2);
    double amount = 0;
    // With a material subtotal of 200.00, a "27- 46- 1" line of consumption 2 amounts to 2 x 200 /
    // 100 = 4.00. The price p plays no part in a percentage line.
    if (isMaterialPercent(c))
        amount = rounding::cents(d * sums.material / 100);
    else if (isMachinePercent(c))
        amount = rounding::cents(d * sums.machine / 100);
    else
        amount = rounding::cents(p * d);
    sums.total += amount;
    // A percentage amount enters the total alone, so a second percentage line of the same kind is
    // taken from the same subtotal instead of compounding the first. Lines with prefix 50 match
    // neither branch and also reach the total alone.
    if (c2 == QLatin1String("BC")
        || (!supplementary && c2 != QLatin1String("50") && !isMachinePrefix(c2) && !isMaterialPercent(c)))
        sums.material += amount;
    else if ((supplementary && c2 != QLatin1String("BC")) || (isMachinePrefix(c2) && !isMachinePercent(c)))
        sums.machine += amount;
}

QString nameWithSize(const editor::ResourceInfo& info)
{
    const QString size = info.detail.isNull() ? QString() : info.detail.toString();
    return size.isEmpty() ? info.name : info.name + QLatin1Char('(') + size + QLatin1Char(')');
}

} // namespace

Status BuildSelfQuotaTable(const QSqlDatabase& library, const PriceSources& prices)
{
    Result<std::vector<entry::SelfQuota>> quotas = entry::readAllSelfQuotas(library);
    if (!quotas.ok())
        return quotas.status();
    std::set<QString> distinct;
    for (const entry::SelfQuota& quota : *quotas)
        for (const entry::SelfQuotaLine& line : quota.lines)
            distinct.insert(line.code);
    // Runs before the transaction opens, so a failed price lookup returns with zbgjb untouched.
    Result<std::map<QString, editor::ResourceInfo>> found = prices.find(QStringList(distinct.begin(), distinct.end()));
    if (!found.ok())
        return found.status();

    db::Transaction transaction(library, kOperation);
    if (Status s = db::run(library, QStringLiteral("delete from zbgjb"), {}, kOperation); !s)
        return s;
    QSqlQuery insert(library);
    if (!insert.prepare(QStringLiteral("insert into zbgjb (xh, mc, dw, sl, jj) values (?, ?, ?, ?, ?)")))
        return Status::failure(kOperation, insert.lastError().text());
    // Runs the one prepared insert again for each row. The values are bound by position, so a list
    // must hold five of them in the order xh, mc, dw, sl, jj.
    const auto append = [&insert](const QVariantList& values) -> Status {
        for (int i = 0; i < values.size(); ++i)
            insert.bindValue(i, values.at(i));
        if (!insert.exec())
            return Status::failure(kOperation, insert.lastError().text());
        return Status::success();
    };
    const QString empty = QStringLiteral("");
    const QString missing = QStringLiteral("N/A");
    std::vector<QVariantList> lineRows;
    for (const entry::SelfQuota& quota : *quotas) {
        // The lines first: the head row carries the quota's total.
        lineRows.clear();
        Sums sums;
        // A priced line whose code no library holds (a deleted supplementary
        // item): the quota has no total, as quota entry refuses it.
        bool unpriced = false;
        int i = 0;
        for (const entry::SelfQuotaLine& line : quota.lines) {
            ++i;
            const auto at = found->find(line.code);
            const editor::ResourceInfo info = at == found->end() ? editor::ResourceInfo() : at->second;
            const bool supplementary = line.code.startsWith(QLatin1Char('B'));
            const bool starred = supplementary || (info.found && info.userPriced);
            const QString xh = QLatin1Char('(') + QString::number(i) + (starred ? QStringLiteral("*)") : QStringLiteral(")"));
            QString sl = num::format(line.consumption, 3);
            if (line.bracketed)
                sl = QLatin1Char('(') + sl + QLatin1Char(')');
            QVariantList row{xh, empty, empty, sl, empty};
            if (info.found) {
                row[1] = nameWithSize(info);
                row[2] = info.unit;
                // The sums take this number, not the text shown in `jj`.
                const double price = lineBasePrice(line.code, info);
                row[4] = supplementary ? num::numberText(price) : num::format(price, 2);
                if (!line.bracketed)
                    addLine(sums, line.code, line.consumption, price);
            } else {
                row[1] = line.code.trimmed() + QLatin1Char(' ') + missing;
                row[2] = missing;
                row[4] = missing;
                // Stays set once an unbracketed line lacks its resource. A bracketed one does not
                // set it, as it would have added nothing to the total.
                unpriced = unpriced || !line.bracketed;
            }
            lineRows.push_back(std::move(row));
        }
        if (Status s = append({QString::number(quota.number), quota.name, quota.unit,
                               num::numberText(quota.unitQuantity), unpriced ? missing : num::numberText(sums.total)});
            !s)
            return s;
        for (const QVariantList& row : lineRows)
            if (Status s = append(row); !s)
                return s;
        if (Status s = append({empty, empty, empty, empty, empty}); !s)
            return s;
    }
    return transaction.commit();
}

} // namespace selfquota
