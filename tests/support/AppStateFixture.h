#pragma once

#include "Core/ScopedAccess.h"
#include "Services/AppEnvironment.h"
#include "Services/AppState.h"
#include "support/FakeActivationPolicyController.h"
#include "support/FakeAlerts.h"
#include "support/FakeBookmarkFacility.h"
#include "support/FakeFileChooser.h"
#include "support/FakeFileEventStream.h"
#include "support/FakeHotKeyRegistrar.h"
#include "support/FakeKeyValueStore.h"
#include "support/FakeLoginItemRegistrar.h"
#include "support/FakePowerEventChannel.h"
#include "support/FakeUserPlaces.h"
#include "support/FakeWorkspace.h"

#include <QTemporaryDir>

#include <memory>

class LinuxBundleInfo;

// A state store over fakes of every platform facility and a temporary folder tree:
//
//   <root>/support               the Application Support folder (library in Vantorel/)
//   <root>/Applications          the first standard application folder, then
//   <root>/System/Applications   and <root>/home/Applications
//   <root>/home                  the real home folder
//
// Bookmarks come from `bookmarks` through a ScopedAccess installed as the shared one for the
// fixture's life. Construct the store with make() after putting files and settings in place.
class AppStateFixture {
public:
    AppStateFixture();
    ~AppStateFixture();
    AppStateFixture(const AppStateFixture&) = delete;
    AppStateFixture& operator=(const AppStateFixture&) = delete;

    bool isValid() const { return m_root.isValid(); }
    QString path(const QString& relative) const;
    QString support() const { return path(QStringLiteral("support")); }
    QString libraryPath() const { return AppState::libraryPath(support()); }
    QString applications() const { return path(QStringLiteral("Applications")); }

    AppEnvironment environment();
    // Builds the store; make() then also waits until its first catalog scan and target
    // resolution have published.
    AppState& construct();
    AppState& make();
    // Destroys the store (its pending writes finish first).
    void destroy();
    AppState& state() { return *m_state; }

    // Waits until no background work (scans, resolutions) is left and its results are published.
    static bool settle();

    // The library file: written as the file store writes it, read back, raw bytes.
    void writeLibrary(const Library& library) const;
    Library readLibrary() const;
    QByteArray fileBytes() const;
    // What a write of this library puts into the file.
    static QByteArray encoded(const Library& library);

    static Pin websitePin(const QString& name, const QString& address);
    // A shortcut to a local item as stored, without a bookmark.
    static Pin localPin(const QString& name, const QString& path, PinKind kind = PinKind::file);
    static PinGroup group(const QString& name, const QList<Pin>& pins = {});
    // A library holding exactly these groups, in manual order when asked.
    static Library library(const QList<PinGroup>& groups, bool manualOrder = false);

    // An application bundle in the first application folder (or at an absolute path).
    bool makeApp(const QString& name, const QString& identifier = QString(), const QString& path = QString());
    // A regular file with some content, its folders created.
    bool makeFile(const QString& path) const;

    FakeKeyValueStore defaults;
    FakeActivationPolicyController activation;
    FakeWorkspace workspace;
    FakeFileChooser chooser;
    FakeHotKeyRegistrar hotKeys;
    FakeLoginItemRegistrar loginItems;
    FakePowerEventChannel powerChannel;
    FakeAlerts alerts;
    FakeFileEventStreams streams;
    FakeBookmarkFacility bookmarks;
    FakeUserPlaces places;

private:
    QTemporaryDir m_root;
    std::shared_ptr<LinuxBundleInfo> m_bundleInfo;
    ScopedAccess m_access{&bookmarks, &defaults};
    std::unique_ptr<AppState> m_state;
};
