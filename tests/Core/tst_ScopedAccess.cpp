/*
 * Checks ScopedAccess against a fake bookmark facility and a fake key-value store. Grants go in
 * through storeGrant, lie as a map from key to bookmark bytes under one defaults key, and come
 * back through grantedURL, so the tests look at both the answers and the stored map. init() builds
 * new fakes and a new instance for each test. The shared instance outlives a single test, so
 * cleanup() puts the inert one back. The last test reads the real user database instead of the
 * fakes.
 */
#include "Core/ScopedAccess.h"

#include "support/FakeBookmarkFacility.h"
#include "support/FakeKeyValueStore.h"
#include "support/TestMain.h"

#include <QThread>

#include <pwd.h>
#include <unistd.h>

namespace {

const QString appsKey = QStringLiteral("location:/opt/Apps");

// toMap() gives an empty map for an absent entry and for one of another type alike, so tests that
// care about the type read the raw value instead.
QVariantMap storedGrants(const FakeKeyValueStore& defaults)
{
    return defaults.values().value(ScopedAccess::defaultsKey).toMap();
}

} // namespace

class TestScopedAccess : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeBookmarkFacility> m_bookmarks;
    std::unique_ptr<FakeKeyValueStore> m_defaults;
    // Gets the two fakes as raw pointers while they stay owned here. Declared last, it is
    // destroyed before them.
    std::unique_ptr<ScopedAccess> m_access;

