#pragma once

#include <QString>

// How desktop entries (the installed applications of a Linux desktop) are named on disk: a file
// whose name ends in ".desktop", known to the desktop by its desktop file ID.
namespace DesktopEntryName {

inline constexpr char suffix[] = ".desktop";

// A file name, or a path's last component, that names a desktop entry. The suffix is matched
// exactly, as the desktops match it.
bool matches(const QString& name);

// The ID of the entry at this path below its applications folder ("kde/konsole.desktop" is
// "kde-konsole"): the folders joined by "-", without the suffix.
QString fileID(const QString& relativePath);

} // namespace DesktopEntryName
