#pragma once

#include <QByteArray>
#include <QHash>

// The text layer of a written PDF: what a viewer searches and copies. The
// PDF writer names each glyph of an embedded font by the first character
// that the font maps to it. CJK faces draw an ideograph and the radical of
// the same shape (工 and ⼯ U+2F2F, 页 and ⻚ U+2EDA) with one glyph, and the
// radicals come first, so the page would read as radicals; so do rare
// ideographs of the extension block (胶 and 㬵 U+3B35); likewise the blank
// shares its glyph with the tab. The repair names such glyphs by the
// character the face also draws with them.
namespace reports {

// character -> the character to name its glyph by
using GlyphNames = QHash<char16_t, char16_t>;

// The document with every character of `names` replaced by its partner in
// the character maps (ToUnicode) of its fonts, the cross-reference table
// moved to match. A document that is not laid out as the writer lays it out
// comes back unchanged.
QByteArray renameGlyphs(const QByteArray& pdf, const GlyphNames& names);

// Whether a character is one the text layer should not name a shared glyph
// by: a radical (U+2E80..U+2FDF), an ideograph of the extension block
// (U+3400..U+4DBF) or a control character.
bool nameToAvoid(char16_t ch);

} // namespace reports
