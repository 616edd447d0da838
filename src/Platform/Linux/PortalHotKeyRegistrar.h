#pragma once

#include "Platform/HotKeyRegistrar.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QList>
#include <QVariantMap>

#include <functional>
#include <optional>

// The global hot key of a Wayland session, through the desktop portal's global-shortcuts
// interface: one session, one shortcut that is bound again whenever the hot key changes. The
// desktop may ask the user, refuse, or bind another combination; those answers come later, as
// hotKeyRefused and hotKeyRebound. Every call is asynchronous, so the event loop keeps running
// while the desktop asks. Without the portal's interface every registration is refused with
// statusNeedsDesktopShortcut.
class PortalHotKeyRegistrar final : public HotKeyRegistrar {
    Q_OBJECT
public:
    // One entry of the portal's shortcut lists: an identifier and its properties.
    struct PortalShortcut {
        QString id;
        QVariantMap properties;
    };

    static inline const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
    static inline const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
    static inline const QString interface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
    // The identifier of our one shortcut within the session.
    static inline const QString shortcutID = QStringLiteral("open-launcher");

    // Registers the D-Bus types; called by the constructor, and by peers that speak the same types.
    static void registerTypes();

    explicit PortalHotKeyRegistrar(QDBusConnection bus = QDBusConnection::sessionBus(),
                                   QObject* parent = nullptr);
    ~PortalHotKeyRegistrar() override;

    Registration registerHotKey(quint32 code, quint32 modifiers, HotKeyID id, quint32 options) override;
    void unregisterHotKey(HotKeyRef hotKey) override;

    // The desktop has accepted the binding of the registration held now, so presses arrive.
    bool holdsBinding() const { return m_current && m_bound == m_current->ref; }

private slots:
    void requestAnswered(const QDBusMessage& message);
    void shortcutActivated(const QDBusMessage& message);

private:
    enum class Availability { unknown, available, unavailable };
    struct Binding {
        HotKeyRef ref = 0;
        HotKeyID id;
        quint32 code = 0;
        quint32 modifiers = 0;
        QString trigger;
    };
    using Answer = std::function<void(uint response, const QVariantMap& results)>;

    void probe();
    void createSession();
    void bind();
    void bindingAnswered(HotKeyRef ref, uint response, const QVariantMap& results);
    // Calls a portal method that answers through a request object; `answer` runs with its response.
    void request(const QString& method, QList<QVariant> arguments, QVariantMap options, Answer answer);
    void refuse(HotKeyRef ref, qint32 status);

    QDBusConnection m_bus;
    Availability m_availability = Availability::unknown;
    QString m_session; // the session's object path, once created
    bool m_creatingSession = false;
    std::optional<Binding> m_current;  // the registration the service holds now
    std::optional<HotKeyRef> m_bound;  // the registration whose binding the portal accepted
    QHash<QString, Answer> m_requests; // request path -> what to do with its answer
    HotKeyRef m_nextRef = 1;
    quint64 m_nextToken = 1;
};

QDBusArgument& operator<<(QDBusArgument& argument, const PortalHotKeyRegistrar::PortalShortcut& shortcut);
const QDBusArgument& operator>>(const QDBusArgument& argument,
                                PortalHotKeyRegistrar::PortalShortcut& shortcut);
Q_DECLARE_METATYPE(PortalHotKeyRegistrar::PortalShortcut)
