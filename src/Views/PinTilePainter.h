#pragma once

#include <QFont>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QRectF>
#include <QStringList>

class QPainter;

// Paints one shortcut tile: its icon with the favourite star and the missing-target badge and,
// with labels on, its name in at most two centred lines, on the launcher control look.
namespace PinTilePainter {

struct Tile {
    QIcon icon;
    QString name;
    bool labels = true;
    bool selected = false;
    bool hovered = false;
    bool pressed = false;
    bool star = false;
    bool badge = false;
};

// A tile's height with and without its name.
int height(bool labels);
const QFont& nameFont();
// The name broken into at most two lines of the width, the second cut short with an ellipsis
// when more would follow.
QStringList nameLines(const QString& name, double width);
// Where the icon goes in a tile's rectangle.
QRectF iconRect(const QRectF& tile);

void paint(QPainter& painter, const QRectF& rect, const Tile& tile, const QPalette& palette,
           bool increasedContrast);
// The tile as it follows the pointer in a drag: painted at its size on a card-coloured backing.
QPixmap dragPicture(const QSizeF& size, const Tile& tile, const QPalette& palette, bool increasedContrast,
                    qreal pixelRatio);

} // namespace PinTilePainter
