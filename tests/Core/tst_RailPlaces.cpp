/*
 * Checks which buttons the rail offers and where each one leads. A Sources value describes the
 * whole desktop, including which folders exist, so RailPlaces::buttons gives the same answer on
 * any machine. Tests build it with sources(), alter single fields, and read one button's result
 * through target(). The last test covers a separate rule, taking a user's display name from the
 * account's GECOS text.
 */
#include "Core/RailPlaces.h"
#include "Core/UserFullName.h"

#include "Core/CatalogApps.h"
#include "support/TestMain.h"

namespace {

// The set passed in is the complete list of folders that exist; every other path counts as
// missing, even the home folder.
RailPlaces::Sources sources(const QSet<QString>& folders)
{
    RailPlaces::Sources s;
    s.home = QStringLiteral("/home/ada");
    s.documents = QStringLiteral("/home/ada/Documents");
    s.downloads = QStringLiteral("/home/ada/Downloads");
    s.trashFolder = QStringLiteral("/home/ada/.local/share/Trash");
    // The order matters, because the first of these that exists becomes the target of the
    // Applications button.
    s.applicationFolders = {QStringLiteral("/Applications"),
                            QStringLiteral("/home/ada/.local/share/applications"),
                            QStringLiteral("/usr/share/applications")};
    // The set is captured by value because the function is called after sources() has returned,
    // when a reference to the argument could be dangling.
    s.isDirectory = [folders](const QString& path) { return folders.contains(path); };
    return s;
}

// Tells three cases apart: the address of a button with a target, nullopt for a button without
// one, and a marker text when the button is absent.
std::optional<QString> target(const QList<RailPlaces::Button>& buttons, RailPlaces::Place place)
{
    for (const RailPlaces::Button& button : buttons) {
        if (button.place == place)
            return button.target ? std::optional<QString>(button.target->absoluteString()) : std::nullopt;
    }
    // Not nullopt, or a button that had vanished would pass as a disabled one.
    return QStringLiteral("<no button>");
}

CatalogApp withID(const QString& name, const QString& id)
{
    return CatalogApp(Location::file(QStringLiteral("/usr/share/applications/") + name), name, id);
}

} // namespace

class TestRailPlaces : public QObject {
    Q_OBJECT
private slots:
    void orderTitlesAndSymbols()
    {
        QStringList shown;
        // No folder exists here, yet all six buttons are expected: a missing target disables a
        // button but does not remove it.
        for (const RailPlaces::Button& button : RailPlaces::buttons(sources({})))
            shown.append(button.title + QLatin1Char('/') + button.symbol);
        // The extra brackets keep the macro from reading the commas in the list as separate
        // arguments.
        QCOMPARE(shown,
                 (QStringList{"Home/house", "Documents/doc", "Downloads/arrow.down.circle",
                              "Applications/square.grid.2x2", "Trash/trash", "System Settings/gearshape"}));
    }

    void targetsThatExist()
    {
        // /Applications is left out of the set, so the search has to go on to the second
        // application folder. /usr/share/applications exists too but comes later.
        const QList<RailPlaces::Button> buttons = RailPlaces::buttons(
            sources({"/home/ada", "/home/ada/Documents", "/home/ada/Downloads", "/usr/share/applications",
                     "/home/ada/.local/share/applications", "/home/ada/.local/share/Trash"}));
        QCOMPARE(target(buttons, RailPlaces::Place::home), QStringLiteral("file:///home/ada"));
        QCOMPARE(target(buttons, RailPlaces::Place::documents), QStringLiteral("file:///home/ada/Documents"));
        QCOMPARE(target(buttons, RailPlaces::Place::downloads), QStringLiteral("file:///home/ada/Downloads"));
        // The first folder the catalog scans that exists.
        QCOMPARE(target(buttons, RailPlaces::Place::applications),
                 QStringLiteral("file:///home/ada/.local/share/applications"));
        QCOMPARE(target(buttons, RailPlaces::Place::trash),
                 QStringLiteral("file:///home/ada/.local/share/Trash"));
        // Existing folders are no help here: this button needs a settings application, and the
        // list of apps is empty.
        QCOMPARE(target(buttons, RailPlaces::Place::systemSettings), std::nullopt);
    }

