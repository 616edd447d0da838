#include "Views/PopupMenu.h"

#include "Views/LauncherPalette.h"
#include "Views/Symbols.h"

#include <QMenu>

namespace PopupMenu {

namespace {

void add(QMenu& menu, const QList<PopupMenuItem>& items)
{
    for (const PopupMenuItem& item : items) {
        if (item.isSeparator) {
            menu.addSeparator();
            continue;
        }
        if (item.isSubmenu) {
            QMenu* submenu = menu.addMenu(item.title);
            add(*submenu, item.submenu);
            continue;
        }
        QAction* action = menu.addAction(item.title);
        action->setEnabled(bool(item.action));
        if (!item.symbol.isEmpty())
            action->setIcon(Symbols::icon(item.symbol, LauncherPalette::primary(menu.palette())));
        if (item.action)
            QObject::connect(action, &QAction::triggered, action, item.action);
    }
}

} // namespace

QMenu* build(const QList<PopupMenuItem>& items, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    add(*menu, items);
    return menu;
}

QMenu* popUp(const QList<PopupMenuItem>& items, QWidget* context, const QPoint& globalPosition)
{
    if (!context || !context->window())
        return nullptr;
    QMenu* menu = build(items, context->window());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPosition);
    return menu;
}

} // namespace PopupMenu
