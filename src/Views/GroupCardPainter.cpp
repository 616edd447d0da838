/*
 * Draws a group card's drop highlight, header, divider and empty button, and gives the heights the
 * header and button need. It keeps no card state: contents, geometry and palette come with each
 * call. headerParts() alone divides up the header, and painting uses its rectangles, so other
 * callers get the same areas as are drawn. Measuring and painting share the same fonts for the
 * same reason. The body of a card that does not show the empty button is left untouched.
 */
#include "Views/GroupCardPainter.h"

#include "Views/CountBadge.h"
#include "Views/GroupsMetrics.h"
#include "Views/LauncherControlStyle.h"
#include "Views/LauncherFonts.h"
#include "Views/LauncherPalette.h"
#include "Views/Symbols.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace GroupCardPainter {

using namespace GroupsMetrics;

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("GroupCard", text);
}

// Like the other fonts here, built on the first call and then kept: a QFont should not be made
// during static initialisation, before the application object exists.
const QFont& nameFont()
{
    static const QFont font = LauncherFonts::font(namePixelSize, QFont::DemiBold);
    return font;
}

const QFont& hintFont()
{
    static const QFont font = LauncherFonts::font(hintPixelSize);
    return font;
}

const QFont& emptyTitleFont()
{
    static const QFont font = LauncherFonts::font(emptyTitlePixelSize, QFont::Medium);
    return font;
}

const QFont& emptyDetailFont()
{
    static const QFont font = LauncherFonts::font(emptyDetailPixelSize);
    return font;
}

