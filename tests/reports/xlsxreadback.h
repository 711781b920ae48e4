#pragma once

// Reading a written .xlsx back as a spreadsheet application would: the zip
// members, the cells of a worksheet (shared strings resolved, numbers as
// written), its merged ranges, sizes and page set-up, and the number format
// each cell's style gives it.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include "reports/sheet.h"

#include <gtest/gtest.h>

#include <archive.h>
#include <archive_entry.h>

#include <array>
#include <map>
#include <vector>

namespace xlsxreadback {

// One member of a zip file, or an empty array.
inline QByteArray zipMember(const QString& path, const QString& name)
{
    QByteArray data;
    archive* a = archive_read_new();
    archive_read_support_format_zip(a);
    if (archive_read_open_filename(a, QFile::encodeName(path).constData(), 16384) == ARCHIVE_OK) {
        archive_entry* entry = nullptr;
        while (archive_read_next_header(a, &entry) == ARCHIVE_OK) {
            if (QString::fromUtf8(archive_entry_pathname(entry)) != name) {
                archive_read_data_skip(a);
                continue;
            }
            char buffer[8192];
            la_ssize_t n = 0;
            while ((n = archive_read_data(a, buffer, sizeof buffer)) > 0)
                data.append(buffer, n);
            break;
        }
    }
    archive_read_free(a);
    return data;
}

struct SheetXml {
    std::map<QString, QString> cells;  // by reference ("B3"), values of cells that hold one
    std::map<QString, QString> types;  // the cell's type attribute ("s" a shared string, "" a number)
    std::map<QString, int> styles;     // the style index of every written cell
    std::map<QString, QString> formulas; // by reference, the formula without "="
    QStringList merges;
    std::map<int, double> widths;      // by 1-based column
    std::map<int, double> heights;
    bool landscape = false;
    bool gridLines = true;
};

inline QStringList sharedStrings(const QString& path)
{
    QStringList strings;
    QXmlStreamReader xml(zipMember(path, "xl/sharedStrings.xml"));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("t"))
            strings.append(xml.readElementText());
    }
    return strings;
}

// The sheet names of a written workbook, in order.
inline QStringList sheetNames(const QString& path)
{
    QStringList names;
    QXmlStreamReader xml(zipMember(path, "xl/workbook.xml"));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("sheet"))
            names.append(xml.attributes().value(QLatin1String("name")).toString());
    }
    return names;
}

inline SheetXml readSheet(const QString& path, int number)
{
    const QStringList strings = sharedStrings(path);
    SheetXml sheet;
    QXmlStreamReader xml(zipMember(path, QStringLiteral("xl/worksheets/sheet%1.xml").arg(number)));
    QString cell;
    QString type;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes at = xml.attributes();
        if (xml.name() == QLatin1String("c")) {
            cell = at.value("r").toString();
            type = at.value("t").toString();
            sheet.styles[cell] = at.value("s").toInt();
        } else if (xml.name() == QLatin1String("f")) {
            sheet.formulas[cell] = xml.readElementText();
        } else if (xml.name() == QLatin1String("v")) {
            const QString v = xml.readElementText();
            sheet.cells[cell] = type == QLatin1String("s") ? strings.value(v.toInt()) : v;
            sheet.types[cell] = type;
        } else if (xml.name() == QLatin1String("mergeCell")) {
            sheet.merges.append(at.value("ref").toString());
        } else if (xml.name() == QLatin1String("col")) {
            for (int c = at.value("min").toInt(); c <= at.value("max").toInt(); ++c)
                sheet.widths[c] = at.value("width").toDouble();
        } else if (xml.name() == QLatin1String("row") && at.hasAttribute("ht")) {
            sheet.heights[at.value("r").toInt()] = at.value("ht").toDouble();
        } else if (xml.name() == QLatin1String("pageSetup")) {
            sheet.landscape = at.value("orientation") == QLatin1String("landscape");
        } else if (xml.name() == QLatin1String("sheetView")) {
            sheet.gridLines = at.value("showGridLines") != QLatin1String("0");
        }
    }
    return sheet;
}

// What the styles of a workbook say about each style index.
struct CellStyle {
    QString numberFormat; // "General" for the built-in general format
    bool borderTop = false;
    bool borderBottom = false;
    bool borderLeft = false;
    bool borderRight = false;
    bool bold = false;
};

