/*
 * Fills the overlay's box with a header, a divider and the given content, and places it from the
 * anchor last set. The same anchor yields the triangle that links box and button; without one the
 * box is empty and no triangle is drawn. The close button and a press outside the box only emit
 * closeRequested(), so whoever listens does the closing.
 */
#include "Views/PreferencesPopover.h"

#include "Core/PopoverGeometry.h"
#include "Views/Divider.h"
#include "Views/LauncherButton.h"
#include "Views/LauncherLabel.h"
#include "Views/LauncherPalette.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
constexpr double dividerOpacity = 0.6;
} // namespace

PreferencesPopover::PreferencesPopover(QWidget* card, QWidget* content)
    : CardOverlay(card), m_close(new LauncherButton), m_content(content)
{
    setFocusPolicy(Qt::NoFocus);
    m_close->setSymbol(QStringLiteral("xmark"), closePixelSize);
    m_close->setFixedSize(closeSide, closeSide);
    m_close->setAccessibleName(tr("Close Preferences"));
    m_close->setToolTip(tr("Close Preferences (Escape)"));
    connect(m_close, &LauncherButton::clicked, this, &PreferencesPopover::closeRequested);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(headerPadding);
    header->setSpacing(headerSpacing);
    header->addWidget(new LauncherLabel(tr("Preferences"), titlePixelSize, QFont::DemiBold));
    header->addStretch(1);
    header->addWidget(new LauncherLabel(tr("Saved automatically"), notePixelSize, QFont::Normal,
                                        LauncherLabel::Tone::secondary));
    header->addWidget(m_close);

    // The header's button and labels were made without a parent; adding the header to this layout
    // makes them children of the box.
    auto* layout = new QVBoxLayout(box());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addWidget(new Divider(Qt::Horizontal, dividerOpacity));
    layout->addWidget(content, 1);
}

void PreferencesPopover::setAnchor(const std::optional<QRectF>& button, bool compact)
{
    m_button = button;
    m_compact = compact;
    // While hidden, only the new values are stored.
    if (isVisible())
        relayout();
}

QRect PreferencesPopover::boxGeometry(const QSize& card) const
{
    if (!m_button)
        return {};
    return PopoverGeometry::frame(QSizeF(card), *m_button, m_compact).toRect();
}

void PreferencesPopover::paintAboveDimming(QPainter& painter)
{
    if (!m_button)
        return;
    // Taken from the box's actual geometry, so the triangle starts from where the box really is.
    const auto corners = PopoverGeometry::pointer(QRectF(box()->geometry()), *m_button);
    QPainterPath triangle;
    triangle.moveTo(corners[0]);
    triangle.lineTo(corners[1]);
    triangle.lineTo(corners[2]);
    triangle.closeSubpath();
    painter.fillPath(triangle, LauncherPalette::launcherFill(palette()));
}

void PreferencesPopover::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press keeps it from passing on to the card underneath, wherever it lands.
    event->accept();
    // A press inside the box that no child took can arrive here too and must not close the
    // popover.
    if (!box()->geometry().contains(event->position().toPoint()))
        emit closeRequested();
}
