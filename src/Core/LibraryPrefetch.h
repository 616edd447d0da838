#pragma once

#include "Core/LibraryDisk.h"

#include <exception>
#include <optional>
#include <thread>

// The library file read, decoded and put in order on a thread of its own from the first moment
// of the process, while the application object, the legacy import and the services are being
// set up; the state store then takes the result instead of reading the file itself.
class LibraryPrefetch {
public:
    struct Loaded {
        Library library; // what LibraryDisk::read() gives
        Library ordered; // the same after Library::applyOrdering()
    };

    explicit LibraryPrefetch(LibraryDisk disk);
    ~LibraryPrefetch();
    LibraryPrefetch(const LibraryPrefetch&) = delete;
    LibraryPrefetch& operator=(const LibraryPrefetch&) = delete;

    const LibraryDisk& disk() const { return m_disk; }

    // Waits for the read and gives its result, or throws what the read threw. When the file is
    // no longer the one that was read (the legacy import may place one meanwhile), or the result
    // was taken before, reads again on the calling thread.
    Loaded take();

private:
    // What identifies the file's content without reading it.
    struct Stamp {
        bool exists = false;
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modified = 0; // nanoseconds
        qint64 changed = 0;  // nanoseconds
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    static Stamp stamp(const QString& path);
    static Loaded load(const LibraryDisk& disk);

    const LibraryDisk m_disk;
    std::optional<Loaded> m_loaded;
    std::exception_ptr m_failure;
    Stamp m_stamp;
    bool m_stable = false;
    bool m_taken = false;
    std::thread m_thread;
};
