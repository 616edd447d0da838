#pragma once

#include <QColor>
#include <QIcon>
#include <QRectF>
#include <QString>

class QPainter;

// The launcher's small set of interface symbols, drawn with painter paths in the colour of the
// moment ("magnifyingglass", "xmark", "xmark.circle.fill", "return", "slider.horizontal.3",
// "keyboard.badge.ellipsis", "ellipsis", "plus", "chevron.left", "chevron.right", "chevron.down",
// "folder", "star.fill", "exclamationmark.circle.fill", "clock"). A name outside the set draws as a small
// ring, never as a blank.
namespace Symbols {

bool has(const QString& name);
// Fitted into the square centred in `rect`.
void paint(QPainter& painter, const QString& name, const QRectF& rect, const QColor& color);
QIcon icon(const QString& name, const QColor& color, int pixelSize = 16);

} // namespace Symbols
