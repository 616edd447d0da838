/*
 * Feeds one input to each outside-data reader and counts what it took. The three property list
 * functions first check the parsed tree's depth, then put the bytes where their reader looks for
 * them under a shared scratch folder and run it. The library function works in memory and turns a
 * refusal into -1. The folder lives as long as the process, so files stay between calls unless a
 * function removes them.
 */
#include "fuzz/FuzzTargets.h"

#include "Core/LibraryCodec.h"
#include "Core/LibraryError.h"
#include "Platform/Linux/AppBundle.h"
#include "Platform/Linux/LinuxBundleInfo.h"
#include "Platform/Linux/PlistKeyValueStore.h"
#include "Platform/Linux/PlistValues.h"
#include "support/PlistTree.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <plist/plist.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

const QString domain = QStringLiteral("org.vantorel.Fuzz");

// One scratch folder for the process; each input replaces the files in it.
const QTemporaryDir& scratch()
{
    static const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/vantorel-fuzz-XXXXXX"));
    return folder;
}

QString scratchPath(const QString& relative)
{
    return scratch().path() + QLatin1Char('/') + relative;
}

void put(const QString& path, QByteArrayView data)
{
    // Drops the last path section, so /tmp/x/Info.plist gives /tmp/x. This also makes the scratch
    // folder again after settingsFile removed it.
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(data.constData(), data.size());
}

// What the parser was let to build must be as shallow as the check before it promised.
void checkNesting(QByteArrayView data)
{
    // Data that does not parse gives a null root and passes, since there is no tree to measure.
    const PlistValues::Node root = PlistValues::parse(data.toByteArray());
    if (root && PlistTree::depth(root.get()) > PlistValues::maximumDepth + 1)
        std::abort();
}

const QString infoApp = QStringLiteral("Info.app");
const QString stringsApp = QStringLiteral("Strings.app");

} // namespace

namespace FuzzTargets {

qsizetype settingsFile(QByteArrayView data)
{
    checkNesting(data);
    const QString file = scratchPath(domain + QStringLiteral(".plist"));
    put(file, data);
    PlistKeyValueStore store(domain, scratch().path());
    // Taken before the set below, so the added "fuzz" key is not counted. A domain that can't be
    // read counts as 0.
    const qsizetype count = store.persistentDomain(domain).value_or(QVariantMap()).size();
    // Writing back what was read (and setting an unreadable file aside) is part of the reader.
    store.set(QStringLiteral("fuzz"), true);
    // Files left by one input, including those the store wrote, must not reach the next; put()
    // makes the folder again.
    QDir(scratch().path()).removeRecursively();
    return count;
}

qsizetype infoPlist(QByteArrayView data)
{
    checkNesting(data);
    const QString bundle = scratchPath(infoApp);
    put(bundle + QStringLiteral("/Contents/Info.plist"), data);
    const std::optional<BundleInfo::Bundle> read = LinuxBundleInfo({QStringLiteral("en")}).bundle(bundle);
    // The same bundle goes through the second reader as well. Its results are dropped: only
    // running it on this input matters.
    const AppBundle::Info info = AppBundle::readInfo(bundle);
    AppBundle::executablePath(bundle, info);
    return read ? read->info.size() : 0;
}

qsizetype infoPlistStrings(QByteArrayView data)
{
    checkNesting(data);
    const QString bundle = scratchPath(stringsApp);
    static const bool laidOut = [&bundle] {
        put(bundle + QStringLiteral("/Contents/Info.plist"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
            "<key>CFBundleExecutable</key><string>Strings</string>"
            "<key>CFBundleName</key><string>Strings</string></dict></plist>");
        return true;
    }();
    Q_UNUSED(laidOut);
    put(bundle + QStringLiteral("/Contents/Resources/en.lproj/InfoPlist.strings"), data);
    const std::optional<BundleInfo::Bundle> read = LinuxBundleInfo({QStringLiteral("en")}).bundle(bundle);
    return read ? read->localizedInfo.size() : 0;
}

qsizetype libraryFile(QByteArrayView data)
{
    try {
        // Decoding, checking and encoding share one try, so a LibraryError from any of them gives
        // -1. Another exception type is not caught and leaves the function.
        Library library = LibraryCodec::decode(data.toByteArray());
        library.validate();
        library.sanitizeHistory();
        LibraryCodec::encode(library);
        qsizetype pins = 0;
        for (const PinGroup& group : library.groups)
            pins += group.pins.size();
        return pins;
    } catch (const LibraryError&) {
        return -1;
    }
}

} // namespace FuzzTargets
