#pragma once

#include "Core/Location.h"
#include "Services/AppCatalog.h"

#include <QString>

class ActivationPolicyController;
class Alerts;
class EventMonitors;
class FileChooser;
class HotKeyRegistrar;
class InstanceChannel;
class KeyValueStore;
class LibraryPrefetch;
class LaunchContext;
class LoginItemRegistrar;
class MainThreadScheduler;
class PowerEventChannel;
class Screens;
class StatusBar;
class UserPlaces;
class Workspace;

// Every operating-system facility the program runs on, gathered in one place: main.cpp fills it
// with the Linux implementations, tests with fakes. The state store and its services use the
// first part, the application shell (delegate, panel, status item) the second. Nothing here is
// owned by its users: every facility must outlive them. A new facility gets an interface in
// src/Platform/, a Linux implementation in src/Platform/Linux/, a fake in tests/support/, and a
// member here.
struct AppEnvironment {
    KeyValueStore* defaults = nullptr;
    ActivationPolicyController* activation = nullptr;
    Workspace* workspace = nullptr;
    FileChooser* chooser = nullptr;
    HotKeyRegistrar* hotKeys = nullptr;
    LoginItemRegistrar* loginItems = nullptr;
    PowerEventChannel* powerChannel = nullptr;
    Alerts* alerts = nullptr;
    UserPlaces* places = nullptr;
    AppCatalog::Environment catalog;
    // The first Application Support folder; the library file lives below it.
    QString applicationSupport;
    // The library file being read in the background since the process started, if it is.
    LibraryPrefetch* libraryPrefetch = nullptr;
    // The user's home folder from the user database.
    Location realHome;

    // The shell's.
    InstanceChannel* instanceChannel = nullptr;
    StatusBar* statusBar = nullptr;
    const LaunchContext* launchContext = nullptr;
    Screens* screens = nullptr;
    EventMonitors* monitors = nullptr;
    MainThreadScheduler* scheduler = nullptr;
};
