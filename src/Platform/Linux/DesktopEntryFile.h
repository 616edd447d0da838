#pragma once

#include "Core/BundleInfo.h"
#include "Platform/Linux/GioHeaders.h"

#include <QString>

#include <optional>

// One desktop entry read through GLib's GDesktopAppInfo, the reader the desktops themselves use,
// so that an entry means here what it means in their menus.
namespace DesktopEntryFile {

// An entry file larger than this is not a real one; it is not read into memory.
inline constexpr qint64 maximumFileSize = 8 * 1024 * 1024;

// The entry at the path as GLib loads it: none when the path is not a regular file of a sane
// size, or when GLib refuses it (broken, not Type=Application, TryExec or Exec program missing).
GObjectPointer<GDesktopAppInfo> load(const QString& path);

// What the entry says, for the catalog; none when load() gives nothing.
std::optional<BundleInfo::DesktopEntry> read(const QString& path);

// A text GLib hands over (UTF-8), none for a null pointer.
std::optional<QString> text(const char* value);

} // namespace DesktopEntryFile
