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