void paintHeader(QPainter& painter, const QRectF& header, const Card& card, const QPalette& palette,
                 bool contrast)
{
    const HeaderParts parts = headerParts(header, card.favoritesHint);
    LauncherControlStyle().paint(painter, parts.toggle, {card.toggleHovered, card.togglePressed}, palette,
                                 contrast);

    const QColor secondary = LauncherPalette::secondary(palette);
    const double middle = parts.toggle.center().y();
    double x = parts.toggle.left();
    Symbols::paint(painter, card.collapsed ? QStringLiteral("chevron.right") : QStringLiteral("chevron.down"),
                   QRectF(x, middle - chevronPixelSize / 2.0, chevronPixelSize, chevronPixelSize), secondary);
    x += chevronPixelSize + toggleSpacing;

    // The name gives way to the count beside it.
    const QSize badge = CountBadge::size(card.count);
    const QFontMetricsF metrics(nameFont());
    // What is left of the toggle after the chevron, less a gap and the badge, and never below
    // zero. With 200 pixels from x to the right end, a gap of 6 and a badge of 20, the name may
    // take 174.
    const double room = std::max(0.0, parts.toggle.right() - x - toggleSpacing - badge.width());
    const QString name = metrics.elidedText(card.name, Qt::ElideRight, room);
    // A short name takes only its own width, so the badge follows right after it; a long one is
    // elided and stops at the room it has.
    const double nameWidth = std::min(room, metrics.horizontalAdvance(name));
    painter.save();
    painter.setFont(nameFont());
    painter.setPen(LauncherPalette::primary(palette));
    // The extra pixel keeps rounding of the fractional width from cutting into the last letter.
    painter.drawText(QRectF(x, parts.toggle.top(), nameWidth + 1, parts.toggle.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
    painter.restore();
    x += nameWidth + toggleSpacing;
    CountBadge::paint(painter, QRectF(QPointF(x, middle - badge.height() / 2.0), QSizeF(badge)), card.count,
                      palette);

    // headerParts() leaves this rectangle empty for a card without the favourites hint.
    if (!parts.hint.isEmpty()) {
        painter.save();
        painter.setFont(hintFont());
        painter.setPen(secondary);
        painter.drawText(parts.hint, Qt::AlignCenter | Qt::TextSingleLine, hintText());
        painter.restore();
    }
    Symbols::paint(painter, QStringLiteral("ellipsis"),
                   QRectF(parts.menu.center().x() - menuPixelSize / 2.0,
                          parts.menu.center().y() - menuPixelSize / 2.0, menuPixelSize, menuPixelSize),
                   secondary);
}

void paintEmptyButton(QPainter& painter, const QRectF& rect, const Card& card, const QPalette& palette,
                      bool contrast)
{
    LauncherControlStyle style;
    style.restingFill = true;
    style.paint(painter, rect, {card.emptyHovered, card.emptyPressed}, palette, contrast);

    const QRectF content = rect.adjusted(emptyPadding, emptyPadding, -emptyPadding, -emptyPadding);
    const QColor accent = LauncherPalette::accent();
    const QRectF plus(content.left(), content.center().y() - emptyPlusSide / 2.0, emptyPlusSide,
                      emptyPlusSide);
    // Saved and restored so that antialiasing does not carry over into what is painted next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath square;
    square.addRoundedRect(plus, emptyPlusRadius, emptyPlusRadius);
    painter.fillPath(square, LauncherPalette::withOpacity(accent, emptyPlusOpacity));
    painter.restore();
    Symbols::paint(painter, QStringLiteral("plus"),
                   QRectF(plus.center().x() - emptyPlusPixelSize / 2.0,
                          plus.center().y() - emptyPlusPixelSize / 2.0, emptyPlusPixelSize,
                          emptyPlusPixelSize),
                   accent);

    const QFontMetricsF title(emptyTitleFont());
    const QFontMetricsF detail(emptyDetailFont());
    const double left = plus.right() + emptySpacing;
    const double width = std::max(0.0, content.right() - left);
    // Centres the two lines as one block: with heights of 16 and 14 and a gap of 2 the block is 32
    // high and starts 16 above the middle.
    double y = content.center().y() - (title.height() + emptyTextSpacing + detail.height()) / 2;
    painter.save();
    painter.setFont(emptyTitleFont());
    painter.setPen(LauncherPalette::primary(palette));
    const QString heading = card.dropTarget ? tr("Release to pin here") : tr("Add your first shortcut");
    painter.drawText(QRectF(left, y, width, title.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     title.elidedText(heading, Qt::ElideRight, width));
    y += title.height() + emptyTextSpacing;
    painter.setFont(emptyDetailFont());
    painter.setPen(LauncherPalette::secondary(palette));
    painter.drawText(QRectF(left, y, width, detail.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     detail.elidedText(tr("Drop an item here, or click to browse."), Qt::ElideRight, width));
    painter.restore();
}

} // namespace

QString hintText()
{
    return tr("Ctrl+1–9");
}

int headerHeight()
{
    // The toggle's content is as high as its tallest part. The badge is measured with a count of
    // 0, which stands in for every count.
    const int label =
        std::max({chevronPixelSize, QFontMetrics(nameFont()).height(), CountBadge::size(0).height()});
    // The hint's height counts even for cards that do not show it, so all headers come out equally
    // high.
    return std::max({label + 2 * toggleVerticalPadding, menuHeight, QFontMetrics(hintFont()).height()});
}

int emptyButtonHeight()
{
    const int text =
        QFontMetrics(emptyTitleFont()).height() + emptyTextSpacing + QFontMetrics(emptyDetailFont()).height();
    // The taller of the plus square and the two text lines decides: a square of 30 beside 34 of
    // text, with a padding of 10, gives 54.
    return std::max(emptyPlusSide, text) + 2 * emptyPadding;
}

// Works from right to left, and the toggle gets the rest. In a header from 0 to 300 with a menu 24
// wide, gaps of 8 and a hint 40 wide, the menu starts at 276, the hint runs from 228 to 268 and
// the toggle from 0 to 220. Without the hint the toggle would reach 268. A header too narrow for
// its parts gives a toggle of width zero, not a negative one.
HeaderParts headerParts(const QRectF& header, bool favoritesHint)
{
    HeaderParts parts;
    const double middle = header.center().y();
    parts.menu = QRectF(header.right() - menuWidth, middle - menuHeight / 2.0, menuWidth, menuHeight);
    double right = parts.menu.left() - headerElementSpacing;
    if (favoritesHint) {
        const QFontMetricsF metrics(hintFont());
        const double width = metrics.horizontalAdvance(hintText());
        parts.hint = QRectF(right - width, middle - metrics.height() / 2, width, metrics.height());
        right = parts.hint.left() - headerElementSpacing;
    }
    parts.toggle = QRectF(header.left(), header.top(), std::max(0.0, right - header.left()), header.height());
    return parts;
}

void paint(QPainter& painter, const GroupsLayout::Card& geometry, const Card& card, const QPalette& palette,
           bool increasedContrast)
{
    // Painted first, so that the header, divider and empty button lie on top of the tint.
    if (card.dropTarget) {
        const QColor accent = LauncherPalette::accent();
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(geometry.frame, cardRadius, cardRadius);
        painter.fillPath(shape, LauncherPalette::withOpacity(accent, dropFillOpacity));
        // A pen straddles its path, so the path moves in by half the border to keep the stroke
        // inside the frame: a border of 2 runs 1 pixel in and covers 0 to 2. The radius shrinks by
        // the same amount, so the stroke's outer edge follows the filled shape's corners.
        const double inset = dropBorderWidth / 2;
        QPainterPath outline;
        outline.addRoundedRect(geometry.frame.adjusted(inset, inset, -inset, -inset), cardRadius - inset,
                               cardRadius - inset);
        painter.setPen(QPen(accent, dropBorderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(outline);
        painter.restore();
    }
    paintHeader(painter, geometry.header, card, palette, increasedContrast);
    painter.fillRect(QRectF(geometry.header.left(), geometry.dividerTop, geometry.header.width(), 1),
                     LauncherPalette::separator(palette, dividerOpacity));
    if (geometry.showsEmptyButton())
        paintEmptyButton(painter, geometry.body, card, palette, increasedContrast);
}

} // namespace GroupCardPainter
