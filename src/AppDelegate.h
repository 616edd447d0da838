#pragma once

#include "Platform/StatusDropView.h"
#include "Services/AppEnvironment.h"

#include <QAction>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <memory>

class AppState;
class LauncherPanelController;

// The application: keeps it to one running copy, builds the state store and the launcher
// panel, puts up the status item, connects the global hot key and the extra application
// folders, shows the panel unless the session started the program at login, and lets pending
// library writes finish when it quits. Owns the state store, the panel controller and the
// status item's drag target for the life of the process. Main thread only.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    // The placement the status item asks for.
    static inline const QString nearPointer = QStringLiteral("Near pointer");
    static constexpr std::chrono::milliseconds firstRunDefaultDelay{1200};

    // Nothing in the environment is owned; all of it must outlive the delegate.
    explicit AppDelegate(AppEnvironment environment, QObject* parent = nullptr);
    ~AppDelegate() override;

    // The start-up sequence. False when another copy runs: it has been told to show its panel,
    // nothing was built here, and this process is to end.
    bool applicationDidFinishLaunching();

    // The status item's left click: toggles the panel near the pointer.
    void statusClicked();
    // "Open Vantorel": shows the panel near the pointer.
    void openMenu();
    // "Preferences…".
    void preferences();
    // "Quit Vantorel": asks the application to quit.
    void quit();
    // The application was opened again while running. Always false: nothing else to do.
    bool applicationShouldHandleReopen();
    // On the way out: pending library writes finish first.
    void applicationWillTerminate();

    AppState* state() const { return m_state.get(); }
    LauncherPanelController* launcher() const { return m_launcher.get(); }
    StatusDropView* dropTarget() const { return m_dropTarget; }
    // The "Preferences…" command (Ctrl+,).
    QAction* preferencesAction() const { return m_preferencesAction; }

private:
    void installStatusItem();
    void installMenuCommands();
    void springLoad();

    AppEnvironment m_environment;
    std::unique_ptr<AppState> m_state;
    std::unique_ptr<LauncherPanelController> m_launcher;
    QPointer<StatusDropView> m_dropTarget;
    QPointer<QAction> m_preferencesAction;
};
