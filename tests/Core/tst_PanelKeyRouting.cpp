/*
 * Checks which key presses a panel takes for itself and which it leaves alone. Small helpers build
 * a key stroke, a situation and the expected route, and the tests pass the first two to route and
 * compare the result with the third. One table pairs keys with the search and preferences
 * situations, modifier variants included. The second test runs a fixed set of keys through
 * situations in which nothing may be taken.
 */
#include "Core/PanelKeyRouting.h"

#include "support/TestMain.h"

using namespace PanelKeyRouting;

// These specialise a Qt template, so they must stand at global scope with qualified names, ahead
// of the addColumn calls that use the types.
Q_DECLARE_METATYPE(PanelKeyRouting::KeyStroke)
Q_DECLARE_METATYPE(PanelKeyRouting::Situation)
Q_DECLARE_METATYPE(PanelKeyRouting::Route)

namespace {

// On macOS Qt reports the Command key as ControlModifier and the Control key as MetaModifier. The
// aliases name the physical keys, so the rows below read as pressed.
constexpr auto command = Qt::ControlModifier;
constexpr auto control = Qt::MetaModifier;
constexpr auto option = Qt::AltModifier;
constexpr auto shift = Qt::ShiftModifier;
constexpr auto keypad = Qt::KeypadModifier;

KeyStroke stroke(int key, Qt::KeyboardModifiers modifiers = {}, bool capsLock = false)
{
    return {key, modifiers, capsLock};
}

// The panel shown with the search field focused and nothing typed: the usual situation.
Situation searching(bool queryEmpty = true)
{
    // The other members keep their defaults, and the key table relies on them. For example,
    // eventInPanel must start out true, because setting it to false is enough to stop routing.
    Situation situation;
    situation.queryEmpty = queryEmpty;
    return situation;
}

Situation preferences()
{
    Situation situation;
    situation.preferencesShown = true;
    // A non-empty query makes the Escape row prove an order: leaving preferences must come before
    // clearing the query.
    situation.queryEmpty = false;
    return situation;
}

// A default Route means the event is left alone. Comparing with it also checks that no action, key
// code or favorite index is left set.
const Route pass{};
Route consumed(Action action)
{
    return {true, action, 0, -1};
}
Route navigate(quint16 code)
{
    return {true, Action::navigate, code, -1};
}
// The index counts from zero, so Command-1 gives 0 and Command-9 gives 8. Routes without a
// favorite carry -1, since 0 is a real index.
Route favorite(int index)
{
    return {true, Action::openFavorite, 0, index};
}

} // namespace

namespace PanelKeyRouting {
// Lets QCOMPARE print both routes when they differ.
char* toString(const Route& route)
{
    // Qt Test releases the returned text with delete[], so it must be a fresh allocation like the
    // one QTest::toString makes, not a pointer into a temporary string.
    return QTest::toString(QStringLiteral("consume=%1 action=%2 keyCode=%3 favorite=%4")
                               .arg(route.consume)
                               .arg(int(route.action))
                               .arg(route.keyCode)
                               .arg(route.favoriteIndex));
}
} // namespace PanelKeyRouting

