#pragma once

#include <QObject>

#include <memory>

typedef struct _XDisplay Display;

class QSocketNotifier;

// Tells when the window manager's list of top-level windows (_NET_CLIENT_LIST on the root
// window) changes, as the X server reports it: no polling. Uses a connection of its own to the
// display, so that its events never mix with those of the connection it was given.
class X11ClientListWatcher : public QObject {
    Q_OBJECT
public:
    // Watches the display that `display` is connected to; isWatching() tells whether it could.
    explicit X11ClientListWatcher(Display* display, QObject* parent = nullptr);
    ~X11ClientListWatcher() override;

    bool isWatching() const { return m_connection != nullptr; }

signals:
    void changed();

private:
    void readEvents();

    Display* m_connection = nullptr;
    unsigned long m_clientList = 0;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
