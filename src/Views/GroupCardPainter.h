#pragma once

#include "Core/GroupsLayout.h"

#include <QPalette>
#include <QRectF>
#include <QString>

class QPainter;

// Paints a group card of the groups panel apart from its tiles: the drop highlight, the header
// (the toggle with its chevron, name and count, the Ctrl+1–9 hint, the actions button), the
// divider and, for a group without shortcuts, the empty-group button. Also says where the
// header's parts are, for the panel's hit testing.
namespace GroupCardPainter {

struct Card {
    QString name; // the shown name
    qint64 count = 0;
    bool collapsed = false;
    bool favoritesHint = false; // an expanded Favorites group with shortcuts
    bool dropTarget = false;
    bool toggleHovered = false;
    bool togglePressed = false;
    bool emptyHovered = false;
    bool emptyPressed = false;
};

struct HeaderParts {
    QRectF toggle;
    QRectF hint; // empty without the hint
    QRectF menu;
};

// The shown hint, Ctrl+1 to Ctrl+9.
QString hintText();
int headerHeight();
int emptyButtonHeight();
HeaderParts headerParts(const QRectF& header, bool favoritesHint);

void paint(QPainter& painter, const GroupsLayout::Card& geometry, const Card& card, const QPalette& palette,
           bool increasedContrast);

} // namespace GroupCardPainter
