#include "reports/xlsxexport.h"

#include "common/database.h"
#include "reports/sheet.h"

#include <QFile>
#include <QHash>

#include <xlsxwriter.h>

namespace reports {

namespace {

const QString kOperation = QStringLiteral("写入Excel文件");
const QString kUserText = QStringLiteral("Excel文件未能写成。请确认文件没有在其他程序中打开、磁盘有空间，然后重新输出。");

Status failure(const QString& message)
{
    return Status::failure(kOperation, message, kExportFailed).withUserText(kUserText);
}

uint8_t alignOf(HAlign align)
{
    switch (align) {
    case HAlign::Left: return LXW_ALIGN_LEFT;
    case HAlign::Center: return LXW_ALIGN_CENTER;
    case HAlign::Right: return LXW_ALIGN_RIGHT;
    case HAlign::General: break;
    }
    return LXW_ALIGN_NONE;
}

uint8_t valignOf(VAlign align)
{
    switch (align) {
    case VAlign::Top: return LXW_ALIGN_VERTICAL_TOP;
    case VAlign::Bottom: return LXW_ALIGN_VERTICAL_BOTTOM;
    case VAlign::Center: break;
    }
    return LXW_ALIGN_VERTICAL_CENTER;
}

QString formatKey(const CellFormat& f)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8,%9,%10,%11")
        .arg(f.fontName)
        .arg(f.fontSize)
        .arg(f.bold)
        .arg(static_cast<int>(f.align))
        .arg(static_cast<int>(f.valign))
        .arg(f.wrap)
        .arg(f.numberFormat)
        .arg(f.borders[0])
        .arg(f.borders[1])
        .arg(f.borders[2])
        .arg(f.borders[3]);
}

// One xlsx format per distinct cell format of the book.
class FormatCache {
public:
    explicit FormatCache(lxw_workbook* workbook) : workbook_(workbook) {}

