#pragma once

#include <QCoreApplication>
#include <QString>

#include <optional>

// Starts an application from its desktop entry through GLib (g_app_info_launch), as the
// desktops do: GLib handles the Exec field codes, Terminal, Path and D-Bus activation, and the
// command never passes through a shell.
class DesktopEntryLauncher {
    Q_DECLARE_TR_FUNCTIONS(DesktopEntryLauncher)

public:
    // None once the application was started; else what went wrong, in GLib's words when GLib
    // tried and failed, else why the entry cannot be started at all.
    static std::optional<QString> launch(const QString& entryPath);

private:
    static QString refusal(const QString& entryPath);
};
