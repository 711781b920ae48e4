#pragma once

#include "common/status.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

struct AppSettings;
struct OpenProject;
class Progress;
class Prompter;

// The special fees of a project (专项费, table zxfdata): priced items outside
// the estimate tables, each with a number, a name, a unit, a quantity, a unit
// price and a taxable flag. The fee run adds them to the construction cost,
// so every change here marks the fee result stale, in the file and in the
// open project, within the change's own transaction.
//
// Rows are numbered 1..n in stored order. The program assigns the numbers: a
// new fee takes the highest number plus 1, a deletion renumbers the rest, and
// an edit keeps the number, so no two fees share one. `hj` is never written;
// the list shows a row's amount only where `hj` is not Null.
namespace fees {

inline const QString kPearlRiverFee = QStringLiteral("珠江航道养护费");
inline const QString kYangtzeFee = QStringLiteral("长江航道养护费");

constexpr int kFeeNameLength = 35;
constexpr int kFeeUnitLength = 8;

// One zxfdata row as stored; Null where the row holds nothing.
struct SpecialFee {
    qint64 rowId = 0;
    int xh = 0;
    QVariant zxfmc, zxfdw, sl, dj, js, hj;

    // The two channel maintenance fees keep their names: the channel fee
    // computation finds its row by them.
    bool isChannelFee() const;
};

// Every row in stored order.
Result<std::vector<SpecialFee>> listSpecialFees(const QSqlDatabase& project);
// The number a new fee gets: the highest stored number plus 1, 1 when there is none.
int nextSpecialFeeNumber(const std::vector<SpecialFee>& fees);
// The first fee with the number, in stored order.
std::optional<SpecialFee> findSpecialFee(const std::vector<SpecialFee>& fees, int xh);

// The seven cells of the list: number, name, unit, quantity, unit price,
// amount (sl x dj "#0.00", only where hj is not Null), "Y"/"N".
std::array<QString, 7> specialFeeCells(const SpecialFee& fee);

// The name as stored: trimmed and cut to 35 characters.
QString storedFeeName(const QString& typed);
// The unit as stored: trimmed, then cut or padded with blanks to 8 characters.
QString storedFeeUnit(const QString& typed);

struct SpecialFeeInput {
    QString name;
    QString unit;
    double quantity = 0;
    double unitPrice = 0;
    bool taxable = true;
};

// The message that refuses a quantity and unit price whose amount the file
// cannot hold to the cent ("" when it can): the fee run would have nothing
// to add for it.
QString specialFeeAmountRefusal(double quantity, double unitPrice);
// The message that refuses the input ("" when it can be stored): the name,
// then the amount.
QString specialFeeRefusal(const SpecialFeeInput& input);

// Adds the fee under the next number; the number it got.
Result<int> addSpecialFee(const QSqlDatabase& project, OpenProject& open, const SpecialFeeInput& input);
// Rewrites fee `xh` (the first row with that number); a channel fee keeps its name.
// An edit that leaves every field as stored writes nothing and marks nothing.
Status editSpecialFee(const QSqlDatabase& project, OpenProject& open, int xh, const SpecialFeeInput& input);
// Deletes fee `xh` and numbers the remaining rows 1..n in stored order.
Status deleteSpecialFee(const QSqlDatabase& project, OpenProject& open, int xh);

// ----- The channel maintenance fee (航道养护费) -------------------------------

enum class River { Pearl, Yangtze };
QString channelFeeName(River river);

// One row of the quota book's hyf: a ship/machine code that bears the fee.
struct ChannelRate {
    QString code; // 9-character resource code, as gllist.cldh holds it
    double je = 0; // yuan per unit of consumption
    double xs = 0; // Pearl River factor
};
Result<std::vector<ChannelRate>> readChannelRates(const QSqlDatabase& quotaBook);
// gllist: the consumption (clyl) of each code, the first row of a code counting.
Result<QHash<QString, double>> readConsumptions(const QSqlDatabase& project);

// The sum over the rates, in order, of each term rounded "#0.00" (clyl x je,
// times xs on the Pearl River); a code the project does not use adds nothing.
double channelFeeTotal(const std::vector<ChannelRate>& rates, const QHash<QString, double>& consumptions,
                       River river);

// The river of the first stored channel fee row, nullopt when there is none.
std::optional<River> storedChannelRiver(const std::vector<SpecialFee>& fees);

// The fee as a special fee: the first channel fee row gets only its unit
// price (the total "#0.00"); without one a row of the river is added under
// the next number, unit "元", quantity 1, not taxable.
Status storeChannelFee(const QSqlDatabase& project, OpenProject& open, River river, double total);

// The whole computation of "&H.航养费": the resource analysis brought up to
// date when stale, the river taken from the stored row or asked first ("是否为珠江？",
// No by default; Esc ends it with nothing done), the total summed and stored.
Status computeChannelFee(const QSqlDatabase& project, const QSqlDatabase& quotaBook, const AppSettings& state, OpenProject& open,
                         Prompter& prompter, Progress* progress = nullptr);

} // namespace fees
