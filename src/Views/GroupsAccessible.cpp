/*
 * Exposes the painted parts of the groups list to Qt's accessibility layer, although no widget
 * stands behind them. The factory answers for a GroupsCanvas viewport with a list interface, which
 * takes its children from the canvas's visibleElements and turns each index into an interface
 * keyed by kind, group and shortcut. Such a child stores identifiers only and looks its element up
 * again on each query, so text, rectangle and action follow the canvas's current groups. Presses
 * go to GroupsCanvas::activate, the same path a mouse click takes.
 */
#include "Views/GroupsAccessible.h"

#include "Core/PinTileFacts.h"
#include "Services/AppState.h"
#include "Views/LauncherView.h"
#include "Views/PaintedAccessible.h"
#include "Views/ResolvedTarget.h"

#include <QCoreApplication>

namespace GroupsAccessible {

namespace {

using Element = GroupsCanvas::Element;
using Kind = Element::Kind;

// Uses the fixed context "GroupCard", so the strings here must be listed under that context to be
// translated.
QString tr(const char* text)
{
    return QCoreApplication::translate("GroupCard", text);
}

// One painted part, known by the identifiers of its group and shortcut rather than by its place,
// so that it stays the same part while the list scrolls or changes around it.
class ElementAccessible : public PaintedItemAccessible {
public:
    ElementAccessible(GroupsCanvas* canvas, Kind kind, const QUuid& group, const QUuid& pin)
        : PaintedItemAccessible(canvas->viewport()), m_canvas(canvas), m_kind(kind), m_group(group),
          m_pin(pin)
    {
    }

    // Turns the stored identifiers into current indices. If the group moved from card 2 to card 0,
    // a toggle now yields {toggle, 0}; if the group is gone, or the canvas was destroyed, the
    // result is empty and the interface counts as invalid.
    std::optional<Element> element() const
    {
        if (!m_canvas)
            return std::nullopt;
        const QList<PinGroup>& groups = m_canvas->groups();
        for (qsizetype card = 0; card < groups.size(); ++card) {
            if (groups.at(card).id != m_group)
                continue;
            if (m_kind != Kind::tile)
                return Element{m_kind, card};
            // tileOf searches the whole list, so the card is compared too: a shortcut moved to
            // another group is no longer this part, and neither is one in a collapsed card.
            const std::optional<Element> tile = m_canvas->tileOf(m_pin);
            return tile && tile->card == card ? tile : std::nullopt;
        }
        return std::nullopt;
    }

    bool isValid() const override { return element().has_value(); }
    QString text(QAccessible::Text type) const override
    {
        const std::optional<Element> shown = element();
        if (!shown)
            return {};
        const Texts said = texts(*m_canvas, *shown);
        switch (type) {
        case QAccessible::Name:
            return said.name;
        case QAccessible::Value:
            return said.value;
        default:
            return {};
        }
    }
    QRect rect() const override
    {
        const std::optional<Element> shown = element();
        return shown ? onScreen(m_canvas->elementRect(*shown)) : QRect();
    }
    QAccessible::Role role() const override
    {
        const std::optional<Element> shown = element();
        // A part that is gone still has to report some role, so Button stands in, as in a default
        // Texts.
        return shown ? texts(*m_canvas, *shown).role : QAccessible::Button;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !isValid();
        return state;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        const std::optional<Element> shown = element();
        if (name == pressAction() && shown)
            m_canvas->activate(*shown);
    }

private:
    // Becomes null when the canvas is destroyed, which an interface still held elsewhere may
    // outlive.
    QPointer<GroupsCanvas> m_canvas;
    Kind m_kind;
    QUuid m_group;
    QUuid m_pin;
};

// The list: its children are the parts on screen, in reading order.
class CanvasAccessible : public PaintedListAccessible {
public:
    explicit CanvasAccessible(QWidget* viewport)
        : PaintedListAccessible(viewport, QCoreApplication::translate("GroupsPanel", "Groups"))
    {
    }

    // The interface belongs to the viewport, whose parent is the canvas.
    GroupsCanvas* canvas() const { return qobject_cast<GroupsCanvas*>(widget()->parentWidget()); }

    int childCount() const override { return canvas() ? int(canvas()->visibleElements().size()) : 0; }
    QAccessibleInterface* child(int index) const override
    {
        GroupsCanvas* list = canvas();
        if (!list)
            return nullptr;
        const QList<Element> shown = list->visibleElements();
        if (index < 0 || index >= shown.size())
            return nullptr;
        const Element& element = shown.at(index);
        const PinGroup& group = list->groups().at(element.card);
        const QUuid pin = element.kind == Kind::tile ? group.pins.at(element.pin).id : QUuid();
        // The index is left out of the key, so a part that scrolling shifts from index 5 to index
        // 3 keeps the same key.
        const QString key =
            QStringLiteral("%1/%2/%3").arg(int(element.kind)).arg(group.id.toString(), pin.toString());
        return item(key, [&] { return new ElementAccessible(list, element.kind, group.id, pin); });
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        GroupsCanvas* list = canvas();
        if (!list)
            return nullptr;
        // Screen coordinates become viewport coordinates for the hit test. A point between parts
        // gives kind none, which visibleElements does not list, so indexOf returns -1 and there is
        // no child.
        const Element at = list->elementAt(list->viewport()->mapFromGlobal(QPoint(x, y)));
        const QList<Element> shown = list->visibleElements();
        const qsizetype index = shown.indexOf(at);
        return index < 0 ? nullptr : child(int(index));
    }
};

QAccessibleInterface* factory(const QString&, QObject* object)
{
    // A scroll area has other child widgets, such as its scroll bar containers, so the parent's
    // type is not enough: the object must be the viewport itself. Null leaves other objects to
    // other factories.
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && qobject_cast<GroupsCanvas*>(widget->parentWidget()) &&
        static_cast<GroupsCanvas*>(widget->parentWidget())->viewport() == widget)
        return new CanvasAccessible(widget);
    return nullptr;
}

} // namespace

Texts texts(const GroupsCanvas& canvas, const Element& element)
{
    // Only the card index is checked here; for a tile, element.pin must be a valid index into that
    // group's shortcuts.
    if (element.card < 0 || element.card >= canvas.groups().size())
        return {};
    const PinGroup& group = canvas.groups().at(element.card);
    const QString name = group.displayName();
    switch (element.kind) {
    case Kind::toggle:
        return {(group.isCollapsed ? tr("Expand %1") : tr("Collapse %1")).arg(name),
                (group.isCollapsed ? tr("%1 shortcuts, collapsed") : tr("%1 shortcuts, expanded"))
                    .arg(group.pins.size()),
                QAccessible::Button};
    case Kind::menu:
        return {tr("Actions for %1").arg(name), {}, QAccessible::ButtonMenu};
    case Kind::emptyButton:
        return {tr("Add a shortcut to %1").arg(name), {}, QAccessible::Button};
    case Kind::tile: {
        const Pin& pin = group.pins.at(element.pin);
        return {PinTileFacts::accessibleText(pin, resolvedTarget(canvas.view().state(), pin.id)),
                {},
                QAccessible::Button};
    }
    case Kind::none:
        break;
    }
    return {};
}

void install()
{
    // The initializer of a function-local static runs once, so each canvas constructor can call
    // this without adding the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace GroupsAccessible
