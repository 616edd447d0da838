#pragma once

#include <functional>

// A menu entry's action that calls one of its handler's functions with the values the menu was
// built with, and does nothing when the handler has no such function.
namespace MenuAction {

template<typename Function, typename... Arguments>
std::function<void()> call(const Function& function, Arguments... arguments)
{
    return [function, arguments...] {
        if (function)
            function(arguments...);
    };
}

} // namespace MenuAction
