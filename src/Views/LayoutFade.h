#pragma once

#include <chrono>

class QWidget;

// A part of the launcher that a layout switch brings in fades in over the switch's time, with
// ease in and out, rather than popping up.
namespace LayoutFade {

void fadeIn(QWidget* widget, std::chrono::milliseconds duration);
// Whether the widget is still fading in.
bool isFading(const QWidget* widget);

} // namespace LayoutFade
