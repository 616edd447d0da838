// A drop of 100 files from a file manager onto a group card of a 10,000-shortcut library, in the
// launcher view as the panel shows it, from the drop until every file is pinned and what the
// store does after it (saves, the search entries' rebuild, the targets' resolution) has come
// back to the main thread. Each iteration is one drop:
//   main thread    the main thread's processor time over all of that     target: < 1000 ms
//   "turn_ms"      the longest single turn of the event loop meanwhile, in the main thread's
//                  processor time                                        target: <= 50 ms
//   "turn_wall_ms" the same in wall time, which a busy machine stretches
//   "wall_ms"      wall time from the drop until the last file is pinned
// The dropped files are removed again, untimed, between iterations.

#include "Services/AppState.h"
#include "Views/GroupsCanvas.h"
#include "Views/GroupsPanel.h"
#include "Views/LauncherView.h"
#include "WidgetBenchmarks.h"
#include "support/AppStateFixture.h"
#include "support/LargeLibrary.h"

#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QThread>
#include <QThreadPool>
#include <QUrl>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>

namespace {

constexpr int shortcuts = 10000;
constexpr int dropped = 100;
const QString inbox = QStringLiteral("Inbox");

double threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000 + double(now.tv_nsec) / 1e6;
}

class Setup {
public:
    Setup()
    {
        for (int i = 0; i < dropped; ++i) {
            const QString path = m_fixture.path(
                QStringLiteral("Downloads/Scan %1 Übersicht.pdf").arg(i, 3, 10, QLatin1Char('0')));
            m_fixture.makeFile(path);
            m_urls.append(QUrl::fromLocalFile(path));
        }
        Library library = LargeLibrary::make(shortcuts);
        library.groups.append(AppStateFixture::group(inbox));
        library.applyOrdering();
        m_fixture.make().setLibrary(library);
        AppStateFixture::settle();
        m_view = std::make_unique<LauncherView>(m_fixture.state());
        m_view->resize(900, 640);
        m_view->show();
        QApplication::processEvents();
    }
    AppState& state() { return m_fixture.state(); }
    LauncherView& view() { return *m_view; }
    const QList<QUrl>& urls() const { return m_urls; }

    qsizetype inboxSize()
    {
        for (const PinGroup& group : state().library().groups) {
            if (group.name == inbox)
                return group.pins.size();
        }
        return -1;
    }
    // The Inbox card's header, on screen, in the window's coordinates.
    QPoint inboxPoint()
    {
        GroupsCanvas* canvas = m_view->pinnedList()->canvas();
        for (qsizetype card = 0; card < canvas->groups().size(); ++card) {
            if (canvas->groups().at(card).name != inbox)
                continue;
            const double top = canvas->layout().cards().at(card).header.top();
            canvas->verticalScrollBar()->setValue(int(top));
            const QRect toggle = canvas->elementRect({GroupsCanvas::Element::Kind::toggle, card});
            return canvas->viewport()->mapTo(m_view.get(), toggle.center());
        }
        return {};
    }
    void emptyInbox()
    {
        Library library = state().library();
        for (PinGroup& group : library.groups) {
            if (group.name == inbox)
                group.pins.clear();
        }
        state().setLibrary(library);
        AppStateFixture::settle();
    }

private:
    AppStateFixture m_fixture;
    std::unique_ptr<LauncherView> m_view;
    QList<QUrl> m_urls;
};

std::unique_ptr<Setup> made;

void dropHundredFiles(benchmark::State& benchmarkState)
{
    if (!made)
        made = std::make_unique<Setup>();
    Setup& bench = *made;
    if (bench.inboxSize() != 0 ||
        bench.state().library().groups.size() < shortcuts / Library::maximumPinsPerGroup) {
        benchmarkState.SkipWithError("the library is not as it should be");
        return;
    }
    QStringList lines;
    for (const QUrl& url : bench.urls())
        lines.append(url.toString(QUrl::FullyEncoded));
    double longestTurn = 0;
    double longestTurnWall = 0;
    double longestWall = 0;
    for (auto _ : benchmarkState) {
        const QPoint at = bench.inboxPoint();
        QMimeData mime;
        mime.setUrls(bench.urls());
        mime.setText(lines.join(QStringLiteral("\r\n")));
        QWindow* window = bench.view().windowHandle();

        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = threadMilliseconds();
        const auto turn = [&longestTurn, &longestTurnWall](const std::function<void()>& work) {
            const auto start = std::chrono::steady_clock::now();
            const double cpu = threadMilliseconds();
            work();
            longestTurn = std::max(longestTurn, threadMilliseconds() - cpu);
            longestTurnWall = std::max(
                longestTurnWall,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        };
        turn([&] {
            QDragEnterEvent entered(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
            QCoreApplication::sendEvent(window, &entered);
            QDragMoveEvent moved(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
            QCoreApplication::sendEvent(window, &moved);
            QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
            QCoreApplication::sendEvent(window, &drop);
        });
        while (bench.inboxSize() < dropped)
            turn([] { QCoreApplication::processEvents(); });
        const double wall =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
        // What the edits started in the background publishes on the main thread too.
        while (QThreadPool::globalInstance()->activeThreadCount() > 0) {
            turn([] { QCoreApplication::processEvents(); });
            QThread::usleep(500); // waiting is no work of the main thread
        }
        for (int i = 0; i < 20; ++i)
            turn([] { QCoreApplication::processEvents(); });
        const double cpu = threadMilliseconds() - cpuStart;
        benchmarkState.SetIterationTime(cpu / 1000);
        longestWall = std::max(longestWall, wall);

        benchmarkState.PauseTiming();
        if (bench.inboxSize() != dropped)
            benchmarkState.SkipWithError("not every file was pinned");
        bench.emptyInbox();
        benchmarkState.ResumeTiming();
    }
    benchmarkState.counters["turn_ms"] = longestTurn;
    benchmarkState.counters["turn_wall_ms"] = longestTurnWall;
    benchmarkState.counters["wall_ms"] = longestWall;
}

} // namespace

BENCHMARK(dropHundredFiles)
    ->Name("drop/100 files onto a group of a 10,000-shortcut library")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv, [] {
        benchmark::RunSpecifiedBenchmarks();
        made.reset();
    });
}
