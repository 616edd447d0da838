#pragma once

// Content of the launcher panel that puts prompts or alerts of its own over the panel. While
// one is up, the panel counts as having transient UI, as it does while a modal window is up:
// no hide on the hot key, Escape or an outside click, and no routed keys.
class TransientContent {
public:
    virtual ~TransientContent() = default;
    virtual bool hasTransientUI() const = 0;
};
