/*
 * Checks how LegacyImport::runIfNeeded carries a library file and settings saved under a previous
 * product name over to the current one. The import tests lay out old and new data in a temporary
 * support folder and a key-value store, run the import, and compare what it leaves behind: files,
 * store writes in order, and log lines. The key legacyImportDone links the cases, because a run
 * that finds it set does nothing and a run that does not find it ends by writing it. Existing
 * files and settings win over imported ones. The last two tests replace the fake store with real
 * plist files, and the temporary folder with the default support folder.
 */
#include "Services/LegacyImport.h"

#include "Core/BuildInfo.h"
#include "Core/Logging.h"
#include "Platform/Linux/PlistKeyValueStore.h"
#include "support/FakeKeyValueStore.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"

namespace {
// Expected log texts, compared as whole lines, so a changed wording in the import has to be
// changed here too. The failure text carries a placeholder where the reason would stand.
const QString settingsLine = QStringLiteral("Imported settings from the previous app name");
const QString layoutLine = QStringLiteral("Imported layout from the previous app name");
const QString failureLine = QStringLiteral("Could not import layout: <private>");

// A missing or unreadable file gives the same empty array as an empty one. Tests that need a file
// to be absent therefore ask QFileInfo::exists instead.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folders first, so a test can name a path in a product folder that does not
// exist yet. A failed check returns from this helper alone: the test is marked as failed, but its
// body goes on.
void writeFile(const QString& path, const QByteArray& contents)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(contents), contents.size());
}

// Keeps the order of the writes and skips removals. Values placed with preset or presetDomain do
// not count as writes, so the result shows what the import itself stored.
QStringList writtenKeys(const FakeKeyValueStore& store)
{
    QStringList keys;
    for (const auto& write : store.writes()) {
        if (!write.removal)
            keys.append(write.key);
    }
    return keys;
}

// Builds the expected capture for runs that log at info level; the failure test spells out its
// lines because one of them is critical.
QList<LogCapture::Line> infoLines(const QStringList& texts)
{
    QList<LogCapture::Line> lines;
    for (const QString& text : texts)
        lines.append({QtInfoMsg, text});
    return lines;
}
} // namespace

// The temporary folder belongs to the test object and is shared by the test functions, so init has
// to empty it between them.
class TestLegacyImport : public QObject {
    Q_OBJECT

