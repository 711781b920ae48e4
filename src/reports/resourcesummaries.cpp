// 主材汇总表 and 船机汇总表: the main-material and ship/machine summary
// printouts (print items 52 and 53).

#include "common/database.h"
#include "common/numtext.h"
#include "reports/analysisprintouts.h"
#include "reports/bandedpage.h"
#include "reports/pagesurface.h"

#include <QSqlQuery>

#include <array>

namespace reports {

namespace {

const QString kSong = QStringLiteral("宋体");
const QString kHei = QStringLiteral("黑体");

// Both summaries: lines of 5 mm from 50 mm; a page is full once a line
// reaches 250 mm.
constexpr int kBodyTop = 50;
// Line tops run 50, 55, 60 and so on; 245 is the last one below this limit, which makes 40 lines
// to a page.
constexpr int kLastRowTop = 249;
constexpr int kLine = 5;
constexpr double kLeft = 10;
constexpr double kRight = 175;

// A Null quantity stays blank rather than showing as a zero. The factor is applied before the
// formatting to three decimals, so 2.5 with a factor of 1.05 is formatted from 2.625.
QString numberOrEmpty(const QVariant& value, double factor = 1)
{
    return value.isNull() ? QString() : num::format(value.toDouble() * factor, 3);
}

// The header of both: title, project line with the page label, the caption
// line ruled at the columns' boundaries. `shift` moves the whole page right.
struct HeaderText {
    // Position before the page shift; drawSummaryHeader adds the shift itself.
    double x;
    const char* text;
};

// All positions come in unshifted and get the shift here, so a caller that adds it beforehand
// would move them twice. codeX has a second role: it limits the room for the project name, which
// is 80 - 10 = 70 mm in the main-material summary. That width needs no shift, as both of its ends
// move together.
void drawSummaryHeader(BandedPage& page, const PrintedProject& project, double shift, const char* title,
                       double codeX, double pageX, const std::vector<double>& edges,
                       const std::vector<HeaderText>& captions)
{
    PageSurface& s = page.surface();
    s.setFont(kHei, 12, false);
    s.drawText(70 + shift, 20, QString::fromUtf8(title));
    s.setFont(kSong, 10, true);
    // A long project name is set smaller rather than over the code.
    drawInRoom(s, 10 + shift, 35, QStringLiteral("工程名称：") + project.name, codeX - 10, kSong, 10, true);
    s.drawText(codeX + shift, 35, QStringLiteral("工程代号：") + project.code);
    s.drawText(pageX + shift, 35, page.pageLabel(QStringLiteral("页号:")));
    s.drawLine(kLeft + shift, 40, kRight + shift, 40);
    for (double x : edges)
        s.drawLine(x + shift, 40, x + shift, 50);
    s.drawLine(kLeft + shift, 50, kRight + shift, 50);
    for (const HeaderText& caption : captions)
        s.drawText(caption.x + shift, 43, QString::fromUtf8(caption.text));
    // Switches the flag used for the header texts off again, so that the body lines drawn next do
    // not take it over.
    s.setFont(kSong, 10, false);
}

// The signature line at y.
void drawSignatures(PageSurface& s, const PrintedProject& project, double shift, double y)
{
    s.drawText(10 + shift, y, QStringLiteral("编  制：") + project.compiler);
    s.drawText(130 + shift, y, QStringLiteral("复  核：") + project.checker);
}

// Gives an empty line with its rules already shifted. The texts are added by the caller, who has
// to add the same shift to their positions or they will stand outside their columns.
BandRow ruledLine(const std::vector<double>& edges, double shift)
{
    BandRow row;
    row.height = kLine;
    for (double x : edges)
        row.edges.push_back(x + shift);
    row.ruleLeft = kLeft + shift;
    row.ruleRight = kRight + shift;
    return row;
}

// ----- 主材汇总表 ----------------------------------------------------------------

// The page stands 10 mm further right than the vessel summary's.
constexpr double kMainShift = 10;
// Unshifted; the first and last edge equal kLeft and kRight, so the vertical rules meet the ends
// of the horizontal ones. On the page they stand at 20 and 185.
const std::vector<double> kMainEdges = {10, 25, 125, 145, 175};

struct ClassHeading {
    int zcxh;
    const char* heading;
};
// Must stay in ascending order, because mainMaterialClassHeading keeps the last entry that does
// not exceed the class. The numbers left out inherit: 12 takes the heading of 11, and 19 to 23
// take that of 18.
const ClassHeading kClassHeadings[] = {
    {1, "黑色金属"},       {2, "有色金属"},       {3, "木材竹材及制品"}, {4, "水泥及制品"},
    {5, "砂石砖瓦"},       {6, "玻璃及陶瓷制品"}, {7, "塑料及橡胶制品"}, {8, "石棉及制品"},
    {9, "焊接材料"},       {10, "油漆及涂料"},    {11, "耐火材料"},      {13, "油品及化工材料"},
    {14, "金属制品及五金"}, {15, "管材"},          {16, "阀门、管件"},    {17, "水暖煤热器材"},
    {18, "电缆电线"},      {24, "其他材料"},      {26, "复合材料"},
};
// Limits the heading lookup and also the query, so rows with a higher class number do not reach
// the summary.
constexpr int kLastClass = 26;
// The classes raised by 5 % in a preliminary estimate (概算).
constexpr int kRaisedClasses = 3;
// A fixed raise, whereas readMainMaterialLines takes its factor from the fee result.
constexpr double kRaise = 1.05;

// ----- 船机汇总表 ----------------------------------------------------------------

const std::vector<double> kVesselEdges = {10, 25, 75, 125, 145, 175};

} // namespace

// Runs through the whole table and lets each entry up to zcxh replace the one before. Class 25
// therefore ends with the heading of 24; 0 and 27 give an empty text.
QString mainMaterialClassHeading(int zcxh)
{
    if (zcxh < 1 || zcxh > kLastClass)
        return QString();
    QString heading;
    for (const ClassHeading& c : kClassHeadings) {
        if (c.zcxh <= zcxh)
            heading = QString::fromUtf8(c.heading);
    }
    return heading;
}

// Groups the rows in a single pass, which relies on the query sorting by zcxh first. Classes
// without rows do not appear. The raise is already in the quantity texts, so the drawing does no
// arithmetic.
Result<MainMatSummary> loadMainMatSummary(const QSqlDatabase& project, int estimateKind)
{
    MainMatSummary summary;
    Result<PrintedProject> info = readPrintedProject(project);
    if (!info.ok())
        return info.status();
    summary.project = *info;
    Result<QSqlQuery> q =
        db::exec(project,
                 QStringLiteral("select zcxh, clmc, cldw, clyl from zcsyk where zcxh between 1 and ? "
                                "order by zcxh, clxh, rowid"),
                 {kLastClass}, QStringLiteral("读取主材汇总表"));
    if (!q.ok())
        return q.status();
    // 0 lies outside the queried range, so the first row opens a class and classes.back() below
    // has an element to refer to.
    int current = 0;
    while (q->next()) {
        const int zcxh = q->value(0).toInt();
        // Grouping goes by number, not by heading: if classes 11 and 12 both have rows, they form
        // two groups with the same heading.
        if (zcxh != current) {
            current = zcxh;
            summary.classes.push_back(MainMatSummary::Class{mainMaterialClassHeading(zcxh), {}});
        }
        // Only estimate kind 1 raises, and only classes 1 to 3: a quantity of 100 becomes 105 in
        // class 3 and stays 100 in class 4.
        const double factor = estimateKind == 1 && zcxh <= kRaisedClasses ? kRaise : 1;
        summary.classes.back().materials.push_back(
            MainMatSummary::Material{q->value(1).toString(), q->value(2).toString(), numberOrEmpty(q->value(3), factor)});
    }
    return summary;
}

// Draws a numbered heading line for each class and its materials below it, then returns the
// outcome through finish(). An empty summary runs no loop but still goes through start and finish.
Status drawMainMatSummary(const MainMatSummary& summary, const OutputOptions& options, PageSurface& surface)
{
    // Being constexpr, it can be used in the two lambdas without a capture.
    constexpr double shift = kMainShift;
    const auto header = [&summary](BandedPage& page) {
        drawSummaryHeader(page, summary.project, shift, "主  材  汇  总  表", 80, 145, kMainEdges,
                          {{12, " 序号"}, {50, "   材  料  名  称 "}, {129, " 单 位"}, {153, " 数 量 "}});
    };
    // Signed once, 1 mm below the last rule.
    const auto signOff = [&summary](BandedPage& page) {
        drawSignatures(page.surface(), summary.project, shift, page.signOffY());
    };
    BandedPage::Layout layout;
    layout.bodyTop = kBodyTop;
    layout.lastRowTop = kLastRowTop;
    layout.signOffDy = 1;
    // Turns off signing on each page, which drawVesselSummary leaves on by not setting this field.
    layout.signOffEveryPage = false;
    BandedPage page(surface, layout, BandedPage::Frame{header, signOff});
    page.start(Orientation::Portrait, kSong, 10, options.paper);
    int counter = 0;
    for (const MainMatSummary::Class& c : summary.classes) {
        // Once the page reports a failure no further class is begun; finish() below hands the
        // status to the caller.
        if (!page.ok())
            break;
        BandRow heading = ruledLine(kMainEdges, shift);
        // The counter numbers the classes printed, not the class codes: with rows only in classes
        // 1 and 4 the headings are numbered 1 and 2. It runs on across page breaks.
        heading.add(12 + shift, QString::number(++counter));
        heading.add(35 + shift, c.heading);
        page.draw(heading);
        // The heading stays with its first material line.
        page.moveDown(kLine);
        for (const MainMatSummary::Material& m : c.materials) {
            BandRow line = ruledLine(kMainEdges, shift);
            line.add(45 + shift, m.name);
            line.add(132 + shift, m.unit);
            line.addNumber(147 + shift, m.quantity);
            page.draw(line);
            page.advance(kLine);
        }
    }
    return page.finish();
}

// Takes the rows as stored, without grouping or raise, in cjbh order with rowid deciding between
// equal codes. A Null quantity becomes an empty text through numberOrEmpty.
Result<VesselSummary> loadVesselSummary(const QSqlDatabase& project)
{
    VesselSummary summary;
    Result<PrintedProject> info = readPrintedProject(project);
    if (!info.ok())
        return info.status();
    summary.project = *info;
    Result<QSqlQuery> q = db::exec(project, QStringLiteral("select xh, mc, bz, dw, sl from cjtotal order by cjbh, rowid"),
                                   {}, QStringLiteral("读取船机汇总表"));
    if (!q.ok())
        return q.status();
    while (q->next())
        summary.rows.push_back(VesselSummary::Row{q->value(0).toString(), q->value(1).toString(),
                                                  q->value(2).toString(), q->value(3).toString(),
                                                  numberOrEmpty(q->value(4))});
    return summary;
}

// Uses the same header, line and signature helpers as the main-material summary, but with a shift
// of 0, so the positions below are the final ones on the page.
Status drawVesselSummary(const VesselSummary& summary, const OutputOptions& options, PageSurface& surface)
{
    const auto header = [&summary](BandedPage& page) {
        drawSummaryHeader(page, summary.project, 0, "船  机  汇  总  表", 75, 140, kVesselEdges,
                          {{12, " 序 号"}, {33, "  船  机  名  称 "}, {92, " 规  格 "}, {127, "  单位"}, {153, " 数 量 "}});
    };
    // Every page is signed, one empty line below its last rule.
    const auto signOff = [&summary](BandedPage& page) {
        drawSignatures(page.surface(), summary.project, 0, page.signOffY());
    };
    BandedPage::Layout layout;
    layout.bodyTop = kBodyTop;
    layout.lastRowTop = kLastRowTop;
    // One line of 5 mm plus the 1 mm that the main-material summary also leaves.
    layout.signOffDy = 6;
    BandedPage page(surface, layout, BandedPage::Frame{header, signOff});
    page.start(Orientation::Portrait, kSong, 10, options.paper);
    // Counts by index because the last row has to be told apart from the others when moving on.
    for (size_t i = 0; i < summary.rows.size() && page.ok(); ++i) {
        const VesselSummary::Row& r = summary.rows[i];
        BandRow line = ruledLine(kVesselEdges, 0);
        line.add(12, r.number);
        line.add(26, r.name);
        line.add(77, r.spec);
        line.add(130, r.unit);
        line.addNumber(150, r.quantity);
        page.draw(line);
        // The last line ends the document on its own page, full or not.
        if (i + 1 < summary.rows.size())
            page.advance(kLine);
        else
            page.moveDown(kLine);
    }
    return page.finish();
}

} // namespace reports
