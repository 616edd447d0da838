#pragma once

#include <Qt>
#include <QtGlobal>

#include <optional>
#include <span>

// Shortcuts and navigation requests speak mac virtual key codes with Carbon modifier masks, so
// that a stored shortcut and a settings file mean the same key everywhere, whatever the window
// system. This is the table of the keys of a US ANSI keyboard and their Qt keys; the window
// system's own codes are the platform layer's business (X11KeySyms on X11).
namespace KeyCodes {

// The keys the launcher itself names.
inline constexpr quint16 returnKey = 36;
inline constexpr quint16 tabKey = 48;
inline constexpr quint16 spaceKey = 49;
inline constexpr quint16 deleteKey = 51;
inline constexpr quint16 escapeKey = 53;
inline constexpr quint16 leftArrowKey = 123;
inline constexpr quint16 rightArrowKey = 124;
inline constexpr quint16 downArrowKey = 125;
inline constexpr quint16 upArrowKey = 126;

// Carbon modifier bits. Command is Ctrl here, Control is Super, Option is Alt.
inline constexpr quint32 commandMask = 0x100;
inline constexpr quint32 shiftMask = 0x200;
inline constexpr quint32 optionMask = 0x800;
inline constexpr quint32 controlMask = 0x1000;
// A global shortcut needs at least one of these; Shift alone does not count.
inline constexpr quint32 requiredMask = controlMask | optionMask | commandMask;

struct Key {
    quint16 code;     // mac virtual key code
    int qtKey;        // Qt::Key without Shift
    int shiftedQtKey; // Qt::Key with Shift (the same for keys Shift does not change)
};

std::span<const Key> usAnsiKeys();

// The key that gives this Qt key, with or without Shift. Keypad keys have no code here.
std::optional<quint16> codeForQtKey(int qtKey);

// Meta -> control, Alt -> option, Shift -> shift, Ctrl -> command; everything else dropped.
quint32 carbonModifiers(Qt::KeyboardModifiers modifiers);

} // namespace KeyCodes