    lxw_format* get(const CellFormat& f)
    {
        const QString key = formatKey(f);
        if (lxw_format* known = formats_.value(key))
            return known;
        lxw_format* format = workbook_add_format(workbook_);
        format_set_font_name(format, f.fontName.toUtf8().constData());
        format_set_font_size(format, f.fontSize);
        if (f.bold)
            format_set_bold(format);
        format_set_align(format, alignOf(f.align));
        format_set_align(format, valignOf(f.valign));
        if (f.wrap)
            format_set_text_wrap(format);
        if (!f.numberFormat.isEmpty())
            format_set_num_format(format, f.numberFormat.toUtf8().constData());
        format_set_top(format, static_cast<uint8_t>(f.border(Side::Top)));
        format_set_left(format, static_cast<uint8_t>(f.border(Side::Left)));
        format_set_bottom(format, static_cast<uint8_t>(f.border(Side::Bottom)));
        format_set_right(format, static_cast<uint8_t>(f.border(Side::Right)));
        formats_.insert(key, format);
        return format;
    }

private:
    lxw_workbook* workbook_;
    QHash<QString, lxw_format*> formats_;
};

lxw_error writeCell(lxw_worksheet* ws, const Sheet& sheet, int row, int col, lxw_format* format)
{
    const auto r = static_cast<lxw_row_t>(row - 1);
    const auto c = static_cast<lxw_col_t>(col - 1);
    if (sheet.isNumber(row, col))
        return worksheet_write_number(ws, r, c, sheet.number(row, col), format);
    if (!sheet.isBlank(row, col))
        return worksheet_write_string(ws, r, c, sheet.text(row, col).toUtf8().constData(), format);
    return worksheet_write_blank(ws, r, c, format);
}

Status writeSheet(lxw_workbook* workbook, FormatCache& formats, const Sheet& sheet, int index)
{
    const QByteArray name = sheet.name.toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(workbook, name.isEmpty() ? nullptr : name.constData());
    if (!ws)
        return failure(QStringLiteral("sheet %1 \"%2\" could not be added").arg(index + 1).arg(sheet.name));

    const PageSetup& page = sheet.pageSetup;
    if (page.landscape)
        worksheet_set_landscape(ws);
    else
        worksheet_set_portrait(ws);
    worksheet_set_paper(ws, 9); // A4
    worksheet_set_margins(ws, page.leftMargin, page.rightMargin, page.topMargin, page.bottomMargin);
    worksheet_gridlines(ws, sheet.showGridLines ? LXW_SHOW_SCREEN_GRIDLINES : LXW_HIDE_ALL_GRIDLINES);
    worksheet_set_default_row(ws, sheet.defaultRowHeight / 20.0, LXW_FALSE);

    const int maxRow = sheet.maxRow();
    const int maxCol = sheet.maxCol();
    for (int col = 1; col <= maxCol; ++col)
        worksheet_set_column(ws, static_cast<lxw_col_t>(col - 1), static_cast<lxw_col_t>(col - 1),
                             sheet.colWidth(col) / 256.0, nullptr);
    for (int row = 1; row <= maxRow; ++row)
        if (sheet.rowHeight(row) != sheet.defaultRowHeight)
            worksheet_set_row(ws, static_cast<lxw_row_t>(row - 1), sheet.rowHeight(row) / 20.0, nullptr);

    // A merged range first, then every one of its cells with its own format
    // (the borders of the range's edges belong to its outer cells) and the
    // top-left value.
    for (const CellRange& m : sheet.merges()) {
        lxw_error e = worksheet_merge_range(ws, static_cast<lxw_row_t>(m.row1 - 1),
                                            static_cast<lxw_col_t>(m.col1 - 1), static_cast<lxw_row_t>(m.row2 - 1),
                                            static_cast<lxw_col_t>(m.col2 - 1), "",
                                            formats.get(sheet.format(m.row1, m.col1)));
        if (e != LXW_NO_ERROR)
            return failure(QStringLiteral("merge %1: %2").arg(m.toString(), QString::fromUtf8(lxw_strerror(e))));
    }
    for (int row = 1; row <= maxRow; ++row) {
        for (int col = 1; col <= maxCol; ++col) {
            const bool merged = sheet.mergeAt(row, col) != nullptr;
            const bool plain = sheet.isBlank(row, col) && sheet.format(row, col) == sheet.defaultFormat;
            if (plain && !merged)
                continue;
            lxw_error e = writeCell(ws, sheet, row, col, formats.get(sheet.format(row, col)));
            if (e != LXW_NO_ERROR)
                return failure(QStringLiteral("cell %1: %2")
                                   .arg(CellRange{row, col, row, col}.toString(),
                                        QString::fromUtf8(lxw_strerror(e))));
        }
    }
    return Status::success();
}

} // namespace

Status writeXlsx(const SheetBook& book, const QString& path)
{
    const QString temporary = path + QStringLiteral(".tmp");
    QFile::remove(temporary);
    lxw_workbook* workbook = workbook_new(QFile::encodeName(temporary).constData());
    if (!workbook)
        return failure(temporary + QStringLiteral(": the workbook could not be created"));
    FormatCache formats(workbook);
    Status written = Status::success();
    for (size_t i = 0; i < book.sheets.size() && written.ok(); ++i)
        written = writeSheet(workbook, formats, book.sheets[i], static_cast<int>(i));
    if (written.ok() && book.current > 0 && static_cast<size_t>(book.current) < book.sheets.size()) {
        if (lxw_worksheet* active = workbook_get_worksheet_by_name(
                workbook, book.sheets[static_cast<size_t>(book.current)].name.toUtf8().constData()))
            worksheet_activate(active);
    }
    // The workbook is closed (and freed) in every case; only then is the file complete.
    const lxw_error closed = workbook_close(workbook);
    if (written.ok() && closed != LXW_NO_ERROR)
        written = failure(temporary + QStringLiteral(": ") + QString::fromUtf8(lxw_strerror(closed)));
    if (written.ok()) {
        Status renamed = db::renameOver(temporary, path);
        if (!renamed.ok())
            written = failure(renamed.text());
    }
    if (!written.ok())
        QFile::remove(temporary);
    return written;
}

QString exportPath(const QString& workDir, const QString& reportName)
{
    return workDir + reportName + QStringLiteral(".xlsx");
}

} // namespace reports
