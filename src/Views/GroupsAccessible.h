#pragma once

#include "Views/GroupsCanvas.h"

#include <QAccessibleWidget>

// The groups panel's painted parts as assistive technology sees them: the card headers' toggle
// and actions buttons, the empty-group buttons and the tiles of what the list shows, each with
// its label (and the toggle with its value), as children of the list.
namespace GroupsAccessible {

struct Texts {
    QString name;
    QString value;
    QAccessible::Role role = QAccessible::Button;
};

// What the element says: "Collapse Work" with "3 shortcuts, expanded", "Actions for Work",
// "Add a shortcut to Work", a tile's name and kind ("unavailable" for a missing target).
Texts texts(const GroupsCanvas& canvas, const GroupsCanvas::Element& element);

// Installed once, for every groups panel's list.
void install();

} // namespace GroupsAccessible
