/*
 * Draws a row of buttons for the front of the launch history and keeps it in step with the library
 * and the history preference. Both change signals lead to refresh, which sets the strip's
 * visibility and, when the records differ from m_shown, deletes the old buttons and builds new
 * ones. Each button holds its own copy of its record and, when clicked, parses the record's key
 * back into a location and hands it to the state to launch.
 */
#include "Views/RecentItemsStrip.h"

#include "Services/AppState.h"
#include "Services/IconCache.h"
#include "Services/Preferences.h"
#include "Views/AccessibilitySettings.h"
#include "Views/GroupsMetrics.h"
#include "Views/LauncherFonts.h"
#include "Views/LauncherLabel.h"
#include "Views/LauncherPalette.h"
#include "Views/LauncherView.h"
#include "Views/SymbolView.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace GroupsMetrics;

namespace {

// The result may be nullopt, and the callers pass it on as it is, so launch and the icon cache
// both receive the optional.
std::optional<Location> recordLocation(const LaunchRecord& record)
{
    return Location::parse(record.key);
}

} // namespace

RecentItemButton::RecentItemButton(LauncherView& view, const LaunchRecord& record, QWidget* parent)
    : LauncherButton(parent), m_view(view), m_record(record)
{
    setTitle(record.name, recentNamePixelSize);
    setPadding(recentButtonPadding);
    LauncherControlStyle style;
    style.restingFill = true;
    setStyle(style);
    setToolTip(record.name);
    setAccessibleName(tr("Recently opened: %1").arg(record.name));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this,
            [this] { m_view.state().launch(recordLocation(m_record), m_record.name, std::nullopt, true); });
    // The icon is looked up at paint time, so a repaint is enough to pick up a changed one.
    connect(&view.icons(), &IconCache::changed, this, qOverload<>(&QWidget::update));
}

QSize RecentItemButton::sizeHint() const
{
    // No wider than the icon asks, whatever the name: the row shares its width out equally.
    const QMargins& p = recentButtonPadding;
    return {p.left() + recentIconSize + p.right(),
            p.top() + std::max(recentIconSize, QFontMetrics(font()).height()) + p.bottom()};
}

QSize RecentItemButton::minimumSizeHint() const
{
    return sizeHint();
}

void RecentItemButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    controlStyle().paint(painter, QRectF(rect()), {isHovered(), isDown()}, palette(),
                         AccessibilitySettings::current().increasedContrast);
    const QRect content = rect().marginsRemoved(recentButtonPadding);
    // center() rounds down on even heights, hence the + 1: a 20-pixel icon in content 20 high from
    // 0 gets 9 - 10 + 1 = 0.
    const QRect icon(content.left(), content.center().y() - recentIconSize / 2 + 1, recentIconSize,
                     recentIconSize);
    m_view.icons().icon(recordLocation(m_record)).icon.paint(&painter, icon);
    const int left = icon.right() + 1 + recentLabelSpacing;
    // right() is the last pixel inside a rectangle, so + 1 gives the true edge; max keeps the
    // width from going negative when the button is narrower than its icon.
    const QRect name(left, content.top(), std::max(0, content.right() + 1 - left), content.height());
    painter.setFont(font());
    painter.setPen(LauncherPalette::primary(palette()));
    painter.drawText(name, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetrics(font()).elidedText(text(), Qt::ElideRight, name.width()));
}

RecentItemsStrip::RecentItemsStrip(LauncherView& view, QWidget* parent) : QWidget(parent), m_view(view)
{
    auto* heading = new QHBoxLayout;
    heading->setContentsMargins(0, 0, 0, 0);
    heading->setSpacing(recentHeadingSpacing);
    heading->addWidget(new SymbolView(QStringLiteral("clock"), recentHeadingPixelSize));
    heading->addWidget(new LauncherLabel(tr("Opened here"), recentHeadingPixelSize, QFont::Medium,
                                         LauncherLabel::Tone::secondary));
    heading->addStretch(1);

    m_row = new QHBoxLayout;
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(recentButtonSpacing);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(recentPadding);
    layout->setSpacing(recentSpacing);
    layout->addLayout(heading);
    layout->addLayout(m_row);

    connect(&view.state(), &AppState::libraryChanged, this, &RecentItemsStrip::refresh);
    connect(&view.preferences(), &Preferences::historyEnabledChanged, this, &RecentItemsStrip::refresh);
    refresh();
}

void RecentItemsStrip::refresh()
{
    const Library& library = m_view.state().library();
    // Set before the early return below, because switching history on or off changes the
    // visibility while the records may stay the same.
    setVisible(m_view.preferences().historyEnabled() && !library.history.isEmpty());
    // mid returns fewer records when the history is shorter than recentCount.
    const QList<LaunchRecord> shown = library.history.mid(0, recentCount);
    if (shown == m_shown)
        return;
    m_shown = shown;
    // Deleting a button also takes it out of m_row; the list still holds the dead pointers until
    // it is cleared.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    for (const LaunchRecord& record : shown) {
        auto* button = new RecentItemButton(m_view, record, this);
        m_row->addWidget(button, 1);
        m_buttons.append(button);
    }
}

void RecentItemsStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), LauncherPalette::primary(palette(), recentFillOpacity));
    painter.fillRect(QRect(0, 0, width(), 1), LauncherPalette::separator(palette(), recentDividerOpacity));
}
