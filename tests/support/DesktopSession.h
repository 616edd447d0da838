#pragma once

#include "support/X11Probe.h"

#include <QColor>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>

class XvfbSession;

// A user's desktop on a test's own X server: a window manager (openbox, with two desktops and
// no key bindings of its own, so that every key reaches the program) and a tray host (trayer,
// a strip of one colour along the top edge). Either can start late, as at login, and the tray
// can be replaced by one of another colour. End-to-end tests run their scenes with and without
// one: DesktopSession::requested() says which, and VANTOREL_REQUIRE_DESKTOP skips (or, under CI,
// fails) where openbox or trayer is missing.
class DesktopSession {
public:
    explicit DesktopSession(const XvfbSession& xvfb);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    static bool isInstalled();
    // Whether this run of an end-to-end test is asked to have a desktop (VANTOREL_E2E_DESKTOP=1).
    static bool requested();

    // Start and wait until the window manager manages the screen, or the tray holds the
    // system-tray selection; false with the reason.
    bool startWindowManager(QString* error = nullptr);
    bool startTray(const QColor& colour = Qt::white, QString* error = nullptr);
    void stopTray();
    bool hasWindowManager() const;
    bool hasTray() const;

    // The icon the process docked in the tray, and where it is on the screen; none while the
    // process has none there.
    std::optional<unsigned long> dockedIcon(qint64 pid) const;
    std::optional<QRect> dockedIconGeometry(qint64 pid) const;
    // Waits until the process has docked an icon (or, with `docked` false, has none).
    bool waitForDockedIcon(qint64 pid, bool docked = true,
                           std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

    // The desktop shown now, and a switch to another (counted from 0).
    std::optional<int> currentDesktop() const;
    bool switchToDesktop(int desktop) const;

private:
    bool startProcess(QProcess& process, const QString& program, const QStringList& arguments,
                      QString* error);
    static void stopProcess(QProcess& process);

    const XvfbSession& m_xvfb;
    X11Probe m_probe;
    QTemporaryDir m_config;
    QProcess m_windowManager;
    QProcess m_tray;
};

#define VANTOREL_REQUIRE_DESKTOP()                                                                           \
    do {                                                                                                     \
        if (!DesktopSession::isInstalled()) {                                                                \
            if (XvfbSession::requiredByCI())                                                                 \
                QFAIL("openbox or trayer is not installed, and under CI=true the desktop scenes must run");  \
            QSKIP("openbox or trayer is not installed: skipping the scenes that need a desktop");            \
        }                                                                                                    \
    } while (false)
