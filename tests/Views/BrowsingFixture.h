#pragma once

#include "Services/AppState.h"
#include "Views/LauncherView.h"
#include "support/AppStateFixture.h"
#include "support/CatalogFixture.h"

#include <QTest>

#include <memory>

// The launcher view over a state store of fakes, shown offscreen with the search field empty,
// and the application bundles it lists.
class BrowsingFixture {
public:
    AppStateFixture store;
    std::unique_ptr<LauncherView> view;

    // A bundle in the first application folder; `category` is the suffix of its category type.
    bool makeApp(const QString& name, const QString& category = QString())
    {
        QVariantMap info = CatalogFixture::appInfo(name, QStringLiteral("org.example.") + name);
        if (!category.isEmpty())
            info.insert(QStringLiteral("LSApplicationCategoryType"),
                        QStringLiteral("public.app-category.") + category);
        return CatalogFixture::makeApp(bundlePath(name), info);
    }
    QString bundlePath(const QString& name) const
    {
        return store.applications() + QLatin1Char('/') + name + QStringLiteral(".app");
    }
    QString idOf(const QString& name) const { return Location::file(bundlePath(name)).path(); }

    // A running copy of the named bundle, as the workspace lists it.
    RunningApplication running(qint64 pid, const QString& name) const
    {
        RunningApplication application;
        application.processIdentifier = pid;
        application.bundleURL = Location::file(bundlePath(name));
        application.localizedName = name;
        return application;
    }

    // Builds the store (after its first scan) and the view, and shows the view.
    LauncherView& open(QSize size = QSize(740, 600))
    {
        AppState& state = store.make();
        view = std::make_unique<LauncherView>(state);
        view->resize(size);
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get()))
            qWarning("the launcher view was not exposed");
        AppStateFixture::settle();
        return *view;
    }
    AppState& state() { return store.state(); }
};
