#include "Platform/Linux/DesktopEntryLauncher.h"

#include "Platform/Linux/DesktopEntryFile.h"

#include <QFile>
#include <QFileInfo>

namespace {

using GKeyFilePointer = std::unique_ptr<GKeyFile, decltype(&g_key_file_free)>;

QString message(const GError* error)
{
    return QString::fromUtf8(error->message);
}

// The Exec or TryExec program, when GLib would not find it.
std::optional<QString> missingProgram(GKeyFile* keys, const char* key)
{
    const GCharPointer value(g_key_file_get_string(keys, G_KEY_FILE_DESKTOP_GROUP, key, nullptr));
    if (!value || !*value.get())
        return std::nullopt;
    gchar** words = nullptr;
    if (!g_shell_parse_argv(value.get(), nullptr, &words, nullptr))
        return std::nullopt;
    const GStrvPointer argv(words);
    const GCharPointer found(g_find_program_in_path(argv.get()[0]));
    if (found)
        return std::nullopt;
    return QString::fromUtf8(argv.get()[0]);
}

} // namespace

std::optional<QString> DesktopEntryLauncher::launch(const QString& entryPath)
{
    const GObjectPointer<GDesktopAppInfo> info = DesktopEntryFile::load(entryPath);
    if (!info)
        return refusal(entryPath);
    GError* raw = nullptr;
    if (g_app_info_launch(G_APP_INFO(info.get()), nullptr, nullptr, &raw))
        return std::nullopt;
    const GErrorPointer error(raw);
    return error ? message(error.get()) : tr("The application could not be started.");
}

QString DesktopEntryLauncher::refusal(const QString& entryPath)
{
    const QString name = QFileInfo(entryPath).fileName();
    if (!QFileInfo(entryPath).isFile())
        return tr("The application “%1” does not exist or cannot be read.").arg(name);
    GKeyFilePointer keys(g_key_file_new(), &g_key_file_free);
    GError* raw = nullptr;
    if (!g_key_file_load_from_file(keys.get(), QFile::encodeName(entryPath).constData(), G_KEY_FILE_NONE,
                                   &raw)) {
        const GErrorPointer error(raw);
        return tr("The application “%1” cannot be read: %2").arg(name, message(error.get()));
    }
    const GCharPointer type(
        g_key_file_get_string(keys.get(), G_KEY_FILE_DESKTOP_GROUP, G_KEY_FILE_DESKTOP_KEY_TYPE, nullptr));
    if (!type || qstrcmp(type.get(), G_KEY_FILE_DESKTOP_TYPE_APPLICATION) != 0)
        return tr("“%1” does not describe an application.").arg(name);
    for (const char* key : {G_KEY_FILE_DESKTOP_KEY_TRY_EXEC, G_KEY_FILE_DESKTOP_KEY_EXEC}) {
        if (const std::optional<QString> program = missingProgram(keys.get(), key))
            return tr("The program “%1” that “%2” starts is not installed.").arg(*program, name);
    }
    return tr("The application “%1” cannot be started.").arg(name);
}
