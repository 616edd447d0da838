/*
 * One pass over the unordered header positions keeps two candidates, the lowest header within the
 * top band and the highest of all; the second decides only when the first is missing.
 */
#include "Core/CurrentSection.h"

namespace CurrentSection {

std::optional<qsizetype> from(const QHash<qsizetype, double>& headerTops, qsizetype sectionCount)
{
    if (headerTops.isEmpty())
        return std::nullopt;
    // Ties go to the later section, so the answer does not depend on the map's order.
    std::optional<std::pair<qsizetype, double>> reached;
    std::optional<std::pair<qsizetype, double>> highest;
    for (auto it = headerTops.cbegin(); it != headerTops.cend(); ++it) {
        const auto entry = std::pair(it.key(), it.value());
        if (entry.second <= topBand && (!reached || entry.second > reached->second ||
                                        (entry.second == reached->second && entry.first > reached->first)))
            reached = entry;
        if (!highest || entry.second < highest->second ||
            (entry.second == highest->second && entry.first > highest->first))
            highest = entry;
    }
    if (reached)
        return reached->first;
    // A map that is not empty has set highest by now. With tops 40 for section 2 and 300 for
    // section 3, none is within 14, so the answer is 1.
    const qsizetype position = highest->first;
    if (position < 0 || position >= sectionCount)
        return std::nullopt;
    return position == 0 ? 0 : position - 1;
}

} // namespace CurrentSection
