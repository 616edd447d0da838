/*
 * Runs the preferences screen: it assembles the sections in a scrolling form, shows what the
 * services hold and passes the user's choices on to them. Data goes round in one direction: a
 * control calls a setter on a service, the service signals a change, and a sync method copies the
 * new value into the controls. The constructor builds the sections first, then sets arrangement
 * and focus order, then syncs once by hand and only then starts to observe. Width changes take a
 * separate path, through resizeEvent and arrange. The folder chooser and the reset alert answer
 * later through callbacks, with a flag for each that hasTransientUI reads.
 */
#include "Views/PreferencesView.h"

#include "Core/ExtraLocations.h"
#include "Core/PreferencesLayout.h"
#include "Core/ScopedAccess.h"
#include "Platform/ColorSchemePalette.h"
#include "Platform/FileChooser.h"
#include "Services/AppState.h"
#include "Services/GlobalShortcutService.h"
#include "Services/LoginItemService.h"
#include "Services/Preferences.h"
#include "Views/AdaptiveRow.h"
#include "Views/LauncherAlert.h"
#include "Views/LauncherCard.h"
#include "Views/LauncherLabel.h"
#include "Views/LauncherPalette.h"
#include "Views/LocationsList.h"
#include "Views/MenuPicker.h"
#include "Views/PreferencesMetrics.h"
#include "Views/PreferencesNote.h"
#include "Views/PreferencesSection.h"
#include "Views/ShortcutRecorder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The numbers follow the button list given to the alert in confirmReset: Cancel is 0 and Reset is
// 1. Reordering that list means reordering these.
enum ResetButton { cancelButton, resetButton };

} // namespace

PreferencesView::PreferencesView(AppState& state, Preferences& preferences, GlobalShortcutService& shortcut,
                                 LoginItemService& login, QWidget* parent)
    : QWidget(parent), m_state(state), m_preferences(preferences), m_shortcut(shortcut), m_login(login)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(PreferencesMetrics::formMargins);
    column->setSpacing(PreferencesMetrics::sectionSpacing);
    // The builders set the control pointers used from here on, so nothing that touches a control
    // may come before them.
    m_sections = {launcherSection(), shortcutSection()};
    m_sections += catalogSections();
    m_sections.append(aboutSection());
    for (PreferencesSection* section : std::as_const(m_sections))
        column->addWidget(section);
    column->addStretch(1);

    // Joins the four pickers to the two rows the section builders have already appended, six in
    // all; an assignment here would drop those two.
    m_adaptiveRows += {m_appearance, m_placement, m_pinDisplay, m_order};
    m_notes = {m_resizeNote, m_orderNote, m_shortcutNote, m_locationsNote, m_historyNote};
    // Called directly because arrange(false) would return at once: m_narrow already starts as
    // false, yet the rows have not been told so.
    applyArrangement();
    // The controls are all inside the form by now; setTabOrder needs both of its widgets to be in
    // the same window.
    orderKeyboardFocus();

    m_scroll = new QScrollArea(this);
    m_scroll->setFocusPolicy(Qt::NoFocus); // Tab goes from control to control; each scrolls into view
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is always there keeps the form's width the same whether or not its height needs
    // scrolling, so text does not wrap anew when a row appears.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The form shows the popover's colour through it.
    m_scroll->viewport()->setAutoFillBackground(false);
    form->setAutoFillBackground(false);
    m_scroll->setWidget(form);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);

    // With no selection yet, this is what disables Remove at the start.
    setLocationSelection(std::nullopt);
    applyColorScheme();
    syncPreferences();
    syncOrder();
    syncShortcutError();
    syncLogin();
    observe();
}

// When the alert was never made, or has already been destroyed with the card, the QPointer is null
// and the delete does nothing.
PreferencesView::~PreferencesView()
{
    // The alert lives on the launcher card, which may well outlive the screen.
    delete m_resetAlert;
}

void PreferencesView::orderKeyboardFocus()
{
    // Top to bottom as shown; hidden and disabled controls are passed over by Tab.
    QList<QWidget*> chain{m_appearance->menu(),
                          m_placement->menu(),
                          m_resizeNote->disclosure(),
                          m_resetSize,
                          m_pinDisplay->menu(),
                          m_order->menu(),
                          m_orderNote->disclosure(),
                          m_resetGroups,
                          m_showDock,
                          m_launchAtLogin,
                          m_loginSettings,
                          m_recorder->button(),
                          m_shortcutNote->disclosure(),
                          m_locationsNote->disclosure(),
                          m_locations->list(),
                          m_addFolder,
                          m_removeFolder,
                          m_refreshCatalog,
                          m_history,
                          m_clearHistory,
                          m_historyNote->disclosure()};
    // Either link is null when its support entry gave no target, and a null widget must not enter
    // the chain.
    for (QLabel* link : {m_supportPage, m_supportMail}) {
        if (link)
            chain.append(link);
    }
    // Each call puts the second widget directly after the first, so the pairs have to be joined
    // from the front. With both links there are 23 widgets and 22 calls.
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
}

