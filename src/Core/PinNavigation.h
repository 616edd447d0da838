#pragma once

#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

// The arrow keys over the shortcut tiles of the groups panel, by where the tiles are: Left and
// Right along the row, Up and Down to the nearest row above or below and, within it, the
// nearest column. Frames are in any one space with y growing downwards.
namespace PinNavigation {

struct Frame {
    QString id;
    QRectF rect;
};
// Identifier text to rectangle, kept flat: a key press reads every frame once.
using Frames = QList<Frame>;

// The tile the key reaches from the tile `from`; none when `from` has no frame, the key is not
// an arrow, or no tile lies that way. Equal distances go to the identifier that sorts first,
// so the answer never depends on the map's order.
std::optional<QString> next(const QString& from, const Frames& frames, quint16 keyCode);

} // namespace PinNavigation
