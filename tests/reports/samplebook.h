/*
 * Builds a two-sheet book from fixed values, so what each cell holds is known in advance. The
 * first sheet is filled from the title down, with formats, merges and borders laid over ranges
 * given as first row, first column, last row, last column. The second holds two texts and sets no
 * layout of its own.
 */
#pragma once

#include "reports/sheet.h"

// A small report sheet with what the output paths must carry: Chinese texts,
// a merged title, a bordered heading block, numbers under number formats,
// columns of different widths, a landscape page; plus a second sheet.
inline reports::SheetBook sampleBook()
{
    using namespace reports;
    Sheet s(QStringLiteral("取费汇总"));
    s.pageSetup.landscape = true;
    s.pageSetup.leftMargin = 0.75;
    s.pageSetup.topMargin = 1.0;
    s.defaultRowHeight = 360;
    s.showGridLines = false;
    s.setColWidth(1, 2000);
    s.setColWidth(2, 6000);
    s.setColWidth(3, 3500);
    s.setColWidth(4, 3500);
    s.setRowHeight(1, 900);

    s.setText(1, 1, QStringLiteral("单位工程取费汇总表"));
    s.updateFormat({1, 1, 1, 4}, [](CellFormat& f) {
        f.fontSize = 16;
        f.bold = true;
        f.align = HAlign::Center;
    });
    s.merge({1, 1, 1, 4});
    const QString heads[] = {QStringLiteral("序号"), QStringLiteral("工程或费用名称"), QStringLiteral("市场价（元）"),
                             QStringLiteral("比选价（元）")};
    for (int c = 1; c <= 4; ++c)
        s.setText(2, c, heads[c - 1]);
    s.updateFormat({2, 1, 2, 4}, [](CellFormat& f) {
        f.align = HAlign::Center;
        f.bold = true;
    });
    const struct {
        const char* name;
        double market;
        double comparison;
    } rows[] = {
        {"直接工程费", 1234567.891, 1200000},
        {"其他直接费", 12.5, 11.25},
        {"间接费", 3087.5, 2999.995},
    };
    // Three entries fill rows 3 to 5. The ranges below and the total in row 6 are constants, so a
    // fourth entry would land on the total row unless they move too.
    int r = 3;
    for (const auto& row : rows) {
        s.setNumber(r, 1, r - 2);
        s.setText(r, 2, QString::fromUtf8(row.name));
        s.setNumber(r, 3, row.market);
        s.setNumber(r, 4, row.comparison);
        ++r;
    }
    s.updateFormat({3, 1, 5, 1}, [](CellFormat& f) { f.align = HAlign::Center; });
    // The cells keep more decimals than this format shows: 1234567.891 has three, the format two.
    s.updateFormat({3, 3, 5, 4}, [](CellFormat& f) {
        f.align = HAlign::Right;
        f.numberFormat = QStringLiteral("0.00");
    });
    s.setText(6, 2, QStringLiteral("合计"));
    s.merge({6, 2, 6, 4});
    // Starts at row 2, which leaves the title outside the ruled block.
    s.setBorders({2, 1, 6, 4}, kBorderThin);

    Sheet second(QStringLiteral("说明"));
    second.setText(1, 1, QStringLiteral("编制说明"));
    second.setText(2, 1, QStringLiteral("本表按市场价编制。"));

    SheetBook book;
    // Moved in, so neither local sheet may be read afterwards.
    book.sheets.push_back(std::move(s));
    book.sheets.push_back(std::move(second));
    return book;
}
