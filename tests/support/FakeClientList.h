#pragma once

#include <QList>
#include <QString>

#include <optional>

typedef struct _XDisplay Display;

// Plays the part of a window manager on a test's own X server: makes top-level windows that
// name an owning process of this machine (_NET_WM_PID, WM_CLIENT_MACHINE) and a WM_CLASS, and publishes them
// as the client list
// (_NET_CLIENT_LIST) that the workspace reads.
class FakeClientList {
public:
    explicit FakeClientList(const QString& display);
    ~FakeClientList();
    FakeClientList(const FakeClientList&) = delete;
    FakeClientList& operator=(const FakeClientList&) = delete;

    bool isConnected() const { return m_display != nullptr; }

    // A window of the process, with the class part of WM_CLASS when one is given; added to the
    // published list.
    unsigned long addWindow(std::optional<qint64> pid, const QString& windowClass = QString());
    void clear();

private:
    void publish();

    Display* m_display = nullptr;
    QList<unsigned long> m_windows;
};
