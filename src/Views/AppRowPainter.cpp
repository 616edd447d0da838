/*
 * Draws the list's rows, section headers and drag pictures, keeping no state of its own beyond a
 * few fonts built on first use. metrics() measures those same fonts to give the layout its
 * heights, so the rectangles later passed to paintRow() and paintHeader() are sized for what gets
 * drawn in them. Those two draw on the caller's painter, while dragPicture() opens one on its own
 * pixmap. A change of font or padding has to suit both the measuring and the painting.
 */
#include "Views/AppRowPainter.h"

#include "Services/IconCache.h"
#include "Views/AccessibilitySettings.h"
#include "Views/AppListStyle.h"
#include "Views/LauncherControlStyle.h"
#include "Views/LauncherFonts.h"
#include "Views/LauncherPalette.h"
#include "Views/Symbols.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace AppRowPainter {

namespace {

using namespace AppListStyle;

// Function-local statics put off building the two faces until the first call, since Qt fonts need
// the application object, and spare later repaints the lookup.
const QFont& nameFont(bool selected)
{
    static const QFont regular = LauncherFonts::font(namePixelSize);
    static const QFont medium = LauncherFonts::font(namePixelSize, QFont::Medium);
    return selected ? medium : regular;
}

const QFont& folderFont()
{
    static const QFont font = LauncherFonts::font(folderPixelSize);
    return font;
}

const QFont& sectionFont()
{
    static const QFont font = LauncherFonts::font(sectionPixelSize, QFont::DemiBold);
    return font;
}

int lineHeight(const QFont& font)
{
    return QFontMetrics(font).height();
}

} // namespace

// Each row height is the taller of icon and text, plus the vertical padding. With a 32-pixel icon,
// a 16-pixel line and 4 pixels of padding above and below, say, a plain row takes 32 + 8 = 40.
AppListLayout::Metrics metrics()
{
    AppListLayout::Metrics m;
    m.headerHeight = sectionPadding.top() + lineHeight(sectionFont()) + sectionPadding.bottom();
    const int verticalPadding = rowPadding.top() + rowPadding.bottom();
    // Measured in the selected row's medium face whatever the selection is, so that selecting a
    // row cannot change its height.
    m.rowHeight = std::max(iconSize, lineHeight(nameFont(true))) + verticalPadding;
    // The text part matches textHeight in paintRow() for a row with a folder line; the two sums
    // have to change together.
    m.tallRowHeight =
        std::max(iconSize, lineHeight(nameFont(true)) + textSpacing + lineHeight(folderFont())) +
        verticalPadding;
    m.spacing = stackSpacing;
    m.bottomPadding = bottomPadding;
    return m;
}

