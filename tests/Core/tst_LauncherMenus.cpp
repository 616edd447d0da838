/*
 * Checks the entries, symbols and actions of the launcher's two menus without showing them. Titles
 * are reduced to plain strings by shape(), then the actions are run and the callbacks write their
 * names into a list. Comparing that list in order shows that the entries reach their own callbacks
 * and that nothing else in the menu calls one.
 */
#include "Core/LauncherMenus.h"

#include "support/TestMain.h"

namespace {

// "title" per entry, "-" for a separator, "(title)" for a disabled one.
QStringList shape(const QList<PopupMenuItem>& items)
{
    QStringList titles;
    for (const PopupMenuItem& item : items) {
        if (item.isSeparator)
            titles.append(QStringLiteral("-"));
        else
            titles.append(item.enabled() ? item.title : QLatin1Char('(') + item.title + QLatin1Char(')'));
    }
    return titles;
}

} // namespace

class TestLauncherMenus : public QObject {
    Q_OBJECT

    QStringList m_calls;

    // Builds callbacks that append their own name to m_calls. They hold this and a pointer to a
    // string literal, so they may outlive the call but not the test object.
    LauncherMenus::PowerHandler handler()
    {
        const auto record = [this](const char* name) {
            return [this, name] { m_calls.append(QString::fromLatin1(name)); };
        };
        // The fields are filled by position, so the order here must follow the declaration of
        // PowerHandler; otherwise a callback would record the name of another.
        return {record("forceQuitLast"), record("forceQuitApplications"),
                record("sleep"),         record("restart"),
                record("shutDown"),      record("logOut")};
    }

private slots:
    // Qt Test runs this before each slot and each data row, so the calls of one row cannot show up
    // in the next.
    void init() { m_calls.clear(); }

    void power_data()
    {
        QTest::addColumn<bool>("runs");
        QTest::addColumn<QString>("name"); // empty: the application has no name
        QTest::addColumn<QStringList>("expected");
        const QStringList rest{
            "Force Quit Applications…", "-", "Sleep", "Restart…", "Shut Down…", "-", "(Lock Screen: Super+L)",
            "Log Out Ada Lovelace…"};
        // A name is given here too: the flag, not the name, decides whether the first entry
        // appears.
        QTest::newRow("no last application, or one that has quit") << false << "Editor" << rest;
        QTest::newRow("one that runs") << true << "Editor" << QStringList{"Force Quit Editor…"} + rest;
        QTest::newRow("one that runs without a name")
            << true << "" << QStringList{"Force Quit Application…"} + rest;
    }
    void power()
    {
        QFETCH(bool, runs);
        QFETCH(QString, name);
        QFETCH(QStringList, expected);
        LauncherMenus::PowerContext context;
        context.lastApplicationRuns = runs;
        // The column cannot tell a missing name from an empty one, so empty is turned into nullopt
        // here.
        context.lastApplicationName = name.isEmpty() ? std::nullopt : std::optional<QString>(name);
        context.userFullName = QStringLiteral("Ada Lovelace");
        const QList<PopupMenuItem> items = LauncherMenus::power(context, handler());
        QCOMPARE(shape(items), expected);
        for (const PopupMenuItem& item : items) {
            if (item.action)
                item.action();
        }
        QStringList calls{"forceQuitApplications", "sleep", "restart", "shutDown", "logOut"};
        if (runs)
            calls.prepend(QStringLiteral("forceQuitLast"));
        QCOMPARE(m_calls, calls); // each entry calls its own action, the lock hint none
    }

    void powerSymbols()
    {
        LauncherMenus::PowerContext context;
        context.lastApplicationRuns = true;
        QStringList symbols;
        for (const PopupMenuItem& item : LauncherMenus::power(context, handler()))
            symbols.append(item.symbol);
        // The empty strings are the two separators and, in eighth place, the lock hint.
        QCOMPARE(symbols, (QStringList{"xmark.octagon", "xmark.app", "", "moon", "arrow.clockwise", "power",
                                       "", "", "rectangle.portrait.and.arrow.right"}));
    }

    void launcherActions()
    {
        QStringList calls;
        LauncherMenus::ActionsHandler actions;
        // These capture the local list by reference, so the actions have to run before the slot
        // returns.
        actions.refreshApplications = [&calls] { calls.append(QStringLiteral("refresh")); };
        actions.clearLaunchHistory = [&calls] { calls.append(QStringLiteral("clear")); };
        actions.quit = [&calls] { calls.append(QStringLiteral("quit")); };
        const QList<PopupMenuItem> items = LauncherMenus::launcherActions(actions);
        QCOMPARE(shape(items),
                 (QStringList{"Refresh Applications", "Clear Launch History", "-", "Quit Vantorel"}));
        for (const PopupMenuItem& item : items) {
            QVERIFY(item.symbol.isEmpty());
            if (item.action)
                item.action();
        }
        QCOMPARE(calls, (QStringList{"refresh", "clear", "quit"}));
    }
};

VANTOREL_TEST_MAIN(TestLauncherMenus)

#include "tst_LauncherMenus.moc"
