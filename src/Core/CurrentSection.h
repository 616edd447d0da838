#pragma once

#include <QHash>

#include <optional>

// Which section of the application list is "current" (highlighted on the jump strip), from
// the top edges of the section headers as the list reports them, by section position.
namespace CurrentSection {

// Headers at most this far below the top of the list count as having reached it.
inline constexpr double topBand = 14;

// The lowest header that has reached the top band; when none has, the section above the
// highest header (the first section when that header is the first). None means "leave the
// current section as it is": no header was reported, or the highest one is not a section
// (position outside 0 ..< sectionCount).
std::optional<qsizetype> from(const QHash<qsizetype, double>& headerTops, qsizetype sectionCount);

} // namespace CurrentSection
