#pragma once

// The floor of a workbook export: the cells of a filled book written straight
// with libxlsxwriter, texts and numbers under their number formats, without
// the layout (borders, merges, widths) the export adds.

#include "reports/sheet.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <xlsxwriter.h>

// The cells of every sheet of a book, written straight with libxlsxwriter.
inline QString writeCellsStraight(const reports::SheetBook& book, const QString& path)
{
    lxw_workbook* workbook = workbook_new(path.toUtf8().constData());
    if (!workbook)
        return QStringLiteral("workbook not created");
    std::map<QString, lxw_format*> formats;
    int number = 0;
    for (const reports::Sheet& sheet : book.sheets) {
        lxw_worksheet* ws = workbook_add_worksheet(workbook, QByteArray::number(++number).constData());
        for (int r = 1; r <= sheet.lastRow(); ++r) {
            for (int c = 1; c <= sheet.lastCol(); ++c) {
                if (sheet.isBlank(r, c))
                    continue;
                const QString numberFormat = sheet.format(r, c).numberFormat;
                lxw_format*& format = formats[numberFormat];
                if (!format) {
                    format = workbook_add_format(workbook);
                    format_set_font_name(format, "宋体");
                    if (!numberFormat.isEmpty())
                        format_set_num_format(format, numberFormat.toUtf8().constData());
                }
                if (sheet.isNumber(r, c))
                    worksheet_write_number(ws, lxw_row_t(r - 1), lxw_col_t(c - 1), sheet.number(r, c), format);
                else
                    worksheet_write_string(ws, lxw_row_t(r - 1), lxw_col_t(c - 1),
                                           sheet.text(r, c).toUtf8().constData(), format);
            }
        }
    }
    return workbook_close(workbook) == LXW_NO_ERROR ? QString() : QStringLiteral("workbook not written");
}
