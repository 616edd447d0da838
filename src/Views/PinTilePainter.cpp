/*
 * Paints a tile in layers: the control look first, then the icon, the star and the badge over it,
 * and the name last. Positions follow from the tile's rectangle and the shared metrics, so the
 * height given out here and the painting must keep to the same sums. The name is broken with the
 * font it is drawn in, and the resulting lines are cached. A drag picture runs the same painting
 * over a rounded backing.
 */
#include "Views/PinTilePainter.h"

#include "Views/GroupsMetrics.h"
#include "Views/LauncherControlStyle.h"
#include "Views/LauncherFonts.h"
#include "Views/LauncherPalette.h"
#include "Views/Symbols.h"

#include <QCache>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace PinTilePainter {

using namespace GroupsMetrics;

namespace {

// The missing-target badge's colour: the desktop's orange.
const QColor badgeColor(255, 149, 0);

QStringList breakIntoLines(const QString& name, double width)
{
    QTextLayout layout(name, nameFont());
    QTextOption option(Qt::AlignHCenter);
    // A word wider than the line is broken inside, so a long name without spaces still uses both
    // lines.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid() && lines.size() < 2;
         line = layout.createLine()) {
        // A line has no extent until its width is set, so its start and length may be read only
        // after this.
        line.setLineWidth(width);
        lines.append(name.mid(line.textStart(), line.textLength()));
        // For a name of 30 characters with lines of 10 and 9, 10 + 9 < 30: the second line is made
        // again from everything after character 10 and elided.
        if (lines.size() == 2 && line.textStart() + line.textLength() < name.size()) {
            // The rest would need a third line: the second shows as much as fits.
            lines.last() =
                QFontMetrics(nameFont()).elidedText(name.mid(line.textStart()), Qt::ElideRight, int(width));
        }
    }
    layout.endLayout();
    // The space at which a line wraps counts as part of it and would push the centred text off the
    // middle.
    for (QString& line : lines)
        line = line.trimmed();
    return lines;
}

} // namespace

// Without labels the gap above the name goes as well; with them the name's area ends exactly one
// vertical padding above the tile's foot.
int height(bool labels)
{
    const int name = labels ? tileSpacing + tileNameHeight : 0;
    return tileVerticalPadding + tileIconSize + name + tileVerticalPadding;
}

const QFont& nameFont()
{
    static const QFont font = LauncherFonts::font(tileNamePixelSize, QFont::Medium);
    return font;
}

QStringList nameLines(const QString& name, double width)
{
    // Laying text out is most of a tile's painting, and a screen of tiles is painted again on
    // every scroll step: the lines of recent names are kept.
    static QCache<QString, QStringList> recent(1024);
    // Widths are told apart to one decimal, so 80.04 and 80.0 share the key "80.0|Mail". The width
    // comes first, so a bar in the name cannot blur where the two parts meet.
    const QString key = QString::number(width, 'f', 1) + QLatin1Char('|') + name;
    if (const QStringList* known = recent.object(key))
        return *known;
    QStringList lines = breakIntoLines(name, width);
    // The cache owns the list it is given and may delete it at a later insert, so callers get a
    // copy and never a pointer into the cache.
    recent.insert(key, new QStringList(lines));
    return lines;
}

// The icon hangs from the top padding and is not centred vertically, so it stays in place when
// labels are switched on or off.
QRectF iconRect(const QRectF& tile)
{
    return {tile.center().x() - tileIconSize / 2.0, tile.top() + tileVerticalPadding, double(tileIconSize),
            double(tileIconSize)};
}

void paint(QPainter& painter, const QRectF& rect, const Tile& tile, const QPalette& palette,
           bool increasedContrast)
{
    LauncherControlStyle style;
    style.selected = tile.selected;
    style.restingFill = true;
    style.paint(painter, rect, {tile.hovered, tile.pressed}, palette, increasedContrast);

    const QRectF icon = iconRect(rect);
    tile.icon.paint(&painter, icon.toRect());

    if (tile.star) {
        const QRectF star(icon.right() - starPixelSize + starShiftRight, icon.top() - starShiftUp,
                          starPixelSize, starPixelSize);
        Symbols::paint(painter, QStringLiteral("star.fill"), star,
                       LauncherPalette::withOpacity(LauncherPalette::secondary(palette), starOpacity));
    }
    if (tile.badge) {
        const QRectF badge(icon.right() - badgePixelSize + badgeShift,
                           icon.bottom() - badgePixelSize + badgeShift, badgePixelSize, badgePixelSize);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // A disc in the window colour goes under the symbol, so that the icon does not show
        // through where the symbol leaves gaps.
        painter.setBrush(palette.color(QPalette::Window));
        painter.drawEllipse(badge);
        painter.restore();
        Symbols::paint(painter, QStringLiteral("exclamationmark.circle.fill"), badge, badgeColor);
    }

    if (!tile.labels)
        return;
    const double width = rect.width() - 2 * tileHorizontalPadding;
    const QFontMetricsF metrics(nameFont());
    painter.save();
    painter.setFont(nameFont());
    painter.setPen(LauncherPalette::primary(palette));
    double y = icon.bottom() + tileSpacing;
    const double bottom = y + tileNameHeight;
    for (const QString& line : nameLines(tile.name, width)) {
        // The last line gets only what is left: in an area 30 high with lines of 16, the second is
        // given 14. Once nothing is left, the remaining lines are dropped.
        const double lineHeight = std::min(metrics.height(), bottom - y);
        if (lineHeight <= 0)
            break;
        painter.drawText(QRectF(rect.left() + tileHorizontalPadding, y, width, lineHeight),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, line);
        y += metrics.lineSpacing();
    }
    painter.restore();
}

QPixmap dragPicture(const QSizeF& size, const Tile& tile, const QPalette& palette, bool increasedContrast,
                    qreal pixelRatio)
{
    // The size is rounded once and used for both pixmap and painting: 90.4 by 80 at ratio 2 gives
    // 180 by 160 pixels, painted as 90 by 80 points.
    const QSize pixels = size.toSize();
    QPixmap picture(pixels * pixelRatio);
    picture.setDevicePixelRatio(pixelRatio);
    // A new pixmap's content is undefined; clearing it keeps the corners outside the rounded
    // backing see-through.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF whole(QPointF(0, 0), QSizeF(pixels));
    QPainterPath backing;
    backing.addRoundedRect(whole, dragRadius, dragRadius);
    painter.fillPath(backing,
                     LauncherPalette::withOpacity(LauncherPalette::launcherFill(palette), dragFillOpacity));
    paint(painter, whole, tile, palette, increasedContrast);
    return picture;
}

} // namespace PinTilePainter
