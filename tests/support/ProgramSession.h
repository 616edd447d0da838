#pragma once

#include "Core/Models.h"
#include "support/DesktopSession.h"
#include "support/ProgramHome.h"
#include "support/X11Probe.h"
#include "support/XvfbSession.h"

#include <QPoint>
#include <QProcess>
#include <QRect>

#include <chrono>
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

    static inline const QString builtProgram = QStringLiteral(VANTOREL_BINARY_DIR "/src/vantorel");
    static inline const QString panelTitle = QStringLiteral("Vantorel");

    // The server, the home and the probe, once the program is built; false with the reason.
    bool open(QString* problem);
    // After open(): a window manager, and a tray of that colour when one is given.
    bool openDesktop(std::optional<QColor> tray, QString* problem);

    // Starts the built program in the home; false with the reason when it does not run.
    bool start(QString* problem);
    // Starts it, waits for its panel, then gives it `settle` to get past the moment in which a
    // second toggle is ignored (and to scan the catalog); false with the reason.
    bool startWithPanel(std::chrono::milliseconds settle, QString* problem);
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
    // A click that opens a menu, and the time for the menu to show.
    bool openMenuAt(const QPoint& screen, int button = 1);
    // In the menu shown now, the entry-th enabled entry from the top (from 1), or from the
    // bottom where `entry` is negative (-1 is the last), taken with Return.
    bool chooseMenuEntry(int entry);
    // What the search field (the focused field) holds, selected and copied by the program itself
    // (Ctrl+A, Ctrl+C) and read from the clipboard; a text in angle brackets says what went wrong.
    QString searchFieldText();
    // Where the window with the title is on the screen, in pixels; empty while none is shown.
    QRect windowFrame(const QString& title) const;
    // The screen saved as <build folder>/e2e-<name>.png; its path, empty on failure.
    QString saveScreenshot(const QString& name) const;

    // Application bundles in the home's Applications folder, which the catalog scans as an extra
    // folder (the standard ones are the real home's). A marker application's program leaves the
    // file "launched-<name>" in the home folder, holding the folder it was started in.
    bool useApplicationsFolder();
    bool makeMarkerApp(const QString& name) const;
    QString bundle(const QString& name) const;
    bool launched(const QString& name) const;
    QString launchedIn(const QString& name) const;
    QString libraryPath() const;
    // The library file as the program last wrote it; none while it cannot be read.
    std::optional<Library> readLibrary() const;

private:
    std::unique_ptr<XvfbSession> m_xvfb;
    std::unique_ptr<DesktopSession> m_desktop;
    std::unique_ptr<ProgramHome> m_home;
    std::unique_ptr<X11Probe> m_probe;
    std::unique_ptr<QProcess> m_process;
};

// For a test's init(): skips where the X server's tools are missing (VANTOREL_REQUIRE_XVFB), and
// otherwise makes `session` (a std::unique_ptr<ProgramSession>, the arguments its screen size)
// and opens it, failing the test with the reason where that does not work.
#define VANTOREL_OPEN_PROGRAM_SESSION(session, ...)                                                          \
    do {                                                                                                     \
        VANTOREL_REQUIRE_XVFB();                                                                             \
        (session) = std::make_unique<ProgramSession>(__VA_ARGS__);                                           \
        QString openProblem;                                                                                 \
        QVERIFY2((session)->open(&openProblem), qPrintable(openProblem));                                    \
    } while (false)
