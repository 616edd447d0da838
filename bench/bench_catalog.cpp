// Scans a generated tree of 2,000 application bundles and, for comparison, lists the same tree
// with find(1). Both run on a warm cache; compare "scan" with "find" in the output.

#include "Core/CatalogScanner.h"
#include "Platform/Linux/LinuxBundleInfo.h"
#include "support/CatalogFixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace CatalogFixture;

namespace {

constexpr int bundleCount = 2000;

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
    QList<Location> locations() const
    {
        QList<Location> locations;
        for (const QString& root : m_roots)
            locations.append(Location::file(root));
        return locations;
    }

private:
    // Bundles lie from directly in a root to seven folders down, in folders of a few dozen.
    void makeBundle(int i)
    {
        QString folder = m_roots.at(i % 3);
        const int depth = i % 8;
        for (int level = 0; level < depth; ++level)
            folder += QStringLiteral("/Group%1-%2").arg(level).arg((i / (level + 3)) % 4);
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
        makeApp(app, info, i % 2 ? PlistFormat::binary : PlistFormat::xml);
        writeFile(app + QStringLiteral("/Contents/PkgInfo"), "APPL????");
        writeFile(app + QStringLiteral("/Contents/Resources/AppIcon.icns"), QByteArray(64, 'x'));
        writeFile(app + QStringLiteral("/Contents/_CodeSignature/CodeResources"), "<plist/>");
        if (i % 4 == 0)
            writeStrings(app, QStringLiteral("en"), "\"CFBundleDisplayName\" = \"Localized App\";");
    }

    QTemporaryDir m_dir;
    QStringList m_roots;
};

const Tree& tree()
{
    static const Tree instance;
    return instance;
}

void scan(benchmark::State& state)
{
    const LinuxBundleInfo reader({QStringLiteral("en")});
    const QList<Location> roots = tree().locations();
    if (CatalogScanner::scan(roots, reader).size() != bundleCount) // also warms the cache
        state.SkipWithError("the scan did not find every bundle");
    for (auto _ : state)
        benchmark::DoNotOptimize(CatalogScanner::scan(roots, reader));
    state.counters["bundles"] = bundleCount;
}

void find(benchmark::State& state)
{
    QStringList arguments = tree().roots();
    arguments << QStringLiteral("-maxdepth") << QStringLiteral("11") << QStringLiteral("-name")
              << QStringLiteral("*.app");
    auto run = [&arguments] {
        QProcess process;
        process.start(QStringLiteral("find"), arguments);
        process.waitForFinished(-1);
        return process.readAllStandardOutput().count('\n');
    };
    if (run() != bundleCount)
        state.SkipWithError("find did not list every bundle");
    for (auto _ : state)
        benchmark::DoNotOptimize(run());
}

} // namespace

BENCHMARK(scan)->Name("scan")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(find)->Name("find")->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    tree();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
