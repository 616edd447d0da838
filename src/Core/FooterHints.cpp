/*
 * Builds the hints in a fixed order, Return first and Escape last, with labels translated in the
 * FooterHints context.
 */
#include "Core/FooterHints.h"

#include <QCoreApplication>

namespace FooterHints {

QList<Hint> hints(bool compactLayout, bool queryEmpty, const std::optional<SearchEntry>& selectedEntry)
{
    if (compactLayout)
        return {};
    const auto tr = [](const char* text) { return QCoreApplication::translate("FooterHints", text); };
    QList<Hint> shown{{QStringLiteral("↵"), tr("Open")}};
    // An entry without a url gets no Reveal; the url is tested before it is dereferenced.
    if (selectedEntry && selectedEntry->url && selectedEntry->url->isFile())
        shown.append({QStringLiteral("Ctrl+↵"), tr("Reveal")});
    shown.append({QStringLiteral("esc"), queryEmpty ? tr("Close") : tr("Clear")});
    return shown;
}

} // namespace FooterHints
