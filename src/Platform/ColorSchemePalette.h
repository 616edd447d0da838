#pragma once

#include "Core/Settings.h"

#include <QPalette>

// The palette of a chosen light or dark appearance; Qt derives the other roles, text colours
// included, from its button and window colours.
namespace ColorSchemePalette {

QPalette palette(ColorScheme scheme);

} // namespace ColorSchemePalette
