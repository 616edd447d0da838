/*
 * Checks how a global shortcut is registered, replaced and released, and how its label is built. A
 * fake registrar answers with status codes queued by the test and records requests, releases and
 * held keys. A change asks for the new key first and gives up the old one only on success, so a
 * refusal leaves the old shortcut working. Labels put the modifiers in a fixed order before the
 * key's name, which comes from a fixed table, then from the keyboard layout, and at last from the
 * bare key code.
 */
#include "Services/GlobalShortcutService.h"

#include "support/FakeHotKeyRegistrar.h"
#include "support/FakeKeyLayout.h"
#include "support/TestMain.h"

#include <QSignalSpy>

using Shortcut = GlobalShortcutService::Shortcut;

class TestGlobalShortcutService : public QObject {
    Q_OBJECT
    FakeKeyLayout m_layout;

private slots:
    // One test object serves the whole run, so the layout is shared by the tests. Clearing the
    // asked codes before each one keeps the lookups of an earlier test out of the checks on them.
    void init()
    {
        m_layout.asked.clear();
        m_layout.setUsLetters();
    }

    void firstRegistrationUsesTheSignatureAndANewID()
    {
        FakeHotKeyRegistrar registrar;
        GlobalShortcutService service(registrar);
        QSignalSpy errorChanges(&service, &GlobalShortcutService::errorChanged);

        // Code 49 with 0x1800 is Super+Alt+Space: 0x1000 is Super and 0x0800 is Alt, as the label
        // rows below show.
        QVERIFY(service.registerShortcut(49, 0x1800));
        QCOMPARE(registrar.requests.size(), 1);
        const FakeHotKeyRegistrar::Request request = registrar.requests.first();
        QCOMPARE(request.code, 49u);
        QCOMPARE(request.modifiers, 0x1800u);
        // The four letters are packed into 32 bits with the first in the highest byte. The
        // signature goes with the id in every request, and a key press comes back with the same
        // pair.
        QCOMPARE(request.id.signature,
                 quint32('Q') << 24 | quint32('O') << 16 | quint32('R') << 8 | quint32('L'));
        QCOMPARE(request.id.id, 1u);
        QCOMPARE(request.options, 0u);
        QCOMPARE(service.active(), std::optional(Shortcut{49, 0x1800}));
        QCOMPARE(service.error(), std::nullopt);
        // The signal comes once even though the error was empty before and after, so listeners
        // cannot take it as proof of a different text.
        QCOMPARE(errorChanges.count(), 1);
    }

    void samePairAgainMakesNoPlatformCall()
    {
        FakeHotKeyRegistrar registrar;
        GlobalShortcutService service(registrar);
        QVERIFY(service.registerShortcut(49, 0x1800));
        // The queued status answers the next registration, so it is set only after the first one
        // has succeeded.
        registrar.nextStatuses = {-9878};
        // Has to stand before the call that logs. It also makes the test fail if the message never
        // comes.
        QTest::ignoreMessage(QtCriticalMsg, "Shortcut registration failed: -9878");
        QVERIFY(!service.registerShortcut(0, 0x1000));
        QVERIFY(service.error());
        QSignalSpy errorChanges(&service, &GlobalShortcutService::errorChanged);

        // The refused attempt left this pair active, so asking for it again succeeds without the
        // platform: still two requests, nothing released, the id still 2. The old error has to be
        // cleared all the same.
        QVERIFY(service.registerShortcut(49, 0x1800));
        QCOMPARE(registrar.requests.size(), 2);
        QCOMPARE(registrar.unregistered.size(), 0);
        QCOMPARE(service.registrationID(), 2u);
        QCOMPARE(service.error(), std::nullopt);
        QCOMPARE(errorChanges.count(), 1);
    }

    void invalidMaskIsRefusedWithoutPlatformCall_data()
    {
        QTest::addColumn<quint32>("modifiers");
        QTest::newRow("no modifier") << 0u;
        QTest::newRow("shift alone") << 0x200u;
        // 0x600 is 0x400 with Shift's 0x200. Neither counts as a modifier that makes a shortcut
        // valid, so the two together are refused as well.
        QTest::newRow("caps lock and shift") << 0x600u;
    }
    void invalidMaskIsRefusedWithoutPlatformCall()
    {
        QFETCH(quint32, modifiers);
        FakeHotKeyRegistrar registrar;
        GlobalShortcutService service(registrar);
        QVERIFY(service.registerShortcut(49, 0x1800));
        QSignalSpy errorChanges(&service, &GlobalShortcutService::errorChanged);

        QVERIFY(!service.registerShortcut(0, modifiers));
        QCOMPARE(service.error(),
                 std::optional(QStringLiteral("Include Super, Alt, or Ctrl in the shortcut.")));
        QCOMPARE(errorChanges.count(), 1);
        QCOMPARE(registrar.requests.size(), 1);
        // The mask is checked before an id is drawn, so a refused mask does not use one up.
        QCOMPARE(service.registrationID(), 1u);
        QCOMPARE(service.active(), std::optional(Shortcut{49, 0x1800}));
        QCOMPARE(registrar.held.size(), 1);
    }

