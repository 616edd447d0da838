/*
 * Gives assistive technology interfaces for list parts that have no widget of their own: each part
 * names the viewport as its parent and maps its rectangle to the screen, while the list caches the
 * parts by key through Qt's accessible ids.
 */
#include "Views/PaintedAccessible.h"

QAccessibleInterface* PaintedItemAccessible::parent() const
{
    return m_viewport ? QAccessible::queryAccessibleInterface(m_viewport) : nullptr;
}

void* PaintedItemAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // With two base classes the action part may sit at another address than this, and the void
    // pointer loses the type, so the cast must come first.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QRect PaintedItemAccessible::onScreen(const QRect& local) const
{
    return m_viewport ? QRect(m_viewport->mapToGlobal(local.topLeft()), local.size()) : QRect();
}

PaintedListAccessible::PaintedListAccessible(QWidget* viewport, QString name)
    : QAccessibleWidget(viewport, QAccessible::List), m_name(std::move(name))
{
}

QString PaintedListAccessible::text(QAccessible::Text type) const
{
    return type == QAccessible::Name ? m_name : QAccessibleWidget::text(type);
}

int PaintedListAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    for (int i = 0; i < childCount(); ++i) {
        if (this->child(i) == child)
            return i;
    }
    return -1;
}

QAccessibleInterface* PaintedListAccessible::item(const QString& key,
                                                  const std::function<QAccessibleInterface*()>& make) const
{
    // A new key inserts id 0, which stands for no interface, so the part is made; an id that Qt no
    // longer knows leads there too.
    QAccessible::Id& id = m_items[key];
    QAccessibleInterface* made = id ? QAccessible::accessibleInterface(id) : nullptr;
    if (!made) {
        made = make();
        id = QAccessible::registerAccessibleInterface(made);
    }
    return made;
}
