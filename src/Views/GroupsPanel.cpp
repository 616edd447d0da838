/*
 * Stacks a header row, the canvas of group cards and the recent-items strip in one column, and
 * turns clicks in them into launcher actions. The canvas reports what was clicked by identifier
 * only, so the tile and menu handlers first look the item up in the canvas's own list and let the
 * click lapse when it is no longer there. The New group button follows the library: its state is
 * worked out once at construction and again on every library change.
 */
#include "Views/GroupsPanel.h"

#include "Core/Models.h"
#include "Services/AppState.h"
#include "Views/GroupActions.h"
#include "Views/GroupsCanvas.h"
#include "Views/GroupsMetrics.h"
#include "Views/LauncherButton.h"
#include "Views/LauncherLabel.h"
#include "Views/LauncherPalette.h"
#include "Views/LauncherView.h"
#include "Views/PopupMenu.h"
#include "Views/RecentItemsStrip.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

using namespace GroupsMetrics;

GroupsPanel::GroupsPanel(LauncherView& view, QWidget* parent) : QWidget(parent), m_view(view)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Neither child is given a parent here; adding them to the panel's layout below makes the
    // panel their owner.
    m_canvas = new GroupsCanvas(view);
    m_recent = new RecentItemsStrip(view);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());
    // The stretch of 1 gives the canvas the height that the header and the strip leave over.
    layout->addWidget(m_canvas, 1);
    layout->addWidget(m_recent);

    connectCanvas();
    connect(&view.state(), &AppState::libraryChanged, this, &GroupsPanel::updateNewGroup);
    // A new focus token (the panel shown again) starts the list from its top.
    connect(&view.state(), &AppState::focusTokenChanged, m_canvas, &GroupsCanvas::scrollToTop);
    // The first update has to come after buildHeader(), which creates the button it enables or
    // disables.
    updateNewGroup();
}

QWidget* GroupsPanel::buildHeader()
{
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(headerPadding);
    row->setSpacing(headerSpacing);
    row->addWidget(new LauncherLabel(tr("Groups"), titlePixelSize, QFont::DemiBold));
    row->addStretch(1);

    m_newGroup = new LauncherButton;
    m_newGroup->setSymbol(QStringLiteral("plus"), newGroupPixelSize);
    m_newGroup->setTitle(tr("New group"), newGroupPixelSize, QFont::Medium);
    m_newGroup->setPadding(newGroupPadding);
    m_newGroup->setToolTip(tr("Create group"));
    m_newGroup->setAccessibleName(tr("Create group"));
    connect(m_newGroup, &QAbstractButton::clicked, this, [this] { GroupActions::newGroup(m_view); });
    row->addWidget(m_newGroup);

    m_hide = new LauncherButton;
    m_hide->setSymbol(QStringLiteral("chevron.left"), hidePixelSize);
    m_hide->setFixedSize(hideSide, hideSide);
    m_hide->setToolTip(tr("Hide groups panel"));
    m_hide->setAccessibleName(tr("Hide groups panel"));
    connect(m_hide, &QAbstractButton::clicked, this, [this] { m_view.collapseGroups(); });
    row->addWidget(m_hide);
    return header;
}

void GroupsPanel::updateNewGroup()
{
    // The limit itself already disables the button: one group fewer than maximumGroups still
    // allows a new one.
    m_newGroup->setEnabled(m_view.state().library().groups.size() < Library::maximumGroups);
}

// Searches the canvas's list rather than the library, so that the result matches what was on
// screen when clicked. Both outputs must be valid pointers; they receive copies, which stay usable
// if the canvas rebuilds its list while the caller acts, and they are left untouched when the
// result is false.
bool GroupsPanel::find(const QUuid& groupID, const QUuid& pinID, PinGroup* group, Pin* pin) const
{
    for (const PinGroup& shown : m_canvas->groups()) {
        if (shown.id != groupID)
            continue;
        for (const Pin& candidate : shown.pins) {
            if (candidate.id == pinID) {
                *group = shown;
                *pin = candidate;
                return true;
            }
        }
    }
    return false;
}

void GroupsPanel::connectCanvas()
{
    connect(m_canvas, &GroupsCanvas::toggleClicked, this,
            [this](const QUuid& groupID) { m_view.toggleGroup(groupID); });
    connect(m_canvas, &GroupsCanvas::emptyButtonClicked, this,
            [this](const QUuid& groupID) { m_view.state().chooseFiles(groupID); });
    connect(m_canvas, &GroupsCanvas::tileClicked, this, [this](const QUuid& groupID, const QUuid& pinID) {
        PinGroup group;
        Pin pin;
        if (find(groupID, pinID, &group, &pin))
            GroupActions::openTile(m_view, pin);
    });
    connect(m_canvas, &GroupsCanvas::groupMenuRequested, this,
            [this](const QUuid& groupID, const QRect& anchor) {
                // An unknown group opens no menu. Returning right after the popup keeps the loop
                // from walking on through a list that a menu action may have changed.
                for (const PinGroup& group : m_canvas->groups()) {
                    if (group.id == groupID) {
                        PopupMenu::popUp(GroupActions::groupMenu(m_view, group), this, anchor.bottomLeft());
                        return;
                    }
                }
            });
    connect(m_canvas, &GroupsCanvas::tileMenuRequested, this,
            [this](const QUuid& groupID, const QUuid& pinID, const QPoint& position) {
                PinGroup group;
                Pin pin;
                if (find(groupID, pinID, &group, &pin))
                    PopupMenu::popUp(GroupActions::tileMenu(m_view, pin, group), this, position);
            });
}

void GroupsPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool dark = LauncherPalette::isDark(palette());
    // The opacity becomes an alpha from 0 to 255, cut to a whole number: 255 * 0.06 gives 15 in
    // the dark appearance, 255 * 0.23 gives 58 in the light one.
    painter.fillRect(rect(), dark ? QColor(0, 0, 0, int(255 * darkFillOpacity))
                                  : QColor(255, 255, 255, int(255 * lightFillOpacity)));
}
