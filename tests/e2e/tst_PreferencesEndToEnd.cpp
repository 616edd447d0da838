// The preferences screen of the built program on an X server of the test's own (Xvfb), in a
// home of its own, used with the keyboard as a person would: Ctrl+, opens it, Tab goes from
// control to control top to bottom, Space presses or toggles, Down picks the next choice of a
// menu. What it does is read back from the X server (where the panel is, its title) and from
// the files the program writes (the settings and the library).
#include "Core/BuildInfo.h"
#include "Core/LibraryCodec.h"
#include "Platform/Linux/PlistKeyValueStore.h"
#include "support/ProgramSession.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace std::chrono_literals;

namespace {

const QString preferencesTitle = QStringLiteral("Vantorel — Preferences");
const QString folderChooserTitle = QStringLiteral("Find Directory"); // Qt's own dialog

// The controls in the order Tab reaches them on the wide screen, counted from the first (the
// narrow one adds a "Details" stop after each note).
enum Stop {
    appearanceStop = 1,
    placementStop,
    resetSizeStop,
    pinDisplayStop,
    orderStop,
    resetGroupsStop,
    showDockStop,
    launchAtLoginStop,
    recorderStop,
    locationsStop,
    addFolderStop,
    refreshCatalogStop, // "Remove" is passed over while nothing is selected
    historyStop,
};

// A library with one group holding one shortcut: the launcher then uses its full width, and
// the preferences screen its wide arrangement.
QByteArray libraryWithAShortcut()
{
    return R"({"version": 1, "history": [], "groups": [
        {"id": "11111111-1111-1111-1111-111111111111", "name": "Work", "pins": [
          {"id": "22222222-2222-2222-2222-222222222222", "name": "Example", "kind": "website",
           "target": "https://example.org"}]}]})";
}

} // namespace

class TestPreferencesEndToEnd : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramSession> m_session;

    X11Probe& probe() const { return m_session->probe(); }
    bool key(const QString& keys) { return m_session->key(keys); }
    bool waitForPanel(bool shown) const { return m_session->waitForPanel(shown); }
    bool panelShown() const { return m_session->panelShown(); }
    std::optional<unsigned long> panel() const { return m_session->panelWindow(); }
    QString panelWindowTitle() const
    {
        const std::optional<unsigned long> window = panel();
        return window ? probe().title(*window) : QString();
    }
    std::optional<QRect> panelGeometry() const
    {
        const std::optional<unsigned long> window = panel();
        return window ? probe().geometry(*window) : std::nullopt;
    }

    QString libraryPath() const { return m_session->libraryPath(); }
    QString settingsFolder() const { return m_session->home().configFolder(); }
    // The settings file as it is on disk now.
    QVariantMap settings() const
    {
        const PlistKeyValueStore reader(QStringLiteral("org.vantorel.test-reader"), settingsFolder());
        return reader.persistentDomain(QString::fromUtf8(BuildInfo::bundleIdentifier))
            .value_or(QVariantMap());
    }
    void presetSettings(const QVariantMap& values) const
    {
        PlistKeyValueStore store(QString::fromUtf8(BuildInfo::bundleIdentifier), settingsFolder());
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            store.set(it.key(), it.value());
    }
    bool writeLibrary(const QByteArray& json) const
    {
        QDir().mkpath(QFileInfo(libraryPath()).path());
        QFile file(libraryPath());
        return file.open(QIODevice::WriteOnly) && file.write(json) == json.size();
    }
    QStringList groupNames() const
    {
        QFile file(libraryPath());
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("<no library file>")};
        try {
            QStringList names;
            for (const PinGroup& group : LibraryCodec::decode(file.readAll()).groups)
                names.append(group.name);
            return names;
        } catch (...) {
            return {QStringLiteral("<unreadable library file>")};
        }
    }

    void startProgram()
    {
        QString problem;
        QVERIFY2(m_session->startWithPanel(400ms, &problem), qPrintable(problem));
    }
    void openPreferences()
    {
        QVERIFY(key(QStringLiteral("ctrl+comma")));
        QTRY_COMPARE_WITH_TIMEOUT(panelWindowTitle(), preferencesTitle, 5000);
        QTest::qWait(300); // laid out and painted
    }
    // Tab from the screen's start to the control at this stop.
    void tabTo(int stop)
    {
        for (int i = 0; i < stop; ++i)
            QVERIFY(key(QStringLiteral("Tab")));
        QTest::qWait(100);
    }
    QString saveScreenshot(const QString& name)
    {
        return m_session->saveScreenshot(QStringLiteral("preferences-") + name);
    }

