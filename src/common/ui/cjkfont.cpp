/*
 * Finds one installed Chinese face and builds fonts of a given size from it.
 */
#include "common/ui/cjkfont.h"

#include <QFontDatabase>
#include <QStringList>

QString songtiFamily()
{
    // The search runs once, at the first call; a face installed later goes unnoticed until the
    // program restarts.
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* candidate : {"SimSun", "NSimSun", "Noto Sans CJK SC", "Noto Serif CJK SC",
                                      "Source Han Sans SC", "WenQuanYi Zen Hei"}) {
            const QString name = QString::fromLatin1(candidate);
            if (installed.contains(name))
                return name;
        }
        return QFont().family();
    }();
    return family;
}

QFont songtiFont(qreal pointSize)
{
    QFont font(songtiFamily());
    font.setPointSizeF(pointSize);
    return font;
}
