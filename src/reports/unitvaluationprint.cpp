// 单位估价表 (print item 60) on paper: A4 landscape, every estimate table on
// pages of its own.
//
// Per table: the header (title, the table line, the ruled column captions),
// the four total rows, one row per line, the coefficient row. Rows are 5 mm
// from 53 mm; a page ends after a line row once the next row's top passes
// 185 mm, and the next page repeats the header (not the total rows). The
// coefficient row follows the last line without a test. A table's first page
// holds up to 23 lines (rows at 73 to 183), every further page 27.

#include "reports/unitvaluation.h"

#include "common/numtext.h"
#include "reports/bandedpage.h"

namespace reports {

namespace {

const QString kSong = QStringLiteral("宋体");
constexpr int kBodyTop = 53;
constexpr int kLastRowTop = 185;
constexpr int kRow = 5;

void drawHeader(BandedPage& page, const ValuationTable& t, bool market)
{
    PageSurface& s = page.surface();
    s.setFont(QStringLiteral("黑体"), 12, false);
    s.drawText(125, 20, t.delx == QLatin1String("L") ? QStringLiteral("补  充  单  位  估  价  表 ")
                                                     : QStringLiteral("  单  位  估  价  表 "));
    s.setFont(kSong, 10, true);
    s.drawText(10, 30, QStringLiteral("序号：") + QString::number(t.gjbxh));
    s.drawText(30, 30,
               QStringLiteral("项目名称：") + (t.delx == QLatin1String("*") ? QStringLiteral("*") : QString()) + t.demc);
    s.drawText(180, 30, QStringLiteral("单位：") + t.quotaUnit());
    s.drawText(245, 30, QStringLiteral("定额编号：") + t.quotaNumber(false));

    s.drawLine(10, 35, 275, 35);
    for (double x : {10, 25, 120, 135, 165, 215, 275})
        s.drawLine(x, 35, x, 53);
    s.drawLine(165, 44, 275, 44);
    for (double x : {190, 245})
        s.drawLine(x, 44, x, 53);
    s.drawLine(10, 53, 275, 53);

    s.drawText(11, 41, QStringLiteral(" 序号"));
    s.drawText(52, 41, QStringLiteral("  项  目  名  称 "));
    s.drawText(121, 41, QStringLiteral(" 单 位"));
    s.drawText(142, 41, QStringLiteral("  数 量"));
    s.drawText(180, 37, QStringLiteral("单 价（元）"));
    s.drawText(168, 47, QStringLiteral("   基 价"));
    s.drawText(191, 47, market ? QStringLiteral("   市 场 价") : QStringLiteral("   比 选 价"));
    s.drawText(235, 37, QStringLiteral("合 价（元）"));
    s.drawText(219, 47, QStringLiteral("    基 价"));
    s.drawText(254, 47, market ? QStringLiteral("市 场 价") : QStringLiteral("比 选 价"));
    s.setFont(kSong, 10, false);
}

BandRow totalRow(const QString& caption, double base, double second)
{
    BandRow row;
    row.height = kRow;
    row.edges = {10, 215, 245, 275};
    row.ruleLeft = 10;
    row.ruleRight = 275;
    row.add(26, caption);
    row.addNumber(216, num::format(base, 2));
    row.addNumber(246, num::format(second, 2));
    return row;
}

BandRow lineRow(const ValuationLine& l)
{
    BandRow row;
    row.height = kRow;
    row.edges = {10, 25, 120, 135, 165, 190, 215, 245, 275};
    row.ruleLeft = 10;
    row.ruleRight = 275;
    if (!l.number.isNull())
        row.add(11, l.number.toString());
    row.add(26, l.name + QStringLiteral("   ") + l.spec);
    row.add(124, l.unit);
    if (l.bracketed) {
        // The brackets stand outside the number box, so the digits keep
        // their column.
        row.add(136, QStringLiteral("("));
        row.addNumber(136, l.quantity + QStringLiteral(")"), kTextDy, kNumberDigits + 1);
    } else {
        row.addNumber(136, l.quantity);
    }
    row.addNumber(166, l.baseUnitPrice);
    row.addNumber(191, l.secondUnitPrice);
    row.addNumber(216, l.baseAmount);
    row.addNumber(246, l.secondAmount);
    return row;
}

// The coefficient row: texts only, no rules.
BandRow coefficientRow(const ValuationTable& t)
{
    BandRow row;
    row.height = kRow;
    row.ruled = false;
    row.add(11, QStringLiteral("调整系数：") + num::format(t.factor, 3));
    row.add(166, QStringLiteral("每") + t.dedw);
    row.add(191, QStringLiteral("单价"));
    row.addNumber(216, num::format(t.base[0] * t.factor / t.degclsl, 2));
    row.addNumber(246, num::format(t.second[0] * t.factor / t.degclsl, 2));
    return row;
}

} // namespace

Status drawUnitValuation(const Valuation& valuation, PageSurface& surface)
{
    if (valuation.tables.empty())
        return Status::success(); // nothing taken: no document at all
    BandedPage::Layout layout;
    layout.bodyTop = kBodyTop;
    layout.lastRowTop = kLastRowTop;
    layout.lazyBreak = true;
    BandedPage page(surface, layout, BandedPage::Frame{});
    page.start(Orientation::Landscape, kSong, 10);
    const bool market = valuation.market;
    for (const ValuationTable& t : valuation.tables) {
        if (!page.ok())
            break;
        // Each table starts on a page of its own; a page no row reaches is
        // never begun, so the document ends on its last table's page.
        page.endPage();
        page.setHeader([&t, market](BandedPage& p) { drawHeader(p, t, market); });
        const std::array<QString, 4> captions{QStringLiteral("合    计"), QStringLiteral("其中：人工费"),
                                              QStringLiteral("      材料费"), QStringLiteral("      船机费")};
        for (size_t i = 0; i < 4; ++i) {
            page.draw(totalRow(captions[i], t.base[i], t.second[i]));
            page.moveDown(kRow);
        }
        for (const ValuationLine& l : t.lines) {
            page.draw(lineRow(l));
            page.advance(kRow);
        }
        page.draw(coefficientRow(t));
        page.moveDown(kRow);
    }
    return page.finish();
}

} // namespace reports
