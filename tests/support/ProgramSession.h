#pragma once

#include "support/ProgramHome.h"
#include "support/X11Probe.h"
#include "support/XvfbSession.h"

#include <QProcess>
#include <QString>

#include <memory>

// The built program on an X server of the test's own (Xvfb), in a home of its own, and what a
// test drives it with, as a person would: keys and pointer through xdotool, the panel's window
// through the X server, screenshots saved in the build folder. One per test function: set up
// in init() after VANTOREL_REQUIRE_XVFB(), taken down in cleanup().
class ProgramSession {
public:
    static QString programPath();
    static constexpr int finishMilliseconds = 10000;

    // The server, the home and the probe; false with the reason.
    bool setUp(QString* problem);
    void tearDown();

    XvfbSession& xvfb() const { return *m_xvfb; }
    ProgramHome& home() const { return *m_home; }
    X11Probe& probe() const { return *m_probe; }
    QProcess& program() const { return *m_program; }
    qint64 pid() const { return m_program->processId(); }

    // Starts the program in the home and waits until its panel shows; false with the reason.
    bool start(QString* problem);
    bool panelShown() const;
    bool waitForPanel(bool shown) const;

    bool key(const QString& keys) const;
    bool type(const QString& text) const;
    // A synchronous move: the pointer first steps aside, since a synchronous move to where it
    // already is would wait for a motion that never comes.
    bool moveTo(int x, int y) const;
    bool clickAt(int x, int y, int button = 1) const;
    bool xdotool(const QStringList& arguments) const { return m_xvfb->xdotool(arguments); }

    // The screen as "e2e-<name>.png" in the build folder; the path, or empty when it failed.
    QString saveShot(const QString& name) const;

    // Asks a process of the test to end, then ends it.
    static void stop(QProcess& process);

private:
    std::unique_ptr<XvfbSession> m_xvfb;
    std::unique_ptr<ProgramHome> m_home;
    std::unique_ptr<X11Probe> m_probe;
    std::unique_ptr<QProcess> m_program;
};
