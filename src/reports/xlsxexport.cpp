#include "reports/xlsxexport.h"

#include "common/database.h"
#include "common/filedurability.h"
#include "common/prompter.h"
#include "reports/sheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <unordered_map>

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
    // A centred text runs over into empty neighbours on both sides in every
    // spreadsheet program, which shows a text centred across its run as the
    // sheet means it; "centre across selection" is read differently by them.
    case HAlign::CenterAcross:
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

struct FormatHash {
    size_t operator()(const CellFormat& f) const
    {
        return qHashMulti(0, f.fontName, f.fontSize, f.bold, static_cast<int>(f.align), static_cast<int>(f.valign),
                          f.wrap, f.numberFormat, f.borders[0], f.borders[1], f.borders[2], f.borders[3]);
    }
};

// One xlsx format per distinct cell format of the book, looked up by the
// format itself (a sheet asks for one for every cell it writes).
class FormatCache {
public:
    explicit FormatCache(lxw_workbook* workbook) : workbook_(workbook) {}

    lxw_format* get(const CellFormat& f)
    {
        if (const auto known = formats_.find(f); known != formats_.end())
            return known->second;
        lxw_format* format = workbook_add_format(workbook_);
        format_set_font_name(format, f.fontName.toUtf8().constData());
        format_set_font_size(format, f.fontSize);
        if (f.bold)
            format_set_bold(format);
        format_set_align(format, alignOf(f.align));
        format_set_align(format, valignOf(f.valign));
        if (f.wrap)
            format_set_text_wrap(format);
        if (!f.general())
            format_set_num_format(format, f.numberFormat.toUtf8().constData());
        format_set_top(format, static_cast<uint8_t>(f.border(Side::Top)));
        format_set_left(format, static_cast<uint8_t>(f.border(Side::Left)));
        format_set_bottom(format, static_cast<uint8_t>(f.border(Side::Bottom)));
        format_set_right(format, static_cast<uint8_t>(f.border(Side::Right)));
        formats_.emplace(f, format);
        return format;
    }

private:
    lxw_workbook* workbook_;
    std::unordered_map<CellFormat, lxw_format*, FormatHash> formats_;
};

lxw_error writeCell(lxw_worksheet* ws, const Sheet& sheet, int row, int col, lxw_format* format)
{
    const auto r = static_cast<lxw_row_t>(row - 1);
    const auto c = static_cast<lxw_col_t>(col - 1);
    if (const QString formula = sheet.formula(row, col); !formula.isEmpty())
        return worksheet_write_formula_num(ws, r, c, (QStringLiteral("=") + formula).toUtf8().constData(), format,
                                           sheet.number(row, col));
    if (sheet.isNumber(row, col))
        return worksheet_write_number(ws, r, c, sheet.number(row, col), format);
    if (!sheet.isBlank(row, col))
        return worksheet_write_string(ws, r, c, sheet.text(row, col).toUtf8().constData(), format);
    return worksheet_write_blank(ws, r, c, format);
}

Status failed(lxw_error e, const QString& what)
{
    return failure(what + QStringLiteral(": ") + QString::fromUtf8(lxw_strerror(e)));
}

Status writePageSetup(lxw_workbook* workbook, lxw_worksheet* ws, const Sheet& sheet)
{
    const PageSetup& page = sheet.pageSetup;
    if (page.landscape)
        worksheet_set_landscape(ws);
    else
        worksheet_set_portrait(ws);
    worksheet_set_paper(ws, 9); // A4
    worksheet_set_margins(ws, page.leftMargin, page.rightMargin, page.topMargin, page.bottomMargin);
    // A header or footer margin matters only where there is a text.
    if (!page.header.isEmpty()) {
        lxw_header_footer_options header = {};
        header.margin = page.headerMargin;
        if (lxw_error e = worksheet_set_header_opt(ws, page.header.toUtf8().constData(), &header); e != LXW_NO_ERROR)
            return failed(e, QStringLiteral("header"));
    }
    if (!page.footer.isEmpty()) {
        lxw_header_footer_options footer = {};
        footer.margin = page.footerMargin;
        if (lxw_error e = worksheet_set_footer_opt(ws, page.footer.toUtf8().constData(), &footer); e != LXW_NO_ERROR)
            return failed(e, QStringLiteral("footer"));
    }
    // The print titles and area are names of the sheet, written here with
    // the sheet's name always quoted: a name such as "1" must be, and the
    // library leaves it bare.
    const QString sheetRef = QStringLiteral("'%1'!").arg(QString::fromUtf8(ws->name).replace(QLatin1Char('\''), QStringLiteral("''")));
    const auto define = [&](const char* name, const QString& formula) {
        const QByteArray scoped = (sheetRef + QLatin1String(name)).toUtf8();
        const QByteArray refersTo = (QStringLiteral("=") + sheetRef + formula).toUtf8();
        return workbook_define_name(workbook, scoped.constData(), refersTo.constData());
    };
    if (page.titleRow1 > 0) {
        const QString rows = QStringLiteral("$%1:$%2").arg(page.titleRow1).arg(page.titleRow2);
        if (lxw_error e = define("_xlnm.Print_Titles", rows); e != LXW_NO_ERROR)
            return failed(e, QStringLiteral("print titles ") + rows);
    }
    if (const std::optional<CellRange>& area = page.printArea) {
        const QString block = QStringLiteral("$%1$%2:$%3$%4")
                                  .arg(columnName(area->col1))
                                  .arg(area->row1)
                                  .arg(columnName(area->col2))
                                  .arg(area->row2);
        if (lxw_error e = define("_xlnm.Print_Area", block); e != LXW_NO_ERROR)
            return failed(e, QStringLiteral("print area ") + block);
    }
    return Status::success();
}

