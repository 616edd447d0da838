/*
 * Keeps one domain's settings twice: as a property list tree, which is what gets saved, and as the
 * QVariants that tree reads as, which answer lookups. The constructor loads both from the domain's
 * file. An accepted change goes to the tree first, then to the map, then out to disk as the whole
 * tree. A file that could not be read raises a flag, and the write path has to move that file away
 * before it may put a new one there. Without a file path the same steps run in memory alone.
 */
#include "Platform/Linux/PlistKeyValueStore.h"

#include "Core/AtomicFile.h"
#include "Core/BuildInfo.h"
#include "Core/UuidText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QStandardPaths>

#include <plist/plist.h>

#include <cstdlib>
#include <limits>

namespace {

// QLoggingCategory keeps the pointer it is given and does not copy the text, so the name has to
// live in an object that lasts as long as the category.
const QByteArray settingsCategoryName = QByteArray(BuildInfo::bundleIdentifier) + ".Settings";

// A settings file is a few kilobytes; anything this large is not one of ours.
constexpr qint64 maximumFileSize = 16 * 1024 * 1024;
// Settings count time as the library file does.
constexpr auto dateForm = PlistValues::DateForm::referenceSeconds;

} // namespace

Q_LOGGING_CATEGORY(lcSettingsStore, settingsCategoryName.constData())

namespace {

// Null for a value that has no form in a property list.
plist_t toNode(const QVariant& value, int depth)
{
    // Bounds the recursion. A null from any level makes each caller free its half-built container
    // and return null too, so a value is stored whole or not at all.
    if (depth > PlistValues::maximumDepth)
        return nullptr;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return plist_new_bool(value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        // A negative number goes in as its 64-bit pattern, -1 as 2^64 - 1. PlistValues tells the
        // two apart on the way back and yields -1 again.
        return plist_new_uint(uint64_t(value.toLongLong()));
    case QMetaType::ULongLong: {
        const qulonglong number = value.toULongLong();
        if (number > qulonglong(std::numeric_limits<qint64>::max()))
            return plist_new_real(double(number)); // reads back as such a value from a file does
        return plist_new_uint(number);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return plist_new_real(value.toDouble());
    case QMetaType::QString:
        return plist_new_string(value.toString().toUtf8().constData());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return plist_new_data(bytes.constData(), uint64_t(bytes.size()));
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        plist_t array = plist_new_array();
        for (const QVariant& element : value.toList()) {
            plist_t item = toNode(element, depth + 1);
            if (!item) {
                plist_free(array);
                return nullptr;
            }
            // The array owns the item from here on, so freeing the array on a later failure frees
            // the items already added.
            plist_array_append_item(array, item);
        }
        return array;
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        plist_t dict = plist_new_dict();
        // A hash becomes a sorted map here, so its entries enter the tree in key order and not in
        // hash order.
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            // libplist takes keys as C strings, so "a", NUL, "b" would be stored under "a" and
            // could replace a real entry of that name.
            plist_t item = it.key().contains(QChar(0)) ? nullptr : toNode(it.value(), depth + 1);
            if (!item) {
                plist_free(dict);
                return nullptr;
            }
            plist_dict_set_item(dict, it.key().toUtf8().constData(), item);
        }
        return dict;
    }
    default:
        return nullptr;
    }
}

// A binary list can hold a key twice. The last copy is the one that reads (as the XML reader
// keeps it too), so the earlier copies leave the tree: a later set then changes what reads, and
// the file is written with the key once. The entries are removed rather than the survivors
// copied: libplist's copy of a text holding U+0000 keeps its length but not its bytes.
void removeRepeatedKeys(plist_t dictionary)
{
    // Counting comes first and removal second, because taking entries out during the walk would
    // pull them from under the iterator. A key counted three times is removed twice below, which
    // leaves its last copy.
    QHash<QByteArray, int> copies;
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(dictionary, &iterator);
    while (iterator) {
        char* key = nullptr;
        plist_dict_next_item(dictionary, iterator, &key, nullptr);
        if (!key)
            break;
        ++copies[QByteArray(key)];
        std::free(key);
    }
    std::free(iterator);
    // Removing a key takes its first copy away.
    for (auto it = copies.cbegin(); it != copies.cend(); ++it) {
        for (int extra = 1; extra < it.value(); ++extra)
            plist_dict_remove_item(dictionary, it.key().constData());
    }
}

} // namespace

PlistKeyValueStore::PlistKeyValueStore(const QString& domain, const QString& folder)
    : m_domain(domain), m_root(plist_new_dict())
{
    // Returning here leaves the folder and file path empty, which is what turns off writing and
    // the reading of other domains. The tree is already an empty dictionary, so set and remove
    // still work.
    if (!isValidDomainName(domain)) {
        qCWarning(lcSettingsStore, "Settings domain name refused; settings are kept in memory only");
        return;
    }
    m_folder =
        folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) : folder;
    if (m_folder.isEmpty())
        return;
    m_filePath = fileOfDomain(domain);
    Contents contents = read(m_filePath);
    switch (contents.state) {
    case FileState::missing:
        break;
    case FileState::unreadable:
        qCWarning(lcSettingsStore, "Settings file could not be read; the settings start empty");
        // The tree stays empty, so saving it straight over this file would destroy what the file
        // holds. The flag makes the first write move the file aside.
        m_unreadableFileInPlace = true;
        break;
    case FileState::read:
        m_root = std::move(contents.root);
        m_values = std::move(contents.values);
        m_exists = true;
        break;
    }
}

