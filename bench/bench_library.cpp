// The library file at its limits: encoding and decoding the largest library the rules allow
// (100 groups of 1000 pins, each with a bookmark), writing and reading the largest such file
// that stays under the 16,000,000-byte limit, and recording a launch into a full history.
//
// Peak memory is the process's maximum resident size; run one benchmark at a time
// (--benchmark_filter=...) for a figure that belongs to it alone.

#include "Core/LibraryCodec.h"
#include "Core/LibraryDisk.h"
#include "Core/Models.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

constexpr int bookmarkBytes = 48; // about what a (path, device, inode) record takes

Library makeLibrary(int groupCount, int pinsPerGroup)
{
    QRandomGenerator random(7);
    Library library;
    library.groups.clear();
    for (int g = 0; g < groupCount; ++g) {
        PinGroup group;
        group.name = QStringLiteral("Project %1").arg(g);
        group.pins.reserve(pinsPerGroup);
        for (int p = 0; p < pinsPerGroup; ++p) {
            Pin pin;
            pin.name = QStringLiteral("Document %1").arg(p);
            pin.kind = PinKind::file;
            pin.target = QStringLiteral("/home/user/Documents/Project %1/document-%2.txt").arg(g).arg(p);
            QByteArray bookmark(bookmarkBytes, Qt::Uninitialized);
            random.fillRange(reinterpret_cast<quint32*>(bookmark.data()), bookmarkBytes / 4);
            pin.bookmark = bookmark;
            group.pins.append(pin);
        }
        library.groups.append(group);
    }
    return library;
}

// The most pins per group (100 groups) whose file stays under the limit.
Library nearLimitLibrary()
{
    const qsizetype perHundred = LibraryCodec::encode(makeLibrary(100, 100)).size();
    int pins = int(100.0 * double(LibraryDisk::maximumFileSize) / double(perHundred));
    Library library = makeLibrary(100, pins);
    while (LibraryCodec::encode(library).size() > LibraryDisk::maximumFileSize)
        library = makeLibrary(100, --pins);
    return library;
}

double peakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void report(benchmark::State& state, qsizetype bytes)
{
    state.counters["file_MB"] = double(bytes) / 1e6;
    state.counters["peak_RSS_MB"] = peakResidentMegabytes();
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}

void BM_EncodeFullLibrary(benchmark::State& state)
{
    const Library library = makeLibrary(Library::maximumGroups, Library::maximumPinsPerGroup);
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray data = LibraryCodec::encode(library);
        bytes = data.size();
        benchmark::DoNotOptimize(data.constData());
    }
    report(state, bytes);
}
BENCHMARK(BM_EncodeFullLibrary)->Unit(benchmark::kMillisecond);

void BM_DecodeFullLibrary(benchmark::State& state)
{
    const QByteArray data =
        LibraryCodec::encode(makeLibrary(Library::maximumGroups, Library::maximumPinsPerGroup));
    for (auto _ : state) {
        Library library = LibraryCodec::decode(data);
        benchmark::DoNotOptimize(library.groups.size());
    }
    report(state, data.size());
}
BENCHMARK(BM_DecodeFullLibrary)->Unit(benchmark::kMillisecond);

void BM_WriteNearLimit(benchmark::State& state)
{
    QTemporaryDir dir;
    const LibraryDisk disk(dir.filePath(QStringLiteral("Vantorel/library-v1.json")));
    const Library library = nearLimitLibrary();
    for (auto _ : state)
        disk.write(library);
    state.counters["pins"] = double(library.groups.size() * library.groups[0].pins.size());
    report(state, QFileInfo(disk.path()).size());
}
BENCHMARK(BM_WriteNearLimit)->Unit(benchmark::kMillisecond);

void BM_ReadNearLimit(benchmark::State& state)
{
    QTemporaryDir dir;
    const LibraryDisk disk(dir.filePath(QStringLiteral("Vantorel/library-v1.json")));
    disk.write(nearLimitLibrary());
    for (auto _ : state) {
        Library library = disk.read();
        benchmark::DoNotOptimize(library.groups.size());
    }
    report(state, QFileInfo(disk.path()).size());
}
BENCHMARK(BM_ReadNearLimit)->Unit(benchmark::kMillisecond);

// A full history and usage map: every launch removes, inserts, trims and sanitizes.
void BM_RecordLaunch(benchmark::State& state)
{
    Library library = makeLibrary(10, 100);
    for (int i = 0; i < Library::maximumUsageEntries; ++i)
        library.recordLaunch(Location::file(QStringLiteral("/apps/App %1.app").arg(i)), QStringLiteral("App"),
                             Date{double(i)});
    int i = 0;
    for (auto _ : state) {
        library.recordLaunch(Location::file(QStringLiteral("/apps/App %1.app").arg(i % 1500)),
                             QStringLiteral("App"), Date{double(Library::maximumUsageEntries + i)});
        ++i;
    }
    state.counters["history"] = double(library.history.size());
    state.counters["usage"] = double(library.usage->size());
}
BENCHMARK(BM_RecordLaunch)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
