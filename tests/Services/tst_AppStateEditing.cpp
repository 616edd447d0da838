/*
 * Drives AppState through edits, chooser answers and launches, and checks the library in memory,
 * the message shown, the signals sent and the bytes written to disk. Most tests start from a small
 * library on disk, make the state from it, delete the file and act, so that a file found after
 * flush() proves a save. Functions ending in _data fill a table, and Qt Test runs the function of
 * the same name once per row. Results that arrive later, such as chooser answers and launch
 * completions, are awaited with the QTRY macros, while plain comparisons straight after a call pin
 * down what happens before it returns.
 */
#include "Services/AppState.h"

#include "Core/Logging.h"
#include "Services/LauncherNotifications.h"
#include "Services/Preferences.h"
#include "support/AppStateFixture.h"
#include "support/CatalogFixture.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"

#include <QSignalSpy>
#include <QThreadPool>

namespace {

// Carries what a row's action needs to name its targets. The rows are built before the library
// exists, so refusals() fills this afresh on each run and hands it to the action.
struct Ids {
    QUuid favorites;
    QUuid full;
    QUuid other;
    QUuid site;
    QUuid file;
    QString report;
};

using Action = std::function<void(AppState&, const Ids&)>;

// Keeps the order in which the library holds its groups, so a comparison with a list checks
// sorting as well as content.
QStringList groupNames(const Library& library)
{
    QStringList names;
    for (const PinGroup& group : library.groups)
        names.append(group.name);
    return names;
}

QStringList pinNames(const PinGroup& group)
{
    QStringList names;
    for (const Pin& pin : group.pins)
        names.append(pin.name);
    return names;
}

// Searches all groups, so a pin is found wherever a move has put it. The result points into the
// library passed in and is not a copy; null means that no group holds the id.
const Pin* findPin(const Library& library, const QUuid& id)
{
    for (const PinGroup& group : library.groups) {
        for (const Pin& pin : group.pins) {
            if (pin.id == id)
                return &pin;
        }
    }
    return nullptr;
}

// Takes the parsed value unchecked, so the text must be something Location::parse() accepts. That
// is wider than what may be pinned: ftp and mailto addresses parse here, and it is AppState::add()
// that refuses them.
Location web(const QString& text)
{
    return Location::parse(text).value();
}

} // namespace

// QTest::addColumn() and QFETCH pass values through Qt's meta-type system, which has to know both
// types. The macro must stand at global scope, hence its place after the unnamed namespace.
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(PinKind)

class TestAppStateEditing : public QObject {
    Q_OBJECT

    // Favorites (a website and a file), "Work" (empty), in automatic order. The file is removed
    // so that a test sees whether anything saved.
    struct Small {
        // Owns the temporary paths, the fakes and the AppState, so it has to outlive whatever uses
        // `state`.
        AppStateFixture fixture;
        Pin site =
            AppStateFixture::websitePin(QStringLiteral("Example"), QStringLiteral("https://example.com"));
        Pin file;
        QUuid favorites;
        QUuid work;
        // Points at the object that fixture.make() returned. Tests that call fixture.destroy()
        // must not use it afterwards.
        AppState* state = nullptr;

        // The library has to be on disk before make(), since that is how the state comes by its
        // groups. The ids are copied from the groups first, so that tests can name them without
        // searching the library.
        explicit Small(bool manualOrder = false)
        {
            const QString report = fixture.path(QStringLiteral("docs/Report.txt"));
            fixture.makeFile(report);
            file = AppStateFixture::localPin(QStringLiteral("Report"), report);
            PinGroup favoritesGroup = AppStateFixture::group(QStringLiteral("Favorites"), {site, file});
            PinGroup workGroup = AppStateFixture::group(QStringLiteral("Work"));
            favorites = favoritesGroup.id;
            work = workGroup.id;
            fixture.writeLibrary(AppStateFixture::library({favoritesGroup, workGroup}, manualOrder));
            state = &fixture.make();
            // From here on the file exists only if the state wrote it, which is what saved() and
            // untouched() rely on. A test that wants to look for a second save has to remove the
            // file again.
            QFile::remove(fixture.libraryPath());
        }
        // Flushes first so that a pending save is carried out, then compares the bytes with the
        // encoding of the current library. A file left by an earlier save therefore does not pass
        // once the library has changed.
        bool saved()
        {
            state->flush();
            return QFileInfo::exists(fixture.libraryPath()) &&
                   fixture.fileBytes() == AppStateFixture::encoded(state->library());
        }
        // The flush matters here too: without it a save still waiting would go unnoticed and the
        // missing file would prove nothing.
        bool untouched()
        {
            state->flush();
            return !QFileInfo::exists(fixture.libraryPath());
        }
    };

private slots:
    // Qt Test calls this after each test function and each data row. Waiting for the global pool
    // keeps background work started by one test from running on into the next.
    void cleanup() { QThreadPool::globalInstance()->waitForDone(); }