PlistKeyValueStore::~PlistKeyValueStore() = default;

bool PlistKeyValueStore::isValidDomainName(const QString& domain)
{
    return !domain.isEmpty() && domain != QLatin1String(".") && domain != QLatin1String("..") &&
           !domain.contains(QLatin1Char('/')) && !domain.contains(QChar(0));
}

QString PlistKeyValueStore::fileOfDomain(const QString& domain) const
{
    // Expects a checked domain name and a folder that is set; the name is joined in unchanged.
    return m_folder + QLatin1Char('/') + domain + QStringLiteral(".plist");
}

PlistKeyValueStore::Contents PlistKeyValueStore::read(const QString& path)
{
    // exists() follows links and is false for a dangling one. The second test makes such a link
    // count as unreadable, not missing, so it is set aside before a write.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return {FileState::missing, nullptr, {}};
    const std::optional<QByteArray> bytes = PlistValues::readFile(path, maximumFileSize);
    Plist root = bytes ? PlistValues::parse(*bytes) : nullptr;
    if (!root || plist_get_node_type(root.get()) != PLIST_DICT)
        return {FileState::unreadable, nullptr, {}};
    // Has to come before the conversion and before the tree is kept, so that tree and map agree on
    // one entry per key.
    removeRepeatedKeys(root.get());
    std::optional<QVariant> values = PlistValues::toVariant(root.get(), dateForm);
    if (!values)
        return {FileState::unreadable, nullptr, {}};
    return {FileState::read, std::move(root), values->toMap()};
}

QVariant PlistKeyValueStore::object(const QString& key) const
{
    return m_values.value(key);
}

void PlistKeyValueStore::set(const QString& key, const QVariant& value)
{
    if (!value.isValid()) {
        remove(key);
        return;
    }
    if (key.contains(QChar(0))) {
        qCWarning(lcSettingsStore, "A setting name cannot hold a NUL character");
        return;
    }
    // Built before anything is touched, so a refused value leaves the old setting in both the tree
    // and the map.
    plist_t node = toNode(value, 0);
    if (!node) {
        qCWarning(lcSettingsStore, "A value of type %s cannot be stored as a setting", value.typeName());
        return;
    }
    const QByteArray name = key.toUtf8();
    // The tree takes ownership of the node and drops any earlier value of this key. The node stays
    // valid for the conversion on the next line.
    plist_dict_set_item(m_root.get(), name.constData(), node);
    // The map gets the value as read back from the node, not as passed in, so a lookup now gives
    // what a reload would: an int 5 comes back as a qint64, a float as a double.
    m_values.insert(QString::fromUtf8(name), PlistValues::toVariant(node, dateForm).value_or(QVariant()));
    m_exists = true;
    write();
}

void PlistKeyValueStore::remove(const QString& key)
{
    const QByteArray name = key.toUtf8();
    // The tree decides whether the key is present, since it may hold a node that has no QVariant
    // form and is absent from the map. The NUL test keeps a name such as "a", NUL, "b" from
    // matching "a".
    if (key.contains(QChar(0)) || !plist_dict_get_item(m_root.get(), name.constData()))
        return;
    plist_dict_remove_item(m_root.get(), name.constData());
    m_values.remove(QString::fromUtf8(name));
    write();
}

std::optional<QVariantMap> PlistKeyValueStore::persistentDomain(const QString& domain) const
{
    if (domain == m_domain)
        return m_exists ? std::optional(m_values) : std::nullopt;
    if (!isValidDomainName(domain) || m_folder.isEmpty())
        return std::nullopt;
    Contents contents = read(fileOfDomain(domain));
    if (contents.state != FileState::read)
        return std::nullopt;
    return std::move(contents.values);
}

bool PlistKeyValueStore::setAsideUnreadableFile()
{
    const QString aside = m_filePath + QStringLiteral(".corrupt-") + UuidText::text(QUuid::createUuid());
    // QFile::rename does not replace an existing file, and the fresh UUID gives each attempt its
    // own name.
    if (QFile::rename(m_filePath, aside)) {
        qCWarning(lcSettingsStore, "Unreadable settings file kept as %s",
                  qPrintable(QFileInfo(aside).fileName()));
        return true;
    }
    const QFileInfo gone(m_filePath);
    // The rename also fails when the file has vanished in the meantime. Nothing is left to
    // preserve then, so the write may go ahead.
    if (!gone.exists() && !gone.isSymLink())
        return true;
    qCWarning(lcSettingsStore, "Could not set the unreadable settings file aside; not writing over it");
    return false;
}

void PlistKeyValueStore::write()
{
    if (m_filePath.isEmpty())
        return;
    if (m_unreadableFileInPlace) {
        // The flag stays up after a failure, so the next write tries the move again; until it
        // succeeds, changes live in memory only.
        if (!setAsideUnreadableFile())
            return;
        m_unreadableFileInPlace = false;
    }
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(m_root.get(), &xml, &length);
    // Copies the text, so libplist's buffer can be freed before the file is written.
    const QByteArray bytes(xml, qsizetype(length));
    plist_to_xml_free(xml);

    // A failed save leaves the change in memory. As the whole tree is written each time, the next
    // successful write includes it.
    QDir().mkpath(m_folder);
    // The reason is the system's own wording and names no path.
    if (const std::optional<QString> reason = AtomicFile::replace(m_filePath, bytes))
        qCWarning(lcSettingsStore, "Could not save settings: %s", qPrintable(*reason));
}
