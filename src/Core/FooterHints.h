#pragma once

#include "Core/SearchEntry.h"

#include <QList>
#include <QString>

#include <optional>

// The keyboard hints along the launcher's footer, decided from what Return and Escape would do.
namespace FooterHints {

struct Hint {
    QString key;   // the key cap, shown as it is
    QString label; // translated
    friend bool operator==(const Hint&, const Hint&) = default;
};

// "↵ Open"; "Ctrl+↵ Reveal" while the entry Return opens is a file; "esc Clear" while a query
// is typed, else "esc Close". None in the compact layout, which has no room for them.
QList<Hint> hints(bool compactLayout, bool queryEmpty, const std::optional<SearchEntry>& selectedEntry);

} // namespace FooterHints
