/*
 * Passes a drag's payload to the starter if there is one, otherwise to a QDrag, which takes
 * ownership of it; the starter gets no hot spot.
 */
#include "Views/LauncherDrag.h"

#include <QDrag>
#include <QMimeData>
#include <QWidget>

namespace LauncherDrag {

void start(QWidget* source, const Starter& starter, QMimeData* payload, const QPixmap& picture,
           const QPoint& hotSpot)
{
    if (starter) {
        starter(payload, picture);
        return;
    }
    auto* drag = new QDrag(source);
    drag->setMimeData(payload);
    drag->setPixmap(picture);
    drag->setHotSpot(hotSpot);
    drag->exec(Qt::CopyAction);
}

} // namespace LauncherDrag
