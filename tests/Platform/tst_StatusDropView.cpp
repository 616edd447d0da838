/*
 * Drives a StatusDropView through drag calls on a hand-advanced clock, so the spring-load delay is
 * checked to the millisecond without real waiting. Every test but the last works on the fixture
 * that init() rebuilds: a scheduler, a view built on it, and a counter raised by the view's
 * action. A test sends drag calls, advances the scheduler and compares the counter.
 */
#include "Platform/StatusDropView.h"

#include "support/ManualScheduler.h"
#include "support/TestMain.h"

#include <QMimeData>

using namespace std::chrono_literals;

class TestStatusDropView : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_scheduler = std::make_unique<ManualScheduler>();
        m_view = std::make_unique<StatusDropView>(*m_scheduler);
        m_springs = 0;
        m_view->setOnSpringLoad([this] { ++m_springs; });
    }

    void restingForTheDelayOpens()
    {
        m_view->dragEntered();
        // One millisecond short of the 350 ms delay, so the next step lands exactly on it.
        m_scheduler->advance(349ms);
        QCOMPARE(m_springs, 0);
        m_scheduler->advance(1ms);
        QCOMPARE(m_springs, 1);
        m_scheduler->advance(5s);
        QCOMPARE(m_springs, 1);
        QCOMPARE(m_scheduler->delays, QList<std::chrono::milliseconds>{350ms});
    }

    void leavingEarlyOpensNothing()
    {
        m_view->dragEntered();
        m_scheduler->advance(300ms);
        m_view->dragExited();
        m_scheduler->advance(1s);
        QCOMPARE(m_springs, 0);

        m_view->dragEntered();
        m_scheduler->advance(100ms);
        m_view->dragEnded();
        m_scheduler->advance(1s);
        QCOMPARE(m_springs, 0);
        QCOMPARE(m_scheduler->pendingCount(), 0);
    }

    void enteringAgainRestartsTheDelay()
    {
        m_view->dragEntered();
        m_scheduler->advance(200ms);
        // Entering again at 200 ms moves the deadline from 350 to 550 ms: at 400 ms nothing has
        // opened yet, and the last 150 ms reach it.
        m_view->dragEntered();
        m_scheduler->advance(200ms);
        QCOMPARE(m_springs, 0);
        m_scheduler->advance(150ms);
        QCOMPARE(m_springs, 1);
    }

    void dropOpensAtOnceAndIsRefused()
    {
        m_view->dragEntered();
        m_scheduler->advance(100ms);
        QVERIFY(!m_view->drop());
        QCOMPARE(m_springs, 1);
        m_scheduler->advance(1s);
        QCOMPARE(m_springs, 1); // the pending spring-load was cancelled by the drop
    }

    void goneViewRunsNothing()
    {
        m_view->dragEntered();
        m_view.reset();
        m_scheduler->advance(1s);
        // The action captures the fixture, not the view, so a late call would still be counted
        // here.
        QCOMPARE(m_springs, 0);
    }

    void withoutActionNothingHappens()
    {
        // Replaces the counting action that init() installed with an empty one.
        m_view->setOnSpringLoad({});
        m_view->dragEntered();
        m_scheduler->advance(1s);
        QVERIFY(!m_view->drop());
        QCOMPARE(m_springs, 0);
    }

    void acceptsFileUrlsAndUrls()
    {
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt"))});
        QVERIFY(StatusDropView::accepts(files));
        QMimeData web;
        web.setUrls({QUrl(QStringLiteral("https://example.com"))});
        QVERIFY(StatusDropView::accepts(web));
        QMimeData text;
        text.setText(QStringLiteral("just text"));
        QVERIFY(!StatusDropView::accepts(text));
    }

private:
    std::unique_ptr<ManualScheduler> m_scheduler;
    std::unique_ptr<StatusDropView> m_view;
    int m_springs = 0;
};

VANTOREL_TEST_MAIN(TestStatusDropView)
#include "tst_StatusDropView.moc"
