// The launcher's shared controls: the button look in every state, the segmented switch, the
// count badge, the letter strip under a dragging pointer, menus built from plain items and the
// layout channels' combining rules.
#include "Views/CompactSegmentedSwitch.h"
#include "Views/CountBadge.h"
#include "Views/JumpStrip.h"
#include "Views/LauncherButton.h"
#include "Views/LauncherControlStyle.h"
#include "Views/LauncherPalette.h"
#include "Views/LayoutChannels.h"
#include "Views/PopupMenu.h"

#include "support/TestMain.h"

#include <QKeySequence>
#include <QMenu>
#include <QSignalSpy>

using Look = LauncherControlStyle::Look;
// The look travels from addColumn to QFETCH through the meta-type system, so the type is declared
// at global scope before the first column uses it.
Q_DECLARE_METATYPE(LauncherControlStyle::Look)

namespace {

// A light palette with black text, so that the expected colours are plain numbers.
QPalette light()
{
    // Only the two roles below are set. The others keep the application's defaults, so an expected
    // colour must not depend on them.
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(246, 246, 246));
    palette.setColor(QPalette::WindowText, Qt::black);
    return palette;
}

// Builds an expected shade from an opacity, so that a data row can state 0.065 instead of an alpha
// value rounded by hand.
QColor black(double opacity)
{
    return LauncherPalette::withOpacity(Qt::black, opacity);
}

const Look none{Qt::transparent, Qt::transparent, 0};

// Writes a menu as one string per entry, so that a whole tree can be compared at once. A separator
// gives "-", a disabled entry its title in parentheses, and a submenu its title followed by its
// own entries in brackets, found by recursion: "Pin to Group" holding a disabled "Work" becomes
// "Pin to Group [(Work)]". The submenu test comes before the enabled test, so whether the
// submenu's own entry is enabled does not show.
QStringList menuShape(const QMenu& menu)
{
    QStringList out;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator())
            out.append(QStringLiteral("-"));
        else if (action->menu())
            out.append(action->text() + QStringLiteral(" [") +
                       menuShape(*action->menu()).join(QLatin1Char(',')) + QLatin1Char(']'));
        else
            out.append(action->isEnabled() ? action->text() : QStringLiteral("(%1)").arg(action->text()));
    }
    return out;
}

} // namespace