    // Each refusal words itself, leaves the library as it was and saves nothing.
    void refusals_data()
    {
        // The action is a function and not a ready result, because the ids it works on are made
        // anew for each row. It captures nothing and gets both the state and the ids when
        // refusals() calls it.
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("message");
        // refusals() fills the library up to Library::maximumGroups, so this one call goes past
        // the limit.
        QTest::newRow("101st group") << Action([](AppState& s, const Ids&) {
            s.addGroup(QStringLiteral("One more"));
        }) << "You can have up to 100 groups. Remove a group before adding another.";
        // Text given to addWebsite() is refused with a hint on what to type. The rows that hand a
        // ready Location to add() expect another wording, even for the same ftp scheme.
        QTest::newRow("typed address with blanks") << Action([](AppState& s, const Ids& ids) {
            s.addWebsite(QStringLiteral("not an address"), ids.other);
        }) << "Enter a website such as example.com or https://example.com.";
        QTest::newRow("typed ftp address") << Action([](AppState& s, const Ids& ids) {
            s.addWebsite(QStringLiteral("ftp://example.com"), ids.other);
        }) << "Enter a website such as example.com or https://example.com.";
        // The host and scheme are acceptable on their own; it is the user name and password before
        // the host that lead to the refusal.
        QTest::newRow("typed address with a password") << Action([](AppState& s, const Ids& ids) {
            s.addWebsite(QStringLiteral("https://a:b@example.com"), ids.other);
        }) << "Enter a website such as example.com or https://example.com.";
        // The address matches none of the pins put in the full group, so the limit is the reason
        // given and not a duplicate.
        QTest::newRow("add to a full group") << Action([](AppState& s, const Ids& ids) {
            s.add(web(QStringLiteral("https://new.example")), ids.full);
        }) << "Each group can hold up to 1000 shortcuts. Choose another group.";
        QTest::newRow("typed address for a full group") << Action([](AppState& s, const Ids& ids) {
            s.addWebsite(QStringLiteral("new.example"), ids.full);
        }) << "Each group can hold up to 1000 shortcuts. Choose another group.";
        QTest::newRow("dropped ftp location") << Action([](AppState& s, const Ids& ids) {
            s.add(web(QStringLiteral("ftp://files.example.com/a")), ids.other);
        }) << "Enter a valid http:// or https:// website URL.";
        QTest::newRow("dropped mail address") << Action([](AppState& s, const Ids& ids) {
            s.add(web(QStringLiteral("mailto:me@example.com")), ids.other);
        }) << "Enter a valid http:// or https:// website URL.";
        // The location equals the target of the stored pin, so the comparison is by address; the
        // name plays no part in the call.
        QTest::newRow("website already in the group") << Action([](AppState& s, const Ids& ids) {
            s.add(web(QStringLiteral("https://example.com")), ids.favorites);
        }) << "This shortcut is already in that group.";
        QTest::newRow("typed website already in the group") << Action([](AppState& s, const Ids& ids) {
            s.addWebsite(QStringLiteral("example.com"), ids.favorites);
        }) << "This shortcut is already in that group.";
        QTest::newRow("file already in the group")
            << Action([](AppState& s, const Ids& ids) { s.add(Location::file(ids.report), ids.favorites); })
            << "This shortcut is already in that group.";
        // A path that ends in a slash must still count as the same file. The URL is put together
        // by hand, since Location::file() with the plain path would give the form tested in the
        // row before.
        QTest::newRow("file already in the group, dropped with a trailing slash")
            << Action([](AppState& s, const Ids& ids) {
                   s.add(*Location::parse(QUrl::fromLocalFile(ids.report).toString() + QLatin1Char('/')),
                         ids.favorites);
               })
            << "This shortcut is already in that group.";
        // Moving to a group takes the group's id as the second argument. The overload with an
        // integer, used further down, moves the pin by that many places within its own group.
        QTest::newRow("move into a full group")
            << Action([](AppState& s, const Ids& ids) { s.movePin(ids.site, ids.full); })
            << "That group is full. Choose another group.";
        // An empty location stands for a pin whose target could not be found. The launch stops
        // with a message built from the name passed in, before dismissing the launcher or opening
        // anything.
        QTest::newRow("launch of an unresolved shortcut") << Action([](AppState& s, const Ids& ids) {
            s.launch(std::nullopt, QStringLiteral("Report"), ids.file, true);
        }) << "“Report” is unavailable. Connect its volume or use Locate / Repair in its shortcut menu.";
        // Silent ones.
        QTest::newRow("add to an unknown group") << Action([](AppState& s, const Ids&) {
            s.add(web(QStringLiteral("https://new.example")), QUuid::createUuid());
        }) << QString();
        QTest::newRow("move to an unknown group")
            << Action([](AppState& s, const Ids& ids) { s.movePin(ids.site, QUuid::createUuid()); })
            << QString();
        // The callback must not run on some other pin when the id is not found; the comparison of
        // the whole library in refusals() would show it.
        QTest::newRow("update of an unknown shortcut") << Action([](AppState& s, const Ids&) {
            s.updatePin(QUuid::createUuid(), [](Pin& pin) { pin.name = QStringLiteral("X"); });
        }) << QString();
        // The library for these rows is not in manual order, so a move by one place has no meaning
        // and is dropped without a message. moveByOne() covers the same calls with manual order
        // on.
        QTest::newRow("move by one outside manual order")
            << Action([](AppState& s, const Ids& ids) { s.movePin(ids.site, 1); }) << QString();
        QTest::newRow("group move outside manual order")
            << Action([](AppState& s, const Ids& ids) { s.moveGroup(ids.other, -1); }) << QString();
    }
    void refusals()
    {
        QFETCH(Action, action);
        QFETCH(QString, message);
        AppStateFixture fixture;
        Ids ids;
        ids.report = fixture.path(QStringLiteral("docs/Report.txt"));
        QVERIFY(fixture.makeFile(ids.report));
        const Pin site =
            AppStateFixture::websitePin(QStringLiteral("Example"), QStringLiteral("https://example.com"));
        const Pin file = AppStateFixture::localPin(QStringLiteral("Report"), ids.report);
        ids.site = site.id;
        ids.file = file.id;
        QList<PinGroup> groups{AppStateFixture::group(QStringLiteral("Favorites"), {site, file})};
        QList<Pin> many;
        // Fills the group exactly to its limit, each pin with its own address so that none is a
        // duplicate. Padding the number to four digits makes alphabetical order equal numeric
        // order: "Site 0002" comes before "Site 0010".
        for (int i = 0; i < Library::maximumPinsPerGroup; ++i)
            many.append(AppStateFixture::websitePin(QStringLiteral("Site %1").arg(i, 4, 10, QLatin1Char('0')),
                                                    QStringLiteral("https://site%1.example").arg(i)));
        groups.append(AppStateFixture::group(QStringLiteral("Full"), many));
        // The number is the list size before the append, so the first name is "Group 002" and,
        // with a limit of 100, the last is "Group 099". All of these are empty, which makes the
        // last one a target with room for the rows that must fail for another reason.
        while (groups.size() < Library::maximumGroups)
            groups.append(AppStateFixture::group(
                QStringLiteral("Group %1").arg(groups.size(), 3, 10, QLatin1Char('0'))));
        ids.favorites = groups[0].id;
        ids.full = groups[1].id;
        ids.other = groups.last().id;
        fixture.writeLibrary(AppStateFixture::library(groups));
        AppState& state = fixture.make();
        // Both snapshots are taken after make() and just before the action, so that what loading
        // does to the library or the file is not mistaken for an effect of the action.
        const QByteArray file0 = fixture.fileBytes();
        const Library before = state.library();
        bool dismissed = false;
        state.setDismiss([&dismissed](bool) { dismissed = true; });

        action(state, ids);

        // The silent rows expect an empty string, which value_or() also yields when there is no
        // message at all.
        QCOMPARE(state.message().value_or(QString()), message);
        QCOMPARE(state.library(), before);
        // Gives a pending save and queued events their chance to show before the file, the
        // dismissal and the opened items are checked.
        state.flush();
        QCoreApplication::processEvents();
        QCOMPARE(fixture.fileBytes(), file0);
        QVERIFY(!dismissed);
        QVERIFY(fixture.workspace.opened.isEmpty());
    }

