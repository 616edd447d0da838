/*
 * Sends key presses through route() and posts the resulting action to the one shared hub, then
 * checks with signal spies what came out. Keys meant for the launcher emit one signal each and
 * post() returns true; the rest emit nothing and it returns false.
 */
#include "Services/LauncherNotifications.h"

#include "support/TestMain.h"

#include <QSignalSpy>

using namespace PanelKeyRouting;

class TestLauncherNotifications : public QObject {
    Q_OBJECT
private slots:
    void routesPostTheirNotification()
    {
        auto& hub = LauncherNotifications::instance();
        // The hub is shared by all tests, but a spy counts only what is emitted after its
        // creation.
        QSignalSpy navigate(&hub, &LauncherNotifications::navigate);
        QSignalSpy reveal(&hub, &LauncherNotifications::reveal);
        QSignalSpy favorite(&hub, &LauncherNotifications::openFavorite);

        QVERIFY(hub.post(route({Qt::Key_Down, {}, false}, {})));
        QVERIFY(hub.post(route({Qt::Key_Left, Qt::ControlModifier | Qt::AltModifier, false}, {})));
        QVERIFY(hub.post(route({Qt::Key_Return, Qt::ControlModifier, false}, {})));
        QVERIFY(hub.post(route({Qt::Key_3, Qt::ControlModifier, false}, {})));

        QCOMPARE(navigate.size(), 2);
        QCOMPARE(navigate.at(0).at(0).value<quint16>(), quint16(125));
        QCOMPARE(navigate.at(1).at(0).value<quint16>(), quint16(123));
        QCOMPARE(reveal.size(), 1);
        QCOMPARE(favorite.size(), 1);
        // The digit key 3 arrives as 2, because favorites are counted from 0.
        QCOMPARE(favorite.at(0).at(0).toInt(), 2);
    }

    // Escape's effects and passed keys are the controller's business: nothing is posted.
    void controllerActionsPostNothing()
    {
        auto& hub = LauncherNotifications::instance();
        QSignalSpy navigate(&hub, &LauncherNotifications::navigate);
        QSignalSpy reveal(&hub, &LauncherNotifications::reveal);
        QSignalSpy favorite(&hub, &LauncherNotifications::openFavorite);
        Situation typed;
        typed.queryEmpty = false;
        // Escape is tried with text in the query and then without, since route() is told the
        // situation; neither may reach the hub.
        QVERIFY(!hub.post(route({Qt::Key_Escape, {}, false}, typed)));
        QVERIFY(!hub.post(route({Qt::Key_Escape, {}, false}, {})));
        QVERIFY(!hub.post(route({Qt::Key_A, {}, false}, {})));
        QCOMPARE(navigate.size() + reveal.size() + favorite.size(), 0);
    }
};

VANTOREL_TEST_MAIN(TestLauncherNotifications)
#include "tst_LauncherNotifications.moc"
