// Our search beside fzf's on the same names, in one run. fzf is not part of the project's
// packages; install it first with
//
//     apt-get install fzf
//
// Each case writes the names of a list (those of bench_search) to a file, one a line, and times
// `fzf --filter QUERY` on it as a whole process (reading the file, matching and printing, on
// several threads), against our search in process over the same names as launcher entries with
// their index (median of a few runs each). "fzf_ms" is fzf's time, "ratio" fzf's time over ours.
#include "Core/SearchEngine.h"
#include "support/SearchCorpus.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>

namespace {

using Names = SearchCorpus::Names;
constexpr int runs = 7;

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The names of the list, one a line, in a file made once.
QString namesFile(Names names, int size)
{
    static std::map<std::pair<Names, int>, QString> made;
    QString& file = made[{names, size}];
    if (file.isEmpty()) {
        file = folder().filePath(QStringLiteral("names-%1-%2.txt").arg(int(names)).arg(size));
        QFile out(file);
        if (out.open(QIODevice::WriteOnly)) {
            for (const SearchEntry& entry : SearchCorpus::prepared(names, size).entries)
                out.write(entry.name.toUtf8() + '\n');
        }
    }
    return file;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void compare(benchmark::State& state, Names names, int size, const QString& query)
{
    const QString fzf = QStandardPaths::findExecutable(QStringLiteral("fzf"));
    if (fzf.isEmpty()) {
        state.SkipWithError("fzf is not installed (apt-get install fzf)");
        return;
    }
    const SearchCorpus& data = SearchCorpus::prepared(names, size);
    const QString file = namesFile(names, size);
    qsizetype ours = 0;
    qsizetype theirs = 0;
    std::vector<double> fzfSeconds;
    for (int run = 0; run < runs; ++run) {
        QProcess process;
        process.setStandardInputFile(file);
        QElapsedTimer clock;
        clock.start();
        process.start(fzf, {QStringLiteral("--filter"), query});
        process.waitForFinished(60000);
        const QByteArray output = process.readAllStandardOutput();
        fzfSeconds.push_back(double(clock.nsecsElapsed()) / 1e9);
        theirs = output.count('\n');
    }
    std::vector<double> ourSeconds;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const QList<SearchEntry> found = SearchEngine::search(data.entries, query, {}, {});
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        ourSeconds.push_back(seconds);
        state.SetIterationTime(seconds);
        ours = found.size();
    }
    state.counters["fzf_ms"] = median(fzfSeconds) * 1000;
    state.counters["ratio"] = median(fzfSeconds) / median(ourSeconds);
    state.counters["results"] = double(ours);
    state.counters["fzf_results"] = double(theirs);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const char* const queries[] = {"ph", "termin", "photo st", "xqzj", "e"};
    for (Names names : {Names::mixed, Names::nonLatin}) {
        for (int size : {10000, 100000, 1000000}) {
            for (const char* query : queries) {
                const std::string label = std::string("vs-fzf/") +
                                          (names == Names::mixed ? "mixed/" : "non-latin/") +
                                          std::to_string(size) + "/" + query;
                const QString text = QString::fromUtf8(query);
                benchmark::RegisterBenchmark(
                    label.c_str(),
                    [names, size, text](benchmark::State& state) { compare(state, names, size, text); })
                    ->UseManualTime()
                    ->Iterations(runs)
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
