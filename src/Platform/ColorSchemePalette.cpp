/*
 * Builds a palette from a button and a window colour; a scheme other than dark gets the light
 * pair.
 */
#include "Platform/ColorSchemePalette.h"

#include <QColor>

namespace ColorSchemePalette {

QPalette palette(ColorScheme scheme)
{
    if (scheme == ColorScheme::dark)
        return QPalette(QColor(58, 58, 60), QColor(40, 40, 42));
    return QPalette(QColor(236, 236, 236), QColor(246, 246, 246));
}

} // namespace ColorSchemePalette
