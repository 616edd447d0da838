#pragma once

#include <QtGlobal>

// Mac virtual key codes of the keys the launcher itself names. Stored shortcuts and the
// launcher view's navigation requests both speak them, so that a code means the same key in
// every layer; only the platform layer turns them into the keys of this system.
namespace VirtualKeyCodes {

inline constexpr quint16 returnKey = 36;
inline constexpr quint16 tabKey = 48;
inline constexpr quint16 spaceKey = 49;
inline constexpr quint16 deleteKey = 51;
inline constexpr quint16 escapeKey = 53;
inline constexpr quint16 leftArrowKey = 123;
inline constexpr quint16 rightArrowKey = 124;
inline constexpr quint16 downArrowKey = 125;
inline constexpr quint16 upArrowKey = 126;

} // namespace VirtualKeyCodes
