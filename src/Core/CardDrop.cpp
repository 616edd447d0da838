#include "Core/CardDrop.h"

#include "Core/InternalDrag.h"

#include <QMimeData>

#include <algorithm>

namespace CardDrop {

namespace {

// A dragged text taken as a URL: one absolute web or file address, as a browser's selected link
// text is. Other words are no address, and a drop of them pins nothing.
std::optional<Location> textAddress(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() ||
        std::any_of(trimmed.cbegin(), trimmed.cend(), [](QChar c) { return c.isSpace(); }))
        return std::nullopt;
    const std::optional<Location> location = Location::parse(trimmed);
    if (!location)
        return std::nullopt;
    const QString scheme = location->scheme();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
        scheme != QLatin1String("file"))
        return std::nullopt;
    return location;
}

// The drag's own text. QMimeData also reads a URL list as text, which would make a URL whose
// text is a payload into a payload of its still-encoded text.
std::optional<QString> carriedText(const QMimeData& mime)
{
    const QStringList formats = mime.formats();
    const bool text = std::any_of(formats.cbegin(), formats.cend(), [](const QString& format) {
        return format == QLatin1String("text/plain") || format.startsWith(QLatin1String("text/plain;"));
    });
    if (!text)
        return std::nullopt;
    return mime.text();
}

} // namespace

bool hasItems(const QMimeData& mime)
{
    return mime.hasText() || !mime.urls().isEmpty();
}

std::optional<Location> target(const QUrl& url)
{
    if (url.isEmpty() || !url.isValid())
        return std::nullopt;
    const QByteArray encoded = url.toEncoded();
    if (const std::optional<QString> path = InternalDrag::path(QUrl::fromPercentEncoding(encoded)))
        return Location::file(*path);
    return Location::parse(QString::fromLatin1(encoded));
}

QList<Action> actions(const QMimeData& mime)
{
    QList<Action> found;
    const QList<QUrl> urls = mime.urls();
    if (const std::optional<QString> carried = carriedText(mime)) {
        const QString& text = *carried;
        if (const std::optional<QString> path = InternalDrag::path(text))
            found.append(Add{Location::file(*path)});
        else if (const std::optional<QUuid> pin = InternalDrag::pinID(text))
            found.append(Move{*pin});
        else if (urls.isEmpty()) {
            if (const std::optional<Location> address = textAddress(text))
                found.append(Add{*address});
        }
    }
    for (const QUrl& url : urls) {
        if (const std::optional<Location> location = target(url))
            found.append(Add{*location});
    }
    return found;
}

std::optional<QUuid> left(const std::optional<QUuid>& target, const QUuid& card)
{
    if (target == card)
        return std::nullopt;
    return target;
}

} // namespace CardDrop
