#pragma once

class QWindow;

namespace WindowTraits {

// Asks the window manager to show the window on every virtual desktop. Call it before each
// time the window is shown: window managers forget it when a window is hidden. Does nothing
// where the window system has no such notion.
void showOnAllDesktops(QWindow* window);

} // namespace WindowTraits
