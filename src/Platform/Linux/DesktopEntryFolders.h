#pragma once

#include <QString>
#include <QStringList>

// Where a Linux desktop keeps its desktop entries, most important first: the user's own folder,
// then the system's data folders in their order (the Flatpak and Snap export folders among them
// when the session names them), as the XDG base directory rules place them.
namespace DesktopEntryFolders {

// From $XDG_DATA_HOME, $XDG_DATA_DIRS and $HOME.
QStringList applicationFolders();

// dataHome, dataDirs: the variables' values (empty when unset). An unset or empty variable
// takes its default ($HOME/.local/share; /usr/local/share:/usr/share); relative folders are
// ignored, as the rules ask, so a relative data home also takes the default.
QStringList applicationFolders(const QString& dataHome, const QString& dataDirs, const QString& home);

} // namespace DesktopEntryFolders
