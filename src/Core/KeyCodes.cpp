/*
 * Translates Qt keys into mac virtual key codes through one table built at compile time, and Qt
 * modifier flags into a Carbon mask. The small constexpr builders shape the rows, usAnsiKeys hands
 * out a view of them, and codeForQtKey searches them from the start. Nothing here changes at run
 * time, so the calls need no order.
 */
#include "Core/KeyCodes.h"

#include <array>

namespace KeyCodes {
namespace {

// A printable key: Qt keys are the upper-case characters.
constexpr Key printable(quint16 code, char plain, char shifted)
{
    // Only a to z are changed, so a letter has the same Qt key in both columns: 'a' and 'A' both
    // give 65. The pair '1' and '!' stays 49 and 33.
    const auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : int(c); };
    return {code, upper(plain), upper(shifted)};
}

// For keys that Shift leaves alone. Tab is written out as a Key instead, because Qt reports
// Shift+Tab as Key_Backtab.
constexpr Key special(quint16 code, Qt::Key qtKey)
{
    return {code, qtKey, qtKey};
}

// Counts from 1 and relies on Qt numbering its function keys in sequence: 17 gives Key_F1 + 16,
// which is Key_F17.
constexpr Key function(quint16 code, int number)
{
    return special(code, Qt::Key(Qt::Key_F1 + number - 1));
}

// The array's size is deduced, so a new row needs no count changed, but every row must be a Key.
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
    special(returnKey, Qt::Key_Return),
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
    Key{tabKey, Qt::Key_Tab, Qt::Key_Backtab},
    printable(spaceKey, ' ', ' '),
    printable(50, '`', '~'),
    special(deleteKey, Qt::Key_Backspace),
    special(escapeKey, Qt::Key_Escape),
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
    special(115, Qt::Key_Home),
    special(116, Qt::Key_PageUp),
    function(118, 4),
    special(119, Qt::Key_End),
    function(120, 2),
    special(121, Qt::Key_PageDown),
    function(122, 1),
    special(leftArrowKey, Qt::Key_Left),
    special(rightArrowKey, Qt::Key_Right),
    special(downArrowKey, Qt::Key_Down),
    special(upArrowKey, Qt::Key_Up),
};

} // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const Key> usAnsiKeys()
{
    return keys;
}

std::optional<quint16> codeForQtKey(int qtKey)
{
    // Either column may match: Key_1 and Key_Exclam both give 18, and Key_Backtab gives tabKey.
    for (const Key& key : keys) {
        if (key.qtKey == qtKey || key.shiftedQtKey == qtKey)
            return key.code;
    }
    return std::nullopt;
}

quint32 carbonModifiers(Qt::KeyboardModifiers modifiers)
{
    // Each flag is tested on its own, so combinations add up: Ctrl+Shift gives 0x100 | 0x200 =
    // 0x300.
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

} // namespace KeyCodes