inline std::vector<CellStyle> readStyles(const QString& path)
{
    // The built-in formats the writer uses by number.
    std::map<int, QString> numberFormats = {{0, "General"}, {1, "0"}, {2, "0.00"}, {9, "0%"}, {10, "0.00%"}};
    std::vector<std::array<bool, 4>> borders; // left, right, top, bottom
    std::vector<bool> boldFonts;
    std::vector<CellStyle> styles;
    QXmlStreamReader xml(zipMember(path, "xl/styles.xml"));
    bool inBorders = false;
    bool inFonts = false;
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        const auto name = xml.name();
        if (xml.isEndElement()) {
            if (name == QLatin1String("borders"))
                inBorders = false;
            else if (name == QLatin1String("fonts"))
                inFonts = false;
            else if (name == QLatin1String("cellXfs"))
                inCellXfs = false;
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes at = xml.attributes();
        if (name == QLatin1String("numFmt")) {
            numberFormats[at.value("numFmtId").toInt()] = at.value("formatCode").toString();
        } else if (name == QLatin1String("fonts")) {
            inFonts = true;
        } else if (inFonts && name == QLatin1String("font")) {
            boldFonts.push_back(false);
        } else if (inFonts && !boldFonts.empty() && name == QLatin1String("b")) {
            boldFonts.back() = at.value("val") != QLatin1String("0");
        } else if (name == QLatin1String("borders")) {
            inBorders = true;
        } else if (inBorders && name == QLatin1String("border")) {
            borders.push_back({});
        } else if (inBorders && !borders.empty()
                   && (name == QLatin1String("left") || name == QLatin1String("right")
                       || name == QLatin1String("top") || name == QLatin1String("bottom"))) {
            const int side = name == QLatin1String("left") ? 0 : name == QLatin1String("right") ? 1
                             : name == QLatin1String("top")    ? 2
                                                                : 3;
            borders.back()[static_cast<size_t>(side)] = at.hasAttribute("style");
        } else if (name == QLatin1String("cellXfs")) {
            inCellXfs = true;
        } else if (inCellXfs && name == QLatin1String("xf")) {
            CellStyle style;
            style.numberFormat = numberFormats.count(at.value("numFmtId").toInt())
                                     ? numberFormats.at(at.value("numFmtId").toInt())
                                     : QStringLiteral("#%1").arg(at.value("numFmtId").toInt());
            const size_t b = at.value("borderId").toUInt();
            if (b < borders.size()) {
                style.borderLeft = borders[b][0];
                style.borderRight = borders[b][1];
                style.borderTop = borders[b][2];
                style.borderBottom = borders[b][3];
            }
            const size_t font = at.value("fontId").toUInt();
            style.bold = font < boldFonts.size() && boldFonts[font];
            styles.push_back(style);
        }
    }
    return styles;
}

// The width a spreadsheet stores for a column of `characters`: whole pixels
// of a 7-pixel digit plus 5 pixels of padding.
inline double storedWidth(double characters)
{
    const int pixels = static_cast<int>(characters * 7 + 0.5) + 5;
    return static_cast<int>(pixels / 7.0 * 256) / 256.0;
}

// Checks that worksheet `number` of the workbook at `path` holds `sheet` as
// a spreadsheet program reads it: every cell up to the sheet's last row and
// column with its value (numbers as numbers under the number format they
// show with, texts as texts, formulas with their value), nothing below the
// last row, the merged ranges, the column widths and the row heights.
inline void expectSheetWritten(const reports::Sheet& sheet, const QString& path, int number)
{
    const SheetXml x = readSheet(path, number);
    const std::vector<CellStyle> styles = readStyles(path);
    for (int r = 1; r <= sheet.lastRow(); ++r) {
        for (int c = 1; c <= sheet.lastCol(); ++c) {
            const QString ref = reports::CellRange{r, c, r, c}.toString();
            SCOPED_TRACE(ref.toStdString());
            if (sheet.isBlank(r, c)) {
                EXPECT_EQ(x.cells.count(ref), 0u);
                continue;
            }
            ASSERT_EQ(x.cells.count(ref), 1u);
            if (sheet.isNumber(r, c)) {
                EXPECT_EQ(x.types.at(ref), "");
                EXPECT_DOUBLE_EQ(x.cells.at(ref).toDouble(), sheet.number(r, c));
                ASSERT_EQ(x.types.count(ref), 1u);
                const size_t style = static_cast<size_t>(x.styles.at(ref));
                ASSERT_LT(style, styles.size());
                const reports::CellFormat& f = sheet.format(r, c);
                EXPECT_EQ(styles[style].numberFormat, f.general() ? QStringLiteral("General") : f.numberFormat);
                EXPECT_EQ(x.formulas.count(ref) ? x.formulas.at(ref) : QString(), sheet.formula(r, c));
            } else {
                ASSERT_EQ(x.types.count(ref), 1u);
                EXPECT_EQ(x.types.at(ref), "s");
                EXPECT_EQ(x.cells.at(ref), sheet.text(r, c));
            }
        }
    }
    for (const auto& [ref, value] : x.cells) {
        const std::optional<reports::CellRange> at = reports::CellRange::parse(ref);
        ASSERT_TRUE(at.has_value());
        EXPECT_LE(at->row1, sheet.lastRow()) << ref.toStdString() << " below the last row";
    }
    QStringList merges;
    for (const reports::CellRange& m : sheet.merges())
        merges.append(m.toString());
    EXPECT_EQ(x.merges, merges);
    for (int c = 1; c <= sheet.lastCol(); ++c) {
        ASSERT_EQ(x.widths.count(c), 1u) << "no width of column " << c;
        EXPECT_DOUBLE_EQ(x.widths.at(c), storedWidth(sheet.colWidth(c) / 256.0)) << "column " << c;
    }
    // A row without a height of its own stands at the spreadsheet's default, 15 points.
    for (int r = 1; r <= sheet.lastRow(); ++r)
        EXPECT_DOUBLE_EQ(x.heights.count(r) ? x.heights.at(r) : 15.0, sheet.rowHeight(r) / 20.0) << "row " << r;
}

} // namespace xlsxreadback
