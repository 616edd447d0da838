/*
 * Checks that the state store keeps the remembered front application when it quits and marks it as
 * ended. Two applications run on the fake workspace and one is remembered; ending the other must
 * change nothing, and ending the remembered one must signal once.
 */
#include "Services/AppState.h"

#include "support/AppStateFixture.h"
#include "support/TestMain.h"

#include <QSignalSpy>

namespace {

RunningApplication application(qint64 pid, const QString& name)
{
    RunningApplication running;
    running.processIdentifier = pid;
    running.localizedName = name;
    running.bundleURL = Location::file(QStringLiteral("/Applications/") + name + QStringLiteral(".app"));
    return running;
}

} // namespace

// The application that was in front before the panel opened is held until it quits; the
// power menu then no longer offers to force quit it.
class TestLastActiveApplication : public QObject {
    Q_OBJECT
private slots:
    void isMarkedAsEndedWhenItQuits()
    {
        AppStateFixture fixture;
        QVERIFY(fixture.isValid());
        const RunningApplication editor = application(41, QStringLiteral("Editor"));
        const RunningApplication player = application(42, QStringLiteral("Player"));
        // Set before make() creates the store, so that both are already running when it starts.
        fixture.workspace.setRunning({editor, player});
        AppState& state = fixture.make();
        state.setLastActiveApplication(editor);
        // Created after the application is set, so that setting it is not counted as a change.
        QSignalSpy changes(&state, &AppState::lastActiveApplicationChanged);

        fixture.workspace.terminateNow(player.processIdentifier); // another one: nothing changes
        QCOMPARE(changes.size(), 0);
        QVERIFY(!state.lastActiveApplication()->isTerminated);

        fixture.workspace.terminateNow(editor.processIdentifier);
        QCOMPARE(changes.size(), 1);
        // The application is still held after its end, with its identifier and name, and only its
        // isTerminated flag differs.
        QVERIFY(state.lastActiveApplication());
        QVERIFY(state.lastActiveApplication()->isTerminated);
        QCOMPARE(state.lastActiveApplication()->processIdentifier, editor.processIdentifier);
        QCOMPARE(state.lastActiveApplication()->localizedName,
                 std::optional<QString>(QStringLiteral("Editor")));
    }
};

VANTOREL_TEST_MAIN(TestLastActiveApplication)

#include "tst_LastActiveApplication.moc"
