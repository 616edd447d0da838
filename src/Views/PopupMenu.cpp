#include "Views/PopupMenu.h"

#include "Views/LauncherPalette.h"
#include "Views/Symbols.h"

#include <QMenu>

namespace PopupMenu {

namespace {

// Titles carry names of applications, groups and people: an ampersand in one is shown, never
// taken as a keyboard mnemonic.
QString shown(const QString& title)
{
    QString text = title;
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void add(QMenu& menu, const QList<PopupMenuItem>& items)
{
    for (const PopupMenuItem& item : items) {
        if (item.isSeparator) {
            menu.addSeparator();
            continue;
        }
        if (item.isSubmenu) {
            QMenu* submenu = menu.addMenu(shown(item.title));
            submenu->setPalette(menu.palette());
            add(*submenu, item.submenu);
            continue;
        }
        QAction* action = menu.addAction(shown(item.title));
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
    // A menu is a window of its own, which takes no colours from its parent: in the launcher's
    // own light or dark appearance it would otherwise show the desktop's.
    if (parent)
        menu->setPalette(parent->palette());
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
