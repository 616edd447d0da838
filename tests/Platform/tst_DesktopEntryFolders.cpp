/*
 * Checks how the XDG data home and data dirs become an ordered list of applications folders, the
 * user's folder first and then the system's in the order given. The table passes both values and
 * the home folder as arguments and so stays independent of the environment; the last test sets the
 * two variables and calls without arguments.
 */
#include "Platform/Linux/DesktopEntryFolders.h"

#include "support/TestMain.h"

class TestDesktopEntryFolders : public QObject {
    Q_OBJECT
private slots:
    void applicationFolders_data()
    {
        QTest::addColumn<QString>("dataHome");
        QTest::addColumn<QString>("dataDirs");
        QTest::addColumn<QStringList>("folders");
        const QString home = QStringLiteral("/home/me/.local/share/applications");
        const QString local = QStringLiteral("/usr/local/share/applications");
        const QString usr = QStringLiteral("/usr/share/applications");
        QTest::newRow("nothing set") << QString() << QString() << QStringList{home, local, usr};
        QTest::newRow("own data home") << QStringLiteral("/data") << QString()
                                       << QStringList{QStringLiteral("/data/applications"), local, usr};
        // A relative path counts as not set: "data" gives /home/me/.local/share/applications, not
        // data/applications.
        QTest::newRow("relative data home takes the default")
            << QStringLiteral("data") << QString() << QStringList{home, local, usr};
        // A trailing slash must not double: /snap/ gives /snap/applications.
        QTest::newRow("data dirs in their order, with Flatpak's")
            << QString() << QStringLiteral("/var/lib/flatpak/exports/share:/usr/share/:/snap/")
            << QStringList{home, QStringLiteral("/var/lib/flatpak/exports/share/applications"), usr,
                           QStringLiteral("/snap/applications")};
        // One usable folder is enough to keep the defaults out, so of the four parts only
        // /opt/share remains.
        QTest::newRow("empty and relative data dirs are left out")
            << QString() << QStringLiteral("::relative:/opt/share")
            << QStringList{home, QStringLiteral("/opt/share/applications")};
        // Here no part is usable, so the list counts as unset.
        QTest::newRow("only separators take the default")
            << QString() << QStringLiteral(":::") << QStringList{home, local, usr};
    }
    void applicationFolders()
    {
        QFETCH(QString, dataHome);
        QFETCH(QString, dataDirs);
        QFETCH(QStringList, folders);
        QCOMPARE(DesktopEntryFolders::applicationFolders(dataHome, dataDirs, QStringLiteral("/home/me")),
                 folders);
    }

    void fromTheEnvironment()
    {
        qputenv("XDG_DATA_HOME", "/somewhere");
        qputenv("XDG_DATA_DIRS", "/one:/two");
        QCOMPARE(DesktopEntryFolders::applicationFolders(),
                 (QStringList{QStringLiteral("/somewhere/applications"), QStringLiteral("/one/applications"),
                              QStringLiteral("/two/applications")}));
    }
};

VANTOREL_TEST_MAIN(TestDesktopEntryFolders)
#include "tst_DesktopEntryFolders.moc"
