/*
 * Checks the folders and the full name that XdgUserPlaces reports against known settings of the
 * process. The folder tests write user-dirs.dirs first and construct the object afterwards, the
 * trash test works through XDG_DATA_HOME, and the name test compares with the current user's
 * password entry.
 */
#include "Platform/Linux/XdgUserPlaces.h"

#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

namespace {

void writeUserDirs(const QByteArray& content)
{
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    QDir().mkpath(config);
    QFile file(config + QStringLiteral("/user-dirs.dirs"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

} // namespace

// Qt's test mode hides user-dirs.dirs, so these tests read it for real, from the temporary
// configuration home that every test process has.
class TestXdgUserPlaces : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // writeUserDirs() truncates the file below this folder, so a run with the real
        // configuration home ends here, before a test can overwrite it.
        QVERIFY(qEnvironmentVariable("XDG_CONFIG_HOME").startsWith(QDir::tempPath()));
        QStandardPaths::setTestModeEnabled(false);
    }
    void cleanupTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void foldersFromTheUserDirectories()
    {
        writeUserDirs("XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\nXDG_DOWNLOAD_DIR=\"$HOME/Incoming\"\n");
        const XdgUserPlaces places;
        QCOMPARE(places.homeFolder(), QDir::homePath());
        QCOMPARE(places.documentsFolder(),
                 std::optional<QString>(QDir::homePath() + QStringLiteral("/Papers")));
        QCOMPARE(places.downloadsFolder(),
                 std::optional<QString>(QDir::homePath() + QStringLiteral("/Incoming")));
    }

    void aFolderSetToTheHomeMeansNone()
    {
        // The trailing slash must not hide that this is the home itself; the second entry shows
        // that only the affected folder is dropped.
        writeUserDirs("XDG_DOCUMENTS_DIR=\"$HOME/\"\nXDG_DOWNLOAD_DIR=\"$HOME/Incoming\"\n");
        const XdgUserPlaces places;
        QCOMPARE(places.documentsFolder(), std::nullopt);
        QVERIFY(places.downloadsFolder());
    }

    void theTrashBelowTheDataHome()
    {
        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", "/somewhere/data/");
        QCOMPARE(XdgUserPlaces().trashFolder(), QStringLiteral("/somewhere/data/Trash"));
        // A relative value is ignored and the default below the home takes its place.
        qputenv("XDG_DATA_HOME", "relative/ignored");
        QCOMPARE(XdgUserPlaces().trashFolder(), QDir::homePath() + QStringLiteral("/.local/share/Trash"));
        qputenv("XDG_DATA_HOME", saved);
    }

    void theFullNameFromThePasswordDatabase()
    {
        const passwd* entry = ::getpwuid(::getuid());
        QVERIFY(entry);
        const QString name = XdgUserPlaces().fullName();
        QVERIFY(!name.isEmpty());
        // Either the GECOS name or, without one, the login name.
        const QString login = QString::fromLocal8Bit(entry->pw_name);
        // The name is the first comma-separated part: "Some Name,Room 5" gives "Some Name".
        const QString gecos =
            QString::fromLocal8Bit(entry->pw_gecos).section(QLatin1Char(','), 0, 0).trimmed();
        if (gecos.isEmpty())
            QCOMPARE(name, login);
        else if (!gecos.contains(QLatin1Char('&')))
            QCOMPARE(name, gecos);
    }
};

VANTOREL_TEST_MAIN(TestXdgUserPlaces)

#include "tst_XdgUserPlaces.moc"
