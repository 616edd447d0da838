#include "support/hung/HungPathState.h"

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

namespace HungPathState {
namespace {

struct State {
    // Read without the lock on every call, so that the replaced calls cost nothing (and never
    // wait for a lock, not even in a child between fork and exec) while nothing hangs.
    std::atomic<bool> active{false};
    std::mutex mutex;
    std::condition_variable released;
    std::string folder; // empty: nothing hangs
    std::chrono::milliseconds limit{0};
    std::thread::id mainThread;
    int waiting = 0;
    bool touched = false;
    bool touchedOnMainThread = false;
};

State& state()
{
    static State shared;
    return shared;
}

bool below(const char* path, const std::string& folder)
{
    const std::size_t length = folder.size();
    return std::strncmp(path, folder.c_str(), length) == 0 && (path[length] == '\0' || path[length] == '/');
}

} // namespace

void hang(const char* folder, std::chrono::milliseconds limit)
{
    State& s = state();
    const std::lock_guard lock(s.mutex);
    s.folder = folder;
    s.limit = limit;
    s.mainThread = std::this_thread::get_id();
    s.waiting = 0;
    s.touched = false;
    s.touchedOnMainThread = false;
    s.active = true;
}

void release()
{
    State& s = state();
    {
        const std::lock_guard lock(s.mutex);
        s.folder.clear();
    }
    s.released.notify_all();
}

void pass(const char* path)
{
    State& s = state();
    if (!path || !s.active.load(std::memory_order_acquire))
        return;
    std::unique_lock lock(s.mutex);
    if (s.folder.empty() || !below(path, s.folder))
        return;
    s.touched = true;
    if (std::this_thread::get_id() == s.mainThread)
        s.touchedOnMainThread = true;
    ++s.waiting;
    if (!s.released.wait_for(lock, s.limit, [&s] { return s.folder.empty(); }))
        s.folder.clear(); // waited long enough: the hang is over for everyone
    --s.waiting;
    s.released.notify_all();
}

int waiting()
{
    const std::lock_guard lock(state().mutex);
    return state().waiting;
}

bool touchedOnMainThread()
{
    const std::lock_guard lock(state().mutex);
    return state().touchedOnMainThread;
}

bool touched()
{
    const std::lock_guard lock(state().mutex);
    return state().touched;
}

} // namespace HungPathState
