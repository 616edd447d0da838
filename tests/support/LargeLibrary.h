#pragma once

#include "Core/Models.h"

// A library as a long-time user's grows: groups of up to 1000 file shortcuts with names from
// RandomNames::mixed and paths of about 60 characters, in alphabetical order, as saved. About
// 280 bytes a shortcut in the file, so 56,600 shortcuts come just under the 16 MB limit.
namespace LargeLibrary {

Library make(int shortcuts, quint32 seed = 56600);

} // namespace LargeLibrary
