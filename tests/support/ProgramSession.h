#pragma once

#include "support/DesktopSession.h"
#include "support/ProgramHome.h"
#include "support/X11Probe.h"
#include "support/XvfbSession.h"

#include <QProcess>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

// The built program under an end-to-end test: an X server of the test's own (XvfbSession),
// with a window manager and a tray host when asked for (DesktopSession), a home of its own
// (ProgramHome) and a probe that reads back what the program shows (X11Probe). Driven with
// xdotool like a person at the keyboard and the mouse.
class ProgramSession {
public:
    static inline const QString panelTitle = QStringLiteral("Vantorel");

    explicit ProgramSession(QString program, QSize screen = QSize(1440, 900));
    // The program is stopped first, the X server last.
    ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    // The X server, the home and the probe; false with the reason.
    bool setUp(QString* problem);
    // A window manager, and a tray of that colour when one is given.
    bool setUpDesktop(std::optional<QColor> tray, QString* problem);

    // Starts the program and waits until its panel shows; false with the reason.
    bool start(QString* problem);
    // Asks it to end (SIGTERM), and kills it when it does not.
    void stop();

    XvfbSession& xvfb() { return m_xvfb; }
    DesktopSession& desktop() { return *m_desktop; }
    ProgramHome& home() { return *m_home; }
    X11Probe& probe() { return *m_probe; }
    QProcess& program() { return m_process; }
    qint64 pid() const { return m_process.processId(); }

    bool xdotool(const QStringList& arguments) const { return m_xvfb.xdotool(arguments); }
    bool key(const QString& keys) const;
    bool type(const QString& text, int delayMilliseconds = 15) const;
    bool panelShown() const;
    bool waitForPanel(bool shown) const;
    std::optional<unsigned long> panelWindow() const;

private:
    QString m_program;
    XvfbSession m_xvfb;
    std::unique_ptr<DesktopSession> m_desktop;
    std::unique_ptr<ProgramHome> m_home;
    std::unique_ptr<X11Probe> m_probe;
    QProcess m_process;
};
