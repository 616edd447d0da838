#pragma once

#include "Core/Location.h"
#include "Services/AppCatalog.h"

#include <QString>

class ActivationPolicyController;
class Alerts;
class FileChooser;
class HotKeyRegistrar;
class KeyValueStore;
class LoginItemRegistrar;
class PowerEventChannel;
class Workspace;

// The operating-system facilities the state store and its services run on. The program wires
// the Linux implementations in; tests wire fakes. Nothing here is owned by the store: every
// facility must outlive it.
struct AppEnvironment {
    KeyValueStore* defaults = nullptr;
    ActivationPolicyController* activation = nullptr;
    Workspace* workspace = nullptr;
    FileChooser* chooser = nullptr;
    HotKeyRegistrar* hotKeys = nullptr;
    LoginItemRegistrar* loginItems = nullptr;
    PowerEventChannel* powerChannel = nullptr;
    Alerts* alerts = nullptr;
    AppCatalog::Environment catalog;
    // The first Application Support folder; the library file lives below it.
    QString applicationSupport;
    // The user's home folder from the user database.
    Location realHome;
};
