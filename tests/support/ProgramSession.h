#pragma once

#include "Core/Models.h"
#include "support/DesktopSession.h"
#include "support/ProgramHome.h"
#include "support/X11Probe.h"
#include "support/XvfbSession.h"

#include <QPoint>
#include <QProcess>
#include <QRect>

#include <memory>
#include <optional>

// The built program under test with everything it runs in: an X server of its own (with a
// window manager and a tray host when asked for, DesktopSession), a home of its own, a probe of
// what it shows there, and its process. Going away ends the program (asked to quit, then
// killed), then the desktop, then the server.
class ProgramSession {
public:
    static constexpr int finishMilliseconds = 10000;

    explicit ProgramSession(QSize screen = QSize(1440, 900));
    ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    static inline const QString panelTitle = QStringLiteral("Vantorel");

    // The server, the home and the probe; false with the reason.
    bool open(QString* problem);
    // After open(): a window manager, and a tray of that colour when one is given.
    bool openDesktop(std::optional<QColor> tray, QString* problem);

    // Starts the program in the home; false with the reason when it does not run.
    bool start(const QString& program, QString* problem);
    void stop();

    XvfbSession& xvfb() { return *m_xvfb; }
    DesktopSession& desktop() { return *m_desktop; }
    ProgramHome& home() { return *m_home; }
    X11Probe& probe() { return *m_probe; }
    QProcess& process() { return *m_process; }
    qint64 pid() const { return m_process ? m_process->processId() : 0; }

    bool key(const QString& keys) { return m_xvfb->xdotool({QStringLiteral("key"), keys}); }
    // Waits until the program shows a window with the title (or, with `shown` false, none).
    bool waitForWindow(const QString& title, bool shown) const;
    // The same for the launcher panel, and whether it shows now.
    bool waitForPanel(bool shown) const { return waitForWindow(panelTitle, shown); }
    bool panelShown() const;
    std::optional<unsigned long> panelWindow() const;

    // Like a person: typed text, the pointer moved to or clicking at a point of the screen.
    bool type(const QString& text);
    bool moveTo(const QPoint& screen);
    bool click(const QPoint& screen, int button = 1);
    // Where the window with the title is on the screen, in pixels; empty while none is shown.
    QRect windowFrame(const QString& title) const;
    // The screen saved as <build folder>/e2e-<name>.png; its path, empty on failure.
    QString saveScreenshot(const QString& name) const;

    // Application bundles in the home's Applications folder, which the catalog scans as an extra
    // folder (the standard ones are the real home's). A marker application's program leaves the
    // file "launched-<name>" in the home folder.
    bool useApplicationsFolder();
    bool makeMarkerApp(const QString& name) const;
    QString bundle(const QString& name) const;
    bool launched(const QString& name) const;
    QString libraryPath() const;
    // The library file as the program last wrote it; none while there is none to read.
    std::optional<Library> readLibrary() const;

private:
    std::unique_ptr<XvfbSession> m_xvfb;
    std::unique_ptr<DesktopSession> m_desktop;
    std::unique_ptr<ProgramHome> m_home;
    std::unique_ptr<X11Probe> m_probe;
    std::unique_ptr<QProcess> m_process;
};
