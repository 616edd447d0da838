// Scans a generated tree of 2,000 application bundles, and one of 2,000 desktop entries, and
// for comparison lists the same trees with find(1). All run on a warm cache; compare "scan"
// with "find", and "desktop entries: scan" with "desktop entries: find", in the output.

#include "Core/CatalogScanner.h"
#include "Platform/Linux/LinuxBundleInfo.h"
#include "support/CatalogFixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace CatalogFixture;

namespace {

// Both trees hold this many items, and the checks before each timed loop compare against it. The
// depth, root and NoDisplay patterns below are all derived from the index modulo small numbers, so
// they hold for another count too.
constexpr int bundleCount = 2000;

// Gives the scanner the same folders, in the same order, that find gets as plain paths.
QList<Location> locationsOf(const QStringList& folders)
{
    QList<Location> locations;
    for (const QString& folder : folders)
        locations.append(Location::file(folder));
    return locations;
}

// Writes its bundles to disk in the constructor; the temporary directory owns them and deletes
// them when the object goes, so a Tree must outlive every scan of its roots.
class Tree {
public:
    Tree()
    {
        for (int r = 0; r < 3; ++r)
            m_roots.append(m_dir.path() + QStringLiteral("/Root%1").arg(r));
        for (int i = 0; i < bundleCount; ++i)
            makeBundle(i);
    }
    const QStringList& roots() const { return m_roots; }
    QList<Location> locations() const { return locationsOf(m_roots); }

private:
    // Bundles lie from directly in a root to seven folders down, in folders of a few dozen.
    void makeBundle(int i)
    {
        // For i = 13 the root is 13 % 3 = 1 and the depth 13 % 8 = 5; the group numbers are 13/3 %
        // 4 = 0, then 3, 2, 2 and 1, giving Root1/Group0-0/Group1-3/Group2-2/Group3-2/Group4-1/App
        // 13.app.
        QString folder = m_roots.at(i % 3);
        const int depth = i % 8;
        for (int level = 0; level < depth; ++level)
            folder += QStringLiteral("/Group%1-%2").arg(level).arg((i / (level + 3)) % 4);
        // The index in the name and in the identifier keeps the bundles distinct, which the count
        // checks rely on: two equal paths would leave fewer than bundleCount on disk.
        const QString name = QStringLiteral("App %1").arg(i);
        const QString app = folder + QLatin1Char('/') + name + QStringLiteral(".app");
        QVariantMap info = appInfo(name, QStringLiteral("org.example.app%1").arg(i));
        info.insert(QStringLiteral("CFBundleShortVersionString"), QStringLiteral("1.%1").arg(i % 17));
        info.insert(QStringLiteral("CFBundleVersion"), QString::number(i));
        info.insert(QStringLiteral("CFBundleIconFile"), QStringLiteral("AppIcon"));
        info.insert(QStringLiteral("CFBundlePackageType"), QStringLiteral("APPL"));
        info.insert(QStringLiteral("LSMinimumSystemVersion"), QStringLiteral("13.0"));
        info.insert(QStringLiteral("LSApplicationCategoryType"),
                    QStringLiteral("public.app-category.utilities"));
        info.insert(QStringLiteral("NSHighResolutionCapable"), true);
        info.insert(QStringLiteral("CFBundleDocumentTypes"),
                    QVariantList{QVariantMap{{QStringLiteral("CFBundleTypeName"), QStringLiteral("Document")},
                                             {QStringLiteral("CFBundleTypeRole"), QStringLiteral("Editor")},
                                             {QStringLiteral("LSItemContentTypes"),
                                              QVariantList{QStringLiteral("public.plain-text")}}}});
        // Odd bundles get a binary property list and even ones XML, so one scan meets both formats
        // in equal number.
        makeApp(app, info, i % 2 ? PlistFormat::binary : PlistFormat::xml);
        writeFile(app + QStringLiteral("/Contents/PkgInfo"), "APPL????");
        writeFile(app + QStringLiteral("/Contents/Resources/AppIcon.icns"), QByteArray(64, 'x'));
        writeFile(app + QStringLiteral("/Contents/_CodeSignature/CodeResources"), "<plist/>");
        // A quarter of the bundles, 500 of 2000, carry a strings file; as multiples of 4 are even,
        // these are all bundles with an XML property list.
        if (i % 4 == 0)
            writeStrings(app, QStringLiteral("en"), "\"CFBundleDisplayName\" = \"Localized App\";");
    }

