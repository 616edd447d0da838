/*
 * Keeps one hot key registered with the registrar and turns its press into the action or into a
 * recorded shortcut. registerShortcut() swaps the key and remembers the pair before it, since the
 * registrar may still refuse or rebind the key later through signals; handleRefusal() then goes
 * back to the remembered pair and handleRebinding() takes over the new one. m_hotKey and m_active
 * are set and cleared together, and the signal handlers compare m_hotKey first so that news about
 * a replaced key is ignored. label() and keyName() need none of this state.
 */
#include "Services/GlobalShortcutService.h"

#include "Core/KeyCodes.h"
#include "Core/Logging.h"
#include "Platform/KeyLayout.h"

#include <QApplication>
#include <QWidget>

#include <array>
#include <utility>

namespace {

// A localized name is marked for translation in the service's context, so that tr() in keyName()
// finds it; the others are shown as they stand, read as UTF-8.
struct NamedKey {
    quint32 code;
    const char* name;
    bool localized;
};

// Keys whose layout character is nothing to show, or that have none.
constexpr std::array namedKeys{
    NamedKey{KeyCodes::returnKey, QT_TRANSLATE_NOOP("GlobalShortcutService", "Return"), true},
    NamedKey{KeyCodes::tabKey, QT_TRANSLATE_NOOP("GlobalShortcutService", "Tab"), true},
    NamedKey{KeyCodes::spaceKey, QT_TRANSLATE_NOOP("GlobalShortcutService", "Space"), true},
    NamedKey{KeyCodes::deleteKey, QT_TRANSLATE_NOOP("GlobalShortcutService", "Delete"), true},
    NamedKey{KeyCodes::escapeKey, QT_TRANSLATE_NOOP("GlobalShortcutService", "Escape"), true},
    NamedKey{KeyCodes::leftArrowKey, "←", false},
    NamedKey{KeyCodes::rightArrowKey, "→", false},
    NamedKey{KeyCodes::downArrowKey, "↓", false},
    NamedKey{KeyCodes::upArrowKey, "↑", false},
    NamedKey{115, QT_TRANSLATE_NOOP("GlobalShortcutService", "Home"), true},
    NamedKey{119, QT_TRANSLATE_NOOP("GlobalShortcutService", "End"), true},
    NamedKey{116, QT_TRANSLATE_NOOP("GlobalShortcutService", "Page Up"), true},
    NamedKey{121, QT_TRANSLATE_NOOP("GlobalShortcutService", "Page Down"), true},
    NamedKey{122, "F1", false},
    NamedKey{120, "F2", false},
    NamedKey{99, "F3", false},
    NamedKey{118, "F4", false},
    NamedKey{96, "F5", false},
    NamedKey{97, "F6", false},
    NamedKey{98, "F7", false},
    NamedKey{100, "F8", false},
    NamedKey{101, "F9", false},
    NamedKey{109, "F10", false},
    NamedKey{103, "F11", false},
    NamedKey{111, "F12", false},
    NamedKey{105, "F13", false},
    NamedKey{107, "F14", false},
    NamedKey{113, "F15", false},
    NamedKey{106, "F16", false},
    NamedKey{64, "F17", false},
    NamedKey{79, "F18", false},
    NamedKey{80, "F19", false},
    NamedKey{90, "F20", false},
};

} // namespace

GlobalShortcutService::GlobalShortcutService(HotKeyRegistrar& registrar, QObject* parent)
    : QObject(parent), m_registrar(registrar)
{
    // Only one hot key is ever registered, so which one fired does not matter.
    connect(&m_registrar, &HotKeyRegistrar::hotKeyPressed, this, [this] { handlePress(); });
    connect(&m_registrar, &HotKeyRegistrar::hotKeyRefused, this, &GlobalShortcutService::handleRefusal);
    connect(&m_registrar, &HotKeyRegistrar::hotKeyRebound, this, &GlobalShortcutService::handleRebinding);
}

GlobalShortcutService::~GlobalShortcutService()
{
    if (m_hotKey)
        m_registrar.unregisterHotKey(*m_hotKey);
}

void GlobalShortcutService::setError(std::optional<QString> error)
{
    m_error = std::move(error);
    emit errorChanged();
}

bool GlobalShortcutService::registerShortcut(quint32 code, quint32 modifiers)
{
    const Shortcut wanted{code, modifiers};
    // Asking for the active pair again never reaches the registrar; it only clears an error left
    // by an earlier refused attempt.
    if (m_active == wanted) {
        setError(std::nullopt);
        return true;
    }
    if ((modifiers & KeyCodes::requiredMask) == 0) {
        setError(tr("Include Super, Alt, or Ctrl in the shortcut."));
        return false;
    }
    // Counts attempts, not successes, so a refused identifier is not used for the next try. Being
    // unsigned, it wraps from 4294967295 to 0.
    ++m_registrationID;
    const HotKeyRegistrar::Registration registration =
        m_registrar.registerHotKey(code, modifiers, {signature, m_registrationID}, 0);
    if (registration.status != 0 || !registration.hotKey) {
        qCCritical(lcShortcut, "Shortcut registration failed: %d", int(registration.status));
        setError(refusalText(registration.status));
        return false;
    }
    if (m_hotKey)
        m_registrar.unregisterHotKey(*m_hotKey);
    m_hotKey = registration.hotKey;
    // Only the pair is remembered, as its hot key has just been released; going back to it means
    // registering it anew.
    m_previous = m_active;
    m_active = wanted;
    setError(std::nullopt);
    return true;
}