// No state is kept between the slots: each builds what it checks for itself. A slot ending in
// _data supplies the rows for the slot of the same name.
class TestLauncherControls : public QObject {
    Q_OBJECT
private slots:
    // The rows fix an order of precedence: selected, then pressed, then hovered, then the resting
    // fill, then nothing. Increased contrast leaves the fill alone and strengthens the second
    // colour: a hovered control keeps 0.065 but goes from 0.09 to 0.40.
    void controlStyle_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("restingFill");
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<bool>("contrast");
        QTest::addColumn<Look>("look");
        const QColor accent = LauncherPalette::accent();
        const auto accentAt = [&accent](double opacity) {
            return LauncherPalette::withOpacity(accent, opacity);
        };
        // Hovered and pressed are set as well, so the row also shows that neither alters a
        // selected control.
        QTest::newRow("selected") << true << false << true << true << false
                                  << Look{accentAt(0.20), accentAt(0.70), 1.5};
        QTest::newRow("selected, increased contrast")
            << true << true << false << false << true << Look{accentAt(0.20), accentAt(1.0), 2};
        // A pressed control is hovered too; the 0.10 of the press must win over the 0.065 of the
        // hover.
        QTest::newRow("pressed") << false << false << true << true << false
                                 << Look{black(0.10), black(0.09), 1};
        QTest::newRow("hovered") << false << false << true << false << false
                                 << Look{black(0.065), black(0.09), 1};
        QTest::newRow("hovered, increased contrast")
            << false << false << true << false << true << Look{black(0.065), black(0.40), 1};
        QTest::newRow("idle, resting fill")
            << false << true << false << false << false << Look{black(0.028), Qt::transparent, 0};
        QTest::newRow("idle, resting fill, increased contrast")
            << false << true << false << false << true << Look{black(0.028), black(0.40), 1};
        QTest::newRow("idle") << false << false << false << false << false << none;
        // Increased contrast adds nothing to a control without a fill, while the resting fill
        // above gains a second colour of 0.40.
        QTest::newRow("idle, increased contrast") << false << false << false << false << true << none;
    }
    void controlStyle()
    {
        QFETCH(bool, selected);
        QFETCH(bool, restingFill);
        QFETCH(bool, hovered);
        QFETCH(bool, pressed);
        QFETCH(bool, contrast);
        QFETCH(Look, look);
        LauncherControlStyle style;
        style.selected = selected;
        style.restingFill = restingFill;
        // The state is a braced pair of bools, hovered before pressed. Swapped, they would still
        // compile, but the hovered rows would then get the pressed look and fail.
        QCOMPARE(style.look({hovered, pressed}, light(), contrast), look);
    }

    void theSelectedFillIsStrongerInTheDark()
    {
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(40, 40, 42));
        dark.setColor(QPalette::WindowText, Qt::white);
        LauncherControlStyle style;
        style.selected = true;
        // The same accent is used at 0.20 in the light rows above; with the dark palette it must
        // come out at 0.34.
        QCOMPARE(style.look({}, dark, false).fill,
                 LauncherPalette::withOpacity(LauncherPalette::accent(), 0.34));
    }

    void buttonsFollowHoverAndNeverTakeTheFocus()
    {
        LauncherButton button;
        button.setTitle(QStringLiteral("Preferences"), 12);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QCOMPARE(button.focusPolicy(), Qt::NoFocus);
        // The enter and leave events are sent by hand, so the outcome does not hang on where the
        // real pointer is. The three points are the local, scene and global positions; they are
        // equal because only the arrival matters here.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(&button, &enter);
        QVERIFY(button.isHovered());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&button, &leave);
        QVERIFY(!button.isHovered());
    }

    void aSwitchShowsTheBoundValueAndAsksForAnother()
    {
        CompactSegmentedSwitch control({{QStringLiteral("A–Z"), 0}, {QStringLiteral("Category"), 1}});
        // No layout sizes the switch, so it takes its own size hint before segmentRects is used to
        // aim the click.
        control.resize(control.sizeHint());
        control.show();
        QVERIFY(QTest::qWaitForWindowExposed(&control));
        control.setSelection(7);
        QCOMPARE(control.selectedIndex(), -1); // matches no option: none selected
        // The spy starts after setSelection(7), so it counts the click alone.
        QSignalSpy selected(&control, &CompactSegmentedSwitch::selected);
        QTest::mouseClick(&control, Qt::LeftButton, {}, control.segmentRects().at(1).center().toPoint());
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first().first().toInt(), 1);
        // The caller owns the value: nothing changes until it sets it.
        QCOMPARE(control.selectedIndex(), -1);
        control.setSelection(1);
        QCOMPARE(control.selectedIndex(), 1);
    }

    void aBadgeShowsItsCount()
    {
        // The count is shown as plain digits without a group separator, and zero is shown as "0"
        // rather than left blank.
        CountBadge badge(1234);
        QCOMPARE(badge.text(), QStringLiteral("1234"));
        badge.setCount(0);
        QCOMPARE(badge.text(), QStringLiteral("0"));
    }

    void theStripJumpsOncePerTokenDuringADrag()
    {
        // Four letters fill the 52 pixels from 24 to 76, so a row is 13 high: the bullet from 24,
        // A from 37, B from 50 and C from 63. A position above or below the column counts as the
        // first or last row, and a jump is reported only when the row under the pointer changes.
        JumpStrip strip;
        strip.setLetters(
            {QStringLiteral("•"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        strip.resize(16, 100); // the column runs from 24 to 76
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        QSignalSpy jumps(&strip, &JumpStrip::jump);
        QTest::mousePress(&strip, Qt::LeftButton, {}, QPoint(8, 2)); // above the first row
        QCOMPARE(strip.active(), std::optional<QString>(QStringLiteral("•")));
        for (int y : {30, 32, 36}) { // still the first row
            // A move has no button of its own, hence NoButton; the held left button is given in
            // the next argument, which makes this a drag.
            QMouseEvent move(QEvent::MouseMove, QPointF(8, y), strip.mapToGlobal(QPointF(8, y)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&strip, &move);
        }
        QMouseEvent below(QEvent::MouseMove, QPointF(8, 99), strip.mapToGlobal(QPointF(8, 99)), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&strip, &below);
        QTest::mouseRelease(&strip, Qt::LeftButton, {}, QPoint(8, 99));
        // The press gave the bullet and the move to 99 gave C. The three moves inside the first
        // row added nothing, and A and B were skipped because no event fell on them.
        QCOMPARE(jumps.size(), 2);
        QCOMPARE(jumps.at(0).first().toString(), QStringLiteral("•"));
        QCOMPARE(jumps.at(1).first().toString(), QStringLiteral("C"));
        QCOMPARE(strip.active(), std::nullopt);
    }

    void withoutLettersADragDoesNothing()
    {
        JumpStrip strip;
        strip.resize(16, 100);
        QSignalSpy jumps(&strip, &JumpStrip::jump);
        // The press is in the middle of the strip, yet with no rows there is no first or last one
        // to fall back to, so nothing jumps or becomes active.
        QTest::mousePress(&strip, Qt::LeftButton, {}, QPoint(8, 50));
        QVERIFY(jumps.isEmpty());
        QCOMPARE(strip.active(), std::nullopt);
    }

    void menusFromItems()
    {
        int fired = 0;
        // A title set on a separator must not turn it into an ordinary entry; the expected shape
        // still has "-" in its place.
        PopupMenuItem separator = PopupMenuItem::separator();
        separator.title = QStringLiteral("ignored");
        const QList<PopupMenuItem> items{
            PopupMenuItem::entry(QStringLiteral("Refresh"), [&fired] { ++fired; }),
            PopupMenuItem::entry(QStringLiteral("Unavailable")),
            separator,
            PopupMenuItem::menu(QStringLiteral("Pin to Group"),
                                {PopupMenuItem::entry(QStringLiteral("Work"))}),
        };
        QWidget parent;
        // The menu is declared after its parent and so is destroyed before it. A Qt child deleted
        // first takes itself off its parent's list, so the two owners do not collide.
        std::unique_ptr<QMenu> menu(PopupMenu::build(items, &parent));
        QCOMPARE(menuShape(*menu),
                 (QStringList{QStringLiteral("Refresh"), QStringLiteral("(Unavailable)"), QStringLiteral("-"),
                              QStringLiteral("Pin to Group [(Work)]")}));
        menu->actions().first()->trigger();
        // An entry made without an action is disabled, and triggering a disabled QAction emits
        // nothing, so the counter stays at 1.
        menu->actions().at(1)->trigger(); // disabled: nothing
        QCOMPARE(fired, 1);
    }

    // The launcher's own appearance (dark here) reaches its menus and their submenus.
    void menusTakeTheColoursOfTheirWindow()
    {
        QWidget parent;
        QPalette dark(QColor(0x24, 0x24, 0x26));
        dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        parent.setPalette(dark);
        std::unique_ptr<QMenu> menu(
            PopupMenu::build({PopupMenuItem::menu(QStringLiteral("Pin to Group"),
                                                  {PopupMenuItem::entry(QStringLiteral("Work"))})},
                             &parent));
        const QMenu* submenu = menu->actions().first()->menu();
        QVERIFY(submenu);
        // A menu is a window of its own, and Qt does not by default pass a palette on to child
        // windows, so the submenu is checked as well as the menu. The cast gives both list
        // elements one pointer type.
        for (const QMenu* shown : {static_cast<const QMenu*>(menu.get()), submenu}) {
            QCOMPARE(shown->palette().color(QPalette::Window), dark.color(QPalette::Window));
            QCOMPARE(shown->palette().color(QPalette::WindowText), dark.color(QPalette::WindowText));
        }
    }

    void menuTitlesShowTheirAmpersands_data()
    {
        // Each title puts the ampersand where Qt's mnemonic syntax would alter it: "R&D" taken as
        // it is would show as "RD" and claim Alt+D, and "A && B" would lose one of its two
        // characters.
        QTest::addColumn<QString>("title");
        QTest::newRow("between words") << QStringLiteral("Quit Tom & Jerry");
        QTest::newRow("inside a word") << QStringLiteral("R&D");
        QTest::newRow("doubled") << QStringLiteral("A && B");
        QTest::newRow("at the end") << QStringLiteral("Salt &");
    }

    void menuTitlesShowTheirAmpersands()
    {
        // Names of applications, groups and people go into menu titles as they are: an ampersand
        // in one is a character to show, never a keyboard mnemonic.
        QFETCH(QString, title);
        // The title goes through three ways of making an entry: one with an action, a submenu, and
        // a disabled entry inside that submenu.
        const QList<PopupMenuItem> items{
            PopupMenuItem::entry(title, [] {}),
            PopupMenuItem::menu(title, {PopupMenuItem::entry(title)}),
        };
        QWidget parent;
        std::unique_ptr<QMenu> menu(PopupMenu::build(items, &parent));
        for (QAction* action :
             {menu->actions().at(0), menu->actions().at(1), menu->actions().at(1)->menu()->actions().at(0)}) {
            // Unless it is set, iconText is derived from the text with the mnemonic markers
            // removed, so it equals the title only if the ampersands were escaped.
            QCOMPARE(action->iconText(), title);
            QCOMPARE(QKeySequence::mnemonic(action->text()), QKeySequence());
        }
    }

    void aMenuNeedsAWindowToShow()
    {
        // Without a parent window popUp returns null instead of a menu, so callers must be ready
        // for that.
        QCOMPARE(PopupMenu::popUp({PopupMenuItem::entry(QStringLiteral("Open"))}, nullptr, QPoint()),
                 nullptr);
    }

    void channelsCombineLaterReports()
    {
        const LayoutChannels::Frames earlier{{QStringLiteral("a"), QRectF(0, 0, 1, 1)},
                                             {QStringLiteral("b"), QRectF(0, 0, 2, 2)}};
        const LayoutChannels::Frames later{{QStringLiteral("b"), QRectF(5, 5, 2, 2)}};
        const LayoutChannels::Frames merged = LayoutChannels::merged(earlier, later);
        // Only "b" is in both, so the later frame replaces it and "a" is kept: two entries, not
        // three.
        QCOMPARE(merged.size(), 2);
        QCOMPARE(merged.value(QStringLiteral("b")), QRectF(5, 5, 2, 2));

        LayoutChannels channels;
        QWidget window;
        auto* first = new QWidget(&window);
        auto* second = new QWidget(&window);
        // Both buttons are direct children of the window, so their geometry is already in the
        // coordinates that preferencesButtonRect is asked for.
        first->setGeometry(10, 20, 30, 40);
        second->setGeometry(50, 60, 70, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        channels.reportPreferencesButton(first);
        channels.reportPreferencesButton(nullptr); // absent: the earlier stays
        QCOMPARE(channels.preferencesButtonRect(&window), std::optional<QRectF>(QRectF(10, 20, 30, 40)));
        channels.reportPreferencesButton(second);
        QCOMPARE(channels.preferencesButtonRect(&window), std::optional<QRectF>(QRectF(50, 60, 70, 80)));
        // The button is moved without a new report, so the signal shows that the channel follows
        // the widget it was last given.
        QSignalSpy changed(&channels, &LayoutChannels::preferencesButtonChanged);
        second->move(55, 65);
        QCOMPARE(changed.size(), 1);
        // A hidden button has no rectangle, even though it is still the one reported.
        second->hide();
        QCOMPARE(channels.preferencesButtonRect(&window), std::nullopt);
    }
};

VANTOREL_TEST_MAIN(TestLauncherControls)

#include "tst_LauncherControls.moc"
