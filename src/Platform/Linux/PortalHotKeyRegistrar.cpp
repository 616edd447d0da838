#include "Platform/Linux/PortalHotKeyRegistrar.h"

#include "Platform/Linux/PortalTrigger.h"

#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace {

const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString sessionInterface = QStringLiteral("org.freedesktop.portal.Session");

// A response of 1 is the user's "no"; anything else non-zero is the portal's own failure.
constexpr uint userCancelled = 1;

// The object path the portal gives the request made with this token, so that its answer can be
// listened for before the call is made.
QString requestPath(const QDBusConnection& bus, const QString& token)
{
    QString sender = bus.baseService();
    if (sender.startsWith(QLatin1Char(':')))
        sender.remove(0, 1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return PortalHotKeyRegistrar::path + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

QString objectPathText(const QVariant& value)
{
    if (value.canConvert<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    return value.toString();
}

QList<PortalHotKeyRegistrar::PortalShortcut> shortcutList(const QVariant& value)
{
    QList<PortalHotKeyRegistrar::PortalShortcut> shortcuts;
    if (value.canConvert<QDBusArgument>())
        value.value<QDBusArgument>() >> shortcuts;
    else
        shortcuts = value.value<QList<PortalHotKeyRegistrar::PortalShortcut>>();
    return shortcuts;
}

} // namespace

QDBusArgument& operator<<(QDBusArgument& argument, const PortalHotKeyRegistrar::PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument,
                                PortalHotKeyRegistrar::PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

void PortalHotKeyRegistrar::registerTypes()
{
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
}

PortalHotKeyRegistrar::PortalHotKeyRegistrar(QDBusConnection bus, QObject* parent)
    : HotKeyRegistrar(parent), m_bus(std::move(bus))
{
    registerTypes();
    m_bus.connect(service, path, interface, QStringLiteral("Activated"), this,
                  SLOT(shortcutActivated(QDBusMessage)));
    probe();
}

PortalHotKeyRegistrar::~PortalHotKeyRegistrar()
{
    if (!m_session.isEmpty())
        m_bus.asyncCall(
            QDBusMessage::createMethodCall(service, m_session, sessionInterface, QStringLiteral("Close")));
}

void PortalHotKeyRegistrar::probe()
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        service, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << interface << QStringLiteral("version");
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(get), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        if (call->isError()) {
            m_availability = Availability::unavailable;
            if (m_current)
                refuse(m_current->ref, statusNeedsDesktopShortcut);
            return;
        }
        m_availability = Availability::available;
        if (m_current)
            createSession();
    });
}

HotKeyRegistrar::Registration PortalHotKeyRegistrar::registerHotKey(quint32 code, quint32 modifiers,
                                                                    HotKeyID id, quint32 options)
{
    Q_UNUSED(options)
    if (m_availability == Availability::unavailable)
        return {statusNeedsDesktopShortcut, std::nullopt};
    const std::optional<QString> trigger = PortalTrigger::fromShortcut(code, modifiers);
    if (!trigger)
        return {statusInvalidKey, std::nullopt};

    m_current = Binding{m_nextRef++, id, code, modifiers, *trigger};
    if (m_availability == Availability::available) {
        if (m_session.isEmpty())
            createSession();
        else
            bind();
    }
    return {0, m_current->ref};
}

void PortalHotKeyRegistrar::unregisterHotKey(HotKeyRef hotKey)
{
    // A later binding already replaced the earlier one in the portal; only the one held now has
    // anything to release, and the portal releases it with the session.
    if (m_bound == hotKey)
        m_bound.reset();
    if (!m_current || m_current->ref != hotKey)
        return;
    m_current.reset();
    if (!m_session.isEmpty()) {
        m_bus.asyncCall(
            QDBusMessage::createMethodCall(service, m_session, sessionInterface, QStringLiteral("Close")));
        m_session.clear();
    }
}

void PortalHotKeyRegistrar::createSession()
{
    if (m_creatingSession)
        return;
    m_creatingSession = true;
    QVariantMap options;
    options.insert(QStringLiteral("session_handle_token"), QStringLiteral("vantorel_%1").arg(m_nextToken++));
    request(QStringLiteral("CreateSession"), {}, options, [this](uint response, const QVariantMap& results) {
        m_creatingSession = false;
        m_session =
            response == 0 ? objectPathText(results.value(QStringLiteral("session_handle"))) : QString();
        if (!m_current)
            return;
        if (m_session.isEmpty())
            refuse(m_current->ref, response == userCancelled ? statusRefusedByDesktop : statusNoGlobalKeys);
        else
            bind();
    });
}

