/*
 * Checks two answers drawn from a set of environment variables: whether the session is a Wayland
 * one, and which Qt platform, if any, to ask for. Each row lists its variables as text, and the
 * test builds a separate QProcessEnvironment from them, so the variables of the machine that runs
 * the test play no part.
 */
#include "Platform/Linux/DesktopSession.h"

#include "support/TestMain.h"

class TestDesktopSession : public QObject {
    Q_OBJECT
private slots:
    void platformChoice_data()
    {
        QTest::addColumn<QStringList>("variables"); // NAME=value
        QTest::addColumn<bool>("wayland");
        QTest::addColumn<QString>("platform"); // empty: none forced
        QTest::newRow("X11 session") << QStringList{"XDG_SESSION_TYPE=x11", "DISPLAY=:0"} << false << "";
        QTest::newRow("Wayland session with XWayland")
            << QStringList{"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"} << true
            << "xcb";
        // The capital W matters: the session type has to be recognised whatever its case, with no
        // WAYLAND_DISPLAY to help.
        QTest::newRow("only the session type says Wayland")
            << QStringList{"XDG_SESSION_TYPE=Wayland", "DISPLAY=:1"} << true << "xcb";
        QTest::newRow("only a Wayland display")
            << QStringList{"WAYLAND_DISPLAY=wayland-1", "DISPLAY=:1"} << true << "xcb";
        QTest::newRow("the user chose a platform")
            << QStringList{"XDG_SESSION_TYPE=wayland", "DISPLAY=:0", "QT_QPA_PLATFORM=wayland"} << true << "";
        // Being set is what counts, not the value: an empty QT_QPA_PLATFORM still keeps xcb from
        // being forced.
        QTest::newRow("the user chose one, even empty")
            << QStringList{"XDG_SESSION_TYPE=wayland", "DISPLAY=:0", "QT_QPA_PLATFORM="} << true << "";
        // With no DISPLAY there is no X server to name, so xcb is not asked for although the
        // session is Wayland.
        QTest::newRow("Wayland without XWayland") << QStringList{"WAYLAND_DISPLAY=wayland-0"} << true << "";
        QTest::newRow("nothing set") << QStringList{} << false << "";
    }
    void platformChoice()
    {
        QFETCH(QStringList, variables);
        QFETCH(bool, wayland);
        QFETCH(QString, platform);
        QProcessEnvironment environment;
        for (const QString& variable : std::as_const(variables)) {
            // Splits at the first equals sign, so "QT_QPA_PLATFORM=" becomes a variable that is
            // present with an empty value.
            const qsizetype equals = variable.indexOf(QLatin1Char('='));
            environment.insert(variable.left(equals), variable.mid(equals + 1));
        }
        QCOMPARE(DesktopSession::isWayland(environment), wayland);
        QCOMPARE(DesktopSession::preferredPlatform(environment),
                 platform.isEmpty() ? std::nullopt : std::optional(platform));
    }
};

VANTOREL_TEST_MAIN(TestDesktopSession)
#include "tst_DesktopSession.moc"
