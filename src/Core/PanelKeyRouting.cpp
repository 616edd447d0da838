#include "Core/PanelKeyRouting.h"

#include <QChar>

#include <optional>

namespace PanelKeyRouting {

namespace {

constexpr Route pass{};

constexpr Route consume(Action action)
{
    return {true, action, 0, -1};
}

// The digit a printable key stands for, in any script ("1", "١", "①"); 0 when none.
int digitOf(int key)
{
    if (key <= 0 || key >= Qt::Key_Escape) // Qt's special keys start at Key_Escape
        return 0;
    const int value = QChar::digitValue(char32_t(key));
    return value > 0 ? value : 0;
}

std::optional<quint16> arrowCode(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return KeyCodes::leftArrowKey;
    case Qt::Key_Right:
        return KeyCodes::rightArrowKey;
    case Qt::Key_Down:
        return KeyCodes::downArrowKey;
    case Qt::Key_Up:
        return KeyCodes::upArrowKey;
    default:
        return std::nullopt;
    }
}

} // namespace

Route route(const KeyStroke& key, const Situation& situation)
{
    if (situation.menuTracking || situation.transientUI || !situation.eventInPanel)
        return pass;
    // The recorder needs every key, Escape and arrows included; an input method needs Escape
    // and Return to end its composition.
    if (situation.recorderRecording || situation.composing)
        return pass;

    if (key.key == Qt::Key_Escape) {
        if (situation.preferencesShown)
            return consume(Action::leavePreferences);
        if (!situation.queryEmpty)
            return consume(Action::clearQuery);
        return consume(Action::hide);
    }
    if (situation.preferencesShown)
        return pass;

    const Qt::KeyboardModifiers mods = key.modifiers;
    if (key.key == Qt::Key_Return && mods.testFlag(Qt::ControlModifier))
        return consume(Action::reveal);

    // Exactly Command: Shift, Control, Option, Caps Lock and the keypad all keep it a digit.
    if (const int digit = digitOf(key.key); digit > 0 && mods == Qt::ControlModifier && !key.capsLock)
        return {true, Action::openFavorite, 0, digit - 1};

    if (const auto code = arrowCode(key.key)) {
        const bool vertical = *code == KeyCodes::upArrowKey || *code == KeyCodes::downArrowKey;
        // Plain Left and Right move the text cursor in the search field.
        if (vertical || (mods.testFlag(Qt::ControlModifier) && mods.testFlag(Qt::AltModifier)))
            return {true, Action::navigate, *code, -1};
    }
    return pass;
}

} // namespace PanelKeyRouting
