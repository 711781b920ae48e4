#include "reports/catalogue.h"

namespace reports {

namespace {

struct Row {
    int level;
    const char* text;
};

const Row kDisplay[] = {
    {1, " 1. 概、预算表"},   {1, " 2. 主材汇总表"},   {1, " 3. 船机汇总表"}, {1, " 4. 主材综合分析表"},
    {1, " 5. 工料机单价表"}, {1, " 6. 单位估价表"},   {1, " 7. 各类取费表"}, {1, " 8. 工料机分析表"},
    {1, " 9. 工料机清单"},   {1, " 10. 投标报价表"}, {1, " 11. 专项费用表"},
};

// Codes 51 .. 77 by position; the last entry (77) is for preliminary estimates only.
const Row kPrint[] = {
    {1, " 1. 概、预算表"},
    {1, " 2. 主材汇总表"},
    {1, " 3. 船机汇总表"},
    {1, " 4. 主材综合分析表"},
    {1, " 5. 工料机单价表"},
    {2, " 1. 人工、材料单价表"},
    {2, " 2. 复合材料单价表"},
    {2, " 3. 船机单价表"},
    {2, " 4. 工料机单价表"},
    {1, " 6. 单位估价表"},
    {1, " 7. 其他成果表"},
    {2, " 1. 取费汇总表"},
    {2, " 2. 取费明细表"},
    {2, " 3. 专项费用表"},
    {2, " 4. 工料分析表"},
    {2, " 5. 船机分析表"},
    {2, " 6. 工料清单"},
    {2, " 7. 船机清单"},
    {2, " 8. 投标报价表"},
    {2, " 9. 封面打印"},
    {2, " 10. 主要成果表"},
    {2, " 11. 单位工程工程量清单"},
    {2, " 12. 单位估价分析汇总表1"},
    {2, " 13. 单位估价分析汇总表2"},
    {2, " 14. 单位估价分析表"},
    {2, " 15. 清单项目费用计算表"},
    {2, " 16. 单位工程估算表"},
};

constexpr int kFirstPrintCode = 51;
constexpr int kInvestEstimateCode = 77;

// What one print entry shows. Boxes a report does not read are hidden, so
// that nothing on screen claims to act when it does not; the group headings
// keep the price and Check1 boxes as they were.
enum class Box { Hidden, Shown, Keep };
struct PrintOptions {
    int code;
    Box check1;
    bool excel;
    Box prices;
};

const PrintOptions kPrintOptions[] = {
    {51, Box::Shown, true, Box::Shown},   {52, Box::Hidden, true, Box::Hidden},
    {53, Box::Hidden, true, Box::Hidden}, {54, Box::Hidden, false, Box::Hidden},
    {55, Box::Keep, false, Box::Keep},    {56, Box::Hidden, true, Box::Hidden},
    {57, Box::Hidden, true, Box::Hidden}, {58, Box::Hidden, true, Box::Hidden},
    {59, Box::Hidden, true, Box::Hidden}, {60, Box::Shown, true, Box::Shown},
    {61, Box::Keep, false, Box::Keep},    {62, Box::Hidden, true, Box::Shown},
    {63, Box::Hidden, true, Box::Hidden}, {64, Box::Hidden, true, Box::Hidden},
    {65, Box::Hidden, false, Box::Hidden}, {66, Box::Hidden, false, Box::Hidden},
    {67, Box::Hidden, true, Box::Shown},  {68, Box::Hidden, true, Box::Shown},
    {69, Box::Hidden, true, Box::Shown},  {70, Box::Hidden, false, Box::Hidden},
    {71, Box::Hidden, true, Box::Hidden}, {72, Box::Hidden, true, Box::Shown},
    {73, Box::Hidden, true, Box::Shown},  {74, Box::Hidden, true, Box::Shown},
    {75, Box::Shown, true, Box::Shown},   {76, Box::Hidden, true, Box::Shown},
    {77, Box::Hidden, true, Box::Shown},
};

void apply(Box box, bool& shown)
{
    if (box != Box::Keep)
        shown = box == Box::Shown;
}

} // namespace

std::vector<CatalogueEntry> catalogue(Catalogue which, int estimateKind)
{
    std::vector<CatalogueEntry> entries;
    if (which == Catalogue::Display) {
        int code = 1;
        for (const Row& row : kDisplay)
            entries.push_back({code++, row.level, QString::fromUtf8(row.text), false});
        return entries;
    }
    int code = kFirstPrintCode;
    for (const Row& row : kPrint) {
        if (code == kInvestEstimateCode && estimateKind != 1)
            break;
        entries.push_back({code, row.level, QString::fromUtf8(row.text), isGroupHeading(code)});
        ++code;
    }
    return entries;
}

bool isGroupHeading(int code)
{
    return code == 55 || code == 61;
}

void switchCatalogue(Catalogue which, OptionView& view)
{
    view.paperEnabled = which == Catalogue::Print;
    if (which == Catalogue::Print) {
        view.pricesShown = true;
        view.check1Shown = true;
    }
}

void selectEntry(Catalogue which, int code, OptionView& view, OutputOptions& options)
{
    view.excelShown = false;
    if (which == Catalogue::Display) {
        view.check1Shown = code == 1;
        if (code == 1)
            view.check1Caption = QStringLiteral(" 小计");
        view.pricesShown = code != 2;
        return;
    }
    for (const PrintOptions& row : kPrintOptions) {
        if (row.code != code)
            continue;
        apply(row.check1, view.check1Shown);
        view.excelShown = row.excel;
        apply(row.prices, view.pricesShown);
        if (code == 51)
            view.check1Caption = QStringLiteral(" 小计");
        if (code == 60 || code == 75)
            view.check1Caption = QStringLiteral(" 选择估价表");
        if (code == 75)
            options.check1 = true;
        return;
    }
}

OutputOptions effectiveOptions(const OptionView& view, const OutputOptions& options)
{
    OutputOptions effective = options;
    effective.excel = options.excel && view.excelShown && view.paperEnabled;
    effective.check1 = options.check1 && view.check1Shown;
    return effective;
}

} // namespace reports
