// The group card's actions menu and the shortcut tile's context menu as plain items: which
// entries each has in which state, which are enabled, and which call each one makes.
#include "Core/GroupMenu.h"
#include "Core/PinTileMenu.h"
#include "Core/UuidText.h"

#include "Core/LibraryFixtures.h"
#include "support/MenuShape.h"
#include "support/TestMain.h"

using namespace Fixtures;

namespace {

QString text(const QUuid& id)
{
    return UuidText::text(id);
}

// Records menu calls as text so a test can compare which were made, in what order and with which
// arguments. The handlers capture this, so the object must stay in place and outlive the menu
// items built from them.
struct Calls {
    QStringList log;

    // Toggle, rename and remove receive the whole group and log its name; the others receive an id
    // and log that, so the expected lines differ in the same way.
    GroupMenu::Handler groupHandler()
    {
        GroupMenu::Handler handler;
        handler.toggle = [this](const PinGroup& group) {
            log.append(QStringLiteral("toggle ") + group.name);
        };
        handler.chooseFiles = [this](const QUuid& id) { log.append(QStringLiteral("choose ") + text(id)); };
        handler.addWebsite = [this](const QUuid& id) { log.append(QStringLiteral("website ") + text(id)); };
        handler.moveGroup = [this](const QUuid& id, int offset) {
            log.append(QStringLiteral("move %1 %2").arg(text(id)).arg(offset));
        };
        handler.rename = [this](const PinGroup& group) {
            log.append(QStringLiteral("rename ") + group.name);
        };
        handler.remove = [this](const PinGroup& group) {
            log.append(QStringLiteral("delete ") + group.name);
        };
        return handler;
    }

    PinTileMenu::Handler tileHandler()
    {
        PinTileMenu::Handler handler;
        // A missing location is logged as "-", which makes it visible that the call was made
        // without one.
        handler.open = [this](const Pin& pin, const std::optional<Location>& location) {
            log.append(QStringLiteral("open %1 %2")
                           .arg(pin.name, location ? location->path() : QStringLiteral("-")));
        };
        handler.rename = [this](const Pin& pin) { log.append(QStringLiteral("rename ") + pin.name); };
        handler.moveToGroup = [this](const QUuid& pin, const QUuid& group) {
            log.append(QStringLiteral("to %1 %2").arg(text(pin), text(group)));
        };
        handler.reveal = [this](const Location& location) {
            log.append(QStringLiteral("reveal ") + location.path());
        };
        handler.repair = [this](const Pin& pin) { log.append(QStringLiteral("repair ") + pin.name); };
        handler.movePin = [this](const QUuid& pin, int offset) {
            log.append(QStringLiteral("shift %1 %2").arg(text(pin)).arg(offset));
        };
        handler.remove = [this](const QUuid& pin) { log.append(QStringLiteral("remove ") + text(pin)); };
        return handler;
    }
};

// Runs an entry's action as a click would. The two checks come first because a failing QVERIFY2
// returns from here, so neither a missing entry nor an empty action is used.
void choose(const QList<PopupMenuItem>& items, const QString& title)
{
    const PopupMenuItem* item = menuEntry(items, title);
    QVERIFY2(item, qPrintable(QStringLiteral("no entry ") + title));
    // An entry without an action is a disabled one.
    QVERIFY2(item->action, qPrintable(title + QStringLiteral(" is disabled")));
    item->action();
}

// Numbers names and paths from 0, so the pins of a group differ; with Library::maximumPinsPerGroup
// as the count the group is full.
PinGroup withPins(const QString& name, int count)
{
    PinGroup made = group(name);
    for (int i = 0; i < count; ++i)
        made.pins.append(pin(QStringLiteral("p%1").arg(i), PinKind::file, QStringLiteral("/f/%1").arg(i)));
    return made;
}

// Manual order is switched on only when asked for; otherwise the setting from libraryWith() stays
// as it is.
Library library(const QList<PinGroup>& groups, bool manual = false)
{
    Library made = libraryWith(groups);
    if (manual)
        made.manualOrder = true;
    return made;
}

const QStringList addEntries{QStringLiteral("Add Files or Applications…"), QStringLiteral("Add Website…")};

} // namespace

