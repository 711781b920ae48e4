/*
 * Finds the characters of a font that should not name a glyph they share with another character,
 * and renames such glyphs in a finished PDF. repairTextLayer reads the whole file and passes it to
 * renameGlyphs with the mapping that sharedGlyphNames merges from the faces. The mapping of each
 * face comes from namesOf and is cached.
 */
#include "reports/ui/pdfglyphnames.h"

#include <QFile>
#include <QHash>
#include <QRawFont>

#include <vector>

namespace reports {

namespace {

GlyphNames namesOf(const QFont& font)
{
    const QRawFont raw = QRawFont::fromFont(font);
    GlyphNames names;
    if (!raw.isValid())
        return names;
    // The basic plane, surrogates left out, in one look-up.
    std::vector<QChar> chars;
    chars.reserve(0x10000);
    for (uint uc = 0; uc < 0x10000; ++uc)
        if (uc < 0xD800 || uc > 0xDFFF)
            chars.emplace_back(static_cast<char16_t>(uc));
    std::vector<quint32> glyphs(chars.size());
    int count = static_cast<int>(glyphs.size());
    if (!raw.glyphIndexesForChars(chars.data(), static_cast<int>(chars.size()), glyphs.data(), &count))
        return names;
    QHash<quint32, char16_t> named; // glyph -> the first character to name it by
    for (size_t i = 0; i < chars.size(); ++i)
        if (glyphs[i] != 0 && !nameToAvoid(chars[i].unicode()) && !named.contains(glyphs[i]))
            named.insert(glyphs[i], chars[i].unicode());
    // This needs a second pass because the accepted character may come later. If nameToAvoid
    // rejects U+2F00 and it shares glyph 500 with U+4E00, the first pass stores 500 -> U+4E00 and
    // this one adds U+2F00 -> U+4E00.
    for (size_t i = 0; i < chars.size(); ++i) {
        if (glyphs[i] == 0 || !nameToAvoid(chars[i].unicode()))
            continue;
        if (const auto found = named.constFind(glyphs[i]); found != named.constEnd())
            names.insert(chars[i].unicode(), *found);
    }
    return names;
}

} // namespace

GlyphNames sharedGlyphNames(const QList<QFont>& fonts)
{
    static QHash<QString, GlyphNames> known;
    GlyphNames names;
    for (const QFont& font : fonts) {
        // The point size is left out of the key, as it does not change which glyph a character
        // maps to.
        const QString key = font.family() + (font.bold() ? QStringLiteral("|b") : QString());
        auto found = known.find(key);
        if (found == known.end())
            found = known.insert(key, namesOf(font));
        for (auto it = found->constBegin(); it != found->constEnd(); ++it)
            if (!names.contains(it.key()))
                names.insert(it.key(), it.value());
    }
    return names;
}

bool repairTextLayer(const QString& path, const QList<QFont>& fonts)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray pdf = file.readAll();
    file.close();
    const QByteArray repaired = renameGlyphs(pdf, sharedGlyphNames(fonts));
    if (repaired == pdf)
        return true;
    // Truncation destroys the old content, so after a failure below the caller must discard the
    // file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool written = file.write(repaired) == repaired.size();
    file.close();
    // Buffered bytes may be written out only by close(), so the error is read after it.
    return written && file.error() == QFileDevice::NoError;
}

} // namespace reports
