#include "Platform/Linux/X11KeyLayout.h"

#include "Platform/Linux/X11KeySyms.h"

#include <algorithm>
#include <memory>

#include "Platform/Linux/QtX11Display.h"
#include <X11/XKBlib.h>
#include <xkbcommon/xkbcommon.h>

namespace {

struct FreeKeyboard {
    void operator()(XkbDescPtr keyboard) const { XkbFreeKeyboard(keyboard, 0, True); }
};

// The key that gives the keysym: in the first group that has one, at the first level if a key
// gives it there, otherwise at any level. Group by group, as the hot-key grab finds its key: a
// second layout that has the letter elsewhere (German Z at the US Y) must not take the key away
// from the first. 0 when no key gives it.
KeyCode keyFor(XkbDescPtr keyboard, KeySym keysym)
{
    int mostGroups = 0;
    for (int keycode = keyboard->min_key_code; keycode <= keyboard->max_key_code; ++keycode)
        mostGroups = std::max(mostGroups, int(XkbKeyNumGroups(keyboard, keycode)));
    for (int group = 0; group < mostGroups; ++group) {
        for (bool firstLevelOnly : {true, false}) {
            for (int keycode = keyboard->min_key_code; keycode <= keyboard->max_key_code; ++keycode) {
                if (group >= XkbKeyNumGroups(keyboard, keycode))
                    continue;
                const int levels = firstLevelOnly ? 1 : XkbKeyGroupWidth(keyboard, keycode, group);
                for (int level = 0; level < levels; ++level) {
                    if (XkbKeySymEntry(keyboard, keycode, level, group) == keysym)
                        return KeyCode(keycode);
                }
            }
        }
    }
    return 0;
}

} // namespace

std::optional<QString> X11KeyLayout::characters(quint32 code) const
{
    Display* display = qtX11Display();
    const std::optional<quint32> usKeysym = X11KeySyms::keysym(code);
    if (!display || !usKeysym)
        return std::nullopt;
    const std::unique_ptr<XkbDescRec, FreeKeyboard> keyboard(
        XkbGetMap(display, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd));
    if (!keyboard || !keyboard->map)
        return std::nullopt;
    XkbStateRec state{};
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success)
        return std::nullopt;

    const KeyCode keycode = keyFor(keyboard.get(), *usKeysym);
    if (keycode == 0)
        return std::nullopt;
    const int groups = XkbKeyNumGroups(keyboard.get(), keycode);
    if (groups == 0)
        return std::nullopt;
    const KeySym keysym = XkbKeySymEntry(keyboard.get(), keycode, 0, state.group % groups);
    const char32_t character = xkb_keysym_to_utf32(xkb_keysym_t(keysym));
    if (character < 0x20 || character == 0x7f)
        return std::nullopt;
    return QString::fromUcs4(&character, 1);
}