    // A name made up of blanks counts as empty. Unlike the refusals with a message, it is ignored
    // without a messageChanged signal.
    void blankGroupName()
    {
        Small small;
        QSignalSpy messages(small.state, &AppState::messageChanged);
        small.state->addGroup(QStringLiteral(" \t\n "));
        QCOMPARE(small.state->library().groups.size(), 2);
        QCOMPARE(messages.count(), 0);
        QVERIFY(small.untouched());
    }

    // The blanks around the name are cut off before it is stored. Alpha lands between the two
    // existing groups: in automatic order Favorites stays first and the others follow by name.
    void addGroup()
    {
        Small small;
        small.state->addGroup(QStringLiteral("  Alpha  "));
        QCOMPARE(groupNames(small.state->library()),
                 (QStringList{QStringLiteral("Favorites"), QStringLiteral("Alpha"), QStringLiteral("Work")}));
        QCOMPARE(small.state->message(), std::nullopt);
        QVERIFY(small.saved());
    }

    void addWebsite_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("target");
        QTest::newRow("bare host") << "apple.example"
                                   << "apple.example"
                                   << "https://apple.example";
        // An explicit http is kept and not raised to https. Path and query stay in the target but
        // do not enter the name.
        QTest::newRow("with path") << "http://news.example.org/today?x=1"
                                   << "news.example.org"
                                   << "http://news.example.org/today?x=1";
        QTest::newRow("surrounding blanks") << "  docs.example  "
                                            << "docs.example"
                                            << "https://docs.example";
        // QUrl turns hosts into lower case, so a name or target read back from it would lose the
        // capitals typed here. The port is left out of the name but kept in the target.
        QTest::newRow("host keeps its case") << "HTTP://Shop.Example.COM:8080/Cart"
                                             << "Shop.Example.COM"
                                             << "HTTP://Shop.Example.COM:8080/Cart";
    }
    void addWebsite()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(QString, target);
        Small small;
        small.state->addWebsite(typed, small.work);
        // Favorites sorts first, so the last group is Work, which was empty before the call.
        const PinGroup& work = small.state->library().groups.last();
        QCOMPARE(work.pins.size(), 1);
        QCOMPARE(work.pins[0].name, name);
        QCOMPARE(work.pins[0].kind, PinKind::website);
        QCOMPARE(work.pins[0].target, target);
        QCOMPARE(work.pins[0].bookmark, std::nullopt);
        QCOMPARE(small.state->message(), std::nullopt);
        QVERIFY(small.saved());
        // The search entries are rebuilt along with the library, and the detail joins the kind of
        // pin with its group. The new pin is the last one of the last group, hence the last entry.
        QCOMPARE(small.state->searchEntries().last().detail, QStringLiteral("Website · Work"));
    }

    void addLocalItems_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<PinKind>("kind");
        QTest::newRow("file") << "docs/Plan.pdf" << false << PinKind::file;
        QTest::newRow("folder") << "Projects" << true << PinKind::folder;
        // An application bundle is a directory, so a directory check alone would make it a folder;
        // the expected kind depends on the ".app" ending as well.
        QTest::newRow("application") << "Applications/Numbers.app" << true << PinKind::application;
    }
    void addLocalItems()
    {
        QFETCH(QString, relative);
        QFETCH(bool, folder);
        QFETCH(PinKind, kind);
        Small small;
        const QString path = small.fixture.path(relative);
        // The item is made on disk before it is added, as a directory or a file according to the
        // row, so that its kind can be told from a real item.
        QVERIFY(folder ? QDir().mkpath(path) : small.fixture.makeFile(path));
        small.state->add(Location::file(path), small.work);
        const PinGroup& work = small.state->library().groups.last();
        QCOMPARE(work.pins.size(), 1);
        // The name is the last part of the path with its ending, for example "Plan.pdf" or
        // "Numbers.app".
        QCOMPARE(work.pins[0].name, QFileInfo(path).fileName());
        QCOMPARE(work.pins[0].kind, kind);
        QCOMPARE(work.pins[0].target, path);
        QVERIFY(work.pins[0].bookmark);
        QCOMPARE(small.fixture.bookmarks.resolve(*work.pins[0].bookmark), path);
        QVERIFY(small.saved());
        // The resolved location of a pin is not there as soon as add() returns, so the check
        // retries while events are processed.
        QTRY_COMPARE(small.state->pinURLs().value(work.pins[0].id), Location::file(path));
    }

    // A desktop entry is pinned under the name the application list shows for it; one the
    // catalog does not list keeps its file name.
    void addDesktopEntries()
    {
        AppStateFixture fixture;
        const QString listed = fixture.applications() + QStringLiteral("/org.example.QuartzMail.desktop");
        const QString unlisted = fixture.path(QStringLiteral("Desktop/other tool.desktop"));
        QVERIFY(CatalogFixture::makeDesktopEntry(listed, QStringLiteral("Quartz Mail")));
        QVERIFY(CatalogFixture::makeDesktopEntry(unlisted, QStringLiteral("Other Tool")));
        const PinGroup work = AppStateFixture::group(QStringLiteral("Work"));
        fixture.writeLibrary(AppStateFixture::library({work}));
        AppState& state = fixture.make();
        // Makes sure that the catalog already holds entries; with an empty one the listed file
        // could not get its shown name and the test would fail for a less clear reason.
        QVERIFY(!state.catalog().apps().isEmpty());

        state.add(Location::file(listed), work.id);
        state.add(Location::file(unlisted), work.id);
        const QList<Pin>& pins = state.library().groups.first().pins;
        // The order shows that names are compared without regard to case: by character code a
        // capital Q would come before a small o. It also makes the listed entry the last pin,
        // which the target check below uses.
        QCOMPARE(pinNames(state.library().groups.first()),
                 (QStringList{QStringLiteral("other tool.desktop"), QStringLiteral("Quartz Mail")}));
        for (const Pin& pin : pins)
            QCOMPARE(pin.kind, PinKind::application);
        QCOMPARE(pins.last().target, listed);
    }

    // Several locations at once: one publication and one save, the refusals worded as one add
    // each would word them, the last one showing.
    void addSeveral_data()
    {
        QTest::addColumn<int>("filled");          // shortcuts put in Work first
        QTest::addColumn<QStringList>("dropped"); // "file:<name>" or a web address
        QTest::addColumn<int>("added");
        QTest::addColumn<QString>("message");
        const QString duplicate = QStringLiteral("This shortcut is already in that group.");
        const QString invalid = QStringLiteral("Enter a valid http:// or https:// website URL.");
        const QString full =
            QStringLiteral("Each group can hold up to 1000 shortcuts. Choose another group.");
        QTest::newRow("all taken") << 0 << QStringList{"file:a", "file:b", "https://example.org"} << 3
                                   << QString();
        // The ftp address is refused first, then "a" is added, and then its repetition is refused,
        // so the duplicate message replaces the earlier one.
        QTest::newRow("the last refusal shows")
            << 0 << QStringList{"ftp://example.org", "file:a", "file:a"} << 1 << duplicate;
        // Adding "b" after the refusal must not clear the message, or the user would not learn
        // that one item was left out.
        QTest::newRow("a later taken one keeps an earlier refusal")
            << 0 << QStringList{"file:a", "ftp://example.org", "file:b"} << 2 << invalid;
        // With 999 pins in place "a" takes the last slot. Both others are refused for lack of
        // room, the ftp address too, so the check for a full group comes before the check of the
        // address.
        QTest::newRow("full before an invalid address")
            << 999 << QStringList{"file:a", "file:b", "ftp://example.org"} << 1 << full;
        QTest::newRow("nothing taken") << 1000 << QStringList{"file:a"} << 0 << full;
    }
    void addSeveral()
    {
        QFETCH(int, filled);
        QFETCH(QStringList, dropped);
        QFETCH(int, added);
        QFETCH(QString, message);
        Small small;
        // Fills Work by editing a copy and assigning it once. The assignment may itself lead to a
        // save, so that is flushed and its file removed before the real test begins.
        if (filled > 0) {
            Library library = small.state->library();
            for (int i = 0; i < filled; ++i)
                library.groups.last().pins.append(AppStateFixture::websitePin(
                    QStringLiteral("S%1").arg(i), QStringLiteral("https://s%1.example").arg(i)));
            small.state->setLibrary(library);
            small.state->flush();
            QFile::remove(small.fixture.libraryPath());
        }
        QList<Location> locations;
        for (const QString& item : std::as_const(dropped)) {
            if (item.startsWith(QLatin1String("file:"))) {
                // Skips the five characters of "file:", so "file:a" becomes a file named "a" in
                // the fixture's directory.
                const QString path = small.fixture.path(item.mid(5));
                small.fixture.makeFile(path);
                locations.append(Location::file(path));
            } else {
                locations.append(*Location::parse(item));
            }
        }
        // The spy is set up after the filling, so that it counts only what the add publishes.
        QSignalSpy published(small.state, &AppState::libraryChanged);
        small.state->add(locations, small.work);
        QCOMPARE(small.state->library().groups.last().pins.size(), filled + added);
        // A row with an empty message expects no message at all, not one with empty text.
        QCOMPARE(small.state->message(), message.isEmpty() ? std::nullopt : std::optional<QString>(message));
        if (added > 0) {
            // The bound is the same however many locations were taken: the row that adds three may
            // not publish more than the rows that add one.
            QVERIFY(published.size() <= 2); // the edit and the save's ordering, as for one
            QVERIFY(small.saved());
        } else {
            QCOMPARE(published.size(), 0);
            QVERIFY(small.untouched());
        }
    }

    // The edit is handed over as a callback that changes the pin in place, and updatePin() takes
    // care of the saving. An unknown id is dropped without a save, as a row of refusals() checks.
    void updatePin()
    {
        Small small;
        small.state->updatePin(small.site.id, [](Pin& pin) { pin.name = QStringLiteral("Aardvark"); });
        QCOMPARE(pinNames(small.state->library().groups.first()),
                 (QStringList{QStringLiteral("Aardvark"), QStringLiteral("Report")}));
        QVERIFY(small.saved());
    }

    // The signals are counted before saved() flushes, so all three must have been sent by the time
    // removePin() returns: one for each of the two groups and one for the ordering.
    void removePin()
    {
        Small small;
        QSignalSpy library(small.state, &AppState::libraryChanged);
        small.state->removePin(small.file.id);
        QCOMPARE(pinNames(small.state->library().groups.first()), QStringList{QStringLiteral("Example")});
        // One assignment per group, one by the save's ordering.
        QCOMPARE(library.count(), 3);
        QVERIFY(small.saved());
    }

    // An id that is in no group still goes through the same three assignments and a save, since
    // the removal runs over each group without looking for the pin first. The search entries come
    // out the same, so their signal stays quiet.
    void removeUnknownPin()
    {
        Small small;
        const Library before = small.state->library();
        QSignalSpy library(small.state, &AppState::libraryChanged);
        QSignalSpy entries(small.state, &AppState::searchEntriesChanged);
        small.state->removePin(QUuid::createUuid());
        QCOMPARE(library.count(), 3);
        QCOMPARE(entries.count(), 0);
        QCOMPARE(small.state->library(), before);
        QVERIFY(small.saved());
    }

    // The pin leaves its old group in the same step, and its search entry names the new group from
    // then on.
    void movePinToGroup()
    {
        Small small;
        small.state->movePin(small.file.id, small.work);
        QCOMPARE(pinNames(small.state->library().groups.first()), QStringList{QStringLiteral("Example")});
        QCOMPARE(pinNames(small.state->library().groups.last()), QStringList{QStringLiteral("Report")});
        QCOMPARE(small.state->searchEntries().last().detail, QStringLiteral("File · Work"));
        QVERIFY(small.saved());
    }

    // The pin is already in the target group, yet this must not be treated as a duplicate or lose
    // the pin. Nothing changes in the library, but a save takes place all the same.
    void movePinToItsOwnGroup()
    {
        Small small;
        const Library before = small.state->library();
        small.state->movePin(small.file.id, small.favorites);
        QCOMPARE(small.state->library(), before);
        QCOMPARE(small.state->message(), std::nullopt);
        QVERIFY(small.saved());
    }

    void moveByOne_data()
    {
        QTest::addColumn<bool>("manualOrder");
        QTest::addColumn<bool>("pin");
        QTest::newRow("shortcut, manual order") << true << true;
        QTest::newRow("shortcut, automatic order") << false << true;
        QTest::newRow("group, manual order") << true << false;
        QTest::newRow("group, automatic order") << false << false;
    }
    void moveByOne()
    {
        QFETCH(bool, manualOrder);
        QFETCH(bool, pin);
        Small small(manualOrder);
        const Library before = small.state->library();
        // Each item moves to the other end of a list of two: Example goes from place 0 to 1, or
        // Work from place 1 to 0.
        if (pin)
            small.state->movePin(small.site.id, 1);
        else
            small.state->moveGroup(small.work, -1);
        QCOMPARE(small.state->message(), std::nullopt);
        // In automatic order the sorting decides, so the move is ignored without a message and
        // without a save.
        if (!manualOrder) {
            QCOMPARE(small.state->library(), before);
            QVERIFY(small.untouched());
            return;
        }
        if (pin)
            QCOMPARE(pinNames(small.state->library().groups.first()),
                     (QStringList{QStringLiteral("Report"), QStringLiteral("Example")}));
        else
            QCOMPARE(groupNames(small.state->library()),
                     (QStringList{QStringLiteral("Work"), QStringLiteral("Favorites")}));
        QVERIFY(small.saved());
        // A move past the end moves nothing and saves nothing.
        QFile::remove(small.fixture.libraryPath());
        // Repeats the same move, which now starts at the end of the list. The file was removed
        // just before, because untouched() could not tell a new save from the one already checked.
        if (pin)
            small.state->movePin(small.site.id, 1);
        else
            small.state->moveGroup(small.work, -1);
        QVERIFY(small.untouched());
    }

    void manualOrderAndCollapse()
    {
        Small small(true);
        small.state->moveGroup(small.work, -1);
        QCOMPARE(groupNames(small.state->library()),
                 (QStringList{QStringLiteral("Work"), QStringLiteral("Favorites")}));
        // Leaving manual order sorts at once and drops the arrangement made by hand. The setting
        // is then stored as absent and not as false.
        small.state->setManualOrder(false);
        QCOMPARE(groupNames(small.state->library()),
                 (QStringList{QStringLiteral("Favorites"), QStringLiteral("Work")}));
        QCOMPARE(small.state->library().manualOrder, std::nullopt);
        QVERIFY(small.saved());
        small.state->setManualOrder(true);
        QCOMPARE(small.state->library().manualOrder, true);
        // The file is not removed between the steps. The check still holds, because each step
        // changes the library and the bytes of the previous save would no longer match.
        QVERIFY(small.saved());
        // Work is the last group again after the sorting above, which is why the next check looks
        // there.
        small.state->toggleGroupCollapsed(small.work);
        QVERIFY(small.state->library().groups.last().isCollapsed);
        QVERIFY(small.saved());
    }

    void reset()
    {
        Small small;
        // Gives the reset more to discard: three groups and two pins must shrink to a single empty
        // Favorites.
        small.state->addGroup(QStringLiteral("Alpha"));
        small.state->reset();
        QCOMPARE(small.state->library().groups.size(), 1);
        QCOMPARE(small.state->library().groups.first().name, QStringLiteral("Favorites"));
        QVERIFY(small.state->library().groups.first().pins.isEmpty());
        QVERIFY(small.saved());
        QVERIFY(small.state->compactLayout());
    }

    void clearHistoryKeepsManualOrder()
    {
        AppStateFixture fixture;
        // "Zulu" before "Alpha": only the manual order keeps it so.
        Library stored = AppStateFixture::library({AppStateFixture::group(QStringLiteral("Zulu")),
                                                   AppStateFixture::group(QStringLiteral("Alpha")),
                                                   Library::defaultFavorites()},
                                                  true);
        // A launch enters both the history and the usage counts, so the two calls give
        // clearHistory() something to remove from each.
        stored.recordLaunch(web(QStringLiteral("https://example.com")), QStringLiteral("Example"));
        stored.recordLaunch(Location::file(QStringLiteral("/Apps/Mail.app")), QStringLiteral("Mail"));
        fixture.writeLibrary(stored);
        AppState& state = fixture.make();
        QCOMPARE(state.library().history.size(), 2);
        QSignalSpy library(&state, &AppState::libraryChanged);
        QSignalSpy entries(&state, &AppState::searchEntriesChanged);

        state.clearHistory();
        // History, then usage, then the save's ordering.
        QCOMPARE(library.count(), 3);
        // Search entries are built from groups and pins, which do not change here, so no rebuild
        // may be announced.
        QCOMPARE(entries.count(), 0);
        state.flush();
        // Reads the library back from disk, so the checks below concern what was stored and not
        // what the state still holds. Automatic order would have given Favorites, Alpha, Zulu.
        const Library saved = fixture.readLibrary();
        QCOMPARE(groupNames(saved),
                 (QStringList{QStringLiteral("Zulu"), QStringLiteral("Alpha"), QStringLiteral("Favorites")}));
        QVERIFY(saved.history.isEmpty());
        QCOMPARE(saved.usage, std::nullopt);
        QCOMPARE(saved.manualOrder, true);
        // The absent usage is left out of the file altogether; a key written with an empty value
        // would fail here.
        QVERIFY(!fixture.fileBytes().contains("\"usage\""));
    }

    void chooseFiles()
    {
        Small small;
        const QString plan = small.fixture.path(QStringLiteral("docs/Plan.pdf"));
        const QString projects = small.fixture.path(QStringLiteral("Projects"));
        QVERIFY(small.fixture.makeFile(plan));
        QVERIFY(QDir().mkpath(projects));
        // One answer per request: three locations for the first, none for the second, which is how
        // a cancelled chooser reports back.
        small.fixture.chooser.answers = {
            {Location::file(projects), Location::file(plan), Location::file(small.file.target)}, {}};
        small.state->chooseFiles(small.favorites);
        // Of the three chosen items two are new and one is the file already pinned, so two pins
        // become four. The answer arrives later, hence the retry.
        QTRY_COMPARE(small.state->library().groups.first().pins.size(), 4);
        QCOMPARE(pinNames(small.state->library().groups.first()),
                 (QStringList{QStringLiteral("Example"), QStringLiteral("Plan.pdf"),
                              QStringLiteral("Projects"), QStringLiteral("Report")}));
        // The last refusal is the message that remains.
        QCOMPARE(small.state->message(), QStringLiteral("This shortcut is already in that group."));
        QVERIFY(small.saved());
        QCOMPARE(small.fixture.chooser.requests.size(), 1);
        QCOMPARE(small.fixture.chooser.requests[0].kind, FakeFileChooser::Kind::files);

        // Cancelled: nothing happens.
        const Library before = small.state->library();
        small.state->chooseFiles(small.work);
        QTRY_VERIFY(!small.fixture.chooser.isOpen());
        QCOMPARE(small.state->library(), before);
    }

    // The chooser may answer when the state no longer exists. Its callback must then do nothing;
    // since the library file was removed at the start, a write would show as a file.
    void chooserAnswerAfterTheStoreIsGone()
    {
        Small small;
        // Has to be set before the request, so that the chooser waits for the explicit answer()
        // call and the state can be destroyed in between.
        small.fixture.chooser.holdOpen = true;
        small.fixture.chooser.answers = {{Location::file(small.file.target)}};
        small.state->chooseFiles(small.work);
        small.fixture.destroy();
        small.fixture.chooser.answer();
        QVERIFY(!QFileInfo::exists(small.fixture.libraryPath()));
    }

    // Repair gives a pin a new target but keeps its id, name and group. The replacement is a
    // folder where the old target was a file, which shows that the kind is worked out again.
    void repair()
    {
        Small small;
        const QString moved = small.fixture.path(QStringLiteral("Archive"));
        QVERIFY(QDir().mkpath(moved));
        small.fixture.chooser.answers = {{Location::file(moved)}};
        small.state->repair(small.file);
        // The pin is still the last one of its group because its name, and so its sorted place
        // after Example, stays the same.
        QTRY_COMPARE(small.state->library().groups.first().pins.last().target, moved);
        QCOMPARE(small.fixture.chooser.requests.size(), 1);
        QCOMPARE(small.fixture.chooser.requests[0].kind, FakeFileChooser::Kind::repair);
        QCOMPARE(small.fixture.chooser.requests[0].message,
                 QStringLiteral("Locate the original target for “Report”."));
        const Pin* repaired = findPin(small.state->library(), small.file.id);
        QVERIFY(repaired);
        QCOMPARE(repaired->name, QStringLiteral("Report"));
        QCOMPARE(repaired->kind, PinKind::folder);
        QVERIFY(repaired->bookmark);
        // The bookmark has to be renewed along with the path; an old one would still lead to the
        // former target.
        QCOMPARE(small.fixture.bookmarks.resolve(*repaired->bookmark), moved);
        QVERIFY(small.saved());

        // Cancelled: nothing changes.
        const Library before = small.state->library();
        small.state->repair(*repaired);
        // Waits for the second request first, because a chooser that has not opened yet also
        // reports that it is not open.
        QTRY_COMPARE(small.fixture.chooser.requests.size(), 2);
        QTRY_VERIFY(!small.fixture.chooser.isOpen());
        QCOMPARE(small.state->library(), before);
    }

    void launchOpens_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<bool>("historyEnabled");
        QTest::addColumn<bool>("record");
        QTest::addColumn<bool>("refreshesPin");
        QTest::addColumn<bool>("recorded");
        // The first three rows show that a launch is recorded only if the history is enabled and
        // the caller asks for it. Refreshing the pin depends on neither.
        QTest::newRow("file shortcut") << "file" << true << true << true << true;
        QTest::newRow("file shortcut, history off") << "file" << false << true << true << false;
        QTest::newRow("file shortcut, not recorded") << "file" << true << false << true << false;
        QTest::newRow("application shortcut") << "app" << true << true << true << true;
        // Websites have no bookmark or path to refresh, so only the record is expected.
        QTest::newRow("website shortcut") << "site" << true << true << false << true;
        // Launched without a pin id, so there is nothing to refresh, but the launch still counts
        // in the history.
        QTest::newRow("catalog application") << "catalog" << true << true << false << true;
    }
    void launchOpens()
    {
        QFETCH(QString, which);
        QFETCH(bool, historyEnabled);
        QFETCH(bool, record);
        QFETCH(bool, refreshesPin);
        QFETCH(bool, recorded);
        AppStateFixture fixture;
        // The setting is put in place before make(), so the state finds it from the start.
        fixture.defaults.preset(QStringLiteral("historyEnabled"), historyEnabled);
        const QString report = fixture.path(QStringLiteral("docs/Report.txt"));
        const QString numbers = fixture.applications() + QStringLiteral("/Numbers.app");
        QVERIFY(fixture.makeFile(report));
        QVERIFY(fixture.makeApp(QStringLiteral("Numbers"), QStringLiteral("com.example.numbers")));
        // The stored paths are out of date; the opened location is where the items are now.
        Pin file = AppStateFixture::localPin(QStringLiteral("Report"),
                                             fixture.path(QStringLiteral("old/Report.txt")));
        Pin app = AppStateFixture::localPin(
            QStringLiteral("Numbers"), fixture.path(QStringLiteral("old/Numbers.app")), PinKind::application);
        const Pin site =
            AppStateFixture::websitePin(QStringLiteral("Example"), QStringLiteral("https://Example.com"));
        fixture.writeLibrary(AppStateFixture::library(
            {AppStateFixture::group(QStringLiteral("Favorites"), {file, app, site})}));
        AppState& state = fixture.make();

        // Stays empty for the catalog row. That row never reads it back, since a refresh is
        // expected only for the rows with a local pin.
        std::optional<QUuid> pinID;
        Location location;
        if (which == QLatin1String("file")) {
            pinID = file.id;
            location = Location::file(report);
        } else if (which == QLatin1String("app")) {
            pinID = app.id;
            location = Location::file(numbers);
        } else if (which == QLatin1String("site")) {
            pinID = site.id;
            location = web(site.target);
        } else {
            location = Location::file(numbers);
        }
        const QString name = which == QLatin1String("file")   ? file.name
                             : which == QLatin1String("site") ? site.name
                                                              : app.name;
        QList<bool> dismissals;
        // Records the argument and checks the order as well: nothing may have been opened when the
        // launcher is dismissed. A failed QVERIFY leaves just the lambda, but the test is still
        // marked as failed.
        state.setDismiss([&](bool keepFront) {
            QVERIFY(fixture.workspace.opened.isEmpty());
            dismissals.append(keepFront);
        });
        QSignalSpy reopen(&LauncherNotifications::instance(), &LauncherNotifications::openLauncher);
        QSignalSpy entries(&state, &AppState::searchEntriesChanged);
        const Library before = state.library();

        state.launch(location, name, pinID, record);
        // Read straight after launch(), with no events processed in between, so the dismissal and
        // the request to open must both happen inside the call.
        QCOMPARE(dismissals, QList<bool>{true});
        QCOMPARE(fixture.workspace.opened.size(), 1);
        QCOMPARE(fixture.workspace.opened[0].location, location);
        QVERIFY(fixture.workspace.opened[0].activates);
        // Everything else waits for the completion.
        QCOMPARE(state.library(), before);
        // Ends at the first change to the library. A row that expected neither a refresh nor a
        // record would pass at once, as there would be no change to wait for.
        QTRY_VERIFY(state.library() != before || !(refreshesPin || recorded));
        // A row may expect two changes, the refreshed pin and the record, and the wait above can
        // end after the first. Settling lets the second arrive before the details are compared.
        QVERIFY(AppStateFixture::settle());

        QCOMPARE(state.message(), std::nullopt);
        QCOMPARE(reopen.count(), 0);
        if (refreshesPin) {
            const Pin* refreshed = findPin(state.library(), *pinID);
            // The stored path under "old" is replaced by the place the item was opened from, and
            // the new bookmark leads there too.
            QCOMPARE(refreshed->target, location.path());
            QVERIFY(refreshed->bookmark);
            QCOMPARE(fixture.bookmarks.resolve(*refreshed->bookmark), location.path());
        } else {
            QCOMPARE(state.library().groups, before.groups);
            // Besides leaving the groups alone, the launch must not even ask for a bookmark.
            QVERIFY(fixture.bookmarks.madeFor().isEmpty());
        }
        if (recorded) {
            QCOMPARE(state.library().history.size(), 1);
            // The history and the usage counts share one key, the absolute address of what was
            // opened, and not the id of the pin.
            QCOMPARE(state.library().history[0].key, location.absoluteString());
            QCOMPARE(state.library().history[0].name, name);
            QCOMPARE(state.library().usage->value(location.absoluteString()).count, 1);
        } else {
            QVERIFY(state.library().history.isEmpty());
            QCOMPARE(state.library().usage, std::nullopt);
        }
        // A history record alone rebuilds nothing.
        if (!refreshesPin)
            QCOMPARE(entries.count(), 0);
        state.flush();
        QCOMPARE(QFileInfo::exists(fixture.libraryPath()), refreshesPin || recorded);
        if (refreshesPin || recorded)
            QCOMPARE(fixture.readLibrary(), state.library());
    }

    // If no bookmark can be made for the opened file, the old one is dropped and not kept beside
    // the fresh path. The launch is not recorded, which leaves the pin as the part that changes.
    void launchWithoutBookmark()
    {
        Small small;
        small.fixture.bookmarks.makeUnavailable(small.file.target);
        small.state->updatePin(small.file.id, [](Pin& pin) { pin.bookmark = QByteArray("old"); });
        small.state->launch(Location::file(small.file.target), small.file.name, small.file.id, false);
        QTRY_COMPARE(findPin(small.state->library(), small.file.id)->bookmark, std::nullopt);
        QVERIFY(small.saved());
    }

    void failedLaunch()
    {
        Small small;
        AppState& state = *small.state;
        const Location location = Location::file(small.file.target);
        // Errors are looked up by the absolute address, so the key must be formed from the same
        // location that is launched.
        small.fixture.workspace.openErrors.insert(location.absoluteString(),
                                                  QStringLiteral("No application can open it"));
        // Three sources write into one list, which makes their relative order visible: the
        // launcher is dismissed first, then the message is set, and then the launcher is asked to
        // open again, so that it has the message to show.
        QStringList events;
        state.setDismiss(
            [&](bool keepFront) { events.append(keepFront ? "dismiss front" : "dismiss back"); });
        connect(&state, &AppState::messageChanged, this, [&] { events.append("message"); });
        QMetaObject::Connection reopen =
            connect(&LauncherNotifications::instance(), &LauncherNotifications::openLauncher, this,
                    [&] { events.append("open launcher"); });
        LogCapture log(lcLibrary());
        const Library before = state.library();

        state.launch(location, QStringLiteral("Report"), small.file.id, true);
        // At this point the failure is not known yet. It comes with the completion, once events
        // are processed, which is why the next line retries.
        QCOMPARE(events, QStringList{"dismiss front"});
        QTRY_COMPARE(events, (QStringList{"dismiss front", "message", "open launcher"}));
        // The notifications object is shared and outlives this test, while the lambda refers to
        // the local event list. Left connected, a later signal would write to a variable that is
        // gone.
        disconnect(reopen);

        QCOMPARE(state.message(), QStringLiteral("Could not open “Report”: No application can open it"));
        // The message for the user names the item and the reason, while the log must carry neither
        // and shows a placeholder instead.
        QCOMPARE(log.lines(), (QList<LogCapture::Line>{
                                  {QtCriticalMsg, QStringLiteral("Could not open item: <private>")}}));
        // A failed launch leaves no trace: no record in the history, no new bookmark or path, and
        // no save.
        QCOMPARE(state.library(), before);
        QVERIFY(small.fixture.bookmarks.madeFor().isEmpty());
        QVERIFY(small.untouched());
    }

    // Destroys the state while the launch is still under way. The late completion must not reach
    // it, and with the library file removed beforehand a write would be seen.
    void completionAfterTheStoreIsGone()
    {
        Small small;
        small.state->launch(Location::file(small.file.target), small.file.name, small.file.id, true);
        small.fixture.destroy();
        // Runs the event loop for 50 ms so that the completion is delivered within the test;
        // without it the check would pass before anything could go wrong.
        QTest::qWait(50);
        QVERIFY(!QFileInfo::exists(small.fixture.libraryPath()));
    }
};

// The moc file included next is needed because the Q_OBJECT class is defined in a source file and
// not in a header. Without it the class would lack its meta-object, through which Qt Test finds
// the slots to run.
VANTOREL_TEST_MAIN(TestAppStateEditing)
#include "tst_AppStateEditing.moc"
