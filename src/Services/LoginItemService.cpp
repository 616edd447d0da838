#include "Services/LoginItemService.h"

#include "Core/KeyValueStore.h"
#include "Core/Settings.h"
#include "Platform/LoginItemRegistrar.h"

#include <algorithm>

LoginItemService::LoginItemService(LoginItemRegistrar& registrar, KeyValueStore& defaults, Location realHome,
                                   QObject* parent)
    : QObject(parent), m_registrar(registrar), m_defaults(defaults), m_realHome(std::move(realHome))
{
    refresh();
}

std::optional<QString> LoginItemService::settingsFolder() const
{
    return m_registrar.settingsFolder();
}

void LoginItemService::refresh()
{
    const LoginItemStatus status = m_registrar.status();
    m_enabled = status == LoginItemStatus::enabled;
    emit enabledChanged(m_enabled);
    switch (status) {
    case LoginItemStatus::notRegistered:
    case LoginItemStatus::enabled:
        setMessage(QString());
        break;
    case LoginItemStatus::requiresApproval:
        setMessage(tr("Approval required in the desktop's Settings → Autostart."));
        break;
    case LoginItemStatus::notFound:
        setMessage(tr("Install Vantorel before enabling launch at login."));
        break;
    }
}

void LoginItemService::setEnabled(bool enabled)
{
    const std::optional<QString> failure =
        enabled ? m_registrar.registerItem() : m_registrar.unregisterItem();
    refresh();
    if (failure)
        setMessage(*failure);
}

void LoginItemService::applyFirstRunDefault()
{
    if (m_defaults.boolean(defaultAppliedKey))
        return;
    // Outside an Applications folder the decision waits for a later launch, perhaps after
    // the program was moved there.
    if (!isInstalled())
        return;
    m_defaults.set(defaultAppliedKey, true);
    const QStringList& keys = SettingKeys::all();
    const bool ranBefore = std::any_of(
        keys.begin(), keys.end(), [this](const QString& key) { return m_defaults.object(key).isValid(); });
    if (ranBefore)
        return;
    if (m_registrar.status() != LoginItemStatus::enabled)
        setEnabled(true);
}

bool LoginItemService::isInstalled() const
{
    const std::optional<QString> path = m_registrar.applicationPath();
    if (!path)
        return false;
    // The Applications folders of bundles, and where a Linux package or a user's own install
    // puts a program; a build tree or a download folder is neither.
    QStringList folders{QStringLiteral("/Applications/"), QStringLiteral("/usr/"), QStringLiteral("/opt/")};
    if (!m_realHome.isEmpty())
        folders << m_realHome.path() + QLatin1String("/Applications/")
                << m_realHome.path() + QLatin1String("/.local/");
    return std::any_of(folders.cbegin(), folders.cend(),
                       [&path](const QString& folder) { return path->startsWith(folder); });
}

void LoginItemService::setMessage(const QString& message)
{
    m_message = message;
    emit messageChanged(m_message);
}
