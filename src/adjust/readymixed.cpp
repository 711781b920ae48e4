/*
 * Swaps a concrete mixed on site for a ready-mixed one in a single estimate table and moves the
 * cost of the mixing lines into the concrete's price. load must succeed first: it opens the table
 * and keeps the mixer amount, haul price and percentages that replace later needs. Each
 * replacement edits the lines in memory and re-prices them through the shared pricing state, which
 * the list and the price captions then show. save writes the table and reruns the resource
 * analysis, while cancel puts the last saved amounts back into the shared state.
 */
#include "adjust/readymixed.h"

#include "analysis/resourceanalysis.h"
#include "common/appsettings.h"
#include "common/errorreport.h"
#include "common/inputfilters.h"
#include "common/numtext.h"
#include "common/prompter.h"
#include "common/resourcecodes.h"
#include "common/rounding.h"
#include "estimate/basepricestore.h"
#include "estimate/editormix.h"
#include "estimate/pricing.h"
#include "estimate/tableopen.h"
#include "estimate/tablesave.h"
#include "project/estimaterows.h"

#include <QSqlQuery>

#include <cmath>

namespace readymix {

namespace {

// A line of either of the first two codes carries a percentage as its amount; load keeps both for
// increment().
const QString kMaterialPct = QStringLiteral("27- 46- 1");
const QString kMachinePct = QStringLiteral("70- 11-35");
const QString kReadyMark = QStringLiteral("(商砼)");

// The adjusted kinds: added, replaced, inserted, changed, plain or starred.
bool isAdjustedKind(int kind)
{
    return (kind >= editor::kKindAdded && kind <= editor::kKindChanged) || (kind >= 21 && kind <= 24);
}

int numberIn(const QString& text)
{
    return num::toInt(num::val(text));
}

} // namespace

const std::array<Family, 11>& families()
{
    static const std::array<Family, 11> kFamilies = {{
        {QStringLiteral("26-116"), QStringLiteral("普通半干硬性碎石砼（商品）")},
        {QStringLiteral("26-117"), QStringLiteral("普通半干硬性卵石砼（商品）")},
        {QStringLiteral("26-118"), QStringLiteral("抗冻半干硬性碎石砼（商品）")},
        {QStringLiteral("26-119"), QStringLiteral("抗冻半干硬性卵石砼（商品）")},
        {QStringLiteral("26-120"), QStringLiteral("普通泵送碎石砼（商品）")},
        {QStringLiteral("26-121"), QStringLiteral("普通泵送卵石砼（商品）")},
        {QStringLiteral("26-122"), QStringLiteral("抗冻泵送碎石砼（商品）")},
        {QStringLiteral("26-123"), QStringLiteral("抗冻泵送卵石砼（商品）")},
        {QStringLiteral("26-124"), QStringLiteral("水下灌注碎石砼（商品）")},
        {QStringLiteral("26-125"), QStringLiteral("水下灌注卵石砼（商品）")},
        {QStringLiteral("26-126"), QStringLiteral("高强砼（商品）")},
    }};
    return kFamilies;
}

bool isReadyMixedCode(const QString& code)
{
    // This is a text comparison, so codes of later groups such as "27- 46- 1" pass too. It is
    // meaningful once the code is known to begin with "26", which replace checks first. Group "26-
    // 12" fails, because a blank sorts before a digit.
    return code.left(6) >= QLatin1String("26-116");
}

bool isMixer(const QString& code)
{
    return code >= QLatin1String("70-  5-21") && code <= QLatin1String("70-  5-24");
}

double splitLinePrice(bool offshoreTable)
{
    return offshoreTable ? 349.52 : 340;
}

Proposal proposalFor(const QString& code)
{
    // The three characters after "26-" give the group. 1-11 stand as they are, 12-22 lose 11 and
    // 116-126 lose 115, so all three runs map to families 1-11. "26- 15- 3" gives family 4, mix 3,
    // and "26-118- 7" gives family 3, mix 7. Other groups end outside 1-11 and leave the proposal
    // at its defaults.
    int family = numberIn(code.mid(3, 3));
    if (family > 11 && family < 100)
        family -= 11;
    else if (family > 100)
        family -= 115;
    Proposal proposal;
    if (family >= 1 && family <= 11) {
        proposal.family = family;
        // The mix number follows the second dash, at position 7; a negative reading is raised to
        // 0.
        proposal.mix = std::max(0, numberIn(code.mid(7)));
    }
    return proposal;
}

QString mixCode(const QString& prefix, int k)
{
    // The number is padded with a blank to two places, the form the library codes have: "26-116"
    // with 3 gives "26-116- 3", with 12 "26-116-12".
    return prefix + QLatin1Char('-') + QString::number(k).rightJustified(2, QLatin1Char(' '));
}

Result<QStringList> familyMixes(const QSqlDatabase& basePrices, const QString& prefix)
{
    QStringList mixes;
    Status read = basepricestore::Store(basePrices, QStringLiteral("读基价库的商品混凝土"))
                      .inGroups({prefix}, basepricestore::Order::Code, [&mixes](const basepricestore::Row& row) {
                          const QString description = row.clsm.toString();
                          // A row without a description is listed by its code, so each row read
                          // gives one entry and none shows as blank.
                          mixes.append(description.trimmed().isEmpty() ? row.clbh : description);
                          return true;
                      });
    if (!read.ok())
        return read;
    return mixes;
}

QString gradeOf(const QString& description)
{
    // The grade is looked for from the first "C" on. A text without one gives an empty grade,
    // which gradeChange takes as unknown.
    const int start = description.indexOf(QLatin1Char('C'));
    return start < 0 ? QString() : editor::ReplacedGradeOf(description.mid(start));
}

Result<QString> describedGrade(const QSqlDatabase& basePrices, const QString& code)
{
    Result<std::optional<basepricestore::Row>> row =
        basepricestore::Store(basePrices, QStringLiteral("读基价库的混凝土")).row(code);
    if (!row.ok())
        return row.status();
    // A code the library lacks gives an empty description and not a failure, so that the caller
    // can go on without a grade.
    return *row ? (*row)->clsm.toString() : QString();
}

std::optional<GradeChange> gradeChange(const QString& currentDescription, const QString& proposedDescription)
{
    const QString from = gradeOf(currentDescription);
    const QString to = gradeOf(proposedDescription);
    // A change is reported when both grades are known and differ; with one of them missing there
    // is nothing to replace or nothing to put in its place.
    if (from.isEmpty() || to.isEmpty() || from == to)
        return std::nullopt;
    return GradeChange{from, to};
}

double increment(double mixerAmount, double splitLinePrice, double machinePct, double materialPct, double quantity)
{
    // Without a quantity there is nothing to spread the cost over, and the division below would
    // not give a number.
    if (quantity == 0)
        return 0;
    const double m = mixerAmount;
    const double s = splitLinePrice;
    // Mixer, haul and the machine percentage on the mixer are spread over the concrete quantity,
    // less the material percentage of mixer and haul. With mixer 60, haul 340, machine 5 %,
    // material 2 % and quantity 10 this is 403 / 10 - 400 / 10 x 0.02 = 40.30 - 0.80 = 39.50 per
    // unit.
    return rounding::cents((m + s + m * machinePct / 100) / quantity - (s + m) / quantity * materialPct / 100);
}

ReadyMixedEditor::ReadyMixedEditor(AppSettings& settings, OpenProject& open, pricing::PricingState& pricing,
                                   Prompter& prompter)
    : settings_(settings), open_(open), pricing_(pricing), prompter_(prompter)
{
}

// Values are gathered in locals, and the members are set once the table has opened, so a failed
// load leaves the table loaded before as it was.
Status ReadyMixedEditor::load(const QSqlDatabase& project, int number, int tempItemMode)
{
    Result<editor::OpenedTable> opened = editor::openTable(settings_, open_, project, number);
    if (!opened.ok())
        return opened.status();

    bool adjusted = false;
    double mixerAmount = 0, splitPrice = 0, materialPct = 0, machinePct = 0;
    const bool offshoreTable = opened->table.totals.wh == 1;
    for (size_t i = 0; i < opened->rows.size(); ++i) {
        // rows and lines describe the same table lines at the same index: the stored figures come
        // from the one, code and kind from the other.
        const estrows::LineRow& row = opened->rows[i];
        const editor::EditorLine& line = opened->lines[i];
        // The percentages and the mixer's amount from the line as stored,
        // not as the grid rounds it.
        const double de = row.de;
        adjusted = adjusted || isAdjustedKind(line.kind);
        // What the replacement needs of the mixing lines, from the quota's
        // own lines: a rebar or haul block appended to the table brings
        // percentage lines of its own (of the rebar's materials and
        // machines), which say nothing about the concrete. A later line of a
        // code takes the place of an earlier one.
        const bool ownLine = line.kind != editor::kKindRebar && line.kind != editor::kKindHaul;
        if (ownLine && isMixer(line.code))
            mixerAmount = rounding::cents(de * row.prices.base);
        else if (ownLine && line.code == codes::mixingAndHaul)
            splitPrice = splitLinePrice(offshoreTable);
        else if (ownLine && line.code == kMaterialPct)
            materialPct = rounding::cents(de);
        else if (ownLine && line.code == kMachinePct)
            machinePct = rounding::cents(de);
    }

    const pricing::TableTotals& totals = opened->table.totals;
    head_ = editor::HeaderFields::of(*opened);
    sources_ = opened->sources;
    number_ = number;
    quotaNumber_ = totals.debh;
    tempItemMode_ = tempItemMode;
    offshoreTable_ = offshoreTable;
    lines_ = std::move(opened->lines);
    linesAdjusted_ = adjusted;
    mixerAmount_ = mixerAmount;
    splitLinePrice_ = splitPrice;
    materialPct_ = materialPct;
    machinePct_ = machinePct;
    coefficient_ = totals.tzxs;
    priceBasis_ = 1;
    // The shared pricing state takes the stored totals of this table. Its amounts are kept as
    // savedTotals_ as well, because recompute works on the shared state and cancel needs the old
    // figures.
    pricing_.tables[size_t(tableIndex())] = totals;
    savedTotals_ = totals.amounts();
    amounts_ = savedTotals_;
    unitPriceText_.clear();
    if (tempItemMode_ != 0) {
        unitPriceText_ = QStringLiteral("0");
    } else {
        // Coefficient times the table's price per unit: 1 x 5234.50 / 10 shows 523.45. A unit
        // quantity of 0 gives no finite number, and the text then stays empty.
        const double price = totals.tzxs * totals.dejj / head_.unitQuantity;
        if (std::isfinite(price))
            unitPriceText_ = num::format(rounding::roundHalfUpFix(price, 2), 2);
    }
    return Status::success();
}

QString ReadyMixedEditor::caption() const
{
    return QStringLiteral("商品混凝土编辑--定额编号：") + QString::number(quotaNumber_);
}

QString ReadyMixedEditor::cellText(int n, int column) const
{
    return editor::lineCellText(line(n), n, column, priceBasis_);
}

QString ReadyMixedEditor::columnCaption(int column) const
{
    static const char* const kCaptions[] = {"序号", "工料机名称", "规格", "单位", "定额"};
    // The sixth column is the price, so its heading follows the chosen basis; a column outside 0
    // to 5 has no heading.
    if (column == 5)
        return editor::priceCaption(priceBasis_);
    return column >= 0 && column < 5 ? QString::fromUtf8(kCaptions[column]) : QString();
}

QString ReadyMixedEditor::priceButtonCaption() const
{
    return QStringLiteral("&J.") + editor::priceCaption(priceBasis_);
}

QString ReadyMixedEditor::unitPriceCaption() const
{
    return editor::unitPriceCaption(head_.unitText);
}

void ReadyMixedEditor::cyclePriceBasis()
{
    if (lines_.empty())
        return;
    // Steps 1, 2, 3 and back to 1. The unit price is refreshed at once because it depends on the
    // basis.
    priceBasis_ = priceBasis_ % 3 + 1;
    showUnitPrice();
}

void ReadyMixedEditor::showUnitPrice()
{
    // A unit quantity of 0 shows no price rather than a division's overflow.
    editor::updateUnitPriceText(unitPriceText_, pricing_, tableIndex(), priceBasis_, head_.unitQuantityText,
                                head_.coefficientText);
}

void ReadyMixedEditor::recompute()
{
    pricing::CostOptions options;
    options.offshore = offshoreTable_;
    options.splitLine = pricing::SplitLinePricing::BasePriceOnly;
    editor::priceEditorLines(pricing_, tableIndex(), lines_, options, [](editor::EditorLine& l) {
        // The mixing lines carry no cost here: it belongs to the ready-mixed
        // concrete's price, and the save drops them.
        if (isMixer(l.code) || l.code == codes::mixingAndHaul) {
            // The lines stay in lines_ with nothing to count. The first replacement of another
            // concrete can still be priced, since the mixer amount and haul price it needs were
            // kept by load and are not read from these lines.
            l.consumption = 0;
            l.prices = {};
        }
    });
    // Taken after the pricing call, which fills the class totals; save writes amounts_ to the
    // file, so a change to the lines has to pass through here first.
    amounts_ = pricing_.classTotals.tableAmounts();
    showUnitPrice();
}

bool ReadyMixedEditor::replace(int n, const Chooser& choose)
{
    // Lines are counted from 1, as in the running numbers of the list.
    if (n < 1 || n > lineCount())
        return false;
    const QString oldCode = line(n).code;
    if (!oldCode.startsWith(QLatin1String("26"))) {
        prompter_.message(QStringLiteral("请选择混凝土！"));
        return false;
    }
    if (prompter_.ask(QStringLiteral("是否在当前位置上替换商品混凝土？"), Prompter::Buttons::YesNo, Prompter::Answer::No,
                      Prompter::Icon::Question)
        != Prompter::Answer::Yes)
        return false;
    const editor::ResourceInfo& oldInfo = line(n).info;
    // The old grade and the price difference are worked out before the line's code, library data
    // and prices are overwritten further down.
    const QString replacedGrade = editor::ReplacedGradeOf(oldInfo.found ? oldInfo.detail.toString() : QString());
    const double quantity = line(n).consumption;
    const bool readyAlready = isReadyMixedCode(oldCode);
    // A surcharge formed at the first replacement carries over to later ones.
    const double priceDiff = readyAlready ? line(n).prices[0] - (oldInfo.found ? oldInfo.basePrice : 0) : 0;

    // Nothing changes until a ready-mixed concrete is chosen and found.
    const std::optional<QString> chosen = choose(oldCode);
    if (!chosen)
        return false;
    Result<editor::ResourceInfo> info = sources_->resource(editor::Library::BasePrice, *chosen);
    if (!info.ok()) {
        showErrorMessage(prompter_, info.status(), QStringLiteral("基价库未能读取，商品混凝土没有替换。"));
        return false;
    }
    if (!info->found) {
        prompter_.message(QStringLiteral("基价库中没有商品混凝土“%1”，没有替换。").arg(chosen->trimmed()));
        return false;
    }

    // The market and comparison prices are asked before anything changes:
    // Cancel on either abandons the replacement, and the line keeps its
    // concrete, its components and its prices, never a price of 0 nobody
    // typed. A typed price is kept as it is.
    std::optional<double> market = inputfilters::askNumberOrCancel(
        prompter_, QStringLiteral("请输入商品混凝土市场价："), QString(), QStringLiteral("0"), QStringLiteral("市场价"));
    std::optional<double> comparison;
    if (market)
        comparison = inputfilters::askNumberOrCancel(prompter_, QStringLiteral("请输入商品混凝土比选价："), QString(),
                                                     QStringLiteral("0"), QStringLiteral("比选价"));
    if (!market || !comparison) {
        prompter_.message(QStringLiteral("没有输入单价，商品混凝土没有替换，估价表未作改动。"), Prompter::Buttons::Ok,
                          Prompter::Icon::Information);
        return false;
    }

    const int components = editor::ComponentRunLength(lines_, n);
    lines_.erase(lines_.begin() + n, lines_.begin() + n + components);
    editor::EditorLine& replaced = lines_[size_t(n - 1)];
    replaced.code = *chosen;
    replaced.info = *info;
    if (readyAlready) {
        replaced.prices[0] = rounding::cents(priceDiff + info->basePrice);
    } else {
        // A first replacement forms the surcharge from the values load kept, with the quantity of
        // this line. The mark goes in front of the table's name here and not in the other branch,
        // so exchanging the same line again does not repeat it.
        const double i = increment(mixerAmount_, splitLinePrice_, machinePct_, materialPct_, quantity);
        replaced.prices[0] = rounding::cents(i + info->basePrice);
        head_.nameText = kReadyMark + head_.nameText;
    }
    replaced.prices[1] = *market;
    replaced.prices[2] = *comparison;
    const QString grade = gradeOf(info->detail.toString());
    head_.nameText = editor::NameWithGradeReplaced(head_.nameText, replacedGrade, grade);
    // Comes last because it prices the lines as they now stand, including the removed components
    // and the emptied mixing lines.
    recompute();
    return true;
}

QString ReadyMixedEditor::kindLetterToSave() const
{
    QString letter = editor::changedLinesLetter(head_.kindLetter.trimmed(), linesAdjusted_);
    // A coefficient other than 1 outranks the letter the lines would give: with 1.1 the table is
    // saved as "*" whether or not its lines were adjusted.
    if (num::val(head_.coefficientText) != 1)
        letter = QStringLiteral("*");
    return letter;
}

bool ReadyMixedEditor::save(Progress& progress)
{
    if (lines_.empty()) {
        prompter_.message(QStringLiteral("工料机项目为0！"));
        return false;
    }
    editor::SavedHeader header;
    header.number = number_;
    header.name = head_.nameText;
    header.unit = head_.unitText.trimmed();
    header.unitQuantity = head_.unitQuantity;
    header.quantity = head_.quantity;
    header.coefficient = coefficient_;
    header.letter = kindLetterToSave();
    header.amounts = amounts_;
    // The file is written before the shared record is touched, so when this fails the record's
    // name and letter still match the file and the edited lines remain for another try.
    Status saved = editor::SaveEditedTable(*sources_, open_, header, lines_, false);
    if (!saved.ok()) {
        showErrorMessage(prompter_, saved, QStringLiteral("估价表没有保存，工程文件未作改动。"));
        return false;
    }
    pricing::TableTotals& record = pricing_.tables[size_t(tableIndex())];
    record.setAmounts(amounts_);
    record.gjbxh = qint16(number_);
    record.delx = header.letter;
    record.demc = head_.nameText;
    // From here on cancel returns to the amounts just saved and no longer to those read by load.
    savedTotals_ = amounts_;
    // The table is saved; an analysis that fails is told and stays stale.
    Status analysed = analysis::AnalyseResources(sources_->project, settings_, open_, &progress);
    if (!analysed.ok())
        showErrorMessage(prompter_, analysed, QStringLiteral("料机分析没有完成，输出报表前将重新分析。"));
    return true;
}

void ReadyMixedEditor::cancel()
{
    // Puts back the amounts in the shared pricing state and nothing else; the editor's own lines,
    // name and amounts_ keep their edits until the next load. The test keeps the array from being
    // indexed when there is no table number.
    if (number_ >= 1)
        pricing_.tables[size_t(tableIndex())].setAmounts(savedTotals_);
}

} // namespace readymix
