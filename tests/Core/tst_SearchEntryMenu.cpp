// The context menu of a search result as plain items: which entries it has for which kind of
// result, which are enabled, and which call each one makes.
#include "Core/SearchEntryMenu.h"

#include "support/TestMain.h"

// Lets SearchEntry travel through Qt's meta-type system, which the addColumn() and QFETCH() calls
// of entries() rely on.
Q_DECLARE_METATYPE(SearchEntry)

namespace {

// Stands in for the program behind the menu: each callback only appends a line to the log, so a
// test can compare which calls came, with which arguments and in which order.
struct Calls {
    QStringList log;
    // The callbacks capture this object's address. It has to stay in place and outlive each menu
    // item built from the handler, because a copy of the struct would not receive the lines.
    SearchEntryMenu::Handler handler()
    {
        SearchEntryMenu::Handler handler;
        handler.open = [this](const SearchEntry& entry) { log.append(QStringLiteral("open ") + entry.id); };
        // Path and name go into one arg() call, which fills both places at once, so a percent sign
        // in the path is not taken for the place of the name.
        handler.quit = [this](const Location& bundle, const QString& name) {
            log.append(QStringLiteral("quit %1 %2").arg(bundle.path(), name));
        };
        handler.pinToGroup = [this](const Location& location, const QUuid& group) {
            log.append(QStringLiteral("pin %1 %2").arg(location.absoluteString(), group.toString()));
        };
        handler.reveal = [this](const Location& location) {
            log.append(QStringLiteral("reveal ") + location.path());
        };
        handler.copy = [this](const QString& text) { log.append(QStringLiteral("copy ") + text); };
        handler.rename = [this](const Pin& pin) { log.append(QStringLiteral("rename ") + pin.name); };
        handler.repair = [this](const Pin& pin) { log.append(QStringLiteral("repair ") + pin.name); };
        // Removing passes only the pin's id, while rename and repair receive the whole pin, hence
        // the id in the log line instead of a name.
        handler.removePin = [this](const QUuid& id) {
            log.append(QStringLiteral("remove ") + id.toString());
        };
        return handler;
    }
};

// "title" for an enabled entry, "(title)" for a disabled one, "-" for a separator, and a
// submenu's entries in brackets after its title.
QStringList shape(const QList<PopupMenuItem>& items)
{
    QStringList out;
    for (const PopupMenuItem& item : items) {
        // A separator is written before its title or enabled state is looked at, so neither can
        // show up in the expected lists.
        if (item.isSeparator) {
            out.append(QStringLiteral("-"));
            continue;
        }
        QString text = item.enabled() ? item.title : QStringLiteral("(%1)").arg(item.title);
        // Recurses for the children, each with its own enabled mark: a submenu holding one enabled
        // and one disabled group reads "Pin to Group [Favorites, (Work)]". One without children
        // still gets its brackets, as "Pin to Group []".
        if (item.isSubmenu)
            text += QStringLiteral(" [") + shape(item.submenu).join(QStringLiteral(", ")) + QLatin1Char(']');
        out.append(text);
    }
    return out;
}

// Searches one level only and returns the first match, or null. The pointer leads into the list
// passed in, so it holds only as long as that list lives unchanged; children are found by a second
// call on the item's submenu.
const PopupMenuItem* find(const QList<PopupMenuItem>& items, const QString& title)
{
    for (const PopupMenuItem& item : items) {
        if (item.title == title)
            return &item;
    }
    return nullptr;
}

// Sets nothing but name, kind and target. The id stays the one a new Pin comes with, so the tests
// read it back from the pin instead of spelling it out.
Pin pin(const QString& name, PinKind kind, const QString& target)
{
    Pin made;
    made.name = name;
    made.kind = kind;
    made.target = target;
    return made;
}

} // namespace

class TestSearchEntryMenu : public QObject {
    Q_OBJECT

    Library m_library;
    // Both pins are made once with the test object and copied into the library by init(), so their
    // ids stay the same across tests. Qt Test calls entries_data() ahead of init() for its rows,
    // so the rows must take ids from here and not from m_library.
    Pin m_notes = pin(QStringLiteral("Notes"), PinKind::file, QStringLiteral("/home/u/notes.txt"));
    Pin m_site = pin(QStringLiteral("Example"), PinKind::website, QStringLiteral("https://Example.com/a"));
    // Bundle paths that count as running. The lookup is exact and case-sensitive, so ".app" and
    // ".APP" are different members.
    QSet<QString> m_running;