class TestGroupMenus : public QObject {
    Q_OBJECT
private slots:
    // Expected menus are written as text: "-" is a separator and parentheses mark a disabled
    // entry.
    void groupMenuEntries_data()
    {
        QTest::addColumn<Library>("menuLibrary");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("expected");

        PinGroup folded = withPins(QStringLiteral("Folded"), 2);
        folded.isCollapsed = true;
        const PinGroup work = withPins(QStringLiteral("Work"), 3);
        const PinGroup full = withPins(QStringLiteral("Full"), Library::maximumPinsPerGroup);
        const QStringList tail{QStringLiteral("Rename Group…"), QStringLiteral("Delete Group…")};

        // The rows pick a group by its position in this list: 0 is expanded, 1 collapsed, 2 full.
        Library alphabetical = library({work, folded, full});
        QTest::newRow("alphabetical, expanded")
            << alphabetical << 0
            << QStringList{QStringLiteral("Collapse Group"), QStringLiteral("-")} + addEntries +
                   QStringList{QStringLiteral("-")} + tail;
        QTest::newRow("collapsed") << alphabetical << 1
                                   << QStringList{QStringLiteral("Expand Group"), QStringLiteral("-")} +
                                          addEntries + QStringList{QStringLiteral("-")} + tail;
        // Both add entries stay in the menu, disabled, when the group has reached its limit.
        QTest::newRow("a full group cannot take more")
            << alphabetical << 2
            << QStringList{QStringLiteral("Collapse Group"), QStringLiteral("-"),
                           QStringLiteral("(Add Files or Applications…)"), QStringLiteral("(Add Website…)"),
                           QStringLiteral("-")} +
                   tail;
        // Deleting depends on the library, not on the group: the same group can be deleted in the
        // first row, where there are others.
        QTest::newRow("the only group cannot be deleted")
            << library({work}) << 0
            << QStringList{QStringLiteral("Collapse Group"), QStringLiteral("-")} + addEntries +
                   QStringList{QStringLiteral("-"), QStringLiteral("Rename Group…"),
                               QStringLiteral("(Delete Group…)")};

        Library manual = library({work, folded, full}, true);
        // Builds the expected menu for manual order, where a section with the two moves appears
        // before the rename entry. A move that isn't possible is shown disabled, not left out.
        const auto moves = [&](bool up, bool down) {
            return QStringList{QStringLiteral("Collapse Group"), QStringLiteral("-")} + addEntries +
                   QStringList{QStringLiteral("-"),
                               up ? QStringLiteral("Move Group Up") : QStringLiteral("(Move Group Up)"),
                               down ? QStringLiteral("Move Group Down") : QStringLiteral("(Move Group Down)"),
                               QStringLiteral("-")} +
                   tail;
        };
        QTest::newRow("manual: the first cannot move up") << manual << 0 << moves(false, true);
        QStringList middle = moves(true, true);
        // The middle group is the collapsed one, so entry 0 has to read Expand.
        middle[0] = QStringLiteral("Expand Group");
        QTest::newRow("manual: the middle one moves both ways") << manual << 1 << middle;
        QStringList last = moves(true, false);
        // The last group is also the full one. Entries 2 and 3 are the add entries, after the
        // toggle at 0 and the separator at 1.
        last.replace(2, QStringLiteral("(Add Files or Applications…)"));
        last.replace(3, QStringLiteral("(Add Website…)"));
        QTest::newRow("manual: the last cannot move down") << manual << 2 << last;
    }
    void groupMenuEntries()
    {
        QFETCH(Library, menuLibrary);
        QFETCH(int, index);
        QFETCH(QStringList, expected);
        // The handler is empty because the shape alone is compared and no action is run. Entries
        // must count as enabled even so.
        QCOMPARE(menuShape(GroupMenu::items(menuLibrary.groups.at(index), menuLibrary, {})), expected);
    }

