#include "Platform/Linux/LinuxBundleInfo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringDecoder>

#include <plist/plist.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

namespace {

// An information file larger than this is not a real one; it is not read into memory.
constexpr qint64 maximumFileSize = 8 * 1024 * 1024;

QByteArray readSmallFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray data;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= maximumFileSize) {
        data.resize(qsizetype(status.st_size));
        qsizetype done = 0;
        while (done < data.size()) {
            const ssize_t got = ::read(fd, data.data() + done, size_t(data.size() - done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += got;
        }
        data.truncate(done);
    }
    ::close(fd);
    return data;
}

struct PlistDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistPointer = std::unique_ptr<void, PlistDeleter>;

QString takeString(char* text)
{
    const QString value = QString::fromUtf8(text);
    std::free(text);
    return value;
}

QVariant toVariant(plist_t node, int depth)
{
    // Nesting this deep is no information dictionary; refusing it keeps the stack bounded.
    if (!node || depth > 64)
        return {};
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return bool(value);
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        return qint64(value);
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return value;
    }
    case PLIST_STRING: {
        char* value = nullptr;
        plist_get_string_val(node, &value);
        return takeString(value);
    }
    case PLIST_DATA: {
        char* value = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &value, &length);
        const QByteArray data(value, qsizetype(length));
        std::free(value);
        return data;
    }
    case PLIST_DATE: {
        int32_t seconds = 0;
        int32_t microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        // Property-list dates count from 2001-01-01 00:00:00 UTC.
        constexpr qint64 referenceMSecs = 978307200000;
        return QDateTime::fromMSecsSinceEpoch(referenceMSecs + qint64(seconds) * 1000 + microseconds / 1000,
                                              Qt::UTC);
    }
    case PLIST_ARRAY: {
        QVariantList list;
        const uint32_t size = plist_array_get_size(node);
        for (uint32_t i = 0; i < size; ++i)
            list.append(toVariant(plist_array_get_item(node, i), depth + 1));
        return list;
    }
    case PLIST_DICT: {
        QVariantMap map;
        plist_dict_iter iterator = nullptr;
        plist_dict_new_iter(node, &iterator);
        for (;;) {
            char* key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, iterator, &key, &value);
            if (!key)
                break;
            map.insert(takeString(key), toVariant(value, depth + 1));
        }
        std::free(iterator);
        return map;
    }
    default:
        return {};
    }
}

std::optional<QString> decodeText(const QByteArray& data)
{
    auto decode = [](QStringDecoder::Encoding encoding, QByteArrayView bytes) -> std::optional<QString> {
        QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
        QString text = decoder.decode(bytes);
        if (decoder.hasError())
            return std::nullopt;
        return text;
    };
    const QByteArrayView bytes(data);
    if (bytes.startsWith("\xFF\xFE"))
        return decode(QStringDecoder::Utf16LE, bytes.sliced(2));
    if (bytes.startsWith("\xFE\xFF"))
        return decode(QStringDecoder::Utf16BE, bytes.sliced(2));
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decode(QStringDecoder::Utf8, bytes.sliced(3));
    return decode(QStringDecoder::Utf8, bytes);
}

// The old "key" = "value"; text form of a strings file.
class StringsParser {
public:
    explicit StringsParser(const QString& text) : m_text(text) {}

    std::optional<QVariantMap> parse()
    {
        QVariantMap map;
        for (;;) {
            if (!skipSpaceAndComments())
                return std::nullopt;
            if (atEnd())
                return map;
            const std::optional<QString> key = token();
            if (!key || !skipSpaceAndComments() || atEnd())
                return std::nullopt;
            QString value = *key; // "key"; alone stands for "key" = "key";
            if (peek() == QLatin1Char('=')) {
                ++m_position;
                if (!skipSpaceAndComments())
                    return std::nullopt;
                const std::optional<QString> right = token();
                if (!right || !skipSpaceAndComments() || atEnd())
                    return std::nullopt;
                value = *right;
            }
            if (peek() != QLatin1Char(';'))
                return std::nullopt;
            ++m_position;
            map.insert(*key, value);
        }
    }

private:
    bool atEnd() const { return m_position >= m_text.size(); }
    QChar peek(qsizetype ahead = 0) const
    {
        return m_position + ahead < m_text.size() ? m_text.at(m_position + ahead) : QChar();
    }

    // False for a comment that never ends.
    bool skipSpaceAndComments()
    {
        while (!atEnd()) {
            const QChar c = peek();
            if (c.isSpace()) {
                ++m_position;
            } else if (c == QLatin1Char('/') && peek(1) == QLatin1Char('/')) {
                while (!atEnd() && peek() != QLatin1Char('\n'))
                    ++m_position;
            } else if (c == QLatin1Char('/') && peek(1) == QLatin1Char('*')) {
                const qsizetype end = m_text.indexOf(QLatin1String("*/"), m_position + 2);
                if (end < 0)
                    return false;
                m_position = end + 2;
            } else {
                break;
            }
        }
        return true;
    }

