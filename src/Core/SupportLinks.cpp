/*
 * Turns address texts into links, checking them before or after Location::parse() and returning
 * nothing when a check fails.
 */
#include "Core/SupportLinks.h"

namespace SupportLinks {

std::optional<Location> page(const QString& address)
{
    const std::optional<Location> location = Location::parse(address);
    if (!location || !location->url().isValid() || location->url().host().isEmpty())
        return std::nullopt;
    const QString scheme = location->scheme();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return std::nullopt;
    return location;
}

std::optional<Location> mail(const QString& address)
{
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    // Needs exactly one "@" with text on both sides: "@b", "a@" and "a@b@c" all fail.
    if (at <= 0 || at == address.size() - 1 || address.indexOf(QLatin1Char('@'), at + 1) >= 0)
        return std::nullopt;
    // In a mailto URL "?" would start header fields and "#" a fragment, so neither may appear in
    // the address.
    for (const QChar c : address) {
        if (c.isSpace() || c.category() == QChar::Other_Control || c == QLatin1Char('?') ||
            c == QLatin1Char('#'))
            return std::nullopt;
    }
    const std::optional<Location> location = Location::parse(QStringLiteral("mailto:") + address);
    if (!location || !location->url().isValid())
        return std::nullopt;
    return location;
}

} // namespace SupportLinks
