// The C library's file calls, replaced in the test program while a HungPath exists: a call on a
// path below the hung folder waits; every call then goes on to the C library's own. No system
// header that declares these calls is included here, so their parameters are written plainly.
#include "support/hung/HungPathState.h"

#include <dlfcn.h>

#include <cstdarg>

namespace {

template<typename Function> Function next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// The mode argument exists only when a file may be created (O_CREAT or O_TMPFILE on Linux).
constexpr int createFlags = 0100 | 020000000;

} // namespace

extern "C" {

int stat(const char* path, void* buffer) noexcept
{
    HungPathState::pass(path);
    static const auto real = next<int (*)(const char*, void*)>("stat");
    return real(path, buffer);
}

int stat64(const char* path, void* buffer) noexcept
{
    HungPathState::pass(path);
    static const auto real = next<int (*)(const char*, void*)>("stat64");
    return real(path, buffer);
}

int lstat(const char* path, void* buffer) noexcept
{
    HungPathState::pass(path);
    static const auto real = next<int (*)(const char*, void*)>("lstat");
    return real(path, buffer);
}

int lstat64(const char* path, void* buffer) noexcept
{
    HungPathState::pass(path);
    static const auto real = next<int (*)(const char*, void*)>("lstat64");
    return real(path, buffer);
}

int statx(int directory, const char* path, int flags, unsigned int mask, void* buffer) noexcept
{
    HungPathState::pass(path);
    static const auto real = next<int (*)(int, const char*, int, unsigned int, void*)>("statx");
    return real(directory, path, flags, mask, buffer);
}

int access(const char* path, int mode) noexcept
{
    HungPathState::pass(path);
    static const auto real = next<int (*)(const char*, int)>("access");
    return real(path, mode);
}

int open(const char* path, int flags, ...)
{
    unsigned int mode = 0;
    if (flags & createFlags) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, unsigned int);
        va_end(arguments);
    }
    HungPathState::pass(path);
    static const auto real = next<int (*)(const char*, int, ...)>("open");
    return real(path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    unsigned int mode = 0;
    if (flags & createFlags) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, unsigned int);
        va_end(arguments);
    }
    HungPathState::pass(path);
    static const auto real = next<int (*)(const char*, int, ...)>("open64");
    return real(path, flags, mode);
}

void* opendir(const char* path)
{
    HungPathState::pass(path);
    static const auto real = next<void* (*)(const char*)>("opendir");
    return real(path);
}

int inotify_add_watch(int descriptor, const char* path, unsigned int mask) noexcept
{
    HungPathState::pass(path);
    static const auto real = next<int (*)(int, const char*, unsigned int)>("inotify_add_watch");
    return real(descriptor, path, mask);
}

} // extern "C"
