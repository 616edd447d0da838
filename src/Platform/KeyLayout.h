#pragma once

#include <QString>

#include <optional>

// What the current keyboard layout types for a key given by its mac virtual key code, without
// modifiers and with dead keys off. Answers none when the layout has no character for it.
class KeyLayout {
public:
    virtual ~KeyLayout() = default;
    virtual std::optional<QString> characters(quint32 code) const = 0;

    // The layout that key names are made with. Until start-up installs one, nothing translates
    // and names fall back to the key number. Main thread only; the layout is not owned.
    static const KeyLayout& current();
    static void setCurrent(const KeyLayout* layout);
};