// Works from the outside in: the control look as the background, the icon at the left, the marks
// at the right, and last the text in the width that remains.
void paintRow(QPainter& painter, const QRectF& rect, const AppListContent::Row& row, RowState state,
              const QPalette& palette, IconCache& icons)
{
    LauncherControlStyle style;
    style.selected = state.selected;
    style.paint(painter, rect, {state.hovered, state.pressed}, palette,
                AccessibilitySettings::current().increasedContrast);

    const QRectF content = rect.marginsRemoved(QMarginsF(rowPadding));
    const double middle = content.center().y();
    const QRectF icon(content.left(), middle - iconSize / 2.0, iconSize, iconSize);
    // toAlignedRect() rounds outwards to whole pixels, so a fractional top edge does not cut into
    // the icon.
    icons.icon(row.app.url()).icon.paint(&painter, icon.toAlignedRect());

    // From the right: the running dot, then the star, each one spacing apart.
    double right = content.right();
    // Pen, brush, font and render hint change from here on; the restore() at the end hands the
    // painter back as the caller had it.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (row.running) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(LauncherPalette::accent());
        painter.drawEllipse(QRectF(right - runningDot, middle - runningDot / 2.0, runningDot, runningDot));
        right -= runningDot + rowSpacing;
    }
    // If the right edge were 200, the dot 6 and the spacing 8, the star would end at 200 - 6 - 8 =
    // 186 beside a dot, and at 200 without one.
    if (row.favorite) {
        const QRectF star(right - starPixelSize, middle - starPixelSize / 2.0, starPixelSize, starPixelSize);
        Symbols::paint(painter, QStringLiteral("star.fill"), star,
                       LauncherPalette::withOpacity(LauncherPalette::secondary(palette), starOpacity));
        right -= starPixelSize + rowSpacing;
    }

    const double textLeft = icon.right() + rowSpacing;
    // In a very narrow row the marks can pass the icon; the clamp then gives a width of 0 instead
    // of a negative one.
    const int textWidth = std::max(0, int(right - textLeft));
    const QFont& name = nameFont(state.selected);
    const QFontMetrics nameMetrics(name);
    const bool showsFolder = !row.folder.isEmpty();
    const QFontMetrics folderMetrics(folderFont());
    const double textHeight = nameMetrics.height() + (showsFolder ? textSpacing + folderMetrics.height() : 0);
    const double top = middle - textHeight / 2;
    painter.setFont(name);
    painter.setPen(LauncherPalette::primary(palette));
    painter.drawText(QRectF(textLeft, top, textWidth, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     nameMetrics.elidedText(row.app.name(), Qt::ElideRight, textWidth));
    // The folder is elided in the middle, which keeps its beginning and its end readable, whereas
    // the name loses its end.
    if (showsFolder) {
        painter.setFont(folderFont());
        painter.setPen(LauncherPalette::secondary(palette));
        painter.drawText(
            QRectF(textLeft, top + nameMetrics.height() + textSpacing, textWidth, folderMetrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter,
            folderMetrics.elidedText(row.folder, Qt::ElideMiddle, textWidth));
    }
    painter.restore();
}

void paintHeader(QPainter& painter, const QRectF& rect, const AppListContent::Section& section,
                 const QPalette& palette)
{
    painter.fillRect(rect.adjusted(-sectionBackgroundOverhang, 0, sectionBackgroundOverhang, 0),
                     LauncherPalette::launcherFill(palette));
    // Taken from the rectangle without the overhang, so widening the background does not move the
    // title.
    const QRectF text = rect.marginsRemoved(QMarginsF(sectionPadding));
    painter.save();
    painter.setFont(sectionFont());
    painter.setPen(section.running ? LauncherPalette::accent() : LauncherPalette::secondary(palette));
    painter.drawText(
        text, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(sectionFont()).elidedText(section.title, Qt::ElideRight, int(text.width())));
    painter.restore();
}

QPixmap dragPicture(const AppListContent::Row& row, const QPalette& palette, IconCache& icons,
                    qreal pixelRatio)
{
    const QFont& name = nameFont(false);
    const QFontMetrics metrics(name);
    const int textWidth = metrics.horizontalAdvance(row.app.name());
    const QSize size(dragPadding.left() + iconSize + dragSpacing + textWidth + dragPadding.right(),
                     dragPadding.top() + std::max(iconSize, metrics.height()) + dragPadding.bottom());
    // The pixmap is allocated in device pixels but painted in logical ones: 150 by 40 at a ratio
    // of 2 gives 300 by 80 pixels, still addressed as 150 by 40.
    QPixmap picture(size * pixelRatio);
    picture.setDevicePixelRatio(pixelRatio);
    // A new pixmap has undefined contents; clearing it keeps the corners outside the rounded card
    // transparent.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), dragRadius, dragRadius);
    // A window-coloured card that lets a little of what lies beneath show through.
    painter.fillPath(shape, LauncherPalette::withOpacity(LauncherPalette::launcherFill(palette), 0.92));
    const double middle = size.height() / 2.0;
    icons.icon(row.app.url())
        .icon.paint(&painter, QRect(dragPadding.left(), int(middle - iconSize / 2.0), iconSize, iconSize));
    painter.setFont(name);
    painter.setPen(LauncherPalette::primary(palette));
    painter.drawText(QRectF(dragPadding.left() + iconSize + dragSpacing, 0, textWidth + 1, size.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, row.app.name());
    // Ends the painting while the pixmap is still local, so that it is returned with no painter
    // active on it.
    painter.end();
    return picture;
}

} // namespace AppRowPainter
