#pragma once

#include <Qt>
#include <QtGlobal>

#include <optional>
#include <span>

// Shortcuts are stored as mac virtual key codes with Carbon modifier masks, so that a settings
// file means the same key everywhere. This is the one table that translates them, for the keys
// of a US ANSI keyboard: to X keysyms for the hot-key grab and the key names, and from Qt key
// events for the recorder.
namespace MacKeyCodes {

// Carbon modifier bits. Command is Ctrl here, Control is Super, Option is Alt.
inline constexpr quint32 commandMask = 0x100;
inline constexpr quint32 shiftMask = 0x200;
inline constexpr quint32 optionMask = 0x800;
inline constexpr quint32 controlMask = 0x1000;
// A global shortcut needs at least one of these; Shift alone does not count.
inline constexpr quint32 requiredMask = controlMask | optionMask | commandMask;

inline constexpr quint16 returnKey = 36;
inline constexpr quint16 tabKey = 48;
inline constexpr quint16 spaceKey = 49;
inline constexpr quint16 deleteKey = 51;
inline constexpr quint16 escapeKey = 53;
inline constexpr quint16 leftArrowKey = 123;
inline constexpr quint16 rightArrowKey = 124;
inline constexpr quint16 downArrowKey = 125;
inline constexpr quint16 upArrowKey = 126;

struct Key {
    quint16 code;          // mac virtual key code
    quint32 keysym;        // X keysym without Shift
    quint32 shiftedKeysym; // X keysym with Shift (the same for keys Shift does not change)
    int qtKey;             // Qt::Key without Shift
    int shiftedQtKey;      // Qt::Key with Shift
};

std::span<const Key> usAnsiKeys();

std::optional<quint32> keysym(quint32 code);
// The key that gives this keysym, with or without Shift.
std::optional<quint16> codeForKeysym(quint32 keysym);
// The key that gives this Qt key, with or without Shift. Keypad keys have no code here.
std::optional<quint16> codeForQtKey(int qtKey);

// Meta -> control, Alt -> option, Shift -> shift, Ctrl -> command; everything else dropped.
quint32 carbonModifiers(Qt::KeyboardModifiers modifiers);

// The X core modifier state for a Carbon mask (Shift 0x1, Control 0x4, Mod1 0x8, Mod4 0x40);
// bits without a meaning here are dropped.
quint32 xModifiers(quint32 carbonMask);

} // namespace MacKeyCodes
