#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// What an autostart entry asks of the session, read as sessions read it: the keys of its
// "[Desktop Entry]" group (blanks around '=' ignored, the first of a repeated key counts), the
// escapes of string values, and the quoting of the command line.
namespace XdgAutostartEntry {

struct Reading {
    bool hidden = false;      // Hidden=true: the entry counts as deleted
    bool switchedOff = false; // X-GNOME-Autostart-enabled=false: GNOME-based sessions skip it
    // The program the Exec line starts (its first argument), none when there is no such line.
    std::optional<QString> program;
};

Reading read(const QByteArray& contents);

// Whether `program`, as an Exec line names it, is the file at `path`: an absolute path that
// leads to it (links followed), or a bare name that the PATH finds there.
bool startsProgramAt(const QString& program, const QString& path);

} // namespace XdgAutostartEntry
