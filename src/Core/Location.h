#pragma once

#include <QHash>
#include <QString>
#include <QUrl>

#include <optional>

// A URL that remembers the text it was made from. QUrl lowercases scheme and host, but a web
// address is stored, keyed and opened exactly as the user typed it ("HTTP://Example.com"), so
// the text travels beside the parsed form. History and search keys are absoluteString().
class Location {
public:
    Location() = default;

    // The file URL of a path; relative paths are taken from the root, "." and ".." and
    // repeated or trailing separators are removed, so one item has one key.
    static Location file(const QString& path);

    // The text as a URL, kept as written; none when it is not a valid URL reference
    // (blanks, stray percent signs and the like). A text without scheme parses as relative.
    static std::optional<Location> parse(const QString& text);

    const QString& absoluteString() const { return m_text; }
    const QUrl& url() const { return m_url; }
    bool isEmpty() const { return m_text.isEmpty(); }
    bool isFile() const { return m_url.scheme() == QLatin1String("file"); }
    // The URL's path, percent-decoded: the file-system path of a file URL.
    QString path() const;
    // The host as it was typed ("Example.COM"); QUrl's host() is lower-cased. Empty when the
    // text has no authority.
    QString typedHost() const;
    // The scheme lower-cased, empty when there is none.
    QString scheme() const { return m_url.scheme(); }

    friend bool operator==(const Location& a, const Location& b) { return a.m_text == b.m_text; }

private:
    Location(QString text, QUrl url) : m_text(std::move(text)), m_url(std::move(url)) {}

    QString m_text;
    QUrl m_url;
};

inline size_t qHash(const Location& location, size_t seed = 0)
{
    return qHash(location.absoluteString(), seed);
}