    SearchEntryMenu::Context context()
    {
        // The predicate reads m_running when it is called, so a path has to be inserted before the
        // menu is built to have an effect on it.
        return {m_library, [this](const Location& bundle) { return m_running.contains(bundle.path()); }};
    }

private slots:
    // Runs before each test function and each data row, so a test may fill or clear groups without
    // affecting the next one.
    void init()
    {
        m_library = Library();
        // first() needs the group that a new Library starts with; it is the one shown as
        // "Favorites" in the expected menus. Work is appended after it and is therefore groups[1].
        m_library.groups.first().pins = {m_notes, m_site};
        PinGroup work;
        work.name = QStringLiteral("Work");
        m_library.groups.append(work);
        m_running.clear();
    }

    void entries_data()
    {
        QTest::addColumn<SearchEntry>("entry");
        QTest::addColumn<QStringList>("expected");
        const SearchEntry app{QStringLiteral("/Applications/Editor.app"), QStringLiteral("Editor"), QString(),
                              Location::file(QStringLiteral("/Applications/Editor.app"))};
        QTest::newRow("application, not running")
            << app
            << QStringList{QStringLiteral("Open"), QStringLiteral("Pin to Group [Favorites, Work]"),
                           QStringLiteral("Reveal in File Manager"), QStringLiteral("Copy Path")};
        // Differs from the first case in the running state and in the case of the extension. Quit
        // has to appear for ".APP" too, and its title takes the entry's name.
        SearchEntry running = app;
        running.id = running.name = QStringLiteral("Runner");
        running.url = Location::file(QStringLiteral("/Applications/Runner.APP"));
        QTest::newRow("running application, upper-case extension")
            << running
            << QStringList{QStringLiteral("Open"), QStringLiteral("Quit Runner"),
                           QStringLiteral("Pin to Group [Favorites, Work]"),
                           QStringLiteral("Reveal in File Manager"), QStringLiteral("Copy Path")};
        // The id is the pin's UUID in upper case without braces, while the last field links the
        // entry to the pin in the library. That link is what brings the entries after the
        // separator.
        const SearchEntry file{m_notes.id.toString(QUuid::WithoutBraces).toUpper(), QStringLiteral("Notes"),
                               QString(), Location::file(m_notes.target), m_notes.id};
        QTest::newRow("file shortcut") << file
                                       << QStringList{QStringLiteral("Open"),
                                                      QStringLiteral("Pin to Group [Favorites, Work]"),
                                                      QStringLiteral("Reveal in File Manager"),
                                                      QStringLiteral("Copy Path"),
                                                      QStringLiteral("-"),
                                                      QStringLiteral("Rename Shortcut…"),
                                                      QStringLiteral("Locate / Repair…"),
                                                      QStringLiteral("Remove Pin")};
        // The id here is no UUID at all, which shows that the shortcut entries follow from the pin
        // id alone.
        const SearchEntry site{QStringLiteral("site"), QStringLiteral("Example"), QString(),
                               Location::parse(m_site.target), m_site.id};
        QTest::newRow("website shortcut: no reveal, no repair, Copy URL")
            << site
            << QStringList{QStringLiteral("Open"),
                           QStringLiteral("Pin to Group [Favorites, Work]"),
                           QStringLiteral("Copy URL"),
                           QStringLiteral("-"),
                           QStringLiteral("Rename Shortcut…"),
                           QStringLiteral("Remove Pin")};
        // The pin is still in the library, so renaming, repairing and removing stay possible.
        // Without a location Reveal is absent, the copy entry falls back to "Copy URL" and is
        // disabled, and the groups are disabled one by one while their submenu stays enabled.
        SearchEntry missing = file;
        missing.url.reset();
        QTest::newRow("unresolved shortcut: nothing that needs the location")
            << missing
            << QStringList{
                   QStringLiteral("(Open)"),           QStringLiteral("Pin to Group [(Favorites), (Work)]"),
                   QStringLiteral("(Copy URL)"),       QStringLiteral("-"),
                   QStringLiteral("Rename Shortcut…"), QStringLiteral("Locate / Repair…"),
                   QStringLiteral("Remove Pin")};
        // A fresh UUID matches no pin in the library. The location is still there, so the result
        // gets the same menu as a plain file, without even the separator.
        SearchEntry removed = file;
        removed.pinID = QUuid::createUuid();
        QTest::newRow("shortcut no longer in the library: no shortcut entries")
            << removed
            << QStringList{QStringLiteral("Open"), QStringLiteral("Pin to Group [Favorites, Work]"),
                           QStringLiteral("Reveal in File Manager"), QStringLiteral("Copy Path")};
    }
    void entries()
    {
        QFETCH(SearchEntry, entry);
        QFETCH(QStringList, expected);
        // Inserted for every row, but only the Runner row has this path, so Quit must be missing
        // from all the others.
        m_running.insert(QStringLiteral("/Applications/Runner.APP"));
        Calls calls;
        QCOMPARE(shape(SearchEntryMenu::items(entry, context(), calls.handler())), expected);
        QVERIFY(calls.log.isEmpty()); // building the menu does nothing
    }

