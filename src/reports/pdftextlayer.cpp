/*
 * Edits a finished PDF as plain bytes, without parsing its object structure. renameGlyphs finds
 * the character map streams by pattern, has each rewritten line by line, and records the changes
 * as edits at offsets of the original document. It then corrects the cross-reference entries and
 * the startxref number for the bytes gained, and applies the edits in one pass from front to back.
 * No output is built before the layout checks have passed, so an unexpected layout returns the
 * input as it was.
 */
#include "reports/pdftextlayer.h"

#include <QByteArrayList>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace reports {

namespace {

// A four-digit hexadecimal code "<2F2F>".
bool parseCode(const QByteArray& token, char16_t& code)
{
    // Only one UTF-16 unit fits: a surrogate pair such as <D83DDE00> has ten bytes and is refused,
    // and the callers then leave the line alone.
    if (token.size() != 6 || token.front() != '<' || token.back() != '>')
        return false;
    bool ok = false;
    const uint value = token.mid(1, 4).toUInt(&ok, 16);
    code = static_cast<char16_t>(value);
    return ok;
}

QByteArray codeText(char16_t code)
{
    // Padding keeps the code at four digits: 0x20 becomes <0020>.
    return '<' + QByteArray::number(code, 16).toUpper().rightJustified(4, '0') + '>';
}

char16_t renamed(char16_t code, const GlyphNames& names)
{
    return names.value(code, code);
}

// One line of a bfrange section: "<first> <last> <code>" (consecutive
// codes) or "<first> <last> [<code> ...]". A run of consecutive codes that
// holds a renamed one is written as a list.
QByteArray rangeLine(const QByteArray& line, const GlyphNames& names)
{
    // Blanks around the brackets make them tokens of their own, even when they stand directly
    // against a code.
    QByteArrayList tokens = line.simplified().replace("[", " [ ").replace("]", " ] ").simplified().split(' ');
    char16_t first = 0;
    char16_t last = 0;
    if (tokens.size() < 3 || !parseCode(tokens[0], first) || !parseCode(tokens[1], last) || last < first)
        return line;
    QByteArray out = tokens[0] + ' ' + tokens[1] + ' ';
    if (tokens[2] == "[") {
        out += '[';
        for (qsizetype i = 3; i < tokens.size() && tokens[i] != "]"; ++i) {
            char16_t code = 0;
            // One unreadable code gives up the whole line, so no list is half renamed.
            if (!parseCode(tokens[i], code))
                return line;
            out += codeText(renamed(code, names)) + ' ';
        }
        return out + ']';
    }
    char16_t start = 0;
    if (!parseCode(tokens[2], start))
        return line;
    bool touched = false;
    // With 2F2F renamed to 5DE5, <0003> <0005> <2F2E> becomes <0003> <0005> [<2F2E> <5DE5> <2F30>
    // ], as the codes no longer follow one another.
    for (int k = 0; k <= last - first; ++k)
        touched = touched || names.contains(static_cast<char16_t>(start + k));
    if (!touched)
        return line;
    if (first == last)
        return out + codeText(renamed(start, names));
    out += '[';
    for (int k = 0; k <= last - first; ++k)
        out += codeText(renamed(static_cast<char16_t>(start + k), names)) + ' ';
    return out + ']';
}

// The character map with its named characters replaced.
QByteArray renameInMap(const QByteArray& map, const GlyphNames& names)
{
    QByteArrayList lines = map.split('\n');
    enum class Section { None, Range, Char } section = Section::None;
    for (QByteArray& line : lines) {
        // The keyword follows a count, as in "2 beginbfrange", hence the test on the end of the
        // line.
        if (line.endsWith("beginbfrange")) {
            section = Section::Range;
        } else if (line.endsWith("beginbfchar")) {
            section = Section::Char;
        } else if (line.startsWith("endbf")) {
            section = Section::None;
        } else if (section == Section::Range) {
            line = rangeLine(line, names);
        } else if (section == Section::Char) {
            const QByteArrayList tokens = line.simplified().split(' ');
            char16_t code = 0;
            if (tokens.size() == 2 && parseCode(tokens[1], code))
                line = tokens[0] + ' ' + codeText(renamed(code, names));
        }
    }
    return lines.join('\n');
}

// Positions count in the original document for each edit, so edits can be collected without regard
// to one another.
struct Edit {
    qsizetype at;     // where the replaced bytes started
    qsizetype length; // how many were replaced
    QByteArray with;
};

} // namespace

