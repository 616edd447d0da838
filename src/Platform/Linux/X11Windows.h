#pragma once

#include <QList>
#include <QString>

#include <optional>

typedef struct _XDisplay Display;

// The top-level windows the window manager lists on an X11 display (_NET_CLIENT_LIST) with the
// processes that own them (_NET_WM_PID). A process number means something only on the machine
// the window's program runs on (WM_CLIENT_MACHINE): windows of other machines, and windows that
// do not say, are left out. Every call is a round trip to the X server; windows that vanish
// while they are asked about are skipped.
class X11Windows {
public:
    struct Client {
        unsigned long window = 0;
        qint64 pid = 0;
        QString applicationClass; // the class part of WM_CLASS, e.g. "Firefox"
    };

    // None when there is no display.
    explicit X11Windows(Display* display) : m_display(display) {}

    bool isAvailable() const { return m_display != nullptr; }
    // In the window manager's order; windows that name no process are left out.
    QList<Client> clients() const;
    // The process owning the window manager's active window.
    std::optional<qint64> activeProcess() const;
    // Asks the window manager to raise and focus the window; false when it cannot be asked.
    bool activate(unsigned long window) const;
    // Asks the window to close, as its close button does: through the window manager where it
    // takes such requests (_NET_CLOSE_WINDOW), else to the window itself (WM_DELETE_WINDOW).
    // False for a window that takes no close request, which a window manager would only kill.
    bool requestClose(unsigned long window) const;

    // This machine's name, as programs here write it into WM_CLIENT_MACHINE.
    static QString localMachine();
    // Whether a WM_CLIENT_MACHINE names this machine (case aside, with or without its domain).
    static bool isLocalMachine(const QString& machine);

private:
    Display* m_display = nullptr;
};
