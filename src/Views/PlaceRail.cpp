#include "Views/PlaceRail.h"

#include "Core/LauncherMenus.h"
#include "Platform/UserPlaces.h"
#include "Services/AppCatalog.h"
#include "Services/AppState.h"
#include "Views/Divider.h"
#include "Views/LauncherButton.h"
#include "Views/LauncherCard.h"
#include "Views/LauncherPalette.h"
#include "Views/LauncherView.h"
#include "Views/PopupMenu.h"
#include "Views/RailBubble.h"

#include <QCursor>
#include <QEvent>
#include <QFileInfo>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr double backgroundOpacity = 0.025;
constexpr int spacing = 6;
constexpr int verticalPadding = 14;
constexpr int symbolPixelSize = 17;
constexpr int buttonSide = 34;
constexpr QMargins dividerPadding{14, 6, 14, 6};
constexpr double dividerOpacity = 1;
constexpr int minimumGap = 8;
} // namespace

PlaceRail::PlaceRail(LauncherView& view, QWidget* parent) : QWidget(parent), m_view(view)
{
    setFixedWidth(railWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, verticalPadding, 0, verticalPadding);
    layout->setSpacing(spacing);
    const auto add = [&](QWidget* widget) { layout->addWidget(widget, 0, Qt::AlignHCenter); };

    refreshTargets();
    for (const RailPlaces::Button& place : std::as_const(m_places)) {
        LauncherButton* button = makeButton(place.title, place.symbol);
        connect(button, &LauncherButton::clicked, this, [this, kind = place.place] {
            for (const RailPlaces::Button& current : std::as_const(m_places)) {
                if (current.place == kind && current.target)
                    m_view.state().launch(current.target, current.title, std::nullopt, false);
            }
        });
        m_buttons.append(button);
    }
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        const RailPlaces::Place place = m_places.at(i).place;
        if (place == RailPlaces::Place::trash) {
            auto* divider = new QWidget;
            auto* line = new QVBoxLayout(divider);
            line->setContentsMargins(dividerPadding);
            line->addWidget(new Divider(Qt::Horizontal, dividerOpacity));
            divider->setFixedWidth(railWidth);
            layout->addWidget(divider);
        }
        if (place == RailPlaces::Place::systemSettings)
            layout->addSpacerItem(
                new QSpacerItem(0, minimumGap, QSizePolicy::Minimum, QSizePolicy::Expanding));
        add(m_buttons.at(i));
    }

    m_power = new LauncherButton;
    m_power->setSymbol(QStringLiteral("power"), symbolPixelSize);
    m_power->setSecondaryLabel(true);
    m_power->setFixedSize(buttonSide, buttonSide);
    m_power->setToolTip(tr("Power and session actions"));
    m_power->setAccessibleName(tr("Power"));
    connect(m_power, &LauncherButton::clicked, this,
            [this] { PopupMenu::popUp(powerMenu(), m_power, QCursor::pos()); });
    add(m_power);

    connect(&view.state(), &AppState::focusTokenChanged, this, &PlaceRail::refreshTargets);
    connect(&view.state().catalog(), &AppCatalog::appsChanged, this, &PlaceRail::refreshTargets);
}

LauncherButton* PlaceRail::makeButton(const QString& title, const QString& symbol)
{
    auto* button = new LauncherButton;
    button->setSymbol(symbol, symbolPixelSize);
    button->setSecondaryLabel(true);
    button->setFixedSize(buttonSide, buttonSide);
    button->setToolTip(title);
    button->setAccessibleName(title);
    button->setAccessibleDescription(tr("Open %1").arg(title));
    button->installEventFilter(this);
    return button;
}

LauncherButton* PlaceRail::button(RailPlaces::Place place) const
{
    for (qsizetype i = 0; i < m_places.size(); ++i) {
        if (m_places.at(i).place == place)
            return m_buttons.value(i);
    }
    return nullptr;
}

RailBubble* PlaceRail::bubble() const
{
    return m_bubble;
}

void PlaceRail::refreshTargets()
{
    AppState& state = m_view.state();
    const UserPlaces& user = state.places();
    RailPlaces::Sources sources;
    sources.home = user.homeFolder();
    sources.documents = user.documentsFolder();
    sources.downloads = user.downloadsFolder();
    sources.trashFolder = user.trashFolder();
    sources.opensTrashScheme = user.opensTrashScheme();
    for (const Location& root : state.catalog().roots())
        sources.applicationFolders.append(root.path());
    sources.apps = state.catalog().apps();
    sources.isDirectory = [](const QString& path) { return QFileInfo(path).isDir(); };
    m_places = RailPlaces::buttons(sources);
    for (qsizetype i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setEnabled(m_places.at(i).target.has_value());
}

void PlaceRail::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refreshTargets();
}

bool PlaceRail::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        if (auto* button = qobject_cast<LauncherButton*>(watched); button && m_buttons.contains(button))
            hover(button, event->type() == QEvent::Enter);
    }
    return QWidget::eventFilter(watched, event);
}

void PlaceRail::hover(LauncherButton* button, bool entered)
{
    const QString title = button->accessibleName();
    if (entered) {
        m_hovered = title;
    } else if (m_hovered == title) {
        m_hovered.reset(); // another button may have taken over already
    }
    QWidget* card = m_view.card();
    if (!m_bubble && card)
        m_bubble = new RailBubble(card);
    if (!m_bubble)
        return;
    if (!m_hovered) {
        m_bubble->hide();
        return;
    }
    LauncherButton* shown = button;
    if (*m_hovered != title) {
        for (LauncherButton* other : std::as_const(m_buttons)) {
            if (other->accessibleName() == *m_hovered)
                shown = other;
        }
    }
    m_bubble->showBeside(*m_hovered, QRect(shown->mapTo(card, QPoint(0, 0)), shown->size()));
}

QList<PopupMenuItem> PlaceRail::powerMenu()
{
    AppState& state = m_view.state();
    PowerService& power = state.power();
    const std::optional<RunningApplication> last = state.lastActiveApplication();

    LauncherMenus::PowerContext context;
    context.lastApplicationRuns = last && !last->isTerminated;
    context.lastApplicationName = last ? last->localizedName : std::nullopt;
    context.userFullName = state.places().fullName();

    LauncherMenus::PowerHandler handler;
    if (context.lastApplicationRuns) {
        // The application as it was when the menu opened, whatever is in front by the time.
        handler.forceQuitLastApplication = [&power, application = *last] {
            power.confirmForceQuit(application);
        };
    }
    handler.forceQuitApplications = [&state, &power] {
        const std::optional<RunningApplication> now = state.lastActiveApplication();
        state.dismiss(true);
        power.showForceQuitApplications(now ? std::optional<qint64>(now->processIdentifier) : std::nullopt);
    };
    const QPointer<PlaceRail> self(this);
    const auto perform = [self](PowerService::Action action) {
        return [self, action] {
            if (self)
                self->performPowerAction(action);
        };
    };
    handler.sleep = perform(PowerService::Action::sleep);
    handler.restart = perform(PowerService::Action::restart);
    handler.shutDown = perform(PowerService::Action::shutDown);
    handler.logOut = perform(PowerService::Action::logOut);
    return LauncherMenus::power(context, handler);
}

void PlaceRail::performPowerAction(PowerService::Action action)
{
    AppState& state = m_view.state();
    state.flush();
    state.dismiss(true);
    state.power().perform(action);
}

void PlaceRail::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), LauncherPalette::primary(palette(), backgroundOpacity));
}
