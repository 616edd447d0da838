#pragma once

#include <QVariantMap>

// This program's own information dictionary, with the keys an application bundle's
// Info.plist uses: CFBundleIdentifier, CFBundleName, CFBundleShortVersionString and, when the
// build names one, CFBundleVersion. The values come from the build (Core/BuildInfo.h).
namespace ProgramInfo {

QVariantMap infoDictionary();

} // namespace ProgramInfo
