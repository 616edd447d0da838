#pragma once

#include <QList>
#include <QString>

#include <functional>

// One entry of a launcher menu, as plain data: the menus are decided from the state when they
// open and only then turned into widgets. An entry without an action is shown disabled; a
// submenu entry is always enabled and holds its own entries.
struct PopupMenuItem {
    QString title;
    QString symbol; // a symbol name of the launcher's own set; empty for none
    bool isSeparator = false;
    bool destructive = false;
    std::function<void()> action;
    bool isSubmenu = false;
    QList<PopupMenuItem> submenu;

    bool enabled() const { return isSubmenu || bool(action); }

    static PopupMenuItem separator()
    {
        PopupMenuItem item;
        item.isSeparator = true;
        return item;
    }
    static PopupMenuItem entry(QString title, std::function<void()> action = {})
    {
        PopupMenuItem item;
        item.title = std::move(title);
        item.action = std::move(action);
        return item;
    }
    static PopupMenuItem menu(QString title, QList<PopupMenuItem> entries)
    {
        PopupMenuItem item;
        item.title = std::move(title);
        item.isSubmenu = true;
        item.submenu = std::move(entries);
        return item;
    }
};