class TestPanelKeyRouting : public QObject {
    Q_OBJECT
private slots:
    void keyTable_data()
    {
        QTest::addColumn<KeyStroke>("key");
        QTest::addColumn<Situation>("situation");
        QTest::addColumn<Route>("expected");

        // Escape, whatever the modifiers, in its three situations.
        QTest::newRow("escape in preferences leaves them")
            << stroke(Qt::Key_Escape) << preferences() << consumed(Action::leavePreferences);
        // Escape works in stages: with text in the query it clears the text, and once the query is
        // empty it hides the panel.
        QTest::newRow("escape with a query clears it")
            << stroke(Qt::Key_Escape) << searching(false) << consumed(Action::clearQuery);
        QTest::newRow("escape with an empty query hides")
            << stroke(Qt::Key_Escape) << searching() << consumed(Action::hide);
        QTest::newRow("shift-escape hides too")
            << stroke(Qt::Key_Escape, shift) << searching() << consumed(Action::hide);
        QTest::newRow("command-escape clears")
            << stroke(Qt::Key_Escape, command) << searching(false) << consumed(Action::clearQuery);

        // In preferences every other key belongs to the preferences screen.
        QTest::newRow("preferences: down passes") << stroke(Qt::Key_Down) << preferences() << pass;
        QTest::newRow("preferences: command-1 passes") << stroke(Qt::Key_1, command) << preferences() << pass;
        QTest::newRow("preferences: command-return passes")
            << stroke(Qt::Key_Return, command) << preferences() << pass;

        // Command-Return reveals; Return alone opens the selection in the search field.
        QTest::newRow("command-return reveals")
            << stroke(Qt::Key_Return, command) << searching() << consumed(Action::reveal);
        // Extra Shift is tolerated here, unlike with the digit shortcuts, so this test of the
        // modifiers must not be an exact match.
        QTest::newRow("command-shift-return reveals")
            << stroke(Qt::Key_Return, command | shift) << searching() << consumed(Action::reveal);
        QTest::newRow("return alone passes") << stroke(Qt::Key_Return) << searching(false) << pass;
        QTest::newRow("control-return passes") << stroke(Qt::Key_Return, control) << searching() << pass;
        // Qt gives the keypad's Enter its own key value, Key_Enter, so a check for Key_Return does
        // not catch it.
        QTest::newRow("command-enter on the keypad passes")
            << stroke(Qt::Key_Enter, command | keypad) << searching() << pass;

        // Command-1 to Command-9, and the variants that are passed on.
        QTest::newRow("command-1") << stroke(Qt::Key_1, command) << searching() << favorite(0);
        QTest::newRow("command-5") << stroke(Qt::Key_5, command) << searching(false) << favorite(4);
        QTest::newRow("command-9") << stroke(Qt::Key_9, command) << searching() << favorite(8);
        QTest::newRow("command-0 passes") << stroke(Qt::Key_0, command) << searching() << pass;
        // The digit is recognised by its numeric value, not by comparison with Key_1 to Key_9, so
        // digits of other scripts work too.
        QTest::newRow("arabic-indic one counts as 1")
            << stroke(0x0661, command) << searching() << favorite(0);
        // Favorites need Command and nothing else: the rows from here on add Shift, Option,
        // Control, caps lock or the keypad flag, and each addition makes the key pass.
        QTest::newRow("command-shift-1 passes") << stroke(Qt::Key_1, command | shift) << searching() << pass;
        // With Shift held, many layouts report the 1 key as an exclamation mark, so both forms of
        // the same press are covered.
        QTest::newRow("command-shift-1 as typed passes")
            << stroke(Qt::Key_Exclam, command | shift) << searching() << pass;
        QTest::newRow("command-option-1 passes")
            << stroke(Qt::Key_1, command | option) << searching() << pass;
        QTest::newRow("command-control-1 passes")
            << stroke(Qt::Key_1, command | control) << searching() << pass;
        QTest::newRow("command-1 with caps lock passes")
            << stroke(Qt::Key_1, command, true) << searching() << pass;
        QTest::newRow("command with keypad 1 passes")
            << stroke(Qt::Key_1, command | keypad) << searching() << pass;
        QTest::newRow("plain 1 passes") << stroke(Qt::Key_1) << searching() << pass;
        QTest::newRow("control-1 passes") << stroke(Qt::Key_1, control) << searching() << pass;

        // Up and Down with any modifiers.
        QTest::newRow("down") << stroke(Qt::Key_Down) << searching() << navigate(125);
        QTest::newRow("up") << stroke(Qt::Key_Up) << searching(false) << navigate(126);
        QTest::newRow("shift-down") << stroke(Qt::Key_Down, shift) << searching() << navigate(125);
        QTest::newRow("every modifier up")
            << stroke(Qt::Key_Up, command | option | control | shift, true) << searching() << navigate(126);
        // Qt on macOS sets the keypad modifier for ordinary arrow keys too, so rejecting it would
        // disable the arrows altogether.
        QTest::newRow("keypad down") << stroke(Qt::Key_Down, keypad) << searching() << navigate(125);

        // Left and Right only with Command and Option held together.
        QTest::newRow("command-option-left")
            << stroke(Qt::Key_Left, command | option) << searching() << navigate(123);
        // Command and Option are both required, but a further Shift does no harm. The check is for
        // these two being present, not for an exact set.
        QTest::newRow("command-option-shift-right")
            << stroke(Qt::Key_Right, command | option | shift) << searching() << navigate(124);
        QTest::newRow("left alone passes") << stroke(Qt::Key_Left) << searching(false) << pass;
        QTest::newRow("command-right passes") << stroke(Qt::Key_Right, command) << searching() << pass;
        QTest::newRow("option-left passes") << stroke(Qt::Key_Left, option) << searching() << pass;
        QTest::newRow("control-option-right passes")
            << stroke(Qt::Key_Right, control | option) << searching() << pass;

        QTest::newRow("a letter passes") << stroke(Qt::Key_A) << searching() << pass;
        // Command by itself does not make a key the panel's own; combinations outside the table's
        // shortcuts are left alone.
        QTest::newRow("command-a passes") << stroke(Qt::Key_A, command) << searching() << pass;
        QTest::newRow("tab passes") << stroke(Qt::Key_Tab) << searching() << pass;
    }
    void keyTable()
    {
        QFETCH(KeyStroke, key);
        QFETCH(Situation, situation);
        QFETCH(Route, expected);
        QCOMPARE(route(key, situation), expected);
    }

