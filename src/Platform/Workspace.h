#pragma once

#include "Core/Location.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// How an application presents itself: a regular one has windows and a place in the task
// list, an accessory only shows itself on demand, a prohibited one runs in the background.
enum class ActivationPolicy { regular, accessory, prohibited };

struct RunningApplication {
    qint64 processIdentifier = 0;
    // The application it belongs to, when known: the .app bundle it runs from, or the desktop
    // entry it was launched from or matches.
    std::optional<Location> bundleURL;
    std::optional<QString> bundleIdentifier;
    std::optional<QString> localizedName;
    ActivationPolicy activationPolicy = ActivationPolicy::regular;
    bool isTerminated = false;

    friend bool operator==(const RunningApplication&, const RunningApplication&) = default;
};

// Running applications, opening items and the notifications about both. Lives on the main
// thread; every signal and completion arrives there.
class Workspace : public QObject {
    Q_OBJECT
public:
    using OpenCompletion = std::function<void(const std::optional<QString>& error)>;
    // Whether the application has quit on the request.
    using TerminateCompletion = std::function<void(bool quit)>;

    using QObject::QObject;
    ~Workspace() override = default;

    virtual QList<RunningApplication> runningApplications() const = 0;
    virtual std::optional<RunningApplication> frontmostApplication() const = 0;
    virtual qint64 currentProcessIdentifier() const = 0;

    // Asks the application to quit; it may refuse, or ask the user first (about unsaved work,
    // say). The completion runs later on the main thread: false when the request could not be
    // made or the application still runs a few seconds later, which counts as a refusal.
    virtual void terminate(const RunningApplication& application, TerminateCompletion completion) = 0;
    // Ends it at once; false when the system refuses.
    virtual bool forceTerminate(const RunningApplication& application) = 0;
    virtual bool activate(const RunningApplication& application) = 0;

    // Opens an application, document, folder or web address. The completion runs later on
    // the main thread with none on success or a readable description of the failure.
    virtual void open(const Location& location, bool activates, OpenCompletion completion) = 0;
    // Shows the items selected in the file manager.
    virtual void reveal(const QList<Location>& items) = 0;
    // The installed application with this bundle identifier (on Linux also a desktop file ID),
    // if any.
    virtual std::optional<Location> applicationForBundleIdentifier(const QString& bundleIdentifier) const = 0;

    // Reports now, as applicationLaunched and applicationTerminated, what started and ended
    // since the last report. Called just before something that lists the running applications
    // shows (the panel, the force-quit window), so that a workspace need not watch closely
    // while nothing is shown. Does nothing where every launch and end is reported as it happens.
    virtual void catchUp() {}

signals:
    void applicationLaunched(const RunningApplication& application);
    void applicationTerminated(const RunningApplication& application);
    void volumeMounted(const QString& path);
    void volumeUnmounted(const QString& path);
};
