#pragma once

#include <QImage>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>

// An X server of the test's own: Xvfb on a free display, found through -displayfd, so that
// tests can run side by side. Drives it with xdotool and photographs its screen.
class XvfbSession {
public:
    explicit XvfbSession(QSize screen = QSize(1440, 900));
    ~XvfbSession();
    XvfbSession(const XvfbSession&) = delete;
    XvfbSession& operator=(const XvfbSession&) = delete;

    static bool isInstalled();
    static bool hasXdotool();
    // Under CI (CI=true) a missing X server is a failure, not a reason to skip.
    static bool requiredByCI();

    // Starts the server and waits until it has chosen its display; false with a reason.
    bool start(QString* error = nullptr);
    void stop();
    bool isRunning() const { return !m_display.isEmpty(); }

    QString display() const { return m_display; } // ":N"
    QSize screenSize() const { return m_screen; }
    // The given environment (the process's own by default) pointed at this display.
    QProcessEnvironment
    environment(QProcessEnvironment base = QProcessEnvironment::systemEnvironment()) const;

    // Runs xdotool on this display; true when it succeeded.
    bool xdotool(const QStringList& arguments, QString* output = nullptr) const;
    // The whole screen as it is now; a null image when it cannot be read.
    QImage screenshot() const;

private:
    QSize m_screen;
    QProcess m_server;
    QString m_display;
};

// Skips a test where Xvfb is missing, with the reason; under CI=true that fails the test.
#define VANTOREL_REQUIRE_XVFB()                                                                              \
    do {                                                                                                     \
        if (!XvfbSession::isInstalled()) {                                                                   \
            if (XvfbSession::requiredByCI())                                                                 \
                QFAIL("Xvfb is not installed, and under CI=true the tests that need an X server must run");  \
            QSKIP("Xvfb is not installed: skipping the tests that need an X server");                        \
        }                                                                                                    \
        if (!XvfbSession::hasXdotool()) {                                                                    \
            if (XvfbSession::requiredByCI())                                                                 \
                QFAIL("xdotool is not installed, and under CI=true the tests that need it must run");        \
            QSKIP("xdotool is not installed: skipping the tests that drive an X server");                    \
        }                                                                                                    \
    } while (false)
