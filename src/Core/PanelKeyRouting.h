#pragma once

#include "Core/KeyCodes.h"

#include <Qt>
#include <QtGlobal>

// Which keys pressed in the launcher panel are taken away from the focused control and what
// becomes of them. The panel controller describes the situation, asks route() about every
// key press its local event monitor sees, and carries out the answer.
//
// Modifiers follow Qt's portable names: Command is Qt::ControlModifier, Control is
// Qt::MetaModifier, Option is Qt::AltModifier.
namespace PanelKeyRouting {

struct KeyStroke {
    int key = 0; // a Qt::Key; printable keys carry their character's code
    Qt::KeyboardModifiers modifiers;
    bool capsLock = false; // Qt reports no Caps Lock modifier; the platform layer reads it
};

struct Situation {
    bool menuTracking = false;
    bool transientUI = false;       // a modal window, a sheet or a file chooser is up
    bool eventInPanel = true;       // the key went to the panel, not another window of ours
    bool recorderRecording = false; // the focused control is a shortcut recorder that records
    bool composing = false;         // an input method shows marked text in the focused field
    bool preferencesShown = false;
    bool queryEmpty = true;
};

enum class Action {
    none,
    leavePreferences, // back to the launcher, re-placed, search field focused
    clearQuery,
    hide,         // hide and give the focus back to the previous application
    reveal,       // "VantorelReveal"
    openFavorite, // "VantorelOpenFavorite" with favoriteIndex
    navigate,     // "VantorelNavigate" with keyCode
};

struct Route {
    bool consume = false; // false: the event goes on to the focused control unchanged
    Action action = Action::none;
    quint16 keyCode = 0;    // navigate only: an arrow of KeyCodes
    int favoriteIndex = -1; // openFavorite only, 0 to 8

    friend bool operator==(const Route&, const Route&) = default;
};

Route route(const KeyStroke& key, const Situation& situation);

} // namespace PanelKeyRouting
