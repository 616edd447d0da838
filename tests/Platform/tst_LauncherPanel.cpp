/*
 * Checks the launcher's window: its flags and sizes, the show and hide animations, resizing from
 * the edges, focus, and the detection of dialogs above it. Frames are given as ScreenRect values
 * whose y counts upwards from the bottom of the main screen, while geometry() is Qt's and counts
 * downwards from the top. Animation tests set the animation's time by hand instead of waiting, so
 * the values at a given moment do not depend on the machine's speed. The panel is built on fake
 * screens for each test and dropped before them.
 */
#include "Platform/LauncherPanel.h"

#include "Core/PanelPlacement.h"

#include "support/FakeScreens.h"
#include "support/ScreenRectTesting.h"
#include "support/TestMain.h"

#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Starts at the bottom and is 875 high, so the top 25 points of the 900-point screen are taken.
constexpr ScreenRect laptopVisible{0, 0, 1440, 875};
constexpr ScreenRect placed{12, 37, 820, 600}; // "Bottom left" on a 1440 × 900 main screen

} // namespace

class TestLauncherPanel : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_screens = std::make_unique<FakeScreens>();
        m_screens->setScreens({{"main", {0, 0, 1440, 900}, laptopVisible}});
        m_panel = std::make_unique<LauncherPanel>(*m_screens);
    }
    void cleanup()
    {
        // The panel was constructed with a reference to the screens, so it has to go first. The
        // members are declared in the order that gives the same result on destruction.
        m_panel.reset();
        m_screens.reset();
    }

    void isAFloatingToolWindow()
    {
        const Qt::WindowFlags flags = m_panel->windowFlags();
        // Qt's window types share bits, so the type is masked out and compared whole; testing the
        // bits of Qt::Tool would also accept a splash screen.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        // The panel holds a search field, so unlike many floating windows it must be able to take
        // the keyboard.
        QVERIFY(!flags.testFlag(Qt::WindowDoesNotAcceptFocus));
        QVERIFY(m_panel->testAttribute(Qt::WA_TranslucentBackground));
        QCOMPARE(m_panel->windowTitle(), QStringLiteral("Vantorel"));
        QCOMPARE(m_panel->size(), QSize(820, 600));
        QCOMPARE(m_panel->minimumSize(), QSize(640, 420));
        QCOMPARE(m_panel->maximumSize(), QSize(1200, 900));
        QVERIFY(!m_panel->isVisible());
    }

    void framesAreScreenPoints()
    {
        m_panel->setFrame(placed);
        QCOMPARE(m_panel->geometry(), QRect(12, 263, 820, 600)); // 900 − 37 − 600 from the top
        QCOMPARE(m_panel->frame(), placed);
    }

    // Upwards is positive, so the start 28 points above the target has y = 37 + 28 = 65, and
    // sliding down means that y falls to 37.
    void showSlidesDownAndFadesIn()
    {
        m_panel->animateIn(placed);
        QVariantAnimation& animation = m_panel->animation();
        QVERIFY(m_panel->isVisible());
        QCOMPARE(animation.duration(), 180);
        // Both start values must be in place as soon as animateIn() returns; otherwise the panel
        // would flash at full opacity in its final place.
        QCOMPARE(m_panel->windowOpacity(), 0.0);
        QCOMPARE(m_panel->frame(), placed.movedBy(0, 28));

        // restingFrame() is where the panel will end up, even while frame() is still on its way
        // there.
        QCOMPARE(m_panel->restingFrame(), placed);

        animation.setCurrentTime(90);
        const ScreenRect halfway = m_panel->frame();
        // Between 65 and 37; the check that follows narrows it to below 51, the middle of the way.
        QVERIFY(halfway.y < placed.y + 28 && halfway.y > placed.y);
        // Easing out: more than half the way and more than half opaque at half the time.
        QVERIFY(halfway.y < placed.y + 14);
        QVERIFY(m_panel->windowOpacity() > 0.5 && m_panel->windowOpacity() < 1);

        animation.setCurrentTime(180);
        // At its full duration the animation ends by itself, and the end values must be exact, not
        // rounded near misses.
        QVERIFY(!m_panel->isAnimating());
        QCOMPARE(m_panel->frame(), placed);
        QCOMPARE(m_panel->windowOpacity(), 1.0);
    }

    // The reverse path: y rises from 37 to 65 and the completion runs once, when the animation
    // reaches its end.
    void hideSlidesUpAndFadesOutThenReports()
    {
        m_panel->setFrame(placed);
        m_panel->showAndActivate();
        int finished = 0;
        m_panel->animateOut([&] { ++finished; });
        QVariantAnimation& animation = m_panel->animation();
        QCOMPARE(animation.duration(), 140);

        animation.setCurrentTime(70);
        // Easing in: less than half the way and still more than half opaque at half the time.
        QVERIFY(m_panel->frame().y > placed.y && m_panel->frame().y < placed.y + 14);
        QVERIFY(m_panel->windowOpacity() > 0.5);
        // Half-way through, the completion must not have run yet, or the caller would act on a
        // panel that is still in sight.
        QCOMPARE(finished, 0);

        animation.setCurrentTime(140);
        QCOMPARE(finished, 1);
        QCOMPARE(m_panel->frame(), placed.movedBy(0, 28));
        QCOMPARE(m_panel->windowOpacity(), 0.0);
        QVERIFY(m_panel->isVisible()); // the controller orders it out

        // Hiding for good resets the opacity to 1, so a later plain show does not bring up an
        // invisible window. It must not report completion a second time.
        m_panel->hideNow();
        QVERIFY(!m_panel->isVisible());
        QCOMPARE(m_panel->windowOpacity(), 1.0);
        QCOMPARE(finished, 1);
    }

    void showDuringTheHideCancelsItsCompletion()
    {
        m_panel->setFrame(placed);
        m_panel->showAndActivate();
        int finished = 0;
        m_panel->animateOut([&] { ++finished; });
        m_panel->animation().setCurrentTime(70);

        const ScreenRect elsewhere{300, 200, 820, 600};
        // Starts the show while the hide is half done. The pending completion has to be dropped,
        // since a caller that hides the panel in it would take away the one just asked for.
        m_panel->animateIn(elsewhere);
        // The show starts from zero opacity at the new place and does not carry on from the
        // half-faded state.
        QCOMPARE(m_panel->windowOpacity(), 0.0);
        m_panel->animation().setCurrentTime(180);
        QCOMPARE(finished, 0);
        QVERIFY(m_panel->isVisible());
        QCOMPARE(m_panel->frame(), elsewhere);
        QCOMPARE(m_panel->windowOpacity(), 1.0);
    }

    void animatedFrameChange()
    {
        m_panel->setFrame(placed);
        m_panel->showAndActivate();
        const ScreenRect wider{12, 37, 1000, 600};
        // The second argument asks for animation. Nothing moves yet when the call returns, which
        // the next two checks confirm.
        m_panel->setFrame(wider, true);
        QCOMPARE(m_panel->animation().duration(), 200);
        QCOMPARE(m_panel->frame(), placed);
        m_panel->animation().setCurrentTime(200);
        QCOMPARE(m_panel->frame(), wider);

        // A hidden panel just takes the frame.
        m_panel->hideNow();
        // Animation is asked for again, but nobody would see it, so the frame must be set at once
        // with no animation left running.
        m_panel->setFrame(placed, true);
        QVERIFY(!m_panel->isAnimating());
        QCOMPARE(m_panel->frame(), placed);
    }

    // Moving the frame during a hide changes where the exit ends and does not cancel it: the end
    // is 28 above the new frame, at y = 128, and the completion still runs once after 140 ms.
    void frameChangeDuringTheHideMovesTheExit()
    {
        m_panel->setFrame(placed);
        m_panel->showAndActivate();
        int finished = 0;
        m_panel->animateOut([&] { ++finished; });
        const ScreenRect moved{100, 100, 820, 600};
        m_panel->setFrame(moved, true);
        m_panel->animation().setCurrentTime(140);
        QCOMPARE(finished, 1);
        QCOMPARE(m_panel->frame(), moved.movedBy(0, 28));
    }

    void sizeBounds()
    {
        m_panel->setSizeBounds(QSizeF(386, 420), QSizeF(386, 780));
        QCOMPARE(m_panel->minimumSize(), QSize(386, 420));
        QCOMPARE(m_panel->maximumSize(), QSize(386, 780));
        // Equal minimum and maximum widths fix the width, so its step is 0; the height still moves
        // in steps of 10.
        QCOMPARE(m_panel->sizeIncrement(), QSize(0, 10));
        m_panel->setSizeBounds(QSizeF(640, 420), QSizeF(1080, 780));
        QCOMPARE(m_panel->sizeIncrement(), QSize(10, 10));
    }

    // Offscreen there is no window manager to resize with, so the panel moves its edges itself.
    void resizingFromTheEdges_data()
    {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("drag");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<QRect>("expected"); // Qt geometry, from the start (12, 263, 820 × 600)
        QTest::newRow("right edge in 10-point steps")
            << QPoint(818, 300) << QPoint(33, 0) << false << QRect(12, 263, 850, 600);
        // The width is 820 + 47 = 867, snapped to 870. The right edge stays at 12 + 820 = 832, so
        // x becomes 832 − 870 = −38.
        QTest::newRow("left edge keeps the right edge")
            << QPoint(1, 300) << QPoint(-47, 0) << false << QRect(-38, 263, 870, 600);
        QTest::newRow("bottom edge") << QPoint(400, 598) << QPoint(0, 44) << false
                                     << QRect(12, 263, 820, 640);
        // Dragging the top down by 56 gives 544, snapped to 540. The bottom stays at 263 + 600 =
        // 863, so the top lands on 323 and not on the pointer's 319.
        QTest::newRow("top edge keeps the bottom edge")
            << QPoint(400, 2) << QPoint(0, 56) << false << QRect(12, 323, 820, 540);
        QTest::newRow("bottom right corner")
            << QPoint(819, 599) << QPoint(-100, -100) << false << QRect(12, 263, 720, 500);
        // 820 − 500 = 320 is below the minimum, so the width stops at 640.
        QTest::newRow("within the limits")
            << QPoint(818, 300) << QPoint(-500, 0) << false << QRect(12, 263, 640, 600);
        // The corner is dragged both ways, but the width stays 386; the height is 600 + 33 = 633,
        // snapped to 630.
        QTest::newRow("compact changes only the height")
            << QPoint(385, 599) << QPoint(80, 33) << true << QRect(12, 263, 386, 630);
    }
    void resizingFromTheEdges()
    {
        QFETCH(QPoint, press);
        QFETCH(QPoint, drag);
        QFETCH(bool, compact);
        QFETCH(QRect, expected);
        // Bounds and constraint both need the compact flag: the bounds fix the width at 386, and
        // the constraint does the snapping of each proposed size.
        m_panel->setSizeBounds(QSizeF(compact ? 386 : 640, 420), QSizeF(compact ? 386 : 1080, 780));
        m_panel->setLiveResizeConstraint([compact](const QSizeF& proposed) {
            return PanelPlacement::liveResizeSize(proposed, laptopVisible, compact);
        });
        m_panel->setFrame(compact ? ScreenRect{12, 37, 386, 600} : placed);
        m_panel->showAndActivate();
        QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
        QSignalSpy ended(m_panel.get(), &LauncherPanel::liveResizeEnded);

        QWindow* window = m_panel->windowHandle();
        // The pointer ends where the drag took it, wherever the window has moved meanwhile.
        const QPoint end = window->mapToGlobal(press + drag);
        QTest::mousePress(window, Qt::LeftButton, {}, press);
        QTest::mouseMove(window, press + drag);
        // The end is reported on release, not during the drag, so a listener that saves the size
        // does so once.
        QCOMPARE(ended.size(), 0);
        QTest::mouseRelease(window, Qt::LeftButton, {}, window->mapFromGlobal(end));

        QCOMPARE(m_panel->geometry(), expected);
        QCOMPARE(ended.size(), 1);
        QCOMPARE(ended.at(0).at(0).toSizeF(), QSizeF(expected.size()));
    }

    void clicksInsideReachTheContent()
    {
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        auto* field = new QLineEdit;
        layout->addWidget(field);
        m_panel->setContent(content);
        m_panel->setFrame(placed);
        m_panel->showAndActivate();
        QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
        QSignalSpy ended(m_panel.get(), &LauncherPanel::liveResizeEnded);
        // The middle of the field is well away from the edges. The press must go through to the
        // field and not be taken as the start of a resize.
        const QPoint inside = field->mapTo(m_panel.get(), field->rect().center());
        QTest::mouseClick(m_panel->windowHandle(), Qt::LeftButton, {}, inside);
        QTRY_VERIFY(field->hasFocus());
        QCOMPARE(ended.size(), 0);
        QCOMPARE(m_panel->geometry(), QRect(12, 263, 820, 600));
    }

    void closeRequestKeepsThePanel()
    {
        m_panel->showAndActivate();
        QSignalSpy closes(m_panel.get(), &LauncherPanel::closeRequested);
        // close() returns false because the panel refuses it and just emits closeRequested;
        // whether to hide is left to the listener.
        QVERIFY(!m_panel->close());
        QCOMPARE(closes.size(), 1);
        QVERIFY(m_panel->isVisible());
    }

    void contentIsReplaced()
    {
        // A QPointer turns null when its widget is deleted. No event loop runs before the check
        // below, so setContent() must delete the old content at once and not with deleteLater().
        QPointer<QWidget> first = new QLabel(QStringLiteral("one"));
        m_panel->setContent(first);
        QCOMPARE(m_panel->content(), first.data());
        QCOMPARE(first->parentWidget(), m_panel.get());
        auto* second = new QLabel(QStringLiteral("two"));
        m_panel->setContent(second);
        QVERIFY(first.isNull());
        QCOMPARE(m_panel->content(), second);
    }

    void firstEditableTextField()
    {
        // The root is never shown, so isVisible() is false for every field here. The search must
        // therefore skip what was hidden explicitly, not what is merely not on screen yet.
        QWidget root;
        auto* layout = new QVBoxLayout(&root);
        layout->addWidget(new QLabel(QStringLiteral("title")));
        auto* group = new QWidget;
        auto* groupLayout = new QVBoxLayout(group);
        auto* readOnly = new QLineEdit;
        readOnly->setReadOnly(true);
        auto* disabled = new QLineEdit;
        disabled->setEnabled(false);
        auto* hidden = new QLineEdit;
        hidden->hide();
        auto* readOnlyText = new QTextEdit;
        readOnlyText->setReadOnly(true);
        auto* wanted = new QLineEdit;
        for (QWidget* widget :
             std::initializer_list<QWidget*>{readOnly, disabled, hidden, readOnlyText, wanted})
            groupLayout->addWidget(widget);
        layout->addWidget(group);
        // Children are searched in depth: a field inside the group wins over this one, although
        // both are editable.
        auto* later = new QLineEdit; // a sibling after the group: the group's fields come first
        layout->addWidget(later);

        QCOMPARE(LauncherPanel::firstEditableTextField(&root), wanted);
        // Takes the candidates away one after another: first the next field is found, then none. A
        // null root gives null too.
        wanted->setReadOnly(true);
        QCOMPARE(LauncherPanel::firstEditableTextField(&root), later);
        later->setEnabled(false);
        QCOMPARE(LauncherPanel::firstEditableTextField(&root), nullptr);
        QCOMPARE(LauncherPanel::firstEditableTextField(nullptr), nullptr);
    }

    void focusesTheFirstTextField()
    {
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        auto* other = new QLineEdit;
        // Comes first in the layout but cannot be typed into, so the focus has to pass to the
        // field below it.
        other->setReadOnly(true);
        auto* search = new QLineEdit;
        layout->addWidget(other);
        layout->addWidget(search);
        m_panel->setContent(content);
        m_panel->showAndActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_panel.get()));
        QVERIFY(m_panel->focusFirstTextField());
        QTRY_VERIFY(search->hasFocus());
    }

    void transientUI()
    {
        m_panel->showAndActivate();
        QVERIFY(!m_panel->hasTransientUI());

        // Counting any other visible window as transient would make the answer true whenever one
        // happened to be open.
        QWidget other; // an ordinary window of ours is not transient
        other.show();
        QVERIFY(!m_panel->hasTransientUI());

        auto* sheet = new QMessageBox(QMessageBox::Warning, QStringLiteral("Alert"), QStringLiteral("Text"),
                                      QMessageBox::Ok, m_panel.get());
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->open(); // window-modal on the panel
        QVERIFY(m_panel->hasTransientUI());
        sheet->close();
        // Retried through the event loop, since a widget with WA_DeleteOnClose is deleted later
        // and not inside close().
        QTRY_VERIFY(!m_panel->hasTransientUI());

        QDialog modal;
        modal.setModal(true);
        modal.show();
        QVERIFY(m_panel->hasTransientUI());
        modal.hide();
        QVERIFY(!m_panel->hasTransientUI());

        // Set to be non-modal, so it cannot be found by modality as the dialogs above could; a
        // file chooser counts by its kind. Qt's own dialog is asked for because a native one would
        // not show up as a widget.
        QFileDialog chooser;
        chooser.setOption(QFileDialog::DontUseNativeDialog);
        chooser.setModal(false);
        chooser.show();
        QVERIFY(m_panel->hasTransientUI());
        chooser.hide();
        QVERIFY(!m_panel->hasTransientUI());
    }

private:
    // Declared before the panel so that it is destroyed after it.
    std::unique_ptr<FakeScreens> m_screens;
    std::unique_ptr<LauncherPanel> m_panel;
};

VANTOREL_TEST_MAIN(TestLauncherPanel)
#include "tst_LauncherPanel.moc"
