#include "Platform/Linux/PlistKeyValueStore.h"

#include "Core/BuildInfo.h"
#include "Core/Logging.h"
#include "Core/UuidText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <plist/plist.h>

#include <cstdlib>
#include <limits>

namespace {

const QByteArray settingsCategoryName = QByteArray(BuildInfo::bundleIdentifier) + ".Settings";

// A settings file is a few kilobytes; anything this large is not one of ours.
constexpr qint64 maximumFileSize = 16 * 1024 * 1024;
// Deeper nesting is no setting either; refusing it keeps every conversion's stack small.
constexpr int maximumDepth = 100;

} // namespace

Q_LOGGING_CATEGORY(lcSettingsStore, settingsCategoryName.constData())

namespace {

// libplist keeps every integer as 64 bits without a sign. Whether one with the top bit set was
// negative or a large unsigned value in the file only shows in its written form.
bool isLargeUnsigned(plist_t node)
{
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(node, &xml, &length);
    const bool large = xml && !QByteArrayView(xml, length).contains("<integer>-");
    plist_to_xml_free(xml);
    return large;
}

// An invalid QVariant for a node that has no form here; tooDeep is set when the nesting is
// beyond what a settings file holds.
QVariant toVariant(plist_t node, int depth, bool& tooDeep)
{
    if (depth > maximumDepth) {
        tooDeep = true;
        return {};
    }
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return bool(value);
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        if (value > uint64_t(std::numeric_limits<qint64>::max()) && isLargeUnsigned(node))
            return double(value);
        return qint64(value);
    }
    case PLIST_UID: {
        uint64_t value = 0;
        plist_get_uid_val(node, &value);
        if (value > uint64_t(std::numeric_limits<qint64>::max()))
            return double(value);
        return qint64(value);
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return value;
    }
    case PLIST_DATE: {
        int32_t seconds = 0;
        int32_t microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        return double(seconds) + double(microseconds) / 1e6;
    }
    case PLIST_STRING: {
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        return QString::fromUtf8(text, qsizetype(length));
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        return QByteArray(bytes, qsizetype(length));
    }
    case PLIST_ARRAY: {
        QVariantList list;
        const uint32_t count = plist_array_get_size(node);
        for (uint32_t i = 0; i < count && !tooDeep; ++i) {
            QVariant element = toVariant(plist_array_get_item(node, i), depth + 1, tooDeep);
            if (element.isValid())
                list.append(std::move(element));
        }
        return list;
    }
    case PLIST_DICT: {
        QVariantMap map;
        plist_dict_iter iterator = nullptr;
        plist_dict_new_iter(node, &iterator);
        while (iterator && !tooDeep) {
            char* key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, iterator, &key, &value);
            if (!key)
                break;
            QVariant converted = value ? toVariant(value, depth + 1, tooDeep) : QVariant();
            if (converted.isValid())
                map.insert(QString::fromUtf8(key), std::move(converted));
            std::free(key);
        }
        std::free(iterator);
        return map;
    }
    default:
        return {};
    }
}

// Null for a value that has no form in a property list.
plist_t toNode(const QVariant& value, int depth)
{
    if (depth > maximumDepth)
        return nullptr;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return plist_new_bool(value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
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
            plist_array_append_item(array, item);
        }
        return array;
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        plist_t dict = plist_new_dict();
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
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

} // namespace

void PlistKeyValueStore::PlistDeleter::operator()(void* node) const
{
    plist_free(node);
}

PlistKeyValueStore::PlistKeyValueStore(const QString& domain, const QString& folder)
    : m_domain(domain), m_root(plist_new_dict())
{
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
    return m_folder + QLatin1Char('/') + domain + QStringLiteral(".plist");
}

PlistKeyValueStore::Contents PlistKeyValueStore::read(const QString& path)
{
    QFile file(path);
    if (!file.exists() && !QFileInfo(path).isSymLink())
        return {FileState::missing, nullptr, {}};
    if (!file.open(QIODevice::ReadOnly) || file.size() > maximumFileSize)
        return {FileState::unreadable, nullptr, {}};
    const QByteArray bytes = file.readAll();
    plist_t parsed = nullptr;
    if (!bytes.isEmpty() && bytes.size() <= maximumFileSize)
        plist_from_memory(bytes.constData(), uint32_t(bytes.size()), &parsed);
    Plist root(parsed);
    if (!root || plist_get_node_type(root.get()) != PLIST_DICT)
        return {FileState::unreadable, nullptr, {}};
    bool tooDeep = false;
    QVariantMap values = toVariant(root.get(), 0, tooDeep).toMap();
    if (tooDeep)
        return {FileState::unreadable, nullptr, {}};
    return {FileState::read, std::move(root), std::move(values)};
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
    plist_t node = toNode(value, 0);
    if (!node) {
        qCWarning(lcSettingsStore, "A value of type %s cannot be stored as a setting", value.typeName());
        return;
    }
    const QByteArray name = key.toUtf8();
    plist_dict_set_item(m_root.get(), name.constData(), node);
    bool tooDeep = false;
    m_values.insert(QString::fromUtf8(name), toVariant(node, 0, tooDeep));
    m_exists = true;
    write();
}

void PlistKeyValueStore::remove(const QString& key)
{
    const QByteArray name = key.toUtf8();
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
    if (QFile::rename(m_filePath, aside)) {
        qCWarning(lcSettingsStore, "Unreadable settings file kept as %s",
                  qPrintable(QFileInfo(aside).fileName()));
        return true;
    }
    const QFileInfo gone(m_filePath);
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
        if (!setAsideUnreadableFile())
            return;
        m_unreadableFileInPlace = false;
    }
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(m_root.get(), &xml, &length);
    const QByteArray bytes(xml, qsizetype(length));
    plist_to_xml_free(xml);

    QDir().mkpath(m_folder);
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        qCWarning(lcSettingsStore, "Could not save settings: %s", Logging::privateValue);
}