void PortalHotKeyRegistrar::bind()
{
    const Binding binding = *m_current;
    QVariantMap properties;
    properties.insert(QStringLiteral("description"), tr("Open or hide the launcher"));
    properties.insert(QStringLiteral("preferred_trigger"), binding.trigger);
    const QList<PortalShortcut> shortcuts{{shortcutID, properties}};
    request(QStringLiteral("BindShortcuts"),
            {QVariant::fromValue(QDBusObjectPath(m_session)), QVariant::fromValue(shortcuts), QString()}, {},
            [this, ref = binding.ref](uint response, const QVariantMap& results) {
                bindingAnswered(ref, response, results);
            });
}

void PortalHotKeyRegistrar::bindingAnswered(HotKeyRef ref, uint response, const QVariantMap& results)
{
    if (!m_current || m_current->ref != ref)
        return; // superseded by a newer registration
    if (response != 0) {
        refuse(ref, response == userCancelled ? statusRefusedByDesktop : statusNoGlobalKeys);
        return;
    }
    const QList<PortalShortcut> shortcuts = shortcutList(results.value(QStringLiteral("shortcuts")));
    const auto ours = std::find_if(shortcuts.cbegin(), shortcuts.cend(),
                                   [](const PortalShortcut& shortcut) { return shortcut.id == shortcutID; });
    if (ours == shortcuts.cend()) {
        refuse(ref, statusRefusedByDesktop); // the user left it without a trigger
        return;
    }
    const QString description = ours->properties.value(QStringLiteral("trigger_description")).toString();
    if (description.trimmed().isEmpty()) {
        refuse(ref, statusRefusedByDesktop); // kept, but with no key that triggers it
        return;
    }
    m_bound = ref;
    // The text is for people; when it names another combination we can store, that is the truth.
    const std::optional<PortalTrigger::Shortcut> given = PortalTrigger::toShortcut(description);
    if (given && (given->code != m_current->code || given->modifiers != m_current->modifiers)) {
        m_current->code = given->code;
        m_current->modifiers = given->modifiers;
        emit hotKeyRebound(ref, given->code, given->modifiers);
    }
}

void PortalHotKeyRegistrar::refuse(HotKeyRef ref, qint32 status)
{
    if (m_current && m_current->ref == ref)
        m_current.reset();
    if (m_bound == ref)
        m_bound.reset();
    emit hotKeyRefused(ref, status);
}

void PortalHotKeyRegistrar::request(const QString& method, QList<QVariant> arguments, QVariantMap options,
                                    Answer answer)
{
    const QString token = QStringLiteral("vantorel_%1").arg(m_nextToken++);
    options.insert(QStringLiteral("handle_token"), token);
    const QString expected = requestPath(m_bus, token);
    m_requests.insert(expected, std::move(answer));
    m_bus.connect(service, expected, requestInterface, QStringLiteral("Response"), this,
                  SLOT(requestAnswered(QDBusMessage)));

    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    arguments.append(options);
    call.setArguments(arguments);
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, expected](QDBusPendingCallWatcher* reply) {
                reply->deleteLater();
                if (!reply->isError())
                    return; // the answer comes as the request's Response
                m_bus.disconnect(service, expected, requestInterface, QStringLiteral("Response"), this,
                                 SLOT(requestAnswered(QDBusMessage)));
                if (const Answer pending = m_requests.take(expected))
                    pending(2, {});
            });
}

void PortalHotKeyRegistrar::requestAnswered(const QDBusMessage& message)
{
    const Answer answer = m_requests.take(message.path());
    m_bus.disconnect(service, message.path(), requestInterface, QStringLiteral("Response"), this,
                     SLOT(requestAnswered(QDBusMessage)));
    const QList<QVariant> arguments = message.arguments();
    if (!answer || arguments.size() < 2)
        return;
    QVariantMap results;
    if (arguments.at(1).canConvert<QDBusArgument>())
        arguments.at(1).value<QDBusArgument>() >> results;
    else
        results = arguments.at(1).toMap();
    answer(arguments.at(0).toUInt(), results);
}

void PortalHotKeyRegistrar::shortcutActivated(const QDBusMessage& message)
{
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() < 2 || !m_current || m_bound != m_current->ref)
        return;
    if (objectPathText(arguments.at(0)) != m_session || arguments.at(1).toString() != shortcutID)
        return;
    emit hotKeyPressed(m_current->id);
}