    // B is the second of two groups in manual order, so it can move up but not down; Move Group
    // Down is therefore not chosen.
    void groupMenuCalls()
    {
        const PinGroup a = withPins(QStringLiteral("A"), 1);
        const PinGroup b = withPins(QStringLiteral("B"), 1);
        const Library manual = library({a, b}, true);
        Calls calls;
        const QList<PopupMenuItem> items = GroupMenu::items(b, manual, calls.groupHandler());
        // The titles contain "…", so they have to be decoded as UTF-8 to match.
        for (const char* title : {"Collapse Group", "Add Files or Applications…", "Add Website…",
                                  "Move Group Up", "Rename Group…", "Delete Group…"})
            choose(items, QString::fromUtf8(title));
        // Moving up is reported as an offset of -1, together with the id of the group the menu was
        // built for.
        QCOMPARE(calls.log, (QStringList{QStringLiteral("toggle B"), QStringLiteral("choose ") + text(b.id),
                                         QStringLiteral("website ") + text(b.id),
                                         QStringLiteral("move %1 -1").arg(text(b.id)),
                                         QStringLiteral("rename B"), QStringLiteral("delete B")}));
        QVERIFY(menuEntry(items, QStringLiteral("Delete Group…"))->destructive);
        // A group no longer in the library offers no moves.
        const PinGroup gone = withPins(QStringLiteral("Gone"), 0);
        QVERIFY(!menuEntry(GroupMenu::items(gone, manual, {}), QStringLiteral("Move Group Up")));
    }

    void tileMenuEntries_data()
    {
        QTest::addColumn<bool>("manual");
        // The pin kind travels as an int and is cast back in the test.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("resolved");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("expected");

        // Brackets hold the entries of a submenu, so this is one menu entry with two groups to
        // choose from.
        const QString moveTo = QStringLiteral("Move to Group [Favorites, (Full)]");
        const QStringList head{QStringLiteral("Open"), QStringLiteral("Rename Shortcut…"), moveTo};
        const QStringList files{QStringLiteral("Reveal in File Manager"), QStringLiteral("Locate / Repair…")};
        const QStringList tail{QStringLiteral("-"), QStringLiteral("Remove Pin")};
        const int file = int(PinKind::file);
        const int website = int(PinKind::website);

        // Index 1 could move both ways, but without manual order there are no move entries.
        QTest::newRow("a file, alphabetical") << false << file << true << 1 << head + files + tail;
        // Without a location, revealing is disabled while repairing stays available, since that is
        // how a lost target is found again.
        QTest::newRow("a missing file cannot be revealed")
            << false << file << false << 1
            << head +
                   QStringList{QStringLiteral("(Reveal in File Manager)"),
                               QStringLiteral("Locate / Repair…")} +
                   tail;
        QTest::newRow("a website has neither reveal nor repair")
            << false << website << true << 1 << head + tail;
        QTest::newRow("manual: the first cannot move earlier")
            << true << file << true << 0
            << head + files + QStringList{QStringLiteral("(Move Earlier)"), QStringLiteral("Move Later")} +
                   tail;
        QTest::newRow("manual: the middle one moves both ways")
            << true << file << true << 1
            << head + files + QStringList{QStringLiteral("Move Earlier"), QStringLiteral("Move Later")} +
                   tail;
        // A website can be moved like a file; it just lacks the reveal and repair entries in
        // between.
        QTest::newRow("manual: the last cannot move later")
            << true << website << true << 2
            << head + QStringList{QStringLiteral("Move Earlier"), QStringLiteral("(Move Later)")} + tail;
    }
    void tileMenuEntries()
    {
        QFETCH(bool, manual);
        QFETCH(int, kind);
        QFETCH(bool, resolved);
        QFETCH(int, index);
        QFETCH(QStringList, expected);

        // The tile's own group is left out of "Move to Group"; the default name shows as the
        // localized title; a full group is disabled.
        PinGroup work = group(QStringLiteral("Work"));
        // Three pins make index 0 the first, 1 the middle and 2 the last.
        for (int i = 0; i < 3; ++i)
            work.pins.append(
                pin(QStringLiteral("w%1").arg(i), PinKind(kind), QStringLiteral("/w/%1").arg(i)));
        const Library lib = library({group(QStringLiteral("Favorites")), work,
                                     withPins(QStringLiteral("Full"), Library::maximumPinsPerGroup)},
                                    manual);
        // Website rows get a file location as well, so their missing reveal entry must follow from
        // the pin's kind and not from the location.
        const std::optional<Location> location =
            resolved ? std::optional<Location>(Location::file(QStringLiteral("/w/1"))) : std::nullopt;
        QCOMPARE(menuShape(PinTileMenu::items(work.pins.at(index), work, location, lib, {})), expected);
    }

