/*
 * Gives the painted rows of an application list accessible objects, since no widgets stand behind
 * them. The factory recognises the list's viewport and returns a list object for it, whose
 * children are the rows now visible. A child remembers its row identifier and looks its place up
 * again on each query, so it stays right when rows move. Presses and menu requests go back to the
 * view, which emits the same signals as for the mouse.
 */
#include "Views/AppListAccessible.h"

#include "Views/AppListView.h"
#include "Views/PaintedAccessible.h"

#include <QCoreApplication>

namespace AppListAccessible {

namespace {

using AppListContent::Row;

// One row, known by its row identifier rather than by its place.
class RowAccessible : public PaintedItemAccessible {
public:
    RowAccessible(AppListView* list, QString rowID)
        : PaintedItemAccessible(list->viewport()), m_list(list), m_rowID(std::move(rowID))
    {
    }

    // A linear search through the current content. Gives -1 once the list is destroyed or no
    // longer has the row; the other methods test for that before they touch m_list.
    qsizetype row() const
    {
        if (!m_list)
            return -1;
        const QList<Row>& rows = m_list->content().rows;
        for (qsizetype index = 0; index < rows.size(); ++index) {
            if (AppListContent::rowID(rows.at(index)) == m_rowID)
                return index;
        }
        return -1;
    }

    bool isValid() const override { return row() >= 0; }
    QString text(QAccessible::Text type) const override
    {
        const qsizetype index = row();
        if (index < 0)
            return {};
        const CatalogApp& app = m_list->content().rows.at(index).app;
        switch (type) {
        case QAccessible::Name:
            return app.name();
        case QAccessible::Description:
            return app.url().path();
        default:
            return {};
        }
    }
    QRect rect() const override
    {
        const qsizetype index = row();
        // The row's rectangle has fractional edges; the aligned one is rounded outwards to cover
        // it whole.
        return index < 0 ? QRect() : onScreen(m_list->rowRect(index).toAlignedRect());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        const qsizetype index = row();
        state.invisible = index < 0;
        state.selectable = true;
        // The index is tested first because rows.at() must not be called with -1.
        state.selected = index >= 0 && m_list->selection() == m_list->content().rows.at(index).app.id();
        return state;
    }

    QStringList actionNames() const override { return {pressAction(), showMenuAction()}; }
    void doAction(const QString& name) override
    {
        const qsizetype index = row();
        // The row can have gone since the object was handed out; the action is then dropped.
        if (index < 0)
            return;
        if (name == pressAction())
            m_list->activateRow(index);
        else if (name == showMenuAction())
            m_list->requestRowMenu(index, rect().center());
    }

private:
    QPointer<AppListView> m_list;
    QString m_rowID;
};

// The list: its children are the rows on screen, in order.
class ListAccessible : public PaintedListAccessible {
public:
    explicit ListAccessible(QWidget* viewport)
        : PaintedListAccessible(viewport, QCoreApplication::translate("ApplicationList", "Applications"))
    {
    }

    AppListView* list() const { return qobject_cast<AppListView*>(widget()->parentWidget()); }

    // Counts only the rows that meet the viewport, so it changes with scrolling: rows [5, 12) give
    // 7 children.
    int childCount() const override
    {
        const AppListView* view = list();
        if (!view)
            return 0;
        const auto [first, end] = view->visibleRows();
        return int(end - first);
    }
    QAccessibleInterface* child(int index) const override
    {
        AppListView* view = list();
        if (!view)
            return nullptr;
        const auto [first, end] = view->visibleRows();
        // Child indexes start at the first visible row: with rows [5, 12), child 0 is row 5 and
        // child 7 does not exist.
        if (index < 0 || first + index >= end)
            return nullptr;
        const QString key = AppListContent::rowID(view->content().rows.at(first + index));
        // The lambda holds key by reference, so it may run only before child() returns.
        return item(key, [view, &key] { return new RowAccessible(view, key); });
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        AppListView* view = list();
        if (!view)
            return nullptr;
        const qsizetype row = view->rowAt(QPointF(view->viewport()->mapFromGlobal(QPoint(x, y))));
        const auto [first, end] = view->visibleRows();
        // A header, a gap or the pinned header's area gives row -1, which lies before the visible
        // rows and so has no child. Otherwise row 9 with first 5 becomes child 4.
        return row < first || row >= end ? nullptr : child(int(row - first));
    }
};

QAccessibleInterface* factory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    auto* view = widget ? qobject_cast<AppListView*>(widget->parentWidget()) : nullptr;
    // The jump strip is a child of the same view, so the parent alone does not identify the
    // viewport. Null leaves the object to other factories.
    if (view && view->viewport() == widget)
        return new ListAccessible(widget);
    return nullptr;
}

} // namespace

void install()
{
    // A function's static is initialised once, so the later calls from other lists' constructors
    // do nothing.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace AppListAccessible