Status writeSheet(lxw_workbook* workbook, FormatCache& formats, const Sheet& sheet, int index)
{
    if (Status faulty = sheet.check(kOperation); !faulty)
        return faulty;
    const QByteArray name = sheet.name.toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(workbook, name.isEmpty() ? nullptr : name.constData());
    if (!ws)
        return failure(QStringLiteral("sheet %1 \"%2\" could not be added").arg(index + 1).arg(sheet.name));

    if (Status page = writePageSetup(workbook, ws, sheet); !page)
        return page;
    worksheet_gridlines(ws, sheet.showGridLines ? LXW_SHOW_SCREEN_GRIDLINES : LXW_HIDE_ALL_GRIDLINES);

    const int maxRow = sheet.lastRow();
    const int maxCol = sheet.lastCol();
    for (int col = 1; col <= maxCol; ++col)
        worksheet_set_column(ws, static_cast<lxw_col_t>(col - 1), static_cast<lxw_col_t>(col - 1),
                             sheet.colWidth(col) / 256.0, nullptr);
    // Every row's height is written: the library leaves out a height of
    // 15 points (its own default) even where the sheet's default differs,
    // so the sheet's default is not set and its rows carry their heights.
    for (int row = 1; row <= maxRow; ++row)
        worksheet_set_row(ws, static_cast<lxw_row_t>(row - 1), sheet.rowHeight(row) / 20.0, nullptr);

    // A merged range first, then every one of its cells with its own format
    // (the borders of the range's edges belong to its outer cells) and the
    // top-left value.
    for (const CellRange& m : sheet.merges()) {
        if (m.row1 > maxRow || m.col1 > maxCol)
            continue;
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

// The book is made in a folder of its own that only this user can enter
// (libxlsxwriter opens its files by name), then written into the claimed
// temporary beside the target and renamed over it.
Status writeXlsx(const SheetBook& book, const QString& path)
{
    const QFileInfo target(path);
    if (!target.dir().exists())
        return failure(target.absolutePath() + QStringLiteral(": the folder does not exist"));
    // Workbooks an interrupted export left half made in that folder go first.
    if (Status cleaned = db::removeLeftovers(target.absolutePath(), {kXlsxTemporaryPattern}); !cleaned.ok())
        return failure(cleaned.text());

    QTemporaryDir scratch;
    if (!scratch.isValid())
        return failure(QStringLiteral("a private folder for the workbook: ") + scratch.errorString());
    const QByteArray scratchDir = QFile::encodeName(scratch.path());
    const QString made = scratch.filePath(QStringLiteral("book.xlsx"));
    lxw_workbook_options options = {};
    options.tmpdir = const_cast<char*>(scratchDir.constData());
    lxw_workbook* workbook = workbook_new_opt(QFile::encodeName(made).constData(), &options);
    if (!workbook)
        return failure(made + QStringLiteral(": the workbook could not be created"));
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
    if (!written.ok())
        return written;
    if (closed != LXW_NO_ERROR)
        return failed(closed, made);

    QFile madeFile(made);
    if (!madeFile.open(QIODevice::ReadOnly))
        return failure(made + QStringLiteral(": ") + madeFile.errorString());
    const QByteArray bytes = madeFile.readAll();
    const QString temporary = path + QStringLiteral(".tmp");
    if (Status claimed = db::writeTemporary(temporary, bytes); !claimed.ok())
        return failure(claimed.text());
    if (Status renamed = db::renameOver(temporary, path); !renamed.ok()) {
        QFile::remove(temporary);
        return failure(renamed.text());
    }
    return Status::success();
}

QString exportPath(const QString& workDir, const QString& reportName)
{
    return workDir + reportName + QStringLiteral(".xlsx");
}

QString askWorkbookPath(Prompter& prompter, const QString& proposedPath)
{
    QString path = prompter.saveFileName(QStringLiteral("保存Excel文件"), proposedPath,
                                         QStringLiteral("Excel 工作簿 (*.xlsx)"));
    if (path.isEmpty())
        return QString();
    if (!path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) {
        path += QStringLiteral(".xlsx");
        // The save window asked about the name as typed, not about this one.
        if (QFileInfo::exists(path)
            && prompter.ask(QStringLiteral("文件“%1”已经存在，要替换它吗？").arg(QDir::toNativeSeparators(path)),
                            Prompter::Buttons::YesNo, Prompter::Answer::No, Prompter::Icon::Question)
                   != Prompter::Answer::Yes)
            return QString();
    }
    return path;
}

} // namespace reports
