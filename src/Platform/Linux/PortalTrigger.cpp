#include "Platform/Linux/PortalTrigger.h"

#include "Core/KeyCodes.h"
#include "Platform/Linux/X11KeySyms.h"

#include <QStringList>

#include <X11/Xlib.h>

namespace PortalTrigger {
namespace {

struct ModifierName {
    quint32 mask;
    const char* portalName;
};

// In the order the labels show them: Control, Option, Shift, Command.
constexpr ModifierName modifierNames[] = {
    {KeyCodes::controlMask, "LOGO"},
    {KeyCodes::optionMask, "ALT"},
    {KeyCodes::shiftMask, "SHIFT"},
    {KeyCodes::commandMask, "CTRL"},
};

std::optional<quint32> modifierMask(const QString& name)
{
    const QString lower = name.toLower();
    if (lower == QLatin1String("logo") || lower == QLatin1String("super") || lower == QLatin1String("meta") ||
        lower == QLatin1String("mod4"))
        return KeyCodes::controlMask;
    if (lower == QLatin1String("alt") || lower == QLatin1String("mod1"))
        return KeyCodes::optionMask;
    if (lower == QLatin1String("shift"))
        return KeyCodes::shiftMask;
    if (lower == QLatin1String("ctrl") || lower == QLatin1String("control") ||
        lower == QLatin1String("primary"))
        return KeyCodes::commandMask;
    return std::nullopt;
}

std::optional<quint16> codeForKeyName(const QString& name)
{
    // XKB names are case-sensitive ("Return", "a"); desktops show them capitalized ("Space").
    const QString capitalized = name.left(1).toUpper() + name.mid(1).toLower();
    for (const QString& candidate : {name, name.toLower(), capitalized}) {
        const QByteArray latin1 = candidate.toLatin1();
        const KeySym keysym = XStringToKeysym(latin1.constData());
        if (keysym == NoSymbol)
            continue;
        if (const std::optional<quint16> code = X11KeySyms::codeForKeysym(quint32(keysym)))
            return code;
    }
    return std::nullopt;
}

// "<Super><Alt>space" -> {"Super", "Alt", "space"}; "LOGO+ALT+space" -> {"LOGO", "ALT", "space"}.
QStringList parts(const QString& trigger)
{
    QString text = trigger.trimmed();
    QStringList result;
    while (text.startsWith(QLatin1Char('<'))) {
        const qsizetype end = text.indexOf(QLatin1Char('>'));
        if (end < 0)
            return {};
        result.append(text.mid(1, end - 1));
        text = text.mid(end + 1);
    }
    if (!result.isEmpty()) {
        result.append(text);
        return result;
    }
    // A lone "+" is the plus key; otherwise "+" separates.
    if (text.endsWith(QLatin1String("++"))) {
        result = text.chopped(2).split(QLatin1Char('+'));
        result.append(QStringLiteral("plus"));
        return result;
    }
    return text.split(QLatin1Char('+'));
}

} // namespace

std::optional<QString> fromShortcut(quint32 code, quint32 modifiers)
{
    const std::optional<quint32> keysym = X11KeySyms::keysym(code);
    if (!keysym)
        return std::nullopt;
    const char* keyName = XKeysymToString(KeySym(*keysym));
    if (!keyName)
        return std::nullopt;
    QStringList words;
    for (const ModifierName& modifier : modifierNames) {
        if (modifiers & modifier.mask)
            words.append(QLatin1String(modifier.portalName));
    }
    words.append(QString::fromLatin1(keyName));
    return words.join(QLatin1Char('+'));
}

std::optional<Shortcut> toShortcut(const QString& trigger)
{
    const QStringList words = parts(trigger);
    if (words.isEmpty() || words.last().trimmed().isEmpty())
        return std::nullopt;
    Shortcut shortcut;
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        const std::optional<quint32> mask = modifierMask(words.at(i).trimmed());
        if (!mask)
            return std::nullopt;
        shortcut.modifiers |= *mask;
    }
    const std::optional<quint16> code = codeForKeyName(words.last().trimmed());
    if (!code)
        return std::nullopt;
    shortcut.code = *code;
    return shortcut;
}

} // namespace PortalTrigger