    void refusalTexts_data()
    {
        QTest::addColumn<bool>("registeredBefore");
        QTest::addColumn<qint32>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("first registration")
            << false << -9878
            << "This shortcut is unavailable (-9878). Choose another; the tray icon remains available.";
        QTest::newRow("later registration")
            << true << -9879
            << "That shortcut is already in use or unavailable (-9879). Your previous shortcut still works.";
        // Any status other than zero is a refusal, whatever its sign, and the number goes into the
        // text as it is.
        QTest::newRow("positive status") << false << 42
                                         << "This shortcut is unavailable (42). Choose another; the tray "
                                            "icon remains available.";
    }
    void refusalTexts()
    {
        QFETCH(bool, registeredBefore);
        QFETCH(qint32, status);
        QFETCH(QString, text);
        FakeHotKeyRegistrar registrar;
        GlobalShortcutService service(registrar);
        // With no status queued the fake accepts. A key held from here on selects the text about
        // the previous shortcut.
        if (registeredBefore)
            QVERIFY(service.registerShortcut(49, 0x1800));
        registrar.nextStatuses = {status};

        QTest::ignoreMessage(QtCriticalMsg,
                             qPrintable(QStringLiteral("Shortcut registration failed: %1").arg(status)));
        QVERIFY(!service.registerShortcut(0, 0x1100));
        QCOMPARE(service.error(), std::optional(text));
        // After a refusal the active shortcut is the one held before, or none if there was none.
        QCOMPARE(service.active(), registeredBefore ? std::optional(Shortcut{49, 0x1800}) : std::nullopt);
    }

    void oldKeyStillWorksAfterRefusedChange()
    {
        FakeHotKeyRegistrar registrar;
        GlobalShortcutService service(registrar);
        int presses = 0;
        service.setAction([&] { ++presses; });
        QVERIFY(service.registerShortcut(49, 0x1800));
        registrar.nextStatuses = {-9878};
        QTest::ignoreMessage(QtCriticalMsg, "Shortcut registration failed: -9878");

        QVERIFY(!service.registerShortcut(0, 0x1000));
        // Nothing is released on refusal: the old pair still runs the action, and the refused pair
        // is not held at all.
        QVERIFY(registrar.unregistered.isEmpty());
        QVERIFY(registrar.press(49, 0x1800));
        QCOMPARE(presses, 1);
        QVERIFY(!registrar.press(0, 0x1000));

        // A successful change releases the old key only after the new one is held.
        QVERIFY(service.registerShortcut(122, 0x100));
        // The one reference released is that of the first registration.
        QCOMPARE(registrar.unregistered, QList<HotKeyRegistrar::HotKeyRef>{1});
        QCOMPARE(registrar.held.size(), 1);
        QVERIFY(!registrar.press(49, 0x1800));
        QVERIFY(registrar.press(122, 0x100));
        // One press for the old key and one for the new, so the action set at the start carries
        // over to the new key.
        QCOMPARE(presses, 2);
        QCOMPARE(service.active(), std::optional(Shortcut{122, 0x100}));
    }

    void registrationIDCountsEveryAttemptAndWraps()
    {
        FakeHotKeyRegistrar registrar;
        GlobalShortcutService service(registrar);
        // Two below the wrap: the next attempt gets 4294967295 and the one after it 0.
        service.setRegistrationIDForTesting(4294967294u);
        // Used up in order: the first attempt is refused, the second accepted. Both draw an id, so
        // a refused attempt still moves the counter.
        registrar.nextStatuses = {-9878, 0};
        QTest::ignoreMessage(QtCriticalMsg, "Shortcut registration failed: -9878");

        QVERIFY(!service.registerShortcut(49, 0x1800));
        QVERIFY(service.registerShortcut(49, 0x1800));
        QCOMPARE(registrar.requests.size(), 2);
        QCOMPARE(registrar.requests[0].id.id, 4294967295u);
        QCOMPARE(registrar.requests[1].id.id, 0u);
        QCOMPARE(service.registrationID(), 0u);
    }

    void goingAwayReleasesTheKey()
    {
        FakeHotKeyRegistrar registrar;
        // Lives outside the inner scope, because the action holds a reference to it and the count
        // is read after the service is gone.
        int presses = 0;
        {
            GlobalShortcutService service(registrar);
            service.setAction([&] { ++presses; });
            QVERIFY(service.registerShortcut(49, 0x1800));
        }
        QCOMPARE(registrar.unregistered, QList<HotKeyRegistrar::HotKeyRef>{1});
        QVERIFY(registrar.held.isEmpty());
        // Uses the very signature and id the service had registered, so the action stays quiet
        // only because the service no longer listens.
        emit registrar.hotKeyPressed({GlobalShortcutService::signature, 1});
        QCOMPARE(presses, 0);
    }

