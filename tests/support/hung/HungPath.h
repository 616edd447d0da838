#pragma once

#include <QString>

#include <chrono>

// Makes the file system hang below one folder, as a dead network mount does: from any thread,
// a look at a path below it (stat, open, opendir, an inotify watch) waits until the hang is
// released, and the threads that looked are noted. The C library's calls are replaced in the
// test program itself while any HungPath exists; a call that has waited `limit` gives up the
// hang, so that a test of code that blocks the main thread fails instead of hanging for ever.
class HungPath {
public:
    explicit HungPath(const QString& folder, std::chrono::milliseconds limit = std::chrono::seconds(3));
    ~HungPath();
    HungPath(const HungPath&) = delete;
    HungPath& operator=(const HungPath&) = delete;

    // Lets every waiting call go on, and the later ones through.
    void release();

    // Calls waiting now.
    int waiting() const;
    // Whether the main thread (the one that made this HungPath) looked below the folder.
    bool touchedOnMainThread() const;
    // Whether any thread did.
    bool touched() const;
};
