#pragma once

#include <QString>

#include <optional>

// An application bundle as this layer knows it: a folder named "<Name>.app" whose
// Contents/Info.plist (XML or binary) describes it and whose Contents/MacOS holds the program.
namespace AppBundle {

struct Info {
    std::optional<QString> executable;
    std::optional<QString> identifier;
    std::optional<QString> displayName; // CFBundleDisplayName, else CFBundleName
    bool uiElement = false;             // LSUIElement
    bool backgroundOnly = false;        // LSBackgroundOnly

    friend bool operator==(const Info&, const Info&) = default;
};

// A folder whose name ends in ".app".
bool isBundle(const QString& path);

// The bundle's file name without ".app": the name shown when its dictionary gives none.
QString baseName(const QString& bundlePath);

// What the bundle's information dictionary says, read as the catalog reads it
// (LinuxBundleInfo::infoDictionary); empty when it is missing or unreadable. A flag is on for
// true, a number other than zero or the text "1", "YES" or "true" (letter case aside); names
// are taken only from text values.
Info readInfo(const QString& bundlePath);

// The innermost bundle whose Contents/MacOS/ holds this file, if any.
std::optional<QString> bundleOfExecutable(const QString& executablePath);

// The program file the bundle starts, when its dictionary names one that is a plain file name:
// a name with a separator, "." or ".." would point outside Contents/MacOS and is not taken.
std::optional<QString> executablePath(const QString& bundlePath, const Info& info);

} // namespace AppBundle
