/*
 * Checks how Preferences reads, writes and announces its settings, with a fake store that logs
 * writes and a fake controller that logs activation policy requests. Constructing Preferences
 * already removes the obsolete keys, so a test that counts writes either allows for those removals
 * or clears the log first. Two tables drive the reading and the assigning of values; both reach
 * the settings by property name, so one test body serves settings of different types. The
 * remaining tests cover the order of storing and switching the policy, a round trip through a
 * property-list file, and the colour scheme derived from the appearance.
 */
#include "Services/Preferences.h"

#include "Platform/Linux/PlistKeyValueStore.h"

#include "support/FakeActivationPolicyController.h"
#include "support/FakeKeyValueStore.h"
#include "support/TestMain.h"

#include <QMetaProperty>
#include <QSignalSpy>

namespace {
// The order matters: it is compared with the order in which the constructor removes the keys. The
// length also serves as the number of writes expected from construction alone.
const QStringList obsoleteKeys = {"showRecent", "recentFilesEnabled", "recentFilesLocations"};

// Keeps the order of the log and any repeats, so a key removed twice or out of turn makes the
// comparison with obsoleteKeys fail. Writes that store a value are left out, which is why callers
// also compare the total number of writes.
QStringList removedKeys(const FakeKeyValueStore& store)
{
    QStringList keys;
    for (const auto& write : store.writes()) {
        if (write.removal)
            keys.append(write.key);
    }
    return keys;
}

// Builds the array form in which locations are stored. A QVariant holding a QStringList has
// another meta type than one holding a QVariantList, and the assignment test compares meta types.
QVariantList texts(const QStringList& list)
{
    QVariantList array;
    for (const QString& text : list)
        array.append(text);
    return array;
}
} // namespace

// The test functions share no state: each makes its own fakes. The store and the controller are
// declared before the Preferences that uses them, and so are destroyed after it.
class TestPreferences : public QObject {
    Q_OBJECT
private slots:
    void defaultsWithNothingStored()
    {
        FakeKeyValueStore store;
        FakeActivationPolicyController activation;
        Preferences preferences(store, activation);

        QCOMPARE(preferences.appearance(), AppAppearance::system);
        QCOMPARE(preferences.placement(), PanelPosition::bottomLeft);
        QCOMPARE(preferences.pinDisplay(), PinDisplayStyle::iconsAndLabels);
        QCOMPARE(preferences.showDock(), true);
        QCOMPARE(preferences.groupByCategory(), false);
        QCOMPARE(preferences.groupsCollapsed(), false);
        QCOMPARE(preferences.historyEnabled(), true);
        QCOMPARE(preferences.keyCode(), 49u);
        QCOMPARE(preferences.modifiers(), 6144u);
        QCOMPARE(preferences.locations(), QStringList());
        QCOMPARE(preferences.panelWidth(), 820.0);
        QCOMPARE(preferences.panelHeight(), 600.0);
        QCOMPARE(preferences.colorScheme(), std::nullopt);

        // Only the obsolete keys are touched, and only by removal.
        QCOMPARE(removedKeys(store), obsoleteKeys);
        // removedKeys() skips writes that store a value, so only the total shows that no default
        // was written back: three removals and nothing more.
        QCOMPARE(store.writes().size(), obsoleteKeys.size());
        QVERIFY(store.values().isEmpty());
        // The dock is shown by default, yet construction asks for no activation policy.
        QVERIFY(activation.requests.isEmpty());
    }

    void obsoleteKeysAreRemovedAndNothingElse()
    {
        FakeKeyValueStore store;
        // preset() does not count as a write: after five presets the log still holds just the
        // three removals made by the constructor.
        store.preset("showRecent", true);
        store.preset("recentFilesEnabled", "yes");
        store.preset("recentFilesLocations", QVariantList{"/tmp"});
        // Outside the range of a key code, so it reads as the default 49. The test shows that the
        // fallback does not replace or remove what is stored.
        store.preset("keyCode", qint64(-1));
        store.preset("legacyImportDone", true);
        FakeActivationPolicyController activation;
        Preferences preferences(store, activation);

        QCOMPARE(removedKeys(store), obsoleteKeys);
        QCOMPARE(store.writes().size(), obsoleteKeys.size());
        // An unreadable value stays as it was until the setting is assigned.
        QCOMPARE(store.values(), (QVariantMap{{"keyCode", qint64(-1)}, {"legacyImportDone", true}}));
    }