    void labels_data()
    {
        QTest::addColumn<quint32>("code");
        QTest::addColumn<quint32>("modifiers");
        QTest::addColumn<QString>("label");
        QTest::newRow("default") << 49u << 0x1800u << QStringLiteral("Super+Alt+Space");
        // 0x1B00 is 0x1000 + 0x800 + 0x200 + 0x100, shown as Super, Alt, Shift and Ctrl in that
        // order.
        QTest::newRow("all four in fixed order") << 0u << 0x1B00u << QStringLiteral("Super+Alt+Shift+Ctrl+A");
        QTest::newRow("command F1") << 122u << 0x100u << QStringLiteral("Ctrl+F1");
        // A label needs no modifier, although registration does; the key name tests below use this
        // to get the name alone.
        QTest::newRow("no modifier") << 49u << 0u << QStringLiteral("Space");
        // 0x1400 is Super's 0x1000 plus 0x400, which has no name in a label and is dropped.
        QTest::newRow("other bits ignored") << 0u << 0x1400u << QStringLiteral("Super+A");
    }
    void labels()
    {
        QFETCH(quint32, code);
        QFETCH(quint32, modifiers);
        QFETCH(QString, label);
        QCOMPARE(GlobalShortcutService::label(code, modifiers), label);
    }

    void keyNameTable_data()
    {
        QTest::addColumn<quint32>("code");
        QTest::addColumn<QString>("name");
        // The names are UTF-8 because of the arrows, so they are read with fromUtf8() below.
        const QList<std::pair<quint32, const char*>> table{
            {36, "Return"},     {48, "Tab"},  {49, "Space"}, {51, "Delete"}, {53, "Escape"}, {123, "←"},
            {124, "→"},         {125, "↓"},   {126, "↑"},    {115, "Home"},  {119, "End"},   {116, "Page Up"},
            {121, "Page Down"}, {122, "F1"},  {120, "F2"},   {99, "F3"},     {118, "F4"},    {96, "F5"},
            {97, "F6"},         {98, "F7"},   {100, "F8"},   {101, "F9"},    {109, "F10"},   {103, "F11"},
            {111, "F12"},       {105, "F13"}, {107, "F14"},  {113, "F15"},   {106, "F16"},   {64, "F17"},
            {79, "F18"},        {80, "F19"},  {90, "F20"},
        };
        // Catches a row lost or added by accident; a deliberate change to the table has to change
        // this number too.
        QCOMPARE(table.size(), 33);
        for (const auto& [code, name] : table)
            QTest::addRow("%u", code) << code << QString::fromUtf8(name);
    }
    void keyNameTable()
    {
        QFETCH(quint32, code);
        QFETCH(QString, name);
        // The layout would answer something else: the table wins without asking it.
        m_layout.set(code, QStringLiteral("x"));
        QCOMPARE(GlobalShortcutService::label(code, 0), name);
        QVERIFY(m_layout.asked.isEmpty());
    }

    void keyNameFromTheLayout_data()
    {
        QTest::addColumn<quint32>("code");
        QTest::addColumn<QString>("characters");
        QTest::addColumn<QString>("name");
        QTest::newRow("letter upper-cased") << 0u << "a"
                                            << "A";
        // Upper-casing has to work beyond ASCII letters, since the layout decides which character
        // a key gives.
        QTest::newRow("other layout") << 12u << "й"
                                      << "Й";
        QTest::newRow("punctuation") << 43u << ","
                                     << ",";
        QTest::newRow("no character") << 10u << ""
                                      << "Key 10";
        QTest::newRow("not translated") << 93u << QString() << "Key 93";
        // The layout does hold an answer for this code, yet it must not be used. Cut to 16 bits,
        // 70000 would become 4464, another key.
        QTest::newRow("above 16 bits") << 70000u << "a"
                                       << "Key 70000";
    }
    void keyNameFromTheLayout()
    {
        QFETCH(quint32, code);
        QFETCH(QString, characters);
        QFETCH(QString, name);
        // Only a null string leaves the code unset in the layout; the other rows give it an
        // answer, even one without characters.
        if (!characters.isNull())
            m_layout.set(code, characters);
        QCOMPARE(GlobalShortcutService::label(code, 0), name);
        // Codes up to 65535 have to reach the layout, larger ones must not. The name alone would
        // not show whether the layout was asked.
        QCOMPARE(m_layout.asked.contains(code), code <= 0xFFFF);
    }
};

VANTOREL_TEST_MAIN(TestGlobalShortcutService)
#include "tst_GlobalShortcutService.moc"