    // Whatever the key, these situations leave the event alone: no key is taken from a
    // recording recorder, an input method, another window, a menu or a modal window.
    void nothingIsRouted_data()
    {
        QTest::addColumn<Situation>("situation");
        Situation s;
        s.recorderRecording = true;
        QTest::newRow("recorder recording") << s;
        // Resetting to the defaults keeps one cause per row; without it, flags from earlier rows
        // would pile up and hide a missing check. Rows already added hold their own copies.
        s = {};
        s.composing = true;
        // With text in the query Escape would normally clear it, so the row shows that composing
        // takes precedence.
        s.queryEmpty = false;
        QTest::newRow("input method composing") << s;
        s = {};
        s.eventInPanel = false;
        QTest::newRow("another window of ours") << s;
        s = {};
        s.menuTracking = true;
        QTest::newRow("menu open") << s;
        s = {};
        s.transientUI = true;
        QTest::newRow("modal window up") << s;
        // Escape would normally leave preferences, so a recording recorder must be checked before
        // that rule.
        s = preferences();
        s.recorderRecording = true;
        QTest::newRow("recorder in preferences") << s;
    }
    void nothingIsRouted()
    {
        QFETCH(Situation, situation);
        // Apart from plain Return, these keys are consumed in an ordinary search situation, so a
        // pass here comes from the situation and not from the key.
        const KeyStroke keys[] = {stroke(Qt::Key_Escape),
                                  stroke(Qt::Key_Return),
                                  stroke(Qt::Key_Return, command),
                                  stroke(Qt::Key_1, command),
                                  stroke(Qt::Key_Up),
                                  stroke(Qt::Key_Down, shift),
                                  stroke(Qt::Key_Left, command | option)};
        // QCOMPARE returns from the test at the first mismatch, so later keys are then not tried.
        // The message shows the two routes but not the key.
        for (const KeyStroke& key : keys)
            QCOMPARE(route(key, situation), pass);
    }
};

VANTOREL_TEST_MAIN(TestPanelKeyRouting)
#include "tst_PanelKeyRouting.moc"
