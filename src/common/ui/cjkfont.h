#pragma once

#include <QFont>
#include <QString>

// "宋体", the face the windows are designed in: SimSun where it is installed,
// otherwise an installed CJK face (Noto Sans CJK SC from fonts-noto-cjk).
QString songtiFamily();
QFont songtiFont(qreal pointSize);

// Sizes of the window designs are in twips: 15 twips a pixel.
constexpr int twipsToPixels(int twips)
{
    return twips / 15;
}
