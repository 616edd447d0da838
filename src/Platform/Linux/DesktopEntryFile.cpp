#include "Platform/Linux/DesktopEntryFile.h"

#include <QFile>

#include <sys/stat.h>

namespace DesktopEntryFile {

std::optional<QString> text(const char* value)
{
    if (!value)
        return std::nullopt;
    return QString::fromUtf8(value);
}

GObjectPointer<GDesktopAppInfo> load(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    // Reading a pipe or a device named like an entry would wait for ever or never end.
    struct stat status {};
    if (::stat(encoded.constData(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size > maximumFileSize)
        return nullptr;
    return GObjectPointer<GDesktopAppInfo>(g_desktop_app_info_new_from_filename(encoded.constData()));
}

std::optional<BundleInfo::DesktopEntry> read(const QString& path)
{
    const GObjectPointer<GDesktopAppInfo> info = load(path);
    if (!info)
        return std::nullopt;
    GAppInfo* application = G_APP_INFO(info.get());
    BundleInfo::DesktopEntry entry;
    // GLib's own name would stand in "Unnamed" for a missing or unreadable one.
    const GCharPointer name(g_desktop_app_info_get_locale_string(info.get(), "Name"));
    entry.name = text(name.get());
    const GStrvPointer categories(g_desktop_app_info_get_string_list(info.get(), "Categories", nullptr));
    for (gchar** category = categories.get(); category && *category; ++category)
        entry.categories.append(QString::fromUtf8(*category));
    const GCharPointer icon(g_desktop_app_info_get_string(info.get(), "Icon"));
    entry.icon = text(icon.get());
    if (entry.icon && entry.icon->isEmpty())
        entry.icon.reset();
    entry.hidden = g_desktop_app_info_get_is_hidden(info.get());
    entry.noDisplay = g_desktop_app_info_get_nodisplay(info.get());
    entry.shownInCurrentDesktop = g_desktop_app_info_get_show_in(info.get(), nullptr);
    const char* commandLine = g_app_info_get_commandline(application);
    entry.hasExec = commandLine && *commandLine;
    entry.dbusActivatable = g_desktop_app_info_get_boolean(info.get(), "DBusActivatable");
    entry.startupWMClass = text(g_desktop_app_info_get_startup_wm_class(info.get()));
    if (entry.hasExec)
        entry.program = text(g_app_info_get_executable(application));
    return entry;
}

} // namespace DesktopEntryFile
