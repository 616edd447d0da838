#include "Platform/Linux/X11KeySyms.h"

#include "Core/KeyCodes.h"

#include <vector>

namespace X11KeySyms {
namespace {

using KeyCodes::commandMask;
using KeyCodes::controlMask;
using KeyCodes::optionMask;
using KeyCodes::shiftMask;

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

// The keysym X gives for a Qt key of the table: Latin-1 keys are their characters (lower case
// without Shift), the others have keysyms of their own.
constexpr quint32 keysymForQtKey(int qtKey, bool shifted)
{
    if (qtKey >= 0x20 && qtKey <= 0x7e)
        return (!shifted && qtKey >= 'A' && qtKey <= 'Z') ? quint32(qtKey - 'A' + 'a') : quint32(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F35)
        return xkF1 + quint32(qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Return:
        return xkReturn;
    case Qt::Key_Tab:
        return xkTab;
    case Qt::Key_Backtab:
        return xkLeftTab;
    case Qt::Key_Backspace:
        return xkBackSpace;
    case Qt::Key_Escape:
        return xkEscape;
    case Qt::Key_Home:
        return xkHome;
    case Qt::Key_Left:
        return xkLeft;
    case Qt::Key_Up:
        return xkUp;
    case Qt::Key_Right:
        return xkRight;
    case Qt::Key_Down:
        return xkDown;
    case Qt::Key_PageUp:
        return xkPrior;
    case Qt::Key_PageDown:
        return xkNext;
    case Qt::Key_End:
        return xkEnd;
    default:
        return 0;
    }
}

// The stored codes' table is the one list of keys; this is its X side.
const std::vector<Key>& keys()
{
    static const std::vector<Key> table = [] {
        std::vector<Key> result;
        for (const KeyCodes::Key& key : KeyCodes::usAnsiKeys())
            result.push_back(
                {key.code, keysymForQtKey(key.qtKey, false), keysymForQtKey(key.shiftedQtKey, true)});
        return result;
    }();
    return table;
}

// X core modifier bits (X11/X.h).
constexpr quint32 xShift = 1 << 0;
constexpr quint32 xControl = 1 << 2;
constexpr quint32 xMod1 = 1 << 3;
constexpr quint32 xMod4 = 1 << 6;

} // namespace

std::span<const Key> usAnsiKeys()
{
    return keys();
}

std::optional<quint32> keysym(quint32 code)
{
    for (const Key& key : keys()) {
        if (key.code == code)
            return key.keysym;
    }
    return std::nullopt;
}

std::optional<quint16> codeForKeysym(quint32 keysym)
{
    for (const Key& key : keys()) {
        if (key.keysym == keysym || key.shiftedKeysym == keysym)
            return key.code;
    }
    return std::nullopt;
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

} // namespace X11KeySyms
