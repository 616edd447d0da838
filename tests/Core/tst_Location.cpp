#include "Core/Location.h"

#include "support/TestMain.h"

class TestLocation : public QObject {
    Q_OBJECT
private slots:
    void fileKeys_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("key");
        QTest::newRow("plain") << "/Applications/Safari.app"
                               << "file:///Applications/Safari.app";
        QTest::newRow("space is encoded") << "/Applications/Photo Booth.app"
                                          << "file:///Applications/Photo%20Booth.app";
        QTest::newRow("trailing slash") << "/Applications/Safari.app/"
                                        << "file:///Applications/Safari.app";
        QTest::newRow("dot segments") << "/Applications/./x/../Safari.app"
                                      << "file:///Applications/Safari.app";
    }
    void fileKeys()
    {
        QFETCH(QString, path);
        QFETCH(QString, key);
        const Location location = Location::file(path);
        QCOMPARE(location.absoluteString(), key);
        QVERIFY(location.isFile());
        QCOMPARE(location.path(), QDir::cleanPath(path));
    }
    void typedTextIsKept()
    {
        const auto location = Location::parse(QStringLiteral("HTTP://Example.com/Path"));
        QVERIFY(location);
        QCOMPARE(location->absoluteString(), QStringLiteral("HTTP://Example.com/Path"));
        QCOMPARE(location->scheme(), QStringLiteral("http"));
        QVERIFY(!location->isFile());
    }
    void typedHost_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("host");
        QTest::newRow("case kept") << "HTTP://Example.COM/Path"
                                   << "Example.COM";
        QTest::newRow("port and user left out") << "https://me:secret@Host.example:8443/x"
                                                << "Host.example";
        QTest::newRow("query right after host") << "https://Host.example?q=1"
                                                << "Host.example";
        QTest::newRow("bracketed address") << "http://[::1]:8080/"
                                           << "[::1]";
        QTest::newRow("file without host") << "file:///Users/x"
                                           << "";
        QTest::newRow("file on localhost") << "file://LocalHost/Users/x"
                                           << "LocalHost";
        QTest::newRow("no authority") << "mailto:someone@example.com"
                                      << "";
    }
    void typedHost()
    {
        QFETCH(QString, text);
        QFETCH(QString, host);
        const auto location = Location::parse(text);
        QVERIFY(location);
        QCOMPARE(location->typedHost(), host);
    }
    void invalidTextDoesNotParse()
    {
        QVERIFY(!Location::parse(QStringLiteral("exa mple.com")));
        QVERIFY(!Location::parse(QStringLiteral("https://ex%zz.com")));
        QVERIFY(!Location::parse(QString()));
    }
};

VANTOREL_TEST_MAIN(TestLocation)
#include "tst_Location.moc"
