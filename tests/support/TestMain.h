#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Every test process runs in a home of its own: HOME and the XDG folders point into a
// temporary folder that is removed at exit, and QStandardPaths is in test mode, so no test
// can read or write the real user's files.
class TestEnvironment {
public:
    TestEnvironment()
    {
        const QString root = m_home.path();
        qputenv("HOME", QFile::encodeName(root));
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
            const QString dir = root + QLatin1Char('/') + QString::fromLatin1(name).toLower();
            QDir().mkpath(dir);
            qputenv(name, QFile::encodeName(dir));
        }
        const QString runtime = root + QStringLiteral("/runtime");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        qunsetenv("XDG_DATA_DIRS");
        qunsetenv("DESKTOP_AUTOSTART_ID");
        // Neither the session's nor the system's bus: a test that needs one starts its own
        // (PrivateBus). An address that leads nowhere, rather than none, so that nothing starts
        // a session bus on its own either.
        const QByteArray nowhere = "unix:path=" + QFile::encodeName(root) + "/no-bus";
        qputenv("DBUS_SESSION_BUS_ADDRESS", nowhere);
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", nowhere);
        qunsetenv("XDG_SESSION_ID");
        QStandardPaths::setTestModeEnabled(true);
    }
    QString home() const { return m_home.path(); }

private:
    QTemporaryDir m_home{QDir::tempPath() + QStringLiteral("/vantorel-test-XXXXXX")};
};

#define VANTOREL_TEST_MAIN(TestObject)                                                                       \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        TestEnvironment environment;                                                                         \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                  \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                         \
        QApplication app(argc, argv);                                                                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
