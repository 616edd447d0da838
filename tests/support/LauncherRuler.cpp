/*
 * Builds a real launcher view over a fixture, then answers where its parts lie by asking the
 * view's own widgets and mapping their rectangles to view coordinates. show() has to come first,
 * because the other methods use the view it creates.
 */
#include "support/LauncherRuler.h"

#include "Views/AppListView.h"
#include "Views/ApplicationList.h"
#include "Views/GroupsPanel.h"
#include "Views/LauncherAlert.h"
#include "Views/LauncherView.h"

#include <QPushButton>
#include <QTest>

LauncherRuler::LauncherRuler() = default;
LauncherRuler::~LauncherRuler() = default;

bool LauncherRuler::show(const Library& library, QSize size, const QStringList& applications)
{
    // Applications and library are written before the fixture makes its state, and the view is
    // built on that state last.
    for (const QString& name : applications) {
        if (!m_fixture.makeApp(name))
            return false;
    }
    m_fixture.writeLibrary(library);
    m_fixture.make();
    m_view = std::make_unique<LauncherView>(m_fixture.state());
    m_view->resize(size);
    m_view->show();
    const bool exposed = QTest::qWaitForWindowExposed(m_view.get());
    // Lets events already queued by the exposure run before anything is measured.
    QTest::qWait(0);
    return exposed;
}

QPoint LauncherRuler::centre(const QWidget* widget) const
{
    return widget->mapTo(m_view.get(), widget->rect().center());
}

QPoint LauncherRuler::centre(const QString& group, GroupsCanvas::Element::Kind kind, qsizetype pin) const
{
    GroupsCanvas* canvas = m_view->pinnedList()->canvas();
    for (qsizetype card = 0; card < canvas->groups().size(); ++card) {
        if (canvas->groups().at(card).name == group) {
            const QRect rect = canvas->elementRect({kind, card, pin});
            // Element rectangles are relative to the scrolled viewport, not the canvas widget, so
            // the mapping starts there. A group that is not found gives a null point.
            return canvas->viewport()->mapTo(m_view.get(), rect.center());
        }
    }
    return {};
}

QPoint LauncherRuler::row(const QString& application) const
{
    const AppListView* list = m_view->appList()->list();
    const QList<AppListContent::Row>& rows = list->content().rows;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).app.name() == application)
            return list->viewport()->mapTo(m_view.get(), list->rowRect(i).center().toPoint());
    }
    return {};
}

QPoint LauncherRuler::deleteButton(const QString& group)
{
    for (const PinGroup& g : m_fixture.state().library().groups) {
        // Setting the group to delete is what the alert is about, so this changes the view as well
        // as measuring it.
        if (g.name == group)
            m_view->setDeleteGroup(g);
    }
    // value() gives nullptr when there is no second button, which becomes a null point.
    QPushButton* button = m_view->deleteAlert()->buttons().value(1);
    return button ? centre(button) : QPoint();
}
