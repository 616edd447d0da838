#include "AppDelegate.h"

#include "Platform/ActivationPolicyController.h"
#include "Platform/InstanceChannel.h"
#include "Platform/LaunchContext.h"
#include "Platform/LauncherPanel.h"
#include "Platform/MainThreadScheduler.h"
#include "Platform/StatusBar.h"
#include "Platform/StatusDropView.h"
#include "Services/AppCatalog.h"
#include "Services/AppState.h"
#include "Services/GlobalShortcutService.h"
#include "Services/LauncherPanelController.h"
#include "Services/LegacyImport.h"
#include "Services/LoginItemService.h"
#include "Services/PowerService.h"
#include "Services/Preferences.h"
#include "Views/ForceQuitApplicationsView.h"
#include "Views/LauncherView.h"

#include <QAction>
#include <QCoreApplication>

AppDelegate::AppDelegate(AppEnvironment environment, QObject* parent)
    : QObject(parent), m_environment(std::move(environment))
{
}

AppDelegate::~AppDelegate()
{
    // The panel and its content observe the store: they go first.
    m_launcher.reset();
    m_state.reset();
}

bool AppDelegate::applicationDidFinishLaunching()
{
    if (m_environment.instanceChannel->claim() == InstanceChannel::Claim::another)
        return false;

    const QPointer<AppDelegate> self(this);
    connect(m_environment.instanceChannel, &InstanceChannel::showRequested, this, [self] {
        if (self && self->m_launcher)
            self->m_launcher->show();
    });

    LegacyImport::runIfNeeded(*m_environment.defaults, m_environment.applicationSupport);

    m_state = std::make_unique<AppState>(m_environment);
    m_state->power().setForceQuitContentFactory(&ForceQuitApplicationsView::make);
    m_launcher = std::make_unique<LauncherPanelController>(
        *m_state, *m_environment.screens, *m_environment.monitors, *m_environment.scheduler,
        [](AppState& state) { return new LauncherView(state); });
    installMenuCommands();

    m_environment.activation->setActivationPolicy(
        m_state->preferences().showDock() ? ActivationPolicy::regular : ActivationPolicy::accessory);

    installStatusItem();

    GlobalShortcutService& shortcut = m_state->shortcut();
    shortcut.setAction([self] {
        if (self && self->m_launcher)
            self->m_launcher->toggle();
    });
    // Where the desktop picks another combination than the one asked for, the settings follow it,
    // so that the preferences show the key that works.
    connect(&shortcut, &GlobalShortcutService::activeChanged, this, [self](quint32 code, quint32 modifiers) {
        if (!self || !self->m_state)
            return;
        Preferences& preferences = self->m_state->preferences();
        preferences.setKeyCode(code);
        preferences.setModifiers(modifiers);
    });
    shortcut.registerShortcut(m_state->preferences().keyCode(), m_state->preferences().modifiers());

    // The store configured the catalog with the current folders; only later changes count.
    connect(&m_state->preferences(), &Preferences::locationsChanged, this,
            [self](const QStringList& locations) {
                if (self && self->m_state)
                    self->m_state->catalog().configure(locations);
            });

    if (!m_environment.launchContext->isLoginItemLaunch())
        m_launcher->show();

    m_environment.scheduler->after(firstRunDefaultDelay, this, [self] {
        if (self && self->m_state)
            self->m_state->login().applyFirstRunDefault();
    });

    connect(qApp, &QCoreApplication::aboutToQuit, this, &AppDelegate::applicationWillTerminate);
    return true;
}

void AppDelegate::installStatusItem()
{
    // Put up also while no tray host runs: at login the tray often starts after the launcher,
    // and the item docks as soon as one comes.
    StatusBar& statusBar = *m_environment.statusBar;
    statusBar.install();
    connect(&statusBar, &StatusBar::toggleRequested, this, &AppDelegate::statusClicked);
    connect(&statusBar, &StatusBar::openRequested, this, &AppDelegate::openMenu);
    connect(&statusBar, &StatusBar::preferencesRequested, this, &AppDelegate::preferences);
    connect(&statusBar, &StatusBar::quitRequested, this, &AppDelegate::quit);

    m_dropTarget = new StatusDropView(*m_environment.scheduler, this);
    const QPointer<AppDelegate> self(this);
    m_dropTarget->setOnSpringLoad([self] {
        if (self)
            self->springLoad();
    });
    statusBar.setDropTarget(m_dropTarget);
}

void AppDelegate::installMenuCommands()
{
    // Undo, Redo, Cut, Copy, Paste and Select All are the text fields' own standard keys.
    m_preferencesAction = new QAction(tr("Preferences…"), &m_launcher->panel());
    m_preferencesAction->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_Comma));
    m_preferencesAction->setShortcutContext(Qt::ApplicationShortcut);
    connect(m_preferencesAction, &QAction::triggered, this, &AppDelegate::preferences);
    m_launcher->panel().addAction(m_preferencesAction);
}

void AppDelegate::springLoad()
{
    if (!m_launcher || m_launcher->panel().isVisible())
        return;
    m_launcher->show(m_environment.statusBar->screenName(), nearPointer);
}

void AppDelegate::statusClicked()
{
    m_launcher->toggle(m_environment.statusBar->screenName(), nearPointer);
}

void AppDelegate::openMenu()
{
    m_launcher->show(m_environment.statusBar->screenName(), nearPointer);
}

void AppDelegate::preferences()
{
    m_launcher->showPreferences();
}

void AppDelegate::quit()
{
    // Not quit(): that first asks every window to close, and the panel never closes (a close
    // request only hides it), which would call the quit off.
    QCoreApplication::exit(0);
}

bool AppDelegate::applicationShouldHandleReopen()
{
    m_launcher->reopen();
    return false;
}

void AppDelegate::applicationWillTerminate()
{
    if (m_state)
        m_state->flush();
}
