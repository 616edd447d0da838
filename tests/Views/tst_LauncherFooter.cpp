/*
 * Checks the launcher's footer inside a complete view: its keyboard hints, its spinner and its
 * menu of actions. Each slot gets a new fixture from init, puts applications and perhaps a library
 * in place, and only then opens the view. After that it changes the state and reads the footer,
 * which must follow by itself. Scans and launch records finish later, so those slots wait before
 * they check the outcome.
 */
#include "Views/LauncherFooter.h"

#include "Views/ActivitySpinner.h"
#include "Views/BrowsingFixture.h"
#include "Views/KeyboardHints.h"
#include "Views/LauncherButton.h"
#include "support/TestMain.h"

namespace {

// Gives each hint as its key and label with a space between. Hidden hints give an empty list, so a
// comparison with an empty list does not tell hidden hints from absent ones.
QStringList shown(const KeyboardHints& hints)
{
    QStringList list;
    if (!hints.isVisible())
        return list;
    for (const FooterHints::Hint& hint : hints.hints())
        list.append(hint.key + QLatin1Char(' ') + hint.label);
    return list;
}

} // namespace

class TestLauncherFooter : public QObject {
    Q_OBJECT

    std::unique_ptr<BrowsingFixture> m_fixture;
    BrowsingFixture& fixture() { return *m_fixture; }
    LauncherFooter& footer() { return *fixture().view->footer(); }

    // A library with one website shortcut, so that the launcher is not in its compact layout.
    void writeLibraryWithAShortcut()
    {
        fixture().store.writeLibrary(AppStateFixture::library({AppStateFixture::group(
            QStringLiteral("Favorites"),
            {AppStateFixture::websitePin(QStringLiteral("Docs"),
                                         QStringLiteral("https://docs.example.com"))})}));
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<BrowsingFixture>();
        QVERIFY(fixture().store.isValid());
    }
    // Qt Test also calls this after a slot has failed, so the next slot does not meet a leftover
    // view.
    void cleanup() { m_fixture.reset(); }

    void hintsFollowTheQueryAndTheSelection()
    {
        QVERIFY(fixture().makeApp(QStringLiteral("Editor")));
        writeLibraryWithAShortcut();
        LauncherView& view = fixture().open();
        AppState& state = fixture().state();
        QVERIFY(!state.compactLayout());
        // No entry is selected yet, so there is nothing to reveal, and with an empty query Escape
        // closes.
        QCOMPARE(shown(*footer().hints()), (QStringList{"↵ Open", "esc Close"}));

        state.setQuery(QStringLiteral("Edit")); // the application is the top result, selected
        QCOMPARE(view.selectedEntry()->name, QStringLiteral("Editor"));
        QCOMPARE(shown(*footer().hints()), (QStringList{"↵ Open", "Ctrl+↵ Reveal", "esc Clear"}));

        state.setQuery(QStringLiteral("Docs")); // a website: nothing to reveal
        QCOMPARE(view.selectedEntry()->name, QStringLiteral("Docs"));
        QCOMPARE(shown(*footer().hints()), (QStringList{"↵ Open", "esc Clear"}));

        state.setQuery(QString());
        view.setSelection(fixture().idOf(QStringLiteral("Editor"))); // chosen in the list
        // Reveal depends on the selected entry and the Escape label on the query, so a selection
        // without a query combines Reveal with Close.
        QCOMPARE(shown(*footer().hints()), (QStringList{"↵ Open", "Ctrl+↵ Reveal", "esc Close"}));
    }

    void theCompactLayoutHasNoHints()
    {
        QVERIFY(fixture().makeApp(QStringLiteral("Editor")));
        fixture().open(); // a fresh library has no shortcut: compact
        QVERIFY(fixture().state().compactLayout());
        QCOMPARE(shown(*footer().hints()), QStringList{});
        QVERIFY(footer().preferencesButton()->isVisible());
        QVERIFY(footer().actionsButton()->isVisible());
        // Pinning the launcher open ends the compact layout although the library still has no
        // shortcut, and the hints come back.
        fixture().state().setPinnedOpen(true);
        QVERIFY(!fixture().state().compactLayout());
        QCOMPARE(shown(*footer().hints()), (QStringList{"↵ Open", "esc Close"}));
    }

    void theSpinnerShowsWhileScanning()
    {
        QVERIFY(fixture().makeApp(QStringLiteral("Editor")));
        LauncherView& view = fixture().open();
        ActivitySpinner& spinner = *footer().spinner();
        // isVisibleTo asks whether the spinner would show if the view did, so the answer does not
        // depend on the window itself.
        QVERIFY(!spinner.isVisibleTo(&view));
        QCOMPARE(spinner.toolTip(), QStringLiteral("Updating applications"));
        fixture().state().catalog().refresh();
        // Checked before any event is processed: loading starts within refresh, and settle then
        // lets the scan finish.
        QVERIFY(spinner.isVisibleTo(&view));
        QVERIFY(AppStateFixture::settle());
        QVERIFY(!spinner.isVisibleTo(&view));
    }

    void theLauncherActions()
    {
        QVERIFY(fixture().makeApp(QStringLiteral("Editor")));
        fixture().open();
        AppState& state = fixture().state();
        QCOMPARE(footer().actionsButton()->accessibleName(), QStringLiteral("Launcher actions"));
        state.launch(Location::file(fixture().bundlePath(QStringLiteral("Editor"))), QStringLiteral("Editor"),
                     std::nullopt, true);
        // The launch is recorded after launch has returned, so the history is polled.
        QTRY_COMPARE(state.library().history.size(), 1);
        QVERIFY(state.library().usage);

        const QList<PopupMenuItem> items = footer().launcherActions();
        QCOMPARE(items.size(), 4);
        QCOMPARE(items.at(1).title, QStringLiteral("Clear Launch History"));
        // The actions are called directly, without a menu on screen. Clearing must empty both the
        // history and the usage record.
        items.at(1).action(); // at once, without asking
        QVERIFY(state.library().history.isEmpty());
        QVERIFY(!state.library().usage);

        QCOMPARE(items.at(0).title, QStringLiteral("Refresh Applications"));
        items.at(0).action();
        QVERIFY(state.catalog().loading());
        QVERIFY(AppStateFixture::settle());
        QCOMPARE(items.at(3).title, QStringLiteral("Quit Vantorel")); // ends the program: end-to-end
    }
};

VANTOREL_TEST_MAIN(TestLauncherFooter)

#include "tst_LauncherFooter.moc"
