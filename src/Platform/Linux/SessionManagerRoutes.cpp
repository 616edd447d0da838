/*
 * Builds, for a power or session action, the D-Bus calls that ask GNOME, KDE or Xfce to carry it
 * out, and sorts the errors that come back. desktopsFor() assembles its table from small helpers
 * that fix the address for each desktop, so a route differs only in method and arguments.
 * isAbsent() decides whether a failed call may be followed by the next one in the same desktop's
 * list.
 */
#include "Platform/Linux/SessionManagerRoutes.h"

#include <QStringList>

namespace SessionManagerRoutes {
namespace {

using Action = LogindRequests::Action;

Call gnome(const QString& method, const QVariantList& arguments = {})
{
    return {QStringLiteral("org.gnome.SessionManager"), QStringLiteral("/org/gnome/SessionManager"),
            QStringLiteral("org.gnome.SessionManager"), method, arguments};
}

// Plasma's logout screen, which asks, then its session manager, which does not.
Call kdePrompt(const QString& method)
{
    return {QStringLiteral("org.kde.LogoutPrompt"),
            QStringLiteral("/LogoutPrompt"),
            QStringLiteral("org.kde.LogoutPrompt"),
            method,
            {}};
}
Call kdeShutdown(const QString& method)
{
    return {QStringLiteral("org.kde.Shutdown"),
            QStringLiteral("/Shutdown"),
            QStringLiteral("org.kde.Shutdown"),
            method,
            {}};
}

// The interface is spelled with a dot, Session.Manager, unlike the service name, so one can't be
// reused for the other.
Call xfce(const QString& method, const QVariantList& arguments)
{
    return {QStringLiteral("org.xfce.SessionManager"), QStringLiteral("/org/xfce/SessionManager"),
            QStringLiteral("org.xfce.Session.Manager"), method, arguments};
}

constexpr quint32 gnomeLogoutWithDialog = 0; // the mode that shows the confirmation
constexpr bool xfceShowDialog = true;
constexpr bool xfceAllowSave = true;

} // namespace

QList<Desktop> desktopsFor(Action action)
{
    const QString gnomeSession = QStringLiteral("org.gnome.SessionManager");
    // Tells that Plasma is running; the calls themselves go to the LogoutPrompt and Shutdown
    // services.
    const QString kdeSession = QStringLiteral("org.kde.ksmserver");
    const QString xfceSession = QStringLiteral("org.xfce.SessionManager");
    switch (action) {
    case Action::sleep:
        return {};
    case Action::restart:
        // The order within the KDE list matters: if promptReboot fails with UnknownMethod,
        // isAbsent() gives true and logoutAndReboot is next; with the two swapped, the restart
        // would begin without a question.
        return {{QStringLiteral("GNOME"), gnomeSession, {gnome(QStringLiteral("Reboot"))}},
                {QStringLiteral("KDE"),
                 kdeSession,
                 {kdePrompt(QStringLiteral("promptReboot")), kdeShutdown(QStringLiteral("logoutAndReboot"))}},
                {QStringLiteral("Xfce"), xfceSession, {xfce(QStringLiteral("Restart"), {xfceAllowSave})}}};
    case Action::shutDown:
        return {
            {QStringLiteral("GNOME"), gnomeSession, {gnome(QStringLiteral("Shutdown"))}},
            {QStringLiteral("KDE"),
             kdeSession,
             {kdePrompt(QStringLiteral("promptShutDown")), kdeShutdown(QStringLiteral("logoutAndShutdown"))}},
            {QStringLiteral("Xfce"), xfceSession, {xfce(QStringLiteral("Shutdown"), {xfceAllowSave})}}};
    case Action::logOut:
        return {{QStringLiteral("GNOME"),
                 gnomeSession,
                 {gnome(QStringLiteral("Logout"), {QVariant::fromValue(gnomeLogoutWithDialog)})}},
                {QStringLiteral("KDE"),
                 kdeSession,
                 {kdePrompt(QStringLiteral("promptLogout")), kdeShutdown(QStringLiteral("logout"))}},
                {QStringLiteral("Xfce"),
                 xfceSession,
                 {xfce(QStringLiteral("Logout"), {xfceShowDialog, xfceAllowSave})}}};
    }
    // A value that matches no case gets an empty list, as sleep does.
    return {};
}

bool isAbsent(const QString& errorName)
{
    static const QStringList absent{
        QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"),
        QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"),
    };
    // The prefix covers the whole family of failures to start a service, for example
    // Spawn.ServiceNotFound. An error such as AccessDenied gives false, so a refusal isn't
    // bypassed by the next call.
    return absent.contains(errorName) ||
           errorName.startsWith(QLatin1String("org.freedesktop.DBus.Error.Spawn."));
}

} // namespace SessionManagerRoutes