void PreferencesView::observe()
{
    // Every connection has this view as its receiver, so Qt drops them all when the view is
    // destroyed, though the services live on.
    connect(&m_preferences, &Preferences::changed, this, &PreferencesView::syncPreferences);
    connect(&m_preferences, &Preferences::appearanceChanged, this, &PreferencesView::applyColorScheme);
    connect(&m_state, &AppState::libraryChanged, this, &PreferencesView::syncOrder);
    connect(&m_shortcut, &GlobalShortcutService::errorChanged, this, &PreferencesView::syncShortcutError);
    connect(&m_login, &LoginItemService::enabledChanged, this, &PreferencesView::syncLogin);
    connect(&m_login, &LoginItemService::messageChanged, this, &PreferencesView::syncLogin);
}

// Keeping the controls current

void PreferencesView::syncPreferences()
{
    m_appearance->setCurrentValue(int(m_preferences.appearance()));
    m_placement->setCurrentValue(int(m_preferences.placement()));
    m_pinDisplay->setCurrentValue(int(m_preferences.pinDisplay()));
    m_showDock->setChecked(m_preferences.showDock());
    m_history->setChecked(m_preferences.historyEnabled());
    m_recorder->setShortcut(m_preferences.keyCode(), m_preferences.modifiers(),
                            [this](quint32 code, quint32 modifiers) { shortcutRecorded(code, modifiers); });
    // The rows are replaced first and the remembered path selected afterwards, so that the
    // selection is applied to the new rows.
    m_locations->setLocations(m_preferences.locations());
    m_locations->select(m_locationSelection);
}

void PreferencesView::syncOrder()
{
    const bool manual = m_state.library().isManualOrder();
    m_order->setCurrentValue(manual);
    m_orderNote->setText(
        manual ? tr("Use Move Earlier / Later on a shortcut and Move Group Up / Down on a group "
                    "(right-click or ⋯ menu). New items are added at the end. Favorites is no "
                    "longer forced first.")
               : tr("Shortcuts and groups sort automatically, with Favorites first. Switching to "
                    "Manual keeps the current order as the starting point; switching back "
                    "re-sorts."));
}

void PreferencesView::syncShortcutError()
{
    const std::optional<QString>& error = m_shortcut.error();
    m_error->setText(error.value_or(QString()));
    // Hides the whole row, so no gap or separator is left when there is no error.
    m_errorRow->setVisible(error.has_value());
}

void PreferencesView::syncLogin()
{
    m_launchAtLogin->setChecked(m_login.enabled());
    m_loginMessage->setText(m_login.message());
    // The message decides for the row, the folder only for the button inside it: with no message
    // nothing shows even if there is a folder, and with a message but no folder the text stands
    // alone.
    m_loginRow->setVisible(!m_login.message().isEmpty());
    m_loginSettings->setVisible(m_login.settingsFolder().has_value());
}

void PreferencesView::applyColorScheme()
{
    // Without a scheme of its own the screen takes the panel's, which follows the desktop.
    const std::optional<ColorScheme> scheme = m_preferences.colorScheme();
    setPalette(scheme ? ColorSchemePalette::palette(*scheme) : QPalette());
    // Read after setPalette, so the destructive colour is worked out from the scheme just applied.
    // The button gets its own copy, which is why this has to run again when the appearance
    // changes.
    QPalette reset = palette();
    reset.setColor(QPalette::ButtonText, LauncherPalette::destructive(reset));
    m_resetGroups->setPalette(reset);
}

// The arrangement

void PreferencesView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Takes the width from the event; arrange then does nothing unless the width has crossed the
    // limit since the last call.
    arrange(PreferencesLayout::isNarrow(event->size().width()));
}

void PreferencesView::arrange(bool narrow)
{
    if (narrow == m_narrow)
        return;
    // Stored before applyArrangement runs, since that reads the member and takes no argument.
    m_narrow = narrow;
    applyArrangement();
}

void PreferencesView::applyArrangement()
{
    const bool narrow = m_narrow;
    for (AdaptiveRow* row : std::as_const(m_adaptiveRows))
        row->setNarrow(narrow);
    for (PreferencesNote* note : std::as_const(m_notes))
        note->setNarrow(narrow);
    if (narrow) {
        // setFixedSize in the wide arrangement pins both the minimum and the maximum width, so
        // both must be released here before the recorder can stretch. Its height stays fixed
        // either way.
        m_recorder->setMinimumWidth(0);
        m_recorder->setMaximumWidth(QWIDGETSIZE_MAX);
        m_recorder->setFixedHeight(PreferencesMetrics::recorderSize.height());
    } else {
        m_recorder->setFixedSize(PreferencesMetrics::recorderSize);
    }
}

