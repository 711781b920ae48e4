#pragma once

#include "reports/pdftextlayer.h"

#include <QFont>
#include <QList>

namespace reports {

// For the faces of `fonts`: each character the text layer should not name
// a glyph by (nameToAvoid), mapped to the first other character that the
// face draws with the same glyph.
GlyphNames sharedGlyphNames(const QList<QFont>& fonts);

} // namespace reports

class QString;

namespace reports {

// Renames the shared glyphs of the PDF file written with `fonts` in place;
// false when the file could not be read or written.
bool repairTextLayer(const QString& path, const QList<QFont>& fonts);

} // namespace reports
