/*
 * Turns a path into one normalised, percent-encoded file URL, or parses a text and keeps it
 * unchanged beside the parsed form. typedHost() scans that kept text, because the parsed form has
 * lost the letter case.
 */
#include "Core/Location.h"

#include <QDir>

Location Location::file(const QString& path)
{
    QString clean = QDir::cleanPath(path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path);
    QUrl url = QUrl::fromLocalFile(clean);
    return Location(url.toString(QUrl::FullyEncoded), url);
}

std::optional<Location> Location::parse(const QString& text)
{
    QUrl url(text, QUrl::StrictMode);
    if (text.isEmpty() || !url.isValid())
        return std::nullopt;
    return Location(text, std::move(url));
}

QString Location::path() const
{
    // toLocalFile() would turn "file://localhost/x" into a network path; the host is not ours
    // to interpret, the path is.
    return m_url.path(QUrl::FullyDecoded);
}

QString Location::typedHost() const
{
    const QStringView text = m_text;
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0 || !text.mid(colon + 1).startsWith(u"//"))
        return {};
    QStringView authority = text.mid(colon + 3);
    for (qsizetype i = 0; i < authority.size(); ++i) {
        const QChar c = authority.at(i);
        if (c == QLatin1Char('/') || c == QLatin1Char('?') || c == QLatin1Char('#')) {
            authority = authority.left(i);
            break;
        }
    }
    const qsizetype at = authority.lastIndexOf(QLatin1Char('@'));
    if (at >= 0)
        authority = authority.mid(at + 1);
    // The colons inside a bracketed IPv6 host are not port separators: "[::1]:80" gives "[::1]".
    if (authority.startsWith(QLatin1Char('['))) {
        const qsizetype close = authority.indexOf(QLatin1Char(']'));
        return (close < 0 ? authority : authority.left(close + 1)).toString();
    }
    const qsizetype port = authority.lastIndexOf(QLatin1Char(':'));
    return (port < 0 ? authority : authority.left(port)).toString();
}
