#pragma once

#include "Core/Location.h"

#include <QList>
#include <QUuid>

#include <optional>
#include <variant>

class QMimeData;

// What a drop on a group card asks of the store, item by item. The drag's text comes first: an
// application row's "vantorel-path:" payload pins that file, a tile's "vantorel-pin:" payload
// moves that shortcut; then every URL is pinned, a file URL by its decoded path. Text that is
// neither payload stands for a URL only when the drag carries no URL list (an X11 drag of files
// also carries their names as one text, which would pin each a second time).
namespace CardDrop {

struct Add {
    Location location;
    friend bool operator==(const Add&, const Add&) = default;
};
struct Move {
    QUuid pinID;
    friend bool operator==(const Move&, const Move&) = default;
};
using Action = std::variant<Add, Move>;

// The drag holds something a card takes (text or URLs). Dropping it counts as accepted even
// when none of its items turns into an action.
bool hasItems(const QMimeData& mime);
QList<Action> actions(const QMimeData& mime);

// The pinned location of one dropped URL: the file at the path of a URL whose decoded text is a
// path payload, else the URL as it came; none for an empty or invalid one.
std::optional<Location> target(const QUrl& url);

// The card under a drag. Entering a card names it; leaving one forgets it only while it is
// still the one named, so that leaving a card after the next one was entered keeps the new one.
inline std::optional<QUuid> entered(const QUuid& card)
{
    return card;
}
std::optional<QUuid> left(const std::optional<QUuid>& target, const QUuid& card);

} // namespace CardDrop
