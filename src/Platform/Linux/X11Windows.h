#pragma once

#include <QList>
#include <QString>

#include <optional>

typedef struct _XDisplay Display;

// The top-level windows the window manager lists on an X11 display (_NET_CLIENT_LIST) with the
// processes that own them (_NET_WM_PID). Every call is a round trip to the X server; windows
// that vanish while they are asked about are skipped.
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

private:
    Display* m_display = nullptr;
};
