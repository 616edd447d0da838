/*
 * Builds the bottom strip and wires its button. A click only changes the state; LauncherView
 * listens for that and opens the popover.
 */
#include "Views/LauncherFooter.h"

#include "Services/AppState.h"
#include "Views/LauncherButton.h"
#include "Views/LauncherView.h"
#include "Views/LayoutChannels.h"

#include <QHBoxLayout>

namespace {
constexpr int spacing = 12;
constexpr QMargins padding{12, 6, 12, 6};
constexpr int titlePixelSize = 12;
constexpr QMargins buttonPadding{6, 5, 6, 5};
} // namespace

LauncherFooter::LauncherFooter(LauncherView& view, QWidget* parent)
    : QWidget(parent), m_view(view), m_preferences(new LauncherButton(this))
{
    m_preferences->setSymbol(QStringLiteral("slider.horizontal.3"), titlePixelSize);
    m_preferences->setTitle(tr("Preferences"), titlePixelSize);
    m_preferences->setPadding(buttonPadding);
    m_preferences->setSecondaryLabel(true);
    connect(m_preferences, &LauncherButton::clicked, this, [this] { m_view.state().showPreferences(); });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(padding);
    layout->setSpacing(spacing);
    layout->addWidget(m_preferences);
    // The stretch takes the spare width and keeps the button at the leading edge.
    layout->addStretch(1);
    // LauncherView::updatePopover() asks the channels for this button's rectangle as the anchor
    // and shows no popover without one.
    view.channels().reportPreferencesButton(m_preferences);
}
