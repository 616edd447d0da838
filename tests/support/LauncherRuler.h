#pragma once

#include "Core/Models.h"
#include "Views/GroupsCanvas.h"
#include "support/AppStateFixture.h"

#include <QPoint>
#include <QSize>
#include <QStringList>

#include <memory>

class LauncherView;
class QWidget;

// The launcher view of the program under test, rebuilt offscreen over the same library and
// applications of the same names, at the panel's size, to measure where its parts are: the
// positions of the painted rows, cards and tiles come from the view's own layout, not from
// numbers copied into a test. Points are in the view's coordinates.
class LauncherRuler {
public:
    LauncherRuler();
    ~LauncherRuler();

    // True once the view is laid out at that size.
    bool show(const Library& library, QSize size, const QStringList& applications = {});

    LauncherView& view() { return *m_view; }
    QPoint centre(const QWidget* widget) const;
    // A part of the card of the group with this name.
    QPoint centre(const QString& group, GroupsCanvas::Element::Kind kind, qsizetype pin = -1) const;
    // The row of the application with this name in the application list.
    QPoint row(const QString& application) const;
    // The delete confirmation's "Delete Group and Shortcuts".
    QPoint deleteButton(const QString& group);

private:
    AppStateFixture m_fixture;
    std::unique_ptr<LauncherView> m_view;
};