private slots:
    void init() { VANTOREL_OPEN_PROGRAM_SESSION(m_session); }
    void cleanup() { m_session.reset(); }

    void ctrlCommaShowsTheScreenAndEscapeReturns_data()
    {
        QTest::addColumn<bool>("wide");
        QTest::newRow("narrow (compact launcher)") << false;
        QTest::newRow("wide") << true;
    }
    void ctrlCommaShowsTheScreenAndEscapeReturns()
    {
        QFETCH(bool, wide);
        if (wide)
            QVERIFY(writeLibrary(libraryWithAShortcut()));
        startProgram();
        const std::optional<QRect> frame = panelGeometry();
        QVERIFY(frame);
        QCOMPARE(frame->width(), wide ? 820 : 386);
        const QImage before = m_session->xvfb().screenshot();

        openPreferences();
        const QString shot = saveScreenshot(wide ? QStringLiteral("wide") : QStringLiteral("narrow"));
        QVERIFY(!shot.isEmpty());
        const QImage after(shot);
        // The search header is dimmed under the popover; the popover itself is drawn over the
        // middle of the card, which held the application list or the groups before.
        const QPoint header = frame->topLeft() + QPoint(frame->width() - 60, 30);
        QVERIFY(after.pixelColor(header).lightness() < before.pixelColor(header).lightness());
        const QPoint middle = frame->topLeft() + QPoint(frame->width() / 4, frame->height() / 2);
        QVERIFY(after.pixelColor(middle) != QColor(Qt::black));

        QVERIFY(key(QStringLiteral("Escape")));
        QTRY_COMPARE_WITH_TIMEOUT(panelWindowTitle(), ProgramSession::panelTitle, 5000);
        QVERIFY(panelShown()); // back to the launcher, not hidden
        QTest::qWait(300);
        const QImage back = m_session->xvfb().screenshot();
        QCOMPARE(back.pixelColor(header), before.pixelColor(header));
    }

    void rememberRecentlyOpenedItemsWritesTheSetting()
    {
        QVERIFY(writeLibrary(libraryWithAShortcut()));
        startProgram();
        openPreferences();
        tabTo(historyStop);
        QVERIFY(key(QStringLiteral("space")));
        QTRY_COMPARE_WITH_TIMEOUT(settings().value(QStringLiteral("historyEnabled")), QVariant(false), 5000);
        QVERIFY(key(QStringLiteral("space")));
        QTRY_COMPARE_WITH_TIMEOUT(settings().value(QStringLiteral("historyEnabled")), QVariant(true), 5000);
    }

    void bottomCenterMovesThePanelOnTheNextShow()
    {
        startProgram();
        QCOMPARE(panelGeometry(), std::optional<QRect>(QRect(12, 900 - 12 - 600, 386, 600)));
        openPreferences();
        tabTo(placementStop);
        QVERIFY(key(QStringLiteral("Down"))); // "Bottom left" -> "Bottom center"
        QTRY_COMPARE_WITH_TIMEOUT(settings().value(QStringLiteral("placement")),
                                  QVariant(QStringLiteral("Bottom center")), 5000);
        // The panel stays where it is until it is shown again.
        QCOMPARE(panelGeometry(), std::optional<QRect>(QRect(12, 288, 386, 600)));

        QVERIFY(key(QStringLiteral("Escape"))); // to the launcher
        QTRY_COMPARE_WITH_TIMEOUT(panelWindowTitle(), ProgramSession::panelTitle, 5000);
        QVERIFY(key(QStringLiteral("Escape"))); // nothing typed: hides
        QVERIFY(waitForPanel(false));
        QVERIFY(key(QStringLiteral("super+alt+space")));
        QVERIFY(waitForPanel(true));
        QTRY_COMPARE_WITH_TIMEOUT(panelGeometry(),
                                  std::optional<QRect>(QRect((1440 - 386) / 2, 288, 386, 600)), 5000);
    }

    void aRecordedShortcutReplacesTheOldOne()
    {
        QVERIFY(writeLibrary(libraryWithAShortcut()));
        startProgram();
        openPreferences();
        tabTo(recorderStop);
        QVERIFY(key(QStringLiteral("space"))); // starts recording
        QTest::qWait(150);
        QVERIFY(key(QStringLiteral("super+alt+k")));
        // keyCode is written first, then modifiers: each write replaces the file.
        QTRY_COMPARE_WITH_TIMEOUT(settings().value(QStringLiteral("keyCode")), QVariant(qint64(40)), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(settings().value(QStringLiteral("modifiers")), QVariant(qint64(0x1800)),
                                  5000);
        const QString shot = saveScreenshot(QStringLiteral("recorded"));
        QVERIFY(!shot.isEmpty());

        QVERIFY(key(QStringLiteral("Escape"))); // to the launcher, the search field focused
        QTRY_COMPARE_WITH_TIMEOUT(panelWindowTitle(), ProgramSession::panelTitle, 5000);
        QTest::qWait(400);
        // The old combination does nothing any more, the new one toggles the panel.
        QVERIFY(key(QStringLiteral("super+alt+space")));
        QTest::qWait(800);
        QVERIFY2(panelShown(), "the old shortcut still hides the panel");
        QVERIFY(key(QStringLiteral("super+alt+k")));
        QVERIFY2(waitForPanel(false), "the new shortcut did not hide the panel");
        QVERIFY(key(QStringLiteral("super+alt+space")));
        QTest::qWait(800);
        QVERIFY2(!panelShown(), "the old shortcut still shows the panel");
        QVERIFY(key(QStringLiteral("super+alt+k")));
        QVERIFY2(waitForPanel(true), "the new shortcut did not show the panel");
    }

    // The panel stays above other windows; the folder chooser opened from it must stand above
    // it, or the panel covers the chooser's list and buttons.
    void theFolderChooserStandsAboveThePanel()
    {
        VANTOREL_REQUIRE_DESKTOP();
        QString problem;
        QVERIFY2(m_session->openDesktop(std::nullopt, &problem), qPrintable(problem));
        QVERIFY(writeLibrary(libraryWithAShortcut()));
        startProgram();
        openPreferences();
        tabTo(addFolderStop);
        QVERIFY(key(QStringLiteral("space")));
        const qint64 pid = m_session->pid();
        QVERIFY2(probe().waitUntilShown(pid, folderChooserTitle), "no folder chooser");
        const std::optional<unsigned long> chooser = probe().findWindow(pid, folderChooserTitle);
        QVERIFY(chooser && panel());
        const auto chooserOnTop = [&] {
            const QList<unsigned long> stacking = probe().windows(0, "_NET_CLIENT_LIST_STACKING");
            return stacking.contains(*chooser) && stacking.contains(*panel()) &&
                   stacking.indexOf(*chooser) > stacking.indexOf(*panel());
        };
        QTRY_VERIFY2_WITH_TIMEOUT(chooserOnTop(), "the chooser is below the panel", 5000);
        saveScreenshot(QStringLiteral("folder-chooser"));

        // A click on the panel, which the chooser blocks, never puts the panel over it.
        QVERIFY(m_session->click(probe().geometry(*panel())->bottomLeft() + QPoint(60, -20)));
        for (int look = 0; look < 10; ++look) {
            QTest::qWait(100);
            QVERIFY2(chooserOnTop(), "the click raised the panel over the chooser");
        }
        QVERIFY(key(QStringLiteral("Escape")));
        QVERIFY(probe().waitUntilShown(pid, folderChooserTitle, false));
    }

    void resetWindowSizeRestoresTheDefaultSize()
    {
        QVERIFY(writeLibrary(libraryWithAShortcut()));
        presetSettings({{QStringLiteral("panelWidth"), 700.0}, {QStringLiteral("panelHeight"), 450.0}});
        startProgram();
        QCOMPARE(panelGeometry(), std::optional<QRect>(QRect(12, 900 - 12 - 450, 700, 450)));
        openPreferences();
        tabTo(resetSizeStop);
        QVERIFY(key(QStringLiteral("space")));
        QTRY_COMPARE_WITH_TIMEOUT(panelGeometry(), std::optional<QRect>(QRect(12, 900 - 12 - 600, 820, 600)),
                                  5000);
        const QVariantMap stored = settings();
        QCOMPARE(stored.value(QStringLiteral("panelWidth")).toDouble(), 820.0);
        QCOMPARE(stored.value(QStringLiteral("panelHeight")).toDouble(), 600.0);
    }

    void resetGroupsCancelThenReset()
    {
        QVERIFY(writeLibrary(libraryWithAShortcut()));
        startProgram();
        const QByteArray before = [this] {
            QFile file(libraryPath());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        QCOMPARE(groupNames(), QStringList{QStringLiteral("Work")});
        openPreferences();
        tabTo(resetGroupsStop);

        QVERIFY(key(QStringLiteral("space"))); // "Reset Groups…"
        QTest::qWait(300);
        QVERIFY(!saveScreenshot(QStringLiteral("reset-alert")).isEmpty());
        QVERIFY(key(QStringLiteral("Escape"))); // "Cancel"
        QTest::qWait(500);
        QVERIFY(panelShown());
        QCOMPARE(panelWindowTitle(), preferencesTitle); // the alert went, the screen stays
        QFile unchanged(libraryPath());
        QVERIFY(unchanged.open(QIODevice::ReadOnly));
        QCOMPARE(unchanged.readAll(), before);

        // The focus is back on "Reset Groups…": again, and this time "Reset", the red button
        // of the alert in the middle of the card.
        QVERIFY(key(QStringLiteral("space")));
        QTest::qWait(300);
        const QImage shot = m_session->xvfb().screenshot();
        const std::optional<QRect> frame = panelGeometry();
        QVERIFY(frame);
        QRect red;
        const int boxLeft = frame->left() + (frame->width() - 300) / 2;
        for (int y = frame->top(); y < frame->bottom(); ++y) {
            for (int x = boxLeft; x < boxLeft + 300; ++x) {
                const QColor c = shot.pixelColor(x, y);
                if (c.red() > 190 && c.green() < 90 && c.blue() < 90)
                    red = red.united(QRect(x, y, 1, 1));
            }
        }
        QVERIFY2(!red.isEmpty(), "no red \"Reset\" button in the alert");
        QVERIFY(m_session->click(red.center()));
        QTRY_COMPARE_WITH_TIMEOUT(groupNames(), QStringList{QStringLiteral("Favorites")}, 5000);
        QVERIFY(panelShown());
    }
};

VANTOREL_TEST_MAIN(TestPreferencesEndToEnd)

#include "tst_PreferencesEndToEnd.moc"
