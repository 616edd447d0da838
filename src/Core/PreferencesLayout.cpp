/*
 * Chooses between layout variants by fixed thresholds; a width of exactly 420 is not narrow.
 */
#include "Core/PreferencesLayout.h"

namespace PreferencesLayout {

bool isNarrow(double width)
{
    return width < narrowBelow;
}

int locationsHeight(qsizetype locationCount)
{
    return locationCount > 0 ? locationsListHeight : emptyLocationsListHeight;
}

} // namespace PreferencesLayout