    void theEntriesCallTheirActions()
    {
        m_running.insert(QStringLiteral("/Applications/Editor.app"));
        const SearchEntry app{QStringLiteral("editor"), QStringLiteral("Editor"), QString(),
                              Location::file(QStringLiteral("/Applications/Editor.app"))};
        const SearchEntry file{QStringLiteral("notes"), QStringLiteral("Notes"), QString(),
                               Location::file(m_notes.target), m_notes.id};
        const SearchEntry site{QStringLiteral("site"), QStringLiteral("Example"), QString(),
                               Location::parse(m_site.target), m_site.id};
        Calls calls;
        // Builds a new menu for each call and runs one action from it. The list is local and stays
        // alive until the action has returned, which keeps the item pointer valid. A failed check
        // returns from the lambda only; the missing log line then also fails the comparison at the
        // end.
        const auto trigger = [&](const SearchEntry& entry, const QString& title,
                                 const QString& child = QString()) {
            const QList<PopupMenuItem> items = SearchEntryMenu::items(entry, context(), calls.handler());
            const PopupMenuItem* item = find(items, title);
            QVERIFY2(item, qPrintable(title));
            // With a child title the action is taken from the submenu's item, not from the parent.
            if (!child.isEmpty())
                item = find(item->submenu, child);
            QVERIFY2(item && item->action, qPrintable(title + child));
            item->action();
        };
        trigger(app, QStringLiteral("Open"));
        trigger(app, QStringLiteral("Quit Editor"));
        trigger(app, QStringLiteral("Pin to Group"), QStringLiteral("Work"));
        trigger(app, QStringLiteral("Reveal in File Manager"));
        trigger(app, QStringLiteral("Copy Path"));
        trigger(site, QStringLiteral("Copy URL"));
        trigger(file, QStringLiteral("Rename Shortcut…"));
        trigger(file, QStringLiteral("Locate / Repair…"));
        trigger(file, QStringLiteral("Remove Pin"));
        // Compares the whole log, so an additional or misplaced call fails as well as a missing
        // one. Copying yields the bare path for a file location but the full address for a
        // website. The inner parentheses keep the macro from splitting the list at its commas.
        QCOMPARE(
            calls.log,
            (QStringList{
                QStringLiteral("open editor"), QStringLiteral("quit /Applications/Editor.app Editor"),
                QStringLiteral("pin file:///Applications/Editor.app ") + m_library.groups[1].id.toString(),
                QStringLiteral("reveal /Applications/Editor.app"),
                QStringLiteral("copy /Applications/Editor.app"), QStringLiteral("copy https://Example.com/a"),
                QStringLiteral("rename Notes"), QStringLiteral("repair Notes"),
                QStringLiteral("remove ") + m_notes.id.toString()}));
        // The temporary list lives to the end of the full expression, so reading the found item
        // here is still valid.
        QVERIFY(find(SearchEntryMenu::items(file, context(), calls.handler()), QStringLiteral("Remove Pin"))
                    ->destructive);
    }

    void aFullGroupIsListedDisabled()
    {
        // init() left Work empty, so the loop brings it to exactly the maximum. The application is
        // in neither group; fullness alone disables the entry, and Favorites with its two pins
        // stays enabled.
        PinGroup& work = m_library.groups[1];
        for (int i = 0; i < Library::maximumPinsPerGroup; ++i)
            work.pins.append(pin(QStringLiteral("P%1").arg(i), PinKind::file, QStringLiteral("/p%1").arg(i)));
        const SearchEntry app{QStringLiteral("editor"), QStringLiteral("Editor"), QString(),
                              Location::file(QStringLiteral("/Applications/Editor.app"))};
        Calls calls;
        const QList<PopupMenuItem> items = SearchEntryMenu::items(app, context(), calls.handler());
        // Index 1 is the pin submenu because nothing is running; a Quit entry would push it to 2.
        QCOMPARE(shape(items).at(1), QStringLiteral("Pin to Group [Favorites, (Work)]"));
    }

    void withoutGroupsThePinSubmenuIsEmpty()
    {
        // Removes the initial group as well. The submenu is still expected in its usual place and
        // enabled, just without children.
        m_library.groups.clear();
        const SearchEntry app{QStringLiteral("editor"), QStringLiteral("Editor"), QString(),
                              Location::file(QStringLiteral("/Applications/Editor.app"))};
        Calls calls;
        QCOMPARE(shape(SearchEntryMenu::items(app, context(), calls.handler())).at(1),
                 QStringLiteral("Pin to Group []"));
    }
};

VANTOREL_TEST_MAIN(TestSearchEntryMenu)

#include "tst_SearchEntryMenu.moc"
