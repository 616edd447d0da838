#include "Platform/MacKeyCodes.h"

#include <array>

namespace MacKeyCodes {
namespace {

using namespace VirtualKeyCodes;

// X keysyms outside the Latin-1 range, as X11/keysymdef.h defines them.
constexpr quint32 xkReturn = 0xff0d;
constexpr quint32 xkTab = 0xff09;
constexpr quint32 xkLeftTab = 0xfe20;
constexpr quint32 xkBackSpace = 0xff08;
constexpr quint32 xkEscape = 0xff1b;
constexpr quint32 xkHome = 0xff50;
constexpr quint32 xkLeft = 0xff51;
constexpr quint32 xkUp = 0xff52;
constexpr quint32 xkRight = 0xff53;
constexpr quint32 xkDown = 0xff54;
constexpr quint32 xkPrior = 0xff55;
constexpr quint32 xkNext = 0xff56;
constexpr quint32 xkEnd = 0xff57;
constexpr quint32 xkF1 = 0xffbe;

// A printable key: Latin-1 keysyms are their characters, and Qt keys are the upper-case ones.
constexpr Key printable(quint16 code, char plain, char shifted)
{
    const auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : int(c); };
    return {code, quint32(quint8(plain)), quint32(quint8(shifted)), upper(plain), upper(shifted)};
}

constexpr Key special(quint16 code, quint32 keysym, Qt::Key qtKey)
{
    return {code, keysym, keysym, qtKey, qtKey};
}

constexpr Key function(quint16 code, int number)
{
    return special(code, xkF1 + quint32(number - 1), Qt::Key(Qt::Key_F1 + number - 1));
}

constexpr std::array keys{
    printable(0, 'a', 'A'),
    printable(1, 's', 'S'),
    printable(2, 'd', 'D'),
    printable(3, 'f', 'F'),
    printable(4, 'h', 'H'),
    printable(5, 'g', 'G'),
    printable(6, 'z', 'Z'),
    printable(7, 'x', 'X'),
    printable(8, 'c', 'C'),
    printable(9, 'v', 'V'),
    printable(11, 'b', 'B'),
    printable(12, 'q', 'Q'),
    printable(13, 'w', 'W'),
    printable(14, 'e', 'E'),
    printable(15, 'r', 'R'),
    printable(16, 'y', 'Y'),
    printable(17, 't', 'T'),
    printable(18, '1', '!'),
    printable(19, '2', '@'),
    printable(20, '3', '#'),
    printable(21, '4', '$'),
    printable(22, '6', '^'),
    printable(23, '5', '%'),
    printable(24, '=', '+'),
    printable(25, '9', '('),
    printable(26, '7', '&'),
    printable(27, '-', '_'),
    printable(28, '8', '*'),
    printable(29, '0', ')'),
    printable(30, ']', '}'),
    printable(31, 'o', 'O'),
    printable(32, 'u', 'U'),
    printable(33, '[', '{'),
    printable(34, 'i', 'I'),
    printable(35, 'p', 'P'),
    special(returnKey, xkReturn, Qt::Key_Return),
    printable(37, 'l', 'L'),
    printable(38, 'j', 'J'),
    printable(39, '\'', '"'),
    printable(40, 'k', 'K'),
    printable(41, ';', ':'),
    printable(42, '\\', '|'),
    printable(43, ',', '<'),
    printable(44, '/', '?'),
    printable(45, 'n', 'N'),
    printable(46, 'm', 'M'),
    printable(47, '.', '>'),
    Key{tabKey, xkTab, xkLeftTab, Qt::Key_Tab, Qt::Key_Backtab},
    printable(spaceKey, ' ', ' '),
    printable(50, '`', '~'),
    special(deleteKey, xkBackSpace, Qt::Key_Backspace),
    special(escapeKey, xkEscape, Qt::Key_Escape),
    function(64, 17),
    function(79, 18),
    function(80, 19),
    function(90, 20),
    function(96, 5),
    function(97, 6),
    function(98, 7),
    function(99, 3),
    function(100, 8),
    function(101, 9),
    function(103, 11),
    function(105, 13),
    function(106, 16),
    function(107, 14),
    function(109, 10),
    function(111, 12),
    function(113, 15),
    special(115, xkHome, Qt::Key_Home),
    special(116, xkPrior, Qt::Key_PageUp),
    function(118, 4),
    special(119, xkEnd, Qt::Key_End),
    function(120, 2),
    special(121, xkNext, Qt::Key_PageDown),
    function(122, 1),
    special(leftArrowKey, xkLeft, Qt::Key_Left),
    special(rightArrowKey, xkRight, Qt::Key_Right),
    special(downArrowKey, xkDown, Qt::Key_Down),
    special(upArrowKey, xkUp, Qt::Key_Up),
};

// X core modifier bits (X11/X.h).
constexpr quint32 xShift = 1 << 0;
constexpr quint32 xControl = 1 << 2;
constexpr quint32 xMod1 = 1 << 3;
constexpr quint32 xMod4 = 1 << 6;

} // namespace

std::span<const Key> usAnsiKeys()
{
    return keys;
}

std::optional<quint32> keysym(quint32 code)
{
    for (const Key& key : keys) {
        if (key.code == code)
            return key.keysym;
    }
    return std::nullopt;
}

std::optional<quint16> codeForKeysym(quint32 keysym)
{
    for (const Key& key : keys) {
        if (key.keysym == keysym || key.shiftedKeysym == keysym)
            return key.code;
    }
    return std::nullopt;
}

std::optional<quint16> codeForQtKey(int qtKey)
{
    for (const Key& key : keys) {
        if (key.qtKey == qtKey || key.shiftedQtKey == qtKey)
            return key.code;
    }
    return std::nullopt;
}

quint32 carbonModifiers(Qt::KeyboardModifiers modifiers)
{
    quint32 mask = 0;
    if (modifiers & Qt::MetaModifier)
        mask |= controlMask;
    if (modifiers & Qt::AltModifier)
        mask |= optionMask;
    if (modifiers & Qt::ShiftModifier)
        mask |= shiftMask;
    if (modifiers & Qt::ControlModifier)
        mask |= commandMask;
    return mask;
}

quint32 xModifiers(quint32 carbonMask)
{
    quint32 state = 0;
    if (carbonMask & controlMask)
        state |= xMod4;
    if (carbonMask & optionMask)
        state |= xMod1;
    if (carbonMask & shiftMask)
        state |= xShift;
    if (carbonMask & commandMask)
        state |= xControl;
    return state;
}

} // namespace MacKeyCodes
