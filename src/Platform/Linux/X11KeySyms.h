#pragma once

#include <QtGlobal>

#include <optional>
#include <span>

// The X side of the stored key codes (Core/KeyCodes.h): the keysym each mac virtual key code
// stands for on a US ANSI keyboard, and the X core modifier state of a Carbon mask. Only the
// X11 implementations translate; everything above them speaks the stored codes.
namespace X11KeySyms {

struct Key {
    quint16 code;          // mac virtual key code
    quint32 keysym;        // X keysym without Shift
    quint32 shiftedKeysym; // X keysym with Shift (the same for keys Shift does not change)
};

std::span<const Key> usAnsiKeys();

std::optional<quint32> keysym(quint32 code);
// The key that gives this keysym, with or without Shift.
std::optional<quint16> codeForKeysym(quint32 keysym);

// The X core modifier state for a Carbon mask (Shift 0x1, Control 0x4, Mod1 0x8, Mod4 0x40);
// bits without a meaning here are dropped.
quint32 xModifiers(quint32 carbonMask);

} // namespace X11KeySyms
