#pragma once

#include <QString>

#include <optional>

// The desktop portal names a shortcut as a trigger text: modifiers and an XKB key name joined by
// "+" ("LOGO+ALT+space"). Stored shortcuts stay mac key codes with Carbon masks; this is the
// translation at the portal's edge, both ways.
namespace PortalTrigger {

struct Shortcut {
    quint32 code = 0;
    quint32 modifiers = 0;
    friend bool operator==(const Shortcut&, const Shortcut&) = default;
};

// The trigger the portal is asked for; none for a key this keyboard table does not know.
std::optional<QString> fromShortcut(quint32 code, quint32 modifiers);

// The shortcut a trigger names. Besides the portal's own form this reads what desktops hand back
// for the user to see: "Super+Alt+Space", "Meta+Alt+Space", "<Super><Alt>space", any case. None
// when the text names no key of the table or a modifier we cannot store.
std::optional<Shortcut> toShortcut(const QString& trigger);

} // namespace PortalTrigger
