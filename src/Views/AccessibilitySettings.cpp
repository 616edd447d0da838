/*
 * Keeps one copy for the whole program, made on first use; current() copies it, set() replaces it.
 */
#include "Views/AccessibilitySettings.h"

namespace {
AccessibilitySettings& stored()
{
    static AccessibilitySettings settings;
    return settings;
}
} // namespace

AccessibilitySettings AccessibilitySettings::current()
{
    return stored();
}

void AccessibilitySettings::set(const AccessibilitySettings& settings)
{
    stored() = settings;
}