    QTemporaryDir m_support;
    QString newFile() const { return m_support.filePath("Vantorel/library-v1.json"); }
    QString oldFile() const { return m_support.filePath("Quorrel/library-v1.json"); }
    QString previous() const { return LegacyImport::previousDomain(); }

private slots:
    // Qt Test calls this before each test function and each data row. The folder is deleted whole
    // and made again at the same path, so m_support.path() stays valid while leftovers such as a
    // copied library disappear.
    void init()
    {
        QDir(m_support.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_support.path()));
    }

    // What follows the last dot is replaced, whatever it says: "vantorel.app" becomes
    // "vantorel.quorrel". Without a dot the whole identifier counts as the last component.
    void previousDomainReplacesTheLastComponent_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("previous");
        QTest::newRow("reverse domain") << "org.vantorel.Vantorel"
                                        << "org.vantorel.quorrel";
        QTest::newRow("two components") << "vantorel.app"
                                        << "vantorel.quorrel";
        QTest::newRow("no dot") << "Vantorel"
                                << "quorrel";
    }
    void previousDomainReplacesTheLastComponent()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, previous);
        QCOMPARE(LegacyImport::previousDomain(identifier), previous);
    }
    void previousDomainOfThisBuild()
    {
        QCOMPARE(LegacyImport::previousDomain(), LegacyImport::previousDomain(BuildInfo::bundleIdentifier));
    }

    // Both an old library and old settings are waiting here, so the flag is the one thing that can
    // hold the import back. Even the log has to stay silent.
    void finishedImportTouchesNothing()
    {
        writeFile(oldFile(), "{\"version\":1}");
        FakeKeyValueStore store;
        store.preset("legacyImportDone", true);
        store.presetDomain(previous(), {{"keyCode", qint64(36)}});
        LogCapture log(lcLegacyImport());

        LegacyImport::runIfNeeded(store, m_support.path());

        QVERIFY(!QFileInfo::exists(newFile()));
        QVERIFY(store.writes().isEmpty());
        QVERIFY(log.lines().isEmpty());
    }

    // init leaves the support folder empty, so the import has to create the new product folder
    // itself. The old file must survive: this is a copy, not a move. No previous settings domain
    // is preset, hence no settings line in the log.
    void copiesTheLibraryIntoANewFolder()
    {
        const QByteArray library = "{\"version\":1,\"groups\":[]}";
        writeFile(oldFile(), library);
        FakeKeyValueStore store;
        LogCapture log(lcLegacyImport());

        LegacyImport::runIfNeeded(store, m_support.path());

        QCOMPARE(readAll(newFile()), library);
        QCOMPARE(readAll(oldFile()), library);
        QCOMPARE(log.lines(), infoLines({layoutLine}));
        QCOMPARE(writtenKeys(store), QStringList{"legacyImportDone"});
        QCOMPARE(store.object("legacyImportDone"), QVariant(true));
    }

    // A library already in place skips the copy without a log line, but does not end the run: the
    // settings are still taken over and the flag still comes last.
    void existingLibraryIsKeptAndSettingsStillRun()
    {
        writeFile(oldFile(), "old");
        writeFile(newFile(), "new");
        FakeKeyValueStore store;
        store.presetDomain(previous(), {{"showDock", false}});
        LogCapture log(lcLegacyImport());

        LegacyImport::runIfNeeded(store, m_support.path());

        QCOMPARE(readAll(newFile()), QByteArray("new"));
        QCOMPARE(readAll(oldFile()), QByteArray("old"));
        QCOMPARE(log.lines(), infoLines({settingsLine}));
        QCOMPARE(writtenKeys(store), (QStringList{"showDock", "legacyImportDone"}));
        QCOMPARE(store.object("showDock"), QVariant(false));
    }

    // The decision is made per key: keyCode stays 49 although the old domain says 36, while
    // showDock is missing and gets copied. Its text value, where another test uses a bool, shows
    // that the import does not check types.
    void onlyMissingSettingsAreCopied()
    {
        FakeKeyValueStore store;
        store.preset("keyCode", qint64(49));
        store.presetDomain(previous(), {{"keyCode", qint64(36)}, {"showDock", "a text is copied as it is"}});
        LogCapture log(lcLegacyImport());

        LegacyImport::runIfNeeded(store, m_support.path());

        QCOMPARE(store.object("keyCode"), QVariant(qint64(49)));
        QCOMPARE(store.object("showDock"), QVariant("a text is copied as it is"));
        QCOMPARE(writtenKeys(store), (QStringList{"showDock", "legacyImportDone"}));
        QCOMPARE(log.lines(), infoLines({settingsLine}));
    }

    // Fixes the set of imported keys and the order of their writes. QVariantMap iterates in key
    // order, so the expected sequence cannot come from walking the old domain.
    void allTwelveInTheirOrderAndNoOtherKey()
    {
        const QStringList twelve = {"appearance",      "placement",       "pinDisplay",     "showDock",
                                    "groupByCategory", "groupsCollapsed", "historyEnabled", "keyCode",
                                    "modifiers",       "locations",       "panelWidth",     "panelHeight"};
        QVariantMap old;
        // Each value is the key's index, which makes a mix-up visible: panelHeight is the twelfth
        // entry and must arrive as 11.
        for (qsizetype i = 0; i < twelve.size(); ++i)
            old.insert(twelve[i], qint64(i));
        // These four lie outside the list and must not be copied. The old flag is false, so
        // copying it would also spoil the true that the import writes at the end.
        old.insert("showRecent", true);
        old.insert("recentFilesLocations", QVariantList{"/tmp"});
        old.insert("scopedGrants", QVariantMap{});
        old.insert("legacyImportDone", false);
        FakeKeyValueStore store;
        store.preset("placement", "Center");
        store.presetDomain(previous(), old);

        LegacyImport::runIfNeeded(store, m_support.path());

        // placement already has a value, so eleven keys are copied and the flag follows as the
        // twelfth write.
        QStringList expected = twelve;
        expected.removeOne("placement");
        expected.append("legacyImportDone");
        QCOMPARE(writtenKeys(store), expected);
        QCOMPARE(store.object("placement"), QVariant("Center"));
        QCOMPARE(store.object("panelHeight"), QVariant(qint64(11)));
        QCOMPARE(store.object("legacyImportDone"), QVariant(true));
    }

    // A previous domain that exists but holds nothing still counts as found, so the settings line
    // is logged although no setting is written.
    void emptyPreviousDomainIsStillLogged()
    {
        FakeKeyValueStore store;
        store.presetDomain(previous(), {});
        LogCapture log(lcLegacyImport());
        LegacyImport::runIfNeeded(store, m_support.path());
        QCOMPARE(log.lines(), infoLines({settingsLine}));
        QCOMPARE(writtenKeys(store), QStringList{"legacyImportDone"});
    }

    void nothingToImportWritesOnlyTheFlag()
    {
        FakeKeyValueStore store;
        // Shares the "org.vantorel" prefix but is not the previous domain, so its keyCode must be
        // ignored.
        store.presetDomain("org.vantorel.Other", {{"keyCode", qint64(36)}});
        LogCapture log(lcLegacyImport());
        LegacyImport::runIfNeeded(store, m_support.path());
        QCOMPARE(writtenKeys(store), QStringList{"legacyImportDone"});
        QVERIFY(log.lines().isEmpty());
        QVERIFY(!QFileInfo::exists(newFile()));
    }

    // Without a support folder the settings are left out as well, although they do not live there.
    // The flag is written all the same, so a later run will not make up for it.
    void noApplicationSupportFolderImportsNothing()
    {
        writeFile(oldFile(), "old");
        FakeKeyValueStore store;
        store.presetDomain(previous(), {{"keyCode", qint64(36)}});
        LogCapture log(lcLegacyImport());
        LegacyImport::runIfNeeded(store, std::nullopt);
        QCOMPARE(writtenKeys(store), QStringList{"legacyImportDone"});
        QVERIFY(log.lines().isEmpty());
        QVERIFY(!QFileInfo::exists(newFile()));
    }

    // A file where the new folder belongs makes the copy fail: logged without the reason in
    // the clear, the old file kept, the settings still imported, and not tried again.
    void failedCopyIsLoggedAndNotRetried()
    {
        writeFile(oldFile(), "old");
        writeFile(m_support.filePath("Vantorel"), "in the way");
        FakeKeyValueStore store;
        store.presetDomain(previous(), {{"keyCode", qint64(36)}});
        {
            LogCapture log(lcLegacyImport());
            LegacyImport::runIfNeeded(store, m_support.path());
            QCOMPARE(log.lines(),
                     (QList<LogCapture::Line>{{QtCriticalMsg, failureLine}, {QtInfoMsg, settingsLine}}));
        }
        QCOMPARE(readAll(oldFile()), QByteArray("old"));
        QCOMPARE(writtenKeys(store), (QStringList{"keyCode", "legacyImportDone"}));

        // With the obstacle gone a second copy could succeed, so the file's absence afterwards
        // shows that the flag stops the retry.
        QVERIFY(QFile::remove(m_support.filePath("Vantorel")));
        store.clearWrites();
        LegacyImport::runIfNeeded(store, m_support.path());
        QVERIFY(!QFileInfo::exists(newFile()));
        QVERIFY(store.writes().isEmpty());
    }

    // Without the flag the import runs again, but never over what is already there.
    void rerunAfterTheFlagIsRemovedOverwritesNothing()
    {
        writeFile(oldFile(), "old");
        FakeKeyValueStore store;
        store.presetDomain(previous(), {{"keyCode", qint64(36)}});
        LegacyImport::runIfNeeded(store, m_support.path());
        writeFile(newFile(), "edited");
        store.set("keyCode", qint64(12));
        store.remove("legacyImportDone");
        // Forgets the writes of the first run and of the changes above, so the final check sees
        // the second run alone.
        store.clearWrites();

        LegacyImport::runIfNeeded(store, m_support.path());

        QCOMPARE(readAll(newFile()), QByteArray("edited"));
        QCOMPARE(store.object("keyCode"), QVariant(qint64(12)));
        QCOMPARE(writtenKeys(store), QStringList{"legacyImportDone"});
    }

    // The previous product's settings as a file of their own beside ours.
    void settingsFromThePreviousDomainFile()
    {
        QTemporaryDir config;
        {
            // The inner block ends this store before the import starts, so the values have to
            // travel through the file in the config folder. showRecent is included as a key that
            // must stay behind.
            PlistKeyValueStore old(LegacyImport::previousDomain(), config.path());
            old.set("locations", QVariantList{"/opt/apps"});
            old.set("keyCode", qint64(36));
            old.set("showRecent", true);
        }
        PlistKeyValueStore store(BuildInfo::bundleIdentifier, config.path());
        LegacyImport::runIfNeeded(store, m_support.path());

        // A separate store on the same folder shows what reached the disk, not merely what the
        // first store holds in memory.
        PlistKeyValueStore reread(BuildInfo::bundleIdentifier, config.path());
        QCOMPARE(reread.object("locations"), QVariant(QVariantList{"/opt/apps"}));
        QCOMPARE(reread.object("keyCode"), QVariant(qint64(36)));
        QCOMPARE(reread.object("showRecent"), QVariant());
        QCOMPARE(reread.object("legacyImportDone"), QVariant(true));
    }

    // Uses the folder the import picks when none is passed, which init does not empty. A library
    // already present under the new name would be kept, so the last check relies on there being
    // none.
    void applicationSupportIsTheFirstGenericDataFolder()
    {
        const auto folder = LegacyImport::applicationSupportFolder();
        QVERIFY(folder);
        QCOMPARE(*folder, QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation).first());
        writeFile(*folder + "/Quorrel/library-v1.json", "old");
        FakeKeyValueStore store;

        LegacyImport::runIfNeeded(store);

        QCOMPARE(readAll(*folder + "/Vantorel/library-v1.json"), QByteArray("old"));
    }
};

VANTOREL_TEST_MAIN(TestLegacyImport)
#include "tst_LegacyImport.moc"
