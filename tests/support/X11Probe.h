#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>

#include <chrono>
#include <optional>

typedef struct _XDisplay Display;

// A connection of the test's own to an X server, to see what a program under test shows there:
// its top-level windows (by the process that owns them and their title, also inside a window
// manager's frames), whether they are mapped, and what it put on the clipboard.
class X11Probe {
public:
    using Clock = std::chrono::steady_clock;

    explicit X11Probe(const QString& display);
    ~X11Probe();
    X11Probe(const X11Probe&) = delete;
    X11Probe& operator=(const X11Probe&) = delete;

    bool isConnected() const { return m_display != nullptr; }

    // The first top-level window of the process whose title starts with `title`.
    std::optional<unsigned long> findWindow(qint64 pid, const QString& title) const;
    bool isViewable(unsigned long window) const;
    // Where the window is on the screen, in pixels from the top left.
    std::optional<QRect> geometry(unsigned long window) const;
    // Whether the process shows such a window now.
    bool shows(qint64 pid, const QString& title) const;
    // How many top-level windows the process shows now (the panel, a menu).
    int viewableWindows(qint64 pid) const;
    // Waits until it does (or, with `shown` false, until it shows none); false on timeout.
    bool waitUntilShown(qint64 pid, const QString& title, bool shown = true,
                        std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    // The window's title (_NET_WM_NAME, else WM_NAME).
    QString title(unsigned long window) const;
    // A window below `ancestor` (at any depth) that the process made: an icon docked in a tray.
    std::optional<unsigned long> findDescendant(unsigned long ancestor, qint64 pid) const;
    // The first window anywhere on the screen with this class (the second part of WM_CLASS).
    std::optional<unsigned long> findByClass(const QString& applicationClass) const;
    // A 32-bit property of a window (0 for the root window), as an unsigned number.
    std::optional<unsigned long> cardinal(unsigned long window, const char* name) const;
    // A property listing windows (0 for the root window): the window manager's stacking order,
    // bottom first, in _NET_CLIENT_LIST_STACKING.
    QList<unsigned long> windows(unsigned long window, const char* name) const;
    // The window that owns a selection ("_NET_SYSTEM_TRAY_S0"), if any.
    std::optional<unsigned long> selectionOwner(const char* selection) const;

    // From now on, remembers when windows are mapped; mappedAt() then says when the first window
    // of the process with such a title was, waiting for it until `deadline`.
    void watchMaps();
    std::optional<Clock::time_point> mappedAt(qint64 pid, const QString& title, Clock::time_point deadline);

    // The text the clipboard's owner hands over as UTF-8; none when there is no owner or it
    // does not answer in time.
    std::optional<QString> clipboardText(std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

private:
    std::optional<qint64> windowPid(unsigned long window) const;
    // A property's items as bytes (32-bit items as longs); none when the window has none.
    std::optional<QByteArray> property(unsigned long window, const char* name, unsigned long type,
                                       int* format = nullptr) const;
    QList<unsigned long> topLevelWindows() const;

    Display* m_display = nullptr;
    unsigned long m_requestor = 0; // a window of ours that receives the clipboard's text
};
