// search-file FILE QUERY
//
// Runs one search over the names in FILE (UTF-8, one name per line) and prints the ranked names,
// one per line, on standard output and the time the search itself took on standard error, so
// that the engine can be compared side by side with other matchers on the same list. There is no
// launch history, as with the history setting off.

#include "Core/SearchEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: search-file FILE QUERY\n", stderr);
        return 2;
    }
    QFile file(arguments[1]);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "search-file: %s: %s\n", qPrintable(arguments[1]),
                     qPrintable(file.errorString()));
        return 1;
    }

    // Every line is an entry of its own: the line number is its id, and with no location also its
    // key, so equal names are all listed, in file order.
    QList<SearchEntry> entries;
    qsizetype lineNumber = 0;
    for (QByteArray line : file.readAll().split('\n')) {
        ++lineNumber;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        entries.append({.id = QStringLiteral("%1").arg(lineNumber, 10, 10, QLatin1Char('0')),
                        .name = QString::fromUtf8(line)});
    }

    // The launcher searches on every keystroke; set up what lasts between searches (the collator,
    // the folding table) before the clock starts.
    SearchEngine::search({{.id = QStringLiteral("warm-up"), .name = QStringLiteral("É")}},
                         QStringLiteral("e"), {});

    QElapsedTimer timer;
    timer.start();
    const QList<SearchEntry> results = SearchEngine::search(entries, arguments[2], {}, {});
    const qint64 elapsed = timer.nsecsElapsed();

    QByteArray out;
    for (const SearchEntry& entry : results) {
        out += entry.name.toUtf8();
        out += '\n';
    }
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    std::fprintf(stderr, "%.3f ms (%lld of %lld names)\n", double(elapsed) / 1e6, qlonglong(results.size()),
                 qlonglong(entries.size()));
    return 0;
}
