#include "Platform/StatusBar.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>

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
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixels / canvas, pixels / canvas);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    for (const double bottom : rowBottoms) {
        const double top = canvas - bottom - rowHeight; // the painter's y grows downwards
        const double bar = bottom == rowBottoms[1] ? shortBar : longBar;
        QPainterPath path;
        path.addRoundedRect(QRectF(squareX, top, rowHeight, rowHeight), squareRadius, squareRadius);
        path.addRoundedRect(QRectF(barX, top, bar, rowHeight), barRadius, barRadius);
        painter.drawPath(path);
    }
    return image;
}

QIcon StatusBar::glyphIcon(const QColor& color)
{
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(glyphImage(18, color)));
    icon.addPixmap(QPixmap::fromImage(glyphImage(36, color)));
    icon.setIsMask(true); // a shape to be coloured like the tray, where the tray can
    return icon;
}

QString StatusBar::toolTip()
{
    return tr("Vantorel — click to open, right-click for actions");
}
