/*
 * Reads application bundles, their information and strings files, and folder listings with plain
 * POSIX calls. For a bundle, infoDictionary loads the main dictionary, localizationFolders turns
 * the user's languages and the bundle's own into folder names, and parseStrings reads the first
 * strings file found among them. Property lists go through PlistValues, while the older text form
 * is read by StringsParser. Broken or absent data ends as an empty optional, map or variant.
 */
#include "Platform/Linux/LinuxBundleInfo.h"

#include "Platform/Linux/DesktopEntryFile.h"
#include "Platform/Linux/PlistValues.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringDecoder>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// An information file larger than this is not a real one; it is not read into memory.
constexpr qint64 maximumFileSize = 8 * 1024 * 1024;
// The catalog's dictionaries hold dates as dates, as BundleInfo promises.
constexpr auto dateForm = PlistValues::DateForm::dateTime;

// No value from the reader becomes empty data, which parseStrings reads as a valid file without
// entries.
QByteArray readSmallFile(const QString& path)
{
    return PlistValues::readFile(path, maximumFileSize).value_or(QByteArray());
}

// A byte order mark picks the encoding and is cut off, so it does not end up in the first key: the
// bytes FF FE 41 00 give "A". Without a mark the data must be valid UTF-8.
std::optional<QString> decodeText(const QByteArray& data)
{
    auto decode = [](QStringDecoder::Encoding encoding, QByteArrayView bytes) -> std::optional<QString> {
        // Stateless decoding reports a character cut off at the end as an error, instead of
        // holding it back for a next call.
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
    // The parser keeps a reference, so the text must outlive it.
    explicit StringsParser(const QString& text) : m_text(text) {}

    // One syntax error discards the whole result, so callers do not get half a file. The text "a"
    // = "b"; c; gives a as "b" and c as "c". The last semicolon is required too, and a repeated
    // key keeps its last value.
    std::optional<QVariantMap> parse()
    {
        QVariantMap map;
        for (;;) {
            if (!skipSpaceAndComments())
                return std::nullopt;
            if (atEnd())
                return map;
            const std::optional<QString> key = token();
            // Reaching the end here means that a key has no semicolon.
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
    // Past the end this gives a null character, which equals none of the characters the parser
    // looks for, so callers may peek without testing for the end first.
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
                // The newline itself is left for the next round, which skips it as space.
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

    // The slash belongs to bare words, so comments are recognized only between tokens: a//b is one
    // word.
    static bool isBareCharacter(QChar c)
    {
        return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') ||
               c == QLatin1Char(':') || c == QLatin1Char('.') || c == QLatin1Char('/') ||
               c == QLatin1Char('-');
    }

    // A bare word needs at least one character, while a quoted token may be empty. No value means
    // that neither form starts here.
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

    // The result -1 also serves as the end of a run of hex digits in quoted().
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

    // Expects the position on the opening quote and leaves it after the closing one. Line breaks
    // inside the quotes are kept as they are.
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
            // A lone backslash at the end has nothing to escape, and reading on would pass the end
            // of the text.
            if (atEnd())
                return std::nullopt;
            const QChar escaped = m_text.at(m_position++);
            // \a \b \f \n \r \t \v as in C.
            static constexpr char16_t controls[] = {0x07, 0x08, 0x0C, 0x0A, 0x0D, 0x09, 0x0B};
            const qsizetype control = QStringView(u"abfnrtv").indexOf(escaped);
            if (control >= 0) {
                value.append(QChar(controls[control]));
                continue;
            }
            switch (escaped.unicode()) {
            case 'U':
            case 'u': {
                int code = 0;
                int digits = 0;
                // Takes one to four digits: \U00e9 gives 14 * 16 + 9 = 233, the letter é. Each
                // escape is one UTF-16 unit, so a character beyond that range takes two escapes in
                // a row.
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
                    // The first digit is already in code, so at most two more follow: \101 runs
                    // through 1, 8 and 65, which is "A".
                    for (int digits = 1;
                         digits < 3 && peek() >= QLatin1Char('0') && peek() <= QLatin1Char('7'); ++digits)
                        code = code * 8 + (m_text.at(m_position++).unicode() - '0');
                    value.append(QChar(char16_t(code)));
                } else {
                    value.append(escaped); // \" \' \\ and any other character stand for themselves
                }
            }
        }
        // The text ended before the closing quote.
        return std::nullopt;
    }

    const QString& m_text;
    qsizetype m_position = 0;
};

// Keeps the string values of a dictionary and drops the others, since a strings file promises
// text. A root that is no dictionary, or an invalid variant from a failed parse, gives no value.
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

// The order of the list is the order of preference that localizationFolders keeps.
LinuxBundleInfo::LinuxBundleInfo(QStringList preferredLanguages)
    : m_languages(preferredLanguages.isEmpty() ? QLocale().uiLanguages() : std::move(preferredLanguages))
{
}

const QStringList& LinuxBundleInfo::packageExtensions()
{
    static const QStringList extensions{
        QStringLiteral("app"),           QStringLiteral("appex"),       QStringLiteral("bundle"),
        QStringLiteral("component"),     QStringLiteral("docset"),      QStringLiteral("framework"),
        QStringLiteral("kext"),          QStringLiteral("mdimporter"),  QStringLiteral("mpkg"),
        QStringLiteral("photoslibrary"), QStringLiteral("pkg"),         QStringLiteral("plugin"),
        QStringLiteral("prefpane"),      QStringLiteral("qlgenerator"), QStringLiteral("rtfd"),
        QStringLiteral("saver"),         QStringLiteral("service"),     QStringLiteral("systemextension"),
        QStringLiteral("wdgt"),          QStringLiteral("xcodeproj"),   QStringLiteral("xcworkspace"),
        QStringLiteral("xpc"),
    };
    return extensions;
}

// Only the last extension counts, in any letter case: "Notes.RTFD" is a package name and
// "Tool.app.zip" is not. The dot must not come first, so a hidden item named ".app" is none
// either.
bool LinuxBundleInfo::isPackageName(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 && packageExtensions().contains(name.mid(dot + 1).toLower());
}

// No value means that the folder could not be opened; an empty folder gives an empty list.
std::optional<QList<BundleInfo::Entry>> LinuxBundleInfo::entries(const QString& folder) const
{
    DIR* directory = ::opendir(QFile::encodeName(folder).constData());
    if (!directory)
        return std::nullopt;
    const int directoryFd = ::dirfd(directory);
    QList<Entry> entries;
    while (const dirent* item = ::readdir(directory)) {
        const char* rawName = item->d_name;
        // Only "." and ".." are left out; other names with a leading dot are listed and marked as
        // hidden.
        if (rawName[0] == '.' && (rawName[1] == 0 || (rawName[1] == '.' && rawName[2] == 0)))
            continue;
        Entry entry;
        entry.name = QFile::decodeName(rawName);
        struct stat status {};
        // The stat is relative to the open folder and does not follow links, so a link to a folder
        // is marked as a link and neither as a directory nor as a package. If it fails, for
        // instance because the item has just gone, the entry still appears with its name.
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
    // A path that does not exist cannot be resolved, so it is only tidied as text.
    if (!resolved)
        return QDir::cleanPath(path);
    const QString result = QFile::decodeName(resolved);
    // With a null buffer realpath allocates the result with malloc, so it has to go back through
    // free.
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
    bundle.info = infoDictionary(path);
    const QVariant identifier = bundle.info.value(QStringLiteral("CFBundleIdentifier"));
    // An identifier of another type is passed over, as a conversion could make up a text from a
    // number.
    if (identifier.typeId() == QMetaType::QString)
        bundle.identifier = identifier.toString();

    // The first localization the bundle has decides; a broken strings file means no
    // localized values rather than a guess from another language.
    for (const QString& folder : localizationFolders(bundle.info)) {
        const QString stringsPath =
            contents + QStringLiteral("Resources/") + folder + QStringLiteral(".lproj/InfoPlist.strings");
        struct stat status {};
        // Existence alone decides which language is used, so the loop goes on only while the file
        // is missing.
        if (::stat(QFile::encodeName(stringsPath).constData(), &status) != 0)
            continue;
        bundle.localizedInfo = parseStrings(readSmallFile(stringsPath)).value_or(QVariantMap());
        break;
    }
    return bundle;
}

std::optional<BundleInfo::DesktopEntry> LinuxBundleInfo::desktopEntry(const QString& path) const
{
    return DesktopEntryFile::read(path);
}

// Lists candidates from most to least wanted. For the languages "pt_BR" and "en" the result is
// "pt-BR", "pt_BR", "pt", "en", "English", and the bundle's development language comes last unless
// it is already there.
QStringList LinuxBundleInfo::localizationFolders(const QVariantMap& info) const
{
    QStringList folders;
    auto add = [&folders](const QString& name) {
        // The first place of a name counts; a repeat would only cost another stat in bundle().
        if (!name.isEmpty() && !folders.contains(name))
            folders.append(name);
    };
    auto addLanguage = [&add](const QString& language) {
        QString tag = language;
        // Both spellings are brought to hyphens first, so that the base language can be cut off at
        // a single separator.
        tag.replace(QLatin1Char('_'), QLatin1Char('-'));
        add(tag);
        add(QString(tag).replace(QLatin1Char('-'), QLatin1Char('_')));
        add(tag.section(QLatin1Char('-'), 0, 0));
        // Bundles may name the English folder by the word instead of the code.
        if (tag.section(QLatin1Char('-'), 0, 0).compare(QLatin1String("en"), Qt::CaseInsensitive) == 0)
            add(QStringLiteral("English"));
    };
    for (const QString& language : m_languages)
        addLanguage(language);
    // Without one of the user's languages, the bundle's own development language is used. It
    // names a folder, so one that could lead out of Resources ("../x") is not taken.
    QString developmentLanguage = QStringLiteral("en");
    const QVariant region = info.value(QStringLiteral("CFBundleDevelopmentRegion"));
    if (region.typeId() == QMetaType::QString) {
        const QString name = region.toString();
        if (!name.contains(QLatin1Char('/')) && !name.startsWith(QLatin1Char('.')) &&
            !name.contains(QChar(0)))
            developmentLanguage = name;
    }
    addLanguage(developmentLanguage);
    return folders;
}

QVariantMap LinuxBundleInfo::infoDictionary(const QString& bundlePath)
{
    return PlistValues::dictionary(readSmallFile(bundlePath + QStringLiteral("/Contents/Info.plist")),
                                   dateForm)
        .value_or(QVariantMap());
}

// The size is tested here as well, because the data need not be as large as the file it came from:
// 6 MiB of UTF-16 text can grow to 9 MiB when parseStrings turns it into UTF-8.
QVariant LinuxBundleInfo::parsePropertyList(const QByteArray& data)
{
    if (data.size() > maximumFileSize)
        return {};
    const PlistValues::Node root = PlistValues::parse(data);
    return root ? PlistValues::toVariant(root.get(), dateForm).value_or(QVariant()) : QVariant();
}

// Tells three forms apart by their first characters: binary property list, XML property list and
// the older text. Unreadable data gives no value, unlike an empty file, which gives an empty map.
std::optional<QVariantMap> LinuxBundleInfo::parseStrings(const QByteArray& data)
{
    // The binary form is tested before decoding, since its bytes need not be valid text.
    if (data.startsWith("bplist"))
        return stringsOnly(parsePropertyList(data));
    const std::optional<QString> text = decodeText(data);
    if (!text)
        return std::nullopt;
    // Leading space is dropped only for this test, and 16 characters are enough for the longest
    // prefix below, which has 9.
    const QString start = text->trimmed().left(16);
    if (start.startsWith(QLatin1String("<?xml")) || start.startsWith(QLatin1String("<plist")) ||
        start.startsWith(QLatin1String("<!DOCTYPE")))
        return stringsOnly(parsePropertyList(text->toUtf8()));
    return StringsParser(*text).parse();
}
