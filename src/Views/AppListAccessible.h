#pragma once

// The application list's painted rows as assistive technology sees them: each row on screen a
// list item named after its application, described by the path its tooltip shows, that can be
// pressed (opens the application) and asked for its menu.
namespace AppListAccessible {

// Installed once, for every application list.
void install();

} // namespace AppListAccessible
