#pragma once

#include "Platform/KeyLayout.h"

// The character of a key in the keyboard group that is active now. The mac code names the key
// through its US keysym; the key is the one that gives that keysym in the first group of the
// current map that has it (the key the hot-key grab takes), and the answer is what that key
// gives in the active group without modifiers. Asks the X
// server each time, so a layout switch shows at once. Without an X11 connection nothing
// translates.
class X11KeyLayout final : public KeyLayout {
public:
    std::optional<QString> characters(quint32 code) const override;
};