private slots:
    void init()
    {
        m_bookmarks = std::make_unique<FakeBookmarkFacility>();
        m_defaults = std::make_unique<FakeKeyValueStore>();
        m_access = std::make_unique<ScopedAccess>(m_bookmarks.get(), m_defaults.get());
    }
    // Runs after a failed test too. A failing QCOMPARE returns at once, which would otherwise
    // leave the shared pointer on an instance that the next init() replaces.
    void cleanup() { ScopedAccess::setShared(nullptr); }

    void sharedStartsInert()
    {
        // With nothing installed, questions must come back empty and changes must pass without
        // effect.
        ScopedAccess& inert = ScopedAccess::shared();
        QVERIFY(!inert.makeBookmark(Location::file("/tmp")));
        QVERIFY(!inert.resolve(QByteArray("fake-bookmark:0")));
        inert.storeGrant(Location::file("/opt/Apps"), appsKey);
        inert.removeGrant(appsKey);
        QVERIFY(!inert.grantedURL(appsKey));
        QCOMPARE(&ScopedAccess::shared(), &inert);
    }

    void setSharedInstallsAndReturns()
    {
        ScopedAccess& inert = ScopedAccess::shared();
        ScopedAccess::setShared(m_access.get());
        QCOMPARE(&ScopedAccess::shared(), m_access.get());
        QVERIFY(ScopedAccess::shared().makeBookmark(Location::file("/tmp/a")));
        // Null brings back the very same inert object, hence the comparison of addresses.
        ScopedAccess::setShared(nullptr);
        QCOMPARE(&ScopedAccess::shared(), &inert);
    }

    void sharedFromManyThreads()
    {
        ScopedAccess::setShared(m_access.get());
        const QByteArray bookmark = *m_access->makeBookmark(Location::file("/tmp/a"));
        QList<QThread*> threads;
        // The threads count their hits instead of using QCOMPARE, which on failure would only
        // return from the lambda.
        QAtomicInt resolved;
        for (int i = 0; i < 8; ++i) {
            threads.append(QThread::create([&] {
                for (int n = 0; n < 100; ++n) {
                    if (ScopedAccess::shared().resolve(bookmark) == Location::file("/tmp/a"))
                        resolved.fetchAndAddRelaxed(1);
                }
            }));
            threads.last()->start();
        }
        for (QThread* thread : threads) {
            // wait() returns false after ten seconds, so a deadlock fails the test instead of
            // hanging it.
            QVERIFY(thread->wait(10000));
            delete thread;
        }
        // 8 threads times 100 rounds; a single wrong answer lowers the sum.
        QCOMPARE(resolved.loadRelaxed(), 800);
    }

    void bookmarksOfFileLocations()
    {
        const auto bookmark = m_access->makeBookmark(Location::file("/Users/x/Report Final.txt"));
        QVERIFY(bookmark);
        QCOMPARE(m_bookmarks->madeFor(), QStringList({"/Users/x/Report Final.txt"}));
        QCOMPARE(m_access->resolve(*bookmark), Location::file("/Users/x/Report Final.txt"));

        // The same bookmark bytes must follow the item to its new path, and resolve to nothing
        // once it is deleted.
        m_bookmarks->moveItem("/Users/x/Report Final.txt", "/Users/x/Archive/Report.txt");
        QCOMPARE(m_access->resolve(*bookmark), Location::file("/Users/x/Archive/Report.txt"));
        m_bookmarks->deleteItem("/Users/x/Archive/Report.txt");
        QVERIFY(!m_access->resolve(*bookmark));

        QVERIFY(!m_access->makeBookmark(*Location::parse("https://example.com/a")));
        QVERIFY(!m_access->resolve(QByteArray("not ours")));
        QVERIFY(!m_access->resolve(QByteArray()));
    }

    void storeAndResolveGrant()
    {
        m_access->storeGrant(Location::file("/opt/Apps"), appsKey);
        QCOMPARE(m_access->grantedURL(appsKey), Location::file("/opt/Apps"));
        QVERIFY(!m_access->grantedURL(QStringLiteral("location:/other")));
        QCOMPARE(storedGrants(*m_defaults).keys(), QStringList({appsKey}));

        // The grant holds a bookmark, not a path, so it follows the move although the key still
        // names the old place.
        m_bookmarks->moveItem("/opt/Apps", "/opt/Programs");
        QCOMPARE(m_access->grantedURL(appsKey), Location::file("/opt/Programs"));

        // A second store replaces the value under the key and keeps the others.
        m_access->storeGrant(Location::file("/srv/Tools"), QStringLiteral("location:/srv/Tools"));
        m_access->storeGrant(Location::file("/opt/Apps"), appsKey);
        QCOMPARE(storedGrants(*m_defaults).size(), 2);
        QCOMPARE(m_access->grantedURL(appsKey), Location::file("/opt/Apps"));
    }

    void storeWithoutBookmarkWritesNothing()
    {
        // Without a bookmark there must be no write at all, not even of an unchanged or empty map.
        m_bookmarks->makeUnavailable("/opt/Apps");
        m_access->storeGrant(Location::file("/opt/Apps"), appsKey);
        QVERIFY(m_defaults->writes().isEmpty());
        QVERIFY(!m_access->grantedURL(appsKey));
    }

    void foreignEntriesReadAsEmpty_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("text") << QVariant(QStringLiteral("grants"));
        QTest::newRow("number") << QVariant(qint64(4));
        QTest::newRow("list") << QVariant(QVariantList{QByteArray("x")});
        // One value of the wrong type spoils the whole map: the bytes under "location:/b" are
        // dropped too, as the keys written later show.
        QTest::newRow("dictionary with a text value") << QVariant(
            QVariantMap{{appsKey, QStringLiteral("fake-bookmark:0")}, {"location:/b", QByteArray("b")}});
    }
    void foreignEntriesReadAsEmpty()
    {
        QFETCH(QVariant, stored);
        m_access->makeBookmark(Location::file("/opt/Apps")); // so that "fake-bookmark:0" would resolve
        m_defaults->preset(ScopedAccess::defaultsKey, stored);
        QVERIFY(!m_access->grantedURL(appsKey));

        m_access->storeGrant(Location::file("/srv/Tools"), QStringLiteral("location:/srv/Tools"));
        // Read raw, because storedGrants() would hide a value that is not a map.
        const QVariant written = m_defaults->values().value(ScopedAccess::defaultsKey);
        QCOMPARE(written.typeId(), int(QMetaType::QVariantMap));
        QCOMPARE(written.toMap().keys(), QStringList({"location:/srv/Tools"}));
        QCOMPARE(written.toMap().first().typeId(), int(QMetaType::QByteArray));
    }

    void removeGrantWritesBack()
    {
        m_access->storeGrant(Location::file("/opt/Apps"), appsKey);
        m_access->storeGrant(Location::file("/srv/Tools"), QStringLiteral("location:/srv/Tools"));
        const QVariantMap before = storedGrants(*m_defaults);
        m_defaults->clearWrites();

        // Removing an unknown key still writes once, with the map unchanged.
        m_access->removeGrant(QStringLiteral("location:/not/stored"));
        QCOMPARE(m_defaults->writes().size(), 1);
        QCOMPARE(m_defaults->writes()[0].key, ScopedAccess::defaultsKey);
        QCOMPARE(m_defaults->writes()[0].value.toMap(), before);

        m_access->removeGrant(appsKey);
        QCOMPARE(storedGrants(*m_defaults).keys(), QStringList({"location:/srv/Tools"}));
        QVERIFY(!m_access->grantedURL(appsKey));
    }

    void removeGrantOverForeignEntry()
    {
        // The text reads as no grants, so the removal replaces it with an empty map.
        m_defaults->preset(ScopedAccess::defaultsKey, QStringLiteral("grants"));
        m_access->removeGrant(appsKey);
        QCOMPARE(m_defaults->values().value(ScopedAccess::defaultsKey), QVariant(QVariantMap()));
    }

    void realHomeComesFromUserDatabase()
    {
        // The test environment points HOME at a temporary folder.
        const QString environmentHome = qEnvironmentVariable("HOME");
        const passwd* entry = getpwuid(getuid());
        // getpwuid() returns null when the user has no entry.
        QVERIFY(entry && entry->pw_dir && *entry->pw_dir);
        const QString databaseHome = QString::fromLocal8Bit(entry->pw_dir);
        // If both homes were equal, the test could not tell which source realHome() used.
        QVERIFY(databaseHome != environmentHome);

        const Location home = ScopedAccess::realHome();
        QVERIFY(home.isFile());
        // cleanPath() drops a trailing slash that the database entry may have, such as "/home/x/"
        // to "/home/x".
        QCOMPARE(home.path(), QDir::cleanPath(databaseHome));
    }
};

VANTOREL_TEST_MAIN(TestScopedAccess)
#include "tst_ScopedAccess.moc"