bool nameToAvoid(char16_t ch)
{
    return ch < 0x20 || (ch >= 0x2E80 && ch <= 0x2FDF) || (ch >= 0x3400 && ch <= 0x4DBF);
}

QByteArray renameGlyphs(const QByteArray& pdf, const GlyphNames& names)
{
    if (names.isEmpty())
        return pdf;
    // The character maps: streams of a direct length holding a CMap.
    static const QRegularExpression streamHead(QStringLiteral("\\n\\d+ 0 obj\\n<< /Length (\\d+) >>\\nstream\\n"));
    std::vector<Edit> edits;
    // Latin-1 gives one character per byte, so match positions are byte offsets into the PDF.
    const QString latin = QString::fromLatin1(pdf);
    for (auto it = streamHead.globalMatch(latin); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype start = m.capturedEnd();
        const qsizetype length = m.captured(1).toLongLong();
        if (start + length > pdf.size())
            return pdf;
        const QByteArray map = pdf.mid(start, length);
        if (!map.contains("begincmap") || !map.contains("/Adobe-Identity-UCS"))
            continue;
        const QByteArray fixed = renameInMap(map, names);
        if (fixed == map)
            continue;
        const qsizetype lengthAt = m.capturedStart(1);
        // The length number is an edit too: when a map grows from 998 to 1002 bytes, the number
        // gains a digit and later objects move by 5.
        edits.push_back({lengthAt, m.capturedLength(1), QByteArray::number(fixed.size())});
        edits.push_back({start, length, fixed});
    }
    if (edits.empty())
        return pdf;

    // The cross-reference table: "xref\n0 N\n" and N entries of 20 bytes.
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (startxref < 0)
        return pdf;
    bool ok = false;
    const qsizetype xref = pdf.mid(startxref + 9, 24).trimmed().split('\n').front().trimmed().toLongLong(&ok);
    if (!ok || xref <= edits.back().at || !pdf.mid(xref).startsWith("xref\n"))
        return pdf;
    const qsizetype countEnd = pdf.indexOf('\n', xref + 5);
    const QByteArrayList counts = pdf.mid(xref + 5, countEnd - xref - 5).trimmed().split(' ');
    if (counts.size() != 2 || counts[0] != "0")
        return pdf;
    const qsizetype entries = counts[1].toLongLong(&ok);
    if (!ok || countEnd + 1 + entries * 20 > startxref)
        return pdf;
    // An offset moves by the growth of the edits that start before it. Entries added while the
    // table is walked swap ten bytes for ten, so they add nothing.
    const auto moved = [&edits](qsizetype offset) {
        qsizetype shift = 0;
        for (const Edit& e : edits)
            if (e.at < offset)
                shift += e.with.size() - e.length;
        return offset + shift;
    };
    for (qsizetype i = 0; i < entries; ++i) {
        const qsizetype at = countEnd + 1 + i * 20;
        const QByteArray entry = pdf.mid(at, 20);
        // Byte 17 is the entry type, after ten offset digits, five generation digits and two
        // blanks; free entries hold no offset to move.
        if (entry.at(17) != 'n')
            continue;
        const qsizetype offset = entry.left(10).toLongLong(&ok);
        if (!ok)
            return pdf;
        edits.push_back({at, 10, QByteArray::number(moved(offset)).rightJustified(10, '0')});
    }
    const qsizetype xrefDigits = pdf.indexOf(QByteArray::number(xref), startxref);
    edits.push_back({xrefDigits, QByteArray::number(xref).size(), QByteArray::number(moved(xref))});

    // The copy loop below needs the edits in ascending order, without overlap.
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.at < b.at; });
    QByteArray out;
    out.reserve(pdf.size() + 1024);
    qsizetype from = 0;
    for (const Edit& e : edits) {
        out += pdf.mid(from, e.at - from);
        out += e.with;
        from = e.at + e.length;
    }
    out += pdf.mid(from);
    return out;
}

} // namespace reports