// The wording depends on m_active, so callers must bring it up to date first: with an active pair
// the text promises that the previous shortcut still works, without one it points to the tray
// icon.
QString GlobalShortcutService::refusalText(qint32 status) const
{
    if (status == HotKeyRegistrar::statusNeedsDesktopShortcut)
        return tr("This desktop gives global shortcuts only through its own keyboard settings. Add a custom "
                  "shortcut there that runs the command “vantorel”: it opens the launcher.");
    if (!m_active)
        return tr("This shortcut is unavailable (%1). Choose another; the tray icon remains available.")
            .arg(status);
    return tr("That shortcut is already in use or unavailable (%1). Your previous shortcut still works.")
        .arg(status);
}

void GlobalShortcutService::handleRefusal(HotKeyRegistrar::HotKeyRef hotKey, qint32 status)
{
    if (m_hotKey != hotKey)
        return;
    // The desktop refused what it had first taken in. The previous pair, if there was one,
    // comes back, so that a refused change still leaves a working hot key.
    qCCritical(lcShortcut, "Shortcut registration failed: %d", int(status));
    m_hotKey.reset();
    m_active.reset();
    // Taking the pair out of m_previous allows one way back only. If A was changed to B and B is
    // refused, A is registered again; if A is then refused too, nothing is left to restore and the
    // service ends without a hot key instead of trying forever.
    if (const std::optional<Shortcut> previous = std::exchange(m_previous, std::nullopt)) {
        ++m_registrationID;
        const HotKeyRegistrar::Registration again =
            m_registrar.registerHotKey(previous->code, previous->modifiers, {signature, m_registrationID}, 0);
        if (again.status == 0 && again.hotKey) {
            m_hotKey = again.hotKey;
            m_active = previous;
            setError(refusalText(status));
            emit activeChanged(previous->code, previous->modifiers);
            return;
        }
    }
    setError(refusalText(status));
}

void GlobalShortcutService::handleRebinding(HotKeyRegistrar::HotKeyRef hotKey, quint32 code,
                                            quint32 modifiers)
{
    if (m_hotKey != hotKey)
        return;
    // The registration itself stays the same, so m_hotKey is kept and only the pair it stands for
    // changes.
    m_active = Shortcut{code, modifiers};
    setError(std::nullopt);
    emit activeChanged(code, modifiers);
}

void GlobalShortcutService::handlePress()
{
    // The focus widget may be null, which the cast passes on as null. The cast is dynamic because
    // ShortcutRecording is a separate interface that a widget may implement beside QWidget.
    auto* recorder = dynamic_cast<ShortcutRecording*>(QApplication::focusWidget());
    if (recorder && recorder->isRecording() && m_active) {
        recorder->finishRecording(m_active->code, m_active->modifiers);
        return;
    }
    if (m_action)
        m_action();
}

QString GlobalShortcutService::label(quint32 code, quint32 modifiers)
{
    // The keys as this desktop names them, in the stored order Control, Option, Shift, Command.
    QStringList parts;
    // The masks carry mac names but the label shows this desktop's: control reads Super and
    // command reads Ctrl. With no modifier set, the label is the key's name alone.
    if (modifiers & KeyCodes::controlMask)
        parts.append(QStringLiteral("Super"));
    if (modifiers & KeyCodes::optionMask)
        parts.append(QStringLiteral("Alt"));
    if (modifiers & KeyCodes::shiftMask)
        parts.append(QStringLiteral("Shift"));
    if (modifiers & KeyCodes::commandMask)
        parts.append(QStringLiteral("Ctrl"));
    parts.append(keyName(code));
    return parts.join(QLatin1Char('+'));
}

QString GlobalShortcutService::keyName(quint32 code)
{
    // The table goes before the layout, so code 122 gives "F1" whatever the layout would say.
    for (const NamedKey& key : namedKeys) {
        if (key.code == code)
            return key.localized ? tr(key.name) : QString::fromUtf8(key.name);
    }
    // Larger codes never reach the layout lookup: 70000 is shown as "Key 70000", as is the number
    // of a code for which the layout has no characters.
    if (code <= 0xFFFF) {
        const std::optional<QString> characters = KeyLayout::current().characters(code);
        if (characters && !characters->isEmpty())
            return characters->toUpper();
    }
    return tr("Key %1").arg(code);
}
