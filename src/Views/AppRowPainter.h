#pragma once

#include "Core/AppListContent.h"
#include "Core/AppListLayout.h"

#include <QPalette>
#include <QPixmap>
#include <QRectF>

class IconCache;
class QPainter;

// Paints the application list's pieces: a row (icon, name, folder, star, running dot on the
// launcher's control look), a section header on the window colour, and the picture a dragged
// row carries.
namespace AppRowPainter {

struct RowState {
    bool selected = false;
    bool hovered = false;
    bool pressed = false;
};

// The heights the layout works with, from the fonts.
AppListLayout::Metrics metrics();

// `rect` is the row's whole rectangle.
void paintRow(QPainter& painter, const QRectF& rect, const AppListContent::Row& row, RowState state,
              const QPalette& palette, IconCache& icons);
// `rect` is the header's own rectangle; its background reaches beyond it on both sides.
void paintHeader(QPainter& painter, const QRectF& rect, const AppListContent::Section& section,
                 const QPalette& palette);
QPixmap dragPicture(const AppListContent::Row& row, const QPalette& palette, IconCache& icons,
                    qreal pixelRatio);

} // namespace AppRowPainter
