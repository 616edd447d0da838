#pragma once

#include "Core/PopupMenuItem.h"

#include <QStringList>

// A launcher menu written out for comparison: "title" for an enabled entry, "(title)" for a
// disabled one, "-" for a separator, and a submenu's entries in brackets after its title.
inline QStringList menuShape(const QList<PopupMenuItem>& items)
{
    QStringList out;
    for (const PopupMenuItem& item : items) {
        if (item.isSeparator) {
            out.append(QStringLiteral("-"));
            continue;
        }
        QString text = item.enabled() ? item.title : QStringLiteral("(%1)").arg(item.title);
        if (item.isSubmenu)
            text +=
                QStringLiteral(" [") + menuShape(item.submenu).join(QStringLiteral(", ")) + QLatin1Char(']');
        out.append(text);
    }
    return out;
}

// The first entry with this title, submenus included; nullptr when there is none.
inline const PopupMenuItem* menuEntry(const QList<PopupMenuItem>& items, const QString& title)
{
    for (const PopupMenuItem& item : items) {
        if (item.title == title)
            return &item;
        if (item.isSubmenu) {
            if (const PopupMenuItem* inner = menuEntry(item.submenu, title))
                return inner;
        }
    }
    return nullptr;
}
