/*
 * Tests the renaming of glyphs in the character map of a PDF, on a small document assembled in
 * memory. document() wraps one range in a complete PDF, renameGlyphs() rewrites it, and
 * expectTableLeadsToObjects() follows startxref, the table and the stream length through the
 * result, since a name of another length shifts what comes behind it. Further tests expect a PDF
 * without a table back unchanged and probe the limits of nameToAvoid().
 */
#include "reports/pdftextlayer.h"

#include <QByteArrayList>

#include <gtest/gtest.h>

using namespace reports;

namespace {

// A document laid out as the PDF writer writes it: objects one after the
// other, a character map of a direct length, a cross-reference table.
QByteArray document(const QByteArray& ranges)
{
    // The map announces 2 ranges, the fixed one for glyph 0 and the one passed in, so a case must
    // supply exactly one.
    const QByteArray map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                           "/CMapName /Adobe-Identity-UCS def\n1 begincodespacerange\n<0000> <FFFF>\n"
                           "endcodespacerange\n2 beginbfrange\n<0000> <0000> <0000>\n"
                           + ranges + "\nendbfrange\nendcmap\nend\nend\n";
    QByteArrayList objects = {"<< /Type /Catalog >>",
                              "<< /Length " + QByteArray::number(map.size()) + " >>\nstream\n" + map + "\nendstream",
                              "<< /Type /Font /ToUnicode 2 0 R >>"};
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        pdf += '\n';
        // Taken after the newline, so it points at the object number: 9 bytes of header and one
        // newline put object 1 at 10.
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    // The 4 counts the free entry 0 besides the three objects; it must change with the list of
    // objects.
    pdf += "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// The offsets of the cross-reference table lead to their objects, and
// startxref to the table.
void expectTableLeadsToObjects(const QByteArray& pdf)
{
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    const qsizetype xref = pdf.mid(startxref + 10).split('\n').front().toLongLong();
    ASSERT_TRUE(pdf.mid(xref).startsWith("xref\n0 4\n"));
    for (int i = 1; i <= 3; ++i) {
        // The two heading lines take 9 bytes and each entry 20. Entry 0 is the free one, so object
        // 1 is read at xref + 29.
        const qsizetype offset = pdf.mid(xref + 9 + i * 20, 10).toLongLong();
        EXPECT_TRUE(pdf.mid(offset).startsWith(QByteArray::number(i) + " 0 obj\n")) << i;
    }
    const qsizetype at = pdf.indexOf("/Length ") + 8;
    const qsizetype length = pdf.mid(at).split(' ').front().toLongLong();
    const qsizetype start = pdf.indexOf("stream\n", at) + 7;
    // The length leaves out the newline before endstream, so a length not brought up to date
    // misses this spot.
    EXPECT_TRUE(pdf.mid(start + length).startsWith("\nendstream"));
}

} // namespace

TEST(PdfTextLayer, GlyphsSharedWithRadicalsAreNamedByTheirIdeographs)
{
    const GlyphNames names{{0x2F2F, 0x5DE5}, {0x2F08, 0x4EBA}, {0x2F09, 0x513F}, {0x2EDA, 0x9875}, {0x0009, 0x0020}};
    // The new names of the run 2F08, 2F09 are not consecutive, so it has to become a list. That
    // adds 10 bytes and moves object 3 and the table.
    const struct {
        const char* name;
        const char* ranges;
        const char* repaired;
    } cases[] = {
        {"a list", "<0001> <0004> [<2F2F> <0009> <6C34> <2EDA> ]", "<0001> <0004> [<5DE5> <0020> <6C34> <9875> ]"},
        {"a run of consecutive radicals", "<0001> <0002> <2F08>", "<0001> <0002> [<4EBA> <513F> ]"},
        {"a single glyph", "<0003> <0003> <2F2F>", "<0003> <0003> <5DE5>"},
        {"a run without radicals", "<0001> <0003> <7A0B>", "<0001> <0003> <7A0B>"},
    };
    for (const auto& c : cases) {
        const QByteArray repaired = renameGlyphs(document(c.ranges), names);
        EXPECT_TRUE(repaired.contains(QByteArray("<0000> <0000> <0000>\n") + c.repaired + "\nendbfrange"))
            << c.name << "\n"
            << repaired.toStdString();
        expectTableLeadsToObjects(repaired);
    }
}

TEST(PdfTextLayer, ADocumentLaidOutOtherwiseComesBackAsItWas)
{
    const GlyphNames names{{0x2F2F, 0x5DE5}};
    QByteArray noTable = document("<0001> <0001> <2F2F>");
    // The first match is the table itself, so the trailer and startxref go with it.
    noTable.truncate(noTable.indexOf("xref\n"));
    EXPECT_EQ(renameGlyphs(noTable, names), noTable);
}

// A glyph is named by the character a reader types: never by a radical, a
// rare ideograph of the first extension block or a control character that
// the face draws with the same glyph.
TEST(PdfTextLayer, SharedGlyphsAreNotNamedByRadicalsRareIdeographsOrControls)
{
    // 0x3400 and 0x4DBF are the two ends of the extension block; 0x4E00 begins the basic
    // ideographs.
    const struct {
        char16_t ch;
        bool avoided;
    } cases[] = {{0x2F2F, true},  {0x2EDA, true},  {0x3B35, true},  {0x3400, true},  {0x4DBF, true},
                 {0x0009, true},  {0x5DE5, false}, {0x80F6, false}, {0x9875, false}, {0x0020, false},
                 {0x3002, false}, {0x4E00, false}};
    for (const auto& c : cases)
        EXPECT_EQ(nameToAvoid(c.ch), c.avoided) << std::hex << int(c.ch);
}
