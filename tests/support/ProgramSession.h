#pragma once

#include "support/ProgramHome.h"
#include "support/X11Probe.h"
#include "support/XvfbSession.h"

#include <QImage>
#include <QProcess>
#include <QRect>

#include <memory>

// The built program on an X server of the test's own, in a home of its own, driven with xdotool
// like a person at the keyboard and the mouse; what it shows is read back from the X server.
// Each step reports failure as false (with the reason in `problem`), so that tests can wrap it
// in QVERIFY.
class ProgramSession {
public:
    static const QString panelTitle;

    // The server, the home and the probe; false with the reason when one is missing.
    bool prepare(QString* problem);
    // Starts the program and waits until its panel shows.
    bool start(QString* problem);
    // Ends the program (terminate, then kill) and takes everything down.
    void stop();

    ProgramHome& home() const { return *m_home; }
    X11Probe& probe() const { return *m_probe; }
    XvfbSession& xvfb() const { return *m_xvfb; }
    QProcess& program() const { return *m_program; }
    qint64 pid() const { return m_program ? m_program->processId() : 0; }

    bool key(const QString& keys) const;
    bool type(const QString& text) const;
    bool moveTo(const QPoint& screen) const;
    bool click(const QPoint& screen, int button = 1) const;
    // Where the panel is on the screen, in pixels; empty while it is not mapped.
    QRect panelFrame() const;
    bool waitForPanel(bool shown) const;
    // The screen saved as VANTOREL_BINARY_DIR/e2e-<name>.png; its path, empty on failure.
    QString saveScreenshot(const QString& name) const;

    // An application bundle in the home's Applications folder whose program leaves the file
    // "launched-<name>" in the home folder; the folder is one of the catalog's.
    bool makeMarkerApp(const QString& name) const;
    QString bundle(const QString& name) const;
    bool launched(const QString& name) const;
    QString libraryPath() const;

private:
    std::unique_ptr<XvfbSession> m_xvfb;
    std::unique_ptr<ProgramHome> m_home;
    std::unique_ptr<X11Probe> m_probe;
    std::unique_ptr<QProcess> m_program;
};
