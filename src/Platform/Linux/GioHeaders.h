#pragma once

// GLib's headers name struct members "signals", which Qt defines as a keyword; they are read
// with the keyword out of the way.
#pragma push_macro("signals")
#undef signals
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <memory>

// GLib objects and strings owned the C++ way.
struct GObjectRelease {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template<typename T> using GObjectPointer = std::unique_ptr<T, GObjectRelease>;

struct GFreeRelease {
    void operator()(gpointer memory) const { g_free(memory); }
};
using GCharPointer = std::unique_ptr<gchar, GFreeRelease>;

struct GStrvRelease {
    void operator()(gchar** strings) const { g_strfreev(strings); }
};
using GStrvPointer = std::unique_ptr<gchar*, GStrvRelease>;

struct GErrorRelease {
    void operator()(GError* error) const { g_error_free(error); }
};
using GErrorPointer = std::unique_ptr<GError, GErrorRelease>;
