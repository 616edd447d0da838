#pragma once

#include <QFont>

// Fonts of the launcher in pixels (a point of the design is one device-independent pixel).
namespace LauncherFonts {

inline QFont font(int pixelSize, QFont::Weight weight = QFont::Normal)
{
    QFont font;
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

} // namespace LauncherFonts
