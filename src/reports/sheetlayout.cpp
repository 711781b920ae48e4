/*
 * Builds a SheetBook from a JSON form: loadReportForm turns a form name into a resource path,
 * loadSheetLayout reads the bytes, and parseSheetLayout hands the "sheets" entries one by one to
 * readSheet. There, parseSpan resolves row and column spans and applyFormat lays format objects
 * over a CellFormat. The first failure ends the whole load and travels up as a Status, so a caller
 * gets a complete book or none. An unknown key inside a format is an error, while an unknown key
 * elsewhere is ignored.
 */
#include "reports/sheetlayout.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>

namespace reports {

namespace {

const QString kOperation = QStringLiteral("读取报表格式");

// The message carries the detail and the user text stays general; loadSheetLayout later puts the
// path before the message and keeps the user text.
Status layoutError(const QString& message)
{
    return Status::failure(kOperation, message).withUserText(QStringLiteral("报表格式文件有误，无法生成报表！"));
}

// "A" or "B:D" as a column span; "3" or "2:4" as a row span.
bool parseSpan(const QString& text, bool columns, int& first, int& last)
{
    // An empty text still splits into one empty part, which for rows reads as 0 and is refused
    // below.
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.isEmpty() || parts.size() > 2)
        return false;
    int values[2] = {0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (columns) {
            // A bare column letter is no cell reference, so a row is appended: "B" is parsed as
            // "B1", whose col1 is 2.
            const std::optional<CellRange> cell = CellRange::parse(parts[i].trimmed() + QStringLiteral("1"));
            values[i] = cell ? cell->col1 : 0;
        } else {
            // toInt gives 0 for text that is not a number, so the check below catches it along
            // with zero and negative rows.
            values[i] = parts[i].trimmed().toInt();
        }
        if (values[i] < 1)
            return false;
    }
    // "B:D" gives 2 and 4, and a single "3" gives 3 and 3. A reversed span such as "4:2" returns
    // false with both outputs already written, so callers must not use them after a failure.
    first = values[0];
    last = parts.size() == 2 ? values[1] : values[0];
    return last >= first;
}

// Changes just the fields whose keys are present, which is what lets several specs be layered on
// one format. An empty object succeeds and leaves f as it was; after an error f may be half
// changed.
Status applyFormat(const QJsonObject& spec, CellFormat& f)
{
    for (auto it = spec.begin(); it != spec.end(); ++it) {
        const QString key = it.key();
        const QJsonValue v = it.value();
        if (key == QLatin1String("name")) {
            f.fontName = v.toString();
        } else if (key == QLatin1String("size")) {
            // A fraction or a string reads as 0 here and raises no error.
            f.fontSize = v.toInt();
        } else if (key == QLatin1String("bold")) {
            f.bold = v.toBool();
        } else if (key == QLatin1String("wrap")) {
            f.wrap = v.toBool();
        } else if (key == QLatin1String("numberFormat")) {
            f.numberFormat = v.toString();
        } else if (key == QLatin1String("align")) {
            static const std::map<QString, HAlign> aligns = {{QStringLiteral("general"), HAlign::General},
                                                             {QStringLiteral("left"), HAlign::Left},
                                                             {QStringLiteral("center"), HAlign::Center},
                                                             {QStringLiteral("right"), HAlign::Right},
                                                             {QStringLiteral("centerAcross"), HAlign::CenterAcross}};
            // A value that is not a string reads as an empty one, so it is refused here as well.
            const auto found = aligns.find(v.toString());
            if (found == aligns.end())
                return layoutError(QStringLiteral("unknown align \"%1\"").arg(v.toString()));
            f.align = found->second;
        } else if (key == QLatin1String("valign")) {
            static const std::map<QString, VAlign> aligns = {{QStringLiteral("top"), VAlign::Top},
                                                             {QStringLiteral("center"), VAlign::Center},
                                                             {QStringLiteral("bottom"), VAlign::Bottom}};
            const auto found = aligns.find(v.toString());
            if (found == aligns.end())
                return layoutError(QStringLiteral("unknown valign \"%1\"").arg(v.toString()));
            f.valign = found->second;
        } else if (key == QLatin1String("borders")) {
            if (v.toString() == QLatin1String("thin")) {
                f.setAllBorders(kBorderThin);
            } else if (v.isArray() && v.toArray().size() == 4) {
                // The four styles are copied by index, so their order in the array must match the
                // order of the sides in f.borders.
                const QJsonArray sides = v.toArray();
                for (int i = 0; i < 4; ++i)
                    f.borders[static_cast<size_t>(i)] = sides[i].toInt();
            } else {
                return layoutError(QStringLiteral("borders must be \"thin\" or four styles"));
            }
        } else {
            // A misspelt key stops the load here instead of silently losing its setting.
            return layoutError(QStringLiteral("unknown format key \"%1\"").arg(key));
        }
    }
    return Status::success();
}

// Expects a newly made sheet, since absent settings fall back on the values it already holds. The
// default format has to be read before the cells, because their formats start from a copy of it.
Status readSheet(const QJsonObject& spec, Sheet& sheet)
{
    sheet.name = spec.value(QLatin1String("name")).toString();
    sheet.pageSetup.landscape = spec.value(QLatin1String("landscape")).toBool();
    const QJsonObject margins = spec.value(QLatin1String("margins")).toObject();
    // Each margin falls back on the sheet's own value, so a form may give some of the six or leave
    // out "margins" altogether.
    sheet.pageSetup.leftMargin = margins.value(QLatin1String("left")).toDouble(sheet.pageSetup.leftMargin);
    sheet.pageSetup.topMargin = margins.value(QLatin1String("top")).toDouble(sheet.pageSetup.topMargin);
    sheet.pageSetup.rightMargin = margins.value(QLatin1String("right")).toDouble(sheet.pageSetup.rightMargin);
    sheet.pageSetup.bottomMargin = margins.value(QLatin1String("bottom")).toDouble(sheet.pageSetup.bottomMargin);
    sheet.pageSetup.headerMargin = margins.value(QLatin1String("header")).toDouble(sheet.pageSetup.headerMargin);
    sheet.pageSetup.footerMargin = margins.value(QLatin1String("footer")).toDouble(sheet.pageSetup.footerMargin);
    sheet.pageSetup.header = spec.value(QLatin1String("header")).toString();
    sheet.pageSetup.footer = spec.value(QLatin1String("footer")).toString();
    if (spec.contains(QLatin1String("printTitles"))) {
        const QString titles = spec.value(QLatin1String("printTitles")).toString();
        if (!parseSpan(titles, false, sheet.pageSetup.titleRow1, sheet.pageSetup.titleRow2))
            return layoutError(QStringLiteral("bad print titles \"%1\"").arg(titles));
    }
    if (spec.contains(QLatin1String("printArea"))) {
        const QString area = spec.value(QLatin1String("printArea")).toString();
        // The result is stored before it is tested; a failed sheet never reaches the book, so the
        // empty value does no harm.
        sheet.pageSetup.printArea = CellRange::parse(area);
        if (!sheet.pageSetup.printArea)
            return layoutError(QStringLiteral("bad print area \"%1\"").arg(area));
    }
    if (Status s = applyFormat(spec.value(QLatin1String("font")).toObject(), sheet.defaultFormat); !s)
        return s;
    sheet.defaultRowHeight = spec.value(QLatin1String("rowHeight")).toInt(sheet.defaultRowHeight);
    sheet.defaultColWidth = spec.value(QLatin1String("colWidth")).toInt(sheet.defaultColWidth);
    sheet.showGridLines = spec.value(QLatin1String("gridLines")).toBool(sheet.showGridLines);

    // Widths by column span, heights by row span.
    for (const bool columns : {true, false}) {
        const QJsonObject sizes = spec.value(QLatin1String(columns ? "columns" : "rows")).toObject();
        // QJsonObject iterates its keys in sorted order, not in the order written. Where spans
        // overlap the later key wins: "B" overrides "A:C", but "2:12" also overrides "10", as the
        // keys compare as text.
        for (auto it = sizes.begin(); it != sizes.end(); ++it) {
            int first = 0;
            int last = 0;
            if (!parseSpan(it.key(), columns, first, last))
                return layoutError(QStringLiteral("bad %1 span \"%2\"").arg(columns ? "column" : "row", it.key()));
            // Both ends are included: "B:D" with 3000 sets columns 2, 3 and 4.
            for (int n = first; n <= last; ++n) {
                if (columns)
                    sheet.setColWidth(n, it.value().toInt());
                else
                    sheet.setRowHeight(n, it.value().toInt());
            }
        }
    }

    // Named formats belong to their own sheet; another sheet of the same form cannot refer to
    // them.
    const QJsonObject formats = spec.value(QLatin1String("formats")).toObject();
    for (const QJsonValue entry : spec.value(QLatin1String("cells")).toArray()) {
        const QJsonObject cell = entry.toObject();
        const QString where = cell.value(QLatin1String("range")).toString();
        const std::optional<CellRange> range = CellRange::parse(where);
        if (!range)
            return layoutError(QStringLiteral("bad range \"%1\"").arg(where));
        const QJsonValue formatSpec = cell.value(QLatin1String("format"));
        // A name, an object in place and a list of either all end up as one ordered list of
        // overlays, so the merging below has a single case to handle.
        std::vector<QJsonObject> overlays;
        if (formatSpec.isString() || formatSpec.isArray()) {
            // A single name is wrapped as a list of one to share the loop.
            const QJsonArray names =
                formatSpec.isString() ? QJsonArray{formatSpec} : formatSpec.toArray();
            for (const QJsonValue name : names) {
                if (name.isObject()) {
                    overlays.push_back(name.toObject());
                    continue;
                }
                if (!formats.contains(name.toString()))
                    return layoutError(QStringLiteral("unknown format \"%1\"").arg(name.toString()));
                overlays.push_back(formats.value(name.toString()).toObject());
            }
        } else if (formatSpec.isObject()) {
            overlays.push_back(formatSpec.toObject());
        }
        if (!overlays.empty()) {
            // Starts again from the default for each entry, so formats of earlier entries over the
            // same cells are not built upon. Within one entry later overlays win: with "head"
            // setting bold and centring, ["head", {"bold": false}] ends centred but not bold.
            CellFormat f = sheet.defaultFormat;
            for (const QJsonObject& overlay : overlays)
                if (Status s = applyFormat(overlay, f); !s)
                    return s;
            sheet.setFormat(*range, f);
        }
        // When an entry has several of these, text comes before formula and formula before number.
        // Beside a formula, "number" is its stored value, 0 when absent.
        if (cell.contains(QLatin1String("text")))
            sheet.setText(range->row1, range->col1, cell.value(QLatin1String("text")).toString());
        else if (cell.contains(QLatin1String("formula")))
            sheet.setFormula(range->row1, range->col1, cell.value(QLatin1String("formula")).toString(),
                             cell.value(QLatin1String("number")).toDouble());
        else if (cell.contains(QLatin1String("number")))
            sheet.setNumber(range->row1, range->col1, cell.value(QLatin1String("number")).toDouble());
        if (cell.value(QLatin1String("merge")).toBool())
            sheet.merge(*range);
    }
    if (spec.contains(QLatin1String("lastRow")))
        sheet.setLastRow(spec.value(QLatin1String("lastRow")).toInt());
    if (spec.contains(QLatin1String("lastColumn")))
        sheet.setLastCol(spec.value(QLatin1String("lastColumn")).toInt());
    // Final check of the finished sheet as a whole; the printer runs the same check again under
    // its own operation name before it draws.
    return sheet.check(kOperation);
}

} // namespace