    QTemporaryDir m_dir;
    QStringList m_roots;
};

// Built on the first call and shared by the scan and find benchmarks, so both walk the very same
// files.
const Tree& tree()
{
    static const Tree instance;
    return instance;
}

// Desktop entries as a desktop has them: most flat in the system's folder, some in the user's
// and the Flatpak export folder, a few in a subfolder; each with a dozen translated names and
// comments, as packaged entries carry.
class EntryTree {
public:
    EntryTree()
    {
        const QStringList folders{QStringLiteral("/home/applications"),
                                  QStringLiteral("/usr/share/applications"),
                                  QStringLiteral("/flatpak/exports/share/applications")};
        for (const QString& folder : folders)
            m_roots.append(m_dir.path() + folder);
        for (int i = 0; i < bundleCount; ++i) {
            // Of every 20 entries one goes to the user's folder, one to the Flatpak folder and 18
            // to the system's, one of those in the kde subfolder. With 2000 entries that is 100,
            // 100 and 1800; i = 41 gives 41 % 20 = 1 and so the Flatpak folder.
            const int root = i % 20 == 0 ? 0 : i % 20 == 1 ? 2 : 1;
            const QString subfolder = i % 20 == 2 ? QStringLiteral("/kde") : QString();
            writeFile(m_roots.at(root) + subfolder + QStringLiteral("/org.example.App%1.desktop").arg(i),
                      entryText(i));
        }
        // A file that is no entry, in the fullest folder: it must not add to either count.
        writeFile(m_roots.at(1) + QStringLiteral("/mimeinfo.cache"), "[MIME Cache]\ntext/plain=a.desktop;\n");
    }
    const QStringList& roots() const { return m_roots; }
    QList<Location> locations() const { return locationsOf(m_roots); }

private:
    static QByteArray entryText(int i)
    {
        QByteArray text = "[Desktop Entry]\nType=Application\nVersion=1.0\nName=App " +
                          QByteArray::number(i) +
                          "\nGenericName=Example Application\nComment=Does example things\n";
        for (const char* language :
             {"de", "es", "fr", "it", "ja", "nl", "pl", "pt_BR", "ru", "sv", "zh_CN", "uk"}) {
            text +=
                "Name[" + QByteArray(language) + "]=App " + QByteArray::number(i) + " (" + language + ")\n";
            text += "Comment[" + QByteArray(language) + "]=Does example things in " + language + "\n";
        }
        text += "Exec=true %U\nIcon=org.example.App" + QByteArray::number(i) +
                "\nTerminal=false\nCategories=GTK;Utility;TextEditor;\nMimeType=text/plain;\n"
                "Keywords=example;app;\nStartupNotify=true\n";
        // Appended last, yet still part of the [Desktop Entry] group, as no other group is opened.
        // It marks 40 of 2000 entries; scanEntries subtracts the same fiftieth, so change both
        // together.
        if (i % 50 == 0)
            text += "NoDisplay=true\n";
        return text;
    }

    QTemporaryDir m_dir;
    QStringList m_roots;
};

const EntryTree& entryTree()
{
    static const EntryTree instance;
    return instance;
}

// find(1) over the roots for files with this name pattern: the number it lists.
qsizetype findNames(const QStringList& roots, const QStringList& extra)
{
    // Starting the process and collecting its output are part of the time. If find cannot start,
    // the output is empty and the result 0, which the callers' checks report. Counting line ends
    // works because no generated path contains one.
    QProcess process;
    // The roots go first, since find expects its starting folders before the tests.
    process.start(QStringLiteral("find"), roots + extra);
    process.waitForFinished(-1);
    return process.readAllStandardOutput().count('\n');
}

void scan(benchmark::State& state)
{
    const LinuxBundleInfo reader({QStringLiteral("en")});
    const QList<Location> roots = tree().locations();
    // After SkipWithError the loop below runs no iterations, so no return is needed.
    if (CatalogScanner::scan(roots, reader).size() != bundleCount) // also warms the cache
        state.SkipWithError("the scan did not find every bundle");
    for (auto _ : state)
        benchmark::DoNotOptimize(CatalogScanner::scan(roots, reader));
    state.counters["bundles"] = bundleCount;
}

void find(benchmark::State& state)
{
    // The deepest bundle lies eight levels below its root, seven groups and the bundle itself, so
    // a limit of 11 reaches all of them.
    const QStringList arguments{QStringLiteral("-maxdepth"), QStringLiteral("11"), QStringLiteral("-name"),
                                QStringLiteral("*.app")};
    if (findNames(tree().roots(), arguments) != bundleCount)
        state.SkipWithError("find did not list every bundle");
    // The work happens in a child process, so compare elapsed time: this process's CPU time leaves
    // find's own out.
    for (auto _ : state)
        benchmark::DoNotOptimize(findNames(tree().roots(), arguments));
}

void scanEntries(benchmark::State& state)
{
    const LinuxBundleInfo reader({QStringLiteral("en")});
    const QList<Location> roots = entryTree().locations();
    // Every fiftieth entry is NoDisplay.
    if (CatalogScanner::scan(roots, reader).size() != bundleCount - bundleCount / 50)
        state.SkipWithError("the scan did not find every shown entry");
    for (auto _ : state)
        benchmark::DoNotOptimize(CatalogScanner::scan(roots, reader));
    // Counts the files read through, including the NoDisplay ones that the scan leaves out of its
    // result.
    state.counters["entries"] = bundleCount;
}

void findEntries(benchmark::State& state)
{
    const QStringList arguments{QStringLiteral("-name"), QStringLiteral("*.desktop")};
    // Unlike the scan, find looks at names alone, so it lists the NoDisplay entries too and the
    // full 2000 are expected.
    if (findNames(entryTree().roots(), arguments) != bundleCount)
        state.SkipWithError("find did not list every entry");
    for (auto _ : state)
        benchmark::DoNotOptimize(findNames(entryTree().roots(), arguments));
}

} // namespace

BENCHMARK(scan)->Name("scan")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(find)->Name("find")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(scanEntries)->Name("desktop entries: scan")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(findEntries)->Name("desktop entries: find")->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Both trees are written before any benchmark starts, even if a filter selects only one of
    // them, and after the application object exists.
    tree();
    entryTree();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
