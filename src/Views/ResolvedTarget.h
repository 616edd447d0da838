#pragma once

#include "Services/AppState.h"

#include <optional>

// Where a shortcut's target was last found; none while it cannot be (a missing file, an
// unmounted volume) or has not been looked for yet.
inline std::optional<Location> resolvedTarget(const AppState& state, const QUuid& pinID)
{
    const auto it = state.pinURLs().constFind(pinID);
    if (it == state.pinURLs().cend())
        return std::nullopt;
    return *it;
}
