#pragma once

#include <QPixmap>
#include <QPoint>

#include <functional>

class QMimeData;
class QWidget;

// The drags the launcher's own items start: an application row's and a shortcut tile's.
namespace LauncherDrag {

// Carries out a drag, taking the payload; tests put one in the place of the platform's.
using Starter = std::function<void(QMimeData* payload, const QPixmap& picture)>;

// With a starter, hands it the payload; else a QDrag from the source that only ever copies, so
// that no target takes it as a move of what the payload names.
void start(QWidget* source, const Starter& starter, QMimeData* payload, const QPixmap& picture,
           const QPoint& hotSpot);

} // namespace LauncherDrag