// Needs no file, so errors from here name no path.
Result<SheetBook> parseSheetLayout(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // fromJson returns a null document on a syntax error; the second test refuses valid JSON whose
    // root is an array.
    if (doc.isNull() || !doc.isObject())
        return layoutError(error.errorString());
    const QJsonObject root = doc.object();
    SheetBook book;
    book.showTabs = root.value(QLatin1String("showTabs")).toBool(true);
    for (const QJsonValue entry : root.value(QLatin1String("sheets")).toArray()) {
        // A new sheet for each entry keeps one sheet's settings from leaking into the next.
        Sheet sheet;
        if (Status s = readSheet(entry.toObject(), sheet); !s)
            return s;
        book.sheets.push_back(std::move(sheet));
    }
    // A missing, empty or non-array "sheets" runs the loop zero times and ends here.
    if (book.sheets.empty())
        return layoutError(QStringLiteral("no sheets"));
    return book;
}

Result<SheetBook> loadSheetLayout(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Status::failure(kOperation, path + QStringLiteral(": ") + file.errorString(), 53)
            .withUserText(QStringLiteral("找不到报表格式文件，无法生成报表！"));
    Result<SheetBook> book = parseSheetLayout(file.readAll());
    // The failure is built anew to put the path before the message, so the user text has to be
    // carried over by hand.
    if (!book.ok())
        return Status::failure(kOperation, path + QStringLiteral(": ") + book.status().message())
            .withUserText(book.status().userText());
    return book;
}

Result<SheetBook> loadReportForm(const QString& name, const QString& title)
{
    // The ":/" prefix makes QFile read from the program's Qt resources, not from the disk.
    Result<SheetBook> book = loadSheetLayout(QStringLiteral(":/layouts/%1.json").arg(name));
    // The ok test must come first, as book-> needs a value. An empty title leaves the form's own
    // text; where A1 starts a merged block, the printer sets the title inside the whole block.
    if (book.ok() && !title.isEmpty())
        for (Sheet& sheet : book->sheets)
            sheet.setText(1, 1, title);
    return book;
}

} // namespace reports