    static bool isBareCharacter(QChar c)
    {
        return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char(':') ||
               c == QLatin1Char('.') || c == QLatin1Char('/') || c == QLatin1Char('-');
    }

    std::optional<QString> token()
    {
        if (peek() == QLatin1Char('"'))
            return quoted();
        const qsizetype start = m_position;
        while (!atEnd() && isBareCharacter(peek()))
            ++m_position;
        if (m_position == start)
            return std::nullopt;
        return m_text.mid(start, m_position - start);
    }

    static int hexValue(QChar c)
    {
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9')
            return u - '0';
        if (u >= 'a' && u <= 'f')
            return u - 'a' + 10;
        if (u >= 'A' && u <= 'F')
            return u - 'A' + 10;
        return -1;
    }

    std::optional<QString> quoted()
    {
        ++m_position; // the opening quote
        QString value;
        while (!atEnd()) {
            const QChar c = m_text.at(m_position++);
            if (c == QLatin1Char('"'))
                return value;
            if (c != QLatin1Char('\\')) {
                value.append(c);
                continue;
            }
            if (atEnd())
                return std::nullopt;
            const QChar escaped = m_text.at(m_position++);
            switch (escaped.unicode()) {
            case 'a': value.append(QChar(0x07)); break;
            case 'b': value.append(QChar(0x08)); break;
            case 'f': value.append(QChar(0x0C)); break;
            case 'n': value.append(QLatin1Char('\n')); break;
            case 'r': value.append(QLatin1Char('\r')); break;
            case 't': value.append(QLatin1Char('\t')); break;
            case 'v': value.append(QChar(0x0B)); break;
            case 'U':
            case 'u': {
                int code = 0;
                int digits = 0;
                while (digits < 4 && !atEnd() && hexValue(peek()) >= 0) {
                    code = code * 16 + hexValue(peek());
                    ++m_position;
                    ++digits;
                }
                if (digits == 0)
                    return std::nullopt;
                value.append(QChar(char16_t(code)));
                break;
            }
            default:
                if (escaped >= QLatin1Char('0') && escaped <= QLatin1Char('7')) {
                    int code = escaped.unicode() - '0';
                    for (int digits = 1; digits < 3 && peek() >= QLatin1Char('0') && peek() <= QLatin1Char('7');
                         ++digits)
                        code = code * 8 + (m_text.at(m_position++).unicode() - '0');
                    value.append(QChar(char16_t(code)));
                } else {
                    value.append(escaped); // \" \' \\ and any other character stand for themselves
                }
            }
        }
        return std::nullopt;
    }

    const QString& m_text;
    qsizetype m_position = 0;
};

std::optional<QVariantMap> stringsOnly(const QVariant& parsed)
{
    if (parsed.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    QVariantMap map = parsed.toMap();
    for (auto it = map.begin(); it != map.end();) {
        if (it->typeId() == QMetaType::QString)
            ++it;
        else
            it = map.erase(it);
    }
    return map;
}

} // namespace

LinuxBundleInfo::LinuxBundleInfo(QStringList preferredLanguages)
    : m_languages(preferredLanguages.isEmpty() ? QLocale().uiLanguages() : std::move(preferredLanguages))
{
}

const QStringList& LinuxBundleInfo::packageExtensions()
{
    static const QStringList extensions{
        QStringLiteral("app"),         QStringLiteral("appex"),         QStringLiteral("bundle"),
        QStringLiteral("component"),   QStringLiteral("docset"),        QStringLiteral("framework"),
        QStringLiteral("kext"),        QStringLiteral("mdimporter"),    QStringLiteral("mpkg"),
        QStringLiteral("photoslibrary"), QStringLiteral("pkg"),         QStringLiteral("plugin"),
        QStringLiteral("prefpane"),    QStringLiteral("qlgenerator"),   QStringLiteral("rtfd"),
        QStringLiteral("saver"),       QStringLiteral("service"),       QStringLiteral("systemextension"),
        QStringLiteral("wdgt"),        QStringLiteral("xcodeproj"),     QStringLiteral("xcworkspace"),
        QStringLiteral("xpc"),
    };
    return extensions;
}

bool LinuxBundleInfo::isPackageName(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 && packageExtensions().contains(name.mid(dot + 1).toLower());
}

