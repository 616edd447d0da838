#include "Platform/StatusBar.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

constexpr double canvas = 18;
constexpr double rowHeight = 3;
// Rows by the y of their bottom edge, counted from the bottom, as the glyph was drawn.
constexpr double rowBottoms[] = {3.5, 8, 12.5};
constexpr double squareX = 2.5;
constexpr double squareRadius = 1;
constexpr double barX = 7.5;
constexpr double barRadius = 1.5;
constexpr double longBar = 8.5;
constexpr double shortBar = 6.5;
constexpr double outlineWidth = 1; // points, around the tray glyph's shapes

// The glyph's shapes in its 18-point square, y growing downwards as the painter has it.
QPainterPath glyphPath()
{
    QPainterPath path;
    for (const double bottom : rowBottoms) {
        const double top = canvas - bottom - rowHeight; // rows are counted from the bottom
        const double bar = bottom == rowBottoms[1] ? shortBar : longBar;
        path.addRoundedRect(QRectF(squareX, top, rowHeight, rowHeight), squareRadius, squareRadius);
        path.addRoundedRect(QRectF(barX, top, bar, rowHeight), barRadius, barRadius);
    }
    return path;
}

QImage paintedGlyph(int pixels, const std::function<void(QPainter&, const QPainterPath&)>& paint)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixels / canvas, pixels / canvas);
    paint(painter, glyphPath());
    return image;
}

} // namespace

StatusBar::StatusBar(QObject* parent) : QObject(parent), m_menu(std::make_unique<QMenu>())
{
    m_menu->addAction(tr("Open Vantorel"), this, &StatusBar::openRequested);
    m_menu->addAction(tr("Preferences…"), this, &StatusBar::preferencesRequested);
    m_menu->addSeparator();
    m_menu->addAction(tr("Quit Vantorel"), this, &StatusBar::quitRequested);
}

StatusBar::~StatusBar() = default;

StatusBar::ClickAction StatusBar::clickAction(Button button, Qt::KeyboardModifiers modifiers)
{
    if (button == Button::right || modifiers.testFlag(Qt::MetaModifier))
        return ClickAction::openMenu;
    return ClickAction::toggle;
}

QImage StatusBar::glyphImage(int pixels, const QColor& color)
{
    return paintedGlyph(pixels, [&color](QPainter& painter, const QPainterPath& path) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawPath(path);
    });
}

QImage StatusBar::trayGlyphImage(int pixels)
{
    return paintedGlyph(pixels, [](QPainter& painter, const QPainterPath& path) {
        // The outline is drawn twice as wide as it shows: the fill covers its inner half.
        painter.setPen(QPen(trayGlyphOutline, 2 * outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        painter.setPen(Qt::NoPen);
        painter.setBrush(trayGlyphFill);
        painter.drawPath(path);
    });
}

QIcon StatusBar::glyphIcon()
{
    // Trays come in every colour and most do not tint their icons: a light glyph with a dark
    // outline reads on a light panel and on a dark one.
    QIcon icon;
    for (const int pixels : {16, 18, 22, 24, 32, 36, 48})
        icon.addPixmap(QPixmap::fromImage(trayGlyphImage(pixels)));
    return icon;
}

QString StatusBar::toolTip()
{
    return tr("Vantorel — click to open, right-click for actions");
}