void PreferencesView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Asks the service again at each showing, as the login entry can change outside the launcher
    // while the screen is hidden; the signals joined in observe bring a change into the controls.
    m_login.refresh();
}

// What the controls ask for

void PreferencesView::shortcutRecorded(quint32 code, quint32 modifiers)
{
    // A refused combination changes neither setting, and the hot key before it stays.
    if (!m_shortcut.registerShortcut(code, modifiers))
        return;
    m_preferences.setKeyCode(code);
    m_preferences.setModifiers(modifiers);
}

void PreferencesView::setLocationSelection(const std::optional<QString>& path)
{
    m_locationSelection = path;
    // Set together with the stored path, so Remove is enabled exactly while there is a path to
    // remove.
    m_removeFolder->setEnabled(path.has_value());
}

void PreferencesView::addFolder()
{
    // One chooser at a time: a second click while the first is still open is ignored.
    if (m_choosingFolder)
        return;
    m_choosingFolder = true;
    // The answer may come after the screen has been destroyed; the callback holds a QPointer and
    // gives up when it is null, without touching a member.
    const QPointer<PreferencesView> self(this);
    m_state.chooser().chooseFolder([self](const QList<Location>& chosen) {
        if (!self)
            return;
        // Cleared before the answer is looked at, so an empty one also lets the button work again.
        // Only the first folder is used.
        self->m_choosingFolder = false;
        if (!chosen.isEmpty())
            self->folderChosen(chosen.first().path());
    });
}

void PreferencesView::folderChosen(const QString& path)
{
    const std::optional<QStringList> added = ExtraLocations::adding(m_preferences.locations(), path);
    if (!added)
        return; // listed already: nothing stored, nothing said
    // The grant is stored before the list, so anything that reacts to the new list finds it in
    // place. removeSelectedFolder builds its key from the path in the same way.
    ScopedAccess::shared().storeGrant(Location::file(path), ExtraLocations::grantKey(path));
    m_preferences.setLocations(*added);
}

void PreferencesView::removeSelectedFolder()
{
    if (!m_locationSelection)
        return;
    // A copy, because setLocations sets off a sync while this method is still running and the
    // stored selection could change under a reference.
    const QString path = *m_locationSelection;
    ScopedAccess::shared().removeGrant(ExtraLocations::grantKey(path));
    m_preferences.setLocations(ExtraLocations::removing(m_preferences.locations(), path));
}

void PreferencesView::confirmReset()
{
    // Made once and then reused, so buttonPressed is connected only once. If the alert has been
    // destroyed along with its host, the pointer is null and a new one is made, with the host
    // looked up again.
    if (!m_resetAlert) {
        // Over the whole launcher card, as its other alerts are; over the screen when it stands alone.
        QWidget* host = this;
        for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
            if (qobject_cast<LauncherCard*>(ancestor)) {
                host = ancestor;
                break;
            }
        }
        m_resetAlert = new LauncherAlert(host);
        connect(m_resetAlert, &LauncherAlert::buttonPressed, this, &PreferencesView::resetAnswered);
    }
    m_resetConfirmation = true;
    m_resetAlert->open(tr("Reset groups and shortcuts?"),
                       tr("All groups, shortcuts, and launch history will be removed and the default groups "
                          "restored. Window size is not changed. Original files stay on this computer."),
                       {{tr("Cancel"), LauncherAlert::Role::cancel, false},
                        {tr("Reset"), LauncherAlert::Role::destructive, false}});
}

void PreferencesView::resetAnswered(int button)
{
    // The alert is hidden, the flag cleared and the focus returned to the button before the
    // library is reset, so listeners to that change find no alert open. An answer other than Reset
    // ends here with nothing changed.
    m_resetAlert->hide();
    m_resetConfirmation = false;
    m_resetGroups->setFocus(Qt::OtherFocusReason);
    if (button == resetButton)
        m_state.reset();
}

void PreferencesView::openLoginSettings()
{
    // Without a folder the call does nothing; syncLogin hides the button in that case.
    if (const std::optional<QString> folder = m_login.settingsFolder())
        open(Location::file(*folder));
}

void PreferencesView::open(const Location& target)
{
    // A failure is the desktop's to explain, in the launcher's message alert.
    const QPointer<AppState> state(&m_state);
    // The result may arrive after the view has gone, so the callback holds a guarded pointer to
    // the state and nothing of the view. Success leaves any message already shown untouched.
    m_state.workspace().open(target, true, [state](const std::optional<QString>& error) {
        if (state && error)
            state->setMessage(error);
    });
}

LauncherAlert* PreferencesView::resetAlert() const
{
    return m_resetAlert;
}

bool PreferencesView::hasTransientUI() const
{
    return m_resetConfirmation || m_choosingFolder;
}
