#pragma once

// The desktop's Reduce Motion and Increased Contrast settings as the launcher's views read
// them. Qt offers no source for either, so both are off unless the program or a test sets
// them; set() tells the views that read them afterwards.
struct AccessibilitySettings {
    bool reduceMotion = false;
    bool increasedContrast = false;

    static AccessibilitySettings current();
    static void set(const AccessibilitySettings& settings);
};
