/*
 * Builds a library of a chosen size that is the same for the same count and seed: names and folder
 * numbers come from seeded generators, and identifiers are derived from positions.
 */
#include "support/LargeLibrary.h"

#include "support/RandomNames.h"

namespace LargeLibrary {

Library make(int shortcuts, quint32 seed)
{
    const QStringList names = RandomNames::mixed(shortcuts, seed);
    QRandomGenerator random(seed);
    Library library;
    library.groups.clear();
    for (int first = 0; first < shortcuts; first += Library::maximumPinsPerGroup) {
        // A version 5 UUID is a hash of its input, so the identifiers repeat from run to run.
        PinGroup group{.id = QUuid::createUuidV5(QUuid(), QString::number(first)),
                       .name = QStringLiteral("Group %1").arg(first / Library::maximumPinsPerGroup + 1),
                       .pins = {},
                       .isCollapsed = false};
        // The last group may be short: with 1000 pins to a group, 2500 shortcuts give the ranges
        // 0-999, 1000-1999 and 2000-2499.
        const int end = std::min(shortcuts, first + Library::maximumPinsPerGroup);
        for (int i = first; i < end; ++i) {
            const QString target = QStringLiteral("/home/user/Documents/Projects/%1/item-%2.txt")
                                       .arg(random.bounded(100000), 5, 10, QLatin1Char('0'))
                                       .arg(i, 6, 10, QLatin1Char('0'));
            group.pins.append({.id = QUuid::createUuidV5(QUuid(), QStringLiteral("pin %1").arg(i)),
                               .name = names[i],
                               .kind = PinKind::file,
                               .target = target,
                               .bookmark = std::nullopt});
        }
        library.groups.append(group);
    }
    // With zero shortcuts the loop adds nothing, and the default favorites keep the library from
    // having no group.
    if (library.groups.isEmpty())
        library.groups.append(Library::defaultFavorites());
    library.applyOrdering();
    return library;
}

} // namespace LargeLibrary
