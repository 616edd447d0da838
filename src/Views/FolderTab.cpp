#include "Views/FolderTab.h"

#include "Core/CardDrop.h"
#include "Services/AppState.h"
#include "Views/AccessibilitySettings.h"
#include "Views/FolderTabShape.h"
#include "Views/GroupsMetrics.h"
#include "Views/LauncherFonts.h"
#include "Views/LauncherPalette.h"
#include "Views/LauncherView.h"
#include "Views/Symbols.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QMimeData>
#include <QPainter>

using namespace GroupsMetrics;

FolderTab::FolderTab(LauncherView& view, QWidget* parent) : QWidget(parent), m_state(view.state())
{
    setFixedWidth(tabWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_button = new FolderTabButton(parent ? parent : this);
    m_button->hide();
    connect(m_button, &QAbstractButton::clicked, &view, &LauncherView::expandGroups);
    // Straight to the store: the switch is not animated, the panel is wanted under the pointer now.
    connect(m_button, &FolderTabButton::dragEntered, &view.state(), &AppState::expandGroups);
    connect(&view.state(), &AppState::showingPreferencesChanged, this, &FolderTab::refresh);
}

void FolderTab::refresh()
{
    const bool shown = isVisibleTo(parentWidget()) && m_state.query().isEmpty();
    const bool dimmed = m_state.showingPreferences();
    m_button->setDimmed(dimmed);
    m_button->setEnabled(!dimmed);
    m_button->setAccessibleName(dimmed ? QString() : tr("Show groups"));
    place();
    // isHidden, not isVisible: before the panel's first show nothing is visible yet, and the
    // panel's shape is computed then.
    if (shown == m_button->isHidden()) {
        m_button->setVisible(shown);
        emit shapeChanged();
    }
}

void FolderTab::place()
{
    // Shifted 2 points left, over the card's border, and 44 points down from the top.
    const QPoint topLeft = m_button->parentWidget() == this ? QPoint(0, 0) : pos();
    const QRect geometry(topLeft.x() - tabShiftLeft, topLeft.y() + tabTopInset, tabButtonWidth,
                         tabButtonHeight);
    if (geometry != m_button->geometry()) {
        m_button->setGeometry(geometry);
        emit shapeChanged();
    }
    m_button->raise();
}

QRegion FolderTab::windowShape() const
{
    if (m_button->isHidden())
        return {};
    const QPainterPath shape = FolderTabShape::path(QRectF(m_button->rect()));
    return QRegion(shape.toFillPolygon().toPolygon()).translated(m_button->mapTo(window(), QPoint(0, 0)));
}

bool FolderTab::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        refresh();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

FolderTabButton::FolderTabButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setToolTip(tr("Show groups"));
    setAccessibleName(tr("Show groups"));
    setText(tr("Groups"));
    setAcceptDrops(true);
}

void FolderTabButton::dragEnterEvent(QDragEnterEvent* event)
{
    if (!event->mimeData() || !CardDrop::hasItems(*event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Last: opening the groups hides this tab, and whoever shows the launcher may take it down.
    emit dragEntered();
}

void FolderTabButton::dragMoveEvent(QDragMoveEvent* event)
{
    event->ignore();
}

void FolderTabButton::dropEvent(QDropEvent* event)
{
    event->ignore();
}

void FolderTabButton::setDimmed(bool dimmed)
{
    if (dimmed == m_dimmed)
        return;
    m_dimmed = dimmed;
    update();
}

QSize FolderTabButton::sizeHint() const
{
    return {tabButtonWidth, tabButtonHeight};
}

bool FolderTabButton::hitButton(const QPoint& pos) const
{
    return FolderTabShape::path(QRectF(rect())).contains(QPointF(pos));
}

void FolderTabButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF whole(rect());
    const QPainterPath shape = FolderTabShape::path(whole);
    painter.fillPath(shape, LauncherPalette::launcherFill(palette()));

    // The stroke's middle runs half a point in, so that all of it stays on the tab.
    const bool contrast = AccessibilitySettings::current().increasedContrast;
    painter.setPen(QPen(
        LauncherPalette::primary(palette(), contrast ? tabOutlineContrastOpacity : tabOutlineOpacity), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(FolderTabShape::outline(whole.adjusted(-1, 0.5, -0.5, -0.5)));

    // The folder over the word, the word turned a quarter clockwise, the two centred together.
    const QColor ink = LauncherPalette::secondary(palette());
    const double stackHeight = tabSymbolPixelSize + tabStackSpacing + tabTextFrameHeight;
    const double top = (whole.height() - stackHeight) / 2;
    Symbols::paint(
        painter, QStringLiteral("folder"),
        QRectF((whole.width() - tabSymbolPixelSize) / 2, top, tabSymbolPixelSize, tabSymbolPixelSize), ink);
    const QRectF frame((whole.width() - tabTextFrameWidth) / 2, top + tabSymbolPixelSize + tabStackSpacing,
                       tabTextFrameWidth, tabTextFrameHeight);
    painter.save();
    painter.translate(frame.center());
    painter.rotate(90);
    painter.setFont(LauncherFonts::font(tabTextPixelSize, QFont::DemiBold));
    painter.setPen(ink);
    // Turned, the frame's height is the text's width.
    painter.drawText(QRectF(-frame.height() / 2, -frame.width() / 2, frame.height(), frame.width()),
                     Qt::AlignCenter | Qt::TextDontClip, text());
    painter.restore();

    if (m_dimmed) {
        const bool dark = LauncherPalette::isDark(palette());
        painter.fillPath(shape, QColor(0, 0, 0, int(255 * (dark ? tabDimmingDark : tabDimmingLight))));
    }
}