    // The property name is also the key it is stored under.
    void readRules_data()
    {
        // The expected column holds the exact type of the property, such as quint32 for keyCode,
        // because the test compares types as well as values.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("appearance Dark")
            << "appearance" << QVariant("Dark") << QVariant::fromValue(AppAppearance::dark);
        // Stored texts are matched exactly, with their case. "dark" is not "Dark", so the setting
        // falls back to its default, as it does for a value of another type.
        QTest::newRow("appearance lower-case dark")
            << "appearance" << QVariant("dark") << QVariant::fromValue(AppAppearance::system);
        QTest::newRow("appearance Boolean")
            << "appearance" << QVariant(true) << QVariant::fromValue(AppAppearance::system);
        QTest::newRow("placement Near pointer")
            << "placement" << QVariant("Near pointer") << QVariant::fromValue(PanelPosition::nearPointer);
        QTest::newRow("placement lower-case")
            << "placement" << QVariant("near pointer") << QVariant::fromValue(PanelPosition::bottomLeft);
        QTest::newRow("pinDisplay Icons only")
            << "pinDisplay" << QVariant("Icons only") << QVariant::fromValue(PinDisplayStyle::iconsOnly);
        QTest::newRow("pinDisplay array") << "pinDisplay" << QVariant(QVariantList{"Icons only"})
                                          << QVariant::fromValue(PinDisplayStyle::iconsAndLabels);

        QTest::newRow("showDock false") << "showDock" << QVariant(false) << QVariant(false);
        // showDock and historyEnabled default to true, and only a stored Boolean turns them off.
        // The text "NO" and the integer 0 are not read as false but leave the default in place.
        QTest::newRow("showDock text NO") << "showDock" << QVariant("NO") << QVariant(true);
        QTest::newRow("showDock integer 0") << "showDock" << QVariant(qint64(0)) << QVariant(true);
        QTest::newRow("historyEnabled false") << "historyEnabled" << QVariant(false) << QVariant(false);
        QTest::newRow("historyEnabled text false") << "historyEnabled" << QVariant("false") << QVariant(true);
        QTest::newRow("groupByCategory true") << "groupByCategory" << QVariant(true) << QVariant(true);
        // Unlike showDock, groupByCategory also takes texts and integers: "YES" and 1 both read as
        // true. Its default is false, so these rows can pass only if the value is really
        // converted.
        QTest::newRow("groupByCategory text YES") << "groupByCategory" << QVariant("YES") << QVariant(true);
        QTest::newRow("groupByCategory integer 1")
            << "groupByCategory" << QVariant(qint64(1)) << QVariant(true);
        QTest::newRow("groupByCategory text no") << "groupByCategory" << QVariant("no") << QVariant(false);
        QTest::newRow("groupsCollapsed true") << "groupsCollapsed" << QVariant(true) << QVariant(true);
        // An array is not converted to a Boolean, even when its one element is true.
        QTest::newRow("groupsCollapsed array")
            << "groupsCollapsed" << QVariant(QVariantList{true}) << QVariant(false);

        QTest::newRow("keyCode 36") << "keyCode" << QVariant(qint64(36)) << QVariant(quint32(36));
        QTest::newRow("keyCode 0") << "keyCode" << QVariant(qint64(0)) << QVariant(quint32(0));
        // Key codes must lie between 0 and 4294967295. A value outside gives the default and is
        // not wrapped: -1 does not become 4294967295, and 4294967296 in the row further down does
        // not become 0.
        QTest::newRow("keyCode -1") << "keyCode" << QVariant(qint64(-1)) << QVariant(quint32(49));
        QTest::newRow("keyCode 4294967295")
            << "keyCode" << QVariant(qint64(4294967295)) << QVariant(quint32(4294967295u));
        QTest::newRow("keyCode 4294967296")
            << "keyCode" << QVariant(qint64(4294967296)) << QVariant(quint32(49));
        QTest::newRow("keyCode text 36") << "keyCode" << QVariant("36") << QVariant(quint32(49));
        // A real number is accepted when it is whole and in range: 36.0 reads as 36. 36.5 is not
        // cut down to 36 but gives the default 49.
        QTest::newRow("keyCode real 36.0") << "keyCode" << QVariant(36.0) << QVariant(quint32(36));
        QTest::newRow("keyCode real 36.5") << "keyCode" << QVariant(36.5) << QVariant(quint32(49));
        QTest::newRow("keyCode real 4294967296.0")
            << "keyCode" << QVariant(4294967296.0) << QVariant(quint32(49));
        // A Boolean does not count as the number 1, although QVariant could convert it.
        QTest::newRow("keyCode Boolean") << "keyCode" << QVariant(true) << QVariant(quint32(49));
        QTest::newRow("modifiers 4352") << "modifiers" << QVariant(qint64(4352)) << QVariant(quint32(4352));
        QTest::newRow("modifiers 4294967296")
            << "modifiers" << QVariant(qint64(4294967296)) << QVariant(quint32(6144));

        QTest::newRow("locations texts") << "locations" << QVariant(QVariantList{"/opt/apps", "/srv/tools"})
                                         << QVariant(QStringList{"/opt/apps", "/srv/tools"});
        // One element that is not a text discards the whole list. The valid "/opt/apps" beside it
        // is not kept.
        QTest::newRow("locations one non-text")
            << "locations" << QVariant(QVariantList{"/opt/apps", qint64(5)}) << QVariant(QStringList());
        QTest::newRow("locations a text") << "locations" << QVariant("/opt/apps") << QVariant(QStringList());

        // An integer is widened to a real, so 900 reads as 900.0. The text "900" two rows down is
        // not parsed and gives 820.
        QTest::newRow("panelWidth integer 900") << "panelWidth" << QVariant(qint64(900)) << QVariant(900.0);
        QTest::newRow("panelWidth real") << "panelWidth" << QVariant(512.5) << QVariant(512.5);
        QTest::newRow("panelWidth text") << "panelWidth" << QVariant("900") << QVariant(820.0);
        // Reading sets no lower limit on the size: a stored zero comes back as zero and not as the
        // default 600.
        QTest::newRow("panelHeight zero is kept") << "panelHeight" << QVariant(0.0) << QVariant(0.0);
        QTest::newRow("panelHeight Boolean") << "panelHeight" << QVariant(true) << QVariant(600.0);
    }
    void readRules()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, expected);
        FakeKeyValueStore store;
        store.preset(key, stored);
        FakeActivationPolicyController activation;
        Preferences preferences(store, activation);

        const QVariant value = preferences.property(key.toLatin1().constData());
        // QVariant compares numbers across types, so a quint32 36 equals a qint64 36. Without this
        // check a property of the wrong type would pass.
        QCOMPARE(value.metaType(), expected.metaType());
        QCOMPARE(value, expected);
        // Reading must not tidy up the store: a rejected value such as "NO" is still there,
        // unchanged, and the only writes are the removals from construction.
        QCOMPARE(store.object(key), stored);
        QCOMPARE(store.writes().size(), obsoleteKeys.size());
    }

    // Each assignment writes at once in the stored form, is announced after the write, and a
    // second assignment of the same value writes and announces again. A new instance reads
    // the written value back.
    void assignmentWritesAndNotifies_data()
    {
        // assigned is in the type of the property, stored in the type the store must receive:
        // enumerations become texts, quint32 becomes qint64 and a QStringList becomes a
        // QVariantList.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("assigned");
        QTest::addColumn<QVariant>("stored");

        QTest::newRow("appearance") << "appearance" << QVariant::fromValue(AppAppearance::dark)
                                    << QVariant("Dark");
        // The value is already the current one, since nothing is stored. The assignment must still
        // write it, so that the default is recorded explicitly.
        QTest::newRow("appearance default")
            << "appearance" << QVariant::fromValue(AppAppearance::system) << QVariant("System");
        QTest::newRow("placement") << "placement" << QVariant::fromValue(PanelPosition::bottomCenter)
                                   << QVariant("Bottom center");
        QTest::newRow("pinDisplay") << "pinDisplay" << QVariant::fromValue(PinDisplayStyle::iconsOnly)
                                    << QVariant("Icons only");
        QTest::newRow("showDock") << "showDock" << QVariant(false) << QVariant(false);
        QTest::newRow("groupByCategory") << "groupByCategory" << QVariant(true) << QVariant(true);
        QTest::newRow("groupsCollapsed default") << "groupsCollapsed" << QVariant(false) << QVariant(false);
        QTest::newRow("historyEnabled") << "historyEnabled" << QVariant(false) << QVariant(false);
        QTest::newRow("keyCode") << "keyCode" << QVariant(quint32(36)) << QVariant(qint64(36));
        // The upper end of the quint32 range, which would not fit a signed 32-bit integer. It is
        // stored as a positive qint64.
        QTest::newRow("keyCode largest")
            << "keyCode" << QVariant(quint32(4294967295u)) << QVariant(qint64(4294967295));
        QTest::newRow("modifiers") << "modifiers" << QVariant(quint32(4352)) << QVariant(qint64(4352));
        QTest::newRow("locations") << "locations" << QVariant(QStringList{"/opt/apps", "/srv/tools"})
                                   << QVariant(texts({"/opt/apps", "/srv/tools"}));
        // An empty list is stored as an empty array. It does not remove the key.
        QTest::newRow("locations empty")
            << "locations" << QVariant(QStringList()) << QVariant(QVariantList());
        QTest::newRow("panelWidth") << "panelWidth" << QVariant(1024.5) << QVariant(1024.5);
        QTest::newRow("panelHeight") << "panelHeight" << QVariant(480.0) << QVariant(480.0);
    }
    void assignmentWritesAndNotifies()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, assigned);
        QFETCH(QVariant, stored);
        FakeKeyValueStore store;
        FakeActivationPolicyController activation;
        Preferences preferences(store, activation);
        // Drops the removals made during construction, so that the number of writes equals the
        // number of the round below.
        store.clearWrites();

        const QMetaProperty property = preferences.metaObject()->property(
            preferences.metaObject()->indexOfProperty(key.toLatin1().constData()));
        // indexOfProperty() gives -1 for an unknown name, which leads to an invalid property.
        // Stopping here makes a mistyped key in the table fail clearly.
        QVERIFY(property.isValid());
        QSignalSpy own(&preferences, property.notifySignal());
        QSignalSpy any(&preferences, &Preferences::changed);
        // Holds what the store contained at the moment of each signal. In the first round a signal
        // sent before the write would record the earlier content, usually nothing, and the
        // comparison below would fail.
        QList<QVariant> storedWhenAnnounced;
        connect(&preferences, &Preferences::changed, this,
                [&] { storedWhenAnnounced.append(store.object(key)); });

        // The second round assigns the value that is already set. A setter that returned early for
        // an unchanged value would pass the first round and fail here with one write instead of
        // two.
        for (int round = 1; round <= 2; ++round) {
            QVERIFY(property.write(&preferences, assigned));
            QCOMPARE(store.writes().size(), round);
            const FakeKeyValueStore::Write& write = store.writes().last();
            QCOMPARE(write.key, key);
            QVERIFY(!write.removal);
            QCOMPARE(write.value.metaType(), stored.metaType());
            QCOMPARE(write.value, stored);
            QCOMPARE(own.size(), round);
            // The setting's own signal carries the new value as its first argument, in the
            // property's type and not in the stored form.
            QCOMPARE(own.last().value(0), assigned);
            QCOMPARE(any.size(), round);
            QCOMPARE(storedWhenAnnounced.last(), stored);
            QCOMPARE(property.read(&preferences), assigned);
        }

        // Shares the store but not the first instance, so the value can only come from what was
        // written.
        Preferences reread(store, activation);
        QCOMPARE(reread.property(key.toLatin1().constData()), assigned);
    }

    void showDockSwitchesTheActivationPolicy()
    {
        FakeKeyValueStore store;
        store.preset("showDock", false);
        FakeActivationPolicyController activation;
        Preferences preferences(store, activation);
        QCOMPARE(preferences.showDock(), false);
        QVERIFY(activation.requests.isEmpty()); // start-up applies the stored value itself

        // Takes the stored value at the moment the policy changes. The result {false, true} shows
        // that each assignment reaches the store before the controller announces the switch.
        QList<QVariant> storedWhenSwitched;
        connect(&activation, &ActivationPolicyController::activationPolicyChanged, this,
                [&] { storedWhenSwitched.append(store.object("showDock")); });
        // false is already stored, but the assignment still requests the accessory policy. The
        // request follows the assignment, not a change of value.
        preferences.setShowDock(false);
        QCOMPARE(activation.requests, QList<ActivationPolicy>{ActivationPolicy::accessory});
        preferences.setShowDock(true);
        QCOMPARE(activation.requests,
                 (QList<ActivationPolicy>{ActivationPolicy::accessory, ActivationPolicy::regular}));
        QCOMPARE(storedWhenSwitched, (QList<QVariant>{false, true}));
    }

    // The stored forms survive the property-list file: a later start reads every setting back.
    void settingsSurviveTheSettingsFile()
    {
        QTemporaryDir folder;
        FakeActivationPolicyController activation;
        {
            // The inner block ends the first store and its Preferences before the file is opened
            // again, so the values checked below cannot come from their memory.
            PlistKeyValueStore store("org.vantorel.Vantorel", folder.path());
            Preferences preferences(store, activation);
            // Each value set here differs from its default, so a setting lost on the way to the
            // file would show up as a failed comparison.
            preferences.setAppearance(AppAppearance::light);
            preferences.setPlacement(PanelPosition::nearPointer);
            preferences.setPinDisplay(PinDisplayStyle::iconsOnly);
            preferences.setShowDock(false);
            preferences.setGroupByCategory(true);
            preferences.setGroupsCollapsed(true);
            preferences.setHistoryEnabled(false);
            preferences.setKeyCode(4294967295u);
            preferences.setModifiers(0x1100);
            // The second path has a space and letters outside ASCII, to check that the file keeps
            // such text intact.
            preferences.setLocations({"/opt/apps", "/srv/Ünïcode tools"});
            preferences.setPanelWidth(1000.25);
            preferences.setPanelHeight(700);
        }
        PlistKeyValueStore store("org.vantorel.Vantorel", folder.path());
        Preferences preferences(store, activation);
        QCOMPARE(preferences.appearance(), AppAppearance::light);
        QCOMPARE(preferences.placement(), PanelPosition::nearPointer);
        QCOMPARE(preferences.pinDisplay(), PinDisplayStyle::iconsOnly);
        QCOMPARE(preferences.showDock(), false);
        QCOMPARE(preferences.groupByCategory(), true);
        QCOMPARE(preferences.groupsCollapsed(), true);
        QCOMPARE(preferences.historyEnabled(), false);
        QCOMPARE(preferences.keyCode(), 4294967295u);
        QCOMPARE(preferences.modifiers(), 0x1100u);
        QCOMPARE(preferences.locations(), (QStringList{"/opt/apps", "/srv/Ünïcode tools"}));
        QCOMPARE(preferences.panelWidth(), 1000.25);
        QCOMPARE(preferences.panelHeight(), 700.0);
    }

    void colorSchemeFollowsAppearance()
    {
        FakeKeyValueStore store;
        FakeActivationPolicyController activation;
        Preferences preferences(store, activation);
        preferences.setAppearance(AppAppearance::dark);
        // The third case, the system appearance, gives no colour scheme at all; the test of the
        // defaults checks it as std::nullopt.
        QCOMPARE(preferences.colorScheme(), ColorScheme::dark);
        preferences.setAppearance(AppAppearance::light);
        QCOMPARE(preferences.colorScheme(), ColorScheme::light);
    }
};

// The test class is declared in this source file and not in a header, so the moc output has to be
// included here, after the class.
VANTOREL_TEST_MAIN(TestPreferences)
#include "tst_Preferences.moc"