    void missingTargetsLeaveTheirButtonsDisabled()
    {
        RailPlaces::Sources s = sources({"/home/ada"});
        // Documents is named but does not exist, while Downloads has no path at all. Both must end
        // as a button without a target.
        s.downloads.reset(); // the desktop names none
        const QList<RailPlaces::Button> buttons = RailPlaces::buttons(s);
        QCOMPARE(target(buttons, RailPlaces::Place::home), QStringLiteral("file:///home/ada"));
        QCOMPARE(target(buttons, RailPlaces::Place::documents), std::nullopt);
        QCOMPARE(target(buttons, RailPlaces::Place::downloads), std::nullopt);
        QCOMPARE(target(buttons, RailPlaces::Place::applications), std::nullopt);
        QCOMPARE(target(buttons, RailPlaces::Place::trash), std::nullopt);
    }

    void theTrashSchemeWhereTheFileManagerHasIt()
    {
        // The trash scheme is used without asking isDirectory.
        RailPlaces::Sources s = sources({}); // even before the trash folder exists
        s.opensTrashScheme = true;
        QCOMPARE(target(RailPlaces::buttons(s), RailPlaces::Place::trash), QStringLiteral("trash:///"));
    }

    void settingsApplication_data()
    {
        QTest::addColumn<QStringList>("ids"); // the catalog's desktop file IDs, in catalog order
        QTest::addColumn<QString>("expected");
        // An empty expected text means that the button has no target.
        QTest::newRow("none installed") << QStringList{"org.gnome.Nautilus", "firefox"} << "";
        QTest::newRow("GNOME") << QStringList{"firefox", "org.gnome.Settings"} << "org.gnome.Settings";
        QTest::newRow("older GNOME") << QStringList{"gnome-control-center"} << "gnome-control-center";
        QTest::newRow("KDE") << QStringList{"systemsettings"} << "systemsettings";
        QTest::newRow("Xfce") << QStringList{"xfce-settings-manager"} << "xfce-settings-manager";
        QTest::newRow("LXQt") << QStringList{"lxqt-config"} << "lxqt-config";
        QTest::newRow("Cinnamon") << QStringList{"cinnamon-settings"} << "cinnamon-settings";
        // An ID may carry the suffix already. The test appends another one to the file name, so
        // the expected address ends in "lxqt-config.desktop.desktop".
        QTest::newRow("with the file name's suffix")
            << QStringList{"lxqt-config.desktop"} << "lxqt-config.desktop";
        // Cinnamon's entry comes first in the catalog, so the winner follows the rule's own order
        // and not the catalog's.
        QTest::newRow("GNOME's is tried first")
            << QStringList{"cinnamon-settings", "org.gnome.Settings"} << "org.gnome.Settings";
        // IDs must match as a whole; a known ID with one more character is another program.
        QTest::newRow("a name is no ID") << QStringList{"org.gnome.Settings2"} << "";
    }
    void settingsApplication()
    {
        QFETCH(QStringList, ids);
        QFETCH(QString, expected);
        QList<CatalogApp> apps;
        for (const QString& id : ids)
            apps.append(withID(id + QStringLiteral(".desktop"), id));
        RailPlaces::Sources s = sources({});
        s.apps = apps;
        const std::optional<QString> settings =
            target(RailPlaces::buttons(s), RailPlaces::Place::systemSettings);
        if (expected.isEmpty())
            QCOMPARE(settings, std::nullopt);
        else
            QCOMPARE(settings, QStringLiteral("file:///usr/share/applications/") + expected +
                                   QStringLiteral(".desktop"));
    }

    void fullName_data()
    {
        QTest::addColumn<QString>("gecos");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a name") << "Ada Lovelace"
                                << "Ada Lovelace";
        // Commas separate the fields of a GECOS text, and only the first field holds the name.
        QTest::newRow("with office and phone") << "Ada Lovelace,Room 1,555-1234,"
                                               << "Ada Lovelace";
        QTest::newRow("blank") << ""
                               << "ada";
        // With an empty first field the login is shown as it is, with no capital added.
        QTest::newRow("only commas") << ",,,"
                                     << "ada";
        // By Unix custom & stands for the login with a capital first letter, so "ada" turns "&
        // Lovelace" into "Ada Lovelace".
        QTest::newRow("the login stands for &") << "& Lovelace"
                                                << "Ada Lovelace";
        QTest::newRow("spaces around") << "  Ada  "
                                       << "Ada";
    }
    void fullName()
    {
        QFETCH(QString, gecos);
        QFETCH(QString, expected);
        QCOMPARE(UserFullName::fromGecos(gecos, QStringLiteral("ada")), expected);
    }
};

VANTOREL_TEST_MAIN(TestRailPlaces)

#include "tst_RailPlaces.moc"
