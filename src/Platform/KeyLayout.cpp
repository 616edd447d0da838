/*
 * Holds the process-wide layout pointer; current() falls back to a static layout without
 * characters, so it returns a valid reference after setCurrent(nullptr) too.
 */
#include "Platform/KeyLayout.h"

namespace {

class NoKeyLayout final : public KeyLayout {
public:
    std::optional<QString> characters(quint32) const override { return std::nullopt; }
};

const NoKeyLayout noLayout;
const KeyLayout* installed = nullptr;

} // namespace

const KeyLayout& KeyLayout::current()
{
    return installed ? *installed : noLayout;
}

void KeyLayout::setCurrent(const KeyLayout* layout)
{
    installed = layout;
}
