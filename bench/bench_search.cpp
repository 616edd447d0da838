// How long one search takes over a launcher library at its limits (the installed applications
// plus up to 100 groups of 1000 shortcuts, with a full history and usage map) and over a small
// one of 2,500 entries.

#include "Core/LocalizedCompare.h"
#include "Core/SearchEngine.h"
#include "Core/UuidText.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <map>

namespace {

const char* const asciiWords[] = {
    "Photo",   "Studio",   "Pro",     "Notes",  "Mail",     "Text",    "Edit",    "Music",   "Calendar",
    "Preview", "Terminal", "Finder",  "Maps",   "Books",    "Keynote", "Pages",   "Numbers", "Safari",
    "Chess",   "Clock",    "Weather", "Stocks", "Podcasts", "Contact", "Voice",   "Memo",    "Disk",
    "Utility", "Console",  "Monitor", "Script", "Editor",   "Archive", "Font",    "Capture", "Image",
    "Color",   "Sync",     "Screen",  "Share",  "Home",     "Wallet",  "Journal", "Budget",  "Invoice",
    "Report",  "Draft",    "Project", "Travel", "Recipe",   "Garden",  "Video",   "Audio",   "Player",
    "Code",    "Visual",   "Word",    "Office", "Meeting",  "Chat",    "Game",    "Server",  "Backup",
    "Cloud",   "Design",   "Sketch",  "Paint",  "Viewer",   "Reader",  "Writer",  "Manager", "Tools",
};
const char* const accentedWords[] = {
    "Café",     "Crème",   "Brûlée", "Élan",   "Écran",   "Über",   "Straße", "Señor",
    "Niño",     "Mañana",  "Garçon", "Façade", "Déjà",    "Résumé", "Naïve",  "Øresund",
    "Ångström", "Smörgås", "Größe",  "Fête",   "Château", "Crêpe",  "Piñata", "Jalapeño",
    "Zoë",      "Málaga",  "Kraków", "Łódź",   "Škoda",   "Dvořák", "Ærø",    "Içel",
};

const char* const syllables[] = {
    "ka", "lo", "mi", "ne", "ra", "tu",  "vi",  "zo",  "ba",  "de",  "fi",  "go",  "ha",  "ju",  "pe",  "qui",
    "sa", "te", "wo", "xa", "yu", "bri", "cla", "dre", "flo", "gru", "pla", "sto", "tra", "ver", "mon", "lin",
};
const char* const accentedSyllables[] = {"cé", "rè", "mû", "nö", "fä", "lå",
                                         "pø", "sæ", "ñu", "çi", "žo", "ří"};

// A made-up word of two or three syllables, one in four with an accented one, so that the
// vocabulary is large and few names repeat, as in a real library.
QString madeUpWord(QRandomGenerator& random)
{
    QString word;
    const int count = 2 + random.bounded(2);
    const int accented = random.bounded(4) == 0 ? random.bounded(count) : -1;
    for (int i = 0; i < count; ++i) {
        word += QString::fromUtf8(i == accented
                                      ? accentedSyllables[random.bounded(int(std::size(accentedSyllables)))]
                                      : syllables[random.bounded(int(std::size(syllables)))]);
    }
    word[0] = word[0].toUpper();
    return word;
}

QString word(QRandomGenerator& random)
{
    switch (random.bounded(10)) {
    case 0:
    case 1:
        return QString::fromUtf8(accentedWords[random.bounded(int(std::size(accentedWords)))]);
    case 2:
    case 3:
    case 4:
    case 5:
        return madeUpWord(random);
    default:
        return QString::fromUtf8(asciiWords[random.bounded(int(std::size(asciiWords)))]);
    }
}

// One to four words; about one name in four has a number, alone or fused to a word.
QString name(QRandomGenerator& random)
{
    QStringList words;
    const int count = 1 + random.bounded(4);
    for (int i = 0; i < count; ++i)
        words.append(word(random));
    const int digits = random.bounded(8);
    if (digits == 0)
        words.append(QString::number(random.bounded(1, 2030)));
    else if (digits == 1)
        words.last().append(QString::number(random.bounded(1, 400)));
    return words.join(QLatin1Char(' '));
}

struct Corpus {
    QList<SearchEntry> entries;
    QList<LaunchRecord> history;
    QHash<QString, LaunchUsage> usage;
};

const Date now{760000000.0};

bool byNameThenID(const SearchEntry& a, const SearchEntry& b)
{
    const int byName = LocalizedCompare::compare(a.name, b.name);
    return byName != 0 ? byName < 0 : a.id < b.id;
}

// As the launcher builds them: the applications in catalog order (by name), then the shortcuts
// group by group, each group sorted by name.
Corpus makeCorpus(int size)
{
    QRandomGenerator random(20240611u + quint32(size));
    Corpus corpus;
    const int applications = std::min(2000, size / 5);
    const int groups = std::max(1, std::min(100, size / 1000));
    corpus.entries.reserve(size);
    for (int i = 0; i < applications; ++i) {
        const QString title = name(random);
        const QString path = QStringLiteral("/Applications/%1 %2.app").arg(title).arg(i);
        // The alias is the bundle's file name: mostly the name itself.
        const QString alias = random.bounded(5) == 0 ? name(random) : title;
        corpus.entries.append(
            {path, title, QStringLiteral("/Applications"), Location::file(path), std::nullopt, {alias}});
    }
    std::sort(corpus.entries.begin(), corpus.entries.end(), byNameThenID);
    const int shortcuts = size - applications;
    for (int group = 0; group < groups; ++group) {
        const qsizetype first = corpus.entries.size();
        const int end = shortcuts * (group + 1) / groups;
        for (int i = shortcuts * group / groups; i < end; ++i) {
            const QUuid id = QUuid::createUuidV5(QUuid(), QString::number(i));
            std::optional<Location> url;
            switch (random.bounded(8)) {
            case 0:
                url = Location::parse(QStringLiteral("https://example.com/page/%1").arg(i));
                break;
            case 1: // a target that could not be found
                break;
            default:
                url = Location::file(QStringLiteral("/Users/me/Documents/File %1.txt").arg(i));
            }
            corpus.entries.append(
                {UuidText::text(id), name(random), QStringLiteral("File · Work"), url, id, {}});
        }
        std::sort(corpus.entries.begin() + first, corpus.entries.end(), byNameThenID);
    }
    for (int i = 0; i < 1000; ++i) {
        const SearchEntry& entry = corpus.entries[random.bounded(int(corpus.entries.size()))];
        const Date opened = now.addingSeconds(-random.bounded(90.0) * 86400);
        corpus.usage.insert(entry.key(), {1 + random.bounded(200), opened});
        if (corpus.history.size() < 20)
            corpus.history.append({entry.key(), entry.name, opened});
    }
    return corpus;
}

const Corpus& corpus(int size)
{
    static std::map<int, Corpus> made;
    auto found = made.find(size);
    if (found == made.end())
        found = made.emplace(size, makeCorpus(size)).first;
    return found->second;
}

void searchLibrary(benchmark::State& state, int size, const QString& query)
{
    const Corpus& data = corpus(size);
    qsizetype results = 0;
    for (auto _ : state) {
        const QList<SearchEntry> found =
            SearchEngine::search(data.entries, query, data.history, data.usage, now);
        results = found.size();
        benchmark::DoNotOptimize(found.constData());
    }
    state.counters["results"] = double(results);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    struct Case {
        const char* label;
        const char* query;
    };
    const Case cases[] = {
        {"typical/s", "s"},
        {"typical/ph", "ph"},
        {"typical/not", "not"},
        {"typical/cafe", "cafe"},
        {"typical/studi", "studi"},
        {"typical/termin", "termin"},
        {"typical/xyz", "xyz"},
        {"two-token/photo st", "photo st"},
        {"two-token/cafe m", "cafe m"},
        {"everything/empty", ""},
    };
    for (int size : {2500, 100000}) {
        for (const Case& item : cases) {
            const QString query = QString::fromUtf8(item.query);
            const std::string label = std::string("search/") + std::to_string(size) + "/" + item.label;
            benchmark::RegisterBenchmark(label.c_str(), [size, query](benchmark::State& state) {
                searchLibrary(state, size, query);
            })->Unit(size >= 100000 ? benchmark::kMillisecond : benchmark::kMicrosecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