std::optional<QList<BundleInfo::Entry>> LinuxBundleInfo::entries(const QString& folder) const
{
    DIR* directory = ::opendir(QFile::encodeName(folder).constData());
    if (!directory)
        return std::nullopt;
    const int directoryFd = ::dirfd(directory);
    QList<Entry> entries;
    while (const dirent* item = ::readdir(directory)) {
        const char* rawName = item->d_name;
        if (rawName[0] == '.' && (rawName[1] == 0 || (rawName[1] == '.' && rawName[2] == 0)))
            continue;
        Entry entry;
        entry.name = QFile::decodeName(rawName);
        struct stat status {};
        if (::fstatat(directoryFd, rawName, &status, AT_SYMLINK_NOFOLLOW) == 0) {
            entry.propertiesRead = true;
            entry.isDirectory = S_ISDIR(status.st_mode);
            entry.isSymbolicLink = S_ISLNK(status.st_mode);
            entry.isHidden = rawName[0] == '.';
            entry.isPackage = entry.isDirectory && isPackageName(entry.name);
        }
        entries.append(std::move(entry));
    }
    ::closedir(directory);
    return entries;
}

QString LinuxBundleInfo::resolvedPath(const QString& path) const
{
    char* resolved = ::realpath(QFile::encodeName(path).constData(), nullptr);
    if (!resolved)
        return QDir::cleanPath(path);
    const QString result = QFile::decodeName(resolved);
    std::free(resolved);
    return result;
}

bool LinuxBundleInfo::isDirectory(const QString& path) const
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::optional<BundleInfo::Bundle> LinuxBundleInfo::bundle(const QString& path) const
{
    if (!isDirectory(path))
        return std::nullopt;
    Bundle bundle;
    const QString contents = path + QStringLiteral("/Contents/");
    const QVariant info = parsePropertyList(readSmallFile(contents + QStringLiteral("Info.plist")));
    if (info.typeId() == QMetaType::QVariantMap)
        bundle.info = info.toMap();
    const QVariant identifier = bundle.info.value(QStringLiteral("CFBundleIdentifier"));
    if (identifier.typeId() == QMetaType::QString)
        bundle.identifier = identifier.toString();

    // The first localization the bundle has decides; a broken strings file means no
    // localized values rather than a guess from another language.
    for (const QString& folder : localizationFolders(bundle.info)) {
        const QString stringsPath = contents + QStringLiteral("Resources/") + folder +
                                    QStringLiteral(".lproj/InfoPlist.strings");
        struct stat status {};
        if (::stat(QFile::encodeName(stringsPath).constData(), &status) != 0)
            continue;
        bundle.localizedInfo = parseStrings(readSmallFile(stringsPath)).value_or(QVariantMap());
        break;
    }
    return bundle;
}

QStringList LinuxBundleInfo::localizationFolders(const QVariantMap& info) const
{
    QStringList folders;
    auto add = [&folders](const QString& name) {
        if (!name.isEmpty() && !folders.contains(name))
            folders.append(name);
    };
    auto addLanguage = [&add](const QString& language) {
        QString tag = language;
        tag.replace(QLatin1Char('_'), QLatin1Char('-'));
        add(tag);
        add(QString(tag).replace(QLatin1Char('-'), QLatin1Char('_')));
        add(tag.section(QLatin1Char('-'), 0, 0));
        if (tag.section(QLatin1Char('-'), 0, 0).compare(QLatin1String("en"), Qt::CaseInsensitive) == 0)
            add(QStringLiteral("English"));
    };
    for (const QString& language : m_languages)
        addLanguage(language);
    // Without one of the user's languages, the bundle's own development language is used.
    const QVariant region = info.value(QStringLiteral("CFBundleDevelopmentRegion"));
    addLanguage(region.typeId() == QMetaType::QString ? region.toString() : QStringLiteral("en"));
    return folders;
}

QVariant LinuxBundleInfo::parsePropertyList(const QByteArray& data)
{
    if (data.isEmpty() || data.size() > maximumFileSize)
        return {};
    plist_t root = nullptr;
    plist_from_memory(data.constData(), uint32_t(data.size()), &root);
    const PlistPointer owner(root);
    return toVariant(root, 0);
}

std::optional<QVariantMap> LinuxBundleInfo::parseStrings(const QByteArray& data)
{
    if (data.startsWith("bplist"))
        return stringsOnly(parsePropertyList(data));
    const std::optional<QString> text = decodeText(data);
    if (!text)
        return std::nullopt;
    const QString start = text->trimmed().left(16);
    if (start.startsWith(QLatin1String("<?xml")) || start.startsWith(QLatin1String("<plist")) ||
        start.startsWith(QLatin1String("<!DOCTYPE")))
        return stringsOnly(parsePropertyList(text->toUtf8()));
    return StringsParser(*text).parse();
}