    // Runs the tile menu's entries for the second of two pins, which can move earlier but not
    // later.
    void tileMenuCalls()
    {
        PinGroup a = group(QStringLiteral("A"));
        a.pins = {pin(QStringLiteral("first"), PinKind::file, QStringLiteral("/a/1")),
                  pin(QStringLiteral("second"), PinKind::file, QStringLiteral("/a/2"))};
        const PinGroup b = group(QStringLiteral("B"));
        const Library manual = library({a, b}, true);
        // Refers into a.pins, so that list must not be changed while this is in use.
        const Pin& second = a.pins.at(1);
        const Location where = Location::file(QStringLiteral("/a/2"));
        Calls calls;
        const QList<PopupMenuItem> items = PinTileMenu::items(second, a, where, manual, calls.tileHandler());
        // "B" is a group inside the Move to Group submenu, so the lookup has to find entries there
        // too.
        for (const char* title : {"Open", "Rename Shortcut…", "B", "Reveal in File Manager",
                                  "Locate / Repair…", "Move Earlier", "Remove Pin"})
            choose(items, QString::fromUtf8(title));
        const QString id = text(second.id);
        // Moving to a group passes the pin's id first and the group's second; moving earlier is an
        // offset of -1.
        QCOMPARE(calls.log,
                 (QStringList{QStringLiteral("open second /a/2"), QStringLiteral("rename second"),
                              QStringLiteral("to %1 %2").arg(id, text(b.id)), QStringLiteral("reveal /a/2"),
                              QStringLiteral("repair second"), QStringLiteral("shift %1 -1").arg(id),
                              QStringLiteral("remove ") + id}));
        QVERIFY(menuEntry(items, QStringLiteral("Remove Pin"))->destructive);

        // A missing target still opens (the store then says it is unavailable).
        calls.log.clear();
        // The temporary item list lives until choose() returns, long enough for the action to run.
        choose(PinTileMenu::items(second, a, std::nullopt, manual, calls.tileHandler()),
               QStringLiteral("Open"));
        QCOMPARE(calls.log, QStringList{QStringLiteral("open second -")});
        // With a single group the submenu is there, and empty.
        const Library alone = library({a});
        const QList<PopupMenuItem> single = PinTileMenu::items(second, a, where, alone, {});
        const PopupMenuItem* moveTo = menuEntry(single, QStringLiteral("Move to Group"));
        // The pointer is tested first, so a missing entry fails the check instead of being
        // dereferenced.
        QVERIFY(moveTo && moveTo->isSubmenu && moveTo->submenu.isEmpty());
    }
};

VANTOREL_TEST_MAIN(TestGroupMenus)

#include "tst_GroupMenus.moc"
